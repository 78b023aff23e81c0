/*
 * Shows a billboard's image ads one after another, each sliding down into the window and later
 * back up out of it. Timers drive the cycle: PrepareAD requests the ads and arms the switch timer,
 * SwitchAd fetches the next ad and stops the timers, the old image slides out, the new one slides
 * in, and the end of that slide arms the switch timer again if AutoSwitch is on. One image child
 * is created on first use and then reused; m_ad already holds the next ad while the old image is
 * still leaving.
 */
#include "promo/CommercialBanner.h"

#include <algorithm>

#include "frame/LogChannels.h"
#include "frame/PropertyHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "im/ImFunctions.h"
#include "promo/AdExposure.h"
#include "ui/ControlBase.h"
#include "ui/UIHelper.h"
#include "win/Kernel.h"
#include "win/Shlwapi.h"

namespace {
// Whether `path` names an existing file; one trailing separator is dropped.
bool IsExistingFilePath(CString path) {
  const int n = path.GetLength();
  if (n > 0 && (path[n - 1] == L'\\' || path[n - 1] == L'/')) path = path.Left(n - 1);
  if (path.IsEmpty() || !::PathFileExistsW(path)) return false;
  return !::PathIsDirectoryW(path);
}
}  // namespace

static CRuntimeUIComponentImpl<CCommercialBanner> s_registerCommercialBanner;

void CCommercialBanner::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {47, L"BillboardID", UIPropGetOf(&CCommercialBanner::GetBillboardId),
       UIPropSetOf(&CCommercialBanner::SetBillboardId), 0},
      {731, L"AutoSwitch", UIPropGetOf(&CCommercialBanner::GetAutoSwitch),
       UIPropSetOf(&CCommercialBanner::SetAutoSwitch), 0},
  };
  map.AddArray(items);
  map.SetDescription(47, kCommercialBillboardIdDescription);
  map.SetDescription(731, kCommercialAutoSwitchDescription);
}

CCommercialBanner::CCommercialBanner() = default;

CCommercialBanner::~CCommercialBanner() {
  if (m_image) m_image->Release();
}

LONG CCommercialBanner::GetBillboardId(VARIANT* v) { return promoprop::GetString(m_billboardId, v); }
LONG CCommercialBanner::SetBillboardId(VARIANT v) { return promoprop::SetString(m_billboardId, v); }

HRESULT CCommercialBanner::PrepareAD(IXParam* bag) {
  if (!bag || m_billboardId.IsEmpty()) return E_FAIL;
  ICommercialManagerPtr manager = CreateCommercialManager();
  if (!manager) {
    WriteLog(g_logCommercial, LOG_LEVEL_ERROR, L"CCommercialBanner::PrepareAD create CommercialManager failed");
    return S_FALSE;  // nothing prepared; the host takes this as success
  }
  manager->RequestAds(m_billboardId, 1);
  if (m_hWnd) ::SetTimer(m_hWnd, kSwitchTimer, kPrepareMs, nullptr);
  return S_OK;
}

void CCommercialBanner::SwitchAdIfExposed() {
  // An unexposed banner skips this tick; the timer repeats, so the test is made again after the
  // same period.
  if (IsExposedOnScreen(this)) SwitchAd();
}

void CCommercialBanner::SwitchAd() {
  if (!m_hWnd) return;
  // When only the image file is missing, m_ad already carries that ad's index, so the retry asks
  // for the one after it.
  if (!GetAdvertisementItemData()) {
    ::SetTimer(m_hWnd, kSwitchTimer, kRetryMs, nullptr);
    return;
  }
  // Stops a slide still under way, which would otherwise go on moving the same image during the
  // new one.
  KillAllTimers();
  if (!m_image) {
    ShowNewBannerAd();
  } else {
    ::SetTimer(m_hWnd, kSlideOutTimer, kSlideMs, nullptr);
  }
}

bool CCommercialBanner::GetAdvertisementItemData() {
  if (!FetchCommercialAd(m_billboardId, m_ad)) return false;
  m_switchInterval = CommercialSwitchInterval(m_ad, m_switchInterval);
  WriteLog(g_logCommercial, LOG_LEVEL_PROGRESS,
           L"CCommercialBanner::GetAdvertisementItemData获取图片广告id:%s ---  需要轮训的时间%ds, 现在的index：%d",
           static_cast<LPCWSTR>(m_billboardId), static_cast<int>(m_ad.nSwitchTime), static_cast<int>(m_ad.uIndex));
  return IsExistingFilePath(m_ad.strContent);
}

