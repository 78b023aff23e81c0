#include "ui/UIComponentPropertyMap2.h"

#include <utility>

#include "win/PathMap.h"

namespace {

std::wstring Fold(LPCWSTR text) {
  std::wstring out;
  if (!text) return out;
  for (const wchar_t* p = text; *p; ++p) out.push_back(qz::paths::FoldCase(*p));
  return out;
}

struct GlobalName {
  LONG id;
  LPCWSTR name;
};

// The framework's global property names. Ids the library names by number
// keep their numbers.
constexpr GlobalName kGlobalNames[] = {
    {qz::ui::UIPROP_LEFT, L"Left"},
    {qz::ui::UIPROP_TOP, L"Top"},
    {qz::ui::UIPROP_WIDTH, L"Width"},
    {qz::ui::UIPROP_HEIGHT, L"Height"},
    {qz::ui::UIPROP_STYLE, L"Style"},
    {qz::ui::UIPROP_EXSTYLE, L"ExStyle"},
    {qz::ui::UIPROP_ID, L"ID"},
    {qz::ui::UIPROP_CAPTION, L"Caption"},
    {qz::ui::UIPROP_ENABLE, L"Enable"},
    {qz::ui::UIPROP_TEXTCOLOR, L"TextColor"},
    {qz::ui::UIPROP_CHECK, L"Check"},
    {qz::ui::UIPROP_LIMITTEXT, L"LimitText"},
    {qz::ui::UIPROP_WORDBREAK, L"WordBreak"},
    {qz::ui::UIPROP_ENDELLIPSIS, L"EndEllipsis"},
    {qz::ui::UIPROP_LINESPACING, L"LineSpacing"},
    {qz::ui::UIPROP_ACCNAME, L"AccName"},
    {qz::ui::UIPROP_TEXTALIGNX, L"TextAlignX"},
    {qz::ui::UIPROP_TEXTALIGNY, L"TextAlignY"},
    {qz::ui::UIPROP_BACKGROUNDIMAGE, L"BackgroundImage"},
    {qz::ui::UIPROP_BACKGROUNDMODE, L"BackgroundMode"},
    {qz::ui::UIPROP_BACKGROUNDCOLOR, L"BackgroundColor"},
    {qz::ui::UIPROP_RENDERNAME, L"RenderName"},
    {qz::ui::UIPROP_COLORIZE, L"Colorize"},
    {qz::ui::UIPROP_FONTFACE, L"FontFace"},
    {qz::ui::UIPROP_FONTSIZE, L"FontSize"},
    {qz::ui::UIPROP_FONTSTYLE, L"FontStyle"},
    {qz::ui::UIPROP_TEXTFORMAT, L"TextFormat"},
    {qz::ui::UIPROP_TEXT, L"Text"},
    {qz::ui::UIPROP_CHECKBOXIMAGE, L"CheckBoxImage"},
    {qz::ui::UIPROP_SHOWCHECKBOX, L"ShowCheckBox"},
    {qz::ui::UIPROP_ENABLEITEMDRAG, L"EnableItemDrag"},
    {qz::ui::UIPROP_FILENAME, L"FileName"},
    {qz::ui::UIPROP_ICONSIZE, L"IconSize"},
    {qz::ui::UIPROP_IMAGE, L"Image"},
    {qz::ui::UIPROP_BUTTONVALUE, L"ButtonValue"},
    {qz::ui::UIPROP_CTRLMULTISELECT, L"CtrlMultiSelect"},
    {qz::ui::UIPROP_SELECTEDCOUNT, L"SelectedCount"},
    {qz::ui::UIPROP_SKINID, L"SkinID"},
    {qz::ui::UIPROP_LAYOUTMODE, L"LayoutMode"},
    {qz::ui::UIPROP_TEXTLEFT, L"TextLeft"},
    {qz::ui::UIPROP_TOOLTIP, L"ToolTip"},
    {qz::ui::UIPROP_YPOS, L"YPos"},
    {qz::ui::UIPROP_VISIBLE, L"Visible"},
    {qz::ui::UIPROP_WINDOWEXSTYLE, L"WindowExStyle"},
    {qz::ui::UIPROP_WINDOWSTYLE, L"WindowStyle"},
    {qz::ui::UIPROP_DISABLEDROP, L"DisableDrop"},
    {qz::ui::UIPROP_NOCLICKSELECT, L"NoClickSelect"},
};

const std::unordered_map<std::wstring, LONG>& GlobalIdsByName() {
  static const std::unordered_map<std::wstring, LONG> table = [] {
    std::unordered_map<std::wstring, LONG> t;
    for (const GlobalName& g : kGlobalNames) t.emplace(Fold(g.name), g.id);
    return t;
  }();
  return table;
}

}  // namespace

