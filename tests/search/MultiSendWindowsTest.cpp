// The two multi-send windows: styles and properties, adding and clearing,
// the plus window's height rule and arrows, removal by the user with its
// notice, portrait clicks on the bus, drops, the plain window's scrolling
// and menu.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "search/MultiSendContactsPlusWindow.h"
#include "search/MultiSendContactsWindow.h"
#include "ui/XParamXml.h"

namespace {

using searchtest::BusListener;
using searchtest::Message;

// Tags the value as VT_UI4 by hand, so that numbers beyond the range of LONG stay unsigned.
// 0xFFFFFFFF would otherwise have to go in as a signed -1.
_variant_t UInt(UINT value) {
  _variant_t v;
  v.vt = VT_UI4;
  v.ulVal = value;
  return v;
}

// A drag object of a foreign type, used to show that a drop target refuses it. It lives on the
// test's stack, so its reference counts are constants and Release deletes nothing.
class OtherData : public IUIDragDataObject {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Hands out a freshly allocated BSTR, which by COM convention the caller frees.
  HRESULT GetType(BSTR* out) override {
    *out = SysAllocString(L"QzUI.DDT.File");
    return S_OK;
  }
  HRESULT GetData(LONGLONG* out) override {
    *out = 0;
    return S_OK;
  }
};

class MultiSendWindowsTest : public searchtest::SearchTest {
 protected:
  // The height of 100 is only what creation asks for; the window then sizes itself to its rows and
  // is 0 high while empty. `extra` can add properties to the creation bag.
  CMultiSendContactsPlusWindow* Plus(LONG width = 200,
                                     const std::function<void(uitest::Bag&)>& extra = nullptr) {
    return Make<CMultiSendContactsPlusWindow>(L"MultiSendContactsPlusWindow", 10, 10, width, 100, 0, extra);
  }
  CMultiSendContactsWindow* Plain(LONG width = 200, LONG height = 60) {
    return Make<CMultiSendContactsWindow>(L"MultiSendContactsWindow", 10, 200, width, height, 0);
  }
  // Adds n contacts "Nick<i>" / "uid<i>" with a portrait through the bag of
  // `command`.
  HRESULT AddMany(IUIComponent* w, LONG command, int n, int first = 0) {
    // Builds one XML item per contact, numbered from `first`, so that repeated calls can go on
    // without reusing an id: 3 contacts from 1 and then 6 from 4 give uid1 to uid9.
    std::wstring xml = L"<r>";
    for (int i = first; i < first + n; ++i)
      xml += L"<item><contactNickName>Nick" + std::to_wstring(i) + L"</contactNickName><contactUid>uid" +
             std::to_wstring(i) + L"</contactUid><portraitFile>portrait\\contact_2_small.png</portraitFile></item>";
    xml += L"</r>";
    uitest::Bag bag;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(S_OK, FromXmlTextEx(bag, xml.c_str()));
    return Run(w, command, bag.get());
  }
  static LONG Height(IUIComponent* w) {
    RECT r{};
    ::GetWindowRect(w->GetHWND(), &r);
    return r.bottom - r.top;
  }
  // The heights posted with 2064 since the last call.
  static std::vector<WPARAM> Posted(IUIComponent* w) {
    // Takes only message 2064 of this window out of the queue and leaves the rest. Since it
    // removes what it reads, a call before an action also serves to discard older posts.
    std::vector<WPARAM> out;
    MSG msg{};
    while (::PeekMessageW(&msg, w->GetHWND(), 2064, 2064, PM_REMOVE)) out.push_back(msg.wParam);
    return out;
  }
  // Dispatches straight to the window's event point. `info` is on the stack and travels as a
  // pointer, which works because the dispatch returns before it goes out of scope.
  static void Command(IUIComponent* w, LPCWSTR id) {
    UICommandInfo info{0, nullptr, id};
    LRESULT r = 0;
    BOOL handled = FALSE;
    w->UIEventPoint()->DispatchEvent(nullptr, WM_COMMAND, w->GetHWND(), reinterpret_cast<WPARAM>(&info), 0, &r,
                                     &handled);
  }
  std::vector<std::wstring> Removed() const {
    std::vector<std::wstring> out;
    for (const auto& uid : removed_) out.push_back(uid);
    return out;
  }
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    // Collects the ids of removal notices for every test of this class. A test that sets its own
    // onMessage replaces this callback, and removed_ then stays empty.
    recorder_.onMessage = [this](const Message& m) {
      if (m.msg == WM_NOTIFY && m.code == MULTISEND_NOTIFY_REMOVED)
        removed_.push_back(reinterpret_cast<const RemoveNotifyInfo*>(m.lParam)->contactUid.GetString());
    };
  }
  // Ids in the order their notices came, copied as text while each notice was being handled.
  std::vector<std::wstring> removed_;
};

