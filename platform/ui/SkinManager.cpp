#include "ui/SkinManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ui/SkinFile.h"
#include "ui/ThemePath.h"
#include "ui/UIComponent.h"
#include "ui/UIHelper.h"
#include "win/PathMap.h"
#include "win/Utf.h"
#include "xml/XmlFile.h"

namespace qz::ui {

namespace {

// ---- logging -----------------------------------------------------------------------

std::mutex& LogLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::function<void(const std::string&)>& LogSink() {
  static auto* sink = new std::function<void(const std::string&)>;
  return *sink;
}

void Log(LPCWSTR file, LPCWSTR element, const std::wstring& what, HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  std::string line = "qz: skin \"" + WideToUtf8(file ? file : L"") + "\" element \"" +
                     WideToUtf8(element ? element : L"") + "\": " + WideToUtf8(what) + " (" + code + ")";
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard<std::mutex> guard(LogLock());
    sink = LogSink();
  }
  if (sink) {
    sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
}

// ---- the parsed files ------------------------------------------------------------------

struct CachedFile {
  std::filesystem::file_time_type time;
  uintmax_t size = 0;
  std::shared_ptr<const SkinFile> skin;
};

class CSkinManager final : public ISkinManager {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != qz::uuidof<IUIObject>() && riid != qz::uuidof<ISkinManager>())
      return E_NOINTERFACE;
    *out = static_cast<ISkinManager*>(this);
    return S_OK;
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (std::wstring_view(iid) != IID_UISkinManager) return E_FAIL;
    *out = static_cast<ISkinManager*>(this);
    return S_OK;
  }
  // Lives for the process.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  HRESULT HasElement(LONG skinId, LPCWSTR file, LPCWSTR elementId) override {
    if (!file || !*file || !elementId || !*elementId) return E_QZ_INVALIDARG;
    std::shared_ptr<const SkinFile> skin;
    std::wstring why;
    HRESULT hr = Get(skinId, file, &skin, why);
    if (FAILED(hr)) return hr;
    return skin->Find(elementId) ? S_OK : UI_E_SKIN_ELEMENT_NOT_FOUND;
  }

  HRESULT Flush() override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_files.clear();
    return S_OK;
  }

  // The parsed file; on failure `why` tells what went wrong.
  HRESULT Get(LONG skinId, LPCWSTR file, std::shared_ptr<const SkinFile>* out, std::wstring& why) {
    std::wstring path;
    if (IsAbsoluteResPath(file)) {
      CString real;
      HRESULT hr = GetTempResFile(file, real);
      if (FAILED(hr)) {
        why = L"no such file";
        return hr;
      }
      path = real.GetString();
    } else {
      path = MakeAbsoluteThemePath(skinId, file, L"").GetString();
      if (path.empty()) {
        why = L"no theme folder to find it in";
        return UI_E_SKIN_NO_THEME;
      }
    }
    std::string real;
    std::error_code ec;
    std::filesystem::file_time_type time{};
    uintmax_t size = 0;
    bool known = qz::paths::MapPath(path.c_str(), real);
    if (known) {
      time = std::filesystem::last_write_time(real, ec);
      if (!ec) size = std::filesystem::file_size(real, ec);
      known = !ec;
    }
    if (known) {
      std::lock_guard<std::mutex> guard(m_lock);
      auto it = m_files.find(real);
      if (it != m_files.end() && it->second.time == time && it->second.size == size) {
        *out = it->second.skin;
        return S_OK;
      }
    }
    pugi::xml_document doc;
    HRESULT hr = qz::xml::LoadFile(path.c_str(), doc);
    if (FAILED(hr)) {
      why = hr == qz::xml::XML_E_MALFORMED   ? L"malformed XML"
            : hr == qz::xml::XML_E_TOO_LARGE ? L"the file is too large"
                                             : L"the file cannot be read";
      return hr;
    }
    auto skin = std::make_shared<SkinFile>();
    hr = skin->Parse(doc, why);
    if (FAILED(hr)) return hr;
    if (known) {
      std::lock_guard<std::mutex> guard(m_lock);
      m_files[real] = CachedFile{time, size, skin};
    }
    *out = std::move(skin);
    return S_OK;
  }

 private:
  std::mutex m_lock;
  std::unordered_map<std::string, CachedFile> m_files;  // by real path
};

