// The steps the customer-service and phrase rows share: the bag readers,
// the staff name, the capped count, the folder picture and the quick click.
#include <gtest/gtest.h>

#include <climits>

#include "RowTestSupport.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"

namespace {

using qz::rows::RowBag;
using rowtest::DrawLog;
using rowtest::DrawOp;

class RowStepsTest : public rowtest::RowTest {};

// Booleans count only as VARIANT_TRUE, the 16-bit form as any non-zero;
// ints and texts convert when they can, and nothing throws.
TEST_F(RowStepsTest, BagReadersGiveNeutralValuesAndConvert) {
  CSuperListItem* row = Keep(CSuperListItem::_CreateInstance(), RECT{0, 0, 100, 23});
  {
    const RowBag none(static_cast<ISuperListItem*>(row));
    EXPECT_FALSE(none.Exists());
    EXPECT_FALSE(none.Flag(L"x"));
    EXPECT_EQ(7, none.Int(L"x", 7));
    EXPECT_EQ(CString(L"d"), none.Text(L"x", L"d"));
  }
  GiveBag(row, {{L"true", _variant_t(true)},
                {L"one", _variant_t(1L)},
                {L"minus", _variant_t(-1L)},
                {L"digits", _variant_t(L"42")},
                {L"word", _variant_t(L"abc")},
                {L"min", _variant_t(static_cast<long>(INT_MIN))},
                {L"num", _variant_t(5L)}});
  const RowBag bag(static_cast<ISuperListItem*>(row));
  EXPECT_TRUE(bag.Flag(L"true"));
  EXPECT_TRUE(bag.Flag(L"minus"));
  EXPECT_FALSE(bag.Flag(L"one"));
  EXPECT_TRUE(bag.Flag16(L"one"));
  EXPECT_FALSE(bag.Flag16(L"missing"));
  EXPECT_EQ(42, bag.Int(L"digits"));
  EXPECT_EQ(3, bag.Int(L"word", 3));
  EXPECT_EQ(INT_MIN, bag.Int(L"min"));
  EXPECT_EQ(CString(L"5"), bag.Text(L"num"));
  EXPECT_EQ(CString(L""), bag.Text(L"missing"));
}

TEST_F(RowStepsTest, StaffNameAndCappedCount) {
  EXPECT_EQ(CString(L"xyz (def)"), qz::items::StaffDisplayName(L"abc:def", L"xyz"));
  EXPECT_EQ(CString(L"xyz (d:e)"), qz::items::StaffDisplayName(L"abc:d:e", L"xyz"));
  EXPECT_EQ(CString(L" ()"), qz::items::StaffDisplayName(L":", nullptr));
  EXPECT_EQ(CString(L"plain"), qz::items::StaffDisplayName(L"plain", L"xyz"));
  const std::pair<int, LPCWSTR> counts[] = {{0, L"0"}, {99, L"99"}, {100, L"99"}, {150, L"99"},
                                            {-3, L"-3"}, {INT_MAX, L"99"}, {INT_MIN, L"-2147483648"}};
  for (auto [count, text] : counts) EXPECT_EQ(CString(text), qz::items::CappedCount(count)) << count;
}

// Expanded: the first holder (the second when the first has none);
// collapsed: the second. Centred by truncating division; left + w + 5.
TEST_F(RowStepsTest, FolderPictureFollowsTheExpandedState) {
  ImageHolder open, closed, empty;
  LoadHeldImage(open, L"common\\folder_expand_01.png", TRUE, TRUE, 1);
  LoadHeldImage(closed, L"common\\folder_01.png", TRUE, TRUE, 1);
  xDC dc(100, 40);
  struct Case {
    BOOL expanded;
    const ImageHolder* first;
    const ImageHolder* second;
    const wchar_t* shown;
  } cases[] = {{TRUE, &open, &closed, L"folder_expand_01.png"},
               {FALSE, &open, &closed, L"folder_01.png"},
               {TRUE, &empty, &closed, L"folder_01.png"},
               {TRUE, &empty, &empty, nullptr}};
  for (const Case& c : cases) {
    RECT content{10, 0, 100, 25};
    DrawLog::Start();
    qz::items::DrawFolderPicture(&dc, c.expanded, *c.first, *c.second, &content);
    DrawLog::Stop();
    const auto images = Images(DrawLog::Entries());
    if (!c.shown) {
      EXPECT_TRUE(images.empty());
      EXPECT_EQ(10, content.left);
      continue;
    }
    ASSERT_EQ(1u, images.size());
    EXPECT_EQ(c.shown, images[0]);
    EXPECT_EQ(4, DrawLog::Entries()[0].rect.top);  // (0 + 25 - 16) / 2
    EXPECT_EQ(31, content.left);
  }
}

// Nothing when the release moved past the drag threshold (4) on both axes;
// one axis alone still clicks. The rect is the status icon at the row's top.
TEST_F(RowStepsTest, QuickClickDragTable) {
  CSuperListItem* row = Keep(CSuperListItem::_CreateInstance(), RECT{0, 30, 200, 53});
  struct Case {
    POINT release;
    bool sent;
  } cases[] = {{{10, 10}, true}, {{14, 14}, true}, {{15, 15}, false}, {{15, 10}, true},
               {{10, 15}, true}, {{5, 5}, false},  {{6, 6}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
    owner->notes.clear();
    BOOL handled = FALSE;
    EXPECT_EQ(c.sent, qz::items::FireQuickClick(row, list, POINT{10, 10}, c.release, &handled));
    EXPECT_EQ(c.sent, handled != FALSE);
    ASSERT_EQ(c.sent ? 1u : 0u, owner->notes.size());
    if (c.sent) {
      EXPECT_EQ(SLVN_ITEM_CLICK_QUICK, owner->notes[0].name);
      EXPECT_EQ(static_cast<ISuperListItem*>(row), owner->notes[0].item.item);
      EXPECT_EQ(30, owner->notes[0].item.rect.top);
    }
  }
  // A list without a parent, or no list, sends nothing.
  list->owner = nullptr;
  BOOL handled = FALSE;
  EXPECT_FALSE(qz::items::FireQuickClick(row, list, POINT{0, 0}, POINT{0, 0}, &handled));
  EXPECT_FALSE(qz::items::FireQuickClick(row, nullptr, POINT{0, 0}, POINT{0, 0}, &handled));
  EXPECT_FALSE(handled);
  list->owner = owner;
}

}  // namespace
