/*
 * Drives the GDI text calls against a memory canvas and checks both the numbers they return and
 * the pixels they leave behind. Tests on the fixture run with fixed metrics, so expected sizes are
 * plain multiples of 5 and 10 px, while the real-font test switches that mode off and asserts
 * ranges and relations instead. The enumeration tests lend a local family list to the text layer
 * through a pointer, run a callback over it, and hand back nullptr before the list goes out of
 * scope. Metrics mode and family list are state shared between tests, so a test that changes
 * either has to restore it.
 */
#include <gtest/gtest.h>

#include "GdiTestUtil.h"
#include "win/Gdi.h"
#include "win/TextLayout.h"

using qz::gdi::testing::DibCanvas;

namespace {

// Fixed metrics with a 10 px font: every character is 5 px wide, a line is
// 10 px high (ascent 8).
class FixedText : public ::testing::Test {
 protected:
  // The object that was selected before the font is kept in old_, because TearDown needs something
  // to select in its place before the font can be deleted.
  void SetUp() override {
    qz::text::SetFixedMetrics(true);
    font_ = CreateFontW(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    old_ = SelectObject(canvas_.dc(), font_);
  }
  void TearDown() override {
    // The font leaves the DC before it is deleted, since GDI does not allow deleting an object
    // that is still selected. canvas_ is a member and outlives TearDown, so its DC is still valid
    // here.
    SelectObject(canvas_.dc(), old_);
    DeleteObject(font_);
    qz::text::SetFixedMetrics(false);
  }
  // Measures without drawing. The rectangle starts at (10, 20) with no height, so a test can tell
  // a moved edge from a width: "Hello" must give right = 10 + 25 = 35 and bottom = 20 + 10 = 30.
  // The call's own return value, the text height, goes out through the optional pointer.
  RECT Calc(const wchar_t* text, UINT fmt, int width = 1000, int* height = nullptr) {
    RECT r{10, 20, 10 + width, 20};
    int h = DrawTextW(canvas_.dc(), text, -1, &r, fmt | DT_CALCRECT);
    if (height) *height = h;
    return r;
  }
  // Returns the text as it would be displayed. DT_MODIFYSTRING writes the shortened form back into
  // the string it was given, so the literal is first copied to a writable buffer; that buffer
  // holds 63 characters and a terminator, which bounds the text a test may pass. DT_CALCRECT keeps
  // the call from drawing.
  std::wstring Shown(const wchar_t* text, UINT fmt, int width) {
    wchar_t buf[64];
    wcscpy(buf, text);
    RECT r{0, 0, width, 10};
    DrawTextExW(canvas_.dc(), buf, -1, &r, fmt | DT_MODIFYSTRING | DT_SINGLELINE | DT_CALCRECT, nullptr);
    return buf;
  }
  DibCanvas canvas_{60, 30};
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

TEST_F(FixedText, CalcRectFitsSingleLineAndWrappedText) {
  int h = 0;
  RECT r = Calc(L"Hello", DT_SINGLELINE, 1000, &h);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 35);
  EXPECT_EQ(r.bottom, 30);
  EXPECT_EQ(h, 10);

  // "aaa bbb" (35 px) fits in 40, "ccc" goes below; spaces at the break vanish.
  r = Calc(L"aaa bbb ccc", DT_WORDBREAK, 40, &h);
  EXPECT_EQ(r.right - r.left, 35);
  EXPECT_EQ(h, 20);
  // The top stays at 20 and two lines of 10 px follow it.
  EXPECT_EQ(r.bottom, 40);
  // A word wider than the rectangle widens it and stays whole.
  r = Calc(L"ab abcdefghij cd", DT_WORDBREAK, 30, &h);
  // Ten letters of 5 px make 50, more than the 30 px offered. The short words before and after it
  // stay on their own lines, which gives three lines.
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(h, 30);
  // Line breaks start lines; a trailing one adds none; single line ignores them.
  Calc(L"one\r\ntwo\nthree\n", 0, 1000, &h);
  EXPECT_EQ(h, 30);
  r = Calc(L"one\r\ntwo", DT_SINGLELINE, 1000, &h);
  EXPECT_EQ(h, 10);
  // Six letters remain at 5 px, so the carriage return and line feed add no width.
  EXPECT_EQ(r.right - r.left, 30);
  // Tabs expand to multiples of eight average characters.
  r = Calc(L"a\tb", DT_SINGLELINE | DT_EXPANDTABS);
  // "a" ends at 5, the tab jumps to the stop at 8 * 5 = 40, and "b" ends at 45.
  EXPECT_EQ(r.right - r.left, 45);
  // Empty text measures nothing.
  r = Calc(L"", DT_SINGLELINE, 100, &h);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(r.right, r.left);
}

TEST_F(FixedText, EllipsisModesCutToTheRectangle) {
  // A width divided by 5 gives the characters that fit, and the dots use three of them. 30 px
  // holds six, so "abc" and the dots remain. 70 px holds fourteen: eleven are left for words, and
  // "alpha beta" takes ten. For the path at 70 px, the dots and "\file.txt" use twelve, leaving
  // two for "C:"; at 40 px even the file name must be cut to reach eight.
  struct Case {
    const wchar_t* text;
    UINT fmt;
    int width;
    const wchar_t* shown;
  } cases[] = {
      {L"abcdefghij", DT_END_ELLIPSIS, 30, L"abc..."},
      {L"abcdefghij", DT_END_ELLIPSIS, 50, L"abcdefghij"},  // fits: untouched
      {L"alpha beta gamma", DT_WORD_ELLIPSIS, 70, L"alpha beta..."},
      {L"alphabetagamma", DT_WORD_ELLIPSIS, 40, L"alpha..."},  // no word fits: characters
      {L"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 70, L"C:...\\file.txt"},
      {L"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 40, L"...\\f..."},
      {L"abcdefghij", DT_PATH_ELLIPSIS, 35, L"ab...ij"},  // no separator: the middle goes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.text, c.fmt, c.width), c.shown) << c.text << " " << c.width;
    // The measured rectangle must follow the shortened text even without DT_MODIFYSTRING. "alpha
    // beta..." has 13 characters, so the result is 65 and not the 70 that was offered.
    RECT r = Calc(c.text, c.fmt | DT_SINGLELINE, c.width);
    EXPECT_EQ(r.right - r.left, static_cast<int>(wcslen(c.shown)) * 5) << c.text;
  }
  // Ellipsis in a wrapped rectangle cuts only the word that is too wide.
  int h = 0;
  // The ten-letter word is cut to the six characters that 30 px can hold, so the rectangle no
  // longer widens as it does without the ellipsis flag; the line count stays three.
  RECT r = Calc(L"ab abcdefghij cd", DT_WORDBREAK | DT_END_ELLIPSIS, 30, &h);
  EXPECT_EQ(r.right - r.left, 30);
  EXPECT_EQ(h, 30);
  // The buffer is only rewritten when the shown text fits in it.
  EXPECT_EQ(Shown(L"abcd", DT_END_ELLIPSIS, 17), L"...");
  // Two letters need 10 px and only 5 are offered, yet the text comes back unchanged: three dots
  // would be one character longer than the original.
  EXPECT_EQ(Shown(L"ab", DT_END_ELLIPSIS, 5), L"ab");
}

TEST_F(FixedText, PrefixesAreHiddenAndUnderlined) {
  // Subtracting 10 removes the left edge set by Calc and leaves the width. The ampersand is not
  // shown, so four letters give 20; with DT_NOPREFIX it counts as a fifth character.
  EXPECT_EQ(Calc(L"&File", DT_SINGLELINE).right - 10, 20);
  EXPECT_EQ(Calc(L"&File", DT_SINGLELINE | DT_NOPREFIX).right - 10, 25);
  // A doubled ampersand shows as one, so "A&B" is 15 px wide. DT_HIDEPREFIX concerns the underline
  // and must not change the measurement.
  EXPECT_EQ(Calc(L"A&&B", DT_SINGLELINE).right - 10, 15);
  EXPECT_EQ(Calc(L"A&&B", DT_SINGLELINE | DT_HIDEPREFIX).right - 10, 15);

  // The underline sits one row below the baseline under the prefixed
  // character only, and DT_HIDEPREFIX draws none.
  auto underlineRow = [&](UINT fmt) {
    // An opaque white canvas and a transparent background mode leave black pixels to the text
    // itself; each call starts again from white, so one result cannot leak into the next.
    canvas_.Fill(0xFFFFFFFFu);
    SetBkMode(canvas_.dc(), TRANSPARENT);
    RECT r{0, 0, 60, 10};
    DrawTextW(canvas_.dc(), L"a&bc", -1, &r, fmt | DT_SINGLELINE);
    std::string row;
    // With an ascent of 8 in a box starting at 0, the underline falls in row 9. Fifteen columns
    // cover the three characters, and a, b and c have no descenders that could mark this row too.
    for (int x = 0; x < 15; ++x) row += canvas_.At(x, 9) == 0xFF000000u ? '#' : '.';
    return row;
  };
  // "b" is the second character, so its five columns are x = 5 to 9.
  EXPECT_EQ(underlineRow(0), ".....#####.....");
  EXPECT_EQ(underlineRow(DT_HIDEPREFIX), "...............");
}

TEST_F(FixedText, AlignmentAndReturnedHeight) {
  RECT r{0, 0, 60, 30};
  // The return value is the distance from the rectangle's top to the bottom of the text, not the
  // text height alone: centring puts the top at (30 - 10) / 2 = 10, and 10 px of text end at 20.
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"abc", -1, &r, DT_SINGLELINE | DT_VCENTER), 20);
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"abc", -1, &r, DT_SINGLELINE | DT_BOTTOM), 30);
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"abc", -1, &r, DT_SINGLELINE), 10);
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"abc", -1, &r, DT_VCENTER), 10);  // only for a single line

  // Opaque background: the text's line box is filled with the background
  // colour, placed by the alignment.
  canvas_.Fill(0);
  SetBkMode(canvas_.dc(), OPAQUE);
  SetBkColor(canvas_.dc(), RGB(0, 0, 255));
  SetTextColor(canvas_.dc(), RGB(255, 255, 255));
  // Four characters are 20 px wide and 10 px high, so in the bottom right corner of the 60 by 30
  // rectangle the box covers x = 40 to 59 and y = 20 to 29. The probes below sit just inside and
  // just outside these edges.
  DrawTextW(canvas_.dc(), L"abcd", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  // White glyph pixels also have a high blue byte, so the probe accepts them and does not depend
  // on where the strokes fall. Pixels never drawn keep the alpha of 0 from the clear.
  auto blue = [&](int x, int y) { uint32_t p = canvas_.At(x, y); return (p & 0xFF) > 0x80 && p >> 24 == 0xFF; };
  EXPECT_TRUE(blue(41, 21));
  EXPECT_TRUE(blue(59, 29));
  EXPECT_FALSE(blue(39, 25));
  EXPECT_FALSE(blue(50, 19));

  EXPECT_EQ(DrawTextW(nullptr, L"abc", -1, &r, 0), 0);
  EXPECT_EQ(DrawTextW(canvas_.dc(), L"abc", -1, nullptr, 0), 0);
}

