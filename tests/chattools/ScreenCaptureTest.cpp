// The screen capture: its start over the engine, one capture at a time,
// start failures, the toolbar's tools and panels, and the road of one
// capture from the drag to the file named on the bus.
#include "chattools/ScreenCaptureComponent.h"

#include <filesystem>

#include "ChatToolsTestSupport.h"
#include "annotate/Scribla.h"
#include "chattools/FontParams.h"
#include "im/ImConfig.h"
#include "win/Dialogs.h"
#include "win/Gdi.h"
#include "win/ImageCodec.h"
#include "win/Input.h"
#include "win/Module.h"
#include "win/PathMap.h"
#include "win/Screen.h"

namespace {

using namespace chattest;
namespace dlg = qz::win::dialogs;
namespace input = qz::win::input;
namespace fs = std::filesystem;

// Runs screen captures against a simulated screen, clock, mouse and dialogs. The fixture paints an
// 800 by 600 screen in two halves of known colour, empties the engine's journal and listens on the
// bus before a capture opens. Tests then open a component, drag out a selection and press toolbar
// buttons. Results are read from window states, the journal of calls to the engine, the bus, the
// clipboard and saved files. Checks on one step clear the journal just before it, as it keeps
// growing otherwise. Three derived fixtures at the end reuse the setup for failed saves, focus and
// finishing.
constexpr uint32_t kLeft = 0x2060A0;
constexpr uint32_t kRight = 0xE0C040;

// Reads twice: the first call, with no buffer, gives the length, and the second fills a buffer one
// character longer for the terminator. Only the second call may clear, or the text would be gone
// before it was read.
std::wstring EngineJournal(bool clear = false) {
  HMODULE module = GetModuleHandleW(L"Scribla.dll");
  // SetUp asks for the journal before a capture has been opened, so the engine may not be loaded
  // yet.
  if (!module) module = LoadLibraryW(L"Scribla.dll");
  auto read = reinterpret_cast<ScriblaReadJournalFn>(GetProcAddress(module, "ScriblaReadJournal"));
  // A marker text makes the comparison in the calling test fail with a readable message.
  if (!read) return L"<no journal>";
  std::vector<wchar_t> buf(static_cast<size_t>(read(nullptr, 0, 0)) + 1);
  read(buf.data(), static_cast<INT_PTR>(buf.size()), clear ? 1 : 0);
  return buf.data();
}

class ScreenCaptureTest : public ChatToolsTest {
 protected:
  void SetUp() override {
    ChatToolsTest::SetUp();
    // The single monitor has the size of the painted image, so screen points and image pixels
    // agree.
    qz::win::SetMonitors({qz::win::Monitor{RECT{0, 0, 800, 600}, RECT{0, 0, 0, 0}, true}});
    // Two windows' worth of known colours, side by side.
    screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    cairo_t* cr = cairo_create(screen);
    // Cairo takes colour parts from 0 to 1, so each byte of 0xRRGGBB is divided by 255.
    cairo_set_source_rgb(cr, ((kLeft >> 16) & 0xFF) / 255.0, ((kLeft >> 8) & 0xFF) / 255.0, (kLeft & 0xFF) / 255.0);
    cairo_rectangle(cr, 0, 0, 400, 600);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, ((kRight >> 16) & 0xFF) / 255.0, ((kRight >> 8) & 0xFF) / 255.0,
                         (kRight & 0xFF) / 255.0);
    cairo_rectangle(cr, 400, 0, 400, 600);
    cairo_fill(cr);
    cairo_destroy(cr);
    qz::win::SetScreenImage(screen);
    // The journal belongs to the engine module, not to a test, so entries left by earlier tests
    // must go first.
    EngineJournal(true);
    bus = BusListener::Make({CScreenCaptureComponent::kBeginMsg, CScreenCaptureComponent::kCancelMsg,
                             CScreenCaptureComponent::kSendMsg});
    out = fs::path(host_->Root()) / "out";
    fs::create_directories(out);
  }
  // The screen image is detached before its surface is destroyed, so that nothing can read freed
  // pixels. The failure switch and the responder are shared as well and must not reach the next
  // test.
  void TearDown() override {
    dlg::SetResponder(nullptr);
    qz::win::SetScreenImage(nullptr);
    qz::win::SetScreenCaptureFails(false);
    if (screen) cairo_surface_destroy(screen);
    ChatToolsTest::TearDown();
  }

