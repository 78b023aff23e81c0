// The recipients of a multi-send message as chips with portraits: the
// selected and hovered chips on a background image with a close button,
// the window's height following its rows up to "MaxLineCount" (announced
// with message 2064), two small arrows at the right scrolling by rows.
#pragma once

#include "search/MultiSendWindowBase.h"
#include "ui/SmartImage.h"

class CMultiSendContactsPlusWindow : public CMultiSendWindowBase<CMultiSendContactsPlusWindow> {
  using Base = CMultiSendWindowBase<CMultiSendContactsPlusWindow>;

 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::MultiSendContactsPlusWindow)
  static void AddClassProperties(CUIComponentPropertyMap2& map);

  static constexpr DWORD kDefaultChildStyle = 0x50000000;  // WS_CHILD | WS_VISIBLE
  static constexpr DWORD kDefaultTopStyle = 0x10CF0000;    // WS_VISIBLE | WS_OVERLAPPEDWINDOW
  static constexpr bool kWithVScroll = false;
  static constexpr UINT kHeightChanged = 2064;
  static constexpr int kArrowWidth = 13;
  static constexpr int kArrowHeight = 9;
  static constexpr int kCannotScroll = 3;  // an arrow state past the background's frames

  CMultiSendContactsPlusWindow();

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  LONG GetMaxLineCountProp(VARIANT* v);
  LONG SetMaxLineCountProp(VARIANT v);
  LONG GetItemHeightProp(VARIANT* v);
  LONG SetItemHeightProp(VARIANT v);

  // The hooks of the shared base.
  void SetUpBox();
  void PreTranslateKey(UINT key);
  void RemoveSelectedAndNotify() { RemoveAndNotify(false); }

  // The height the rows need: rows x pitch below the maximum, else the
  // maximum's rows x pitch less one.
  int VisibleHeight() const;
  // The row pitch, ItemHeight + 1 (in 64 bits: ItemHeight may be any value).
  uint64_t Pitch() const { return static_cast<uint64_t>(m_itemHeight) + 1; }
  int FirstVisibleRow() const { return m_firstRow; }
  int UpArrowState() const { return m_upState; }
  int DownArrowState() const { return m_downState; }
  int MaxLineCount() const { return m_maxLineCount; }

 private:
  void AddContacts(const std::vector<MultiSendContactInfo>& contacts);
  void ResizeToContent();
  void Relayout();
  void OnSizeMessage(int height);
  void OnMouseMoveMessage(POINT point);
  void OnButtonDown(POINT point);
  void OnButtonUp(POINT point);
  void OnMouseLeft();
  void RemoveAndNotify(bool hovered);
  bool ScrollsUp() const;
  bool ScrollsDown() const;
  RECT UpBox() const;
  RECT DownBox() const;
  // The first visible row's offset in layout pixels.
  int RowOffset() const;
  void DrawArrow(xGraphics& g, const CSmartImage& arrow, const RECT& box, int state, int frame) const;

  CSmartImage m_arrowBack;
  CSmartImage m_upArrow;
  CSmartImage m_downArrow;
  int m_firstRow = 0;
  int m_upState = 0;
  int m_downState = 0;
  int m_pressed = 0;
  int m_maxLineCount = 2;
  UINT m_itemHeight = 22;
};
