/*
 * Lists the failed files of a folder transfer in three columns and writes them to a text file on
 * request. ReadFailedFileList turns a bag into a map, SetFailedFiles merges such maps into
 * m_files, and DispatchEvent drives the rest: creation of the component fills the list, the export
 * button saves it. The list is filled once, on creation, so files must be set before that; later
 * ones reach the export but not the list. List and export apply the same path test, so they agree
 * on what counts as an entry.
 */
#include "filetransfer/TransFailedFileListDlg.h"

#include <ctime>

#include "filetransfer/TransferRecords.h"
#include "filetransfer/TransferSessions.h"
#include "frame/ComponentHelpers.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/DialogHelper.h"
#include "ui/UICallHelper.h"
#include "win/CrtTime.h"
#include "win/Dialogs.h"
#include "win/Files.h"

namespace {

constexpr LONG kInsertColumn = 362;
constexpr LONG kInsertItem = 328;
constexpr LONG kSetItemText = 394;
// NMHDR::code is unsigned, so the negative number is cast for the comparison in DispatchEvent.
constexpr UINT kItemChanged = static_cast<UINT>(-101);

// What LVN_ITEMCHANGED carries, as far as it is read here.
struct ItemChange {
  // lParam is read through a cast to this type, so the fields must keep the order and types in
  // which NMLISTVIEW begins.
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
};

// For "C:\a\b.txt" rfind gives 4 and the name starts at 5: "b.txt". Without a backslash npos + 1
// wraps to 0 and the whole string is returned.
std::wstring NameOf(const std::wstring& path) { return path.substr(path.rfind(L'\\') + 1); }
bool HasBackslash(const std::wstring& path) { return path.find(L'\\') != std::wstring::npos; }

}  // namespace

HRESULT ReadFailedFileList(IXParam* bag, FailedFileMap& out) {
  if (!bag) return E_POINTER;
  // Cleared before the bag is read, so a later failure leaves `out` empty; a null bag leaves it
  // unchanged.
  out.clear();
  XParamLock lock(bag);
  XParamNodePtr root;
  const HRESULT hr = bag->GetRoot(&root);
  if (FAILED(hr)) return hr;
  if (!root) return E_FAIL;
  XParamNodeCursor item = GetChildNode(root.get(), L"item");
  if (item.IsEmpty()) return E_FAIL;
  for (XParamNodeCursor e = GetChildNode(item.node, L""); !e.IsEmpty(); e = GetNextSiblingNode(e)) {
    XParamNodeCursor id = GetChildNode(e.node, L"id");
    if (id.IsEmpty()) continue;  // an entry without a path names no file
    // emplace does not replace, so a repeated path keeps its first reason.
    out.emplace(ReadNodeCString(id.node).str(), ReadNodeCString(e.node).str());
  }
  return hr;
}