bool CCommercialBanner::CreateImageComponent() {
  IXParamPtr bag = NewXParamPtr();
  SetXParamID(bag, L"ID_INNER_IMAGE");
  IUIComponent* image = nullptr;
  CUIHelper::CreateComponent(L"Image", bag, this, &image);
  if (!image) {
    WriteLog(g_logCommercial, LOG_LEVEL_ERROR, L"CCommercialBanner::CreateImageComponent Image Compoent create failed");
    return false;
  }
  m_image = image;
  SetUIGlobalPropString(image, 114, L"Hand");
  SetUIGlobalPropShort(image, 592, -1);
  SetUIGlobalPropShort(image, 726, 0);
  SetUIGlobalPropShort(image, qz::ui::UIPROP_VISIBLE, -1);
  // The banner takes the clicks and must stay visible to hit tests.
  MakeMouseTransparent(image);
  return true;
}

void CCommercialBanner::ShowNewBannerAd() {
  if (!m_image && !CreateImageComponent()) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // The start is one full height above the view: a client area of 300 by 100 gives {0, -100, 300,
  // 0}.
  const RECT above{0, -client.bottom, client.right, 0};
  m_image->UISetRect(above, TRUE);
  SetUIGlobalPropString(m_image, qz::ui::UIPROP_IMAGE, m_ad.strContent);
  ::SetTimer(m_hWnd, kSlideInTimer, kSlideMs, nullptr);
  // The age tested by command 560 counts from the start of the slide-in, not from its end.
  m_shownAt = ::GetTickCount();
}

void CCommercialBanner::SlideInStep() {
  if (!m_image) {
    ::KillTimer(m_hWnd, kSlideInTimer);
    return;
  }
  RECT r{};
  m_image->UIGetRect(&r);
  // A tenth of the height per tick, but at least 1 so that an image under 10 pixels still moves.
  // At height 105 the step is 10: ten ticks bring the top from -105 to -5, the eleventh overshoots
  // to 5 and is set back to 0.
  const int step = std::max(1, static_cast<int>(r.bottom - r.top) / 10);
  ::OffsetRect(&r, 0, step);
  if (r.top >= 0) {
    ::OffsetRect(&r, 0, -r.top);
    ::KillTimer(m_hWnd, kSlideInTimer);
    RestartAutoSwitch();
  }
  m_image->UISetRect(r, TRUE);
}

void CCommercialBanner::SlideOutStep() {
  if (!m_image) {
    ::KillTimer(m_hWnd, kSlideOutTimer);
    return;
  }
  RECT r{};
  m_image->UIGetRect(&r);
  const int step = std::max(1, static_cast<int>(r.bottom - r.top) / 10);
  ::OffsetRect(&r, 0, -step);
  // At height 100 the tenth tick brings the bottom to 0; the image is out of view and the ad
  // already in m_ad starts to slide in.
  if (r.bottom < 1) {
    ::KillTimer(m_hWnd, kSlideOutTimer);
    ShowNewBannerAd();
    return;
  }
  m_image->UISetRect(r, TRUE);
}

void CCommercialBanner::KillAllTimers() {
  if (!m_hWnd) return;
  ::KillTimer(m_hWnd, kSwitchTimer);
  ::KillTimer(m_hWnd, kSlideInTimer);
  ::KillTimer(m_hWnd, kSlideOutTimer);
}

HRESULT CCommercialBanner::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  // Holds a reference for the length of the call, so a handler that leads to the last outside
  // reference being dropped cannot destroy the component under it.
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  switch (id) {
    case WM_TIMER:
      *result = 0;
      *handled = TRUE;
      if (wParam == kSwitchTimer) SwitchAdIfExposed();
      else if (wParam == kSlideInTimer) SlideInStep();
      else if (wParam == kSlideOutTimer) SlideOutStep();
      return S_OK;
    case WM_SIZE:
      // A resize puts the image at full size at the origin even in mid-slide; a running slide-in
      // then ends on its next tick.
      if (m_image) m_image->UISetRect(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)}, TRUE);
      break;
    case WM_DESTROY:
      KillAllTimers();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // A click switches the ad without the exposure test, and the message still goes on to the
      // base class.
      if (m_click.Track(id)) OnClick();
      break;
    case WM_SETCURSOR:
      // The image child lets the pointer through; its hand is shown here.
      if (m_image) {
        ::SetCursor(qz::ui::controls::CursorByName(L"Hand"));
        *result = TRUE;
        *handled = TRUE;
        return S_OK;
      }
      break;
    default:
      break;
  }
  return CCommercialAdComponent<CCommercialBanner>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}
