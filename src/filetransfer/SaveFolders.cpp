#include "filetransfer/SaveFolders.h"

#include "filetransfer/TransferHelpers.h"
#include "frame/CoreAccess.h"
#include "win/Files.h"
#include "win/ShellFolders.h"
#include "win/Shlwapi.h"

namespace {

CString TrimTrailingBackslashes(CString s) { return s.TrimRight(L'\\'); }

}  // namespace

CurrentDirectoryGuard::CurrentDirectoryGuard() {
  WCHAR buffer[MAX_PATH] = L"";
  const DWORD n = GetCurrentDirectoryW(MAX_PATH, buffer);
  if (n > 0 && n < MAX_PATH) m_saved = buffer;
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  if (!m_saved.IsEmpty()) SetCurrentDirectoryW(m_saved);
}

CString GetLastSaveFolder() {
  CString result;
  if (IFileRecvSettingPtr settings = RecvSettings()) {
    BSTR text = nullptr;
    if (settings->GetLastSaveFolder(&text) == S_OK && text) result = text;
    SysFreeString(text);
  }
  UseDesktopIfMissing(result);
  return TrimTrailingBackslashes(result) + L"\\";
}

void RememberSaveFolder(const CString& chosenPath) {
  IFileRecvSettingPtr settings = RecvSettings();
  if (!settings) return;
  settings->SetLastSaveFolder(CComBSTR(GetDirectoryPart(chosenPath)));
}

CString GetDirectoryPart(const CString& path) {
  int cut = path.ReverseFind(L'\\');
  if (cut < 0) cut = path.ReverseFind(L'/');
  return cut < 0 ? CString() : path.Left(cut);
}

void UseDesktopIfMissing(CString& path) {
  if (!path.IsEmpty() && PathFileExistsW(path)) return;
  WCHAR desktop[MAX_PATH] = L"";
  path = SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOP, FALSE) ? CString(desktop) : CString();
}

bool IsDotOrDotDot(LPCWSTR name) {
  return name && (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0);
}

CString GetDocumentsFolder() {
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &list)) || !list) return CString();
  WCHAR path[MAX_PATH] = L"";
  const BOOL ok = SHGetPathFromIDListW(list, path);
  FreeShellItemIDList(list);
  if (!ok) return CString();
  CString folder(path);
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\') folder += L"\\";
  return folder;
}

bool GetDefaultRecvFolder(CString& folder) {
  IFileRecvSettingPtr settings = RecvSettings();
  if (!settings) return false;
  BSTR text = nullptr;
  const HRESULT hr = settings->GetDefaultRecvDir(&text);
  CString value = text ? CString(text) : CString();
  SysFreeString(text);
  if (hr == S_FALSE || FAILED(hr)) return false;
  folder = value;
  return true;
}

bool SetDefaultRecvFolder(const CString& folder) {
  IFileRecvSettingPtr settings = RecvSettings();
  return settings && SUCCEEDED(settings->SetDefaultRecvDir(CComBSTR(folder)));
}
