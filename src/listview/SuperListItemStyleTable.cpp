/*
 * Copies style tables and keeps the static ones. Tables and group marks live in one function-local
 * object built on first use, so they can be asked for during static initialization and the
 * references handed out outlast the individual rows.
 */
#include "listview/SuperListItemStyleTable.h"

#include <array>

std::unique_ptr<SuperListItemStyleTable> SuperListItemStyleTable::Clone() const {
  auto copy = std::make_unique<SuperListItemStyleTable>();
  for (int i = 0; i < kColorCount; ++i) copy->m_colors[i] = m_colors[i];
  for (int i = 0; i < kTextColorCount; ++i) copy->m_textColors[i] = m_textColors[i];
  for (int i = 0; i < kFontCount; ++i) copy->m_fonts[i] = m_fonts[i];
  for (int i = 0; i < kStateImageCount; ++i) {
    const ItemStateImageRecord& from = m_stateImages[i];
    ItemStateImageRecord& to = copy->m_stateImages[i];
    to.m_backColor = from.m_backColor;
    to.m_imageMode = from.m_imageMode;
    CopyHeldImage(from.m_left, to.m_left, TRUE);
    CopyHeldImage(from.m_main, to.m_main, TRUE);
    CopyHeldImage(from.m_right, to.m_right, TRUE);
  }
  return copy;
}

// The tests run in order of precedence: state 3 gives 2, state 10 gives 3, and other bits are
// ignored.
int SuperListItemStyleTable::StateRecordIndex(UINT state) {
  if (state & 8) return 3;
  if (state & 2) return 2;
  if (state & 1) return 1;
  return 0;
}

namespace {

struct StaticTables {
  std::array<SuperListItemStyleTable, kStyleTableClassCount> tables;
  std::array<GroupMarkImages, 4> marks;
};

StaticTables& Tables() {
  static StaticTables tables;
  return tables;
}

}  // namespace

SuperListItemStyleTable& GetStaticStyleTable(StyleTableClass cls) {
  const auto index = static_cast<size_t>(cls);
  // A class outside the enum, negative ones included after the cast, falls back to table 0.
  return Tables().tables[index < kStyleTableClassCount ? index : 0];
}

GroupMarkImages* GetStaticGroupMarks(StyleTableClass cls) {
  // Marks have their own numbering: GroupItem is 2 in the enum but slot 0 here.
  switch (cls) {
    case StyleTableClass::GroupItem:
      return &Tables().marks[0];
    case StyleTableClass::ContactGroupItem:
      return &Tables().marks[1];
    case StyleTableClass::HisDateGroupItem:
      return &Tables().marks[2];
    case StyleTableClass::HisGroupItem:
      return &Tables().marks[3];
    default:
      return nullptr;
  }
}