TEST_F(FixedText, ExtentsMetricsAndTextOut) {
  SIZE sz{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas_.dc(), L"abcd", 4, &sz));
  EXPECT_EQ(sz.cx, 20);
  EXPECT_EQ(sz.cy, 10);
  // A negative length is an error here, not a request to count up to the terminator as it is for
  // DrawTextW.
  EXPECT_FALSE(GetTextExtentPoint32W(canvas_.dc(), L"abcd", -1, &sz));
  INT fit = 0, ext[4] = {};
  // Within 12 px two characters fit, as the third would end at 15. The limit affects only the fit
  // count: the size still describes the whole string, and ext holds running widths, so ext[1] is
  // 10.
  ASSERT_TRUE(GetTextExtentExPointW(canvas_.dc(), L"abcd", 4, 12, &fit, ext, &sz));
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(ext[1], 10);
  EXPECT_EQ(sz.cx, 20);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas_.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 10);
  EXPECT_EQ(tm.tmAscent, 8);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_EQ(tm.tmAveCharWidth, 5);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  wchar_t face[32];
  // The result counts the terminator: six letters and one zero.
  EXPECT_EQ(GetTextFaceW(canvas_.dc(), 32, face), 7);
  EXPECT_EQ(std::wstring(face), L"Tahoma");

  // ETO_OPAQUE with no text is the solid-fill idiom.
  canvas_.Fill(0);
  SetBkColor(canvas_.dc(), RGB(255, 0, 0));
  // Right and bottom edges are exclusive, so this fills x = 2 and 3 in row 2 and leaves (4, 2)
  // alone.
  RECT r{2, 2, 4, 3};
  ASSERT_TRUE(ExtTextOutW(canvas_.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(canvas_.At(2, 2), 0xFFFF0000u);
  EXPECT_EQ(canvas_.At(4, 2), 0u);
  // TextOut in opaque mode fills the text's box; TA_RIGHT ends it at x.
  canvas_.Fill(0);
  SetBkMode(canvas_.dc(), OPAQUE);
  SetTextAlign(canvas_.dc(), TA_RIGHT);
  // Two characters are 10 px wide and must end at x = 30, so the box covers x = 20 to 29 and y = 5
  // to 14. Checking alpha alone works because the canvas was cleared to 0.
  ASSERT_TRUE(TextOutW(canvas_.dc(), 30, 5, L"ab", 2));
  EXPECT_EQ(canvas_.At(20, 5) >> 24, 0xFFu);
  EXPECT_EQ(canvas_.At(29, 14) >> 24, 0xFFu);
  EXPECT_EQ(canvas_.At(30, 5), 0u);
  EXPECT_EQ(canvas_.At(19, 5), 0u);
  SetTextAlign(canvas_.dc(), TA_LEFT);
}

TEST(GdiText, RealFontMeasuresStablyAndDrawsInsideItsBox) {
  // This test is not on the fixture, so it states the metrics mode it depends on.
  qz::text::SetFixedMetrics(false);
  DibCanvas c(80, 30);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"No Such Face");
  HGDIOBJ old = SelectObject(c.dc(), font);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(c.dc(), &tm));
  // The requested face does not exist and a substitute is measured, hence bounds instead of exact
  // values. A height of -12 asks for 12 px characters without internal leading, so the full cell
  // may be taller but not shorter.
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 20);
  EXPECT_GT(tm.tmAscent, tm.tmDescent);
  SIZE narrow{}, wide{}, again{};
  GetTextExtentPoint32W(c.dc(), L"iiii", 4, &narrow);
  GetTextExtentPoint32W(c.dc(), L"WWWW", 4, &wide);
  GetTextExtentPoint32W(c.dc(), L"iiii", 4, &again);
  EXPECT_LT(narrow.cx, wide.cx);
  EXPECT_EQ(narrow.cx, again.cx);
  EXPECT_EQ(narrow.cy, tm.tmHeight);
  // The prefix extents add up to the whole.
  INT ext[4];
  SIZE total{};
  // With no fit pointer the limit of 0 does not apply, and all four running widths are filled in.
  GetTextExtentExPointW(c.dc(), L"WWWW", 4, 0, nullptr, ext, &total);
  EXPECT_EQ(ext[3], wide.cx);

  // A positive height is the cell height.
  HFONT cell = CreateFontW(tm.tmHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"");
  SelectObject(c.dc(), cell);
  TEXTMETRICW tm2{};
  GetTextMetricsW(c.dc(), &tm2);
  // The height found for the first font is requested as a cell height; one pixel of tolerance
  // allows for rounding.
  EXPECT_NEAR(tm2.tmHeight, tm.tmHeight, 1);
  // Going back to the first font also takes the second one out of the DC, so that it can be
  // deleted at the end.
  SelectObject(c.dc(), font);

  c.Fill(0xFFFFFFFFu);
  SetBkMode(c.dc(), TRANSPARENT);
  SetTextColor(c.dc(), RGB(0, 0, 0));
  // The canvas reaches well beyond this 30 by 20 box on all sides, so glyphs that were not clipped
  // would show up in the outside count.
  RECT box{10, 5, 40, 25};
  DrawTextW(c.dc(), L"WWWWWWWWWW", -1, &box, DT_SINGLELINE | DT_VCENTER);
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      // On a white canvas with black text one channel is enough. The threshold ignores the light
      // half of any antialiased edge.
      bool dark = (c.At(x, y) & 0xFF) < 0x80;
      bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      (in ? inside : outside) += dark;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // The original object is put back before both fonts are deleted, because neither may be selected
  // at that point.
  SelectObject(c.dc(), old);
  DeleteObject(font);
  DeleteObject(cell);
}

