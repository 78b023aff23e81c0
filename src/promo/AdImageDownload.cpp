#include "promo/AdImageDownload.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame/LogChannels.h"
#include "frame/XParamHelpers.h"
#include "promo/AdvertisementView.h"
#include "win/ComPtr.h"
#include "win/Pump.h"
#include "win/UrlDownload.h"

namespace {

constexpr DWORD kPathChars = 260;

// The live workers of the module.
class WorkerCount {
 public:
  void Started() {
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_live;
  }
  void Finished() {
    std::lock_guard<std::mutex> guard(m_lock);
    --m_live;
    m_changed.notify_all();
  }
  int Live() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_live;
  }
  // Unloading: a worker still running would call into freed code. The
  // wait is longer than one worker's two downloads may take.
  ~WorkerCount() {
    std::unique_lock<std::mutex> guard(m_lock);
    const auto bound = std::chrono::milliseconds(2 * qz::win::download::kTotalTimeoutMs + 5000);
    m_changed.wait_for(guard, bound, [this] { return m_live <= 0; });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_live = 0;
};

WorkerCount& Workers() {
  static WorkerCount count;
  return count;
}

// Gives the worker's reference on the view back on the GUI thread, where
// the view may be destroyed; the task releases it whether it runs or is
// dropped unrun.
void ReleaseOnGuiThread(CAdvertisementView* view) {
  struct Hold {
    explicit Hold(IUIComponent* c) : component(c) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { component->Release(); }
    IUIComponent* component;
  };
  auto hold = std::make_shared<Hold>(static_cast<IUIComponent*>(view));
  // Without a queue the task is dropped at once and the reference goes here.
  qz::win::PostGuiTask([h = std::move(hold)] { (void)h; });
}

}  // namespace

namespace qz::promo::detail {
void AdWorkerStarted() { Workers().Started(); }
void AdWorkerFinished() { Workers().Finished(); }
}  // namespace qz::promo::detail

int LiveAdDownloadWorkers() { return Workers().Live(); }

bool WaitForAdDownloadWorkers(DWORD timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    qz::win::PumpMessages();
    if (Workers().Live() <= 0) break;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The releases they posted.
  qz::win::PumpMessages();
  return true;
}

HRESULT DownloadToCacheFile(IUnknown* caller, LPCWSTR url, LPWSTR buffer, DWORD bufferChars, DWORD reserved,
                            void* callback) {
  try {
    return URLDownloadToCacheFileW(caller, url, buffer, bufferChars, reserved, callback);
  } catch (...) {
    WriteLog(g_logAdvertisementView, LOG_LEVEL_ERROR, L"Qz_URLDownloadToCacheFile throw exception");
    return E_FAIL;
  }
}

unsigned AdImageDownloadThread(CAdvertisementView* view) {
  if (!view) return 1;
  CoInitialize(nullptr);
  view->DownloadPendingAdImages();
  ReleaseOnGuiThread(view);
  CoUninitialize();
  qz::promo::detail::AdWorkerFinished();
  return 0;
}

bool CAdvertisementView::StartAdDownload(const AdvertisementPtr& ad) {
  ::EnterCriticalSection(&m_lock);
  if (!ad || ad->imageUrl.IsEmpty()) {
    m_downloading = false;
    ::LeaveCriticalSection(&m_lock);
    return false;
  }
  m_requestImage = static_cast<LPCWSTR>(ad->imageUrl);
  m_requestCard = static_cast<LPCWSTR>(ad->cardImageUrl);
  m_downloading = true;
  ::LeaveCriticalSection(&m_lock);

  InternalAddRef();
  qz::promo::detail::AdWorkerStarted();
  try {
    std::thread(&AdImageDownloadThread, this).detach();
  } catch (...) {
    // No thread: nothing will answer, so the view must not wait for it.
    qz::promo::detail::AdWorkerFinished();
    InternalRelease();
    ::EnterCriticalSection(&m_lock);
    m_downloading = false;
    ::LeaveCriticalSection(&m_lock);
    return false;
  }
  return true;
}

void CAdvertisementView::DownloadPendingAdImages() {
  std::vector<std::wstring> files;
  ::EnterCriticalSection(&m_lock);
  if (!m_requestImage.empty()) files.push_back(m_requestImage);
  if (!m_requestCard.empty()) files.push_back(m_requestCard);
  ::LeaveCriticalSection(&m_lock);

  bool failed = files.empty();
  for (std::wstring& entry : files) {
    wchar_t buffer[kPathChars] = {};
    if (FAILED(DownloadToCacheFile(nullptr, entry.c_str(), buffer, kPathChars, 0, nullptr))) {
      failed = true;
      break;
    }
    entry = buffer;
  }
  IXParamPtr bag = NewXParamPtr();
  if (!bag) return;
  if (failed) {
    SetXParamUIMsg(bag, kMsgDownloadFailed);
    UIPostMessage(kMsgDownloadFailed, bag);
    return;
  }
  const std::wstring image = files[0];
  const std::wstring card = files.size() > 1 ? files[1] : std::wstring();
  SetXParamUIMsg(bag, kMsgDownloadFinished);
  SetXParamLParam(bag, reinterpret_cast<LPARAM>(image.c_str()));
  SetXParamWParam(bag, reinterpret_cast<WPARAM>(card.c_str()));
  // A send run by the GUI thread: the view's state is touched there only,
  // and the paths stay alive until it returns. A task dropped unrun (the
  // queue ending) lets the worker go as well.
  struct Done {
    std::promise<void> sent;
    ~Done() { sent.set_value(); }
  };
  auto done = std::make_shared<Done>();
  std::future<void> returned = done->sent.get_future();
  CAdvertisementView* view = this;
  qz::win::PostGuiTask([view, bag, d = std::move(done)]() mutable {
    view->UISendMessage(kMsgDownloadFinished, bag);
    d.reset();
  });
  returned.wait();
}
