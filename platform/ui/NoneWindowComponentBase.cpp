#include "ui/NoneWindowComponentBase.h"

#include "draw/XDC.h"
#include "draw/XRegion.h"

CNoneWindowComponentBase::CNoneWindowComponentBase() = default;
CNoneWindowComponentBase::~CNoneWindowComponentBase() = default;

HRESULT CNoneWindowComponentBase::InternalCreate(IXParam* bag) { return CreateFromBag(bag); }

HRESULT CNoneWindowComponentBase::CreateFromProperties(IXParam* props, IUIComponent* parent,
                                                       IBinUIResource* resource) {
  if (!props) return E_QZ_INVALIDARG;
  HWND host = parent ? parent->GetHWND() : nullptr;
  if (!host || !IsWindow(host)) return E_FAIL;  // nothing to live in
  std::vector<std::pair<std::wstring, _variant_t>> delayed;
  ApplyBagProperties(props, &delayed);
  if (resource) {
    HRESULT hr = AdjustBinUIResource(resource);
    if (FAILED(hr)) return hr;
  }
  m_hostWnd = host;
  for (auto& d : delayed) SetProperty(d.first.c_str(), d.second);
  parent->AddChildComponent(this);
  Invalidate();
  return S_OK;
}

void CNoneWindowComponentBase::InternalSetID(LPCWSTR id) {
  CUIComponent::InternalSetID(id);
  LONG n = 0;
  GetIntegerID(&n);
  m_wID = static_cast<WORD>(n);
}

HRESULT CNoneWindowComponentBase::GetClientRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  RECT r = GetComponentRect();
  // Windowless ancestors place their children relative to themselves.
  for (IUIComponent* p = UIGetParentComponent(); p; p = p->UIGetParentComponent()) {
    CUIComponent* pc = FromInterface(p);
    if (!pc || !pc->IsWindowless()) break;
    const RECT& pr = pc->GetComponentRect();
    OffsetRect(&r, pr.left, pr.top);
  }
  *out = r;
  return S_OK;
}

void CNoneWindowComponentBase::Invalidate() {
  if (!m_hostWnd || !UIIsVisible()) return;
  RECT r{};
  GetClientRect(&r);
  ::InvalidateRect(m_hostWnd, &r, FALSE);
}

HRESULT CNoneWindowComponentBase::InvalidateRect(const RECT* rect, BOOL erase) {
  if (!m_hostWnd) return S_FALSE;
  RECT client{};
  GetClientRect(&client);
  RECT r = client;
  if (rect) {
    r = *rect;
    OffsetRect(&r, client.left, client.top);
    IntersectRect(&r, &r, &client);
  }
  return ::InvalidateRect(m_hostWnd, &r, erase) ? S_OK : E_FAIL;
}

HRESULT CNoneWindowComponentBase::UIGetScreenRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  GetClientRect(out);
  if (!m_hostWnd) return S_FALSE;
  MapWindowPoints(m_hostWnd, nullptr, reinterpret_cast<POINT*>(out), 2);
  return S_OK;
}

HRESULT CNoneWindowComponentBase::UIShowComponent(BOOL show) {
  bool was = m_visible;
  if (was && !show) Invalidate();  // the area it leaves
  return CUIComponent::UIShowComponent(show);
}

void CNoneWindowComponentBase::OnVisibleChanged() { Invalidate(); }

void CNoneWindowComponentBase::OnRectChanged(BOOL redraw) {
  if (redraw) Invalidate();
}

void CNoneWindowComponentBase::DestroyComponentWindow() {
  Invalidate();
  m_hostWnd = nullptr;
}

HRESULT CNoneWindowComponentBase::DrawComponent(xDC* dc) {
  if (!dc) return E_QZ_INVALIDARG;
  RECT r{};
  GetClientRect(&r);
  if (IsRectEmpty(&r)) return S_FALSE;
  int state = dc->SaveXDC();
  dc->SetClipRegion(xRegion(xRect(r)));
  HRESULT hr = UIDrawComponent(dc, nullptr, &r, TRUE);
  DrawChildComponents(dc);
  dc->RestoreXDC(state);
  return hr;
}

const CUIComponentPropertyMap2* CNoneWindowComponentBase::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIComponent::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_VISIBLE, &CNoneWindowComponentBase::GetVisible, &CNoneWindowComponentBase::SetVisible);
    m->Add(qz::ui::UIPROP_SKINID, &CNoneWindowComponentBase::GetSkinID, &CNoneWindowComponentBase::SetSkinID);
    return m;
  }();
  return map;
}
