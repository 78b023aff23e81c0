// The sink of the page that asks before a running receive is cancelled: it
// shows the remembered state of the "delete the unfinished file" box and,
// on Yes, remembers the box and reports it to the row.
#pragma once

#include "ui/UIEventBase.h"
#include "win/String.h"

inline constexpr const wchar_t FT_CANCEL_CONFIRM_SKIN[] = L"im\\validate_file_trans_cancel.xml";
inline constexpr const wchar_t FT_CANCEL_CONFIRM_PAGE[] = L"ID_ValidateFileTransCancel";

class CCancelFileRecvTransEventSinker : public CStaticEvent {
 public:
  explicit CCancelFileRecvTransEventSinker(LPCWSTR checkBoxId);
  ~CCancelFileRecvTransEventSinker() override;

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // Whether the box was ticked when Yes was pressed.
  bool GetDeleteUnfinished() const { return m_bDeleteUnfinished; }

 private:
  void InitCheckBox(IUIComponent* page);
  void OnYes(IUIComponent* page);

  bool m_bDeleteUnfinished = false;
  CString m_strCheckBoxId;
  IUIComponent* m_page = nullptr;  // while the page runs; no reference
};
