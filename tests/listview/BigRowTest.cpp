// The two-line contact row: layout and texts as drawn (the draw log),
// backgrounds and separator, the rich-signature icon, the mouse parts and
// their notifications, the part hit test, and a picture for a person.
#include <gtest/gtest.h>

#include <cairo.h>

#include "ListViewTestSupport.h"
#include "draw/DrawLog.h"
#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "listview/BigListItem.h"
#include "platform/core/CoreFixture.h"
#include "ui/ThemePath.h"

namespace {

using qz::draw::DrawLog;
using qz::draw::DrawLogEntry;
using qz::draw::DrawOp;
using lvtest::Note;

constexpr LPCWSTR kPortrait = L"portrait\\contact_1.png";

using BigList = lvtest::CheckBoxList;

// A parent that also keeps the {item, rect} of the row part notifications.
class PartParent : public lvtest::NoteParent {
 public:
  // Lets the base class record the message first, then compares the count of notes to see whether
  // this call added one. The payload is copied into the new note at once, so a test can read item
  // and rectangle after the sending call has returned. The base class's result goes back
  // unchanged.
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    const size_t before = notes.size();
    const LRESULT result = NoteParent::UISendMessage(msg, bag);
    // The size is compared first, so back() is read only when a note was really added. A zero
    // lParam carries no payload to copy.
    if (notes.size() == before || !notes.back().lParam) return result;
    Note& n = notes.back();
    // Only for these four names is lParam read as a pointer to a ListItemNotifyPayload. A name
    // outside the list keeps its lParam as a plain number, so add a name here only if its sender
    // passes that struct.
    for (LPCWSTR name : {SLVN_PORTRAIT_HOVER, SLVN_OPERATION_HOVER, SLVN_OPERATION_CLICK, SLVN_NOTIFY_MOUSE_CLICK}) {
      if (n.name == name) n.item = *reinterpret_cast<const ListItemNotifyPayload*>(static_cast<intptr_t>(n.lParam));
    }
    return result;
  }
};

