#include "filetransfer/SaveReceived.h"

#include <deque>
#include <vector>

#include "filetransfer/FileCheckingConfirm.h"
#include "filetransfer/FileTransferContext.h"
#include "filetransfer/ReceivedName.h"
#include "filetransfer/SaveFolders.h"
#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferSessions.h"
#include "filetransfer/TransFailedFileListDlg.h"
#include "ui/XParamXml.h"
#include "frame/CoreAccess.h"
#include "im/ImFunctions.h"
#include "ui/DialogHelper.h"
#include "win/AtlDlgs.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Launch.h"
#include "win/Shlwapi.h"
#include "win/WideChar.h"

namespace {

constexpr UINT kFolderDialogFlags = 0x51;

bool Fits(const CString& path) { return !path.IsEmpty() && path.GetLength() < MAX_PATH; }

CString Bstr(const CComBSTR& b) { return CString(b.m_str ? b.m_str : L""); }

CString StandardRecvFolder() { return GetDocumentsFolder() + L"My Zindle"; }

void CreateFolderIfMissing(const CString& folder) {
  if (!PathFileExistsW(folder)) CreateDirectoryW(folder, nullptr);
}

int Box(HWND owner, LPCWSTR textKey, LPCWSTR titleKey, UINT type) {
  return MessageBoxW(owner, LoadLocalizedString(textKey), LoadLocalizedString(titleKey), type);
}

// The hook of Save's dialog: on OK, offers the chosen file's folder as the
// default receive folder. It never refuses the choice.
UINT_PTR CALLBACK DefaultFolderQueryHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY || !lParam) return 0;
  const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
  if (notify->hdr.code != CDN_FILEOK || !notify->lpOFN || !notify->lpOFN->lpstrFile) return 0;
  try {
    const CString folder = GetFolderOfPath(notify->lpOFN->lpstrFile);
    CString text;
    text.Format(LoadLocalizedString(L"file_transmission.messagebox.default_recv_direcory.query"),
                static_cast<LPCWSTR>(folder));
    if (MessageBoxW(dialog, text, LoadLocalizedString(L"SmsWarn.Title4"), MB_YESNO | MB_ICONQUESTION) == IDYES)
      SetDefaultRecvFolder(folder);
  } catch (const _com_error&) {
  }
  return 0;
}

// A save dialog; the chosen path, or "" when cancelled.
CString SaveDialog(HWND owner, const CString& initialName, LPCWSTR initialDir, std::vector<WCHAR>* filter,
                   LPCWSTR defExt, LPOFNHOOKPROC hook) {
  std::vector<WCHAR> file(MAX_PATH, L'\0');
  const int n = std::min(initialName.GetLength(), MAX_PATH - 1);
  std::copy(static_cast<LPCWSTR>(initialName), static_cast<LPCWSTR>(initialName) + n, file.begin());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = initialDir;
  ofn.lpstrFilter = filter ? filter->data() : nullptr;
  ofn.lpstrDefExt = defExt;
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | (hook ? OFN_ENABLEHOOK | OFN_ENABLESIZING : 0);
  ofn.lpfnHook = hook;
  if (!GetSaveFileNameW(&ofn)) return CString();
  return CString(file.data());
}

// A folder dialog starting in `start`; the choice with one trailing
// backslash, or "" when cancelled.
CString FolderDialog(HWND owner, const CString& start) {
  WTL::CFolderDialog dialog(owner, LoadLocalizedString(L"selecl_folder_to_recv"), kFolderDialogFlags);
  dialog.SetInitialFolder(start, true);
  if (dialog.DoModal(::GetActiveWindow()) != IDOK) return CString();
  CString folder(dialog.GetFolderPath());
  folder.TrimRight(L'\\');
  return folder + L"\\";
}

