// Modal skin pages: a page element loaded as a top-level window owned by a
// window, with an event sink that fills it when it announces its creation
// (event 2026) and answers its controls' commands; run in the dialogs'
// modal loop (win/Dialogs.h), so tests and the host answer it through the
// dialog responder, and a headless run without one ends with IDCANCEL.
//
// How a page ends: EndDialog(sender, code); a command from a control whose
// id is "IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES" or
// "IDNO" that the sink leaves unhandled ends it with that code (1..7);
// WM_CLOSE ends it with IDCANCEL; so do a page window destroyed from
// outside and a pending WM_QUIT.
#pragma once

#include <string>

#include "ui/UIInterfaces.h"

class CDialogHelper {
 public:
  // The page `pageId` of `skinFile` (skin `skinId`) over `owner` (may be
  // null).
  CDialogHelper(HWND owner, LPCWSTR skinFile, LPCWSTR pageId, LONG skinId = 0);
  // The same over the window of the component `owner`, in its skin.
  CDialogHelper(IUIComponent* owner, LPCWSTR skinFile, LPCWSTR pageId);

  // Loads the page with `eventPoint` (may be null) seeing its events, shows
  // it and runs it modally; the page is destroyed before this returns.
  // The code it ended with, or -1 when the page could not be loaded (the
  // load's failure is logged). `reserved` is 0.
  INT_PTR DoModal(IUIEventPoint* eventPoint, LPARAM reserved = 0);

  // Ends the modal page that `sender` (the page or any component on it)
  // belongs to with `code`. FALSE when no such page is running.
  static BOOL EndDialog(IUIComponent* sender, INT_PTR code);

 private:
  HWND m_owner = nullptr;
  std::wstring m_skinFile;
  std::wstring m_pageId;
  LONG m_skinId = 0;
};

namespace qz::ui {

// For dialog responders: presses the control `controlId` on the modal page
// `page` as a click would (its command goes to its parent with
// BN_CLICKED). E_FAIL when the page has no such control, E_ACCESSDENIED
// when the control is disabled.
HRESULT PressDialogControl(HWND page, LPCWSTR controlId);

// The page component of a running page window (no reference), or null.
IUIComponent* GetDialogPage(HWND page);

}  // namespace qz::ui