  // Stores the new capture in component, replacing the reference to the previous one; a test that
  // still needs the earlier capture has to hold it itself. The user id 10001 comes back as uid in
  // the send message.
  CScreenCaptureComponent* Open() {
    Bag bag;
    bag.Set(L"ActiveUserID", _variant_t(L"10001")).Set(L"IsExternal", _variant_t(true));
    component = Make(L"QzUI.ScreenCapture", bag);
    return component ? dynamic_cast<CScreenCaptureComponent*>(CUIComponent::FromInterface(component)) : nullptr;
  }
  void Drag(POINT from, POINT to) {
    input::ButtonDown(input::Button::Left, from);
    // A stop halfway gives the drag a real movement between press and release.
    input::MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    input::MoveTo(to);
    input::ButtonUp(input::Button::Left, to);
  }
  // Clicks a toolbar button by its id, as the toolbar reports it.
  void Press(CScreenCaptureComponent* c, LPCWSTR id) {
    ASSERT_TRUE(c->Toolbar());
    IXParamPtr bag = NewXParamPtr();
    bag->SetValue(L"dwMask", _variant_t(0x2000L));
    bag->SetString(L"strItemID", id);
    // The toolbar writes the button's position into the same bag that named the button.
    ASSERT_EQ(S_OK, c->Toolbar()->Execute(748, bag));
    _variant_t left, bottom;
    bag->GetValue(L"nItemLeft", &left);
    bag->GetValue(L"nItemBottom", &bottom);
    // Clicks 6 pixels inside the lower left corner: left 200 and bottom 280 give (206, 274).
    input::Click(POINT{static_cast<LONG>(static_cast<long>(left)) + 6, static_cast<LONG>(static_cast<long>(bottom)) - 6});
  }
  bool Checked(CScreenCaptureComponent* c, LPCWSTR id) {
    IXParamPtr bag = NewXParamPtr();
    bag->SetString(L"strItemID", id);
    c->Toolbar()->Execute(747, bag);
    _variant_t v;
    bag->GetValue(L"bChecked", &v);
    // A bag without an answer leaves the variant empty, which counts as not checked.
    return v.vt != VT_EMPTY && static_cast<long>(v) != 0;
  }
  int Heard(LPCWSTR name) const {
    int n = 0;
    for (const auto& h : bus->heard) n += h.name == name;
    return n;
  }
  static uint32_t DecodedPixel(const qz::image::DecodedImage& img, uint32_t x, uint32_t y) {
    return img.frames[0].pixels[y * img.width + x] & 0xFFFFFF;
  }

  cairo_surface_t* screen = nullptr;
  CComPtr<BusListener> bus;
  CComPtr<IUIComponent> component;
  fs::path out;
};

TEST_F(ScreenCaptureTest, StartsTheEngineOverTheWholeScreen) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  HWND hwnd = component->GetHWND();
  HWND engine = c->EngineWindow();
  ASSERT_TRUE(engine);
  EXPECT_EQ(hwnd, GetParent(engine));
  const std::wstring start = L"C2069:0 C1347:p C2065:{3,1,0,0,0} E4262:p E4257:p C1282:FFFF0000 C1281:2 C1288:2 C0:0";
  // Compares only as many characters as expected, so calls recorded after the start do not matter.
  EXPECT_EQ(start, EngineJournal().substr(0, start.size()));
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(800, r.right);
  EXPECT_EQ(600, r.bottom);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP);
  // The capture is a top-level window with neither parent nor owner.
  EXPECT_EQ(nullptr, GetParent(hwnd));
  ASSERT_TRUE(c->ToolbarFrame());
  ASSERT_TRUE(c->Toolbar());
  ASSERT_TRUE(c->FontPanel());
  EXPECT_FALSE(c->ToolbarFrame()->UIIsVisible()) << "the toolbar waits for a selection";
  // Goes from the topmost child to the last one in z-order. The engine must be at the bottom, or
  // it would cover the toolbar and the panels.
  EXPECT_EQ(engine, GetWindow(hwnd, GW_CHILD) ? GetWindow(GetWindow(hwnd, GW_CHILD), GW_HWNDLAST) : nullptr);
  ASSERT_EQ(1, Heard(CScreenCaptureComponent::kBeginMsg));
}

