/*
 * Checks text layout, measuring and drawing, in part with fixed metrics and in part with real
 * fonts. The fixed metrics make each character's width and each line's height follow from the
 * pixel size alone, so exact positions can be worked out by hand. With real fonts the tests
 * compare results with each other or against bounds instead, and drawing is judged by the pixels
 * of an in-memory cairo surface. The metrics switch is global, so whoever turns it on has to turn
 * it off again, or later tests would measure with the wrong widths.
 */
#include "win/TextLayout.h"

#include <gtest/gtest.h>

namespace qt = qz::text;

namespace {

// At pixel size 10 the fixed metrics give 5 pixels per character and 10 per line, the basis for
// the numbers in the tests below. TearDown switches back to real fonts even after a failed
// assertion.
class FixedLayout : public ::testing::Test {
 protected:
  void SetUp() override { qt::SetFixedMetrics(true); }
  void TearDown() override { qt::SetFixedMetrics(false); }
  qt::FontSpec font_{L"", 10};
};

// "text@x,y" per line, for compact comparisons.
std::string Describe(const qt::Layout& l) {
  // Characters are narrowed to char, so this suits ASCII text only.
  std::string out;
  for (const auto& line : l.lines) {
    if (!out.empty()) out += ' ';
    for (wchar_t c : line.text) out += static_cast<char>(c);
    out += '@' + std::to_string(line.x) + ',' + std::to_string(line.y);
  }
  return out;
}

}  // namespace

TEST_F(FixedLayout, WrapsAlignsAndPlacesLines) {
  qt::LayoutOptions o;
  o.wordWrap = true;
  o.hAlign = qt::HAlign::Center;
  o.vAlign = qt::VAlign::Center;
  // At 5 pixels per character "one two" is 35 wide and fits into 40, while adding "three" would
  // not. Centred, the lines start at (40 - 35) / 2 = 2 and (40 - 25) / 2 = 7. Two lines make 20
  // pixels, so the first one starts at (50 - 20) / 2 = 15.
  qt::Layout l = qt::LayOut(font_, L"one two three", o, 40, 50);
  EXPECT_EQ(Describe(l), "one two@2,15 three@7,25");
  EXPECT_EQ(l.width, 35);
  EXPECT_EQ(l.height, 20);
  EXPECT_EQ(l.VisibleText(), L"one two\nthree");

  o.hAlign = qt::HAlign::Right;
  o.vAlign = qt::VAlign::Bottom;
  // Width -1 means no limit, so the right edge is that of the widest line: "cdef" is 20 wide and
  // "ab" starts at 10. The block of 20 ends at the bottom of 30 and so starts at 10.
  EXPECT_EQ(Describe(qt::LayOut(font_, L"ab\ncdef", o, -1, 30)), "ab@10,10 cdef@0,20");

  // Ideographs break anywhere.
  o = qt::LayoutOptions{};
  o.wordWrap = true;
  qt::Layout cjk = qt::LayOut(font_, L"\x4F60\x597D\x4E16\x754C", o, 10);
  // There are no spaces to wrap at. Two characters of 5 pixels fill the width of 10, so four
  // characters need two lines.
  EXPECT_EQ(cjk.lines.size(), 2u);
  SIZE s = qt::Measure(font_, L"\x4F60\x597D\x4E16\x754C", o, 10);
  EXPECT_EQ(s.cx, 10);
  EXPECT_EQ(s.cy, 20);
}

TEST_F(FixedLayout, TrimToHeightEndsTheLastLineInAnEllipsis) {
  qt::LayoutOptions o;
  o.wordWrap = true;
  o.trimToHeight = true;
  o.ellipsis = qt::Ellipsis::End;
  // A height of 25 has room for two whole lines. The second would be "ccc ddd" at 35 pixels; with
  // the dots it would need 50, so it is cut to "ccc d...", which is exactly 40.
  qt::Layout l = qt::LayOut(font_, L"aaa bbb ccc ddd eee", o, 40, 25);
  EXPECT_EQ(Describe(l), "aaa bbb@0,0 ccc d...@0,10");
  EXPECT_TRUE(l.ellipsised);
  // Without an ellipsis mode the extra lines are just dropped.
  o.ellipsis = qt::Ellipsis::None;
  EXPECT_EQ(Describe(qt::LayOut(font_, L"aaa bbb ccc ddd eee", o, 40, 25)), "aaa bbb@0,0 ccc ddd@0,10");
  // A line that is cut and the last visible line at once gets one ellipsis.
  o.ellipsis = qt::Ellipsis::Word;
  // The word alone is 50 pixels wide, and the height allows a single line. Both reasons for an
  // ellipsis meet here, and five letters plus three dots fill the 40 pixels.
  EXPECT_EQ(Describe(qt::LayOut(font_, L"aaaaaaaaaa bbb", o, 40, 10)), "aaaaa...@0,0");
}

