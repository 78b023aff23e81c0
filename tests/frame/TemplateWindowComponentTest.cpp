// The window-component template: creation from the host's bag (delayed
// properties, style, parent), the class's property table, reflection of
// child notifications, drawing and the end of the window.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/XDC.h"
#include "frame/WTLWindowComponentImpl.h"
#include "platform/ui/UITestSupport.h"

namespace {

using uitest::Bag;

constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80030057);
constexpr DWORD kStyleBits = WS_CHILD | WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

class CTemplateProbe : public CWTLWindowComponentImpl<CTemplateProbe> {
 public:
  static const ComponentClassRow& GetRuntimeClassRow() {
    static const ComponentClassRow row{L"TemplateTest.Probe", nullptr, "CTemplateProbe", 117000};
    return row;
  }
  static void AddClassProperties(CUIComponentPropertyMap2& map) {
    static const UIPropertyItem items[] = {
        {117001, L"BillboardID", nullptr, UIPropSetOf(&CTemplateProbe::SetBillboard), 0},
        {117002, L"Tooltip", nullptr, UIPropSetOf(&CTemplateProbe::SetTooltip), 0},
        {117003, L"Label", nullptr, UIPropSetOf(&CTemplateProbe::SetLabel), 0},
    };
    map.AddArray(items);
  }
  static std::span<const LPCWSTR> DelayedPropertyNames() {
    static const LPCWSTR names[] = {L"BillboardID", L"Tooltip"};
    return names;
  }

  struct Set {
    std::wstring name;
    bool windowExisted;
  };
  std::vector<Set> sets;
  LONG Record(LPCWSTR name) {
    sets.push_back({name, m_hWnd != nullptr && ::IsWindow(m_hWnd)});
    return S_OK;
  }
  LONG SetBillboard(VARIANT) { return Record(L"BillboardID"); }
  LONG SetTooltip(VARIANT) { return Record(L"Tooltip"); }
  LONG SetLabel(VARIANT) { return Record(L"Label"); }

  // Bag entries that make SetProperty throw.
  HRESULT SetProperty(LPCWSTR name, const VARIANT& value) override {
    std::wstring n = name ? name : L"";
    if (n == L"ThrowCom") throw _com_error(E_ACCESSDENIED);
    if (n == L"ThrowStd") throw std::runtime_error("boom");
    if (n == L"ThrowAlloc") throw std::bad_alloc();
    return CWTLWindowComponentImpl<CTemplateProbe>::SetProperty(name, value);
  }

  // WM_NOTIFY handled by the class itself when asked.
  bool handleNotify = false;
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    if (handleNotify && id == WM_NOTIFY && r && h) {
      *r = 5;
      *h = TRUE;
      return S_OK;
    }
    return CWTLWindowComponentImpl<CTemplateProbe>::DispatchEvent(src, id, hwnd, w, l, r, h);
  }

  std::vector<std::wstring> draws;
  HRESULT backgroundResult = S_OK;
  HRESULT clientResult = S_OK;
  HRESULT UIDrawBkGnd(xDC*, const xRect* rect) override {
    draws.push_back(rect ? L"bg(" + std::to_wstring(rect->right - rect->left) + L")" : L"bg(null)");
    return backgroundResult;
  }
  HRESULT UIDrawClient(HDC, const RECT*, xDC*) override {
    draws.push_back(L"client");
    return clientResult;
  }

  int finalMessages = 0;
  void OnFinalMessage(HWND hwnd) override {
    ++finalMessages;
    CWTLWindowComponentImpl<CTemplateProbe>::OnFinalMessage(hwnd);
  }
};

// Adds itself to its parent before its post-create step (the probe after).
class COrderProbe : public CWTLWindowComponentImpl<COrderProbe> {
 public:
  static const ComponentClassRow& GetRuntimeClassRow() {
    static const ComponentClassRow row{L"TemplateTest.Order", nullptr, "COrderProbe", 118000};
    return row;
  }
  static constexpr bool kAddToParentBeforePostCreate = true;
  HRESULT OnPostCreate() {
    parentAtPostCreate = UIGetParentComponent() != nullptr;
    return S_OK;
  }
  bool parentAtPostCreate = false;
};

