// The single-line edit: a text ("Caption", also the window text) with a
// caret and a selection, typed into with WM_CHAR (Backspace, and Ctrl+A to
// select all) and moved in with the arrow, Home, End and Delete keys (Shift
// extends the selection). "LimitText" (or EM_LIMITTEXT) caps what typing can
// make; text set by the program is kept whole, as on the home platform.
// Command 155 {"StartChar", "EndChar"} selects (EndChar -1: to the end;
// StartChar -1: nothing). A change made by the user sends WM_COMMAND
// (control id, EN_CHANGE) to the parent window.
#pragma once

#include "ui/ControlBase.h"

// Selects a range of the edit's text: {"StartChar", "EndChar"}.
constexpr LONG UI_CMD_EDIT_SETSEL = 155;

class CUIEdit : public CUIControlBase {
 public:
  CUIEdit();
  ~CUIEdit() override;

  const std::wstring& GetText() const { return m_text; }
  // Replaces the whole text (no limit applied; the caret goes to the end).
  void SetText(const std::wstring& text);
  // The selection as EM_SETSEL takes it.
  void SetSel(LONG start, LONG end);
  DWORD GetSelStart() const { return std::min(m_anchor, m_caret); }
  DWORD GetSelEnd() const { return std::max(m_anchor, m_caret); }
  // 0 for no limit.
  DWORD GetLimit() const { return m_limit; }
  void SetLimit(DWORD limit) { m_limit = limit; }
  // Replaces the selection with `text` as typing does (the limit applies and
  // what does not fit is dropped; line breaks are removed). Returns whether
  // the text changed.
  bool ReplaceSelection(const std::wstring& text, bool byUser);

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override;
  using CUIControlBase::UIDrawBkGnd;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetEditCaption(VARIANT* v);
  LONG SetEditCaption(VARIANT v);
  LONG GetLimitText(VARIANT* v);
  LONG SetLimitText(VARIANT v);

  static constexpr int kInset = 4;

 protected:
  LRESULT OnCreate(CREATESTRUCTW* cs) override;
  HCURSOR GetControlCursor() override;
  // A key of WM_KEYDOWN; returns whether it was used.
  virtual bool OnKey(UINT vk);
  // A character of WM_CHAR; returns whether it was used.
  virtual bool OnChar(WCHAR ch);
  // The text changed (by the user when `byUser`).
  virtual void OnTextChanged(bool byUser);
  bool HasFocus() const { return m_focused; }

 private:
  // The caret index nearest to client x.
  DWORD HitTest(int x);
  // x of the caret positions 0..length, from the text's left edge.
  std::vector<int> CaretPositions();
  void ScrollToCaret();
  void MoveCaret(DWORD to, bool extend);

  std::wstring m_text;
  DWORD m_anchor = 0;
  DWORD m_caret = 0;
  DWORD m_limit = 0;
  int m_scrollX = 0;
  bool m_focused = false;
  bool m_selecting = false;
};
