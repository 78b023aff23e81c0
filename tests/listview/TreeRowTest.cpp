// The one-line contact row: layout and texts as drawn (the draw log), the
// check box's hit area and click, notify-icon bus messages and the file drop.
#include <gtest/gtest.h>

#include "ListViewTestSupport.h"
#include "draw/DrawLog.h"
#include "listview/TreeListItem.h"
#include "platform/core/CoreFixture.h"
#include "ui/ThemePath.h"
#include "win/ShellDrop.h"

namespace {

using qz::draw::DrawLog;
using qz::draw::DrawLogEntry;
using qz::draw::DrawOp;

using CheckList = lvtest::CheckBoxList;

class TreeRowTest : public qztest::CoreTest {
 protected:
  void SetUp() override {
    qztest::CoreTest::SetUp();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    parent = itemtest::NewComponent<lvtest::NoteParent>();
    list = itemtest::NewComponent<CheckList>();
    // Notifications that a row raises on the list end up in this parent's notes, where the tests
    // count them.
    list->owner = parent;
    // The style table belongs to the class, not to one row, so these two colours apply to every
    // row the tests paint.
    table().m_textColors[0] = 0x112233;
    table().m_textColors[1] = 0x445566;
  }
  void TearDown() override {
    // A failed ASSERT can leave a test while recording is on, so it is stopped here in any case.
    DrawLog::Stop();
    // The list goes before the parent, because its owner field points there.
    list->Release();
    parent->Release();
    qztest::CoreTest::TearDown();
  }
  static SuperListItemStyleTable& table() { return CSuperListItem::GetClassStyleTable(); }
  // A row at `depth` (0 top level) named "n", with its rectangle.
  CComPtr<ISuperListItem> Row(int depth, RECT rect = {0, 0, 300, 23}) {
    // Builds a chain of depth + 1 rows and returns the lowest; depth 2 gives top, child and
    // grandchild. The caller gets a reference to the lowest row only, so `keep` holds the top one,
    // which would otherwise lose its reference from here and leave the row without its ancestors.
    // At depth 0 the top row is itself the result.
    CComPtr<ISuperListItem> top;
    top.Attach(CSuperListItem::_CreateInstance());
    CComPtr<ISuperListItem> row = top;
    for (int i = 0; i < depth; ++i) {
      CComPtr<ISuperListItem> child;
      child.Attach(CSuperListItem::_CreateInstance());
      row->AddChild(child);
      row = child;
    }
    keep.push_back(top);
    row->SetItemName(L"n");
    row->SetRect(&rect);
    return row;
  }
  // The static cast holds only because the rows in these tests all come from
  // CSuperListItem::_CreateInstance().
  static CSuperListItem* Impl(ISuperListItem* item) { return static_cast<CSuperListItem*>(item); }
  // Returns just the text operations, in the order they were drawn, so the tests can index them as
  // name, separator and signature.
  std::vector<DrawLogEntry> Paint(ISuperListItem* row) {
    xDC dc(320, 40);
    DrawLog::Start();
    RECT clip{0, 0, 320, 40};
    EXPECT_EQ(S_OK, row->Draw(list, &dc, &clip));
    DrawLog::Stop();
    return DrawLog::Entries(DrawOp::String);
  }

