// The framework's drag of a typed object from a source to registered
// targets, driven by the simulated pointer, and the simulated drop.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "ui/DragDrop.h"
#include "win/Input.h"
#include "win/Utf.h"

namespace {

constexpr wchar_t kContact[] = L"QzUI.DDT.Contact";
constexpr LONGLONG kPayload = 0x1122334455667788LL;

// A window that can be dragged from and dropped on, as the list view is.
class DragWindow : public CWindowComponentBase, public CUIDragSourceBase, public CUIDropTargetBase {
 public:
  std::vector<std::string> events;  // what reached the target part
  std::vector<LONGLONG> freed;      // what the source part was asked to free
  int bitmaps = 0;
  bool refuseHits = false;

  HRESULT QueryInterface(REFIID riid, void** out) override { return CWindowComponentBase::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return CWindowComponentBase::QueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  HRESULT FreeDragData(IUIDragDataObject* data, LONG_PTR) override {
    LONGLONG v = 0;
    data->GetData(&v);
    freed.push_back(v);
    return S_OK;
  }
  HBITMAP CreateDragBitmap() override {
    ++bitmaps;
    return nullptr;
  }
  HRESULT OnDragEnter(IUIDragDataObject*, LONG, LONG, DWORD) override {
    events.push_back("enter");
    return S_OK;
  }
  HRESULT OnDragOver(IUIDragDataObject* data, LONG x, LONG y, DWORD keys) override {
    events.push_back("over " + std::to_string(x) + "," + std::to_string(y) + ((keys & MK_LBUTTON) ? " L" : ""));
    return data ? S_OK : E_QZ_INVALIDARG;
  }
  HRESULT OnDragLeave() override {
    events.push_back("leave");
    return S_OK;
  }
  HRESULT OnDrop(IUIDragDataObject* data, LONG x, LONG y) override {
    BSTR type = nullptr;
    LONGLONG v = 0;
    data->GetType(&type);
    data->GetData(&v);
    events.push_back("drop " + qz::WideToUtf8(type ? type : L"") + " " + std::to_string(v) + " at " +
                     std::to_string(x) + "," + std::to_string(y));
    SysFreeString(type);
    return S_OK;
  }
  HRESULT HitTestPoint(LONG x, LONG y, SHORT* inside) override {
    if (!inside) return E_QZ_INVALIDARG;
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    POINT pt{x, y};
    *inside = !refuseHits && IsWindowVisible(m_hWnd) && WindowFromPoint(pt) == m_hWnd && PtInRect(&r, pt) ? -1 : 0;
    return *inside ? S_OK : E_FAIL;
  }

  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    POINT pt{};
    GetCursorPos(&pt);
    if (id == WM_MOUSEMOVE && (w & MK_LBUTTON) && pressed) {
      if (!IsDragging()) {
        RECT area{pt.x - 5, pt.y - 5, pt.x + 5, pt.y + 5};
        if (SUCCEEDED(CreateDragObject(kContact, pt.x, pt.y, area, nullptr, 0, 0xC0, kPayload))) BeginDrag(m_hWnd);
      } else {
        DoDragging(static_cast<DWORD>(w));
      }
    } else if (id == WM_LBUTTONDOWN) {
      pressed = true;
    } else if (id == WM_LBUTTONUP) {
      pressed = false;
      if (IsDragging()) EndDrag(m_hWnd);
    } else if (id == WM_RBUTTONDOWN && IsDragging()) {
      EndDrag(m_hWnd);
    }
    return CWindowComponentBase::DispatchEvent(src, id, hwnd, w, l, r, h);
  }

