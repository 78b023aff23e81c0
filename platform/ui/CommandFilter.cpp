#include "ui/CommandFilter.h"

class CUICommandFilterPoint final : public CUIObjectImpl<CUICommandFilterPoint>, public IUIEventPoint {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(IUIObject) && riid != __uuidof(IUIEventPoint))
      return E_NOINTERFACE;
    *out = static_cast<IUIEventPoint*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (wcscmp(iid, IID_UIEventPoint) != 0) return E_FAIL;
    *out = static_cast<IUIEventPoint*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  // Registration is the target's business, not the filter's.
  HRESULT RegisterEvent(UINT, UIEventCallback, void*, LONG) override { return E_NOTIMPL; }
  HRESULT UnRegisterEvent(UINT, UIEventCallback, void*) override { return E_NOTIMPL; }
  HRESULT ClearEvent() override { return S_OK; }
  HRESULT RegisterExternalEventPoint(IUIEventPoint*) override { return E_NOTIMPL; }
  HRESULT UnRegisterExternalEventPoint(IUIEventPoint*) override { return E_NOTIMPL; }
  HRESULT ClearExternnalEventPoint() override { return S_OK; }
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override {
    if (!result || !handled) return E_FAIL;
    *result = 0;
    *handled = FALSE;
    if (!target) return S_OK;
    return target->DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
  }
  LONG GetEventCount() override { return 0; }
  LONG GetEventPointCount() override { return 0; }

  IUIEventPoint* target = nullptr;
};

CUICommandFilter::CUICommandFilter() : m_point(new CUICommandFilterPoint) { m_point->AddRef(); }

CUICommandFilter::~CUICommandFilter() {
  m_point->target = nullptr;
  m_point->Release();
}

void CUICommandFilter::SetTarget(IUIEventPoint* target) { m_point->target = target; }
IUIEventPoint* CUICommandFilter::GetTarget() const { return m_point->target; }
IUIEventPoint* CUICommandFilter::GetEventPoint() const { return m_point; }
