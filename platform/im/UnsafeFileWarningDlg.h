// The host's warning before a file its security check flagged is opened or
// deleted, or before a running check is cancelled: an event sink for the
// host's page "im\\unsafefilewarningdlg.xml" / "ID_UNSAFEFILE_WARNING_DLG",
// shown modally through CDialogHelper. Type 0 (open; the session id) and 3
// (cancel the check) end with IDOK or IDCANCEL, type 1 (delete; the file
// name) with IDYES or IDNO.
#pragma once

#include "ui/UIEventBase.h"
#include "win/String.h"

inline constexpr const wchar_t IM_UNSAFE_WARNING_SKIN[] = L"im\\unsafefilewarningdlg.xml";
inline constexpr const wchar_t IM_UNSAFE_WARNING_PAGE[] = L"ID_UNSAFEFILE_WARNING_DLG";

enum WarningDlgType { WarningDlg_Open = 0, WarningDlg_Delete = 1, WarningDlg_CancelCheck = 3 };

class CUnsafeFileWarningDlg : public CStaticEvent {
 public:
  explicit CUnsafeFileWarningDlg(WarningDlgType type) : m_type(type) {}

  // Fills the page when it is created: its text for the type and the
  // buttons the type answers with.
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  WarningDlgType GetType() const { return m_type; }

  CString m_strFileName;
  CString m_strSessionId;

 private:
  WarningDlgType m_type;
};