TEST_F(FixedLayout, TabsMakeSegmentsAndPrefixesMarkTheUnderline) {
  qt::LayoutOptions o;
  o.expandTabs = true;
  // A tab stop is 2 average characters of 5 pixels.
  o.tabChars = 2;  // tab stops every 10 px
  o.prefix = qt::Prefix::Show;
  // "a" ends at 5 and its tab leads to 10. "bc" ends at 20, right on a stop, and its tab still
  // moves on, to 30. The '&' is removed from the text, so the underline index counts in "a, tab,
  // b, c" and gives 3.
  qt::Layout l = qt::LayOut(font_, L"a\tb&c\td", o, -1);
  ASSERT_EQ(l.lines.size(), 1u);
  const qt::LineLayout& line = l.lines[0];
  EXPECT_EQ(line.text, L"a\tbc\td");
  ASSERT_EQ(line.segments.size(), 3u);
  EXPECT_EQ(line.segments[0].x, 0);
  EXPECT_EQ(line.segments[1].text, L"bc");
  EXPECT_EQ(line.segments[1].x, 10);
  EXPECT_EQ(line.segments[2].x, 30);
  EXPECT_EQ(line.width, 35);
  EXPECT_EQ(line.underline, 3);  // the 'c'
}

TEST_F(FixedLayout, MetricsFollowThePixelSize) {
  qt::FontMetrics m = qt::GetFontMetrics(qt::FontSpec{L"x", 15});
  EXPECT_EQ(m.height, 15);
  EXPECT_EQ(m.ascent, 12);
  EXPECT_EQ(m.descent, 3);
  // Half of 15 is rounded up to 8, which is why three characters measure 24.
  EXPECT_EQ(m.aveCharWidth, 8);
  EXPECT_EQ(qt::MeasureRun(qt::FontSpec{L"x", 15}, L"abc"), 24);
  EXPECT_EQ(qt::CellHeightToPixelSize(L"x", 15), 15);
}

TEST(TextLayout, RealFontsAreMeasuredConsistently) {
  qt::FontSpec font{L"", 12};
  std::vector<int> adv = qt::CharAdvances(font, L"Hello world");
  ASSERT_EQ(adv.size(), 11u);
  int sum = 0;
  for (int a : adv) {
    EXPECT_GE(a, 0);
    sum += a;
  }
  // Callers may add up advances to find positions inside a run, so the sum has to equal the
  // measured width exactly.
  EXPECT_EQ(sum, qt::MeasureRun(font, L"Hello world"));
  qt::FontSpec bold = font;
  bold.weight = 700;
  EXPECT_GE(qt::MeasureRun(bold, L"Hello world"), sum);
  // An ellipsised line is no wider than its box.
  qt::LayoutOptions o;
  o.singleLine = true;
  // The text has spaces as well as backslashes, so each of the three modes finds something to
  // shorten by.
  for (auto mode : {qt::Ellipsis::End, qt::Ellipsis::Word, qt::Ellipsis::Path}) {
    o.ellipsis = mode;
    qt::Layout l = qt::LayOut(font, L"C:\\some folder\\another one\\file name.txt", o, 120);
    EXPECT_TRUE(l.ellipsised);
    EXPECT_LE(l.width, 120);
    EXPECT_NE(l.lines[0].text.find(L"..."), std::wstring::npos);
  }
  // Non-BMP and combining characters measure without trouble.
  EXPECT_EQ(qt::CharAdvances(font, L"e\x0301\x1F600").size(), 3u);

  // Drawing stays inside the box when clipping.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 20);
  cairo_t* cr = cairo_create(s);
  qt::Draw(cr, font, L"WWWWWWWWWWWW", qt::LayoutOptions{}, RECT{10, 2, 30, 18}, 0xFF000000u);
  cairo_destroy(cr);
  // Cairo may hold back drawing, so the surface has to be flushed before its bytes are read
  // directly.
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int inside = 0, outside = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      // The fourth byte of an ARGB32 pixel is alpha on a little-endian machine. Drawing starts on
      // a fully transparent surface, so a value other than zero means that something was drawn
      // there.
      bool inked = data[y * stride + x * 4 + 3] != 0;
      ((x >= 10 && x < 30 && y >= 2 && y < 18) ? inside : outside) += inked;
    }
  // The lower bound keeps the test from passing when nothing at all is drawn.
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  cairo_surface_destroy(s);
}

