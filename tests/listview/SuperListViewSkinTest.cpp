// The list view built from a skin element: its properties come from the
// skin, and it loads the shared tooltip so that a row's tip shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ListViewTestSupport.h"
#include "frame/ComponentRegistry.h"
#include "items/ItemFactory.h"
#include "listview/SuperListItemDataExt.h"
#include "ui/SkinManager.h"
#include "ui/ThemePath.h"
#include "ui/ToolTipsComponent.h"
#include "ui/UIHelper.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;

// NoClickSelect is left out on purpose of the list element, so the first test can tell a
// property's default from a value the skin set.
constexpr char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Skin>
  <Component Class="Panel" ID="ID_ContactPanel" Left="100" Top="50" Width="240" Height="200"
             Style="WS_POPUP" BackgroundColor="#FFFFFF">
    <Component Class="QzUI.SuperListView" ID="ID_ContactList" Left="10" Top="20" Width="200" Height="150"
               Style="WS_CHILD|WS_VISIBLE" LayoutMode="2" CtrlMultiSelect="1" EnableItemDrag="1"/>
  </Component>
</Skin>
)";

class ListViewSkinTest : public uitest::UITest {
 protected:
  // The theme root changes before the flush, so the skin manager starts on this test's directory
  // with nothing held over from the previous root. Both the old root and the skin manager are put
  // back in order by TearDown().
  void SetUp() override {
    UITest::SetUp();
    qz::clock::SetManual(true);
    // mkdtemp() overwrites the six X's in place, so the pattern has to be a writable string, and
    // root_ may be taken from it only after the call has succeeded.
    std::string pattern = (fs::temp_directory_path() / "qzlvskinXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "lists");
    std::ofstream(root_ / "lists" / "contacts.xml", std::ios::binary) << kSkin;
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(qz::Utf8ToWide(root_.string()).c_str());
    CUIHelper::GetSkinManager()->Flush();
    // The sink captures this fixture, so TearDown() must unset it before the fixture goes. The
    // collected lines are printed when loading the panel or its tooltip fails.
    qz::ui::SetSkinLogSink([this](const std::string& line) { log_ += line + "\n"; });
    // Skins create the library's classes by name, as the host arranges.
    factory_ = qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      // A name that is not in the map gives null rather than an instance.
      CRuntimeUIComponent* record = GetRuntimeComponentMap()->Find(name);
      return record ? record->CreateInstance() : nullptr;
    });
  }
  // The panel is destroyed and released while the factory and the test's theme are still in place.
  // panel_ stays null if Load() never ran or failed. The directory goes last, and the error_code
  // overload keeps a failed delete from throwing out of the teardown.
  void TearDown() override {
    if (panel_) {
      panel_->DestroyComponent();
      panel_->Release();
    }
    qz::ui::RemoveComponentFactory(factory_);
    qz::ui::SetSkinLogSink(nullptr);
    qz::ui::SetThemeRoot(previousTheme_);
    CUIHelper::GetSkinManager()->Flush();
    UITest::TearDown();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // The theme's own tooltip element, copied into the test's theme.
  void CopyThemeTooltips() {
    // Has to run before Load(), since the list looks for its tooltip while it is being created. A
    // test that leaves this call out gets a list without a tooltip.
    fs::create_directories(root_ / "common");
    fs::copy_file(fs::path(QZ_BINARY_DIR) / "theme" / "common" / "common_tooltips.xml",
                  root_ / "common" / "common_tooltips.xml");
  }
  // Loads the panel, shows it and returns the list inside it.
  CSuperListView* Load() {
    // The path is relative to the theme root, so it names the file SetUp() wrote under
    // root_/lists. The fixture releases panel_ alone; the list pointer handed back is borrowed and
    // is good only while the panel lives.
    panel_ = CUIHelper::LoadUIComponent(0, L"lists\\contacts.xml", L"ID_ContactPanel", nullptr, nullptr);
    EXPECT_NE(panel_, nullptr) << log_;
    if (!panel_) return nullptr;
    panel_->UIShowComponent(TRUE);
    auto* list = dynamic_cast<CSuperListView*>(panel_->UIGetChildComponentByName(L"ID_ContactList"));
    EXPECT_NE(list, nullptr);
    return list;
  }

  fs::path root_;
  CString previousTheme_;
  std::string log_;
  int factory_ = 0;
  IUIComponent* panel_ = nullptr;
};

