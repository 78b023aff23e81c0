// Logging through the logging module, loaded once per process from the
// install folder. Without the module (or its entry points) every channel is
// empty and every write does nothing, silently.
//
// Messages: the class and method name followed directly by the text
// ("ParseXmlUtil::ParseFromFile ... failed!hr:%x"), wide printf formats.
#pragma once

#include "log/LogModule.h"
#include "win/String.h"
#include "win/WinTypes.h"

// The levels the library writes at.
enum LogLevel {
  LOG_LEVEL_DETAIL = 0,
  LOG_LEVEL_PROGRESS = 1,
  LOG_LEVEL_TRACE = 2,     // " {{{" on entry, " }}}" on exit
  LOG_LEVEL_PORTRAIT = 3,  // failures to get or set a portrait
  LOG_LEVEL_ERROR = 4,
  LOG_LEVEL_MODULE = 7,    // a module could not be made in a constructor
};

// Runs a one-time build on a state word: 0 not built, 1 being built, 2
// built. The first thread to arrive builds; the others wait (1 ms at a
// time) until it is done.
class SpinOnceGuard {
 public:
  explicit SpinOnceGuard(LONG* state);
  // Marks the word built when this thread was the builder (also when the
  // build threw).
  ~SpinOnceGuard();
  SpinOnceGuard(const SpinOnceGuard&) = delete;
  SpinOnceGuard& operator=(const SpinOnceGuard&) = delete;

  // True for the one thread that must build.
  bool NeedsBuild() const { return builder_; }

 private:
  LONG* state_;
  bool builder_ = false;
};

// The loaded logging module and its service.
struct LogModule {
  HMODULE module = nullptr;
  GetCppModuleInterfaceFn getInterface = nullptr;
  FreeCppModuleInterfaceFn freeInterface = nullptr;
  ILogService* service = nullptr;  // null: logging is off
  bool keepLoaded = false;

  LogModule() = default;
  LogModule(const LogModule&) = delete;
  LogModule& operator=(const LogModule&) = delete;
  // Frees the service and, unless keepLoaded, the module.
  ~LogModule();

  // Loads the module file `modulePath` and, when it hands out a service,
  // points it at `logFolder` and loads `configPath`. Never throws.
  void Load(const CString& modulePath, const CString& logFolder, const CString& configPath) noexcept;
};

// A module for "ridazi.dll" in the install folder, writing into the shared
// data folder with the install folder's "log.property"; null when memory
// runs out.
LogModule* CreateLogModule() noexcept;
// The process-wide module, built on the first call (safe when threads
// race) and kept until the process ends.
LogModule* GetLogModule() noexcept;

// A named channel, open for the channel's lifetime.
class LogChannel {
 public:
  // Opens `name` on the process-wide module.
  LogChannel(LPCWSTR name, int flag);
  // Opens `name` on `module` (which must outlive the channel).
  LogChannel(LPCWSTR name, int flag, LogModule* module);
  ~LogChannel();
  LogChannel(const LogChannel&) = delete;
  LogChannel& operator=(const LogChannel&) = delete;

  // The open channel; null when logging is off.
  ILogChannel* Get() const { return channel_; }
  const CString& Name() const { return name_; }

 private:
  LogModule* module_;
  ILogChannel* channel_ = nullptr;
  CString name_;
};

// Writes one printf-style line at `level`; nothing on an empty channel.
void WriteLog(const LogChannel& channel, int level, LPCWSTR format, ...);
