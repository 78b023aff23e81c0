// The custom emoticon window over the stand-in module: its grid, paging,
// selection, delete, a click that chooses, list mode, save as and flashing.
#include "chattools/CusEmotionWindowEx.h"

#include <filesystem>

#include "FontTestSupport.h"
#include "win/Dialogs.h"
#include "win/Input.h"

namespace {

using namespace chattest;
namespace fs = std::filesystem;
namespace input = qz::win::input;

class CusEmotionWindowExTest : public ChatToolsTest {
 protected:
  // Called by the base SetUp before it constructs the host, which is the moment the module's data
  // file has to be known.
  void ConfigureHost(qz::host::StandInHostOptions& options) override {
    options.emotionConfig = QZ_BINARY_DIR "/theme/samples/emotions/emotions.xml";
  }
  // The base class goes first because the owner needs the host and the component factory.
  void SetUp() override {
    ChatToolsTest::SetUp();
    owner = MakeOwner(nullptr, 100, 100, 420, 300);
  }
  // The responder goes first, since it may capture a finished test's locals. The owner is a raw
  // pointer outside made_, so it is destroyed and its reference released here, while the host
  // still exists.
  void TearDown() override {
    qz::win::dialogs::SetResponder(nullptr);
    if (owner) {
      owner->DestroyComponent();
      owner->Release();
    }
    ChatToolsTest::TearDown();
  }
  // The custom group holding `n` emoticons (the sample faces).
  void Fill(int n) {
    // Works on a copy; the module sees nothing until SetData hands the whole set back.
    qz::host::EmotionData data = host_->Emotions().Data();
    for (qz::host::EmotionGroup& g : data.groups) {
      if (!g.isDefault) continue;
      // Group 0 supplies the faces, so it must be non-empty and must not itself be the default
      // group, whose items are cleared next.
      const auto& sys = data.groups[0].items;
      g.items.clear();
      for (int i = 0; i < n; ++i) {
        EmotionInfo e = sys[static_cast<size_t>(i) % sys.size()];
        e.m_isSysEmotion = false;
        // A distinct shortcut per index lets a test tell which item was chosen even when faces
        // repeat: item 2 is /c2.
        e.m_shortCut = L"/c" + std::to_wstring(i);
        g.items.push_back(e);
      }
    }
    host_->Emotions().SetData(data);
  }
  // Each call overwrites c and window. An earlier window stays alive through made_, but a test
  // that still needs it must keep its own pointer.
  CCusEmotionWindowEx* MakeWindow(LONG w, LONG h, std::initializer_list<std::pair<LPCWSTR, LONG>> props = {}) {
    Bag bag;
    bag.Rect(0, 0, w, h).Parent(owner);
    for (const auto& [k, v] : props) bag.Set(k, _variant_t(v));
    c = Make(L"CusEmotionWindowEx", bag);
    window = c ? dynamic_cast<CCusEmotionWindowEx*>(CUIComponent::FromInterface(c)) : nullptr;
    if (window) Paint();
    return window;
  }
  // UpdateWindow paints synchronously but does nothing without an invalid area, hence the
  // invalidation first.
  void Paint() {
    c->InvalidateRect(nullptr, FALSE);
    UpdateWindow(c->GetHWND());
  }
  HRESULT Run(LONG command, std::initializer_list<std::pair<LPCWSTR, LONG>> keys) {
    Bag bag;
    for (const auto& [k, v] : keys) bag.Set(k, _variant_t(v));
    return c->Execute(command, bag);
  }
  POINT CellPoint(int cell) {
    const RECT r = window->Grid().GetBigRect(cell);
    return ScreenAt(c->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Pairs are (page, page count), as the message carries the page in lParam and the count in
  // wParam.
  std::vector<std::pair<LONGLONG, LONGLONG>> Pages() {
    std::vector<std::pair<LONGLONG, LONGLONG>> out;
    for (const OwnerMsg& m : owner->got)
      if (m.msg == CCusEmotionWindowEx::kPageMsg) out.emplace_back(m.lParam, m.wParam);
    return out;
  }
  OwnerRecorder* owner = nullptr;
  CComPtr<IUIComponent> c;
  CCusEmotionWindowEx* window = nullptr;
};

TEST_F(CusEmotionWindowExTest, TheGridFollowsTheSizeAndShowsTheGroup) {
  Fill(12);
  ASSERT_TRUE(MakeWindow(300, 200));
  EXPECT_EQ(window->Columns(), 9) << "(300 + 1 + 16) / 33";
  // The same sum fits the height: (200 + 1 + 16) / 33 = 6.
  EXPECT_EQ(window->Rows(), 6);
  EXPECT_EQ(window->Records().size(), 12u);
  EXPECT_EQ(window->Grid().ImageCount(), 12u);
  Bag result;
  EXPECT_EQ(c->Execute(259, result), S_OK);
  _variant_t v;
  result.get()->GetValue(L"result", &v);
  EXPECT_EQ(v.iVal, 0);
  // Emptying the group changes the answer of command 259 from 0 to -1 without a repaint in
  // between.
  Fill(0);
  c->Execute(259, result);
  result.get()->GetValue(L"result", &v);
  EXPECT_EQ(v.iVal, -1);
  for (LONG command : {727L, 728L, 549L})
    EXPECT_EQ(c->Execute(command, nullptr), static_cast<HRESULT>(0x80030057)) << command;
  // A null parameter gives E_POINTER here, unlike the three commands above, so the codes cannot be
  // merged.
  EXPECT_EQ(c->Execute(497, nullptr), static_cast<HRESULT>(0x80004003));
}

TEST_F(CusEmotionWindowExTest, PagesWrapAndTheParentHearsEachTurn) {
  Fill(25);
  ASSERT_TRUE(MakeWindow(330, 70));  // 10 x 2 cells
  ASSERT_EQ(window->Columns(), 10);
  ASSERT_EQ(window->Rows(), 2);
  EXPECT_EQ(c->Execute(424, nullptr), S_OK);
  EXPECT_EQ(window->PageCount(), 2);
  // Drops what arrived during creation, so the list below holds the three page turns alone.
  owner->got.clear();
  c->Execute(417, nullptr);
  EXPECT_EQ(window->Page(), 1);
  c->Execute(417, nullptr);
  EXPECT_EQ(window->Page(), 0) << "after the last, the first";
  c->Execute(425, nullptr);
  EXPECT_EQ(window->Page(), 1) << "before the first, the last";
  EXPECT_EQ(Pages(), (std::vector<std::pair<LONGLONG, LONGLONG>>{{1, 2}, {0, 2}, {1, 2}}));
  Paint();
  // Page 1 starts at 1 * 10 * 2 = 20, which leaves 25 - 20 = 5 records.
  EXPECT_EQ(window->FirstIndex(), 20);
  EXPECT_EQ(window->Records().size(), 5u);
  Run(170, {{L"page", 0}});
  EXPECT_EQ(window->Page(), 0);
  Run(170, {{L"page", 9}});
  EXPECT_EQ(window->Page(), 1) << "beyond the last: the last";
}

TEST_F(CusEmotionWindowExTest, SelectionDeleteAndTheAnnouncement) {
  Fill(10);
  ASSERT_TRUE(MakeWindow(330, 70));
  input::Click(CellPoint(3));
  input::SetModifiers(false, true, false);
  input::Click(CellPoint(7));
  input::SetModifiers(true, false, false);
  // The selection was {3, 7}; the range runs from 3 to the clicked 5 and replaces it, so 7 drops
  // out.
  input::Click(CellPoint(5));
  input::SetModifiers(false, false, false);
  EXPECT_EQ(window->Selection(), (std::set<int>{3, 4, 5})) << "Shift: from the smallest selected";

  // With no modifier held, a click replaces the selection, so the two clicks after it build {4, 5,
  // 6}.
  input::Click(CellPoint(4));
  input::SetModifiers(false, true, false);
  input::Click(CellPoint(5));
  input::Click(CellPoint(6));
  input::SetModifiers(false, false, false);
  auto bus = BusListener::Make({CCusEmotionWindowEx::kAlteredMsg, CCusEmotionWindowEx::kSyncMsg});
  EXPECT_EQ(c->Execute(130, nullptr), S_OK);
  // The comparison starts at the first comma, so the argument logged before the indexes is not
  // checked.
  EXPECT_EQ(host_->Log().Calls(L"EmotionConfig.RemoveItems")[0].args.substr(
                host_->Log().Calls(L"EmotionConfig.RemoveItems")[0].args.find(L',')),
            L",4,5,6");
  // After the delete the selection falls on the lowest removed index, now held by the item that
  // was number 7.
  EXPECT_EQ(window->Selection(), (std::set<int>{4}));
  ASSERT_EQ(bus->heard.size(), 1u) << "no sync without SyncEmotions";
  EXPECT_EQ(bus->heard[0].name, CCusEmotionWindowEx::kAlteredMsg);
  c->Execute(1012, nullptr);
  int32_t one = -5;
  // The parameter is really the address of an int32_t, not a bag. Commands 728, 497 and 852 are
  // also given plain data addresses, so the pointed-to type must match the command.
  c->Execute(727, reinterpret_cast<IXParam*>(&one));
  EXPECT_EQ(one, 4);
  // Seven items remain, so index 99 is out of range and the selection stays.
  c->Execute(416, Bag().Set(L"index", _variant_t(99L)));
  EXPECT_EQ(window->Selection(), (std::set<int>{4}));
}

TEST_F(CusEmotionWindowExTest, AClickChoosesOnlyWhereItWentDown) {
  Fill(6);
  ASSERT_TRUE(MakeWindow(330, 70, {{L"LBtnDownClose", 1}}));
  auto bus = BusListener::Make({CCusEmotionWindowEx::kSelectMsg, CCusEmotionWindowEx::kCloseMsg});
  input::ButtonDown(input::Button::Left, CellPoint(1));
  input::ButtonUp(input::Button::Left, CellPoint(2));
  EXPECT_TRUE(bus->heard.empty());
  input::Click(CellPoint(2));
  ASSERT_EQ(bus->heard.size(), 2u);
  XParamNodePtr root;
  bus->heard[0].bag->GetRoot(&root);
  CString shortcut;
  // Starts as true so that a missing field cannot pass for the expected false.
  bool sys = true;
  ReadNamedCString(root, {L"m_shortCut", &shortcut});
  ReadNamedBool(root, {L"m_isSysEmotion", &sys});
  EXPECT_EQ(shortcut, CString(L"/c2"));
  EXPECT_FALSE(sys);
  // The press released over another cell was not noted, so one entry remains.
  EXPECT_EQ(host_->Log().Calls(L"EmotionConfig.NoteChosen").size(), 1u);
}

TEST_F(CusEmotionWindowExTest, ListModeReadsTheListAndSaveAsCopiesTheFullImage) {
  Fill(6);
  ASSERT_TRUE(MakeWindow(330, 70));
  c->Execute(491, nullptr);
  Paint();
  ASSERT_EQ(window->Records().size(), 2u) << "the group-less list";
  EXPECT_EQ(window->Records()[1].m_shortCut, L"/c2");
  // Forgets the calls made while painting, so the counts below belong to the save alone.
  host_->Log().Clear();
  const fs::path target = fs::path(host_->Root()) / "saved.png";
  std::vector<qz::win::dialogs::FileFilter> filters;
  std::wstring ext;
  qz::win::dialogs::SetResponder([&](const qz::win::dialogs::Request& r) {
    filters = r.filters;
    ext = r.defaultExtension;
    return qz::win::dialogs::Answer::File(qz::Utf8ToWide(target.string()));
  });
  const int32_t index = 1;
  EXPECT_EQ(c->Execute(728, reinterpret_cast<IXParam*>(const_cast<int32_t*>(&index))), S_OK);
  EXPECT_EQ(host_->Log().Calls(L"EmotionConfig.GetListItem").size(), 1u) << "list indexes come from the list";
  EXPECT_TRUE(host_->Log().Calls(L"EmotionConfig.GetItem").empty());
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(filters[0].description, L"PNG File(*.png)");
  EXPECT_EQ(filters[0].pattern, L"*.png");
  EXPECT_EQ(ext, L"png");
  EXPECT_TRUE(fs::exists(target));
  const int32_t none = -1;
  // S_FALSE is a success code, so a caller testing with FAILED would not notice that index -1
  // saved nothing.
  EXPECT_EQ(c->Execute(728, reinterpret_cast<IXParam*>(const_cast<int32_t*>(&none))), S_FALSE);
}

TEST_F(CusEmotionWindowExTest, ThePreviewTakesTheFarCornerAndMarksSelectTheirLargest) {
  Fill(20);
  ASSERT_TRUE(MakeWindow(330, 140));  // 10 x 4 cells
  RECT client{};
  GetClientRect(c->GetHWND(), &client);
  // The preview keeps to the corner away from the cursor. For a client area of 330 x 140 the upper
  // case gives left 240 and top 50.
  const RECT upper = window->PreviewRectAt(POINT{20, 10});
  const RECT lower = window->PreviewRectAt(POINT{20, 120});
  EXPECT_EQ(upper.top, client.bottom - 90) << "a cursor above: the bottom-right corner";
  EXPECT_EQ(upper.left, client.right - 90);
  EXPECT_EQ(lower.top, 0) << "a cursor below: the top-right corner";
  EmotionMarks marks;
  marks.red = {3, 9};
  EXPECT_EQ(c->Execute(497, reinterpret_cast<IXParam*>(&marks)), S_OK);
  std::set<int32_t> copy;
  c->Execute(852, reinterpret_cast<IXParam*>(&copy));
  EXPECT_EQ(copy, (std::set<int32_t>{9})) << "without green marks the largest red one";
  // The red marks are still set, so the result 6 shows that green ones win even when a red index
  // is larger.
  marks.green = {4, 6};
  c->Execute(497, reinterpret_cast<IXParam*>(&marks));
  // Emptied so that the 9 from the first read cannot remain in the set.
  copy.clear();
  c->Execute(852, reinterpret_cast<IXParam*>(&copy));
  EXPECT_EQ(copy, (std::set<int32_t>{6}));

  c->Execute(491, nullptr);
  EXPECT_EQ(window->PreviewRectAt(POINT{20, 10}).top, 10) << "list mode: 10 px lower, top-right";
}

TEST_F(CusEmotionWindowExTest, TwoWindowsFlashOnTheirOwnTimers) {
  Fill(6);
  ASSERT_TRUE(MakeWindow(330, 70));
  // Keeps the first window reachable, because the next MakeWindow replaces both c and window.
  CComPtr<IUIComponent> first = c;
  CCusEmotionWindowEx* a = window;
  ASSERT_TRUE(MakeWindow(330, 70));
  EXPECT_EQ(first->Execute(558, Bag().Set(L"index", _variant_t(1L))), S_OK);
  EXPECT_EQ(c->Execute(558, Bag().Set(L"index", _variant_t(2L))), S_OK);
  EXPECT_TRUE(a->Flashing());
  EXPECT_TRUE(window->Flashing());
  first->Execute(559, Bag().Set(L"index", _variant_t(1L)));
  EXPECT_FALSE(a->Flashing());
  EXPECT_TRUE(window->Flashing()) << "the same timer id in another window keeps running";
  // The clock is manual, so timers come due only through Advance, and the pump then delivers them.
  // Stopping is thus also tested after the flashing has had time to run.
  qz::clock::Advance(300);
  qz::win::PumpMessages();
  c->Execute(559, Bag().Set(L"index", _variant_t(2L)));
  EXPECT_FALSE(window->Flashing());
}

}  // namespace