template <typename T>
T* NewComponent() {
  return uitest::New<T>(RuntimeClassName<T>());
}

// A bag that hands out a broken iterator; everything else is the real bag's.
class BrokenIteratorBag : public IXParam {
 public:
  enum class Fault { NullIterator, NameFails, NextFails };
  explicit BrokenIteratorBag(Fault fault) : m_fault(fault) { CreateXParam(&m_real); }
  ~BrokenIteratorBag() { m_real->Release(); }

  class Iterator : public IXParamIterator {
   public:
    explicit Iterator(Fault f) : fault(f) {}
    HRESULT QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override {
      ULONG n = --refs;
      if (n == 0) delete this;
      return n;
    }
    HRESULT GetName(BSTR* name) override {
      *name = nullptr;
      return E_ACCESSDENIED;
    }
    HRESULT GetValue(VARIANT* value) override {
      value->vt = VT_I4;
      value->lVal = 1;
      return S_OK;
    }
    HRESULT Next(VARIANT_BOOL* end) override {
      *end = VARIANT_FALSE;
      return fault == Fault::NextFails ? E_FAIL : S_OK;
    }
    Fault fault;
    ULONG refs = 1;
  };

  HRESULT QueryInterface(REFIID riid, void** out) override { return m_real->QueryInterface(riid, out); }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetInterface(LPCWSTR n, IUnknown** o) override { return m_real->GetInterface(n, o); }
  HRESULT SetInterface(LPCWSTR n, IUnknown* o) override { return m_real->SetInterface(n, o); }
  HRESULT SetInt64(LPCWSTR n, LONGLONG v) override { return m_real->SetInt64(n, v); }
  HRESULT SetString(LPCWSTR n, LPCWSTR t) override { return m_real->SetString(n, t); }
  HRESULT GetValue(LPCWSTR n, VARIANT* v) override { return m_real->GetValue(n, v); }
  HRESULT SetValue(LPCWSTR n, const VARIANT& v) override { return m_real->SetValue(n, v); }
  HRESULT GetIterator(IXParamIterator** out) override {
    *out = m_fault == Fault::NullIterator ? nullptr : new Iterator(m_fault);
    return S_OK;
  }
  HRESULT GetRoot(XParamNode** out) override { return m_real->GetRoot(out); }
  HRESULT SetRoot(XParamNode* node) override { return m_real->SetRoot(node); }
  HRESULT Lock() override { return m_real->Lock(); }
  HRESULT Unlock() override { return m_real->Unlock(); }
  HRESULT Reset() override { return m_real->Reset(); }

 private:
  Fault m_fault;
  IXParam* m_real = nullptr;
};

class TemplateWindowComponentTest : public uitest::UITest {
 protected:
  void TearDown() override {
    for (IUIComponent* c : owned) {
      c->DestroyComponent();
      c->Release();
    }
    uitest::UITest::TearDown();
  }
  // A top-level probe window, released at the end of the test.
  CTemplateProbe* TopLevel() {
    auto* top = Own(NewComponent<CTemplateProbe>());
    Bag bag;
    bag.Rect(10, 10, 300, 200).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    EXPECT_EQ(S_OK, top->CreateComponent(bag));
    return top;
  }
  template <typename T>
  T* Own(T* c) {
    owned.push_back(static_cast<IUIComponent*>(c));
    return c;
  }
  std::vector<IUIComponent*> owned;
};

