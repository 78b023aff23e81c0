#include "promo/NewIntroduceCtrl.h"

#include <algorithm>

#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "frame/CoreAccess.h"
#include "frame/InstallPaths.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"
#include "ui/XParamXml.h"

static CRuntimeUIComponentImpl<CNewIntroduceCtrl> s_registerNewIntroduceCtrl;

namespace {

constexpr int kDotGap = 6;

CString Folder() { return GetInstallDir() + L"images\\newintroduce\\"; }

}  // namespace

const CUIComponentPropertyMap2* CNewIntroduceCtrl::GetStaticPropertyMap2() {
  static CUIComponentPropertyMap2 map;
  static const bool built = [] {
    InitComponentPropertyMap(map, GetRuntimeClassRow(), CNoneWindowComponentBase::GetStaticPropertyMap2(),
                             [](CUIComponentPropertyMap2& m) {
                               static const UIPropertyItem items[] = {
                                   {999, L"SelImgLeft", UIPropGetOf(&CNewIntroduceCtrl::GetDotLeft),
                                    UIPropSetOf(&CNewIntroduceCtrl::SetDotLeft), 0},
                                   {1000, L"SelImgTop", UIPropGetOf(&CNewIntroduceCtrl::GetDotTop),
                                    UIPropSetOf(&CNewIntroduceCtrl::SetDotTop), 0},
                               };
                               m.AddArray(items);
                             });
    return true;
  }();
  (void)built;
  return &map;
}

CNewIntroduceCtrl::CNewIntroduceCtrl()
    : m_selDot(CResImageObject::_CreateInstance()),
      m_unselDot(CResImageObject::_CreateInstance()),
      m_current(CResImageObject::_CreateInstance()),
      m_previous(CResImageObject::_CreateInstance()) {
  m_count = ReadNewIntroduceConfig((Folder() + L"newintroduce.xml").GetString(), m_stem);
  m_current->SetXImage(PagePath(1).GetString(), FALSE, FALSE, 1);
  m_selDot->SetXImage((Folder() + L"sel.png").GetString(), FALSE, FALSE, 1);
  m_unselDot->SetXImage((Folder() + L"unsel.png").GetString(), FALSE, FALSE, 1);
}

CNewIntroduceCtrl::~CNewIntroduceCtrl() {
  for (CResImageObject* slot : {m_selDot, m_unselDot, m_current, m_previous}) slot->Release();
}

int ReadNewIntroduceConfig(LPCWSTR path, CString& stem) {
  try {
    IXParamPtr bag = NewCoreXParamPtr();
    if (!path || FAILED(FromXmlFileEx(bag, path))) return 0;
    XParamNode* rawRoot = nullptr;
    if (FAILED(bag->GetRoot(&rawRoot)) || !rawRoot) return 0;
    XParamNodePtr root;
    root.Attach(rawRoot);
    LONG count = 0;
    ReadNamedLong(root, NamedField<LONG>{L"count", &count});
    ReadNamedCString(root, NamedField<CString>{L"imgName", &stem});
    return count > 0 ? static_cast<int>(count) : 0;
  } catch (const _com_error&) {
    return 0;
  }
}

CString CNewIntroduceCtrl::PagePath(int n) const {
  CString path;
  path.Format(L"%simages\\newintroduce\\%s%d.jpg", GetInstallDir().GetString(), m_stem.GetString(), n);
  return path;
}

LONG CNewIntroduceCtrl::GetDotLeft(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = m_dotLeft;
  return S_OK;
}
LONG CNewIntroduceCtrl::SetDotLeft(VARIANT v) {
  m_dotLeft = VariantToInt(v);
  return S_OK;
}
LONG CNewIntroduceCtrl::GetDotTop(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = m_dotTop;
  return S_OK;
}
LONG CNewIntroduceCtrl::SetDotTop(VARIANT v) {
  m_dotTop = VariantToInt(v);
  return S_OK;
}

BOOL CNewIntroduceCtrl::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  if (command != 1213) return CNoneWindowComponentBase::ProcessExecuteCommand(command, param, &hr);
  SelfRef hold(this);
  Advance();
  hr = S_OK;
  return TRUE;
}

void CNewIntroduceCtrl::Advance() {
  if (m_index >= m_count) return;
  m_current->ReleaseResource();
  m_previous->ReleaseResource();
  m_previous->SetXImage(PagePath(m_index).GetString(), FALSE, FALSE, 1);
  ++m_index;
  m_current->SetXImage(PagePath(m_index).GetString(), FALSE, FALSE, 1);
  const HWND host = GetHostWindow();
  if (host) m_timerId = ::SetTimer(host, kSlideTimer, kSlideMs, nullptr);
  if (m_index == m_count && host)
    ::SendMessageW(host, WM_COMMAND, static_cast<WPARAM>(GetComponentID()), 0);
}

void CNewIntroduceCtrl::OnSlideTick() {
  if (m_offset == 0) {
    RECT r{0, 0, 0, 0};
    GetClientRect(&r);
    m_offset = r.right - r.left;
  }
  m_offset -= kSlideStep;
  if (m_offset <= 0) {
    if (HWND host = GetHostWindow()) ::KillTimer(host, m_timerId ? m_timerId : kSlideTimer);
    m_offset = 0;
  }
  InvalidateRect(nullptr, TRUE);
}

HRESULT CNewIntroduceCtrl::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result, BOOL* handled) {
  if (id == WM_TIMER && result && handled) {
    SelfRef hold(this);
    *result = 0;
    *handled = TRUE;
    if (wParam == kSlideTimer) OnSlideTick();
    return S_OK;
  }
  return CNoneWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CNewIntroduceCtrl::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return S_OK;
  const xRect area(*rect);
  const int w = area.Width();
  xGraphics g(dc);
  const int saved = dc->SaveXDC();
  dc->SetClipRegion(xRegion(area));
  if (xImage* page = m_current->GetXImage()) {
    if (m_offset > 0) {
      if (xImage* old = m_previous->GetXImage()) {
        xRect out = area;
        out.Offset(m_offset - w, 0);
        g.DrawImage(old, out);
      }
    }
    xRect in = area;
    in.Offset(m_offset, 0);
    g.DrawImage(page, in);
  }
  for (int n = 1; n <= m_count; ++n) {
    xImage* dot = (n == m_index ? m_selDot : m_unselDot)->GetXImage();
    if (!dot) continue;
    const int dw = static_cast<int>(dot->GetWidth());
    g.DrawImage(dot, area.left + m_dotLeft + (n - 1) * (dw + kDotGap), area.top + m_dotTop);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}
