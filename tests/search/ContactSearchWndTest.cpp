// The contact popup: rows and their heights, the selection kept for the
// same keyword, clamp keys, the wheel, hovers and clicks on a row's parts,
// and the row kinds as painted.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "search/SearchContactWnd.h"

namespace {

using searchtest::Message;

SearchResultInfo Contact(LPCWSTR name, LPCWSTR uid, int kind = kSearchRowContact) {
  SearchResultInfo info;
  info.name = name;
  info.uid = uid;
  info.id = uid;
  info.kind = kind;
  info.portraitPath = L"portrait\\contact_1_30.png";
  return info;
}

std::vector<SearchResultInfo> Contacts(int n) {
  std::vector<SearchResultInfo> out;
  for (int i = 0; i < n; ++i) {
    const std::wstring id = L"cnolvchnuser" + std::to_wstring(i);
    out.push_back(Contact((L"User " + std::to_wstring(i)).c_str(), id.c_str()));
  }
  return out;
}

class TipRecorder : public ISearchTipCallback {
 public:
  virtual ~TipRecorder() = default;
  void HostOperation0() override {}
  void HostOperation1() override {}
  void HostOperation2() override {}
  void HostOperation3() override {}
  void HostOperation4() override {}
  void HostOperation5() override {}
  void HostOperation6() override {}
  void OnTipIconClicked(SearchResultInfo* info) override { clicked.push_back(info); }
  std::vector<SearchResultInfo*> clicked;
};

class ContactSearchWndTest : public searchtest::SearchTest {
 protected:
  CSearchContactWnd* Popup(LONG width = 260, LONG height = 408) {
    return Make<CSearchContactWnd>(L"SearchContactWnd", 10, 10, width, height);
  }
  HRESULT SetResults(CSearchContactWnd* w, std::vector<SearchResultInfo>* results, LPCWSTR keyword = L"u") {
    ContactSearchResults r{results, keyword};
    return Run(w, 545, &r);
  }
  std::vector<WORD> Codes() const { return recorder_.Codes(); }
};

TEST_F(ContactSearchWndTest, ResultsLayOutRowsOfTheirKindsHeight) {
  auto* w = Popup();
  std::vector<SearchResultInfo> results = Contacts(13);
  results[1].kind = kSearchRowContactTwoLines;
  results[2].kind = kSearchRowTribeTwoLines;
  EXPECT_EQ(S_OK, SetResults(w, &results));
  ASSERT_EQ(Codes(), std::vector<WORD>{0});
  EXPECT_EQ(recorder_.messages[0].lParam, 10 * 34 + 2 * 50);  // the first 12 shown
  ASSERT_EQ(w->Rows().size(), 13u);
  // The room kept for the bar (9), or the layer's wider bar.
  const int right = std::min(260 - 9, 260 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(w->Rows()[0].rect.right, right);
  EXPECT_EQ(w->Rows()[1].rect.top, 34);
  EXPECT_EQ(w->Rows()[2].rect.top, 84);
  EXPECT_EQ(w->Rows()[3].rect.top, 134);
  EXPECT_EQ(w->TotalHeight(), 11 * 34 + 2 * 50);
  // The tip icon (16 x 16) is placed at the right, centred.
  EXPECT_EQ(w->Rows()[1].tip.left, right - 16 - 3);
  EXPECT_EQ(w->Rows()[1].tip.top, 34 + 17);
  // Row lookups by content y agree with a walk over the rows.
  for (int y = -1; y <= w->TotalHeight() + 1; ++y) {
    int walk = 0;
    for (size_t i = 0; i < w->Rows().size(); ++i)
      if ((y >= w->Rows()[i].rect.top && y < w->Rows()[i].rect.bottom) ||
          (i + 1 == w->Rows().size() && y == w->Rows()[i].rect.bottom))
        walk = static_cast<int>(i);
    EXPECT_EQ(w->RowAt(y), walk) << y;
  }

  std::vector<SearchResultInfo> few = Contacts(3);
  recorder_.messages.clear();
  SetResults(w, &few);
  EXPECT_EQ(recorder_.messages[0].lParam, 3 * 34);
  EXPECT_EQ(w->Rows()[0].rect.right, 260);
}

TEST_F(ContactSearchWndTest, NullAndEmptyResultsChangeNothingAndOldRowsAnswerNothing) {
  auto* w = Popup();
  EXPECT_EQ(E_POINTER, Run(w, 545, nullptr));
  ContactSearchResults none{nullptr, L"x"};
  EXPECT_EQ(E_POINTER, Run(w, 545, &none));
  for (LONG command : {253L, 251L, 252L}) EXPECT_EQ(E_POINTER, Run(w, command, nullptr)) << command;
  EXPECT_EQ(E_POINTER, Run(w, 426, nullptr));
  EXPECT_EQ(E_POINTER, Run(w, 554, nullptr));
  EXPECT_EQ(E_POINTER, Run(w, 548, nullptr));
  EXPECT_EQ(E_POINTER, Run(w, 34, nullptr));

  std::vector<SearchResultInfo> results = Contacts(4);
  SetResults(w, &results);
  PaintLog(w);  // records the portrait rectangles
  std::vector<SearchResultInfo> empty;
  recorder_.messages.clear();
  EXPECT_EQ(E_FAIL, SetResults(w, &empty));
  EXPECT_TRUE(recorder_.messages.empty());
  EXPECT_EQ(w->Rows().size(), 4u);  // the old rows stay
  // The old rows have no records any more: hovers, clicks and keys stay quiet.
  const RECT portrait = w->Rows()[0].portrait;
  ASSERT_FALSE(IsRectEmpty(&portrait));
  Send(w, WM_MOUSEHOVER, 0, portrait.left + 2, portrait.top + 2);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, portrait.left + 2, portrait.top + 2);
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 200, 40);
  EXPECT_EQ(S_OK, Run(w, 252, nullptr));
  EXPECT_EQ(S_OK, Run(w, 251, nullptr));
  EXPECT_TRUE(recorder_.messages.empty());
  EXPECT_TRUE(Texts(PaintLog(w)).empty());
}

