// GDI text on the shared text engine: DrawText, TextOut, measurement,
// metrics and font enumeration.
#include <algorithm>
#include <cwctype>

#include "win/GdiInternal.h"
#include "win/Utf.h"

using namespace qz::gdi::detail;
namespace qt = qz::text;

namespace {

// Measures and draws strings for a DC by passing its font to the qz::text engine and painting the
// result through cairo. DrawTextW and DrawTextExW share DrawTextImpl, which lays the text out in a
// box and then either reports the size or draws. TextOutW goes through ExtTextOutW, which places a
// single line from the advances of its characters. Both ways of drawing fill the background before
// the glyphs, which would otherwise be covered. Colours, background mode and alignment come from
// the DC's state, while font enumeration only checks that the DC is live and reports to a
// callback.
uint32_t Argb(COLORREF c) {
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// A negative count means the text ends at its terminator.
size_t Length(LPCWSTR text, int count) {
  if (count >= 0) return static_cast<size_t>(count);
  return text ? wcslen(text) : 0;
}

qt::LayoutOptions OptionsFromFormat(UINT fmt) {
  qt::LayoutOptions o;
  // Where flags contradict each other the first one tested wins: DT_RIGHT over DT_CENTER here, and
  // DT_BOTTOM over DT_VCENTER below.
  o.hAlign = (fmt & DT_RIGHT) ? qt::HAlign::Right : (fmt & DT_CENTER) ? qt::HAlign::Center : qt::HAlign::Left;
  o.singleLine = (fmt & DT_SINGLELINE) != 0;
  // DT_SINGLELINE overrides DT_WORDBREAK.
  o.wordWrap = (fmt & DT_WORDBREAK) && !o.singleLine;
  // Vertical placement only means something for a single line.
  if (o.singleLine) o.vAlign = (fmt & DT_BOTTOM) ? qt::VAlign::Bottom : (fmt & DT_VCENTER) ? qt::VAlign::Center : qt::VAlign::Top;
  if (fmt & DT_PATH_ELLIPSIS)
    o.ellipsis = qt::Ellipsis::Path;
  else if (fmt & DT_END_ELLIPSIS)
    o.ellipsis = qt::Ellipsis::End;
  else if (fmt & DT_WORD_ELLIPSIS)
    o.ellipsis = qt::Ellipsis::Word;
  o.prefix = (fmt & DT_NOPREFIX) ? qt::Prefix::None : (fmt & DT_HIDEPREFIX) ? qt::Prefix::Hide : qt::Prefix::Show;
  o.expandTabs = (fmt & DT_EXPANDTABS) != 0;
  o.clip = !(fmt & DT_NOCLIP);
  return o;
}

// The brush lives on the stack for this one fill, so there is no handle to create or delete.
void FillBox(DcObj* dc, RECT r, COLORREF color) {
  BrushObj brush;
  brush.style = BS_SOLID;
  brush.color = color;
  FillLogicalRect(dc, r, &brush);
}

// A cairo context for text: clipped like any drawing, with glyph
// anti-aliasing left to the font options.
cairo_t* BeginText(DcObj* dc) {
  cairo_t* cr = BeginDraw(dc);
  if (cr) cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  return cr;
}

// Returns the text height, or 0 for bad arguments and for empty text. The caller's text is written
// to only under DT_MODIFYSTRING, and rect only under DT_CALCRECT.
int DrawTextImpl(HDC h, LPWSTR text, int count, RECT* rect, UINT fmt, DRAWTEXTPARAMS* params) {
  DcObj* dc = Dc(h);
  if (!dc || !rect || (!text && count != 0)) return 0;
  size_t len = Length(text, count);
  std::wstring_view str(text ? text : L"", len);
  qt::LayoutOptions opt = OptionsFromFormat(fmt);
  if (params && (fmt & DT_TABSTOP) && params->iTabLength > 0) opt.tabChars = params->iTabLength;
  // The margins narrow this copy, so the caller's rectangle keeps its own edges.
  RECT box = *rect;
  if (params) {
    box.left += params->iLeftMargin;
    box.right -= params->iRightMargin;
    params->uiLengthDrawn = static_cast<UINT>(len);
  }
  bool calc = (fmt & DT_CALCRECT) != 0;
  const qt::FontSpec& font = DcFont(dc);
  if (str.empty()) {
    if (calc) {
      rect->right = rect->left;
      rect->bottom = rect->top;
    }
    return 0;
  }
  int boxW = std::max(0, static_cast<int>(box.right - box.left));
  int boxH = static_cast<int>(box.bottom - box.top);
  // When measuring, the box width matters only for wrapping and ellipsis. Without either, -1 goes
  // in its place so that the result is the text's own width and not that of the box.
  int layoutW = (calc && !opt.wordWrap && opt.ellipsis == qt::Ellipsis::None) ? -1 : boxW;
  qt::Layout layout = qt::LayOut(font, str, opt, layoutW, calc ? -1 : std::max(0, boxH));

  if ((fmt & DT_MODIFYSTRING) && layout.ellipsised && text && opt.ellipsis != qt::Ellipsis::None) {
    // Only when the shown text fits where the caller's text was.
    std::wstring shown = layout.VisibleText();
    if (shown.size() <= len) {
      std::copy(shown.begin(), shown.end(), text);
      // Text shorter than before leaves room for a terminator, and a negative count means the old
      // terminator's place can be reused. With count 8 and 8 characters shown nothing is added,
      // since text[8] may lie outside the caller's buffer.
      if (shown.size() < len || count < 0) text[shown.size()] = 0;
    }
  }

  // For a single line placed at the bottom or centre, the result runs from the top of the box to
  // the bottom of the line: a line at y 12 with height 16 gives 28.
  int result = layout.height;
  if (opt.singleLine && opt.vAlign != qt::VAlign::Top && !layout.lines.empty())
    result = layout.lines.back().y + layout.lineHeight;

  if (calc) {
    // The layout saw the narrowed box, so the margins are added back to give a width for the
    // caller's whole rectangle.
    int margins = params ? params->iLeftMargin + params->iRightMargin : 0;
    rect->right = rect->left + layout.width + margins;
    rect->bottom = rect->top + layout.height;
    return layout.height;
  }

  // Only the area behind each line is filled, not the whole rectangle.
  if (dc->st.bkMode == OPAQUE) {
    for (const qt::LineLayout& line : layout.lines) {
      RECT r{box.left + line.x, box.top + line.y, box.left + line.x + line.width,
             box.top + line.y + layout.lineHeight};
      // FillBox knows nothing of the text box, so the fill is cut to it here.
      if (opt.clip) {
        r.left = std::max(r.left, box.left);
        r.right = std::min(r.right, box.right);
        r.top = std::max(r.top, box.top);
        r.bottom = std::min(r.bottom, box.bottom);
      }
      FillBox(dc, r, dc->st.bkColor);
    }
  }
  // Without a context only the drawing is skipped; the height is still returned.
  if (cairo_t* cr = BeginText(dc)) {
    qt::DrawLayout(cr, font, layout, opt, box, Argb(dc->st.textColor));
    cairo_destroy(cr);
  }
  return result;
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
  // The const can be cast away because DrawTextImpl writes to the text only when DT_MODIFYSTRING
  // is set.
  return DrawTextImpl(dc, const_cast<LPWSTR>(text), count, rect, format, nullptr);
}

int DrawTextExW(HDC dc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  return DrawTextImpl(dc, text, count, rect, format, params);
}

BOOL ExtTextOutW(HDC h, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  DcObj* dc = Dc(h);
  if (!dc || (!text && count > 0)) return FALSE;
  const qt::FontSpec& font = DcFont(dc);
  qt::FontMetrics fm = qt::GetFontMetrics(font);
  std::wstring_view str(text ? text : L"", count);
  std::vector<int> adv;
  // The caller's spacing, when given, replaces the font's advances both for the total width used
  // in alignment and for placing the characters.
  if (dx)
    adv.assign(dx, dx + count);
  else if (!str.empty())
    adv = qt::CharAdvances(font, str);
  int width = 0;
  for (int a : adv) width += a;

  UINT align = dc->st.textAlign;
  // With TA_UPDATECP the DC's current position is used and the x and y passed in are ignored.
  if (align & TA_UPDATECP) {
    x = dc->st.pos.x;
    y = dc->st.pos.y;
  }
  int left = x;
  // TA_CENTER contains the bit of TA_RIGHT, so it must be compared as a whole and tested first; a
  // plain nonzero test would treat right-aligned text as centred.
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2;
  else if (align & TA_RIGHT)
    left = x - width;
  int top = y;
  // TA_BASELINE contains the bit of TA_BOTTOM, so the same order applies. With y 100 and ascent
  // 13, baseline text has its top at 87.
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - fm.ascent;
  else if (align & TA_BOTTOM)
    top = y - fm.height;
  // The position moves to the end of left-aligned text and to the start of right-aligned text, and
  // stays put for centred text.
  if (align & TA_UPDATECP) dc->st.pos.x = ((align & TA_CENTER) == TA_CENTER) ? x : (align & TA_RIGHT) ? left : left + width;

  // Comes before the test for empty text, because callers can use ETO_OPAQUE with no text just to
  // fill a rectangle.
  if ((options & ETO_OPAQUE) && rect) FillBox(dc, *rect, dc->st.bkColor);
  if (str.empty()) return TRUE;
  // Skipped when the rectangle has just been filled with the same colour.
  if (dc->st.bkMode == OPAQUE && !((options & ETO_OPAQUE) && rect)) {
    RECT box{left, top, left + width, top + fm.height};
    if ((options & ETO_CLIPPED) && rect) {
      box.left = std::max(box.left, rect->left);
      box.top = std::max(box.top, rect->top);
      box.right = std::min(box.right, rect->right);
      box.bottom = std::min(box.bottom, rect->bottom);
    }
    FillBox(dc, box, dc->st.bkColor);
  }
  cairo_t* cr = BeginText(dc);
  // Having nothing to draw on still counts as success.
  if (!cr) return TRUE;
  if ((options & ETO_CLIPPED) && rect) {
    cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_clip(cr);
  }
  uint32_t argb = Argb(dc->st.textColor);
  // Given spacing is kept by drawing each element as its own run: left 20 with advances 10, 6 and
  // 8 puts them at 20, 30 and 36. Otherwise the whole string goes to the engine as one run.
  if (dx) {
    int px = left;
    for (size_t i = 0; i < str.size(); ++i) {
      qt::DrawRun(cr, font, str.substr(i, 1), px, top, argb);
      px += adv[i];
    }
  } else {
    qt::DrawRun(cr, font, str, left, top, argb);
  }
  cairo_destroy(cr);
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  // Must be caught before the cast, which would turn -1 into a huge length.
  if (count < 0) return FALSE;
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextExtentPoint32W(HDC h, LPCWSTR text, int count, SIZE* size) {
  DcObj* dc = Dc(h);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  const qt::FontSpec& font = DcFont(dc);
  // The view is built only for a nonzero count, since text may be null when count is 0.
  size->cx = count ? qt::MeasureRun(font, std::wstring_view(text, static_cast<size_t>(count))) : 0;
  size->cy = qt::GetFontMetrics(font).height;
  return TRUE;
}

// size covers the whole string, while fit counts the leading characters that stay within
// maxExtent. Advances 7, 7 and 7 with maxExtent 15 give fit 2, extents 7 and 14, and a width of
// 21.
BOOL GetTextExtentExPointW(HDC h, LPCWSTR text, int count, int maxExtent, INT* fit, INT* extents, SIZE* size) {
  DcObj* dc = Dc(h);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  const qt::FontSpec& font = DcFont(dc);
  std::vector<int> adv = count ? qt::CharAdvances(font, std::wstring_view(text, static_cast<size_t>(count)))
                               : std::vector<int>{};
  int x = 0, fits = 0;
  for (size_t i = 0; i < adv.size(); ++i) {
    x += adv[i];
    // Without fit there is no limit: maxExtent is ignored and extents is filled for every
    // character.
    bool inside = !fit || x <= maxExtent;
    // Equality holds only while every earlier character fitted, so counting cannot resume after
    // the first one that did not.
    if (inside && fits == static_cast<int>(i)) {
      ++fits;
      if (extents) extents[i] = x;
    }
  }
  if (fit) *fit = fits;
  size->cx = x;
  size->cy = qt::GetFontMetrics(font).height;
  return TRUE;
}

BOOL GetTextMetricsW(HDC h, TEXTMETRICW* tm) {
  DcObj* dc = Dc(h);
  if (!dc || !tm) return FALSE;
  FontObj* f = Font(dc->st.font);
  const qt::FontSpec& font = DcFont(dc);
  qt::FontMetrics m = qt::GetFontMetrics(font);
  *tm = TEXTMETRICW{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = font.weight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = font.italic;
  tm->tmUnderlined = font.underline;
  tm->tmStruckOut = font.strikeOut;
  // Variable pitch (the flag's odd sense), vector, TrueType, and the family.
  BYTE family = f ? (f->lf.lfPitchAndFamily & 0xF0) : 0;
  tm->tmPitchAndFamily = static_cast<BYTE>(0x01 | 0x02 | 0x04 | (family ? family : FF_SWISS));
  // The font object may be missing, in which case the family and character set fall back to
  // defaults.
  BYTE cs = f ? f->lf.lfCharSet : ANSI_CHARSET;
  tm->tmCharSet = cs == DEFAULT_CHARSET ? ANSI_CHARSET : cs;
  return TRUE;
}

// Returned lengths include the terminator. A null face asks for the size needed; otherwise the
// name is cut to fit, so count 5 stores "Deja" from "DejaVu Sans" and returns 5.
int GetTextFaceW(HDC h, int count, LPWSTR face) {
  DcObj* dc = Dc(h);
  if (!dc) return 0;
  std::wstring name = DcFont(dc).face;
  if (name.empty()) name = L"DejaVu Sans";
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
  std::copy(name.begin(), name.begin() + static_cast<long>(n), face);
  face[n] = 0;
  return static_cast<int>(n) + 1;
}

namespace {

const wchar_t* ScriptName(BYTE cs) {
  switch (cs) {
    case ANSI_CHARSET:
      return L"Western";
    case EASTEUROPE_CHARSET:
      return L"Central European";
    case RUSSIAN_CHARSET:
      return L"Cyrillic";
    case GREEK_CHARSET:
      return L"Greek";
    case TURKISH_CHARSET:
      return L"Turkish";
    case HEBREW_CHARSET:
      return L"Hebrew";
    case ARABIC_CHARSET:
      return L"Arabic";
    case BALTIC_CHARSET:
      return L"Baltic";
    case THAI_CHARSET:
      return L"Thai";
    case SHIFTJIS_CHARSET:
      return L"Japanese";
    case HANGUL_CHARSET:
      return L"Hangul";
    case GB2312_CHARSET:
      return L"CHINESE_GB2312";
    case CHINESEBIG5_CHARSET:
      return L"CHINESE_BIG5";
    default:
      return L"";
  }
}

// Copies at most limit - 1 UTF-16 code units' worth of characters.
void CopyName(WCHAR* out, size_t limit, const std::wstring& name) {
  size_t units = 0, i = 0;
  for (; i < name.size(); ++i) {
    // A character above 0xFFFF takes two units in UTF-16, so counting it twice keeps the name
    // within the limit after conversion as well. limit must be at least 1, as limit - 1 is
    // unsigned.
    size_t u = static_cast<uint32_t>(name[i]) > 0xFFFF ? 2 : 1;
    if (units + u > limit - 1) break;
    units += u;
    out[i] = name[i];
  }
  out[i] = 0;
}

bool SameFace(const std::wstring& a, const WCHAR* b) {
  size_t n = 0;
  while (n < LF_FACESIZE && b[n]) ++n;
  // A name that fills the face field may have been cut short, so a match on its characters is
  // enough: a family name of 40 characters is found by its first 31. A shorter name must match in
  // full.
  if (a.size() < n || (a.size() > n && n < LF_FACESIZE - 1)) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

}  // namespace

int EnumFontFamiliesExW(HDC dc, LOGFONTW* filter, FONTENUMPROCW proc, LPARAM param, DWORD flags) {
  if (!Dc(dc) || !filter || !proc) return 0;
  bool anyFace = filter->lfFaceName[0] == 0;
  // Returned as it is when no family matches and the callback never runs.
  int last = 1;
  for (const qt::FontFamily& fam : qt::ListFontFamilies()) {
    if (!anyFace && !SameFace(fam.name, filter->lfFaceName)) continue;
    // The callback runs once for each character set, so under DEFAULT_CHARSET a family with three
    // of them is reported three times.
    for (BYTE cs : fam.charsets) {
      if (filter->lfCharSet != DEFAULT_CHARSET && cs != filter->lfCharSet) continue;
      ENUMLOGFONTEXW elf{};
      elf.elfLogFont.lfHeight = 16;
      elf.elfLogFont.lfWeight = FW_NORMAL;
      elf.elfLogFont.lfCharSet = cs;
      elf.elfLogFont.lfOutPrecision = 3;
      elf.elfLogFont.lfClipPrecision = 2;
      elf.elfLogFont.lfQuality = 1;
      elf.elfLogFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      CopyName(elf.elfLogFont.lfFaceName, LF_FACESIZE, fam.name);
      CopyName(elf.elfFullName, LF_FULLFACESIZE, fam.name);
      CopyName(elf.elfStyle, LF_FACESIZE, L"Regular");
      CopyName(elf.elfScript, LF_FACESIZE, ScriptName(cs));
      // Nominal metrics: loading every face to measure it would make the
      // enumeration slow on machines with many fonts.
      NEWTEXTMETRICEXW ntm{};
      TEXTMETRICW& tm = ntm.ntmTm.tm;
      tm.tmHeight = 16;
      tm.tmAscent = 13;
      tm.tmDescent = 3;
      tm.tmAveCharWidth = 7;
      tm.tmMaxCharWidth = 16;
      tm.tmWeight = FW_NORMAL;
      tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
      tm.tmFirstChar = 0x20;
      tm.tmLastChar = 0xFFFC;
      tm.tmBreakChar = 0x20;
      tm.tmPitchAndFamily = 0x01 | 0x02 | 0x04 | FF_SWISS;
      tm.tmCharSet = cs;
      ntm.ntmTm.ntmSizeEM = 2048;
      ntm.ntmTm.ntmCellHeight = 2384;
      ntm.ntmTm.ntmAvgWidth = 900;
      // Both records are locals of this pass, so the callback must copy what it wants to keep. Its
      // result becomes the return value, and 0 stops the enumeration.
      last = proc(&elf.elfLogFont, &ntm.ntmTm.tm, fam.fontType, param);
      if (last == 0) return 0;
    }
  }
  return last;
}
