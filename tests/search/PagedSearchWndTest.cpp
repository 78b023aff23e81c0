// The tribe-member and quick-reply popups: layout, wrap keys, wheel, the
// hot row, choosing and painting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SearchTestSupport.h"
#include "frame/CoreServices.h"
#include "win/Utf.h"
#include "search/SearchQuickReplyWnd.h"
#include "search/SearchTribeMemberWnd.h"

namespace {

using searchtest::Message;

// Each id carries its own index, so a chosen record shows which row it came from.
std::vector<SearchResultInfo> Members(int n) {
  std::vector<SearchResultInfo> members(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) members[static_cast<size_t>(i)].id = CString((L"member" + std::to_wstring(i)).c_str());
  return members;
}

class PagedSearchWndTest : public searchtest::SearchTest {
 protected:
  CSearchTribeMemberWnd* Tribe() { return Make<CSearchTribeMemberWnd>(L"SearchTribeMemberWnd", 10, 10, 200, 250); }
  CSearchQuickReplyWnd* Quick() { return Make<CSearchQuickReplyWnd>(L"SearchQuickReplyWnd", 10, 10, 300, 250); }
  // Runs 545 of the quick-reply popup with `result` in a bag.
  HRESULT SetPhrases(CSearchQuickReplyWnd* w, const QuickReplySearchResult* result) {
    uitest::Bag bag;
    // The address travels through the bag as a 64-bit integer, and the result itself only points
    // to its two vectors. Tests therefore keep all three alive while the popup is in use.
    bag.Set(L"ResultPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(result))));
    return Run(w, 545, bag.get());
  }
};

TEST_F(PagedSearchWndTest, ResultsLayOutRowsAndAskForTheirHeight) {
  // Rows are 25 high and at most 10 are shown: 3 results ask for 75, and both 10 and 11 ask for
  // 250. The eleventh brings the scroll bar, which narrows the rows. No results still take one
  // slot.
  struct Case {
    int count;
    int slots;
    LONG width;
    LONG height;
  } cases[] = {{3, 3, 200, 75}, {10, 10, 200, 250}, {11, 10, std::min(184, 200 - GetSystemMetrics(SM_CXVSCROLL)), 250},
               {0, 1, 200, 25}};
  for (const Case& c : cases) {
    auto* w = Tribe();
    // Forgets earlier messages, so that exactly one height request per result set can be checked.
    recorder_.messages.clear();
    std::vector<SearchResultInfo> members = Members(c.count);
    // This popup takes the address of the vector itself, whereas the quick-reply popup expects a
    // bag.
    EXPECT_EQ(S_OK, Run(w, 545, &members));
    ASSERT_EQ(recorder_.Codes(), std::vector<WORD>{0}) << c.count;
    EXPECT_EQ(recorder_.messages[0].lParam, c.height) << c.count;
    ASSERT_EQ(w->Slots().size(), static_cast<size_t>(c.slots)) << c.count;
    EXPECT_EQ(w->Slots()[0].right, c.width) << c.count;
    EXPECT_EQ(w->SelectedIndex(), c.count ? 0 : -1) << c.count;
    EXPECT_EQ(w->NoResults(), c.count == 0);
  }
  // A null pointer is an error, unlike an empty vector, which is a valid result without rows.
  EXPECT_EQ(E_POINTER, Run(Tribe(), 545, nullptr));
}

TEST_F(PagedSearchWndTest, WrapKeysSelectAroundTheEndsAndScrollAFullPage) {
  auto* w = Tribe();
  std::vector<SearchResultInfo> members = Members(25);
  Run(w, 545, &members);
  // Going back from row 0 of 25 leads to row 24. The last full page then starts at 25 - 10 = 15,
  // and the selected row sits in slot 9.
  EXPECT_EQ(S_OK, Run(w, 253, nullptr));  // previous on the first row
  EXPECT_EQ(w->SelectedIndex(), 24);
  EXPECT_EQ(w->FirstShown(), 15);  // the last page is full
  EXPECT_EQ(w->Rows()[9].state, kSearchRowSelected);
  EXPECT_EQ(S_OK, Run(w, 251, nullptr));  // next on the last row
  EXPECT_EQ(w->SelectedIndex(), 0);
  EXPECT_EQ(w->FirstShown(), 0);
  // Rows 0 to 9 are in view, so only the tenth step, to row 10, has to scroll, and only by one.
  for (int i = 0; i < 10; ++i) Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 10);
  EXPECT_EQ(w->FirstShown(), 1);  // the row became the bottom row
  EXPECT_EQ(w->Rows()[9].state, kSearchRowSelected);
  for (int i = 0; i < 2; ++i) Run(w, 253, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 8);
  EXPECT_EQ(w->FirstShown(), 1);  // visible: no scroll
  // Slots count from the first shown row: 8 - 1 = 7.
  EXPECT_EQ(w->Rows()[7].state, kSearchRowSelected);
}

TEST_F(PagedSearchWndTest, WithoutResultsKeysDoNothingAndWithoutDataTheyFail) {
  auto* w = Tribe();
  for (LONG command : {253L, 251L, 252L}) EXPECT_EQ(S_OK, Run(w, command, nullptr)) << command;  // no results yet
  std::vector<SearchResultInfo> none;
  Run(w, 545, &none);
  for (LONG command : {253L, 251L, 252L}) EXPECT_EQ(S_OK, Run(w, command, nullptr)) << command;
  EXPECT_EQ(w->SelectedIndex(), -1);
  // The empty set sent its height request and nothing else, so 252 chose nothing.
  EXPECT_TRUE(recorder_.Codes() == std::vector<WORD>{0});

  // A quick-reply bag without "ResultPtr" leaves the popup without data.
  auto* q = Quick();
  std::vector<int32_t> indices{0};
  std::vector<QuickPhraseEntry> phrases(1);
  QuickReplySearchResult result{&indices, &phrases};
  // Valid data goes in first, so that the failures below show that a bag without the pointer also
  // discards what was there.
  SetPhrases(q, &result);
  uitest::Bag empty;
  EXPECT_EQ(E_POINTER, Run(q, 545, empty.get()));
  for (LONG command : {253L, 251L, 252L}) EXPECT_EQ(E_POINTER, Run(q, command, nullptr)) << command;
  int32_t amount = 0;
  EXPECT_EQ(E_POINTER, Run(q, 426, nullptr));
  // The wheel command fails for a missing amount but not for missing data, unlike the three key
  // commands above.
  EXPECT_EQ(S_OK, Run(q, 426, &amount));
}

TEST_F(PagedSearchWndTest, TheWheelMovesByRowsWithinTheRange) {
  auto* w = Tribe();
  std::vector<SearchResultInfo> members = Members(14);
  Run(w, 545, &members);
  // Only the amount's value gives the direction: 0 moves down, and the 1 used here moves up.
  int32_t down = 0, up = 1;
  Run(w, 426, &down);  // 0 scrolls down
  Run(w, 426, &down);
  EXPECT_EQ(w->FirstShown(), 2);
  Run(w, 426, &up);
  EXPECT_EQ(w->FirstShown(), 1);
  // The high word holds the signed wheel delta, so -120, one notch down, is passed as its 16-bit
  // pattern. Ten notches would pass the end: 14 rows less 10 shown stop it at 4.
  for (int i = 0; i < 10; ++i) ::SendMessageW(w->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(w->FirstShown(), 4);  // the bar keeps the last full page
  for (int i = 0; i < 10; ++i) ::SendMessageW(w->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(w->FirstShown(), 0);
}

TEST_F(PagedSearchWndTest, TheHotRowFollowsTheMouseButNotARestingPointer) {
  auto* w = Tribe();
  std::vector<SearchResultInfo> members = Members(5);
  Run(w, 545, &members);
  // With rows of 25, y 60 lies in row 2 (50 to 74). The five rows end at 125, which is why y 200
  // below hits none.
  Send(w, WM_MOUSEMOVE, 0, 20, 60);
  EXPECT_EQ(w->SelectedIndex(), 2);
  Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 3);
  Send(w, WM_MOUSEMOVE, 0, 20, 60);  // the same point: the key's choice stays
  EXPECT_EQ(w->SelectedIndex(), 3);
  Send(w, WM_MOUSEMOVE, 0, 20, 200);  // below the rows: nothing
  EXPECT_EQ(w->SelectedIndex(), 3);
  // One pixel of real movement is enough for the mouse to take the selection back from the keys.
  Send(w, WM_MOUSEMOVE, 0, 21, 60);
  EXPECT_EQ(w->SelectedIndex(), 2);
}

TEST_F(PagedSearchWndTest, TribeMembersAreChosenOnPressWithACopyOfTheRecord) {
  auto* w = Tribe();
  std::vector<SearchResultInfo> members = Members(12);
  Run(w, 545, &members);
  std::vector<std::wstring> chosen;
  recorder_.onMessage = [&](const Message& m) {
    if (m.code == 1) {
      const auto* info = reinterpret_cast<const SearchResultInfo*>(m.lParam);
      EXPECT_NE(info, &members[0]);  // a copy
      // Copies the text out at once, so the test does not depend on how long the record passed in
      // lParam lives.
      chosen.push_back(info->id.GetString());
    }
  };
  int32_t down = 0;
  // Scrolls by one, so positions are offset from the slots: y 30 is slot 1 and gives member2, y
  // 240 is slot 9 and gives member10. 252 still gives member0, because neither scrolling nor
  // pressing moved the selection.
  Run(w, 426, &down);
  Send(w, WM_LBUTTONUP, 0, 10, 30);  // release chooses nothing here
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 10, 30);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 10, 240);
  Run(w, 252, nullptr);
  EXPECT_EQ(chosen, (std::vector<std::wstring>{L"member2", L"member10", L"member0"}));
}

