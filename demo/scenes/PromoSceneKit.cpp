/*
 * Hosts components on a popup panel for a scene and draws the pictures they show. A scene calls
 * Create first and then Add, since a component added without a panel gets no parent; Command and
 * Capture then work on what was made. PromoScene owns the panel and the added components and takes
 * them down in its destructor. The panel itself answers two messages from its children by showing
 * or hiding an image card. DrawAdPicture stands apart and needs only cairo and a writable path.
 */
#include "scenes/PromoSceneKit.h"

#include <cairo.h>

#include <filesystem>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "host/StandInHost.h"
#include "ui/UIComponentPropertyMap2.h"
#include "ui/UIHelper.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace demo {

CComPtr<IXParam> NewBag() {
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  return bag;
}

ScenePanel::~ScenePanel() {
  if (m_card) m_card->Release();
}

// A null `rect` means the whole surface is filled.
HRESULT ScenePanel::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(background), rect ? *rect : xRect(0, 0, dc->GetWidth(), dc->GetHeight()));
  return S_OK;
}

// 5051 is consumed whenever it has a bag, even if no picture is found in it. 5053 is consumed only
// once a card exists; before that it goes on to the base class like other messages.
LRESULT ScenePanel::UISendMessage(UINT msg, IXParam* bag) {
  if (msg == 5051 && bag) {
    _variant_t w;
    bag->GetValue(L"wParam", &w);
    // wParam carries the address of a second bag as a 64-bit integer. A value of another type
    // counts as null and no card is shown.
    auto* detail = reinterpret_cast<IXParam*>(w.vt == VT_I8 ? w.llVal : 0);
    _variant_t src;
    if (detail) detail->GetValue(L"adSrc", &src);
    if (src.vt == VT_BSTR && src.bstrVal && *src.bstrVal) {
      // The card is made on the first picture and reused afterwards, so `cardRect` must be set
      // before then; later changes to it don't move the card.
      if (!m_card) {
        CComPtr<IXParam> b = NewBag();
        b->SetValue(L"ID", _variant_t(L"ID_CARD"));
        b->SetValue(L"Left", _variant_t(cardRect.left));
        b->SetValue(L"Top", _variant_t(cardRect.top));
        b->SetValue(L"Width", _variant_t(cardRect.right - cardRect.left));
        b->SetValue(L"Height", _variant_t(cardRect.bottom - cardRect.top));
        CUIHelper::CreateComponent(L"Image", b, this, &m_card);
      }
      if (m_card) {
        if (IUIProperty* p = m_card->UIProperty()) {
          p->SetProperty2_GlobalPropID(qz::ui::UIPROP_IMAGE, _variant_t(src.bstrVal));
          p->SetProperty2_GlobalPropID(726, _variant_t(true));
        }
        // Needed on reuse too, since 5053 may have hidden the card.
        m_card->UIShowComponent(TRUE);
      }
    }
    return 0;
  }
  if (msg == 5053 && m_card) {
    m_card->UIShowComponent(FALSE);
    return 0;
  }
  return CWindowComponentBase::UISendMessage(msg, bag);
}

// Children are destroyed before the panel that is their parent window.
PromoScene::~PromoScene() {
  for (IUIComponent* c : m_children) {
    c->DestroyComponent();
    c->Release();
  }
  if (m_panel) {
    m_panel->DestroyComponent();
    m_panel->Release();
  }
}

// The panel is made with `new` and not by class name, so its class name and first reference are
// set by hand. The destructor gives that reference back, also when creation fails here.
HRESULT PromoScene::Create(LONG x, LONG y, LONG w, LONG h) {
  m_panel = new ScenePanel;
  m_panel->InternalSetClass(L"ScenePanel");
  m_panel->InternalAddRef();
  CComPtr<IXParam> bag = NewBag();
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)));
  const HRESULT hr = m_panel->CreateComponent(bag);
  if (SUCCEEDED(hr)) ::SetActiveWindow(m_panel->GetHWND());
  return hr;
}

