// The shortcut box over the stand-in shortcut module and its sample
// pictures (copied into the test's own folder, where grey copies go).
#include "chattools/ShortcutBox.h"

#include <filesystem>

#include "ChatToolsTestSupport.h"
#include "win/Input.h"

namespace {

using namespace chattest;
namespace fs = std::filesystem;
namespace input = qz::win::input;

class ShortcutBoxTest : public ChatToolsTest {
 protected:
  void ConfigureHost(qz::host::StandInHostOptions& options) override {
    // The host's root does not exist yet: copy into a folder of our own.
    dir = fs::temp_directory_path() / ("qzshortcuts" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    const fs::path samples = fs::path(QZ_BINARY_DIR) / "theme/samples/shortcuts";
    for (const auto& e : fs::directory_iterator(samples)) fs::copy_file(e.path(), dir / e.path().filename());
    options.shortcutConfig = (dir / "shortcuts.xml").string();
  }
  void SetUp() override {
    ChatToolsTest::SetUp();
    parent = Make(L"Panel", Bag().Rect(100, 100, 260, 200).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE))));
    ASSERT_EQ(S_OK, parent->UIEventPoint()->RegisterEvent(WM_COMMAND, &ShortcutBoxTest::OnCommand, this, UI_EVENT_BEFORE));
  }
  void TearDown() override {
    ChatToolsTest::TearDown();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // (code, index) of each WM_COMMAND the box sends its parent window.
  static LRESULT OnCommand(IUIComponent*, UINT, WPARAM wParam, LPARAM lParam, void* data, BOOL* handled) {
    auto* self = static_cast<ShortcutBoxTest*>(data);
    self->commands.emplace_back(HIWORD(wParam), static_cast<int>(lParam));
    if (wParam > 0xFFFFFFFFu) {  // a framework record: its code
      self->commands.back().first = reinterpret_cast<UICommandInfo*>(wParam)->code;
    }
    *handled = TRUE;
    return 0;
  }
  CShortcutBox* MakeBox(int width = 200, std::initializer_list<std::pair<LPCWSTR, LONG>> props = {}) {
    Bag bag;
    bag.Rect(0, 0, width, 130).Parent(parent);
    for (const auto& [k, v] : props) bag.Set(k, _variant_t(v));
    c = Make(L"ShortcutBox", bag);
    box = c ? dynamic_cast<CShortcutBox*>(CUIComponent::FromInterface(c)) : nullptr;
    if (box) Paint();
    return box;
  }
  void Paint() {
    c->InvalidateRect(nullptr, FALSE);
    UpdateWindow(c->GetHWND());
  }
  POINT CellPoint(int cell) {
    const RECT r = box->Grid().GetBigRect(cell);
    return ScreenAt(c->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  fs::path dir;
  CComPtr<IUIComponent> parent;
  CComPtr<IUIComponent> c;
  CShortcutBox* box = nullptr;
  std::vector<std::pair<UINT, int>> commands;
};

TEST_F(ShortcutBoxTest, ColumnsFollowTheWidthAndDisabledItemsGetGreyCopies) {
  ASSERT_TRUE(MakeBox(200));
  EXPECT_EQ(box->Columns(), 8) << "(200 + 1 + 16) / 25";
  EXPECT_EQ(box->Grid().GetCount(), 40);
  ASSERT_EQ(box->Items().size(), 12u);
  EXPECT_EQ(box->Grid().ImageCount(), 12);
  // Items 2 and 6 are disabled: "s3.bmp" gives "s3gray.bmp", reported back once.
  EXPECT_TRUE(fs::exists(dir / "s3gray.bmp"));
  EXPECT_TRUE(fs::exists(dir / "s7gray.bmp"));
  EXPECT_EQ(host_->Log().Calls(L"ShortcutConfig.UpdateItems").size(), 1u);
  Paint();
  EXPECT_EQ(host_->Log().Calls(L"ShortcutConfig.UpdateItems").size(), 1u) << "the grey paths are known now";
  int count = -1;
  EXPECT_EQ(c->Execute(1019, reinterpret_cast<IXParam*>(&count)), S_OK);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(c->Execute(1019, nullptr), static_cast<HRESULT>(0x80030057));
  EXPECT_EQ(c->Execute(1015, nullptr), static_cast<HRESULT>(0x80030057));
  SHORT empty = 7;
  EXPECT_EQ(c->Execute(1010, reinterpret_cast<IXParam*>(&empty)), S_OK);
  EXPECT_EQ(empty, 0);
}

TEST_F(ShortcutBoxTest, ShowModeShowsOnlyEnabledItemsInOrder) {
  ASSERT_TRUE(MakeBox(200, {{L"ShowMode", 1}}));
  EXPECT_EQ(box->IndexOfCell(0), 0);
  EXPECT_EQ(box->IndexOfCell(2), 3) << "item 2 is disabled";
  EXPECT_EQ(box->IndexOfCell(9), 11);
  EXPECT_EQ(box->IndexOfCell(10), -1);
  int count = -1;
  c->Execute(1019, reinterpret_cast<IXParam*>(&count));
  EXPECT_EQ(count, 10);
}

TEST_F(ShortcutBoxTest, ClicksSelectAndTellTheParentWindow) {
  ASSERT_TRUE(MakeBox());
  input::Click(CellPoint(4));
  input::SetModifiers(true, false, false);
  input::Click(CellPoint(1));
  input::SetModifiers(false, false, false);
  EXPECT_EQ(box->Selection(), (std::set<int>{1, 2, 3, 4})) << "Shift: from the smallest selected";
  input::SetModifiers(false, true, false);
  input::Click(CellPoint(2));
  input::SetModifiers(false, false, false);
  EXPECT_EQ(box->Selection(), (std::set<int>{1, 3, 4}));
  EXPECT_EQ(commands, (std::vector<std::pair<UINT, int>>{{0, 4}, {0, 1}, {0, -1}}));
  int one = 0;
  c->Execute(1015, reinterpret_cast<IXParam*>(&one));
  EXPECT_EQ(one, -1) << "more than one selected";

  commands.clear();
  input::Click(CellPoint(7), input::Button::Right);
  EXPECT_EQ(commands, (std::vector<std::pair<UINT, int>>{{2, 7}}));
  EXPECT_EQ(box->Selection(), (std::set<int>{7}));
  c->UIProperty()->SetProperty(L"RightClickSel", _variant_t(0L));
  input::Click(CellPoint(8), input::Button::Right);
  EXPECT_TRUE(box->Selection().empty()) << "without right-click selection it clears";
  EXPECT_EQ(commands.back(), std::make_pair(2u, 8));
  commands.clear();
  input::Click(CellPoint(30));  // no item there
  EXPECT_EQ(commands, (std::vector<std::pair<UINT, int>>{{0, -1}}));
}

TEST_F(ShortcutBoxTest, DeleteAndDisableChangeTheModuleAndSyncTheParent) {
  ASSERT_TRUE(MakeBox(200, {{L"Sync", 1}}));
  EXPECT_EQ(c->Execute(1011, nullptr), S_FALSE) << "nothing selected";
  input::Click(CellPoint(5));
  EXPECT_EQ(c->Execute(1017, nullptr), S_OK);
  EXPECT_EQ(host_->Log().Calls(L"ShortcutConfig.SetEnabled")[0].args, std::wstring(L"\u5FEB\u6377\u77ED\u8BED,5,false"));
  EXPECT_EQ(c->Execute(1011, nullptr), S_OK);
  EXPECT_EQ(host_->Log().Calls(L"ShortcutConfig.RemoveItem").size(), 1u);
  EXPECT_TRUE(box->Selection().empty());
  EXPECT_EQ(commands.back(), std::make_pair(0u, -1));
  c->Execute(1013, nullptr);
  EXPECT_EQ(box->Items().size(), 11u);
  const int32_t pick[2] = {0, 3};
  EXPECT_EQ(c->Execute(1014, reinterpret_cast<IXParam*>(const_cast<int32_t*>(pick))), S_OK);
  EXPECT_EQ(box->Selection(), (std::set<int>{3}));
  EXPECT_EQ(c->Execute(1014, nullptr), static_cast<HRESULT>(0x80004003));
}

TEST_F(ShortcutBoxTest, HoverLightsTheCellAndShowsItsTip) {
  ASSERT_TRUE(MakeBox());
  input::MoveTo(CellPoint(3));
  EXPECT_EQ(box->HotCell(), 3);
  qz::clock::Advance(250);
  qz::win::PumpMessages();
  EXPECT_TRUE(box->ToolTip().active);
  input::MoveTo(ScreenAt(parent->GetHWND(), 250, 190));
  EXPECT_EQ(box->HotCell(), -1);
  EXPECT_FALSE(box->ToolTip().active);
}

}  // namespace