  lvtest::NoteParent* parent = nullptr;
  CheckList* list = nullptr;
  std::vector<CComPtr<ISuperListItem>> keep;
};

TEST_F(TreeRowTest, NewRowIs23High) {
  auto row = Row(0);
  // Row() sets a rectangle of its own, so the default height can be read only from a row made
  // directly.
  CComPtr<ISuperListItem> fresh;
  fresh.Attach(CSuperListItem::_CreateInstance());
  RECT r{};
  fresh->GetRect(&r);
  EXPECT_EQ(23, r.bottom - r.top);
}

TEST_F(TreeRowTest, TextsUseStyleColoursAndIndentPerLevel) {
  // Depths 0 and 1 start at the row's edge, depth 2 16 px in; the name sits
  // after the status-icon (4 + 14), portrait (18) places and 5 px.
  for (int depth : {0, 1, 2}) {
    auto row = Row(depth);
    Impl(row)->SetDisplayName(L"Alice");
    RichSigntureInfo sig;
    sig.strSignature = L"  at lunch ";
    Impl(row)->SetRichSignatureInfo(sig);
    const auto texts = Paint(row);
    ASSERT_EQ(3u, texts.size()) << depth;
    EXPECT_EQ(L"Alice", texts[0].text);
    // The table holds COLORREF values with red in the lowest byte, the log ARGB ones. So 0x112233
    // has red 33, green 22 and blue 11, and is logged as 0xFF332211.
    EXPECT_EQ(0xFF332211u, texts[0].color);
    // 4 + 14 + 18 + 5 = 41 for depths 0 and 1, and 16 more, 57, for depth 2.
    EXPECT_EQ((depth == 2 ? 16 : 0) + 41, texts[0].rect.left) << depth;
    EXPECT_EQ(L" - ", texts[1].text);
    EXPECT_EQ(L"at lunch", texts[2].text);  // trimmed
    EXPECT_EQ(0xFF665544u, texts[2].color);
    EXPECT_GT(texts[2].rect.left, texts[0].rect.left);
  }
}

TEST_F(TreeRowTest, GrayTextAndBlankSignature) {
  auto row = Row(0);
  Impl(row)->SetDisplayName(L"Bob");
  // The gray takes the place of the style table's first colour, which SetUp() set to something
  // else.
  Impl(row)->SetGrayTextColor(1);
  RichSigntureInfo sig;
  // Nothing is left of this signature after trimming, and the separator is then dropped along with
  // it.
  sig.strSignature = L" \t ";
  Impl(row)->SetRichSignatureInfo(sig);
  const auto texts = Paint(row);
  ASSERT_EQ(1u, texts.size());  // neither " - " nor a signature
  EXPECT_EQ(0xFF9D9D9Du, texts[0].color);
}

TEST_F(TreeRowTest, CheckBoxHitAreaIsWhereItIsDrawnAndPartlyCheckedUnchecks) {
  list->checkBoxes = true;
  for (int depth : {0, 1, 2}) {
    auto row = Row(depth);
    // State 2 is partly checked. A click takes it to 0, not on to fully checked.
    row->SetCheckState(list, 2, VARIANT_FALSE, VARIANT_FALSE);
    xDC dc(320, 40);
    DrawLog::Start();
    RECT clip{0, 0, 320, 40};
    row->Draw(list, &dc, &clip);
    DrawLog::Stop();
    const auto images = DrawLog::Entries(DrawOp::Image);
    ASSERT_FALSE(images.empty());
    const xRect drawn = images.front().rect;  // the check box comes first (no background)
    RECT box{};
    ASSERT_TRUE(Impl(row)->GetCheckBoxRect(list, &box));
    EXPECT_EQ(drawn.left, box.left) << depth;
    EXPECT_EQ(drawn.top, box.top) << depth;
    EXPECT_EQ(drawn.right, box.right) << depth;
    EXPECT_EQ(drawn.bottom, box.bottom) << depth;

    // Cleared after SetCheckState() and on each pass, so the single notification counted below can
    // only come from the click.
    parent->notes.clear();
    BOOL handled = FALSE;
    ASSERT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.left + 1, box.top + 1, &handled));
    EXPECT_TRUE(handled);
    int state = -1;
    row->GetCheckState(&state);
    EXPECT_EQ(0, state) << depth;
    ASSERT_EQ(1, parent->Count(SLVN_NOTIFY_ITEM_CHECK_STATE_CHANGE));
    // Just beside the drawn box nothing toggles.
    handled = FALSE;
    // The state is 0 by now, so a toggle here would show as another value.
    row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.right + 1, box.top + 1, &handled);
    row->GetCheckState(&state);
    EXPECT_EQ(0, state);
  }
}

// Adds a receiver on the message bus to the row fixture, to see what a row sends when its icons
// are clicked or hovered over and when a file is dropped on it.
class BusTreeRowTest : public TreeRowTest {
 protected:
  void SetUp() override {
    TreeRowTest::SetUp();
    receiver = qztest::TestReceiver::Make();
    // The bags live for the send only: keep what the tests read.
    receiver->onMsg = [this](const std::wstring&) {
      IXParamPtr bag = QueryXParamPtr(receiver->got.back().param);
      _variant_t id, icon;
      if (bag && SUCCEEDED(bag->GetValue(L"bszContactID", &id)) && id.vt == VT_BSTR) ids.push_back(id.bstrVal);
      if (bag && SUCCEEDED(bag->GetValue(L"bszIconName", &icon))) sent.push_back({icon.vt, icon.intVal});
    };
    for (LPCWSTR name : {L"ims.ui.icon.clicked", L"ims.ui.icon.hover", L"ims.ui.filedroponcontactlistitem"}) {
      DefaultBus()->Subscribe(CComBSTR(name), receiver);
    }
  }
  CComPtr<qztest::TestReceiver> receiver;
  std::vector<std::wstring> ids;
  std::vector<std::pair<VARTYPE, int>> sent;
};