TEST_F(ScreenCaptureTest, OneCaptureAtATime) {
  CScreenCaptureComponent* first = Open();
  ASSERT_TRUE(first);
  HWND engine = first->EngineWindow();
  ASSERT_TRUE(engine);
  // Open overwrites component, so this reference keeps the first capture alive.
  CComPtr<IUIComponent> firstComponent = component;
  CScreenCaptureComponent* second = Open();
  ASSERT_TRUE(second);
  // The refused component exists and has a window, but gets no engine.
  EXPECT_EQ(nullptr, second->EngineWindow());
  HWND secondWindow = component->GetHWND();
  qz::win::PumpMessages();  // the refused one's posted close
  EXPECT_FALSE(IsWindow(secondWindow));
  EXPECT_TRUE(IsWindow(engine)) << "the open capture keeps its engine";
  EXPECT_EQ(engine, first->EngineWindow());
  EXPECT_EQ(1, Heard(CScreenCaptureComponent::kBeginMsg));
  // Once the first is gone, a new one starts.
  first->Cancel();
  EXPECT_FALSE(IsWindow(engine));
  CScreenCaptureComponent* third = Open();
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->EngineWindow());
}

TEST_F(ScreenCaptureTest, UnreadableScreenClosesTheCaptureAndTheNextOneRetries) {
  qz::win::SetScreenCaptureFails(true);
  // The result is not used: the component is created even though the start fails, and its window
  // closes when messages are pumped.
  Open();
  ASSERT_TRUE(component);
  HWND hwnd = component->GetHWND();
  qz::win::PumpMessages();
  EXPECT_FALSE(IsWindow(hwnd));
  // The begin message goes out only for a capture that really started.
  EXPECT_EQ(0, Heard(CScreenCaptureComponent::kBeginMsg));
  qz::win::SetScreenCaptureFails(false);
  // The failed start must not keep the single place occupied.
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->EngineWindow());
  EXPECT_EQ(1, Heard(CScreenCaptureComponent::kBeginMsg));
}

TEST_F(ScreenCaptureTest, PressingTheActiveToolAgainTurnsItOff) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  // The toolbar is hidden until there is a selection, so a drag has to come before Press.
  Drag(POINT{100, 100}, POINT{300, 250});
  EngineJournal(true);
  Press(c, L"ID_SCREENCAPTURE_RECTANGLE_BUTTON");
  EXPECT_EQ(CScreenCaptureComponent::kToolRectangle, c->CurrentTool());
  EXPECT_NE(std::wstring::npos, EngineJournal().find(L"C2656:1"));
  EXPECT_NE(std::wstring::npos, EngineJournal().find(L"C2656:0 C288:0"));
  ASSERT_TRUE(c->ColorSelector());
  RECT sr{};
  // The selector is a window of its own, so its size is read from the screen rectangle.
  GetWindowRect(c->ColorSelector()->GetHWND(), &sr);
  EXPECT_EQ(290, sr.right - sr.left);
  EXPECT_TRUE(Checked(c, L"ID_SCREENCAPTURE_RECTANGLE_BUTTON"));

  EngineJournal(true);
  // The second press has to undo all of the first: the engine's tool, the selector window and the
  // button's check mark.
  Press(c, L"ID_SCREENCAPTURE_RECTANGLE_BUTTON");
  EXPECT_EQ(CScreenCaptureComponent::kToolNone, c->CurrentTool());
  EXPECT_NE(std::wstring::npos, EngineJournal().find(L"C0:0"));
  EXPECT_FALSE(c->ColorSelector());
  EXPECT_FALSE(Checked(c, L"ID_SCREENCAPTURE_RECTANGLE_BUTTON"));
  // 8211 after every tool was turned off arms the pen (its id was written last).
  EngineJournal(true);
  c->OnEngineNotify(kScriblaNotifyReapplyTool, nullptr);
  EXPECT_EQ(L"C2656:0 C257:0", EngineJournal());
}

