// The progress bar's command 421, and the two integer properties the
// file-transfer rows set: 577 (a control's top) and a button's 314.
#include "ControlTestSupport.h"
#include "ui/Button.h"
#include "ui/ProgressBar.h"
#include "ui/XParam.h"

namespace {

class ProgressBarTest : public uitest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Top();
  }
  static HRESULT SetPos(IUIComponent* c, const VARIANT& pos) {
    uitest::Bag bag;
    bag.Set(L"Pos", pos);
    return c->Execute(UI_CMD_PROGRESS_SETPOS, bag);
  }
};

TEST_F(ProgressBarTest, PositionComesFromPosClampedAndPaints) {
  auto* bar = Make<CUIProgressBar>(qz::ui::kClassProgressBar, L"progress_view", {10, 10, 110, 20});
  ASSERT_NE(bar, nullptr);
  const struct {
    LONG pos;
    LONG expected;
  } cases[] = {{75, 75}, {0, 0}, {100, 100}, {250, 100}, {-5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(S_OK, SetPos(bar, _variant_t(c.pos))) << c.pos;
    EXPECT_EQ(bar->GetPos(), c.expected) << c.pos;
  }
  ASSERT_EQ(S_OK, SetPos(bar, _variant_t(75L)));
  EXPECT_EQ(bar->FilledWidth(100), 75);
  uitest::Bag empty;
  EXPECT_EQ(bar->Execute(UI_CMD_PROGRESS_SETPOS, empty), E_QZ_INVALIDARG);
  EXPECT_EQ(bar->Execute(UI_CMD_PROGRESS_SETPOS, nullptr), E_QZ_INVALIDARG);
  EXPECT_EQ(bar->GetPos(), 75);
  // The bar's colour to 75 px, the track's beyond.
  RedrawWindow(top->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_NE(PixelOf(bar->GetHWND(), 10, 5), PixelOf(bar->GetHWND(), 90, 5));
  EXPECT_EQ(PixelOf(bar->GetHWND(), 10, 5), PixelOf(bar->GetHWND(), 70, 5));
}

TEST_F(ProgressBarTest, PropertyYPosMovesTheTopAndAButtonKeepsItsValue) {
  auto* line = Make(qz::ui::kClassStaticText, L"bottom_line", {0, 10, 100, 11});
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(S_OK, line->UIProperty()->SetProperty(L"YPos", _variant_t(59L)));
  _variant_t topValue;
  ASSERT_EQ(S_OK, line->UIProperty()->GetProperty(L"Top", &topValue));
  EXPECT_EQ(static_cast<LONG>(topValue), 59);
  RECT r{};
  GetWindowRect(line->GetHWND(), &r);
  EXPECT_EQ(r.top, 100 + 59);

  auto* button = Make<CUIButton>(qz::ui::kClassButton, L"left_btn", {0, 20, 60, 40});
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(S_OK, button->SetProperty(L"ButtonValue", _variant_t(120L)));
  EXPECT_EQ(button->ButtonValue(), 120);
  _variant_t back;
  ASSERT_EQ(S_OK, button->GetProperty(L"ButtonValue", &back));
  EXPECT_EQ(static_cast<LONG>(back), 120);
  EXPECT_EQ(qz::ui::GetGlobalPropertyId(L"YPos"), 577);
  EXPECT_EQ(qz::ui::GetGlobalPropertyId(L"ButtonValue"), 314);
  EXPECT_EQ(qz::ui::GetGlobalPropertyId(L"IconSize"), 265);
}

}  // namespace