namespace {

// Receives what the callback sees, in calling order. The default of -1 can never equal a list
// size, so enumeration then runs to its end.
struct Seen {
  std::vector<std::pair<std::wstring, int>> faces;
  int stopAfter = -1;
};

// The record arrives through the LPARAM, so callers must pass a valid Seen. The cast to
// ENUMLOGFONTEXW works because its LOGFONTW is the first member and the enumeration supplies the
// larger structure. The type check limits this callback to TrueType families.
int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM param) {
  auto* seen = reinterpret_cast<Seen*>(param);
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXW*>(lf);
  seen->faces.emplace_back(elf->elfLogFont.lfFaceName, lf->lfCharSet);
  EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_EQ(tm->tmCharSet, lf->lfCharSet);
  // Returning 0 ends the enumeration, and the caller gets that 0 as its own result.
  return static_cast<int>(seen->faces.size()) == seen->stopAfter ? 0 : 1;
}

}  // namespace

TEST(GdiText, EnumFontFamiliesOncePerFamilyPerCharset) {
  std::vector<qz::text::FontFamily> fams = {{L"Alpha", {ANSI_CHARSET, GB2312_CHARSET}}, {L"Beta", {ANSI_CHARSET}}};
  // The list is passed by address, so fams must stay alive until the matching call with nullptr.
  qz::text::SetFontFamiliesForTesting(&fams);
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  Seen all;
  EXPECT_EQ(EnumFontFamiliesExW(dc, &lf, Collect, reinterpret_cast<LPARAM>(&all), 0), 1);
  // Alpha appears twice because it has two character sets, 0 for ANSI_CHARSET and 134 for
  // GB2312_CHARSET. DEFAULT_CHARSET in the request filters nothing out.
  std::vector<std::pair<std::wstring, int>> want = {{L"Alpha", 0}, {L"Alpha", 134}, {L"Beta", 0}};
  EXPECT_EQ(all.faces, want);

  Seen chinese;
  lf.lfCharSet = GB2312_CHARSET;
  EnumFontFamiliesExW(dc, &lf, Collect, reinterpret_cast<LPARAM>(&chinese), 0);
  EXPECT_EQ(chinese.faces, (std::vector<std::pair<std::wstring, int>>{{L"Alpha", 134}}));

  Seen beta;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The name is matched without regard to case, and the callback gets the spelling from the list.
  wcscpy(lf.lfFaceName, L"beta");
  EnumFontFamiliesExW(dc, &lf, Collect, reinterpret_cast<LPARAM>(&beta), 0);
  EXPECT_EQ(beta.faces, (std::vector<std::pair<std::wstring, int>>{{L"Beta", 0}}));

  Seen stop;
  stop.stopAfter = 1;
  // The face name has to be cleared, or just Beta would match and stopping after one call would
  // prove nothing.
  lf.lfFaceName[0] = 0;
  EXPECT_EQ(EnumFontFamiliesExW(dc, &lf, Collect, reinterpret_cast<LPARAM>(&stop), 0), 0);
  EXPECT_EQ(stop.faces.size(), 1u);
  // Collect would dereference the zero parameter if it were called, so this also shows that a null
  // request ends before any callback.
  EXPECT_EQ(EnumFontFamiliesExW(dc, nullptr, Collect, 0, 0), 0);

  // The machine's own list has the fallback face.
  qz::text::SetFontFamiliesForTesting(nullptr);
  bool dejavu = false;
  // This depends on the machine: DejaVu Sans has to be installed for the test to pass.
  for (const auto& f : qz::text::ListFontFamilies()) dejavu = dejavu || f.name == L"DejaVu Sans";
  EXPECT_TRUE(dejavu);
  DeleteDC(dc);
}

