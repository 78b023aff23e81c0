/*
 * Describes a font and makes its two forms, one for the drawing library and one for the GDI, when
 * they are first asked for. Setting or assigning a description drops both, so the next request
 * builds them from the new values.
 */
#include "ui/ResFontHelper.h"

#include <cstdlib>

#include "ui/ThemePath.h"

CResFontHelper::CResFontHelper() : m_face(qz::ui::GetDefaultFontName()) {}

CResFontHelper::~CResFontHelper() { Drop(); }

// The font handles are left out on purpose: each object deletes its own HFONT, and a shared one
// would be deleted twice.
CResFontHelper::CResFontHelper(const CResFontHelper& other)
    : m_face(other.m_face),
      m_size(other.m_size),
      m_weight(other.m_weight),
      m_underline(other.m_underline),
      m_italic(other.m_italic),
      m_strikeout(other.m_strikeout),
      m_charset(other.m_charset) {}

CResFontHelper& CResFontHelper::operator=(const CResFontHelper& other) {
  if (this == &other) return *this;
  Drop();
  m_face = other.m_face;
  m_size = other.m_size;
  m_weight = other.m_weight;
  m_underline = other.m_underline;
  m_italic = other.m_italic;
  m_strikeout = other.m_strikeout;
  m_charset = other.m_charset;
  return *this;
}

// Both members end up null, which is what makes the getters build new fonts.
void CResFontHelper::Drop() {
  m_xfont.reset();
  if (m_hfont) DeleteObject(m_hfont);
  m_hfont = nullptr;
}

BOOL CResFontHelper::SetXFont(LPCWSTR face, int size, BOOL bold, BOOL underline, BOOL italic, BOOL strikeout) {
  return SetFont(face, size, bold ? FW_BOLD : FW_NORMAL, underline, italic, strikeout, DEFAULT_CHARSET);
}

BOOL CResFontHelper::SetFont(LPCWSTR face, int size, int weight, BOOL underline, BOOL italic, BOOL strikeout,
                             BYTE charset) {
  std::wstring name = (face && *face) ? std::wstring(face) : std::wstring(qz::ui::GetDefaultFontName());
  // LF_FACESIZE counts the terminator, so 31 characters is the longest face. The check comes
  // before Drop so that a refusal leaves the current fonts usable.
  if (name.size() >= LF_FACESIZE) return FALSE;
  Drop();
  m_face = std::move(name);
  m_size = size;
  m_weight = weight <= 0 ? FW_NORMAL : weight;
  m_underline = underline != FALSE;
  m_italic = italic != FALSE;
  m_strikeout = strikeout != FALSE;
  m_charset = charset;
  return TRUE;
}

xFont* CResFontHelper::GetXFont() {
  if (!m_xfont) {
    int pixels = m_size == 0 ? 12 : std::abs(m_size);
    int style = XFontStyleRegular;
    // IsBold starts at weight 600, so a semibold GDI weight draws bold here.
    if (IsBold()) style |= XFontStyleBold;
    if (m_italic) style |= XFontStyleItalic;
    if (m_underline) style |= XFontStyleUnderline;
    if (m_strikeout) style |= XFontStyleStrikeout;
    m_xfont = std::make_unique<xFont>(m_face.c_str(), static_cast<float>(pixels), style);
  }
  return m_xfont.get();
}

HFONT CResFontHelper::GetFont() {
  if (!m_hfont) {
    // A negative height asks the GDI for character height rather than cell height, so sizes 16 and
    // -16 both give -16, matching the 16 pixels of GetXFont.
    int height = m_size == 0 ? -12 : -std::abs(m_size);
    m_hfont = CreateFontW(height, 0, 0, 0, m_weight, m_italic, m_underline, m_strikeout, m_charset, 0, 0, 0, 0,
                          m_face.c_str());
  }
  return m_hfont;
}
