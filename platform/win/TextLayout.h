// The one text engine behind GDI text and the drawing library: fonts are
// resolved through pango and fontconfig (DejaVu Sans stands in for any face
// the machine lacks, WenQuanYi Micro Hei for CJK characters), lines are broken, aligned and ellipsised here, and each
// line is drawn with pango into a cairo context.
//
// For tests that assert exact sizes, SetFixedMetrics(true) replaces the
// font's measurements with a fixed-advance metric (see FontMetrics below),
// so results do not depend on the machine's fonts. Drawing still uses the
// real font, placed where the fixed metric says.
//
// Everything here is meant for the GUI thread; the pango state is kept per
// thread, so another thread measuring text is safe but shares no cache.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/WinTypes.h"

namespace qz::text {

// A font as callers describe it. pixelSize is the character (em) height in
// pixels; weight is 100..900 (400 regular, 700 bold).
struct FontSpec {
  std::wstring face;  // empty: the default face
  int pixelSize = 12;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  bool operator==(const FontSpec&) const = default;
};

// Vertical measurements of a font and its average and widest advances, in
// whole pixels. height = ascent + descent.
//
// Fixed metrics: every character advances (pixelSize + 1) / 2; ascent is
// pixelSize - pixelSize / 5, descent pixelSize / 5, so height = pixelSize;
// no leading; average and widest advance are the fixed advance.
struct FontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Where text that does not fit its line is cut and "..." put in:
// End: at the last character that fits; Word: after the last whole word that
// fits (characters when no word fits); Path: in the middle, keeping the part
// from the last '\' or '/' on (the file name) as far as it fits.
enum class Ellipsis { None, End, Word, Path };

// How '&' is read: None keeps it as text; Show hides a single '&' and
// underlines the character after it ("&&" is one '&'); Hide hides it too but
// underlines nothing.
enum class Prefix { None, Show, Hide };

struct LayoutOptions {
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  // Single line: line breaks in the text are ignored. Otherwise each
  // '\n', '\r' or "\r\n" starts a line, and wordWrap also breaks lines that
  // are wider than the box between words (a word wider than the box stays
  // whole, unless an ellipsis mode cuts it).
  bool singleLine = false;
  bool wordWrap = false;
  Ellipsis ellipsis = Ellipsis::None;
  Prefix prefix = Prefix::None;
  // Tabs advance to the next multiple of tabChars average character widths;
  // without it a tab is an ordinary character.
  bool expandTabs = false;
  int tabChars = 8;
  // Lines below the box bottom are dropped, and with an ellipsis mode the
  // last line kept ends in one (the drawing library's trimming); GDI leaves
  // this off and simply clips.
  bool trimToHeight = false;
  // Draw clipped to the box.
  bool clip = true;
};

// One laid-out line. x and y are relative to the box's top-left corner;
// tabs are resolved into segments so each piece of text has its own x.
struct LineLayout {
  struct Segment {
    std::wstring text;
    int x = 0;  // relative to the box
    int width = 0;
  };
  std::wstring text;  // the visible text of the line (ellipsis applied, '&' removed)
  std::vector<Segment> segments;
  int x = 0;
  int y = 0;
  int width = 0;
  int underline = -1;  // index in text of the character a prefix underlines, or -1
  bool ellipsised = false;
};

struct Layout {
  std::vector<LineLayout> lines;
  int width = 0;   // widest line
  int height = 0;  // lines x line height
  int lineHeight = 0;
  int ascent = 0;
  bool ellipsised = false;  // some line was cut

