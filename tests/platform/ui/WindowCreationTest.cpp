// Creation paths of window components: from a skin element, delayed
// properties, a refused WM_CREATE; and the painting and geometry helpers.
#include "UITestSupport.h"
#include "win/Capture.h"

namespace {

using qz::draw::DrawLog;
using qz::draw::DrawOp;
using uitest::Bag;
using uitest::New;
using uitest::RecordingComponent;

// Covers the less common ways a window component comes to life and ends, along with its painting
// and geometry helpers. A resource object held in memory hands a property bag and a parent to
// CreateComponent, and a component subclass adjusts its style and records when a delayed property
// arrives. Other subclasses refuse WM_CREATE or mix two ways of drawing. The results are read from
// window styles, captured pixels, the draw log and update rectangles.
constexpr LONG kPopupVisible = static_cast<LONG>(WS_POPUP | WS_VISIBLE);

// A skin element held in memory.
class FakeResource : public IBinUIResource {
 public:
  // The bag and the parent are kept as plain pointers without a reference, so both have to outlive
  // this object. AddRef and Release count nothing, which suits an object that lives on the stack.
  FakeResource(IXParam* props, IUIComponent* parent) : m_props(props), m_parent(parent) {}
  HRESULT QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  HRESULT QueryInterface(LPCWSTR, void** out) override { return *out = nullptr, E_FAIL; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetClass(BSTR* out) override { return *out = SysAllocString(L"Test"), S_OK; }
  // The parent goes out with a reference the caller must release. Without a parent the out value
  // is null and the answer is S_FALSE, which is still a success code, so callers have to test the
  // pointer.
  HRESULT GetParentComponent(IUIComponent** out) override {
    *out = m_parent;
    if (m_parent) m_parent->AddRef();
    return m_parent ? S_OK : S_FALSE;
  }
  HRESULT GetProperties(IXParam** out) override {
    m_props->AddRef();
    *out = m_props;
    return S_OK;
  }

 private:
  IXParam* m_props;
  IUIComponent* m_parent;
};

// Applies the popup-or-child style rule from the element, as capture
// windows do, and takes one property only once its window exists.
class SkinnedComponent : public RecordingComponent {
 public:
  bool adjusted = false;
  // The start value of 1 tells three cases apart: it stays 1 if the setter never ran, becomes null
  // if it ran before the window existed, and holds the handle if it ran afterwards.
  HWND windowWhenDelayedSet = reinterpret_cast<HWND>(1);
  HRESULT AdjustBinUIResource(IBinUIResource* res) override {
    IUIComponent* parent = nullptr;
    res->GetParentComponent(&parent);
    // The mask clears the two top bits, WS_POPUP and WS_CHILD, and one of them is put back. With a
    // parent window, WS_POPUP | WS_VISIBLE becomes WS_CHILD | WS_VISIBLE.
    DWORD style = (GetStyle() & 0x3FFFFFFF) | (parent && parent->GetHWND() ? WS_CHILD : WS_POPUP);
    SetStyle(style);
    SetExStyle(GetExStyle() | WS_EX_TOOLWINDOW);
    if (parent) parent->Release();
    adjusted = true;
    return S_OK;
  }
  LONG SetLate(VARIANT) {
    windowWhenDelayedSet = GetHWND();
    return S_OK;
  }
  static CUIComponentPropertyMap2& Map() {
    // The map is built on the first call and then shared by all instances. Chaining to the base
    // map keeps the inherited properties, such as the rectangle and the style, reachable.
    static CUIComponentPropertyMap2* map = [] {
      auto* m = new CUIComponentPropertyMap2;
      m->SetPropertyBounds(150000, 150999);
      const UIPropertyItem items[] = {
          {150001, L"Tooltip", nullptr, UIPropSetOf(&SkinnedComponent::SetLate), UI_PROP_DELAYED}};
      m->AddArray(items);
      m->Chain(CWindowComponentBase::GetStaticPropertyMap2());
      return m;
    }();
    return *map;
  }
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return &Map(); }
};

class WindowCreation : public uitest::UITest {
 protected:
  RecordingComponent* Top() {
    auto* c = New<RecordingComponent>(L"Top");
    Bag bag;
    bag.Rect(0, 0, 200, 120).Set(L"Style", _variant_t(kPopupVisible));
    EXPECT_EQ(S_OK, c->CreateComponent(bag.get()));
    return c;
  }
  static void Done(CUIComponent* c) {
    c->DestroyComponent();
    c->Release();
  }
};

TEST_F(WindowCreation, FromASkinElementWithTheStyleRuleAndDelayedProperties) {
  RecordingComponent* parent = Top();
  Bag props;
  props.Rect(4, 5, 30, 20).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)))
      .Set(L"TOOLTIP", _variant_t(L"late"));
  FakeResource res(props, parent);
  auto* c = New<SkinnedComponent>();
  ASSERT_EQ(S_OK, c->CreateComponent(&res));
  EXPECT_TRUE(c->adjusted);
  HWND h = c->GetHWND();
  ASSERT_TRUE(IsWindow(h));
  EXPECT_EQ(parent->GetHWND(), GetParent(h));  // the rule made it a child after the properties
  // The element asked for WS_POPUP, so finding WS_CHILD here shows that the adjustment ran after
  // the properties were applied.
  EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & (WS_CHILD | WS_POPUP | WS_VISIBLE));
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(h, c->windowWhenDelayedSet);  // the delayed entry waited for the window
  EXPECT_EQ(1, c->Count(UI_EVENT_COMPONENT_CREATED));

  // Without a parent the same element makes a popup.
  FakeResource lone(props, nullptr);
  auto* p = New<SkinnedComponent>();
  ASSERT_EQ(S_OK, p->CreateComponent(&lone));
  EXPECT_EQ(nullptr, GetParent(p->GetHWND()));
  EXPECT_TRUE(GetWindowLongW(p->GetHWND(), GWL_STYLE) & WS_POPUP);
  Done(p);
  c->Release();
  Done(parent);
}

