// The state-image holder and the skin's colour and version answers.
#include "ui/SmartImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "draw/XDC.h"
#include "ui/UIColorize.h"
#include "win/OsVersion.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;

// All four are fully opaque. Grey is 0x80 in each channel, which matches the 128 / 255 painted
// into the strip.
constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF808080;

// A strip of two 20 x 10 frames: frame 0 red | green | blue with 5-pixel
// ends, frame 1 grey.
class SmartImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and test name keep the files apart when tests run at the same time.
    file_ = fs::temp_directory_path() / ("qz_smart_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 10);
    cairo_t* cr = cairo_create(s);
    const struct {
      int x, w;
      double r, g, b;
    } bands[] = {{0, 5, 1, 0, 0}, {5, 10, 0, 1, 0}, {15, 5, 0, 0, 1}, {20, 20, 128 / 255.0, 128 / 255.0, 128 / 255.0}};
    for (const auto& band : bands) {
      cairo_set_source_rgb(cr, band.r, band.g, band.b);
      cairo_rectangle(cr, band.x, 0, band.w, 10);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(s, file_.c_str()));
    cairo_surface_destroy(s);
    // The last argument is the number of frames: a strip 40 wide split in 2 gives frames of 20.
    ASSERT_NE(image_.SetXImage(qz::Utf8ToWide(file_.string()).c_str(), FALSE, FALSE, 2), nullptr);
  }
  void TearDown() override { fs::remove(file_); }

  // Draws `frame` into {0, 0, width, 10} of a white canvas 80 wide.
  xImage Draw(int frame, int width, float opacity = 1.0f, BOOL* result = nullptr) {
    xImage canvas(80, 10);
    xDC dc(&canvas);
    const BOOL ok = image_.DrawImage(&dc, xRect(0, 0, width, 10), frame, opacity);
    if (result) *result = ok;
    return canvas;
  }

  fs::path file_;
  CSmartImage image_;
};

TEST_F(SmartImageTest, FramesSplitTheStripAndStretchWhole) {
  EXPECT_EQ(image_.GetFrameWidth(), 20);
  EXPECT_EQ(image_.GetFrameHeight(), 10);
  xImage canvas = Draw(0, 60);  // mode 0: scaled by 3
  // At a scale of 3, x = 10 falls on source column 3 (red), x = 30 on 10 (green) and x = 50 on 16
  // (blue).
  EXPECT_EQ(canvas.GetPixel(10, 5), kRed);
  EXPECT_EQ(canvas.GetPixel(30, 5), kGreen);
  EXPECT_EQ(canvas.GetPixel(50, 5), kBlue);
  EXPECT_EQ(canvas.GetPixel(70, 5), 0xFFFFFFFFu);  // nothing outside the rectangle
  // The left end of frame 0 is red, so grey here shows that the second half of the strip was used.
  EXPECT_EQ(Draw(1, 60).GetPixel(2, 5), kGrey);
}

TEST_F(SmartImageTest, ThreeSliceKeepsTheEndsAndStretchesTheMiddle) {
  image_.SetDrawSettings(1, 5, 5);
  xImage canvas = Draw(0, 60);
  EXPECT_EQ(canvas.GetPixel(4, 5), kRed);
  // Scaled whole, x = 6 would come from source column 2. With ends of 5 kept, the middle already
  // covers x from 5 up to 55.
  EXPECT_EQ(canvas.GetPixel(6, 5), kGreen);   // would still be red scaled whole
  EXPECT_EQ(canvas.GetPixel(53, 5), kGreen);
  EXPECT_EQ(canvas.GetPixel(56, 5), kBlue);
  // Narrower than both ends: each end takes half.
  canvas = Draw(0, 6);
  EXPECT_EQ(canvas.GetPixel(1, 5), kRed);
  EXPECT_EQ(canvas.GetPixel(4, 5), kBlue);
}

TEST_F(SmartImageTest, AFramePastTheStripOrNoImageDrawsNothing) {
  BOOL ok = TRUE;
  // Valid frames are 0 and 1, so 2 is the first one past the end and -1 lies before the start. The
  // canvas must stay white for both.
  for (int frame : {2, -1}) {
    xImage canvas = Draw(frame, 60, 1.0f, &ok);
    EXPECT_FALSE(ok) << frame;
    EXPECT_EQ(canvas.GetPixel(10, 5), 0xFFFFFFFFu) << frame;
  }
  CSmartImage missing;
  EXPECT_EQ(missing.SetXImage(L"/no/such/image.png", FALSE, FALSE, 2), nullptr);
  xImage canvas(10, 10);
  xDC dc(&canvas);
  EXPECT_FALSE(missing.DrawImage(&dc, xRect(0, 0, 10, 10), 0));
  // After a failed load the frame width is 0, not a leftover or a division error.
  EXPECT_EQ(missing.GetFrameWidth(), 0);
}

TEST_F(SmartImageTest, OpacityBlendsTheFrameOverWhatIsThere) {
  const ARGB half = Draw(0, 20, 0.5f).GetPixel(2, 5);
  // Red over white leaves the red channel at 255 for any opacity. Green falls from 255 to about
  // half, and the tolerance of 2 allows for rounding.
  EXPECT_EQ(half >> 16 & 0xFF, 0xFFu);
  EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 128, 2);
  EXPECT_EQ(Draw(0, 20, 0.0f).GetPixel(2, 5), 0xFFFFFFFFu);
}

TEST(UIColorizeTest, ColoursPassUnchangedUnlessTheSkinTints) {
  EXPECT_EQ(UIColorize(0xE7DABF), 0xE7DABFu);
  qz::ui::SetColorizer([](COLORREF c) { return c ^ 0xFF; });
  // The test tint flips the low byte alone: BF ^ FF = 40.
  EXPECT_EQ(UIColorize(0xE7DABF), 0xE7DA40u);
  // The colorizer is global, so it is reset here; the next line confirms that colours pass through
  // unchanged again.
  qz::ui::SetColorizer(nullptr);
  EXPECT_EQ(UIColorize(0xD9E7EE), 0xD9E7EEu);
}

TEST(UIColorizeTest, VistaOrLaterFollowsTheLayersVersion) {
  EXPECT_TRUE(IsWindowsVistaOrLater());
  qz::os::SetVersion(5, 1, 2600);
  EXPECT_FALSE(IsWindowsVistaOrLater());
  // 6.0 is the lowest version that counts as Vista or later, so it is tested right at the
  // boundary.
  qz::os::SetVersion(6, 0, 6000);
  EXPECT_TRUE(IsWindowsVistaOrLater());
  // The version override is global too and would otherwise stay in force for later tests in the
  // same process.
  qz::os::ResetVersion();
}

}  // namespace
