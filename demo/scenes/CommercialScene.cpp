// The commercial banner mid-slide (the next picture coming down over the
// panel, commercial_banner_slide.png) and the text link with the pointer on
// it (commercial_text_link.png), both fed by the host's commercial manager.
#include "host/StandInHost.h"
#include "scenes/PromoSceneKit.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

HRESULT RunCommercialScene(SceneContext& context) {
  qz::host::StandInHost* host = context.Host();
  if (!host) return E_FAIL;
  demo::PromoScene scene(context);
  const std::string folder = scene.PictureFolder();
  const std::string first = folder + "/banner-1.png";
  const std::string second = folder + "/banner-2.png";
  HRESULT hr = demo::DrawAdPicture(first, 280, 80, 0x9B51E0, 0x6C3FC4, "Music club", "Three months free");
  if (SUCCEEDED(hr)) hr = demo::DrawAdPicture(second, 280, 80, 0xF2C94C, 0xF2994A, "Photo prints", "20 prints for 1");
  if (FAILED(hr)) return hr;
  host->Ads().SetCommercialAds(
      L"DEMO_BANNER", {qz::host::AdWorld::MakeCommercialAd(qz::Utf8ToWide(first), L"http://shop.example/music", 30),
                       qz::host::AdWorld::MakeCommercialAd(qz::Utf8ToWide(second), L"http://shop.example/prints", 30)});
  host->Ads().SetCommercialAds(
      L"DEMO_TEXT", {qz::host::AdWorld::MakeCommercialAd(L"Free delivery on your first order today",
                                                         L"http://shop.example/delivery", 30)});

  hr = scene.Create(60, 60, 320, 150);
  if (FAILED(hr)) return hr;
  IUIComponent* banner = nullptr;
  hr = scene.Add(L"CommercialBanner", 20, 20, 280, 80, &banner,
                 [](IXParam* bag) { bag->SetValue(L"BillboardID", _variant_t(L"DEMO_BANNER")); });
  IUIComponent* link = nullptr;
  if (SUCCEEDED(hr))
    hr = scene.Add(L"CommercialTextLink", 20, 114, 280, 20, &link, [](IXParam* bag) {
      bag->SetValue(L"BillboardID4Pm", _variant_t(L"DEMO_TEXT"));
      bag->SetValue(L"BillboardID4Chn", _variant_t(L"DEMO_TEXT"));
    });
  if (FAILED(hr)) return hr;
  CComPtr<IXParam> bag = demo::NewBag();
  demo::PromoScene::Command(banner, 1167, bag);
  demo::PromoScene::Command(link, 1167, bag);
  qz::win::RunFor(1400);  // the first ads fetched, the picture slid in
  // The next picture on request: the old one slides up and out, then the
  // new one comes down; the picture is taken on its way in.
  CComPtr<IXParam> force = demo::NewBag();
  force->SetValue(L"ForceSwitch", _variant_t(true));
  demo::PromoScene::Command(banner, 560, force);
  qz::win::RunFor(30 * 10 + 30 * 5);
  hr = scene.Capture("commercial_banner_slide.png");
  if (FAILED(hr)) return hr;
  qz::win::RunFor(400);
  // The pointer over the text: the link is underlined.
  RECT r{};
  link->UIGetScreenRect(&r);
  qz::win::input::MoveTo(POINT{r.left + 40, r.top + 10});
  qz::win::PumpMessages();
  return scene.Capture("commercial_text_link.png");
}

const SceneRegistration s_scene("Commercial", "the commercial banner mid-slide and the text ad as a link",
                                &RunCommercialScene);

}  // namespace
