/*
 * Turns a parsed skin document into a tree of SkinNode values and finds the top ones by id.
 * SkinFile::Parse hands each child element of the root to Parser::Node, which reads the attributes
 * and then calls itself for nested elements. The text converters above it only return false on bad
 * input; Node turns that into a message in the caller's string. A failure anywhere empties the
 * whole result, so a half-read skin is never kept.
 */
#include "ui/SkinFile.h"

#include <cwctype>

#include "ui/UIComponentPropertyMap2.h"
#include "win/PathMap.h"
#include "win/User.h"
#include "xml/XmlFile.h"

namespace qz::ui {

namespace {

struct StyleName {
  const wchar_t* name;
  DWORD value;
};

#define QZ_STYLE(n) {L## #n, n}
constexpr StyleName kStyleNames[] = {
    QZ_STYLE(WS_OVERLAPPED),      QZ_STYLE(WS_POPUP),         QZ_STYLE(WS_CHILD),
    QZ_STYLE(WS_MINIMIZE),        QZ_STYLE(WS_VISIBLE),       QZ_STYLE(WS_DISABLED),
    QZ_STYLE(WS_CLIPSIBLINGS),    QZ_STYLE(WS_CLIPCHILDREN),  QZ_STYLE(WS_MAXIMIZE),
    QZ_STYLE(WS_CAPTION),         QZ_STYLE(WS_BORDER),        QZ_STYLE(WS_DLGFRAME),
    QZ_STYLE(WS_VSCROLL),         QZ_STYLE(WS_HSCROLL),       QZ_STYLE(WS_SYSMENU),
    QZ_STYLE(WS_THICKFRAME),      QZ_STYLE(WS_GROUP),         QZ_STYLE(WS_TABSTOP),
    QZ_STYLE(WS_MINIMIZEBOX),     QZ_STYLE(WS_MAXIMIZEBOX),   QZ_STYLE(WS_OVERLAPPEDWINDOW),
    QZ_STYLE(WS_POPUPWINDOW),     QZ_STYLE(WS_EX_DLGMODALFRAME), QZ_STYLE(WS_EX_TOPMOST),
    QZ_STYLE(WS_EX_ACCEPTFILES),  QZ_STYLE(WS_EX_TRANSPARENT), QZ_STYLE(WS_EX_TOOLWINDOW),
    QZ_STYLE(WS_EX_WINDOWEDGE),   QZ_STYLE(WS_EX_CLIENTEDGE), QZ_STYLE(WS_EX_CONTROLPARENT),
    QZ_STYLE(WS_EX_STATICEDGE),   QZ_STYLE(WS_EX_APPWINDOW),  QZ_STYLE(WS_EX_LAYERED),
    QZ_STYLE(WS_EX_NOACTIVATE),
};
#undef QZ_STYLE

// Parse and Find must both build their keys with this, or ids would stop matching regardless of
// case.
std::wstring Fold(const std::wstring& s) {
  std::wstring out;
  out.reserve(s.size());
  for (wchar_t c : s) out.push_back(qz::paths::FoldCase(c));
  return out;
}

std::wstring Trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(static_cast<wint_t>(s[b]))) ++b;
  while (e > b && std::iswspace(static_cast<wint_t>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Splits at any of `separators`, trimming each part; empty parts are dropped.
std::vector<std::wstring> Split(const std::wstring& s, const wchar_t* separators) {
  std::vector<std::wstring> parts;
  size_t at = 0;
  // The bound includes s.size() so that empty text or a trailing separator still ends cleanly:
  // substr at the end is valid and gives an empty part, which is dropped.
  while (at <= s.size()) {
    size_t end = s.find_first_of(separators, at);
    if (end == std::wstring::npos) end = s.size();
    std::wstring part = Trim(s.substr(at, end - at));
    if (!part.empty()) parts.push_back(std::move(part));
    at = end + 1;
  }
  return parts;
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}
bool IsHex(wchar_t c) { return HexDigit(c) >= 0; }

// "0x1F" (up to 8 digits) as a 32-bit value.
bool ParseHex(const std::wstring& s, DWORD* out) {
  // The length limits leave one to eight digits after the prefix, so v cannot overflow and a bare
  // "0x" is refused.
  if (s.size() < 3 || s.size() > 10 || s[0] != L'0' || (s[1] != L'x' && s[1] != L'X')) return false;
  DWORD v = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    if (!IsHex(s[i])) return false;
    v = v * 16 + static_cast<DWORD>(HexDigit(s[i]));
  }
  *out = v;
  return true;
}

bool ParseDecimal(const std::wstring& s, DWORD* out) {
  // Ten digits fit easily in 64 bits, so the range test after the loop sees the true value:
  // 4294967295 passes, 4294967296 fails.
  if (s.empty() || s.size() > 10) return false;
  unsigned long long v = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return false;
    v = v * 10 + static_cast<unsigned>(c - L'0');
  }
  if (v > 0xFFFFFFFFull) return false;
  *out = static_cast<DWORD>(v);
  return true;
}

// "#RRGGBB" as a COLORREF (0x00BBGGRR).
bool ParseColour(const std::wstring& s, DWORD* out) {
  if (s.size() != 7 || s[0] != L'#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!IsHex(s[i])) return false;
  // Read in written order, then the outer bytes swap: "#FF8000" gives 0xFF8000 here and 0x000080FF
  // in the result.
  DWORD rgb = 0;
  for (size_t i = 1; i < 7; ++i) rgb = rgb * 16 + static_cast<DWORD>(HexDigit(s[i]));
  *out = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

bool IsStyleProperty(const std::wstring& name) {
  LONG id = GetGlobalPropertyId(name.c_str());
  return id == UIPROP_STYLE || id == UIPROP_EXSTYLE || id == UIPROP_WINDOWSTYLE || id == UIPROP_WINDOWEXSTYLE;
}

_variant_t UInt(DWORD v) {
  _variant_t out;
  out.vt = VT_UI4;
  out.ulVal = v;
  return out;
}

// Holds a reference to the caller's string, which must outlive the parser and is written only on
// failure.
class Parser {
 public:
  explicit Parser(std::wstring& why) : m_why(why) {}

  // On false the node may be partly filled, so the caller must discard it.
  bool Node(const pugi::xml_node& xml, SkinNode& node, bool top) {
    if (std::string_view(xml.name()) != "Component") return Fail(L"unexpected tag <" + qz::xml::ToWide(xml.name()) + L">");
    bool haveStyle = false;
    DWORD style = 0;
    for (const pugi::xml_attribute& a : xml.attributes()) {
      std::wstring name = qz::xml::ToWide(a.name());
      std::wstring value = qz::xml::ToWide(a.value());
      // Class and Anchor are matched in exact case and go only to their own fields, not into the
      // properties.
      if (name == L"Class") {
        node.className = Trim(value);
        continue;
      }
      if (name == L"Anchor") {
        if (!ParseSkinAnchor(value, &node.anchor)) return Fail(L"unknown anchor \"" + value + L"\"");
        continue;
      }
      // No continue here: the id is also stored as a property below. An ID of "0x10" stays text in
      // node.id but becomes the number 16 among the properties.
      if (qz::paths::EqualsNoCase(name, L"ID")) node.id = value;
      if (IsStyleProperty(name)) {
        DWORD v = 0;
        if (!ParseSkinStyle(value, &v)) return Fail(L"unknown style \"" + value + L"\"");
        // Of the style properties only this one takes part in the visibility test after the loop.
        if (GetGlobalPropertyId(name.c_str()) == UIPROP_STYLE) {
          haveStyle = true;
          style = v;
        }
        node.properties.emplace_back(std::move(name), UInt(v));
        continue;
      }
      if (qz::paths::EqualsNoCase(name, L"Visible")) {
        std::wstring v = Trim(value);
        // Only "false" in any case or "0" hides; other text, even empty, means visible.
        node.visible = !(qz::paths::EqualsNoCase(v, L"false") || v == L"0");
      }
      // Plain decimals stay strings: "12" is stored as text, "0x0C" as the number 12.
      DWORD number = 0;
      if (ParseColour(value, &number) || ParseHex(value, &number))
        node.properties.emplace_back(std::move(name), UInt(number));
      else
        node.properties.emplace_back(std::move(name), _variant_t(value.c_str()));
    }
    if (node.className.empty()) return Fail(L"a component without \"Class\"");
    if (top && node.id.empty()) return Fail(L"a top component without \"ID\"");
    // Tested after the loop so that attribute order does not matter. A nonzero style without
    // WS_VISIBLE hides the node even if Visible says true; a zero style changes nothing.
    if (haveStyle && style != 0 && !(style & WS_VISIBLE)) node.visible = false;
    for (const pugi::xml_node& c : xml.children()) {
      if (c.type() != pugi::node_element) continue;
      // The child is filled in place; the recursion adds only to the child's own list, so the
      // reference to it stays valid.
      node.children.emplace_back();
      if (!Node(c, node.children.back(), false)) return false;
    }
    return true;
  }

 private:
  bool Fail(std::wstring why) {
    m_why = std::move(why);
    return false;
  }
  std::wstring& m_why;
};

}  // namespace

bool ParseSkinColour(const std::wstring& text, DWORD* out) { return ParseColour(text, out); }

bool ParseSkinStyle(const std::wstring& text, DWORD* out) {
  DWORD value = 0;
  // Numbers are tried before names, and names must match in exact case. "WS_CHILD | 0x10" gives
  // 0x40000010. Blank text has no parts and gives 0, and `out` is left alone on failure.
  for (const std::wstring& part : Split(text, L"|")) {
    DWORD v = 0;
    bool known = ParseHex(part, &v) || ParseDecimal(part, &v);
    for (const StyleName& s : kStyleNames) {
      if (known) break;
      if (part == s.name) {
        v = s.value;
        known = true;
      }
    }
    if (!known) return false;
    value |= v;
  }
  *out = value;
  return true;
}

bool ParseSkinAnchor(const std::wstring& text, UINT* out) {
  UINT value = 0;
  for (const std::wstring& part : Split(text, L"|,")) {
    auto is = [&part](const wchar_t* name) { return qz::paths::EqualsNoCase(part, name); };
    if (is(L"left"))
      value |= SKIN_ANCHOR_LEFT;
    else if (is(L"top"))
      value |= SKIN_ANCHOR_TOP;
    else if (is(L"right"))
      value |= SKIN_ANCHOR_RIGHT;
    else if (is(L"bottom"))
      value |= SKIN_ANCHOR_BOTTOM;
    else
      return false;
  }
  *out = value;
  return true;
}

HRESULT SkinFile::Parse(const pugi::xml_document& doc, std::wstring& why) {
  m_elements.clear();
  m_byId.clear();
  pugi::xml_node root = doc.document_element();
  // A document without a root element gives a null node with an empty name, so it is refused here
  // too.
  if (std::string_view(root.name()) != "Skin") {
    why = L"the root is not <Skin>";
    return qz::xml::XML_E_MALFORMED;
  }
  Parser parser(why);
  for (const pugi::xml_node& c : root.children()) {
    if (c.type() != pugi::node_element) continue;
    SkinNode node;
    if (!parser.Node(c, node, true)) {
      m_elements.clear();
      m_byId.clear();
      return qz::xml::XML_E_MALFORMED;
    }
    // Ids that differ only in case fold to one key and count as duplicates. Nested nodes are not
    // indexed, so their ids may repeat.
    std::wstring key = Fold(node.id);
    if (m_byId.count(key)) {
      why = L"the id \"" + node.id + L"\" is used twice";
      m_elements.clear();
      m_byId.clear();
      return qz::xml::XML_E_MALFORMED;
    }
    // Stores the position the node is about to take, so this must come before the push_back.
    m_byId.emplace(std::move(key), m_elements.size());
    m_elements.push_back(std::move(node));
  }
  return S_OK;
}

// The result points into m_elements, so the next Parse makes it invalid.
const SkinNode* SkinFile::Find(LPCWSTR id) const {
  if (!id) return nullptr;
  auto it = m_byId.find(Fold(id));
  return it == m_byId.end() ? nullptr : &m_elements[it->second];
}

}  // namespace qz::ui
