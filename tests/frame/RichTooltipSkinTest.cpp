// The rich tooltip end to end: the real skin "EService\\Richtooltip.xml",
// the framework's rich edit and the stand-in host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "frame/RichTooltipHelper.h"
#include "frame/RichTooltipLayout.h"
#include "host/StandInHost.h"
#include "ui/RichEdit.h"
#include "ui/ThemePath.h"
#include "ui/UIComponent.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "win/Pump.h"

namespace {

namespace fs = std::filesystem;

// Adjacent literals are joined at compile time, so QZ_BINARY_DIR has to expand to a string literal
// and not to a variable.
constexpr const wchar_t* kBuiltTheme = QZ_BINARY_DIR L"/theme";

// A picture the host embeds: nothing but an identity.
class Picture : public IOleObject {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    // The null check comes first because the out pointer is cleared next, which leaves callers
    // with null when an interface is refused.
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(IOleObject)) return E_NOINTERFACE;
    AddRef();
    *out = this;
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Only counts and never deletes, since the object is a local variable. The count starts at 1 for
  // the test itself, so a final 1 means that all other holders have let go.
  ULONG Release() override { return --refs; }  // on the test's stack
  ULONG refs = 1;
};

// HIMETRIC has 2540 units to the inch and the scale is 96 pixels to the inch. Multiplying first
// keeps the precision: 60 px gives 152400 / 96 = 1587, while 2540 / 96 alone would already be cut
// down to 26.
LONG PixelsToHimetric(int px) { return px * 2540 / 96; }

class RichTooltipSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qz::host::StandInHostOptions options;
    options.themeFolder = kBuiltTheme;
    host_ = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(S_OK, host_->Status());
    // The theme root is global to the process, so the old one is kept here and put back in
    // TearDown.
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(kBuiltTheme);
  }
  void TearDown() override {
    // The loader goes first because a test's lambda can refer to that test's own local variables,
    // which no longer exist here. Messages still queued are handled next, while the host is alive,
    // and the host is dropped last.
    CRichTooltipHelper::SetLoader(nullptr);
    qz::win::PumpMessages();
    qz::ui::SetThemeRoot(previousTheme_);
    host_.reset();
  }

  // Gives null when the tooltip, its component or the named child is missing, and also when the
  // child is not a CUIRichEdit, since dynamic_cast then yields null.
  static CUIRichEdit* RichEditOf(const CRichTooltipHelper& owner) {
    CRichTooltip* tip = owner.GetTooltip();
    if (!tip || !tip->Component()) return nullptr;
    IUIComponent* child = tip->Component()->UIGetChildComponentByName(RICH_TOOLTIP_EDIT_ID);
    return child ? dynamic_cast<CUIRichEdit*>(CUIComponent::FromInterface(child)) : nullptr;
  }
  // Needs an existing tooltip, so call it only after a successful create.
  static RECT WindowOf(const CRichTooltipHelper& owner) {
    RECT r{};
    GetWindowRect(owner.GetTooltip()->TooltipWindow(), &r);
    return r;
  }

  std::unique_ptr<qz::host::StandInHost> host_;
  CString previousTheme_;
};