std::string FailedFileExportBytes(const FailedFileMap& files) {
  std::u16string text;
  for (const auto& [path, reason] : files) {
    // Must stay the same test as in FillList, or the file and the visible rows would differ.
    if (!HasBackslash(path)) continue;
    text += qz::WideToUtf16(NameOf(path) + L"\t" + reason + L"\t" + path + L"\r\n");
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    // Low byte first, to match the FF FE mark: U+0041 becomes 41 00.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

CString FailedFileExportName(int month, int day, int hour) {
  CString name;
  // Month 3, day 7, hour 9 give "TransFailedFiles03-07-09h.txt".
  name.Format(L"TransFailedFiles%02d-%02d-%02dh.txt", month, day, hour);
  return name;
}

CTransFailedFileListDlg::CTransFailedFileListDlg() = default;
CTransFailedFileListDlg::~CTransFailedFileListDlg() = default;

void CTransFailedFileListDlg::SetFailedFiles(const FailedFileMap& files) {
  // insert leaves a path already present alone, so its earlier reason wins.
  for (const auto& entry : files) m_files.insert(entry);
}

HRESULT CTransFailedFileListDlg::FillList(IUIComponent* page) {
  // Kept for the notification check in DispatchEvent and as the owner of the export's message box.
  m_page = page;
  IUIComponent* list = page ? page->UIGetChildComponentByName(L"ID_FAILED_FILES_LISTVIEW") : nullptr;
  if (!list) return S_OK;
  CUICallHelper helper(list);
  if (HWND hwnd = helper.get_Hwnd()) {
    // Sends the list window its own current size, as a real resize would.
    WINDOWPOS pos{};
    pos.hwnd = hwnd;
    pos.cx = helper.get_Width();
    pos.cy = helper.get_Height();
    pos.flags = 0x216;
    ::SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  IXParamPtr column = NewXParamPtr();
  const struct {
    LONG width;
    LPCWSTR key;
  } columns[] = {{155, L"FileTrans.FailedListView.Col1Header"},
                 {105, L"FileTrans.FailedListView.Col2Header"},
                 {170, L"FileTrans.FailedListView.Col3Header"}};
  for (LONG i = 0; i < 3; ++i) {
    SetBagTyped(column, L"Col", VT_I4, i);
    SetBagTyped(column, L"Fmt", VT_I4, 0);
    SetBagTyped(column, L"Width", VT_I4, columns[i].width);
    SetBagString(column, L"ColumnHeading", LoadLocalizedString(columns[i].key));
    list->Execute(kInsertColumn, column);
  }
  IXParamPtr row = NewXParamPtr();
  IXParamPtr cell = NewXParamPtr();
  // Counts the rows inserted, not the entries visited, so a skipped entry leaves no gap: if the
  // second of three is skipped, the third gets index 1.
  LONG n = 0;
  for (const auto& [path, reason] : m_files) {
    if (!HasBackslash(path)) continue;
    SetBagTyped(row, L"Item", VT_I4, n);
    SetBagString(row, L"String", NameOf(path).c_str());
    list->Execute(kInsertItem, row);
    // The row has to exist before its other two columns can be set; the cell bag keeps this index
    // for both.
    SetBagTyped(cell, L"Item", VT_I4, n);
    SetBagTyped(cell, L"SubItem", VT_I4, 1);
    SetBagString(cell, L"Text", reason.c_str());
    list->Execute(kSetItemText, cell);
    SetBagTyped(cell, L"SubItem", VT_I4, 2);
    SetBagString(cell, L"Text", path.c_str());
    list->Execute(kSetItemText, cell);
    ++n;
  }
  return S_OK;
}

void CTransFailedFileListDlg::ExportToFile() {
  const __time64_t now = _time64(nullptr);
  struct tm local {};
  _localtime64_s(&local, &now);
  // tm_mon counts from 0, so January needs the + 1.
  const CString proposed = FailedFileExportName(local.tm_mon + 1, local.tm_mday, local.tm_hour);
  WCHAR file[MAX_PATH] = L"";
  // Copies at most 259 characters into a zeroed buffer of 260, so the name stays terminated.
  wcsncpy(file, proposed, MAX_PATH - 1);
  static const WCHAR filter[] = L"Text File (*.txt)\0*.txt\0\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrFilter = filter;
  ofn.lpstrDefExt = L"txt";
  ofn.Flags = 0x806;  // hide read-only, overwrite prompt, path must exist
  if (!GetSaveFileNameW(&ofn)) return;
  auto fail = [this] {
    if (m_page)
      CUICallHelper(m_page).UIMessageBox(L"Can't open file", L"", MB_ICONHAND);
    else
      MessageBoxW(::GetActiveWindow(), L"Can't open file", L"", MB_ICONHAND);
  };
  HANDLE h = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail();
  const std::string bytes = FailedFileExportBytes(m_files);
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  // A write that did not complete is reported as the open failure is.
  if (!ok || written != bytes.size()) fail();
}

HRESULT CTransFailedFileListDlg::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam,
                                               LPARAM lParam, LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  try {
    // wParam must be the source itself; the creation of another component does not fill the list.
    if (id == UI_EVENT_COMPONENT_CREATED && source && reinterpret_cast<IUIComponent*>(wParam) == source) {
      *handled = TRUE;
      return FillList(source);
    }
    if (id == WM_COMMAND) {
      const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
      if (IsComponentID(info, L"ID_EXPORT_BUTTON")) {
        *handled = TRUE;
        ExportToFile();
        return S_OK;
      }
      if (IsComponentID(info, L"ID_CANCEL_BUTTON")) {
        *handled = TRUE;
        CDialogHelper::EndDialog(source, IDCANCEL);
        return S_OK;
      }
    }
    if (id == WM_NOTIFY && lParam && m_page) {
      const auto* change = reinterpret_cast<const ItemChange*>(lParam);
      IUIComponent* list = m_page->UIGetChildComponentByName(L"ID_FAILED_FILES_LISTVIEW");
      // Item changes with both states zero are consumed here and do not reach the base class.
      if (list && change->hdr.hwndFrom == list->GetHWND() && change->hdr.code == kItemChanged &&
          change->uNewState == 0 && change->uOldState == 0) {
        *handled = TRUE;
        return S_OK;
      }
    }
  } catch (const _com_error& e) {
    // COM errors thrown by the helpers become the returned HRESULT and do not leave this method as
    // exceptions.
    return e.Error();
  }
  return CStaticEvent::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

bool CreateTransFailedFileListDlg(CComPtr<CTransFailedFileListDlg>& out) {
  // Released first, so `out` is empty whenever false is returned.
  out.Release();
  try {
    out = new CTransFailedFileListDlg;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return out != nullptr;
}
