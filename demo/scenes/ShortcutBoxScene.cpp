// The shortcut box: the pictures on their button cells, two grey disabled
// items, a selected and a hot cell and the tip of the hovered one
// (shortcut_box.png).
#include "chattools/ShortcutBox.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/UIHelper.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/Variant.h"

namespace {

namespace input = qz::win::input;

HRESULT RunShortcutBoxScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 230, 134, RGB(255, 255, 255));
  if (!backdrop) return E_FAIL;
  // Stays E_FAIL when the child cannot be created or is not a CShortcutBox, so the scene reports
  // failure but still drops the backdrop.
  HRESULT hr = E_FAIL;
  {
    // The inner block makes the smart pointer release the box before DropBackdrop runs on its
    // parent.
    CComPtr<IUIComponent> c = demo::CreateChild(L"ShortcutBox", backdrop, 2, 4, 226, 128);
    auto* box = c ? dynamic_cast<CShortcutBox*>(CUIComponent::FromInterface(c)) : nullptr;
    if (box) {
      UpdateWindow(c->GetHWND());
      const auto centre = [&](int cell) {
        const RECT r = box->Grid().GetBigRect(cell);
        return demo::ScreenPointOf(c->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      };
      // The click on cell 1 comes first and the pointer then moves on to cell 9, so selection and
      // hover show on two different cells.
      input::Click(centre(1));
      input::MoveTo(centre(9));
      qz::win::RunFor(400);
      std::vector<HWND> windows{backdrop->GetHWND()};
      // The tip is a window of its own, so it joins the picture only if it exists and is visible
      // by now.
      if (box->ToolTip().tooltip && IsWindowVisible(box->ToolTip().tooltip)) windows.push_back(box->ToolTip().tooltip);
      hr = demo::CaptureTogether(context, windows, "shortcut_box.png", 4);
      c->DestroyComponent();
    }
  }
  demo::DropBackdrop(backdrop);
  return hr;
}

const SceneRegistration s_scene("ShortcutBox", "the shortcut box with disabled items, a selection, hover and a tip",
                                &RunShortcutBoxScene);

}  // namespace
