#include "promo/FlashButton.h"

#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "frame/VariantHelpers.h"
#include "ui/UIRender.h"

namespace {
constexpr LPCWSTR kDefaultRenderName = L"ID_FLASHBUTTON_BACKGROUND_IMAGE_RENDER";
constexpr LPCWSTR kClassName = L"FlashButton";
}  // namespace

static CRuntimeUIComponentImpl<CFlashButton> s_registerFlashButton;

CFlashButton::SkinImages CFlashButton::ReadSkinImages(LONG skinId) {
  return SkinImages{ReadClassSkinText(kClassName, skinId, L"NormalImage"),
                    ReadClassSkinText(kClassName, skinId, L"PushedImage"),
                    ReadClassSkinText(kClassName, skinId, L"FlashImage")};
}

void CFlashButton::AddClassProperties(CUIComponentPropertyMap2& map) {
  map.Add(632, &CFlashButton::GetInterval, &CFlashButton::SetInterval);
  map.Add(633, &CFlashButton::GetFlashCount, &CFlashButton::SetFlashCount);
  map.Add(396, &CFlashButton::GetNormalImage, &CFlashButton::SetNormalImage);
  map.Add(441, &CFlashButton::GetPushedImage, &CFlashButton::SetPushedImage);
  map.Add(634, &CFlashButton::GetFlashImage, &CFlashButton::SetFlashImage);
}

CFlashButton::CFlashButton() {
  for (CResImageObject*& slot : m_images) slot = CResImageObject::_CreateInstance();
}

CFlashButton::~CFlashButton() {
  for (CResImageObject* slot : m_images)
    if (slot) slot->Release();
}

LONG CFlashButton::GetInterval(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = m_interval;
  return S_OK;
}

LONG CFlashButton::SetInterval(VARIANT v) {
  // An interval of 0 or less would make a timer that never rests.
  const int interval = VariantToInt(v);
  m_interval = interval > 0 ? interval : kDefaultInterval;
  return S_OK;
}

LONG CFlashButton::GetFlashCount(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = m_count;
  return S_OK;
}

LONG CFlashButton::SetFlashCount(VARIANT v) {
  m_count = VariantToInt(v);
  return S_OK;
}

LONG CFlashButton::GetImage(int state, VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  _variant_t out(m_images[state] ? m_images[state]->GetImageFile() : L"");
  *v = out.Detach();
  return S_OK;
}

LONG CFlashButton::SetImage(int state, const VARIANT& v) {
  CResImageObject* slot = m_images[state];
  if (!slot) return E_OUTOFMEMORY;
  slot->ReleaseResource();
  if (v.vt == VT_BSTR && v.bstrVal && *v.bstrVal) slot->SetXImage(v.bstrVal, TRUE, FALSE, 1);
  Invalidate();
  return S_OK;
}

BOOL CFlashButton::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 725:
      if (m_count != 0 && m_hWnd) ::SetTimer(m_hWnd, kFlashTimer, static_cast<UINT>(m_interval), nullptr);
      hr = S_OK;
      return TRUE;
    case 726:
      if (m_hWnd) ::KillTimer(m_hWnd, kFlashTimer);
      m_counter = 0;
      m_phase = 1;
      Invalidate();
      hr = S_OK;
      return TRUE;
    default:
      return CWTLWindowComponentImpl<CFlashButton>::ProcessExecuteCommand(command, param, &hr);
  }
}

HRESULT CFlashButton::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  switch (id) {
    case WM_PAINT:
      *result = OnPaint(reinterpret_cast<HDC>(wParam));
      return S_OK;
    case WM_ERASEBKGND:
      *result = 1;
      return S_OK;
    case WM_MOUSEMOVE:
      return S_OK;
    case WM_LBUTTONDOWN: {
      m_pressed = true;
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
      ::TrackMouseEvent(&track);
      Invalidate();
      return S_OK;
    }
    case WM_LBUTTONUP:
      if (m_pressed && m_hWnd) {
        m_pressed = false;
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(LOWORD(::GetDlgCtrlID(m_hWnd))),
                       reinterpret_cast<LPARAM>(m_hWnd));
      }
      m_pressed = false;
      return S_OK;
    case WM_MOUSELEAVE:
      if (m_pressed) {
        m_pressed = false;
        Invalidate();
      }
      return S_OK;
    case WM_TIMER:
      if (wParam == kFlashTimer) {
        m_phase = m_phase ? 0 : 1;
        Invalidate();
      }
      return S_OK;
    case WM_CREATE:
    case WM_SIZE:
    case WM_DESTROY:
    case WM_NCDESTROY:
      // The framework's own bookkeeping of the window.
      return CWTLWindowComponentImpl<CFlashButton>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
    default:
      *handled = FALSE;
      return S_OK;
  }
}

