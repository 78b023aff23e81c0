// A font for DrawString and MeasureString: a face name, a size in pixels (the
// em height) and style flags.
#pragma once

#include <string>

#include "win/WinTypes.h"

namespace qz::text {
struct FontSpec;
}

enum XFontStyle {
  XFontStyleRegular = 0,
  XFontStyleBold = 1,
  XFontStyleItalic = 2,
  XFontStyleBoldItalic = 3,
  XFontStyleUnderline = 4,
  XFontStyleStrikeout = 8,
};

class xFont {
 public:
  // `style` is a combination of XFontStyle flags. A null or empty face uses
  // the default sans-serif face; a size below 1 becomes 1.
  xFont(LPCWSTR face, float size, int style = XFontStyleRegular);

  void SetUnderline(bool on) { SetFlag(XFontStyleUnderline, on); }
  void SetBold(bool on) { SetFlag(XFontStyleBold, on); }
  void SetItalic(bool on) { SetFlag(XFontStyleItalic, on); }
  void SetStrikeout(bool on) { SetFlag(XFontStyleStrikeout, on); }

  const std::wstring& GetFace() const { return m_face; }
  float GetSize() const { return m_size; }
  int GetStyle() const { return m_style; }
  bool IsBold() const { return (m_style & XFontStyleBold) != 0; }
  bool IsItalic() const { return (m_style & XFontStyleItalic) != 0; }
  bool IsUnderline() const { return (m_style & XFontStyleUnderline) != 0; }
  bool IsStrikeout() const { return (m_style & XFontStyleStrikeout) != 0; }

  // The text engine's description of the font: the size rounded to whole
  // pixels (at least 1), bold as weight 700.
  qz::text::FontSpec ToFontSpec() const;

 private:
  void SetFlag(int flag, bool on) { m_style = on ? (m_style | flag) : (m_style & ~flag); }
  std::wstring m_face;
  float m_size;
  int m_style;
};
