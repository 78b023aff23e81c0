// A component window painted through the framework: its own client drawing
// (images loaded as skin images, strings, shapes) and a windowless child
// drawn by the host's paint.
#include "UiScene.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "ui/NoneWindowComponentBase.h"
#include "ui/ResFontHelper.h"
#include "ui/ResImageObject.h"
#include "ui/ThemePath.h"
#include "ui/WindowComponentBase.h"
#include "win/Capture.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

// Two small pictures for the scene, written as PNG files into `folder`.
bool WritePictures(const std::string& folder) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
  cairo_t* cr = cairo_create(s);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Column plus row parity alternates the two colours: cell (1,0) sums to 1 and is light,
      // (1,1) sums to 2 and is dark. Four cells of 12 pixels fill the 48-pixel side.
      bool dark = (x + y) % 2 == 0;
      cairo_set_source_rgb(cr, dark ? 0.15 : 0.95, dark ? 0.45 : 0.8, dark ? 0.75 : 0.3);
      cairo_rectangle(cr, x * 12, y * 12, 12, 12);
      cairo_fill(cr);
    }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(s, (folder + "/scene_checker.png").c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);

  s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0.9, 0.3, 0.2, 1.0);
  cairo_arc(cr, 20, 20, 18, 0, 6.2832);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_arc(cr, 14, 14, 5, 0, 6.2832);
  cairo_fill(cr);
  cairo_destroy(cr);
  // After a failed first write the && skips this one, but the surface is still destroyed below.
  ok = ok && cairo_surface_write_to_png(s, (folder + "/scene_ball.png").c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

// The constructor names its images without a folder, so RunUiScene writes the pictures and sets
// the theme root before it creates one.
class SceneWindow : public CWindowComponentBase {
 public:
  SceneWindow() {
    m_checker = CResImageObject::_CreateInstance();
    m_ball = CResImageObject::_CreateInstance();
    m_checker->SetXImage(L"scene_checker.png", FALSE, TRUE, 1);
    m_ball->SetXImage(L"scene_ball.png", FALSE, TRUE, 1);
    m_title.SetXFont(nullptr, -18, TRUE, FALSE, FALSE, FALSE);
    m_body.SetXFont(nullptr, -13, FALSE, FALSE, FALSE, FALSE);
  }
  ~SceneWindow() override {
    m_checker->Release();
    m_ball->Release();
  }

  // Only the title band follows `rect`; the rest sits at fixed coordinates that reach 384 across
  // and 240 down, inside the 400 by 250 window RunUiScene asks for.
  HRESULT UIDrawClient(HDC, const RECT* rect, xDC* dc) override {
    if (!dc || !rect) return E_QZ_INVALIDARG;
    xGraphics g(dc);
    g.SetSmoothLevel(3);
    xRect r(*rect);
    g.FillRectangle(xBrushSolid(0xFF2F4F7Fu), xRect(r.left, r.top, r.right, r.top + 44));
    xStringFormat centred;
    centred.nAlign = XStringAlignmentCenter;
    centred.nLineAlign = XStringAlignmentCenter;
    centred.nFormatFlags = XStringFormatFlagsNoWrap;
    g.DrawString(L"Framework scene", -1, m_title.GetXFont(), xRect(r.left, r.top, r.right, r.top + 44), centred,
                 xBrushSolid(0xFFFFFFFFu));

    // Images: at their size, scaled, and a part tiled over a wider area.
    if (xImage* checker = m_checker->GetXImage()) {
      g.DrawImage(checker, 16, 60);
      // The target is 96 by 48, so the 48-pixel square is stretched to twice its width at its own
      // height.
      g.DrawImage(checker, xRect(80, 60, 176, 108));
      // Source and target are both 160 by 24, so nothing is scaled. The source is wider than the
      // 48-pixel picture, and tile mode repeats it: three whole copies and a third of another,
      // each showing the top half.
      g.DrawImage(checker, xRect(16, 124, 176, 148), xRect(0, 0, 160, 24), XWrapModeTile);
    }
    if (xImage* ball = m_ball->GetXImage()) g.DrawImage(ball, 196, 64);

    // Shapes.
    g.FillEllipse(xBrushSolid(0xC0FFB000u), xRect(250, 60, 330, 120));
    g.DrawRectangle(xPen(0xFF303030u, 2.0f), xRect(250, 130, 330, 170));
    g.DrawLine(xPen(0xFF20A040u, 3.0f), 16, 164, 236, 190);
    g.Draw3dRect(xRect(344, 60, 384, 100), 0xFFFFFFFFu, 0xFF606060u);

    // Strings: wrapped, and trimmed with an ellipsis in a narrow box.
    xStringFormat wrap;
    // `wrap` keeps its default flags, which lets the sentence break into lines inside the
    // 224-pixel box.
    g.DrawString(L"Images, strings and shapes drawn through the drawing library.", -1, m_body.GetXFont(),
                 xRect(16, 200, 240, 240), wrap, xBrushSolid(0xFF202020u));
    xStringFormat trimmed;
    trimmed.nTrimming = XStringTrimmingEllipsisCharacter;
    // Without wrapping the text has to stay on one line, so it overruns the 134-pixel box and the
    // trimming shows.
    trimmed.nFormatFlags = XStringFormatFlagsNoWrap;
    g.DrawString(L"A name far too long for its box", -1, m_body.GetXFont(), xRect(250, 180, 384, 200), trimmed,
                 xBrushSolid(0xFF8A1C1Cu));
    return S_OK;
  }

 private:
  // Each pointer owns the reference _CreateInstance gave it, and the destructor releases it.
  CResImageObject* m_checker;
  CResImageObject* m_ball;
  CResFontHelper m_title;
  CResFontHelper m_body;
};

// A badge drawn by its host window.
class Badge : public CNoneWindowComponentBase {
 public:
  HRESULT UIDrawClient(HDC, const RECT* rect, xDC* dc) override {
    if (!dc || !rect) return E_QZ_INVALIDARG;
    xGraphics g(dc);
    g.SetSmoothLevel(3);
    xRect r(*rect);
    g.FillEllipse(xBrushSolid(0xFFD03030u), r);
    xStringFormat centred;
    centred.nAlign = XStringAlignmentCenter;
    centred.nLineAlign = XStringAlignmentCenter;
    g.DrawString(L"3", -1, m_font.GetXFont(), r, centred, xBrushSolid(0xFFFFFFFFu));
    return S_OK;
  }
  // Public because RunUiScene sets the font from outside, before the badge is created and painted.
  CResFontHelper m_font;
};

// The returned object carries one reference, which the caller must give back with Release.
template <typename T>
T* New(LPCWSTR name) {
  auto* c = new T;
  c->InternalSetClass(name);
  c->InternalAddRef();
  return c;
}

// Takes a size, not a right and bottom edge: the badge's 356, 12, 22, 22 ends at 378 across and 34
// down, within the 44-pixel title band.
void SetRect(IXParam* bag, LONG x, LONG y, LONG w, LONG h) {
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
}

}  // namespace

