// GDI wrappers: ownership, DeleteDC's contract, 3D frames and off-screen
// drawing copied onto the target.
#include <gtest/gtest.h>

#include "GdiTestUtil.h"
#include "win/AtlGdi.h"
#include "win/UserTesting.h"

namespace {

using qz::gdi::testing::DibCanvas;

TEST(AtlGdiTest, OwningClassesDeleteTheirObjectsAndHandlesDoNot) {
  // The raw handles are declared outside the block so that they outlive the wrappers and can be
  // probed once the destructors have run.
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  HBITMAP bitmap;
  HRGN region;
  {
    CPen p;
    CBrush b;
    CFont f;
    CBitmap bm;
    CRgn r;
    pen = p.CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    brush = b.CreateSolidBrush(RGB(4, 5, 6));
    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    font = f.CreateFontIndirect(&lf);
    CDC mem;
    mem.CreateCompatibleDC();
    bitmap = bm.CreateCompatibleBitmap(mem, 4, 3);
    region = r.CreateRectRgn(0, 0, 5, 5);
    ASSERT_TRUE(pen && brush && font && bitmap && region);
    LOGFONTW back{};
    EXPECT_TRUE(f.GetLogFont(back));
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    SIZE size;
    EXPECT_TRUE(bm.GetSize(size));
    EXPECT_EQ(size.cx, 4);
    EXPECT_EQ(size.cy, 3);
    // The region excludes its right and bottom edges, so (4, 4) is the last point inside 0..5.
    EXPECT_TRUE(r.PtInRegion(4, 4));
    // Replacing an owned object deletes the old one.
    HBRUSH first = brush;
    brush = b.CreateSolidBrush(RGB(7, 8, 9));
    // GetObjectType answers 0 for a handle that GDI no longer knows, which is how a deletion is
    // observed here and after the block.
    EXPECT_EQ(GetObjectType(first), 0u);
  }
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetObjectType(region), 0u);

  // The counterpart for a handle class: the brush is still a brush after the wrapper's scope ends,
  // so the test has to delete it.
  HBRUSH kept = CreateSolidBrush(RGB(1, 1, 1));
  { CBrushHandle h(kept); }
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
  DeleteObject(kept);

  CBitmap none;
  // Starts at 9 by 9 so that the 0 below proves the failed call wrote to its output.
  SIZE size{9, 9};
  EXPECT_FALSE(none.GetSize(size));
  EXPECT_EQ(size.cx, 0);
}

TEST(AtlGdiTest, DeleteDCClearsTheHandleOnlyOnSuccess) {
  CDC dc;
  EXPECT_FALSE(dc.DeleteDC()) << "nothing to delete";
  // Keeps the raw value after the wrapper has cleared its own, to serve as a stale handle further
  // down.
  HDC made = dc.CreateCompatibleDC();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(dc.DeleteDC());
  EXPECT_TRUE(dc.IsNull());

  // A stale DC cannot be deleted: the handle stays for the caller to see.
  CDCHandle handle(made);
  EXPECT_FALSE(handle.DeleteDC());
  EXPECT_EQ(handle.m_hDC, made);
}

TEST(AtlGdiTest, Draw3dRectFramesJustInsideAndFillSolidRectKeepsTheBackground) {
  DibCanvas canvas(8, 6);
  // Canvas pixels read as 0xAARRGGBB while a COLORREF keeps red in its low byte, so RGB(255, 0, 0)
  // is looked for as 0xFFFF0000.
  canvas.Fill(0xFF000000);
  CDCHandle dc(canvas.dc());
  dc.SetBkColor(RGB(9, 9, 9));
  dc.Draw3dRect(CRect(1, 1, 7, 5), RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9));
  // The rectangle covers columns 1 to 6 and rows 1 to 4. The first colour gets row 1 up to column
  // 5 and column 1 down to row 3; the corners at (6, 1) and (1, 4) belong to the second colour.
  EXPECT_EQ(canvas.Picture([](uint32_t p) { return p == 0xFFFF0000; }),
            "........\n"
            ".#####..\n"
            ".#......\n"
            ".#......\n"
            "........\n"
            "........\n");
  EXPECT_EQ(canvas.Picture([](uint32_t p) { return p == 0xFF0000FF; }),
            "........\n"
            "......#.\n"
            "......#.\n"
            "......#.\n"
            ".######.\n"
            "........\n");
  dc.Draw3dRect(CRect(3, 3, 3, 9), RGB(0, 255, 0), RGB(0, 255, 0));  // empty: draws nothing
  EXPECT_EQ(canvas.Picture([](uint32_t p) { return p == 0xFF00FF00; }).find('#'), std::string::npos);
}

