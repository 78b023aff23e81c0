// The site popup: the keyword's encoding, the two modes with their size,
// rows and clicks, and the formats filled without a printf formatter.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "search/SearchSiteWnd.h"
#include "win/Launch.h"

namespace {

TEST(EncodeUrlKeyword, ReservedAndHighBytesArePercentEncoded) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"abcXYZ019-_.~!*'(),;$@", "abcXYZ019-_.~!*'(),;$@"},
      {"a b+c", "a%20b%2bc"},
      {"+:^&`{}|[]\"<>\\/#?%= ", "%2b%3a%5e%26%60%7b%7d%7c%5b%5d%22%3c%3e%5c%2f%23%3f%25%3d%20"},
      {"\t\x7f", "\t\x7f"},  // control characters are copied
      {"\xd6\xd0\xff\x80", "%d6%d0%ff%80"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeUrlKeyword(c.in), c.out) << c.in;
  EXPECT_EQ(std::wstring(EncodeUrlKeywordWide(L"中 a").GetString()), L"%d6%d0%20a");
  EXPECT_EQ(std::wstring(EncodeUrlKeywordWide(L"\U0001F600").GetString()), L"%3f");  // not in the code page
}

class SiteSearchWndTest : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    qz::launch::ClearJournal();
    sites_ = {Site(L"Web", L"http://web.example/s?q=%s", 1), Site(L"Pics", L"http://pics.example/%s", 0),
              Site(L"News", L"http://news.example/?q=%s", 1)};
    layout_.sites = &sites_;
    layout_.suggestions = &suggestions_;
    layout_.width = 302;
    layout_.siteFormat = L"Search %s for %s";
    layout_.countFormat = L"about %d results";
    layout_.suggestionUrl = L"http://web.example/s?q=%s&from=suggest";
    layout_.maxSiteRows = 2;
    layout_.siteText = 0x333333;
    layout_.siteTyped = 0x0000FF;  // COLORREF red
    layout_.suggestionText = 0x444444;
    layout_.suggestionTyped = 0xFF0000;  // COLORREF blue
    layout_.suggestionCount = 0x999999;
  }
  void TearDown() override {
    qz::launch::ClearJournal();
    searchtest::SearchTest::TearDown();
  }
  static SearchSiteEntry Site(LPCWSTR name, LPCWSTR url, int encode) {
    SearchSiteEntry e;
    e.siteName = name;
    e.urlTemplate = url;
    e.encode = encode;
    return e;
  }
  CSearchSiteWnd* Popup() { return Make<CSearchSiteWnd>(L"SearchSiteWnd", 10, 10, 100, 20); }
  static RECT WindowSize(CSearchSiteWnd* w) {
    RECT r{};
    ::GetWindowRect(w->GetHWND(), &r);
    return RECT{0, 0, r.right - r.left, r.bottom - r.top};
  }
  // The URLs the clicks opened, in order.
  static std::vector<std::wstring> Opened() {
    std::vector<std::wstring> out;
    for (const auto& r : qz::launch::Journal()) out.push_back(r.kind == qz::launch::Kind::Shell ? r.file : r.commandLine);
    return out;
  }

  std::deque<SearchSiteEntry> sites_;
  std::deque<SearchKeywordEntry> suggestions_;
  SiteSearchLayout layout_;
};

TEST_F(SiteSearchWndTest, TheModeDecidesSizeRowsAndClicks) {
  auto* w = Popup();
  EXPECT_EQ(S_OK, Run(w, 555, &layout_));
  EXPECT_FALSE(w->SuggestionMode());
  RECT size = WindowSize(w);
  EXPECT_EQ(size.right, 300);
  EXPECT_EQ(size.bottom, 2 * 30);  // capped at the site rows' maximum
  ASSERT_EQ(w->Rows().size(), 2u);
  EXPECT_EQ(w->Rows()[0].rect.right, std::min(300 - 16, 300 - GetSystemMetrics(SM_CXVSCROLL)));  // room for the bar
  CString typed = L"a b";
  EXPECT_EQ(S_OK, Run(w, 550, &typed));
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 20, 10);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 20, 40);  // the unencoded site
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 20, 70);  // below the rows
  EXPECT_EQ(Opened(), (std::vector<std::wstring>{L"http://web.example/s?q=a%20b", L"http://pics.example/a%20b"}));
  EXPECT_TRUE(recorder_.messages.empty());  // the parent is told nothing

  // Suggestions switch the popup to them.
  std::deque<SearchKeywordEntry> suggestions{{L"A Bc", 3}, {L"xa b", 12}, {L"zz", 1}};
  qz::launch::ClearJournal();
  EXPECT_EQ(S_OK, Run(w, 776, &suggestions));
  EXPECT_TRUE(w->SuggestionMode());
  size = WindowSize(w);
  EXPECT_EQ(size.bottom, 3 * 30);
  ASSERT_EQ(w->Rows().size(), 3u);
  EXPECT_EQ(w->Rows()[0].rect.right, 300);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 20, 40);
  EXPECT_EQ(Opened(), (std::vector<std::wstring>{L"http://web.example/s?q=xa%20b&from=suggest"}));

  // Both lists empty: one row.
  std::deque<SearchKeywordEntry> none;
  sites_.clear();
  Run(w, 555, &layout_);
  Run(w, 776, &none);
  EXPECT_EQ(WindowSize(w).bottom, 30);
  EXPECT_EQ(w->Rows().size(), 1u);
  const auto log = PaintLog(w);
  EXPECT_TRUE(Texts(log).empty());

  for (LONG command : {550L, 555L, 776L}) EXPECT_EQ(static_cast<HRESULT>(0x80030057), Run(w, command, nullptr));
}

