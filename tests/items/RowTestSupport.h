// Support for the row-family tests: a stand-in host (strings, the contact
// model), the theme, a windowless owner list under a parent that keeps the
// {item, rect} of every part notification, a recording tooltip, row bags,
// and painting into the draw log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "draw/DrawLog.h"
#include "draw/XDC.h"
#include "frame/XParamHelpers.h"
#include "host/StandInHost.h"
#include "listview/ListViewTestSupport.h"
#include "listview/TreeListItem.h"
#include "ui/ThemePath.h"
#include "ui/ToolTipsComponent.h"
#include "win/Input.h"

namespace rowtest {

using qz::draw::DrawLog;
using qz::draw::DrawLogEntry;
using qz::draw::DrawOp;

inline constexpr const wchar_t* kTheme = QZ_BINARY_DIR L"/theme";

// A parent that also keeps the {item, rect} of the row part notifications.
class PartParent : public lvtest::NoteParent {
 public:
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    const size_t before = notes.size();
    const LRESULT result = NoteParent::UISendMessage(msg, bag);
    if (notes.size() == before || !notes.back().lParam) return result;
    lvtest::Note& n = notes.back();
    for (LPCWSTR name : {SLVN_NOTIFY_MOUSE_CLICK, SLVN_DEL_MOUSE_CLICK, SLVN_ESERVICE_PORTRAIT_HOVER,
                         SLVN_FORWARD_MOUSE_CLICK, SLVN_ITEM_CLICK_QUICK, SLVN_ITEM_CLICK}) {
      if (n.name == name) n.item = *reinterpret_cast<const ListItemNotifyPayload*>(static_cast<intptr_t>(n.lParam));
    }
    if (n.name == SLVN_ADD_HOTAPP_ITEM_CLICK) {
      n.item.item = *reinterpret_cast<ISuperListItem* const*>(static_cast<intptr_t>(n.lParam));
    }
    return result;
  }
};

// A tooltip that records what the rows ask of it; once destroyed it
// answers E_FAIL as the real one does.
class RecordingTips : public IToolTips {
 public:
  std::vector<std::wstring> shown;
  int clears = 0;
  int dragStarts = 0;
  bool destroyed = false;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == __uuidof(IToolTips) || riid == __uuidof(IUIObject) || riid == IID_IUnknown) {
      *out = static_cast<IToolTips*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    if (out) *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    const ULONG left = --refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT ShowToolTip(HWND, LPCWSTR text, const TOOLINFOW*, LONG) override {
    if (destroyed) return E_FAIL;
    shown.emplace_back(text ? text : L"(null)");
    return S_OK;
  }
  HRESULT ClearToolTip() override {
    if (destroyed) return E_FAIL;
    ++clears;
    return S_OK;
  }
  HRESULT SetHyperLinkCallback(IHyperLinkCallback*) override { return S_OK; }
  HRESULT RelayEvent(MSG*) override { return S_OK; }
  HRESULT OnDragStart(BOOL dragging) override {
    if (destroyed) return E_FAIL;
    dragStarts += dragging ? 1 : 0;
    return S_OK;
  }
  HRESULT DestroyToolTip() override {
    destroyed = true;
    return S_OK;
  }

  ULONG refs = 1;
};

class RowTest : public lvtest::ListViewTest {
 protected:
  void SetUp() override {
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(kTheme);
    qz::host::StandInHostOptions options;
    options.themeFolder = kTheme;
    host = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(S_OK, host->Status());
    ListViewTest::SetUp();
    owner = itemtest::NewComponent<PartParent>();
    list = itemtest::NewComponent<lvtest::CheckBoxList>();
    list->owner = owner;
    tips = new RecordingTips;
    SuperListItemStyleTable& table = CSuperListItem::GetClassStyleTable();
    saved_ = table.Clone();
    table.m_textColors[0] = 0x112233;
    table.m_textColors[1] = 0x445566;
    table.m_fonts[0].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
    table.m_fonts[1].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
  }
  void TearDown() override {
    DrawLog::Stop();
    keep.clear();
    SuperListItemStyleTable& table = CSuperListItem::GetClassStyleTable();
    table.m_textColors[0] = saved_->m_textColors[0];
    table.m_textColors[1] = saved_->m_textColors[1];
    tips->Release();
    list->Release();
    owner->Release();
    ListViewTest::TearDown();
    host.reset();
    qz::ui::SetThemeRoot(previousTheme_);
  }

