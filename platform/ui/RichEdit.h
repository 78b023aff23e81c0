// The rich edit: read-only formatted text for popups such as the rich
// tooltip. Content comes as plain text (command 472, WM_SETTEXT) or as rich
// text (command 462), of which only the text is kept: control words,
// tables of fonts and colours, pictures and embedded-object groups are
// skipped, so content never creates an object or runs anything. Objects
// come only from IRichEditOle::InsertObject (the host's pictures); they show
// as framed boxes of their extent below the text.
//
// Commands (bags):
//   441  -> "Result" (VT_UI4) the event mask
//   476  "EventMask" (VT_UI4) sets it
//   443  -> "RichEditOle" the IRichEditOle of the content (interface entry)
//   462  "Text" rich text, "CodePage" the code page of its \'hh bytes
//   472  "Text" plain text ("CanUndo" is accepted; there is no undo)
//   458  "Start", "End" (-1: to the end) -> "String", "Result" its length
//   480  "Start", "End": removes that range (and the objects in it)
//   432  ends a change made by commands: lays out and repaints
// Messages: EM_SETBKGNDCOLOR, EM_GETEVENTMASK, EM_SETEVENTMASK,
// EM_GETOLEINTERFACE and EM_REQUESTRESIZE, which sends WM_NOTIFY
// EN_REQUESTRESIZE (idFrom: the control id) to the parent window before it
// returns, with the rectangle the content needs at the current width. With
// ENM_REQUESTRESIZE in the event mask every change of content asks the same.
#pragma once

#include <string>
#include <string_view>

#include "ui/ControlBase.h"
#include "win/RichEdit.h"

constexpr LONG UI_CMD_RICHEDIT_GETEVENTMASK = 441;
constexpr LONG UI_CMD_RICHEDIT_SETEVENTMASK = 476;
constexpr LONG UI_CMD_RICHEDIT_GETOLE = 443;
constexpr LONG UI_CMD_RICHEDIT_SETRICHTEXT = 462;
constexpr LONG UI_CMD_RICHEDIT_SETTEXT = 472;
constexpr LONG UI_CMD_RICHEDIT_GETTEXTRANGE = 458;
constexpr LONG UI_CMD_RICHEDIT_CLEARRANGE = 480;
constexpr LONG UI_CMD_RICHEDIT_ENDCHANGE = 432;

class CRichEditOle;

namespace qz::ui::detail {
// The text of rich-text content: paragraphs become "\n", \uN and \'hh
// (bytes in `codePage`) become characters, destinations that are not text
// (font, colour and style tables, pictures, objects, fields' instructions,
// "\*" groups) are dropped. Unbalanced braces and cut-off words are
// tolerated; nesting is not limited by the stack.
std::wstring RtfToPlainText(std::wstring_view rtf, UINT codePage);
}  // namespace qz::ui::detail

class CUIRichEdit : public CUIControlBase {
 public:
  CUIRichEdit();
  ~CUIRichEdit() override;

  const std::wstring& GetText() const { return m_text; }
  // Replaces the content with plain text (the objects go too).
  void SetText(const std::wstring& text);
  // Replaces the content with the text of rich text.
  void SetRichText(std::wstring_view rtf, UINT codePage);
  // The text of [start, end) (end -1 or past the end: to the end).
  std::wstring GetTextRange(LONG start, LONG end) const;
  // Removes [start, end) and the objects in it.
  void ClearRange(LONG start, LONG end);
  DWORD GetEventMask() const { return m_eventMask; }
  COLORREF GetBkgndColor() const { return m_bk; }
  // The height the content needs at `width` pixels of control width.
  int ContentHeight(int width);
  // Sends EN_REQUESTRESIZE to the parent window now; false without one.
  bool RequestResize();
  // The content's objects.
  IRichEditOle* GetRichEditOle();

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override;
  using CUIControlBase::UIDrawBkGnd;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }
  LONG GetRichCaption(VARIANT* v);
  LONG SetRichCaption(VARIANT v);

  static constexpr int kInsetX = 2;
  static constexpr int kInsetY = 1;

 private:
  friend class CRichEditOle;
  // After the content changed: repaint, and the resize request the mask asks for.
  void ContentChanged();
  LRESULT OnRequestResize();

  std::wstring m_text;
  COLORREF m_bk = RGB(255, 255, 255);
  DWORD m_eventMask = ENM_NONE;
  CRichEditOle* m_ole = nullptr;  // one reference
};
