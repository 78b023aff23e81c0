// The rich tooltip: the width search and screen rule, and the tooltip
// driving a rich edit through its commands: fill, size, place, keep keys
// and focus away, and come and go with its owners.
#include "frame/RichTooltipHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DiDivo.h"
#include "frame/RichTooltipLayout.h"
#include "frame/XParamHelpers.h"
#include "platform/ui/UITestSupport.h"
#include "win/Pump.h"

namespace {

using uitest::Bag;
using uitest::New;

// ---- the layout alone ----------------------------------------------------------------

// Text of `length` characters, 7 px each, wrapped at the width; 16 px lines.
RichTooltipRequestFn WrappingText(int length, std::vector<int>* asked = nullptr) {
  // Rounds the line count up: 100 characters are 700 px, and at a width of 368 they need (700 +
  // 367) / 368 = 2 lines, or 32 px. At width 0 each character takes a line of its own, which also
  // avoids dividing by zero. The vector behind asked must outlive the returned function.
  return [length, asked](int width) {
    if (asked) asked->push_back(width);
    const int lines = width <= 0 ? length : (length * 7 + width - 1) / width;
    // The width reported is the width asked, even when the text is narrower, so the search has to
    // judge by the height alone.
    return SIZE{width, std::max(1, lines) * 16};
  };
}

TEST(RichTooltipLayoutTest, NarrowestWidthKeepingTheHeightOfTheMaximum) {
  struct Case {
    const char* what;
    int maxWidth;
    int length;
    int minWidth, maxWidthWanted;  // the window width found, within a pixel
    int height;
  };
  // Window sizes include a border of 2. For two lines, 700 / 2 = 350 px gives 352. With a maximum
  // of 120 the text takes 6 lines, which still hold down to 117 px, so 119 is the narrowest window
  // and 6 * 16 + 2 = 98 its height. Three characters need 21 px and are raised to the minimum of
  // 50, giving 52.
  const Case cases[] = {
      {"short text: the minimum width", 368, 3, 52, 52, 18},
      {"two lines at 368: just wide enough for two", 368, 100, 352, 353, 34},
      {"fits on one line at the maximum", 368, 50, 352, 353, 18},
      {"a narrower maximum", 120, 100, 119, 122, 98},
      {"no maximum: the minimum width, measured", 0, 3, 52, 52, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> asked;
    const SIZE size = SearchRichTooltipSize(c.maxWidth, {}, WrappingText(c.length, &asked));
    EXPECT_GE(size.cx, c.minWidth);
    EXPECT_LE(size.cx, c.maxWidthWanted);
    EXPECT_EQ(size.cy, c.height);
    // Every width asked is within the bounds, the first is the maximum, and
    // the search is logarithmic.
    ASSERT_FALSE(asked.empty());
    if (c.maxWidth > 0) {
      EXPECT_EQ(asked.front(), c.maxWidth);
      // Halving a range of 368 widths takes about nine rounds after the first, so 12 leaves a
      // little room while trying the widths one after another would fail.
      EXPECT_LE(asked.size(), 12u);
    }
    for (int w : asked) {
      EXPECT_GE(w, 0);
      // With a maximum of 0 the minimum width is what gets measured, so the upper limit is the
      // larger of the two.
      EXPECT_LE(w, std::max(c.maxWidth, RICH_TOOLTIP_MIN_WIDTH));
    }
  }
}

// One line of `textWidth` pixels, wrapped at the width asked: 16 px a line.
RichTooltipRequestFn LineOf(int textWidth, std::vector<int>* asked) {
  // Unlike WrappingText this takes the length in pixels, which makes the rounds easy to follow:
  // 150 px at width 100 need (150 + 99) / 100 = 2 lines. The 99 lines for width 0 only have to be
  // more than any height worth keeping.
  return [textWidth, asked](int width) {
    asked->push_back(width);
    const int lines = width >= textWidth ? 1 : width <= 0 ? 99 : (textWidth + width - 1) / width;
    return SIZE{width, lines * 16};
  };
}

// The search's rounds worked out by hand: the first round at the maximum
// only sets the height to keep (lo 0, hi the maximum); then each round that
// keeps it sets hi = w - 1 and each that does not lo = w + 1, w = (lo + hi) / 2,
// until lo meets hi.
TEST(RichTooltipLayoutTest, WidthsFollowTheSearchRoundByRound) {
  struct Case {
    const char* what;
    int maxWidth, textWidth;
    std::vector<int> rounds;
    SIZE window;
  };
  const Case cases[] = {
      // 368: keep 16. 184: 32, lo 185. 276: hi 275. 230: hi 229. 207: hi 206.
      // 195: 32, lo 196. 201: hi 200. 198: lo 199. 199: lo 200 = hi.
      {"200 px at the default maximum", 368, 200, {368, 184, 276, 230, 207, 195, 201, 198, 199}, {203, 18}},
      // 100: keep 32 (two lines). 50: 48, lo 51. 75: hi 74. 62: 48, lo 63.
      // 68: lo 69. 71: lo 72. 73: lo 74 = hi; the best asked stays 75.
      {"two lines at a narrow maximum", 100, 150, {100, 50, 75, 62, 68, 71, 73}, {77, 34}},
      // Ends asking 28 with 30 the best; widened to the minimum of 50.
      {"short text", 368, 30, {368, 184, 91, 45, 22, 33, 27, 30, 28}, {52, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> asked;
    const SIZE size = SearchRichTooltipSize(c.maxWidth, {}, LineOf(c.textWidth, &asked));
    // Compares the full sequence, so a change in the rounding, the bounds or the stopping rule
    // shows up here even when the final size stays the same.
    EXPECT_EQ(asked, c.rounds);
    // In the first case the window is 201 + 2 = 203 wide. The bounds meet at 200, which is never
    // asked although the text would fit there; this is the pixel of slack that the other tests
    // allow.
    EXPECT_EQ(size.cx, c.window.cx);
    EXPECT_EQ(size.cy, c.window.cy);
  }
}

TEST(RichTooltipLayoutTest, AnObjectAsWideAsTheMaximumFixesTheWidth) {
  std::vector<int> asked;
  // The widest object counts: 400 is over 368, so the width is settled after one request. The
  // height of 18 is what that request reported plus the border; the object's own 90 is not used.
  SIZE size = SearchRichTooltipSize(368, {{40, 40}, {400, 90}}, WrappingText(3, &asked));
  EXPECT_EQ(size.cx, 370);
  EXPECT_EQ(size.cy, 18);
  EXPECT_EQ(asked, std::vector<int>{368});
  // A narrower object does not fix it, but the tip is never narrower than
  // the object (pictures do not wrap).
  size = SearchRichTooltipSize(368, {{367, 20}}, WrappingText(3));
  // The object needs 367 + 2 = 369, and the maximum allows 370.
  EXPECT_GE(size.cx, 369);
  EXPECT_LE(size.cx, 370);
  size = SearchRichTooltipSize(368, {{120, 20}}, WrappingText(3));
  EXPECT_EQ(size.cx, 122);
  size = SearchRichTooltipSize(368, {{20, 20}}, WrappingText(3));
  // An object of 20 px is below the minimum width of 50, so the minimum decides: 50 + 2.
  EXPECT_EQ(size.cx, 52);
}

TEST(RichTooltipLayoutTest, KeepOnScreen) {
  const RECT screen{0, 0, 1920, 1080};
  struct Case {
    const char* what;
    RECT in;
    RECT want;
  };
  // The tip keeps its size and stays one pixel off the edges, so a left of 0 moves to 1 and a
  // right of 2000 to 1919. Past the bottom, the new top is the old one less 30 and the height:
  // 1060 - 30 - 50 = 980. For the tall tip that gives 300 - 30 - 1000 = -730, which is then held
  // at 1.
  const Case cases[] = {
      {"inside stays", {100, 100, 200, 150}, {100, 100, 200, 150}},
      {"at the left edge moves in", {0, 100, 100, 150}, {1, 100, 101, 150}},
      {"beyond the top moves in", {100, -40, 200, 10}, {100, 1, 200, 51}},
      {"past the right pulls in", {1900, 100, 2000, 150}, {1819, 100, 1919, 150}},
      {"past the bottom goes above the point", {100, 1060, 200, 1110}, {100, 980, 200, 1030}},
      {"taller than the room above stays below the top", {100, 300, 200, 1300}, {100, 1, 200, 1001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT got = KeepRichTooltipOnScreen(c.in, screen);
    EXPECT_EQ(got.left, c.want.left);
    EXPECT_EQ(got.top, c.want.top);
    EXPECT_EQ(got.right, c.want.right);
    EXPECT_EQ(got.bottom, c.want.bottom);
  }
  // A second monitor on the left: its edge is the screen's.
  const RECT wide{-1280, 0, 1920, 1080};
  // The edge of the wide screen is -1280, so one pixel inside it is -1279; a rule that assumed an
  // edge at 0 would fail here.
  EXPECT_EQ(KeepRichTooltipOnScreen({-1300, 10, -1200, 40}, wide).left, -1279);
}

// ---- the tooltip over a stand-in tree --------------------------------------------------

// The rich edit: answers the commands the tooltip sends (recording them)
// and its resize request for text wrapped at its width.
class FakeRichEdit : public CWindowComponentBase {
 public:
  // Kept in the order of arrival, since the tests check which command comes first as well as which
  // ones are sent.
  std::vector<LONG> commands;
  std::vector<UINT> messages;  // keyboard and focus messages that reached it
  std::wstring text;
  std::wstring lastTextCommandKeys;
  std::wstring textAtFirstFill;  // the content when the first fill reads the event mask
  int fills = 0;
  // Starts with a bit already set, so a tooltip that replaced the mask instead of adding to it
  // would be noticed.
  DWORD eventMask = 0x1;
  COLORREF background = 0;

  // Input and answers travel through the bag under fixed names. TRUE tells the framework that the
  // command was handled. A command not listed is still recorded, because that happens first, and
  // then goes to the base class.
  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override {
    commands.push_back(command);
    _variant_t v;
    switch (command) {
      case 441:
        // Looks at the text on the first read of the mask only, so later fills cannot hide content
        // that arrived too late.
        if (fills++ == 0) textAtFirstFill = text;
        bag->SetValue(L"Result", _variant_t(eventMask)); break;
      case 476:
        bag->GetValue(L"EventMask", &v);
        // Reading ulVal is only right for a VT_UI4 value, so the type is checked before the member
        // is used.
        EXPECT_EQ(v.vt, VT_UI4);
        eventMask = v.ulVal;
        break;
      case 462:
      case 472: {
        bag->GetValue(L"Text", &v);
        text = v.bstrVal;
        _variant_t extra;
        // Command 462 brings rich text and must name its code page, 936; command 472 brings plain
        // text and must allow undo. Both replace the content in the same way.
        if (command == 462) {
          bag->GetValue(L"CodePage", &extra);
          EXPECT_EQ(extra.vt, VT_UI4);
          EXPECT_EQ(extra.ulVal, 936u);
        } else {
          bag->GetValue(L"CanUndo", &extra);
          EXPECT_EQ(extra.vt, VT_BOOL);
          EXPECT_EQ(extra.boolVal, VARIANT_TRUE);
        }
        break;
      }
      case 458:
        // Gives the length and the text together, so the caller can see whether the content is
        // nothing but white space.
        bag->SetValue(L"Result", _variant_t(static_cast<LONG>(text.size())));
        bag->SetValue(L"String", _variant_t(text.c_str()));
        break;
      case 480: text.clear(); break;
      case 432: break;
      default: return CWindowComponentBase::ProcessExecuteCommand(command, bag, result);
    }
    *result = S_OK;
    return TRUE;
  }
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    // The range from WM_KEYDOWN to WM_CHAR includes WM_KEYUP. A message the tooltip swallows never
    // gets this far, so an empty list proves that it was held back.
    if (id == WM_SETFOCUS || (id >= WM_KEYDOWN && id <= WM_CHAR)) messages.push_back(id);
    if (id == WM_USER + 67) background = static_cast<COLORREF>(l);
    if (id == WM_USER + 65) {
      RECT client{};
      GetClientRect(m_hWnd, &client);
      const int width = client.right;
      const int length = static_cast<int>(text.size());
      // The same measure as WrappingText, 7 px a character and 16 px a line, so the sizes worked
      // out for the layout alone are expected for the whole tooltip too. Empty text still takes
      // one line.
      const int lines = length == 0 ? 1 : (width <= 0 ? length : (length * 7 + width - 1) / width);
      struct {
        NMHDR hdr;
        // The rectangle starts at 1, 1 and not at 0, 0, so the receiver gets the size right only
        // by subtracting left from right and top from bottom.
        RECT rc;
      } request{{m_hWnd, 0, 0x0701}, {1, 1, 1 + width, 1 + lines * 16}};
      // Sent, not posted: the request lives on this stack frame, and the tooltip needs the answer
      // before its own call returns.
      SendMessageW(GetParent(m_hWnd), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
      *r = 0;
      *h = TRUE;
      return S_OK;
    }
    return CWindowComponentBase::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

// The popup: lays the rich edit out inside a 1 px border. The framework
// reports its creation at its first show; ReportCreated reports it early.
class FakeTip : public CWindowComponentBase {
 public:
  FakeRichEdit* edit = nullptr;
  void ReportCreated() {
    // Fires the same event as the first show would, with the component passed as an interface
    // pointer in the WPARAM.
    FireEvent(this, UI_EVENT_COMPONENT_CREATED, m_hWnd, reinterpret_cast<WPARAM>(static_cast<IUIComponent*>(this)), 0,
              nullptr);
  }
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    // WM_SIZE can arrive before the rich edit is known, so both it and its window are checked. A
    // 52 px tip gives the edit 50 px, and the limit of 0 keeps a tiny tip from asking for a
    // negative size.
    if (id == WM_SIZE && edit && edit->GetHWND())
      MoveWindow(edit->GetHWND(), 1, 1, std::max(0, LOWORD(l) - 2), std::max(0, HIWORD(l) - 2), FALSE);
    return CWindowComponentBase::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

class RichTooltipTest : public uitest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_EQ(S_OK, qz::core::StartCore({}));
    // The loader keeps a pointer to this fixture, so TearDown must remove it before the fixture
    // goes away.
    CRichTooltipHelper::SetLoader([this](IUIEventPoint* events, IUIComponent** out) { return Load(events, out); });
  }
  void TearDown() override {
    CRichTooltipHelper::SetLoader(nullptr);
    // The helpers are local to the test bodies and have ended by now; these calls give back the
    // fixture's own references before the core stops.
    for (FakeTip* t : tips) t->Release();
    for (FakeRichEdit* e : edits) e->Release();
    qz::core::StopCore();
    UITest::TearDown();
  }
  // Stands in for the skin: builds a popup with a rich edit in it and returns it as a loaded
  // component. Failed attempts are counted too, so loads gives the number of tries and not of
  // tooltips.
  HRESULT Load(IUIEventPoint* events, IUIComponent** out) {
    ++loads;
    if (failLoads > 0) {
      --failLoads;
      return E_FAIL;
    }
    FakeTip* tip = New<FakeTip>(L"Panel");
    // The tooltip finds its parts by these IDs, so they have to match the ones the helper looks
    // up.
    tip->InternalSetID(RICH_TOOLTIP_ELEMENT_ID);
    Bag bag;
    // WS_VISIBLE is left out, so the popup stays hidden until the tooltip shows it.
    bag.Rect(0, 0, 300, 40).Set(L"Style", _variant_t(WS_POPUP));
    EXPECT_EQ(S_OK, tip->CreateComponent(bag.get()));
    FakeRichEdit* edit = New<FakeRichEdit>(L"RichEdit");
    edit->InternalSetID(RICH_TOOLTIP_EDIT_ID);
    Bag child;
    // An edit of 298 by 38 at 1, 1 inside 300 by 40 leaves the border of one pixel on every side.
    // The popup comes first because the edit needs it as its parent.
    child.Rect(1, 1, 298, 38).Parent(tip);
    EXPECT_EQ(S_OK, edit->CreateComponent(child.get()));
    tip->edit = edit;
    tip->UIEventPoint()->RegisterExternalEventPoint(events);
    // Comes after the event point is registered, or nobody would hear the report, and before the
    // component is returned, so the caller does not have it yet.
    if (createdDuringLoad) tip->ReportCreated();
    tips.push_back(tip);
    edits.push_back(edit);
    // This extra reference is for the caller; the one from creation stays with the fixture until
    // TearDown, so tests can still inspect a rich edit after its tooltip has gone.
    tip->AddRef();
    *out = tip;
    return S_OK;
  }
  RECT WindowOf(const CRichTooltipHelper& h) {
    RECT r{};
    GetWindowRect(h.GetTooltip()->TooltipWindow(), &r);
    return r;
  }

  std::vector<FakeTip*> tips;
  std::vector<FakeRichEdit*> edits;
  int loads = 0;
  int failLoads = 0;
  bool createdDuringLoad = false;
};

TEST_F(RichTooltipTest, ShortAndLongTextsAreFilledAndSizedBelowThePoint) {
  struct Case {
    const wchar_t* text;
    int minWidth, maxWidth, height;
  };
  const std::wstring longText(100, L'x');
  // Three characters need 21 px and end at the minimum of 50 + 2; a hundred need 350 px for two
  // lines, hence 352 or 353 wide and 2 * 16 + 2 = 34 high.
  const Case cases[] = {{L"hi!", 52, 52, 18}, {longText.c_str(), 352, 353, 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << wcslen(c.text));
    CRichTooltipHelper owner;
    POINT at{200, 300};
    ASSERT_EQ(owner.CreateRichTooltip(c.text, at), S_OK);
    EXPECT_EQ(at.y, 320);
    FakeRichEdit* edit = edits.back();
    EXPECT_EQ(edit->text, c.text);
    EXPECT_EQ(edit->background, RICH_TOOLTIP_BACKGROUND);
    // The bit that was set before is still there, with the one for resize requests added to it.
    EXPECT_EQ(edit->eventMask, 0x1u | 0x40000u);
    // The text goes in before the mask is read or any size is asked for, so the first measurement
    // already sees the content.
    EXPECT_EQ(edit->commands.front(), 472);
    const RECT r = WindowOf(owner);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 320);
    EXPECT_GE(r.right - r.left, c.minWidth);
    EXPECT_LE(r.right - r.left, c.maxWidth);
    EXPECT_EQ(r.bottom - r.top, c.height);
    EXPECT_TRUE(IsWindowVisible(owner.GetTooltip()->TooltipWindow()));
    EXPECT_TRUE(GetWindowLongW(owner.GetTooltip()->TooltipWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  }
}

TEST_F(RichTooltipTest, RichTextAndBlankContent) {
  CRichTooltipHelper rtf;
  POINT at{10, 10};
  ASSERT_EQ(rtf.CreateRichTooltip(L"{\\rtf1 hello}", at), S_OK);
  // The text begins with a brace here, so it is shown as plain text although it looks like rich
  // text.
  EXPECT_EQ(edits.back()->commands.front(), 472) << "only a leading backslash means rich text";
  CRichTooltipHelper rtf2;
  ASSERT_EQ(rtf2.CreateRichTooltip(L"\\rtf1 hello", at), S_OK);
  EXPECT_EQ(edits.back()->commands.front(), 462);

  CRichTooltipHelper blank;
  ASSERT_EQ(blank.CreateRichTooltip(L"  \r\n\t", at), S_OK);
  const std::vector<LONG>& sent = edits.back()->commands;
  // The text is set, read back, found to be only white space and then cleared. Just the first four
  // commands are compared, as those for filling and sizing follow.
  EXPECT_EQ(std::vector<LONG>(sent.begin(), sent.begin() + 4), (std::vector<LONG>{472, 458, 480, 432}));
  EXPECT_EQ(edits.back()->text, L"");

  CRichTooltipHelper empty;
  ASSERT_EQ(empty.CreateRichTooltip(L"", at), S_OK);
  // The fake does not answer 443 itself but has recorded it before passing it on, so the list is
  // complete.
  EXPECT_EQ(edits.back()->commands, (std::vector<LONG>{441, 476, 443})) << "no content commands for no text";
}

TEST_F(RichTooltipTest, NearTheScreenEdgesTheTooltipStaysOnIt) {
  CRichTooltipHelper bottom;
  POINT at{100, 1070};
  ASSERT_EQ(bottom.CreateRichTooltip(L"hi!", at), S_OK);
  RECT r = WindowOf(bottom);
  // The point's y of 1070 becomes 1090, and a tip 18 px high would end at 1108, below the 1080 px
  // of the screen. It goes above instead, with its top at 1042.
  EXPECT_EQ(r.top, 1090 - 30 - 18) << "above the point";
  EXPECT_EQ(r.bottom - r.top, 18);

  CRichTooltipHelper right;
  at = {1900, 100};
  ASSERT_EQ(right.CreateRichTooltip(L"hi!", at), S_OK);
  r = WindowOf(right);
  // The right edge stops one pixel short of 1920, which leaves the left one at 1867.
  EXPECT_EQ(r.left, 1920 - 52 - 1);
  EXPECT_EQ(r.top, 120);
}

TEST_F(RichTooltipTest, OneTooltipPerOwnerAndAFailedLoadIsRetried) {
  CRichTooltipHelper owner;
  POINT at{10, 10};
  failLoads = 1;
  EXPECT_EQ(owner.CreateRichTooltip(L"first", at), E_FAIL);
  EXPECT_EQ(owner.GetTooltip(), nullptr);
  EXPECT_EQ(at.y, 10) << "the point is moved only for a tooltip shown";
  EXPECT_EQ(owner.DestroyRichTooltip(), E_FAIL);
  EXPECT_EQ(owner.SetTooltipMaxWidth(100), E_FAIL);

  EXPECT_EQ(owner.CreateRichTooltip(L"second", at), S_OK);
  // One load failed and one succeeded, so the owner did try again after the failure.
  EXPECT_EQ(loads, 2);
  ASSERT_NE(owner.GetTooltip(), nullptr);
  EXPECT_EQ(edits.back()->text, L"second");

  // A second create on the same owner changes nothing.
  POINT again{500, 500};
  // Still S_OK, but nothing is loaded, the text stays and the point is not moved. To show other
  // text, an owner has to destroy its tooltip first.
  EXPECT_EQ(owner.CreateRichTooltip(L"third", again), S_OK);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(again.y, 500);
  EXPECT_EQ(edits.back()->text, L"second");

  // Maximum widths: unsigned, up to 10000.
  struct Case {
    int width;
    HRESULT want;
  };
  // Taken as unsigned, -1 is far above 10000 and is refused like 10001. The value 0 is accepted,
  // and 200 comes last so that it is the one read back below.
  for (Case c : {Case{10000, S_OK}, Case{10001, E_FAIL}, Case{-1, E_FAIL}, Case{0, S_OK}, Case{200, S_OK}})
    EXPECT_EQ(owner.SetTooltipMaxWidth(c.width), c.want) << c.width;
  EXPECT_EQ(owner.GetTooltip()->MaxWidth(), 200);

  // The handle is saved first, because the owner no longer gives access to the tooltip after the
  // destroy.
  const HWND window = owner.GetTooltip()->TooltipWindow();
  EXPECT_EQ(owner.DestroyRichTooltip(), S_OK);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(owner.DestroyRichTooltip(), E_FAIL);
}

TEST_F(RichTooltipTest, TextIsInPlaceWhenTheCreationIsReportedDuringTheLoad) {
  createdDuringLoad = true;
  CRichTooltipHelper owner;
  POINT at{10, 10};
  ASSERT_EQ(owner.CreateRichTooltip(L"early", at), S_OK);
  // The report comes while the loader is still running, before the helper has its component.
  // Filling at that moment would size an empty tip, so the text must be in place at the first read
  // of the mask.
  EXPECT_EQ(edits.back()->textAtFirstFill, L"early");
}

TEST_F(RichTooltipTest, KeysAndFocusNeverReachTheRichEditButOtherWindowsKeepThem) {
  CRichTooltipHelper owner;
  POINT at{10, 10};
  ASSERT_EQ(owner.CreateRichTooltip(L"text", at), S_OK);
  FakeRichEdit* edit = edits.back();
  const HWND rich = owner.GetTooltip()->RichEditWindow();
  ASSERT_NE(rich, nullptr);
  // Sent messages go straight to the window procedure and posted ones pass through the message
  // loop, so both ways in are tried.
  for (UINT msg : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SETFOCUS}) SendMessageW(rich, msg, 'A', 0);
  for (UINT msg : {WM_KEYDOWN, WM_CHAR}) PostMessageW(rich, msg, 'A', 0);
  qz::win::PumpMessages();
  EXPECT_TRUE(edit->messages.empty());

  // Another window's keys pass the tooltip's filter.
  uitest::RecordingComponent* other = New<uitest::RecordingComponent>();
  Bag bag;
  // A separate visible window, handled by the same message loop while the tooltip is open.
  bag.Rect(500, 500, 100, 100).Set(L"Style", _variant_t(WS_POPUP | WS_VISIBLE));
  ASSERT_EQ(S_OK, other->CreateComponent(bag.get()));
  PostMessageW(other->GetHWND(), WM_KEYDOWN, 'A', 0);
  qz::win::PumpMessages();
  // A filter that dropped every key message, and not just those for the rich edit, would leave
  // this count at 0.
  EXPECT_EQ(other->Count(WM_KEYDOWN), 1);
  other->DestroyComponent();
  other->Release();
}

TEST_F(RichTooltipTest, TwoTooltipsKeepTheirOwnWindowProceduresAndTheLastOwnerEndsOne) {
  CRichTooltipHelper first;
  POINT at{10, 10};
  ASSERT_EQ(first.CreateRichTooltip(L"one", at), S_OK);
  CRichTooltipHelper second;
  ASSERT_EQ(second.CreateRichTooltip(L"two", at), S_OK);
  const HWND secondRich = second.GetTooltip()->RichEditWindow();
  EXPECT_EQ(first.DestroyRichTooltip(), S_OK);
  // The second rich edit still runs its own procedure.
  edits.back()->text = L"0123456789";
  // Sent after the first tooltip has gone. If the two shared one saved procedure, ending the first
  // could leave the second without its own, and the colour would not arrive.
  SendMessageW(secondRich, WM_USER + 67, 0, 0x123456);
  EXPECT_EQ(edits.back()->background, 0x123456u);

  HWND window = second.GetTooltip()->TooltipWindow();
  {
    CRichTooltipHelper copy(second);
    CRichTooltipHelper assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetTooltip(), second.GetTooltip());
    // Assigning an empty helper makes this owner let go, but copy and assigned still share the
    // tooltip. It ends when they leave the scope, without any call to DestroyRichTooltip.
    second = CRichTooltipHelper();
    EXPECT_TRUE(IsWindow(window)) << "copies still hold it";
  }
  EXPECT_FALSE(IsWindow(window)) << "the last owner destroyed it";
}

}  // namespace

namespace {

TEST_F(RichTooltipTest, WithoutItsSkinTheFrameworkLoadFailsAndNothingIsHeld) {
  // Replaces the loader installed by SetUp, which is why loads is still 0 at the end.
  CRichTooltipHelper::SetLoader(nullptr);  // the framework's skin loader, no theme folder
  CRichTooltipHelper owner;
  POINT at{10, 10};
  EXPECT_EQ(owner.CreateRichTooltip(L"text", at), E_FAIL);
  EXPECT_EQ(owner.GetTooltip(), nullptr);
  EXPECT_EQ(owner.CreateRichTooltip(L"text", at), E_FAIL) << "tried again, not a held dead tooltip";
  EXPECT_EQ(loads, 0);
}

}  // namespace
