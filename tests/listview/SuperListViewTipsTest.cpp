// The list view's tooltip relay and in-place rename, against the real skin
// components (the shared tooltip and the tip-like edit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListViewTestSupport.h"
#include "listview/SuperListItemBaseImpl.h"
#include "ui/ThemePath.h"
#include "ui/TipLikeEdit.h"
#include "ui/ToolTipsComponent.h"
#include "listview/ItemAccess.h"
#include "win/Edit.h"
#include "win/Input.h"

namespace {

using lvtest::ItemPtr;

// Two parts side by side, each a record whose address is the part value;
// no tooltip source, so the list shows GetTipText itself.
struct PartRecord {
  const wchar_t* tip;
};
// The list gets these addresses as part values from HitTestPart() and hands them back to
// GetTipText(), so the records need to outlive every row; static storage sees to that.
PartRecord g_left{L"left part"};
PartRecord g_right{L"right part"};

// A row reduced to what the tooltip relay needs: it draws nothing, leaves references and interface
// queries to the base, and answers only which part lies under a point and what that part's tip
// says.
class TipRow : public CSuperListItemBaseImpl<TipRow> {
  using Base = CSuperListItemBaseImpl<TipRow>;

 public:
  static SuperListItemStyleTable& GetClassStyleTable() { return GetStaticStyleTable(StyleTableClass::SuperListItem); }
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  HRESULT Draw(IUIComponent*, xDC*, const RECT*) override { return S_OK; }
  HRESULT DrawGDI(IUIComponent*, HDC, const RECT*) override { return S_OK; }