TEST_F(MultiSendWindowsTest, StylesAndProperties) {
  auto* plus = Plus();
  auto* plain = Plain();
  EXPECT_EQ(::GetWindowLongW(plus->GetHWND(), GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(::GetWindowLongW(plain->GetHWND(), GWL_STYLE) & WS_VSCROLL, 0);  // hidden while all fits
  // Thirty chips need more rows than the 60 pixels of height can show, so the scroll bar's style
  // bit must appear at run time.
  AddMany(plain, 36, 30);
  EXPECT_NE(::GetWindowLongW(plain->GetHWND(), GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_NE(::GetWindowLongW(plus->GetHWND(), GWL_STYLE) & WS_CHILD, 0);
  _variant_t v;
  EXPECT_EQ(S_OK, plus->GetProperty(L"MaxLineCount", &v));
  EXPECT_EQ(v.vt, VT_INT);
  EXPECT_EQ(v.intVal, 2);
  EXPECT_EQ(S_OK, plus->GetProperty(L"ItemHeight", &v));
  EXPECT_EQ(v.vt, VT_UINT);
  EXPECT_EQ(v.uintVal, 22u);
  // A fresh variant, because `v` still holds the last answer. The plain window accepts the name
  // with S_OK but writes no value.
  _variant_t nothing;
  EXPECT_EQ(S_OK, plain->GetProperty(L"PortraitWidth", &nothing));
  EXPECT_EQ(nothing.vt, VT_EMPTY);
  EXPECT_EQ(plus->Box().Indent(), 18u);
  EXPECT_EQ(plain->Box().Indent(), 16u);
  EXPECT_EQ(plain->Box().RowHeight(), 16u);

  // Metrics given at creation reach the box; a style text gives the style.
  auto* custom = Plus(200, [](uitest::Bag& b) {
    // A portrait width of 20 gives an indent of 22, two pixels more than the width.
    b.Set(L"ItemHeight", _variant_t(30L)).Set(L"PortraitWidth", _variant_t(20L));
    b.Set(L"WindowStyle", _variant_t(L"WS_CHILD|WS_VISIBLE"));
  });
  EXPECT_EQ(custom->Box().RowHeight(), 30u);
  EXPECT_EQ(custom->Box().Indent(), 22u);
}

TEST_F(MultiSendWindowsTest, ThePlusWindowGrowsToItsRowsUpToTheMaximum) {
  auto* w = Plus();
  EXPECT_EQ(Height(w), 0);  // no rows
  // Drops whatever was posted during creation, so that the checks below see only the heights
  // caused by adding.
  Posted(w);
  uitest::Bag one;
  one.Set(L"contactNickName", _variant_t(L"Nick0")).Set(L"contactUid", _variant_t(L"uid0"));
  one.Set(L"portraitFile", _variant_t(L"portrait\\contact_2_small.png"));
  EXPECT_EQ(S_OK, Run(w, 842, one.get()));
  // One row takes the item height of 22 plus 1.
  EXPECT_EQ(Height(w), 23);
  EXPECT_EQ(Posted(w), std::vector<WPARAM>{23});
  EXPECT_EQ(S_OK, AddMany(w, 843, 3, 1));
  // At a width of 200 two chips fit in a row, so four contacts make two rows and the ten after the
  // next call make five.
  EXPECT_EQ(w->Box().GetRowCount(), 2);
  EXPECT_EQ(Height(w), 45);  // capped: one less than 2 x 23
  EXPECT_EQ(Posted(w), std::vector<WPARAM>{45});
  AddMany(w, 843, 6, 4);
  EXPECT_EQ(w->Box().GetRowCount(), 5);
  EXPECT_EQ(Height(w), 45);
  EXPECT_TRUE(Posted(w).empty());  // no change, nothing posted
  // Both arrows show at the right edge.
  int arrows = 0;
  for (const auto& e : PaintLog(w))
    if (e.op == qz::draw::DrawOp::Image && e.rect.left >= 200 - 13) ++arrows;
  EXPECT_GE(arrows, 2);

  // 842 needs a bag, while 843 and 844 accept null. The code expected is not E_INVALIDARG, which
  // is 0x80070057.
  EXPECT_EQ(static_cast<HRESULT>(0x80030057), Run(w, 842, nullptr));
  EXPECT_EQ(S_OK, Run(w, 843, nullptr));
  EXPECT_EQ(S_OK, Run(w, 844, nullptr));  // cleared without a notice
  EXPECT_TRUE(w->Box().Cells().empty());
  EXPECT_TRUE(removed_.empty());
}

TEST_F(MultiSendWindowsTest, ThePlusWindowsArrowsScrollByRows) {
  auto* w = Plus();
  AddMany(w, 843, 10);  // five rows, two shown
  // Each arrow is 13 wide and 9 high at the right edge. The lower one is measured from the capped
  // window height of 45, so it covers y 36 to 44 and the clicks at y 40 hit it.
  const RECT up{200 - 13, 0, 200, 9};
  const RECT down{200 - 13, 45 - 9, 200, 45};
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, up.left + 3, 3);
  Send(w, WM_LBUTTONUP, 0, up.left + 3, 3);  // already at the top
  EXPECT_EQ(w->FirstVisibleRow(), 0);
  // One click more than there are rows to scroll: five rows less two shown leaves three steps, and
  // the fourth click must change nothing.
  for (int i = 0; i < 4; ++i) {
    Send(w, WM_LBUTTONDOWN, MK_LBUTTON, down.left + 3, 40);
    Send(w, WM_LBUTTONUP, 0, down.left + 3, 40);
  }
  EXPECT_EQ(w->FirstVisibleRow(), 3);  // rows - MaxLineCount
  EXPECT_EQ(w->DownArrowState(), CMultiSendContactsPlusWindow::kCannotScroll);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, up.left + 3, 3);
  Send(w, WM_LBUTTONUP, 0, up.left + 3, 3);
  EXPECT_EQ(w->FirstVisibleRow(), 2);
  // Removing contacts until every row fits shows no empty rows below.
  for (int i = 0; i < 7; ++i) ::SendMessageW(w->GetHWND(), WM_KEYDOWN, VK_DELETE, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(removed_.size(), 0u);  // the filter sees posted keys, not sent ones
  // Seven of ten contacts go, which leaves three in two rows. Both rows fit, so the first visible
  // row has to fall back from 2 to 0.
  for (int i = 0; i < 7; ++i) ::PostMessageW(w->GetHWND(), WM_KEYDOWN, VK_DELETE, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(removed_.size(), 7u);
  EXPECT_EQ(w->Box().GetRowCount(), 2);
  EXPECT_EQ(w->FirstVisibleRow(), 0);
  EXPECT_EQ(w->UpArrowState(), CMultiSendContactsPlusWindow::kCannotScroll);
}

TEST_F(MultiSendWindowsTest, ThePlusWindowsCloseButtonRemovesTheHoveredChip) {
  auto* w = Plus(400);
  AddMany(w, 843, 3);
  auto bus = BusListener::Make({kIconDownMessage});
  const RECT r1 = w->Box().Cells()[1].rect;
  const POINT close{r1.right - 5, r1.top + 11};
  // The pointer has to move onto the chip first, since the close button belongs to the hovered
  // chip.
  Send(w, WM_MOUSEMOVE, 0, close.x, close.y);
  ASSERT_TRUE(w->Box().IsHovered());
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, close.x, close.y);
  Send(w, WM_LBUTTONUP, 0, close.x, close.y);
  // Runs queued messages before the checks, so that a portrait message wrongly sent by this click
  // would be heard.
  qz::win::PumpMessages();
  EXPECT_EQ(Removed(), std::vector<std::wstring>{L"uid1"});
  EXPECT_TRUE(bus->heard.empty());
  EXPECT_EQ(w->Box().SelectedIndex(), 0);
  ASSERT_EQ(w->Box().Cells().size(), 2u);

  // A click in the portrait area announces it; further right only selects.
  const RECT r = w->Box().Cells()[1].rect;
  // After the removal this cell is uid2. An offset of 25 lies past the indent of 18, while the 17
  // used below is the last pixel inside it.
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, r.left + 25, r.top + 5);
  Send(w, WM_LBUTTONUP, 0, r.left + 25, r.top + 5);
  qz::win::PumpMessages();
  EXPECT_TRUE(bus->heard.empty());
  EXPECT_EQ(w->Box().SelectedIndex(), 1);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, r.left + 17, r.top + 5);
  Send(w, WM_LBUTTONUP, 0, r.left + 17, r.top + 5);
  qz::win::PumpMessages();
  ASSERT_EQ(bus->heard.size(), 1u);
  EXPECT_EQ(bus->heard[0].Text(L"IconDownUID"), L"uid2");
  // The bus carries the portrait's rectangle in screen coordinates, so the chip's client corner is
  // converted before comparing. Its right side is the left plus the indent of 18.
  POINT origin{r.left, r.top};
  ::ClientToScreen(w->GetHWND(), &origin);
  EXPECT_EQ(bus->heard[0].Long(L"PortraitLeft"), origin.x);
  EXPECT_EQ(bus->heard[0].Long(L"PortraitTop"), origin.y);
  EXPECT_EQ(bus->heard[0].Long(L"PortraitRight"), origin.x + 18);

  // "DelContact" removes the hovered chip here.
  Send(w, WM_MOUSEMOVE, 0, w->Box().Cells()[0].rect.left + 2, 5);
  // The pointer is on chip 0 while chip 1 is selected, so the removal of uid0 proves that hovering
  // decides and not the selection.
  Command(w, L"DelContact");
  EXPECT_EQ(Removed(), (std::vector<std::wstring>{L"uid1", L"uid0"}));
}

TEST_F(MultiSendWindowsTest, DropsOfContactsArePassedOnAndOthersRefused) {
  // A braced list is evaluated from left to right, so the plus window is created first and is the
  // one found in owned_[0] below.
  for (IUIComponent* w : {static_cast<IUIComponent*>(Plus()), static_cast<IUIComponent*>(Plain())}) {
    recorder_.messages.clear();
    AddMany(w, w == static_cast<IUIComponent*>(owned_[0]) ? 843 : 36, 1);  // the plus window needs a row
    const auto drop = qz::ui::SimulateDrop(w->GetHWND(), POINT{5, 5}, kMultiSendDropType, 42);
    EXPECT_EQ(drop.hr, S_OK);
    EXPECT_EQ(recorder_.Codes(WM_NOTIFY), std::vector<WORD>{1});
    OtherData other;
    IUIDropTarget* target = nullptr;
    // A successful QueryInterface adds a reference, which the Release below gives back.
    ASSERT_EQ(S_OK, w->QueryInterface(IID_UIDropTarget, reinterpret_cast<void**>(&target)));
    EXPECT_EQ(E_FAIL, target->OnDrop(&other, 0, 0));
    EXPECT_EQ(static_cast<HRESULT>(0x80030057), target->OnDrop(nullptr, 0, 0));
    EXPECT_EQ(static_cast<HRESULT>(0x80030057), target->HitTestPoint(0, 0, nullptr));
    target->Release();
    // Still the one notice of the accepted drop: neither the foreign object nor the null one told
    // the parent anything.
    EXPECT_EQ(recorder_.Codes(WM_NOTIFY).size(), 1u);
  }
}

TEST_F(MultiSendWindowsTest, ThePlainWindowScrollsByItsOriginAndOffersAMenuOnChips) {
  auto* w = Plain(120, 40);
  EXPECT_EQ(S_OK, AddMany(w, 36, 8));
  const int rows = w->Box().GetRowCount();
  // The scrolling checks need rows that do not fit into the 40 pixels of height.
  ASSERT_GE(rows, 3);
  const LONG top1 = w->Box().Cells().back().rect.top;
  ::SendMessageW(w->GetHWND(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // The position counts lines, not pixels. A line moves the chips by 21 although rows are 17
  // apart, so after one line the first row is at -21 and the second at -4.
  EXPECT_EQ(w->ScrollPosition(), 1);
  EXPECT_EQ(w->Box().Cells().back().rect.top, top1 - 21);  // PortraitHeight + 5
  EXPECT_EQ(w->Box().Cells()[0].rect.top, -21);
  // Rows lie PortraitHeight + 1 apart.
  for (const auto& c : w->Box().Cells())
    if (c.rect.left == 0 && c.rect.top != -21) {
      EXPECT_EQ(c.rect.top, -21 + 17);
      break;
    }
  ::SendMessageW(w->GetHWND(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(w->Box().Cells()[0].rect.top, 0);

  // A right click beside the chips shows no menu; on a chip it selects
  // first.
  Send(w, WM_RBUTTONDOWN, MK_RBUTTON, 118, 38);
  EXPECT_FALSE(w->MenuShown());
  const RECT r1 = w->Box().Cells()[1].rect;
  Send(w, WM_RBUTTONDOWN, MK_RBUTTON, r1.left + 20, r1.top + 3);
  EXPECT_EQ(w->Box().SelectedIndex(), 1);
  EXPECT_TRUE(w->MenuShown());
  // "DelContact" removes the selected contact here.
  Send(w, WM_MOUSEMOVE, 0, w->Box().Cells()[0].rect.left + 2, 3);
  // Chip 0 is hovered but chip 1 is selected, and uid1 goes. This is the reverse of the plus
  // window, where the hovered chip is removed.
  Command(w, L"DelContact");
  EXPECT_EQ(Removed(), std::vector<std::wstring>{L"uid1"});

  // A click in the portrait area sends the id alone.
  auto bus = BusListener::Make({kIconDownMessage});
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 3, 3);
  qz::win::PumpMessages();
  ASSERT_EQ(bus->heard.size(), 1u);
  EXPECT_EQ(bus->heard[0].Text(L"IconDownUID"), L"uid0");
  EXPECT_FALSE(bus->heard[0].Has(L"PortraitLeft"));
  EXPECT_EQ(S_OK, Run(w, 494, nullptr));
  EXPECT_TRUE(w->Box().Cells().empty());
  EXPECT_EQ(static_cast<HRESULT>(0x80030057), Run(w, 35, nullptr));
}

TEST_F(MultiSendWindowsTest, HugeRowHeightsNeitherWrapNorDivideByZero) {
  // The pitch is the row height plus 1. In 32 bits that sum would wrap to 0 and a division by it
  // would fail, so it has to be held in a wider type.
  auto* plus = Plus(200, [](uitest::Bag& b) { b.Set(L"ItemHeight", UInt(0xFFFFFFFFu)); });
  EXPECT_EQ(plus->Pitch(), 0x100000000ull);
  // Adding and resizing make the window work with the huge pitch. There is no value to compare:
  // the test passes this part by getting through it.
  AddMany(plus, 843, 2);
  ::SetWindowPos(plus->GetHWND(), nullptr, 0, 0, 200, 50, SWP_NOMOVE | SWP_NOZORDER);
  auto* zero = Plus(200, [](uitest::Bag& b) { b.Set(L"ItemHeight", _variant_t(0L)); });
  ::SetWindowPos(zero->GetHWND(), nullptr, 0, 0, 200, 50, SWP_NOMOVE | SWP_NOZORDER);
  auto* plain = Make<CMultiSendContactsWindow>(L"MultiSendContactsWindow", 10, 200, 200, 60, 0, [](uitest::Bag& b) {
    // The scroll pitch adds 5 to the portrait height, and 0xFFFFFFFB is the smallest height for
    // which that sum no longer fits in 32 bits.
    b.Set(L"PortraitHeight", UInt(0xFFFFFFFBu));
  });
  EXPECT_EQ(plain->ScrollPitch(), 0x100000000ull);
  // A pitch far larger than the window still counts as one row, not zero.
  EXPECT_EQ(plain->RowsThatFit(60), 1);
  auto* flat = Make<CMultiSendContactsWindow>(L"MultiSendContactsWindow", 10, 200, 200, 60, 0,
                                              [](uitest::Bag& b) { b.Set(L"PortraitHeight", _variant_t(0L)); });
  // With no portrait height the pitch is the bare 5, and 60 / 5 gives 12.
  EXPECT_EQ(flat->RowsThatFit(60), 12);
}

}  // namespace
