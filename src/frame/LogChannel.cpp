#include "frame/LogChannel.h"

#include <atomic>
#include <cstdarg>
#include <new>

#include "frame/InstallPaths.h"
#include "win/Kernel.h"
#include "win/Module.h"

SpinOnceGuard::SpinOnceGuard(LONG* state) : state_(state) {
  if (InterlockedCompareExchange(state_, 1, 0) == 0) {
    builder_ = true;
    return;
  }
  while (std::atomic_ref<LONG>(*state_).load() == 1) Sleep(1);
}

SpinOnceGuard::~SpinOnceGuard() {
  if (builder_) InterlockedExchange(state_, 2);
}

LogModule::~LogModule() {
  if (freeInterface && service) freeInterface(service);
  service = nullptr;
  if (module && !keepLoaded) FreeLibrary(module);
}

void LogModule::Load(const CString& modulePath, const CString& logFolder, const CString& configPath) noexcept {
  module = LoadLibraryExW(modulePath.GetString(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) return;
  getInterface = reinterpret_cast<GetCppModuleInterfaceFn>(GetProcAddress(module, "GetCppModuleInterface"));
  freeInterface = reinterpret_cast<FreeCppModuleInterfaceFn>(GetProcAddress(module, "FreeCppModuleInterface"));
  if (getInterface == nullptr) return;
  ILogService* fresh = nullptr;
  if (FAILED(getInterface(&fresh)) || fresh == nullptr) return;
  service = fresh;
  service->SetLogFolder(logFolder.GetString());
  service->LoadConfiguration(configPath.GetString());
}

LogModule* CreateLogModule() noexcept {
  try {
    auto* module = new (std::nothrow) LogModule;
    if (module == nullptr) return nullptr;
    const CString installDir = GetInstallDir();
    module->Load(installDir + QZ_LOG_MODULE_NAME, GetDataSystemDir(), installDir + L"log.property");
    return module;
  } catch (...) {
    return nullptr;
  }
}

LogModule* GetLogModule() noexcept {
  static LONG state = 0;
  static std::atomic<LogModule*> module{nullptr};
  {
    SpinOnceGuard guard(&state);
    if (guard.NeedsBuild()) module.store(CreateLogModule());
  }
  // Never destroyed: channels are closed by exit hooks that may run late.
  return module.load();
}

LogChannel::LogChannel(LPCWSTR name, int flag) : LogChannel(name, flag, GetLogModule()) {}

LogChannel::LogChannel(LPCWSTR name, int flag, LogModule* module) : module_(module), name_(name) {
  // Channels open in load-time initialisers: nothing may escape from here.
  try {
    if (module_ && module_->service && name) channel_ = module_->service->OpenChannel(name, flag);
  } catch (...) {
    channel_ = nullptr;
  }
}

LogChannel::~LogChannel() {
  try {
    if (channel_ && module_ && module_->service) module_->service->CloseChannel(channel_);
  } catch (...) {
  }
}

void WriteLog(const LogChannel& channel, int level, LPCWSTR format, ...) {
  ILogChannel* target = channel.Get();
  if (target == nullptr || format == nullptr) return;
  va_list args;
  va_start(args, format);
  try {
    target->write(level, format, args);
  } catch (...) {
    // Logging never surfaces a failure.
  }
  va_end(args);
}
