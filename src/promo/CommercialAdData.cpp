/*
 * Gets one ad at a time from the host's commercial manager and turns its parameter bag into a
 * CommercialAdData. The index sent with a request is overwritten by the index in the reply, so
 * repeated calls with the same structure walk on through the ads. The remaining functions supply
 * the timing: an ad's own interval for the timer, and the values of a switch request's bag.
 */
#include "promo/CommercialAdData.h"

#include "frame/CoreAccess.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"

ICommercialManagerPtr CreateCommercialManager() {
  ICommercialManagerPtr manager;
  try {
    CorePtr core;
    ICommercialManager* raw = nullptr;
    if (SUCCEEDED(CoreCreateNamedInstance(core, CLSID_CommercialManager, L"", __uuidof(ICommercialManager),
                                          reinterpret_cast<void**>(&raw))) &&
        raw)
      manager.Attach(raw);
  } catch (const _com_error&) {
  }
  return manager;
}

bool FetchCommercialAd(const CString& billboardId, CommercialAdData& data) {
  ICommercialManagerPtr manager = CreateCommercialManager();
  if (!manager) return false;
  IUnknownPtr object;
  IUnknown* raw = nullptr;
  manager->GetAdItemData(billboardId, data.uIndex, &raw);
  object.Attach(raw);
  if (!object) return false;
  IXParamPtr bag = QueryXParamPtr(object);
  if (!bag) return false;
  try {
    XParamLock lock(bag);
    XParamNode* rootRaw = nullptr;
    if (FAILED(bag->GetRoot(&rootRaw)) || !rootRaw) return false;
    XParamNodePtr root;
    root.Attach(rootRaw);
    bool all = ReadNamedDword(root, {L"uIndex", &data.uIndex});
    // The read stands before "&& all" so that a key that failed earlier does not skip the later
    // ones.
    all = ReadNamedCString(root, {L"strContent", &data.strContent}) && all;
    all = ReadNamedCString(root, {L"strLinkUrl", &data.strLinkUrl}) && all;
    all = ReadNamedLong(root, {L"nHasExposuredNum", &data.nHasExposuredNum}) && all;
    all = ReadNamedLong(root, {L"nShowTime", &data.nShowTime}) && all;
    all = ReadNamedLong(root, {L"nSwitchTime", &data.nSwitchTime}) && all;
    return all;
  } catch (const _com_error&) {
    return false;
  }
}

int CommercialSwitchInterval(const CommercialAdData& data, int current) {
  if (data.nSwitchTime < 1) return current;
  // Capped so that the product fits a timer's period.
  const LONG seconds = data.nSwitchTime > 86400 ? 86400 : data.nSwitchTime;
  // 30 seconds give 30000 ms; the cap of 86400 gives 86400000, which fits an int.
  return static_cast<int>(seconds) * 1000;
}

bool ReadForceSwitch(IXParam* bag) {
  _variant_t value;
  // Only S_OK counts as present; another success code such as S_FALSE is treated as a missing
  // value.
  if (!bag || bag->GetValue(L"ForceSwitch", &value) != S_OK) return false;
  try {
    return VariantToBool(value);
  } catch (const _com_error&) {
    return false;
  }
}

bool ReadSwitchInterval(IXParam* bag, LONG* seconds) {
  _variant_t value;
  if (!bag || bag->GetValue(L"SwitchInterval", &value) != S_OK) return false;
  try {
    *seconds = VariantToLong(value);
    return true;
  } catch (const _com_error&) {
    return false;
  }
}