TEST_F(ScreenCaptureTest, SelectionNearTheBottomPutsTheToolbarInsideAndStacksUpward) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  // The selection ends at 590 on a screen 600 high, which leaves too little room for the toolbar
  // below it.
  Drag(POINT{100, 400}, POINT{500, 590});
  Press(c, L"ID_SCREENCAPTURE_ELLIPSE_BUTTON");
  // Placed again now that the selector is open, so that both are stacked.
  c->PlaceToolbarAtSelection();
  RECT frame{};
  c->ToolbarFrame()->UIGetRect(&frame);
  const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  // Inside the selection the toolbar keeps the right edges aligned and stays 6 pixels above the
  // bottom.
  EXPECT_EQ(500 - fw, frame.left);
  EXPECT_EQ(590 - fh - 6, frame.top);
  ASSERT_TRUE(c->ColorSelector());
  RECT sel{};
  GetWindowRect(c->ColorSelector()->GetHWND(), &sel);
  // The toolbar's height plus its gap, then the selector's 38 and another gap of 6: for a toolbar
  // 30 high, 590 - 36 - 38 - 6 = 510.
  EXPECT_EQ(590 - (fh + 6) - 38 - 6, sel.top) << "stacked above the toolbar";
  // The selection's right edge, 500, plus the gap of 6.
  EXPECT_EQ(506, sel.left) << "beside the selection when it fits there";
}

TEST_F(ScreenCaptureTest, TextToolShowsThePanelWithTheStoredSettings) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  Drag(POINT{100, 100}, POINT{300, 250});
  EngineJournal(true);
  Press(c, L"ID_SCREENCAPTURE_STRING_BUTTON");
  EXPECT_EQ(CScreenCaptureComponent::kToolText, c->CurrentTool());
  EXPECT_TRUE(c->FontPanel()->UIIsVisible());
  EXPECT_STREQ(L"宋体", c->TextFont().lfFaceName);
  EXPECT_EQ(16, c->TextFont().lfHeight);
  // The value is a COLORREF with blue in the high byte. The engine takes ARGB, so the journal
  // below shows the same blue as FF0000FF.
  EXPECT_EQ(0xFF0000u, c->TextColor());
  const std::wstring j = EngineJournal();
  EXPECT_NE(std::wstring::npos, j.find(L"C1284:p C1283:")) << qz::WideToUtf8(j);
  EXPECT_NE(std::wstring::npos, j.find(L"C1290:0 C1291:0 C1292:0 C1282:FF0000FF")) << qz::WideToUtf8(j);
  EXPECT_NE(std::wstring::npos, j.find(L"C2656:0 C513:0"));
  // The panel's choices are stored and applied.
  IXParamPtr msg = NewXParamPtr();
  SetXParamLParam(msg, 1);
  // Sent straight to the component, in the form in which the font panel reports a choice.
  component->UISendMessage(FONT_MSG_BOLD, msg);
  EXPECT_EQ(700, c->TextFont().lfWeight);
  // Settings are stored as decimal text: bold as 1, and the colour 0x00FF00 as 65280.
  EXPECT_EQ(CString(L"1"), IMCU_GetConfig(L"ScreenCaptureTextBold", L""));
  SetXParamLParam(msg, 0x00FF00);
  component->UISendMessage(FONT_MSG_COLOR, msg);
  EXPECT_EQ(CString(L"65280"), IMCU_GetConfig(L"ScreenCaptureTextColor", L""));
  // A new capture reads them back.
  c->Cancel();
  CScreenCaptureComponent* next = Open();
  ASSERT_TRUE(next);
  // Called directly because this test does not turn the text tool on in the new capture.
  next->LoadTextSettings();
  EXPECT_EQ(700, next->TextFont().lfWeight);
  EXPECT_EQ(0x00FF00u, next->TextColor());
}

TEST_F(ScreenCaptureTest, EscapeCancelsUnlessTheTextToolIsOn) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  HWND hwnd = component->GetHWND();
  // The key goes to the engine's window, which has the focus, and must still cancel the capture
  // around it.
  SetFocus(c->EngineWindow());
  EXPECT_EQ(c->EngineWindow(), GetFocus());
  input::Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(hwnd));
  ASSERT_EQ(1, Heard(CScreenCaptureComponent::kCancelMsg));
  // A cancelled capture announces the cancel and nothing to send.
  EXPECT_EQ(0, Heard(CScreenCaptureComponent::kSendMsg));

  // With the text tool, Enter reaches the engine's text box and sends nothing.
  c = Open();
  ASSERT_TRUE(c);
  hwnd = component->GetHWND();
  Drag(POINT{100, 100}, POINT{300, 250});
  Press(c, L"ID_SCREENCAPTURE_STRING_BUTTON");
  SetFocus(c->EngineWindow());
  // Without the text tool this key would finish the capture and send it, as the test of the whole
  // road shows.
  input::Press(VK_RETURN);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(0, Heard(CScreenCaptureComponent::kSendMsg));
}

