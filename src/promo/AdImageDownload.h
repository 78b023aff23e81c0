// The ad view's download workers: one detached thread per ad that fetches
// the ad's image and card image into the cache and hands the local paths
// back to the view. The module counts live workers; its unloading waits for
// them (bounded), and tests wait for them before a fixture ends.
#pragma once

#include "win/Unknown.h"
#include "win/WinTypes.h"

class CAdvertisementView;

// The worker's entry: 1 for a null view; else downloads, releases the
// view's reference (on the GUI thread) and answers 0.
unsigned AdImageDownloadThread(CAdvertisementView* view);

// URLDownloadToCacheFileW with every exception caught ("Qz_URLDownloadTo
// CacheFile throw exception" at level 4, and E_FAIL).
HRESULT DownloadToCacheFile(IUnknown* caller, LPCWSTR url, LPWSTR buffer, DWORD bufferChars, DWORD reserved,
                            void* callback);

// Workers started and not yet finished.
int LiveAdDownloadWorkers();
// Delivers the GUI thread's messages (workers may wait on a send) until
// every worker has finished or `timeoutMs` of real time passed; true when
// none is left. GUI thread.
bool WaitForAdDownloadWorkers(DWORD timeoutMs);

namespace qz::promo::detail {
// A worker starts or ends.
void AdWorkerStarted();
void AdWorkerFinished();
}  // namespace qz::promo::detail
