/*
 * Checks copies of pixels between drawing contexts and the arithmetic of regions, through the GDI
 * calls of win/Gdi.h. The transfer tests put known pixels into small DibCanvas surfaces, run a
 * blit and read the target back as 32-bit ARGB values. The region tests look at the returned kind,
 * the bounding box, single points and the list of rectangles; the last one also draws a frame and
 * a fill. No state passes from one test to another, and the brushes and regions a test makes are
 * deleted before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GdiTestUtil.h"
#include "win/Gdi.h"

using qz::gdi::testing::DibCanvas;
using qz::gdi::testing::Fill;

namespace {

// Compares one 8-bit channel at a time, so that tol means steps of a channel. Taken as whole
// numbers, two pixels whose red differs by one step would lie 0x10000 apart.
void ExpectNear(uint32_t got, uint32_t want, int tol = 2) {
  for (int shift : {24, 16, 8, 0}) {
    int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
    EXPECT_LE(std::abs(g - w), tol) << std::hex << "got " << got << " want " << want;
  }
}

}  // namespace

// The table also fixes what happens to alpha. Plain copies keep the source's byte, 0x80 included,
// while the inverting operations end opaque: 0xFFFFFF00 xor 0xFF00FFFF is 0x00FF00FF bit by bit,
// yet 0xFFFF00FF is expected.
TEST(GdiBlt, BitBltRasterOps) {
  DibCanvas src(1, 1), dst(1, 1);
  struct Case {
    DWORD rop;
    uint32_t s, d, want;
  } cases[] = {
      {SRCCOPY, 0x80102030u, 0xFFFFFFFFu, 0x80102030u},  // bytes as they are, alpha too
      {SRCCOPY | CAPTUREBLT, 0xFF0000FFu, 0u, 0xFF0000FFu},
      {SRCPAINT, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FFFFu},
      {SRCAND, 0xFF00FFFFu, 0xFFFF00FFu, 0xFF0000FFu},
      {SRCINVERT, 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu},
      {NOTSRCCOPY, 0xFF102030u, 0u, 0xFFEFDFCFu},
      {BLACKNESS, 0xFFFFFFFFu, 0xFF123456u, 0xFF000000u},
      {WHITENESS, 0u, 0xFF123456u, 0xFFFFFFFFu},
      {DSTINVERT, 0u, 0xFF123456u, 0xFFEDCBA9u},
  };
  // Both canvases serve the whole table, so source and target are set again before each blit;
  // otherwise a case would start from the result of the one before.
  for (const Case& c : cases) {
    src.Set(0, 0, c.s);
    dst.Set(0, 0, c.d);
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(dst.At(0, 0), c.want) << std::hex << c.rop;
  }
  // PATCOPY uses the selected brush; a bad source fails a source op only.
  HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(dst.dc(), b);
  EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, PATCOPY));
  EXPECT_EQ(dst.At(0, 0), 0xFF00FF00u);
  // The old brush goes back in before the delete, because DeleteObject refuses an object that a DC
  // still has selected.
  SelectObject(dst.dc(), old);
  DeleteObject(b);
  EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY));
}

TEST(GdiBlt, BitBltWithinOneSurfaceReadsBeforeWriting) {
  DibCanvas c(6, 1);
  // The low byte of a pixel holds its column, so the result tells where it was read from.
  for (int x = 0; x < 6; ++x) c.Set(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
  // Scroll right by two: an in-place copy must not smear.
  ASSERT_TRUE(BitBlt(c.dc(), 2, 0, 4, 1, c.dc(), 0, 0, SRCCOPY));
  // Source columns 0..3 land on 2..5. A plain left-to-right copy would read column 2 after 0 had
  // been written there and end with 0 1 0 1 0 1.
  uint32_t want[6] = {0, 1, 0, 1, 2, 3};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, 0) & 0xFF, want[x]) << x;
}

TEST(GdiBlt, BitBltHonoursOriginsAndClip) {
  DibCanvas src(4, 4), dst(4, 4);
  src.Set(2, 1, 0xFFFF0000u);
  SetViewportOrgEx(src.dc(), 2, 1, nullptr);  // logical (0,0) = pixel (2,1)
  IntersectClipRect(dst.dc(), 0, 0, 4, 2);
  // Source logical (0,0) is pixel (2,1), so the red pixel lands on target (1,1). The block also
  // reaches target row 2, which the clip of rows 0..1 cuts off; the call still succeeds.
  EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), 0xFFFF0000u);
  // The same red pixel is now aimed at row 2 alone. Clipping everything away is not a failure: the
  // result is TRUE and the target keeps its zero.
  EXPECT_TRUE(BitBlt(dst.dc(), 1, 2, 1, 1, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 2), 0u);  // clipped
}

TEST(GdiBlt, StretchBltScalesAndMirrors) {
  DibCanvas src(2, 2), dst(4, 4);
  const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  src.Set(0, 0, colours[0]);
  src.Set(1, 0, colours[1]);
  src.Set(0, 1, colours[2]);
  src.Set(1, 1, colours[3]);
  SetStretchBltMode(dst.dc(), COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
  // Each source pixel covers a block of two by two. Target (3,1) gives index (1 / 2) * 2 + 3 / 2 =
  // 1, the source's top right pixel.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, y), colours[(y / 2) * 2 + x / 2]) << x << "," << y;
  // A negative width mirrors left to right.
  ASSERT_TRUE(StretchBlt(dst.dc(), 4, 0, -4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
  // The target runs from x 4 leftwards to 0, so column 0 shows source column 1 and column 3 shows
  // source column 0. Rows keep their order, hence colours[2] at (3,3).
  EXPECT_EQ(dst.At(0, 0), colours[1]);
  EXPECT_EQ(dst.At(3, 3), colours[2]);
  // Halftone filters: a shrink averages.
  DibCanvas one(1, 1);
  SetStretchBltMode(one.dc(), HALFTONE);
  EXPECT_EQ(GetStretchBltMode(one.dc()), HALFTONE);
  ASSERT_TRUE(StretchBlt(one.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 2, SRCCOPY));
  uint32_t p = one.At(0, 0);
  // Each channel is full in two of the four source pixels, so an even average is near 0x7F. The
  // low bound leaves the exact filter open, but picking the red, green or blue pixel alone would
  // leave two channels at zero.
  EXPECT_GT((p >> 16) & 0xFF, 0x30u);
  EXPECT_GT((p >> 8) & 0xFF, 0x30u);
  EXPECT_GT(p & 0xFF, 0x30u);
}

TEST(GdiBlt, AlphaBlendIsPremultipliedOver) {
  DibCanvas src(2, 1), dst(2, 1);
  src.Set(0, 0, 0x80800000u);  // half-covering red, premultiplied
  src.Set(1, 0, 0x00000000u);  // transparent
  dst.Fill(0xFFFFFFFFu);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 2, 1, bf));
  // The source is added as it stands and the target is scaled by 255 - 0x80 = 127. Red gives 0x80
  // + 0x7F = 0xFF, green and blue give 0 + 0x7F.
  ExpectNear(dst.At(0, 0), 0xFFFF7F7Fu);
  EXPECT_EQ(dst.At(1, 0), 0xFFFFFFFFu);

  // Without AC_SRC_ALPHA the source is opaque and the constant alpha rules.
  src.Set(0, 0, 0x000000FFu);  // blue with a zero alpha byte
  dst.Fill(0xFFFFFFFFu);
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, half));
  // With constant alpha 128 the white target keeps 127/255: red and green become 127, blue 128 +
  // 127 = 255. The zero alpha byte of the source plays no part.
  ExpectNear(dst.At(0, 0), 0xFF7F7FFFu);

  // A source rectangle outside the source fails.
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 1, 0, 2, 1, bf));
  // AC_SRC_OVER is 0, so an operation of 1 is unknown. The rectangles fit, which leaves the
  // operation as the reason for the failure.
  BLENDFUNCTION bad{1, 0, 255, 0};
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bad));
}

TEST(GdiBlt, TransparentBltLeavesTheKeyColourOut) {
  DibCanvas src(2, 1), dst(4, 1);
  src.Set(0, 0, 0xFFFF00FFu);  // magenta key
  src.Set(1, 0, 0xFF00FF00u);
  dst.Fill(0xFF000000u);
  // Stretching two pixels to four gives each source pixel two columns: the key leaves columns 0
  // and 1 black, and green fills 2 and 3. The key carries no alpha, though the source pixel it
  // matches has 0xFF there.
  ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dst.At(0, 0), 0xFF000000u);
  EXPECT_EQ(dst.At(1, 0), 0xFF000000u);
  EXPECT_EQ(dst.At(2, 0), 0xFF00FF00u);
  EXPECT_EQ(dst.At(3, 0), 0xFF00FF00u);
}

// ---- regions ---------------------------------------------------------------

TEST(GdiRegion, CombineTable) {
  // The two squares overlap in 5..10 both ways, so (7,7) lies in both, (2,2) in a alone and
  // (12,12) in b alone.
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // CombineRgn writes into a region that already exists, so the target is made first, as an empty
  // one.
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    int kind;
    RECT box;
    std::vector<std::pair<POINT, bool>> points;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{{7, 7}, true}, {{2, 2}, false}, {{12, 12}, false}}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {{{7, 7}, true}, {{2, 2}, true}, {{12, 12}, true}, {{12, 2}, false}}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{{7, 7}, false}, {{2, 2}, true}, {{12, 12}, true}}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {{{7, 7}, false}, {{2, 2}, true}, {{9, 2}, true}, {{12, 12}, false}}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{{7, 7}, true}, {{12, 12}, false}}},
  };
  // The kind must agree between CombineRgn and GetRgnBox. The points catch what the box can't: for
  // RGN_OR, (12,2) is inside the box 0..15 but in neither square.
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
    RECT box;
    EXPECT_EQ(GetRgnBox(out, &box), c.kind);
    EXPECT_EQ(box.left, c.box.left) << c.mode;
    EXPECT_EQ(box.top, c.box.top) << c.mode;
    EXPECT_EQ(box.right, c.box.right) << c.mode;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.mode;
    for (auto [pt, in] : c.points) EXPECT_EQ(PtInRegion(out, pt.x, pt.y), in ? TRUE : FALSE) << c.mode;
  }
  // The result is the same whatever the order the pieces came in: the
  // difference and the intersection make up the whole again.
  HRGN diff = CreateRectRgn(0, 0, 0, 0), both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(diff, a, b, RGN_DIFF);
  CombineRgn(both, a, b, RGN_AND);
  // The L-shaped difference and the 5..10 square must join into one rectangle; a list of pieces
  // left unmerged would not count as SIMPLEREGION.
  EXPECT_EQ(CombineRgn(out, diff, both, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(out, a));
  // AND with an empty region is empty; bad handles and modes fail.
  SetRectRgn(both, 0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, both, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(out, a, b, 9), ERROR);
  // RGN_COPY takes the first source alone, so the null second handle that fails RGN_OR is accepted
  // here.
  EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION);
  for (HRGN r : {a, b, out, diff, both}) DeleteObject(r);
}

TEST(GdiRegion, ShapesOffsetsAndRects) {
  // The corner ellipse is 8 by 8, so the rounding reaches 4 pixels along each side. The corner
  // pixels drop out, while (10,0) and (0,5) lie on straight stretches.
  HRGN round = CreateRoundRectRgn(0, 0, 20, 10, 8, 8);
  EXPECT_FALSE(PtInRegion(round, 0, 0));
  EXPECT_FALSE(PtInRegion(round, 19, 9));
  EXPECT_TRUE(PtInRegion(round, 10, 0));
  EXPECT_TRUE(PtInRegion(round, 0, 5));
  EXPECT_FALSE(PtInRegion(round, 20, 5));  // right edge excluded
  std::vector<RECT> rects;
  ASSERT_TRUE(qz::gdi::GetRegionRects(round, rects));
  EXPECT_GT(rects.size(), 2u);
  // Rectangles come ordered from top to bottom; several may share a top, hence GE and not GT.
  for (size_t i = 1; i < rects.size(); ++i) EXPECT_GE(rects[i].top, rects[i - 1].top);

  EXPECT_EQ(OffsetRgn(round, 5, -5), COMPLEXREGION);
  // Moved by (5,-5), this point is the former (10,5), well inside the shape.
  EXPECT_TRUE(PtInRegion(round, 15, 0));
  RECT box;
  GetRgnBox(round, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, -5);
  // The region's box is now 5..25 by -5..5, so the probe meets it in column 24 alone, the last one
  // before the excluded right edge.
  RECT probe{24, -5, 30, 0};
  EXPECT_TRUE(RectInRegion(round, &probe));

  // Touching rectangles merge into one.
  RECT rightHalf{5, 0, 10, 10};
  HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgnIndirect(&rightHalf);
  // The target may also be one of the sources.
  EXPECT_EQ(CombineRgn(left, left, right, RGN_OR), SIMPLEREGION);
  HRGN whole = CreateRectRgn(10, 10, 0, 0);  // corners in any order
  EXPECT_TRUE(EqualRgn(left, whole));

  EXPECT_FALSE(qz::gdi::GetRegionRects(nullptr, rects));
  for (HRGN r : {round, left, right, whole}) DeleteObject(r);
  // The same point was inside before the delete, so the answer now comes from the stale handle.
  EXPECT_FALSE(PtInRegion(round, 15, 0));
}

TEST(GdiRegion, FillAndFrameRegion) {
  DibCanvas c(6, 4);
  HRGN r = CreateRectRgn(1, 0, 5, 4);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The frame runs inside the region: columns 1 and 4 and rows 0 and 3, one pixel thick.
  ASSERT_TRUE(FrameRgn(c.dc(), r, red, 1, 1));
  auto isRed = [](uint32_t p) { return p == 0xFFFF0000u; };
  EXPECT_EQ(c.Picture(isRed),
            ".####.\n"
            ".#..#.\n"
            ".#..#.\n"
            ".####.\n");
  ASSERT_TRUE(FillRgn(c.dc(), r, red));
  // This pixel was in the hollow of the frame, so its red comes from FillRgn.
  EXPECT_EQ(c.At(2, 2), 0xFFFF0000u);
  EXPECT_FALSE(FillRgn(c.dc(), nullptr, red));
  DeleteObject(red);
  DeleteObject(r);
}