class RefusingCreate : public RecordingComponent {
 public:
  // Returning -1 from WM_CREATE makes Windows destroy the new window and return a null handle to
  // its creator.
  LRESULT OnCreate(CREATESTRUCTW*) override { return -1; }
};

TEST_F(WindowCreation, RefusedWmCreateFailsTheCreation) {
  auto* c = New<RefusingCreate>();
  Bag bag;
  bag.Rect(0, 0, 10, 10).Set(L"Style", _variant_t(kPopupVisible));
  EXPECT_TRUE(FAILED(c->CreateComponent(bag.get())));
  EXPECT_EQ(nullptr, c->GetHWND());
  EXPECT_FALSE(c->IsValidComponent());
  EXPECT_EQ(0, c->Count(UI_EVENT_COMPONENT_CREATED));
  // A failed creation still leaves the caller's one reference to give back; there is no window to
  // destroy.
  c->Release();
}

// Paints a red GDI fill over its background, then a blue xGraphics box.
class MixedPainter : public RecordingComponent {
 public:
  // Both kinds of drawing go to the same picture, one through the HDC and one through the xDC. The
  // blue box overlaps the red fill, so a GDI fill applied late would cover it.
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, rect, red);
    DeleteObject(red);
    xGraphics g(dc);
    g.FillRectangle(xBrushSolid(0xFF0000FFu), xRect(20, 20, 40, 40));
    return S_OK;
  }
};

uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
  return row[x] | 0xFF000000u;
}

