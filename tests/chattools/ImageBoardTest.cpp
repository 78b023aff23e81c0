// The image board: its grid and commands, the notifications of clicks,
// selection and drags to its owner, tooltips, marks, flashing and files
// dropped on it.
#include "chattools/ImageBoard.h"

#include <sstream>

#include "ChatToolsTestSupport.h"
#include "frame/DrawHelpers.h"
#include "win/CommCtrl.h"
#include "win/Input.h"

namespace {

using namespace chattest;

// Sends the image board commands from 1170 to 1182 and simulated mouse input, and compares what
// its owner hears with exact lists of strings. BoardOwner is the parent window and turns a
// notification into a line such as "5063 Index=2", so order and content are checked together. The
// fixture adds images through Add and Fill, sends other commands through Run, and turns cell
// numbers into screen points through CellPoint. Cells count from 0, row by row, on a default grid
// ten columns wide. The recorded lines pile up until a test clears them.
bool EqualRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
namespace input = qz::win::input;

// The board's owner: records each notification as "msg key=value ..." and
// the files dropped on the board.
class BoardOwner : public CWindowComponentBase {
 public:
  std::vector<std::string> got;
  int drops = 0;
  WPARAM dropParam = 0;
  // Off by default, because the mouse moves that go with clicks and drags would otherwise add
  // hover lines to the expected lists.
  bool withHover = false;

  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    _variant_t w, l;
    bag->GetValue(L"wParam", &w);
    bag->GetValue(L"lParam", &l);
    // wParam carries the address of a bag pointer, not the bag itself, so both levels are checked
    // before a key is read.
    auto** inner = reinterpret_cast<IXParam**>(static_cast<uintptr_t>(static_cast<ULONGLONG>(w)));
    if (msg == IMAGEBOARD_MSG_HOVER && !withHover) return 0;
    std::ostringstream s;
    s << msg;
    // Only keys present in the bag are printed, in this fixed order, so the text does not depend
    // on the order in which the sender set them.
    for (LPCWSTR key : {L"Index", L"MoveFrom", L"MoveTo", L"Selected"}) {
      _variant_t v;
      if (inner && *inner && (*inner)->GetValue(key, &v) == S_OK) {
        s << ' ' << qz::WideToUtf8(key) << '=';
        // Unsigned values print unsigned: an index of -1 sent as VT_UI4 reads 4294967295 in the
        // expected strings.
        if (v.vt == VT_UI4) {
          s << v.ulVal;
        } else {
          s << static_cast<LONG>(v);
        }
      }
    }
    // lParam must name the board's window as the sender. Hover messages that were dropped above
    // skip this check.
    EXPECT_EQ(static_cast<LONGLONG>(l), static_cast<LONGLONG>(reinterpret_cast<intptr_t>(board)));
    got.push_back(s.str());
    return 0;
  }
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    if (id == WM_DROPFILES) {
      ++drops;
      dropParam = w;
    }
    // The drop is only counted here; the base class still gets the message.
    return CWindowComponentBase::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
  // Has to be set once the board exists, before the first recorded message, or the sender check in
  // UISendMessage fails.
  HWND board = nullptr;
};

