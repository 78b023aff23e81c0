// The custom emoticon window in paging mode: the first page with a
// selected cell, the hover frame, the tracking tip and the preview
// (custom_emotions.png), then the second page (custom_emotions_page2.png).
#include "chattools/CusEmotionWindowEx.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/UIHelper.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/Variant.h"

namespace {

namespace input = qz::win::input;

CComPtr<IUIComponent> Create(LPCWSTR cls, IUIComponent* parent, LONG x, LONG y, LONG w, LONG h) {
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  bag->SetValue(L"Left", _variant_t(x));
  bag->SetValue(L"Top", _variant_t(y));
  bag->SetValue(L"Width", _variant_t(w));
  bag->SetValue(L"Height", _variant_t(h));
  if (parent) bag->SetInterface(L"ParentComponent", parent);
  CComPtr<IUIComponent> c;
  CUIHelper::CreateComponent(cls, bag, nullptr, &c);
  bag->Release();
  return c;
}

HRESULT RunCustomEmotionsScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 420, 140, RGB(255, 255, 255));
  if (!backdrop) return E_FAIL;
  HRESULT hr = E_FAIL;
  {
    CComPtr<IUIComponent> c = Create(L"CusEmotionWindowEx", backdrop, 2, 2, 416, 136);
    auto* w = c ? dynamic_cast<CCusEmotionWindowEx*>(CUIComponent::FromInterface(c)) : nullptr;
    if (w) {
      // The sample group has only a few faces; the demo shows the system
      // faces as if they were the user's own.
      IXParam* group = nullptr;
      CreateXParam(&group);
      XParamNode* root = nullptr;
      group->GetRoot(&root);
      root->SetText(L"\u7CFB\u7EDF\u8868\u60C5", -1);
      root->Release();
      c->Execute(850, group);
      group->Release();
      c->Execute(424, nullptr);
      CComPtr<IUIComponent> panel = Create(L"Panel", c, -1000, 0, 90, 90);
      CComPtr<IUIComponent> image = Create(L"Image", panel, 9, 4, 72, 72);
      CComPtr<IUIComponent> caption = Create(L"TextLabel", panel, 0, 74, 90, 16);
      if (panel) panel->UIProperty()->SetProperty(L"BackgroundColor", _variant_t(static_cast<LONG>(RGB(250, 246, 232))));
      c->Execute(553, reinterpret_cast<IXParam*>(panel.p));
      c->Execute(549, reinterpret_cast<IXParam*>(image.p));
      c->Execute(551, reinterpret_cast<IXParam*>(caption.p));
      UpdateWindow(c->GetHWND());
      const auto centre = [&](int cell) {
        const RECT r = w->Grid().GetBigRect(cell);
        return demo::ScreenPointOf(c->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      };
      input::Click(centre(2));
      input::MoveTo(centre(14));
      qz::win::RunFor(400);
      std::vector<HWND> windows{backdrop->GetHWND()};
      if (w->ToolTip().tooltip && IsWindowVisible(w->ToolTip().tooltip)) windows.push_back(w->ToolTip().tooltip);
      hr = demo::CaptureTogether(context, windows, "custom_emotions.png", 4);
      if (SUCCEEDED(hr)) {
        input::MoveTo(demo::ScreenPointOf(backdrop->GetHWND(), 410, 135));
        c->Execute(417, nullptr);
        qz::win::PumpMessages();
        hr = context.Capture(backdrop->GetHWND(), "custom_emotions_page2.png");
      }
      c->DestroyComponent();
    }
  }
  demo::DropBackdrop(backdrop);
  return hr;
}

const SceneRegistration s_scene("CustomEmotions", "the custom emoticon window: a page with selection, hover and tip",
                                &RunCustomEmotionsScene);

}  // namespace
