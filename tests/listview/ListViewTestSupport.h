// Support for the list view tests: a view with a real window under a
// recording parent, command bags, and layouts as compact strings.
#pragma once

#include <string>
#include <vector>

#include "ItemTestSupport.h"
#include "listview/ListNotification.h"
#include "listview/SuperListView.h"
#include "platform/ui/UITestSupport.h"
#include "win/Clock.h"

namespace lvtest {

using itemtest::ItemPtr;
using itemtest::MakeRow;

// A notification as the parent saw it during the send.
struct Note {
  std::wstring name;
  IUIComponent* sender = nullptr;
  LONGLONG lParam = 0;
  ClickPayload click{};
  ExpandPayload expand{};
  SpaceClickPayload space{};
  ListItemNotifyPayload item{};
};

// An owner list for rows: shows check boxes when asked, records its
// commands and reports to a parent.
class CheckBoxList : public CNoneWindowComponentBase {
 public:
  bool checkBoxes = false;
  std::vector<LONG> commands;
  IUIComponent* owner = nullptr;  // the parent notifications go to
  HRESULT GetParentComponent(IUIComponent** out) override {
    *out = owner;
    if (owner) owner->AddRef();
    return owner ? S_OK : S_FALSE;
  }
  HRESULT GetProperty2_GlobalPropID(LONG id, VARIANT* value) override {
    if (!value) return E_POINTER;
    _variant_t v;
    if (id == 88) {
      v = _variant_t(checkBoxes ? 1L : 0L);
    } else if (id == 85) {
      v = _variant_t(L"common\\checkbox.png");
    } else {
      return E_FAIL;
    }
    *value = v.Detach();
    return S_OK;
  }
  HRESULT Execute(LONG command, IXParam*) override {
    commands.push_back(command);
    return S_OK;
  }
};

// A windowless parent that records every 5041 and may cancel arrow keys.
class NoteParent : public CNoneWindowComponentBase {
 public:
  std::vector<Note> notes;
  bool cancelArrows = false;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    if (msg != ListNotificationMessage || !bag) return 0;
    _variant_t w, l;
    bag->GetValue(L"wParam", &w);
    bag->GetValue(L"lParam", &l);
    auto* record = reinterpret_cast<ListNotification*>(static_cast<intptr_t>(w.llVal));
    Note n;
    n.name = record->name;
    n.sender = record->sender;
    n.lParam = l.llVal;
    const void* p = reinterpret_cast<const void*>(static_cast<intptr_t>(l.llVal));
    if (p && (n.name == SLVN_ITEM_CLICK || n.name == SLVN_ITEM_DBLCLICK)) n.click = *static_cast<const ClickPayload*>(p);
    if (p && n.name == SLVN_ITEM_EXPAND) n.expand = *static_cast<const ExpandPayload*>(p);
    if (p && n.name == SLVN_SPACE_ITEM_CLICK) n.space = *static_cast<const SpaceClickPayload*>(p);
    if (p && n.name == SLVN_ARROW_KEY_DOWN && cancelArrows) static_cast<ArrowKeyPayload*>(const_cast<void*>(p))->cancel = 1;
    if (p && n.name == SLVN_DEL_MOUSE_CLICK) n.item = *static_cast<const ListItemNotifyPayload*>(p);
    notes.push_back(n);
    return 0;
  }
  // The names received, space separated, without the scroll notes.
  std::wstring Names() const {
    std::wstring s;
    for (const Note& n : notes) {
      if (n.name == SLVN_VSCROLL) continue;
      if (!s.empty()) s += L" ";
      s += n.name;
    }
    return s;
  }
  int Count(LPCWSTR name) const {
    int c = 0;
    for (const Note& n : notes) c += n.name == name;
    return c;
  }
};

inline LONGLONG PtrValue(const void* p) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(p)); }

// A list view of `width` x `height` at (100, 50) on screen, under a
// recording parent.
class ListViewTest : public uitest::UITest {
 protected:
  void SetUp() override {
    uitest::UITest::SetUp();
    qz::clock::SetManual(true);
    itemtest::DrawLog().clear();
  }
  void TearDown() override {
    EndView();
    uitest::UITest::TearDown();
  }
  // Destroys the view and releases its parent.
  void EndView() {
    if (view) {
      view->DestroyComponent();
      view->Release();
      view = nullptr;
    }
    if (parent) {
      parent->Release();
      parent = nullptr;
    }
  }
  // A new view (the previous one ended) under a new NoteParent, or under
  // `customParent` (one reference taken over) when given.
  CSuperListView* Make(LONG width = 200, LONG height = 100, bool withParent = true,
                       NoteParent* customParent = nullptr, bool disableDrop = false) {
    EndView();
    view = new CSuperListView;
    view->InternalSetClass(L"QzUI.SuperListView");
    view->InternalAddRef();
    uitest::Bag bag;
    bag.Rect(100, 50, width, height).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    if (disableDrop) bag.Set(L"DisableDrop", _variant_t(true));
    if (withParent) {
      parent = customParent ? customParent : uitest::New<NoteParent>();
      bag.Parent(parent);
    }
    EXPECT_EQ(S_OK, view->CreateComponent(bag.get()));
    return view;
  }
  // Runs command `cmd` with `bag` and returns its result.
  HRESULT Run(LONG cmd, IXParam* bag) {
    HRESULT hr = E_UNEXPECTED;
    view->ProcessExecuteCommand(cmd, bag, &hr);
    return hr;
  }
  // Adds top-level rows of the given heights named r0, r1, ...
  std::vector<ItemPtr> AddRows(std::initializer_list<LONG> heights, ISuperListItem* under = nullptr,
                               const wchar_t* prefix = L"r") {
    std::vector<ItemPtr> rows;
    int i = 0;
    for (LONG h : heights) {
      ItemPtr row = MakeRow((prefix + std::to_wstring(i++)).c_str(), RECT{0, 0, 50, h});
      EXPECT_EQ(S_OK, view->AddItem(under, row));
      rows.push_back(row);
    }
    return rows;
  }
  ItemPtr AddRow(LPCWSTR name, LONG h = 20, ISuperListItem* under = nullptr) {
    ItemPtr row = MakeRow(name, RECT{0, 0, 50, h});
    EXPECT_EQ(S_OK, view->AddItem(under, row));
    return row;
  }
  void Send(UINT msg, WPARAM w, LONG x, LONG y) { ::SendMessageW(view->GetHWND(), msg, w, MAKELPARAM(x, y)); }
  void Click(LONG x, LONG y, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, x, y);
    Send(WM_LBUTTONUP, keys, x, y);
  }
  void Key(WPARAM vk) { ::SendMessageW(view->GetHWND(), WM_KEYDOWN, vk, 0); }
  // The selected rows' names, in selection order.
  std::wstring Selected() const {
    std::wstring s;
    for (ISuperListItem* item : view->SelectedItems().Items()) {
      CComBSTR name;
      item->GetItemName(&name);
      if (!s.empty()) s += L" ";
      s += name.m_str;
    }
    return s;
  }

  CSuperListView* view = nullptr;
  NoteParent* parent = nullptr;
};

inline RECT Rect(ISuperListItem* item) {
  RECT r{};
  item->GetRect(&r);
  return r;
}

inline std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The tops of the rows, space separated.
inline std::string Tops(const std::vector<ItemPtr>& rows) {
  std::string s;
  for (const ItemPtr& r : rows) s += (s.empty() ? "" : " ") + std::to_string(Rect(r).top);
  return s;
}

}  // namespace lvtest
