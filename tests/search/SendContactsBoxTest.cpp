// The selected-contacts box: chip widths and wrapping, the fit rule, the
// selection through layouts and removals, hover, clicks, arrow keys and the
// two looks.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "search/SendContactsBox.h"
#include "win/Gdi.h"
#include "win/OsVersion.h"

namespace {

MultiSendContactInfo Contact(int i, bool portrait = true) {
  MultiSendContactInfo c;
  c.contactNickName = CString((L"Nick" + std::to_wstring(i)).c_str());
  c.contactUid = CString((L"uid" + std::to_wstring(i)).c_str());
  if (portrait) c.portraitFile = L"portrait\\contact_1_small.png";
  return c;
}

std::vector<MultiSendContactInfo> Contacts(int n, bool portrait = true) {
  std::vector<MultiSendContactInfo> out;
  for (int i = 0; i < n; ++i) out.push_back(Contact(i, portrait));
  return out;
}

class SendContactsBoxTest : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    dc_ = ::CreateCompatibleDC(nullptr);
    // The plus window's settings.
    box_.SetCellMetrics(18, 22);
    box_.SetPortraitSize(16, 16);
    box_.SetShowCloseButtons(true);
    box_.SetOrigin(POINT{0, 0});
  }
  void TearDown() override {
    ::DeleteDC(dc_);
    qz::os::ResetVersion();
    searchtest::SearchTest::TearDown();
  }
  // The text width of a chip of `info` (indent + nick name + "; ").
  int TextWidth(const MultiSendContactInfo& info) { return box_.MeasureCell(dc_, SendContactCell{info, RECT{}}); }
  std::string Layout() const {
    std::string out;
    for (const auto& c : box_.Cells())
      out += std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + " ";
    return out;
  }

  HDC dc_ = nullptr;
  CSendContactsBox box_;
};

TEST_F(SendContactsBoxTest, ChipWidthsFollowTheCloseButtonAndPortraitRules) {
  const MultiSendContactInfo with = Contact(1), without = Contact(2, false);
  box_.InsertContact(dc_, 1000, with, false, 1);
  box_.InsertContact(dc_, 1000, without, false, 1);
  auto width = [&](size_t i) { return box_.Cells()[i].rect.right - box_.Cells()[i].rect.left; };
  EXPECT_EQ(width(0), TextWidth(with) + 16);
  EXPECT_EQ(width(1), TextWidth(without));
  EXPECT_EQ(box_.Cells()[1].rect.left, box_.Cells()[0].rect.right);
  box_.SetShowCloseButtons(false);
  box_.Layout(dc_, 1000, false, 1);
  EXPECT_EQ(width(0), TextWidth(with));
  EXPECT_EQ(width(1), TextWidth(without) - 16);
  EXPECT_EQ(box_.Cells()[0].rect.bottom - box_.Cells()[0].rect.top, 22);
}

TEST_F(SendContactsBoxTest, ChipsWrapLikeWordsAndAWideChipSitsAlone) {
  std::vector<MultiSendContactInfo> contacts = Contacts(5);
  const int w = TextWidth(contacts[0]) + 16;
  box_.InsertContacts(dc_, 2 * w + 5, contacts, false, 1);
  EXPECT_EQ(box_.GetRowCount(), 3);
  EXPECT_EQ(Layout(), "0,0 " + std::to_string(w) + ",0 0,23 " + std::to_string(w) + ",23 0,46 ");
  box_.SetOrigin(POINT{9, 9});
  box_.Layout(dc_, 10, false, 1);  // every chip wider than the row
  EXPECT_EQ(box_.GetRowCount(), 5);
  EXPECT_EQ(box_.Cells()[1].rect.left, 9);
  EXPECT_EQ(box_.Cells()[1].rect.top, 9 + 23);

  CSendContactsBox one;
  one.SetCellMetrics(18, 22);
  one.InsertContact(dc_, 5, Contact(7), false, 1);
  EXPECT_EQ(one.GetRowCount(), 1);
  EXPECT_EQ(one.Cells()[0].rect.left, 9);
  EXPECT_EQ(one.Cells()[0].rect.top, 9);
}