  // The visible text of all lines, joined by '\n'.
  std::wstring VisibleText() const;
};

// Switches the deterministic fixed-advance metric on or off (process-wide).
void SetFixedMetrics(bool on);
bool FixedMetrics();

// Metrics of a font (cached).
FontMetrics GetFontMetrics(const FontSpec& font);

// Converts a cell height (ascent + descent, the positive form of a GDI font
// height) to the character height of that face.
int CellHeightToPixelSize(std::wstring_view face, int cellHeight);

// Width of one run of text on one line, nothing interpreted (tabs and line
// breaks measured as characters).
int MeasureRun(const FontSpec& font, std::wstring_view text);

// Advance of each character of a run, left to right in logical order; the
// sum is MeasureRun. Empty for empty text.
std::vector<int> CharAdvances(const FontSpec& font, std::wstring_view text);

// Lays text out inside a box of boxWidth x boxHeight pixels. A negative
// width means unbounded (no wrapping, no ellipsis); a negative height means
// unbounded (no trimming, top alignment).
Layout LayOut(const FontSpec& font, std::wstring_view text, const LayoutOptions& options, int boxWidth,
              int boxHeight = -1);

// Size of the laid-out text within a width (negative: unbounded).
SIZE Measure(const FontSpec& font, std::wstring_view text, const LayoutOptions& options, int maxWidth = -1);

// Draws a layout into cr with the box's top-left at (box.left, box.top) in
// cr's user space; colour is 0xAARRGGBB (not premultiplied). The box clips
// when the layout was made with options.clip (pass the same options).
void DrawLayout(cairo_t* cr, const FontSpec& font, const Layout& layout, const LayoutOptions& options,
                const RECT& box, uint32_t argb);

// LayOut and DrawLayout in one step.
void Draw(cairo_t* cr, const FontSpec& font, std::wstring_view text, const LayoutOptions& options,
          const RECT& box, uint32_t argb);

// Draws one run at (x, y) = top-left of its line box, nothing interpreted.
void DrawRun(cairo_t* cr, const FontSpec& font, std::wstring_view text, double x, double y, uint32_t argb);

// ---- prepared text ------------------------------------------------------------
// Text laid out once and kept ready to draw: LayOut's result with each run
// already shaped, so drawing it again costs only its glyphs. Made and drawn
// on one thread (the pango objects are that thread's).
class PreparedText {
 public:
  PreparedText() = default;
  ~PreparedText();
  PreparedText(const PreparedText&) = delete;
  PreparedText& operator=(const PreparedText&) = delete;

  // What LayOut gave for the same arguments.
  const Layout& GetLayout() const { return layout_; }

 private:
  friend std::shared_ptr<const PreparedText> Prepare(const FontSpec&, std::wstring_view, const LayoutOptions&, int,
                                                     int);
  friend void DrawPrepared(cairo_t*, const PreparedText&, const RECT&, uint32_t);
  // One run, placed relative to the box as DrawRun would place it.
  struct Run {
    void* layout = nullptr;  // PangoLayout, one reference
    double x = 0;
    double y = 0;
    double scaleX = 1;  // the fixed metric's squeeze
  };
  Layout layout_;
  bool clip_ = true;
  std::vector<Run> runs_;
  std::vector<RECT> underlines_;  // hot-key marks, relative to the box
};

// The prepared text for LayOut's arguments, from a cache of the calling
// thread that keeps the most recently used ones (any change of font, text,
// options, box size or metric mode is another entry).
std::shared_ptr<const PreparedText> Prepare(const FontSpec& font, std::wstring_view text, const LayoutOptions& options,
                                            int boxWidth, int boxHeight = -1);
// Draws it as DrawLayout would draw its layout into `box`.
void DrawPrepared(cairo_t* cr, const PreparedText& text, const RECT& box, uint32_t argb);
// Entries in the calling thread's prepared-text cache (tests).
size_t PreparedTextCount();

// Font families the text engine can use, sorted by name, and for each the
// home platform's character sets it covers (0 western, 134 simplified
// Chinese, 204 Cyrillic, ...). Tests may inject a list.
struct FontFamily {
  std::wstring name;
  std::vector<BYTE> charsets;
  // What EnumFontFamiliesExW reports as the font type: TRUETYPE_FONTTYPE
  // (4) for the machine's faces; a test may list a raster face (1).
  DWORD fontType = 0x0004;
};
std::vector<FontFamily> ListFontFamilies();
// Replaces the machine's families with a list (copied); null goes back to
// the machine's.
void SetFontFamiliesForTesting(const std::vector<FontFamily>* families);

}  // namespace qz::text
