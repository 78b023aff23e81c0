// One skin file, parsed: its elements by id, each a tree of components by
// framework class name with their property values (the format is described
// in theme/README.md, "Skin files").
#pragma once

#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "win/Variant.h"
#include "win/WinTypes.h"

namespace qz::ui {

// Which edges of its parent a component keeps its distance to.
enum SkinAnchor : UINT {
  SKIN_ANCHOR_LEFT = 0x1,
  SKIN_ANCHOR_TOP = 0x2,
  SKIN_ANCHOR_RIGHT = 0x4,
  SKIN_ANCHOR_BOTTOM = 0x8,
  SKIN_ANCHOR_DEFAULT = SKIN_ANCHOR_LEFT | SKIN_ANCHOR_TOP,
};

// One component of an element.
struct SkinNode {
  std::wstring className;
  std::wstring id;  // empty when the component has none
  // The creation properties in document order, already in their types
  // (styles and colours as numbers, everything else as text).
  std::vector<std::pair<std::wstring, _variant_t>> properties;
  UINT anchor = SKIN_ANCHOR_DEFAULT;
  // Whether the skin shows it ("Visible", and WS_VISIBLE of a given "Style").
  bool visible = true;
  std::vector<SkinNode> children;
};

class SkinFile {
 public:
  // Reads a loaded document. XML_E_MALFORMED (with `why` telling what)
  // when it is not a skin: the root is not "Skin", a top component has no
  // "ID" or shares one, a component has no "Class", an unknown tag or style
  // name appears.
  HRESULT Parse(const pugi::xml_document& doc, std::wstring& why);

  // The element whose id is `id` (case-insensitive); null when none.
  const SkinNode* Find(LPCWSTR id) const;
  size_t ElementCount() const { return m_elements.size(); }

 private:
  std::vector<SkinNode> m_elements;
  std::unordered_map<std::wstring, size_t> m_byId;  // folded id -> element
};

// The value of a style text ("WS_CHILD|WS_VISIBLE", "0x40000000", "12"),
// or false for a name it does not know.
bool ParseSkinStyle(const std::wstring& text, DWORD* out);
// "#RRGGBB" as a COLORREF (0x00BBGGRR); false for any other text.
bool ParseSkinColour(const std::wstring& text, DWORD* out);
// The anchor of "Left|Right|Bottom" (also ","-separated, any case); false
// for an unknown edge name.
bool ParseSkinAnchor(const std::wstring& text, UINT* out);

}  // namespace qz::ui
