// The flash button: images by state, flashing on the timer with its
// count, clicks, render objects and the class skin's images.
#include <gtest/gtest.h>

#include "PromoTestSupport.h"
#include "draw/DrawLog.h"
#include "promo/FlashButton.h"
#include "ui/UISkinHelper.h"
#include "win/Input.h"

namespace {

using promotest::Exec;
using qz::draw::DrawLog;
using qz::draw::DrawOp;

// Theme images of distinct widths stand for the three states.
constexpr LPCWSTR kNormal = L"FlashButton\\normal.png";  // 32
constexpr LPCWSTR kPushed = L"common\\button.png";       // 240
constexpr LPCWSTR kFlash = L"ScreenCapture\\dot.png";    // 10

class FlashButtonTest : public promotest::PromoTest {
 protected:
  void SetUp() override {
    promotest::PromoTest::SetUp();
    CUISkinHelper::Flush();
  }
  void TearDown() override {
    qz::ui::SetSysComponentLib(nullptr);
    promotest::PromoTest::TearDown();
    CUISkinHelper::Flush();
  }
  CFlashButton* MakeButton(bool withImages = true) {
    button = Make<CFlashButton>(L"FlashButton", 20, 20, 40, 30);
    if (withImages) {
      button->SetProperty2(396, _variant_t(kNormal));
      button->SetProperty2(441, _variant_t(kPushed));
      button->SetProperty2(634, _variant_t(kFlash));
    }
    return button;
  }
  // Paints the button once; the width of the image it showed (0: none).
  int Paint() {
    DrawLog::Start();
    InvalidateRect(button->GetHWND(), nullptr, FALSE);
    UpdateWindow(button->GetHWND());
    DrawLog::Stop();
    const auto images = DrawLog::Entries(DrawOp::Image);
    return images.empty() ? 0 : images.back().imageWidth;
  }
  // Advances the clock by one interval; the width of the image painted
  // then (0: nothing was painted).
  int Tick(int ms = 500) {
    DrawLog::Start();
    qz::win::RunFor(ms);
    DrawLog::Stop();
    const auto images = DrawLog::Entries(DrawOp::Image);
    return images.empty() ? 0 : images.back().imageWidth;
  }

