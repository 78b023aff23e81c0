// Support for the built-in control tests: the window-layer fixture with the
// build's theme folder, a visible top-level panel to put controls on, and
// controls made by their framework class names.
#pragma once

#include <string>

#include "UITestSupport.h"
#include "ui/Controls.h"
#include "ui/UICore.h"
#include "ui/UIHelper.h"
#include "win/Capture.h"
#include "win/Input.h"
#include "win/TextLayout.h"

namespace uitest {

class ControlTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
  }
  void TearDown() override {
    if (top) {
      top->DestroyComponent();
      top->Release();
      top = nullptr;
    }
    qz::text::SetFixedMetrics(false);
    qz::ui::SetThemeRoot(nullptr);
    UITest::TearDown();
  }
  // A visible top-level panel at (100, 100), `w` x `h`, with a pale background.
  IUIComponent* Top(LONG w = 300, LONG h = 200) {
    Bag bag;
    bag.Rect(100, 100, w, h)
        .Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)))
        .Set(L"BackgroundColor", _variant_t(static_cast<LONG>(RGB(250, 250, 250))));
    EXPECT_EQ(S_OK, CUIHelper::CreateComponent(qz::ui::kClassPanel, bag, nullptr, &top));
    return top;
  }
  // A control of `className` under `parent` (the top panel by default) with
  // its id and rectangle; the parent holds it.
  template <typename T = IUIComponent>
  T* Make(LPCWSTR className, LPCWSTR id, RECT r, IUIComponent* parent = nullptr) {
    Bag bag;
    bag.Rect(r.left, r.top, r.right - r.left, r.bottom - r.top).Set(L"ID", _variant_t(id));
    IUIComponent* c = nullptr;
    EXPECT_EQ(S_OK, CUIHelper::CreateComponent(className, bag, parent ? parent : top, &c)) << className;
    if (!c) return nullptr;
    c->Release();  // the parent keeps it
    return dynamic_cast<T*>(c);
  }
  // The screen point at client (x, y) of `c`.
  static POINT ScreenPoint(IUIComponent* c, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(c->GetHWND(), &pt);
    return pt;
  }
  static UINT CommandId(LPCWSTR id) { return GetUICoreInstance()->GetCommandID(id); }
  // The colour of pixel (x, y) of a window's picture, 0xAARRGGBB.
  static uint32_t PixelOf(HWND hwnd, int x, int y) {
    cairo_surface_t* shot = qz::win::CaptureWindowImage(hwnd);
    if (!shot) return 0;
    cairo_surface_flush(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    cairo_surface_destroy(shot);
    return px;
  }
  static void SavePng(HWND hwnd, const char* name) {
    EXPECT_EQ(S_OK, qz::win::CaptureWindowToPng(hwnd, std::string(QZ_BINARY_DIR) + "/" + name));
  }
  IUIComponent* top = nullptr;
};

}  // namespace uitest