 private:
  bool pressed = false;
};

class DragDropTest : public uitest::UITest {
 protected:
  DragWindow* Make(int x, LPCWSTR type) {
    auto* w = uitest::New<DragWindow>(L"DragWindow");
    uitest::Bag bag;
    bag.Rect(x, 0, 100, 100).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    EXPECT_EQ(w->CreateComponent(bag), S_OK);
    if (type) {
      w->AddType(type);
      w->Register(w->GetHWND());
    }
    windows.push_back(w);
    return w;
  }
  void TearDown() override {
    for (DragWindow* w : windows) {
      w->DestroyComponent();
      w->Release();
    }
    uitest::UITest::TearDown();
  }
  std::vector<DragWindow*> windows;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(DragDropTest, ContactDraggedThroughThePointerReachesTheTargetUnderIt) {
  DragWindow* source = Make(0, kContact);
  DragWindow* target = Make(200, kContact);
  DragWindow* other = Make(400, L"Other.Type");
  using qz::win::input::Button;
  qz::win::input::ButtonDown(Button::Left, POINT{50, 50});
  qz::win::input::MoveTo(POINT{60, 60});  // starts the drag
  ASSERT_TRUE(source->IsDragging());
  EXPECT_EQ(GetCapture(), source->GetHWND());
  EXPECT_EQ(source->bitmaps, 1);
  qz::win::input::MoveTo(POINT{70, 60});  // over the source itself
  qz::win::input::MoveTo(POINT{250, 50});
  qz::win::input::MoveTo(POINT{450, 50});  // a window that takes other types
  qz::win::input::MoveTo(POINT{150, 50});  // nothing there
  qz::win::input::MoveTo(POINT{260, 40});
  qz::win::input::ButtonUp(Button::Left, POINT{260, 40});

  EXPECT_EQ(source->events, (Events{"enter", "over 70,60 L", "leave"}));
  EXPECT_EQ(target->events, (Events{"enter", "over 250,50 L", "leave", "enter", "over 260,40 L",
                                    "drop QzUI.DDT.Contact 1234605616436508552 at 260,40"}));
  EXPECT_TRUE(other->events.empty());
  EXPECT_FALSE(source->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(source->freed, (std::vector<LONGLONG>{kPayload}));
  EXPECT_EQ(source->EndDrag(), S_FALSE);  // nothing left to end
  EXPECT_EQ(source->freed.size(), 1u);
}

TEST_F(DragDropTest, RightPressCancelsAndEveryDragObjectIsFreedOnce) {
  DragWindow* source = Make(0, nullptr);
  DragWindow* target = Make(200, kContact);
  using qz::win::input::Button;
  qz::win::input::ButtonDown(Button::Left, POINT{50, 50});
  qz::win::input::MoveTo(POINT{60, 60});
  qz::win::input::MoveTo(POINT{250, 50});
  qz::win::input::ButtonDown(Button::Right, POINT{250, 50});  // the left button is still held
  EXPECT_FALSE(source->IsDragging());
  EXPECT_EQ(target->events, (Events{"enter", "over 250,50 L", "leave"}));
  EXPECT_EQ(source->freed.size(), 1u);
  qz::win::input::ButtonUp(Button::Right, POINT{250, 50});
  qz::win::input::ButtonUp(Button::Left, POINT{250, 50});

  // A second object while one exists is refused, and its data freed.
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(source->CreateDragObject(kContact, 0, 0, r, nullptr, 0, 0xC0, 1), S_OK);
  EXPECT_EQ(source->CreateDragObject(kContact, 0, 0, r, nullptr, 0, 0xC0, 2), E_UNEXPECTED);
  EXPECT_EQ(source->CreateDragObject(L"", 0, 0, r, nullptr, 0, 0xC0, 3), E_QZ_INVALIDARG);
  EXPECT_EQ(source->DoDragging(0), E_UNEXPECTED);  // not begun
  EXPECT_FALSE(source->BeginDrag(nullptr));
  EXPECT_EQ(source->EndDrag(), S_FALSE);  // ended before it began: freed, nothing dropped
  EXPECT_EQ(source->freed, (std::vector<LONGLONG>{kPayload, 2, 1}));
}

TEST_F(DragDropTest, SimulatedDropFindsTheRegisteredTarget) {
  DragWindow* target = Make(200, kContact);
  DragWindow* plain = Make(0, nullptr);
  qz::ui::SimulatedDrop d = qz::ui::SimulateDrop(target->GetHWND(), POINT{10, 20}, kContact, 42);
  EXPECT_EQ(d.hr, S_OK);
  EXPECT_EQ(d.target, target->GetHWND());
  EXPECT_EQ(target->events, (Events{"enter", "over 210,20 L", "drop QzUI.DDT.Contact 42 at 210,20"}));
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 210);

  target->events.clear();
  EXPECT_EQ(qz::ui::SimulateDrop(target->GetHWND(), POINT{10, 20}, L"Other.Type", 1).hr, S_FALSE);
  EXPECT_EQ(qz::ui::SimulateDrop(plain->GetHWND(), POINT{10, 20}, kContact, 1).hr, S_FALSE);
  target->refuseHits = true;
  EXPECT_EQ(qz::ui::SimulateDrop(target->GetHWND(), POINT{10, 20}, kContact, 1).target, nullptr);
  EXPECT_TRUE(target->events.empty());
  EXPECT_EQ(qz::ui::SimulateDrop(nullptr, POINT{0, 0}, kContact, 1).hr, E_QZ_INVALIDARG);

  // Registration: one window per target, one target per window.
  EXPECT_FALSE(plain->Register(target->GetHWND()));
  EXPECT_TRUE(target->UnRegister());
  EXPECT_FALSE(target->UnRegister());
  EXPECT_EQ(qz::ui::FindDropTarget(target->GetHWND()), nullptr);
  EXPECT_FALSE(target->AddType(kContact));  // already taken
}

TEST_F(DragDropTest, CancelEndsWithoutADropAndFreesOnce) {
  DragWindow* source = Make(0, nullptr);
  DragWindow* target = Make(200, kContact);
  SetCursorPos(250, 50);  // over the target, no button held
  RECT r{0, 0, 1, 1};
  ASSERT_EQ(source->CreateDragObject(kContact, 250, 50, r, nullptr, 0, 0xC0, 7), S_OK);
  ASSERT_TRUE(source->BeginDrag(source->GetHWND()));
  source->DoDragging(0);
  EXPECT_EQ(source->CancelDrag(), S_OK);
  EXPECT_EQ(target->events, (Events{"enter", "over 250,50", "leave"}));
  EXPECT_EQ(source->freed, (std::vector<LONGLONG>{7}));
  EXPECT_FALSE(source->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(source->CancelDrag(), S_FALSE);
  EXPECT_EQ(source->freed.size(), 1u);
}