TEST_F(BusTreeRowTest, NotifyIconsOverflowAndSendBusMessages) {
  // Only 140 px wide, so that six icons cannot all fit beside the name.
  auto row = Row(0, RECT{0, 0, 140, 23});
  Impl(row)->SetDisplayName(L"C");
  CContactNtyIcons icons;
  for (int i = 0; i < 6; ++i) {
    ContactNtyIconInfo icon;
    icon.m_name = 10 + i;
    icon.m_smallIcon = L"status\\online.png";
    // The first icon alone is a button; the others can be hovered over but not pressed.
    icon.m_isButton = i == 0 ? 1 : 0;
    icon.m_iconType = 0;
    icons.push_back(icon);
  }
  Impl(row)->SetNotifyIconLists(&icons);
  // Painting has to come first: it fills in the icons' m_rcDraw, which the mouse events below are
  // aimed at.
  Paint(row);
  const NotifyIconList& drawn = Impl(row)->m_notifyIcons1;
  // Some fit, then the first that does not and all after keep no rectangle.
  size_t fitted = 0;
  while (fitted < drawn.size() && !IsRectEmpty(&drawn[fitted].m_rcDraw)) ++fitted;
  ASSERT_GT(fitted, 0u);
  ASSERT_LT(fitted, drawn.size());
  for (size_t i = fitted; i < drawn.size(); ++i) EXPECT_TRUE(IsRectEmpty(&drawn[i].m_rcDraw));

  const RECT button = drawn[0].m_rcDraw;
  const RECT plain = drawn[1].m_rcDraw;
  BOOL handled = FALSE;
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, button.left + 1, button.top + 1, &handled);
  EXPECT_TRUE(handled);
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, plain.left + 1, plain.top + 1, &handled);
  // `handled` was TRUE after the click before, so the row itself wrote FALSE here and did not just
  // leave the flag alone.
  EXPECT_FALSE(handled);  // a plain icon is not pressed
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, plain.left + 1, plain.top + 1, &handled);
  // A second move within the same icon sends a second hover message; repeats are not held back.
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, plain.left + 2, plain.top + 1, &handled);
  EXPECT_EQ((std::vector<std::wstring>{L"ims.ui.icon.clicked", L"ims.ui.icon.hover", L"ims.ui.icon.hover"}),
            receiver->Names());
  ASSERT_EQ(3u, ids.size());
  EXPECT_EQ(L"n", ids[0]);
  EXPECT_EQ(VT_INT, sent[0].first);
  // The names are 10 + i, so the click reports icon 0 as 10 and the hover reports icon 1 as 11.
  EXPECT_EQ(10, sent[0].second);
  EXPECT_EQ(11, sent[1].second);
}

TEST_F(BusTreeRowTest, OneDroppedFileIsSentTwoAreRefused) {
  auto row = Row(0);
  struct Case {
    std::vector<std::wstring> files;
    HRESULT result;
    size_t messages;
  };
  for (const Case& c : {Case{{L"/tmp/a.txt", L"/tmp/b.txt"}, S_FALSE, 0}, Case{{L"/tmp/a.txt"}, S_OK, 1}}) {
    receiver->got.clear();
    CComPtr<IDataObject> data;
    ASSERT_EQ(S_OK, qz::win::dnd::CreateFileDataObject(c.files, &data));
    // The source offers copy and link, and the row narrows this to link. It does so even for two
    // files, where it returns S_FALSE and sends nothing.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    EXPECT_EQ(c.result, row->OnDropFiles(list, data, 0, &effect));
    EXPECT_EQ(DROPEFFECT_LINK, effect);
    EXPECT_EQ(c.messages, receiver->got.size());
  }
  DWORD none = DROPEFFECT_NONE;
  CComPtr<IDataObject> data;
  qz::win::dnd::CreateFileDataObject({L"/tmp/a.txt"}, &data);
  // With no effect offered the call still succeeds, and the effect stays none.
  EXPECT_EQ(S_OK, row->OnDropFiles(list, data, 0, &none));
  EXPECT_EQ(DROPEFFECT_NONE, none);
  EXPECT_EQ(E_INVALIDARG, row->OnDropFiles(list, nullptr, 0, &none));
}

}  // namespace
