#include "ui/UICore.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "win/GdiPlus.h"
#include "win/PathMap.h"
#include "win/Screen.h"

namespace {

// An object that lives as long as the process: it keeps no count, answers
// IUnknown by id and no wide-string id.
template <typename I>
class ProcessObject : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return riid == IID_IUnknown ? (*out = static_cast<IUnknown*>(this), S_OK) : E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

// Resolves against the theme folder as it is when asked.
class ThemeContext final : public ProcessObject<IUIResContext> {
 public:
  HRESULT GetRoot(BSTR* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = SysAllocString(qz::ui::GetThemeRoot().GetString());
    return *out ? S_OK : E_OUTOFMEMORY;
  }
};

class UICore final : public ProcessObject<IUICore> {
 public:
  IUIResContext* GetResContext() override { return &m_context; }
  UINT GetCommandID(LPCWSTR idText) override {
    if (!idText || !*idText) return 0;
    std::wstring key;
    for (const wchar_t* p = idText; *p; ++p) key.push_back(qz::paths::FoldCase(*p));
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_ids.find(key);
    if (it != m_ids.end()) return it->second;
    // Ids are handed out in order; past the range they wrap, which only a
    // process naming 57000 different controls would see.
    UINT id = kFirst + static_cast<UINT>(m_ids.size() % (kLast - kFirst + 1));
    m_ids.emplace(std::move(key), id);
    return id;
  }

 private:
  static constexpr UINT kFirst = 0x1000;
  static constexpr UINT kLast = 0xEFFF;
  ThemeContext m_context;
  std::mutex m_mutex;
  std::unordered_map<std::wstring, UINT> m_ids;
};

}  // namespace

IUICore* GetUICoreInstance() {
  static UICore* core = new UICore;  // lives to the end of the process
  return core;
}

namespace MultiMonitor {

RECT GetVirtualScreenRect() {
  RECT r{0, 0, 0, 0};
  bool first = true;
  for (const qz::win::Monitor& m : qz::win::GetMonitors()) {
    if (first) {
      r = m.rect;
      first = false;
    } else {
      UnionRect(&r, &r, &m.rect);
    }
  }
  return r;
}

RECT GetPrimaryScreenRect() {
  auto monitors = qz::win::GetMonitors();
  for (const qz::win::Monitor& m : monitors)
    if (m.primary) return m.rect;
  return monitors.empty() ? RECT{0, 0, 0, 0} : monitors.front().rect;
}

BOOL GetScreenRect(int index, RECT* out) {
  if (!out) return FALSE;
  auto monitors = qz::win::GetMonitors();
  if (index < 0 || static_cast<size_t>(index) >= monitors.size()) return FALSE;
  *out = monitors[static_cast<size_t>(index)].rect;
  return TRUE;
}

}  // namespace MultiMonitor

namespace _UI_Utils {

BOOL Graphics::DrawImage(Gdiplus::Image* image, int x, int y) {
  if (!m_hdc || !image) return FALSE;
  Gdiplus::Graphics g(m_hdc);
  return g.DrawImage(image, x, y) == Gdiplus::Ok;
}

BOOL Graphics::DrawImage(Gdiplus::Image* image, const RECT& rect) {
  if (!m_hdc || !image || IsRectEmpty(&rect)) return FALSE;
  Gdiplus::Graphics g(m_hdc);
  return g.DrawImage(image, static_cast<INT>(rect.left), static_cast<INT>(rect.top),
                     static_cast<INT>(rect.right - rect.left), static_cast<INT>(rect.bottom - rect.top)) ==
         Gdiplus::Ok;
}

}  // namespace _UI_Utils
