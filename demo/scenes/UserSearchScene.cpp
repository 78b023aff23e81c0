// The main window's search results (user search-list rows): state
// backgrounds, framed round portraits, a name cut before the remove
// button, one row hot and one selected.
#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "scenes/ContactListBuilder.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;
using CreateProc = ISuperListItem* (*)();

HRESULT RunUserSearchScene(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateUserSearchlistItem"));
  if (!create) return E_FAIL;
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(200, 130);
  const wchar_t* uids[] = {L"cnolvchnalice", L"cnolvchnbob",
                           L"cnolvchnchristopher-with-a-very-long-account", L"cnolvchndave"};
  // The host knows the contacts, so it can answer their portraits.
  if (qz::host::StandInHost* host = context.Host()) {
    host->Model().AddGroup(qz::host::ContactGroup{31, L"Search", -1, {}});
    int n = 1;
    for (LPCWSTR uid : uids) {
      qz::host::Contact contact;
      contact.uid = uid;
      contact.groupId = 31;
      contact.portraitIndex = n++;
      host->Model().AddContact(contact);
    }
  }
  std::vector<RowPtr> rows;
  for (LPCWSTR uid : uids) {
    if (FAILED(hr)) break;
    RowPtr row;
    row.Attach(create());
    if (!row) return E_FAIL;
    row->SetItemName(uid);
    CComPtr<IXParam> bag;
    if (FAILED(hr = CreateXParam(&bag))) break;
    bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(row.p)));
    bag->SetInt64(L"ParentItemPtr", 0);
    hr = builder.Command(706, bag);
    rows.push_back(row);
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Select(rows[1]);
  if (SUCCEEDED(hr)) hr = builder.Hover(rows[2], 60);
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_usersearch.png");
  return hr;
}

const SceneRegistration s_scene("UserSearch", "the main window's search results", &RunUserSearchScene);

}  // namespace
