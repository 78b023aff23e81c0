/*
 * Turns a link of uncertain form into a started browser. LaunchBrowser keeps a fixed order:
 * NormalizeAdUrl completes the text in place, IsOpenableUrlScheme accepts or refuses it,
 * EncodeUrlArgument makes it fit for a command line, and only then is a program looked for. The
 * command comes from the host's option or, when that is empty, from GetDefaultBrowserCommand,
 * which reads the registry and falls back to Internet Explorer. Either way FindBrowserProgram
 * reduces it to an existing file.
 */
#include "promo/BrowserLaunch.h"

#include "core/HostInterfaces.h"
#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/InstallPaths.h"
#include "frame/LogChannel.h"
#include "ui/UIColorize.h"
#include "win/Files.h"
#include "win/Kernel.h"
#include "win/Module.h"
#include "win/Registry.h"
#include "win/Shlwapi.h"
#include "win/User.h"
#include "win/Utf.h"
#include "win/WideChar.h"

namespace {

LogChannel s_log(L"BrowserLaunch", 1);

constexpr wchar_t kUserChoiceKey[] =
    L"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice";
constexpr wchar_t kIe64Tail[] = L":\\Program Files\\Internet Explorer\\IExplore.exe";
constexpr wchar_t kIe32Tail[] = L":\\Program Files (x86)\\Internet Explorer\\iexplore.exe";

// The comparison is case-sensitive, so "HTTP:" does not match "http:" here; NormalizeAdUrl leaves
// such a text to CrackUrl.
bool StartsWith(const CString& text, LPCWSTR prefix) {
  return wcsncmp(text.GetString(), prefix, wcslen(prefix)) == 0;
}

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

// A key's string value; empty when the key or value is missing.
CString ReadString(HKEY key, LPCWSTR name) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size < sizeof(WCHAR))
    return CString();
  // The size is in bytes and the stored text may lack a terminator, so one zeroed element is
  // added: 10 bytes give 5 + 1 characters.
  std::vector<WCHAR> buffer(size / sizeof(WCHAR) + 1, L'\0');
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer.data()), &size) != ERROR_SUCCESS)
    return CString();
  return CString(buffer.data());
}

