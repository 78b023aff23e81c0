// The full and compact tribe rows: the rounded portrait with its badge and
// corner marks, the two lines from the host's tribe object, the tribe tips
// and their tool areas, and the compact row's indent and separator.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "core/HostInterfaces.h"
#include "items/TribeAtDetailListItem.h"
#include "items/TribeListItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

constexpr LPCWSTR kTribe = L"t100";

class TribeRowsTest : public rowtest::RowTest {
 protected:
  void SetUp() override {
    RowTest::SetUp();
    host->Model().AddTribe(kTribe, {});
    host->Model().SetTribePortrait(kTribe, L"portrait\\contact_3.png");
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
  Row* Tribe(LONG state = 0, int depth = 0, bool withObject = true) {
    Row* row = Keep(Row::_CreateInstance(), RECT{0, 0, 260, 40}, depth);
    row->SetItemName(kTribe);
    if (withObject) {
      row->SetIUnknownParam(host->MakeTribe(kTribe, L"Hikers", L"Sunday walk", state));
    }
    return row;
  }

 private:
  std::unique_ptr<SuperListItemStyleTable> saved_;
};

// Rounded 40 px portrait clipped inside its frame, the large-tribe badge
// (over VIP), both corner marks; the name after it, the second line below.
TEST_F(TribeRowsTest, FullRowPortraitBadgeMarksAndLines) {
  host->Model().SetTribeMarks(kTribe, L"status\\busy.png", L"status\\mobile.png");
  auto* row = Tribe<CTribeListItem>();
  row->SetTribeVipFlag(1);
  row->SetLargeTribeFlag(1);
  const auto log = Paint(row);
  const DrawLogEntry* portrait = Image(log, L"contact_3.png");
  ASSERT_NE(nullptr, portrait);
  EXPECT_TRUE(portrait->clipped);
  const LONG left = portrait->rect.left - 1;
  const LONG top = portrait->rect.top - 1;
  EXPECT_EQ(xRect(left + 1, top + 1, left + 40, top + 40), portrait->rect);
  const DrawLogEntry* frame = Image(log, L"common_portrait_frame.png");
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(xRect(left, top, left + 40, top + 40), frame->rect);
  EXPECT_NE(nullptr, Image(log, L"thousand.png"));
  EXPECT_EQ(nullptr, Image(log, L"vip_small.png"));
  const DrawLogEntry* rev = Image(log, L"busy.png");
  const DrawLogEntry* fresh = Image(log, L"mobile.png");
  ASSERT_NE(nullptr, rev);
  ASSERT_NE(nullptr, fresh);
  EXPECT_EQ(left + 40 + 1, rev->rect.right);
  EXPECT_EQ(top + 40 + 1, rev->rect.bottom);
  EXPECT_EQ(top - 1, fresh->rect.top);
  const DrawLogEntry* name = Text(log, L"Hikers");
  const DrawLogEntry* second = Text(log, L"Sunday walk");
  ASSERT_NE(nullptr, name);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(left + 40 + 2 + 2 + 5, name->rect.left);  // the notify-icon strip's 2 px gap first
  EXPECT_EQ(0xFF332211u, name->color);
  EXPECT_EQ(0xFF665544u, second->color);
  EXPECT_GT(second->rect.top, name->rect.top);
  // The portrait column, measured with a fresh load.
  RECT column{};
  row->GetPortraitRect(list, &column);
  EXPECT_EQ(40, column.right - column.left);
}

// Without a tribe object: empty lines and no tip; without a portrait the
// text starts where the portrait would.
TEST_F(TribeRowsTest, NoObjectOrPortrait) {
  auto* row = Tribe<CTribeListItem>(0, 0, false);
  row->SetItemName(L"unknown");
  const auto log = Paint(row);
  EXPECT_TRUE(Of(log, DrawOp::String).empty());
  EXPECT_TRUE(Of(log, DrawOp::Image).empty() || !Image(log, L"common_portrait_frame.png"));
  EXPECT_TRUE(row->GetItemTipText().IsEmpty());
  RECT column{};
  row->GetPortraitRect(list, &column);
  EXPECT_EQ(column.left, column.right);
}

// State 1: the not-active text with the host's number (0 when its object
// cannot be made); any other state: the tribe id.
TEST_F(TribeRowsTest, TipTexts) {
  EXPECT_EQ(CString(L"群号：t100"), Tribe<CTribeListItem>(0)->GetItemTipText());
  EXPECT_EQ(CString(L"群号：t100"), Tribe<CTribeListItem>(2)->GetItemTipText());
  host->NamedValues().SetInactiveValue(9);
  host->Log().SetFailure(L"Create.TribeActivity", E_FAIL);
  EXPECT_EQ(CString(L"该群已有 0 天不活跃"), Tribe<CTribeListItem>(1)->GetItemTipText());
  host->Log().SetFailure(L"Create.TribeActivity", S_OK);
  EXPECT_EQ(CString(L"该群已有 9 天不活跃"), Tribe<CTribeListItem>(1)->GetItemTipText());
  EXPECT_EQ(1u, host->Log().Calls(L"TribeActivity.GetInactiveValue").size());
}

// The status icon has a tool only while it is clickable; over it the
// activity tip shows, elsewhere the tribe's.
TEST_F(TribeRowsTest, ToolAreasAndTips) {
  auto* row = Tribe<CTribeListItem>();
  row->SetNameImage(L"status\\online.png", L"Online");
  Paint(row);
  RECT status{};
  row->GetStatusIconRect(list, &status);
  const POINT onStatus{status.left + 2, 20}, onText{200, 20};
  TOOLINFOW info{};
  INT_PTR part = 7;
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onStatus, &info, &part));
  EXPECT_EQ(7, part) << "nothing filled";
  row->SetNameImageClickable(1);
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onStatus, &info, &part));
  EXPECT_NE(7, part);
  const INT_PTR statusPart = part;
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onText, &info, &part));
  EXPECT_NE(statusPart, part);
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  PointAt(onStatus.x, onStatus.y);
  EXPECT_EQ(std::vector<std::wstring>{L"群里有新动态"}, ShowTip(row));
  PointAt(onText.x, onText.y);
  EXPECT_EQ(std::vector<std::wstring>{L"群号：t100"}, ShowTip(row));
  // The portrait sends no hover report.
  RECT column{};
  row->GetPortraitRect(list, &column);
  BOOL handled = FALSE;
  row->OnMouseEvent(list, WM_MOUSEHOVER, 0, column.left + 5, 20, &handled);
  EXPECT_EQ(0, owner->Count(SLVN_PORTRAIT_HOVER));
}

