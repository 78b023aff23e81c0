// The look of a row class: colours, text colours, fonts and the backgrounds
// of its four states. Each row base class has one static table shared by
// all its rows (filled once from the theme's contact-list configuration);
// a row that restyles itself gets a private copy.
#pragma once

#include <memory>

#include "listview/SkinImageCache.h"
#include "ui/ResFontHelper.h"
#include "win/WinTypes.h"

// One state's background: a colour and three slices (left, main stretched
// between, right).
struct ItemStateImageRecord {
  COLORREF m_backColor = 0xFFFFFF;
  ImageHolder m_left;
  ImageHolder m_main;
  ImageHolder m_right;
  int m_imageMode = 0;
};

class SuperListItemStyleTable {
 public:
  static constexpr int kColorCount = 3;
  static constexpr int kTextColorCount = 13;
  static constexpr int kFontCount = 13;
  static constexpr int kStateImageCount = 4;

  COLORREF m_colors[kColorCount] = {};
  COLORREF m_textColors[kTextColorCount] = {};
  CResFontHelper m_fonts[kFontCount];
  ItemStateImageRecord m_stateImages[kStateImageCount];

  SuperListItemStyleTable() = default;
  SuperListItemStyleTable(const SuperListItemStyleTable&) = delete;
  SuperListItemStyleTable& operator=(const SuperListItemStyleTable&) = delete;

  // A new table with the colours and fonts copied and each state image
  // loaded afresh from the same skin, file and colorized flag.
  std::unique_ptr<SuperListItemStyleTable> Clone() const;

  // The state record for a row's state flags: drop-highlighted (8) gives 3,
  // else selected (2) gives 2, else hot (1) gives 1, else 0.
  static int StateRecordIndex(UINT state);
  const ItemStateImageRecord& StateRecordFor(UINT state) const { return m_stateImages[StateRecordIndex(state)]; }
};

// The row base classes that own a static table.
enum class StyleTableClass {
  SuperListItem,
  BigListItem,
  GroupItem,
  ContactGroupItem,
  HisDateGroupItem,
  HisGroupItem,
  HisSpecialItem,
  UserSearchListItem,
};
constexpr int kStyleTableClassCount = 8;

// The static table of a row base class (row classes bind to it through
// their static GetClassStyleTable).
SuperListItemStyleTable& GetStaticStyleTable(StyleTableClass cls);

// The collapsed and expanded marks of a group class with a table.
struct GroupMarkImages {
  ImageHolder m_collapsed;
  ImageHolder m_expanded;
};
// The static marks of CGroupItem, CContactGroupItem, CHisDateGroupItem and
// CHisGroupItem; null for the other classes.
GroupMarkImages* GetStaticGroupMarks(StyleTableClass cls);
