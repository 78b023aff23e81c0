// The capture's colour and pen strip in its three layouts, one under the
// other: preview, widths and colours (a rectangle); preview and colours (an
// ellipse); widths and colours. Width 2 chosen and 3 under the pointer in
// the first, a colour chosen in each (capture_color_selectors.png).
#include "chattools/ScreenCaptureColSelectWnd.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/UIHelper.h"
#include "win/Input.h"

namespace {

namespace input = qz::win::input;

POINT CentreOf(HWND hwnd, const RECT& r) {
  return demo::ScreenPointOf(hwnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

HRESULT RunCaptureColorScene(SceneContext& context) {
  struct Strip {
    LONG kind;
    LONG shape;
    LONG width;
    int cell;
  };
  const Strip strips[] = {{0, 1, 300, 6}, {1, 2, 216, 3}, {2, 3, 254, 12}};
  std::vector<CComPtr<IUIComponent>> made;
  std::vector<HWND> windows;
  HRESULT hr = S_OK;
  LONG top = 100;
  for (const Strip& s : strips) {
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(100L));
    bag->SetValue(L"Top", _variant_t(top));
    bag->SetValue(L"Width", _variant_t(s.width));
    bag->SetValue(L"Height", _variant_t(38L));
    bag->SetValue(L"ExStyle", _variant_t(s.kind));
    bag->SetValue(L"Style", _variant_t(s.shape));
    CComPtr<IUIComponent> c;
    hr = CUIHelper::CreateComponent(L"ScreenCaptureColSelectWnd", bag, nullptr, &c);
    bag->Release();
    if (FAILED(hr) || !c) return FAILED(hr) ? hr : E_FAIL;
    auto* w = dynamic_cast<CScreenCaptureColSelectWnd*>(CUIComponent::FromInterface(c));
    input::Click(CentreOf(c->GetHWND(), w->Colors().CellRects()[s.cell]));
    if (s.kind == 0) {
      input::Click(CentreOf(c->GetHWND(), w->ChoiceRect(2)));
      input::MoveTo(CentreOf(c->GetHWND(), w->ChoiceRect(3)));
    }
    made.push_back(c);
    windows.push_back(c->GetHWND());
    top += 46;
  }
  hr = demo::CaptureTogether(context, windows, "capture_color_selectors.png");
  for (auto& c : made) c->DestroyComponent();
  return hr;
}

const SceneRegistration s_scene("CaptureColor", "the capture's colour and pen strip in its three layouts",
                                &RunCaptureColorScene);

}  // namespace
