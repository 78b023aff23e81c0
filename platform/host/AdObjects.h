// The stand-in host's ad objects: the ad service with its billboards and
// the commercial manager. Tests and the demo describe billboards and the
// manager's ads in an AdWorld; the objects read it live, record each call
// in the host's log ("AdBillboardService.OpenBillboard",
// "AdBillboard.GetRotationSeconds", "CommercialManager.GetAdItemData", ...)
// and answer the failures the log is told to give.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/ComObject.h"
#include "core/HostInterfaces.h"
#include "host/HostLog.h"
#include "im/Advertisement.h"
#include "win/Variant.h"

namespace qz::host {

// One billboard as the host knows it.
struct FakeBillboard {
  AdvertisementVector ads;
  LONG rotationSeconds = 30;
  bool clickReportWanted = false;
  DWORD traceLogValue = 0;
  // False: the object OpenBillboard gives has no IAdBillboard.
  bool answersBillboard = true;
};

// One ad of the commercial manager: the entries of its bag, in order.
using CommercialAdEntries = std::vector<std::pair<std::wstring, _variant_t>>;

class AdWorld {
 public:
  void SetBillboard(const std::wstring& id, FakeBillboard billboard);
  // The billboard `id`; an unknown id is a billboard without ads.
  FakeBillboard Billboard(const std::wstring& id) const;

  // The manager's ads of a billboard. GetAdItemData(id, u) hands out ad
  // u % count, with "uIndex" = u + 1 unless the entries name one.
  void SetCommercialAds(const std::wstring& billboardId, std::vector<CommercialAdEntries> ads);
  std::vector<CommercialAdEntries> CommercialAds(const std::wstring& billboardId) const;

  // A shortcut for an image or text ad with every key.
  static CommercialAdEntries MakeCommercialAd(const std::wstring& content, const std::wstring& link,
                                              LONG switchSeconds);

 private:
  mutable std::mutex lock_;
  std::map<std::wstring, FakeBillboard> billboards_;
  std::map<std::wstring, std::vector<CommercialAdEntries>> commercial_;
};

class AdBillboardService final : public qz::core::ComObject<IAdBillboardService> {
 public:
  AdBillboardService(std::shared_ptr<HostLog> log, std::shared_ptr<AdWorld> world)
      : log_(std::move(log)), world_(std::move(world)) {}
  HRESULT OpenBillboard(LPCWSTR id, VARIANT_BOOL open, IUnknown** billboard) override;
  HRESULT ReportAdClick(LPCWSTR billboardId, LPCWSTR adId, LPCWSTR action) override;
  HRESULT ReportAdExposures(LPCWSTR billboardId, LPCWSTR adIds, LONG count) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<AdWorld> world_;
};

class CommercialManager final : public qz::core::ComObject<ICommercialManager> {
 public:
  CommercialManager(std::shared_ptr<HostLog> log, std::shared_ptr<AdWorld> world)
      : log_(std::move(log)), world_(std::move(world)) {}
  HRESULT RequestAds(LPCWSTR billboardId, LONG kind) override;
  HRESULT GetAdItemData(LPCWSTR billboardId, DWORD index, IUnknown** data) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<AdWorld> world_;
};

}  // namespace qz::host
