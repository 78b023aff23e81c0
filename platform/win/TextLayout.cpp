/*
 * Measures, wraps, shortens, aligns and draws text with Pango and cairo. LayOut resolves the
 * prefix marks, splits the text into paragraphs and lines, applies the ellipsis and stores
 * positions relative to the box; DrawLayout then paints them, while Prepare keeps a layout
 * together with ready Pango runs for DrawPrepared. Measuring rests on whole-pixel advances per
 * character, which come from Pango or, when the process-wide fixed switch is on, from simple
 * arithmetic. Pango objects and the caches built on them belong to one thread, whereas the font
 * family list is shared behind a mutex.
 */
#include "win/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "win/Utf.h"

namespace qz::text {
namespace {

// Faces tried after the caller's: a Latin face, then one that covers CJK, so
// the theme's Chinese strings never fall to whatever fontconfig finds first.
constexpr const char* kFallbackFaces = "DejaVu Sans,WenQuanYi Micro Hei";
// Reaching this count empties the whole advance cache of the thread; no order of use is tracked.
constexpr size_t kAdvanceCacheLimit = 4096;

std::atomic<bool> g_fixed{false};

// Half the pixel size rounded up, and at least 1: 12 gives 6, 13 gives 7.
int FixedAdvance(int pixelSize) { return std::max(1, (pixelSize + 1) / 2); }

FontMetrics FixedFontMetrics(const FontSpec& font) {
  FontMetrics m;
  int px = std::max(1, font.pixelSize);
  // A size of 12 gives descent 2 and ascent 10, which always add up to the height.
  m.descent = px / 5;
  m.ascent = px - m.descent;
  m.height = px;
  m.aveCharWidth = m.maxCharWidth = FixedAdvance(px);
  return m;
}

// What a thread keeps for one font. The id stands for the font in the advance cache, and the last
// two members are filled on first use, with -1 meaning not yet measured. Copying an entry copies
// only the desc pointer; PangoState frees the description once.
struct FontEntry {
  PangoFontDescription* desc = nullptr;
  int id = 0;
  std::optional<FontMetrics> metrics;
  int ellipsisWidth = -1;
};

// Pango objects are not thread-safe, so each thread has its own font map,
// context, scratch layout and caches.
class PangoState {
 public:
  PangoState() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* opts = cairo_font_options_create();
    // Whole-pixel advances keep measured widths exact sums of characters.
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(context_, 96.0);
    layout_ = pango_layout_new(context_);
    // Pango must not start lines of its own at break characters, because LayOut has already split
    // the text.
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
  }
  ~PangoState() {
    for (auto& [key, entry] : fonts_) pango_font_description_free(entry.desc);
    g_object_unref(layout_);
    g_object_unref(context_);
    g_object_unref(fontMap_);
  }
  PangoState(const PangoState&) = delete;
  PangoState& operator=(const PangoState&) = delete;

