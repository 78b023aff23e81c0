// The commercial text link: one text ad at a time from the host's
// commercial manager, shown in a "TextLabelEx" child. The billboard is
// chosen by the current user's site. It changes ad on its own with
// "AutoSwitch", on command 560 (only while its left part is seen on the
// screen, unless forced) and after a click on the text, which opens the
// ad's link through the host.
#pragma once

#include "frame/WTLWindowComponentImpl.h"
#include "promo/CommercialAdData.h"

class CCommercialTextLink : public CWTLWindowComponentImpl<CCommercialTextLink> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::CommercialTextLink)

  static constexpr UINT_PTR kSwitchTimer = 1;
  static constexpr UINT kPrepareMs = 1000;
  static constexpr UINT kRetryMs = 2500;

  CCommercialTextLink();
  ~CCommercialTextLink() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  HRESULT OnPostCreate();
  // 1167 prepares the billboard's ads, 560 asks for a switch.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  const CommercialAdData& Ad() const { return m_ad; }
  const CString& ChosenBillboardId() const { return m_chosenId; }
  IUIComponent* TextComponent() const { return m_text; }
  int SwitchInterval() const { return m_switchInterval; }
  // Whether the left part of the text (at most 100 pixels) is seen.
  bool IsTextLinkExposed();

  LONG GetPmId(VARIANT* v);
  LONG SetPmId(VARIANT v);
  LONG GetChnId(VARIANT* v);
  LONG SetChnId(VARIANT v);
  LONG GetAutoSwitch(VARIANT* v);
  LONG SetAutoSwitch(VARIANT v);

 private:
  void ChooseBillboardId();
  HRESULT PrepareAD(IXParam* bag);
  HRESULT OnSwitchRequest(IXParam* bag);
  void SwitchAdIfExposed();
  void SwitchAd();
  bool GetAdvertisementItemData();
  void ShowTextAd();
  bool CreateTextLabelExComponent();
  void RestartAutoSwitch();
  void OnClick();

  CommercialAdData m_ad;
  CString m_pmId;
  CString m_chnId;
  CString m_chosenId;
  int m_autoSwitch = 0;
  int m_switchInterval = 10000;
  IUIComponent* m_text = nullptr;  // one reference
  DWORD m_shownAt = 0;
};