// Gives each test a parent, a list and rows made on demand, with known text colours and fonts. The
// style table belongs to the class and not to a row, so what is set here reaches every big row in
// the process.
class BigRowTest : public qztest::CoreTest {
 protected:
  void SetUp() override {
    qztest::CoreTest::SetUp();
    // Set before the tests name images such as the portrait by a path relative to the theme.
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    parent = itemtest::NewComponent<PartParent>();
    list = itemtest::NewComponent<BigList>();
    list->owner = parent;
    SuperListItemStyleTable& table = CBigListItem::GetClassStyleTable();
    // The copy must be taken before the colours below overwrite the table, because TearDown reads
    // the old colours from it.
    saved = table.Clone();
    // The three bytes differ so that a wrong byte order shows. A COLORREF holds red in its lowest
    // byte: 0x112233 is red 0x33, green 0x22, blue 0x11, and is drawn as ARGB 0xFF332211.
    table.m_textColors[0] = 0x112233;
    table.m_textColors[1] = 0x445566;
    table.m_fonts[0].SetFont(L"", -13, 400, FALSE, FALSE, FALSE);
    table.m_fonts[1].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
  }
  void TearDown() override {
    // An ASSERT that fails between Start and Stop leaves the test body at once, so the log is
    // stopped here as well.
    DrawLog::Stop();
    // The rows go before the list and the parent that they were drawn in and sent notifications
    // through.
    keep.clear();
    CBigListItem::GetClassStyleTable().m_textColors[0] = saved->m_textColors[0];
    CBigListItem::GetClassStyleTable().m_textColors[1] = saved->m_textColors[1];
    list->Release();
    parent->Release();
    qztest::CoreTest::TearDown();
  }
  // A row at `depth` (0 top level) named "n", with its rectangle.
  CBigListItem* Row(int depth, RECT rect = {0, 0, 300, 35}) {
    CComPtr<ISuperListItem> top;
    // Attach takes over the reference that comes with the new instance, where a plain assignment
    // would add a second one and leak the row.
    top.Attach(CBigListItem::_CreateInstance());
    CComPtr<ISuperListItem> row = top;
    // Hangs one new child under the last row per level and steps down to it. Depth 2 gives top,
    // child and grandchild, and the grandchild is the row returned.
    for (int i = 0; i < depth; ++i) {
      CComPtr<ISuperListItem> child;
      child.Attach(CBigListItem::_CreateInstance());
      row->AddChild(child);
      row = child;
    }
    // Only the top row is kept; the rows below it live through their parents. The plain pointer
    // returned is therefore good until TearDown clears the list.
    keep.push_back(top);
    row->SetItemName(L"n");
    // Only the innermost row gets the rectangle. The rows above it keep the size they were created
    // with.
    row->SetRect(&rect);
    return static_cast<CBigListItem*>(row.p);
  }
  // With the defaults this is a text-only signature: kind 0 shows no icon, even when a path is
  // given.
  static void Sign(CBigListItem* row, LPCWSTR text, int kind = 0, LPCWSTR icon = L"") {
    RichSigntureInfo sig;
    sig.nKind = kind;
    sig.strIconPath = icon;
    sig.strSignature = text;
    row->SetRichSignatureInfo(sig);
  }
  // Draws the row once on a fresh surface and returns the logged entries of one kind. The log
  // still holds the other kinds afterwards, so a test can ask DrawLog for the strings of the same
  // paint until the next Start.
  std::vector<DrawLogEntry> Paint(CBigListItem* row, DrawOp op) {
    xDC dc(320, 80);
    DrawLog::Start();
    RECT clip{0, 0, 320, 80};
    EXPECT_EQ(S_OK, row->Draw(list, &dc, &clip));
    DrawLog::Stop();
    return DrawLog::Entries(op);
  }
  // A 36 x 18 two-state icon: left half blue, right half orange.
  static std::wstring MakeTwoStateIcon() {
    // The signature info takes a path and not an image, so the icon has to be written to a file
    // first. The halves are plain, different colours to make the two states easy to tell apart in
    // the picture.
    xDC dc(36, 18);
    xGraphics g(&dc);
    g.FillRectangle(xBrushSolid(0xFF2F6FDFu), xRect(0, 0, 18, 18));
    g.FillRectangle(xBrushSolid(0xFFF08020u), xRect(18, 0, 36, 18));
    // One file per test: ctest runs the tests in parallel processes.
    const std::string path = std::string(QZ_BINARY_DIR) + "/bigrow_richsig_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    // Cairo may still hold pending drawing for the surface; it must be flushed before the pixels
    // are written out.
    cairo_surface_flush(dc.GetSurface());
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(dc.GetSurface(), path.c_str()));
    // Widens the path byte by byte, which is right for ASCII characters only.
    return std::wstring(path.begin(), path.end());
  }

  // Holds one reference, given back in TearDown after the list's.
  PartParent* parent = nullptr;
  BigList* list = nullptr;
  // The style table as it was before SetUp changed it.
  std::unique_ptr<SuperListItemStyleTable> saved;
  // The top row of each chain made by Row, holding the reference that keeps the chain alive.
  std::vector<CComPtr<ISuperListItem>> keep;
};

