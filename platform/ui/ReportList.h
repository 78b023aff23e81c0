// The framework's report list: a header with columns and rows of cells
// under it, scrolled with the window's vertical bar and the wheel; a click
// selects a row and tells the parent window (WM_NOTIFY LVN_ITEMCHANGED with
// an NMLISTVIEW). Commands: 362 inserts a column {"Col", "Fmt", "Width",
// "ColumnHeading"}, 328 a row {"Item", "String"}, 394 sets a cell {"Item",
// "SubItem", "Text"}. Only the visible rows are painted.
#pragma once

#include <string>
#include <vector>

#include "ui/ControlBase.h"

constexpr LONG UI_CMD_REPORT_INSERT_COLUMN = 362;
constexpr LONG UI_CMD_REPORT_INSERT_ITEM = 328;
constexpr LONG UI_CMD_REPORT_SET_ITEM_TEXT = 394;

constexpr UINT LVN_ITEMCHANGED_CODE = static_cast<UINT>(-101);
constexpr UINT LVIS_SELECTED_STATE = 0x0002;

// What LVN_ITEMCHANGED carries.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};

class CUIReportList : public CUIControlBase {
 public:
  static constexpr int kHeaderHeight = 22;
  static constexpr int kRowHeight = 20;

  struct Column {
    int format = 0;
    int width = 80;
    std::wstring heading;
  };

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  const std::vector<Column>& Columns() const { return m_columns; }
  const std::vector<std::vector<std::wstring>>& Rows() const { return m_rows; }
  int Selected() const { return m_selected; }
  int TopRow() const { return m_top; }

 private:
  void UpdateScroll();
  void ScrollTo(int top);
  void Select(int row);

  std::vector<Column> m_columns;
  std::vector<std::vector<std::wstring>> m_rows;
  int m_selected = -1;
  int m_top = 0;  // the first row shown
};