TEST_F(SiteSearchWndTest, SiteRowsShowTheNameBoldAndTheTypedTextInItsColour) {
  auto* w = Popup();
  Run(w, 555, &layout_);
  CString typed = L"cat";
  Run(w, 550, &typed);
  Send(w, WM_MOUSEMOVE, 0, 20, 40);
  EXPECT_EQ(w->HotIndex(), 1);
  const auto log = PaintLog(w);
  std::vector<std::wstring> texts;
  std::vector<ARGB> colours;
  int hotFrames = 0;
  for (const auto& e : log) {
    if (e.op == qz::draw::DrawOp::String && e.rect.top < 30) {
      texts.push_back(e.text);
      colours.push_back(e.color);
    }
    if (e.op == qz::draw::DrawOp::Rectangle && e.color == CSearchSiteWnd::kHotFrame) {
      ++hotFrames;
      EXPECT_EQ(e.rect.top, 30);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Search ", L"Web", L" for ", L"cat"}));
  EXPECT_EQ(colours, (std::vector<ARGB>{0xFF333333, 0xFF333333, 0xFF333333, 0xFFFF0000}));
  EXPECT_EQ(hotFrames, 1);

  // The typed text found before the site name: it and what follows it come
  // after the name again.
  CString early = L"ear";
  Run(w, 550, &early);
  texts.clear();
  for (const auto& e : PaintLog(w))
    if (e.op == qz::draw::DrawOp::String && e.rect.top < 30) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Search ", L"Web", L"ear", L"ch Web for ear"}));
}

TEST_F(SiteSearchWndTest, SuggestionRowsMatchWithoutCaseAndFitTheirCount) {
  auto* w = Popup();
  layout_.width = 202;
  Run(w, 555, &layout_);
  CString typed = L"AB";
  Run(w, 550, &typed);
  std::deque<SearchKeywordEntry> suggestions{{L"xaby", 7}, {L"abcdefghijklmnopq", 123456}};
  Run(w, 776, &suggestions);
  std::vector<std::pair<std::wstring, ARGB>> row0, row1;
  for (const auto& e : PaintLog(w)) {
    if (e.op != qz::draw::DrawOp::String) continue;
    (e.rect.top < 30 ? row0 : row1).emplace_back(e.text, e.color);
  }
  using P = std::pair<std::wstring, ARGB>;
  EXPECT_EQ(row0, (std::vector<P>{{L"x", 0xFF444444}, {L"AB", 0xFF0000FF}, {L"y", 0xFF444444},
                                 {L"about 7 results", 0xFF999999}}));
  ASSERT_FALSE(row1.empty());
  EXPECT_EQ(row1.back().first, L"...");  // the count does not fit
}

TEST_F(SiteSearchWndTest, FormatsAreFilledWithoutReadingMissingArguments) {
  EXPECT_EQ(std::wstring(FillSearchFormat(L"%s%%%d %20 %s %d %x", {L"a"}, {5}).GetString()), L"a%5 %20   %x");
  auto* w = Popup();
  sites_ = {Site(L"Web", L"http://x/%20%s%s%d%n", 1)};
  layout_.siteFormat = L"%s %s %s %d %n";
  Run(w, 555, &layout_);
  CString typed = L"q";
  Run(w, 550, &typed);
  EXPECT_EQ(std::wstring(w->UrlAt(0).GetString()), L"http://x/%20q%n");
  EXPECT_FALSE(Texts(PaintLog(w)).empty());
}

}  // namespace