namespace qz::ui {

LONG GetGlobalPropertyId(LPCWSTR name) {
  if (!name || !*name) return 0;
  const auto& table = GlobalIdsByName();
  auto it = table.find(Fold(name));
  return it == table.end() ? 0 : it->second;
}

LPCWSTR GetGlobalPropertyName(LONG id) {
  for (const GlobalName& g : kGlobalNames)
    if (g.id == id) return g.name;
  return nullptr;
}

}  // namespace qz::ui

BOOL CUIComponentPropertyMap2::SetPropertyBounds(LONG lo, LONG hi) {
  if (lo < UI_FIRST_CLASS_PROPERTY_ID || hi > UI_LAST_CLASS_PROPERTY_ID || lo > hi) return FALSE;
  m_lo = lo;
  m_hi = hi;
  return TRUE;
}

BOOL CUIComponentPropertyMap2::Add(LONG id, UIPropGet get, UIPropSet set, LONG flag) {
  if (!qz::ui::IsGlobalPropertyId(id) && (id < m_lo || id > m_hi)) return FALSE;
  Entry& e = m_entries[id];
  e.id = id;
  e.get = get;
  e.set = set;
  e.flag = flag;
  return TRUE;
}

BOOL CUIComponentPropertyMap2::AddArray(const UIPropertyItem* items, int count) {
  if (!items || count < 0) return FALSE;
  BOOL all = TRUE;
  for (int i = 0; i < count; ++i) {
    const UIPropertyItem& item = items[i];
    if (!Add(item.id, item.get, item.set, item.flag)) {
      all = FALSE;
      continue;
    }
    if (item.name && *item.name) {
      m_entries[item.id].name = item.name;
      m_names[Fold(item.name)] = item.id;
    }
  }
  return all;
}

BOOL CUIComponentPropertyMap2::Chain(const CUIComponentPropertyMap2* next) {
  for (const CUIComponentPropertyMap2* m = next; m; m = m->m_next)
    if (m == this) return FALSE;
  m_next = next;
  return TRUE;
}

const CUIComponentPropertyMap2::Entry* CUIComponentPropertyMap2::Find(LONG id) const {
  for (const CUIComponentPropertyMap2* m = this; m; m = m->m_next) {
    auto it = m->m_entries.find(id);
    if (it != m->m_entries.end()) return &it->second;
  }
  return nullptr;
}

const CUIComponentPropertyMap2::Entry* CUIComponentPropertyMap2::FindByName(LPCWSTR name) const {
  if (!name || !*name) return nullptr;
  // Table by table from this one down the chain: a name the class gives its
  // own entry wins over the global name of the same spelling.
  const std::wstring folded = Fold(name);
  const LONG global = qz::ui::GetGlobalPropertyId(name);
  for (const CUIComponentPropertyMap2* m = this; m; m = m->m_next) {
    auto named = m->m_names.find(folded);
    if (named != m->m_names.end()) return &m->m_entries.at(named->second);
    if (global) {
      auto it = m->m_entries.find(global);
      if (it != m->m_entries.end()) return &it->second;
    }
  }
  return nullptr;
}
