// What the commercial banner and the commercial text link share: the ad in
// hand, the "AutoSwitch" property, commands 1167 (prepare) and 560 (switch
// request), the automatic switch timer and the click that opens the ad's
// link. T supplies, as members this base may call:
//   static constexpr UINT_PTR kSwitchTimer;
//   const CString& BillboardIdInUse() const;
//   HRESULT PrepareAD(IXParam* bag);
//   void SwitchAd();  void SwitchAdIfExposed();
#pragma once

#include "frame/WTLWindowComponentImpl.h"
#include "im/ImFunctions.h"
#include "promo/CommercialAdData.h"
#include "promo/PropertyAccess.h"

// Shared texts of the property descriptions.
inline constexpr LPCWSTR kCommercialBillboardIdDescription = L"String, 广告位ID, 即Pavlo提供的PID. 大小写敏感";
inline constexpr LPCWSTR kCommercialAutoSwitchDescription = L"BOOL, 广告是否自动切换(自动轮播). 默认值FALSE";

template <class T>
class CCommercialAdComponent : public CWTLWindowComponentImpl<T> {
  using Base = CWTLWindowComponentImpl<T>;

 public:
  // 1167 prepares the billboard's ads, 560 asks for a switch.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override {
    HRESULT local = E_FAIL;
    HRESULT& hr = result ? *result : local;
    hr = E_FAIL;
    switch (command) {
      case 1167:
        hr = Self().PrepareAD(param);
        return SUCCEEDED(hr);
      case 560:
        hr = OnSwitchRequest(param);
        return SUCCEEDED(hr);
      default:
        return Base::ProcessExecuteCommand(command, param, &hr);
    }
  }

  const CommercialAdData& Ad() const { return m_ad; }
  int SwitchInterval() const { return m_switchInterval; }

  LONG GetAutoSwitch(VARIANT* v) { return promoprop::GetInt(m_autoSwitch, v); }
  LONG SetAutoSwitch(VARIANT v) { return promoprop::SetInt(m_autoSwitch, v); }

 protected:
  T& Self() { return static_cast<T&>(*this); }

  HRESULT OnSwitchRequest(IXParam* bag) {
    if (!bag || Self().BillboardIdInUse().IsEmpty()) return E_FAIL;
    return AnswerSwitchRequest(
        bag, m_shownAt, m_switchInterval, [this] { Self().SwitchAd(); }, [this] { Self().SwitchAdIfExposed(); });
  }

  void RestartAutoSwitch() {
    if (m_autoSwitch != 0 && this->m_hWnd)
      ::SetTimer(this->m_hWnd, T::kSwitchTimer, static_cast<UINT>(m_switchInterval), nullptr);
  }

  void OnClick() {
    IMCM_OpenUrlForBrowser(m_ad.strLinkUrl);
    Self().SwitchAd();
  }

  CommercialAdData m_ad;
  int m_autoSwitch = 0;
  int m_switchInterval = 10000;
  DWORD m_shownAt = 0;
};
