#include "host/StandInHost.h"

#include <stdlib.h>

#include <filesystem>

#include "core/GuiTasks.h"
#include "core/Settings.h"
#include "host/ContactFixture.h"
#include "host/ContactObjects.h"
#include "host/HostObjects.h"
#include "im/ImModel.h"
#include "win/PathMap.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace qz::host {
namespace {

namespace fs = std::filesystem;

// A factory for objects of T made fresh for each creation; its creation can
// be made to fail through the log ("Create.<name>").
template <typename T, typename I, typename... Args>
qz::core::ClassFactory Factory(std::shared_ptr<HostLog> log, std::wstring name, Args... args) {
  return [log, name, args...](IUnknown* outer, REFIID riid, void** out) -> HRESULT {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const HRESULT failure = log->Record(L"Create." + name);
    if (FAILED(failure)) return failure;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    CComPtr<I> object = qz::core::MakeComObject<T, I>(args...);
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(riid, out);
  };
}

}  // namespace

StandInHost::StandInHost(StandInHostOptions options)
    : log_(std::make_shared<HostLog>()), model_(std::make_shared<ContactModel>()) {
  status_ = Start(options);
}

HRESULT StandInHost::Start(const StandInHostOptions& options) {
  {
    // Another host's core: touch none of its folders.
    CComPtr<ICore> running;
    if (SUCCEEDED(GetDiDivo(&running))) return E_UNEXPECTED;
  }
  root_ = options.root;
  if (root_.empty()) {
    std::string pattern = (fs::temp_directory_path() / "qzhostXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return E_FAIL;
    root_ = pattern;
    ownRoot_ = true;
  }
  qz::paths::SetRootsUnder(root_);

  theme_ = options.themeFolder;
  if (theme_.empty()) {
    // Programs are built into <build>/bin and the complete theme (committed
    // files plus generated images) into <build>/theme.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path built = exe.parent_path().parent_path() / "theme";
    theme_ = !ec && fs::is_directory(built, ec) ? qz::Utf8ToWide(built.string()) : std::wstring(L"theme");
  }
  qz::core::CoreOptions core;
  core.themeFolder = theme_;
  core.language = options.language;
  core.missingStringsEmpty = options.missingStringsEmpty;
  const HRESULT started = qz::core::StartCore(core);
  if (FAILED(started)) {
    qz::paths::ResetRoots();
    return started;
  }

  qz::core::RegisterClassFactory(CLSID_TextObject, Factory<TextObject, ITextObject>(log_, L"TextObject", log_));
  qz::core::RegisterClassFactory(CLSID_UserActionReporter,
                                 Factory<ActionReporter, IUserActionReporter>(log_, L"ActionReporter", log_));
  qz::core::RegisterClassFactory(CLSID_MainFrame,
                                 Factory<MainFrame, IMainFrame>(log_, L"MainFrame", log_, UsersFolder()));
  qz::core::RegisterClassFactory(CLSID_BigRowCore, Factory<BigRowCore, IBigRowCore>(log_, L"BigRowCore"));
  {
    // Settings objects made are counted by the contact model.
    qz::core::ClassFactory settings = qz::core::MakeSettingsFactory(SettingsFile());
    std::weak_ptr<ContactModel> model = model_;
    qz::core::RegisterClassFactory(CLSID_Settings, [settings, model](IUnknown* outer, REFIID riid, void** out) {
      if (auto m = model.lock()) {
        if (m->Enter(L"Settings.Create") == Reply::Fail) {
          if (out) *out = nullptr;
          return E_FAIL;
        }
      }
      return settings(outer, riid, out);
    });
  }
  {
    std::weak_ptr<ContactModel> model = model_;
    qz::core::RegisterClassFactory(CLSID_TradeStatusService, [model](IUnknown* outer, REFIID riid, void** out) {
      if (out == nullptr) return E_POINTER;
      *out = nullptr;
      if (outer != nullptr) return CLASS_E_NOAGGREGATION;
      auto m = model.lock();
      if (!m || m->Enter(L"Trade.Create") == Reply::Fail) return E_FAIL;
      CComPtr<ITradeStatusService> service = qz::core::MakeComObject<TradeStatusService, ITradeStatusService>(model);
      if (!service) return E_OUTOFMEMORY;
      return service->QueryInterface(riid, out);
    });
  }
  qz::core::RegisterClassFactory(CLSID_UrlRewriteService, Factory<UrlRewriteService, IUrlRewriteService>(
                                                              log_, L"UrlRewriteService", log_, urlRewrites_));
  qz::core::RegisterClassFactory(CLSID_HostOptionStore,
                                 Factory<HostOptionStore, IHostOptionStore>(log_, L"HostOptionStore", log_, options_));
  qz::core::RegisterClassFactory(CLSID_AdBillboardService, Factory<AdBillboardService, IAdBillboardService>(
                                                              log_, L"AdBillboardService", log_, ads_));
  qz::core::RegisterClassFactory(CLSID_CommercialManager, Factory<CommercialManager, ICommercialManager>(
                                                              log_, L"CommercialManager", log_, ads_));
  // The chat tools' host objects: one emoticon module for the process.
  {
    const std::wstring cacheFolder = qz::paths::RootW(qz::paths::Folder::AppData) + L"/OlvLathe/emotioncache/";
    std::error_code ignored;
    fs::create_directories(qz::paths::Root(qz::paths::Folder::AppData) + "/OlvLathe/emotioncache", ignored);
    emotions_ = std::make_shared<EmotionStore>(log_, cacheFolder);
    if (!options.emotionConfig.empty()) {
      std::wstring error;
      emotions_->Load(options.emotionConfig, error);
    }
    std::shared_ptr<EmotionStore> store = emotions_;
    qz::core::RegisterClassFactory(CLSID_EmotionConfig, [store](IUnknown* outer, REFIID riid, void** out) -> HRESULT {
      if (out == nullptr) return E_POINTER;
      *out = nullptr;
      const HRESULT failure = store->Log().Record(L"Create.EmotionConfig");
      if (FAILED(failure)) return failure;
      if (outer != nullptr) return CLASS_E_NOAGGREGATION;
      CComPtr<IEmotionConfig> module = qz::core::MakeComObject<EmotionConfigModule, IEmotionConfig>(store);
      if (!module) return E_OUTOFMEMORY;
      return module->QueryInterface(riid, out);
    });
  }
  qz::core::RegisterClassFactory(CLSID_EmotionAlteredSink,
                                 Factory<EmotionAlteredSink, IEmotionAlteredSink>(log_, L"EmotionAltered", log_));
  qz::core::RegisterClassFactory(CLSID_EmotionPicker,
                                 Factory<EmotionPicker, IEmotionPicker>(log_, L"EmotionPicker", log_));
  {
    shortcuts_ = std::make_shared<ShortcutStore>(log_);
    if (!options.shortcutConfig.empty()) {
      std::wstring error;
      shortcuts_->Load(options.shortcutConfig, error);
    }
    qz::core::RegisterClassFactory(CLSID_ShortcutConfig, Factory<ShortcutConfigModule, IShortcutConfig>(
                                                             log_, L"ShortcutConfig", shortcuts_));
  }
  RegisterNamedHostObjects(log_, namedValues_);
  qz::im::SetImModel(model_);
  transfers_ = std::make_unique<TransferWorld>(log_);
  transfers_->Register();
  return S_OK;
}

StandInHost::~StandInHost() {
  if (SUCCEEDED(status_)) {
    if (transfers_) transfers_->Unregister();
    qz::im::SetImModel(nullptr);
    qz::core::StopCore();
    // Tasks that will not run any more are let go here, on the GUI thread.
    if (qz::win::IsGuiThread()) qz::win::PumpMessages();
    qz::paths::ResetRoots();
  }
  if (ownRoot_) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
}

std::wstring StandInHost::UsersFolder() const {
  return qz::paths::RootW(qz::paths::Folder::AppData) + L"/OlvLathe/users";
}

std::wstring StandInHost::SettingsFile() const {
  return qz::paths::RootW(qz::paths::Folder::AppData) + L"/OlvLathe/settings.txt";
}

bool StandInHost::LoadFixture(const std::string& path, std::wstring& error) {
  ContactFixture fixture;
  if (!ReadContactFixture(path, fixture, error)) return false;
  if (!fixture.settings.empty()) {
    CComPtr<ICore> core;
    if (FAILED(GetDiDivo(&core)) || !core) {
      error = L"no core for the settings";
      return false;
    }
    CComPtr<ISettings> settings;
    if (FAILED(core->CreateInstance(CLSID_Settings, nullptr, __uuidof(ISettings), reinterpret_cast<void**>(&settings))) ||
        !settings) {
      error = L"no settings object";
      return false;
    }
    for (const auto& [key, value] : fixture.settings) settings->SetInt(CComBSTR(key.c_str()), value);
  }
  return ApplyContactFixture(fixture, *model_, error);
}

CComPtr<ITribeMember> StandInHost::MakeTribeMember(const std::wstring& tribeId, const std::wstring& memberId) const {
  return qz::core::MakeComObject<TribeMember, ITribeMember>(tribeId, memberId);
}

CComPtr<ITribeInfo> StandInHost::MakeTribe(const std::wstring& tribeId, const std::wstring& name,
                                           const std::wstring& secondLine, LONG state) const {
  return qz::core::MakeComObject<TribeObject, ITribeInfo>(log_, tribeId, name, secondLine, state);
}

}  // namespace qz::host