  promotest::ThemeScope theme;
  CFlashButton* button = nullptr;
};

TEST_F(FlashButtonTest, PropertiesReadBackAndABadIntervalKeepsTheDefault) {
  MakeButton();
  auto get = [&](LONG id) {
    _variant_t v;
    EXPECT_EQ(S_OK, button->GetProperty2(id, &v));
    return v;
  };
  EXPECT_EQ(VT_INT, get(632).vt);
  EXPECT_EQ(500, get(632).intVal);
  for (LONG bad : {0L, -20L}) {
    button->SetProperty2(632, _variant_t(bad));
    EXPECT_EQ(500, get(632).intVal) << bad;
  }
  EXPECT_EQ(-1, get(633).intVal);
  EXPECT_STREQ(kPushed, get(441).bstrVal);
  // Anything but text clears the path.
  button->SetProperty2(441, _variant_t(5L));
  EXPECT_STREQ(L"", get(441).bstrVal);
}

TEST_F(FlashButtonTest, FlashesCountTimesAndRestsOnTheNormalImage) {
  MakeButton();
  EXPECT_EQ(32, Paint());  // a fresh button shows the normal image
  button->SetProperty2(633, _variant_t(3L));
  ASSERT_EQ(S_OK, Exec(button, 725, nullptr));
  std::vector<int> shown;
  for (int i = 0; i < 8; ++i) shown.push_back(Tick());
  EXPECT_EQ((std::vector<int>{10, 32, 10, 32, 10, 32, 0, 0}), shown);
  EXPECT_EQ(0, button->FlashCounter());
}

TEST_F(FlashButtonTest, OnePaintCountsOnceAndExtraNormalPaintsCount) {
  MakeButton();
  button->SetProperty2(633, _variant_t(5L));
  Paint();
  EXPECT_EQ(1, button->FlashCounter());
  Paint();
  EXPECT_EQ(2, button->FlashCounter());
  // 726 resets the counter; the count 0 refuses to start.
  Exec(button, 726, nullptr);
  EXPECT_EQ(0, button->FlashCounter());
  button->SetProperty2(633, _variant_t(0L));
  Exec(button, 725, nullptr);
  qz::win::PumpMessages();
  EXPECT_EQ(0, Tick());
  EXPECT_EQ(0, button->FlashCounter());
}

TEST_F(FlashButtonTest, StopShowsTheNormalImageAndAStartAfterwardsFlashesAgain) {
  MakeButton();
  Exec(button, 725, nullptr);
  EXPECT_EQ(10, Tick());
  Exec(button, 726, nullptr);
  EXPECT_EQ(32, Paint());
  qz::win::PumpMessages();
  EXPECT_EQ(0, Tick());
  Exec(button, 725, nullptr);
  EXPECT_EQ(10, Tick());
}

TEST_F(FlashButtonTest, PressAndReleaseSendOneCommandAndLeavingCancels) {
  using qz::win::input::Button;
  MakeButton();
  const HWND hwnd = button->GetHWND();
  const POINT inside{25, 25};  // the button's (5, 5) on screen
  qz::win::input::ButtonDown(Button::Left, inside);
  EXPECT_EQ(240, Paint());
  // Pressed shows the pushed image in both phases.
  Exec(button, 725, nullptr);
  EXPECT_EQ(240, Tick());
  Exec(button, 726, nullptr);
  qz::win::input::ButtonUp(Button::Left, inside);
  auto commands = parent->Of(WM_COMMAND);
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(reinterpret_cast<LPARAM>(hwnd), commands[0].lParam);

  qz::win::input::ButtonDown(Button::Left, inside);
  qz::win::input::MoveTo(POINT{300, 300});
  qz::win::input::ButtonUp(Button::Left, POINT{300, 300});
  EXPECT_EQ(1u, parent->Of(WM_COMMAND).size());
  EXPECT_EQ(32, Paint());
}

TEST_F(FlashButtonTest, WithoutImagesTheClassSkinServesAndPushedFallsBackToNormal) {
  MakeButton(false);
  EXPECT_EQ(32, Paint());
  Mouse(button->GetHWND(), WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(32, Paint());  // the skin's pushed image, also 32 wide
  Mouse(button->GetHWND(), WM_LBUTTONUP, 5, 5);

  // Only a normal image set: the pushed state shows it.
  button->SetProperty2(396, _variant_t(kFlash));
  Mouse(button->GetHWND(), WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(10, Paint());
}

TEST_F(FlashButtonTest, RenderObjectsDrawMissingImagesAndDoNotCount) {
  MakeButton(false);
  button->SetProperty2(633, _variant_t(2L));
  // A render child named with the default render name.
  auto* child = uitest::New<promotest::RecordingRender>(L"Render");
  child->InternalSetID(L"ID_FLASHBUTTON_BACKGROUND_IMAGE_RENDER");
  button->AddChildComponent(child);
  EXPECT_EQ(0, Paint());
  ASSERT_FALSE(child->calls.empty());
  EXPECT_EQ(0, child->calls.back().state);
  EXPECT_EQ(40, child->calls.back().rect.right);
  EXPECT_EQ(0, button->FlashCounter());
  button->RemoveChildComponent(child);
  child->Release();

  // The system library, asked by class and name when no child has it.
  auto* lib = new promotest::FakeSysLib;
  lib->AddRef();
  lib->className = L"FlashButton";
  lib->name = L"ID_FLASHBUTTON_BACKGROUND_IMAGE_RENDER";
  qz::ui::SetSysComponentLib(lib);
  Mouse(button->GetHWND(), WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(0, Paint());
  ASSERT_NE(nullptr, lib->render);
  EXPECT_EQ(1, lib->render->calls.back().state);
  lib->Release();
}

}  // namespace
