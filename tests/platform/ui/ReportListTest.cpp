#include <gtest/gtest.h>

#include "platform/ui/UITestSupport.h"
#include "ui/ReportList.h"
#include "ui/UIHelper.h"

namespace {

class ReportListTest : public uitest::UITest {};

TEST_F(ReportListTest, ColumnsRowsCellsAndSelectionNotices) {
  HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
  uitest::Bag bag;
  bag.Rect(0, 0, 300, 82);
  IUIComponent* c = nullptr;
  ASSERT_EQ(CUIHelper::CreateComponent(L"ReportList", bag, nullptr, &c), S_OK);
  auto* list = dynamic_cast<CUIReportList*>(c);
  ASSERT_NE(list, nullptr);
  SetParent(list->GetHWND(), parent);
  uitest::Bag column;
  column.Set(L"Col", _variant_t(0L)).Set(L"Width", _variant_t(100L)).Set(L"ColumnHeading", _variant_t(L"B"));
  EXPECT_EQ(c->Execute(UI_CMD_REPORT_INSERT_COLUMN, column), S_OK);
  column.Set(L"ColumnHeading", _variant_t(L"A"));
  EXPECT_EQ(c->Execute(UI_CMD_REPORT_INSERT_COLUMN, column), S_OK);  // at 0: before B
  ASSERT_EQ(list->Columns().size(), 2u);
  EXPECT_EQ(list->Columns()[0].heading, L"A");
  for (LONG i = 0; i < 5; ++i) {
    uitest::Bag row;
    row.Set(L"Item", _variant_t(i)).Set(L"String", _variant_t(std::to_wstring(i).c_str()));
    EXPECT_EQ(c->Execute(UI_CMD_REPORT_INSERT_ITEM, row), S_OK);
  }
  uitest::Bag cell;
  cell.Set(L"Item", _variant_t(2L)).Set(L"SubItem", _variant_t(1L)).Set(L"Text", _variant_t(L"two"));
  EXPECT_EQ(c->Execute(UI_CMD_REPORT_SET_ITEM_TEXT, cell), S_OK);
  EXPECT_EQ(list->Rows()[2], (std::vector<std::wstring>{L"2", L"two"}));
  cell.Set(L"Item", _variant_t(9L));
  EXPECT_EQ(c->Execute(UI_CMD_REPORT_SET_ITEM_TEXT, cell), E_QZ_INVALIDARG);
  EXPECT_EQ(c->Execute(UI_CMD_REPORT_INSERT_ITEM, nullptr), E_QZ_INVALIDARG);
  // 82 high: the header and three rows show; the wheel scrolls to the end.
  SendMessageW(list->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(list->TopRow(), 2);
  SendMessageW(list->GetHWND(), WM_LBUTTONDOWN, 0, MAKELPARAM(10, CUIReportList::kHeaderHeight + 5));
  EXPECT_EQ(list->Selected(), 2);
  c->DestroyComponent();
  c->Release();
  DestroyWindow(parent);
}

}  // namespace
