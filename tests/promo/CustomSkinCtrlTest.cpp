// The custom skin-image picker: the mean colour and edge blend of the
// picture, command 815's set-up and its failures, resizing and moving by
// the mouse, and the JPEG handed to the owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PromoTestSupport.h"
#include "host/StandInHost.h"
#include "promo/CustomSkinCtrl.h"
#include "win/GdiPlusGraphics.h"
#include "win/PathMap.h"
#include "win/Screen.h"
#include "win/Utf.h"

namespace {

using promotest::Exec;
namespace fs = std::filesystem;

// The monitor and the picker both take this size, so the picker fills the screen and the expected
// rectangles can be worked out from these two numbers.
constexpr int kCx = 1000;
constexpr int kCy = 700;

// Writes a PNG of `w` x `h`: columns before `split` in `left`, the rest in
// `right`. Returns its path.
std::wstring WritePicture(const fs::path& file, int w, int h, Gdiplus::ARGB left, Gdiplus::ARGB right, int split) {
  // The two colours meet at column `split`. With a split of 0 no column lies before it, so the
  // whole picture gets the right colour.
  Gdiplus::Bitmap bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(x < split ? left : right));
  // GDI+ wants two calls: the first gives the number of encoders and the bytes needed, the second
  // fills the block. The size also covers the strings the entries point to, hence a byte buffer
  // and not an array of ImageCodecInfo.
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<uint8_t> block(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i)
    if (wcscmp(codecs[i].MimeType, L"image/png") == 0)
      bitmap.Save(qz::Utf8ToWide(file.string()).c_str(), &codecs[i].Clsid);
  return qz::Utf8ToWide(file.string());
}

class CustomSkinCtrlTest : public promotest::PromoTest {
 protected:
  // The base set-up runs first because the lines after it use `parent`.
  void SetUp() override {
    promotest::PromoTest::SetUp();
    ASSERT_EQ(S_OK, stand.Status());
    // Centring is checked against this one primary monitor. A 400 by 300 window on 1000 by 700 has
    // to start at (300, 200).
    qz::win::SetMonitors({qz::win::Monitor{RECT{0, 0, kCx, kCy}, RECT{0, 0, 0, 0}, true}});
    // The user name has to turn up in the output path, which the set-up test searches for it.
    stand.Model().SetCurrentUser(L"alice");
    parent->watched = {CCustomSkinCtrl::kMsgRectChanged, CCustomSkinCtrl::kMsgImageReady, WM_CLOSE};
    frame = uitest::New<uitest::RecordingComponent>(L"Frame");
    uitest::Bag bag;
    // The frame's size, 400 by 300, becomes the size of the picker's window rectangle; its
    // position (100, 100) does not carry over.
    bag.Rect(100, 100, 400, 300).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    ASSERT_EQ(S_OK, frame->CreateComponent(bag));
    dir = fs::path(stand.Root()) / "pictures";
    fs::create_directories(dir);
  }
  void TearDown() override {
    frame->DestroyComponent();
    frame->Release();
    promotest::PromoTest::TearDown();
    // Replaces the 1000 by 700 monitor with an empty list, so the setting doesn't reach later
    // tests.
    qz::win::SetMonitors({});
  }
  CCustomSkinCtrl* MakePicker() {
    picker = promotest::CreateByName<CCustomSkinCtrl>(L"CustomSkinCtrl");
    owned.push_back(picker);
    uitest::Bag bag;
    bag.Rect(0, 0, kCx, kCy).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    EXPECT_EQ(S_OK, picker->CreateComponent(bag));
    return picker;
  }
  // Runs command 815. Window handles travel as 64-bit integers inside variants, and a null handle
  // arrives as 0, which the failure cases use.
  HRESULT Init(const std::wstring& file, HWND frameWnd, HWND parentWnd) {
    uitest::Bag bag;
    bag.Set(L"FilePath", _variant_t(file.c_str()))
        .Set(L"FrameHWND", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(frameWnd))))
        .Set(L"ParentHWND", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(parentWnd))));
    return Exec(picker, 815, bag);
  }
  HRESULT InitDefault() {
    return Init(WritePicture(dir / "sky.png", 300, 200, 0xFF3366AAu, 0xFF3366AAu, 0), frame->GetHWND(), parent->hwnd);
  }
  // One press, one move and one release. The single move carries the whole distance, so a handler
  // that only reacted to later moves would show no change. The picker sits at (0, 0), so client
  // and screen points agree.
  void Drag(POINT from, POINT to) {
    const HWND hwnd = picker->GetHWND();
    Mouse(hwnd, WM_LBUTTONDOWN, from.x, from.y);
    Mouse(hwnd, WM_MOUSEMOVE, to.x, to.y);
    Mouse(hwnd, WM_LBUTTONUP, to.x, to.y);
  }
  // Presses the picker's child button `id`.
  void Press(LPCWSTR id) {
    // A recording component with the wanted ID plays the button. Its parent is the picker, so the
    // command it notifies ends up there. It is destroyed and released at once, so that a second
    // press starts without a leftover child.
    auto* button = uitest::New<uitest::RecordingComponent>(L"Button");
    uitest::Bag bag;
    bag.Rect(0, 0, 10, 10).Parent(picker).Set(L"ID", _variant_t(id));
    ASSERT_EQ(S_OK, button->CreateComponent(bag));
    button->NotifyCommand(0);
    button->DestroyComponent();
    button->Release();
  }

  qz::host::StandInHost stand;
  uitest::RecordingComponent* frame = nullptr;
  CCustomSkinCtrl* picker = nullptr;
  fs::path dir;
};

