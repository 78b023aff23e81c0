// Starting programs and opening files or links: ShellExecuteW and
// CreateProcessW. Every call is recorded in a journal. Nothing starts unless
// the host sets a launcher; until then a launch answers as if it had started
// (a shell open of a type the host has no program for still answers
// SE_ERR_NOASSOC). With a launcher, the command line is split by the home
// platform's rules and that argv is handed to the launcher (the spawning one
// runs it with posix_spawn, never through a shell).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win/Handles.h"
#include "win/WinTypes.h"

// ---- ShellExecuteW --------------------------------------------------------------
// Results of ShellExecuteW at or below 32 are failures.
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR SE_ERR_NOASSOC = 31;
// What a successful ShellExecuteW answers (any value above 32 means success).
constexpr INT_PTR kShellExecuteStarted = 42;

// Opens `file` (a path, or a link "scheme:...") with `operation` ("open" or
// null; other verbs are recorded and answered as "open"). `parameters` are
// added after the file for a program; `directory` is its current folder.
// Answers kShellExecuteStarted, SE_ERR_NOASSOC when the host has no program
// for the file's type, SE_ERR_FNF for a null or empty file or a launch that
// failed.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCommand);

// ---- CreateProcessW ----------------------------------------------------------------
struct _STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef _STARTUPINFOW STARTUPINFOW;
typedef STARTUPINFOW* LPSTARTUPINFOW;

struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef _PROCESS_INFORMATION PROCESS_INFORMATION;
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Starts the program of `commandLine` (split by the home rules; argv[0] is
// the program, a home-platform path mapped to the real one), or of
// `applicationName` with the whole command line as its arguments' source.
// `currentDirectory` (null: ours) is its folder. Security attributes,
// inheritance, flags and the environment are accepted and ignored;
// `startupInfo` must be given. On success `processInformation` gets two
// handles (close both with CloseHandle) and ids. FALSE with
// ERROR_INVALID_PARAMETER for a missing command, ERROR_FILE_NOT_FOUND when
// the launcher could not start it.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);

namespace qz::launch {

enum class Kind { Shell, Process };

// One recorded launch.
struct Record {
  Kind kind = Kind::Shell;
  // ShellExecuteW: the verb ("" for null), file, parameters, folder, show.
  std::wstring verb, file, parameters;
  std::wstring directory;  // both kinds
  INT show = 0;
  // CreateProcessW: the application name and command line as given.
  std::wstring application, commandLine;
  // What would be (or was) started: the program first.
  std::vector<std::wstring> argv;
  // Whether a launcher was asked to start it, and whether it did.
  bool handedToLauncher = false;
  bool started = false;
};

// Every launch so far, oldest first; ClearJournal empties it.
std::vector<Record> Journal();
void ClearJournal();

// Starts `argv` (argv[0] a real path) in `directory` (empty: ours); true when
// it started.
using Launcher = std::function<bool(const std::vector<std::string>& argv, const std::string& directory)>;
// The host's launcher; an empty function (the default) starts nothing.
void SetLauncher(Launcher launcher);
// A launcher that spawns argv with posix_spawn (no shell) and reaps it.
Launcher SpawnLauncher();

// The host's program for a type of file or link: an extension with its dot
// (".txt") or a scheme with its colon ("http:"), without regard to case. An
// empty program marks a type the host has no program for (ShellExecuteW then
// answers SE_ERR_NOASSOC). The program is a home-platform or real path.
void SetProgramFor(std::wstring_view type, std::wstring_view program);
void ClearPrograms();

// The command line split into arguments by the home platform's rules: the
// first argument ends at the next quote (when it starts with one) or blank;
// later ones follow the runtime's rules (2n backslashes and a quote give n
// backslashes and toggle quoting, 2n+1 give n and a literal quote, "" inside
// quotes is a literal quote, other backslashes are literal).
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

}  // namespace qz::launch
