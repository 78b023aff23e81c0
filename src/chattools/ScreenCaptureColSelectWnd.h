// The capture's colour and pen strip: a preview of the current shape, three
// pen widths and 16 colours with a more-colours button, in one of three
// layouts. Every choice is announced to the capture at once.
#pragma once

#include "chattools/ColorMessages.h"
#include "chattools/ColorsRects.h"
#include "chattools/IntProperty.h"
#include "frame/ImageHolder.h"
#include "frame/PropMap.h"
#include "frame/WTLWindowComponentImpl.h"

inline constexpr wchar_t kCaptureColorFinishMsg[] = L"im.screencapture.closelect.finish";

class xGraphics;

class CScreenCaptureColSelectWnd : public CWTLWindowComponentImpl<CScreenCaptureColSelectWnd>, public IPropMap {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::ScreenCaptureColSelectWnd)
  DECLARE_COMPONENT_WND_CLASS(L"CScreenCaptureColSelectWnd", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC | CS_SAVEBITS,
                              IDC_ARROW)

  // Layouts ("ExStyle") and preview shapes ("Style").
  enum LayoutKind { kPreviewThicknessColors = 0, kPreviewColors = 1, kThicknessColors = 2 };
  enum Shape { kRectangle = 1, kEllipse = 2, kArrow = 3 };
  static constexpr LONG kCommandSelectColor = 159;
  static constexpr LONG kCommandRepaint = 1141;

  CScreenCaptureColSelectWnd();

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  static constexpr bool kAddToParentBeforePostCreate = true;

  // "ExStyle" and "Style" are the layout and the shape, never the window's
  // styles: they are taken out before the bag's properties are applied.
  HRESULT InternalCreate(IXParam* bag) override;
  using CWTLWindowComponentImpl<CScreenCaptureColSelectWnd>::InternalCreate;
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  HRESULT OnPostCreate();

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  LONG SetItemXMargin(VARIANT v);
  LONG SetItemYMargin(VARIANT v);
  LONG SetItemWidth(VARIANT v);
  LONG SetItemHeight(VARIANT v);
  LONG GetNothing(VARIANT* v);

  int GetKind() const { return m_kind; }
  int HoveredThickness() const { return m_hovered; }
  int SelectedThickness() const { return m_thickness; }
  COLORREF CurrentColor() const { return m_color; }
  const CColorPreviewRect& Preview() const { return m_preview; }
  ScreenCaptureStockColorRects& Colors() { return m_colors; }
  const RECT& ChoiceRect(int k) const { return m_choices[k - 1]; }
  const RECT& MoreColorsRect() const { return m_more; }

 private:
  LONG SetInt(LPCWSTR name, IntProperty& p, const VARIANT& v) { return SetIntProperty(*this, name, p, v); }
  // Left edges of the groups for the layout (-1: the group is not shown).
  void GroupLefts(int* preview, int* thickness, int* colors) const;
  void ComputeRects();
  void DrawPreviewShape(xGraphics& g) const;
  void OnMouseMoveAt(POINT pt);
  void OnClick(POINT pt);
  void Announce();

  ScreenCaptureStockColorRects m_colors;
  CColorPreviewRect m_preview;
  IntProperty m_itemXMargin{true, 5};
  IntProperty m_itemYMargin{true, 5};
  IntProperty m_itemWidth{true, 11};
  IntProperty m_itemHeight{true, 11};
  ImageHolder m_splitter;
  ImageHolder m_dot;
  ImageHolder m_moreImage;
  int m_hovered = 1;
  int m_thickness = 1;
  COLORREF m_color = 0x0000FF;
  int m_kind = 0;
  int m_shape = 0;
  RECT m_choices[3] = {};
  RECT m_more{0, 0, 0, 0};
  bool m_laidOut = false;
};