TEST_F(TemplateWindowComponentTest, PropertyTableChainsToTheFrameworkAndRebindsVisibleAndSkinId) {
  const CUIComponentPropertyMap2* map = CTemplateProbe::GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* base = CWindowComponentBase::GetStaticPropertyMap2();
  EXPECT_EQ(117000, map->GetLowerBound());
  EXPECT_EQ(117999, map->GetUpperBound());
  EXPECT_EQ(base, map->GetChain());
  for (LONG id : {LONG{615}, LONG{507}}) {
    SCOPED_TRACE(id);
    const auto* own = map->Find(id);
    ASSERT_NE(nullptr, own);
    EXPECT_NE(base->Find(id), own);  // on the class's own table, after the chain
  }
  EXPECT_EQ(UIPropGetOf(&CUIComponent::GetVisible), map->Find(615)->get);
  EXPECT_EQ(UIPropSetOf(&CUIComponent::SetSkinID), map->Find(507)->set);
  EXPECT_EQ(base->Find(qz::ui::UIPROP_WIDTH), map->Find(qz::ui::UIPROP_WIDTH));  // falls through
  EXPECT_NE(nullptr, map->FindByName(L"billboardid"));
  EXPECT_EQ(CTemplateProbe::GetStaticPropertyMap2(), map);  // built once

  CTemplateProbe* top = TopLevel();
  ASSERT_TRUE(::IsWindowVisible(top->GetHWND()));
  EXPECT_EQ(S_OK, top->SetProperty2(615, _variant_t(false)));
  EXPECT_FALSE(::IsWindowVisible(top->GetHWND()));
  EXPECT_EQ(S_OK, top->SetProperty(L"SkinID", _variant_t(LONG{3})));
  _variant_t skin;
  EXPECT_EQ(S_OK, top->GetProperty2(507, &skin));
  EXPECT_EQ(3, static_cast<LONG>(skin));
  EXPECT_STREQ(L"TemplateTest.Probe", top->GetRuntimeClassName());
}

TEST_F(TemplateWindowComponentTest, DelayedPropertiesWaitForTheWindowInQueueOrder) {
  CTemplateProbe* probe = Own(NewComponent<CTemplateProbe>());
  Bag bag;
  bag.Set(L"tooltip", _variant_t(L"tip"))
      .Set(L"Label", _variant_t(L"label"))
      .Set(L"BILLBOARDID", _variant_t(LONG{7}))
      .Set(L"NoSuchProperty", _variant_t(LONG{1}))  // refused; the loop goes on
      .Rect(0, 0, 120, 40)
      .Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  ASSERT_EQ(S_OK, probe->CreateComponent(bag));
  ASSERT_EQ(3u, probe->sets.size());
  EXPECT_EQ(L"Label", probe->sets[0].name);
  EXPECT_FALSE(probe->sets[0].windowExisted);
  EXPECT_EQ(L"Tooltip", probe->sets[1].name);
  EXPECT_TRUE(probe->sets[1].windowExisted);
  EXPECT_EQ(L"BillboardID", probe->sets[2].name);
  EXPECT_TRUE(probe->sets[2].windowExisted);
  RECT r{};
  ::GetWindowRect(probe->GetHWND(), &r);
  EXPECT_EQ(120, r.right - r.left);  // entries after the refused one still apply
}

TEST_F(TemplateWindowComponentTest, StyleAndParentFollowTheBag) {
  CTemplateProbe* top = TopLevel();
  struct Case {
    const char* what;
    bool withParent;
    LONG style;  // -1: no "Style" entry
    DWORD expected;
  } cases[] = {
      {"parent, no style: the traits' style", true, -1, 0x56000000},
      {"parent, visible only: WS_CHILD added", true, WS_VISIBLE, WS_CHILD | WS_VISIBLE},
      {"no parent, popup", false, static_cast<LONG>(WS_POPUP | WS_VISIBLE), WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS},
      {"no parent, no style: a popup, never a child", false, -1,
       WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTemplateProbe* probe = Own(NewComponent<CTemplateProbe>());
    Bag bag;
    bag.Rect(5, 5, 50, 20);
    if (c.style != -1) bag.Set(L"Style", _variant_t(c.style));
    if (c.withParent) bag.Parent(top);
    ASSERT_EQ(S_OK, probe->CreateComponent(bag));
    HWND hwnd = probe->GetHWND();
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(c.expected, static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)) & kStyleBits);
    EXPECT_EQ(c.withParent ? top->GetHWND() : nullptr, ::GetParent(hwnd));
    EXPECT_EQ(c.withParent ? static_cast<IUIComponent*>(top) : nullptr, probe->UIGetParentComponent());
  }
  LONG children = 0;
  top->GetChildComponentCount(&children);
  EXPECT_EQ(2, children);
}

