// The records the search popups exchange with the host, field for field in
// the host's order. Strings are the host's string class; anything that holds
// an address is pointer-sized.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "win/String.h"
#include "win/WinTypes.h"

// One contact or tribe(-member) search result, the host's.
struct SearchResultInfo {
  CString id;            // tribe id (kinds 1, 3); the id shown for kinds other than 0 and 2
  CString portraitPath;  // looked up when empty
  int32_t portraitType = 1;
  CString name;
  CString tipText;  // non-empty: the selected row shows the tip icon (layout flag 2)
  CString unused20;
  CString uid;  // begins with its 8-character site prefix
  std::vector<CString> unused28;
  std::vector<CString> unused44;
  int32_t unused60 = 0;
  int32_t kind = 0;  // see ContactSearchRowKind
  BYTE addButton = 0;
  BYTE unused69 = 0;
  CString secondText;
  int32_t matchMode = 0;  // below 2: the keyword is highlighted in the second text
  CString keyword;
  CString footerText;
  CString footerLink;
  CString unused92;
};

// Row kinds of the contact popup.
enum ContactSearchRowKind : int32_t {
  kSearchRowContact = 0,
  kSearchRowTribe = 1,
  kSearchRowContactTwoLines = 2,
  kSearchRowTribeTwoLines = 3,
  kSearchRowMessage = 4,
  kSearchRowFooter = 30,
};

// Command 545 of the contact popup.
struct ContactSearchResults {
  std::vector<SearchResultInfo>* results = nullptr;
  CString keyword;
};

// Command 554 of the contact popup.
struct ContactSearchLayout {
  int32_t maxRows = 12;
  int32_t rowHeight = 34;
  int32_t flags = 0;  // kContactSearchTipIcons
  int32_t reserved = 0;
  int32_t circularPortraits = 0;  // only the lowest byte is read
  int32_t tallRowHeight = 50;     // kinds 2 and 3
};
constexpr int32_t kContactSearchTipIcons = 2;

// lParam of the contact popup's codes 2 and 4.
struct SearchResultCardInfo {
  int32_t index = -1;
  SearchResultInfo info;
  RECT portrait{};  // screen coordinates
};

// One row slot of the popups other than the contact popup.
struct SearchRow {
  RECT rect{};
  int32_t state = 1;  // 1 normal, 2 selected (hot)
};
constexpr int32_t kSearchRowNormal = 1;
constexpr int32_t kSearchRowSelected = 2;

// Command 554 of the tribe-member and quick-reply popups ("WndParamPtr").
struct SearchWndParam {
  int32_t unused0 = 200;
  int32_t unused4 = 600;
  int32_t maxRows = 10;  // not taken over by 554
  int32_t rowHeight = 25;
  int32_t reserved = 0;
  bool showNumbers = false;  // quick reply only
};

// A phrase of the host's quick-reply table.
struct QuickPhraseEntry {
  CString firstText;  // drawn grey
  CString unused4;
  CString secondText;  // drawn black
  int32_t kind = 0;    // kQuickPhraseTeam, else personal
};
constexpr int32_t kQuickPhraseTeam = 2;

// "ResultPtr" of the quick-reply popup's 545.
struct QuickReplySearchResult {
  std::vector<int32_t>* indices = nullptr;  // into the phrase table, in the order shown
  std::vector<QuickPhraseEntry>* phrases = nullptr;
};

// A plug-in result, handed back with code 1.
struct PluginSearchItem {
  CString pluginId;
  CString pluginName;
  CString iconPath;
};

// A site of the site popup.
struct SearchSiteEntry {
  CString unused0;
  CString siteName;
  CString urlTemplate;  // one %s
  int32_t encode = 0;   // non-zero: the encoded keyword goes into the template
  CString unused16;
  CString unused20;
};

// A suggested keyword of the site popup.
struct SearchKeywordEntry {
  CString keyword;
  int32_t count = 0;
};

// Command 555 of the site popup.
struct SiteSearchLayout {
  std::deque<SearchSiteEntry>* sites = nullptr;
  std::deque<SearchKeywordEntry>* suggestions = nullptr;
  int32_t width = 0;  // the popup is this width less 2
  CString siteFormat;     // %s site name, %s typed text
  CString countFormat;    // %d count
  CString suggestionUrl;  // %s encoded keyword
  int32_t maxSiteRows = 5;
  int32_t maxSuggestionRows = 5;
  int32_t rowHeight = 30;
  COLORREF siteText = 0;
  COLORREF siteTyped = 0;
  int32_t unused44 = 0;
  COLORREF suggestionTyped = 0;
  COLORREF suggestionCount = 0;
  COLORREF suggestionText = 0;
  int32_t unused60 = 0;
};
