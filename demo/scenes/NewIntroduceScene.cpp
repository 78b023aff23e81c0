// The what's-new carousel with the install folder's pages: a page sliding in
// over the previous one with the page dots (new_introduce_slide.png), and
// the last page at rest (new_introduce_last.png).
#include "scenes/PromoSceneKit.h"
#include "win/Pump.h"

namespace {

HRESULT RunNewIntroduceScene(SceneContext& context) {
  demo::PromoScene scene(context);
  HRESULT hr = scene.Create(60, 60, 500, 300);
  if (FAILED(hr)) return hr;
  IUIComponent* carousel = nullptr;
  hr = scene.Add(L"NewIntroduceCtrl", 0, 0, 500, 300, &carousel, [](IXParam* bag) {
    bag->SetValue(L"ID", _variant_t(L"ID_NEW_INTRODUCE"));
    bag->SetValue(L"SelImgLeft", _variant_t(L"220"));
    bag->SetValue(L"SelImgTop", _variant_t(L"276"));
  });
  if (FAILED(hr)) return hr;
  demo::PromoScene::Command(carousel, 1213, nullptr);
  qz::win::RunFor(30 * 4);  // four steps of the slide
  hr = scene.Capture("new_introduce_slide.png");
  if (FAILED(hr)) return hr;
  qz::win::RunFor(400);
  demo::PromoScene::Command(carousel, 1213, nullptr);
  qz::win::RunFor(600);
  return scene.Capture("new_introduce_last.png");
}

const SceneRegistration s_scene("NewIntroduce", "the what's-new carousel mid-slide and on its last page",
                                &RunNewIntroduceScene);

}  // namespace