TEST_F(BigRowTest, NewRowIs35HighAndCarriesTheAltFlag) {
  CComPtr<ISuperListItem> fresh;
  fresh.Attach(CBigListItem::_CreateInstance());
  RECT r{};
  fresh->GetRect(&r);
  EXPECT_EQ(35, r.bottom - r.top);
  // Starts at a value the row would not return, so the 0 below must have been written by the call.
  BYTE flag = 7;
  EXPECT_EQ(S_OK, fresh->GetAltStyleFlag(&flag));
  EXPECT_EQ(0, flag);
  // Refreshing the colours is what turns the flag from 0 to 1.
  EXPECT_EQ(S_OK, fresh->RefreshStyleColors());
  EXPECT_EQ(S_OK, fresh->GetAltStyleFlag(&flag));
  EXPECT_EQ(1, flag);
  // A null out pointer is accepted here, unlike the null arguments of Draw and OnMouseEvent below,
  // which are refused with E_QZ_INVALIDARG.
  EXPECT_EQ(S_OK, fresh->GetAltStyleFlag(nullptr));
  RECT clip{0, 0, 1, 1};
  xDC dc(4, 4);
  EXPECT_EQ(E_QZ_INVALIDARG, fresh->Draw(list, nullptr, &clip));
  EXPECT_EQ(E_QZ_INVALIDARG, fresh->Draw(list, &dc, nullptr));
  BOOL handled = FALSE;
  EXPECT_EQ(E_QZ_INVALIDARG, fresh->OnMouseEvent(nullptr, WM_MOUSEMOVE, 0, 1, 1, &handled));
  EXPECT_EQ(E_QZ_INVALIDARG, fresh->OnMouseEvent(list, WM_MOUSEMOVE, 0, 1, 1, nullptr));
}

// Status icon column 4 + 14, portrait 32, texts 5 px in; lines split at
// the middle of the row shrunk by 2 px: {2, 17} and {18, 33}.
TEST_F(BigRowTest, LayoutIndentPortraitAndTwoLinesInStyleColours) {
  for (int depth : {0, 1, 2}) {
    SCOPED_TRACE(depth);
    // The contents move right only from depth 2 on: depths 0 and 1 both start at 0, depth 2 at 16.
    const LONG indent = depth == 2 ? 16 : 0;
    CBigListItem* row = Row(depth, RECT{0, 0, 300, 35});
    row->SetPortrait(kPortrait, 0);
    row->SetStatusImagePath(L"status\\busy_badge.png");
    row->SetDisplayName(L"Alice");
    // The blanks round the text are there to be trimmed. The checks below look for the trimmed
    // text both in the drawing and in the stored signature.
    Sign(row, L"  at lunch ");
    xDC dc(320, 80);
    DrawLog::Start();
    RECT clip{0, 0, 320, 80};
    ASSERT_EQ(S_OK, row->Draw(list, &dc, &clip));
    DrawLog::Stop();

    const auto circles = DrawLog::Entries(DrawOp::FillEllipse);
    ASSERT_EQ(1u, circles.size());
    EXPECT_TRUE(circles[0].textured);
    // The portrait is a textured circle one pixel inside its frame. The column starts at 4 + 14 =
    // 18, the frame covers 18 to 48 and the circle 19 to 47.
    EXPECT_EQ(xRect(indent + 19, 3, indent + 47, 31), circles[0].rect);
    const auto images = DrawLog::Entries(DrawOp::Image);
    ASSERT_EQ(2u, images.size());  // frame, badge
    EXPECT_EQ(xRect(indent + 18, 2, indent + 48, 32), images[0].rect);
    // The badge is pinned to the bottom right corner of the frame. Its left and top depend on the
    // size of the badge image and are not checked.
    EXPECT_EQ(indent + 48, images[1].rect.right);
    EXPECT_EQ(32, images[1].rect.bottom);

    const auto texts = DrawLog::Entries(DrawOp::String);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(L"Alice", texts[0].text);
    EXPECT_EQ(0xFF332211u, texts[0].color);
    // The left edge is 18 for the status column, 32 for the portrait column and 5 of padding, 55
    // in all, or 71 at depth 2. The name may run to the row's right edge, while the signature
    // stops 5 px short of it.
    EXPECT_EQ(xRect(indent + 55, 2, 300, 17), texts[0].rect);
    EXPECT_EQ(L"at lunch", texts[1].text);  // trimmed
    EXPECT_EQ(0xFF665544u, texts[1].color);
    EXPECT_EQ(xRect(indent + 55, 18, 300 - 5, 33), texts[1].rect);  // the right margin
    EXPECT_EQ(L"at lunch", std::wstring(row->m_richSignature.strSignature));
  }
}