class ImageBoardTest : public ChatToolsTest {
 protected:
  // The owner's window comes first, since the board is created as its child.
  void SetUp() override {
    ChatToolsTest::SetUp();
    owner = uitest::New<BoardOwner>(L"Owner");
    Bag o;
    o.Rect(100, 100, 400, 400).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    ASSERT_EQ(owner->CreateComponent(o), S_OK);
    Bag b;
    // At a pitch of 32, 320 pixels hold exactly ten cells in each direction.
    b.Rect(10, 10, 320, 320).Parent(owner);
    c = Make(L"ImageBoard", b);
    ASSERT_TRUE(c);
    board = dynamic_cast<CImageBoard*>(CUIComponent::FromInterface(c));
    ASSERT_TRUE(board);
    owner->board = c->GetHWND();
    red.Clear(0xFFFF0000u);
  }
  // The board goes before its owner, so that it does not outlive the window it reports to. The
  // null check covers a SetUp that stopped before the board was made.
  void TearDown() override {
    if (c) c->DestroyComponent();
    c.Release();
    owner->DestroyComponent();
    owner->Release();
    ChatToolsTest::TearDown();
  }
  // The image travels as its address in a 64-bit value, so it must live until Execute returns; a
  // temporary in the call's argument does.
  HRESULT Add(const xImage& image, LPCWSTR desc = L"") {
    Bag bag;
    bag.get()->SetInt64(L"pImage", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&image)));
    bag.Set(L"Desc", _variant_t(desc));
    return c->Execute(1170, bag);
  }
  void Fill(int n) {
    // A failed assertion here leaves Fill only; the calling test goes on.
    for (int i = 0; i < n; ++i) ASSERT_EQ(Add(red), S_OK) << i;
  }
  HRESULT Run(LONG command, std::initializer_list<std::pair<LPCWSTR, LONG>> keys) {
    Bag bag;
    for (const auto& [k, v] : keys) bag.Set(k, _variant_t(v));
    return c->Execute(command, bag);
  }
  // Takes the middle of the cell: cell 11 spans 33 to 63 both ways, so client point (48, 48),
  // which is then converted because the input helpers take screen points.
  POINT CellPoint(LONG k) {
    const RECT r = board->OuterRect(k);
    return ScreenAt(c->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Lists the tools as "id:text" in the order the control holds them; callers sort the list where
  // a replacement may have changed that order.
  std::vector<std::wstring> ToolTexts() {
    qz::win::tooltip::State s;
    qz::win::tooltip::Inspect(board->ToolTipWindow(), s);
    std::vector<std::wstring> out;
    for (const auto& t : s.tools) out.push_back(std::to_wstring(t.id) + L":" + t.text);
    return out;
  }

  BoardOwner* owner = nullptr;
  CComPtr<IUIComponent> c;
  CImageBoard* board = nullptr;
  xImage red{24, 24};
};

TEST_F(ImageBoardTest, TheGridHoldsRowsTimesColumnsAndHitsOnlyItsImages) {
  EXPECT_EQ(board->OwnerWindow(), owner->GetHWND()) << "the parent by default";
  // Cell 11 is column 1, row 1: one pitch of 32 plus the margin of 1 gives 33, and 30 more gives
  // 63.
  EXPECT_TRUE(EqualRect(board->OuterRect(11), RECT{33, 33, 63, 63})) << "pitch 32, cells 30";
  // Padding of 3 on each side leaves 24 by 24, the size of the red test image.
  EXPECT_TRUE(EqualRect(board->ImageRect(11), RECT{36, 36, 60, 60}));
  // The pitch is the cell plus its margin on both sides, 30 + 2 * 1 = 32, and the grid holds 5 * 2
  // = 10 images.
  ASSERT_EQ(Run(1175, {{L"Columns", 5}, {L"Rows", 2}, {L"Width", 30}, {L"Height", 30}, {L"PaddingX", 3},
                       {L"PaddingY", 3}, {L"MarginX", 1}, {L"MarginY", 1}}),
            S_OK);
  Fill(3);
  EXPECT_EQ(board->HitTest(POINT{0, 0}), 0) << "the margin belongs to the cell";
  // 64 / 32 is column 2 and 31 / 32 is row 0, hence cell 2.
  EXPECT_EQ(board->HitTest(POINT{64, 31}), 2);
  // x = 96 opens column 3, but the three images fill cells 0 to 2.
  EXPECT_EQ(board->HitTest(POINT{96, 5}), -1) << "no image there yet";
  EXPECT_EQ(board->HitTest(POINT{-1, 5}), -1);
  Fill(7);
  EXPECT_EQ(Add(red), E_FAIL) << "an eleventh on ten cells";
  EXPECT_EQ(board->ImageCount(), 10u);
  // An image without pixels is refused, and so is a bag that carries no image at all.
  EXPECT_EQ(Add(xImage()), E_FAIL);
  Bag none;
  EXPECT_EQ(c->Execute(1170, none), E_FAIL);

  // Indexes compare unsigned: -1 is never below the count.
  EXPECT_EQ(Run(1178, {{L"Index", -1}}), E_FAIL);
  // With ten images, 10 is the first index out of range and 9 the last one in it.
  EXPECT_EQ(Run(1179, {{L"Index", 10}, {L"Color", 0xFF}}), E_FAIL);
  EXPECT_EQ(Run(1179, {{L"Index", 9}, {L"Color", 0xFF}}), S_OK);
  for (LONG command = 1170; command <= 1182; ++command)
    EXPECT_EQ(c->Execute(command, nullptr), static_cast<HRESULT>(0x80030057)) << command;

  // 1175 clears images, selection and marks; a pitch of 0 hits nothing.
  ASSERT_EQ(Run(1178, {{L"Index", 1}}), S_OK);
  // Only columns and rows are given, so cell size and margin are 0. The grid still takes images,
  // but no point can be mapped to a cell.
  ASSERT_EQ(Run(1175, {{L"Columns", 3}, {L"Rows", 3}}), S_OK);
  EXPECT_EQ(board->ImageCount(), 0u);
  EXPECT_TRUE(board->Selected().empty());
  EXPECT_TRUE(board->Marks().empty());
  Fill(1);
  EXPECT_EQ(board->HitTest(POINT{0, 0}), -1);
}

TEST_F(ImageBoardTest, ShiftSelectsARangeFromTheAnchorInAscendingOrder) {
  Fill(10);
  // 1174 turns selection on; without it a click sends only 5063, as the drag test shows.
  Run(1174, {{L"Enable", 1}});
  input::Click(CellPoint(7));
  // The order is part of the contract: 5067 for each cell whose state changed, then 5066 once,
  // then 5063 for the click.
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5067 Index=7 Selected=1", "5066 Index=7", "5063 Index=7"}));
  owner->got.clear();
  input::SetModifiers(true, false, false);
  // The range runs from the anchor 7 down to 3. Cell 7 is already selected, so only 3 to 6 are
  // reported.
  input::ButtonDown(input::Button::Left, CellPoint(3));
  input::ButtonUp(input::Button::Left, CellPoint(3));
  // The modifiers stay set until they are changed, so they are put back before the next plain
  // click.
  input::SetModifiers(false, false, false);
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5067 Index=3 Selected=1", "5067 Index=4 Selected=1",
                                                  "5067 Index=5 Selected=1", "5067 Index=6 Selected=1",
                                                  "5066 Index=3", "5063 Index=3"}));
  EXPECT_EQ(board->Selected(), (std::set<LONG>{3, 4, 5, 6, 7}));
  // A shift click extends from the anchor without moving it.
  EXPECT_EQ(board->Anchor(), 7);

  // Ctrl on a selected cell takes it out; a plain click keeps only its cell.
  owner->got.clear();
  input::SetModifiers(false, true, false);
  input::Click(CellPoint(5));
  input::SetModifiers(false, false, false);
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5067 Index=5 Selected=0", "5066 Index=5", "5063 Index=5"}));
  owner->got.clear();
  input::Click(CellPoint(4));
  // The selection was 3, 4, 6 and 7. Cell 4 stays selected and gets no 5067; the others are
  // reported as taken out.
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5067 Index=3 Selected=0", "5067 Index=6 Selected=0",
                                                  "5067 Index=7 Selected=0", "5066 Index=4", "5063 Index=4"}));
  EXPECT_EQ(board->Selected(), (std::set<LONG>{4}));

  // A right press inside the selection changes nothing; outside it selects.
  owner->got.clear();
  input::Click(CellPoint(4), input::Button::Right);
  EXPECT_TRUE(owner->got.empty());
  input::Click(CellPoint(8), input::Button::Right);
  // A right press changes the selection and reports it, but sends no 5063.
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5067 Index=4 Selected=0", "5067 Index=8 Selected=1",
                                                  "5066 Index=8"}));
}

