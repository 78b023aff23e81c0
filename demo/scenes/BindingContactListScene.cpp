// The contact list as the binding builds it from the host's contact model
// (demo/fixtures/contacts.txt): the list view made by class name, a
// contact-list binding attached with command 1160 under
// "CommonContactListView", in big rows (binding_contactlist.png) and in
// one-line rows (binding_contactlist_tree.png); and the customer-service
// colleague list "EServiceMyGroupListView" (binding_eservice.png).
#include <memory>

#include "binding/CMLVDataBinding.h"
#include "host/ContactModel.h"
#include "host/ContactObjects.h"
#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "scenes/DemoContacts.h"

namespace {

// A list of `height` bound as `viewName` with `configure`, captured.
template <class F>
HRESULT Paint(SceneContext& context, const wchar_t* viewName, LONG height, F&& configure, const char* fileName) {
  std::shared_ptr<qz::host::ContactModel> model;
  HRESULT hr = demo::LoadDemoContacts(model);
  if (FAILED(hr)) return hr;
  demo::ContactListBuilder builder(context);
  if (FAILED(hr = builder.Create(280, height))) return hr;

  CCMLVDataBinding* binding = CCMLVDataBinding::_CreateInstance();
  binding->SetNodeType(CMLNT_User, demo::DemoGroupRowType(context));
  configure(*binding);
  CComPtr<IXParam> bag;
  if (FAILED(hr = CreateXParam(&bag))) {
    binding->Release();
    return hr;
  }
  bag->SetInt64(L"LVDataBindingPtr",
                static_cast<LONGLONG>(reinterpret_cast<intptr_t>(static_cast<ILVDataBinding*>(binding))));
  bag->SetInt64(L"LVDataSoursePtr",
                static_cast<LONGLONG>(reinterpret_cast<intptr_t>(static_cast<ILVDataSourse*>(model->Manager().p))));
  bag->SetString(L"name", viewName);
  hr = builder.Command(1160, bag);
  binding->Release();  // the list holds it
  if (SUCCEEDED(hr)) hr = builder.Capture(fileName);
  // Let go of the binding before the list goes.
  CComPtr<IXParam> detach;
  if (SUCCEEDED(CreateXParam(&detach))) builder.Command(1160, detach);
  return hr;
}

HRESULT RunBindingContactListScene(SceneContext& context) {
  // Friends' school group and the recent contacts open, colleagues closed.
  HRESULT hr = Paint(context, L"CommonContactListView", 560,
                     [](CCMLVDataBinding& b) {
                       auto mode = CCMLVDataBinding::GBM_ExceptListed;
                       std::vector<__int64> ids{1};  // the service team has its own list
                       b.SetGroupsBuildMode(mode, ids);
                       b.SetSuperListViewType(SLVT_Big);
                     },
                     "binding_contactlist.png");
  if (SUCCEEDED(hr)) {
    hr = Paint(context, L"CommonContactListView", 480,
               [](CCMLVDataBinding& b) {
                 auto mode = CCMLVDataBinding::GBM_ExceptListed;
                 std::vector<__int64> ids{1};
                 b.SetGroupsBuildMode(mode, ids);
               },
               "binding_contactlist_tree.png");
  }
  if (SUCCEEDED(hr)) {
    // The team's own list: colleagues first, the unknown group last.
    hr = Paint(context, L"EServiceMyGroupListView", 320,
               [](CCMLVDataBinding& b) {
                 auto mode = CCMLVDataBinding::GBM_Single;
                 std::vector<__int64> ids{1};
                 b.SetGroupsBuildMode(mode, ids);
                 b.SetNodeType(CMLNT_User, CMLNT_EServiceGroup);
               },
               "binding_eservice.png");
  }
  return hr;
}

const SceneRegistration s_scene("BindingContactList",
                                "the contact list built by the binding from the host's model, and the service team",
                                &RunBindingContactListScene);

}  // namespace