TEST_F(BigRowTest, WithoutPortraitTheNameTakesItsPlaceAndGrayTextIsGrey) {
  CBigListItem* row = Row(0);
  row->SetDisplayName(L"Bob");
  Sign(row, L"away");
  row->SetGrayTextColor(1);
  const auto texts = Paint(row, DrawOp::String);
  ASSERT_EQ(2u, texts.size());
  // 4 + 14 + 5 = 23: without a portrait its 32 px column is dropped, not left blank.
  EXPECT_EQ(23, texts[0].rect.left);
  EXPECT_EQ(23, texts[1].rect.left);
  // The grey replaces both style colours, for the name as well as the signature.
  EXPECT_EQ(0xFF9D9D9Du, texts[0].color);
  EXPECT_EQ(0xFF9D9D9Du, texts[1].color);
  EXPECT_TRUE(Paint(row, DrawOp::FillEllipse).empty());
}

TEST_F(BigRowTest, BackgroundAndSeparatorFollowTheState) {
  struct Case {
    UINT state;
    int backgrounds;  // image width of the background, 0 for none
    bool separator;
  } cases[] = {{0, 0, true}, {SLIS_HOT, 8, false}, {SLIS_SELECTED, 8, false}, {SLIS_SELECTED | SLIS_HOT, 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Depth 2 and a top of 35 make it visible which parts follow the indent and which follow the
    // row's own position.
    CBigListItem* row = Row(2, RECT{0, 35, 300, 70});
    row->SetState(nullptr, c.state);
    xDC dc(320, 80);
    DrawLog::Start();
    RECT clip{0, 0, 320, 80};
    row->Draw(list, &dc, &clip);
    // The separator is a call of its own, but the row decides by its state whether a line is
    // drawn. Both calls run under one log so that one pass gives backgrounds and lines.
    row->DrawSeparator(&dc);
    DrawLog::Stop();
    const auto images = DrawLog::Entries(DrawOp::Image);
    if (c.backgrounds) {
      ASSERT_FALSE(images.empty());
      // The background starts at 0 although the row is at depth 2, so it ignores the indent.
      EXPECT_EQ(xRect(0, 35, 300, 70), images[0].rect);  // full width, the image's height
      EXPECT_EQ(8, images[0].imageWidth);
    } else {
      EXPECT_TRUE(images.empty());
    }
    const auto lines = DrawLog::Entries(DrawOp::Line);
    ASSERT_EQ(c.separator ? 1u : 0u, lines.size());
    if (c.separator) {
      EXPECT_EQ(0xFFEBEDEFu, lines[0].color);
      // The line is indented by the full depth, 16 x 2 = 32, whereas the contents of a row at
      // depth 2 move by only 16.
      EXPECT_EQ(32, lines[0].rect.left);  // 16 x depth
      // One pixel below the row's top of 35; the right end below is 4 px short of the row's 300.
      EXPECT_EQ(36, lines[0].rect.top);
      EXPECT_EQ(296, lines[0].rect.right);
    }
  }
}

TEST_F(BigRowTest, RichSignatureIconAndItsHoverArea) {
  const std::wstring icon = MakeTwoStateIcon();
  CBigListItem* row = Row(0);
  row->SetDisplayName(L"C");
  // A signature of blanks is trimmed to nothing, which leaves the icon alone on line two.
  Sign(row, L"  ", 1, icon.c_str());
  auto images = Paint(row, DrawOp::Image);
  ASSERT_EQ(1u, images.size());
  // Line two {18, 33} is lower than the icon: it takes the line's height,
  // 5 px in, and is the whole hover area.
  EXPECT_EQ(xRect(23, 18, 41, 33), images[0].rect);
  // Draw stores this rectangle and the mouse code relies on it, so the area is only as fresh as
  // the last paint.
  EXPECT_EQ((RECT{23, 18, 41, 33}), row->m_richSignatureIconRect);
  // The source is the left 18 px of the file, the state without hover. The 18 px height is
  // squeezed into the 15 px of the line.
  EXPECT_EQ(xRect(0, 0, 18, 18), images[0].extent);

  // With a text the icon and text form one area to the line's right edge;
  // hovered, the right half is drawn under the left.
  Sign(row, L"reading", 1, icon.c_str());
  // Set directly to get the hovered drawing without sending a mouse message.
  row->m_overRichSignatureIcon = 1;
  images = Paint(row, DrawOp::Image);
  ASSERT_EQ(2u, images.size());
  EXPECT_EQ(xRect(18, 0, 36, 18), images[0].extent);
  EXPECT_EQ(xRect(0, 0, 18, 18), images[1].extent);
  // 300 less the 5 px right margin. With a text the area runs from the icon at 23 to 295, not just
  // over the icon.
  EXPECT_EQ(295, row->m_richSignatureIconRect.right);
  const auto texts = DrawLog::Entries(DrawOp::String);
  ASSERT_EQ(2u, texts.size());
  // The text starts after the icon's 18 px, at 41, with no further gap.
  EXPECT_EQ(23 + 18, texts[1].rect.left);

  // Kind 0 draws no icon and leaves no area.
  Sign(row, L"reading", 0, icon.c_str());
  EXPECT_TRUE(Paint(row, DrawOp::Image).empty());
  const POINT inside{30, 25};
  // The point lies inside the area left by the paint before, 23 to 295 by 18 to 33, so it would
  // still hit if the paint of kind 0 had not cleared the rectangle.
  EXPECT_FALSE(row->HitTestRichSignatureIcon(list, &inside));
}

TEST_F(BigRowTest, CheckBoxStripMovesTheStatusIconAndPortraitWithIt) {
  // Read by the row through its owner when it lays itself out, so it has to be set before the
  // paint.
  list->checkBoxes = true;
  CBigListItem* row = Row(0);
  row->SetPortrait(kPortrait, 0);
  row->SetNameImage(L"status\\online.png", L"Online");
  row->SetNameImageClickable(1);
  row->SetCheckState(list, 1, VARIANT_FALSE, VARIANT_FALSE);
  const auto images = Paint(row, DrawOp::Image);
  ASSERT_GE(images.size(), 3u);  // check box, status icon, frame
  xImage* strip = GetSkinImage(L"common\\checkbox.png", TRUE);
  ASSERT_TRUE(strip);
  // The strip holds 12 pictures side by side, so one box is a twelfth of its width.
  const LONG box = static_cast<LONG>(strip->GetWidth() / 12);
  EXPECT_EQ(2, images[0].rect.left);
  EXPECT_EQ(4 * box, images[0].extent.left);  // checked, not hot
  // The box has 2 px on both sides and the usual 4 px of the status icon follow. A box of 13 px,
  // for example, would put the icon at 2 + 13 + 2 + 4 = 21.
  const LONG statusLeft = 2 + box + 2 + 4;
  EXPECT_EQ(statusLeft, images[1].rect.left);
  RECT status{};
  // The rectangles used for hit testing have to agree with the places found in the draw log, or
  // clicks would land beside what is seen.
  row->GetStatusIconRect(list, &status);
  EXPECT_EQ(statusLeft, status.left);
  EXPECT_EQ(statusLeft + 14, status.right);
  RECT portrait{};
  row->GetPortraitRect(list, &portrait);
  EXPECT_EQ(images[2].rect.left, portrait.left);
  EXPECT_EQ(images[2].rect.right, portrait.right);
  // No click on the box: the row's check state stays.
  BOOL handled = FALSE;
  // The point 3, 17 is on the drawn box, which starts at x 2. The row leaves its state at 1,
  // whereas a group header toggles on such a press.
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 3, 17, &handled);
  int state = -1;
  row->GetCheckState(&state);
  EXPECT_EQ(1, state);
}

