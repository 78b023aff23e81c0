// The ad records the host's ad service hands out. A billboard's list comes
// as an object (IAdvertisementList) from which an AdvertisementVectorPtr
// takes a copy of the records; records are shared and never changed.
#pragma once

#include <memory>
#include <vector>

#include "win/ComPtr.h"
#include "win/String.h"
#include "win/Unknown.h"

struct Advertisement {
  CString id;
  CString imageUrl;
  CString targetUrl;
  CString cardImageUrl;  // non-empty: the ad has a card
  LONG cardBannerHeight = 0;
  LONG cardBannerWidth = 0;
};

using AdvertisementPtr = std::shared_ptr<const Advertisement>;
using AdvertisementVector = std::vector<AdvertisementPtr>;

// The list object of a billboard.
struct IAdvertisementList : IUnknown {
  // 3. A copy of the records, in the billboard's order.
  virtual HRESULT CopyAdvertisements(AdvertisementVector* out) = 0;
};
QZ_DECLARE_IID(IAdvertisementList, "{5E0A2F4B-7C1D-4B8E-9A63-2D4F8C1E0B57}");

// The records of a list object; null when the object is no list.
class AdvertisementVectorPtr {
 public:
  explicit AdvertisementVectorPtr(IUnknown* list) {
    CComPtr<IAdvertisementList> typed;
    if (list && SUCCEEDED(list->QueryInterface(__uuidof(IAdvertisementList), reinterpret_cast<void**>(&typed))) &&
        typed) {
      auto ads = std::make_shared<AdvertisementVector>();
      if (SUCCEEDED(typed->CopyAdvertisements(ads.get()))) m_ads = std::move(ads);
    }
  }
  explicit operator bool() const { return m_ads != nullptr; }
  const AdvertisementVector* operator->() const { return m_ads.get(); }
  const AdvertisementVector& operator*() const { return *m_ads; }

 private:
  std::shared_ptr<AdvertisementVector> m_ads;
};
