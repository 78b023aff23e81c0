// Group rows: contact-group headers (type 0) hot, selected and one of a
// newly made list, and the contact picker's group rows (made by their
// export) with check boxes checked, partly checked and unchecked, their
// arrows and a child group. Then the group picker's headers (type 30), one
// being renamed: the editor over its caption.
#include <string>
#include <vector>

#include "host/SceneRegistry.h"
#include "listview/GroupItem.h"
#include "scenes/ContactListBuilder.h"
#include "win/Module.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;
using CreateProc = ISuperListItem* (*)();

HRESULT AddExported(demo::ContactListBuilder& builder, CreateProc create, ISuperListItem* parent, LPCWSTR name,
                    RowPtr& out) {
  out.Attach(create());
  if (!out) return E_FAIL;
  out->SetItemName(name);
  CComPtr<IXParam> bag;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(out.p)));
  bag->SetInt64(L"ParentItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(parent)));
  return builder.Command(706, bag);
}

HRESULT RunGroupsScene(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateContactGroupItem"));
  if (!create) return E_FAIL;
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 250);
  if (FAILED(hr)) return hr;
  builder.List()->UIProperty()->SetProperty(L"ShowCheckBox", _variant_t(true));
  builder.List()->UIProperty()->SetProperty(L"CheckBoxImage", _variant_t(L"common\\checkbox.png"));
  RowPtr friends, family, fresh;
  if (SUCCEEDED(hr)) hr = builder.AddGroup(L"Friends (3/5)", false, friends);
  if (SUCCEEDED(hr)) hr = builder.AddGroup(L"Family (1/2)", false, family);
  if (SUCCEEDED(hr)) hr = builder.AddGroup(L"New list", false, fresh);
  if (SUCCEEDED(hr)) {
    // The host's hook for a newly made list (no host path sets it yet).
    if (auto* header = dynamic_cast<CGroupItem*>(fresh.p)) header->SetNewListFlag(true);
  }
  RowPtr work, team, sales, misc;
  if (SUCCEEDED(hr)) hr = AddExported(builder, create, nullptr, L"Colleagues", work);
  if (SUCCEEDED(hr)) hr = AddExported(builder, create, work, L"Design team", team);
  if (SUCCEEDED(hr)) hr = AddExported(builder, create, work, L"Sales", sales);
  if (SUCCEEDED(hr)) hr = AddExported(builder, create, nullptr, L"Others", misc);
  if (SUCCEEDED(hr)) {
    team->SetCheckState(builder.List(), 1, VARIANT_FALSE, VARIANT_FALSE);
    work->SetCheckState(builder.List(), 2, VARIANT_FALSE, VARIANT_FALSE);
    misc->Collapse();
    hr = builder.Layout();
  }
  if (SUCCEEDED(hr)) hr = builder.Select(family);
  if (SUCCEEDED(hr)) hr = builder.Hover(friends, 80);
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_groups.png");
  return hr;
}

HRESULT RenameSelectionHeader(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 110);
  const LPCWSTR names[] = {L"Friends", L"Colleagues", L"Classmates", L"Blocked"};
  std::vector<RowPtr> rows;
  for (LPCWSTR name : names) {
    RowPtr row;
    if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 30, 0, row);
    if (FAILED(hr)) return hr;
    row->SetItemName(name);
    rows.push_back(row);
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Select(rows[1]);
  // The list is on screen before anyone renames in it. Renaming first would
  // paint the list (the editor's placement updates it) before the panel's
  // own first paint, which then covers the rows the list had drawn.
  if (SUCCEEDED(hr)) qz::win::PumpMessages();
  if (SUCCEEDED(hr)) {
    CComPtr<IXParam> bag;
    hr = CreateXParam(&bag);
    if (SUCCEEDED(hr)) {
      bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(rows[1].p)));
      bag->SetValue(L"Flag", _variant_t(0L));
      hr = builder.Command(710, bag);
    }
  }
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_groupsel_rename.png");
  return hr;
}

HRESULT RunGroupsAndRename(SceneContext& context) {
  HRESULT hr = RunGroupsScene(context);
  if (SUCCEEDED(hr)) hr = RenameSelectionHeader(context);
  return hr;
}

const SceneRegistration s_scene("Groups", "contact-group headers and the contact picker's group rows",
                                &RunGroupsAndRename);

}  // namespace
