// The commercial banner: one image ad at a time from the host's commercial
// manager, in an "Image" child that slides in from above. It changes ad on
// its own with "AutoSwitch", on command 560 (only while it is seen on the
// screen, unless forced) and after a click, which opens the ad's link
// through the host.
#pragma once

#include "promo/ClickTracker.h"
#include "promo/CommercialAdComponent.h"

class CCommercialBanner : public CCommercialAdComponent<CCommercialBanner> {
  friend class CCommercialAdComponent<CCommercialBanner>;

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
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  IUIComponent* ImageComponent() const { return m_image; }

  LONG GetBillboardId(VARIANT* v);
  LONG SetBillboardId(VARIANT v);

 private:
  const CString& BillboardIdInUse() const { return m_billboardId; }
  HRESULT PrepareAD(IXParam* bag);
  void SwitchAdIfExposed();
  void SwitchAd();
  bool GetAdvertisementItemData();
  void ShowNewBannerAd();
  bool CreateImageComponent();
  void SlideInStep();
  void SlideOutStep();
  void KillAllTimers();

  CString m_billboardId;
  IUIComponent* m_image = nullptr;  // one reference
  ClickTracker m_click;
};
