// The colour popup of the font tools: 48 stock colours, the user's 16
// saved colours, a preview and a "more colours" link to the colour dialog.
// Pointing previews a colour; a click closes the popup (saving the saved
// colours) and announces the colour on the bus; losing the focus closes it.
#pragma once

#include "chattools/ColorMessages.h"
#include "chattools/ColorsRects.h"
#include "chattools/IntProperty.h"
#include "frame/PropMap.h"
#include "frame/WTLWindowComponentImpl.h"

class CColorSelWindow : public CWTLWindowComponentImpl<CColorSelWindow>, public IPropMap {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::ColorSelWindow)
  DECLARE_COMPONENT_WND_CLASS(nullptr, 0, nullptr)

  static constexpr LONG kCommandSelectColor = 159;
  static constexpr wchar_t kMoreColorLabel[] = L"SELCOLORWINDOW_MORE_COLOR_LABEL";
  static constexpr wchar_t kCaptionLabel[] = L"SELCOLORWINDOW_CUS_COLOR_LABEL";

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  static constexpr bool kAddToParentBeforePostCreate = true;

  // Lays the grids out, then the window by the pickers' style rule.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  // The two labels, then the focus.
  HRESULT OnPostCreate();

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  // Frame, cells and preview (the labels draw themselves).
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  // Write-only properties.
  LONG SetItemXMargin(VARIANT v);
  LONG SetItemYMargin(VARIANT v);
  LONG SetItemWidth(VARIANT v);
  LONG SetItemHeight(VARIANT v);
  LONG SetBorderColor(VARIANT v);
  LONG GetNothing(VARIANT* v);

  StockColorRects& Stock() { return m_stock; }
  SavingColorRects& Saved() { return m_saved; }
  const CColorPreviewRect& Preview() const { return m_preview; }
  bool ClosesOnFocusLoss() const { return m_closeOnFocusLoss; }

 private:
  LONG SetInt(LPCWSTR name, IntProperty& p, const VARIANT& v) { return SetIntProperty(*this, name, p, v); }
  void CreateLabel(LPCWSTR id, const RECT& rect, LPCWSTR textKey, COLORREF color, bool link);
  // The used cell under `pt`: stock first, then saved.
  bool HitCell(POINT pt, CColorsRects** set, ColorHitResult* hit);
  void OnHover(POINT pt);
  void OnClick(POINT pt);
  void OnMoreColors();
  void Repaint();

  StockColorRects m_stock;
  SavingColorRects m_saved;
  CColorPreviewRect m_preview;
  IntProperty m_itemXMargin{true, 5};
  IntProperty m_itemYMargin{true, 5};
  IntProperty m_itemWidth{true, 19};
  IntProperty m_itemHeight{true, 16};
  IntProperty m_borderColor{true, 0xC9B49E};
  bool m_closeOnFocusLoss = true;
  bool m_laidOut = false;
};