TEST_F(CustomSkinCtrlTest, MeanOfTheRightEdgeAndBandsOfATenthOfTheSize) {
  // Columns 0..14 black, 15..24 white: the mean takes the white ones only.
  Gdiplus::Bitmap bitmap(25, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 25; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(x < 15 ? 0xFF000000u : 0xFFFFFFFFu));
  const Gdiplus::ARGB mean = CCustomSkinCtrl::MeanOfRightEdge(bitmap);
  EXPECT_EQ(0xFFFFFFFFu, mean);
  // The bands are 25 / 10 = 2 columns and 30 / 10 = 3 rows. On the left the weight t of the blend
  // colour falls from 1 at column 0 to 1/2 at column 1. On the right it rises from 0 at column 23
  // to 1/2 at column 24, so the last column is never fully covered.
  CCustomSkinCtrl::BlendEdges(bitmap, 0xFF808080u);
  Gdiplus::Color c;
  struct Case {
    int x, y;
    BYTE red;
  } cases[] = {
      {23, 10, 0xFF},  // right band, t = 0
      {24, 10, 0xBF},  // t = 1/2: 255 / 2 + 128 / 2
      {0, 10, 0x80},   // left band, t = 1
      {1, 10, 0x40},   // t = 1/2 of black
      {2, 10, 0x00},   // outside the bands (30 / 10 = 3 rows top and bottom)
      {10, 0, 0x80},   // top band, t = 1
      {10, 3, 0x00},
  };
  for (const Case& k : cases) {
    bitmap.GetPixel(k.x, k.y, &c);
    // A tolerance of 1 lets the blend round either way: 255 / 2 + 128 / 2 is 191.5. Red alone is
    // enough, as all the colours are greys.
    EXPECT_NEAR(k.red, c.GetRed(), 1) << k.x << "," << k.y;
  }
}

TEST_F(CustomSkinCtrlTest, SetUpPlacesTheRectanglesAndTellsTheOwner) {
  MakePicker();
  ASSERT_EQ(S_OK, InitDefault());
  EXPECT_TRUE(picker->Initialised());
  // The image rectangle comes from the picker's size, here 940 by 591 at (30, 54). The 300 by 200
  // picture is stretched to it, so the aspect is 591 / 940 and not 200 / 300.
  const SkinRect image = picker->ImageRect();
  EXPECT_EQ(30, image.x);
  EXPECT_EQ(54, image.y);
  EXPECT_EQ(kCx - 60, image.w);
  EXPECT_EQ(kCy - 109, image.h);
  const SkinRect window = picker->WindowRect();
  EXPECT_EQ((kCx - 400) / 2, window.x);
  EXPECT_EQ((kCy - 300) / 2, window.y);
  EXPECT_EQ(400, window.w);
  EXPECT_EQ(image.Right() - 2, picker->Handle(2).x);
  // Handles are placed 2 pixels before the point they mark: 30 + 940 / 2 - 2 = 498.
  EXPECT_EQ(image.x + image.w / 2 - 2, picker->Handle(4).x);
  EXPECT_FLOAT_EQ(static_cast<float>(image.h) / image.w, picker->Aspect());
  // The output takes the source's name with the extension changed, sky.png to sky.jpg.
  const std::wstring out = picker->OutputPath().GetString();
  EXPECT_NE(std::wstring::npos, out.find(L"alice"));
  EXPECT_EQ(L"sky.jpg", out.substr(out.find_last_of(L"\\/") + 1));
  qz::win::PumpMessages();
  const auto posted = parent->Of(CCustomSkinCtrl::kMsgRectChanged);
  ASSERT_EQ(1u, posted.size());
  EXPECT_EQ(1u, posted[0].wParam);
  // The rectangle is read through the pointer after the message was handled, so it must point at
  // storage that outlives the posting call.
  EXPECT_EQ(window.w, reinterpret_cast<const SkinRect*>(posted[0].lParam)->w);
}

