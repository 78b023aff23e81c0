#include <unordered_map>

#include "ui/UIInterfaces.h"
#include "win/Pump.h"

namespace {

// Filter -> pump filter id. GUI thread only, like the pump.
std::unordered_map<IUIWin32MessageFilter*, int>& Filters() {
  static auto* filters = new std::unordered_map<IUIWin32MessageFilter*, int>;
  return *filters;
}

}  // namespace

namespace qz::ui {

HRESULT RegisterMessageFilter(IUIWin32MessageFilter* filter) {
  if (!filter) return E_QZ_INVALIDARG;
  auto& filters = Filters();
  if (filters.count(filter)) return S_FALSE;
  filter->AddRef();
  int id = qz::win::AddMessageFilter([filter](MSG& msg) {
    BOOL handled = FALSE;
    // A filter may unregister itself while it runs: keep it alive until it returns.
    filter->AddRef();
    HRESULT hr = filter->PreTranslateMessage(&msg, &handled);
    filter->Release();
    return SUCCEEDED(hr) && handled != FALSE;
  });
  filters.emplace(filter, id);
  return S_OK;
}

bool UnregisterMessageFilter(IUIWin32MessageFilter* filter) {
  auto& filters = Filters();
  auto it = filters.find(filter);
  if (it == filters.end()) return false;
  qz::win::RemoveMessageFilter(it->second);
  filters.erase(it);
  filter->Release();
  return true;
}

}  // namespace qz::ui