TEST_F(ContactSearchWndTest, TheSelectionFollowsTheKeyword) {
  auto* w = Popup();
  std::vector<SearchResultInfo> results = Contacts(5);
  results[0].kind = kSearchRowMessage;
  results[1].kind = kSearchRowFooter;
  SetResults(w, &results, L"us");
  EXPECT_EQ(w->SelectedIndex(), 2);  // the first selectable row
  Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 3);
  SetResults(w, &results, L"us");  // the same keyword keeps the index
  EXPECT_EQ(w->SelectedIndex(), 3);
  EXPECT_EQ(w->Rows()[3].state, kSearchRowSelected);
  SetResults(w, &results, L"Us");  // another keyword (case counts)
  EXPECT_EQ(w->SelectedIndex(), 2);
  Run(w, 251, nullptr);
  Run(w, 251, nullptr);
  std::vector<SearchResultInfo> shorter(results.begin(), results.begin() + 4);
  SetResults(w, &shorter, L"Us");  // index 4 is gone
  EXPECT_EQ(w->SelectedIndex(), 2);

  std::vector<SearchResultInfo> unselectable = Contacts(3);
  for (auto& r : unselectable) r.kind = kSearchRowFooter;
  unselectable[1].kind = kSearchRowMessage;
  SetResults(w, &unselectable, L"other");
  EXPECT_EQ(w->SelectedIndex(), 0);
}

TEST_F(ContactSearchWndTest, ClampKeysBringTheRowWhollyIntoView) {
  auto* w = Popup(260, 136);
  ContactSearchLayout layout;
  layout.maxRows = 4;
  Run(w, 554, &layout);
  std::vector<SearchResultInfo> results = Contacts(8);
  SetResults(w, &results);
  EXPECT_EQ(w->VisibleHeight(), 136);
  EXPECT_EQ(S_OK, Run(w, 253, nullptr));  // previous on the first row
  EXPECT_EQ(w->SelectedIndex(), 0);
  for (int i = 0; i < 4; ++i) Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 4);
  EXPECT_EQ(w->Position(), 5 * 34 - 136);  // the row became the bottom row
  Run(w, 253, nullptr);
  EXPECT_EQ(w->Position(), 34);  // row 3 is wholly visible
  for (int i = 0; i < 3; ++i) Run(w, 253, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 0);
  EXPECT_EQ(w->Position(), 0);  // the row became the top row
  for (int i = 0; i < 10; ++i) Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 7);
  EXPECT_EQ(w->Position(), 8 * 34 - 136);

  // The wheel moves to the offset of the row before or after the one at the
  // position.
  int32_t up = 1, down = 0;
  Run(w, 426, &up);
  EXPECT_EQ(w->Position(), 3 * 34);
  Run(w, 426, &down);
  EXPECT_EQ(w->Position(), 4 * 34);
  ::SendMessageW(w->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(w->Position(), 3 * 34);

  // The same keyword keeps a selected row and scrolls it to the top.
  SetResults(w, &results);
  EXPECT_EQ(w->SelectedIndex(), 7);
  EXPECT_EQ(w->Position(), 8 * 34 - 136);  // the bar stops at the last page
}

