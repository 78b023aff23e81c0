// Modal skin pages answered through the dialog responder, and the call
// helper's setters seen on the component.
#include "SkinTestSupport.h"
#include "ui/DialogHelper.h"
#include "ui/UICallHelper.h"
#include "ui/UIEventBase.h"
#include "win/Input.h"

using namespace skintest;
using qz::win::dialogs::Answer;
using qz::win::dialogs::Request;

namespace {

// ID_DELETE starts disabled and sits one level down in ID_BUTTONS, so a press on it works only
// after a sink has enabled it. The run with a null sink relies on this to see the press refused.
const char kPageSkin[] = R"(<Skin>
  <Component Class="Panel" ID="ID_CONFIRM_PAGE" Width="240" Height="120" Style="WS_POPUP" Caption="Confirm">
    <Component Class="TestBox" ID="ID_TIP" Left="10" Top="10" Width="220" Height="30"/>
    <Component Class="Panel" ID="ID_BUTTONS" Left="0" Top="80" Width="240" Height="40">
      <Component Class="TestBox" ID="IDOK" Left="10" Top="8" Width="60" Height="24"/>
      <Component Class="TestBox" ID="IDCANCEL" Left="90" Top="8" Width="60" Height="24"/>
      <Component Class="TestBox" ID="ID_DELETE" Left="170" Top="8" Width="60" Height="24" Enable="false"/>
    </Component>
  </Component>
</Skin>)";

// The page's sink: fills the tip when the page announces itself; "ID_DELETE"
// ends the page with 3 itself; everything else is left to the page.
class ConfirmSink : public CStaticEvent {
 public:
  // Counts creation events that name the page itself; one DoModal call must raise it to exactly 1.
  int filled = 0;
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    // The base class runs first, so a TRUE written to *h further down is what the caller sees. The
    // result of the base call is returned unchanged in every branch.
    HRESULT hr = CStaticEvent::DispatchEvent(src, id, hwnd, w, l, r, h);
    // w carries the created component. Comparing it with src limits the work to the page's own
    // announcement, when its children can already be looked up by name.
    if (id == UI_EVENT_COMPONENT_CREATED && reinterpret_cast<IUIComponent*>(w) == src) {
      ++filled;
      CUICallHelper(src->UIGetChildComponentByName(L"ID_TIP")).put_Caption(L"filled");
      CUICallHelper(src->UIGetChildComponentByName(L"ID_DELETE")).put_Enable(true);
      *h = TRUE;
    }
    if (id == WM_COMMAND) {
      const auto* info = reinterpret_cast<const UICommandInfo*>(w);
      // info and its id are tested before the wstring_view is built, because building one from a
      // null pointer is undefined.
      if (info && info->id && std::wstring_view(info->id) == L"ID_DELETE") {
        // The 3 given here comes back as the result of DoModal. IDOK and IDCANCEL take no branch
        // in this sink and end the page with their own codes.
        CDialogHelper::EndDialog(src, 3);
        *h = TRUE;
      }
    }
    return hr;
  }
};

// Returns the owner by moving the Held, so the reference passes to the caller and is given up
// once. The check is EXPECT_EQ because the fatal ASSERT macros cannot be used in a function that
// returns a value.
Held MakeOwner() {
  Held owner;
  uitest::Bag bag;
  bag.Rect(100, 100, 400, 300).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  EXPECT_EQ(CUIHelper::CreateComponent(L"Panel", bag, nullptr, &owner), S_OK);
  return owner;
}

}  // namespace

TEST_F(SkinTest, ModalPageEndsWithTheCodeOfThePressedControl) {
  WriteSkin("im/confirm.xml", kPageSkin);
  Held owner = MakeOwner();
  struct Case {
    const wchar_t* press;  // null: the responder answers with `answer`
    int answer;
    INT_PTR expected;
  };
  const Case cases[] = {
      {L"IDOK", 0, IDOK}, {L"IDCANCEL", 0, IDCANCEL}, {L"ID_DELETE", 0, 3}, {nullptr, IDNO, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press ? qz::WideToUtf8(c.press) : "answer");
    std::wstring tipSeen;
    bool ownerDisabled = false;
    Request seen;
    // Runs while DoModal is still waiting. It captures this round's locals by reference, so each
    // round installs a new responder before opening its page, and the fixture clears the last one
    // in TearDown.
    qz::win::dialogs::SetResponder([&](const Request& request) {
      seen = request;
      IUIComponent* page = qz::ui::GetDialogPage(request.dialog);
      tipSeen = Prop(page ? page->UIGetChildComponentByName(L"ID_TIP") : nullptr, L"Caption");
      // Must be sampled here, while the page is up: the owner is enabled again by the time DoModal
      // returns, as the check after the call shows.
      ownerDisabled = !IsWindowEnabled(owner->GetHWND());
      if (!c.press) return Answer::Code(c.answer);
      // ID_DELETE can be pressed here although the file disables it, because the sink enabled it
      // on the creation event.
      EXPECT_EQ(qz::ui::PressDialogControl(request.dialog, c.press), S_OK);
      // Pending gives no code of its own. The page stays modal until the press takes effect, and
      // the code of that control becomes the result.
      return Answer::Pending();
    });
    // A new sink for each case lets filled start from 0 again.
    ConfirmSink sink;
    EXPECT_EQ(CDialogHelper(owner.c, L"im\\confirm.xml", L"ID_CONFIRM_PAGE").DoModal(&sink, 0), c.expected);
    EXPECT_EQ(sink.filled, 1);
    EXPECT_EQ(tipSeen, L"filled");  // filled before the first question
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner->GetHWND()));
    EXPECT_EQ(seen.kind, qz::win::dialogs::Kind::SkinPage);
    EXPECT_EQ(seen.title, L"ID_CONFIRM_PAGE");
    // The four TestBox children are the counted instances. The page and the owner are Panels,
    // which g_live does not track, so 0 is right even though the owner still exists.
    EXPECT_EQ(g_live, 0);  // the page is gone
    EXPECT_EQ(sink.GetUIComponent(), nullptr);
  }
  EXPECT_TRUE(dialogLog.empty());
}

