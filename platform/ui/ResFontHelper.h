// A component's font: face, size and style, handed out as the drawing
// library's xFont and as a GDI font, each made on first use and owned here.
#pragma once

#include <memory>
#include <string>

#include "draw/XFont.h"
#include "win/Gdi.h"

class CResFontHelper {
 public:
  CResFontHelper();
  ~CResFontHelper();
  // Copies the description; the copy makes its own fonts.
  CResFontHelper(const CResFontHelper& other);
  CResFontHelper& operator=(const CResFontHelper& other);

  // Face (null or empty: GetDefaultFontName), size as a GDI height (negative:
  // character height in pixels; positive: taken as the same pixel size; 0:
  // 12) and the style flags. FALSE for a face of 32 characters or more
  // (nothing changed).
  BOOL SetXFont(LPCWSTR face, int size, BOOL bold, BOOL underline, BOOL italic, BOOL strikeout);
  // The same with a GDI weight (FW_BOLD and above draw bold in the xFont)
  // and a character set for the GDI font.
  BOOL SetFont(LPCWSTR face, int size, int weight, BOOL underline, BOOL italic, BOOL strikeout,
               BYTE charset = DEFAULT_CHARSET);

  // The font for xGraphics (never null; owned here, valid until the next Set).
  xFont* GetXFont();
  // The GDI font (owned here, valid until the next Set); null only when the
  // GDI refuses to make it.
  HFONT GetFont();

  const std::wstring& GetFace() const { return m_face; }
  int GetSize() const { return m_size; }
  int GetWeight() const { return m_weight; }
  bool IsBold() const { return m_weight >= FW_BOLD - 100; }
  bool IsUnderline() const { return m_underline; }
  bool IsItalic() const { return m_italic; }
  bool IsStrikeout() const { return m_strikeout; }

 private:
  void Drop();
  std::wstring m_face;
  int m_size = -12;
  int m_weight = FW_NORMAL;
  bool m_underline = false;
  bool m_italic = false;
  bool m_strikeout = false;
  BYTE m_charset = DEFAULT_CHARSET;
  std::unique_ptr<xFont> m_xfont;
  HFONT m_hfont = nullptr;
};
