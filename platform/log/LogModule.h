// The logging module: a shared module loaded by name at run time
// ("ridazi.dll", built here as ridazi.so beside the other modules). The
// library finds its two entry points with GetProcAddress:
//   "GetCppModuleInterface"  (ILogService** out)  -> S_OK and a new service
//   "FreeCppModuleInterface" (ILogService*)       -> destroys that service
//
// Each write is one line in the channel's file, "<channel>.log" in the log
// folder, UTF-8:
//   2026-12-31 08:00:00 [12345] L4 ChannelName: text
// (local time from the layer's clock, thread id, level, channel, text).
//
// Levels: 0 detail, 1 progress, 2 entry/exit trace, 3 portrait failures,
// 4 failures, 7 a module that could not be created in a constructor. A
// channel writes the levels at or above its threshold.
//
// The configuration file ("log.property", UTF-8, optional BOM) is lines of
// "key = value"; blank lines and lines starting with '#' or ';' are ignored:
//   default = 4              threshold of channels not listed (4 when absent)
//   channel.<name> = 1       threshold of one channel (its exact name)
//   channel.<name> = off     that channel writes nothing ("default = off" too)
//   folder = logs            write into this sub-folder of the log folder
// Without a configuration every channel writes levels 4 and 7.
//
// Where the files may go is guarded: the log folder must be an absolute path
// without "." or ".." parts (both separators accepted), the configuration
// path likewise, and the "folder" value a single folder name (not absolute,
// not "." or "..", no separator or drive colon). A value that fails is
// refused and the service falls back to writing no files at all until a
// valid folder and configuration are given; it never writes elsewhere.
// Channel names become file names with unsafe characters replaced by '_'.
#pragma once

#include <cstdarg>

#include "win/WinTypes.h"

// A named log channel of a service.
class ILogChannel {
 public:
  // Writes one line at `level` when the channel's threshold lets it through;
  // `format` follows the layer's wide printf rules (%s wide, %I64d, ...).
  // Safe from any thread.
  virtual void write(int level, const wchar_t* format, va_list args) = 0;

 protected:
  virtual ~ILogChannel() = default;
};

// The service the module hands out. Operations in the order the library
// relies on them.
class ILogService {
 public:
  // 1. Opens a channel by name; every caller passes flag 1 (a file of its
  //    own). Never null for a non-null name; null for a null name.
  virtual ILogChannel* OpenChannel(const wchar_t* name, int flag) = 0;
  // 2. Closes a channel this service opened; anything else is ignored.
  virtual void CloseChannel(ILogChannel* channel) = 0;
  // 3. Loads the configuration file. S_OK; S_FALSE when the file is missing
  //    (defaults apply); E_ACCESSDENIED when the path is refused (no files).
  virtual HRESULT LoadConfiguration(const wchar_t* path) = 0;
  // 4. Sets the folder that holds the channel files. S_OK, or E_ACCESSDENIED
  //    when the path is refused (no files are written until a valid one).
  virtual HRESULT SetLogFolder(const wchar_t* path) = 0;

 protected:
  virtual ~ILogService() = default;
};

// The exported entry points, as the library looks them up.
typedef HRESULT (*GetCppModuleInterfaceFn)(ILogService** out);
typedef void (*FreeCppModuleInterfaceFn)(ILogService* service);

// The module's file name as the library spells it.
#define QZ_LOG_MODULE_NAME L"ridazi.dll"