TEST_F(SkinTest, ModalPageAnsweredByAClickOfThePointer) {
  WriteSkin("im/confirm.xml", kPageSkin);
  Held owner = MakeOwner();
  qz::win::dialogs::SetResponder([&](const Request& request) {
    IUIComponent* ok = qz::ui::GetDialogPage(request.dialog)->UIGetChildComponentByName(L"IDOK");
    RECT r{};
    GetWindowRect(ok->GetHWND(), &r);
    // The click takes screen coordinates, which GetWindowRect delivers. For the 60 x 24 button
    // this is the point 30 right of and 12 below its corner. Box turns the button-up into a
    // command, and that ends the page with IDOK.
    qz::win::input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return Answer::Pending();
  });
  ConfirmSink sink;
  EXPECT_EQ(CDialogHelper(owner->GetHWND(), L"im\\confirm.xml", L"ID_CONFIRM_PAGE").DoModal(&sink), IDOK);
}

// Depends on no responder being installed, which holds because the fixture's TearDown resets it
// after each test.
TEST_F(SkinTest, ModalPageWithoutResponderIsCancelledAndLogged) {
  WriteSkin("im/confirm.xml", kPageSkin);
  Held owner = MakeOwner();
  ConfirmSink sink;
  EXPECT_EQ(CDialogHelper(owner.c, L"im\\confirm.xml", L"ID_CONFIRM_PAGE").DoModal(&sink), IDCANCEL);
  // Fatal on purpose: the next line indexes the first entry, which must exist.
  ASSERT_EQ(dialogLog.size(), 1u);
  EXPECT_NE(dialogLog[0].find("no dialog responder"), std::string::npos);
  EXPECT_EQ(g_live, 0);

  // Closed from outside, disabled controls refused, a page that cannot load.
  qz::win::dialogs::SetResponder([&](const Request& request) {
    // An unknown name gives E_FAIL, while a control that exists but is disabled gives
    // E_ACCESSDENIED, as the next responder checks.
    EXPECT_EQ(qz::ui::PressDialogControl(request.dialog, L"ID_NOPE"), E_FAIL);
    // Posted, not sent, so the close is only queued here and is handled after the responder has
    // returned Pending. The page then ends as cancelled.
    PostMessageW(request.dialog, WM_CLOSE, 0, 0);
    return Answer::Pending();
  });
  EXPECT_EQ(CDialogHelper(owner.c, L"im\\confirm.xml", L"ID_CONFIRM_PAGE").DoModal(nullptr), IDCANCEL);
  qz::win::dialogs::SetResponder([&](const Request& request) {
    EXPECT_EQ(qz::ui::PressDialogControl(request.dialog, L"ID_DELETE"), E_ACCESSDENIED);  // no sink enabled it
    return Answer::Code(IDOK);
  });
  EXPECT_EQ(CDialogHelper(owner.c, L"im\\confirm.xml", L"ID_CONFIRM_PAGE").DoModal(nullptr), IDOK);
  // A page that cannot be loaded yields -1, which differs from the codes the other runs return.
  EXPECT_EQ(CDialogHelper(owner.c, L"im\\confirm.xml", L"ID_MISSING_PAGE").DoModal(&sink), -1);
  // log holds the skin loader's lines and dialogLog the dialog layer's. The three earlier pages
  // loaded without a line, so the single entry belongs to the missing element.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(CDialogHelper::EndDialog(owner.c, 1));  // no page runs
}