HRESULT CFlashButton::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!dc) return S_OK;
  Draw(dc, true);
  m_clientDrawn = true;
  return S_OK;
}

LRESULT CFlashButton::OnPaint(HDC target) {
  // The framework's paint has just drawn the client through UIDrawClient,
  // which counted this paint already.
  const bool count = !m_clientDrawn;
  m_clientDrawn = false;
  RECT wr{0, 0, 0, 0};
  ::GetWindowRect(m_hWnd, &wr);
  const int w = wr.right - wr.left;
  const int h = wr.bottom - wr.top;
  if (!target || w <= 0 || h <= 0) return 1;
  xDC surface(w, h);
  if (!surface.IsValid()) return 1;
  const xRect all(0, 0, w, h);
  surface.MapFromHDC(target, all, all);
  Draw(&surface, count);
  surface.MapToHDC(target, all, all);
  return 0;
}

void CFlashButton::Draw(xDC* dc, bool count) {
  RECT client{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  if (m_phase == 0 && !m_pressed) {
    DrawFlashImage(dc, client);
  } else {
    DrawStateImage(dc, client, m_pressed ? kPushed : kNormal, count);
  }
}

xImage* CFlashButton::SkinImage(int state) {
  const SkinImages& skin = ClassSkin::Get(UIGetSkinID());
  const std::wstring& path = state == kNormal ? skin.normal : state == kPushed ? skin.pushed : skin.flash;
  if (path.empty()) return nullptr;
  return m_images[state]->SetXImage(path.c_str(), FALSE, FALSE, 1);
}

void CFlashButton::DrawStateImage(xDC* dc, const RECT& client, int state, bool count) {
  xImage* image = m_images[state] ? m_images[state]->GetXImage() : nullptr;
  if (!image && state == kPushed && m_images[kNormal]) image = m_images[kNormal]->GetXImage();
  if (!image) {
    if (DrawWithRender(dc, client, state)) return;
    image = SkinImage(state);
  }
  if (image) xGraphics(dc).DrawImage(image, xRect(client));
  if (count && m_count != -1 && state == kNormal && ++m_counter >= m_count) {
    if (m_hWnd) ::KillTimer(m_hWnd, kFlashTimer);
    m_counter = 0;
  }
}

void CFlashButton::DrawFlashImage(xDC* dc, const RECT& client) {
  xImage* image = m_images[kFlash] ? m_images[kFlash]->GetXImage() : nullptr;
  if (!image) {
    if (DrawWithRender(dc, client, kFlash)) return;
    image = SkinImage(kFlash);
  }
  if (image) xGraphics(dc).DrawImage(image, xRect(client));
}

bool CFlashButton::DrawWithRender(xDC* dc, const RECT& client, int state) {
  if (state < kNormal || state > kFlash) return false;
  std::wstring name = m_images[state] ? m_images[state]->GetImageFile() : L"";
  if (name.empty()) {
    _variant_t renderName;
    GetRenderName(&renderName);
    if (renderName.vt == VT_BSTR && renderName.bstrVal && *renderName.bstrVal) name = renderName.bstrVal;
  }
  if (name.empty()) name = kDefaultRenderName;
  CComPtr<IUIComponent> render;
  if (FAILED(GetChildComponentByName(name.c_str(), &render)) || !render)
    render.Attach(_UI_Utils::SysGetUIComponent(this, kClassName, name.c_str()));
  if (!render) return false;
  qz::ui::DrawWithRender(render, dc, state, client);
  return true;
}
