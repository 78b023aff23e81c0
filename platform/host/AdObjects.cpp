/*
 * Answers ad calls from data held in a shared AdWorld. Each service, manager and billboard method
 * records its call first and returns a failure from the log before it looks at its out pointer or
 * at the world. A billboard object keeps only its id and looks the data up again on each call, so
 * a later SetBillboard shows through it, while an ad list keeps the vector it was made with.
 * AdWorld guards its maps with one lock and returns copies.
 */
#include "host/AdObjects.h"

#include "ui/XParam.h"

namespace qz::host {
namespace {

// A std::wstring must not be built from a null pointer, so null becomes an empty string, which
// then also serves as the id.
std::wstring Text(LPCWSTR s) { return s ? s : L""; }

// The list object a billboard hands out.
class AdList final : public qz::core::ComObject<IAdvertisementList> {
 public:
  explicit AdList(AdvertisementVector ads) : ads_(std::move(ads)) {}
  HRESULT CopyAdvertisements(AdvertisementVector* out) override {
    if (!out) return E_POINTER;
    *out = ads_;
    return S_OK;
  }

 private:
  // Taken when GetAdList ran; replacing the billboard in the world later does not replace this
  // vector.
  AdvertisementVector ads_;
};

// An object without the billboard interface.
class NotABillboard final : public qz::core::ComObject<IUnknown> {};

// Shares ownership of the log and the world, so it stays usable after the service that made it is
// released.
class Billboard final : public qz::core::ComObject<IAdBillboard> {
 public:
  Billboard(std::shared_ptr<HostLog> log, std::shared_ptr<AdWorld> world, std::wstring id)
      : log_(std::move(log)), world_(std::move(world)), id_(std::move(id)) {}

