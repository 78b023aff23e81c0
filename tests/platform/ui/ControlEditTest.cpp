// The single-line edit and the tip-like rename editor: typing within the
// limit, selection by command 155, the font, and message 2030 when the
// editor closes.
#include "ControlTestSupport.h"
#include "ui/TipLikeEdit.h"
#include "win/Edit.h"

namespace {

using uitest::Bag;

// A VT_INT value, as the item model writes "LimitText".
_variant_t IntValue(int n) {
  _variant_t v;
  // Type and value are set by hand so that the property receives VT_INT; the long values used
  // elsewhere in these tests arrive as VT_I4.
  v.vt = VT_INT;
  v.intVal = n;
  return v;
}

class Edit : public uitest::ControlTest {
 protected:
  // The owner list stands in as the top panel's window: records 2030.
  void SetUp() override {
    ControlTest::SetUp();
    Top();
    ASSERT_EQ(S_OK, top->UIEventPoint()->RegisterEvent(UI_MSG_TIPLIKE_EDIT_CLOSED, &Edit::OnClosed, this,
                                                        UI_EVENT_BEFORE));
  }
  static LRESULT OnClosed(IUIComponent*, UINT, WPARAM, LPARAM lParam, void* data, BOOL* handled) {
    auto* self = static_cast<Edit*>(data);
    // The record's field at offset 8 is the editor; its caption is readable now.
    IUIComponent* editor = *reinterpret_cast<IUIComponent**>(reinterpret_cast<char*>(lParam) + 8);
    _variant_t caption;
    // The caption is read during the message, since the editor is closing and its window is gone
    // once the message has been dealt with.
    editor->UIProperty()->GetProperty(L"Caption", &caption);
    // "?" stands for a caption that is not a string, so it cannot be mistaken for an empty one.
    self->closed.push_back({editor, caption.vt == VT_BSTR ? std::wstring(caption.bstrVal) : L"?"});
    *handled = TRUE;
    return 0;
  }
  // Characters go to whichever window has the focus, so the editor must have it before this is
  // called.
  void Type(const std::wstring& text) {
    for (wchar_t c : text) qz::win::input::Char(c);
  }
  struct Closed {
    // Kept for comparison only; no reference is taken, so it must not be used to reach the editor
    // later.
    IUIComponent* editor;
    std::wstring caption;
  };
  std::vector<Closed> closed;
};

TEST_F(Edit, TypingHonoursTheLimitAndCommand155Selects) {
  CUIEdit* e = Make<CUIEdit>(qz::ui::kClassEdit, L"ID_NAME", {10, 10, 160, 32});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(S_OK, e->SetProperty(L"LimitText", IntValue(5)));
  SetFocus(e->GetHWND());
  Type(L"abcdefgh");
  EXPECT_EQ(e->GetText(), L"abcde") << "typing stops at the limit";

  // Select all through 155, then a typed character replaces the selection.
  Bag all;
  all.Set(L"StartChar", _variant_t(0L)).Set(L"EndChar", _variant_t(-1L));
  ASSERT_EQ(S_OK, e->Execute(UI_CMD_EDIT_SETSEL, all));
  EXPECT_EQ(e->GetSelStart(), 0u);
  EXPECT_EQ(e->GetSelEnd(), 5u);
  // The text is already at its limit of five. The character fits because the selected text is
  // removed before the length is checked.
  Type(L"z");
  EXPECT_EQ(e->GetText(), L"z");

  struct Case {
    LONG start, end;
    DWORD selStart, selEnd;
  };
  e->SetText(L"hello");
  // For "hello", a reversed pair is put in order (3, 1 becomes 1 to 3), an end past the text is
  // cut to its length (99 becomes 5), and an end of -1 means the end of the text.
  const Case cases[] = {{1, 3, 1, 3}, {3, 1, 1, 3}, {2, 99, 2, 5}, {0, -1, 0, 5}};
  for (const Case& c : cases) {
    Bag b;
    b.Set(L"StartChar", _variant_t(c.start)).Set(L"EndChar", _variant_t(c.end));
    e->Execute(UI_CMD_EDIT_SETSEL, b);
    DWORD s = 0, en = 0;
    // Read back through the window message, so the command and the standard edit interface are
    // shown to agree on the selection.
    SendMessageW(e->GetHWND(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&en));
    EXPECT_EQ(s, c.selStart) << c.start << "," << c.end;
    EXPECT_EQ(en, c.selEnd) << c.start << "," << c.end;
  }
  EXPECT_EQ(E_QZ_INVALIDARG, e->Execute(UI_CMD_EDIT_SETSEL, nullptr));

  // Backspace and Delete edit around the caret; the program's text is not cut.
  e->SetText(L"hello");
  // Setting the text leaves the caret at its end, so Backspace takes the "o". Home and Delete then
  // take the "h", which leaves "ell".
  Type(L"\b");
  qz::win::input::Press(VK_HOME);
  qz::win::input::Press(VK_DELETE);
  EXPECT_EQ(e->GetText(), L"ell");
  // The limit of 5 is still in force, but it binds typing and not text set by the program, so all
  // 16 characters stay.
  e->SetProperty(L"Caption", _variant_t(L"longer than five"));
  EXPECT_EQ(e->GetText(), L"longer than five");
  WCHAR buffer[64] = {};
  GetWindowTextW(e->GetHWND(), buffer, 64);
  EXPECT_STREQ(buffer, L"longer than five");
  Type(L"x");
  EXPECT_EQ(e->GetText(), L"longer than five") << "no room to type";
}

TEST_F(Edit, SetFontChangesTheFontTheEditDrawsWith) {
  CUIEdit* e = Make<CUIEdit>(qz::ui::kClassEdit, L"ID_NAME", {10, 10, 160, 32});
  LOGFONTW lf{};
  // A negative height asks for the character height without the internal leading, so -20 is
  // expected to give a size of 20.
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  wcscpy(lf.lfFaceName, L"DejaVu Sans");
  HFONT font = CreateFontIndirectW(&lf);
  SendMessageW(e->GetHWND(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(e->GetHWND(), WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(e->ControlFont()->GetSize(), 20.0f);
  EXPECT_TRUE(e->ControlFont()->IsBold());
  // WM_SETFONT does not pass on ownership, so the test deletes the font it created.
  DeleteObject(font);
}

TEST_F(Edit, TipLikeEditSends2030WhenItClosesButNotWhenItsOwnerDestroysIt) {
  // Enter, Esc and losing the focus each close the editor with its text.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    closed.clear();
    auto* editor = Make<CUITipLikeEdit>(qz::ui::kClassTipLikeEdit, L"ID_COMMON_TIPLIKE_EDIT", {10, 10, 160, 26});
    ASSERT_NE(editor, nullptr);
    // Closing destroys the window and the framework's hold on the editor. This extra reference
    // keeps the object usable for the checks after that, and the Release at the end of the round
    // gives it back.
    editor->InternalAddRef();  // the list's reference
    editor->SetProperty(L"Caption", _variant_t(L"Old name"));
    Bag sel;
    // With the old name selected, typing replaces it; otherwise the caption at closing would be a
    // mix of both names.
    sel.Set(L"StartChar", _variant_t(0L)).Set(L"EndChar", _variant_t(-1L));
    editor->Execute(UI_CMD_EDIT_SETSEL, sel);
    editor->SetProperty(L"Visible", _variant_t(true));
    EXPECT_EQ(GetFocus(), editor->GetHWND()) << "it takes the focus when shown";
    Type(L"New");
    if (way == 0) Type(L"\r");
    if (way == 1) Type(L"\x1b");
    if (way == 2) {
      // The third way has no key: the focus moves to the panel, and messages are pumped so that
      // the closing is complete before it is checked.
      SetFocus(top->GetHWND());
      qz::win::PumpMessages();
    }
    // Exactly one record for each way, even though closing by Enter or Esc also takes the focus
    // from the editor.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].editor, static_cast<IUIComponent*>(editor));
    EXPECT_EQ(closed[0].caption, L"New");
    EXPECT_FALSE(IsWindow(editor->GetHWND()));
    editor->Release();
  }

  // The owner ending the editor hears nothing back.
  closed.clear();
  auto* editor = Make<CUITipLikeEdit>(qz::ui::kClassTipLikeEdit, L"ID_COMMON_TIPLIKE_EDIT", {10, 10, 160, 26});
  editor->InternalAddRef();
  editor->SetProperty(L"Visible", _variant_t(true));
  editor->DestroyComponent();
  // Pumped before the check, so that a notification still waiting in the queue would be delivered
  // and caught.
  qz::win::PumpMessages();
  EXPECT_TRUE(closed.empty());
  editor->Release();
}

TEST_F(Edit, TipLikeEditLimitFromTheRenameMode) {
  auto* editor = Make<CUITipLikeEdit>(qz::ui::kClassTipLikeEdit, L"ID_COMMON_TIPLIKE_EDIT", {10, 10, 160, 26});
  _variant_t limit = IntValue(10);
  ASSERT_EQ(S_OK, editor->SetProperty(L"LimitText", limit));
  // Showing the editor gives it the focus, which is why the text can be typed without a call to
  // SetFocus.
  editor->UIShowComponent(TRUE);
  Type(L"0123456789abc");
  EXPECT_EQ(editor->GetText(), L"0123456789");
  EXPECT_EQ(10, SendMessageW(editor->GetHWND(), EM_GETLIMITTEXT, 0, 0));
}

}  // namespace