TEST(AtlGdiTest, MemoryDCCopiesItsAreaOntoTheTargetWhenItGoes) {
  DibCanvas canvas(10, 10);
  canvas.Fill(0xFF000000);
  const RECT area{2, 3, 8, 7};
  {
    // The area is 6 by 4 pixels. The fill of the whole 10 by 10 below must be cut down to it when
    // the copy is made.
    CMemoryDC mem(canvas.dc(), area);
    ASSERT_FALSE(mem.IsNull());
    // Same logical coordinates as the target.
    mem.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
    // This 2 by 2 square sits at the area's own top left corner. If the memory DC did not shift
    // its origin by (2, 3), the red would land elsewhere in the copy, and the checks at (2, 3) and
    // (3, 4) would fail.
    mem.FillSolidRect(2, 3, 2, 2, RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 4), 0xFF000000u) << "nothing reaches the target before the end";
  }
  EXPECT_EQ(canvas.Picture([](uint32_t p) { return p != 0xFF000000; }),
            "..........\n"
            "..........\n"
            "..........\n"
            "..######..\n"
            "..######..\n"
            "..######..\n"
            "..######..\n"
            "..........\n"
            "..........\n"
            "..........\n");
  EXPECT_EQ(canvas.At(2, 3), 0xFFFF0000u);
  EXPECT_EQ(canvas.At(3, 4), 0xFFFF0000u);
  EXPECT_EQ(canvas.At(4, 4), 0xFFFFFFFFu);

  // Nothing to draw into, nothing copied, nothing leaked.
  { CMemoryDC empty(canvas.dc(), RECT{5, 5, 5, 9}); EXPECT_TRUE(empty.IsNull()); }
  { CMemoryDC none(nullptr, area); EXPECT_TRUE(none.IsNull()); }
}

TEST(AtlGdiTest, ScopedWindowDCs) {
  qz::win::testing::Reset();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"AtlGdiPlain";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  HWND w = CreateWindowExW(0, L"AtlGdiPlain", L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(w, nullptr);
  {
    CClientDC dc(w);
    ASSERT_FALSE(dc.IsNull());
    dc.FillSolidRect(0, 0, 20, 20, RGB(0, 128, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
  }
  {
    // No window has this handle, so there is no DC to get; drawing through the empty wrapper must
    // do nothing rather than crash.
    CClientDC bad(reinterpret_cast<HWND>(0x999));
    EXPECT_TRUE(bad.IsNull());
    bad.FillSolidRect(0, 0, 1, 1, 0);  // harmless
  }
  // Gives BeginPaint a non-empty update area. The popup has no frame, so its client area is the
  // full 20 pixels wide and rcPaint.right comes out as 20.
  InvalidateRect(w, nullptr, TRUE);
  {
    CPaintDC paint(w);
    EXPECT_FALSE(paint.IsNull());
    EXPECT_EQ(paint.m_ps.rcPaint.right, 20);
  }
  RECT update;
  // GetUpdateRect answers FALSE when nothing is left to paint, so the destructor of the paint DC
  // must have run before this point.
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE)) << "EndPaint validated the window";
  DestroyWindow(w);
  qz::win::testing::Reset();
}

}  // namespace