TEST_F(PagedSearchWndTest, QuickRepliesAreChosenOnReleaseWithThePhraseIndex) {
  auto* q = Quick();
  // Each row holds an index into the phrase table, and the notice carries that index, not the row.
  // Row 1 gives 2, row 2 holds 99 and is skipped as the table has 5 entries, row 3 gives 0, and
  // 252 takes the selected row 0, which gives 4.
  std::vector<int32_t> indices{4, 2, 99, 0};
  std::vector<QuickPhraseEntry> phrases(5);
  QuickReplySearchResult result{&indices, &phrases};
  EXPECT_EQ(S_OK, SetPhrases(q, &result));
  Send(q, WM_LBUTTONDOWN, MK_LBUTTON, 10, 30);  // press chooses nothing here
  Send(q, WM_LBUTTONUP, 0, 10, 30);
  Send(q, WM_LBUTTONUP, 0, 10, 60);  // an index outside the table is never chosen
  Send(q, WM_LBUTTONUP, 0, 10, 80);
  Run(q, 252, nullptr);
  std::vector<LPARAM> got;
  // Skips the height request, which has code 0 and was recorded too.
  for (const Message& m : recorder_.messages)
    if (m.code == 1) got.push_back(m.lParam);
  EXPECT_EQ(got, (std::vector<LPARAM>{2, 0, 4}));
}

