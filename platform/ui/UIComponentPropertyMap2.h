// Property tables: each component class has one static table of property
// ids bound to accessors of the component core, chained to the framework's
// table so that ids a class does not define fall through. Names resolve to
// ids through the framework's global property table, then through the names
// a class gives its own entries (AddArray).
//
// Ids: the framework's global property ids are below 100000; every class
// owns a range of its own ids (SetPropertyBounds, within 100000..199999).
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "win/Variant.h"

class CUIComponent;

// Accessors of the component core: the getter writes an out VARIANT, the
// setter takes the value; both return an HRESULT as a long.
typedef LONG (CUIComponent::*UIPropGet)(VARIANT* value);
typedef LONG (CUIComponent::*UIPropSet)(VARIANT value);

// Entry flags.
constexpr LONG UI_PROP_DELAYED = 0x1;  // applied only once the window exists

constexpr LONG UI_FIRST_CLASS_PROPERTY_ID = 100000;
constexpr LONG UI_LAST_CLASS_PROPERTY_ID = 199999;
// The result for a property no table knows (DISP_E_MEMBERNOTFOUND).
constexpr HRESULT UI_E_PROPERTY_NOT_FOUND = static_cast<HRESULT>(0x80020003u);

// A named property descriptor for AddArray.
struct UIPropertyItem {
  LONG id;
  LPCWSTR name;  // the property's name (descriptive text)
  UIPropGet get;
  UIPropSet set;
  LONG flag;
};

// An accessor of a class derived from the core, as the table stores it.
template <typename D>
UIPropGet UIPropGetOf(LONG (D::*get)(VARIANT*)) {
  return static_cast<UIPropGet>(get);
}
template <typename D>
UIPropSet UIPropSetOf(LONG (D::*set)(VARIANT)) {
  return static_cast<UIPropSet>(set);
}

class CUIComponentPropertyMap2 {
 public:
  struct Entry {
    LONG id = 0;
    std::wstring name;  // empty for entries added without one
    UIPropGet get = nullptr;
    UIPropSet set = nullptr;
    LONG flag = 0;
  };

  CUIComponentPropertyMap2() = default;
  CUIComponentPropertyMap2(const CUIComponentPropertyMap2&) = delete;
  CUIComponentPropertyMap2& operator=(const CUIComponentPropertyMap2&) = delete;

  // The class's own id range; FALSE (nothing changed) unless
  // 100000 <= lo <= hi <= 199999.
  BOOL SetPropertyBounds(LONG lo, LONG hi);
  LONG GetLowerBound() const { return m_lo; }
  LONG GetUpperBound() const { return m_hi; }

  // Binds `id` to the accessors (either may be null: read-only or
  // write-only); adding an id again replaces its binding. FALSE for an id
  // that is neither a global id (1..99999) nor inside the bounds.
  BOOL Add(LONG id, UIPropGet get, UIPropSet set, LONG flag = 0);
  // The same with accessors of a class derived from the core.
  template <typename D>
  BOOL Add(LONG id, LONG (D::*get)(VARIANT*), LONG (std::type_identity_t<D>::*set)(VARIANT), LONG flag = 0) {
    return Add(id, static_cast<UIPropGet>(get), static_cast<UIPropSet>(set), flag);
  }
  // Adds `count` named descriptors; FALSE when any was refused (the others
  // are still added).
  BOOL AddArray(const UIPropertyItem* items, int count);
  template <size_t N>
  BOOL AddArray(const UIPropertyItem (&items)[N]) {
    return AddArray(items, static_cast<int>(N));
  }
  // Makes `next` the table consulted for ids this one lacks. FALSE when it
  // would make a loop.
  BOOL Chain(const CUIComponentPropertyMap2* next);
  const CUIComponentPropertyMap2* GetChain() const { return m_next; }

  // The entry for `id` here or down the chain; null when none has it.
  const Entry* Find(LONG id) const;
  // The entry for a property name (case-insensitive), table by table down
  // the chain: in each, the names given with AddArray, then the global name.
  const Entry* FindByName(LPCWSTR name) const;

 private:
  LONG m_lo = 0;
  LONG m_hi = -1;
  std::unordered_map<LONG, Entry> m_entries;
  std::unordered_map<std::wstring, LONG> m_names;  // folded name -> id
  const CUIComponentPropertyMap2* m_next = nullptr;
};

namespace qz::ui {

// The framework's global property ids (names in PropertyMap.cpp).
enum UIGlobalPropertyId : LONG {
  UIPROP_LEFT = 1,
  UIPROP_TOP = 2,
  UIPROP_WIDTH = 3,
  UIPROP_HEIGHT = 4,
  UIPROP_STYLE = 5,
  UIPROP_EXSTYLE = 6,
  UIPROP_ID = 7,
  UIPROP_CAPTION = 8,
  UIPROP_ENABLE = 9,
  UIPROP_TEXTCOLOR = 10,
  UIPROP_CHECK = 11,
  UIPROP_LIMITTEXT = 12,
  UIPROP_WORDBREAK = 13,
  UIPROP_ENDELLIPSIS = 14,
  UIPROP_LINESPACING = 15,
  UIPROP_ACCNAME = 16,
  UIPROP_TEXTALIGNX = 17,
  UIPROP_TEXTALIGNY = 18,
  UIPROP_BACKGROUNDIMAGE = 20,
  UIPROP_BACKGROUNDMODE = 21,
  UIPROP_BACKGROUNDCOLOR = 22,
  UIPROP_RENDERNAME = 23,
  UIPROP_COLORIZE = 24,
  UIPROP_FONTFACE = 25,
  UIPROP_FONTSIZE = 26,
  UIPROP_FONTSTYLE = 27,
  UIPROP_TEXTFORMAT = 28,
  UIPROP_TEXT = 78,
  UIPROP_CHECKBOXIMAGE = 85,
  UIPROP_SHOWCHECKBOX = 88,
  UIPROP_ENABLEITEMDRAG = 137,
  UIPROP_FILENAME = 178,
  UIPROP_ICONSIZE = 265,
  UIPROP_IMAGE = 266,
  UIPROP_BUTTONVALUE = 314,  // an integer a button keeps for its owner
  UIPROP_CTRLMULTISELECT = 373,
  UIPROP_SELECTEDCOUNT = 481,
  UIPROP_SKINID = 507,
  UIPROP_LAYOUTMODE = 528,
  UIPROP_TEXTLEFT = 554,
  UIPROP_TOOLTIP = 574,
  UIPROP_YPOS = 577,  // the top edge in the parent, as "Top"
  UIPROP_VISIBLE = 615,
  UIPROP_WINDOWEXSTYLE = 622,
  UIPROP_WINDOWSTYLE = 623,
  UIPROP_DISABLEDROP = 874,
  UIPROP_NOCLICKSELECT = 1001,
};

// The global id of a property name (case-insensitive); 0 when unknown.
LONG GetGlobalPropertyId(LPCWSTR name);
// The name of a global id; null when unknown.
LPCWSTR GetGlobalPropertyName(LONG id);
// Whether `id` is a global property id (1..99999).
inline bool IsGlobalPropertyId(LONG id) { return id > 0 && id < UI_FIRST_CLASS_PROPERTY_ID; }

}  // namespace qz::ui
