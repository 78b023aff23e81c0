// The tip-like edit: a single-line edit placed over a row for renaming in
// place. It takes the focus when shown; Enter, Esc or losing the focus
// closes it, and closing sends message 2030 to its parent window (the owner
// list) with a UITipLikeEditClosed record in lParam, while the editor can
// still be asked for its caption. Destroyed by its owner (DestroyComponent)
// it sends nothing: the owner already knows.
#pragma once

#include <cstddef>

#include "ui/Edit.h"

// Sent to the owner when the editor closes: wParam 0, lParam the record.
constexpr UINT UI_MSG_TIPLIKE_EDIT_CLOSED = 2030;

// The record of message 2030; the editor's component is at offset 8.
struct UITipLikeEditClosed {
  HWND hwndFrom;            // the editor's window
  IUIComponent* component;  // the editor (no reference added)
};
static_assert(offsetof(UITipLikeEditClosed, component) == 8, "the owner reads the editor at offset 8");

class CUITipLikeEdit : public CUIEdit {
 public:
  CUITipLikeEdit();
  ~CUITipLikeEdit() override;

  // Closes the editor as the user does: the window goes and 2030 is sent.
  void Close();
  HRESULT UIShowComponent(BOOL show) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

 protected:
  bool OnChar(WCHAR ch) override;
  void DestroyComponentWindow() override;

 private:
  void NotifyClosed();
  bool m_ownerClosing = false;
  bool m_notified = false;
};