  // Finds or creates the entry for a font. Underline and strike-out are missing from the key
  // because they are applied as attributes, so such variants share an entry. Entries are never
  // erased and map references survive insertion, so callers may hold the returned reference while
  // other fonts are added.
  FontEntry& Font(const FontSpec& font) {
    std::wstring key = font.face;
    key += L'\x1';
    key += std::to_wstring(font.pixelSize);
    key += L'/';
    key += std::to_wstring(font.weight);
    key += font.italic ? L'i' : L'-';
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    FontEntry entry;
    entry.desc = pango_font_description_new();
    std::string family = font.face.empty() ? std::string(kFallbackFaces)
                                           : WideToUtf8(font.face) + "," + kFallbackFaces;
    pango_font_description_set_family(entry.desc, family.c_str());
    // An absolute size is in Pango units of 1/PANGO_SCALE pixel; at least one pixel is requested.
    pango_font_description_set_absolute_size(entry.desc, std::max(1, font.pixelSize) * double(PANGO_SCALE));
    // Zero or less means the normal weight 400; other values are held between 100 and 1000, so 50
    // becomes 100.
    int weight = font.weight <= 0 ? 400 : std::clamp(font.weight, 100, 1000);
    pango_font_description_set_weight(entry.desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(entry.desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Unique within the thread because the map only grows; the first font gets 1.
    entry.id = static_cast<int>(fonts_.size()) + 1;
    return fonts_.emplace(std::move(key), entry).first->second;
  }

  // Sets the scratch layout to one run of text in a font.
  PangoLayout* Prepare(const FontEntry& entry, const std::string& utf8) {
    // The layout is shared by everything on this thread that measures or draws, so its content
    // lasts only until the next call. Attributes are reset so that an earlier underline cannot
    // leak into this run.
    pango_layout_set_font_description(layout_, entry.desc);
    pango_layout_set_attributes(layout_, nullptr);
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    return layout_;
  }

  PangoContext* Context() { return context_; }

  std::unordered_map<std::wstring, std::vector<int>>& Advances() { return advances_; }

 private:
  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  std::unordered_map<std::wstring, FontEntry> fonts_;
  std::unordered_map<std::wstring, std::vector<int>> advances_;
};

PangoState& State() {
  // Built on a thread's first use and destroyed when that thread ends.
  thread_local PangoState state;
  return state;
}

// Per-character advances from pango, in pixels; cumulative positions are
// rounded so the advances sum to the rounded run width.
std::vector<int> PangoAdvances(const FontSpec& font, std::wstring_view text) {
  PangoState& st = State();
  FontEntry& entry = st.Font(font);
  // The font id leads the key, so equal text in two fonts gets two entries.
  std::wstring key(1, static_cast<wchar_t>(entry.id));
  key.append(text);
  auto& cache = st.Advances();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::string utf8 = WideToUtf8(text);
  // Byte offset of each character, to map pango's byte offsets back.
  std::vector<int> charAtByte(utf8.size() + 1, 0);
  {
    int ch = 0;
    for (size_t b = 0; b < utf8.size(); ++b) {
      // Bytes of the form 10xxxxxx continue a character, and any other byte starts one. "aé" has
      // the bytes 61 C3 A9 and maps to 0, 1, 1, with 2 for the end.
      if ((static_cast<unsigned char>(utf8[b]) & 0xC0) != 0x80 && b != 0) ++ch;
      charAtByte[b] = ch;
    }
    charAtByte[utf8.size()] = ch + (utf8.empty() ? 0 : 1);
  }
  std::vector<long long> units(text.size(), 0);
  PangoLayout* layout = st.Prepare(entry, utf8);
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // A null run marks the end of a line. In this do-while, continue goes to the condition, so the
    // iterator still moves on.
    if (!run) continue;
    int n = run->item->num_chars;
    if (n <= 0) continue;
    std::vector<int> widths(static_cast<size_t>(n));
    // Gives one width per character in text order; when several characters form one cluster, its
    // width is shared among them.
    pango_glyph_item_get_logical_widths(run, utf8.c_str(), widths.data());
    // Runs can arrive in visual order, so each one is placed by its own byte offset and not by
    // counting the runs before it.
    int first = charAtByte[static_cast<size_t>(run->item->offset)];
    for (int i = 0; i < n; ++i) {
      size_t c = static_cast<size_t>(first + i);
      if (c < units.size()) units[c] += widths[static_cast<size_t>(i)];
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);

  std::vector<int> advances(text.size());
  long long pos = 0;
  int prevPx = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    pos += units[i];
    // Rounding the running position avoids drift: three characters of 6.4 pixels end at 6.4, 12.8
    // and 19.2, giving advances of 6, 7 and 6. The sum is 19, where rounding each alone would give
    // 18.
    int px = static_cast<int>(std::lround(static_cast<double>(pos) / PANGO_SCALE));
    advances[i] = px - prevPx;
    prevPx = px;
  }
  if (cache.size() >= kAdvanceCacheLimit) cache.clear();
  cache.emplace(std::move(key), advances);
  return advances;
}

FontMetrics QueryPangoMetrics(const FontSpec& font) {
  PangoState& st = State();
  FontEntry& entry = st.Font(font);
  if (entry.metrics) return *entry.metrics;
  PangoFontMetrics* pm = pango_context_get_metrics(st.Context(), entry.desc, nullptr);
  FontMetrics m;
  // Ascent and descent are rounded up separately so no part of a glyph is cut off; the height can
  // therefore exceed the exact value by up to two pixels.
  m.ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(pm));
  m.descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(pm));
  m.height = m.ascent + m.descent;
  m.internalLeading = std::max(0, m.height - font.pixelSize);
  m.aveCharWidth = std::max(1, PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(pm)));
  pango_font_metrics_unref(pm);
  int widest = 0;
  // The widest of three broad letters serves as the maximum width, so a rarer glyph of the font
  // may still be wider.
  for (int w : PangoAdvances(font, L"WM@")) widest = std::max(widest, w);
  m.maxCharWidth = std::max(m.aveCharWidth, widest);
  entry.metrics = m;
  return m;
}

int EllipsisWidth(const FontSpec& font) {
  // Fixed widths bypass the entry, so the stored width remains the Pango one when the switch
  // changes.
  if (g_fixed.load()) return 3 * FixedAdvance(font.pixelSize);
  FontEntry& entry = State().Font(font);
  if (entry.ellipsisWidth < 0) entry.ellipsisWidth = MeasureRun(font, L"...");
  return entry.ellipsisWidth;
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == 0x3000 || c == 0xA0; }

bool IsWide(wchar_t c) {
  return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
}

// A line may break before text[i] (i > 0): after a run of spaces, after a
// hyphen, or next to an ideograph.
bool BreakBefore(std::wstring_view t, size_t i) {
  wchar_t prev = t[i - 1], cur = t[i];
  // A break never falls before a space, so spaces stay at the end of the line they follow, where
  // they can be trimmed.
  if (IsSpace(cur)) return false;
  if (IsSpace(prev)) return true;
  if (prev == L'-') return true;
  return IsWide(prev) || IsWide(cur);
}

// Text with the prefix characters resolved: the clean text and the index
// of the underlined character.
struct Clean {
  std::wstring text;
  int underline = -1;
};

// With Prefix::Show, "&File && x" becomes "File & x" and the underline index is 0. The index
// counts in the cleaned text, and if several characters are marked the last one wins.
Clean ResolvePrefixes(std::wstring_view in, Prefix prefix, bool singleLine) {
  Clean out;
  out.text.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    wchar_t c = in[i];
    // Line breaks vanish without a space in their place: "a", a line feed and "b" become "ab".
    if (singleLine && (c == L'\r' || c == L'\n')) continue;
    if (prefix != Prefix::None && c == L'&') {
      if (i + 1 >= in.size()) break;  // a lone trailing '&' shows nothing
      wchar_t next = in[i + 1];
      // The marked character is consumed here, so the second of two ampersands is not read as a
      // new mark.
      ++i;
      if (next != L'&' && prefix == Prefix::Show && !(singleLine && (next == L'\r' || next == L'\n')))
        out.underline = static_cast<int>(out.text.size());
      if (singleLine && (next == L'\r' || next == L'\n')) continue;
      out.text.push_back(next);
      continue;
    }
    out.text.push_back(c);
  }
  return out;
}

