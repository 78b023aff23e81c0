// The floating chat list's rows: the request row's two buttons and their
// press cycle, the tribe row's badge table and marks, part tools and
// tips, and the plain row that ignores the mouse.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/ChatFloatListItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

class ChatFloatRowsTest : public rowtest::RowTest {
 protected:
  void SetUp() override {
    RowTest::SetUp();
    SuperListItemStyleTable& table = CBigListItem::GetClassStyleTable();
    saved_ = table.Clone();
    table.m_fonts[0].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
    table.m_textColors[0] = 0x112233;
  }
  void TearDown() override {
    CBigListItem::GetClassStyleTable().m_textColors[0] = saved_->m_textColors[0];
    RowTest::TearDown();
  }
  template <class Row>
  Row* Make(RECT rect = {0, 0, 260, 35}) {
    Row* row = Keep(Row::_CreateInstance(), rect);
    row->SetDisplayName(L"A very long requester name that will not fit");
    row->SetPortrait(L"portrait\\contact_1.png", 0);
    return row;
  }
  static BOOL Mouse(ISuperListItem* row, IUIComponent* list, UINT msg, int x, int y, WPARAM w = 0) {
    BOOL handled = FALSE;
    row->OnMouseEvent(list, msg, w, x, y, &handled);
    return handled;
  }

 private:
  std::unique_ptr<SuperListItemStyleTable> saved_;
};

// Ignore ends 16 px before the right edge, accept 5 px left of it, both
// 48 px; the name is cut before accept; the round portrait is 28 px.
TEST_F(ChatFloatRowsTest, RequestRowLayout) {
  auto* row = Make<CChatFloatAddListItem>();
  const auto log = Paint(row);
  EXPECT_EQ(244, row->RectB().right);
  EXPECT_EQ(196, row->RectB().left);
  EXPECT_EQ(191, row->RectA().right);
  EXPECT_EQ(143, row->RectA().left);
  const auto circles = Of(log, DrawOp::FillEllipse);
  ASSERT_EQ(1u, circles.size());
  EXPECT_EQ(xRect(16, 3, 44, 31), circles[0].rect);
  const auto texts = Texts(log);
  ASSERT_EQ(3u, texts.size());
  const DrawLogEntry* accept = Text(log, L"接受");
  ASSERT_NE(nullptr, accept);
  EXPECT_EQ(0xFF332211u, accept->color);
  bool nameCut = false;
  for (const DrawLogEntry& e : Of(log, DrawOp::String)) {
    if (e.text.find(L"...") != std::wstring::npos) {
      nameCut = true;
      EXPECT_LE(e.extent.right, 143 - 5);
    }
  }
  EXPECT_TRUE(nameCut);
}

