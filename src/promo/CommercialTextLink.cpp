#include "promo/CommercialTextLink.h"

#include <algorithm>

#include "frame/ComponentHelpers.h"
#include "frame/LogChannel.h"
#include "frame/PropertyHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "im/ImFunctions.h"
#include "ui/UIHelper.h"
#include "win/Kernel.h"

namespace {
constexpr LPCWSTR kTextId = L"ID_INNER_TEXTLABELEX";
}  // namespace

// The text link's own object of the "Commercial" channel.
static LogChannel s_logCommercialTextLink(L"Commercial", 1);

static CRuntimeUIComponentImpl<CCommercialTextLink> s_registerCommercialTextLink;

void CCommercialTextLink::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {48, L"BillboardID4Pm", UIPropGetOf(&CCommercialTextLink::GetPmId), UIPropSetOf(&CCommercialTextLink::SetPmId),
       0},
      {49, L"BillboardID4Chn", UIPropGetOf(&CCommercialTextLink::GetChnId),
       UIPropSetOf(&CCommercialTextLink::SetChnId), 0},
      {731, L"AutoSwitch", UIPropGetOf(&CCommercialTextLink::GetAutoSwitch),
       UIPropSetOf(&CCommercialTextLink::SetAutoSwitch), 0},
  };
  map.AddArray(items);
  map.SetDescription(48, kCommercialBillboardIdDescription);
  map.SetDescription(49, kCommercialBillboardIdDescription);
  map.SetDescription(731, kCommercialAutoSwitchDescription);
}

CCommercialTextLink::CCommercialTextLink() = default;

CCommercialTextLink::~CCommercialTextLink() {
  if (m_text) m_text->Release();
}

LONG CCommercialTextLink::GetPmId(VARIANT* v) { return promoprop::GetString(m_pmId, v); }
LONG CCommercialTextLink::SetPmId(VARIANT v) { return promoprop::SetString(m_pmId, v); }
LONG CCommercialTextLink::GetChnId(VARIANT* v) { return promoprop::GetString(m_chnId, v); }
LONG CCommercialTextLink::SetChnId(VARIANT v) { return promoprop::SetString(m_chnId, v); }

HRESULT CCommercialTextLink::OnPostCreate() {
  ChooseBillboardId();
  return S_OK;
}

void CCommercialTextLink::ChooseBillboardId() {
  m_chosenId = m_pmId;
  if (VyCU_GetCurrentUserSite().CompareNoCase(L"cnolvchn") == 0) m_chosenId = m_chnId;
}

HRESULT CCommercialTextLink::PrepareAD(IXParam* bag) {
  if (!bag || m_chosenId.IsEmpty()) return E_FAIL;
  ICommercialManagerPtr manager = CreateCommercialManager();
  if (!manager) {
    WriteLog(s_logCommercialTextLink, LOG_LEVEL_ERROR,
             L"CCommercialTextLink::PrepareAD create CommercialManager failed");
    return E_FAIL;
  }
  manager->RequestAds(m_chosenId, 2);
  if (m_hWnd) ::SetTimer(m_hWnd, kSwitchTimer, kPrepareMs, nullptr);
  return S_OK;
}

bool CCommercialTextLink::IsTextLinkExposed() {
  HWND own = m_hWnd;
  if (!own || !::IsWindow(own)) return false;
  IUIComponent* measured = m_text ? m_text : static_cast<IUIComponent*>(this);
  RECT r{};
  if (FAILED(measured->UIGetScreenRect(&r))) return false;
  r.right = r.left + std::min<LONG>((r.right - r.left) / 2, 100);
  ::InflateRect(&r, -1, -1);
  const POINT corners[] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.top}, {r.right, r.bottom}};
  for (const POINT& p : corners)
    if (::WindowFromPoint(p) != own) return false;
  return true;
}

void CCommercialTextLink::SwitchAdIfExposed() {
  if (IsTextLinkExposed()) SwitchAd();
}

