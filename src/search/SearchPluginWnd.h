// The popup of plug-ins found for the typed text: dark rows of a round icon
// and the plug-in's name, scrolled by pixels, chosen on button release with
// the row's plug-in record.
#pragma once

#include <vector>

#include "search/SearchPopupBase.h"

class CSearchPluginWnd : public CSearchPopupBase<CSearchPluginWnd> {
  using Base = CSearchPopupBase<CSearchPluginWnd>;
  friend Base;

 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SearchPluginWnd)

  // The fixed look.
  static constexpr int kRowHeight = 32;
  static constexpr int kMaxRows = 10;
  static constexpr int kIconSize = 22;
  static constexpr int kBarWidth = 8;
  static constexpr ARGB kNormalBack = 0xFF626368;
  static constexpr ARGB kSelectedBack = 0xFF58595E;
  static constexpr ARGB kTextColor = 0xFFDEDEDE;

  // One result row, in content coordinates.
  struct Row {
    RECT rect{};
    int32_t state = kSearchRowNormal;
    PluginSearchItem item;
  };

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;

  // What tests read back.
  const std::vector<Row>& Rows() const { return m_rows; }
  int SelectedIndex() const { return m_selected; }
  int Position() { return ScrollPos(); }
  int VisibleHeight() const { return m_visibleHeight; }

 private:
  void SetResults(IXParam* bag);
  void UpdateScrollRange();
  // The row whose span holds content y (the last row at its end); 0 when none.
  int RowAt(int y) const;
  int RowOffset(int index) const;
  bool IsVisible(int index);
  void ScrollOneRow(bool up);
  void MoveSelection(bool up);
  void Wheel(int amount);
  void Select(int index);
  // The row under a client point; -1 when none.
  int RowAtPoint(POINT client);
  void DrawRow(xGraphics& g, const Row& row, const xRect& rect);

  std::vector<Row> m_rows;
  SearchImageCache m_images;
  int m_selected = -1;
  int m_visibleHeight = 0;
  int m_totalHeight = 0;
};