  // Keeps `row` (one reference handed over) for the test; `depth` empty
  // group rows above it, made with `makeParent`.
  template <class Row>
  Row* Keep(Row* row, RECT rect, int depth = 0) {
    CComPtr<ISuperListItem> held;
    held.Attach(static_cast<ISuperListItem*>(row));
    CComPtr<ISuperListItem> child = held;
    for (int i = 0; i < depth; ++i) {
      CComPtr<ISuperListItem> up;
      up.Attach(static_cast<ISuperListItem*>(CSuperListItem::_CreateInstance()));
      up->AddChild(child);
      child = up;
    }
    keep.push_back(child);
    row->SetItemName(L"row");
    row->SetRect(&rect);
    return row;
  }
  // A new bag on `row` with the given values.
  static CComPtr<IXParam> GiveBag(ISuperListItem* row, std::initializer_list<std::pair<LPCWSTR, _variant_t>> values) {
    CComPtr<IXParam> bag;
    bag.Attach(NewXParamPtr().Detach());
    for (const auto& [key, value] : values) bag->SetValue(key, value);
    row->SetXParam(bag);
    return bag;
  }
  // Paints `row` on a fresh surface and returns the draw log.
  std::vector<DrawLogEntry> Paint(ISuperListItem* row, HRESULT expect = S_OK, LONG w = 320, LONG h = 60) {
    xDC dc(w, h);
    RECT clip{0, 0, w, h};
    DrawLog::Start();
    EXPECT_EQ(expect, row->Draw(list, &dc, &clip));
    DrawLog::Stop();
    return DrawLog::Entries();
  }
  static std::vector<DrawLogEntry> Of(const std::vector<DrawLogEntry>& all, DrawOp op) {
    std::vector<DrawLogEntry> out;
    for (const DrawLogEntry& e : all) {
      if (e.op == op) out.push_back(e);
    }
    return out;
  }
  // The images drawn, by the end of their load path ("" when none).
  static std::vector<std::wstring> Images(const std::vector<DrawLogEntry>& all) {
    std::vector<std::wstring> out;
    for (const DrawLogEntry& e : Of(all, DrawOp::Image)) out.push_back(Leaf(e.path));
    return out;
  }
  static std::wstring Leaf(std::wstring path) {
    for (wchar_t& c : path) {
      if (c == L'\\') c = L'/';
    }
    const size_t cut = path.rfind(L'/');
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
  }
  static const DrawLogEntry* Image(const std::vector<DrawLogEntry>& all, const std::wstring& leaf) {
    for (const DrawLogEntry& e : all) {
      if (e.op == DrawOp::Image && Leaf(e.path) == leaf) return &e;
    }
    return nullptr;
  }
  static const DrawLogEntry* Text(const std::vector<DrawLogEntry>& all, const std::wstring& text) {
    for (const DrawLogEntry& e : all) {
      if (e.op == DrawOp::String && e.text == text) return &e;
    }
    return nullptr;
  }
  static std::vector<std::wstring> Texts(const std::vector<DrawLogEntry>& all) {
    std::vector<std::wstring> out;
    for (const DrawLogEntry& e : Of(all, DrawOp::String)) out.push_back(e.text);
    return out;
  }
  // Left press and release at (x, y) (row coordinates); handled of the release.
  static BOOL Click(ISuperListItem* row, IUIComponent* on, int x, int y, int releaseX = -1, int releaseY = -1) {
    BOOL handled = FALSE;
    row->OnMouseEvent(on, WM_LBUTTONDOWN, MK_LBUTTON, x, y, &handled);
    handled = FALSE;
    row->OnMouseEvent(on, WM_LBUTTONUP, 0, releaseX < 0 ? x : releaseX, releaseY < 0 ? y : releaseY, &handled);
    return handled;
  }
  // Puts the pointer at a screen point (a windowless list's rows are in
  // screen coordinates).
  static void PointAt(LONG x, LONG y) { qz::win::input::MoveTo(POINT{x, y}); }
  std::vector<std::wstring> ShowTip(ISuperListItem* row, LONG_PTR tipId = 0, HRESULT expect = S_OK) {
    CComPtr<IToolTipsSource> source;
    EXPECT_EQ(S_OK, row->QueryInterface(IID_ToolTipsSource, reinterpret_cast<void**>(&source)));
    tips->shown.clear();
    TOOLINFOW info{};
    if (source) {
      EXPECT_EQ(expect, source->ShowToolTip(list, tipId, tips, nullptr, &info, 0));
    }
    return tips->shown;
  }

  std::unique_ptr<qz::host::StandInHost> host;
  PartParent* owner = nullptr;
  lvtest::CheckBoxList* list = nullptr;
  RecordingTips* tips = nullptr;
  std::vector<CComPtr<ISuperListItem>> keep;

 private:
  std::unique_ptr<SuperListItemStyleTable> saved_;
  CString previousTheme_;
};

}  // namespace rowtest
