// The commercial banner: one image ad at a time from the host's commercial
// manager, in an "Image" child that slides in from above. It changes ad on
// its own with "AutoSwitch", on command 560 (only while it is seen on the
// screen, unless forced) and after a click, which opens the ad's link
// through the host.
#pragma once

#include "frame/WTLWindowComponentImpl.h"
#include "promo/CommercialAdData.h"

class CCommercialBanner : public CWTLWindowComponentImpl<CCommercialBanner> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::CommercialBanner)

  static constexpr UINT_PTR kSwitchTimer = 1;
  static constexpr UINT_PTR kSlideInTimer = 2;
  static constexpr UINT_PTR kSlideOutTimer = 3;
  static constexpr UINT kPrepareMs = 900;
  static constexpr UINT kRetryMs = 3000;
  static constexpr UINT kSlideMs = 30;

  CCommercialBanner();
  ~CCommercialBanner() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  // 1167 prepares the billboard's ads, 560 asks for a switch.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  const CommercialAdData& Ad() const { return m_ad; }
  IUIComponent* ImageComponent() const { return m_image; }
  int SwitchInterval() const { return m_switchInterval; }

  LONG GetBillboardId(VARIANT* v);
  LONG SetBillboardId(VARIANT v);
  LONG GetAutoSwitch(VARIANT* v);
  LONG SetAutoSwitch(VARIANT v);

 private:
  HRESULT PrepareAD(IXParam* bag);
  HRESULT OnSwitchRequest(IXParam* bag);
  void SwitchAdIfExposed();
  void SwitchAd();
  bool GetAdvertisementItemData();
  void ShowNewBannerAd();
  bool CreateImageComponent();
  void SlideInStep();
  void SlideOutStep();
  void RestartAutoSwitch();
  void OnClick();
  void KillAllTimers();

  CommercialAdData m_ad;
  CString m_billboardId;
  int m_autoSwitch = 0;
  int m_switchInterval = 10000;
  IUIComponent* m_image = nullptr;  // one reference
  DWORD m_shownAt = 0;
  bool m_buttonDown = false;
};