TEST_F(RichTooltipSkinTest, ShortAndLongTextsFillThePaleRichEditAndSizeTheTipToThem) {
  const std::wstring longText =
      L"Customer service is online from 9:00 to 21:00 every day. Leave a message at any other time and "
      L"the next agent on duty answers it in the order it arrived.";
  struct Case {
    std::wstring text;
    std::wstring shown;  // what the rich edit holds
    bool wraps;
  };
  // In the rich text case each pair of escaped bytes is one character in code page 936: c4 e3 is
  // U+4F60 and ba c3 is U+597D. Decoded with another code page the text would not match.
  const Case cases[] = {
      {L"Hi!", L"Hi!", false},
      {longText, longText, true},
      // Rich text (a leading backslash) in the code page the tip names.
      {L"\\rtf1\\ansi Hello \\'c4\\'e3\\'ba\\'c3", L"Hello \u4f60\u597d", false},
      // Only white space: cleared.
      {L"  \r\n\t ", L"", false},
  };
  for (const Case& c : cases) {
    const std::wstring& text = c.text;
    SCOPED_TRACE(testing::Message() << "length " << text.size());
    CRichTooltipHelper owner;
    POINT at{300, 200};
    ASSERT_EQ(S_OK, owner.CreateRichTooltip(text.c_str(), at));
    // The point is passed by reference and comes back 20 px lower, at the tip's top edge: 200
    // becomes 220.
    EXPECT_EQ(220, at.y);
    CUIRichEdit* edit = RichEditOf(owner);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(c.shown, edit->GetText());
    EXPECT_EQ(RICH_TOOLTIP_BACKGROUND, edit->GetBkgndColor());
    // Without this mask bit a rich edit does not send the resize notification from which the
    // tooltip learns the height its text needs.
    EXPECT_TRUE(edit->GetEventMask() & ENM_REQUESTRESIZE);

    const HWND window = owner.GetTooltip()->TooltipWindow();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const RECT r = WindowOf(owner);
    EXPECT_EQ(300, r.left);
    EXPECT_EQ(220, r.top);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // The 2 is the border, one pixel on each side; the limits themselves apply to the rich edit
    // inside it.
    EXPECT_GE(width, RICH_TOOLTIP_MIN_WIDTH + 2);
    EXPECT_LE(width, RICH_TOOLTIP_DEFAULT_MAX_WIDTH + 2);

    // The rich edit fills the border the skin gives it, and its content
    // fits: the height is what the text needs at the width found, and the
    // width is the narrowest (within a pixel) that keeps the height it needs at the maximum.
    RECT client{};
    GetWindowRect(edit->GetHWND(), &client);
    EXPECT_EQ(width - 2, client.right - client.left);
    EXPECT_EQ(height - 2, edit->ContentHeight(width - 2));
    const int atMax = edit->ContentHeight(RICH_TOOLTIP_DEFAULT_MAX_WIDTH);
    EXPECT_EQ(atMax, edit->ContentHeight(width - 2));
    // The search ends when its bounds meet, so it may stop a pixel short.
    if (width - 2 > RICH_TOOLTIP_MIN_WIDTH + 1) {
      // The rich edit is width - 2 wide, so width - 4 asks for two pixels less, enough to pass the
      // one pixel of slack. A tip held at the minimum width is left out, because its text may well
      // fit in less.
      EXPECT_GT(edit->ContentHeight(width - 4), atMax);
    }
    if (c.wraps) {
      // At four times the maximum width the text takes fewer lines, so a tip taller than that must
      // have wrapped it.
      EXPECT_GT(height - 2, edit->ContentHeight(RICH_TOOLTIP_DEFAULT_MAX_WIDTH * 4)) << "wraps onto lines";
    } else {
      EXPECT_LT(width, 120) << "a short text gives a narrow tip";
    }
    EXPECT_EQ(S_OK, owner.DestroyRichTooltip());
    EXPECT_FALSE(IsWindow(window));
  }
}

TEST_F(RichTooltipSkinTest, NearTheScreenEdgesTheTipStaysOnTheScreen) {
  // The virtual screen spans all monitors and may start at a negative coordinate, so its origin is
  // added to its size.
  const int screenRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int screenBottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  CRichTooltipHelper bottom;
  POINT at{100, screenBottom - 10};
  ASSERT_EQ(S_OK, bottom.CreateRichTooltip(L"Near the bottom", at));
  RECT r = WindowOf(bottom);
  // The call has already added 20 to at.y, so subtracting 30 puts the tip's lower edge 10 px above
  // the point first given.
  EXPECT_EQ(at.y - 30 - (r.bottom - r.top), r.top) << "above the point";

  CRichTooltipHelper right;
  at = {screenRight - 5, 100};
  ASSERT_EQ(S_OK, right.CreateRichTooltip(L"Near the right edge", at));
  r = WindowOf(right);
  // The tip is pulled back to one pixel inside the edge, while its top keeps the normal drop of
  // 20.
  EXPECT_EQ(screenRight - 1, r.right);
  EXPECT_EQ(120, r.top);
}