TEST_F(CustomSkinCtrlTest, SetUpFailuresLeaveItUninitialised) {
  MakePicker();
  const std::wstring good = WritePicture(dir / "sky.png", 40, 40, 0xFF000000u, 0xFF000000u, 0);
  const fs::path text = dir / "notapicture.png";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // picker reads it. The .png name alone must not make it a picture.
  std::ofstream(text) << "not a picture";
  struct Case {
    std::wstring file;
    HWND frameWnd;
    HWND parentWnd;
  } cases[] = {
      {L"", frame->GetHWND(), parent->hwnd},
      {qz::Utf8ToWide((dir / "c:sky.png").string()), frame->GetHWND(), parent->hwnd},
      {qz::Utf8ToWide((dir / "missing.png").string()), frame->GetHWND(), parent->hwnd},
      {qz::Utf8ToWide(text.string()), frame->GetHWND(), parent->hwnd},
      {good, nullptr, parent->hwnd},
      {good, parent->hwnd, parent->hwnd},  // a window without a component
      {good, frame->GetHWND(), nullptr},
  };
  // The cases all use one picker, and the good call after the loop must still succeed: a failed
  // set-up may leave nothing behind that blocks the next.
  for (const Case& c : cases) {
    EXPECT_EQ(E_FAIL, Init(c.file, c.frameWnd, c.parentWnd));
    EXPECT_FALSE(picker->Initialised());
  }
  EXPECT_EQ(S_OK, Init(good, frame->GetHWND(), parent->hwnd));
  // A name is cut at the last separator of either kind; no extension is fine.
  EXPECT_EQ(CString(L"sky"), CCustomSkinCtrl::OutputName(L"C:\\pics/sky"));
  // The folder must be cut off before the extension, or the dot in "a.b" could be taken for the
  // start of one.
  EXPECT_EQ(CString(L"sky"), CCustomSkinCtrl::OutputName(L"/pics\\a.b\\sky.png"));
}

