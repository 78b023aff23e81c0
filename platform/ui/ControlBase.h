// What the framework's built-in windowed controls share: hover and press
// tracking with the mouse captured while a button is down, a click when the
// button comes up inside, the font from WM_SETFONT, a background that may
// show the parent through, a cursor by name, a tooltip for the "ToolTip"
// text and the WM_COMMAND a control sends to its parent window.
#pragma once

#include <memory>
#include <string>

#include "draw/Argb.h"
#include "ui/WindowComponentBase.h"
#include "win/CommCtrl.h"
#include "win/TextLayout.h"

struct xRect;
class xFont;
class xImage;
struct xStringFormat;

namespace qz::ui::controls {

// Values of a command's bag. A missing entry or one that does not convert
// gives the default.
LONG_PTR BagInteger(IXParam* bag, LPCWSTR name, LONG_PTR def = 0);
bool BagBool(IXParam* bag, LPCWSTR name, bool def = false);
std::wstring BagString(IXParam* bag, LPCWSTR name);
bool BagHas(IXParam* bag, LPCWSTR name);

// 0xAARRGGBB of a COLORREF (opaque).
inline ARGB ArgbOf(COLORREF c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The look shared by the controls: pale, flat, readable.
inline constexpr ARGB kTextColor = 0xFF2B2B2B;
inline constexpr ARGB kDisabledTextColor = 0xFF9A9A9A;
inline constexpr ARGB kLinkColor = 0xFF1A6FC9;
inline constexpr ARGB kBorderColor = 0xFFA9B4C2;
inline constexpr ARGB kFocusBorderColor = 0xFF3C8CE6;
inline constexpr ARGB kFieldColor = 0xFFFFFFFF;
inline constexpr ARGB kSelectionColor = 0xFFCCE8FF;
inline constexpr ARGB kHoverColor = 0xFFE5F3FF;

// The cursor a skin names ("Hand", "Arrow", "IBeam", "Wait", "Cross",
// "SizeAll"; any case); null for an unknown or empty name.
HCURSOR CursorByName(const std::wstring& name);

// Draws cell `cell` of `cells` equal cells side by side of `image` into
// `dst` (scaled). FALSE without an image or for a cell outside the strip.
BOOL DrawStripCell(xDC* dc, const xImage* image, int cells, int cell, const xRect& dst);

// Draws `text` in `box`: alignX / alignY 0 near, 1 centre, 2 far; `wrap`
// breaks lines between words, `ellipsis` cuts what does not fit with "...";
// '&' is always ordinary text.
void DrawControlText(xDC* dc, const std::wstring& text, const xFont* font, const RECT& box, int alignX, int alignY,
                     bool wrap, bool ellipsis, ARGB color);
// The answer of a control holding `text` to WM_GETTEXT (copies at most
// wParam - 1 characters and a terminating zero into the buffer at lParam,
// answers how many it copied; 0 without a buffer) or WM_GETTEXTLENGTH.
LRESULT AnswerTextQuery(const std::wstring& text, UINT msg, WPARAM wParam, LPARAM lParam);

// The height DrawControlText gives `text` in a box `width` wide (aligned to
// the top left, without ellipsis), side margins and wrapping included.
LONG MeasureControlTextHeight(const std::wstring& text, const xFont* font, LONG width, bool wrap);

// A tooltip control that shows one text for a whole window, fed with the
// window's mouse messages. Made on first use.
class CWindowTip {
 public:
  CWindowTip() = default;
  ~CWindowTip();
  CWindowTip(const CWindowTip&) = delete;
  CWindowTip& operator=(const CWindowTip&) = delete;

  // The text shown for `owner` (empty: none).
  void SetText(HWND owner, const std::wstring& text);
  // Feeds a mouse message of `owner` to the tooltip.
  void Relay(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam);
  // Destroys the tooltip window.
  void Destroy();
  HWND GetTipWindow() const { return m_tip; }

 private:
  void Sync(HWND owner);
  HWND m_tip = nullptr;
  HWND m_owner = nullptr;
  std::wstring m_text;
};

}  // namespace qz::ui::controls

class CUIControlBase : public CWindowComponentBase {
 public:
  CUIControlBase();
  ~CUIControlBase() override;

  // Mouse tracking, WM_SETFONT / WM_GETFONT, the cursor and the tooltip;
  // everything else goes to the window component.
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  // The parent's picture when transparent, else the background colour.
  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override;
  using CWindowComponentBase::UIDrawBkGnd;

  bool IsHot() const { return m_hot; }
  bool IsPressed() const { return m_pressed && m_hot; }
  bool IsEnabledControl() const { return m_enabled; }
  // The control's numeric id (the WM_COMMAND low word).
  WORD GetControlID();
  // Sends WM_COMMAND (id, code) from this window to the parent window.
  // Returns false when there is no parent window.
  bool SendCommand(WORD code);

  // The tooltip control showing the "ToolTip" text (null until needed).
  HWND GetToolTipWindow() const { return m_tip.GetTipWindow(); }
  // The font of the control for xGraphics (WM_SETFONT or the skin's).
  xFont* ControlFont() { return GetFontHelper().GetXFont(); }

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  // Accessors of the shared properties.
  LONG GetTransparent(VARIANT* v);
  LONG SetTransparent(VARIANT v);
  LONG GetCursorName(VARIANT* v);
  LONG SetCursorName(VARIANT v);
  LONG GetControlToolTip(VARIANT* v);
  LONG SetControlToolTip(VARIANT v);

 protected:
  // A press and release inside the window while enabled.
  virtual void OnClick() {}
  // The hover or press state changed (repaints by default).
  virtual void OnStateChanged() { Invalidate(); }
  // The cursor shown over the window (null: the class's arrow).
  virtual HCURSOR GetControlCursor();
  void OnEnableChanged() override;
  void DestroyComponentWindow() override;
  void OnFinalMessage(HWND hwnd) override;

  bool m_transparent = false;
  std::wstring m_cursorName;
  std::wstring m_tipText;
  HFONT m_setFont = nullptr;  // from WM_SETFONT (not owned)

 private:
  bool m_hot = false;
  bool m_pressed = false;
  qz::ui::controls::CWindowTip m_tip;
};
