// The class table: every registered class's name, the kind of its name
// literal, its C++ class and its property-id range, and the order the
// factory lists them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/ComponentRegistry.h"
#include "win/Utf.h"

namespace {

// The flag narrow says which of a row's two name pointers is set, and lo is the first of the 1000
// property ids that belong to the class.
struct Expected {
  const char* name;
  bool narrow;
  const char* cppClass;
  LONG lo;
};

// The order matters: entry i is compared with row i of the table and with the ComponentClass value
// i. A new class therefore needs its entry at the same position here as in the table and in the
// enumeration.
constexpr Expected kExpected[] = {
    {"ChatFontToolbar", false, "CChatFontToolbar", 100000},
    {"ColorSelWindow", false, "CColorSelWindow", 101000},
    {"CusEmotionWindowEx", false, "CCusEmotionWindowEx", 102000},
    {"FileNameLabel", false, "CFileNameLabel", 103000},
    {"FileTransferItemList", false, "CFileTransferItemList", 104000},
    {"FileTransferPanel", false, "CFileTransferPanel", 105000},
    {"FileTransferPanelItem", false, "CFileTransferPanelItem", 106000},
    {"MultiSendContactsWindow", false, "CMultiSendContactsWindow", 107000},
    {"QzUI.ScreenCapture", false, "CScreenCaptureComponent", 108000},
    {"SearchContactWnd", false, "CSearchContactWnd", 109000},
    {"QzUI.SuperListView", false, "CSuperListView", 110000},
    {"SysEmotionMgrWindow", false, "CSysEmotionMgrWindow", 111000},
    {"AdvertisementView", false, "CAdvertisementView", 112000},
    {"FontSetDialog", true, "CFontSetDialog", 115000},
    {"SearchSiteWnd", false, "CSearchSiteWnd", 116000},
    {"FlashButton", true, "CFlashButton", 119000},
    {"QzUIMsgScrollList", false, "CMsgScrollListComponent", 121000},
    {"MultiSendContactsPlusWindow", false, "CMultiSendContactsPlusWindow", 137000},
    {"SearchQuickReplyWnd", false, "CSearchQuickReplyWnd", 150000},
    {"SearchTribeMemberWnd", false, "CSearchTribeMemberWnd", 153000},
    {"ShortcutBox", false, "CShortcutBox", 160000},
    {"HotKeySetItem", false, "CHotKeySetItem", 178000},
    {"HotKeySetListView", false, "CHotKeySetListView", 179000},
    {"CustomSkinCtrl", false, "CCustomSkinCtrl", 183000},
    {"ScreenCaptureColSelectWnd", true, "CScreenCaptureColSelectWnd", 185000},
    {"CommercialBanner", false, "CCommercialBanner", 187000},
    {"CommercialTextLink", false, "CCommercialTextLink", 188000},
    {"ImageBoard", false, "CImageBoard", 190000},
    {"CommonEntryComponent", false, "CCommonEntryComponent", 196000},
    {"NewIntroduceCtrl", false, "CNewIntroduceCtrl", 197000},
    {"SearchPluginWnd", false, "CSearchPluginWnd", 199000},
};

// Brings both kinds of name to one std::string form so that they can be compared. The row must
// have one of the two names, because a std::string cannot be built from a null pointer.
std::string NameOf(const ComponentClassRow& row) {
  return row.wideName ? qz::WideToUtf8(row.wideName) : std::string(row.narrowName);
}

TEST(PluginClassTableTest, RowsMatchTheRegisteredClasses) {
  const auto table = ComponentClassTable();
  // Fatal on purpose: the loop below indexes kExpected by the table's size and would run past its
  // end if the table were longer.
  ASSERT_EQ(std::size(kExpected), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kExpected[i].name);
    const ComponentClassRow& row = table[i];
    EXPECT_EQ(kExpected[i].name, NameOf(row));
    // Together with the next check this demands exactly one name pointer per row, never both and
    // never neither.
    EXPECT_EQ(kExpected[i].narrow, row.narrowName != nullptr);
    EXPECT_EQ(kExpected[i].narrow, row.wideName == nullptr);
    EXPECT_STREQ(kExpected[i].cppClass, row.cppClass);
    EXPECT_EQ(kExpected[i].lo, row.firstPropertyId);
    EXPECT_EQ(kExpected[i].lo + 999, row.LastPropertyId());
    // Compares addresses, so the lookup by enumeration value must return the table's own row and
    // not an equal copy.
    EXPECT_EQ(&row, &GetComponentClassRow(static_cast<ComponentClass>(i)));
  }
}

TEST(PluginClassTableTest, RangesAreDisjointAndInsideTheClassIds) {
  // Sorting puts neighbouring ranges side by side, so comparing each start with the one before it
  // is enough to prove that no two ranges overlap.
  std::vector<LONG> starts;
  for (const ComponentClassRow& row : ComponentClassTable()) starts.push_back(row.firstPropertyId);
  std::sort(starts.begin(), starts.end());
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_GE(starts[i], 100000);
    // The highest range, 199000 to 199999, ends exactly on this limit.
    EXPECT_LE(starts[i] + 999, 199999);
    if (i > 0) {
      // Ranges may touch but not overlap: 100000 is followed by 101000, exactly 1000 later. Gaps
      // are allowed, as from 112000 to 115000.
      EXPECT_GE(starts[i], starts[i - 1] + 1000);
    }
  }
}

TEST(PluginClassTableTest, KeyOrderIsCodeUnitOrderAndCaseBlind) {
  // Sorted by hand. "QzUI.SuperListView" comes before "QzUIMsgScrollList" because '.' sorts below
  // 'M' and also below 'm'. A new name whose place depended on letter case would break one of the
  // two comparisons below.
  constexpr const char* kKeyOrder[] = {
      "AdvertisementView", "ChatFontToolbar", "ColorSelWindow", "CommercialBanner", "CommercialTextLink",
      "CommonEntryComponent", "CusEmotionWindowEx", "CustomSkinCtrl", "FileNameLabel", "FileTransferItemList",
      "FileTransferPanel", "FileTransferPanelItem", "FlashButton", "FontSetDialog", "HotKeySetItem",
      "HotKeySetListView", "ImageBoard", "MultiSendContactsPlusWindow", "MultiSendContactsWindow",
      "NewIntroduceCtrl", "QzUI.ScreenCapture", "QzUI.SuperListView", "QzUIMsgScrollList",
      "ScreenCaptureColSelectWnd", "SearchContactWnd", "SearchPluginWnd", "SearchQuickReplyWnd", "SearchSiteWnd",
      "SearchTribeMemberWnd", "ShortcutBox", "SysEmotionMgrWindow"};
  std::vector<std::string> byCodeUnit, byFoldedCase;
  for (const ComponentClassRow& row : ComponentClassTable()) byCodeUnit.push_back(NameOf(row));
  byFoldedCase = byCodeUnit;
  std::sort(byCodeUnit.begin(), byCodeUnit.end());
  auto fold = [](std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // Folding happens inside the comparison only, so the sorted strings keep their own spelling and
  // can be compared with the same expected list.
  std::sort(byFoldedCase.begin(), byFoldedCase.end(),
            [&](const std::string& a, const std::string& b) { return fold(a) < fold(b); });
  ASSERT_EQ(std::size(kKeyOrder), byCodeUnit.size());
  for (size_t i = 0; i < byCodeUnit.size(); ++i) {
    EXPECT_EQ(kKeyOrder[i], byCodeUnit[i]);
    EXPECT_EQ(kKeyOrder[i], byFoldedCase[i]);
  }
}

}  // namespace
