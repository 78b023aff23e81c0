// The multi-chat member rows: the theme's status image, the portrait, the
// name and signature, the display name as tip, no portrait hover.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/ItemFactory.h"
#include "items/MultiChatMemberListItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

class MultiChatRowsTest : public rowtest::RowTest {
 protected:
  // The returned pointer is borrowed: Keep takes over the new row's reference and holds it until
  // TearDown clears `keep`, so callers must not release it.
  template <class Row>
  Row* Member(RECT rect, LPCWSTR signature) {
    Row* row = Keep(Row::_CreateInstance(), rect);
    // Must follow Keep, which names every row "row" and would overwrite this.
    row->SetItemName(L"cnolvchnyan");
    row->SetDisplayName(L"Yan");
    row->SetPortrait(L"portrait\\contact_5_small.png", 0);
    RichSigntureInfo sig;
    sig.strSignature = signature;
    row->SetRichSignatureInfo(sig);
    return row;
  }
};

TEST_F(MultiChatRowsTest, BothFormsDrawStatusPortraitNameAndSignature) {
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form);
    // The casts give both arms of the conditional one type, as the two row classes differ.
    ISuperListItem* row = form == 0 ? static_cast<ISuperListItem*>(Member<CMultiChatMemberBigListItem>(
                                          RECT{0, 0, 260, 40}, L"Lunch at noon?"))
                                    : static_cast<ISuperListItem*>(
                                          Member<CMultiChatMemberListItem>(RECT{0, 0, 260, 23}, L"Lunch at noon?"));
    const auto log = Paint(row);
    // Image returns a pointer into `log`, so `log` has to outlive these entries.
    const DrawLogEntry* status = Image(log, L"null.png");
    const DrawLogEntry* portrait = Image(log, L"contact_5_small.png");
    ASSERT_NE(nullptr, status);
    ASSERT_NE(nullptr, portrait);
    EXPECT_EQ(status->rect.right + 2, portrait->rect.left);
    const DrawLogEntry* name = Text(log, L"Yan");
    ASSERT_NE(nullptr, name);
    // The name starts 7 px after the portrait: one ending at x = 30 would put it at 37.
    EXPECT_EQ(portrait->rect.right + 2 + 5, name->rect.left);
    EXPECT_NE(nullptr, Text(log, L"Lunch at noon?"));
    // The display name is the tip; the portrait reports no hover.
    EXPECT_EQ(std::vector<std::wstring>{L"Yan"}, ShowTip(row));
    BOOL handled = FALSE;
    row->OnMouseEvent(list, WM_MOUSEHOVER, 0, portrait->rect.left + 2, 10, &handled);
    // `owner` serves both passes and its notes are not cleared, so zero here covers the earlier
    // form too.
    EXPECT_EQ(0, owner->Count(SLVN_PORTRAIT_HOVER));
  }
  // An empty signature leaves the second line blank.
  auto* quiet = Member<CMultiChatMemberBigListItem>(RECT{0, 0, 260, 40}, L"");
  // Texts lists every string drawn, so even an empty string drawn for the signature would fail
  // this.
  EXPECT_EQ(std::vector<std::wstring>{L"Yan"}, Texts(Paint(quiet)));
}

TEST_F(MultiChatRowsTest, FactoryBySubType) {
  // Only 0 selects the small row; 1 and -1 show that positive and negative values both give the
  // big one.
  for (int subType : {0, 1, -1}) {
    CComPtr<ISuperListItem> item;
    item.Attach(CreateContactListViewItem(6, subType));
    ASSERT_TRUE(item);
    if (subType == 0) {
      EXPECT_NE(nullptr, dynamic_cast<CMultiChatMemberListItem*>(item.p));
    } else {
      EXPECT_NE(nullptr, dynamic_cast<CMultiChatMemberBigListItem*>(item.p));
    }
  }
}

}  // namespace
