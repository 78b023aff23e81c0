// The ad billboard view: the image ads of one billboard of the host's ad
// service, one at a time in an "Image" child filling the view, changed every
// N seconds in a random order that shows every ad once per cycle. Each ad's
// image (and card image) is downloaded into the cache on a worker thread,
// the next ad one step ahead; an ad is shown only once its file is on disk.
// Changes may be animated (the old image shrinks upwards, the new one slides
// down). Changes seen on the screen are counted and reported with the ad
// ids; the parent component hears when the pointer rests on an ad with a
// card (5051 / 5053) and when it leaves (5052); a click opens the ad's link.
// "im.biz.billboard.changed." + id reloads the ads.
#pragma once

#include <map>
#include <string>

#include "core/HostInterfaces.h"
#include "frame/WTLWindowComponentImpl.h"
#include "im/Advertisement.h"
#include "promo/ClickTracker.h"
#include "ui/NuMsgBusReceiver.h"
#include "win/Kernel.h"

class CAdvertisementView : public CWTLWindowComponentImpl<CAdvertisementView>, public CNuMsgBusReceiver {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::AdvertisementView)

  static constexpr UINT_PTR kRotationTimer = 1;
  static constexpr UINT_PTR kSlideInTimer = 2;
  static constexpr UINT_PTR kCollapseTimer = 3;
  static constexpr UINT_PTR kStartDelayTimer = 4;
  static constexpr UINT kStepMs = 30;
  static constexpr int kDefaultRotationSeconds = 30;
  static constexpr int kMaxFirstAdRetries = 10;
  static constexpr UINT kMsgDownloadFailed = 5048;
  static constexpr UINT kMsgDownloadFinished = 5049;
  static constexpr UINT kMsgShowCard = 5051;
  static constexpr UINT kMsgPointerLeft = 5052;
  static constexpr UINT kMsgHideCard = 5053;

  CAdvertisementView();
  ~CAdvertisementView() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  static std::span<const LPCWSTR> DelayedPropertyNames();
  // The parent is kept at the end of creation: it must know the view first.
  static constexpr bool kAddToParentBeforePostCreate = true;
  HRESULT OnPostCreate();
  // 560 forces a switch, 113 forgets the parent.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  // The billboard-changed message: reloads while the window exists.
  HRESULT OnMsg(BSTR name, IUnknown* param, IUnknown* extra) override;

  // ---- state, for tests and the demo -----------------------------------------
  int CurrentIndex() const { return m_current; }
  int NextIndex() const { return m_next; }
  int PoolSize() const { return m_pool; }
  const AdvertisementVector& Ads() const { return m_ads; }
  // The ad at `index`; null outside the array.
  AdvertisementPtr AdAt(int index) const;
  std::wstring ImageFile(int index) const;
  std::wstring CardFile(int index) const;
  LONG ExposureCount() const { return m_exposureCount; }
  const CString& ExposureIds() const { return m_exposureIds; }
  bool Downloading();
  bool ReloadPending() const { return m_reloadPending; }
  bool NoImage() const { return m_noImage; }
  IUIComponent* ImageRenderer() const { return m_renderer; }
  const CString& BusMessageName() const { return m_busName; }
  bool Hovering() const { return m_hovering; }

  LONG GetBillboardId(VARIANT* v);
  LONG SetBillboardId(VARIANT v);
  LONG GetDefaultImage(VARIANT* v);
  LONG SetDefaultImage(VARIANT v);
  LONG GetOpenFlag(VARIANT* v);
  LONG SetOpenFlag(VARIANT v);
  LONG GetAnimate(VARIANT* v);
  LONG SetAnimate(VARIANT v);
  LONG GetStartDelay(VARIANT* v);
  LONG SetStartDelay(VARIANT v);

  // ---- the download worker (AdImageDownload.cpp) -------------------------------
  // Under the lock: takes the ad's URLs as the request and starts a worker
  // holding a reference to the view. False (downloading flag cleared, no
  // event to come) for an ad without an image URL or a worker that could not
  // start.
  bool StartAdDownload(const AdvertisementPtr& ad);
  // The worker's body: downloads the request, then 5048 (posted) or 5049
  // (sent) to the view.
  void DownloadPendingAdImages();

 private:
  void RebindBillboardMessage(const CString& newId);
  void ShowDefaultImage();
  HRESULT LoadAds();
  void ReplaceAds(const AdvertisementVector& ads);
  void FlushExposureReport();
  int PickRandomIndex();
  int ConsumeIndex(int index);
  void StartFirstAd();
  // Picks ads until a download starts, at most `tries` times; false when
  // none started (the downloading flag is then clear).
  bool StartRandomDownload(int tries);
  void OnDownloadFinished(const std::wstring& image, const std::wstring& card);
  void OnDownloadFailed();
  bool ShowCurrentAd();
  void SetAdImage(const std::wstring& path);
  void HideAdImage();
  bool CreateImageRenderer();
  void StartSlideIn();
  void SlideInStep();
  void CollapseStep();
  void RestartRotationTimer();
  void ShowNextAd();
  bool NeedsDownload(int index) const;
  HRESULT ForceSwitch(IXParam* bag);
  void OnStartDelayEnd();
  void CountExposure();
  HRESULT OnMouseHover();
  void ShowAdCard();
  void HideAdCard();
  HRESULT SendCardNotify();
  void SendToParent(UINT msg, IXParam* detail);
  void OnClick();
  void OnDestroy();
  bool ShowableFile(int index) const;

  // Properties.
  std::wstring m_defaultImage;
  CString m_billboardId;
  bool m_animate = false;
  bool m_openFlag = false;
  LONG m_startDelay = 0;
  bool m_started = true;

  IUIComponent* m_renderer = nullptr;  // one reference
  bool m_noImage = false;
  CString m_exposureBillboard;
  CString m_exposureIds;
  LONG m_exposureCount = 0;
  int m_retries = 0;
  CString m_busName;
  int m_current = -1;
  int m_next = -1;
  int m_pool = 0;
  AdvertisementVector m_ads;
  IAdBillboardPtr m_billboard;
  DWORD m_lastForcedSwitch = 0;
  std::map<int, std::wstring> m_imageFiles;
  std::map<int, std::wstring> m_cardFiles;
  CRITICAL_SECTION m_lock;  // the request fields and the downloading flag
  bool m_reloadPending = false;
  bool m_downloading = false;
  std::wstring m_requestImage;
  std::wstring m_requestCard;
  bool m_hovering = false;
  ClickTracker m_click;
  IUIComponent* m_parent = nullptr;  // one reference; receives the card messages
};
