/*
 * Checks what xGraphics paints by reading pixels of memory contexts, and what DrawLog records by
 * its entries. Rectangles leave out their right and bottom edges, so a w x h fill covers w * h
 * pixels and many draws can sit side by side on one surface. The image tests use Quadrants(n), a
 * 2n x 2n picture with red and green above blue and white, so a probed colour tells which source
 * part landed there. DrawLog is reached through static calls, and the recorded draws have to stand
 * between Start and Stop.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <vector>

#include "DrawTestUtil.h"

namespace {

using drawtest::CountColor;
using drawtest::CountPainted;
using drawtest::Pixel;
using drawtest::Quadrants;

constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kGreen = 0xFF00FF00u;
constexpr ARGB kBlue = 0xFF0000FFu;
constexpr ARGB kWhite = 0xFFFFFFFFu;

TEST(XGraphicsColour, AlphaZeroIsDrawnOpaqueEverywhere) {
  xDC dc(30, 10);
  xGraphics g(&dc);
  // A colour with alpha 0 is taken as plain RGB and made opaque, so 0x00123456 is painted as
  // 0xFF123456. Alpha 0 therefore cannot be used to draw nothing.
  g.FillRectangle(xBrushSolid(0x00123456u), xRect(0, 0, 10, 10));
  g.DrawLine(xPen(0x00654321u, 1), 10, 0, 20, 0);
  g.Draw3dRect(xRect(20, 0, 30, 10), 0x00FF8000u, 0x00FF8000u);
  EXPECT_EQ(Pixel(dc, 5, 5), 0xFF123456u);
  EXPECT_EQ(Pixel(dc, 15, 0), 0xFF654321u);
  EXPECT_EQ(Pixel(dc, 20, 5), 0xFFFF8000u);

  // A real alpha is kept: half-transparent red over nothing stays half.
  xDC clear(4, 4);
  xGraphics(&clear).FillRectangle(xBrushSolid(0x80FF0000u), xRect(0, 0, 4, 4));
  // Cairo's ARGB32 format keeps colours premultiplied, here red 0x80 at alpha 0x80; the expected
  // 0xFF red shows that Pixel divides the alpha out again.
  EXPECT_EQ(Pixel(clear, 1, 1), 0x80FF0000u);
}

TEST(XGraphicsShapes, LinesAndOutlinesCoverTheNamedPixels) {
  xDC dc(20, 20);
  xGraphics g(&dc);
  g.DrawLine(xPen(kRed, 1), 2, 3, 12, 3);  // pixels 2..11 of row 3
  // The end point is left out, giving 12 - 2 = 10 pixels. Equal counts for the whole surface and
  // for the row show that nothing landed elsewhere.
  EXPECT_EQ(CountColor(dc, xRect(0, 0, 20, 20), kRed), 10);
  EXPECT_EQ(CountColor(dc, xRect(2, 3, 12, 4), kRed), 10);
  g.DrawLine(xPen(kBlue, 1), xPoint(15, 0), xPoint(15, 5));  // rows 0..4 of column 15
  EXPECT_EQ(CountColor(dc, xRect(15, 0, 16, 5), kBlue), 5);
  EXPECT_EQ(CountColor(dc, xRect(0, 0, 20, 20), kBlue), 5);
  EXPECT_FALSE(g.DrawLine(xPen(kRed, 0), 0, 0, 5, 5));

  xDC box(20, 20);
  xGraphics gb(&box);
  gb.DrawRectangle(xPen(kGreen, 1), xRect(0, 0, 20, 20));  // the outermost ring
  // Four sides of 20 share four corners: 4 * 20 - 4 = 76 pixels, all inside the rectangle.
  EXPECT_EQ(CountColor(box, xRect(0, 0, 20, 20), kGreen), 76);
  EXPECT_EQ(Pixel(box, 19, 19), kGreen);
  EXPECT_EQ(Pixel(box, 1, 1) >> 24, 0u);

  xDC frame(10, 10);
  xGraphics gf(&frame);
  // The first colour takes the top and left, the second the right and bottom. Where they meet, at
  // (9, 0) and (0, 9), the second wins.
  gf.Draw3dRect(xRect(0, 0, 10, 10), kRed, kBlue);
  EXPECT_EQ(Pixel(frame, 0, 0), kRed);
  EXPECT_EQ(Pixel(frame, 8, 0), kRed);
  EXPECT_EQ(Pixel(frame, 0, 8), kRed);
  EXPECT_EQ(Pixel(frame, 9, 0), kBlue);  // the right edge runs the full height
  EXPECT_EQ(Pixel(frame, 0, 9), kBlue);
  EXPECT_EQ(Pixel(frame, 9, 9), kBlue);
  EXPECT_EQ(CountPainted(frame, xRect(1, 1, 9, 9)), 0);
}

TEST(XGraphicsShapes, EllipseAndPolygonFills) {
  xDC dc(40, 20);
  xGraphics g(&dc);
  g.FillEllipse(xBrushSolid(kRed), xRect(0, 0, 20, 20));
  EXPECT_EQ(Pixel(dc, 10, 10), kRed);
  EXPECT_EQ(Pixel(dc, 10, 0), kRed);
  EXPECT_EQ(Pixel(dc, 1, 1) >> 24, 0u);
  // The slanted side runs where x - y = 31. The centre of pixel (37, 1) gives 36 and is inside,
  // that of (32, 7) gives 25 and is outside.
  const xPoint tri[] = {{39, 0}, {39, 8}, {31, 0}};
  EXPECT_TRUE(g.FillPolygon(xBrushSolid(kBlue), tri, 3));
  EXPECT_EQ(Pixel(dc, 37, 1), kBlue);
  EXPECT_EQ(Pixel(dc, 32, 7) >> 24, 0u);
  // Two points enclose no area, and neither does a rectangle of zero width, so both fills report
  // false.
  EXPECT_FALSE(g.FillPolygon(xBrushSolid(kBlue), tri, 2));
  EXPECT_FALSE(g.FillEllipse(xBrushSolid(kBlue), xRect(5, 5, 5, 9)));
}

TEST(XGraphicsImages, FourFormsLandOnTheRightPixels) {
  const xImage img = Quadrants(2);  // 4 x 4
  xDC dc(100, 60);
  xGraphics g(&dc);

  // At a point, own size.
  ASSERT_TRUE(g.DrawImage(&img, 1, 1, 0));  // the callers pass a literal 0 for "no attributes"
  EXPECT_EQ(Pixel(dc, 1, 1), kRed);
  EXPECT_EQ(Pixel(dc, 4, 1), kGreen);
  EXPECT_EQ(Pixel(dc, 1, 4), kBlue);
  EXPECT_EQ(Pixel(dc, 4, 4), kWhite);
  EXPECT_EQ(CountPainted(dc, xRect(0, 0, 10, 10)), 16);

  // Into a rectangle: stretched, each quadrant 10 x 10.
  ASSERT_TRUE(g.DrawImage(&img, xRect(10, 0, 30, 20)));
  EXPECT_EQ(Pixel(dc, 12, 2), kRed);
  EXPECT_EQ(Pixel(dc, 27, 2), kGreen);
  EXPECT_EQ(Pixel(dc, 12, 17), kBlue);
  EXPECT_EQ(Pixel(dc, 27, 17), kWhite);
  // 20 x 20 = 400: the stretched image reaches the outermost target pixels and leaves no gap
  // there.
  EXPECT_EQ(CountPainted(dc, xRect(10, 0, 30, 20)), 400);

  // A source part at a point: the green quadrant only.
  ASSERT_TRUE(g.DrawImage(&img, 40, 0, 2, 0, 2, 2));
  // After the target point come the source's x, y, width and height, so 2, 0, 2, 2 names the upper
  // right quadrant.
  EXPECT_EQ(CountColor(dc, xRect(40, 0, 42, 2), kGreen), 4);
  EXPECT_EQ(CountPainted(dc, xRect(40, 0, 50, 10)), 4);

  // A source part into a rectangle, stretched: the blue quadrant fills 8 x 8
  // without bleeding in the neighbouring quadrants.
  ASSERT_TRUE(g.DrawImage(&img, xRect(50, 0, 58, 8), xRect(0, 2, 2, 4), XWrapModeClamp));
  // The count wants exact blue. Filtering that sampled beyond the source part would mix in red or
  // white along two edges and lower it.
  EXPECT_EQ(CountColor(dc, xRect(50, 0, 58, 8), kBlue), 64);

  // A source larger than the image tiles it at its own size.
  ASSERT_TRUE(g.DrawImage(&img, xRect(60, 0, 72, 8), 0, 0, 12, 8, XWrapModeTile));
  // Source and target are both 12 x 8, so the scale is 1 and a copy starts every 4 px: at 60, 64
  // and 68. Row 6 is row 2 of the second copy down, hence blue.
  for (int x : {60, 64, 68}) {
    EXPECT_EQ(Pixel(dc, x, 0), kRed) << x;
    EXPECT_EQ(Pixel(dc, x + 2, 0), kGreen) << x;
    EXPECT_EQ(Pixel(dc, x, 6), kBlue) << x;
  }

  // The whole image as source stretches whatever the wrap mode (a row's
  // middle slice): 4 x 4 into 12 x 8, so x = 64 is still red.
  ASSERT_TRUE(g.DrawImage(&img, xRect(60, 10, 72, 18), xRect(0, 0, 4, 4), XWrapModeTile));
  // The stretch is 3 across and 2 down: red covers x 60..65, green 66..71, and target row 17 shows
  // source row 3.
  EXPECT_EQ(Pixel(dc, 64, 10), kRed);
  EXPECT_EQ(Pixel(dc, 70, 10), kGreen);
  EXPECT_EQ(Pixel(dc, 64, 17), kBlue);

  // Mirrored tiling: the second copy is flipped left to right.
  ASSERT_TRUE(g.DrawImage(&img, xRect(80, 0, 88, 4), xRect(0, 0, 8, 4), XWrapModeTileFlipX));
  // The second copy reads the source columns as 3, 2, 1, 0, so x = 84 is green and x = 87 red;
  // plain tiling would give red and green there.
  EXPECT_EQ(Pixel(dc, 80, 0), kRed);
  EXPECT_EQ(Pixel(dc, 84, 0), kGreen);
  EXPECT_EQ(Pixel(dc, 87, 0), kRed);

  // Bad arguments draw nothing.
  xImage invalid;
  EXPECT_FALSE(g.DrawImage(&invalid, 0, 50));
  EXPECT_FALSE(g.DrawImage(nullptr, xRect(0, 50, 5, 55)));
  EXPECT_FALSE(g.DrawImage(&img, xRect(0, 50, 0, 55)));
  EXPECT_FALSE(g.DrawImage(&img, xRect(0, 50, 5, 55), xRect(0, 0, 0, 3)));
  // The refused calls all aimed at row 50, so this untouched strip shows that they painted nothing
  // before returning.
  EXPECT_EQ(CountPainted(dc, xRect(0, 40, 100, 60)), 0);
}

TEST(XGraphicsImages, AttributesTurnGreyAndFade) {
  std::vector<uint32_t> px = {0xFFFF0000u, 0xFF00FF00u};
  xImage img;
  ASSERT_TRUE(img.SetPixels(px.data(), 2, 1, 2));
  xDC dc(4, 2);
  xGraphics g(&dc);
  xImageAttribute grey;
  grey.SetGrayScale();
  ASSERT_TRUE(g.DrawImage(&img, xRect(0, 0, 2, 1), xRect(0, 0, 2, 1), XWrapModeClamp, &grey));
  const ARGB r = Pixel(dc, 0, 0), gr = Pixel(dc, 1, 0);
  // 0.299 * 255 = 76.2 gives 0x4C, and 0.587 * 255 = 149.7 rounds up to 0x96.
  EXPECT_EQ(r, 0xFF4C4C4Cu);   // 0.299 * 255
  EXPECT_EQ(gr, 0xFF969696u);  // 0.587 * 255
  EXPECT_EQ(img.GetPixel(0, 0), 0xFFFF0000u);  // the image itself is unchanged

  xImageAttribute half;
  half.SetAlpha(0.5f);
  g.DrawImage(&img, 0, 1, &half);
  EXPECT_EQ(Pixel(dc, 0, 1) & 0x00FFFFFFu, 0x00FF0000u);
  // Half of 255 is 127.5, so the tolerance accepts either rounding. The colour itself must stay
  // full red, as only the alpha is scaled.
  EXPECT_NEAR(static_cast<int>(Pixel(dc, 0, 1) >> 24), 128, 1);

  // Red and blue trade places while green and alpha stay, so 0xFF102030 becomes 0xFF302010.
  const float swap[5][5] = {{0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}};
  xImageAttribute rb;
  rb.SetColorMatrix(swap);
  EXPECT_FALSE(rb.IsIdentity());
  EXPECT_EQ(rb.Apply(0xFF102030u), 0xFF302010u);
}

TEST(XGraphicsBrushes, TextureBrushIsPlacedByTranslateAndScale) {
  const xImage img = Quadrants(4);  // 8 x 8
  xDC dc(40, 40);
  xGraphics g(&dc);
  xBrushTexture brush(&img, XWrapModeTile);
  brush.Scale(2, 2);  // the order of the calls does not matter
  brush.Translate(10, 10);
  ASSERT_TRUE(g.FillRectangle(brush, xRect(10, 10, 26, 26)));
  // A device position is 10 + 2 * image position, so red spans 10..18 and green 18..26. If the
  // offset were scaled too, the picture would start at 20 and (22, 14) would be red.
  EXPECT_EQ(Pixel(dc, 14, 14), kRed);
  EXPECT_EQ(Pixel(dc, 22, 14), kGreen);
  EXPECT_EQ(Pixel(dc, 14, 22), kBlue);
  EXPECT_EQ(Pixel(dc, 22, 22), kWhite);
  xBrushTexture other(&img, XWrapModeTile);
  other.Translate(10, 10);
  other.Scale(2, 2);
  xDC dc2(40, 40);
  xGraphics(&dc2).FillRectangle(other, xRect(10, 10, 26, 26));
  EXPECT_EQ(Pixel(dc2, 22, 14), kGreen);

  // Tiled beyond the image; the brush keeps its own copy of the image.
  xBrushTexture tiled(&img, XWrapModeTile);
  tiled.Translate(30, 0);
  g.FillRectangle(tiled, xRect(30, 0, 40, 9));
  EXPECT_EQ(Pixel(dc, 32, 2), kRed);
  EXPECT_EQ(Pixel(dc, 36, 2), kGreen);
  EXPECT_EQ(Pixel(dc, 38, 1), kRed);  // the next copy starts at x = 38

  // A brush without an image can be built; the failure shows only when something is filled with
  // it.
  xBrushTexture empty(nullptr, XWrapModeTile);
  EXPECT_FALSE(g.FillEllipse(empty, xRect(0, 0, 5, 5)));
  xBrushTexture flat(&img, XWrapModeTile);
  // A zero scale has no inverse, so device pixels cannot be mapped back to the image and the fill
  // is refused.
  flat.Scale(0, 1);
  EXPECT_FALSE(g.FillRectangle(flat, xRect(0, 30, 5, 35)));
}

TEST(XGraphicsBrushes, SmoothLevelSwitchesAntiAliasing) {
  // Fills a circle at the given level and counts the pixels that are only partly covered, with an
  // alpha neither 0 nor 255.
  auto edgePixels = [](int level) {
    xDC dc(30, 30);
    xGraphics g(&dc);
    g.SetSmoothLevel(level);
    g.FillEllipse(xBrushSolid(kRed), xRect(0, 0, 30, 30));
    int partial = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const unsigned a = Pixel(dc, x, y) >> 24;
        partial += a != 0 && a != 0xFF;
      }
    return partial;
  };
  // At level 0 a pixel is either full or empty, which is why shape tests that leave the level
  // alone can compare exact colours.
  EXPECT_EQ(edgePixels(0), 0);
  EXPECT_GT(edgePixels(3), 0);
}

TEST(DrawLog, RecordsDeviceRectanglesColoursAndClip) {
  xDC dc(100, 100);
  xGraphics g(&dc);
  qz::draw::DrawLog::Start();
  dc.SaveXDC();
  dc.OffsetViewportOrg(0, -30);
  dc.SetClipRegion(xRegion(xRect(0, 30, 100, 80)));
  g.FillRectangle(xBrushSolid(0x00336699u), xRect(5, 40, 25, 50));
  const xImage img(3, 2);
  g.DrawImage(&img, xRect(0, 35, 6, 39));
  // The first save on a fresh context has the id 1. Restoring it drops both the origin and the
  // clip, so the line below is logged unclipped at its own coordinates.
  dc.RestoreXDC(1);
  g.DrawLine(xPen(kBlue), 0, 5, 10, 5);
  qz::draw::DrawLog::Stop();
  g.FillRectangle(xBrushSolid(kRed), xRect(0, 0, 1, 1));  // not recorded

  const auto& log = qz::draw::DrawLog::Entries();
  // Stop ends the recording but keeps the entries, which stay readable until Clear.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].op, qz::draw::DrawOp::FillRect);
  // Entries hold device coordinates: with the origin at -30, rows 40..50 become 10..20, and the
  // clip's 30..80 becomes 0..50.
  EXPECT_EQ(log[0].rect, xRect(5, 10, 25, 20));
  EXPECT_EQ(log[0].color, 0xFF336699u);
  EXPECT_TRUE(log[0].clipped);
  EXPECT_EQ(log[0].clip, xRect(0, 0, 100, 50));
  EXPECT_EQ(log[1].op, qz::draw::DrawOp::Image);
  EXPECT_EQ(log[1].rect, xRect(0, 5, 6, 9));
  // For an image, extent holds the source rectangle in image pixels, while rect is the target on
  // the device.
  EXPECT_EQ(log[1].extent, xRect(0, 0, 3, 2));
  EXPECT_EQ(log[1].imageWidth, 3);
  EXPECT_EQ(log[1].imageHeight, 2);
  EXPECT_EQ(log[2].op, qz::draw::DrawOp::Line);
  EXPECT_FALSE(log[2].clipped);
  EXPECT_EQ(log[2].clip, xRect(0, 0, 100, 100));
  EXPECT_EQ(qz::draw::DrawLog::Entries(qz::draw::DrawOp::Image).size(), 1u);
  qz::draw::DrawLog::Clear();
  EXPECT_TRUE(qz::draw::DrawLog::Entries().empty());
}

// Images carry the path they were loaded from into the journal, so two
// pictures of one size stay apart; copies (a texture brush's too) keep it,
// pixels made in memory carry none.
TEST(DrawLog, ImageEntriesNameTheFileTheImageCameFrom) {
  std::vector<std::string> files;
  for (ARGB color : {kRed, kBlue}) {
    // mkstemp replaces the X's in place, so the name has to be a writable array. Only the name is
    // needed, hence the file is closed at once and written by path later.
    char name[] = "/tmp/drawlog_path_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    xDC src(8, 36);
    xGraphics(&src).FillRectangle(xBrushSolid(color), xRect(0, 0, 8, 36));
    cairo_surface_flush(src.GetSurface());
    ASSERT_EQ(cairo_surface_write_to_png(src.GetSurface(), name), CAIRO_STATUS_SUCCESS);
    files.push_back(name);
  }
  // Widening byte by byte is enough here because the path is plain ASCII.
  const std::wstring first(files[0].begin(), files[0].end());
  const std::wstring second(files[1].begin(), files[1].end());
  const xImage a(first.c_str());
  const xImage b(second.c_str());
  const xImage copy(a);
  const xImage made(8, 36);
  ASSERT_TRUE(a.IsVaild() && b.IsVaild());
  xDC dc(40, 40);
  xGraphics g(&dc);
  qz::draw::DrawLog::Start();
  g.DrawImage(&a, xRect(0, 0, 8, 36));
  g.DrawImage(&b, xRect(8, 0, 16, 36));
  g.DrawImage(&copy, xRect(16, 0, 24, 36));
  g.DrawImage(&made, xRect(24, 0, 32, 36));
  xBrushTexture brush(&b);
  g.FillEllipse(brush, xRect(0, 0, 10, 10));
  qz::draw::DrawLog::Stop();
  const auto images = qz::draw::DrawLog::Entries(qz::draw::DrawOp::Image);
  // The textured ellipse is logged under its own operation and not as an image, so only the four
  // DrawImage calls count here.
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].path, first);
  EXPECT_EQ(images[1].path, second);
  EXPECT_EQ(images[2].path, first);
  EXPECT_EQ(images[3].path, L"");
  const auto fills = qz::draw::DrawLog::Entries(qz::draw::DrawOp::FillEllipse);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].path, second);
  for (const std::string& f : files) std::remove(f.c_str());
}

}  // namespace