  // Splits the row's absolute rectangle at its middle. For a row from 0 to 200 the middle is 100,
  // so x = 99 is the left part and x = 100 already the right one. The rectangle reported is that
  // of the part, not of the row.
  HRESULT HitTestPart(IUIComponent*, const POINT* point, TOOLINFOW* info, INT_PTR* part) override {
    RECT abs{};
    GetAbsoluteRect(&abs);
    const LONG mid = (abs.left + abs.right) / 2;
    const bool left = point->x < mid;
    info->rect = left ? RECT{abs.left, abs.top, mid, abs.bottom} : RECT{mid, abs.top, abs.right, abs.bottom};
    // This value tells the tooltip control to ask for the text with TTN_GETDISPINFO when it needs
    // it, which brings the list to GetTipText().
    info->lpszText = LPSTR_TEXTCALLBACKW;
    *part = reinterpret_cast<INT_PTR>(left ? &g_left : &g_right);
    return S_OK;
  }
  HRESULT GetTipText(IUIComponent*, INT_PTR part, BSTR* out) override {
    *out = SysAllocString(reinterpret_cast<const PartRecord*>(part)->tip);
    return S_OK;
  }
};

// The reference taken by InternalAddRef() is the one that Attach() hands to the smart pointer, so
// no further AddRef() may be added here or the row would never be freed.
ItemPtr MakeTipRow(LPCWSTR name, LONG height = 20) {
  auto* row = new TipRow;
  row->InternalAddRef();
  row->SetItemName(name);
  RECT r{0, 0, 200, height};
  row->SetRect(&r);
  ItemPtr p;
  p.Attach(static_cast<ISuperListItem*>(row));
  return p;
}

// Records every 2031 with the result read during the send.
struct RenameSeen {
  // Not owned: the pointer is there to be compared with the row's address.
  ISuperListItem* item;
  std::wstring caption;
  // Needed because `caption` turns a null result into an empty string, which would otherwise look
  // the same as an empty name.
  bool nullCaption;
};
std::vector<RenameSeen> g_renames;

// The message carries a pointer to the result in wParam. The caption is copied into a string at
// once, so the tests can read it after the send has returned.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == RenameResultMessage) {
    const auto* r = reinterpret_cast<const RenameResult*>(wParam);
    g_renames.push_back({r->item, r->caption ? r->caption : L"", r->caption == nullptr});
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class ListViewTips : public lvtest::ListViewTest {
 protected:
  // The theme root must be set before Make(), because the list loads its tooltip from the skin
  // while it is created. The list is then moved under host_, whose window procedure collects the
  // rename results. g_renames is global and would otherwise still hold the results of the test
  // before.
  void SetUp() override {
    ListViewTest::SetUp();
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    g_renames.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = L"TipsTestHost";
    // The result is not checked: once the class exists, registering it again fails and the
    // existing class serves CreateWindowExW().
    RegisterClassW(&wc);
    host_ = CreateWindowExW(0, L"TipsTestHost", L"", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    Make(200, 60);
    ::SetParent(view->GetHWND(), host_);
    ::MoveWindow(view->GetHWND(), 0, 0, 200, 60, TRUE);
  }
  // The base teardown runs while the host window still exists; destroying the host first would
  // take the list's window with it as a child.
  void TearDown() override {
    ListViewTest::TearDown();
    if (host_) DestroyWindow(host_);
    qz::ui::SetThemeRoot(previousTheme_);
  }
  CUIToolTips* Tips() const { return static_cast<CUIToolTips*>(view->GetToolTip()); }
  // Puts the cursor on a client point of the list and relays a move.
  void MoveOver(LONG x, LONG y) {
    // Calls the relay directly instead of going through a message loop. The real cursor is moved
    // as well, so that its position and the message agree: lParam holds client coordinates, the
    // MSG's point the screen ones.
    POINT screen{x, y};
    ClientToScreen(view->GetHWND(), &screen);
    qz::win::input::MoveTo(screen);
    MSG msg{view->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, screen};
    view->RelayToolTipMessage(&msg);
  }
  qz::win::tooltip::State TipState() const {
    qz::win::tooltip::State s;
    EXPECT_TRUE(qz::win::tooltip::Inspect(Tips()->GetToolTipWindow(), s));
    return s;
  }
  // Plays the tooltip control asking for a text. The structure starts zeroed, so a request the
  // list does not answer reads as an empty string. Only text copied into szText is seen here, not
  // a pointer put into lpszText.
  std::wstring AskTipText(UINT_PTR id) {
    NMTTDISPINFOW disp{};
    disp.hdr.hwndFrom = Tips()->GetToolTipWindow();
    disp.hdr.idFrom = id;
    disp.hdr.code = TTN_GETDISPINFOW;
    disp.lpszText = disp.szText;
    SendMessageW(view->GetHWND(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&disp));
    return disp.szText;
  }
  void Type(const std::wstring& text) {
    for (wchar_t c : text) qz::win::input::Char(c);
  }

  HWND host_ = nullptr;
  CString previousTheme_;
};

TEST_F(ListViewTips, TooltipIsLoadedOnceAndDestroyedWithTheWindow) {
  ASSERT_NE(view->GetToolTip(), nullptr) << "loaded from the skin at creation";
  IToolTips* first = view->GetToolTip();
  // Asking again succeeds but leaves the object from the first load in place.
  EXPECT_EQ(S_OK, view->CreateToolTip());
  EXPECT_EQ(first, view->GetToolTip());
  CUIToolTips* tips = Tips();
  EXPECT_EQ(tips->GetHyperLinkCallback(), static_cast<IHyperLinkCallback*>(view));
  // Keeps the tooltip object alive after the list has let go of it; without this reference the
  // checks below could read freed memory.
  tips->AddRef();
  view->DestroyComponent();
  EXPECT_EQ(view->GetToolTip(), nullptr);
  EXPECT_EQ(tips->GetToolTipWindow(), nullptr) << "told to go before it was released";
  EXPECT_EQ(tips->GetHyperLinkCallback(), nullptr);
  tips->Release();
}

TEST_F(ListViewTips, ToolIdsAlternateAcrossPartsAndTextComesOnDemand) {
  ItemPtr row = MakeTipRow(L"a");
  ASSERT_EQ(S_OK, view->AddItem(nullptr, row));
  view->RecalcLayout(1);

  MoveOver(20, 5);
  EXPECT_EQ(view->GetToolItem(), row.p);
  // The ids run 1, 2, 1 over the moves left, right, left: they switch between two values on each
  // change of part and do not count up. A move within one part leaves the id alone.
  EXPECT_EQ(view->GetToolInfo().uId, 1u);
  qz::win::tooltip::State s = TipState();
  ASSERT_EQ(s.tools.size(), 1u);
  EXPECT_EQ(s.tools[0].id, 1u);
  EXPECT_EQ(s.tools[0].text, L"left part");
  EXPECT_EQ(s.tools[0].rect, (RECT{0, 0, 100, 20}));

  MoveOver(30, 6);  // the same part: the tool stays
  EXPECT_EQ(view->GetToolInfo().uId, 1u);
  MoveOver(150, 5);
  EXPECT_EQ(view->GetToolInfo().uId, 2u);
  s = TipState();
  ASSERT_EQ(s.tools.size(), 1u) << "the old tool is cleared before the new text";
  EXPECT_EQ(s.tools[0].text, L"right part");
  MoveOver(20, 5);
  EXPECT_EQ(view->GetToolInfo().uId, 1u);

  EXPECT_EQ(AskTipText(1), L"left part");
  EXPECT_EQ(AskTipText(2), L"") << "not the current tool";

  // Off the rows there is no tool, and no stale text is answered.
  MoveOver(20, 40);
  // The row is 20 px high and the view 60, so y = 40 is inside the list but below its only row.
  EXPECT_EQ(view->GetToolItem(), nullptr);
  EXPECT_EQ(AskTipText(1), L"");
}

TEST_F(ListViewTips, NothingRelayedWhenDisabledOrWithAButtonDown) {
  ItemPtr row = MakeTipRow(L"a");
  ASSERT_EQ(S_OK, view->AddItem(nullptr, row));
  view->RecalcLayout(1);
  uitest::Bag off;
  off.Set(L"Enabled", _variant_t(0L));
  // This command with Enabled 0 switches the relay off, and with 1 on again.
  EXPECT_EQ(S_OK, Run(711, off));
  MoveOver(20, 5);
  EXPECT_EQ(view->GetToolItem(), nullptr);

  uitest::Bag on;
  on.Set(L"Enabled", _variant_t(1L));
  EXPECT_EQ(S_OK, Run(711, on));
  POINT screen{20, 5};
  ClientToScreen(view->GetHWND(), &screen);
  // MoveOver() always passes 0 for the key flags, so the list can learn of the held button only
  // from the input state, not from the message.
  qz::win::input::ButtonDown(qz::win::input::Button::Left, screen);
  MoveOver(20, 5);
  EXPECT_EQ(view->GetToolItem(), nullptr);
  qz::win::input::ButtonUp(qz::win::input::Button::Left, screen);
  // The same move with the button up does find the row, which shows that the two refusals before
  // it were not misses.
  MoveOver(20, 5);
  EXPECT_EQ(view->GetToolItem(), row.p);
}

TEST_F(ListViewTips, RenameReportsTheTextOnEnterAndOnEsc) {
  // Enter and Esc have the same outcome: Esc does not discard the typed text but reports it too.
  for (WCHAR end : {L'\r', L'\x1b'}) {
    SCOPED_TRACE(static_cast<int>(end));
    g_renames.clear();
    ItemPtr row = MakeTipRow(L"old");
    ASSERT_EQ(S_OK, view->AddItem(nullptr, row));
    uitest::Bag bag;
    bag.Set(L"ItemPtr", _variant_t(lvtest::PtrValue(row.p)));
    ASSERT_EQ(S_OK, Run(710, bag));
    IUIComponent* editor = view->GetRenameEditor();
    ASSERT_NE(editor, nullptr);
    RECT r{};
    GetWindowRect(editor->GetHWND(), &r);
    POINT origin{0, 0};
    ClientToScreen(view->GetHWND(), &origin);
    // Both values are in screen coordinates, so the difference is the editor's left edge inside
    // the list.
    EXPECT_EQ(r.left - origin.x, 0);
    Type(L"new");
    Type(std::wstring(1, end));
    ASSERT_EQ(g_renames.size(), 1u);
    EXPECT_EQ(g_renames[0].item, row.p);
    // The caption is "new" and not "oldnew", so typing replaces the name the editor opened with.
    EXPECT_EQ(g_renames[0].caption, L"new");
    EXPECT_EQ(view->GetRenameEditor(), nullptr);
    // The second pass adds a row of its own and should find the list empty.
    view->RemoveItem(row);
  }
}

TEST_F(ListViewTips, ScrollOrANewRenameClosesTheEditorWithoutAResult) {
  std::vector<ItemPtr> rows;
  for (int i = 0; i < 6; ++i) {
    // Six rows of 20 px make 120 px in a view 60 px high, which leaves room for the scroll by 20
    // further down.
    rows.push_back(MakeTipRow((L"r" + std::to_wstring(i)).c_str()));
    ASSERT_EQ(S_OK, view->AddItem(nullptr, rows.back()));
  }
  view->RecalcLayout(1);
  ASSERT_TRUE(view->BeginRename(rows[0], 0));
  ASSERT_TRUE(view->BeginRename(rows[1], 1)) << "a new rename replaces the open one";
  IUIComponent* editor = view->GetRenameEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(10, SendMessageW(editor->GetHWND(), EM_GETLIMITTEXT, 0, 0)) << "mode 1";
  // Read before the scroll, since the editor object may not be used once the list has closed it.
  HWND editorWindow = editor->GetHWND();
  view->ScrollBy(false, 20, false);
  EXPECT_EQ(view->GetRenameEditor(), nullptr);
  EXPECT_FALSE(IsWindow(editorWindow));
  EXPECT_TRUE(g_renames.empty());

  // A close message from an editor that is not the open one is ignored.
  ASSERT_TRUE(view->BeginRename(rows[2], 0));
  // The address of g_left serves only as a value that differs from the open editor. The list has
  // to compare it and must not call through it, as there is no component behind it.
  UITipLikeEditClosed stale{nullptr, reinterpret_cast<IUIComponent*>(&g_left)};
  EXPECT_EQ(0, SendMessageW(view->GetHWND(), UI_MSG_TIPLIKE_EDIT_CLOSED, 0, reinterpret_cast<LPARAM>(&stale)));
  EXPECT_NE(view->GetRenameEditor(), nullptr);
  EXPECT_TRUE(g_renames.empty());
}

TEST_F(ListViewTips, RenameOpensCollapsedAncestorsAndScrollsTheRowIntoView) {
  ItemPtr outer = MakeTipRow(L"outer");
  ItemPtr inner = MakeTipRow(L"inner");
  ASSERT_EQ(S_OK, view->AddItem(nullptr, outer));
  // These rows push the target down: outer, four pads and inner are 6 x 20 = 120 px above it in a
  // 60 px view, so it can come into view only by scrolling.
  for (int i = 0; i < 4; ++i) view->AddItem(outer, MakeTipRow(L"pad"));
  ASSERT_EQ(S_OK, view->AddItem(outer, inner));
  ItemPtr target = MakeTipRow(L"target");
  ASSERT_EQ(S_OK, view->AddItem(inner, target));
  // Both levels are closed, so opening just the target's direct parent would not be enough to show
  // it.
  outer->Collapse();
  inner->Collapse();
  view->RecalcLayout(1);
  ASSERT_TRUE(view->BeginRename(target, 0));
  EXPECT_TRUE(IsExpandedItem(outer));
  EXPECT_TRUE(IsExpandedItem(inner));
  RECT r{};
  ASSERT_EQ(S_OK, view->GetItemClientRect(target, &r));
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, 60);
  EXPECT_GT(view->GetScrollPosition(), 0);

  uitest::Bag none;
  // A rename command without an ItemPtr is refused.
  EXPECT_EQ(E_QZ_INVALIDARG, Run(710, none));
}

}  // namespace
