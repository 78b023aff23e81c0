// The plug-in popup: results from the bag, clamp keys that scroll only for
// a row out of sight, the wheel, the hot row, choosing and the rows' look.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "search/SearchPluginWnd.h"
#include "ui/XParamXml.h"

namespace {

using searchtest::Message;

class PluginSearchWndTest : public searchtest::SearchTest {
 protected:
  CSearchPluginWnd* Popup(LONG height = 200) {
    return Make<CSearchPluginWnd>(L"SearchPluginWnd", 10, 10, 240, height);
  }
  // 545 with n items, "p<i>" named "Plugin <i>", the theme's icon.
  HRESULT SetItems(CSearchPluginWnd* w, int n, LPCWSTR icon = L"logo\\zin_logo.png") {
    std::wstring xml = L"<r>";
    for (int i = 0; i < n; ++i)
      xml += L"<item><pluginId>p" + std::to_wstring(i) + L"</pluginId><pluginName>Plugin " + std::to_wstring(i) +
             L"</pluginName><iconPath>" + icon + L"</iconPath></item>";
    xml += L"</r>";
    uitest::Bag bag;
    EXPECT_EQ(S_OK, FromXmlTextEx(bag, xml.c_str()));
    return Run(w, 545, bag.get());
  }
};

TEST_F(PluginSearchWndTest, ResultsAskForTheirHeightAndNarrowForTheBar) {
  struct Case {
    int count;
    LONG height;
    LONG width;
  } cases[] = {{3, 96, 240}, {10, 320, 240}, {11, 320, std::min(232, 240 - GetSystemMetrics(SM_CXVSCROLL))}, {0, 0, 0}};
  for (const Case& c : cases) {
    auto* w = Popup();
    recorder_.messages.clear();
    EXPECT_EQ(S_OK, SetItems(w, c.count));
    ASSERT_EQ(recorder_.Codes(), std::vector<WORD>{0});
    EXPECT_EQ(recorder_.messages[0].lParam, c.height) << c.count;
    ASSERT_EQ(w->Rows().size(), static_cast<size_t>(c.count));
    if (c.count) {
      EXPECT_EQ(w->Rows()[0].rect.right, c.width) << c.count;
      EXPECT_EQ(w->Rows().back().rect.bottom, 32 * c.count);
      EXPECT_EQ(w->SelectedIndex(), 0);
      EXPECT_EQ(w->Rows()[0].state, kSearchRowSelected);
    }
  }
  // A null bag and a bag of something else are empty lists.
  auto* w = Popup();
  recorder_.messages.clear();
  EXPECT_EQ(S_OK, Run(w, 545, nullptr));
  uitest::Bag other;
  EXPECT_EQ(S_OK, FromXmlTextEx(other, L"<r><thing/></r>"));
  EXPECT_EQ(S_OK, Run(w, 545, other.get()));
  EXPECT_EQ(recorder_.Codes(), (std::vector<WORD>{0, 0}));
  EXPECT_TRUE(w->Rows().empty());
  // Missing values stay empty.
  uitest::Bag partial;
  EXPECT_EQ(S_OK, FromXmlTextEx(partial, L"<r><item><pluginName>only</pluginName></item></r>"));
  Run(w, 545, partial.get());
  ASSERT_EQ(w->Rows().size(), 1u);
  EXPECT_TRUE(w->Rows()[0].item.pluginId.IsEmpty());
  EXPECT_EQ(std::wstring(w->Rows()[0].item.pluginName.GetString()), L"only");
}

TEST_F(PluginSearchWndTest, ClampKeysStayAtTheEndsAndScrollOnlyForHiddenRows) {
  auto* w = Popup(320);
  SetItems(w, 15);
  EXPECT_EQ(S_OK, Run(w, 253, nullptr));  // previous on the first row
  EXPECT_EQ(w->SelectedIndex(), 0);
  for (int i = 0; i < 9; ++i) Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 9);
  EXPECT_EQ(w->Position(), 0);
  Run(w, 251, nullptr);  // row 10 is out of sight: one row down
  EXPECT_EQ(w->SelectedIndex(), 10);
  EXPECT_EQ(w->Position(), 32);
  // A partly visible target does not scroll.
  ::SendMessageW(w->GetHWND(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0);
  EXPECT_EQ(w->Position(), 40);
  Run(w, 253, nullptr);  // row 9 is still partly shown? no: 288..319 lies in 40..359
  EXPECT_EQ(w->SelectedIndex(), 9);
  EXPECT_EQ(w->Position(), 40);
  for (int i = 0; i < 8; ++i) Run(w, 253, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 1);  // rows 1..: 32..63 partly visible from 40
  EXPECT_EQ(w->Position(), 40);
  Run(w, 253, nullptr);  // row 0 hidden: one row up from the row at 40 (row 1) to row 0
  EXPECT_EQ(w->SelectedIndex(), 0);
  EXPECT_EQ(w->Position(), 0);
  for (int i = 0; i < 20; ++i) Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 14);  // next on the last row stays
  Run(w, 251, nullptr);
  EXPECT_EQ(w->SelectedIndex(), 14);
}