TEST_F(SkinTest, CallHelperSettersAreSeenOnTheComponent) {
  WriteSkin("dlg/box.xml", R"(<Skin>
    <Component Class="Panel" ID="ID_Frame" Width="200" Height="100" Style="WS_POPUP|WS_VISIBLE">
      <Component Class="TestBox" ID="ID_Text" Left="5" Top="5" Width="50" Height="20"/>
      <Component Class="TestSpot" ID="ID_Dot" Left="60" Top="5" Width="10" Height="10" Anchor="Right"/>
    </Component></Skin>)");
  Held frame;
  // The pointer returned carries a reference, so it is stored straight into the Held, which
  // destroys and releases it at the end of the test.
  frame.c = CUIHelper::LoadUIComponent(0, L"dlg\\box.xml", L"ID_Frame", nullptr, nullptr);
  ASSERT_NE(frame.c, nullptr);
  IUIComponent* text = frame->UIGetChildComponentByName(L"ID_Text");
  CUICallHelper h(text);
  EXPECT_EQ(h.put_Left(7), S_OK);
  EXPECT_EQ(h.put_Top(9), S_OK);
  EXPECT_EQ(h.put_Width(70), S_OK);
  EXPECT_EQ(h.put_Height(30), S_OK);
  RECT r{};
  GetWindowRect(h.get_Hwnd(), &r);
  // GetWindowRect reports screen coordinates, so only the differences are compared with the new
  // size. The position is checked through RectOf, which is relative to the parent.
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_EQ(r.bottom - r.top, 30);
  EXPECT_EQ(h.get_Width(), 70);
  EXPECT_EQ(h.get_Height(), 30);
  EXPECT_EQ(RectOf(text).left, 7);
  EXPECT_EQ(RectOf(text).top, 9);

  EXPECT_EQ(h.put_Caption(L"renamed"), S_OK);
  EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(h.get_Caption())), L"renamed");
  WCHAR buf[32] = {};
  GetWindowTextW(h.get_Hwnd(), buf, 32);
  EXPECT_EQ(std::wstring(buf), L"renamed");
  EXPECT_EQ(h.put_Visible(false), S_OK);
  // Tests the child's own style bit. IsWindowVisible would prove nothing, since it is also false
  // whenever the parent window is hidden.
  EXPECT_FALSE(GetWindowLongW(h.get_Hwnd(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(h.put_Enable(false), S_OK);
  EXPECT_FALSE(IsWindowEnabled(h.get_Hwnd()));
  EXPECT_EQ(h.put_ID(L"ID_Renamed"), S_OK);
  // The lookup must find the same object under its new name, so renaming may not leave the old ID
  // behind in the tree.
  EXPECT_EQ(frame->UIGetChildComponentByName(L"ID_Renamed"), text);
  EXPECT_EQ(h.put_TextColor(RGB(1, 2, 3)), S_OK);
  // Prop converts the value to text, so the colour is compared in decimal: RGB(1, 2, 3) is
  // 0x030201, or 197121.
  EXPECT_EQ(Prop(text, L"TextColor"), std::to_wstring(RGB(1, 2, 3)));
  EXPECT_EQ(h.SetProperty(574, _variant_t(L"tip")), S_OK);
  // Setting property 574 by number must be readable by name as ToolTip, so both ways reach the
  // same value.
  EXPECT_EQ(Prop(text, L"ToolTip"), L"tip");
  EXPECT_EQ(h.GetParent(), frame.c);
  EXPECT_EQ(h.UIEventPointInterface(), text->UIEventPoint());
  EXPECT_EQ(h.Execute(255), S_OK);
  EXPECT_EQ(h.Execute(99999), E_FAIL);
  EXPECT_EQ(h.Update(TRUE), S_OK);
  EXPECT_EQ(h.UpdateWindow(), S_OK);

  // A windowless child follows its windowless-anchored edge on request.
  IUIComponent* dot = frame->UIGetChildComponentByName(L"ID_Dot");
  CUICallHelper(frame).UISetRect(RECT{0, 0, 260, 100});
  // The frame grows from 200 to 260, and the right-anchored dot moves by the same 60, from 60 to
  // 120.
  EXPECT_EQ(RectOf(dot).left, 120);
  EXPECT_EQ(CUICallHelper(frame).ResetSizeRect(), S_OK);

  // The message box goes to the responder, over the component's top window.
  HWND boxOwner = nullptr;
  qz::win::dialogs::SetResponder([&](const Request& request) {
    boxOwner = request.owner;
    return Answer::Code(IDYES);
  });
  EXPECT_EQ(h.UIMessageBox(L"Really?", L"Title", MB_YESNO), IDYES);
  // The call is made on the text child, yet the box is owned by the frame's window and not by the
  // child's.
  EXPECT_EQ(boxOwner, frame->GetHWND());

  // An empty helper fails every call.
  CUICallHelper empty;
  EXPECT_EQ(empty.put_Left(1), E_POINTER);
  EXPECT_EQ(empty.Execute(255), E_POINTER);
  // Getters have no HRESULT to report the missing component with, so they answer with null, 0 or
  // an empty string instead.
  EXPECT_EQ(empty.get_Hwnd(), nullptr);
  EXPECT_EQ(empty.get_Width(), 0);
  EXPECT_EQ(empty.get_Caption().length(), 0u);
}