TEST_F(WindowCreation, GdiAndDrawingLibraryDrawingKeepTheirOrder) {
  auto* c = New<MixedPainter>();
  Bag bag;
  bag.Rect(0, 0, 60, 60).Set(L"Style", _variant_t(kPopupVisible));
  ASSERT_EQ(S_OK, c->CreateComponent(bag.get()));
  cairo_surface_t* shot = qz::win::CaptureWindowImage(c->GetHWND());
  ASSERT_NE(nullptr, shot);
  // Point (5, 5) is outside the blue box, which spans 20 to 40 both ways, and point (30, 30) is
  // inside it.
  EXPECT_EQ(0xFFFF0000u, PixelAt(shot, 5, 5));    // GDI over the background
  EXPECT_EQ(0xFF0000FFu, PixelAt(shot, 30, 30));  // drawn after the GDI fill
  cairo_surface_destroy(shot);
  Done(c);
}

TEST_F(WindowCreation, TransparentBackgroundShowsTheParentBehindTheChild) {
  RecordingComponent* parent = Top();
  auto* child = New<RecordingComponent>();
  Bag bag;
  bag.Rect(30, 40, 20, 10).Parent(parent);
  ASSERT_EQ(S_OK, child->CreateComponent(bag.get()));
  // The memory surface has the child's size, 20 x 10, so its origin matches the child's top left
  // corner.
  xDC mem(20, 10);
  DrawLog::Start();
  ASSERT_EQ(S_OK, child->DrawTransparentBackground(&mem, nullptr));
  DrawLog::Stop();
  auto fills = DrawLog::Entries(DrawOp::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(parent->background, fills[0].color);
  // With the child at (30, 40), the parent's origin falls at (-30, -40), and its 200 x 120 area
  // ends at 170 and 80.
  EXPECT_EQ(xRect(-30, -40, 170, 80), fills[0].rect);  // the parent's client, placed behind the child
  EXPECT_EQ(parent->client, PixelAt(mem.GetSurface(), 0, 0));  // the parent's client fill at (30, 40)
  child->Release();
  Done(parent);
}

TEST_F(WindowCreation, ScrollLimitAndParentInvalidation) {
  RecordingComponent* parent = Top();
  auto* child = New<RecordingComponent>();
  Bag bag;
  bag.Rect(30, 40, 50, 20).Parent(parent).Set(L"Style", _variant_t(static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_VSCROLL)));
  ASSERT_EQ(S_OK, child->CreateComponent(bag.get()));
  // The range runs from 0 to 99 with a page of 30, so the last position that still shows a full
  // page is 70.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 99, 30, 0, 0};
  SetScrollInfo(child->GetHWND(), SB_VERT, &si, FALSE);
  EXPECT_EQ(70, child->GetScrollLimit(SB_VERT));  // 99 - (30 - 1)

  qz::win::PumpMessages();
  RECT part{2, 3, 12, 8};
  child->InvalidateParent(&part, FALSE);
  RECT u{};
  ASSERT_TRUE(GetUpdateRect(parent->GetHWND(), &u, FALSE));
  // The child's offset of (30, 40) is added to both corners: 30 + 2 = 32, 40 + 3 = 43, 30 + 12 =
  // 42 and 40 + 8 = 48.
  RECT want{32, 43, 42, 48};
  EXPECT_TRUE(EqualRect(&want, &u));
  child->Release();
  Done(parent);
}

TEST_F(WindowCreation, AWindowClosedByItselfStillLeavesItsParentOnDestroy) {
  RecordingComponent* parent = Top();
  auto* child = New<RecordingComponent>();
  Bag bag;
  bag.Rect(0, 0, 10, 10).Parent(parent);
  ASSERT_EQ(S_OK, child->CreateComponent(bag.get()));
  // A posted close reaches the default processing and ends the window.
  ASSERT_EQ(S_OK, child->UIPostMessage(WM_CLOSE, nullptr));
  qz::win::PumpMessages();
  EXPECT_EQ(nullptr, child->GetHWND());
  EXPECT_FALSE(child->IsValidComponent());
  // The window is already gone, yet this first destroy call answers S_OK and not S_FALSE. After it
  // the parent counts no children.
  EXPECT_EQ(S_OK, child->DestroyComponent());
  LONG n = -1;
  parent->GetChildComponentCount(&n);
  EXPECT_EQ(0, n);
  child->Release();
  Done(parent);
}

}  // namespace