TEST_F(ImageBoardTest, ADragReportsTheMoveAndNoClick) {
  Fill(10);
  // 1173 turns dragging on. Selection stays off here, so no 5067 or 5066 lines appear.
  Run(1173, {{L"Enable", 1}});
  input::ButtonDown(input::Button::Left, CellPoint(2));
  input::MoveTo(CellPoint(4));
  // Cell 4 was only passed over: the report names the cell where the drag began and the one where
  // it ended.
  input::MoveTo(CellPoint(5));
  // The board captures the mouse during a drag and must let go of it on release.
  EXPECT_EQ(GetCapture(), c->GetHWND());
  input::ButtonUp(input::Button::Left, CellPoint(5));
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5065 MoveFrom=2 MoveTo=5"}));
  EXPECT_NE(GetCapture(), c->GetHWND());
  EXPECT_EQ(board->ImageCount(), 10u);

  // Without a move: the click; on empty space with selection off: -1 only.
  owner->got.clear();
  input::Click(CellPoint(2));
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5063 Index=2"}));
  owner->got.clear();
  // The point (300, 300) lies in cell 99, which has no image, so the index is -1, printed as
  // unsigned.
  input::Click(ScreenAt(c->GetHWND(), 300, 300));
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5063 Index=4294967295"}));
}