TEST_F(ContactSearchWndTest, ClicksReachTheRowsPartsInOrder) {
  auto* w = Popup();
  ContactSearchLayout layout;
  layout.flags = kContactSearchTipIcons;
  layout.circularPortraits = 1;
  Run(w, 554, &layout);
  TipRecorder tips;
  EXPECT_EQ(S_OK, Run(w, 548, &tips));
  std::vector<SearchResultInfo> results = Contacts(3);
  results[0].tipText = L"tip";
  results[0].addButton = 1;
  results[2].kind = kSearchRowFooter;
  results[2].footerText = L"more";
  results[2].footerLink = L"open all";
  SetResults(w, &results);
  PaintLog(w);
  const ContactSearchRow row0 = w->Rows()[0];
  ASSERT_FALSE(IsRectEmpty(&row0.portrait));
  ASSERT_FALSE(IsRectEmpty(&row0.addButton));
  ASSERT_FALSE(IsRectEmpty(&w->Rows()[2].link));
  std::vector<std::pair<WORD, std::wstring>> got;
  recorder_.onMessage = [&](const Message& m) {
    if (m.code == 2 || m.code == 4) {
      const auto* card = reinterpret_cast<const SearchResultCardInfo*>(m.lParam);
      got.emplace_back(m.code, std::wstring(card->info.name.GetString()) + L"@" + std::to_wstring(card->index));
      RECT screen = w->Rows()[card->index].portrait;
      ::MapWindowPoints(w->GetHWND(), nullptr, reinterpret_cast<LPPOINT>(&screen), 2);
      EXPECT_TRUE(EqualRect(&screen, &card->portrait));
    } else if (m.code != 0) {
      got.emplace_back(m.code, reinterpret_cast<const SearchResultInfo*>(m.lParam)->name.GetString());
    }
  };
  auto click = [&](POINT p) { Send(w, WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y); };
  click({row0.tip.left + 1, row0.tip.top + 1});  // the callback only
  ASSERT_EQ(tips.clicked.size(), 1u);
  EXPECT_EQ(tips.clicked[0], &results[0]);  // the host's own record
  click({row0.portrait.left + 15, row0.portrait.top + 15});
  click({row0.addButton.left + 1, row0.addButton.top + 1});
  click({w->Rows()[2].link.left + 1, 70});
  click({200, 40});  // row 1 outside its parts
  Send(w, WM_MOUSEMOVE, 0, row0.portrait.left + 15, row0.portrait.top + 15);
  Send(w, WM_MOUSEHOVER, 0, row0.portrait.left + 15, row0.portrait.top + 15);
  Send(w, WM_MOUSEHOVER, 0, 200, 40);  // not on a portrait
  using P = std::pair<WORD, std::wstring>;
  EXPECT_EQ(got, (std::vector<P>{{4, L"User 0@0"}, {5, L"User 0"}, {6, L"User 2"}, {1, L"User 1"}, {2, L"User 0@0"}}));

  // Moving onto the add button lights it until the rows are rebuilt.
  Send(w, WM_MOUSEMOVE, 0, row0.addButton.left + 1, row0.addButton.top + 1);
  EXPECT_EQ(w->Rows()[0].addState, 1);
  EXPECT_EQ(w->SelectedIndex(), 0);
  SetResults(w, &results);
  EXPECT_EQ(w->Rows()[0].addState, 0);
  Run(w, 252, nullptr);
  EXPECT_EQ(got.back(), P(1, L"User 0"));
}