void CCommercialTextLink::SwitchAd() {
  if (!m_hWnd) return;
  if (!GetAdvertisementItemData()) {
    ::SetTimer(m_hWnd, kSwitchTimer, kRetryMs, nullptr);
    return;
  }
  ::KillTimer(m_hWnd, kSwitchTimer);
  ShowTextAd();
}

bool CCommercialTextLink::GetAdvertisementItemData() {
  if (!FetchCommercialAd(m_chosenId, m_ad)) return false;
  m_switchInterval = CommercialSwitchInterval(m_ad, m_switchInterval);
  WriteLog(s_logCommercialTextLink, LOG_LEVEL_PROGRESS,
           L"CCommercialTextLink::GetAdvertisementItemData获取文字广告id:%s ---  需要轮训的时间%ds, 现在的index：%d",
           static_cast<LPCWSTR>(m_chosenId), static_cast<int>(m_ad.nSwitchTime), static_cast<int>(m_ad.uIndex));
  return true;
}

bool CCommercialTextLink::CreateTextLabelExComponent() {
  IXParamPtr bag = NewXParamPtr();
  SetXParamID(bag, kTextId);
  IUIComponent* text = nullptr;
  CUIHelper::CreateComponent(L"TextLabelEx", bag, this, &text);
  if (!text) {
    WriteLog(s_logCommercialTextLink, LOG_LEVEL_ERROR,
             L"CCommercialTextLink::CreateTextLabelExComponent TextLabelEx Compoent create failed");
    return false;
  }
  m_text = text;
  RECT own{};
  UIGetRect(&own);
  SetUIGlobalPropShort(text, 29, -1);
  SetUIGlobalPropLong(text, 342, own.right - own.left);
  SetUIGlobalPropShort(text, 280, -1);
  SetUIGlobalPropLong(text, 552, 0);
  SetUIGlobalPropLong(text, 256, 0);
  SetUIGlobalPropShort(text, 253, -1);
  SetUIGlobalPropShort(text, 263, -1);
  SetUIGlobalPropBool(text, 863, false);
  SetUIGlobalPropShort(text, 592, -1);
  SetUIGlobalPropShort(text, 401, -1);
  SetUIGlobalPropShort(text, qz::ui::UIPROP_VISIBLE, -1);
  return true;
}

void CCommercialTextLink::ShowTextAd() {
  if (!m_text && !CreateTextLabelExComponent()) return;
  RECT own{};
  UIGetRect(&own);
  SetUIGlobalPropString(m_text, qz::ui::UIPROP_TEXT, m_ad.strContent);
  SetUIGlobalPropLong(m_text, 222, own.bottom - own.top);
  m_shownAt = ::GetTickCount();
  RestartAutoSwitch();
}

HRESULT CCommercialTextLink::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  switch (id) {
    case WM_TIMER:
      *result = 0;
      *handled = TRUE;
      if (wParam == kSwitchTimer) SwitchAdIfExposed();
      return S_OK;
    case WM_SIZE:
      if (m_text) {
        SetUIGlobalPropLong(m_text, 342, LOWORD(lParam));
        RECT r{};
        m_text->UIGetRect(&r);
        m_text->UISetRect(RECT{0, 0, r.right - r.left, HIWORD(lParam)}, TRUE);
      }
      break;
    case WM_DESTROY:
      if (m_hWnd) ::KillTimer(m_hWnd, kSwitchTimer);
      break;
    case WM_COMMAND:
      // Only a framework control's command carries the record.
      if (source != static_cast<IUIComponent*>(this) &&
          IsComponentID(reinterpret_cast<const UICommandInfo*>(wParam), kTextId)) {
        *result = 0;
        *handled = TRUE;
        OnClick();
        return S_OK;
      }
      break;
    default:
      break;
  }
  return CCommercialAdComponent<CCommercialTextLink>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                    handled);
}
