/*
 * Records requests to open files or start programs in a journal, and really starts something only
 * when a launcher has been installed. ShellExecuteW and CreateProcessW each turn their arguments
 * into a Record, copy what they need from the shared state under its mutex, call the launcher with
 * the mutex released, and then append the finished record. Without a launcher a well-formed
 * request is normally reported as started, so callers can be exercised without running anything.
 * SpawnLauncher supplies a launcher that creates real processes, and SplitCommandLine produces the
 * argument lists for both entry points.
 */
#include "win/Launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>

#include "win/Kernel.h"
#include "win/PathMap.h"
#include "win/Utf.h"
#include "win/WideChar.h"

extern char** environ;

namespace {

// `mutex` guards all the other members. An empty `launcher` means record only. In `programs` an
// empty program marks a type known to have no association, which differs from a type with no
// entry.
struct LaunchState {
  std::mutex mutex;
  std::vector<qz::launch::Record> journal;
  qz::launch::Launcher launcher;
  std::map<std::wstring, std::wstring> programs;  // type folded to lower case
  DWORD nextId = 1000;
};

LaunchState& State() {
  static LaunchState* state = new LaunchState();  // outlives static destructors
  return *state;
}

std::wstring Lower(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = qz::ToLowerChar(c);
  return out;
}

// The real path of a program named by a home-platform or real path; the
// name as it is when it does not map.
std::string RealProgram(const std::wstring& program) {
  std::string real;
  if (qz::paths::MapPath(program.c_str(), real)) return real;
  return qz::WideToUtf8(program);
}

// A directory that is null, empty or does not map becomes the empty string, with which
// SpawnLauncher leaves the child in the current directory.
std::string RealDirectory(LPCWSTR directory) {
  std::string real;
  if (directory == nullptr || directory[0] == L'\0') return real;
  if (!qz::paths::MapPath(directory, real)) real.clear();
  return real;
}

// "http:" for a link, ".txt" for a file name, "" when it has neither.
std::wstring TypeOf(std::wstring_view file) {
  size_t colon = file.find(L':');
  if (colon != std::wstring_view::npos && colon > 1) {
    bool scheme = true;
    for (size_t i = 0; i < colon; ++i) {
      const wchar_t c = file[i];
      if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+' ||
            c == L'-' || c == L'.'))
        scheme = false;
    }
    if (scheme) return Lower(file.substr(0, colon + 1));
  }
  const size_t slash = file.find_last_of(L"\\/");
  const size_t dot = file.find_last_of(L'.');
  // A dot before the last separator belongs to a directory name, so "a.b\c" has no type.
  if (dot == std::wstring_view::npos || (slash != std::wstring_view::npos && dot < slash)) return std::wstring();
  return Lower(file.substr(dot));
}

// Hands argv to the launcher (outside the lock: it may take its time).
bool Start(const qz::launch::Launcher& launcher, const std::vector<std::wstring>& argv, const std::string& directory) {
  if (!launcher || argv.empty()) return false;
  std::vector<std::string> real;
  real.push_back(RealProgram(argv[0]));
  // Only the program goes through path mapping; the other arguments are converted to UTF-8 as they
  // are, even if they look like paths.
  for (size_t i = 1; i < argv.size(); ++i) real.push_back(qz::WideToUtf8(argv[i]));
  return launcher(real, directory);
}

// Takes the mutex itself, and std::mutex is not recursive, so the caller must not hold it.
void Append(qz::launch::Record record) {
  LaunchState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.journal.push_back(std::move(record));
}