TEST_F(ContactSearchWndTest, NameLinesFollowThePortraitLookAndTheKind) {
  struct Case {
    int circular;
    int kind;
    LPCWSTR name;
    LPCWSTR uid;
    LPCWSTR id;
    LPCWSTR expected;
  } cases[] = {
      {0, kSearchRowContact, L"Ann", L"cnolvchnann", L"x", L"Ann(ann)"},
      {0, kSearchRowTribe, L"Club", L"", L"t42", L"Club(t42)"},
      {1, kSearchRowTribe, L"Club", L"", L"t42", L"Club"},
      {1, kSearchRowContact, L"Ann", L"cnolvchnann", L"x", L"Ann(ann)"},
      {1, kSearchRowContact, L"ann", L"cnolvchnann", L"x", L"ann"},  // the name is the id
      {1, kSearchRowContact, L"", L"cnolvchnann", L"x", L"ann"},
      {1, 7, L"Bob", L"", L"b7", L"Bob(b7)"},  // other kinds show the id field
      {1, kSearchRowContact, L"Cy", L"short", L"x", L"Cy()"},  // a uid shorter than its prefix
  };
  for (const Case& c : cases) {
    auto* w = Popup();
    ContactSearchLayout layout;
    layout.circularPortraits = c.circular;
    Run(w, 554, &layout);
    std::vector<SearchResultInfo> results{Contact(c.name, c.uid, c.kind)};
    results[0].id = c.id;
    SetResults(w, &results);
    EXPECT_EQ(Texts(PaintLog(w)), std::vector<std::wstring>{c.expected}) << c.expected;
  }
}

TEST_F(ContactSearchWndTest, TwoLineRowsShowWhereTheKeywordMatched) {
  struct Case {
    LPCWSTR second;
    LPCWSTR keyword;
    int matchMode;
    std::vector<std::wstring> lower;
  } cases[] = {
      {L"phone 1234", L"12", 0, {L"hone ", L"12", L"34"}},  // the prefix cut to its last 5
      {L"ABCdef", L"cd", 1, {L"AB", L"Cd", L"ef"}},        // found without case
      {L"abc", L"zz", 0, {}},                             // not found: no second line
      {L"abc", L"zz", 2, {L"abc"}},                       // no highlight
  };
  for (const Case& c : cases) {
    auto* w = Popup();
    std::vector<SearchResultInfo> results{Contact(L"Name", L"cnolvchnn", kSearchRowContactTwoLines)};
    results[0].secondText = c.second;
    results[0].keyword = c.keyword;
    results[0].matchMode = c.matchMode;
    SetResults(w, &results);
    const auto log = PaintLog(w);
    std::vector<std::wstring> lower;
    ARGB matchColor = 0;
    for (const auto& e : log) {
      if (e.op != qz::draw::DrawOp::String || e.text == L"Name") continue;
      lower.push_back(e.text);
      if (lower.size() == 2) matchColor = e.color;
      EXPECT_EQ(e.rect.top, 50 - 25 - 4);  // the lower part of the 50-pixel row
    }
    EXPECT_EQ(lower, c.lower) << c.second;
    if (c.lower.size() == 3) {
      EXPECT_EQ(matchColor, CSearchContactWnd::kMatchColor);
    }
  }
}

TEST_F(ContactSearchWndTest, RowsPaintTheirPortraitFrameBadgeAndSelection) {
  auto* w = Popup();
  ContactSearchLayout layout;
  layout.circularPortraits = 1;
  Run(w, 554, &layout);
  std::vector<SearchResultInfo> results = Contacts(2);
  results[1].portraitPath.Empty();  // looked up: no such contact, the default logo
  results[1].uid = L"cnplimsaxyz";
  SetResults(w, &results);
  const auto log = PaintLog(w);
  int frames = 0, badges = 0, circles = 0, selections = 0, logos = 0;
  for (const auto& e : log) {
    if (e.op == qz::draw::DrawOp::FillEllipse && e.textured) {
      ++circles;
      if (e.imageWidth == 16) ++logos;
    }
    if (e.op == qz::draw::DrawOp::Image && e.imageWidth == 30) ++frames;
    if (e.op == qz::draw::DrawOp::Image && e.imageWidth == 10) ++badges;
    if (e.op == qz::draw::DrawOp::FillRect && e.color == CSearchContactWnd::kSelectedBack) {
      ++selections;
      EXPECT_EQ(e.rect.top, 0);
    }
  }
  EXPECT_EQ(circles, 2);
  EXPECT_EQ(logos, 1);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(badges, 2);
  EXPECT_EQ(selections, 1);
  // The name starts after the indent, the frame and the gap.
  for (const auto& e : log)
    if (e.op == qz::draw::DrawOp::String) {
      EXPECT_EQ(e.rect.left, 4 + 30 + 10);
    }
}

}  // namespace