// A compact row under a group is indented 16 px more than a full row at
// the same depth; a plain portrait and one name line over a separator; no
// tip text.
TEST_F(TribeRowsTest, CompactRow) {
  auto* full = Tribe<CTribeListItem>(0, 1);
  auto* compact = Tribe<CSimpleTribeListItem>(0, 1);
  CComPtr<ITribeBrief> brief;
  CComPtr<ITribeInfo> tribe = host->MakeTribe(kTribe, L"Hikers");
  ASSERT_EQ(S_OK, tribe->QueryInterface(__uuidof(ITribeBrief), reinterpret_cast<void**>(&brief)));
  compact->SetIUnknownParam(brief);
  const auto fullLog = Paint(full);
  const auto compactLog = Paint(compact);
  const DrawLogEntry* fullPortrait = Image(fullLog, L"contact_3.png");
  const DrawLogEntry* compactPortrait = Image(compactLog, L"contact_3.png");
  ASSERT_NE(nullptr, fullPortrait);
  ASSERT_NE(nullptr, compactPortrait);
  EXPECT_EQ(fullPortrait->rect.left - 1 + 16, compactPortrait->rect.left);
  EXPECT_FALSE(compactPortrait->clipped);
  EXPECT_EQ(nullptr, Image(compactLog, L"common_portrait_frame.png"));
  const DrawLogEntry* name = Text(compactLog, L"Hikers");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(compactPortrait->rect.right + 2 + 5, name->rect.left);
  EXPECT_EQ(1u, Of(compactLog, DrawOp::Line).size());
  EXPECT_TRUE(compact->GetItemTipText().IsEmpty());
  EXPECT_TRUE(ShowTip(compact).empty());
  // A narrow row draws no name.
  RECT narrow{0, 0, compactPortrait->rect.right + 6 - 16, 40};
  compact->SetRect(&narrow);
  EXPECT_EQ(nullptr, Text(Paint(compact), L"Hikers"));
}

// ---- mention detail ----------------------------------------------------------------------------

// Entries are white in every state, not indented, with a round portrait
// 14 px in and the name 14 px after it (28 px without a portrait).
TEST_F(TribeRowsTest, MentionDetailEntry) {
  auto* entry = Keep(CTribeAtDetailListItem::_CreateInstance(), RECT{0, 0, 240, 38}, 2);
  entry->SetItemName(L"Zoe mentioned you");
  EXPECT_EQ(38, lvtest::Rect(entry).bottom);
  for (UINT state : {0u, static_cast<UINT>(SLIS_HOT), static_cast<UINT>(SLIS_SELECTED)}) {
    entry->SetState(nullptr, state);
    const auto log = Paint(entry);
    const auto fills = Of(log, DrawOp::FillRect);
    ASSERT_EQ(1u, fills.size()) << state;
    EXPECT_EQ(0xFFFFFFFFu, fills[0].color);
    const DrawLogEntry* name = Text(log, L"Zoe mentioned you");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(28, name->rect.left);
  }
  entry->SetPortrait(L"portrait\\contact_2.png", 0);
  const auto log = Paint(entry);
  const auto circles = Of(log, DrawOp::FillEllipse);
  ASSERT_EQ(1u, circles.size());
  EXPECT_EQ(xRect(14, -1, 54, 39), circles[0].rect);
  EXPECT_TRUE(circles[0].textured);
  ASSERT_NE(nullptr, Text(log, L"Zoe mentioned you"));
  EXPECT_EQ(68, Text(log, L"Zoe mentioned you")->rect.left);
}

// The header's band 1 px in at top and bottom, its folder by the state and
// the caption after it; 29 px high.
TEST_F(TribeRowsTest, MentionDetailHeader) {
  auto* header = Keep(CTribeAtDetailGroupListItem::_CreateInstance(), RECT{0, 0, 240, 29});
  header->SetItemName(L"Today");
  EXPECT_EQ(29, lvtest::Rect(header).bottom);
  auto log = Paint(header);
  const auto fills = Of(log, DrawOp::FillRect);
  ASSERT_EQ(1u, fills.size());
  EXPECT_EQ(xRect(0, 1, 240, 28), fills[0].rect);
  EXPECT_EQ(0xFFF5F5F5u, fills[0].color);
  EXPECT_NE(nullptr, Image(log, L"folder.png"));
  const DrawLogEntry* caption = Text(log, L"Today");
  ASSERT_NE(nullptr, caption);
  EXPECT_EQ(21, caption->rect.left);
  header->Expand();
  log = Paint(header);
  EXPECT_NE(nullptr, Image(log, L"folder_expand.png"));
}

}  // namespace
