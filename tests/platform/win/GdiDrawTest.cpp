/*
 * Checks what the GDI drawing calls leave on a surface: lines, shapes, fills, brushes, gradients,
 * and the DC state that steers them, such as clip, origins and raster operation. Most tests draw
 * on a small DibCanvas and compare its Picture, a text with '#' where a pixel meets a condition,
 * so that an edge one pixel off shows up. The test of surface DCs draws on a cairo image and reads
 * its memory instead. Pens, brushes and bitmaps are selected, put back and then deleted in that
 * order where a DC holds them.
 */
#include <gtest/gtest.h>

#include "GdiTestUtil.h"
#include "win/Gdi.h"

using qz::gdi::testing::DibCanvas;
using qz::gdi::testing::Fill;

namespace {

// Pixels are ARGB with opaque alpha, while a COLORREF keeps red in its low byte: RGB(255, 0, 0) is
// 0x000000FF and reads back here as 0xFFFF0000.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Compares the whole pixel, so a blended edge or a missing alpha byte does not count as red.
auto IsRed = [](uint32_t p) { return p == kRed; };

}  // namespace

TEST(GdiDraw, FillRectAndLinesLandOnTheirPixels) {
  DibCanvas c(8, 6);
  // Right and bottom are excluded: columns 1..3 and rows 1..2.
  Fill(c.dc(), RECT{1, 1, 4, 3}, RGB(255, 0, 0));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), pen);
  MoveToEx(c.dc(), 7, 5, nullptr);
  LineTo(c.dc(), 4, 5);  // leftwards: (7..5), the end point left out
  MoveToEx(c.dc(), 6, 0, nullptr);
  LineTo(c.dc(), 6, 3);
  POINT pos;
  // The line painted rows 0..2, but the current position still moves to the end point that was
  // left out.
  GetCurrentPositionEx(c.dc(), &pos);
  EXPECT_EQ(pos.x, 6);
  EXPECT_EQ(pos.y, 3);
  SelectObject(c.dc(), old);
  DeleteObject(pen);
  EXPECT_EQ(c.Picture(IsRed),
            "......#.\n"
            ".###..#.\n"
            ".###..#.\n"
            "........\n"
            "........\n"
            ".....###\n");
  // Fills are opaque; what was not drawn keeps its zero.
  EXPECT_EQ(c.At(1, 1), kRed);
  EXPECT_EQ(c.At(0, 0), 0u);
  EXPECT_EQ(GetPixel(c.dc(), 2, 2), RGB(255, 0, 0));
  // Column 8 is the first one past the width, and reading there gives CLR_INVALID.
  EXPECT_EQ(GetPixel(c.dc(), 8, 0), CLR_INVALID);
}