TEST(GdiText, EnumFontFamiliesPassesTheFamilysFontType) {
  // The third member is the font type handed to the callback. Gamma leaves it out and must be
  // reported as TrueType.
  std::vector<qz::text::FontFamily> fams = {{L"Fixedsys", {ANSI_CHARSET}, RASTER_FONTTYPE}, {L"Gamma", {ANSI_CHARSET}}};
  qz::text::SetFontFamiliesForTesting(&fams);
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  std::vector<std::pair<std::wstring, DWORD>> seen;
  EnumFontFamiliesExW(
      dc, &lf,
      [](const LOGFONTW* f, const TEXTMETRICW*, DWORD type, LPARAM p) -> int {
        // Collect cannot be used here because it expects TrueType for whatever it is given. The
        // lambda captures nothing, which lets it convert to a plain callback pointer, so the
        // vector travels in the LPARAM.
        reinterpret_cast<std::vector<std::pair<std::wstring, DWORD>>*>(p)->emplace_back(f->lfFaceName, type);
        return 1;
      },
      reinterpret_cast<LPARAM>(&seen), 0);
  EXPECT_EQ(seen, (std::vector<std::pair<std::wstring, DWORD>>{{L"Fixedsys", static_cast<DWORD>(RASTER_FONTTYPE)},
                                                                {L"Gamma", static_cast<DWORD>(TRUETYPE_FONTTYPE)}}));
  qz::text::SetFontFamiliesForTesting(nullptr);
  DeleteDC(dc);
}
