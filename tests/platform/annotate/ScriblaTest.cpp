/*
 * Drives the annotation engine through the exports of Scribla.dll, as a host program would. The
 * fixture embeds the engine in an 800 x 600 host window, gives it a two-coloured picture and
 * registers a target that records its notifications. The tests then feed it simulated mouse and
 * key input or commands. They judge the outcome by the recorded notifications, by saving the
 * picture and decoding the file again, or by reading the engine's journal. Input points are in
 * host coordinates, whereas pixels of a file saved with a selection count from the selection's
 * corner.
 */
#include "annotate/Scribla.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "win/GdiPlusGraphics.h"
#include "win/GdiPlusImage.h"
#include "win/ImageCodec.h"
#include "win/Input.h"
#include "win/Module.h"
#include "win/User.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace fs = std::filesystem;
using qz::win::input::Button;

namespace {

struct Exports {
  ScriblaEmbedFn embed = nullptr;
  ScriblaDetachFn detach = nullptr;
  ScriblaCommandFn command = nullptr;
  ScriblaExternFn externFn = nullptr;
  ScriblaReadJournalFn journal = nullptr;
};

// If the library does not load, all pointers stay null, and an export that is not found gives null
// as well; SetUp() asserts on each. The module is not freed, so the pointers stay good for the
// rest of the run.
Exports LoadEngine() {
  Exports x;
  HMODULE module = LoadLibraryW(L"Scribla.dll");
  if (!module) return x;
  x.embed = reinterpret_cast<ScriblaEmbedFn>(GetProcAddress(module, "ScriblaEmbed"));
  x.detach = reinterpret_cast<ScriblaDetachFn>(GetProcAddress(module, "ScriblaDetach"));
  x.command = reinterpret_cast<ScriblaCommandFn>(GetProcAddress(module, "ScriblaCommand"));
  x.externFn = reinterpret_cast<ScriblaExternFn>(GetProcAddress(module, "ScriblaExtern"));
  x.journal = reinterpret_cast<ScriblaReadJournalFn>(GetProcAddress(module, "ScriblaReadJournal"));
  return x;
}

struct Note {
  int code;
  RECT rect;
};

// Records each notification and can destroy the host window from inside one. What `data` points to
// depends on the code: a rectangle for a selection, a point for the two menu codes. It is copied
// during the call.
class RecordingTarget : public CBaseNotifyTarget {
 public:
  bool OnNotify(int code, void* data) override {
    Note n{code, {0, 0, 0, 0}};
    if (code == kScriblaNotifySelection && data) n.rect = *static_cast<RECT*>(data);
    if ((code == kScriblaNotifyMenu || code == kScriblaNotifyMenuEmpty) && data) {
      const POINT pt = *static_cast<POINT*>(data);
      // A point is stored as an empty rectangle, so that notes of every kind have one form; the
      // tests read left and top.
      n.rect = RECT{pt.x, pt.y, pt.x, pt.y};
    }
    // Noted before the host may be destroyed, so the notification that triggers the destruction is
    // on record too.
    notes.push_back(n);
    if (code == destroyOn && host) DestroyWindow(host);
    return true;
  }
  // Joins the codes with spaces in the order they came, so a whole sequence can be compared as one
  // string, and no notifications give "".
  std::string Codes() const {
    std::string s;
    for (const Note& n : notes) s += (s.empty() ? "" : " ") + std::to_string(n.code);
    return s;
  }
  std::vector<Note> notes;
  int destroyOn = 0;
  HWND host = nullptr;
};

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr uint32_t kLeftColour = 0xFF2060A0;
constexpr uint32_t kRightColour = 0xFFE0C040;

class ScriblaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qz::win::testing::Reset();
    x = LoadEngine();
    ASSERT_TRUE(x.embed && x.detach && x.command && x.externFn && x.journal);
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = L"ScriblaTestHost";
    RegisterClassW(&wc);
    // A borderless popup at (0, 0), so screen, host and picture coordinates are the same and the
    // tests can use one set of numbers.
    host = CreateWindowExW(0, L"ScriblaTestHost", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_TRUE(host);
    // Two halves of known colours.
    picture = std::make_unique<Gdiplus::Bitmap>(800, 600, Gdiplus::PixelFormat32bppRGB);
    {
      // The block ends the Graphics object before the bitmap is handed to the engine.
      Gdiplus::Graphics g(picture.get());
      Gdiplus::SolidBrush left{Gdiplus::Color(kLeftColour)}, right{Gdiplus::Color(kRightColour)};
      g.FillRectangle(&left, 0, 0, 400, 600);
      g.FillRectangle(&right, 400, 0, 400, 600);
    }
    const RECT r{0, 0, 800, 600};
    engine = x.embed(host, &r, 0);
    ASSERT_TRUE(engine);
    // The engine is passed a bare pointer. The bitmap stays a member of the fixture, which still
    // owns it and keeps it until after TearDown().
    ASSERT_EQ(1, x.command(engine, kScriblaSetImage, reinterpret_cast<INT_PTR>(picture.get())));
    target.host = host;
    x.externFn(engine, kScriblaExternTarget, reinterpret_cast<INT_PTR>(&target));
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir = fs::temp_directory_path() /
          ("qz_scribla_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Some tests destroy the host, and the engine's window with it, so there may be nothing left
    // to detach. The target is taken away first so that detaching cannot call into it.
    if (IsWindow(engine)) {
      x.externFn(engine, kScriblaExternTarget, 0);
      x.detach(engine);
    }
    qz::win::testing::Reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The stop halfway makes the engine see a movement in progress and not only its end. From (100,
  // 100) to (300, 250) it is at (200, 175).
  void Drag(POINT from, POINT to) {
    qz::win::input::ButtonDown(Button::Left, from);
    qz::win::input::MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    qz::win::input::MoveTo(to);
    qz::win::input::ButtonUp(Button::Left, to);
  }

  std::wstring PathOf(const std::string& name) const { return qz::Utf8ToWide((dir / name).string()); }

  bool SaveAs(const std::wstring& path, int32_t format) {
    // Holds a pointer into `path`, which therefore has to live until the command returns.
    ScriblaSaveInfo info{format, 0, path.c_str(), 0, 0};
    return x.command(engine, kScriblaSave, reinterpret_cast<INT_PTR>(&info)) == 1;
  }

  qz::image::DecodedImage Decode(const std::wstring& path) {
    qz::image::DecodedImage img;
    EXPECT_EQ(qz::image::CodecStatus::Ok, qz::image::DecodeImageFile(qz::WideToUtf8(path), img));
    return img;
  }

  std::wstring Journal(bool clear = false) {
    // The buffer starts zeroed, so an empty journal reads as an empty string.
    std::vector<wchar_t> buf(4096);
    x.journal(buf.data(), static_cast<INT_PTR>(buf.size()), clear ? 1 : 0);
    return buf.data();
  }

  Exports x;
  HWND host = nullptr;
  HWND engine = nullptr;
  std::unique_ptr<Gdiplus::Bitmap> picture;
  RecordingTarget target;
  fs::path dir;
};

uint32_t PixelAt(const qz::image::DecodedImage& img, uint32_t px, uint32_t py) {
  // Pixels are stored row by row. The alpha byte is forced to opaque so that files without alpha
  // compare equal to the colour constants.
  return img.frames[0].pixels[py * img.width + px] | 0xFF000000u;
}

TEST_F(ScriblaTest, EmbedsAsChildOfItsHostAndRefusesBadArguments) {
  EXPECT_EQ(host, GetParent(engine));
  const RECT r{0, 0, 10, 10};
  EXPECT_EQ(nullptr, x.embed(nullptr, &r, 0));
  EXPECT_EQ(nullptr, x.embed(host, nullptr, 0));
  EXPECT_EQ(0, x.command(nullptr, kScriblaToolRectangle, 0));
  EXPECT_EQ(0, x.command(engine, kScriblaSave, 0));
  EXPECT_EQ(0, x.command(engine, kScriblaTextFace, 0));
  EXPECT_EQ(0, x.externFn(engine, kScriblaExternToolbarRect, 0));
}

TEST_F(ScriblaTest, JournalRecordsCommandsAndExterns) {
  // SetUp() has already sent a command and an extern, so the journal is emptied before the calls
  // under test.
  Journal(true);
  const int32_t setup[5] = {3, 1, 0, 0, 0};
  x.command(engine, kScriblaSetup2, 0);
  x.command(engine, kScriblaSetup1, reinterpret_cast<INT_PTR>(setup));
  x.command(engine, kScriblaColor, static_cast<INT_PTR>(0xFFFF0000u));
  x.externFn(engine, kScriblaExternModule, 1);
  // Each entry is C for a command or E for an extern, then its number and argument. The setup
  // array is written out by content, the colour in hex, and the module argument as a plain "p",
  // which keeps the text the same on every run.
  EXPECT_EQ(L"C2069:0 C2065:{3,1,0,0,0} C1282:FFFF0000 E4262:p", Journal(true));
  EXPECT_EQ(L"", Journal());
}

TEST_F(ScriblaTest, DragMakesASelectionWithItsNotifications) {
  Drag(POINT{100, 100}, POINT{300, 250});
  ASSERT_GE(target.notes.size(), 3u);
  EXPECT_EQ(kScriblaNotifyHideBars, target.notes.front().code);
  EXPECT_EQ(kScriblaNotifyReapplyTool, target.notes.back().code);
  // The last note asks for the tool again, so the final selection rectangle is the one before it.
  const Note& last = target.notes[target.notes.size() - 2];
  EXPECT_EQ(kScriblaNotifySelection, last.code);
  EXPECT_EQ(100, last.rect.left);
  EXPECT_EQ(100, last.rect.top);
  EXPECT_EQ(300, last.rect.right);
  EXPECT_EQ(250, last.rect.bottom);

  // Dragging inside with no tool moves it; the size stays.
  target.notes.clear();
  Drag(POINT{150, 150}, POINT{170, 160});
  ASSERT_FALSE(target.notes.empty());
  EXPECT_EQ(kScriblaNotifySelection, target.notes.back().code);
  // The drag went 20 right and 10 down: 100 becomes 120, the top 110 and the right edge 320.
  EXPECT_EQ(120, target.notes.back().rect.left);
  EXPECT_EQ(110, target.notes.back().rect.top);
  EXPECT_EQ(320, target.notes.back().rect.right);
}

TEST_F(ScriblaTest, ClicksKeysAndTheToolbarArea) {
  // There is no selection yet, which is why the right click reports the empty-menu code. The same
  // click inside a selection gives a different one below.
  qz::win::input::Click(POINT{50, 50}, Button::Right);
  ASSERT_FALSE(target.notes.empty());
  EXPECT_EQ(kScriblaNotifyMenuEmpty, target.notes.back().code);
  EXPECT_EQ(50, target.notes.back().rect.left);

  Drag(POINT{100, 100}, POINT{300, 250});
  target.notes.clear();
  qz::win::input::Click(POINT{120, 130}, Button::Right);
  qz::win::input::DoubleClick(POINT{150, 150});
  SetFocus(engine);
  qz::win::input::SetModifiers(false, true, false);
  qz::win::input::Press('C');
  // Released before Esc, which would otherwise arrive with the modifier still held.
  qz::win::input::SetModifiers(false, false, false);
  qz::win::input::Press(VK_ESCAPE);
  // One code for each of the four inputs, in their order: right click, double-click, C with the
  // modifier, Esc.
  EXPECT_EQ("8209 8208 8210 8213", target.Codes());

  // Over the toolbar's rectangle the engine ignores the mouse.
  const RECT bar{0, 400, 200, 430};
  x.externFn(engine, kScriblaExternToolbarRect, reinterpret_cast<INT_PTR>(&bar));
  target.notes.clear();
  qz::win::input::Click(POINT{20, 410});
  qz::win::input::Click(POINT{20, 410}, Button::Right);
  EXPECT_EQ("", target.Codes());
}

TEST_F(ScriblaTest, SavesEveryFormatAtTheSelectionsSize) {
  Drag(POINT{100, 100}, POINT{300, 250});
  const struct {
    int32_t format;
    const char* name;
  } cases[] = {{kScriblaSaveBmp, "a.bmp"}, {kScriblaSaveJpeg, "a.jpg"}, {kScriblaSavePng, "a.png"},
               {kScriblaSaveGif, "a.gif"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveAs(PathOf(c.name), c.format));
    const auto img = Decode(PathOf(c.name));
    // 300 - 100 = 200 wide and 250 - 100 = 150 high.
    EXPECT_EQ(200u, img.width);
    EXPECT_EQ(150u, img.height);
  }
  const auto bmp = Decode(PathOf("a.bmp"));
  // Pixel (10, 10) of the file is (110, 110) of the picture, in the left half. The exact colour is
  // checked in the BMP, as JPEG is lossy and GIF is limited to a palette.
  EXPECT_EQ(kLeftColour, PixelAt(bmp, 10, 10));

  // An unknown format or an unwritable path leaves no file.
  EXPECT_FALSE(SaveAs(PathOf("b.tif"), 7));
  EXPECT_FALSE(fs::exists(dir / "b.tif"));
  EXPECT_FALSE(SaveAs(PathOf("missing/b.png"), kScriblaSavePng));
  EXPECT_FALSE(fs::exists(dir / "missing" / "b.png"));
}

TEST_F(ScriblaTest, WithoutSelectionTheWholePictureIsSaved) {
  ASSERT_TRUE(SaveAs(PathOf("all.png"), kScriblaSavePng));
  const auto img = Decode(PathOf("all.png"));
  EXPECT_EQ(800u, img.width);
  EXPECT_EQ(600u, img.height);
  EXPECT_EQ(kLeftColour, PixelAt(img, 10, 10));
  EXPECT_EQ(kRightColour, PixelAt(img, 790, 10));
}

TEST_F(ScriblaTest, RectangleStrokeWithUndoAndRedoChangesWhatIsSaved) {
  Drag(POINT{100, 100}, POINT{300, 250});
  x.command(engine, kScriblaColor, static_cast<INT_PTR>(0xFFFF0000u));
  x.command(engine, kScriblaLineWidth, 4);
  x.command(engine, kScriblaToolChanging, 0);
  x.command(engine, kScriblaToolRectangle, 0);
  Drag(POINT{120, 120}, POINT{200, 200});
  // The stroke's left edge, in selection coordinates (20, 60).
  auto redAt = [&](const char* name) {
    EXPECT_TRUE(SaveAs(PathOf(name), kScriblaSaveBmp));
    const auto img = Decode(PathOf(name));
    // The stroke starts at x = 120, which is 20 from the selection's left edge at 100. Row 60 is y
    // = 160 in the picture, halfway down the side from 120 to 200 and so clear of the corners.
    return PixelAt(img, 20, 60);
  };
  EXPECT_EQ(0xFFFF0000u, redAt("drawn.bmp"));
  EXPECT_EQ(1, x.command(engine, kScriblaUndo, 0));
  EXPECT_EQ(kLeftColour, redAt("undone.bmp"));
  // The stroke was the only step to undo: making the selection does not count as one, and with
  // nothing left the command returns 0.
  EXPECT_EQ(0, x.command(engine, kScriblaUndo, 0));
  EXPECT_EQ(1, x.command(engine, kScriblaRedo, 0));
  EXPECT_EQ(0xFFFF0000u, redAt("redone.bmp"));
  EXPECT_EQ(0, x.command(engine, kScriblaRedo, 0));
  // A tool drag outside the selection draws nothing and changes nothing.
  target.notes.clear();
  // The selection spans (100, 100) to (300, 250), so this drag lies wholly outside it.
  Drag(POINT{500, 400}, POINT{600, 500});
  EXPECT_EQ("", target.Codes());
}

TEST_F(ScriblaTest, TextBoxTakesTypedCharactersUntilTheToolChanges) {
  Drag(POINT{100, 100}, POINT{300, 250});
  x.command(engine, kScriblaColor, static_cast<INT_PTR>(0xFF0000FFu));
  x.command(engine, kScriblaTextHeight, 30);
  x.command(engine, kScriblaToolText, 0);
  // Opens the text box at (10, 10) in selection coordinates, the corner from which the pixels are
  // counted below. The typed characters have nowhere to go before this click.
  qz::win::input::Click(POINT{110, 110});
  for (wchar_t ch : std::wstring(L"WWW")) qz::win::input::Char(ch);
  x.command(engine, kScriblaToolChanging, 1);
  qz::win::input::Char(L'X');  // the box is closed: ignored
  ASSERT_TRUE(SaveAs(PathOf("text.bmp"), kScriblaSaveBmp));
  const auto img = Decode(PathOf("text.bmp"));
  // Counts only pure blue, so blended pixels at the edges of the letters are left out. A lower
  // bound is used because the exact number depends on the font.
  int blue = 0;
  for (uint32_t py = 10; py < 45; ++py)
    for (uint32_t px = 10; px < 80; ++px)
      if ((PixelAt(img, px, py) & 0xFFFFFF) == 0x0000FF) ++blue;
  EXPECT_GT(blue, 30);
  // One undo removes the whole text.
  EXPECT_EQ(1, x.command(engine, kScriblaUndo, 0));
  // The three typed characters make a single step, so a second undo finds nothing.
  EXPECT_EQ(0, x.command(engine, kScriblaUndo, 0));
}

TEST_F(ScriblaTest, HostDestroyedInsideTheNotificationIsClean) {
  Drag(POINT{100, 100}, POINT{300, 250});
  // The double-click sends the finish code, and the target destroys the host while the engine is
  // still inside its own mouse handling. The engine's window goes with its parent.
  target.destroyOn = kScriblaNotifyFinish;
  qz::win::input::DoubleClick(POINT{150, 150});
  EXPECT_FALSE(IsWindow(host));
  EXPECT_FALSE(IsWindow(engine));
  // The handle no longer names a window, and the command has to answer 0 for it.
  EXPECT_EQ(0, x.command(engine, kScriblaUndo, 0));
}

TEST_F(ScriblaTest, HostDestroyedWhenTheSelectionStartsIsClean) {
  // The hide-bars code is the first one a drag sends, so the windows vanish when the selection has
  // barely begun. The input that follows has no engine to reach, which is why a single code is
  // recorded.
  target.destroyOn = kScriblaNotifyHideBars;
  qz::win::input::ButtonDown(Button::Left, POINT{100, 100});
  qz::win::input::MoveTo(POINT{200, 200});
  qz::win::input::ButtonUp(Button::Left, POINT{200, 200});
  EXPECT_FALSE(IsWindow(engine));
  EXPECT_EQ("8214", target.Codes());
}

}  // namespace