TEST_F(ScreenCaptureTest, MenuTextsFollowTheSelection) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  Drag(POINT{100, 100}, POINT{300, 250});
  auto caption = [&](LPCWSTR id) {
    IUIComponent* menu = c->ContextMenu();
    CComPtr<IUIComponent> item;
    if (!menu || FAILED(menu->GetChildComponentByName(id, &item)) || !item) return std::wstring(L"<none>");
    _variant_t v;
    item->UIProperty()->GetProperty(L"Caption", &v);
    return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : std::wstring();
  };
  c->ShowContextMenu(150, 150, true);
  EXPECT_EQ(L"复制选区", caption(L"ID_RCLICK_MENU_ITEM_3"));
  EXPECT_EQ(L"完成截图", caption(L"ID_RCLICK_MENU_ITEM_0"));
  EXPECT_EQ(L"退出截图", caption(L"ID_RCLICK_MENU_ITEM_2"));
  RECT empty{0, 0, 0, 0};
  // An empty rectangle from the engine means no selection, and the captions switch from the
  // selection to the full screen.
  c->OnEngineNotify(kScriblaNotifySelection, &empty);
  c->ShowContextMenu(150, 150, false);
  EXPECT_EQ(L"复制全屏", caption(L"ID_RCLICK_MENU_ITEM_3"));
  EXPECT_EQ(L"全屏另存为...", caption(L"ID_RCLICK_MENU_ITEM_1"));
  // Item 2 of the menu cancels.
  UICommandInfo info{0, nullptr, L"ID_RCLICK_MENU_ITEM_2"};
  LRESULT r = 0;
  BOOL handled = FALSE;
  // Read beforehand, as the command closes the window.
  HWND hwnd = component->GetHWND();
  component->UIEventPoint()->DispatchEvent(component, WM_COMMAND, hwnd, reinterpret_cast<WPARAM>(&info), 0, &r,
                                           &handled);
  EXPECT_TRUE(handled);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(1, Heard(CScreenCaptureComponent::kCancelMsg));
}