TEST_F(ImageBoardTest, HoverIsReportedOnChangeAndOnLeavingWhichClearsMarks) {
  Fill(4);
  owner->withHover = true;
  input::MoveTo(CellPoint(1));
  // A second move within the same cell must not add a line.
  input::MoveTo(CellPoint(1));
  Run(1179, {{L"Index", 3}, {L"Color", 0x00FF00}});
  // The point is inside the owner but outside the board, which ends at 330.
  input::MoveTo(ScreenAt(owner->GetHWND(), 390, 390));
  EXPECT_EQ(owner->got, (std::vector<std::string>{"5064 Index=1", "5064 Index=4294967295"}));
  EXPECT_TRUE(board->Marks().empty());
  EXPECT_EQ(board->Hovered(), -1);
}

TEST_F(ImageBoardTest, EveryCellHasItsOwnTooltipAndAReplacementKeepsTheOthers) {
  Add(red, L"  first  ");
  Add(red, L"second");
  // Tool ids are the cell index plus 1, and descriptions are trimmed when an image is added.
  EXPECT_EQ(ToolTexts(), (std::vector<std::wstring>{L"1:first", L"2:second"}));
  Bag replace;
  // No image is passed: a replacement may change the description alone.
  replace.Set(L"Index", _variant_t(0L)).Set(L"Desc", _variant_t(L" new "));
  EXPECT_EQ(c->Execute(1172, replace), S_OK);
  std::vector<std::wstring> tools = ToolTexts();
  std::sort(tools.begin(), tools.end());
  EXPECT_EQ(tools, (std::vector<std::wstring>{L"1: new ", L"2:second"})) << "replacements are not trimmed";
  // A new grid keeps the tips until a cell of that id is added again.
  Run(1175, {{L"Columns", 10}, {L"Rows", 10}, {L"Width", 30}, {L"Height", 30}, {L"MarginX", 1}, {L"MarginY", 1}});
  // The new image lands in cell 0 and takes over tool 1. Tool 2 remains although cell 1 is now
  // empty.
  Add(red, L"again");
  tools = ToolTexts();
  std::sort(tools.begin(), tools.end());
  EXPECT_EQ(tools, (std::vector<std::wstring>{L"1:again", L"2:second"}));
  Bag clear;
  EXPECT_EQ(c->Execute(1171, clear), S_OK);
  EXPECT_TRUE(ToolTexts().empty());
  EXPECT_EQ(board->ImageCount(), 0u);
}