TEST(GdiDraw, ShapesUseThePenAndBrush) {
  DibCanvas c(7, 6);
  c.Fill(kWhite);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(c.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(c.dc(), brush);
  // With a one-pixel pen the outline lies on columns 1..5 and rows 1..4, inside the excluded right
  // and bottom edges; the brush fills what is left between.
  Rectangle(c.dc(), 1, 1, 6, 5);
  EXPECT_EQ(c.Picture([](uint32_t p) { return p == kRed; }),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
  EXPECT_EQ(c.At(3, 2), 0xFF0000FFu);
  // A null pen fills one pixel less to the right and bottom.
  c.Fill(kWhite);
  // The red pen is only deselected, not deleted, since the ellipse below uses it again.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 1, 1, 6, 5);
  EXPECT_EQ(c.Picture([](uint32_t p) { return p == 0xFF0000FFu; }),
            ".......\n"
            ".####..\n"
            ".####..\n"
            ".####..\n"
            ".......\n"
            ".......\n");
  // A hollow brush leaves the inside alone.
  c.Fill(kWhite);
  SelectObject(c.dc(), pen);
  SelectObject(c.dc(), GetStockObject(HOLLOW_BRUSH));
  Ellipse(c.dc(), 0, 0, 7, 6);
  // Three spots tell outline from inside: the centre keeps its white under the hollow brush, the
  // corner lies outside the curve, and (3,0) is its topmost stretch.
  EXPECT_EQ(c.At(3, 3), kWhite);
  EXPECT_EQ(c.At(0, 0), kWhite);
  EXPECT_EQ(c.At(3, 0), kRed);
  SelectObject(c.dc(), oldPen);
  SelectObject(c.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(GdiDraw, DashedAndWidePens) {
  DibCanvas c(30, 6);
  HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), dot);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 12, 0);
  SelectObject(c.dc(), old);
  // The first 12 characters are the drawn part of row 0. They hold two periods of three pixels on
  // and three off.
  std::string row0 = c.Picture(IsRed).substr(0, 12);
  EXPECT_EQ(row0, "###...###...");
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  SelectObject(c.dc(), wide);
  MoveToEx(c.dc(), 5, 3, nullptr);
  LineTo(c.dc(), 20, 3);
  SelectObject(c.dc(), old);
  // A width of 3 spreads evenly about y 3, to rows 2..4. Column 10 is far from both ends, so the
  // shape of the line's caps doesn't matter.
  for (int y = 2; y <= 4; ++y) EXPECT_EQ(c.At(10, y), kRed) << y;
  EXPECT_NE(c.At(10, 1), kRed);
  EXPECT_NE(c.At(10, 5), kRed);
  DeleteObject(dot);
  DeleteObject(wide);
}

TEST(GdiDraw, FocusRectAndInvertUndoThemselves) {
  DibCanvas c(6, 5);
  c.Fill(kWhite);
  Fill(c.dc(), RECT{2, 2, 4, 3}, RGB(10, 20, 30));
  // The whole surface is kept, so a pixel changed outside the rectangles would show as well.
  std::vector<uint32_t> before;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) before.push_back(c.At(x, y));
  RECT r{0, 0, 6, 5};
  DrawFocusRect(c.dc(), &r);
  // The border pixels whose x + y is even are inverted: (5,1) sums to 6 and turns black, (0,1)
  // sums to 1 and stays white.
  EXPECT_EQ(c.Picture([](uint32_t p) { return p == 0xFF000000u; }),
            "#.#.#.\n"
            ".....#\n"
            "#.....\n"
            ".....#\n"
            "#.#.#.\n");
  DrawFocusRect(c.dc(), &r);
  RECT inner{1, 1, 5, 4};
  InvertRect(c.dc(), &inner);
  // Colour channels are inverted and alpha is kept: 255 - 10 = 0xF5, 255 - 20 = 0xEB, 255 - 30 =
  // 0xE1.
  EXPECT_EQ(c.At(2, 2), 0xFFF5EBE1u);
  InvertRect(c.dc(), &inner);
  std::vector<uint32_t> after;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) after.push_back(c.At(x, y));
  EXPECT_EQ(before, after);

  // The same through SetROP2: a line drawn twice with R2_NOT vanishes.
  SetROP2(c.dc(), R2_NOT);
  // The first pass turns the white row black, the second turns it back. The position must be set
  // again each time, because LineTo moves it to the end.
  for (int i = 0; i < 2; ++i) {
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 6, 1);
    if (i == 0) {
      EXPECT_EQ(c.At(3, 1), 0xFF000000u);
    }
  }
  EXPECT_EQ(c.At(3, 1), kWhite);
  EXPECT_EQ(GetROP2(c.dc()), R2_NOT);
}

