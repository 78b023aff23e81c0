/*
 * Funnels the ways of closing the editor into the destruction of its window. Enter and Esc call
 * Close directly, losing the focus posts WM_CLOSE, and the WM_DESTROY that follows calls
 * NotifyClosed, which tells the parent window at most once.
 */
#include "ui/TipLikeEdit.h"

CUITipLikeEdit::CUITipLikeEdit() = default;
CUITipLikeEdit::~CUITipLikeEdit() = default;

void CUITipLikeEdit::Close() {
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

void CUITipLikeEdit::DestroyComponentWindow() {
  // Set before the base destroys the window, because the WM_DESTROY raised there would otherwise
  // notify the owner.
  m_ownerClosing = true;
  CUIEdit::DestroyComponentWindow();
}

HRESULT CUITipLikeEdit::UIShowComponent(BOOL show) {
  HRESULT hr = CUIEdit::UIShowComponent(show);
  // The window can stay invisible after a successful show, for instance under a hidden parent; the
  // focus is then left alone.
  if (SUCCEEDED(hr) && show && m_hWnd && IsWindowVisible(m_hWnd)) SetFocus(m_hWnd);
  return hr;
}

bool CUITipLikeEdit::OnChar(WCHAR ch) {
  if (ch == L'\r' || ch == 0x1B) {
    Close();
    return true;
  }
  return CUIEdit::OnChar(ch);
}

void CUITipLikeEdit::NotifyClosed() {
  if (m_notified || m_ownerClosing || !m_hWnd) return;
  // Set before sending, so that a receiver that closes the editor again causes no second message.
  m_notified = true;
  HWND owner = GetParent(m_hWnd);
  if (!owner || !IsWindow(owner)) return;
  UITipLikeEditClosed info{m_hWnd, static_cast<IUIComponent*>(this)};
  SendMessageW(owner, UI_MSG_TIPLIKE_EDIT_CLOSED, 0, reinterpret_cast<LPARAM>(&info));
}

HRESULT CUITipLikeEdit::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  switch (id) {
    case WM_KILLFOCUS:
      // Closed once the focus has moved on, not inside the focus change.
      if (m_hWnd && !m_ownerClosing) PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
      break;
    case WM_CLOSE:
      Close();
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_DESTROY:
      NotifyClosed();
      break;
    default:
      break;
  }
  return CUIEdit::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}
