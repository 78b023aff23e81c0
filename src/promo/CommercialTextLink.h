// The commercial text link: one text ad at a time from the host's
// commercial manager, shown in a "TextLabelEx" child. The billboard is
// chosen by the current user's site. It changes ad on its own with
// "AutoSwitch", on command 560 (only while its left part is seen on the
// screen, unless forced) and after a click on the text, which opens the
// ad's link through the host.
#pragma once

#include "promo/CommercialAdComponent.h"

class CCommercialTextLink : public CCommercialAdComponent<CCommercialTextLink> {
  friend class CCommercialAdComponent<CCommercialTextLink>;

 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::CommercialTextLink)

  static constexpr UINT_PTR kSwitchTimer = 1;
  static constexpr UINT kPrepareMs = 1000;
  static constexpr UINT kRetryMs = 2500;

  CCommercialTextLink();
  ~CCommercialTextLink() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  HRESULT OnPostCreate();
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  const CString& ChosenBillboardId() const { return m_chosenId; }
  IUIComponent* TextComponent() const { return m_text; }
  // Whether the left part of the text (at most 100 pixels) is seen.
  bool IsTextLinkExposed();

  LONG GetPmId(VARIANT* v);
  LONG SetPmId(VARIANT v);
  LONG GetChnId(VARIANT* v);
  LONG SetChnId(VARIANT v);

 private:
  void ChooseBillboardId();
  const CString& BillboardIdInUse() const { return m_chosenId; }
  HRESULT PrepareAD(IXParam* bag);
  void SwitchAdIfExposed();
  void SwitchAd();
  bool GetAdvertisementItemData();
  void ShowTextAd();
  bool CreateTextLabelExComponent();

  CString m_pmId;
  CString m_chnId;
  CString m_chosenId;
  IUIComponent* m_text = nullptr;  // one reference
};