TEST(GdiDraw, ClipRegionsAndIntersectClipRectAreUndoneByRestoreDC) {
  DibCanvas c(8, 4);
  RECT all{0, 0, 8, 4};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));

  int saved = SaveDC(c.dc());
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(IntersectClipRect(c.dc(), 1, 1, 3, 3), SIMPLEREGION);
  // Taking (2,2) out of the two-by-two square leaves three pixels in an L: no longer one
  // rectangle, though its box is still 1..3.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 2, 3, 3), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 3);
  // The fill covers the whole surface, so the picture shows the clip itself.
  FillRect(c.dc(), &all, red);
  EXPECT_EQ(c.Picture(IsRed),
            "........\n"
            ".##.....\n"
            ".#......\n"
            "........\n");
  EXPECT_TRUE(RestoreDC(c.dc(), saved));
  EXPECT_FALSE(RestoreDC(c.dc(), 1));  // nothing saved any more

  // A selected region is copied: changing it afterwards changes nothing.
  SaveDC(c.dc());
  // Columns 5 and 7 with a gap between them make a region of two rectangles.
  HRGN a = CreateRectRgn(5, 0, 6, 4);
  HRGN b = CreateRectRgn(7, 0, 8, 4);
  CombineRgn(a, a, b, RGN_OR);
  EXPECT_EQ(SelectClipRgn(c.dc(), a), COMPLEXREGION);
  SetRectRgn(a, 0, 0, 8, 4);
  FillRect(c.dc(), &all, red);
  // Filling everything again adds just columns 5 and 7, although the region was widened to the
  // whole surface after it was selected. The L from the first fill is still there.
  EXPECT_EQ(c.Picture(IsRed),
            ".....#.#\n"
            ".##..#.#\n"
            ".#...#.#\n"
            ".....#.#\n");
  // Clip regions are device coordinates: the viewport origin does not move them.
  SetViewportOrgEx(c.dc(), 1, 0, nullptr);
  RECT px{5, 0, 6, 1};  // lands on device x 6, outside the clip
  Fill(c.dc(), px, RGB(0, 255, 0));
  EXPECT_EQ(c.At(6, 0), 0u);
  // -1 goes back to the latest save, which drops the viewport origin along with the clip.
  RestoreDC(c.dc(), -1);
  // A null region takes the clip away, leaving the surface as one rectangle.
  EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 8);
  FillRect(c.dc(), &all, red);
  EXPECT_EQ(c.At(0, 0), kRed);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(red);
}

