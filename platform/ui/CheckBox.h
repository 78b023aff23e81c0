// The check box: a box and a caption. The box is a cell of a strip of
// twelve (look + 4 x check state; looks normal, hot, pressed, disabled;
// states clear, checked, mixed), "common\\checkbox.png" of the theme unless
// "CheckBoxImage" names another, drawn plainly when no strip loads. A click
// (or Space while focused) turns a clear or mixed box checked and a checked
// one clear, then sends WM_COMMAND (control id, BN_CLICKED) to the parent
// window.
#pragma once

#include "ui/ControlBase.h"

class CResImageObject;

class CUICheckBox : public CUIControlBase {
 public:
  CUICheckBox();
  ~CUICheckBox() override;

  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  UINT GetCheck() const { return m_check; }
  void SetCheck(UINT state);
  // The strip cell shown now (look + 4 x state).
  int GetCell() const;

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  // "Check": 0 clear, 1 (or true) checked, 2 mixed.
  LONG GetCheckProp(VARIANT* v);
  LONG SetCheckProp(VARIANT v);
  LONG GetStripPath(VARIANT* v);
  LONG SetStripPath(VARIANT v);

  static constexpr int kBoxSize = 14;

 protected:
  void OnClick() override;
  void OnCaptionChanged() override;

 private:
  void LoadStrip();
  UINT m_check = 0;
  std::wstring m_stripPath = L"common\\checkbox.png";
  CResImageObject* m_strip = nullptr;
};