TEST_F(TemplateWindowComponentTest, CreateWithStyleZeroUsesTheTraits) {
  CTemplateProbe* top = TopLevel();
  CTemplateProbe* probe = Own(NewComponent<CTemplateProbe>());
  RECT rect{1, 1, 30, 30};
  ASSERT_EQ(S_OK, probe->_Create(top->GetHWND(), rect, L"", 0, 0, 0, nullptr));
  EXPECT_EQ(0x56000000u, static_cast<DWORD>(::GetWindowLongW(probe->GetHWND(), GWL_STYLE)) & kStyleBits);
  EXPECT_EQ(E_UNEXPECTED, probe->_Create(top->GetHWND(), rect, L"", 0, 0, 0, nullptr));  // one window each
}

TEST_F(TemplateWindowComponentTest, PostCreateAndAddToParentComeInTheClassOrder) {
  CTemplateProbe* top = TopLevel();
  COrderProbe* first = Own(NewComponent<COrderProbe>());
  Bag bag;
  bag.Rect(0, 0, 10, 10).Parent(top);
  ASSERT_EQ(S_OK, first->CreateComponent(bag));
  EXPECT_TRUE(first->parentAtPostCreate);
}

TEST_F(TemplateWindowComponentTest, FailuresAndExceptionsComeBackAsResults) {
  CTemplateProbe* probe = Own(NewComponent<CTemplateProbe>());
  EXPECT_EQ(kInvalidArg, probe->InternalCreate(static_cast<IXParam*>(nullptr)));
  struct Case {
    LPCWSTR entry;
    HRESULT expected;
  } cases[] = {
      {L"ThrowCom", E_ACCESSDENIED},
      {L"ThrowStd", E_FAIL},
      {L"ThrowAlloc", E_OUTOFMEMORY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    CTemplateProbe* p = Own(NewComponent<CTemplateProbe>());
    Bag bag;
    bag.Set(c.entry, _variant_t(LONG{1})).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP)));
    EXPECT_EQ(c.expected, p->InternalCreate(bag.get()));
    EXPECT_EQ(nullptr, p->GetHWND());  // stopped before the window
  }

  BrokenIteratorBag nullIterator(BrokenIteratorBag::Fault::NullIterator);
  EXPECT_EQ(E_POINTER, Own(NewComponent<CTemplateProbe>())->InternalCreate(&nullIterator));
  BrokenIteratorBag badName(BrokenIteratorBag::Fault::NameFails);
  EXPECT_EQ(E_ACCESSDENIED, Own(NewComponent<CTemplateProbe>())->InternalCreate(&badName));
  // A step that fails just ends the entries.
  BrokenIteratorBag badStep(BrokenIteratorBag::Fault::NextFails);
  badStep.SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP)));
  CTemplateProbe* stepped = Own(NewComponent<CTemplateProbe>());
  EXPECT_EQ(S_OK, stepped->InternalCreate(&badStep));
  EXPECT_TRUE(::IsWindow(stepped->GetHWND()));
}

// A plain child control that answers reflected messages with 77.
std::vector<UINT> g_childMessages;
LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg >= OCM__BASE) {
    g_childMessages.push_back(msg);
    return 77;
  }
  return DefWindowProcW(hwnd, msg, w, l);
}