TEST_F(SendContactsBoxTest, FitGivesUpRoomForTheArrowsWhenTheRowsExceedTheMaximum) {
  std::vector<MultiSendContactInfo> contacts = Contacts(6);
  const int w = TextWidth(contacts[0]) + 16;
  box_.InsertContacts(dc_, 3 * w, contacts, true, 2);  // two rows of three fit
  EXPECT_EQ(box_.GetRowCount(), 2);
  box_.InsertContact(dc_, 3 * w, Contact(6), true, 2);  // three rows: narrower by 20, two a row
  EXPECT_EQ(box_.GetRowCount(), 4);
  EXPECT_EQ(box_.Cells()[2].rect.left, 0);
  EXPECT_EQ(box_.Cells()[2].rect.top, 23);
}

TEST_F(SendContactsBoxTest, TheSelectionFollowsItsContactThroughLayoutsAndRemovals) {
  box_.InsertContacts(dc_, 1000, Contacts(4), false, 1);
  EXPECT_EQ(box_.SelectedIndex(), 0);  // the first into an empty box
  std::vector<RECT> changed;
  box_.MoveSelection(VK_RIGHT, changed);
  box_.MoveSelection(VK_RIGHT, changed);
  EXPECT_EQ(box_.SelectedIndex(), 2);
  EXPECT_EQ(changed.size(), 4u);
  // Hover chip 0 (before the selected one) and remove it: the same contact
  // stays selected.
  const RECT r0 = box_.Cells()[0].rect;
  EXPECT_TRUE(box_.UpdateHover(POINT{r0.left + 1, r0.top + 1}));
  EXPECT_FALSE(box_.UpdateHover(POINT{r0.left + 2, r0.top + 1}));
  EXPECT_EQ(std::wstring(box_.RemoveHovered().GetString()), L"uid0");
  EXPECT_EQ(box_.SelectedIndex(), 1);
  EXPECT_EQ(std::wstring(box_.SelectedCell().info.contactUid.GetString()), L"uid2");
  EXPECT_TRUE(box_.IsHovered());  // the flag is kept
  EXPECT_TRUE(box_.RemoveHovered().IsEmpty());  // uid0 is gone
  box_.Layout(dc_, 1000, false, 1);
  EXPECT_TRUE(EqualRect(&box_.SelectedCell().rect, &box_.Cells()[1].rect));
  // Removing the last chip while selected selects chip 0.
  box_.MoveSelection(VK_RIGHT, changed);
  EXPECT_EQ(box_.SelectedIndex(), 2);
  EXPECT_EQ(std::wstring(box_.RemoveSelected().GetString()), L"uid3");
  EXPECT_EQ(box_.SelectedIndex(), 0);
  EXPECT_EQ(std::wstring(box_.RemoveSelected().GetString()), L"uid1");
  EXPECT_EQ(std::wstring(box_.SelectedCell().info.contactUid.GetString()), L"uid2");  // the next moved up
  EXPECT_EQ(std::wstring(box_.RemoveSelected().GetString()), L"uid2");
  EXPECT_EQ(box_.SelectedIndex(), -1);
  EXPECT_TRUE(box_.RemoveSelected().IsEmpty());
  box_.InsertContact(dc_, 1000, Contact(9), false, 1);
  EXPECT_EQ(box_.SelectedIndex(), 0);
  box_.Clear();
  EXPECT_EQ(box_.SelectedIndex(), -1);
  EXPECT_TRUE(box_.Cells().empty());
}

TEST_F(SendContactsBoxTest, ArrowKeysMoveAlongAndBetweenRows) {
  std::vector<MultiSendContactInfo> contacts = Contacts(5);
  const int w = TextWidth(contacts[0]) + 16;
  box_.InsertContacts(dc_, 2 * w, contacts, false, 1);  // rows: 0 1 / 2 3 / 4
  std::vector<RECT> changed;
  auto key = [&](UINT vk) {
    box_.MoveSelection(vk, changed);
    return box_.SelectedIndex();
  };
  EXPECT_EQ(key(VK_UP), 0);  // the first row has none above
  EXPECT_EQ(key(VK_LEFT), 0);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(key(VK_RIGHT), 1);
  EXPECT_EQ(key(VK_DOWN), 2);  // the first chip of the row below
  EXPECT_EQ(key(VK_DOWN), 4);
  EXPECT_EQ(key(VK_DOWN), 4);
  EXPECT_EQ(key(VK_RIGHT), 4);  // the last chip
  EXPECT_EQ(key(VK_UP), 2);
  EXPECT_EQ(key(VK_RETURN), 2);
  EXPECT_EQ(changed.size(), 8u);
}

