// Draws a small scene through xGraphics and writes it to draw-sample.png in
// the build folder, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrawTestUtil.h"

namespace {

TEST(DrawSample, WritesAScenePng) {
  const int w = 360, h = 220;
  xDC dc(w, h);
  xGraphics g(&dc);
  g.FillRectangle(xBrushSolid(0xFFF4F6FAu), xRect(0, 0, w, h));

  // A list-row look: three-slice background, round portrait, name and text.
  const xImage q = drawtest::Quadrants(8);
  // A vertical gradient painted one row at a time. Red runs from 0xD0 to 0xF7 and green from 0xE0
  // to 0xF3 at y = 39, so neither spills into the next channel.
  xImage slice(4, 40);
  for (int y = 0; y < 40; ++y) {
    xDC sdc(&slice);
    xGraphics(&sdc).FillRectangle(xBrushSolid(0xFF000000u | (0xD0 + y) << 16 | (0xE0 + y / 2) << 8 | 0xFF),
                                  xRect(0, y, 4, y + 1));
  }
  g.DrawImage(&slice, xRect(10, 10, 350, 50), xRect(0, 0, 4, 40), XWrapModeTile);
  g.SetSmoothLevel(3);
  xBrushTexture portrait(&q, XWrapModeTile);
  portrait.Translate(16, 14);
  // The 16-pixel picture is doubled to fill the 32-pixel box of the ellipse, whose corner is at
  // (16, 14).
  portrait.Scale(32.0f / 16, 32.0f / 16);
  g.FillEllipse(portrait, xRect(16, 14, 48, 46));
  g.DrawEllipse(xPen(0xFF8899AAu, 1), xRect(15, 13, 49, 47));
  // Smoothing was only for the portrait and its ring; the shapes below are drawn with it off.
  g.SetSmoothLevel(0);
  xFont name(L"Sans", 14, XFontStyleBold);
  xFont small(L"Sans", 12);
  // One line, centred vertically and cut with an ellipsis. Both texts are meant to be too long for
  // their 194-pixel boxes, so the trimming shows.
  xStringFormat row;
  row.nLineAlign = XStringAlignmentCenter;
  row.nTrimming = XStringTrimmingEllipsisCharacter;
  row.nFormatFlags = XStringFormatFlagsNoWrap;
  g.DrawString(L"Alexander Hamilton (in a meeting until five)", -1, &name, xRect(56, 12, 250, 30), row,
               xBrushSolid(0x00202020u));
  g.DrawString2(L"Signature text that is too long to fit", -1, &small, xRect(56, 30, 250, 48), row, 0xFF808080u);

  // Images in their four forms.
  g.DrawImage(&q, 10, 60);
  g.DrawImage(&q, xRect(40, 60, 88, 108));
  // Takes only the top-right quadrant, which is green.
  g.DrawImage(&q, 100, 60, 8, 0, 8, 8);
  // The source area is 48 pixels wide and high but the picture only 16, so the wrap mode fills in
  // three tiles each way at their natural size.
  g.DrawImage(&q, xRect(120, 60, 168, 108), 0, 0, 48, 48, XWrapModeTileFlipX);
  xImageAttribute grey;
  grey.SetGrayScale();
  g.DrawImage(&q, xRect(180, 60, 228, 108), xRect(0, 0, 16, 16), XWrapModeClamp, &grey);

  // Shapes, lines and a rounded clip.
  g.Draw3dRect(xRect(240, 60, 290, 108), 0xFFFFFFFFu, 0xFF606060u);
  g.DrawRectangle(xPen(0xFF9BCDFFu, 1), xRect(300, 60, 350, 108));
  const xPoint arrow[] = {{350, 120}, {350, 128}, {342, 120}};
  g.FillPolygon(xBrushSolid(0xFFFF0000u), arrow, 3);
  g.DrawLine(xPen(0xFFFF0000u, 2), 300, 160, 348, 122);
  g.DrawLine(xPen(0x00E9E9E9u, 1), 10, 118, 290, 118);
  // Saved before the clip is set and restored after the one image; otherwise the clip would also
  // cut off the centred text drawn next.
  const int saved = dc.SaveXDC();
  xRegion round;
  round.SetRoundRect(xRect(10, 126, 110, 206), 26, 26);
  dc.SetClipRegion(round);
  g.DrawImage(&q, xRect(10, 126, 110, 206));
  dc.RestoreXDC(saved);

  xStringFormat centred;
  centred.nAlign = XStringAlignmentCenter;
  centred.nLineAlign = XStringAlignmentCenter;
  g.DrawString(L"Centred text that wraps onto more than one line", -1, &small, xRect(120, 126, 290, 206), centred,
               xBrushSolid(0xFF3060A0u));
  g.Draw3dRect(xRect(120, 126, 290, 206), 0xFFC0C0C0u, 0xFFC0C0C0u);

  // Without this variable the picture goes to the system's temporary folder.
  const char* bin = std::getenv("QZ_BINARY_DIR");
  const std::filesystem::path out =
      (bin ? std::filesystem::path(bin) : std::filesystem::temp_directory_path()) / "draw-sample.png";
  // Completes any pending drawing before the surface is read for the PNG.
  cairo_surface_flush(dc.GetSurface());
  ASSERT_EQ(cairo_surface_write_to_png(dc.GetSurface(), out.string().c_str()), CAIRO_STATUS_SUCCESS);
  // A rough check that a real picture was written; no pixels are compared, so a change in looks
  // does not fail the test.
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
