/*
 * Gives the chat tool scenes their shared window helpers: a plain panel to stand behind a
 * component, child components, screen points for pointer input, and one picture of several
 * windows. Components are made by class name from a parameter bag that is released once the
 * component exists. A scene normally makes its windows, moves the pointer to points from
 * ScreenPointOf, captures, and then drops the backdrop.
 */
#include "scenes/ChatToolsScenes.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

#include "ui/UIHelper.h"
#include "win/Capture.h"
#include "win/Pump.h"
#include "win/Variant.h"

namespace demo {

// Returns null if the bag or the panel can't be made. Otherwise the caller owns one reference,
// which DropBackdrop gives up.
IUIComponent* MakeBackdrop(LONG x, LONG y, LONG w, LONG h, COLORREF color) {
  IXParam* bag = nullptr;
  if (FAILED(CreateXParam(&bag))) return nullptr;
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)));
  bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(color)));
  IUIComponent* panel = nullptr;
  CUIHelper::CreateComponent(L"Panel", bag, nullptr, &panel);
  bag->Release();
  return panel;
}

// Takes the pointer by reference and clears it, so a second call does nothing. The window is
// destroyed first, while the reference still keeps the object alive.
void DropBackdrop(IUIComponent*& backdrop) {
  if (!backdrop) return;
  backdrop->DestroyComponent();
  backdrop->Release();
  backdrop = nullptr;
}

POINT ScreenPointOf(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// Joins the window rectangles, then paints each window's image at its screen offset on white.
// Later windows cover earlier ones, so list a popup after its owner.
HRESULT CaptureTogether(SceneContext& context, const std::vector<HWND>& windows, const std::string& fileName,
                        int margin) {
  qz::win::PumpMessages();
  RECT all{0, 0, 0, 0};
  bool first = true;
  for (HWND w : windows) {
    RECT r{};
    if (!IsWindow(w) || !GetWindowRect(w, &r)) return E_HANDLE;
    if (first) {
      all = r;
      first = false;
    } else {
      UnionRect(&all, &all, &r);
    }
  }
  // Still set only when the list was empty, which leaves no area to draw.
  if (first) return E_INVALIDARG;
  InflateRect(&all, margin, margin);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, all.right - all.left, all.bottom - all.top);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (HWND w : windows) {
    RECT r{};
    GetWindowRect(w, &r);
    cairo_surface_t* shot = qz::win::CaptureWindowImage(w);
    if (!shot) continue;
    // With the joined left edge at 100 and a margin of 8, the picture starts at 90 + 2 = 92, so a
    // window at 100 is drawn at x = 8.
    cairo_set_source_surface(cr, shot, r.left - all.left, r.top - all.top);
    cairo_paint(cr);
    cairo_surface_destroy(shot);
  }
  cairo_destroy(cr);
  const std::string path = context.OutDir() + "/" + fileName;
  const cairo_status_t status = cairo_surface_write_to_png(out, path.c_str());
  cairo_surface_destroy(out);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::printf("  failed to write %s\n", path.c_str());
    return E_FAIL;
  }
  std::printf("  wrote %s\n", path.c_str());
  std::fflush(stdout);
  return S_OK;
}

// Gives an empty pointer if creation fails. Without a parent the bag simply has no
// ParentComponent.
CComPtr<IUIComponent> CreateChild(LPCWSTR cls, IUIComponent* parent, LONG x, LONG y, LONG w, LONG h) {
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
  if (parent) bag->SetInterface(L"ParentComponent", parent);
  CComPtr<IUIComponent> c;
  CUIHelper::CreateComponent(cls, bag, nullptr, &c);
  bag->Release();
  return c;
}

// The panel starts at x = -1000, out of the window's visible area. It is made first because the
// image and caption are its children.
EmotionPreview AttachEmotionPreview(IUIComponent* window) {
  EmotionPreview p;
  p.panel = CreateChild(L"Panel", window, -1000, 0, 90, 90);
  p.image = CreateChild(L"Image", p.panel, 9, 4, 72, 72);
  p.caption = CreateChild(L"TextLabel", p.panel, 0, 74, 90, 16);
  if (p.panel) p.panel->UIProperty()->SetProperty(L"BackgroundColor", _variant_t(static_cast<LONG>(RGB(250, 246, 232))));
  // These commands take the component pointer itself in the parameter's place, not a bag.
  window->Execute(553, reinterpret_cast<IXParam*>(p.panel.p));
  window->Execute(549, reinterpret_cast<IXParam*>(p.image.p));
  window->Execute(551, reinterpret_cast<IXParam*>(p.caption.p));
  return p;
}

}  // namespace demo