// A visible line is made of pieces: spans of the clean text, or "...".
struct Piece {
  // The span is half open, [a, b); both ends are ignored when dots is set.
  size_t a = 0, b = 0;
  bool dots = false;
};

// Measures paragraphs of the clean text: the advance of every character.
class Measurer {
 public:
  // Keeps references to the font, text and options, which must outlive the measurer. Outside fixed
  // mode the advances are zero until MeasureParagraph has run for their range, so that call has to
  // come before any width is asked for.
  Measurer(const FontSpec& font, const std::wstring& text, const LayoutOptions& opt)
      : font_(font), text_(text), opt_(opt) {
    adv_.assign(text.size(), 0);
    if (g_fixed.load()) {
      int a = FixedAdvance(font.pixelSize);
      std::fill(adv_.begin(), adv_.end(), a);
    }
    ellipsis_ = EllipsisWidth(font);
    tabWidth_ = std::max(1, std::max(1, opt.tabChars) * GetFontMetrics(font).aveCharWidth);
  }

  // Fills the advances of [s, e) (one paragraph, measured as one run).
  void MeasureParagraph(size_t s, size_t e) {
    if (g_fixed.load() || s == e) return;
    // The whole paragraph is shaped at once, as kerning and rounding depend on neighbours; lines
    // cut from it later reuse these advances.
    std::vector<int> a = PangoAdvances(font_, std::wstring_view(text_).substr(s, e - s));
    std::copy(a.begin(), a.end(), adv_.begin() + static_cast<long>(s));
  }

  // x after character i, given x before it.
  int Step(size_t i, int x) const {
    // A tab moves to the next multiple of the tab width and always by at least one pixel: with a
    // width of 40, x = 50 goes to 80, and so does x = 40.
    if (opt_.expandTabs && text_[i] == L'\t') return (x / tabWidth_ + 1) * tabWidth_;
    return x + adv_[i];
  }

  // The start x0 matters only for tabs, whose width depends on where they begin.
  int Width(size_t s, size_t e, int x0 = 0) const {
    int x = x0;
    for (size_t i = s; i < e; ++i) x = Step(i, x);
    return x - x0;
  }

  int Width(const std::vector<Piece>& pieces) const {
    int x = 0;
    for (const Piece& p : pieces) {
      if (p.dots)
        x += ellipsis_;
      else
        for (size_t i = p.a; i < p.b; ++i) x = Step(i, x);
    }
    return x;
  }

  int Ellipsis() const { return ellipsis_; }
  const std::wstring& Text() const { return text_; }
  int Advance(size_t i) const { return adv_[i]; }

 private:
  const FontSpec& font_;
  const std::wstring& text_;
  const LayoutOptions& opt_;
  std::vector<int> adv_;
  int ellipsis_ = 0;
  int tabWidth_ = 1;
};

// Longest b in [s, e] with width(s..b) <= room.
size_t FitEnd(const Measurer& m, size_t s, size_t e, int room) {
  // A negative room fits nothing and returns s, so callers may subtract an ellipsis wider than the
  // box without checking.
  int x = 0;
  size_t b = s;
  while (b < e) {
    int nx = m.Step(b, x);
    if (nx > room) break;
    x = nx;
    ++b;
  }
  return b;
}

std::vector<Piece> EllipsizeEnd(const Measurer& m, size_t s, size_t e, int width) {
  // In a box narrower than the ellipsis the text piece is empty and the dots alone remain, wider
  // than the box.
  size_t b = FitEnd(m, s, e, width - m.Ellipsis());
  return {Piece{s, b, false}, Piece{0, 0, true}};
}

// Cuts after the last whole word that leaves room for the dots. With 6 pixels per character and a
// width of 60, the room is 42: "hello world" fits up to "hello w" but ends as "hello...". When not
// even the first word fits, EllipsizeEnd cuts inside it.
std::vector<Piece> EllipsizeWord(const Measurer& m, size_t s, size_t e, int width) {
  const std::wstring& t = m.Text();
  int room = width - m.Ellipsis();
  size_t best = s;
  bool found = false;
  int x = 0;
  for (size_t i = s; i < e; ++i) {
    x = m.Step(i, x);
    if (x > room) break;
    bool wordEnd = !IsSpace(t[i]) && (i + 1 == e || IsSpace(t[i + 1]) || IsWide(t[i]) ||
                                      (i + 1 < e && IsWide(t[i + 1])));
    if (wordEnd) {
      best = i + 1;
      found = true;
    }
  }
  if (!found) return EllipsizeEnd(m, s, e, width);
  return {Piece{s, best, false}, Piece{0, 0, true}};
}