// Chinese text falls back to the CJK face, whatever face is asked for: every
// ideograph advances one em, where a missing-glyph box would be narrower.
TEST(TextLayout, ChineseTextFallsBackToACjkFace) {
  for (const wchar_t* face : {L"", L"No Such Face", L"DejaVu Sans"}) {
    qt::FontSpec font{face, 16};
    for (int advance : qt::CharAdvances(font, L"联系人标题")) EXPECT_EQ(advance, 16) << face;
  }
}

namespace {

// The pixels of one drawing of `draw` into a 120 x 40 surface.
template <class F>
std::vector<uint8_t> Pixels(F draw) {
  // Each call starts from a new transparent surface, so two results can be compared byte by byte.
  // The bytes belong to the surface and are copied before it is destroyed.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 40);
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  std::vector<uint8_t> out(data, data + cairo_image_surface_get_stride(s) * 40);
  cairo_surface_destroy(s);
  return out;
}

}  // namespace

// Prepared text draws exactly what laying out and drawing each time draws.
TEST(PreparedText, DrawsWhatDrawDrawsAndIsMadeOncePerArguments) {
  struct Case {
    const wchar_t* text;
    bool fixed;
    bool underline;
    qt::Prefix prefix;
    qt::HAlign align;
    qt::Ellipsis ellipsis;
  };
  const Case cases[] = {
      {L"Contact number 12", false, false, qt::Prefix::None, qt::HAlign::Left, qt::Ellipsis::End},
      {L"out for lunch, back at two and then some more", false, false, qt::Prefix::None, qt::HAlign::Left,
       qt::Ellipsis::Word},
      {L"&Open\tfile", false, false, qt::Prefix::Show, qt::HAlign::Center, qt::Ellipsis::None},
      {L"under and struck", false, true, qt::Prefix::None, qt::HAlign::Right, qt::Ellipsis::None},
      {L"fixed metric &text", true, false, qt::Prefix::Show, qt::HAlign::Left, qt::Ellipsis::End},
      {L"联系人标题 mixed", false, false, qt::Prefix::None, qt::HAlign::Left, qt::Ellipsis::End},
  };
  const RECT box{4, 3, 110, 37};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.align) << " " << c.fixed);
    // This has to come before the direct drawing and the preparation, since both depend on the
    // metrics in force.
    qt::SetFixedMetrics(c.fixed);
    // The underline flag also drives the weight and the last font field, so a single case covers
    // all three.
    qt::FontSpec font{L"", 13, c.underline ? 700 : 400, false, c.underline, c.underline};
    qt::LayoutOptions o;
    o.prefix = c.prefix;
    o.hAlign = c.align;
    o.ellipsis = c.ellipsis;
    o.vAlign = qt::VAlign::Center;
    o.expandTabs = true;
    o.trimToHeight = true;
    o.wordWrap = true;
    const auto direct = Pixels([&](cairo_t* cr) { qt::Draw(cr, font, c.text, o, box, 0xFF203040u); });
    // Preparing takes the box's size but not its position; the position is supplied when drawing.
    const auto prepared = qt::Prepare(font, c.text, o, box.right - box.left, box.bottom - box.top);
    // The second round shows that drawing leaves the prepared text unchanged and usable again.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(Pixels([&](cairo_t* cr) { qt::DrawPrepared(cr, *prepared, box, 0xFF203040u); }), direct);
    }
    // These comparisons are between pointers. The same arguments must return the very same object,
    // and a change of width, font size or metrics must give another one. The variable prepared
    // keeps the first object alive, so its address cannot be reused in between.
    EXPECT_EQ(qt::Prepare(font, c.text, o, box.right - box.left, box.bottom - box.top), prepared) << "kept";
    EXPECT_NE(qt::Prepare(font, c.text, o, box.right - box.left - 1, box.bottom - box.top), prepared) << "width";
    qt::FontSpec other = font;
    other.pixelSize += 1;
    EXPECT_NE(qt::Prepare(other, c.text, o, box.right - box.left, box.bottom - box.top), prepared) << "font";
    qt::SetFixedMetrics(!c.fixed);
    EXPECT_NE(qt::Prepare(font, c.text, o, box.right - box.left, box.bottom - box.top), prepared) << "metric";
  }
  // The loop leaves the switch at the opposite of the last case, so it is set back explicitly.
  qt::SetFixedMetrics(false);

  // The cache keeps a bounded number of texts, whatever is drawn.
  for (int i = 0; i < 2100; ++i) qt::Prepare(qt::FontSpec{L"", 12}, std::to_wstring(i), qt::LayoutOptions{}, 50);
  // 2100 different texts are more than the limit of 2048. The lower bound shows that room is made
  // by dropping a few entries rather than nearly all of them.
  EXPECT_LE(qt::PreparedTextCount(), 2048u);
  EXPECT_GE(qt::PreparedTextCount(), 2000u);
}
