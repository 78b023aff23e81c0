// The ad billboard: three ads whose pictures the demo draws and hands to the
// host's ad service as file:// URLs; the view fetches them through the cache
// (ad_billboard.png). With the pointer resting on the ad, the view asks its
// parent to show the ad's card, which the demo's panel draws beside it
// (ad_card.png).
#include "host/StandInHost.h"
#include "promo/AdImageDownload.h"
#include "scenes/PromoSceneKit.h"
#include "win/Kernel.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

constexpr LPCWSTR kBillboard = L"DEMO_BILLBOARD";

struct AdArt {
  const char* id;
  unsigned top, bottom;
  const char* title;
  const char* subtitle;
};

HRESULT RunAdBillboardScene(SceneContext& context) {
  qz::host::StandInHost* host = context.Host();
  if (!host) return E_FAIL;
  demo::PromoScene scene(context);
  const std::string folder = scene.PictureFolder();
  const AdArt art[] = {
      {"summer", 0xF2994A, 0xEB5757, "Summer Sale", "Up to 50% off this week"},
      {"travel", 0x2F80ED, 0x56CCF2, "Fly for less", "Weekend fares from 99"},
      {"books", 0x27AE60, 0x6FCF97, "New books", "Fresh titles every day"},
  };
  qz::host::FakeBillboard billboard;
  billboard.rotationSeconds = 30;
  for (const AdArt& a : art) {
    const std::string image = folder + "/ad-" + a.id + ".png";
    const std::string card = folder + "/card-" + a.id + ".png";
    HRESULT hr = demo::DrawAdPicture(image, 240, 90, a.top, a.bottom, a.title, a.subtitle);
    if (SUCCEEDED(hr)) hr = demo::DrawAdPicture(card, 260, 170, a.bottom, a.top, a.title, "Tap to see every offer");
    if (FAILED(hr)) return hr;
    auto ad = std::make_shared<Advertisement>();
    ad->id = qz::Utf8ToWide(a.id).c_str();
    ad->imageUrl = qz::Utf8ToWide("file://" + image).c_str();
    ad->cardImageUrl = qz::Utf8ToWide("file://" + card).c_str();
    ad->targetUrl = L"http://shop.example/offers";
    ad->cardBannerWidth = 260;
    ad->cardBannerHeight = 170;
    billboard.ads.push_back(ad);
  }
  host->Ads().SetBillboard(kBillboard, billboard);
  qz::SeedRandom(3);

  HRESULT hr = scene.Create(60, 60, 560, 210);
  if (FAILED(hr)) return hr;
  scene.Panel()->cardRect = RECT{280, 20, 540, 190};
  IUIComponent* view = nullptr;
  hr = scene.Add(L"AdvertisementView", 20, 20, 240, 90, &view,
                 [](IXParam* bag) { bag->SetValue(L"BillboardID", _variant_t(kBillboard)); });
  if (FAILED(hr)) return hr;
  if (!WaitForAdDownloadWorkers(20000)) return E_FAIL;
  hr = scene.Capture("ad_billboard.png");
  if (FAILED(hr)) return hr;
  ::SendMessageW(view->GetHWND(), WM_MOUSEHOVER, 0, 0);
  qz::win::PumpMessages();
  hr = scene.Capture("ad_card.png");
  WaitForAdDownloadWorkers(20000);
  return hr;
}

const SceneRegistration s_scene("AdBillboard", "an ad fetched through the cache, and its card on hover",
                                &RunAdBillboardScene);

}  // namespace