std::vector<Piece> EllipsizePath(const Measurer& m, size_t s, size_t e, int width) {
  const std::wstring& t = m.Text();
  size_t sep = e;
  // The last separator starts the part to keep, and the separator itself belongs to that part.
  for (size_t i = e; i > s; --i) {
    if (t[i - 1] == L'\\' || t[i - 1] == L'/') {
      sep = i - 1;
      break;
    }
  }
  int room = width - m.Ellipsis();
  if (sep != e) {
    int tail = m.Width(sep, e);
    if (tail <= room) {
      // The file name is kept whole and the front gets what is left. At 6 pixels per character and
      // a width of 84, "C:\dir\file.txt" has a room of 66 and a tail of 54, so two characters
      // remain: "C:...\file.txt".
      size_t b = FitEnd(m, s, sep, room - tail);
      return {Piece{s, b, false}, Piece{0, 0, true}, Piece{sep, e, false}};
    }
    // Not even the file name fits: "..." and as much of it as fits, cut.
    size_t b = FitEnd(m, sep, e, room - m.Ellipsis());
    // Two sets of dots are shown in this case, which is why the ellipsis width was taken off the
    // room a second time.
    return {Piece{0, 0, true}, Piece{sep, b, false}, Piece{0, 0, true}};
  }
  // No separator: keep both ends, alternately a character from each.
  size_t head = s, tail = e;
  // Stops at the first character that does not fit. Ten letters of 6 pixels in a width of 54 have
  // a room of 36, so "abcdefghij" becomes "abc...hij".
  int used = 0;
  bool fromHead = true;
  while (head < tail) {
    size_t i = fromHead ? head : tail - 1;
    int w = m.Advance(i);
    if (used + w > room) break;
    used += w;
    if (fromHead)
      ++head;
    else
      --tail;
    fromHead = !fromHead;
  }
  return {Piece{s, head, false}, Piece{0, 0, true}, Piece{tail, e, false}};
}

std::vector<Piece> ApplyEllipsis(const Measurer& m, Ellipsis mode, size_t s, size_t e, int width) {
  switch (mode) {
    case Ellipsis::End:
      return EllipsizeEnd(m, s, e, width);
    case Ellipsis::Word:
      return EllipsizeWord(m, s, e, width);
    case Ellipsis::Path:
      return EllipsizePath(m, s, e, width);
    case Ellipsis::None:
      break;
  }
  return {Piece{s, e, false}};
}

struct RawLine {
  // Half-open range in the clean text; the wrapper leaves trailing spaces out of it.
  size_t s, e;
};

// Breaks one paragraph [ps, pe) into lines no wider than width where the
// words allow.
void WrapParagraph(const Measurer& m, size_t ps, size_t pe, int width, std::vector<RawLine>& out) {
  const std::wstring& t = m.Text();
  size_t start = ps;
  // The body runs at least once, so an empty paragraph still produces an empty line and keeps its
  // height.
  do {
    int x = 0;
    size_t candEnd = 0, candNext = 0;
    bool haveCand = false, overflow = false;
    size_t lineEnd = pe, next = pe;
    for (size_t j = start; j < pe; ++j) {
      if (j > start && BreakBefore(t, j)) {
        size_t end = j;
        while (end > start && IsSpace(t[end - 1])) --end;
        // The line already holds a word wider than the box; it is not split but ends at the first
        // break after it.
        if (overflow) {
          lineEnd = end;
          next = j;
          break;
        }
        candEnd = end;
        candNext = j;
        haveCand = true;
      }
      int nx = m.Step(j, x);
      // Spaces may pass the width without forcing a break, since they are trimmed from the line's
      // end.
      if (nx > width && !IsSpace(t[j])) {
        if (haveCand) {
          lineEnd = candEnd;
          next = candNext;
          break;
        }
        overflow = true;
      }
      x = nx;
    }
    if (lineEnd == pe) {
      // The paragraph's last line: its trailing spaces hang.
      while (lineEnd > start && IsSpace(t[lineEnd - 1])) --lineEnd;
    }
    out.push_back(RawLine{start, lineEnd});
    // The next start is either a break beyond the current start or the paragraph's end, so the
    // loop always advances.
    start = next;
  } while (start < pe);
}

}  // namespace

// Affects what is computed from now on, on all threads; layouts already made keep their numbers.
void SetFixedMetrics(bool on) { g_fixed.store(on); }
bool FixedMetrics() { return g_fixed.load(); }

FontMetrics GetFontMetrics(const FontSpec& font) {
  if (g_fixed.load()) return FixedFontMetrics(font);
  return QueryPangoMetrics(font);
}

int CellHeightToPixelSize(std::wstring_view face, int cellHeight) {
  if (cellHeight <= 0) return 0;
  // With fixed metrics the height equals the pixel size, so no search is needed.
  if (g_fixed.load()) return cellHeight;
  FontSpec probe;
  probe.face = std::wstring(face);
  probe.pixelSize = 100;
  FontMetrics m = QueryPangoMetrics(probe);
  // The probe at 100 pixels gives the ratio: if its height is 125, a cell of 20 starts the search
  // at 20 * 100 / 125 = 16.
  if (m.height <= 0) return cellHeight;
  // Whole-pixel rounding of ascent and descent makes the ratio only a
  // guess: settle on the largest size whose cell still fits.
  int px = std::max(1, static_cast<int>(std::lround(cellHeight * 100.0 / m.height)));
  // Reuses the probe with another size; each size tried leaves a font entry with its metrics in
  // this thread's state, which makes later searches near it cheap.
  auto cell = [&](int size) {
    probe.pixelSize = size;
    return QueryPangoMetrics(probe).height;
  };
  while (px > 1 && cell(px) > cellHeight) --px;
  while (cell(px + 1) <= cellHeight) ++px;
  return px;
}