TEST_F(TemplateWindowComponentTest, ChildNotificationsAreReflectedUnlessTheClassTakesThem) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ChildProc;
  wc.lpszClassName = L"TemplateTestChild";
  ASSERT_NE(0, RegisterClassExW(&wc));
  CTemplateProbe* top = TopLevel();
  HWND parent = top->GetHWND();
  HWND child = CreateWindowExW(0, L"TemplateTestChild", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent,
                               reinterpret_cast<HMENU>(uintptr_t{5}), nullptr, nullptr);
  ASSERT_TRUE(::IsWindow(child));
  NMHDR hdr{child, 5, 100};
  struct Case {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
    bool classTakesNotify;
    UINT reflected;  // 0: the child sees nothing
    LRESULT result;
  } cases[] = {
      {"notify", WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&hdr), false, OCM_NOTIFY, 77},
      {"command from the control", WM_COMMAND, MAKEWPARAM(5, 0), reinterpret_cast<LPARAM>(child), false, OCM_COMMAND,
       77},
      {"colour of a static", WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child), false, OCM_CTLCOLORSTATIC, 77},
      {"command from a menu", WM_COMMAND, MAKEWPARAM(9, 0), 0, false, 0, 0},
      {"notify the class handles", WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&hdr), true, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_childMessages.clear();
    top->handleNotify = c.classTakesNotify;
    EXPECT_EQ(c.result, SendMessageW(parent, c.msg, c.w, c.l));
    if (c.reflected) {
      EXPECT_EQ(std::vector<UINT>{c.reflected}, g_childMessages);
    } else {
      EXPECT_TRUE(g_childMessages.empty());
    }
  }
  DestroyWindow(child);
}

TEST_F(TemplateWindowComponentTest, DrawComponentDrawsTheBackgroundOnlyWhenAsked) {
  CTemplateProbe* probe = Own(NewComponent<CTemplateProbe>());
  xDC dc(40, 40);
  RECT rect{0, 0, 30, 20};
  struct Case {
    const char* what;
    BOOL background;
    const RECT* rect;
    HRESULT bgResult, clientResult;
    HRESULT expected;
    std::vector<std::wstring> draws;
  } cases[] = {
      {"client only", FALSE, &rect, E_FAIL, S_OK, S_OK, {L"client"}},
      {"background then client", TRUE, &rect, S_OK, S_FALSE, S_OK, {L"bg(30)", L"client"}},
      {"no rectangle", TRUE, nullptr, S_OK, S_OK, S_OK, {L"bg(null)", L"client"}},
      {"failed background stops", TRUE, &rect, E_ACCESSDENIED, S_OK, E_ACCESSDENIED, {L"bg(30)"}},
      {"failed client", FALSE, &rect, S_OK, E_ABORT, E_ABORT, {L"client"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probe->draws.clear();
    probe->backgroundResult = c.bgResult;
    probe->clientResult = c.clientResult;
    EXPECT_EQ(c.expected, probe->UIDrawComponent(&dc, nullptr, c.rect, c.background));
    EXPECT_EQ(c.draws, probe->draws);
  }
}

TEST_F(TemplateWindowComponentTest, TheWindowEndsThroughTheFinalMessage) {
  CTemplateProbe* probe = TopLevel();
  HWND hwnd = probe->GetHWND();
  ASSERT_TRUE(probe->IsValidComponent());
  EXPECT_EQ(S_OK, probe->DestroyComponent());
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(1, probe->finalMessages);
  EXPECT_EQ(nullptr, probe->GetHWND());
  EXPECT_FALSE(probe->IsValidComponent());

  // The last reference going while the window lives takes the window along.
  CTemplateProbe* alive = NewComponent<CTemplateProbe>();
  Bag bag;
  bag.Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  ASSERT_EQ(S_OK, alive->CreateComponent(bag));
  HWND gone = alive->GetHWND();
  alive->Release();
  EXPECT_FALSE(::IsWindow(gone));
}

}  // namespace
