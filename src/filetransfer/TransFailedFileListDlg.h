// The list of a folder transfer's failed files: one row per file (name,
// reason, full path) in the order of the full paths, exported on request to
// a UTF-16 text file.
#pragma once

#include <map>
#include <string>

#include "ui/UIEventBase.h"
#include "ui/UIObject.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"
#include "win/String.h"
#include "win/Utf.h"

inline constexpr const wchar_t FT_FAILED_LIST_SKIN[] = L"IM\\FolderTransFailedList.xml";
inline constexpr const wchar_t FT_FAILED_LIST_PAGE[] = L"ID_FOLDER_TRANS_FAILED_LIST_DLG";

// Full paths in the order of their UTF-16 code units.
struct Utf16Less {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return qz::CompareUtf16(a, b) < 0; }
};
typedef std::map<std::wstring, std::wstring, Utf16Less> FailedFileMap;

// The entries below the root's child "item" ({"id": full path, text}), in
// document order, the first of a path kept. E_POINTER for a null bag.
HRESULT ReadFailedFileList(IXParam* bag, FailedFileMap& out);
// The export's bytes: FF FE, then "name\treason\tpath\r\n" per entry whose
// path holds a backslash, in UTF-16LE.
std::string FailedFileExportBytes(const FailedFileMap& files);
// "TransFailedFiles%02d-%02d-%02dh.txt" of a month, day and hour.
CString FailedFileExportName(int month, int day, int hour);

class CTransFailedFileListDlg : public CStaticEvent, public CUIObjectImpl<CTransFailedFileListDlg> {
 public:
  CTransFailedFileListDlg();
  ~CTransFailedFileListDlg() override;

  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // Adds the entries whose paths are not there yet.
  void SetFailedFiles(const FailedFileMap& files);
  const FailedFileMap& GetFailedFiles() const { return m_files; }

 private:
  HRESULT FillList(IUIComponent* page);
  void ExportToFile();

  CComPtr<IUIComponent> m_page;
  FailedFileMap m_files;
};

// A new dialog object into `out`; false when none could be made.
bool CreateTransFailedFileListDlg(CComPtr<CTransFailedFileListDlg>& out);
