/*
 * Creates components by class name and hands them their creation properties. NewComponent looks in
 * the framework's map, then asks the registered factories in the order they were added;
 * CreateComponent builds on it and runs the creation with a bag, and CreateComponentQI builds on
 * that. Skin loading is passed on to LoadSkinElement. The map and the factory list are
 * process-wide; a mutex guards the list, and the panel class is registered when the map is first
 * used.
 */
#include "ui/UIHelper.h"

#include <mutex>
#include <utility>
#include <vector>

#include "ui/BuiltInClass.h"
#include "ui/Controls.h"
#include "ui/WindowComponentBase.h"

namespace {

// A plain window: its background colour and its windowless children. A
// panel only lays controls out, so a command of a control inside it that it
// leaves unhandled goes on to its parent (a page sees the buttons of its
// panels).
class CUIPanel final : public CWindowComponentBase {
 public:
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override {
    // Commands from another component skip the base class and go to the parent with source, wParam
    // and lParam unchanged, so the receiver still sees which control sent them. Without a parent
    // the answer stays unhandled with result 0.
    if (id == WM_COMMAND && source && source != static_cast<IUIComponent*>(this)) {
      if (!result || !handled) return E_FAIL;
      *result = 0;
      *handled = FALSE;
      CUIComponent* parent = CUIComponent::FromInterface(UIGetParentComponent());
      if (parent) *handled = parent->FireEvent(source, WM_COMMAND, parent->GetHWND(), wParam, lParam, result);
      return S_OK;
    }
    return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
  }
};

// Ids start at 1 because AddComponentFactory returns 0 for a refused factory.
struct Factories {
  std::mutex mutex;
  int next = 1;
  std::vector<std::pair<int, qz::ui::ComponentFactory>> list;
};
Factories& GetFactories() {
  static auto* f = new Factories;  // lives to the end of the process
  return *f;
}

// Copies into a new bag so that adding the parent leaves the caller's bag unchanged. Entries whose
// name or value cannot be read are skipped.
HRESULT CopyBagUnder(IXParam* bag, IUIComponent* parent, IXParam** out) {
  IXParam* copy = nullptr;
  HRESULT hr = CreateXParam(&copy);
  if (FAILED(hr)) return hr;
  if (bag) {
    IXParamIterator* it = nullptr;
    if (SUCCEEDED(bag->GetIterator(&it)) && it) {
      for (;;) {
        VARIANT_BOOL end = VARIANT_TRUE;
        if (FAILED(it->Next(&end)) || end != VARIANT_FALSE) break;
        BSTR name = nullptr;
        _variant_t value;
        if (SUCCEEDED(it->GetName(&name)) && name && SUCCEEDED(it->GetValue(&value))) copy->SetValue(name, value);
        SysFreeString(name);
      }
      it->Release();
    }
  }
  copy->SetInterface(L"ParentComponent", static_cast<IUnknown*>(parent));
  *out = copy;
  return S_OK;
}

}  // namespace

namespace qz::ui {

CRumtimeUIComponentMap& FrameworkComponentMap() {
  static CRumtimeUIComponentMap* map = [] {
    auto* m = new CRumtimeUIComponentMap;  // lives to the end of the process
    qz::ui::detail::AddBuiltInClass<CUIPanel>(*m, kClassPanel);
    qz::ui::detail::RegisterBuiltInControls(*m);
    return m;
  }();
  return *map;
}

int AddComponentFactory(ComponentFactory factory) {
  // An empty function would throw when NewComponent calls it.
  if (!factory) return 0;
  Factories& f = GetFactories();
  std::lock_guard<std::mutex> guard(f.mutex);
  int id = f.next++;
  f.list.emplace_back(id, std::move(factory));
  return id;
}

bool RemoveComponentFactory(int id) {
  Factories& f = GetFactories();
  std::lock_guard<std::mutex> guard(f.mutex);
  for (auto it = f.list.begin(); it != f.list.end(); ++it) {
    if (it->first == id) {
      f.list.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace qz::ui

HRESULT CUIHelper::NewComponent(LPCWSTR className, IUIComponent** out) {
  if (!className || !*className || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  if (CRuntimeUIComponent* record = qz::ui::FrameworkComponentMap().Find(className)) {
    *out = record->CreateInstance();
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  // The list is copied so that the factories run without the lock: one that adds or removes
  // factories, or creates a component itself, would otherwise lock the mutex twice. A factory
  // removed meanwhile may still be asked once from the copy.
  std::vector<qz::ui::ComponentFactory> sources;
  {
    Factories& f = GetFactories();
    std::lock_guard<std::mutex> guard(f.mutex);
    for (auto& entry : f.list) sources.push_back(entry.second);
  }
  for (auto& source : sources) {
    if (IUIComponent* c = source(className)) {
      *out = c;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT CUIHelper::CreateComponent(LPCWSTR className, IXParam* bag, IUIComponent* parent, IUIComponent** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  IUIComponent* c = nullptr;
  HRESULT hr = NewComponent(className, &c);
  if (FAILED(hr)) return hr;
  IXParam* params = nullptr;
  // A bag given without a parent is used as it is, with a reference added so that the one Release
  // below fits both cases.
  if (parent || !bag) {
    hr = CopyBagUnder(bag, parent, &params);
  } else {
    params = bag;
    params->AddRef();
  }
  if (SUCCEEDED(hr)) hr = c->CreateComponent(params);
  if (params) params->Release();
  if (FAILED(hr)) {
    // Release alone might not free a half-created component, since a parent that took it as a
    // child holds a reference; DestroyComponent undoes that link first.
    c->DestroyComponent();
    c->Release();
    return hr;
  }
  *out = c;
  return S_OK;
}

HRESULT CUIHelper::CreateComponentQI(LPCWSTR className, IXParam* bag, IUIComponent* parent, LPCWSTR iid,
                                     void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  IUIComponent* c = nullptr;
  HRESULT hr = CreateComponent(className, bag, parent, &c);
  if (FAILED(hr)) return hr;
  // On success the caller keeps the reference QueryInterface added; the creation's own is dropped
  // either way.
  hr = c->QueryInterface(iid, out);
  c->Release();
  return hr;
}

IUIComponent* CUIHelper::LoadUIComponent(LONG skinId, LPCWSTR file, LPCWSTR elementId, IUIComponent* parent,
                                         IUIEventPoint* eventPoint) {
  IUIComponent* c = nullptr;
  qz::ui::LoadSkinElement(skinId, file, elementId, parent, eventPoint, &c);
  return c;
}

HRESULT CUIHelper::LoadUIComponent2(LONG skinId, LPCWSTR file, LPCWSTR elementId, IUIComponent* parent,
                                    IUIEventPoint* eventPoint, IUIComponent** out) {
  return qz::ui::LoadSkinElement(skinId, file, elementId, parent, eventPoint, out);
}

ISkinManager* CUIHelper::GetSkinManager() { return qz::ui::GetSkinManagerInstance(); }
