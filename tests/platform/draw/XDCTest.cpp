/*
 * Paints solid rectangles through an xGraphics bound to an xDC and reads the pixels back to check
 * the context's state: its memory, image and cairo surface forms, the viewport origin, clip
 * regions and the save stack. Origin and clip belong to the xDC, so a change made on it between
 * two draws also affects an xGraphics built earlier. Fill rectangles and clip regions are logical
 * and shifted by the origin; the pixel helpers and GetClipBox use device coordinates.
 */
#include <gtest/gtest.h>

#include "DrawTestUtil.h"

namespace {

using drawtest::CountColor;
using drawtest::CountPainted;
using drawtest::Pixel;

constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kBlue = 0xFF0000FFu;

TEST(XDC, MemoryFormStartsTransparentAndRefusesBadSizes) {
  xDC dc(40, 30);
  ASSERT_TRUE(dc.IsValid());
  EXPECT_EQ(dc.GetWidth(), 40);
  EXPECT_EQ(dc.GetHeight(), 30);
  EXPECT_EQ(CountPainted(dc, xRect(0, 0, 40, 30)), 0);
  EXPECT_EQ(dc.GetClipBox(), xRect(0, 0, 40, 30));

  // Zero, negative and over-long sides are refused, and so is 16384 x 16384, which would take 1
  // GiB at four bytes a pixel.
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {xImage::kMaxSide + 1, 1}, {16384, 16384}}) {
    xDC bad(w, h);
    EXPECT_FALSE(bad.IsValid()) << w << "x" << h;
    // An invalid context can still be called: saving gives 0, an id RestoreXDC rejects, and
    // clipping and filling report false.
    EXPECT_EQ(bad.SaveXDC(), 0);
    EXPECT_FALSE(bad.SetClipRegion(xRegion(xRect(0, 0, 1, 1))));
    xGraphics g(&bad);
    EXPECT_FALSE(g.FillRectangle(xBrushSolid(kRed), xRect(0, 0, 5, 5)));
  }
  xDC none(static_cast<cairo_surface_t*>(nullptr));
  EXPECT_FALSE(none.IsValid());
  xGraphics g(nullptr);
  EXPECT_FALSE(g.DrawLine(xPen(kRed), 0, 0, 5, 5));
}

TEST(XDC, OffsetViewportOrgMovesDrawing) {
  xDC dc(50, 50);
  xGraphics g(&dc);
  dc.OffsetViewportOrg(10, 20);
  dc.OffsetViewportOrg(5, -5);
  EXPECT_EQ(dc.GetViewportOrg(), xPoint(15, 15));
  ASSERT_TRUE(g.FillRectangle(xBrushSolid(kRed), xRect(0, 0, 10, 10)));
  EXPECT_EQ(CountColor(dc, xRect(15, 15, 25, 25), kRed), 100);
  EXPECT_EQ(CountPainted(dc, xRect(0, 0, 50, 50)), 100);
}

TEST(XDC, ClipRegionIntersectsAndIsPlacedByTheOrigin) {
  xDC dc(60, 60);
  xGraphics g(&dc);
  dc.OffsetViewportOrg(10, 0);
  ASSERT_TRUE(dc.SetClipRegion(xRegion(xRect(0, 0, 30, 30))));  // device 10..40
  EXPECT_EQ(dc.GetClipBox(), xRect(10, 0, 40, 30));
  // In device terms this is x 30..70, y 20..60; cut with the earlier 10..40 by 0..30 it leaves
  // 30..40 by 20..30, the 100 pixels counted below.
  ASSERT_TRUE(dc.SetClipRegion(xRegion(xRect(20, 20, 60, 60))));  // device 30.., narrowed further
  EXPECT_EQ(dc.GetClipBox(), xRect(30, 20, 40, 30));
  g.FillRectangle(xBrushSolid(kRed), xRect(-10, -10, 70, 70));
  EXPECT_EQ(CountPainted(dc, xRect(0, 0, 60, 60)), 100);
  EXPECT_EQ(CountColor(dc, xRect(30, 20, 40, 30), kRed), 100);

  // An empty region hides everything.
  dc.SetClipRegion(xRegion());
  EXPECT_TRUE(dc.GetClipBox().IsEmpty());
  g.FillRectangle(xBrushSolid(kBlue), xRect(-10, -10, 70, 70));
  EXPECT_EQ(CountColor(dc, xRect(0, 0, 60, 60), kBlue), 0);
  EXPECT_FALSE(dc.SetClipRegion(nullptr));
}