TEST_F(BigRowTest, MouseOverPortraitAndStatusIcon) {
  CBigListItem* row = Row(1, RECT{0, 35, 300, 70});
  row->SetPortrait(kPortrait, 0);
  row->SetNameImage(L"status\\online.png", L"Online");
  BOOL handled = FALSE;
  // Portrait column 18..48 (row coordinates), status icon 4..18.
  ASSERT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONUP, 0, 30, 17, &handled));
  ASSERT_EQ(S_OK, row->OnMouseEvent(list, WM_MOUSEHOVER, 0, 30, 17, &handled));
  EXPECT_TRUE(handled);
  // The button release and the hover both report the portrait through the same notification, which
  // makes two.
  ASSERT_EQ(2, parent->Count(SLVN_PORTRAIT_HOVER));
  EXPECT_EQ(static_cast<ISuperListItem*>(row), parent->notes[0].item.item);
  // Mouse points are in row coordinates, but the reported rectangle is not: it adds the parent
  // row's 35 px to the row's own top of 35.
  EXPECT_EQ(35 + 35, parent->notes[0].item.rect.top);  // below its parent row
  EXPECT_EQ(18, parent->notes[0].item.rect.left);

  // A status icon that is not clickable takes no click.
  row->OnMouseEvent(list, WM_LBUTTONUP, 0, 8, 17, &handled);
  EXPECT_EQ(0, parent->Count(SLVN_NOTIFY_MOUSE_CLICK));
  // From here the same release at the same point counts as a click, so this flag alone decides it.
  row->SetNameImageClickable(1);
  row->OnMouseEvent(list, WM_LBUTTONUP, 0, 8, 17, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(1, parent->Count(SLVN_NOTIFY_MOUSE_CLICK));
  // Cleared so that the TRUE below can only come from the cursor message.
  handled = FALSE;
  row->OnMouseEvent(list, WM_SETCURSOR, 0, 8, 17, &handled);
  EXPECT_TRUE(handled);

  // Entering and leaving the status icon repaint once each.
  list->commands.clear();
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 8, 17, &handled);
  // Still inside the icon's 4 to 18, so this move must not ask for another repaint.
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 9, 17, &handled);
  EXPECT_EQ(1, row->m_overNameImage);
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 100, 17, &handled);
  EXPECT_EQ(0, row->m_overNameImage);
  EXPECT_EQ((std::vector<LONG>{255, 255}), list->commands);
}

