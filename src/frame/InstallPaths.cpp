#include "frame/InstallPaths.h"

#include <algorithm>

#include "frame/ComErrEx.h"
#include "win/Files.h"
#include "win/Ini.h"
#include "win/Module.h"
#include "win/ShellFolders.h"
#include "win/Shlwapi.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool HasControlCharacter(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < 0x20) return true;
  return false;
}

// One folder name: no separator, no drive, not "." or "..".
bool IsPlainFolderName(const CString& name) {
  if (name.IsEmpty() || HasControlCharacter(name)) return false;
  if (name.FindOneOf(L"\\/:") >= 0) return false;
  return name != L"." && name != L"..";
}

// "X:\\..." or a path from the root (not a network path), without "." or
// ".." parts.
bool IsSafeAbsolutePath(const CString& path) {
  if (path.IsEmpty() || HasControlCharacter(path)) return false;
  int start = 0;
  const wchar_t c0 = path[0];
  const bool drive = ((c0 >= L'A' && c0 <= L'Z') || (c0 >= L'a' && c0 <= L'z')) && path[1] == L':' &&
                     IsSeparator(path[2]);
  if (drive) {
    start = 3;
  } else if (IsSeparator(c0) && !IsSeparator(path[1])) {
    start = 1;
  } else {
    return false;
  }
  if (path.Find(L':', start) >= 0) return false;
  int partStart = start;
  for (int i = start; i <= path.GetLength(); ++i) {
    if (i < path.GetLength() && !IsSeparator(path[i])) continue;
    const CString part = path.Mid(partStart, i - partStart);
    if (part == L"." || part == L"..") return false;
    partStart = i + 1;
  }
  return true;
}

CString ReadIni(LPCWSTR section, LPCWSTR key, DWORD size, const CString& file) {
  std::wstring buffer(size, L'\0');
  const DWORD n = GetPrivateProfileStringW(section, key, L"", buffer.data(), size, file.GetString());
  return CString(buffer.data(), static_cast<int>(n));
}

void EnsureFolder(const CString& folder) {
  if (!folder.IsEmpty() && !PathFileExistsW(folder.GetString()))
    SHCreateDirectoryExW(nullptr, folder.GetString(), nullptr);
}

}  // namespace

CString GetModuleFilePath(HMODULE module) {
  auto read = [](HMODULE m) {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(m, path, MAX_PATH);
    return CString(path, static_cast<int>(n < MAX_PATH ? n : MAX_PATH - 1));
  };
  if (module == nullptr) {
    static const CString exePath = read(nullptr);
    return exePath;
  }
  return read(module);
}

CString DirectoryOfPath(const CString& path) {
  const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return cut < 0 ? CString() : path.Left(cut + 1);
}

CString GetModuleDirectory(HMODULE module) { return DirectoryOfPath(GetModuleFilePath(module)); }

CString InstallDirFor(const CString& exeDir) {
  CString version = ReadIni(L"Common", L"Version", 100, exeDir + L"OlvLathe.ini");
  if (!IsPlainFolderName(version)) return exeDir;
  return exeDir + version + L"\\";
}

CString GetInstallDir() {
  static const CString installDir = InstallDirFor(GetModuleDirectory(nullptr));
  return installDir;
}

CString DataSystemDirFor(const CString& docs) {
  // Without the documents folder the fallback would be a folder at the
  // root of the file system.
  if (docs.IsEmpty()) return CString();
  CString base = ReadIni(L"config", L"data_path_v2", MAX_PATH, docs + L"\\OlvLathe\\DataConfig.ini");
  if (!IsSafeAbsolutePath(base)) base = docs + L"\\OlvLathe";
  while (base.GetLength() > 1 && IsSeparator(base[base.GetLength() - 1])) base = base.Left(base.GetLength() - 1);
  if (base.GetLength() == 1) base.Empty();  // the root itself: "\\System\\" below it
  base += L"\\System\\";
  SHCreateDirectoryExW(nullptr, base.GetString(), nullptr);
  return base;
}

CString GetDataSystemDir() {
  static const CString dataDir = [] {
    wchar_t docs[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, docs, CSIDL_COMMON_DOCUMENTS, FALSE)) docs[0] = L'\0';
    return DataSystemDirFor(CString(docs));
  }();
  return dataDir;
}

CString GetAppTempFolder() {
  const CString folder = GetInstallDir() + L"temp\\";
  EnsureFolder(folder);
  return folder;
}

CString GetUserTempFolder(IMainFrame* mainFrame, const CString& name, bool create) {
  if (name.IsEmpty()) return GetAppTempFolder();
  if (mainFrame == nullptr) _com_issue_error(E_POINTER);
  CComBSTR uid(name.GetString());
  BSTR raw = nullptr;
  const HRESULT hr = mainFrame->GetUserFolder(uid, &raw);
  CComBSTR folderText;
  folderText.Attach(raw);
  ThrowIfFailed(hr);
  CString folder(folderText.m_str, static_cast<int>(folderText.Length()));
  if (create) EnsureFolder(folder);
  return folder;
}