TEST_F(ScreenCaptureTest, OneCapturesRoad) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  HWND hwnd = component->GetHWND();
  HWND engine = c->EngineWindow();
  Drag(POINT{100, 100}, POINT{300, 250});
  RECT frame{};
  c->ToolbarFrame()->UIGetRect(&frame);
  // The toolbar's right edge meets the selection's at 300, and its top is 6 below the selection's
  // bottom of 250.
  EXPECT_EQ(300 - (frame.right - frame.left), frame.left);
  EXPECT_EQ(256, frame.top);
  EXPECT_TRUE(c->ToolbarFrame()->UIIsVisible());

  Press(c, L"ID_SCREENCAPTURE_RECTANGLE_BUTTON");
  // The stroke starts at (20, 20) in selection coordinates, which the pixel check further down
  // relies on.
  Drag(POINT{120, 120}, POINT{200, 200});

  for (const char* name : {"a.jpg", "a.bmp", "a.png", "a.gif"}) {
    SCOPED_TRACE(name);
    const fs::path file = out / name;
    // The responder refers to this pass's file, so it is set anew on each pass and removed after
    // the loop.
    dlg::SetResponder([&](const dlg::Request& r) {
      EXPECT_EQ(dlg::Kind::SaveFile, r.kind);
      EXPECT_EQ(L"JPG", r.defaultExtension);
      return dlg::Answer::File(qz::Utf8ToWide(file.string()));
    });
    Press(c, L"ID_SCREENCAPTURE_SAVE_BUTTON");
    qz::image::DecodedImage img;
    ASSERT_EQ(qz::image::CodecStatus::Ok, qz::image::DecodeImageFile(file.string(), img));
    // The saved image has the selection's size, 300 - 100 by 250 - 100, whatever the file type.
    EXPECT_EQ(200u, img.width);
    EXPECT_EQ(150u, img.height);
  }
  dlg::SetResponder(nullptr);
  EXPECT_TRUE(IsWindow(hwnd)) << "saving keeps the capture open";

  bool windowsGoneFirst = false;
  // Runs at the moment the message arrives, so it records whether both windows were already gone
  // then and not merely afterwards.
  bus->onMsg = [&](const chattest::Heard& h) {
    if (h.name == CScreenCaptureComponent::kSendMsg) windowsGoneFirst = !IsWindow(hwnd) && !IsWindow(engine);
  };
  std::string tempReal;
  // Turns the component's output folder into a real path that the file system library can list.
  ASSERT_TRUE(qz::paths::MapPath(CScreenCaptureComponent::OutputFolder().GetString(), tempReal));
  const fs::path temp(tempReal);
  SetFocus(engine);
  // Enter finishes the capture even with the rectangle tool on.
  input::Press(VK_RETURN);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindow(engine));
  ASSERT_EQ(1, Heard(CScreenCaptureComponent::kSendMsg));
  EXPECT_TRUE(windowsGoneFirst);

  // The clipboard holds the selection with the stroke.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard owns this bitmap: it must not be deleted here, and it is read before the
  // clipboard is closed.
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_TRUE(bitmap);
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  EXPECT_EQ(200, info.bmWidth);
  EXPECT_EQ(150, info.bmHeight);
  // Those pixels, with the stroke: the left window's colour, and the red
  // rectangle's left edge at selection (20, 60).
  std::vector<uint32_t> rows(200 * 150);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 200;
  // A negative height asks for rows from the top down, so pixel (x, y) is at y * 200 + x. At 32
  // bits a pixel, the rows have no padding.
  bi.bmiHeader.biHeight = -150;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(150, GetDIBits(dc, bitmap, 0, 150, rows.data(), &bi, DIB_RGB_COLORS));
  ReleaseDC(nullptr, dc);
  // Selection (10, 10) is screen (110, 110): in the left half and outside the stroke.
  EXPECT_EQ(kLeft, rows[10 * 200 + 10] & 0xFFFFFF);
  // Selection (20, 60) is screen (120, 160), on the left edge of the rectangle drawn from 120 to
  // 200.
  EXPECT_EQ(0xFF0000u, rows[60 * 200 + 20] & 0xFFFFFF);
  CloseClipboard();

  // The JPEG named on the bus stays; the temporary bitmap is gone.
  const chattest::Heard* sent = nullptr;
  // Points into the recorded messages, which is fine as long as no further message is added.
  for (const auto& h : bus->heard)
    if (h.name == CScreenCaptureComponent::kSendMsg) sent = &h;
  ASSERT_TRUE(sent && sent->bag);
  _variant_t path, uid, external;
  sent->bag->GetValue(L"path", &path);
  sent->bag->GetValue(L"uid", &uid);
  sent->bag->GetValue(L"IsExternal", &external);
  EXPECT_EQ(std::wstring(L"10001"), std::wstring(uid.bstrVal));
  EXPECT_NE(0, static_cast<bool>(external));
  qz::image::DecodedImage img;
  std::string real;
  ASSERT_TRUE(qz::paths::MapPath(path.bstrVal, real));
  ASSERT_EQ(qz::image::CodecStatus::Ok, qz::image::DecodeImageFile(real, img));
  EXPECT_EQ(200u, img.width);
  EXPECT_EQ(150u, img.height);
  for (const auto& e : fs::directory_iterator(temp)) EXPECT_NE(".bmp", e.path().extension().string());
}

}  // namespace

namespace {

using namespace chattest;

class ScreenCaptureFailedSaveTest : public ScreenCaptureTest {};

// The engine writes nothing once its window is gone: what the user had on
// the clipboard stays, and nothing is named on the bus.
TEST_F(ScreenCaptureFailedSaveTest, FailedCopyKeepsTheClipboardAndNothingIsSent) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  HWND hwnd = component->GetHWND();
  Drag(POINT{100, 100}, POINT{300, 250});
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Four letters and the terminator.
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 5 * sizeof(wchar_t));
  wcscpy(static_cast<wchar_t*>(GlobalLock(text)), L"mine");
  GlobalUnlock(text);
  // From here on the clipboard owns the memory, so the test does not free it.
  SetClipboardData(CF_UNICODETEXT, text);
  CloseClipboard();

  // Only the engine's window goes; the capture itself stays open, so that the copy and the send
  // both run into an engine that cannot deliver.
  DestroyWindow(c->EngineWindow());
  c->CopyToClipboard();
  // The text survives only if the copy has an image in hand before it empties the clipboard.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

  c->SendCapture();
  EXPECT_FALSE(IsWindow(hwnd)) << "the capture closes all the same";
  // Without a written file there is no path to name, so the message is left out.
  EXPECT_EQ(0, Heard(CScreenCaptureComponent::kSendMsg));
}

}  // namespace