// Puts the pointer on a client point of `list` and delivers the move the
// way the message loop does, so the list's message filter sees it.
void MoveThroughPump(CSuperListView* list, LONG x, LONG y) {
  // The cursor is placed in screen coordinates while the message carries client ones, hence the
  // conversion. The message is posted, not sent: a sent message goes straight to the window
  // procedure and would bypass the loop where the filter sits.
  POINT screen{x, y};
  ::ClientToScreen(list->GetHWND(), &screen);
  qz::win::input::MoveTo(screen);
  ::PostMessageW(list->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  qz::win::PumpMessages();
}

// A VT_BOOL value holds VARIANT_TRUE as -1, so it is turned into 1 or 0 to compare with the
// numbers in the skin. Other types are read through lVal.
LONG PropertyValue(CSuperListView* list, LPCWSTR name) {
  _variant_t v;
  EXPECT_EQ(S_OK, list->GetProperty(name, &v)) << name;
  return v.vt == VT_BOOL ? (v.boolVal ? 1 : 0) : v.lVal;
}

TEST_F(ListViewSkinTest, TakesItsPropertiesFromTheSkin) {
  CopyThemeTooltips();
  CSuperListView* list = Load();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(2, PropertyValue(list, L"LayoutMode"));
  EXPECT_EQ(1, PropertyValue(list, L"CtrlMultiSelect"));
  EXPECT_EQ(1, PropertyValue(list, L"EnableItemDrag"));
  EXPECT_EQ(0, PropertyValue(list, L"NoClickSelect")) << "not in the skin";
  HWND hwnd = list->GetHWND();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(::GetParent(hwnd), panel_->GetHWND());
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  // The skin's Left and Top are relative to the parent: 100 + 10 = 110 across and 50 + 20 = 70
  // down.
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 150);
}

TEST_F(ListViewSkinTest, LoadsTheTooltipAndARowsTipShowsUnderTheMouse) {
  CopyThemeTooltips();
  CSuperListView* list = Load();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetToolTip(), nullptr) << log_;
  // The skin asked for layout mode 2; this overrides it after loading.
  list->SetProperty(L"LayoutMode", _variant_t(1L));

  // A one-line contact whose signature carries a tip.
  CComPtr<ISuperListItem> row;
  // Attach() takes over the reference that the create call returns, without adding another. The
  // same holds below for the pointer QueryInterface() gives out.
  row.Attach(CreateContactListViewItem(SLIT_CONTACT, SLIST_NORMAL));
  ASSERT_NE(row, nullptr);
  row->SetItemName(L"alice");
  void* found = nullptr;
  ASSERT_EQ(S_OK, row->QueryInterface(IID_QzContactItem, &found));
  CComPtr<ISuperListItemDataExt> data;
  data.Attach(static_cast<ISuperListItemDataExt*>(found));
  data->SetDisplayName(L"Alice");
  RichSigntureInfo sig;
  sig.strSignature = L"at lunch";
  // The two halves of the pair come back joined by a space as the tip's text, "Back at two",
  // without the signature itself.
  sig.listPairs.push_back({L"Back", L"at two"});
  data->SetRichSignatureInfo(sig);
  ASSERT_EQ(S_OK, list->AddItem(nullptr, row));
  list->RecalcLayout(1);

  MoveThroughPump(list, 120, 10);  // on the row's name, away from its icons

  EXPECT_EQ(list->GetToolItem(), row.p);
  auto* tips = static_cast<CUIToolTips*>(list->GetToolTip());
  qz::win::tooltip::State state;
  ASSERT_TRUE(qz::win::tooltip::Inspect(tips->GetToolTipWindow(), state));
  ASSERT_EQ(state.tools.size(), 1u);
  EXPECT_EQ(state.tools[0].hwnd, list->GetHWND());
  EXPECT_EQ(state.tools[0].id, 1u);
  EXPECT_EQ(state.tools[0].text, L"Back at two");
  // The pointer was put at y = 10, so the tool's rectangle has to begin above that and end below
  // it.
  EXPECT_LT(state.tools[0].rect.top, 10);
  EXPECT_GT(state.tools[0].rect.bottom, 10);
  list->RemoveAllItem();
}

TEST_F(ListViewSkinTest, WithoutTheTooltipSkinTheListStillLoadsAndShowsNoTips) {
  CSuperListView* list = Load();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetToolTip(), nullptr);
  itemtest::ItemPtr row = itemtest::MakeRow(L"a", RECT{0, 0, 50, 20});
  ASSERT_EQ(S_OK, list->AddItem(nullptr, row));
  list->RecalcLayout(1);
  // The point (20, 10) lies inside the 50 x 20 row, so the missing tool item comes from the absent
  // tooltip and not from a miss.
  MoveThroughPump(list, 20, 10);
  EXPECT_EQ(list->GetToolItem(), nullptr);
  list->RemoveAllItem();
}

}  // namespace
