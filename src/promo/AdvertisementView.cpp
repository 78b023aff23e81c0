/*
 * Loads a billboard's ads, keeps one on show and has the next one fetched ahead of time. A new
 * billboard id or its bus message runs LoadAds, which starts the first download; DispatchEvent
 * hands the worker's result to OnDownloadFinished, which files the paths, shows the ad and
 * requests the next. From then on the rotation timer drives ShowNextAd. m_ads and the two file
 * maps share their indices, so entries must move together in all three, and m_pool splits the
 * array: indices below it are still unused in this cycle. m_next is -1 until the first ad has
 * arrived.
 */
#include "promo/AdvertisementView.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <span>

#include "frame/CoreAccess.h"
#include "frame/PropertyHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/WindowHelpers.h"
#include "frame/XParamHelpers.h"
#include "promo/AdExposure.h"
#include "promo/AdImageDownload.h"
#include "promo/BrowserLaunch.h"
#include "promo/PropertyAccess.h"
#include "ui/ControlBase.h"
#include "ui/UIHelper.h"
#include "win/ImageCodec.h"
#include "win/PathMap.h"
#include "win/Pump.h"
#include "win/Shlwapi.h"

namespace {

constexpr LPCWSTR kBillboardMessagePrefix = L"im.biz.billboard.changed.";
constexpr LPCWSTR kDelayedNames[] = {L"BillboardID"};
// How long the pointer rests before the card shows.
constexpr DWORD kHoverMs = 400;

// Throws _com_error instead of returning null, so callers need a try block and no null check.
// Attach takes over the reference that the creation call returned; a plain assignment would add a
// second one and leak the object.
IAdBillboardServicePtr CreateAdService() {
  CorePtr core;
  IAdBillboardService* raw = nullptr;
  ThrowIfFailed(CoreCreateNamedInstance(core, CLSID_AdBillboardService, L"", __uuidof(IAdBillboardService),
                                        reinterpret_cast<void**>(&raw)));
  if (!raw) ThrowIfFailed(E_POINTER);
  IAdBillboardServicePtr service;
  service.Attach(raw);
  return service;
}

bool FileExists(const std::wstring& path) { return !path.empty() && ::PathFileExistsW(path.c_str()); }

// Whether the file's first bytes are those of a picture format: anything
// else that came through the cache is never handed to the image control.
bool IsPictureFile(const std::wstring& path) {
  // The sniffing opens the file through MapPath, so a path that cannot be mapped counts as no
  // picture. Only the bytes really read go into the span; a 5-byte file is judged on 5 bytes, not
  // on the zeros that fill the rest of the buffer.
  std::string real;
  if (!qz::paths::MapPath(path.c_str(), real)) return false;
  std::ifstream in(real, std::ios::binary);
  uint8_t head[16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const auto got = static_cast<size_t>(in.gcount());
  return qz::image::SniffFormat(std::span<const uint8_t>(head, got)) != qz::image::ImageFormat::Unknown;
}

}  // namespace

static CRuntimeUIComponentImpl<CAdvertisementView> s_registerAdvertisementView;

void CAdvertisementView::AddClassProperties(CUIComponentPropertyMap2& map) {
  map.Add(qz::ui::UIPROP_BILLBOARDID, &CAdvertisementView::GetBillboardId, &CAdvertisementView::SetBillboardId);
  map.Add(122, &CAdvertisementView::GetDefaultImage, &CAdvertisementView::SetDefaultImage);
  map.Add(124, &CAdvertisementView::GetOpenFlag, &CAdvertisementView::SetOpenFlag);
  map.Add(729, &CAdvertisementView::GetAnimate, &CAdvertisementView::SetAnimate);
  map.Add(730, &CAdvertisementView::GetStartDelay, &CAdvertisementView::SetStartDelay);
}

std::span<const LPCWSTR> CAdvertisementView::DelayedPropertyNames() { return kDelayedNames; }

CAdvertisementView::CAdvertisementView() { ::InitializeCriticalSectionAndSpinCount(&m_lock, 0); }

CAdvertisementView::~CAdvertisementView() {
  if (m_renderer) m_renderer->Release();
  if (m_parent) m_parent->Release();
  ::DeleteCriticalSection(&m_lock);
}

// ---- properties ---------------------------------------------------------------------

LONG CAdvertisementView::GetBillboardId(VARIANT* v) { return promoprop::GetString(m_billboardId, v); }

LONG CAdvertisementView::SetBillboardId(VARIANT v) {
  if (v.vt != VT_BSTR) return E_INVALIDARG;
  const CString id(v.bstrVal ? v.bstrVal : L"");
  if (!m_hWnd) {
    // Applied once the window exists (the creation holds it back).
    m_billboardId = id;
    return S_OK;
  }
  // The rebinding must come before the assignment below, because it unregisters the old message
  // name, which it builds from m_billboardId. Setting the same id again skips this but still
  // reloads the ads.
  if (m_billboardId.IsEmpty() || m_billboardId != id) RebindBillboardMessage(id);
  m_billboardId = id;
  ShowDefaultImage();
  return LoadAds();
}

LONG CAdvertisementView::GetDefaultImage(VARIANT* v) { return promoprop::GetString(m_defaultImage, v); }

LONG CAdvertisementView::SetDefaultImage(VARIANT v) {
  if (v.vt != VT_BSTR) return E_INVALIDARG;
  m_defaultImage = v.bstrVal ? v.bstrVal : L"";
  // With ads loaded the new default is only stored, so it does not replace the ad on show.
  if (m_hWnd && (!m_billboard || m_ads.empty())) ShowDefaultImage();
  return S_OK;
}

LONG CAdvertisementView::GetOpenFlag(VARIANT* v) { return promoprop::GetBool(m_openFlag, v); }
LONG CAdvertisementView::SetOpenFlag(VARIANT v) { return promoprop::SetBool(m_openFlag, v); }
LONG CAdvertisementView::GetAnimate(VARIANT* v) { return promoprop::GetBool(m_animate, v); }
LONG CAdvertisementView::SetAnimate(VARIANT v) { return promoprop::SetBool(m_animate, v); }
LONG CAdvertisementView::GetStartDelay(VARIANT* v) { return promoprop::GetLong(m_startDelay, v); }
LONG CAdvertisementView::SetStartDelay(VARIANT v) { return promoprop::SetLong(m_startDelay, v); }

// ---- creation -------------------------------------------------------------------------

HRESULT CAdvertisementView::OnPostCreate() {
  if (IUIComponent* parent = UIGetParentComponent()) {
    parent->AddRef();
    m_parent = parent;
  }
  // While m_started is false, downloads still run and their paths are filed, but nothing is shown
  // and no rotation starts. OnStartDelayEnd lifts this. A delay of 0 or less leaves m_started
  // true, and the first ad shows as soon as it arrives.
  if (m_startDelay >= 1) {
    m_started = false;
    ::SetTimer(m_hWnd, kStartDelayTimer, static_cast<UINT>(m_startDelay), nullptr);
  }
  return S_OK;
}

// ---- the billboard and its ads ----------------------------------------------------------

void CAdvertisementView::RebindBillboardMessage(const CString& newId) {
  if (!m_billboardId.IsEmpty()) UnRegister(CString(kBillboardMessagePrefix) + m_billboardId);
  if (!newId.IsEmpty()) {
    m_busName = CString(kBillboardMessagePrefix) + newId;
    Register(m_busName, TRUE);
  }
}

void CAdvertisementView::ShowDefaultImage() {
  if (!m_defaultImage.empty()) {
    SetAdImage(m_defaultImage);
  } else {
    HideAdImage();
  }
}

// Opens the billboard and takes over its ad list. An object without the IAdBillboard interface is
// no error: m_billboard becomes null and the ads held so far stay in m_ads. Other failures of the
// opening return as the HRESULT of the caught _com_error.
HRESULT CAdvertisementView::LoadAds() {
  // The report goes out first, since ReplaceAds overwrites the ids and the count it is made from.
  FlushExposureReport();
  try {
    IAdBillboardServicePtr service = CreateAdService();
    IUnknown* rawObject = nullptr;
    ThrowIfFailed(service->OpenBillboard(m_billboardId, m_openFlag ? VARIANT_TRUE : VARIANT_FALSE, &rawObject));
    IUnknownPtr object;
    object.Attach(rawObject);
    IAdBillboard* rawBillboard = nullptr;
    const HRESULT query = object ? object->QueryInterface(__uuidof(IAdBillboard), reinterpret_cast<void**>(&rawBillboard))
                                 : E_NOINTERFACE;
    if (query != E_NOINTERFACE) ThrowIfFailed(query);
    m_billboard.Attach(SUCCEEDED(query) ? rawBillboard : nullptr);
    if (m_billboard) {
      IUnknown* rawList = nullptr;
      if (SUCCEEDED(m_billboard->GetAdList(&rawList))) {
        IUnknownPtr list;
        list.Attach(rawList);
        AdvertisementVectorPtr ads(list);
        if (ads) ReplaceAds(*ads);
      }
    }
    if (!m_ads.empty()) {
      if (Downloading()) {
        // The running worker's result belongs to the old list, so no second download starts now.
        // The flag makes the finished or failed handler drop that result and begin again with the
        // new ads; the rotation stays stopped until then.
        m_reloadPending = true;
        ::KillTimer(m_hWnd, kRotationTimer);
      } else {
        StartFirstAd();
      }
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

void CAdvertisementView::ReplaceAds(const AdvertisementVector& ads) {
  // ConsumeIndex reorders this array as ads are shown, so the view works on its own vector.
  m_ads = ads;
  CString joined;
  // The ids are joined in the order of the list: ads a, b and c give "a_b_c". A null ad after the
  // first named one leaves an empty place, as in "a__c".
  for (const AdvertisementPtr& ad : m_ads) {
    if (!joined.IsEmpty()) joined += L"_";
    if (ad) joined += ad->id;
  }
  // The id is kept along with the list, because m_billboardId may already hold a newer id by the
  // time these exposures are reported.
  m_exposureBillboard = m_billboardId;
  m_exposureIds = joined;
  m_exposureCount = 0;
  m_pool = static_cast<int>(m_ads.size());
  // The old positions mean nothing in the new list; a restart picks anew.
  m_current = -1;
  m_next = -1;
  m_imageFiles.clear();
  m_cardFiles.clear();
}

void CAdvertisementView::FlushExposureReport() {
  if (m_exposureCount == 0 || m_exposureIds.IsEmpty()) return;
  try {
    IAdBillboardServicePtr service = CreateAdService();
    service->ReportAdExposures(m_exposureBillboard, m_exposureIds, m_exposureCount);
  } catch (const _com_error&) {
  }
  // The count is cleared even when the service could not be created, so those exposures are
  // dropped and not carried over to the next report.
  m_exposureCount = 0;
}

AdvertisementPtr CAdvertisementView::AdAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_ads.size())) return nullptr;
  return m_ads[static_cast<size_t>(index)];
}

std::wstring CAdvertisementView::ImageFile(int index) const {
  auto found = m_imageFiles.find(index);
  return found == m_imageFiles.end() ? std::wstring() : found->second;
}

std::wstring CAdvertisementView::CardFile(int index) const {
  auto found = m_cardFiles.find(index);
  return found == m_cardFiles.end() ? std::wstring() : found->second;
}

bool CAdvertisementView::Downloading() {
  ::EnterCriticalSection(&m_lock);
  const bool downloading = m_downloading;
  ::LeaveCriticalSection(&m_lock);
  return downloading;
}

// Draws from the first m_pool entries, which are the ads not yet used in this cycle, and answers
// -1 without a billboard or ads. Drawing does not use an ad up; that takes ConsumeIndex, so
// repeated draws may return the same ad.
int CAdvertisementView::PickRandomIndex() {
  if (!m_billboard || m_ads.empty()) return -1;
  LONG suggested = -1;
  m_billboard->GetSuggestedIndex(&suggested);
  if (m_pool <= 0) m_pool = static_cast<int>(m_ads.size());  // a new cycle
  return qz::Random() % m_pool;
}

// Marks an ad as used by swapping it with the last unused entry and shrinking the pool past it,
// then returns its new index. With 5 ads unused and index 1, entries 1 and 4 trade places, m_pool
// becomes 4 and the result is 4; the next draw is from 0 to 3. An index outside the pool comes
// back unchanged. Callers must store the result, as the old index now names another ad.
int CAdvertisementView::ConsumeIndex(int index) {
  if (m_pool <= 0) return index;
  const int last = m_pool - 1;
  if (index < 0 || index > last) return index;
  std::swap(m_ads[static_cast<size_t>(last)], m_ads[static_cast<size_t>(index)]);
  // The file paths are keyed by index and have to follow their ads. Both are copied before either
  // is erased, and an absent entry stays absent on the other side, so NeedsDownload still sees it
  // as never fetched. When index equals last, the same path is simply written back.
  for (auto* files : {&m_imageFiles, &m_cardFiles}) {
    auto a = files->find(last);
    auto b = files->find(index);
    std::wstring atLast;
    std::wstring atIndex;
    const bool hasLast = a != files->end();
    const bool hasIndex = b != files->end();
    if (hasLast) atLast = a->second;
    if (hasIndex) atIndex = b->second;
    files->erase(last);
    files->erase(index);
    if (hasLast) (*files)[index] = atLast;
    if (hasIndex) (*files)[last] = atIndex;
  }
  --m_pool;
  return last;
}

void CAdvertisementView::StartFirstAd() {
  ::KillTimer(m_hWnd, kRotationTimer);
  // A running worker would deliver its paths for an index that is about to be reset, so the start
  // is put off until its result arrives.
  if (Downloading()) {
    m_reloadPending = true;
    return;
  }
  m_current = -1;
  m_next = -1;
  m_imageFiles.clear();
  m_cardFiles.clear();
  StartRandomDownload(kMaxFirstAdRetries);
}

bool CAdvertisementView::StartRandomDownload(int tries) {
  // An ad without an image URL starts no download; another is tried, as
  // after a failed one.
  for (int i = 0; i < tries; ++i) {
    // m_current already names the ad being fetched, though it is not on show yet. With m_next at
    // -1, OnDownloadFinished files the paths under this index.
    m_current = PickRandomIndex();
    if (m_current < 0) return false;
    if (StartAdDownload(AdAt(m_current))) return true;
  }
  return false;
}

// Files the result under the ad it was requested for: m_current while m_next is -1, otherwise
// m_next. For a first ad it also shows it, uses it up and requests the following one. A fetched
// next ad is only stored and waits for the rotation.
void CAdvertisementView::OnDownloadFinished(const std::wstring& image, const std::wstring& card) {
  if (m_reloadPending) {
    {
      ::EnterCriticalSection(&m_lock);
      // This has to happen before StartFirstAd, which would otherwise see a download still
      // running, mark the reload as pending and return without starting anything.
      m_downloading = false;
      ::LeaveCriticalSection(&m_lock);
    }
    StartFirstAd();
    m_reloadPending = false;
    return;
  }
  if (m_next == -1) {
    // The list may have been replaced by an empty one during the download. m_current is then -1
    // and there is no ad to file the paths under.
    if (!AdAt(m_current)) {
      ::EnterCriticalSection(&m_lock);
      m_downloading = false;
      ::LeaveCriticalSection(&m_lock);
      m_retries = 0;
      return;
    }
    m_imageFiles[m_current] = image;
    m_cardFiles[m_current] = card;
    if (m_started && ShowCurrentAd()) {
      CountExposure();
      if (m_hovering && !card.empty()) {
        ShowAdCard();
      } else {
        HideAdCard();
      }
    }
    // Using the ad up comes after its paths are filed, so that they move with it, and before the
    // next draw, so that this ad is not drawn again while others are left in the cycle.
    const int consumed = ConsumeIndex(m_current);
    if (consumed >= 0) m_current = consumed;
    const int next = PickRandomIndex();
    if (next >= 0) {
      m_next = next;
      // The downloading flag is not cleared on this path: it stays set for the new worker, or
      // StartAdDownload has cleared it when it returns false.
      StartAdDownload(AdAt(next));
      if (m_started) RestartRotationTimer();
    } else {
      ::EnterCriticalSection(&m_lock);
      m_downloading = false;
      ::LeaveCriticalSection(&m_lock);
    }
  } else {
    if (AdAt(m_next)) {
      m_imageFiles[m_next] = image;
      m_cardFiles[m_next] = card;
    }
    ::EnterCriticalSection(&m_lock);
    m_downloading = false;
    ::LeaveCriticalSection(&m_lock);
  }
  m_retries = 0;
}

// Only a failed first ad is tried again, with a new draw and at most kMaxFirstAdRetries times; a
// finished download sets the count back to 0. A failed next ad just clears the flag. It stays in
// m_next without a file, and ShowNextAd skips it when its turn comes.
void CAdvertisementView::OnDownloadFailed() {
  if (m_reloadPending) {
    ::EnterCriticalSection(&m_lock);
    m_downloading = false;
    // StartFirstAd enters m_lock again through Downloading. That works because a critical section
    // may be re-entered by the thread that owns it.
    StartFirstAd();
    m_reloadPending = false;
    ::LeaveCriticalSection(&m_lock);
    return;
  }
  if (m_next == -1 && m_retries < kMaxFirstAdRetries) {
    ++m_retries;
    ::EnterCriticalSection(&m_lock);
    m_downloading = false;
    ::LeaveCriticalSection(&m_lock);
    if (StartRandomDownload(kMaxFirstAdRetries)) return;
  }
  ::EnterCriticalSection(&m_lock);
  m_downloading = false;
  ::LeaveCriticalSection(&m_lock);
}

bool CAdvertisementView::ShowableFile(int index) const {
  return AdAt(index) && m_billboard && FileExists(ImageFile(index)) && IsPictureFile(ImageFile(index));
}

// True means the ad is on show or its change has begun. In the animated case the picture is set
// only when CollapseStep ends, which reads m_current again then; the caller may move the ad with
// ConsumeIndex meanwhile, as long as it updates m_current.
bool CAdvertisementView::ShowCurrentAd() {
  if (!ShowableFile(m_current)) return false;
  if (!m_animate || !m_renderer) {
    SetAdImage(ImageFile(m_current));
    m_noImage = false;
    if (m_animate) StartSlideIn();
  } else {
    ::SetTimer(m_hWnd, kCollapseTimer, kStepMs, nullptr);  // the old image goes first
  }
  return true;
}

void CAdvertisementView::SetAdImage(const std::wstring& path) {
  if (!m_renderer) {
    if (!CreateImageRenderer()) return;
  } else {
    m_renderer->UIShowComponent(TRUE);
  }
  SetUIGlobalPropString(m_renderer, qz::ui::UIPROP_IMAGE, path.c_str());
}

void CAdvertisementView::HideAdImage() {
  if (m_renderer) m_renderer->UIShowComponent(FALSE);
  m_noImage = true;
}

bool CAdvertisementView::CreateImageRenderer() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  IXParamPtr bag = NewXParamPtr();
  SetXParamID(bag, L"ID_IMAGE_RENDER");
  SetXParamLeft(bag, 0);
  SetXParamTop(bag, 0);
  SetXParamWidth(bag, client.right);
  SetXParamHeight(bag, client.bottom);
  SetXParamStyle(bag, 0);
  IUIComponent* image = nullptr;
  CUIHelper::CreateComponent(L"Image", bag, this, &image);
  if (!image) return false;
  m_renderer = image;
  SetUIGlobalPropString(image, 114, L"Hand");
  SetUIGlobalPropBool(image, 592, true);
  SetUIGlobalPropBool(image, 726, false);
  image->UIShowComponent(TRUE);
  // The view takes the clicks and must stay visible to hit tests.
  MakeMouseTransparent(image);
  return true;
}