TEST_F(SendContactsBoxTest, ClicksSelectReportThePortraitAreaAndTheCloseButton) {
  box_.InsertContacts(dc_, 1000, Contacts(3), false, 1);
  const RECT r1 = box_.Cells()[1].rect;
  std::vector<RECT> changed;
  CString uid;
  RECT portrait{};
  bool close = false;
  // In the portrait area: selects and names the chip.
  EXPECT_TRUE(box_.SelectAt(POINT{r1.left + 3, r1.top + 5}, changed, uid, portrait, close, true));
  EXPECT_EQ(box_.SelectedIndex(), 1);
  EXPECT_EQ(std::wstring(uid.GetString()), L"uid1");
  EXPECT_EQ(portrait.right - portrait.left, 18);
  EXPECT_FALSE(close);
  ASSERT_EQ(changed.size(), 2u);
  // Further right: selects only.
  const RECT r2 = box_.Cells()[2].rect;
  uid.Empty();
  changed.clear();
  EXPECT_TRUE(box_.SelectAt(POINT{r2.left + 25, r2.top + 5}, changed, uid, portrait, close, true));
  EXPECT_EQ(box_.SelectedIndex(), 2);
  EXPECT_TRUE(uid.IsEmpty());
  // The close button of the hovered chip 0: a close-hit, nothing else.
  const RECT r0 = box_.Cells()[0].rect;
  const POINT onClose{r0.right - 5, r0.top + 11};
  box_.UpdateHover(onClose);
  changed.clear();
  EXPECT_TRUE(box_.SelectAt(onClose, changed, uid, portrait, close, true));
  EXPECT_TRUE(close);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(box_.SelectedIndex(), 2);
  EXPECT_TRUE(uid.IsEmpty());
  // The form without close buttons selects there.
  EXPECT_TRUE(box_.SelectAt(onClose, changed, uid, portrait, true));
  EXPECT_EQ(box_.SelectedIndex(), 0);
}

TEST_F(SendContactsBoxTest, TheLooksDrawOnlyTheVisibleRows) {
  std::vector<MultiSendContactInfo> contacts = Contacts(6);
  const int w = TextWidth(contacts[0]) + 16;
  box_.InsertContacts(dc_, 2 * w, contacts, false, 1);  // three rows
  std::vector<RECT> changed;
  box_.MoveSelection(VK_DOWN, changed);  // chip 2, row 1
  box_.UpdateHover(POINT{box_.Cells()[3].rect.left + 1, 30});
  xDC dc(300, 100);
  xGraphics g(&dc);
  qz::draw::DrawLog::Start();
  box_.DrawChips(g, 2 * w, 22, 23);  // row 1 only: row 2 starts 23 below the offset
  qz::draw::DrawLog::Stop();
  std::vector<std::pair<std::wstring, ARGB>> texts;
  int backgrounds = 0;
  for (const auto& e : qz::draw::DrawLog::Entries()) {
    if (e.op == qz::draw::DrawOp::String) texts.emplace_back(e.text, e.color);
    if (e.op == qz::draw::DrawOp::Image && e.rect.Width() > 20) ++backgrounds;
  }
  using P = std::pair<std::wstring, ARGB>;
  EXPECT_EQ(texts, (std::vector<P>{{L"Nick2;", 0xFFFFFFFF}, {L"Nick3;", 0xFF000000}}));
  EXPECT_EQ(backgrounds, 2);  // the selected and the hovered chip

  // The flat look, before Vista: the text 3 pixels lower.
  qz::os::SetVersion(5, 1, 2600);
  qz::draw::DrawLog::Start();
  box_.DrawChipsFlat(g, 2 * w, 100, 0);
  qz::draw::DrawLog::Stop();
  int fills = 0;
  for (const auto& e : qz::draw::DrawLog::Entries()) {
    if (e.op == qz::draw::DrawOp::FillRect && e.color == CSendContactsBox::kFlatSelectedFill) {
      ++fills;
      EXPECT_EQ(e.rect.top, 23);
    }
    if (e.op == qz::draw::DrawOp::String && e.text == L"Nick0;") {
      EXPECT_EQ(e.rect.top, 3);
    }
  }
  EXPECT_EQ(fills, 1);
}

}  // namespace