CSkinManager& Manager() {
  static auto* m = new CSkinManager;  // lives to the end of the process
  return *m;
}

// ---- the compiled element handed to a component's creation ----------------------------------

class SkinResource final : public IBinUIResource {
 public:
  SkinResource(const std::wstring& className, IUIComponent* parent, IXParam* props)
      : m_class(className), m_parent(parent), m_props(props) {
    if (m_parent) m_parent->AddRef();
    m_props->AddRef();
  }
  SkinResource(const SkinResource&) = delete;
  SkinResource& operator=(const SkinResource&) = delete;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != qz::uuidof<IUIObject>() && riid != qz::uuidof<IBinUIResource>())
      return E_NOINTERFACE;
    *out = static_cast<IBinUIResource*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG Release() override {
    LONG n = --m_refs;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT GetClass(BSTR* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = SysAllocString(m_class.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetParentComponent(IUIComponent** out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_parent;
    if (!m_parent) return S_FALSE;
    m_parent->AddRef();
    return S_OK;
  }
  HRESULT GetProperties(IXParam** out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_props;
    m_props->AddRef();
    return S_OK;
  }

 private:
  ~SkinResource() {
    m_props->Release();
    if (m_parent) m_parent->Release();
  }
  std::atomic<LONG> m_refs{1};
  std::wstring m_class;
  IUIComponent* m_parent;
  IXParam* m_props;
};

// ---- anchoring ----------------------------------------------------------------------------

// A weak hold on a framework component.
class WeakComponent {
 public:
  explicit WeakComponent(CUIComponent* c) : m_ref(c ? c->GetWeakRef() : nullptr) {}
  ~WeakComponent() {
    if (m_ref) m_ref->WeakRelease();
  }
  WeakComponent(WeakComponent&& o) noexcept : m_ref(o.m_ref) { o.m_ref = nullptr; }
  WeakComponent& operator=(WeakComponent&& o) noexcept {
    std::swap(m_ref, o.m_ref);
    return *this;
  }
  CUIComponent* Get() const { return m_ref ? m_ref->GetOwner() : nullptr; }

 private:
  CUIWeakRef<CUIComponent>* m_ref;
};

struct Anchored {
  WeakComponent child;
  UINT anchor;
  LONG left, top, right, bottom;  // distances to the parent's edges at load
  LONG width, height;
};

struct AnchorSet {
  WeakComponent parent;
  std::vector<Anchored> children;
};

// Parent -> its anchored children. GUI thread, like the components.
std::unordered_map<CUIComponent*, AnchorSet>& Anchors() {
  static auto* map = new std::unordered_map<CUIComponent*, AnchorSet>;
  return *map;
}

SIZE ClientSize(CUIComponent* parent) {
  RECT r{};
  if (!parent->IsWindowless() && parent->GetHWND() && GetClientRect(parent->GetHWND(), &r))
    return SIZE{r.right - r.left, r.bottom - r.top};
  parent->UIGetRect(&r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Layout(CUIComponent* parent, AnchorSet& set, SIZE size) {
  auto& list = set.children;
  for (size_t i = 0; i < list.size();) {
    CUIComponent* c = list[i].child.Get();
    if (!c || !c->IsValidComponent()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Anchored& a = list[i];
    RECT r{};
    c->UIGetRect(&r);
    RECT n = r;
    if ((a.anchor & SKIN_ANCHOR_RIGHT) && (a.anchor & SKIN_ANCHOR_LEFT)) {
      n.left = a.left;
      n.right = std::max(n.left, size.cx - a.right);
    } else if (a.anchor & SKIN_ANCHOR_RIGHT) {
      n.right = size.cx - a.right;
      n.left = n.right - a.width;
    }
    if ((a.anchor & SKIN_ANCHOR_BOTTOM) && (a.anchor & SKIN_ANCHOR_TOP)) {
      n.top = a.top;
      n.bottom = std::max(n.top, size.cy - a.bottom);
    } else if (a.anchor & SKIN_ANCHOR_BOTTOM) {
      n.bottom = size.cy - a.bottom;
      n.top = n.bottom - a.height;
    }
    if (!EqualRect(&n, &r)) c->UISetRect(n, TRUE);
    ++i;
  }
  (void)parent;
}

LRESULT OnParentSize(IUIComponent* sender, UINT, WPARAM, LPARAM, void*, BOOL*) {
  CUIComponent* parent = CUIComponent::FromInterface(sender);
  auto& map = Anchors();
  auto it = parent ? map.find(parent) : map.end();
  if (it != map.end() && it->second.parent.Get() == parent) Layout(parent, it->second, ClientSize(parent));
  return 0;
}

LRESULT OnParentGone(IUIComponent* sender, UINT, WPARAM, LPARAM, void*, BOOL*) {
  if (CUIComponent* parent = CUIComponent::FromInterface(sender)) Anchors().erase(parent);
  return 0;
}

void AddAnchor(IUIComponent* parentItf, IUIComponent* childItf, UINT anchor) {
  CUIComponent* parent = CUIComponent::FromInterface(parentItf);
  CUIComponent* child = CUIComponent::FromInterface(childItf);
  if (!parent || !child || anchor == SKIN_ANCHOR_DEFAULT) return;
  auto& map = Anchors();
  // Entries whose parent went without telling (released with no window
  // message) are dropped now and then, so the table does not grow.
  static size_t pruneAt = 64;
  if (map.size() >= pruneAt) {
    for (auto it = map.begin(); it != map.end();) it = it->second.parent.Get() == it->first ? std::next(it) : map.erase(it);
    pruneAt = std::max<size_t>(64, map.size() * 2);
  }
  auto it = map.find(parent);
  if (it != map.end() && it->second.parent.Get() != parent) {
    map.erase(it);
    it = map.end();
  }
  if (it == map.end()) {
    it = map.emplace(parent, AnchorSet{WeakComponent(parent), {}}).first;
    parent->RegisterEvent(WM_SIZE, &OnParentSize, nullptr, UI_EVENT_AFTER);
    parent->RegisterEvent(WM_NCDESTROY, &OnParentGone, nullptr, UI_EVENT_AFTER);
  }
  SIZE size = ClientSize(parent);
  RECT r{};
  child->UIGetRect(&r);
  it->second.children.push_back(Anchored{WeakComponent(child), anchor, r.left, r.top, size.cx - r.right,
                                         size.cy - r.bottom, r.right - r.left, r.bottom - r.top});
}

// ---- building -----------------------------------------------------------------------------

struct Build {
  LONG skinId;
  LPCWSTR file;
  LPCWSTR element;
  IUIEventPoint* eventPoint;
};

HRESULT MakeBag(const SkinNode& node, LONG skinId, IUIComponent* parent, IXParam** out) {
  IXParam* bag = nullptr;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bool haveSkinId = false;
  for (const auto& p : node.properties) {
    if (qz::paths::EqualsNoCase(p.first, L"Visible")) continue;
    if (qz::paths::EqualsNoCase(p.first, L"SkinID")) haveSkinId = true;
    bag->SetValue(p.first.c_str(), p.second);
  }
  if (!haveSkinId) bag->SetValue(L"SkinID", _variant_t(static_cast<LONG>(skinId)));
  // Shown only once the subtree under it exists (see LoadSkinElement).
  bag->SetValue(L"Visible", _variant_t(false));
  if (parent) bag->SetInterface(L"ParentComponent", static_cast<IUnknown*>(parent));
  *out = bag;
  return S_OK;
}

HRESULT BuildNode(const Build& b, const SkinNode& node, IUIComponent* parent, bool top, IUIComponent** out) {
  *out = nullptr;
  IUIComponent* c = nullptr;
  HRESULT hr;
  try {
    hr = CUIHelper::NewComponent(node.className.c_str(), &c);
  } catch (...) {
    hr = E_FAIL;  // a factory that throws knows no such class
    c = nullptr;
  }
  if (FAILED(hr) || !c) {
    if (SUCCEEDED(hr)) hr = E_FAIL;
    if (hr == E_FAIL) hr = UI_E_SKIN_CLASS_NOT_FOUND;
    Log(b.file, b.element, L"no component class \"" + node.className + L"\"", hr);
    return hr;
  }
  IXParam* bag = nullptr;
  hr = MakeBag(node, b.skinId, parent, &bag);
  if (SUCCEEDED(hr)) {
    auto* resource = new SkinResource(node.className, parent, bag);
    hr = c->CreateComponent(resource);
    resource->Release();
    bag->Release();
    if (FAILED(hr)) {
      Log(b.file, b.element,
          L"the " + node.className + L" \"" + node.id + L"\" could not be created", hr);
    }
  }
  for (size_t i = 0; SUCCEEDED(hr) && i < node.children.size(); ++i) {
    IUIComponent* child = nullptr;
    hr = BuildNode(b, node.children[i], c, false, &child);
    if (SUCCEEDED(hr)) {
      AddAnchor(c, child, node.children[i].anchor);
      child->Release();
    }
  }
  if (FAILED(hr)) {
    c->DestroyComponent();
    c->Release();
    return hr;
  }
  if (top && b.eventPoint) c->UIEventPoint()->RegisterExternalEventPoint(b.eventPoint);
  if (node.visible && (!top || parent)) c->UIShowComponent(TRUE);
  *out = c;
  return S_OK;
}

}  // namespace

ISkinManager* GetSkinManagerInstance() { return &Manager(); }

void SetSkinLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> guard(LogLock());
  LogSink() = std::move(sink);
}

HRESULT LoadSkinElement(LONG skinId, LPCWSTR file, LPCWSTR elementId, IUIComponent* parent, IUIEventPoint* eventPoint,
                        IUIComponent** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  if (!file || !*file || !elementId || !*elementId) {
    Log(file, elementId, L"no skin file or element id given", E_QZ_INVALIDARG);
    return E_QZ_INVALIDARG;
  }
  std::shared_ptr<const SkinFile> skin;
  std::wstring why;
  HRESULT hr = Manager().Get(skinId, file, &skin, why);
  if (FAILED(hr)) {
    Log(file, elementId, why, hr);
    return hr;
  }
  const SkinNode* node = skin->Find(elementId);
  if (!node) {
    Log(file, elementId, L"no such element", UI_E_SKIN_ELEMENT_NOT_FOUND);
    return UI_E_SKIN_ELEMENT_NOT_FOUND;
  }
  Build b{skinId, file, elementId, eventPoint};
  IUIComponent* c = nullptr;
  hr = BuildNode(b, *node, parent, true, &c);
  if (FAILED(hr)) return hr;
  if (parent) AddAnchor(parent, c, node->anchor);
  *out = c;
  return S_OK;
}

BOOL ApplySkinAnchors(IUIComponent* parentItf) {
  CUIComponent* parent = CUIComponent::FromInterface(parentItf);
  if (!parent) return FALSE;
  auto& map = Anchors();
  auto it = map.find(parent);
  if (it == map.end() || it->second.parent.Get() != parent) return FALSE;
  Layout(parent, it->second, ClientSize(parent));
  return it->second.children.empty() ? FALSE : TRUE;
}

}  // namespace qz::ui
