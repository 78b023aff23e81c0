// The system emoticon window over the stand-in module and its sample
// faces: the cache block and file, tooltips, the preview corners, a choice
// on the bus and the point query.
#include "chattools/SysEmotionMgrWindow.h"

#include <filesystem>
#include <fstream>

#include "ChatToolsTestSupport.h"
#include "win/CommCtrl.h"
#include "win/Input.h"
#include "win/PathMap.h"
#include "win/Pump.h"

namespace {

using namespace chattest;
namespace fs = std::filesystem;
namespace input = qz::win::input;

class SysEmotionMgrWindowTest : public ChatToolsTest {
 protected:
  void ConfigureHost(qz::host::StandInHostOptions& options) override {
    options.emotionConfig = QZ_BINARY_DIR "/theme/samples/emotions/emotions.xml";
  }
  void SetUp() override {
    ChatToolsTest::SetUp();
    host = Make(L"Panel", Bag().Rect(100, 100, 340, 280).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE))));
  }
  CSysEmotionMgrWindow* MakeWindow() {
    c = Make(L"SysEmotionMgrWindow", Bag().Rect(0, 0, 336, 270).Parent(host));
    return c ? dynamic_cast<CSysEmotionMgrWindow*>(CUIComponent::FromInterface(c)) : nullptr;
  }
  void Paint() {
    c->InvalidateRect(nullptr, FALSE);
    UpdateWindow(c->GetHWND());
  }
  std::string CacheFile() {
    std::string real;
    qz::paths::MapPath((host_->Emotions().CacheFolder() + L"imageBuffer.dat").c_str(), real);
    return real;
  }
  size_t Calls(LPCWSTR method) { return host_->Log().Calls(method).size(); }
  POINT CellPoint(int k) {
    const RECT r = window->Grid().GetBigRect(k);
    return ScreenAt(c->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::vector<qz::win::tooltip::ToolState> Tools() {
    qz::win::tooltip::State s;
    qz::win::tooltip::Inspect(window->ToolTipWindow(), s);
    return s.tools;
  }

  CComPtr<IUIComponent> host;
  CComPtr<IUIComponent> c;
  CSysEmotionMgrWindow* window = nullptr;
};

TEST_F(SysEmotionMgrWindowTest, TheFirstPaintBuildsTheCacheAndLaterPaintsUseTheBlock) {
  window = MakeWindow();
  ASSERT_TRUE(window);
  Paint();
  ASSERT_EQ(window->Records().size(), 99u);
  EXPECT_EQ(window->Grid().ImageCount(), 99u);
  // The file: the block, then "end"; the module learnt the block from it.
  std::ifstream in(CacheFile(), std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(file.size(), 99u * qz::host::kEmotionCacheSlot + 3);
  EXPECT_EQ(file.substr(file.size() - 3), "end");
  EXPECT_EQ(file.substr(0, 2), "BM");
  std::string block;
  ASSERT_TRUE(host_->Emotions().GetBlock(window->GroupName(), block));
  EXPECT_EQ(block, file.substr(0, file.size() - 3));
  EXPECT_EQ(Calls(L"EmotionConfig.ImageCacheWritten"), 1u);
  // A face of the sample drawn in its cell: not white at the centre.
  EXPECT_NE(WindowPixel(c->GetHWND(), 3 + 15, 15), 0xFFFFFFFFu);

  // The next paint reads the block only: the file is not needed.
  fs::remove(CacheFile());
  Paint();
  EXPECT_EQ(window->Grid().ImageCount(), 99u);
  EXPECT_NE(WindowPixel(c->GetHWND(), 3 + 15, 15), 0xFFFFFFFFu) << "faces from the block";
  EXPECT_FALSE(fs::exists(CacheFile()));
  EXPECT_EQ(Calls(L"EmotionConfig.ImageCacheWritten"), 1u);
}

TEST_F(SysEmotionMgrWindowTest, AModuleWithoutABlockMakesEveryPaintRewriteTheFile) {
  host_->Emotions().SetKeepWrittenCache(false);
  window = MakeWindow();
  ASSERT_TRUE(window);
  Paint();
  Paint();
  EXPECT_EQ(Calls(L"EmotionConfig.ImageCacheWritten"), 2u);
  EXPECT_TRUE(fs::exists(CacheFile()));
}

TEST_F(SysEmotionMgrWindowTest, BadBlocksAreRebuiltWithoutReadingOutsideThem) {
  window = MakeWindow();
  ASSERT_TRUE(window);
  const std::wstring group = window->GroupName();
  for (std::string bad : {std::string("short"), std::string(99 * qz::host::kEmotionCacheSlot, 'x')}) {
    host_->Emotions().SetBlock(group, bad);
    const size_t before = Calls(L"EmotionConfig.ImageCacheWritten");
    Paint();
    EXPECT_EQ(window->Grid().ImageCount(), 99u);
    EXPECT_EQ(Calls(L"EmotionConfig.ImageCacheWritten"), before + 1) << "rebuilt for a block of " << bad.size();
  }

  // Records whose slots lie outside any block, or with a negative length:
  // the rebuild stops at the first and writes nothing.
  qz::host::EmotionData data = host_->Emotions().Data();
  for (qz::host::EmotionGroup& g : data.groups)
    if (g.system) {
      g.items[0].m_cacheLength = -1;
      g.items[1].m_cacheOffset = 0x7FFFFFF0;
    }
  host_->Emotions().SetData(data);
  host_->Emotions().ClearBlocks();
  fs::remove(CacheFile());
  Paint();
  EXPECT_EQ(window->Grid().ImageCount(), 1u) << "the first record's image, then the rebuild ends";
  EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(SysEmotionMgrWindowTest, ToolsFollowTheRecordsAndAShrunkGroupLeavesNoStaleTip) {
  window = MakeWindow();
  ASSERT_TRUE(window);
  Paint();
  std::vector<qz::win::tooltip::ToolState> tools = Tools();
  ASSERT_EQ(tools.size(), 99u);
  EmotionInfo first = window->Records()[0];
  bool found = false;
  for (const auto& t : tools)
    if (t.id == 1) {
      found = true;
      EXPECT_EQ(t.text, first.m_meaning + L" " + first.m_shortCut);
      EXPECT_EQ(t.rect.left, 3);
    }
  EXPECT_TRUE(found);

  qz::host::EmotionData data = host_->Emotions().Data();
  for (qz::host::EmotionGroup& g : data.groups)
    if (g.system) g.items.resize(5);
  host_->Emotions().SetData(data);
  Paint();
  EXPECT_EQ(Tools().size(), 5u);
}

TEST_F(SysEmotionMgrWindowTest, OnlyTheFirst99GetToolsAndTheFilterRelaysMovesToTheTip) {
  qz::host::EmotionData data = host_->Emotions().Data();
  for (qz::host::EmotionGroup& g : data.groups)
    if (g.system)
      for (int i = 0; i < 3; ++i) g.items.push_back(g.items[static_cast<size_t>(i)]);
  host_->Emotions().SetData(data);
  window = MakeWindow();
  ASSERT_TRUE(window);
  Paint();
  EXPECT_EQ(window->Records().size(), 102u);
  EXPECT_EQ(window->Grid().ImageCount(), 102u);
  EXPECT_EQ(Tools().size(), 99u);

  // A move the pump offers the filters reaches the tip, which shows the
  // cell's text after its delay.
  const RECT cell = window->Grid().GetBigRect(12);
  const POINT pt = CellPoint(12);
  input::MoveTo(pt);
  MSG msg{c->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5), 0, pt};
  EXPECT_FALSE(qz::win::ApplyMessageFilters(msg)) << "relayed, not swallowed";
  qz::win::RunFor(1000);
  qz::win::tooltip::State s;
  ASSERT_TRUE(qz::win::tooltip::Inspect(window->ToolTipWindow(), s));
  const EmotionInfo& info = window->Records()[12];
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.shownText, info.m_meaning + L" " + info.m_shortCut);
  EXPECT_EQ(s.textColor, 0x808000u);
}

TEST_F(SysEmotionMgrWindowTest, HoverPreviewsInTheFarCornerAndAClickChoosesTheFace) {
  window = MakeWindow();
  ASSERT_TRUE(window);
  CComPtr<IUIComponent> panel = Make(L"Panel", Bag().Rect(0, 0, 90, 90).Parent(c));
  CComPtr<IUIComponent> image = Make(L"Image", Bag().Rect(0, 0, 90, 70).Parent(panel));
  CComPtr<IUIComponent> caption = Make(L"TextLabel", Bag().Rect(0, 70, 90, 20).Parent(panel));
  EXPECT_EQ(c->Execute(553, reinterpret_cast<IXParam*>(panel.p)), S_OK);
  EXPECT_EQ(c->Execute(549, reinterpret_cast<IXParam*>(image.p)), S_OK);
  EXPECT_EQ(c->Execute(551, reinterpret_cast<IXParam*>(caption.p)), S_OK);
  EXPECT_EQ(c->Execute(553, nullptr), static_cast<HRESULT>(0x80030057));
  Paint();

  struct Case {
    int cell;
    int corner;  // the preview's top-left cell
  };
  for (const Case& k : {Case{43, 74}, Case{44, 8}}) {
    input::MoveTo(CellPoint(k.cell));
    EXPECT_EQ(window->Hovered(), k.cell);
    qz::clock::Advance(250);
    qz::win::PumpMessages();
    RECT r{};
    panel->UIGetRect(&r);
    const RECT cornerCell = window->Grid().GetBigRect(k.corner);
    EXPECT_EQ(r.left, cornerCell.left) << k.cell;
    EXPECT_EQ(r.top, cornerCell.top) << k.cell;
    EXPECT_EQ(r.right - r.left, 90) << k.cell;
    EXPECT_TRUE(panel->UIIsVisible()) << k.cell;
    const EmotionInfo& info = window->Records()[static_cast<size_t>(k.cell)];
    _variant_t text;
    caption->UIProperty()->GetProperty(L"Caption", &text);
    EXPECT_EQ(std::wstring(static_cast<_bstr_t>(text)), info.m_meaning + L" " + info.m_shortCut);
  }

  auto bus = BusListener::Make({CSysEmotionMgrWindow::kSelectMsg, CSysEmotionMgrWindow::kCloseMsg});
  // A press on one cell and a release on another choose nothing.
  input::ButtonDown(input::Button::Left, CellPoint(5));
  input::ButtonUp(input::Button::Left, CellPoint(6));
  EXPECT_TRUE(bus->heard.empty());
  input::Click(CellPoint(7));
  ASSERT_EQ(bus->heard.size(), 2u);
  EXPECT_EQ(bus->heard[0].name, CSysEmotionMgrWindow::kSelectMsg);
  EXPECT_EQ(bus->heard[1].name, CSysEmotionMgrWindow::kCloseMsg);
  XParamNodePtr root;
  bus->heard[0].bag->GetRoot(&root);
  CString shortcut;
  bool sys = false;
  ReadNamedCString(root, {L"m_shortCut", &shortcut});
  ReadNamedBool(root, {L"m_isSysEmotion", &sys});
  EXPECT_EQ(std::wstring(shortcut.GetString()), window->Records()[7].m_shortCut);
  EXPECT_TRUE(sys);
  const auto noted = host_->Log().Calls(L"EmotionConfig.NoteSysChosen");
  ASSERT_EQ(noted.size(), 1u);
  EXPECT_NE(noted[0].args.find(L",true"), std::wstring::npos);
  EXPECT_FALSE(panel->UIIsVisible()) << "hidden when the hover moved on";
}

TEST_F(SysEmotionMgrWindowTest, ThePointQueryGivesTheCellAndItsFullImage) {
  window = MakeWindow();
  ASSERT_TRUE(window);
  SysEmotionPointQuery q;
  q.point = POINT{3 + 30 * 2 + 5, 30 + 5};  // row 1, column 2: cell 13
  EXPECT_EQ(c->Execute(727, reinterpret_cast<IXParam*>(&q)), S_OK);
  EXPECT_EQ(q.index, 13);
  EXPECT_NE(q.originalFile.find(L"big"), std::wstring::npos);
  q.point = POINT{1, 5};
  q.originalFile = L"stale";
  EXPECT_EQ(c->Execute(727, reinterpret_cast<IXParam*>(&q)), S_OK);
  EXPECT_EQ(q.index, -1);
  EXPECT_TRUE(q.originalFile.empty());
  EXPECT_EQ(c->Execute(727, nullptr), static_cast<HRESULT>(0x80030057));
}

}  // namespace
