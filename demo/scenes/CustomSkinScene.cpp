// The custom skin-image picker over a screen: the chosen picture with its
// edges blended into its own colour, the main window's rectangle over it
// and the picture's eight handles (custom_skin_picker.png).
#include <cairo.h>

#include "scenes/PromoSceneKit.h"
#include "win/Pump.h"
#include "win/Screen.h"
#include "win/Utf.h"

namespace {

// The monitor, the desktop picture and the picker all take this size, so the picker covers the
// whole screen.
constexpr int kScreenW = 1000;
constexpr int kScreenH = 640;

// A desktop: a calm gradient with a task bar.
cairo_surface_t* Desktop() {
  // The caller owns the returned surface and must destroy it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScreenW, kScreenH);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kScreenW, kScreenH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.18, 0.32, 0.52);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.09, 0.16, 0.30);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  // The task bar is the bottom strip, y from 604 to 640, darkened by 45 percent black.
  cairo_rectangle(cr, 0, kScreenH - 36, kScreenW, 36);
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

HRESULT RunCustomSkinScene(SceneContext& context) {
  // The monitors and the screen image are shared state outside this scene, so both are reset at
  // the end.
  qz::win::SetMonitors({qz::win::Monitor{RECT{0, 0, kScreenW, kScreenH}, RECT{0, 0, 0, 0}, true}});
  cairo_surface_t* desktop = Desktop();
  qz::win::SetScreenImage(desktop);
  // Gives up the reference that Desktop returned; do not use the pointer after this.
  cairo_surface_destroy(desktop);
  HRESULT hr = S_OK;
  {
    // The inner block destroys the scene and its windows before the screen is reset.
    demo::PromoScene scene(context);
    const std::string picture = scene.PictureFolder() + "/mountains.png";
    hr = demo::DrawAdPicture(picture, 420, 260, 0x6FB1FC, 0x2E5E3E, "Mountains", "my own skin picture");
    IUIComponent* frame = nullptr;
    if (SUCCEEDED(hr)) hr = scene.Create(120, 120, 300, 400);  // the main window
    IUIComponent* picker = nullptr;
    if (SUCCEEDED(hr))
      hr = scene.Add(L"CustomSkinCtrl", 0, 0, kScreenW, kScreenH, &picker, [](IXParam* bag) {
        // Without a parent and with the popup style the picker is a top-level window, so its 0, 0
        // is the corner of the screen and not of the main window.
        bag->SetInterface(L"ParentComponent", nullptr);
        bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
      });
    // Used only while `hr` reports success, that is, once the main window exists.
    frame = scene.Panel();
    if (SUCCEEDED(hr)) {
      CComPtr<IXParam> bag = demo::NewBag();
      bag->SetValue(L"FilePath", _variant_t(qz::Utf8ToWide(picture).c_str()));
      bag->SetInt64(L"FrameHWND", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(frame->GetHWND())));
      bag->SetInt64(L"ParentHWND", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(frame->GetHWND())));
      hr = demo::PromoScene::Command(picker, 815, bag);
    }
    if (SUCCEEDED(hr)) {
      ::InvalidateRect(picker->GetHWND(), nullptr, TRUE);
      // Lets the invalidated picker paint before its picture is taken.
      qz::win::PumpMessages();
      hr = scene.Capture(picker->GetHWND(), "custom_skin_picker.png");
    }
  }
  // Failures above only set `hr` and do not return, so the reset runs for them too and the next
  // scene does not inherit this screen.
  qz::win::SetScreenImage(nullptr);
  qz::win::SetMonitors({});
  return hr;
}

const SceneRegistration s_scene("CustomSkin", "the skin-image picker: blended picture, window rectangle, handles",
                                &RunCustomSkinScene);

}  // namespace