TEST(GdiDraw, ViewportOriginMovesDrawingAndIsSaved) {
  DibCanvas c(10, 10);
  // Starting from -1 makes sure the zero read below was written by the call.
  POINT old{-1, -1};
  EXPECT_TRUE(SetViewportOrgEx(c.dc(), 3, 4, &old));
  EXPECT_EQ(old.x, 0);
  int level = SaveDC(c.dc());
  OffsetViewportOrgEx(c.dc(), 2, 1, nullptr);
  POINT now;
  GetViewportOrgEx(c.dc(), &now);
  EXPECT_EQ(now.x, 5);
  EXPECT_EQ(now.y, 5);
  // The offset adds to the origin, (3,4) + (2,1) = (5,5), so logical (0,0) now lands there.
  Fill(c.dc(), RECT{0, 0, 1, 1}, RGB(255, 0, 0));
  EXPECT_EQ(c.At(5, 5), kRed);
  // IntersectClipRect takes logical coordinates.
  IntersectClipRect(c.dc(), 0, 0, 2, 2);
  RECT box;
  // The box comes back in logical coordinates too: 0..2, although the clip lies on device columns
  // 5..6.
  GetClipBox(c.dc(), &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 2);
  RestoreDC(c.dc(), level);
  GetViewportOrgEx(c.dc(), &now);
  EXPECT_EQ(now.x, 3);
  EXPECT_EQ(now.y, 4);
  // The restored origin puts logical (0,0) on device (3,4). SetPixel answers the colour it wrote.
  EXPECT_EQ(SetPixel(c.dc(), 0, 0, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(c.At(3, 4), 0xFF0000FFu);
  // The window origin subtracts.
  SetWindowOrgEx(c.dc(), 3, 4, nullptr);
  // Device x is logical x minus window origin plus viewport origin: 5 - 3 + 3 = 5, the red pixel
  // drawn earlier.
  EXPECT_EQ(GetPixel(c.dc(), 5, 5), RGB(255, 0, 0));
  // An unsupported mode answers 0 and stores nothing; the next call still finds MM_TEXT as the old
  // mode.
  EXPECT_EQ(SetMapMode(c.dc(), 2), 0);
  EXPECT_EQ(SetMapMode(c.dc(), MM_TEXT), MM_TEXT);
  EXPECT_EQ(GetDeviceCaps(c.dc(), LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(c.dc(), BITSPIXEL), 32);
}

TEST(GdiDraw, SurfaceDCDrawsAtItsOriginWithinItsClip) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 12);
  // The clip rectangles are in surface coordinates, not relative to the origin. Together they span
  // 4..10 by 3..7, which with origin (4,3) reads as 0..6 by 0..4 in the box below.
  HDC dc = qz::gdi::CreateSurfaceDC(s, POINT{4, 3}, {RECT{4, 3, 8, 6}, RECT{6, 5, 10, 7}}, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  Fill(dc, RECT{-100, -100, 100, 100}, RGB(255, 0, 0));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 6);
  EXPECT_EQ(box.bottom, 4);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
  EXPECT_EQ(SelectObject(dc, bmp), nullptr);  // not a memory DC
  DeleteObject(bmp);
  EXPECT_TRUE(qz::gdi::ReleaseSurfaceDC(dc));
  // A released handle is stale, so a second release fails. A memory DC is refused as well and ends
  // through DeleteDC.
  EXPECT_FALSE(qz::gdi::ReleaseSurfaceDC(dc));
  HDC mem = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(qz::gdi::ReleaseSurfaceDC(mem));
  DeleteDC(mem);

  // Releasing the DC leaves the surface alive. It is flushed before its memory is read directly,
  // as cairo may hold drawing back; rows are stride bytes apart.
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::string pic;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x)
      pic += reinterpret_cast<const uint32_t*>(data + y * stride)[x] == 0xFFFF0000u ? '#' : '.';
    pic += '\n';
  }
  EXPECT_EQ(pic,
            "............\n"
            "............\n"
            "............\n"
            "....####....\n"
            "....####....\n"
            "....######..\n"
            "......####..\n"
            "............\n");

  // An empty clip draws nothing.
  HDC none = qz::gdi::CreateSurfaceDC(s, POINT{0, 0}, {}, nullptr);
  // An empty list means a clip with no area, not the lack of a clip.
  Fill(none, RECT{0, 0, 12, 12}, RGB(0, 255, 0));
  qz::gdi::ReleaseSurfaceDC(none);
  cairo_surface_flush(s);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(data)[0], 0u);
  // The pixel pointer belongs to the surface, so the surface goes last.
  cairo_surface_destroy(s);
}

TEST(GdiDraw, PatternBrushTilesFromTheDeviceOrigin) {
  DibCanvas tile(2, 1);
  tile.Set(0, 0, kRed);
  tile.Set(1, 0, kWhite);
  HBRUSH brush = CreatePatternBrush(tile.bitmap());
  ASSERT_NE(brush, nullptr);
  DibCanvas c(5, 1);
  RECT r{1, 0, 5, 1};
  FillRect(c.dc(), &r, brush);
  // Tiles count from device x 0, so even columns are red and the fill from x 1 starts on white.
  // Counting from the rectangle's left edge would give ".#.#." instead.
  EXPECT_EQ(c.Picture(IsRed), "..#.#\n");
  DeleteObject(brush);
}

TEST(GdiDraw, GradientFillRunsBetweenItsCorners) {
  DibCanvas c(5, 2);
  // Vertex colours have 16 bits per channel with the value in the high byte, so 0xFF00 becomes
  // 0xFF. The second corner is excluded, as in a rectangle.
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {5, 2, 0xFF00, 0, 0, 0}};
  GRADIENT_RECT gr{0, 1};
  ASSERT_TRUE(GradientFill(c.dc(), v, 2, &gr, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.At(0, 0), 0xFF000000u);
  EXPECT_EQ(c.At(4, 1), kRed);
  uint32_t mid = (c.At(2, 0) >> 16) & 0xFF;
  // The end colour is reached on column 4, the last one inside, so column 2 is halfway: 2 / 4 *
  // 255 = 127.5, give or take rounding.
  EXPECT_NEAR(static_cast<int>(mid), 128, 3);
  EXPECT_FALSE(GradientFill(c.dc(), v, 2, &gr, 1, 2));  // triangles are not made
}