TEST_F(PagedSearchWndTest, QuickReplyRowsCarryLabelsAndTheFirstTenNumbers) {
  auto* q = Quick();
  SearchWndParam param;
  param.rowHeight = 20;
  param.maxRows = 3;  // not taken over
  param.showNumbers = true;
  uitest::Bag layout;
  layout.Set(L"WndParamPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&param))));
  EXPECT_EQ(S_OK, Run(q, 554, layout.get()));
  EXPECT_EQ(q->Layout().rowHeight, 20);
  EXPECT_EQ(q->Layout().maxRows, 10);
  // A bag without the pointer is accepted, but a null bag is an error.
  uitest::Bag none;
  EXPECT_EQ(S_OK, Run(q, 554, none.get()));
  EXPECT_EQ(E_POINTER, Run(q, 554, nullptr));

  std::vector<QuickPhraseEntry> phrases(12);
  std::vector<int32_t> indices;
  for (int i = 0; i < 12; ++i) {
    phrases[static_cast<size_t>(i)].firstText = CString((L"t" + std::to_wstring(i)).c_str());
    phrases[static_cast<size_t>(i)].secondText = L"body";
    // Only phrase 0 is a team phrase. Once it is scrolled out of view, the team label must not be
    // drawn at all.
    phrases[static_cast<size_t>(i)].kind = i == 0 ? kQuickPhraseTeam : 1;
    indices.push_back(i);
  }
  QuickReplySearchResult result{&indices, &phrases};
  SetPhrases(q, &result);
  int32_t down = 0;
  Run(q, 426, &down);  // positions 1..10 shown: the numbers stay with their phrases
  const std::vector<std::wstring> texts = Texts(PaintLog(q));
  const std::wstring team = GetLocalizedString(GetStringTable(L""), L"phrase.team").GetString();
  const std::wstring personal = GetLocalizedString(GetStringTable(L""), L"phrase.persional").GetString();
  // Fatal on purpose: the lines below index into the list.
  ASSERT_GE(texts.size(), 8u);
  EXPECT_EQ(texts[0], personal);
  // Numbers follow the position in the whole result, not the slot. The first visible row is
  // position 1 and shows "2.", and position 9 shows "0.".
  EXPECT_EQ(texts[1], L"2.");
  EXPECT_EQ(texts[2], L"t1");
  EXPECT_EQ(texts[3], L"body");
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"0."), texts.end());  // position 9
  EXPECT_EQ(std::find(texts.begin(), texts.end(), L"1."), texts.end());  // position 0 is not shown
  EXPECT_EQ(std::find(texts.begin(), texts.end(), team), texts.end());
}