TEST_F(CustomSkinCtrlTest, HandlesResizeAndTheImageAndWindowMove) {
  MakePicker();
  ASSERT_EQ(S_OK, InitDefault());
  // Make room on the left first: shrink by the left edge (aspect changes).
  SkinRect before = picker->ImageRect();
  // The left edge goes from 30 to 130, so the width falls from 940 to 840 while the height stays
  // 591.
  Drag(POINT{before.x, before.y + before.h / 2}, POINT{before.x + 100, before.y + before.h / 2});
  SkinRect r = picker->ImageRect();
  EXPECT_EQ(before.x + 100, r.x);
  EXPECT_EQ(before.w - 100, r.w);
  EXPECT_FLOAT_EQ(static_cast<float>(r.h) / r.w, picker->Aspect());

  // The top-left corner outward by 40: 40 wider, aspect and bottom kept.
  before = r;
  // Taken before the drag, since the corner has to keep this value: 591 / 840 times the new width
  // 880 gives 619 after truncation.
  const float aspect = picker->Aspect();
  Drag(POINT{before.x, before.y}, POINT{before.x - 40, before.y});
  r = picker->ImageRect();
  EXPECT_EQ(before.w + 40, r.w);
  EXPECT_EQ(before.Bottom(), r.Bottom());
  EXPECT_EQ(static_cast<int>(aspect * r.w), r.h);

  // The top edge: only the height, and a new aspect.
  before = r;
  Drag(POINT{before.x + before.w / 2, before.y}, POINT{before.x + before.w / 2, before.y + 30});
  r = picker->ImageRect();
  EXPECT_EQ(before.h - 30, r.h);
  EXPECT_EQ(before.w, r.w);
  EXPECT_FLOAT_EQ(static_cast<float>(r.h) / r.w, picker->Aspect());

  // Below 50 pixels wide is refused.
  before = r;
  // This would leave a width of 20. The rectangle keeps its old width; it is not clamped to 50.
  Drag(POINT{before.Right(), before.y + before.h / 2}, POINT{before.x + 20, before.y + before.h / 2});
  EXPECT_EQ(before.w, picker->ImageRect().w);

  // Moving the window rectangle tells the owner at the start and the end.
  qz::win::PumpMessages();
  // Drops what set-up and the resizing posted, so the count of two below belongs to this drag
  // alone.
  parent->received.clear();
  const SkinRect w = picker->WindowRect();
  // The point lies inside the image as well as the window rectangle, and the window rectangle has
  // to win the press.
  Drag(POINT{w.x + 5, w.y + 5}, POINT{w.x + 25, w.y + 15});
  EXPECT_EQ(w.x + 20, picker->WindowRect().x);
  EXPECT_EQ(w.y + 10, picker->WindowRect().y);
  qz::win::PumpMessages();
  const auto posted = parent->Of(CCustomSkinCtrl::kMsgRectChanged);
  ASSERT_EQ(2u, posted.size());
  EXPECT_EQ(0u, posted[0].wParam);
  EXPECT_EQ(1u, posted[1].wParam);
  EXPECT_EQ(CCustomSkinCtrl::kNone, picker->Mode());
}

TEST_F(CustomSkinCtrlTest, OkWritesTheRegionFromTheWindowAndCancelCloses) {
  MakePicker();
  ASSERT_EQ(S_OK, InitDefault());
  // The window rectangle 80 pixels short of the image's right edge.
  const SkinRect w = picker->WindowRect();
  const int target = picker->ImageRect().Right() - 80;
  Drag(POINT{w.x + 5, w.y + 5}, POINT{target + 5, w.y + 5});
  ASSERT_EQ(target, picker->WindowRect().x);

  int width = 0, height = 0;
  std::wstring written;
  // The file has to be opened inside the hook, because the picker deletes it once the message
  // returns. GDI+ keeps a file open while its Bitmap lives, so the unique_ptr frees the bitmap
  // before the hook ends.
  parent->hook = [&](UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
    if (msg != CCustomSkinCtrl::kMsgImageReady) return 0;
    written = *reinterpret_cast<LPCWSTR*>(lParam);
    std::unique_ptr<Gdiplus::Bitmap> jpeg(Gdiplus::Bitmap::FromFile(written.c_str()));
    width = static_cast<int>(jpeg->GetWidth());
    height = static_cast<int>(jpeg->GetHeight());
    return 0;
  };
  Press(L"ID_BUTTON_PROMPT_OK");
  // Read without pumping first, so the message must be sent and not posted. The width is the 80
  // pixels of image to the right of the window's left edge plus 100, not the window's 400. The
  // height runs down to the bottom of the image.
  EXPECT_EQ(180, width);
  EXPECT_EQ(picker->ImageRect().Bottom() - picker->WindowRect().y, height);
  std::string real;
  // The picker reports a Windows-style path, which must be mapped to the real one before the file
  // system can be asked.
  ASSERT_TRUE(qz::paths::MapPath(written.c_str(), real));
  EXPECT_FALSE(fs::exists(real));  // deleted once the owner had it
  qz::win::PumpMessages();
  // Pumped first, so that a posted close would have been seen: OK must not close the owner.
  EXPECT_TRUE(parent->Of(WM_CLOSE).empty());

  Press(L"ID_BUTTON_PROMPT_CANCEL");
  qz::win::PumpMessages();
  EXPECT_EQ(1u, parent->Of(WM_CLOSE).size());
  EXPECT_EQ(1u, parent->Of(CCustomSkinCtrl::kMsgImageReady).size());
}

}  // namespace
