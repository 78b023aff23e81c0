// Support for the font component tests: recording owners, the machine's
// faces replaced by a fixed list, and reading command answers.
#pragma once

#include <string>
#include <vector>

#include "ChatToolsTestSupport.h"
#include "ui/ComboBox.h"
#include "ui/ToolBar.h"
#include "win/Input.h"
#include "win/TextLayout.h"

namespace chattest {

// An owner message as a recorder got it.
struct OwnerMsg {
  UINT msg;
  LONGLONG wParam;
  LONGLONG lParam;
  bool operator==(const OwnerMsg&) const = default;
};

// A windowed component that records the UI messages sent to it.
class OwnerRecorder : public CWindowComponentBase {
 public:
  std::vector<OwnerMsg> got;
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    _variant_t w, l;
    if (bag) {
      bag->GetValue(L"wParam", &w);
      bag->GetValue(L"lParam", &l);
    }
    got.push_back({msg, w.vt == VT_EMPTY ? -1 : static_cast<LONGLONG>(w), static_cast<LONGLONG>(l)});
    return 0;
  }
  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const OwnerMsg& m : got) out.push_back(m.msg);
    return out;
  }
};

// A visible recorder window at (x, y) under `parent` (null: top level).
inline OwnerRecorder* MakeOwner(IUIComponent* parent, LONG x, LONG y, LONG w, LONG h) {
  auto* c = uitest::New<OwnerRecorder>(L"Owner");
  Bag bag;
  bag.Rect(x, y, w, h).Set(L"Style", _variant_t(static_cast<LONG>((parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE)));
  if (parent) bag.Parent(parent);
  EXPECT_EQ(c->CreateComponent(bag), S_OK);
  return c;
}

// The faces the tests see, whatever the machine has.
inline const std::vector<qz::text::FontFamily>& TestFaces() {
  static const std::vector<qz::text::FontFamily> faces = {
      {L"arial", {0}},
      {L"Arial", {0, 134}},
      {L"@SimSun", {134}},
      {L"Fixedsys", {0}, 0x0001},
      {L"\u5B8B\u4F53", {134}},
      {L"arial2", {0}},
  };
  return faces;
}

// "Result" of `command` on `c` as a VARIANT.
inline _variant_t Answer(IUIComponent* c, LONG command, HRESULT* hr = nullptr) {
  Bag bag;
  const HRESULT r = c->Execute(command, bag);
  if (hr) *hr = r;
  _variant_t v;
  bag.get()->GetValue(L"Result", &v);
  return v;
}

inline std::vector<std::wstring> Entries(IUIComponent* combo) {
  auto* box = dynamic_cast<CUIComboBox*>(CUIComponent::FromInterface(combo));
  return box ? box->Entries() : std::vector<std::wstring>{};
}

inline std::wstring SelectedText(IUIComponent* combo) {
  auto* box = dynamic_cast<CUIComboBox*>(CUIComponent::FromInterface(combo));
  if (!box || box->GetSel() < 0) return L"";
  return box->Entries()[box->GetSel()];
}

// The screen centre of a toolbar item.
inline POINT ItemPoint(IUIComponent* toolbar, LPCWSTR id) {
  auto* bar = dynamic_cast<CUIToolBar*>(CUIComponent::FromInterface(toolbar));
  for (const CUIToolBar::Placed& p : bar->Layout())
    if (p.item == bar->FindItem(id))
      return ScreenAt(toolbar->GetHWND(), (p.rect.left + p.rect.right) / 2, (p.rect.top + p.rect.bottom) / 2);
  return POINT{-1, -1};
}

// Picks entry `row` of `combo` through its drop list.
inline void PickEntry(IUIComponent* combo, int row) {
  auto* box = dynamic_cast<CUIComboBox*>(CUIComponent::FromInterface(combo));
  qz::win::input::Click(ScreenAt(combo->GetHWND(), 10, 10));
  HWND list = box->GetListWindow();
  ASSERT_TRUE(list);
  RECT r{};
  GetWindowRect(list, &r);
  qz::win::input::Click(POINT{r.left + 10, r.top + row * CUIComboBox::kRowHeight + 5});
}

}  // namespace chattest