TEST(XDC, RestoreBringsBackClipOriginAndSmoothing) {
  xDC dc(40, 40);
  xGraphics g(&dc);
  const int outer = dc.SaveXDC();
  EXPECT_EQ(outer, 1);
  dc.OffsetViewportOrg(5, 5);
  dc.SetClipRegion(xRegion(xRect(0, 0, 10, 10)));
  g.SetSmoothLevel(3);
  const int inner = dc.SaveXDC();
  EXPECT_EQ(inner, 2);
  dc.OffsetViewportOrg(100, 100);

  EXPECT_FALSE(dc.RestoreXDC(3));  // never saved: nothing changes
  EXPECT_FALSE(dc.RestoreXDC(0));
  EXPECT_FALSE(dc.RestoreXDC(-1));
  EXPECT_EQ(dc.GetViewportOrg(), xPoint(105, 105));

  ASSERT_TRUE(dc.RestoreXDC(outer));  // discards the inner save too
  EXPECT_FALSE(dc.RestoreXDC(inner));
  EXPECT_EQ(dc.GetViewportOrg(), xPoint(0, 0));
  EXPECT_FALSE(dc.HasClipRegion());
  EXPECT_EQ(dc.GetClipBox(), xRect(0, 0, 40, 40));
  // The level was set through g yet returns with the context's state, so a restore also changes
  // how an existing xGraphics draws.
  EXPECT_EQ(g.GetSmoothLevel(), 0);
  g.FillRectangle(xBrushSolid(kRed), xRect(0, 0, 40, 40));
  EXPECT_EQ(CountColor(dc, xRect(0, 0, 40, 40), kRed), 1600);
  EXPECT_EQ(dc.SaveXDC(), 1);  // numbering restarts after the stack emptied
}

TEST(XDC, RoundRectClipCutsTheCorners) {
  xDC dc(40, 40);
  xGraphics g(&dc);
  xRegion rgn;
  // Read as the full size of the corner ellipse, 26 gives a radius of 13, so the top edge is
  // straight from x = 15 to 25 and (20, 2) lies on it.
  rgn.SetRoundRect(xRect(2, 2, 38, 38), 26, 26);
  EXPECT_EQ(rgn.GetBounds(), xRect(2, 2, 38, 38));
  dc.SetClipRegion(rgn);
  g.FillRectangle(xBrushSolid(kRed), xRect(0, 0, 40, 40));
  EXPECT_EQ(Pixel(dc, 20, 20), kRed);
  EXPECT_EQ(Pixel(dc, 20, 2), kRed);  // middle of an edge is inside
  EXPECT_EQ(Pixel(dc, 3, 3) >> 24, 0u);  // a corner is cut off
  EXPECT_EQ(Pixel(dc, 36, 36) >> 24, 0u);
  EXPECT_EQ(Pixel(dc, 1, 20) >> 24, 0u);  // outside the bounds

  // Corner sizes are clamped to the rectangle; 0 gives a plain rectangle.
  rgn.SetRoundRect(xRect(0, 0, 10, 4), 26, 26);
  EXPECT_EQ(rgn.GetCornerWidth(), 10);
  EXPECT_EQ(rgn.GetCornerHeight(), 4);
  rgn.SetRoundRect(xRect(0, 0, 10, 4), 0, 6);
  EXPECT_EQ(rgn.GetCornerWidth(), 0);
}

TEST(XDC, DrawsIntoAnImageAndOnAForeignSurface) {
  xImage img(8, 8);
  {
    xDC dc(&img);
    ASSERT_TRUE(dc.IsValid());
    xGraphics(&dc).FillRectangle(xBrushSolid(kBlue), xRect(0, 0, 4, 8));
  }
  EXPECT_EQ(img.GetPixel(1, 1), kBlue);
  EXPECT_EQ(img.GetPixel(6, 1), 0xFFFFFFFFu);

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  {
    xDC dc(s);
    xGraphics(&dc).FillRectangle(xBrushSolid(kRed), xRect(0, 0, 10, 10));
  }
  // The surface outlives the xDC: the test still reads it and drops its own reference afterwards.
  EXPECT_EQ(Pixel(s, 5, 5), kRed);
  cairo_surface_destroy(s);
}

}  // namespace
