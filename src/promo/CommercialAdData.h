// The ad a commercial banner or text link shows, as the host's commercial
// manager describes it, and the manager calls both components share.
#pragma once

#include "core/HostInterfaces.h"
#include "win/Kernel.h"
#include "win/String.h"

struct CommercialAdData {
  DWORD uIndex = 0;        // handed back to the manager for the following ad
  CString strContent;      // banner: the image file; text link: the text
  CString strLinkUrl;      // opened on a click
  CString strReserved;     // not filled
  LONG nHasExposuredNum = 0;
  LONG nShowTime = 0;
  LONG nSwitchTime = 0;    // seconds until the next automatic change
};

// A new commercial manager (null when the core cannot make one).
ICommercialManagerPtr CreateCommercialManager();

// Asks the manager for the ad after `data.uIndex` of `billboardId` and
// reads it into `data` under the bag's lock. False when the manager, the
// object, the bag or its root is missing, or a key cannot be read (`data`
// then keeps what was read).
bool FetchCommercialAd(const CString& billboardId, CommercialAdData& data);

// The switch interval in ms for the ad just read: nSwitchTime seconds, or
// `current` when nSwitchTime is below 1 (a 0 ms timer would never rest).
int CommercialSwitchInterval(const CommercialAdData& data, int current);

// The text of a 560 bag: "ForceSwitch" read as a Boolean; false when
// absent or unreadable.
bool ReadForceSwitch(IXParam* bag);
// "SwitchInterval" as a 32-bit integer; false when absent or unreadable.
bool ReadSwitchInterval(IXParam* bag, LONG* seconds);

// Answers a 560 bag for an ad shown since `shownAt` (tick count): a forced
// switch calls `switchNow`; otherwise, once the bag's "SwitchInterval"
// seconds (or `intervalMs` when below 1) have passed, `switchIfExposed`.
// E_FAIL when the interval cannot be read, S_FALSE while the ad is young.
template <class SwitchNow, class SwitchIfExposed>
HRESULT AnswerSwitchRequest(IXParam* bag, DWORD shownAt, int intervalMs, SwitchNow switchNow,
                            SwitchIfExposed switchIfExposed) {
  if (ReadForceSwitch(bag)) {
    switchNow();
    return S_OK;
  }
  LONG seconds = 0;
  if (!ReadSwitchInterval(bag, &seconds)) return E_FAIL;
  const DWORD limit = seconds < 1 ? static_cast<DWORD>(intervalMs) : static_cast<DWORD>(seconds) * 1000u;
  if (::GetTickCount() - shownAt <= limit) return S_FALSE;
  switchIfExposed();
  return S_OK;
}