std::vector<int> CharAdvances(const FontSpec& font, std::wstring_view text) {
  if (g_fixed.load()) return std::vector<int>(text.size(), FixedAdvance(font.pixelSize));
  return PangoAdvances(font, text);
}

// The advances sum to the rounded width of the whole run, so the result can be compared directly
// with positions in a layout.
int MeasureRun(const FontSpec& font, std::wstring_view text) {
  if (g_fixed.load()) return static_cast<int>(text.size()) * FixedAdvance(font.pixelSize);
  int w = 0;
  for (int a : PangoAdvances(font, text)) w += a;
  return w;
}

std::wstring Layout::VisibleText() const {
  std::wstring out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += L'\n';
    out += lines[i].text;
  }
  return out;
}

// A negative box width turns off wrapping and the ellipsis, and a negative height turns off
// trimming and vertical alignment. Lines are first placed from the top left at 0, then shifted by
// the alignment; all results are relative to the box's corner.
Layout LayOut(const FontSpec& font, std::wstring_view text, const LayoutOptions& opt, int boxWidth,
              int boxHeight) {
  Layout out;
  FontMetrics fm = GetFontMetrics(font);
  out.lineHeight = fm.height;
  out.ascent = fm.ascent;
  Clean clean = ResolvePrefixes(text, opt.prefix, opt.singleLine);
  const std::wstring& t = clean.text;
  // Empty text has no lines and height 0, but the line height and ascent are already set.
  if (t.empty()) return out;
  Measurer m(font, t, opt);

  // Paragraphs, then lines.
  std::vector<RawLine> raw;
  size_t ps = 0;
  while (ps <= t.size()) {
    size_t pe = ps;
    while (pe < t.size() && t[pe] != L'\r' && t[pe] != L'\n') ++pe;
    m.MeasureParagraph(ps, pe);
    if (opt.wordWrap && !opt.singleLine && boxWidth >= 0)
      WrapParagraph(m, ps, pe, boxWidth, raw);
    else
      raw.push_back(RawLine{ps, pe});
    if (pe >= t.size()) break;
    size_t next = pe + 1;
    // A carriage return followed by a line feed counts as one break. Two line feeds in a row
    // between "a" and "b" give three lines, the middle one empty.
    if (t[pe] == L'\r' && next < t.size() && t[next] == L'\n') ++next;
    if (next >= t.size()) break;  // a trailing line break adds no line
    ps = next;
  }

  size_t keep = raw.size();
  bool forceLast = false;
  if (opt.trimToHeight && boxHeight >= 0 && fm.height > 0) {
    // Only whole lines are kept, but never fewer than one: a height of 40 with lines of 15 keeps
    // two, and a height of 10 still keeps one.
    size_t fit = std::max<size_t>(1, static_cast<size_t>(boxHeight / fm.height));
    if (fit < keep) {
      keep = fit;
      forceLast = opt.ellipsis != Ellipsis::None;
    }
  }

  out.lines.reserve(keep);
  for (size_t li = 0; li < keep; ++li) {
    const RawLine& r = raw[li];
    std::vector<Piece> pieces{Piece{r.s, r.e, false}};
    bool cut = false;
    if (boxWidth >= 0 && opt.ellipsis != Ellipsis::None) {
      if (li + 1 == keep && forceLast) {
        // More text follows below the box: this line must end in "...".
        Ellipsis mode = opt.ellipsis == Ellipsis::Path ? Ellipsis::End : opt.ellipsis;
        // If the dots fit behind the whole line, no character of it is lost. The path style was
        // replaced by End above, because keeping the line's tail would not show that text follows.
        if (m.Width(r.s, r.e) + m.Ellipsis() <= boxWidth)
          pieces.push_back(Piece{0, 0, true});
        else
          pieces = ApplyEllipsis(m, mode, r.s, r.e, boxWidth);
        cut = true;
      } else if (m.Width(r.s, r.e) > boxWidth) {
        pieces = ApplyEllipsis(m, opt.ellipsis, r.s, r.e, boxWidth);
        cut = true;
      }
    }

    LineLayout line;
    line.ellipsised = cut;
    int x = 0;
    LineLayout::Segment seg;
    // Closes the current segment and opens the next at x. An empty one is dropped, so a tab at the
    // start of a line leaves no empty run to draw.
    auto flush = [&] {
      if (!seg.text.empty()) {
        seg.width = x - seg.x;
        line.segments.push_back(std::move(seg));
      }
      seg = LineLayout::Segment{};
      seg.x = x;
    };
    for (const Piece& p : pieces) {
      if (p.dots) {
        seg.text += L"...";
        line.text += L"...";
        x += m.Ellipsis();
        continue;
      }
      for (size_t i = p.a; i < p.b; ++i) {
        // Translates the index from the clean text to the visible line. If the ellipsis removed
        // the character, no line receives an underline.
        if (clean.underline == static_cast<int>(i)) line.underline = static_cast<int>(line.text.size());
        line.text += t[i];
        if (opt.expandTabs && t[i] == L'\t') {
          // The segment is closed before x moves, so its width excludes the tab, and the next one
          // starts at the tab stop. The tab itself stays in line.text but in no segment, which the
          // underline search has to allow for.
          flush();
          x = m.Step(i, x);
          seg.x = x;
          continue;
        }
        seg.text += t[i];
        x = m.Step(i, x);
      }
    }
    flush();
    line.width = x;
    line.y = static_cast<int>(li) * fm.height;
    out.width = std::max(out.width, line.width);
    out.ellipsised = out.ellipsised || cut;
    out.lines.push_back(std::move(line));
  }
  out.height = static_cast<int>(out.lines.size()) * fm.height;

  // Without a box the lines align within the widest of them.
  int alignWidth = boxWidth >= 0 ? boxWidth : out.width;
  int dy = 0;
  // Text taller than the box gets a negative shift: centred text spills over both edges,
  // bottom-aligned text over the top.
  if (boxHeight >= 0) {
    if (opt.vAlign == VAlign::Center)
      dy = (boxHeight - out.height) / 2;
    else if (opt.vAlign == VAlign::Bottom)
      dy = boxHeight - out.height;
  }
  for (LineLayout& line : out.lines) {
    if (opt.hAlign == HAlign::Center)
      line.x = (alignWidth - line.width) / 2;
    else if (opt.hAlign == HAlign::Right)
      line.x = alignWidth - line.width;
    line.y += dy;
    // Segments carry the line's offset themselves, so drawing adds only the box position to them.
    for (auto& s : line.segments) s.x += line.x;
  }
  return out;
}