// `*out` is a borrowed pointer: the scene keeps the only reference taken here, so the caller must
// not release it. It stays null on failure.
HRESULT PromoScene::Add(LPCWSTR className, LONG x, LONG y, LONG w, LONG h, IUIComponent** out,
                        const std::function<void(IXParam*)>& extra,
                        const std::function<void(IUIComponent*)>& before) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IUIComponent* c = nullptr;
  HRESULT hr = m_context.Factory()->CreateComponent(className, &c);
  if (FAILED(hr) || !c) return FAILED(hr) ? hr : E_FAIL;
  // Stored before creation, so a component that fails below is still released by the destructor.
  m_children.push_back(c);
  if (before) before(c);
  CComPtr<IXParam> bag = NewBag();
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
  if (m_panel) bag->SetInterface(L"ParentComponent", static_cast<IUIComponent*>(m_panel));
  // Runs once the position and parent are in the bag and before the component reads it.
  if (extra) extra(bag);
  hr = c->CreateComponent(bag);
  if (FAILED(hr)) return hr;
  *out = c;
  return S_OK;
}

// E_NOINTERFACE means the component takes no commands; E_FAIL can also mean that the command
// stored no result.
HRESULT PromoScene::Command(IUIComponent* component, LONG command, IXParam* bag) {
  auto* layout = dynamic_cast<IUIComponentLayout*>(component);
  if (!layout) return E_NOINTERFACE;
  HRESULT hr = E_FAIL;
  layout->ProcessExecuteCommand(command, bag, &hr);
  return hr;
}

HRESULT PromoScene::Capture(const std::string& fileName) {
  if (!m_panel) return E_FAIL;
  return m_context.Capture(m_panel->GetHWND(), fileName);
}

std::string PromoScene::PictureFolder() {
  std::string root = qz::paths::Root(qz::paths::Folder::Temp) + "/demo-pictures";
  std::error_code ec;
  // The error_code overload doesn't throw, and a folder that already exists is no error.
  std::filesystem::create_directories(root, ec);
  return root;
}

HRESULT DrawAdPicture(const std::string& path, int w, int h, unsigned top, unsigned bottom, const char* title,
                      const char* subtitle) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Takes one channel as 0 to 1: for 0xF2B01E, shift 16 gives 0xF2 / 255, about 0.95.
  auto rgb = [](unsigned c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(gradient, 0, rgb(top, 16), rgb(top, 8), rgb(top, 0));
  cairo_pattern_add_color_stop_rgb(gradient, 1, rgb(bottom, 16), rgb(bottom, 8), rgb(bottom, 0));
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  // A soft diagonal band.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  // Both long edges shift left by a quarter of the width. At w = 300 the band runs from 165-240 at
  // the top to 90-165 at the bottom.
  cairo_move_to(cr, w * 0.55, 0);
  cairo_line_to(cr, w * 0.8, 0);
  cairo_line_to(cr, w * 0.55, h);
  cairo_line_to(cr, w * 0.3, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Pictures over 120 high get a fixed 26; a 64 high strip gets 20.
  const double titleSize = h > 120 ? 26 : h / 3.2;
  cairo_set_font_size(cr, titleSize);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Cairo places text by its baseline: for h = 200 that is 90 + 26 / 3, about 98.7, and the
  // subtitle's lies 19.5 lower.
  cairo_move_to(cr, 14, h * 0.45 + titleSize / 3);
  cairo_show_text(cr, title);
  if (subtitle && *subtitle) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, titleSize * 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_move_to(cr, 15, h * 0.45 + titleSize / 3 + titleSize * 0.75);
    cairo_show_text(cr, subtitle);
  }
  // The context can go before the write, but the surface must live until the PNG is written.
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? S_OK : E_FAIL;
}

}  // namespace demo