namespace {

using namespace chattest;

class ScreenCaptureFocusTest : public ScreenCaptureTest {};

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Losing the foreground to the colour popup stays; to anything else the
// capture takes it back after 50 ms.
TEST_F(ScreenCaptureFocusTest, TakesTheForegroundBackUnlessAPopupOfItsOwnTookIt) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  HWND hwnd = component->GetHWND();
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = L"CaptureFocusOther";
  RegisterClassW(&wc);
  // Both windows share class, size and style; only the title differs, so the title must be what
  // tells the capture's own popup from a stranger.
  HWND colour = CreateWindowExW(0, L"CaptureFocusOther", L"qzColorSelWnd", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                nullptr, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExW(0, L"CaptureFocusOther", L"other", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  // The capture has to be in the foreground first, or there would be nothing for the next call to
  // take away.
  SetForegroundWindow(hwnd);
  SetForegroundWindow(colour);
  // 60 ms is just past the delay of 50; pumping then delivers the timer if one was set.
  qz::clock::Advance(60);
  qz::win::PumpMessages();
  EXPECT_EQ(colour, GetForegroundWindow());

  SetForegroundWindow(hwnd);
  SetForegroundWindow(other);
  qz::clock::Advance(60);
  qz::win::PumpMessages();
  EXPECT_EQ(hwnd, GetForegroundWindow());
  // The focus goes back to the engine's window and not just to the capture, so that keys work as
  // before.
  EXPECT_EQ(c->EngineWindow(), GetFocus());
  DestroyWindow(colour);
  DestroyWindow(other);
}

}  // namespace

namespace {

using namespace chattest;

class ScreenCaptureFinishTest : public ScreenCaptureTest {};

// A double-click inside the selection finishes from inside the engine's
// notification: the capture and the engine go while the engine is still in
// its call.
TEST_F(ScreenCaptureFinishTest, DoubleClickFinishesAndSends) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  // Both handles are kept beforehand, because the finish destroys the windows and c is not used
  // after it.
  HWND hwnd = component->GetHWND();
  HWND engine = c->EngineWindow();
  Drag(POINT{100, 100}, POINT{300, 250});
  input::DoubleClick(POINT{150, 150});
  EXPECT_FALSE(IsWindow(engine));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(1, Heard(CScreenCaptureComponent::kSendMsg));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(ScreenCaptureFinishTest, MenuItemZeroCopiesThenSends) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  Drag(POINT{100, 100}, POINT{300, 250});
  // The menu's handler is called directly; this one item has to fill the clipboard and also
  // announce the file.
  c->OnMenuCommand(L"ID_RCLICK_MENU_ITEM_0");
  EXPECT_EQ(1, Heard(CScreenCaptureComponent::kSendMsg));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(ScreenCaptureFinishTest, AStartEventNamingAnotherComponentDoesNothing) {
  CScreenCaptureComponent* c = Open();
  ASSERT_TRUE(c);
  // Drops the calls made by the real start, so anything found below comes from the event alone.
  EngineJournal(true);
  CComPtr<IUIComponent> other = Make(L"Panel", nullptr);
  LRESULT r = 0;
  BOOL handled = FALSE;
  // The event goes to the capture's own event point, but its wParam names the panel. The capture
  // has to compare that with itself before it starts.
  component->UIEventPoint()->DispatchEvent(component, UI_EVENT_COMPONENT_CREATED, component->GetHWND(),
                                           reinterpret_cast<WPARAM>(other.p), 0, &r, &handled);
  EXPECT_EQ(L"", EngineJournal());
  // The one begin message is from Open; a second would mean that the start ran twice.
  EXPECT_EQ(1, Heard(CScreenCaptureComponent::kBeginMsg));
}

}  // namespace