  HRESULT GetRotationSeconds(LONG* seconds) override {
    const HRESULT failure = log_->Record(L"AdBillboard.GetRotationSeconds", id_);
    // This comes before the pointer check, so a call with a null pointer is still recorded and
    // still gets the failure the log was told to give.
    if (FAILED(failure)) return failure;
    if (!seconds) return E_POINTER;
    *seconds = world_->Billboard(id_).rotationSeconds;
    return S_OK;
  }
  HRESULT GetSuggestedIndex(LONG* index) override {
    const HRESULT failure = log_->Record(L"AdBillboard.GetSuggestedIndex", id_);
    if (FAILED(failure)) return failure;
    if (!index) return E_POINTER;
    *index = 0;
    return S_OK;
  }
  HRESULT IsClickReportWanted(VARIANT_BOOL* wanted) override {
    const HRESULT failure = log_->Record(L"AdBillboard.IsClickReportWanted", id_);
    if (FAILED(failure)) return failure;
    if (!wanted) return E_POINTER;
    *wanted = world_->Billboard(id_).clickReportWanted ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT GetAdList(IUnknown** list) override {
    const HRESULT failure = log_->Record(L"AdBillboard.GetAdList", id_);
    if (FAILED(failure)) return failure;
    if (!list) return E_POINTER;
    CComPtr<IAdvertisementList> made =
        qz::core::MakeComObject<AdList, IAdvertisementList>(world_->Billboard(id_).ads);
    if (!made) return E_OUTOFMEMORY;
    *list = made.Detach();
    return S_OK;
  }
  HRESULT GetTraceLogValue(DWORD* value) override {
    const HRESULT failure = log_->Record(L"AdBillboard.GetTraceLogValue", id_);
    if (FAILED(failure)) return failure;
    if (!value) return E_POINTER;
    *value = world_->Billboard(id_).traceLogValue;
    return S_OK;
  }

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<AdWorld> world_;
  std::wstring id_;
};

}  // namespace

void AdWorld::SetBillboard(const std::wstring& id, FakeBillboard billboard) {
  std::lock_guard<std::mutex> guard(lock_);
  billboards_[id] = std::move(billboard);
}

FakeBillboard AdWorld::Billboard(const std::wstring& id) const {
  // The lock ends with this method, so the result is a copy; a reference into the map could change
  // under the caller when another thread calls SetBillboard.
  std::lock_guard<std::mutex> guard(lock_);
  auto found = billboards_.find(id);
  // An unknown id gets the struct's defaults, 30 rotation seconds and answersBillboard true, so
  // OpenBillboard gives a working billboard for it.
  return found == billboards_.end() ? FakeBillboard{} : found->second;
}

void AdWorld::SetCommercialAds(const std::wstring& billboardId, std::vector<CommercialAdEntries> ads) {
  std::lock_guard<std::mutex> guard(lock_);
  commercial_[billboardId] = std::move(ads);
}

std::vector<CommercialAdEntries> AdWorld::CommercialAds(const std::wstring& billboardId) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = commercial_.find(billboardId);
  return found == commercial_.end() ? std::vector<CommercialAdEntries>{} : found->second;
}

CommercialAdEntries AdWorld::MakeCommercialAd(const std::wstring& content, const std::wstring& link,
                                              LONG switchSeconds) {
  // There is no uIndex entry here, so GetAdItemData adds one from the requested index. The L on
  // the zeros makes them LONG variants like switchSeconds.
  return CommercialAdEntries{{L"strContent", _variant_t(content.c_str())},
                             {L"strLinkUrl", _variant_t(link.c_str())},
                             {L"nHasExposuredNum", _variant_t(0L)},
                             {L"nShowTime", _variant_t(0L)},
                             {L"nSwitchTime", _variant_t(switchSeconds)}};
}

HRESULT AdBillboardService::OpenBillboard(LPCWSTR id, VARIANT_BOOL open, IUnknown** billboard) {
  const HRESULT failure =
      log_->Record(L"AdBillboardService.OpenBillboard", Text(id) + L"," + (open ? L"true" : L"false"));
  if (FAILED(failure)) return failure;
  if (!billboard) return E_POINTER;
  *billboard = nullptr;
  // Read only at opening: a billboard already handed out keeps its interface when the flag changes
  // later. With the flag false the call still succeeds, so a caller has to ask the object for
  // IAdBillboard and cannot go by the result alone.
  if (!world_->Billboard(Text(id)).answersBillboard) {
    CComPtr<IUnknown> other = qz::core::MakeComObject<NotABillboard, IUnknown>();
    *billboard = other.Detach();
    return S_OK;
  }
  CComPtr<IAdBillboard> made = qz::core::MakeComObject<Billboard, IAdBillboard>(log_, world_, Text(id));
  if (!made) return E_OUTOFMEMORY;
  *billboard = made.Detach();
  return S_OK;
}

HRESULT AdBillboardService::ReportAdClick(LPCWSTR billboardId, LPCWSTR adId, LPCWSTR action) {
  // A report leaves the world as it is; the log entry is its only effect and the log's answer is
  // its result.
  return log_->Record(L"AdBillboardService.ReportAdClick", Text(billboardId) + L"," + Text(adId) + L"," + Text(action));
}

HRESULT AdBillboardService::ReportAdExposures(LPCWSTR billboardId, LPCWSTR adIds, LONG count) {
  return log_->Record(L"AdBillboardService.ReportAdExposures",
                      Text(billboardId) + L"," + Text(adIds) + L"," + std::to_wstring(count));
}

HRESULT CommercialManager::RequestAds(LPCWSTR billboardId, LONG kind) {
  return log_->Record(L"CommercialManager.RequestAds", Text(billboardId) + L"," + std::to_wstring(kind));
}

HRESULT CommercialManager::GetAdItemData(LPCWSTR billboardId, DWORD index, IUnknown** data) {
  const HRESULT failure =
      log_->Record(L"CommercialManager.GetAdItemData", Text(billboardId) + L"," + std::to_wstring(index));
  if (FAILED(failure)) return failure;
  if (!data) return E_POINTER;
  *data = nullptr;
  const std::vector<CommercialAdEntries> ads = world_->CommercialAds(Text(billboardId));
  // Also keeps the modulo below from dividing by zero.
  if (ads.empty()) return E_FAIL;
  // Indexes wrap round: with 3 ads, index 5 picks ad 2, while the default uIndex below counts from
  // the request and is 6.
  const CommercialAdEntries& entries = ads[index % ads.size()];
  IXParam* bag = nullptr;
  // The bag's reference goes to the caller through *data, with no AddRef or Release here.
  if (FAILED(CreateXParam(&bag)) || !bag) return E_OUTOFMEMORY;
  bool hasIndex = false;
  for (const auto& [name, value] : entries) {
    bag->SetValue(name.c_str(), value);
    if (name == L"uIndex") hasIndex = true;
  }
  if (!hasIndex) bag->SetValue(L"uIndex", _variant_t(static_cast<LONG>(index + 1)));
  *data = bag;
  return S_OK;
}

}  // namespace qz::host
