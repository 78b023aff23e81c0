// The dialog wrappers the library uses: file, folder and colour dialogs over
// GetOpenFileNameW / GetSaveFileNameW, SHBrowseForFolderW and ChooseColorW
// (win/Dialogs.h), so they run through the same responder seam. They live in
// namespace WTL and are visible unqualified, as the library's code uses them.
#pragma once

#include <cstring>
#include <cwchar>

#include "win/Dialogs.h"
#include "win/ShellFolders.h"

namespace WTL {

// A file dialog; T may shadow OnFileOK (TRUE accepts the chosen name) to
// check a choice before the dialog closes.
template <class T>
class CFileDialogImpl {
 public:
  OPENFILENAMEW m_ofn;
  BOOL m_bOpenFileDialog;
  WCHAR m_szFileTitle[MAX_PATH];
  WCHAR m_szFileName[MAX_PATH];

  // The record is ready for DoModal: the name buffer holds `lpszFileName`
  // (cut to MAX_PATH - 1), the flags gain explorer style and the wrapper's
  // hook, and `lpszFilter` may be NUL- or "|"-separated.
  explicit CFileDialogImpl(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                           DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                           HWND hWndParent = nullptr) {
    std::memset(&m_ofn, 0, sizeof m_ofn);
    m_szFileName[0] = L'\0';
    m_szFileTitle[0] = L'\0';
    m_bOpenFileDialog = bOpenFileDialog;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    m_ofn.lpstrFilter = lpszFilter;
    m_ofn.lpfnHook = &CFileDialogImpl::HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_ofn.hwndOwner = hWndParent;
    if (lpszFileName != nullptr) {
      std::wcsncpy(m_szFileName, lpszFileName, MAX_PATH - 1);
      m_szFileName[MAX_PATH - 1] = L'\0';
    }
  }
  virtual ~CFileDialogImpl() = default;
  // The record points into the object itself.
  CFileDialogImpl(const CFileDialogImpl&) = delete;
  CFileDialogImpl& operator=(const CFileDialogImpl&) = delete;

  // Runs the dialog, owned by `hWndParent` unless the record names an
  // owner; IDOK with the path in m_szFileName, else IDCANCEL.
  INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow()) {
    if (m_ofn.hwndOwner == nullptr) m_ofn.hwndOwner = hWndParent;
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return ok ? IDOK : IDCANCEL;
  }

  // The chosen full path (after OK).
  LPCWSTR GetPathName() const { return m_szFileName; }

  // Accepts every choice; T shadows it to refuse one (FALSE).
  BOOL OnFileOK(LPOFNOTIFYW /*lpon*/) { return TRUE; }

 private:
  // Finds the wrapper through lCustData: WM_INITDIALOG brings the record,
  // CDN_FILEOK the notification holding it.
  static UINT_PTR HookProc(HWND /*hwnd*/, UINT msg, WPARAM /*wParam*/, LPARAM lParam) {
    if (msg != WM_NOTIFY || lParam == 0) return 0;
    auto* notify = reinterpret_cast<LPOFNOTIFYW>(lParam);
    if (notify->hdr.code != CDN_FILEOK || notify->lpOFN == nullptr) return 0;
    auto* self = reinterpret_cast<CFileDialogImpl*>(notify->lpOFN->lCustData);
    return self != nullptr && !static_cast<T*>(self)->OnFileOK(notify) ? 1 : 0;
  }
};

class CFileDialog : public CFileDialogImpl<CFileDialog> {
 public:
  using CFileDialogImpl<CFileDialog>::CFileDialogImpl;
};

// The shell's folder browser, starting at SetInitialFolder's folder.
template <class T>
class CFolderDialogImpl {
 public:
  BROWSEINFOW m_bi;
  LPCWSTR m_lpstrInitialFolder = nullptr;
  bool m_bExpandInitialSelection = false;
  WCHAR m_szFolderDisplayName[MAX_PATH];
  WCHAR m_szFolderPath[MAX_PATH];