TEST_F(PagedSearchWndTest, AnEmptySetIsOneRowHighAndDrawsNothing) {
  auto* q = Quick();
  std::vector<int32_t> indices;
  std::vector<QuickPhraseEntry> phrases;
  QuickReplySearchResult result{&indices, &phrases};
  SetPhrases(q, &result);
  EXPECT_EQ(recorder_.messages.back().lParam, 25);
  EXPECT_TRUE(Texts(PaintLog(q)).empty());
}

}  // namespace

namespace {

TEST_F(PagedSearchWndTest, TheConfigsFaceIsReadOnceAndRetriedWhileMissing) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "search_font_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder + "/SearchContacts");
  qz::ui::SetThemeRoot(qz::Utf8ToWide(folder).c_str());
  CString cache;
  EXPECT_TRUE(LoadSearchFontName(cache).IsEmpty());  // no file
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next line reads it.
  std::ofstream(folder + "/SearchContacts/SearchConfig.xml") << "<c><other>x</other></c>";
  EXPECT_TRUE(LoadSearchFontName(cache).IsEmpty());  // no "fontName"
  std::ofstream(folder + "/SearchContacts/SearchConfig.xml") << "<c><fontName>Serif</fontName></c>";
  // The two empty answers were not kept in the cache, so the same variable picks up the name as
  // soon as the file has one.
  EXPECT_EQ(std::wstring(LoadSearchFontName(cache).GetString()), L"Serif");
  std::ofstream(folder + "/SearchContacts/SearchConfig.xml") << "<c><fontName>Mono</fontName></c>";
  EXPECT_EQ(std::wstring(LoadSearchFontName(cache).GetString()), L"Serif");  // read once
  std::filesystem::remove_all(folder);
  // Puts the normal theme back before the popup is made, since the folder set above no longer
  // exists.
  qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
  // A popup made without a face in the config still works with the default.
  auto* q = Quick();
  EXPECT_NE(q, nullptr);
}

}  // namespace
