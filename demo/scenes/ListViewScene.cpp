// The list view made by class name and filled through its commands with
// the demo's rows: two groups of contacts, one row selected, another under
// the mouse.
#include "host/SceneRegistry.h"
#include "listview/SuperListItem.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"

namespace {

using CreateRowProc = ISuperListItem* (*)(LPCWSTR name, int height, int group);

LONGLONG Ptr(const void* p) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(p)); }

HRESULT Command(IUIComponent* list, LONG command, IXParam* bag) {
  HRESULT hr = E_FAIL;
  IUIComponentLayout* layout = nullptr;
  if (FAILED(list->QueryInterface(__uuidof(IUIComponentLayout), reinterpret_cast<void**>(&layout))) || !layout) {
    return list->Execute(command, bag);
  }
  layout->ProcessExecuteCommand(command, bag, &hr);
  layout->Release();
  return hr;
}

// Adds a row under `parent` (null: the top level) with command 706.
HRESULT AddRow(IUIComponent* list, CreateRowProc create, ISuperListItem* parent, LPCWSTR name, int height,
               bool group, CComPtr<ISuperListItem>& out) {
  CComPtr<ISuperListItem> row;
  row.Attach(create(name, height, group ? 1 : 0));
  if (!row) return E_OUTOFMEMORY;
  CComPtr<IXParam> bag;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", Ptr(row.p));
  bag->SetInt64(L"ParentItemPtr", Ptr(parent));
  hr = Command(list, 706, bag);
  if (SUCCEEDED(hr)) out = row;
  return hr;
}

HRESULT RunListViewScene(SceneContext& context) {
  HMODULE parts = LoadLibraryW(L"QzDemoParts.dll");
  auto create = parts ? reinterpret_cast<CreateRowProc>(GetProcAddress(parts, "CreateDemoListRow")) : nullptr;
  if (!create) return E_FAIL;

  CComPtr<IXParam> bag;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bag->SetValue(L"Left", _variant_t(40L));
  bag->SetValue(L"Top", _variant_t(40L));
  bag->SetValue(L"Width", _variant_t(260L));
  bag->SetValue(L"Height", _variant_t(300L));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(0xFFFFFF)));
  CComPtr<IUIComponent> top;
  hr = CUIHelper::CreateComponent(L"Panel", bag, nullptr, &top);
  if (FAILED(hr)) return hr;

  CComPtr<IUIComponent> list;
  hr = context.Factory()->CreateComponent(L"QzUI.SuperListView", &list);
  if (SUCCEEDED(hr)) {
    CComPtr<IXParam> create_bag;
    CreateXParam(&create_bag);
    create_bag->SetValue(L"Left", _variant_t(0L));
    create_bag->SetValue(L"Top", _variant_t(0L));
    create_bag->SetValue(L"Width", _variant_t(260L));
    create_bag->SetValue(L"Height", _variant_t(300L));
    create_bag->SetInterface(L"ParentComponent", static_cast<IUnknown*>(top.p));
    hr = list->CreateComponent(create_bag);
  }
  CComPtr<ISuperListItem> friends, colleagues, selected, hovered;
  static const LPCWSTR kFriends[] = {L"Ada Park", L"Ben Okafor", L"Chen Wei", L"Dana Ruiz"};
  static const LPCWSTR kColleagues[] = {L"Eli Novak", L"Farah Said", L"Gus Lind"};
  if (SUCCEEDED(hr)) hr = AddRow(list, create, nullptr, L"Friends (4)", 26, true, friends);
  for (LPCWSTR name : kFriends) {
    CComPtr<ISuperListItem> row;
    if (SUCCEEDED(hr)) hr = AddRow(list, create, friends, name, 32, false, row);
    if (row && name == kFriends[1]) selected = row;
  }
  if (SUCCEEDED(hr)) hr = AddRow(list, create, nullptr, L"Colleagues (3)", 26, true, colleagues);
  for (LPCWSTR name : kColleagues) {
    CComPtr<ISuperListItem> row;
    if (SUCCEEDED(hr)) hr = AddRow(list, create, colleagues, name, 32, false, row);
    if (row && name == kColleagues[1]) hovered = row;
  }
  if (SUCCEEDED(hr)) {
    friends->Expand();
    colleagues->Expand();
    CComPtr<IXParam> cmd;
    CreateXParam(&cmd);
    hr = Command(list, 718, cmd);  // lay out
  }
  if (SUCCEEDED(hr)) {
    // Select one row through command 723, then move the mouse over another.
    CComPtr<IXParam> cmd;
    CreateXParam(&cmd);
    cmd->SetInt64(L"ItemPtr", Ptr(selected.p));
    cmd->SetValue(L"State", _variant_t(static_cast<LONG>(SLIS_SELECTED)));
    hr = Command(list, 723, cmd);
  }
  if (SUCCEEDED(hr)) {
    CComPtr<IXParam> cmd;
    CreateXParam(&cmd);
    cmd->SetInt64(L"ItemPtr", Ptr(hovered.p));
    Command(list, 714, cmd);
    _variant_t y, h;
    cmd->GetValue(L"Top", &y);
    cmd->GetValue(L"Height", &h);
    // The pointer really goes there, so the hover survives the next pump.
    POINT at{60, y.lVal + h.lVal / 2};
    ::ClientToScreen(list->GetHWND(), &at);
    ::SetCursorPos(at.x, at.y);
    ::SendMessageW(list->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(60, y.lVal + h.lVal / 2));
    hr = context.Capture(top->GetHWND(), "listview.png");
  }
  if (list) list->DestroyComponent();
  top->DestroyComponent();
  return hr;
}

const SceneRegistration s_scene("ListView", "the list view filled through its commands, a selection and a hover",
                                &RunListViewScene);

}  // namespace
