// A contact row being renamed in place: command 710 opens the list's editor
// over the row's name with the name selected (listview_rename.png).
#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "ui/XParam.h"

namespace {

HRESULT RunListRenameScene(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  demo::SampleContactList rows;
  HRESULT hr = demo::ShowSampleList(builder, 1, rows);
  ISuperListItem* renamed = SUCCEEDED(hr) ? rows.contacts[1].p : nullptr;  // Bob
  if (SUCCEEDED(hr)) hr = builder.Select(renamed);
  if (SUCCEEDED(hr)) {
    CComPtr<IXParam> bag;
    hr = CreateXParam(&bag);
    if (SUCCEEDED(hr)) {
      bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(renamed)));
      bag->SetValue(L"Flag", _variant_t(0L));
      hr = builder.Command(710, bag);
    }
  }
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_rename.png");
  return hr;
}

const SceneRegistration s_scene("ListRename", "a contact row being renamed in place", &RunListRenameScene);

}  // namespace