// The folder target under `folder` for the offered name: refused ("") when
// the deepest file would reach the path limit or no safe name is left.
CString FolderTarget(const CString& folder, const CString& offered, HWND owner, IFolderTransferSession* session,
                     bool askWhenExisting) {
  LONG longest = 0;
  CComBSTR relative;
  if (session && SUCCEEDED(session->GetLongestRelativePath(&relative))) longest = Bstr(relative).GetLength();
  const CString name = MakeSafeReceivedName(offered);
  const CString path = folder + name;
  if (name.IsEmpty() || longest + folder.GetLength() >= MAX_PATH || !Fits(path)) {
    Box(owner, L"folder_transmission.messagebox_path_too_long", L"LoginWarn.Title3", MB_OK | MB_ICONSTOP);
    return CString();
  }
  if (!PathFileExistsW(path)) {
    CreateDirectoryW(path, nullptr);
    return path;
  }
  if (askWhenExisting &&
      Box(owner, L"folder_transmission_already_exist", L"LoginWarn.Title2", MB_YESNO | MB_ICONQUESTION) == IDNO)
    return CString();
  return path;
}

template <class S>
void Accept(S* session, const CString& path) {
  if (session && !path.IsEmpty()) session->AcceptWithPath(CComBSTR(path));
}

}  // namespace

// ---- paths ------------------------------------------------------------------------------------------

PathParts SplitPathParts(const CString& path) {
  wchar_t drive[MAX_PATH] = L"", dir[MAX_PATH] = L"", title[MAX_PATH] = L"", ext[MAX_PATH] = L"";
  PathParts parts;
  if (_wsplitpath_s(path, drive, MAX_PATH, dir, MAX_PATH, title, MAX_PATH, ext, MAX_PATH) != 0) return parts;
  parts.drive = drive;
  parts.directory = dir;
  parts.title = title;
  parts.extension = ext;
  parts.name = parts.title + parts.extension;
  return parts;
}

CString GetFolderOfPath(const CString& path) {
  const PathParts parts = SplitPathParts(path);
  return parts.drive + parts.directory;
}

CString MakeUniqueFilePath(const CString& folder, const CString& name, bool allowOverwrite) {
  if (name.IsEmpty()) return CString();
  const CString base = AppendPathSeparator(folder);
  auto free = [&](const CString& candidate) {
    if (!Fits(candidate)) return false;
    if (PathFileExistsW(candidate + SuspiciousFileSuffix)) return false;
    return allowOverwrite || !PathFileExistsW(candidate);
  };
  const CString plain = base + name;
  if (!Fits(plain)) return CString();
  if (free(plain)) return plain;
  const int dot = name.ReverseFind(L'.');
  const CString title = dot < 0 ? name : name.Left(dot);
  const CString extension = dot < 0 ? CString() : name.Mid(dot);
  for (int n = 1; n <= 65535; ++n) {
    CString candidate;
    candidate.Format(L"%s%s(%d)%s", static_cast<LPCWSTR>(base), static_cast<LPCWSTR>(title), n,
                     static_cast<LPCWSTR>(extension));
    if (!Fits(candidate)) return CString();
    if (free(candidate)) return candidate;
  }
  return CString();  // every number taken: nothing is overwritten
}

CString MakeUniqueFilePathFromFull(const CString& fullPath, bool allowOverwrite) {
  const PathParts parts = SplitPathParts(fullPath);
  return MakeUniqueFilePath(parts.drive + parts.directory, parts.name, allowOverwrite);
}

