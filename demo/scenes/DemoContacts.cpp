/*
 * Fetches the host's contact model and fills it from the fixture file, then passes the file's
 * settings to the settings object one by one. It also tells scenes which group row type the
 * plug-in's factory can make.
 */
#include "scenes/DemoContacts.h"

#include <cstdio>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "host/ContactFixture.h"
#include "im/ImModel.h"
#include "win/BStr.h"
#include "win/ComPtr.h"
#include "win/Utf.h"

namespace demo {

HRESULT SetHostSetting(const wchar_t* key, int value) {
  CComPtr<ICore> core;
  CComPtr<ISettings> settings;
  if (FAILED(GetDiDivo(&core)) || !core ||
      FAILED(core->CreateInstance(CLSID_Settings, nullptr, __uuidof(ISettings), reinterpret_cast<void**>(&settings))) ||
      !settings) {
    return E_FAIL;
  }
  return settings->SetInt(CComBSTR(key), value);
}

_CMListNodeType_T DemoGroupRowType(SceneContext& context) {
  using CreateItemProc = ISuperListItem* (*)(int, int);
  auto create = reinterpret_cast<CreateItemProc>(GetProcAddress(context.PluginModule(), "CreateContactListViewItem"));
  if (!create) return CMLNT_Group;
  CComPtr<ISuperListItem> row;
  // Makes a trial row only to see whether the factory supports the type; the smart pointer
  // releases it on return.
  row.Attach(create(CMLNT_Group, 1));
  return row ? CMLNT_Group : static_cast<_CMListNodeType_T>(20);
}

HRESULT LoadDemoContacts(std::shared_ptr<qz::host::ContactModel>& model) {
  model = std::dynamic_pointer_cast<qz::host::ContactModel>(qz::im::GetImModel());
  if (!model) return E_FAIL;
  // Set only after the contacts and settings have all gone in, so a failed load is tried again on
  // the next call. Later calls still hand out the model.
  static bool loaded = false;
  if (loaded) return S_OK;
  qz::host::ContactFixture fixture;
  std::wstring error;
  if (!qz::host::ReadContactFixture(QZ_DEMO_FIXTURES "/contacts.txt", fixture, error) ||
      !qz::host::ApplyContactFixture(fixture, *model, error)) {
    std::fprintf(stderr, "  %s\n", qz::WideToUtf8(error).c_str());
    return E_FAIL;
  }
  for (const auto& [key, value] : fixture.settings) {
    if (FAILED(SetHostSetting(key.c_str(), value))) return E_FAIL;
  }
  loaded = true;
  return S_OK;
}

}  // namespace demo
