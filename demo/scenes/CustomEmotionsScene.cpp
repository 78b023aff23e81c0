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

HRESULT RunCustomEmotionsScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 420, 140, RGB(255, 255, 255));
  if (!backdrop) return E_FAIL;
  HRESULT hr = E_FAIL;
  {
    CComPtr<IUIComponent> c = demo::CreateChild(L"CusEmotionWindowEx", backdrop, 2, 2, 416, 136);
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
      const demo::EmotionPreview preview = demo::AttachEmotionPreview(c);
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
