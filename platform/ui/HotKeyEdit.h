// The hot-key edit control: while focused it takes the key combination the
// user presses (modifiers Shift, Ctrl and Alt and one other key), shows it
// as text ("Ctrl + Alt + Z") and sends WM_COMMAND (control id, 0x300) to the
// parent window at each change. Backspace or Delete alone clears it.
// Commands: 172 {"wModifiers", "wVirtualKeyCode"} sets the combination, 171
// answers {"wResultModifiers", "wResultVirtualKeyCode"} (VT_UI2 each).
#pragma once

#include <string>

#include "ui/ControlBase.h"

// Modifier bits as the control reports them.
inline constexpr WORD HOTKEYF_SHIFT = 0x01;
inline constexpr WORD HOTKEYF_CONTROL = 0x02;
inline constexpr WORD HOTKEYF_ALT = 0x04;
inline constexpr WORD HOTKEYF_EXT = 0x08;
// The notification sent at each change.
inline constexpr WORD HOTKEY_NOTIFY_CHANGE = 0x300;

class CUIHotKeyEdit : public CUIControlBase {
 public:
  WORD GetModifiers() const { return m_modifiers; }
  WORD GetVirtualKey() const { return m_vk; }
  void SetHotKey(WORD modifiers, WORD vk);
  // The text shown for a combination ("无" for none).
  static std::wstring FormatHotKey(WORD modifiers, WORD vk);

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }
  // "AccName": the name a screen reader gives the control.
  LONG GetAccName(VARIANT* v);
  LONG SetAccName(VARIANT v);
  const std::wstring& AccName() const { return m_accName; }

 private:
  static WORD HeldModifiers();
  void OnKeyDown(UINT vk);
  void OnKeyUp(UINT vk);
  void Change(WORD modifiers, WORD vk);

  WORD m_modifiers = 0;
  WORD m_vk = 0;
  bool m_focused = false;
  std::wstring m_accName;
};