// Puts the image just above the view with its bottom edge at 0; SlideInStep then brings it down
// tick by tick.
void CAdvertisementView::StartSlideIn() {
  if (!m_renderer) return;
  RECT r{};
  m_renderer->UIGetRect(&r);
  const LONG h = r.bottom - r.top;
  m_renderer->UISetRect(RECT{r.left, -h, r.right, 0}, TRUE);
  ::SetTimer(m_hWnd, kSlideInTimer, kStepMs, nullptr);
}

void CAdvertisementView::SlideInStep() {
  if (!m_renderer) {
    ::KillTimer(m_hWnd, kSlideInTimer);
    return;
  }
  RECT r{};
  m_renderer->UIGetRect(&r);
  const LONG h = r.bottom - r.top;
  // One tenth of the height per tick: an image 120 high starts at -120 and arrives after ten steps
  // of 12. Heights below 10 would give a step of 0 and never arrive, hence the minimum of 1. An
  // overshoot is cut back to 0 below.
  LONG top = r.top + std::max<LONG>(1, h / 10);
  if (top >= 0) {
    top = 0;
    ::KillTimer(m_hWnd, kSlideInTimer);
  }
  m_renderer->UISetRect(RECT{r.left, top, r.right, top + h}, TRUE);
}

void CAdvertisementView::CollapseStep() {
  if (!m_renderer) {
    ::KillTimer(m_hWnd, kCollapseTimer);
    return;
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  RECT r{};
  m_renderer->UIGetRect(&r);
  // The step comes from the view's height, not from the shrinking image, so the speed stays even:
  // at 120 the image loses 12 per tick and is gone on the tenth.
  const LONG h = (r.bottom - r.top) - std::max<LONG>(1, client.bottom / 10);
  if (h > 0) {
    m_renderer->UISetRect(RECT{r.left, r.top, r.right, r.top + h}, TRUE);
    return;
  }
  ::KillTimer(m_hWnd, kCollapseTimer);
  m_renderer->UISetRect(RECT{r.left, r.top, r.right, r.top}, TRUE);
  // The image gets its full size back before the new picture is set, because StartSlideIn takes
  // its height from this rectangle. If the new file has vanished in the meantime, the old picture
  // is back at full size.
  m_renderer->UISetRect(RECT{0, 0, client.right, client.bottom}, TRUE);
  if (ShowableFile(m_current)) {
    SetAdImage(ImageFile(m_current));
    m_noImage = false;
    if (m_animate) StartSlideIn();
  }
}

// Setting a timer with an id already in use replaces it, so each call begins a full new period.
void CAdvertisementView::RestartRotationTimer() {
  if (!m_billboard) {
    ::KillTimer(m_hWnd, kRotationTimer);
    return;
  }
  LONG seconds = 0;
  if (FAILED(m_billboard->GetRotationSeconds(&seconds))) seconds = kDefaultRotationSeconds;
  // A period of 0 would never rest and one past the timer's range would
  // wrap: both take the default.
  if (seconds <= 0 || seconds > INT_MAX / 1000) seconds = kDefaultRotationSeconds;
  ::SetTimer(m_hWnd, kRotationTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
}

// A missing entry means the ad was never fetched, and a path whose file is gone means the cache
// dropped it; both call for a download. An entry with an empty path does not: an ad whose card
// path came back empty is not fetched again each cycle.
bool CAdvertisementView::NeedsDownload(int index) const {
  auto image = m_imageFiles.find(index);
  if (image == m_imageFiles.end() || (!image->second.empty() && !FileExists(image->second))) return true;
  auto card = m_cardFiles.find(index);
  return card == m_cardFiles.end() || (!card->second.empty() && !FileExists(card->second));
}

void CAdvertisementView::ShowNextAd() {
  // While a worker runs, its result will be filed under m_next, so m_next must not change here.
  // The timer keeps running, and the change is tried again a period later.
  if (Downloading() || m_next == -1) return;
  const int remembered = m_current;
  m_current = m_next;
  if (!ShowCurrentAd()) {
    // The ad due has no file: it is used up unshown and the shown one stays.
    m_current = remembered;
    const int skipped = m_next;
    // At the start of a cycle the shown ad can lie inside the pool again. With 5 unused ads, the
    // shown one at 4 and the skipped one at 1, the swap puts the shown ad at 1, and m_current must
    // follow it.
    const int moved = ConsumeIndex(skipped);
    // The swap may have moved the shown ad.
    if (m_current == moved) {
      m_current = skipped;
    } else if (m_current == skipped) {
      m_current = moved;
    }
  } else {
    const int consumed = ConsumeIndex(m_current);
    if (consumed >= 0) m_current = consumed;
  }
  CountExposure();
  AdvertisementPtr ad = AdAt(m_current);
  if (m_hovering && ad && !ad->cardImageUrl.IsEmpty()) {
    ShowAdCard();
  } else {
    HideAdCard();
  }
  m_next = PickRandomIndex();
  if (m_next >= 0 && NeedsDownload(m_next)) StartAdDownload(AdAt(m_next));
}

// Switches at once unless the last forced switch was less than "switchInterval" seconds ago; then
// it answers S_FALSE, which ProcessExecuteCommand still treats as success. A missing or unreadable
// interval counts as 0 and sets no limit.
HRESULT CAdvertisementView::ForceSwitch(IXParam* bag) {
  if (!bag || !m_billboard) return E_FAIL;
  LONG seconds = 0;
  _variant_t value;
  if (bag->GetValue(L"switchInterval", &value) == S_OK) {
    try {
      seconds = VariantToLong(value);
    } catch (const _com_error&) {
      seconds = 0;
    }
  }
  const DWORD now = ::GetTickCount();
  // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFF000 to 0x00000400
  // it gives 5120 ms, so an interval of 5 seconds has passed.
  if (seconds > 0 && now - m_lastForcedSwitch < static_cast<DWORD>(seconds) * 1000u) return S_FALSE;
  m_lastForcedSwitch = now;
  ::KillTimer(m_hWnd, kRotationTimer);
  ShowNextAd();
  RestartRotationTimer();
  return S_OK;
}

void CAdvertisementView::OnStartDelayEnd() {
  ::KillTimer(m_hWnd, kStartDelayTimer);
  m_started = true;
  // If no file has arrived yet, nothing happens here; with m_started now true, OnDownloadFinished
  // shows the first ad and starts the rotation itself.
  if (ShowCurrentAd()) {
    CountExposure();
    RestartRotationTimer();
  }
}

void CAdvertisementView::CountExposure() {
  if (IsExposedOnScreen(this)) ++m_exposureCount;
}

// ---- the card and the pointer ----------------------------------------------------------

HRESULT CAdvertisementView::OnMouseHover() {
  if (!m_parent) return S_OK;
  HWND parentWnd = m_parent->GetHWND();
  HWND active = ::GetActiveWindow();
  // The parent may be a child window, while the active window is a top-level one, so the climb
  // goes up to the first window without WS_CHILD. A hover in an inactive window fails and shows no
  // card.
  if (parentWnd != active) {
    if (!parentWnd || !::IsWindow(parentWnd)) return E_FAIL;
    HWND top = parentWnd;
    while (top && (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) top = ::GetParent(top);
    if (top != active) return E_FAIL;
  }
  if (!m_hovering) {
    ShowAdCard();
    ::OutputDebugStringW(L"OnMouseHover\n");
    // Set even when this ad has no card, so that a later ad with one shows it while the pointer
    // still rests here.
    m_hovering = true;
  }
  return S_OK;
}

void CAdvertisementView::ShowAdCard() {
  if (FAILED(SendCardNotify())) HideAdCard();
}

void CAdvertisementView::HideAdCard() { SendToParent(kMsgHideCard, nullptr); }

HRESULT CAdvertisementView::SendCardNotify() {
  AdvertisementPtr ad = AdAt(m_current);
  if (!ad || ad->cardImageUrl.IsEmpty()) return E_FAIL;
  auto card = m_cardFiles.find(m_current);
  // The parent gets a local path, so a card that is not on disk counts as no card, and ShowAdCard
  // then sends the hide message.
  if (card == m_cardFiles.end() || !FileExists(card->second)) return E_FAIL;
  try {
    IXParamPtr detail = NewCoreXParamPtr();
    SetXParamString(detail, L"adId", ad->id);
    SetXParamString(detail, L"adBillboardID", m_billboardId);
    SetXParamString(detail, L"adTarget", ad->targetUrl);
    SetXParamLong(detail, L"CardBannerHeight", ad->cardBannerHeight);
    SetXParamLong(detail, L"CardBannerWidth", ad->cardBannerWidth);
    SetXParamString(detail, L"adSrc", card->second.c_str());
    DWORD trace = 0;
    if (m_billboard) m_billboard->GetTraceLogValue(&trace);
    SetXParamLong(detail, L"richTraceLog", static_cast<LONG>(trace));
    SendToParent(kMsgShowCard, detail);
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

void CAdvertisementView::SendToParent(UINT msg, IXParam* detail) {
  if (!m_parent) return;
  // The parent's handler may run command 113, which releases m_parent. This extra reference keeps
  // the parent alive until the send returns.
  CComPtr<IUIComponent> parent(m_parent);
  IXParamPtr bag = NewXParamPtr();
  if (!bag) return;
  SetXParamUIMsg(bag, msg);
  if (detail) SetXParamWParam(bag, reinterpret_cast<WPARAM>(detail));
  parent->UISendMessage(msg, bag);
}

void CAdvertisementView::OnClick() {
  AdvertisementPtr ad = AdAt(m_current);
  if (!ad || ad->targetUrl.IsEmpty()) return;
  // The link opens before any reporting, so a service that fails or wants no click report does not
  // hold it up.
  OpenUrlInBrowser(ad->targetUrl);
  VARIANT_BOOL wanted = VARIANT_FALSE;
  if (!m_billboard || FAILED(m_billboard->IsClickReportWanted(&wanted)) || wanted != VARIANT_TRUE) return;
  try {
    IAdBillboardServicePtr service = CreateAdService();
    service->ReportAdClick(m_billboardId, ad->id, L"click");
  } catch (const _com_error&) {
  }
}

void CAdvertisementView::OnDestroy() {
  if (!m_billboardId.IsEmpty()) UnRegister(CString(kBillboardMessagePrefix) + m_billboardId);
  FlushExposureReport();
}

// ---- commands, events, bus ------------------------------------------------------------

BOOL CAdvertisementView::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 560:
      hr = ForceSwitch(param);
      return SUCCEEDED(hr);
    case 113:
      // From here on SendToParent does nothing and OnMouseHover returns early, so no more card
      // messages go out.
      if (m_parent) {
        m_parent->Release();
        m_parent = nullptr;
      }
      hr = S_OK;
      return TRUE;
    default:
      return CWTLWindowComponentImpl<CAdvertisementView>::ProcessExecuteCommand(command, param, &hr);
  }
}

HRESULT CAdvertisementView::OnMsg(BSTR name, IUnknown*, IUnknown*) {
  if (!name || m_busName.IsEmpty() || m_busName != CString(name)) return S_OK;
  if (!m_hWnd || !::IsWindow(m_hWnd)) return S_OK;
  // Holds the view for the length of the reload, in case a call made during it releases the last
  // outside reference.
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  return LoadAds();
}

HRESULT CAdvertisementView::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                          LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  // Runs before the base class sees the message, while the billboard id and the exposure count are
  // still there to unregister and report.
  if (id == WM_DESTROY) OnDestroy();
  auto consumed = [&](LRESULT r) {
    *result = r;
    *handled = TRUE;
    return S_OK;
  };
  switch (id) {
    case WM_TIMER:
      switch (wParam) {
        case kRotationTimer:
          if (!m_ads.empty()) ShowNextAd();
          break;
        case kSlideInTimer:
          SlideInStep();
          break;
        case kCollapseTimer:
          CollapseStep();
          break;
        case kStartDelayTimer:
          OnStartDelayEnd();
          break;
        default:
          break;
      }
      return consumed(0);
    case WM_SIZE:
      // A resize in mid-animation puts the image at full size. The next slide step then finds the
      // top at 0 and ends; a collapse goes on from the new height.
      if (m_renderer) m_renderer->UISetRect(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)}, TRUE);
      return consumed(0);
    case WM_NCHITTEST:
      // Without a picture the view lets the mouse through to the window of the same thread below
      // it.
      if (m_noImage) return consumed(HTTRANSPARENT);
      break;
    case kMsgDownloadFailed:
      // Results are handled on the GUI thread only (a send to a window that
      // is gone would run here on the worker).
      if (qz::win::IsGuiThread() && m_hWnd) OnDownloadFailed();
      return consumed(0);
    case kMsgDownloadFinished:
      if (qz::win::IsGuiThread() && m_hWnd) {
        const auto* image = reinterpret_cast<const wchar_t*>(lParam);
        const auto* card = reinterpret_cast<const wchar_t*>(wParam);
        // Copied at once: the texts live only during the send.
        OnDownloadFinished(image ? image : L"", card ? card : L"");
      }
      return consumed(0);
    case WM_MOUSEMOVE:
      if (!m_hovering) TrackMouseHoverLeave(m_hWnd, kHoverMs);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (m_click.Track(id)) OnClick();
      break;
    case WM_MOUSEHOVER:
      // m_hovering stays false after a failure, so the next mouse move starts the tracking again
      // and the card gets another chance.
      if (FAILED(OnMouseHover())) {
        *result = 0;
        *handled = FALSE;
        return E_FAIL;
      }
      break;
    case WM_MOUSELEAVE:
      m_hovering = false;
      // A press that began on the view is dropped once the pointer leaves it.
      m_click.Cancel();
      SendToParent(kMsgPointerLeft, nullptr);
      break;
    case WM_SETCURSOR:
      // The image lets the pointer through; its hand is shown here.
      if (m_renderer && !m_noImage) {
        ::SetCursor(qz::ui::controls::CursorByName(L"Hand"));
        return consumed(TRUE);
      }
      break;
    default:
      break;
  }
  return CWTLWindowComponentImpl<CAdvertisementView>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                    handled);
}