// An open registry key, closed with its holder.
class RegKey {
 public:
  RegKey(HKEY parent, LPCWSTR path) {
    if (parent == nullptr || RegOpenKeyExW(parent, path, 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~RegKey() {
    if (key_) RegCloseKey(key_);
  }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

CString WindowsDrive() {
  WCHAR folder[MAX_PATH] = L"";
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  // Only the first letter is kept, as the tails above begin with the colon: "D:\Windows" gives
  // "D". A length of MAX_PATH or more means the buffer was too small, and "C" stands in, as it
  // does on failure.
  return CString(length > 0 && length < MAX_PATH ? folder : L"C", 1);
}

// Vista and later: the user's http choice; its program id's default verb.
void ReadUserChoice(std::vector<CString>& commands) {
  RegKey choice(HKEY_CURRENT_USER, kUserChoiceKey);
  if (!choice) return;
  const CString progId = ReadString(choice.get(), L"Progid");
  if (progId.IsEmpty()) return;
  RegKey shell(HKEY_CLASSES_ROOT, (progId + L"\\shell").GetString());
  if (!shell) return;
  // A null name reads the key's default value, which names the verb; a program id P without one
  // leads to P\shell\open\command.
  CString verb = ReadString(shell.get(), nullptr);
  if (verb.IsEmpty()) verb = L"open";
  RegKey command(shell.get(), (verb + L"\\command").GetString());
  if (!command) return;
  const CString line = ReadString(command.get(), nullptr);
  if (!line.IsEmpty()) commands.push_back(Lower(line));
}

// Before Vista: the verbs of "HTTP\\shell"; the default verb's command.
CString ReadHttpShell(std::vector<CString>& commands) {
  RegKey shell(HKEY_CLASSES_ROOT, L"HTTP\\shell");
  if (!shell) return CString();
  CString defaultVerb = ReadString(shell.get(), nullptr);
  if (defaultVerb.IsEmpty()) defaultVerb = L"open";
  CString result, openCommand;
  for (DWORD index = 0;; ++index) {
    WCHAR name[513];
    // RegEnumKeyExW overwrites the length with that of the name found, so it has to be set again
    // on each pass.
    DWORD length = 512;
    if (RegEnumKeyExW(shell.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    RegKey command(shell.get(), (CString(name) + L"\\command").GetString());
    if (!command) continue;
    const CString line = ReadString(command.get(), nullptr);
    if (line.IsEmpty()) continue;
    if (qz::CompareNoCaseW(name, L"open") == 0) openCommand = Lower(line);
    if (qz::CompareNoCaseW(name, defaultVerb.GetString()) == 0) result = Lower(line);
    commands.push_back(Lower(line));
  }
  // The command of "open" steps in when the default verb has no usable command; if both are
  // missing, the caller takes the first entry of the list.
  return result.IsEmpty() ? openCommand : result;
}

void ShellOpen(const CString& url) { ShellExecuteW(nullptr, L"open", url.GetString(), nullptr, nullptr, SW_SHOW); }

}  // namespace

ATL::CUrl NormalizeAdUrl(CString& url) {
  if (StartsWith(url, L"//")) url = CString(L"http:") + url;
  ATL::CUrl cracked;
  cracked.SetScheme(ATL::ATL_URL_SCHEME_HTTP);
  // CrackUrl is reached here only when no known prefix matches. A "file:" text is left as it is
  // and then refused by IsOpenableUrlScheme.
  if (!StartsWith(url, L"olvres:") && !StartsWith(url, L"file:") && !StartsWith(url, L"http:") &&
      !StartsWith(url, L"https:") && !cracked.CrackUrl(url.GetString(), 0) &&
      cracked.GetScheme() == ATL::ATL_URL_SCHEME_UNKNOWN)
    url = CString(L"http://") + url;
  cracked.CrackUrl(url.GetString(), 0);
  return cracked;
}

bool IsOpenableUrlScheme(const CString& url) {
  for (LPCWSTR scheme : {L"http:", L"https:", L"olvres:"})
    if (qz::CompareNoCaseW(url.GetString(), scheme, wcslen(scheme)) == 0) return true;
  return false;
}

CString EncodeUrlArgument(const CString& url) {
  CString out;
  for (int i = 0; i < url.GetLength(); ++i) {
    const wchar_t c = url[i];
    // A percent sign passes unchanged, so a link already encoded is not encoded twice. A space
    // becomes %20, a quote %22 and U+3000 its three bytes, %E3%80%80.
    if (c == L'"' || c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x85 || c == 0xA0 ||
        c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
        c == 0x3000) {
      // Outside ASCII a character is written as its UTF-8 bytes, as a URL would carry it.
      const std::string bytes = qz::WideToUtf8(std::wstring(1, c));
      for (unsigned char b : bytes) out.AppendFormat(L"%%%02X", static_cast<unsigned>(b));
    } else {
      out += c;
    }
  }
  return out;
}

CString FindBrowserProgram(const CString& command) {
  // Trying each ".exe" in turn copes with unquoted blanks and with folder names that contain it:
  // for "c:\my.exe files\b.exe" %1 the first candidate, c:\my.exe, is no file, so the second,
  // c:\my.exe files\b.exe, is returned.
  for (int dot = command.Find(L'.'); dot >= 0 && dot + 3 < command.GetLength(); dot = command.Find(L'.', dot + 1)) {
    if (qz::CompareNoCaseW(command.GetString() + dot + 1, L"exe", 3) != 0) continue;
    CString candidate = command.Left(dot + 4);
    if (!candidate.IsEmpty() && candidate[0] == L'"') candidate = candidate.Mid(1);
    if (IsExistingFile(candidate.GetString())) return candidate;
  }
  return CString();
}

bool IsExistingFile(LPCWSTR path) {
  if (path == nullptr || path[0] == L'\0') return false;
  WIN32_FIND_DATAW data{};
  HANDLE found = FindFirstFileW(path, &data);
  if (found == INVALID_HANDLE_VALUE) return false;
  FindClose(found);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0;
}

bool IsWow64() {
  using IsWow64ProcessFn = BOOL (*)(HANDLE, PBOOL);
  HMODULE kernel = GetModuleHandleW(L"kernel32");
  if (kernel == nullptr) return false;
  auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(GetProcAddress(kernel, "IsWow64Process"));
  if (isWow64Process == nullptr) return false;
  BOOL wow64 = FALSE;
  return isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

CString GetDefaultBrowserCommand(std::vector<CString>& commands) {
  commands.clear();
  CString result;
  if (IsWindowsVistaOrLater())
    ReadUserChoice(commands);
  else
    result = ReadHttpShell(commands);
  const CString drive = WindowsDrive();
  const bool wow64 = IsWow64();
  const CString ie = Lower(drive + (wow64 ? kIe32Tail : kIe64Tail));
  commands.push_back(ie);
  // On Vista and later the result is still empty here, so the user's choice is taken when one was
  // found, else Internet Explorer; the push above keeps front() valid.
  if (result.IsEmpty()) result = commands.front();
  if (!result.IsEmpty()) {
    const CString program = FindBrowserProgram(result);
    if (program.IsEmpty() || !PathFileExistsW(program.GetString())) result = ie;
  }
  if (result.IsEmpty()) result = ie;
  // Under WOW64 a command that names the 64-bit Internet Explorer is replaced by the bare path of
  // the 32-bit one; its quotes and arguments are dropped.
  if (wow64 && Lower(result).Find(Lower(drive + kIe64Tail).GetString()) >= 0) result = Lower(drive + kIe32Tail);
  return result;
}

bool RunProcess(const CString& commandLine, LPCWSTR currentFolder, PROCESS_INFORMATION* info) {
  if (commandLine.IsEmpty()) return false;
  // CreateProcessW may write to the command line, so it gets a buffer of its own and not the
  // CString's.
  std::vector<WCHAR> buffer(std::max<size_t>(MAX_PATH, static_cast<size_t>(commandLine.GetLength()) + 1), L'\0');
  wcscpy_s(buffer.data(), buffer.size(), commandLine.GetString());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, currentFolder, &startup, &process))
    return false;
  if (info) *info = process;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

HRESULT LaunchBrowser(LPCWSTR url) {
  CString text(url);
  NormalizeAdUrl(text);
  if (!IsOpenableUrlScheme(text)) {
    WriteLog(s_log, LOG_LEVEL_ERROR, L"LaunchBrowser refused a link of another scheme: %s", text.GetString());
    return 0;
  }
  const CString link = EncodeUrlArgument(text);
  CString command;
  bool chosen = false;
  // Without the option store or its value the configured browser is unknown, so a _com_error here
  // hands the link to the shell.
  try {
    IHostOptionStorePtr options;
    ThrowIfNuCallFailed(CoreCreateNamedInstance(CorePtr(), CLSID_HostOptionStore, L"", __uuidof(IHostOptionStore),
                                                reinterpret_cast<void**>(&options)));
    if (!options) ThrowIfFailed(E_POINTER);
    _bstr_t value;
    ThrowIfNuCallFailed(options->GetOption(_bstr_t(L"curbrowser"), value.GetAddress()));
    command = value.length() ? static_cast<LPCWSTR>(value) : L"";
  } catch (const _com_error&) {
    ShellOpen(link);
    return 0;
  }
  if (command.IsEmpty()) {
    std::vector<CString> commands;
    command = GetDefaultBrowserCommand(commands);
  } else {
    chosen = true;
  }
  const CString program = FindBrowserProgram(command);
  if (program.IsEmpty() || !PathFileExistsW(program.GetString())) {
    ShellOpen(link);
    return 0;
  }
  // The lower-case search works because GetDefaultBrowserCommand lower-cases its result.
  // ShellExecuteW reports success by a value above 32; at 32 or less the program is started
  // directly below.
  if (!chosen && program.Find(L"iexplore.exe") >= 0 &&
      reinterpret_cast<INT_PTR>(
          ShellExecuteW(nullptr, L"open", link.GetString(), nullptr, nullptr, SW_SHOW)) > 32)
    return 0;
  // Only the program path is kept from the command line, so its switches and any %1 are dropped.
  // The quotes keep a path with blanks in one piece, since RunProcess passes no separate program
  // name.
  RunProcess(CString(L"\"") + program + L"\" " + link, GetModuleDirectory(nullptr).GetString());
  return 0;
}

HRESULT OpenUrlInBrowser(LPCWSTR url) {
  try {
    IUrlRewriteServicePtr service;
    ThrowIfNuCallFailed(CoreCreateNamedInstance(CorePtr(), CLSID_UrlRewriteService, L"",
                                                __uuidof(IUrlRewriteService), reinterpret_cast<void**>(&service)));
    if (!service) ThrowIfFailed(E_POINTER);
    _bstr_t rewritten;
    ThrowIfNuCallFailed(service->RewriteUrl(url, rewritten.GetAddress(), 0));
    LaunchBrowser(rewritten.length() ? static_cast<LPCWSTR>(rewritten) : L"");
  } catch (const _com_error& e) {
    return e.Error();
  }
  return 0;
}