  // `lpstrTitle` is the text above the folder tree.
  explicit CFolderDialogImpl(HWND hWndParent = nullptr, LPCWSTR lpstrTitle = nullptr,
                             UINT uFlags = BIF_RETURNONLYFSDIRS) {
    std::memset(&m_bi, 0, sizeof m_bi);
    m_szFolderDisplayName[0] = L'\0';
    m_szFolderPath[0] = L'\0';
    m_bi.hwndOwner = hWndParent;
    m_bi.pszDisplayName = m_szFolderDisplayName;
    m_bi.lpszTitle = lpstrTitle;
    m_bi.ulFlags = uFlags;
    m_bi.lpfn = &CFolderDialogImpl::BrowseCallbackProc;
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
  }
  virtual ~CFolderDialogImpl() = default;
  CFolderDialogImpl(const CFolderDialogImpl&) = delete;
  CFolderDialogImpl& operator=(const CFolderDialogImpl&) = delete;

  // Runs the dialog; IDOK with the folder in m_szFolderPath, else IDCANCEL.
  INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow()) {
    m_szFolderPath[0] = L'\0';
    if (m_bi.hwndOwner == nullptr) m_bi.hwndOwner = hWndParent;
    PIDLIST_ABSOLUTE list = ::SHBrowseForFolderW(&m_bi);
    if (list == nullptr) return IDCANCEL;
    const BOOL ok = ::SHGetPathFromIDListW(list, m_szFolderPath);
    ::ILFree(list);
    return ok ? IDOK : IDCANCEL;
  }

  // The folder selected when the dialog opens (kept as a pointer: it must
  // live until DoModal returns), shown expanded when `bExpand` is set.
  void SetInitialFolder(LPCWSTR lpstrInitialFolder, bool bExpand = true) {
    m_lpstrInitialFolder = lpstrInitialFolder;
    m_bExpandInitialSelection = bExpand;
  }

  LPCWSTR GetFolderPath() const { return m_szFolderPath; }
  LPCWSTR GetFolderDisplayName() const { return m_szFolderDisplayName; }

 private:
  static int BrowseCallbackProc(HWND hWnd, UINT uMsg, LPARAM /*lParam*/, LPARAM lpData) {
    auto* self = reinterpret_cast<CFolderDialogImpl*>(lpData);
    if (uMsg != BFFM_INITIALIZED || self == nullptr || self->m_lpstrInitialFolder == nullptr) return 0;
    const LPARAM folder = reinterpret_cast<LPARAM>(self->m_lpstrInitialFolder);
    ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, folder);
    if (self->m_bExpandInitialSelection) ::SendMessageW(hWnd, BFFM_SETEXPANDED, TRUE, folder);
    return 0;
  }
};

class CFolderDialog : public CFolderDialogImpl<CFolderDialog> {
 public:
  using CFolderDialogImpl<CFolderDialog>::CFolderDialogImpl;
};

// The colour dialog; its custom colours are the one process-wide row.
template <class T>
class CColorDialogImpl {
 public:
  CHOOSECOLORW m_cc;

  explicit CColorDialogImpl(COLORREF clrInit = 0, DWORD dwFlags = 0, HWND hWndParent = nullptr) {
    std::memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = GetCustomColors();
    m_cc.hwndOwner = hWndParent;
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = &CColorDialogImpl::HookProc;
    m_cc.rgbResult = clrInit;
  }
  virtual ~CColorDialogImpl() = default;

  // Runs the dialog; IDOK with the colour in m_cc.rgbResult, else IDCANCEL.
  INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow()) {
    if (m_cc.hwndOwner == nullptr) m_cc.hwndOwner = hWndParent;
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
  }

  COLORREF GetColor() const { return m_cc.rgbResult; }

  // The 16 custom colours every colour dialog of the process shares.
  static COLORREF* GetCustomColors() { return ::qz::win::dialogs::SharedCustomColors(); }

 private:
  // The wrapper's hook, as at home; there is no window content to adjust.
  static UINT_PTR HookProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
};

class CColorDialog : public CColorDialogImpl<CColorDialog> {
 public:
  using CColorDialogImpl<CColorDialog>::CColorDialogImpl;
};

}  // namespace WTL

using WTL::CColorDialog;
using WTL::CColorDialogImpl;
using WTL::CFileDialog;
using WTL::CFileDialogImpl;
using WTL::CFolderDialog;
using WTL::CFolderDialogImpl;