TEST_F(BigRowTest, SetCursorOverRichIconHoversUntilMouseLeaves) {
  const std::wstring icon = MakeTwoStateIcon();
  CBigListItem* row = Row(0);
  Sign(row, L"", 1, icon.c_str());
  // The paint fills the icon's rectangle. Without it the rectangle would be empty and no point
  // could hit.
  Paint(row, DrawOp::Image);
  const RECT r = row->m_richSignatureIconRect;
  ASSERT_FALSE(IsRectEmpty(&r));
  BOOL handled = FALSE;
  // The cursor message itself switches the hover on; no mouse move is sent first.
  row->OnMouseEvent(list, WM_SETCURSOR, 0, r.left + 1, r.top + 1, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(1, row->m_overRichSignatureIcon);
  row->OnMouseEvent(list, WM_MOUSELEAVE, 0, 0, 0, &handled);
  EXPECT_EQ(0, row->m_overRichSignatureIcon);
  EXPECT_EQ((std::vector<LONG>{255, 255}), list->commands);
  row->OnMouseEvent(list, WM_MOUSELEAVE, 0, 0, 0, &handled);
  EXPECT_EQ(2u, list->commands.size());  // nothing left to clear
}

TEST_F(BigRowTest, OperationIconHoverAndPressNotifyOnly) {
  CBigListItem* row = Row(0);
  row->SetDisplayName(L"D");
  CContactNtyIcons icons;
  ContactNtyIconInfo op;
  op.m_name = 4;
  // Both sizes name the same image, so the check does not depend on which one the row picks.
  op.m_bigIcon = L"common\\app_add.png";
  op.m_smallIcon = L"common\\app_add.png";
  op.m_iconType = 0;
  icons.push_back(op);
  // Type 0 puts the record into the row's first icon list, which is the one read below.
  row->SetNotifyIconLists(&icons);
  Paint(row, DrawOp::Image);
  ASSERT_EQ(1u, row->m_notifyIcons1.size());
  // The place is known only after a paint, as Draw writes it into the row's own copy of the
  // record.
  const RECT r = row->m_notifyIcons1[0].m_rcDraw;
  ASSERT_FALSE(IsRectEmpty(&r));
  EXPECT_LE(r.bottom, 17);  // on line one
  BOOL handled = FALSE;
  row->OnMouseEvent(list, WM_MOUSEHOVER, 0, r.left + 1, r.top + 1, &handled);
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, r.left + 1, r.top + 1, &handled);
  // Exactly one notification for the hover and one for the press, in that order, and nothing else.
  ASSERT_EQ(2u, parent->notes.size());
  EXPECT_EQ(SLVN_OPERATION_HOVER, parent->notes[0].name);
  EXPECT_EQ(SLVN_OPERATION_CLICK, parent->notes[1].name);
  EXPECT_EQ(r.left, parent->notes[1].item.rect.left);
}

