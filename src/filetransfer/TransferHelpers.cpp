/*
 * Helpers shared by the transfer code: queries on a transfer context, opening and deleting what
 * was transferred, reading and building one-value bags, and small path, filter and shell-memory
 * utilities. They keep no state between calls, and failures come back as null, false or an
 * HRESULT.
 */
#include "filetransfer/TransferHelpers.h"

#include "filetransfer/FileTransferContext.h"
#include "frame/ComErrEx.h"
#include "frame/NodeHelpers.h"
#include "win/Files.h"
#include "win/Launch.h"
#include "win/ShellAlloc.h"
#include "win/Shlwapi.h"
#include "win/User.h"

IFileRecvSettingPtr RecvSettings() {
  IUnknownPtr object;
  try {
    // A failed result, a thrown _com_error and a missing object all end as null, so callers test
    // the pointer.
    if (FAILED(CreateFileRecvSettingObject(object, CLSID_FileRecvSetting)) || !object) return nullptr;
  } catch (const _com_error&) {
    return nullptr;
  }
  return IFileRecvSettingPtr(object);
}

bool IsFolder(CFileTransferContext* ctx) { return ctx->GetTransferKind() == TransferKind_Folder; }

bool AllFilesReceived(CFileTransferContext* ctx) {
  IFolderTransferSessionPtr folder;
  ctx->GetFolderSession(folder);
  VARIANT_BOOL all = VARIANT_TRUE;
  // The call may have written to `all` before failing, so it is set again. A transfer without a
  // folder session counts as complete too.
  if (folder && FAILED(folder->IsAllFilesReceived(&all))) all = VARIANT_TRUE;
  return all == VARIANT_TRUE;
}

bool ShowFileInExplorer(const CString& path) {
  if (!PathFileExistsW(path)) return false;
  // The path is put in quotes; one of its own would end them early.
  if (path.Find(L'"') >= 0) return false;
  CString command;
  command.Format(L"explorer /n,/select,\"%s\"", static_cast<LPCWSTR>(path));
  // CreateProcessW may write to its command line, so it gets a buffer of its own, zero-filled and
  // thus terminated.
  std::vector<WCHAR> line(static_cast<size_t>(std::max(command.GetLength() + 1, 520)), L'\0');
  std::copy(static_cast<LPCWSTR>(command), static_cast<LPCWSTR>(command) + command.GetLength(), line.begin());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  // Closing the handles does not end the started process; it just gives up this side's references.
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

void OpenTransferredFile(CFileTransferContext* ctx) {
  if (!ctx) return;
  if (ctx->GetTransferKind() == TransferKind_Folder) {
    ShellExecuteW(nullptr, L"open", ctx->GetFullPath(), nullptr, nullptr, SW_SHOWNORMAL);
  } else {
    // A file is selected in its folder, not opened.
    ShowFileInExplorer(ctx->GetFullPath());
  }
}

bool DeleteTransferredPath(const CString& path) {
  // A path that does not exist lands here too, and DeleteFileW then yields false.
  if (!PathIsDirectoryW(path)) return DeleteFileW(path) != FALSE;
  std::vector<WCHAR> from(static_cast<LPCWSTR>(path), static_cast<LPCWSTR>(path) + path.GetLength());
  // pFrom is a list of names closed by an empty one, hence two zeros after the path.
  from.push_back(L'\0');
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.data();
  op.fFlags = 0x614;  // silent, no confirmation, no error box
  return SHFileOperationW(&op) == 0;
}

HRESULT ReadXParamRootValue(IXParam* bag, DWORD* out) {
  if (!bag || !out) return E_POINTER;
  XParamLock lock(bag);
  XParamNodePtr root;
  const HRESULT hr = bag->GetRoot(&root);
  if (FAILED(hr) || !root) return FAILED(hr) ? hr : E_FAIL;
  root->ReadDword(out);
  return hr;
}

HRESULT TryMakeLongXParam(IXParamPtr& out, LONG value) {
  out = nullptr;
  IXParam* raw = nullptr;
  HRESULT hr = CoreCreateXParam(CorePtr(), &raw);
  if (FAILED(hr)) return hr;
  if (!raw) return E_FAIL;
  // Attach takes over the reference that the creation returned, without adding another.
  out.Attach(raw);
  XParamNodePtr root;
  hr = out->GetRoot(&root);
  if (FAILED(hr)) return hr;
  XParamNodeWriter writer(L"", root, XPARAM_NODE_ELEMENT);
  const HRESULT set = writer.SetLong(value);
  if (FAILED(set)) return set;
  out->SetRoot(writer.Child());
  return hr;
}

std::vector<WCHAR> SplitFilterString(CString& filter) {
  std::vector<WCHAR> parts(static_cast<LPCWSTR>(filter), static_cast<LPCWSTR>(filter) + filter.GetLength());
  for (WCHAR& c : parts)
    if (c == L'|') c = L'\0';
  parts.push_back(L'\0');
  // A filter that does not end in "|" still ends in an empty part.
  if (parts.size() < 2 || parts[parts.size() - 2] != L'\0') parts.push_back(L'\0');
  // Cuts the caller's string to its first part.
  filter = CString(parts.data());
  return parts;
}

void FreeShellItemIDList(LPITEMIDLIST list) {
  CComPtr<IMalloc> allocator;
  if (FAILED(SHGetMalloc(&allocator)) || !allocator) return;
  allocator->Free(list);
}

CString AppendPathSeparator(const CString& path) {
  // An empty path stays empty; a lone "\" would mean the drive's root.
  if (path.IsEmpty()) return path;
  const WCHAR last = path[path.GetLength() - 1];
  if (last == L'\\' || last == L'/') return path;
  return path + L"\\";
}
