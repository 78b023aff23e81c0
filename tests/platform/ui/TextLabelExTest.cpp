// The windowless link label: its size and text by id, the kept values, the
// click it tells its parent of, and that it never hides its host window.
#include "ui/TextLabelEx.h"

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "ui/UIHelper.h"

namespace {

// Runs the windowless link label inside a real popup host. SetUp creates the host first and then
// has CUIHelper build the label as its child. The tests write values through the property
// interface, send mouse messages to the host's window, and read the outcome from the label or from
// the events the host recorded. TearDown releases the label before it destroys the host.
class TextLabelExTest : public uitest::UITest {
 protected:
  void SetUp() override {
    uitest::UITest::SetUp();
    host = uitest::New<uitest::RecordingComponent>(L"Host");
    uitest::Bag bag;
    bag.Rect(50, 50, 300, 40).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    ASSERT_EQ(S_OK, host->CreateComponent(bag));
    uitest::Bag labelBag;
    labelBag.Set(L"ID", _variant_t(L"ID_LINK"));
    IUIComponent* made = nullptr;
    ASSERT_EQ(S_OK, CUIHelper::CreateComponent(L"TextLabelEx", labelBag, host, &made));
    label = dynamic_cast<CUITextLabelEx*>(made);
    ASSERT_NE(nullptr, label);
    props = dynamic_cast<IUIProperty*>(made);
  }
  void TearDown() override {
    // A failed assertion in SetUp can leave no label, so it is checked before the release.
    if (label) label->Release();
    host->DestroyComponent();
    host->Release();
    uitest::UITest::TearDown();
  }
  void Set(LONG id, const _variant_t& v) { EXPECT_EQ(S_OK, props->SetProperty2_GlobalPropID(id, v)); }
  // The label has no window of its own, so the coordinates are client coordinates of the host.
  LRESULT Mouse(UINT msg, int x, int y) { return SendMessageW(host->GetHWND(), msg, 0, MAKELPARAM(x, y)); }

  uitest::RecordingComponent* host = nullptr;
  CUITextLabelEx* label = nullptr;
  IUIProperty* props = nullptr;
};

TEST_F(TextLabelExTest, SizeTextAndKeptValuesComeById) {
  Set(342, _variant_t(200L));
  Set(222, _variant_t(40L));
  Set(78, _variant_t(L"Spring sale"));
  Set(863, _variant_t(false));
  Set(253, _variant_t(static_cast<SHORT>(-1)));
  RECT r{};
  label->UIGetRect(&r);
  EXPECT_EQ(200, r.right - r.left);
  EXPECT_EQ(40, r.bottom - r.top);
  EXPECT_EQ(L"Spring sale", label->Text());
  EXPECT_EQ(-1, label->Kept(253));
  EXPECT_EQ(0, label->Kept(863));
  EXPECT_NE(S_OK, props->SetProperty2_GlobalPropID(342, _variant_t(L"wide")));
}

TEST_F(TextLabelExTest, APressAndReleaseInsideTellsTheParentAndTheHostStaysHit) {
  Set(342, _variant_t(100L));
  Set(222, _variant_t(40L));
  const int before = host->Count(WM_COMMAND);
  Mouse(WM_LBUTTONDOWN, 10, 10);
  // The release lands two pixels away from the press but still inside the 100 x 40 label, so it
  // counts as a click.
  Mouse(WM_LBUTTONUP, 12, 10);
  EXPECT_EQ(before + 1, host->Count(WM_COMMAND));
  // Released outside: no click.
  Mouse(WM_LBUTTONDOWN, 10, 10);
  // x = 250 is past the label's width of 100 but within the host's 300, so the host still receives
  // the message.
  Mouse(WM_LBUTTONUP, 250, 10);
  // Pressed outside, released inside: no click either.
  Mouse(WM_LBUTTONDOWN, 250, 10);
  Mouse(WM_LBUTTONUP, 10, 10);
  EXPECT_EQ(before + 1, host->Count(WM_COMMAND));
  // The host stands at (50, 50), so screen point (60, 60) is its client point (10, 10), on the
  // label.
  EXPECT_EQ(host->GetHWND(), WindowFromPoint(POINT{60, 60}));
}

TEST_F(TextLabelExTest, HoverUnderlinesUntilThePointerLeaves) {
  Set(342, _variant_t(100L));
  Set(222, _variant_t(40L));
  Mouse(WM_MOUSEMOVE, 10, 10);
  EXPECT_TRUE(label->Hot());
  Mouse(WM_MOUSEMOVE, 200, 10);
  EXPECT_FALSE(label->Hot());
}

}  // namespace