TEST_F(ImageBoardTest, FlashFramesTheCellInTheTableColoursUntilStopped) {
  Fill(3);
  UpdateWindow(c->GetHWND());
  Run(1176, {{L"Index", 1}});
  const RECT r = board->OuterRect(1);
  for (int tick = 0; tick < 2; ++tick) {
    // Moves the test clock past a tick and then delivers the timer message, so no real time is
    // spent waiting.
    qz::clock::Advance(300);
    qz::win::PumpMessages();
    const uint32_t px = WindowPixel(c->GetHWND(), r.left, r.top + 5);
    bool inTable = false;
    // Any of the five table colours will do, since the test does not fix which one a tick shows.
    for (unsigned k = 0; k < 5; ++k) inTable |= px == ColorRefToArgb(CImageBoard::FlashColor(k));
    EXPECT_TRUE(inTable) << std::hex << px;
  }
  Run(1177, {});
  EXPECT_EQ(board->Flashing(), -1);
  EXPECT_EQ(CImageBoard::FlashColor(1), 0x00FFFFu) << "the first tick of the process";
}

TEST_F(ImageBoardTest, DroppedFilesGoToTheOwnerWindowUnchanged) {
  // The value is no real drop handle; it is only compared at the other end, to show that it is
  // passed on as it came.
  SendMessageW(c->GetHWND(), WM_DROPFILES, 0x1234, 0);
  EXPECT_EQ(owner->drops, 1);
  EXPECT_EQ(owner->dropParam, 0x1234u);
}

TEST_F(ImageBoardTest, FilesLoadIntoCellsAndTheOwnerCanBeNamed) {
  const std::wstring face = qz::Utf8ToWide(QZ_BINARY_DIR "/theme/samples/emotions/sys/001.png");
  Bag good;
  good.Set(L"Path", _variant_t(face.c_str())).Set(L"Desc", _variant_t(L" face "));
  EXPECT_EQ(c->Execute(1180, good), S_OK);
  EXPECT_EQ(board->ImageCount(), 1u);
  EXPECT_EQ(ToolTexts(), (std::vector<std::wstring>{L"1:face"}));
  // Each bad path must fail without using up a cell, which the count below confirms.
  for (LPCWSTR bad : {L"", L"/no/such/file.png", L"theme"}) {
    Bag b;
    b.Set(L"Path", _variant_t(bad));
    EXPECT_EQ(c->Execute(1180, b), E_FAIL) << qz::WideToUtf8(bad);
  }
  EXPECT_EQ(board->ImageCount(), 1u);

  // Another owner window: its component hears the notifications.
  BoardOwner* other = uitest::New<BoardOwner>(L"Other");
  ASSERT_EQ(other->CreateComponent(Bag().Rect(600, 100, 50, 50).Set(
                L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)))),
            S_OK);
  // The second owner makes the same sender check, so it needs the board's window too.
  other->board = c->GetHWND();
  Run(1181, {{L"Hwnd", static_cast<LONG>(reinterpret_cast<intptr_t>(other->GetHWND()))}});
  EXPECT_EQ(board->OwnerWindow(), other->GetHWND());
  input::Click(CellPoint(0));
  EXPECT_EQ(other->got, (std::vector<std::string>{"5063 Index=0"}));
  EXPECT_TRUE(owner->got.empty());
  other->DestroyComponent();
  other->Release();
}

TEST_F(ImageBoardTest, SelectedCellsAndMarksPaintTheirFrames) {
  Fill(3);
  Run(1178, {{L"Index", 0}});
  Run(1179, {{L"Index", 2}, {L"Color", 0x00FF00}});
  c->InvalidateRect(nullptr, FALSE);
  const RECT r0 = board->OuterRect(0), r2 = board->OuterRect(2);
  EXPECT_EQ(WindowPixel(c->GetHWND(), r0.left, r0.top + 10), 0xFF9696FFu);
  // The mark's colour is a COLORREF, with red in the low byte. Pure green reads the same in either
  // byte order.
  EXPECT_EQ(WindowPixel(c->GetHWND(), r2.left, r2.top + 10), 0xFF00FF00u);
  // Ten pixels in is past the padding of 3, so the frame has left the image untouched.
  EXPECT_EQ(WindowPixel(c->GetHWND(), r2.left + 10, r2.top + 10), 0xFFFF0000u) << "the image inside";
}

}  // namespace
