/*
 * Checks how xGraphics trims, aligns, wraps, clips and colours text. The fixture switches the text
 * engine to a fixed metric and records into DrawLog, so its tests can compare logged text and
 * boxes with sums done by hand, and they count real pixels only to see whether glyphs stay inside
 * a rectangle. Metric and journal are reached through static calls and outlast a single test, so
 * TearDown has to undo what SetUp did. The last test runs without the fixture and looks at glyph
 * colours.
 */
#include <gtest/gtest.h>

#include <string>

#include "DrawTestUtil.h"
#include "win/TextLayout.h"

namespace {

using drawtest::CountPainted;
using drawtest::Pixel;
using qz::draw::DrawLog;
using qz::draw::DrawOp;

// Text sizes from the engine's fixed metric: a 12 px font advances 6 px a
// character and its lines are 12 px high.
struct FixedText : ::testing::Test {
  void SetUp() override {
    qz::text::SetFixedMetrics(true);
    DrawLog::Start();
  }
  // Googletest also calls this after a failed ASSERT has left the test body, so the fixed metric
  // does not reach later tests.
  void TearDown() override {
    DrawLog::Stop();
    DrawLog::Clear();
    qz::text::SetFixedMetrics(false);
  }
  static xStringFormat Format(int align, int lineAlign, int trimming, int flags, int prefix = XHotkeyPrefixNone) {
    xStringFormat f;
    f.nAlign = align;
    f.nLineAlign = lineAlign;
    f.nTrimming = trimming;
    f.nFormatFlags = flags;
    f.nHotkeyPrefix = prefix;
    return f;
  }
  xFont font{L"Sans", 12};
};

TEST_F(FixedText, EllipsisTrimsToANarrowRectangle) {
  xDC dc(200, 60);
  xGraphics g(&dc);
  dc.OffsetViewportOrg(10, 5);
  // Single line, vertically centred, word ellipsis: the list rows' name format.
  const xStringFormat f = Format(XStringAlignmentNear, XStringAlignmentCenter, XStringTrimmingEllipsisCharacter,
                                 XStringFormatFlagsNoWrap);
  // A length of -1 takes the text up to its terminator.
  ASSERT_TRUE(g.DrawString(L"Alexander Hamilton", -1, &font, xRect(0, 0, 60, 20), f, xBrushSolid(0x00203040u)));
  ASSERT_TRUE(g.DrawString(L"Short", -1, &font, xRect(0, 30, 60, 50), f, xBrushSolid(0xFF000000u)));

  const auto strings = DrawLog::Entries(DrawOp::String);
  ASSERT_EQ(strings.size(), 2u);
  const auto& cut = strings[0];
  EXPECT_EQ(cut.rect, xRect(10, 5, 70, 25));
  EXPECT_EQ(cut.color, 0xFF203040u);
  // The text keeps a margin of a sixth of the font size (2 px) on each side:
  // as many characters as fit the 56 px left with the ellipsis, 6 x 6 + 18.
  EXPECT_EQ(cut.text, L"Alexan...");
  // Nine characters of 6 px make 54, starting at 10 + 2. One more letter would make 60 and no
  // longer fit into 56.
  EXPECT_EQ(cut.extent, xRect(12, 5 + 4, 12 + 54, 5 + 16));  // centred: (20 - 12) / 2

  EXPECT_EQ(strings[1].text, L"Short");
  // Five letters need 30 px, so nothing is trimmed. The row's top is 30 + 5 from the origin.
  EXPECT_EQ(strings[1].extent, xRect(12, 35 + 4, 12 + 30, 35 + 16));

  // Real pixels, all inside the rectangle.
  EXPECT_GT(CountPainted(dc, xRect(10, 5, 70, 25)), 0);
  EXPECT_EQ(CountPainted(dc, xRect(70, 0, 200, 30)), 0);
}

TEST_F(FixedText, MeasureStringAlignmentWrapAndLines) {
  xGraphics g(nullptr);  // measuring needs no surface
  xRect out;
  const xStringFormat noWrap = Format(0, 0, 0, XStringFormatFlagsNoWrap);
  ASSERT_TRUE(g.MeasureString(L"abcdef", -1, &font, noWrap, &out));
  EXPECT_EQ(out, xRect(0, 0, 36 + 4, 12)) << "the text and its two side margins";
  ASSERT_TRUE(g.MeasureString(L"abcdef", 3, &font, noWrap, &out));  // a length counts
  EXPECT_EQ(out, xRect(0, 0, 18 + 4, 12));
  ASSERT_TRUE(g.MeasureString(L"ab\nabcd", -1, &font, noWrap, &out));  // explicit breaks stay
  // The longest line sets the width, 4 * 6 = 24, and two lines of 12 px set the height.
  EXPECT_EQ(out, xRect(0, 0, 24 + 4, 24));
  ASSERT_TRUE(g.MeasureString(L"", -1, &font, noWrap, &out));
  EXPECT_EQ(out.Width(), 0) << "no text, no margins";

  // In a layout box: wrapped to its width less the margins, aligned inside
  // that; the box includes the margins.
  struct Case {
    int align;
    int flags;
    xRect expected;
  } cases[] = {
      {XStringAlignmentNear, 0, xRect(100, 50, 100 + 46, 50 + 24)},  // "aaa bbb" / "ccc"
      {XStringAlignmentFar, 0, xRect(160 - 46, 50, 160, 50 + 24)},
      {XStringAlignmentCenter, 0, xRect(100 + 7, 50, 100 + 53, 50 + 24)},
      {XStringAlignmentNear, XStringFormatFlagsNoWrap, xRect(100, 50, 100 + 70, 50 + 12)},
  };
  // The 60 px box leaves 56 px for text. "aaa bbb" takes 42, and all three words would take 66, so
  // "ccc" moves to a second line. The width is 42 + 4 = 46, and centring shifts it by (60 - 46) /
  // 2 = 7. Without wrapping the result is 66 + 4 = 70, wider than the box.
  for (const Case& c : cases) {
    ASSERT_TRUE(g.MeasureString2(L"aaa bbb ccc", -1, &font, xRect(100, 50, 160, 150), Format(c.align, 0, 0, c.flags),
                                 &out));
    EXPECT_EQ(out, c.expected) << "align " << c.align << " flags " << c.flags;
  }
  ASSERT_TRUE(g.MeasureString2(L"abc", -1, &font, xRect(0, 0, 60, 30), Format(0, XStringAlignmentFar, 0, 0), &out));
  // Far line alignment puts the 12 px line at the bottom, 30 - 12 = 18; the width is 3 * 6 + 4 =
  // 22.
  EXPECT_EQ(out, xRect(0, 18, 22, 30));

  EXPECT_FALSE(g.MeasureString(L"abc", -1, nullptr, noWrap, &out));
  EXPECT_FALSE(g.MeasureString(nullptr, -1, &font, noWrap, &out));
  EXPECT_FALSE(g.MeasureString(L"abc", -1, &font, noWrap, nullptr));
}

TEST_F(FixedText, HotKeyPrefixAndClipping) {
  xDC dc(100, 40);
  xGraphics g(&dc);
  const xRect box(0, 0, 30, 14);
  for (auto [prefix, shown] : {std::pair{XHotkeyPrefixNone, L"&File"}, {XHotkeyPrefixHide, L"File"},
                               {XHotkeyPrefixShow, L"File"}}) {
    // Emptied on each pass, so that entry 0 belongs to the prefix mode under test.
    DrawLog::Clear();
    g.DrawString(L"&File", -1, &font, box, Format(0, 0, 0, XStringFormatFlagsNoWrap, prefix), xBrushSolid(0));
    ASSERT_EQ(DrawLog::Entries().size(), 1u);
    EXPECT_EQ(DrawLog::Entries()[0].text, shown) << prefix;
  }

  xDC clipped(100, 20), loose(100, 20);
  xGraphics(&clipped).DrawString(L"WWWWWWWWWW", -1, &font, xRect(0, 0, 20, 20), Format(0, 0, 0, XStringFormatFlagsNoWrap),
                                 xBrushSolid(0));
  xGraphics(&loose).DrawString(L"WWWWWWWWWW", -1, &font, xRect(0, 0, 20, 20),
                               Format(0, 0, 0, XStringFormatFlagsNoWrap | XStringFormatFlagsNoClip), xBrushSolid(0));
  // Ten letters need far more than the 20 px of the box and stay on one line. By default the
  // overhang is cut at x = 20; NoClip lets it through.
  EXPECT_EQ(CountPainted(clipped, xRect(20, 0, 100, 20)), 0);
  EXPECT_GT(CountPainted(loose, xRect(20, 0, 100, 20)), 0);

  EXPECT_FALSE(g.DrawString(L"x", -1, nullptr, box, xStringFormat(), xBrushSolid(0)));
  EXPECT_FALSE(g.DrawString(L"x", -1, &font, xRect(5, 5, 5, 10), xStringFormat(), xBrushSolid(0)));
}

TEST(XGraphicsText, GlyphsTakeTheBrushColour) {
  xDC dc(120, 40);
  xGraphics g(&dc);
  xFont big(L"Sans", 28, XFontStyleBold);
  xStringFormat f;
  f.nFormatFlags = XStringFormatFlagsNoWrap;
  ASSERT_TRUE(g.DrawString2(L"HI", -1, &big, xRect(0, 0, 60, 40), f, 0x000000FFu));
  const xImage stripes = drawtest::Quadrants(30);  // red over blue, 60 x 60
  xBrushTexture tex(&stripes, XWrapModeTile);
  // Puts the tile's left edge at x = 60, so down to row 30 the glyphs lie over red for x 60..90
  // and green for 90..120, the two colours counted below.
  tex.Translate(60, 0);
  ASSERT_TRUE(g.DrawString(L"HI", -1, &big, xRect(60, 0, 120, 40), f, tex));
  int blue = 0, other = 0, textured = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const ARGB p = Pixel(dc, x, y);
      // Smoothed glyph edges are partly transparent, so only fully covered pixels are compared
      // with the exact colour.
      if ((p >> 24) != 0xFF) continue;
      if (x < 60)
        (p == 0xFF0000FFu ? blue : other)++;
      else
        textured += p == 0xFFFF0000u || p == 0xFF00FF00u;
    }
  EXPECT_GT(blue, 20);  // alpha 0 drew opaque blue
  EXPECT_EQ(other, 0);
  EXPECT_GT(textured, 20);
}

}  // namespace
