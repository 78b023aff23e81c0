// The theme's own skin files, loaded with the built-in controls as the
// library loads them.
#include "SkinTestSupport.h"
#include "ui/UICallHelper.h"
#include "ui/UIEventBase.h"

using namespace skintest;

namespace {

// Adds no component factory, unlike SkinTest, so every class named in the theme files must come
// from the library itself.
class ThemeSkinTest : public uitest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Adjacent literals are joined at compile time, so QZ_BINARY_DIR has to be a string literal,
    // and the theme must already be present in the build folder.
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    qz::ui::SetSkinLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be removed before the object goes away.
    qz::ui::SetSkinLogSink(nullptr);
    qz::ui::SetThemeRoot(nullptr);
    UITest::TearDown();
  }
  std::vector<std::string> log;
};

class Popup : public CStaticEvent {
 public:
  Popup() : CStaticEvent(L"EService\\Richtooltip.xml", L"ID_RichTooltip") {}
  int created = 0;
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    // Counts only if the rich edit can already be found, so created == 1 proves both that the
    // event came and that the tree was complete by then.
    if (id == UI_EVENT_COMPONENT_CREATED && reinterpret_cast<IUIComponent*>(w) == src &&
        src->UIGetChildComponentByName(L"ID_RichEdit"))
      ++created;
    return CStaticEvent::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

}  // namespace

TEST_F(ThemeSkinTest, RichTooltipPopupHoldsTheRichEditThatFollowsItsSize) {
  Popup popup;
  ASSERT_EQ(popup.LoadUIComponent(), S_OK);
  IUIComponent* tip = popup.GetUIComponent();
  IUIComponent* edit = tip->UIGetChildComponentByName(L"ID_RichEdit");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(std::wstring(edit->UIGetClass()), L"RichEdit");
  EXPECT_NE(edit->GetHWND(), tip->GetHWND());  // a child window of its own
  EXPECT_EQ(GetParent(edit->GetHWND()), tip->GetHWND());
  EXPECT_TRUE(GetWindowLongW(tip->GetHWND(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Loading alone must not announce the popup; the count rises only with the show below.
  EXPECT_EQ(popup.created, 0);
  popup.ShowUIComponent(SW_SHOWNOACTIVATE);
  EXPECT_EQ(popup.created, 1);

  // Resizes the window directly instead of through UISetRect, so the component has to follow its
  // window's size. At a width of 102 the edit is expected to be 100, and SWP_NOMOVE makes the two
  // zeros irrelevant.
  SetWindowPos(tip->GetHWND(), nullptr, 0, 0, 102, 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(CUICallHelper(edit).get_Width(), 100);
  popup.DestroyUIComponent();
  popup.UnloadUIComponent();
  EXPECT_TRUE(log.empty());
}

TEST_F(ThemeSkinTest, ToolTipsAndTipLikeEditLoadAsTheListLoadsThem) {
  IUIComponent* tips = CUIHelper::LoadUIComponent(0, L"common\\common_tooltips.xml", L"ID_COMMON_TOOLTIPS", nullptr,
                                                  nullptr);
  ASSERT_NE(tips, nullptr);
  void* itf = nullptr;
  EXPECT_EQ(tips->QueryInterface(IID_ToolTips, &itf), S_OK);
  ASSERT_NE(itf, nullptr);
  // A successful QueryInterface hands out a reference of its own, which is given back here,
  // separately from the one that tips holds.
  static_cast<IUIObject*>(itf)->Release();
  // tips is a plain pointer, so the destroy and release that Held does elsewhere are written out,
  // in the same order.
  tips->DestroyComponent();
  tips->Release();

  Held list;
  uitest::Bag bag;
  bag.Rect(0, 0, 200, 200).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  ASSERT_EQ(CUIHelper::CreateComponent(L"Panel", bag, nullptr, &list), S_OK);
  // Declared after list, so it is destroyed first, while its parent still exists.
  Held edit;
  edit.c = CUIHelper::LoadUIComponent(0, L"common\\commonuicomponent.xml", L"ID_COMMON_TIPLIKE_EDIT", list, nullptr);
  ASSERT_NE(edit.c, nullptr);
  EXPECT_EQ(std::wstring(edit->UIGetClass()), L"TipLikeEdit");
  EXPECT_EQ(edit->UIGetParentComponent(), list.c);
  EXPECT_TRUE(IsWindowVisible(edit->GetHWND()));
  EXPECT_EQ(CUICallHelper(edit).put_Caption(L"new name"), S_OK);
  EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(CUICallHelper(edit).get_Caption())), L"new name");
  EXPECT_TRUE(log.empty());
}
