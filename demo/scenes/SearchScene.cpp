// The contact-search results: found contacts with their badges and
// "name(account)", the hot one showing its chat button; and the line shown
// when nothing was found, centred in the list.
#include <string>

#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "scenes/ContactListBuilder.h"
#include "win/Module.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;
using CreateProc = ISuperListItem* (*)();

HRESULT AddMade(demo::ContactListBuilder& builder, CreateProc create, RowPtr& out) {
  out.Attach(create());
  if (!out) return E_FAIL;
  CComPtr<IXParam> bag;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(out.p)));
  bag->SetInt64(L"ParentItemPtr", 0);
  return builder.Command(706, bag);
}

HRESULT Found(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateSearchContactItem"));
  if (!create) return E_FAIL;
  const wchar_t* uids[] = {L"cnolvchnamy", L"cnolvchnben", L"cnolvchncora"};
  const wchar_t* names[] = {L"Amy Li", L"Ben Zhou", L"Cora Wu"};
  if (qz::host::StandInHost* host = context.Host()) {
    host->Model().AddGroup(qz::host::ContactGroup{41, L"Found", -1, {}});
    for (int i = 0; i < 3; ++i) {
      qz::host::Contact c;
      c.uid = uids[i];
      c.displayName = names[i];
      c.groupId = 41;
      c.portraitIndex = i + 1;
      c.status = i == 1 ? qz::host::Status_Busy : qz::host::Status_Online;
      host->Model().AddContact(c);
    }
  }
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 90);
  std::vector<RowPtr> rows;
  for (LPCWSTR uid : uids) {
    RowPtr row;
    if (SUCCEEDED(hr)) hr = AddMade(builder, create, row);
    if (FAILED(hr)) return hr;
    row->SetItemName(uid);
    demo::FillRowBag(row, {{L"m_uid", _variant_t(uid)}, {L"m_dispName", _variant_t(L"")}});
    rows.push_back(row);
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Hover(rows[1], 100);
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_search.png");
  return hr;
}

HRESULT Empty(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateSearchResultEmptyItem"));
  if (!create) return E_FAIL;
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 90);
  RowPtr row;
  if (SUCCEEDED(hr)) hr = AddMade(builder, create, row);
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_search_empty.png");
  return hr;
}

HRESULT RunSearchScene(SceneContext& context) {
  HRESULT hr = Found(context);
  if (SUCCEEDED(hr)) hr = Empty(context);
  return hr;
}

const SceneRegistration s_scene("Search", "contact-search results and the empty result", &RunSearchScene);

}  // namespace
