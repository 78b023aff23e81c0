// The flash button with the theme's class skin images: at rest
// (flash_button_normal.png), in its flash phase after command 725
// (flash_button_flash.png) and held down (flash_button_pushed.png).
#include "scenes/PromoSceneKit.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace {

HRESULT RunFlashButtonScene(SceneContext& context) {
  demo::PromoScene scene(context);
  HRESULT hr = scene.Create(60, 60, 120, 60);
  if (FAILED(hr)) return hr;
  IUIComponent* button = nullptr;
  hr = scene.Add(L"FlashButton", 44, 14, 32, 32, &button,
                 [](IXParam* bag) { bag->SetValue(L"ID", _variant_t(L"ID_FLASH")); });
  if (FAILED(hr)) return hr;
  hr = scene.Capture("flash_button_normal.png");
  if (FAILED(hr)) return hr;
  demo::PromoScene::Command(button, 725, nullptr);
  qz::win::RunFor(500);  // one tick: the flash phase
  hr = scene.Capture("flash_button_flash.png");
  demo::PromoScene::Command(button, 726, nullptr);
  if (FAILED(hr)) return hr;
  // Pressed with the pointer on it (leaving would let it go).
  RECT r{};
  button->UIGetScreenRect(&r);
  const POINT on{r.left + 16, r.top + 16};
  qz::win::input::MoveTo(on);
  qz::win::input::ButtonDown(qz::win::input::Button::Left, on);
  qz::win::PumpMessages();
  hr = scene.Capture("flash_button_pushed.png");
  qz::win::input::MoveTo(POINT{0, 0});
  qz::win::PumpMessages();
  return hr;
}

const SceneRegistration s_scene("FlashButton", "the flash button at rest, flashing and pushed", &RunFlashButtonScene);

}  // namespace