void WalkDirectory(const CString& root, const CString& pattern, bool recursive,
                   const std::function<bool(const CString&, const CString&)>& visit) {
  const CString mask = pattern.IsEmpty() ? CString(L"*.*") : pattern;
  std::deque<CString> folders{AppendPathSeparator(root)};
  while (!folders.empty()) {
    const CString dir = folders.front();
    folders.pop_front();
    auto list = [&](const CString& m, bool report, bool collect) {
      WIN32_FIND_DATAW data{};
      HANDLE h = FindFirstFileW(dir + m, &data);
      if (h == INVALID_HANDLE_VALUE) return true;
      bool go = true;
      do {
        if (IsDotOrDotDot(data.cFileName)) continue;
        if (report && !visit(dir, data.cFileName)) {
          go = false;
          break;
        }
        if (collect && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
          folders.push_back(dir + data.cFileName + L"\\");
      } while (FindNextFileW(h, &data));
      FindClose(h);
      return go;
    };
    const bool all = mask == L"*.*";
    if (!list(mask, true, recursive && all)) return;
    if (recursive && !all) list(L"*.*", false, true);
  }
}

CString MakeUniqueFolderPath(const CString& folder) {
  if (folder.IsEmpty()) return CString();
  if (!PathFileExistsW(folder)) return folder;
  // A folder too deep to list cannot be shown empty: it counts as taken, so
  // nothing is received over what it may hold.
  bool empty = Fits(AppendPathSeparator(folder) + L"*.*");
  if (empty)
    WalkDirectory(folder, L"*.*", true, [&](const CString&, const CString&) {
      empty = false;
      return false;
    });
  if (empty) return folder;
  CString candidate;
  for (int n = 1; n < 65536; ++n) {
    candidate.Format(L"%s(%d)", static_cast<LPCWSTR>(folder), n);
    if (!Fits(candidate)) return CString();
    if (!PathFileExistsW(candidate)) return CreateDirectoryW(candidate, nullptr) ? candidate : CString();
  }
  return CString();  // every number taken
}

// ---- owners and confirmations ----------------------------------------------------------------------------

CString GetFileSessionPeerId(IFileTransferSession* session) {
  if (!session) return CString();
  CComBSTR other, receiver;
  CString me;
  if (FAILED(session->GetOtherPartyId(&other)) || FAILED(session->GetReceiverId(&receiver)) ||
      !IMCU_GetCurrentUserID(me))
    return CString();
  return Bstr(other) != me ? Bstr(other) : Bstr(receiver);
}

HWND GetFileSessionOwnerWindow(IFileTransferSession* session) {
  return GetChatWindowHwnd(GetFileSessionPeerId(session));
}
HWND GetOfflineSessionOwnerWindow(IOfflineFileSession* session) {
  CComBSTR peer;
  if (!session || FAILED(session->GetPeerId(&peer))) return nullptr;
  return GetChatWindowHwnd(Bstr(peer));
}
HWND GetFolderSessionOwnerWindow(IFolderTransferSession* session) {
  CComBSTR peer;
  if (!session || FAILED(session->GetPeerId(&peer))) return nullptr;
  return GetChatWindowHwnd(Bstr(peer));
}

HWND GetTransferOwnerWindow(CFileTransferContext* ctx) {
  switch (ctx->GetTransferKind()) {
    case TransferKind_File: {
      IFileTransferSessionPtr s;
      ctx->GetFileSession(s);
      return GetFileSessionOwnerWindow(s);
    }
    case TransferKind_OfflineFile: {
      IOfflineFileSessionPtr s;
      ctx->GetOfflineFileSession(s);
      return GetOfflineSessionOwnerWindow(s);
    }
    case TransferKind_Folder: {
      IFolderTransferSessionPtr s;
      ctx->GetFolderSession(s);
      return GetFolderSessionOwnerWindow(s);
    }
    default: return nullptr;
  }
}

bool ConfirmUnsafeFileRecv(HWND owner, const CString& name) {
  IFileTransferServicePtr service = GetFileTransferService();
  if (!service) return false;
  // The risk is that of the name that will be written.
  if (service->GetFileTypeRisk(CComBSTR(name)) == S_FALSE) return true;
  IFileRecvSettingPtr settings = RecvSettings();
  if (!settings) return false;
  VARIANT_BOOL ask = VARIANT_TRUE;
  if (SUCCEEDED(settings->GetFileRecvAlert(&ask)) && ask == VARIANT_FALSE) return true;
  CFileCheckingConfirm confirm;
  confirm.m_nMode = CFileCheckingConfirm::kUnsafeReceive;
  confirm.m_nTarget = CFileCheckingConfirm::kOtherFile;
  confirm.m_strName = name;
  return CDialogHelper(owner, FT_CONFIRM_SKIN, FT_CONFIRM_PAGE).DoModal(&confirm, 0) == CFileCheckingConfirm::kOk;
}

bool ConfirmUnsafeFolderRecv(HWND owner, const CString& name, IFolderTransferSession* session) {
  VARIANT_BOOL safe = VARIANT_FALSE;
  if (session && SUCCEEDED(session->IsFolderSafe(&safe)) && safe == VARIANT_TRUE) return true;
  IFileRecvSettingPtr settings = RecvSettings();
  if (!settings) return false;
  VARIANT_BOOL ask = VARIANT_TRUE;
  if (SUCCEEDED(settings->GetFolderRecvAlert(&ask)) && ask == VARIANT_FALSE) return true;
  CFileCheckingConfirm confirm;
  confirm.m_nMode = CFileCheckingConfirm::kUnsafeReceive;
  confirm.m_nTarget = CFileCheckingConfirm::kFolder;
  confirm.m_strName = name;
  return CDialogHelper(owner, FT_CONFIRM_SKIN, FT_CONFIRM_PAGE).DoModal(&confirm, 0) == CFileCheckingConfirm::kOk;
}

// ---- Save and Save As ---------------------------------------------------------------------------------------

namespace {

// Save of a file or offline file; the session accepts the target.
template <class S>
void SaveFile(S* session, HWND owner, const CString& offered) {
  const CString name = MakeSafeReceivedName(offered);
  if (name.IsEmpty() || !ConfirmUnsafeFileRecv(owner, name)) return;
  CString folder, target;
  if (GetDefaultRecvFolder(folder) && PathFileExistsW(folder)) {
    target = MakeUniqueFilePath(folder, name, false);
  } else {
    const CString start = StandardRecvFolder();
    CreateFolderIfMissing(start);
    target = SaveDialog(owner, name, start, nullptr, nullptr, &DefaultFolderQueryHook);
    if (target.IsEmpty()) return;
  }
  // A file the user agreed to replace in Save's dialog is still numbered.
  if (!target.IsEmpty()) target = MakeUniqueFilePathFromFull(target, false);
  Accept(session, target);
}

// Save As of a file: the chosen path, replacing only what the user agreed
// to in the dialog.
CString ChooseSaveAsFilePath(const CString& name, HWND owner) {
  CurrentDirectoryGuard guard;
  const int dot = name.ReverseFind(L'.');
  const CString ext = dot > 0 ? name.Mid(dot + 1) : CString();
  CString filter;
  if (!ext.IsEmpty())
    filter.Format(L"%s file(*.%s)|*.%s|All Files(*.*)|*.*|", static_cast<LPCWSTR>(ext), static_cast<LPCWSTR>(ext),
                  static_cast<LPCWSTR>(ext));
  else
    filter = L"All Files (*.*)|*.*|";
  std::vector<WCHAR> parts = SplitFilterString(filter);
  const CString chosen = SaveDialog(owner, GetLastSaveFolder() + name, nullptr, &parts,
                                    ext.IsEmpty() ? nullptr : static_cast<LPCWSTR>(ext), nullptr);
  if (!chosen.IsEmpty()) RememberSaveFolder(chosen);
  return chosen;
}

}  // namespace

void SaveReceived(CFileTransferContext* ctx) {
  const CString offered = ctx->GetFileName();
  switch (ctx->GetTransferKind()) {
    case TransferKind_File: {
      IFileTransferSessionPtr s;
      ctx->GetFileSession(s);
      SaveFile(s.GetInterfacePtr(), GetFileSessionOwnerWindow(s), offered);
      break;
    }
    case TransferKind_OfflineFile: {
      IOfflineFileSessionPtr s;
      ctx->GetOfflineFileSession(s);
      SaveFile(s.GetInterfacePtr(), GetOfflineSessionOwnerWindow(s), offered);
      break;
    }
    case TransferKind_Folder: {
      IFolderTransferSessionPtr s;
      ctx->GetFolderSession(s);
      const HWND owner = GetFolderSessionOwnerWindow(s);
      if (!ConfirmUnsafeFolderRecv(owner, MakeSafeReceivedName(offered), s)) return;
      CString folder, target;
      if (GetDefaultRecvFolder(folder) && PathFileExistsW(folder)) {
        CString base = folder;
        base.TrimRight(L'\\');
        target = FolderTarget(base + L"\\", offered, owner, s, true);
      } else {
        const CString start = StandardRecvFolder();
        CreateFolderIfMissing(start);
        const CString chosen = FolderDialog(owner, start);
        if (chosen.IsEmpty()) return;
        target = FolderTarget(chosen, offered, owner, s, true);
      }
      // A target that could not be made is no acceptance.
      if (target.IsEmpty()) return;
      Accept(s.GetInterfacePtr(), MakeUniqueFolderPath(target));
      break;
    }
    default:
      break;
  }
}

void SaveReceivedAs(CFileTransferContext* ctx) {
  const CString offered = ctx->GetFileName();
  const CString name = MakeSafeReceivedName(offered);
  switch (ctx->GetTransferKind()) {
    case TransferKind_OfflineFile: {
      IOfflineFileSessionPtr s;
      ctx->GetOfflineFileSession(s);
      const HWND owner = GetOfflineSessionOwnerWindow(s);
      if (name.IsEmpty() || !ConfirmUnsafeFileRecv(owner, name)) return;
      const CString path = ChooseSaveAsFilePath(name, owner);
      if (path.IsEmpty()) return;
      Accept(s.GetInterfacePtr(), MakeUniqueFilePathFromFull(path, true));
      break;
    }
    case TransferKind_File: {
      IFileTransferSessionPtr s;
      ctx->GetFileSession(s);
      const HWND owner = GetFileSessionOwnerWindow(s);
      if (name.IsEmpty() || !ConfirmUnsafeFileRecv(owner, name) || !s) return;
      s->BeginChoosingTarget();
      const CString path = ChooseSaveAsFilePath(name, owner);
      const CString target = path.IsEmpty() ? CString() : MakeUniqueFilePathFromFull(path, true);
      // Every refusal after the session started choosing ends its choosing.
      if (target.IsEmpty()) {
        s->CancelChoosingTarget();
        return;
      }
      s->AcceptWithPath(CComBSTR(target));
      break;
    }
    case TransferKind_Folder: {
      IFolderTransferSessionPtr s;
      ctx->GetFolderSession(s);
      const HWND owner = GetFolderSessionOwnerWindow(s);
      if (name.IsEmpty() || !ConfirmUnsafeFolderRecv(owner, name, s) || !s) return;
      s->BeginChoosingTarget();
      CString target;
      {
        CurrentDirectoryGuard guard;
        const CString chosen = FolderDialog(owner, GetLastSaveFolder());
        if (!chosen.IsEmpty()) {
          RememberSaveFolder(chosen);
          target = FolderTarget(chosen, offered, owner, s, false);
        }
      }
      if (!target.IsEmpty()) target = MakeUniqueFolderPath(target);
      if (target.IsEmpty()) {
        s->CancelChoosingTarget();
        return;
      }
      s->AcceptWithPath(CComBSTR(target));
      break;
    }
    default:
      break;
  }
}

// ---- opening --------------------------------------------------------------------------------------------------

void OpenReceivedItem(CFileTransferContext* ctx) {
  if (ctx->GetTransferKind() == TransferKind_Folder) return ShowFailedFilesDialog(ctx);
  const CString path = ctx->GetFullPath();
  const INT_PTR opened =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL));
  if (opened != SE_ERR_NOASSOC) return;
  // No program for the type: the system's Open With, started wide.
  CString command;
  command.Format(L"rundll32 shell32, OpenAs_RunDLL  %s", static_cast<LPCWSTR>(path));
  std::vector<WCHAR> line(static_cast<LPCWSTR>(command), static_cast<LPCWSTR>(command) + command.GetLength() + 1);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
}

void ShowFailedFilesDialog(CFileTransferContext* ctx) {
  if (ctx->GetTransferKind() != TransferKind_Folder) return;
  IFolderTransferSessionPtr session;
  ctx->GetFolderSession(session);
  CComBSTR text;
  if (!session || FAILED(session->GetFailedFileList(&text))) return;
  IXParamPtr bag;
  try {
    bag = NewCoreXParamPtr();
  } catch (const _com_error&) {
    return;
  }
  const CString xml = Bstr(text);
  FailedFileMap files;
  if (FAILED(FromXmlTextEx(bag, xml, xml.GetLength())) || FAILED(ReadFailedFileList(bag, files))) return;
  CComPtr<CTransFailedFileListDlg> dialog;
  if (!CreateTransFailedFileListDlg(dialog)) return;
  dialog->SetFailedFiles(files);
  CDialogHelper(GetFolderSessionOwnerWindow(session), FT_FAILED_LIST_SKIN, FT_FAILED_LIST_PAGE).DoModal(dialog, 0);
}
