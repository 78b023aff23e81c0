// What the search popups and the multi-send windows share: the style-text
// properties, the font name of the search config, hit tests and slot
// layouts, the wrap-key arithmetic and the text pieces they draw.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/XGraphics.h"
#include "frame/ImageHolder.h"
#include "frame/NodeHelpers.h"
#include "frame/PropMap.h"
#include "frame/XParamHelpers.h"
#include "frame/WindowStyleProp.h"
#include "search/SearchRecords.h"
#include "search/SearchText.h"
#include "ui/UIComponent.h"

// Drawing and measuring flags of the popups' texts.
constexpr UINT kSearchDrawFlags = 0x40824;     // single line, centred, no prefix, word ellipsis
constexpr UINT kSearchMeasureFlags = 0x824;
constexpr UINT kSearchMeasureCalcFlags = 0xC24;

// The "WindowStyle" / "WindowExStyle" properties of a component: the value
// as text is kept with its set flag, entered by name (the first value
// stays) and becomes the component's creation style.
class SearchStyleProps {
 public:
  LONG SetStyle(CUIComponent& component, const VARIANT& value, bool extended);
  // Reading succeeds with no value; 0x80030057 for a null out.
  static LONG GetNothing(VARIANT* value) { return value ? S_OK : static_cast<LONG>(0x80030057); }
  // Enters `value` under `name` in the named values only (write-only
  // properties).
  void Enter(LPCWSTR name, const VARIANT& value) { m_values.EnterPropValue(name, value); }
  const IWindowStyleProp& Style() const { return m_style; }
  const IPropMap& Values() const { return m_values; }

 private:
  IWindowStyleProp m_style;
  IPropMap m_values;
};

// The "fontName" of "SearchContacts\\SearchConfig.xml", read into `cache`
// while it is empty (a failed read leaves it empty for the next try).
const CString& LoadSearchFontName(CString& cache);

// The first rectangle holding `point`; -1 when none.
int SearchHitTest(const std::vector<RECT>& rects, POINT point);

// n slots of height h and width w stacked from the top, each with a
// normal row.
void LayoutSearchSlots(int n, int h, int w, std::vector<RECT>& rects, std::vector<SearchRow>& rows);
// Marks `index` the one selected row (none when out of range).
void SelectSearchRow(std::vector<SearchRow>& rows, int index);
// Moves the one selection of `rows` (anything with a `state`) from
// `selected` to `index`: only those two rows change. `selected` becomes
// `index` even when it is out of range.
template <class Row>
void MoveSearchSelection(std::vector<Row>& rows, int& selected, int index) {
  if (selected >= 0 && static_cast<size_t>(selected) < rows.size())
    rows[static_cast<size_t>(selected)].state = kSearchRowNormal;
  if (index >= 0 && static_cast<size_t>(index) < rows.size())
    rows[static_cast<size_t>(index)].state = kSearchRowSelected;
  selected = index;
}

// `read(item)` of each "item" child of the bag's root, in order, under the
// bag's lock; a null or malformed bag gives none.
template <class Item, class Read>
std::vector<Item> ReadBagItems(IXParam* bag, Read read) {
  std::vector<Item> items;
  if (!bag) return items;
  try {
    XParamLock lock(bag);
    XParamNodePtr root;
    if (FAILED(bag->GetRoot(&root)) || !root) return items;
    for (XParamNodeCursor item = GetChildNode(root, L"item"); !item.IsEmpty(); item = GetNextSiblingNode(item))
      items.push_back(read(item));
  } catch (const _com_error&) {
    items.clear();
  }
  return items;
}

// Wrap keys over `count` results.
int WrapPrevious(int selected, int count);
int WrapNext(int selected, int count);
// The scroll position that shows `index` among `maxRows` rows: going up it
// becomes the top row unless the last page is reached, going down the
// bottom row; never below 0.
int WrapScrollPosition(bool up, int index, int maxRows, int count);

// The text format of DrawText `flags`.
xStringFormat SearchFormat(UINT flags);
// The width `text` takes in `font`, measured with `flags`.
int MeasureSearchText(xGraphics& g, const CString& text, const xFont* font, UINT flags = kSearchMeasureFlags);
// Draws `text` single line at area.left in `color` and moves area.left by its
// width (measured with `measureFlags`) plus `gap`. Empty texts draw nothing.
void DrawSearchPiece(xGraphics& g, const CString& text, const xFont* font, xRect& area, ARGB color, int gap = 0,
                     UINT measureFlags = kSearchMeasureFlags);


// `path` loaded into `holder` (shared decode); null when empty, missing or
// not an image.
const xImage* LoadSearchImage(ImageHolder& holder, const CString& path);

// The images a popup paints, held by path between paints. A path that
// fails is not kept, so it is tried again (a portrait may arrive later);
// past `kMaxImages` paths the cache starts over.
class SearchImageCache {
 public:
  static constexpr size_t kMaxImages = 256;
  const xImage* Get(const CString& path);

 private:
  std::unordered_map<std::wstring, std::unique_ptr<ImageHolder>> m_images;
};