TEST_F(RichTooltipSkinTest, APictureAsWideAsTheMaximumFixesTheWidth) {
  // The host's picture is in the content when the tip is filled (a tip of
  // a picture alone: no text replaces it).
  Picture picture;
  int pictureWidth = 0;
  // Captures by reference, so the width that the loop sets before each create is the one this load
  // reads.
  CRichTooltipHelper::SetLoader([&](IUIEventPoint* events, IUIComponent** out) {
    // The normal skin load runs first; the picture goes in before the component is returned, and
    // so before the tooltip measures the content.
    HRESULT hr = CUIHelper::LoadUIComponent2(0, RICH_TOOLTIP_SKIN_FILE, RICH_TOOLTIP_ELEMENT_ID, nullptr, events, out);
    if (FAILED(hr)) return hr;
    IUIComponent* edit = (*out)->UIGetChildComponentByName(RICH_TOOLTIP_EDIT_ID);
    if (!edit) return E_FAIL;
    CComPtr<IXParam> bag;
    CreateXParam(&bag);
    // The command answers through the bag, which carries the OLE interface under a name. Each
    // later step runs only if the one before it succeeded, so a single check at the end covers the
    // chain.
    hr = edit->Execute(UI_CMD_RICHEDIT_GETOLE, bag);
    CComPtr<IUnknown> unknown;
    if (SUCCEEDED(hr)) hr = bag->GetInterface(L"RichEditOle", &unknown);
    CComPtr<IRichEditOle> ole;
    if (SUCCEEDED(hr)) hr = unknown->QueryInterface(__uuidof(IRichEditOle), reinterpret_cast<void**>(&ole));
    if (FAILED(hr)) return hr;
    REOBJECT object{};
    object.cbStruct = sizeof(object);
    object.cp = REO_CP_SELECTION;
    object.poleobj = &picture;
    // The object's size is in HIMETRIC, not in pixels.
    object.sizel = {PixelsToHimetric(pictureWidth), PixelsToHimetric(60)};
    return ole->InsertObject(&object);
  });
  struct Case {
    int pictureWidth;
    bool fixed;
  };
  // The second case shows that a picture exactly as wide as the maximum already fixes the width.
  // At 120 px the search still runs, with the picture as its lower limit.
  for (const Case c : {Case{400, true}, Case{RICH_TOOLTIP_DEFAULT_MAX_WIDTH, true}, Case{120, false}}) {
    SCOPED_TRACE(c.pictureWidth);
    pictureWidth = c.pictureWidth;
    CRichTooltipHelper owner;
    POINT at{50, 50};
    ASSERT_EQ(S_OK, owner.CreateRichTooltip(L"", at));
    const RECT r = WindowOf(owner);
    if (c.fixed) {
      EXPECT_EQ(RICH_TOOLTIP_DEFAULT_MAX_WIDTH + 2, r.right - r.left);
    } else {
      EXPECT_LT(r.right - r.left, RICH_TOOLTIP_DEFAULT_MAX_WIDTH + 2);
      EXPECT_GE(r.right - r.left, c.pictureWidth + 2) << "never narrower than the picture";
    }
    EXPECT_GE(r.bottom - r.top, 60 + 2) << "the picture's height is in the size";
    EXPECT_EQ(S_OK, owner.DestroyRichTooltip());
  }
  // The owners in the loop have been destroyed by now, so what remains is the count the picture
  // started with.
  EXPECT_EQ(1u, picture.refs) << "every reference to the picture was given back";
}

TEST_F(RichTooltipSkinTest, AMissingSkinElementFailsAndTheNextCallRetries) {
  // The process id in the folder name keeps test processes running side by side from sharing the
  // folder.
  const fs::path broken = fs::temp_directory_path() / ("qzrichtip" + std::to_string(getpid()));
  fs::create_directories(broken / "EService");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // skin is loaded. The XML is well formed; it just lacks the element the tooltip looks for.
  std::ofstream(broken / "EService" / "Richtooltip.xml")
      << "<?xml version=\"1.0\"?><Skin><Component Class=\"Panel\" ID=\"ID_Other\"/></Skin>";
  qz::ui::SetThemeRoot(broken.wstring().c_str());
  CRichTooltipHelper owner;
  POINT at{10, 10};
  EXPECT_EQ(E_FAIL, owner.CreateRichTooltip(L"text", at));
  EXPECT_EQ(nullptr, owner.GetTooltip());
  // A failed create leaves the point alone, so the retry below can use it as it is.
  EXPECT_EQ(10, at.y);
  EXPECT_EQ(E_FAIL, owner.SetTooltipMaxWidth(100));

  qz::ui::SetThemeRoot(kBuiltTheme);
  // The same owner succeeds once the theme is right, so it must not have kept anything from the
  // failed load.
  EXPECT_EQ(S_OK, owner.CreateRichTooltip(L"text", at));
  ASSERT_NE(nullptr, RichEditOf(owner));
  EXPECT_EQ(L"text", RichEditOf(owner)->GetText());
  EXPECT_TRUE(IsWindowVisible(owner.GetTooltip()->TooltipWindow()));
  fs::remove_all(broken);
}

}  // namespace