SIZE Measure(const FontSpec& font, std::wstring_view text, const LayoutOptions& options, int maxWidth) {
  // A height of -1 keeps all lines, so the returned size is that of the full text at this width.
  Layout l = LayOut(font, text, options, maxWidth, -1);
  return SIZE{l.width, l.height};
}

// Here y is the top of the line, and argb holds alpha in its highest byte, then red, green and
// blue.
void DrawRun(cairo_t* cr, const FontSpec& font, std::wstring_view text, double x, double y, uint32_t argb) {
  if (text.empty() || !cr) return;
  PangoState& st = State();
  FontEntry& entry = st.Font(font);
  std::string utf8 = WideToUtf8(text);
  PangoLayout* layout = st.Prepare(entry, utf8);
  if (font.underline || font.strikeOut) {
    PangoAttrList* attrs = pango_attr_list_new();
    // The list takes ownership of the attribute, and the layout holds its own reference to the
    // list, so only the list is released here.
    if (font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  FontMetrics fm = GetFontMetrics(font);
  double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
  cairo_save(cr);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
  // Pango draws from the layout's top, whose distance to the baseline varies with the faces used.
  // The shift puts each baseline at y + fm.ascent, so runs with fallback glyphs line up with the
  // others.
  cairo_translate(cr, x, y + fm.ascent - baseline);
  if (g_fixed.load()) {
    // Squeeze or stretch the real glyphs into the fixed advance, so what is
    // drawn stays inside what was measured.
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double natural = logical.width / double(PANGO_SCALE);
    double want = static_cast<double>(text.size()) * FixedAdvance(font.pixelSize);
    // Five characters at size 12 should take 30 pixels; a natural width of 40 is scaled by 0.75.
    // Runs of almost no width are left alone, to avoid dividing by zero.
    if (natural > 0.5) cairo_scale(cr, want / natural, 1.0);
  }
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  pango_layout_set_attributes(layout, nullptr);
}

void DrawLayout(cairo_t* cr, const FontSpec& font, const Layout& layout, const LayoutOptions& options,
                const RECT& box, uint32_t argb) {
  if (!cr || layout.lines.empty()) return;
  cairo_save(cr);
  if (options.clip) {
    // An inverted box is clipped to nothing instead of passing a negative size to cairo.
    cairo_rectangle(cr, box.left, box.top, std::max(0, box.right - box.left), std::max(0, box.bottom - box.top));
    cairo_clip(cr);
  }
  for (const LineLayout& line : layout.lines) {
    for (const auto& seg : line.segments)
      DrawRun(cr, font, seg.text, box.left + seg.x, box.top + line.y, argb);
    if (line.underline >= 0) {
      // Find the underlined character's segment and its position in it.
      size_t idx = static_cast<size_t>(line.underline);
      size_t pos = 0;
      for (const auto& seg : line.segments) {
        while (pos < line.text.size() && line.text[pos] == L'\t') ++pos;
        // pos counts in line.text, with the tabs between segments skipped. For "a", a tab and "bc"
        // with index 3, the first segment covers 0, the second starts at 2, and k is 1.
        if (idx >= pos && idx < pos + seg.text.size()) {
          size_t k = idx - pos;
          std::vector<int> adv = CharAdvances(font, seg.text);
          int ux = seg.x;
          for (size_t i = 0; i < k; ++i) ux += adv[i];
          // The colour set inside DrawRun was undone by its restore, so it has to be set again for
          // the line.
          cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                                (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
          cairo_rectangle(cr, box.left + ux, box.top + line.y + layout.ascent + 1, std::max(1, adv[k]), 1);
          cairo_fill(cr);
          break;
        }
        pos += seg.text.size();
      }
    }
  }
  cairo_restore(cr);
}

void Draw(cairo_t* cr, const FontSpec& font, std::wstring_view text, const LayoutOptions& options,
          const RECT& box, uint32_t argb) {
  Layout l = LayOut(font, text, options, box.right - box.left, box.bottom - box.top);
  DrawLayout(cr, font, l, options, box, argb);
}

// ---- prepared text ------------------------------------------------------------
namespace {

constexpr size_t kPreparedCacheLimit = 2048;

// Each number always takes two characters, so neighbouring fields cannot run into each other.
void AppendNumber(std::wstring& key, long long v) {
  key.push_back(static_cast<wchar_t>(v & 0xFFFFFFFF));
  key.push_back(static_cast<wchar_t>((v >> 32) & 0xFFFFFFFF));
}

// Everything LayOut and DrawRun read, as one key.
void MakeKey(std::wstring& key, const FontSpec& font, std::wstring_view text, const LayoutOptions& o, int w, int h) {
  // A new option or font field that changes the result must be added here, otherwise Prepare would
  // return a text made for other settings. The colour and box position are left out on purpose, as
  // DrawPrepared receives them.
  key.clear();
  AppendNumber(key, font.pixelSize);
  AppendNumber(key, font.weight);
  AppendNumber(key, (font.italic ? 1 : 0) | (font.underline ? 2 : 0) | (font.strikeOut ? 4 : 0) |
                        (g_fixed.load() ? 8 : 0));
  // Each enumeration has four bits, so its values must stay below 16; the flags start at bit 16.
  AppendNumber(key, static_cast<int>(o.hAlign) | static_cast<int>(o.vAlign) << 4 |
                        static_cast<int>(o.ellipsis) << 8 | static_cast<int>(o.prefix) << 12 |
                        (o.singleLine ? 1 << 16 : 0) | (o.wordWrap ? 1 << 17 : 0) | (o.expandTabs ? 1 << 18 : 0) |
                        (o.trimToHeight ? 1 << 19 : 0) | (o.clip ? 1 << 20 : 0));
  AppendNumber(key, o.tabChars);
  AppendNumber(key, w);
  AppendNumber(key, h);
  // The length separates face from text: without it, face "ab" with text "c" and face "a" with
  // text "bc" would give the same key.
  AppendNumber(key, static_cast<long long>(font.face.size()));
  key.append(font.face);
  key.append(text);
}

// Most recently used first; the map finds an entry by its key.
struct PreparedCache {
  using Entry = std::pair<std::wstring, std::shared_ptr<const PreparedText>>;
  std::list<Entry> order;
  // The views point at the key strings inside the list nodes, so an entry has to leave the index
  // before its node is destroyed.
  std::unordered_map<std::wstring_view, std::list<Entry>::iterator> index;
  // Holds the key being looked up; its storage is reused, so repeated lookups need no new
  // allocation once it is large enough.
  std::wstring scratch;
};

PreparedCache& Prepared() {
  thread_local PreparedCache cache;
  return cache;
}

void SetColour(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
}

}  // namespace

PreparedText::~PreparedText() {
  // Each run owns one reference to its layout. Callers may hold the text after the cache has
  // dropped it, so this happens when the last holder lets go.
  for (Run& run : runs_) g_object_unref(static_cast<PangoLayout*>(run.layout));
}

std::shared_ptr<const PreparedText> Prepare(const FontSpec& font, std::wstring_view text, const LayoutOptions& options,
                                            int boxWidth, int boxHeight) {
  // The cache goes before the pango state it holds objects of.
  PangoState& st = State();
  // Thread-local objects are destroyed in reverse order of construction, so State() has to be
  // called before Prepared().
  PreparedCache& cache = Prepared();
  MakeKey(cache.scratch, font, text, options, boxWidth, boxHeight);
  if (auto it = cache.index.find(cache.scratch); it != cache.index.end()) {
    // Splicing relinks the node without copying it, so the stored iterator and the key view remain
    // valid.
    cache.order.splice(cache.order.begin(), cache.order, it->second);
    return it->second->second;
  }

  auto made = std::make_shared<PreparedText>();
  made->layout_ = LayOut(font, text, options, boxWidth, boxHeight);
  made->clip_ = options.clip;
  const Layout& l = made->layout_;
  FontEntry& entry = st.Font(font);
  const FontMetrics fm = GetFontMetrics(font);
  for (const LineLayout& line : l.lines) {
    for (const auto& seg : line.segments) {
      if (seg.text.empty()) continue;
      // As DrawRun lays a run out, in a layout of its own.
      PangoLayout* run = pango_layout_new(st.Context());
      pango_layout_set_single_paragraph_mode(run, TRUE);
      // Each run gets its own layout because the shared scratch layout would be overwritten by the
      // next measurement.
      pango_layout_set_font_description(run, entry.desc);
      const std::string utf8 = WideToUtf8(seg.text);
      pango_layout_set_text(run, utf8.data(), static_cast<int>(utf8.size()));
      if (font.underline || font.strikeOut) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(run, attrs);
        pango_attr_list_unref(attrs);
      }
      const double baseline = pango_layout_get_baseline(run) / double(PANGO_SCALE);
      PreparedText::Run r;
      r.layout = run;
      // Positions stay relative to the box, so one prepared text can be drawn in many places.
      r.x = seg.x;
      r.y = line.y + fm.ascent - baseline;
      if (g_fixed.load()) {
        PangoRectangle logical;
        pango_layout_get_extents(run, nullptr, &logical);
        const double natural = logical.width / double(PANGO_SCALE);
        const double want = static_cast<double>(seg.text.size()) * FixedAdvance(font.pixelSize);
        if (natural > 0.5) r.scaleX = want / natural;
      }
      made->runs_.push_back(r);
    }
    if (line.underline >= 0) {
      // The underlined character's segment and its place in it, as
      // DrawLayout finds them.
      const size_t idx = static_cast<size_t>(line.underline);
      size_t pos = 0;
      for (const auto& seg : line.segments) {
        while (pos < line.text.size() && line.text[pos] == L'\t') ++pos;
        if (idx >= pos && idx < pos + seg.text.size()) {
          const size_t k = idx - pos;
          const std::vector<int> adv = CharAdvances(font, seg.text);
          int ux = seg.x;
          for (size_t i = 0; i < k; ++i) ux += adv[i];
          const LONG top = line.y + l.ascent + 1;
          made->underlines_.push_back(RECT{ux, top, ux + std::max(1, adv[k]), top + 1});
          break;
        }
        pos += seg.text.size();
      }
    }
  }

  // The last node is the least recently used. The index entry goes first, since its key is a view
  // of that node's string.
  if (cache.order.size() >= kPreparedCacheLimit) {
    cache.index.erase(cache.order.back().first);
    cache.order.pop_back();
  }
  cache.order.emplace_front(cache.scratch, made);
  // The key must view the string stored in the list, not scratch, which the next call overwrites.
  cache.index.emplace(cache.order.front().first, cache.order.begin());
  return made;
}

void DrawPrepared(cairo_t* cr, const PreparedText& text, const RECT& box, uint32_t argb) {
  if (!cr || text.layout_.lines.empty()) return;
  cairo_save(cr);
  if (text.clip_) {
    cairo_rectangle(cr, box.left, box.top, std::max(0, box.right - box.left), std::max(0, box.bottom - box.top));
    cairo_clip(cr);
  }
  // The runs carry no colour of their own, so this one source serves the glyphs and the
  // underlines; the inner save and restore keep it.
  SetColour(cr, argb);
  for (const PreparedText::Run& run : text.runs_) {
    // Undoes the shift and scaling of each run, which would otherwise add up from one run to the
    // next.
    cairo_save(cr);
    cairo_translate(cr, box.left + run.x, box.top + run.y);
    if (run.scaleX != 1) cairo_scale(cr, run.scaleX, 1.0);
    pango_cairo_show_layout(cr, static_cast<PangoLayout*>(run.layout));
    cairo_restore(cr);
  }
  for (const RECT& u : text.underlines_) {
    cairo_rectangle(cr, box.left + u.left, box.top + u.top, u.right - u.left, u.bottom - u.top);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Counts only the texts cached by the calling thread.
size_t PreparedTextCount() { return Prepared().order.size(); }

// ---- font families ---------------------------------------------------------
namespace {

// Guards both lists below.
std::mutex g_familyMutex;
// A set but empty list still replaces the machine's own; only an unset one falls through to it.
std::optional<std::vector<FontFamily>> g_injected;
std::optional<std::vector<FontFamily>> g_machine;

std::vector<FontFamily> MachineFamilies() {
  struct Probe {
    BYTE charset;
    FcChar32 ch;
  };
  // One probe character decides for a whole charset: a family lists the charset as soon as one of
  // its fonts contains that character.
  static const Probe kProbes[] = {
      {0, 'A'},       {238, 0x0150},  {204, 0x0416},  {161, 0x03A9}, {162, 0x011E}, {177, 0x05D0}, {178, 0x0627},
      {186, 0x0116},  {222, 0x0E01},  {128, 0x3042},  {129, 0xAC00}, {134, 0x4E2D}, {136, 0x5011},
  };
  std::vector<FontFamily> out;
  if (!FcInit()) return out;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  std::unordered_map<std::wstring, size_t> index;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* fam = nullptr;
      // The string belongs to the pattern and must not be freed; it is converted before the font
      // set is destroyed.
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) != FcResultMatch || !fam) continue;
      std::wstring name = Utf8ToWide(reinterpret_cast<const char*>(fam));
      // Regular, bold and other fonts of one family share a single entry, and their charsets are
      // merged into it.
      auto [it, added] = index.emplace(name, out.size());
      if (added) out.push_back(FontFamily{name, {}});
      FontFamily& f = out[it->second];
      FcCharSet* cs = nullptr;
      // The family has already been added, so it stays in the list even if this font names no
      // charset.
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch || !cs) continue;
      for (const Probe& p : kProbes) {
        if (FcCharSetHasChar(cs, p.ch) && std::find(f.charsets.begin(), f.charsets.end(), p.charset) == f.charsets.end())
          f.charsets.push_back(p.charset);
      }
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  for (FontFamily& f : out) std::sort(f.charsets.begin(), f.charsets.end());
  // Sorting invalidates the positions held in index, so it has to wait until all fonts are merged.
  std::sort(out.begin(), out.end(), [](const FontFamily& a, const FontFamily& b) { return a.name < b.name; });
  return out;
}

}  // namespace

std::vector<FontFamily> ListFontFamilies() {
  std::lock_guard<std::mutex> lock(g_familyMutex);
  if (g_injected) return *g_injected;
  // The machine is scanned once, under the lock, and the result is kept, so fonts installed later
  // do not appear.
  if (!g_machine) g_machine = MachineFamilies();
  return *g_machine;
}

// Copies the given list, so the caller may discard its own. Null brings back the machine's list,
// which is not scanned again if it was already read.
void SetFontFamiliesForTesting(const std::vector<FontFamily>* families) {
  std::lock_guard<std::mutex> lock(g_familyMutex);
  if (families)
    g_injected = *families;
  else
    g_injected.reset();
}

}  // namespace qz::text