TEST_F(BigRowTest, HitTestPartNamesTheRowOrTheStatusIcon) {
  CBigListItem* row = Row(0, RECT{0, 70, 300, 105});
  row->SetPortrait(kPortrait, 0);
  TOOLINFOW info{};
  INT_PTR part = 0;
  // The hit test takes list coordinates: y 80 is 10 px into a row that starts at 70. OnMouseEvent
  // takes points relative to the row instead.
  const POINT onName{100, 80};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onName, &info, &part));
  // The part value is the row's address as an ISuperListItem. The cast matters, since another base
  // of the same object can have a different address.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(row)), part);
  // The tip's text is not filled in by the hit test; it is fetched later through GetTipText with
  // the part value.
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  EXPECT_EQ((RECT{50, 70, 300, 105}), info.rect);  // past the portrait, 2 px

  // The status icon answers its own part, so its tip shows.
  TOOLINFOW statusInfo{};
  // A value that is neither the row nor likely as an answer, to show that the call wrote the part.
  INT_PTR statusPart = 42;
  const POINT onStatus{10, 80};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onStatus, &statusInfo, &statusPart));
  EXPECT_NE(42, statusPart);
  EXPECT_NE(part, statusPart);
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, statusInfo.lpszText);
  EXPECT_EQ((RECT{4, 70, 18, 105}), statusInfo.rect);
  // Set after the hit test, yet found by the tip below: the text is looked up when it is asked
  // for.
  row->SetNameImage(L"status\\online.png", L"Online");
  CComBSTR statusTip;
  ASSERT_EQ(S_OK, row->GetTipText(list, statusPart, &statusTip));
  EXPECT_EQ(std::wstring(L"Online"), std::wstring(statusTip.m_str));
  EXPECT_EQ(E_QZ_INVALIDARG, row->HitTestPart(list, nullptr, &info, &part));

  // The part that stands for the row itself answers with the signature, not with the name.
  Sign(row, L"hello");
  CComBSTR tip;
  ASSERT_EQ(S_OK, row->GetTipText(list, part, &tip));
  EXPECT_EQ(std::wstring(L"hello"), std::wstring(tip.m_str));
}

// A big row whose editor is handed in by the test.
class RenameRow : public CBigListItem {
 public:
  // Borrowed from the test and not released here. While it is null, creating the editor fails.
  IUIComponent* editor = nullptr;
  HRESULT CreateRenameEdit(int, IUIComponent*, IUIComponent** edit) override {
    *edit = editor;
    if (!editor) return E_FAIL;
    // The caller gets a reference of its own, which the test gives back through the pointer
    // returned by BeginRename.
    editor->AddRef();
    return S_OK;
  }
};

