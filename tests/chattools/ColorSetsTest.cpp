// Colour cells and the three colour sets: layout, hit test, selection, the
// saved colours' ring and settings, and how the cells draw.
#include "chattools/ColorsRects.h"

#include "ChatToolsTestSupport.h"
#include "draw/XDC.h"

#include <algorithm>

namespace {

using chattest::ChatToolsTest;

// Exercises the colour sets directly, without a popup, and draws them into an in-memory xDC whose
// pixels are read back. The base fixture is still needed, because the saved set loads from and
// writes to the host's settings. A set has cells to hit, select or fill once Layout has run, so
// tests call it first. The helpers below turn the cells' out-parameter getters into plain values
// and record a test failure when a getter fails.
class ColorSetsTest : public ChatToolsTest {};

COLORREF ColorOf(IColorElem* c) {
  COLORREF v = 0;
  EXPECT_EQ(c->GetColor(&v), S_OK);
  return v;
}
// Compares with VARIANT_TRUE (-1) exactly, so another non-zero answer counts as unused.
bool UsedOf(IColorElem* c) {
  VARIANT_BOOL v = VARIANT_FALSE;
  EXPECT_EQ(c->GetUsed(&v), S_OK);
  return v == VARIANT_TRUE;
}
// In these tests 1 is a normal cell and 2 a selected one. A failed read returns 0, which matches
// neither.
DWORD StateOf(IColorElem* c) {
  DWORD v = 0;
  EXPECT_EQ(c->GetState(&v), S_OK);
  return v;
}

const POINT kOrigin{20, 20};

TEST_F(ColorSetsTest, CellDefaultsUsedFlagAndNullOuts) {
  CComPtr<IColorElem> cell;
  // Attach takes over the reference that New returns; plain assignment would add a second one and
  // leak the cell.
  cell.Attach(CColorElemImpl::New());
  EXPECT_EQ(ColorOf(cell), 0xC0C0C0u);
  EXPECT_FALSE(UsedOf(cell));
  EXPECT_EQ(StateOf(cell), 1u);
  EXPECT_EQ(cell->GetColor(nullptr), E_POINTER);
  EXPECT_EQ(cell->GetUsed(nullptr), E_POINTER);
  EXPECT_EQ(cell->GetState(nullptr), E_POINTER);
  // Starts as a non-null pointer so that the check below shows a failed query really clears it.
  void* out = this;
  EXPECT_EQ(cell->QueryInterface(L"IID.UI.Component", &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  // Only VARIANT_TRUE makes a cell used.
  for (VARIANT_BOOL v : {static_cast<VARIANT_BOOL>(1), static_cast<VARIANT_BOOL>(0x7FFF), VARIANT_FALSE}) {
    // Sets the flag first, so each following value has to switch it off actively; 1 and 0x7FFF are
    // non-zero and still do.
    cell->SetUsed(VARIANT_TRUE);
    cell->SetUsed(v);
    EXPECT_FALSE(UsedOf(cell)) << v;
  }
  cell->SetUsed(VARIANT_TRUE);
  EXPECT_TRUE(UsedOf(cell));
}

TEST_F(ColorSetsTest, StockGridLayoutHitTestAndSelection) {
  StockColorRects stock;
  // Gaps of 5 and cells of 19 x 16 make steps of 24 and 21. With eight columns and six rows the
  // last cell ends at 20 + 7*24 + 19 = 207 and 20 + 5*21 + 16 = 141.
  stock.Layout(&kOrigin, 5, 5, 19, 16);
  ASSERT_EQ(stock.Cells().size(), 48u);
  ASSERT_EQ(stock.CellRects().size(), 48u);
  EXPECT_EQ(ColorOf(stock.Cells()[0]), 0x8080FFu);
  EXPECT_EQ(ColorOf(stock.Cells()[47]), 0xFFFFFFu);
  const RECT first = stock.CellRects()[0];
  const RECT last = stock.CellRects()[47];
  EXPECT_EQ(first.left, 20);
  EXPECT_EQ(first.bottom, 36);
  EXPECT_EQ(last.right, 207);
  EXPECT_EQ(last.bottom, 141);
  EXPECT_EQ(stock.CellRects()[9].left, 44);  // row 1, column 1
  EXPECT_EQ(stock.CellRects()[9].top, 41);

  struct Case {
    POINT pt;
    int index;
  };
  // Right and bottom edges are exclusive: cell 0 spans x 20 to 38 and y 20 to 35, so x 39 and y 36
  // fall in the gaps, and x 44 starts cell 1.
  const Case cases[] = {{{20, 20}, 0}, {{38, 35}, 0}, {{39, 20}, -1}, {{44, 20}, 1}, {{20, 36}, -1}, {{206, 140}, 47}};
  for (const Case& c : cases) {
    ColorHitResult hit = stock.HitTest(c.pt);
    EXPECT_EQ(hit.index, c.index) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(hit.found, c.index >= 0);
    EXPECT_EQ(hit.cell != nullptr, c.index >= 0);
  }

  // 0x400040 stands at 38 and 46: the lower index wins; a second selection
  // keeps the first selected.
  EXPECT_TRUE(stock.SelectColor(0x400040));
  EXPECT_EQ(stock.GetSelectedIndex(), 38);
  EXPECT_TRUE(stock.SelectColor(0x0000FF));
  EXPECT_EQ(stock.GetSelectedIndex(), 8);
  // Both cells report state 2, so a caller that wants a single selection must call ClearSelection
  // before SelectColor.
  EXPECT_EQ(StateOf(stock.Cells()[38]), 2u);
  EXPECT_EQ(StateOf(stock.Cells()[8]), 2u);
  EXPECT_FALSE(stock.SelectColor(0x123456));
  EXPECT_EQ(stock.GetSelectedIndex(), 8);
  stock.ClearSelection();
  EXPECT_EQ(StateOf(stock.Cells()[8]), 1u);
  EXPECT_EQ(stock.GetSelectedIndex(), -1);
}

TEST_F(ColorSetsTest, SavedColorsLoadTheRingCursorFromTheSettings) {
  // The cursor field is the expected ring position after loading, and nextCell is where the
  // following AddColor must land.
  struct Case {
    const char* what;
    std::vector<int> stored;
    int cursor;
    int nextCell;
  };
  // The cursor is the highest stored key, not the first gap: keys 3 and 7 give 7, so the next
  // colour goes to cell 8 although cell 0 is empty. From 15 it wraps to 0.
  const Case cases[] = {
      {"nothing stored", {}, -1, 0},
      {"keys 3 and 7", {3, 7}, 7, 8},
      {"all sixteen", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15, 0},
  };
  // The cases share one host, so each pass first overwrites all sixteen keys; otherwise the
  // numbers stored by the pass before would load again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A key holding text reads as no colour.
    for (int i = 0; i < 16; ++i)
      GetSettingsObject()->SetString(_bstr_t((L"SavingColor" + std::to_wstring(i)).c_str()), _bstr_t(L""));
    for (int k : c.stored) SetSetting((L"SavingColor" + std::to_wstring(k)).c_str(), 0x10000 + k);
    SavingColorRects saved;
    saved.Layout(&kOrigin, 5, 5, 19, 16);
    ASSERT_EQ(saved.Cells().size(), 16u);
    EXPECT_EQ(saved.GetCursor(), c.cursor);
    for (int i = 0; i < 16; ++i) {
      const bool stored = std::find(c.stored.begin(), c.stored.end(), i) != c.stored.end();
      EXPECT_EQ(UsedOf(saved.Cells()[i]), stored) << i;
      EXPECT_EQ(ColorOf(saved.Cells()[i]), stored ? static_cast<COLORREF>(0x10000 + i) : 0xC0C0C0u) << i;
    }
    // An empty cell is never hit nor selected.
    if (c.stored.empty()) {
      EXPECT_FALSE(saved.HitTest(POINT{21, 21}).found);
      // Grey is the colour an empty cell reports, so a search by colour alone would find one; the
      // used flag has to be checked too.
      EXPECT_FALSE(saved.SelectColor(0xC0C0C0));
    }
    saved.AddColor(0xABCDEF);
    EXPECT_EQ(saved.GetCursor(), c.nextCell);
    EXPECT_TRUE(UsedOf(saved.Cells()[c.nextCell]));
    EXPECT_EQ(ColorOf(saved.Cells()[c.nextCell]), 0xABCDEFu);
    // AddColor changes the cell but leaves the loaded record as it was, so Records must not be
    // read for colours added since.
    EXPECT_FALSE(saved.Records()[c.nextCell].used && saved.Records()[c.nextCell].color == 0xABCDEF);
  }
}

TEST_F(ColorSetsTest, SaveWritesUsedCellsUnchangedAndLeavesOldKeys) {
  SetSetting(L"SavingColor5", 0x55);
  SavingColorRects saved;
  saved.Layout(&kOrigin, 5, 5, 19, 16);
  saved.AddColor(0x7F000001);  // after 5: cell 6; a high byte is kept as it is
  saved.Save();
  int v = 0;
  ASSERT_TRUE(GetSetting(L"SavingColor6", &v));
  EXPECT_EQ(static_cast<DWORD>(v), 0x7F000001u);
  ASSERT_TRUE(GetSetting(L"SavingColor5", &v));
  EXPECT_EQ(v, 0x55);
  // Cell 0 is unused, so Save writes no key for it, not even its default grey.
  EXPECT_FALSE(GetSetting(L"SavingColor0", &v));
}

TEST_F(ColorSetsTest, AddColorWithoutCellsDoesNothing) {
  SavingColorRects saved;
  saved.AddColor(0x123456);
  EXPECT_EQ(saved.GetCursor(), -1);
}

TEST_F(ColorSetsTest, CaptureCellsDrawFlatAndSelectedWithARedFrameOutside) {
  ScreenCaptureStockColorRects capture;
  const POINT origin{4, 4};
  // Cell 0 covers 4 to 14 both ways, so an offset of 5 samples its centre. The gap of 5 leaves
  // room for the frame drawn one pixel outside a selected cell.
  capture.Layout(&origin, 5, 5, 11, 11);
  ASSERT_EQ(capture.Cells().size(), 16u);
  EXPECT_EQ(ColorOf(capture.Cells()[1]), 0x000000u);
  capture.Select(1);
  xDC dc(60, 40);
  capture.DrawCells(&dc);
  const RECT r0 = capture.CellRects()[0];
  const RECT r1 = capture.CellRects()[1];
  // Cell 0: its colour (red) inside a blue frame.
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), r0.left + 5, r0.top + 5), 0xFFFF0000u);
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), r0.left, r0.top + 5), 0xFF0080FFu);
  // Cell 1 selected: red frame one pixel outside, a white ring, black inside.
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), r1.left - 1, r1.top + 5), 0xFFFF0000u);
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), r1.left, r1.top + 5), 0xFFFFFFFFu);
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), r1.left + 5, r1.top + 5), 0xFF000000u);
}

TEST_F(ColorSetsTest, RaisedCellAndPreviewDrawAThreeDFrame) {
  StockColorRects stock;
  stock.Layout(&kOrigin, 5, 5, 19, 16);
  // SurfacePixel checks no bounds, so the surface has to cover every sampled point.
  xDC dc(80, 60);
  stock.DrawCells(&dc);
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), 20, 25), 0xFF000000u);  // left edge black
  // Cell 0 ends at x 39 exclusive, so 38 is its last column.
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), 38, 25), 0xFFFFFFFFu);  // right edge white
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), 28, 28), 0xFFFF8080u);  // 0x8080FF inside
  CColorPreviewRect preview;
  EXPECT_EQ(preview.GetColor(), 0xFFFFFFFFu);
  preview.SetRect(RECT{40, 40, 60, 60});
  preview.SetColor(0x00FF00);
  // Drawn after the stock cells because its rectangle overlaps cell 9; the point (50, 50) would
  // otherwise show that cell.
  preview.Draw(&dc);
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), 50, 50), 0xFF00FF00u);
  EXPECT_EQ(chattest::SurfacePixel(dc.GetSurface(), 40, 50), 0xFF000000u);
}

}  // namespace