TEST_F(PluginSearchWndTest, TheWheelScrollsByRowsAndTheMouseSelects) {
  auto* w = Popup(320);
  SetItems(w, 14);
  int32_t down = 0, up = 3;
  Run(w, 426, &down);  // 0 scrolls down
  EXPECT_EQ(w->Position(), 32);
  ::SendMessageW(w->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(w->Position(), 64);
  Run(w, 426, &up);
  EXPECT_EQ(w->Position(), 32);
  EXPECT_EQ(E_POINTER, Run(w, 426, nullptr));
  Send(w, WM_MOUSEMOVE, 0, 20, 10);  // content y 42: row 1
  EXPECT_EQ(w->SelectedIndex(), 1);
  Send(w, WM_MOUSEMOVE, 0, 235, 10);  // beyond the rows' width (the bar's room)
  EXPECT_EQ(w->SelectedIndex(), 1);
}

TEST_F(PluginSearchWndTest, AClickPassesTheRowsOwnItemAndChooseACopy) {
  auto* w = Popup(320);
  SetItems(w, 3);
  std::vector<std::wstring> got;
  std::vector<const PluginSearchItem*> addresses;
  recorder_.onMessage = [&](const Message& m) {
    if (m.code != 1) return;
    const auto* item = reinterpret_cast<const PluginSearchItem*>(m.lParam);
    addresses.push_back(item);
    got.push_back(std::wstring(item->pluginId.GetString()) + L"|" + item->pluginName.GetString() + L"|" +
                  item->iconPath.GetString());
  };
  Send(w, WM_LBUTTONDOWN, MK_LBUTTON, 20, 40);  // press chooses nothing
  Send(w, WM_LBUTTONUP, 0, 20, 40);
  Send(w, WM_LBUTTONUP, 0, 20, 150);  // below the rows
  Run(w, 251, nullptr);
  Run(w, 252, nullptr);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], L"p1|Plugin 1|logo\\zin_logo.png");
  EXPECT_EQ(got[1], L"p1|Plugin 1|logo\\zin_logo.png");
  EXPECT_EQ(addresses[0], &w->Rows()[1].item);
  EXPECT_NE(addresses[1], &w->Rows()[1].item);
}

TEST_F(PluginSearchWndTest, RowsDrawARoundIconAndTheNameOnTheirBackground) {
  auto* w = Popup(320);
  SetItems(w, 12);
  auto log = PaintLog(w);
  std::vector<std::wstring> texts = Texts(log);
  ASSERT_EQ(texts.size(), 10u);  // only the visible rows
  EXPECT_EQ(texts[0], L"Plugin 0");
  int selected = 0, normal = 0, icons = 0;
  for (const auto& e : log) {
    if (e.op == qz::draw::DrawOp::FillRect && e.color == CSearchPluginWnd::kSelectedBack) ++selected;
    if (e.op == qz::draw::DrawOp::FillRect && e.color == CSearchPluginWnd::kNormalBack) ++normal;
    if (e.op == qz::draw::DrawOp::FillEllipse && e.textured) {
      ++icons;
      EXPECT_EQ(e.rect.Width(), 22);
      EXPECT_EQ(e.rect.left, 6);
    }
    if (e.op == qz::draw::DrawOp::String) {
      EXPECT_EQ(e.rect.left, 34);
      EXPECT_EQ(e.color, CSearchPluginWnd::kTextColor);
    }
  }
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(normal, 9);
  EXPECT_EQ(icons, 10);

  // A missing icon leaves no gap.
  SetItems(w, 1, L"no\\such.png");
  for (const auto& e : PaintLog(w))
    if (e.op == qz::draw::DrawOp::String) {
      EXPECT_EQ(e.rect.left, 12);
    }
}

}  // namespace
