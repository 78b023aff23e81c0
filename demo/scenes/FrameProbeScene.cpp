// Proves the frame: two components of a class registered in the plug-in's
// map, made by the plug-in's factory by name and created from bags under a
// top-level window.
#include "host/SceneRegistry.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"

namespace {

// Writes the geometry as LONG variants under the four keys that both the top panel and the probes
// are created from.
void SetRect(IXParam* bag, LONG x, LONG y, LONG w, LONG h) {
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
}

// Makes the component by name first, then creates it from a bag. The caller's pointer is filled
// before the bag exists, so after a later failure it can still hold a component that was not
// created.
HRESULT CreateProbe(SceneContext& context, IUIComponent* parent, LONG y, LPCWSTR title, LONG accent,
                    IUIComponent** out) {
  HRESULT hr = context.Factory()->CreateComponent(L"DemoFrameProbe", out);
  if (FAILED(hr)) return hr;
  CComPtr<IXParam> bag;
  hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bag->SetValue(L"Title", _variant_t(title));  // before the geometry: held back for the window
  SetRect(bag, 12, y, 396, 126);
  bag->SetValue(L"Accent", _variant_t(accent));
  bag->SetInterface(L"ParentComponent", static_cast<IUnknown*>(parent));
  return (*out)->CreateComponent(bag);
}

HRESULT RunFrameProbeScene(SceneContext& context) {
  CComPtr<IXParam> bag;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  SetRect(bag, 40, 40, 420, 290);
  // WS_POPUP is the top bit, so the LONG is negative, but the style bits are unchanged.
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(0xE6ECF0)));
  CComPtr<IUIComponent> top;
  hr = CUIHelper::CreateComponent(L"Panel", bag, nullptr, &top);
  if (FAILED(hr)) return hr;

  CComPtr<IUIComponent> first, second;
  // Each probe is 396 wide at x 12, leaving 12 on the right of 420. The first spans y 12 to 138,
  // and the second starts at 150, a gap of 12.
  hr = CreateProbe(context, top, 12, L"Created by the plug-in's factory", 0xA56E3A, &first);
  if (SUCCEEDED(hr)) hr = CreateProbe(context, top, 150, L"A second instance, another accent", 0x3A8F4A, &second);
  if (SUCCEEDED(hr)) hr = context.Capture(top->GetHWND(), "frame_probe.png");
  // Reached whether or not the probes and the capture succeeded; hr keeps the first failure.
  top->DestroyComponent();
  return hr;
}

const SceneRegistration s_scene("FrameProbe", "components made through the plug-in's registry and factory",
                                &RunFrameProbeScene);

}  // namespace
