// The capture's font panel as the text tool shows it: 316 x 27, a face
// chosen, size 14, italic on (font_dialog.png).
#include "scenes/ChatToolsScenes.h"
#include "ui/UIHelper.h"
#include "win/ComPtr.h"
#include "win/Variant.h"

namespace {

// Hosts the panel on a backdrop window, sends it one command per setting, captures the backdrop
// and drops it again. The result of creating the panel or of the capture is what the caller gets
// back.
HRESULT RunFontDialogScene(SceneContext& context) {
  IUIComponent* backdrop = demo::MakeBackdrop(100, 100, 324, 35);
  if (!backdrop) return E_FAIL;
  HRESULT hr = E_FAIL;
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  // Leaves a margin of 4 on every side: 4 + 316 + 4 = 324 and 4 + 27 + 4 = 35, the backdrop's
  // size.
  bag->SetValue(L"Left", _variant_t(4L));
  bag->SetValue(L"Top", _variant_t(4L));
  bag->SetValue(L"Width", _variant_t(316L));
  bag->SetValue(L"Height", _variant_t(27L));
  bag->SetValue(L"ID", _variant_t(L"ID_COMMON_FONT_SET_DIALOG"));
  bag->SetInterface(L"ParentComponent", backdrop);
  CComPtr<IUIComponent> panel;
  hr = CUIHelper::CreateComponent(L"FontSetDialog", bag, nullptr, &panel);
  // A raw pointer, so it is released by hand, ahead of the success test so that both outcomes
  // reach it.
  bag->Release();
  if (SUCCEEDED(hr) && panel) {
    struct Step {
      LONG command;
      LPCWSTR key;
      _variant_t value;
    };
    // Each command reads its value from a bag holding just that one key.
    const Step steps[] = {{20, L"Name", _variant_t(L"DejaVu Sans")},
                          {21, L"Size", _variant_t(14L)},
                          {19, L"Italic", _variant_t(1L)}};
    for (const Step& s : steps) {
      IXParam* b = nullptr;
      CreateXParam(&b);
      b->SetValue(s.key, s.value);
      panel->Execute(s.command, b);
      b->Release();
    }
    hr = context.Capture(backdrop->GetHWND(), "font_dialog.png");
  }
  demo::DropBackdrop(backdrop);
  return hr;
}

const SceneRegistration s_scene("FontDialog", "the capture's font panel: face, size 14, italic on",
                                &RunFontDialogScene);

}  // namespace
