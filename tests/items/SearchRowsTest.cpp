// The contact-search result rows: layout with the chat button, the text
// and its fallback, mouse handling before the first paint, the tip slot,
// the chat button press, and the empty-result line.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "chattools/TrackingToolTip.h"
#include "items/ItemFactory.h"
#include "items/SearchContactItem.h"
#include "win/Dialogs.h"

namespace {

using rowtest::DrawLog;
using rowtest::DrawLogEntry;
using rowtest::DrawOp;

class SearchRowsTest : public rowtest::RowTest {
 protected:
  CSearchContactItem* Contact(LPCWSTR uid, int depth = 0) {
    auto* row = Keep(CSearchContactItem::_CreateInstance(), RECT{0, 0, 240, 22}, depth);
    row->SetItemName(uid);
    return row;
  }
};

// The chat button 24 px wide, 3 px from the right whatever the indent; the
// text "name(account)" with the host's name, else the record's.
TEST_F(SearchRowsTest, LayoutAndText) {
  host->Model().AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}});
  qz::host::Contact amy;
  amy.uid = L"cnolvchnamy";
  amy.displayName = L"Amy";
  amy.groupId = 1;
  amy.portraitIndex = 2;
  host->Model().AddContact(amy);
  auto* row = Contact(L"cnolvchnamy", 1);
  row->SetState(nullptr, SLIS_HOT);
  const auto log = Paint(row);
  EXPECT_EQ(RECT({213, 0, 237, 22}), row->ChatButtonRect());
  EXPECT_NE(nullptr, Image(log, L"zin_logo.png"));
  const DrawLogEntry* text = Text(log, L"Amy(amy)");
  ASSERT_NE(nullptr, text);
  EXPECT_GE(text->rect.left, 16) << "indented 16 px per ancestor";
  EXPECT_EQ(240, text->rect.right);
  auto* stranger = Contact(L"cnolvchnzed");
  GiveBag(stranger, {{L"m_dispName", _variant_t(L"Zed")}, {L"m_uid", _variant_t(L"cnolvchnzed")}});
  EXPECT_EQ(CString(L"(zed)"), stranger->RowText()) << "an unknown name stays empty";
}

// Before the first paint every event answers S_FALSE; the hover tip
// claims the shared slot; a press on the chat button never selects the row.
TEST_F(SearchRowsTest, MouseAndTipSlot) {
  auto* row = Contact(L"cnolvchnamy");
  BOOL handled = FALSE;
  EXPECT_EQ(S_FALSE, row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 50, 10, &handled));
  Paint(row);
  CTrackingToolTip tip;
  ISuperListItem* slot = nullptr;
  GiveBag(row, {{L"m_uid", _variant_t(L"cnolvchnamy")},
                {L"m_pToolTip", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&tip)))},
                {L"m_ppTipItem", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&slot)))}});
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_MOUSEHOVER, 0, 60, 10, &handled));
  EXPECT_EQ(static_cast<ISuperListItem*>(row), slot);
  EXPECT_FALSE(handled);
  const RECT button = row->ChatButtonRect();
  EXPECT_EQ(E_FAIL, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, button.left + 5, 10, &handled));
  EXPECT_FALSE(handled);
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 60, 10, &handled));
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 60, 10, &handled));
}

// The chat button opens the chat with the record's uid and shows nothing
// more; when the host cannot open it the user is told in a message box.
TEST_F(SearchRowsTest, ChatButtonOpensTheChatOrSaysItCannot) {
  namespace dialogs = qz::win::dialogs;
  dialogs::ClearJournal();
  dialogs::SetResponder([](const dialogs::Request&) { return dialogs::Answer::Ok(); });
  auto* row = Contact(L"cnolvchnamy");
  GiveBag(row, {{L"m_uid", _variant_t(L"cnolvchnamy")}});
  Paint(row);
  const RECT button = row->ChatButtonRect();
  BOOL handled = TRUE;
  EXPECT_EQ(E_FAIL, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, button.left + 5, 10, &handled));
  const auto opened = host->Log().Calls(L"ChatWindowService.OpenChatDlg");
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(L"cnolvchnamy,0", opened[0].args);
  EXPECT_TRUE(dialogs::Journal().empty());

  host->Log().SetFailure(L"ChatWindowService.OpenChatDlg", E_FAIL);
  EXPECT_EQ(E_FAIL, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, button.left + 5, 10, &handled));
  ASSERT_EQ(1u, dialogs::Journal().size());
  const dialogs::Request& box = dialogs::Journal()[0].request;
  EXPECT_EQ(L"无法打开聊天窗口", box.text);
  EXPECT_EQ(L"查找联系人", box.title);
  EXPECT_EQ(MB_ICONINFORMATION, box.flags);
  dialogs::SetResponder({});
  dialogs::ClearJournal();
}

// The empty-result line is centred in the painted area, not the row.
TEST_F(SearchRowsTest, EmptyResultLine) {
  CComPtr<ISuperListItem> empty;
  empty.Attach(CreateSearchResultEmptyItem());
  ASSERT_TRUE(empty);
  xDC dc(300, 100);
  RECT clip{0, 0, 300, 100};
  DrawLog::Start();
  EXPECT_EQ(S_OK, empty->Draw(list, &dc, &clip));
  DrawLog::Stop();
  const auto texts = Of(DrawLog::Entries(), DrawOp::String);
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ(L"没有找到联系人", texts[0].text);
  EXPECT_EQ(xRect(0, 0, 300, 100), texts[0].rect);
  EXPECT_EQ(E_QZ_INVALIDARG, empty->Draw(list, &dc, nullptr));
  CComPtr<ISuperListItem> contact;
  contact.Attach(CreateSearchContactItem());
  EXPECT_NE(nullptr, dynamic_cast<CSearchContactItem*>(contact.p));
}

}  // namespace