// Press accept, move off, release: nothing sent and both parts at 0.
// Press and release ignore: one notification with the status-icon rect,
// and ignore keeps its pressed look. Moves with the button held change
// nothing; each hover change repaints its part.
TEST_F(ChatFloatRowsTest, RequestRowPressCycle) {
  auto* row = Make<CChatFloatAddListItem>(RECT{0, 40, 260, 75});
  row->SetState(nullptr, SLIS_HOT);
  Paint(row, S_OK, 320, 100);
  const int ax = 160, bx = 210, y = 17;
  EXPECT_TRUE(Mouse(row, list, WM_LBUTTONDOWN, ax, y, MK_LBUTTON));
  EXPECT_EQ(2, row->StateA());
  Mouse(row, list, WM_MOUSEMOVE, 20, y, MK_LBUTTON);
  EXPECT_EQ(2, row->StateA()) << "moves with the button held change nothing";
  EXPECT_FALSE(Mouse(row, list, WM_LBUTTONUP, 20, y));
  EXPECT_EQ(0, row->StateA());
  EXPECT_EQ(0, row->StateB());
  EXPECT_TRUE(owner->notes.empty());

  EXPECT_TRUE(Mouse(row, list, WM_LBUTTONDOWN, bx, y, MK_LBUTTON));
  EXPECT_TRUE(Mouse(row, list, WM_LBUTTONUP, bx, y));
  ASSERT_EQ(1u, owner->notes.size());
  EXPECT_EQ(SLVN_IGNORE_MOUSE_CLICK, owner->notes[0].name);
  EXPECT_EQ(2, row->StateB());

  list->commands.clear();
  Mouse(row, list, WM_MOUSEMOVE, ax, y);
  EXPECT_EQ(1, row->StateA());
  EXPECT_EQ(0, row->StateB());
  EXPECT_EQ((std::vector<LONG>{256, 256}), list->commands) << "B back to normal, A hot";
  Mouse(row, list, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(0, row->StateA());
  EXPECT_EQ(3u, list->commands.size());
}

// The badge table: text, width; the marks only with their flags, and a
// press where an absent mark would be does nothing.
TEST_F(ChatFloatRowsTest, TribeRowBadgeAndMarks) {
  const std::tuple<int, LPCWSTR, LONG> badges[] = {
      {-3, L"0", 14}, {0, L"0", 20}, {7, L"7", 20}, {42, L"42", 26}, {150, L"99+", 32}};
  for (auto [count, text, width] : badges) {
    CString shown;
    LONG w = 0, m = 0;
    CChatFloatTribeListItem::BadgeLayout(count, &shown, &w, &m);
    EXPECT_EQ(CString(text), shown) << count;
    EXPECT_EQ(width, w) << count;
    auto* row = Make<CChatFloatTribeListItem>();
    row->SetUnreadCount(count);
    const auto log = Paint(row);
    const DrawLogEntry* badge = Text(log, text);
    ASSERT_NE(nullptr, badge) << count;
    EXPECT_EQ(0xFFFFFFFFu, badge->color);
    EXPECT_EQ(244 - width + 1, badge->rect.left);
    // Three slices: 7 px caps and the middle, which spans the rest.
    LONG drawn = 0;
    for (const DrawLogEntry& e : Of(log, DrawOp::Image)) {
      if (Leaf(e.path) == L"tb_message.png") drawn += e.rect.right - e.rect.left;
    }
    EXPECT_EQ(width, drawn) << count;
  }
  auto* row = Make<CChatFloatTribeListItem>();
  auto log = Paint(row);
  EXPECT_EQ(nullptr, Image(log, L"tb_fav.png"));
  EXPECT_FALSE(Mouse(row, list, WM_LBUTTONDOWN, 200, 17, MK_LBUTTON));
  row->SetSpecialAttention(1);
  row->SetAtMe(1);
  row->SetDisplayName(L"Hikers");  // a long name leaves no room for the extra text
  row->SetExtraText(L"3 new");
  RECT wide{0, 0, 320, 35};
  row->SetRect(&wide);
  log = Paint(row);
  ASSERT_NE(nullptr, Image(log, L"tb_fav.png"));
  ASSERT_NE(nullptr, Image(log, L"tb_@.png"));
  EXPECT_EQ(xRect(244, 9, 260, 25), Image(log, L"tb_fav.png")->rect);
  EXPECT_EQ(xRect(216, 9, 232, 25), Image(log, L"tb_@.png")->rect);
  const DrawLogEntry* extra = Text(log, L"3 new");
  ASSERT_NE(nullptr, extra);
  EXPECT_EQ(200, extra->rect.right);  // 120 px before the right edge whatever the marks took
  EXPECT_EQ(0xFF636363u, extra->color);
  EXPECT_TRUE(Mouse(row, list, WM_LBUTTONDOWN, 250, 17, MK_LBUTTON));
  EXPECT_TRUE(Mouse(row, list, WM_LBUTTONUP, 250, 17));
  EXPECT_EQ(1, owner->Count(SLVN_CONCERN_MOUSE_CLICK));
}

// Each part its own tool and tip; the tip's tooltip is held and sent away
// on the next press; the plain row shows nothing and ignores the mouse.
TEST_F(ChatFloatRowsTest, PartToolsTipsAndThePlainRow) {
  auto* row = Make<CChatFloatAddListItem>();
  Paint(row);
  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onA{160, 17}, onB{210, 17}, onName{80, 17};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onA, &info, &part));
  const INT_PTR a = part;
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  EXPECT_EQ(row->RectA(), info.rect);
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onB, &info, &part));
  EXPECT_NE(a, part);
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onName, &info, &part));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(row)), part);
  PointAt(onA.x, onA.y);
  EXPECT_EQ(std::vector<std::wstring>{L"接受该会话"}, ShowTip(row));
  PointAt(onB.x, onB.y);
  EXPECT_EQ(std::vector<std::wstring>{L"忽略该会话"}, ShowTip(row));
  EXPECT_EQ(2u, tips->refs);
  Mouse(row, list, WM_LBUTTONDOWN, onB.x, onB.y, MK_LBUTTON);
  EXPECT_EQ(1, tips->dragStarts);

  auto* plain = Make<CChatFloatCommonItem>();
  for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) EXPECT_FALSE(Mouse(plain, list, msg, 10, 10));
  EXPECT_TRUE(ShowTip(plain).empty());
  ASSERT_EQ(S_OK, plain->HitTestPart(list, &onA, &info, &part));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(plain)), part);
}

}  // namespace