TEST_F(BigRowTest, RenameEditorSitsPastThePortraitAndItsFailureIsReturned) {
  auto* raw = new RenameRow;
  // The object starts without a reference for the test, so one is added by hand and then handed to
  // the smart pointer below.
  raw->InternalAddRef();
  CComPtr<ISuperListItem> row;
  row.Attach(static_cast<ISuperListItem*>(raw));
  RECT r{0, 0, 300, 35};
  row->SetRect(&r);
  raw->SetPortrait(kPortrait, 0);
  raw->SetDisplayName(L"Eve");
  IUIComponent* opened = nullptr;
  EXPECT_EQ(E_FAIL, row->BeginRename(0, list, &opened));
  auto* edit = itemtest::NewComponent<itemtest::PlainComponent>();
  raw->editor = edit;
  ASSERT_EQ(S_OK, row->BeginRename(0, list, &opened));
  using Prop = std::pair<LONG, std::wstring>;
  // Left is 4 + 14 + 32 = 50 and the width 300 - 50 - 5 = 245. An editor 16 px high is centred in
  // the 35 px row at (35 - 16) / 2 = 9. The list is compared in order, so Visible has to come
  // last.
  EXPECT_EQ((std::vector<Prop>{{50, L"Left"}, {9, L"Top"}, {245, L"Width"}, {16, L"Height"}, {-999, L"Caption"},
                               {1, L"Visible"}}),
            edit->props);
  EXPECT_EQ((std::vector<LONG>{155}), edit->commands);  // all text selected
  // Gives back the reference added in CreateRenameEdit; the one from NewComponent is released two
  // lines further down.
  opened->Release();
  raw->editor = nullptr;
  edit->Release();
}

// Paints a few rows into an xDC for a person to look at (big_rows.png).
TEST_F(BigRowTest, PaintsAPictureOfBigRows) {
  xDC dc(260, 4 * 35);
  {
    xGraphics g(&dc);
    // A white ground first, since the rows without a state draw no background of their own.
    g.FillRectangle(xBrushSolid(0xFFFFFFFFu), xRect(0, 0, 260, 4 * 35));
  }
  const std::wstring icon = MakeTwoStateIcon();
  struct Contact {
    LPCWSTR name, signature, portrait, badge;
    UINT state;
    int gray;
  } contacts[] = {
      {L"Alice Zhang", L"Out for lunch, back at two", L"portrait\\contact_1.png", L"status\\online_badge.png", 0, 0},
      {L"Bob Li", L"In a meeting", L"portrait\\contact_2.png", L"status\\busy_badge.png", SLIS_HOT, 0},
      {L"Carol Wang", L"Travelling this week with a very long signature", L"portrait\\contact_3.png",
       L"status\\away_badge.png", SLIS_SELECTED, 0},
      {L"Dave Chen", L"", L"portrait\\offline.png", L"status\\offline_badge.png", 0, 1},
  };
  RECT clip{0, 0, 260, 4 * 35};
  LONG top = 0;
  for (const Contact& c : contacts) {
    // Draw uses the row's own rectangle as it stands, so the rows stack by their tops even though
    // each hangs under a separate parent. Depth 1 keeps them without indent.
    CBigListItem* row = Row(1, RECT{0, top, 260, top + 35});
    row->SetDisplayName(c.name);
    // The grey contact gets kind 0, so it is the one row without a signature icon.
    Sign(row, c.signature, c.gray ? 0 : 1, icon.c_str());
    row->SetPortrait(c.portrait, 0);
    row->SetStatusImagePath(c.badge);
    row->SetNameImage(L"status\\online.png", L"");
    row->SetNameImageClickable(1);
    row->SetGrayTextColor(c.gray);
    row->SetState(nullptr, c.state);
    EXPECT_EQ(S_OK, row->Draw(list, &dc, &clip));
    row->DrawSeparator(&dc);
    top += 35;
  }
  const std::string path = std::string(QZ_BINARY_DIR) + "/big_rows.png";
  cairo_surface_flush(dc.GetSurface());
  // Only success of the drawing and of the writing is checked; how the rows look is left to the
  // viewer.
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(dc.GetSurface(), path.c_str()));
}

}  // namespace