// The objects behind the handles of a created process.
class LaunchedObject : public qz::handles::KernelObject {};

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCommand) {
  qz::launch::Record record;
  record.kind = qz::launch::Kind::Shell;
  record.verb = operation ? operation : L"";
  record.file = file ? file : L"";
  record.parameters = parameters ? parameters : L"";
  record.directory = directory ? directory : L"";
  record.show = showCommand;
  // A request without a file is still journaled, but neither the programs nor the launcher are
  // consulted.
  if (record.file.empty()) {
    Append(std::move(record));
    return reinterpret_cast<HINSTANCE>(SE_ERR_FNF);
  }
  qz::launch::Launcher launcher;
  bool known = false;
  std::wstring program;
  {
    LaunchState& state = State();
    // The launcher and the program are copied out here, so a slow launcher does not block other
    // threads, and one that calls back into this state does not deadlock.
    std::lock_guard<std::mutex> lock(state.mutex);
    launcher = state.launcher;
    auto found = state.programs.find(TypeOf(record.file));
    if (found != state.programs.end()) {
      known = true;
      program = found->second;
    }
  }
  // The type was registered with an empty program: the answer is SE_ERR_NOASSOC whether or not
  // there is a launcher.
  if (known && program.empty()) {
    Append(std::move(record));
    return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
  }
  if (!program.empty()) {
    record.argv.push_back(program);
    record.argv.push_back(record.file);
    // The parameters split as arguments after a placeholder program name.
    std::vector<std::wstring> extra = qz::launch::SplitCommandLine(L"x " + record.parameters);
    // The first element is the placeholder and is skipped; it is always there because the line is
    // never empty. Parameters of -a "b c" make argv the program, the file, -a and b c.
    record.argv.insert(record.argv.end(), extra.begin() + 1, extra.end());
  }
  INT_PTR result = kShellExecuteStarted;
  if (launcher) {
    record.handedToLauncher = true;
    // A type with no entry leaves nothing to run, so the launcher is not called and the record
    // says so. Without a launcher the same request counts as started.
    if (program.empty()) {
      result = SE_ERR_NOASSOC;
      record.handedToLauncher = false;
    } else {
      record.started = Start(launcher, record.argv, RealDirectory(directory));
      if (!record.started) result = SE_ERR_FNF;
    }
  }
  // Appended after the launch, so that the journal entry carries its outcome.
  Append(std::move(record));
  return reinterpret_cast<HINSTANCE>(result);
}

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD, LPVOID, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation) {
  const bool hasApp = applicationName != nullptr && applicationName[0] != L'\0';
  const bool hasLine = commandLine != nullptr && commandLine[0] != L'\0';
  // Empty strings count as absent. A request refused here leaves no journal entry. The startup
  // info must be given, though its contents are not read.
  if ((!hasApp && !hasLine) || startupInfo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  qz::launch::Record record;
  record.kind = qz::launch::Kind::Process;
  record.application = hasApp ? applicationName : L"";
  record.commandLine = hasLine ? commandLine : L"";
  record.directory = currentDirectory ? currentDirectory : L"";
  record.argv = qz::launch::SplitCommandLine(record.commandLine);
  if (hasApp) {
    // The application is the program; the command line's first argument is
    // only its name as the program sees it.
    if (record.argv.empty())
      record.argv.push_back(record.application);
    else
      record.argv[0] = record.application;
  }
  qz::launch::Launcher launcher;
  DWORD id;
  {
    LaunchState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    launcher = state.launcher;
    // The first process id is 1004 and its thread id 1005; steps of 4 keep thread ids from meeting
    // later process ids. These numbers are made up here and are not the ids of a spawned child.
    id = state.nextId += 4;
  }
  bool ok = true;
  if (launcher) {
    record.handedToLauncher = true;
    record.started = Start(launcher, record.argv, RealDirectory(currentDirectory));
    ok = record.started;
  }
  Append(std::move(record));
  // Whatever made the launcher fail, the caller sees ERROR_FILE_NOT_FOUND, and processInformation
  // is left untouched.
  if (!ok) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (processInformation != nullptr) {
    // Both handles refer to new objects with no link to a spawned child, and they are handed out
    // without a launcher too.
    processInformation->hProcess = qz::handles::Register(std::make_shared<LaunchedObject>());
    processInformation->hThread = qz::handles::Register(std::make_shared<LaunchedObject>());
    processInformation->dwProcessId = id;
    processInformation->dwThreadId = id + 1;
  }
  return TRUE;
}

namespace qz::launch {

std::vector<Record> Journal() {
  LaunchState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // Returns a copy, so the caller can go through it while other threads append.
  return state.journal;
}

void ClearJournal() {
  LaunchState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.journal.clear();
}

void SetLauncher(Launcher launcher) {
  LaunchState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // An empty launcher returns to recording only. A call that has already copied the previous
  // launcher still uses that one.
  state.launcher = std::move(launcher);
}

Launcher SpawnLauncher() {
  return [](const std::vector<std::string>& argv, const std::string& directory) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    // posix_spawn takes non-const pointers but does not modify the strings; they belong to `argv`,
    // which outlives the call. The list must end with a null pointer.
    for (const std::string& argument : argv) args.push_back(const_cast<char*>(argument.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument has to be a usable path to the
    // program.
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    // The program runs on its own; someone must still collect its status.
    std::thread([pid] {
      int status = 0;
      // Only a wait interrupted by a signal is repeated; collecting the status or any other error
      // ends the thread. Without this wait a finished child would remain as a zombie.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return true;
  };
}

void SetProgramFor(std::wstring_view type, std::wstring_view program) {
  LaunchState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // Replaces an earlier entry for the type. The key has to look like a result of TypeOf, with its
  // colon or dot ("http:", ".txt"); the empty type matches files that have neither.
  state.programs[Lower(type)] = std::wstring(program);
}

void ClearPrograms() {
  LaunchState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.programs.clear();
}

// The first argument follows simpler rules than the rest: backslashes in it are plain characters,
// so a quoted program path needs no escaping. An empty line gives no arguments, and a line that
// starts with a blank gives an empty first one.
std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
  std::vector<std::wstring> out;
  size_t i = 0;
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  // The program: up to the closing quote, or the first blank; no escapes.
  if (line.empty()) return out;
  std::wstring first;
  if (line[0] == L'"') {
    i = 1;
    while (i < line.size() && line[i] != L'"') first += line[i++];
    // Steps over the closing quote; if it is missing, the whole rest of the line was the program.
    if (i < line.size()) ++i;
  } else {
    while (i < line.size() && !blank(line[i])) first += line[i++];
  }
  out.push_back(std::move(first));
  for (;;) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::wstring argument;
    bool quoted = false;
    // Blanks end an argument only outside quotes, and quotes may open and close in the middle of
    // it: a" b"c is the single argument a bc.
    while (i < line.size() && (quoted || !blank(line[i]))) {
      if (line[i] == L'\\') {
        size_t slashes = 0;
        while (i < line.size() && line[i] == L'\\') {
          ++slashes;
          ++i;
        }
        // Backslashes are special only in front of a quote, where each pair stands for one. Three
        // and a quote give one backslash and a literal quote; two and a quote give one backslash,
        // and the quote is left for the next round to open or close quoting.
        if (i < line.size() && line[i] == L'"') {
          argument.append(slashes / 2, L'\\');
          if (slashes % 2 == 1) {
            argument += L'"';
            ++i;
          }
        } else {
          argument.append(slashes, L'\\');
        }
        continue;
      }
      if (line[i] == L'"') {
        // Inside quotes a doubled quote is one literal quote and quoting goes on: "a""b" gives
        // a"b.
        if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
          argument += L'"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      argument += line[i++];
    }
    // Also reached for a bare pair of quotes, so an explicitly empty argument is kept.
    out.push_back(std::move(argument));
  }
  return out;
}

}  // namespace qz::launch