// Failing to write the pictures returns 1 before any component exists. After that, `hr` carries
// the first failure through creation and capture to the single cleanup path at the end.
int RunUiScene(const std::string& folder) {
  // The scene's own images form a small theme beside the pictures.
  const std::string inputs = folder + "/inputs";
  // With an error code the call doesn't throw; a folder that could not be made shows up as a
  // failed write in WritePictures.
  std::error_code ec;
  std::filesystem::create_directories(inputs, ec);
  if (!WritePictures(inputs)) return 1;
  qz::ui::SetThemeRoot(qz::Utf8ToWide(inputs).c_str());

  SceneWindow* scene = New<SceneWindow>(L"SmokeScene");
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  SetRect(bag, 80, 80, 400, 250);
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(0xF0ECE6)));
  HRESULT hr = scene->CreateComponent(bag);
  bag->Release();

  // Made even when the window failed, so the cleanup below can release it unconditionally; only
  // CreateComponent depends on `hr`.
  Badge* badge = New<Badge>(L"SmokeBadge");
  badge->m_font.SetXFont(nullptr, -12, TRUE, FALSE, FALSE, FALSE);
  IXParam* badgeBag = nullptr;
  CreateXParam(&badgeBag);
  SetRect(badgeBag, 356, 12, 22, 22);
  // Going through IUIComponent settles which IUnknown base is meant.
  badgeBag->SetInterface(L"ParentComponent", static_cast<IUnknown*>(static_cast<IUIComponent*>(scene)));
  if (SUCCEEDED(hr)) hr = badge->CreateComponent(badgeBag);
  badgeBag->Release();

  if (SUCCEEDED(hr)) {
    // Pending messages are handled first, so that painting they trigger is done before the window
    // is captured.
    qz::win::PumpMessages();
    hr = qz::win::CaptureWindowToPng(scene->GetHWND(), folder + "/ui_scene.png");
  }
  std::printf("%s %s/ui_scene.png\n", SUCCEEDED(hr) ? "wrote" : "failed to write", folder.c_str());
  std::fflush(stdout);
  badge->Release();
  // The window is destroyed while the reference from New still keeps the object alive.
  scene->DestroyComponent();
  scene->Release();
  return SUCCEEDED(hr) ? 0 : 1;
}
