// The tribe member rows: status image, portrait with the member's mark at
// the content's bottom-left, the name (grey when asked) and signature, the
// role tip table, and the one-line row's special-attention part with its
// own tool and a tip it sends away when pressed.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/TribeMemberListItem.h"
#include "listview/ContactRowParts.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

constexpr LPCWSTR kTribe = L"t200";
constexpr LPCWSTR kMember = L"cnolvchnzoe";

class TribeMemberRowsTest : public rowtest::RowTest {
 protected:
  void SetUp() override {
    RowTest::SetUp();
    host->Model().AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}});
    qz::host::Contact zoe;
    zoe.uid = kMember;
    zoe.displayName = L"Zoe";
    zoe.groupId = 1;
    zoe.signature = L"Climbing today";
    host->Model().AddContact(zoe);
    host->Model().AddTribe(kTribe, {kMember});
    SuperListItemStyleTable& table = CBigListItem::GetClassStyleTable();
    saved_ = table.Clone();
    table.m_fonts[0].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
    table.m_fonts[1].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
    table.m_textColors[0] = 0x112233;
    table.m_textColors[1] = 0x445566;
  }
  void TearDown() override {
    CBigListItem::GetClassStyleTable().m_textColors[0] = saved_->m_textColors[0];
    CBigListItem::GetClassStyleTable().m_textColors[1] = saved_->m_textColors[1];
    RowTest::TearDown();
  }
  template <class Row>
  Row* Member(RECT rect, LPCWSTR display = L"Zoe(climber)") {
    Row* row = Keep(Row::_CreateInstance(), rect);
    row->SetItemName(kMember);
    row->SetDisplayName(display);
    row->SetPortrait(L"portrait\\contact_4_small.png", 0);
    row->SetStatusImagePath(L"status\\busy_badge.png");
    row->SetNameImage(L"status\\busy.png", L"Busy");
    row->SetIUnknownParam(host->MakeTribeMember(kTribe, kMember));
    return row;
  }

 private:
  std::unique_ptr<SuperListItemStyleTable> saved_;
};

// 2 px, the status image, 2 px, the portrait with its mark at the bottom
// of the content (below the portrait in a tall row), the name whole.
TEST_F(TribeMemberRowsTest, BigRowLayout) {
  auto* row = Member<CTribeMemberBigListItem>(RECT{0, 0, 260, 40});
  const auto log = Paint(row);
  const DrawLogEntry* status = Image(log, L"busy.png");
  const DrawLogEntry* portrait = Image(log, L"contact_4_small.png");
  const DrawLogEntry* mark = Image(log, L"busy_badge.png");
  ASSERT_NE(nullptr, status);
  ASSERT_NE(nullptr, portrait);
  ASSERT_NE(nullptr, mark);
  EXPECT_EQ(status->rect.right + 2, portrait->rect.left);
  EXPECT_EQ(portrait->rect.left, mark->rect.left);
  EXPECT_EQ(40, mark->rect.bottom);
  EXPECT_GT(mark->rect.bottom, portrait->rect.bottom);
  const DrawLogEntry* name = Text(log, L"Zoe(climber)");
  const DrawLogEntry* signature = Text(log, L"Climbing today");
  ASSERT_NE(nullptr, name);
  ASSERT_NE(nullptr, signature);
  EXPECT_EQ(0xFF332211u, name->color);
  EXPECT_EQ(0xFF665544u, signature->color);
  row->SetGrayTextColor(1);
  const auto grey = Paint(row);
  ASSERT_NE(nullptr, Text(grey, L"Zoe(climber)"));
  EXPECT_EQ(0xFF9D9D9Du, Text(grey, L"Zoe(climber)")->color);
}

// Levels 1, 2, 3 and 5 have their keys, others the empty key; the name is
// cut before "(", the id is the host's form; the signature on a new line.
TEST_F(TribeMemberRowsTest, RoleTipTable) {
  auto* row = Member<CTribeMemberBigListItem>(RECT{0, 0, 260, 40});
  const std::pair<int, LPCWSTR> levels[] = {{1, L"群主：Zoe（zoe）\nClimbing today"},
                                            {2, L"管理员：Zoe（zoe）\nClimbing today"},
                                            {3, L"群成员：Zoe（zoe）\nClimbing today"},
                                            {5, L"访客：Zoe（zoe）\nClimbing today"}};
  for (auto [level, tip] : levels) {
    host->Model().SetTribeMemberLevel(kTribe, kMember, level);
    EXPECT_EQ(CString(tip), row->GetItemTipText()) << level;
  }
  // Any other level formats the empty key's text (the host's answer).
  host->Model().SetTribeMemberLevel(kTribe, kMember, 4);
  CString expected;
  expected.Format(qz::rows::LocalizedText(L""), L"Zoe", L"zoe");
  expected += L"\nClimbing today";
  EXPECT_EQ(expected, row->GetItemTipText());
  // No member object: no tip.
  row->SetIUnknownParam(nullptr);
  EXPECT_TRUE(row->GetItemTipText().IsEmpty());
}

// The one-line row: the part at the right end, its own tool and tip; a
// press on it after its tip sends the held tip away.
TEST_F(TribeMemberRowsTest, OneLineRowAttentionPart) {
  auto* row = Member<CTribeMemberListItem>(RECT{0, 0, 240, 23});
  row->SetState(nullptr, SLIS_HOT);
  const auto log = Paint(row);
  EXPECT_NE(nullptr, Text(log, L"Zoe(climber)"));
  EXPECT_EQ(nullptr, Text(log, L"Climbing today")) << "one line only";
  const RECT part = row->AttentionPart().GetRect();
  EXPECT_EQ(240 - 15 - 5, part.left);
  TOOLINFOW info{};
  INT_PTR id = 0;
  const POINT onPart{part.left + 3, 11}, onName{60, 11};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onPart, &info, &id));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(&row->AttentionPart()), id);
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onName, &info, &id));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(row)), id);
  PointAt(onPart.x, onPart.y);
  EXPECT_EQ(std::vector<std::wstring>{L"特别关注"}, ShowTip(row));
  EXPECT_EQ(2u, tips->refs) << "held";
  BOOL handled = FALSE;
  EXPECT_EQ(0, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, onPart.x, onPart.y, &handled));
  EXPECT_TRUE(handled);
  EXPECT_EQ(1, tips->dragStarts);
  EXPECT_EQ(E_QZ_INVALIDARG, row->OnMouseEvent(list, WM_LBUTTONDOWN, 0, 1, 1, nullptr));
  PointAt(onName.x, onName.y);
  host->Model().SetTribeMemberLevel(kTribe, kMember, 3);
  EXPECT_EQ(std::vector<std::wstring>{L"群成员：Zoe（zoe）\nClimbing today"}, ShowTip(row));
}

}  // namespace
