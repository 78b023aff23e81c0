// The chat font bar from the host's skin: the default face, size 12, bold
// on, the colour and close buttons and its bottom line
// (chat_font_toolbar.png); the same with the size list open
// (chat_font_toolbar_sizes.png); and the colour popup opened from its
// colour button with the pointer on a stock colour and a few saved colours
// (color_popup.png).
#include "chattools/ChatFontToolbar.h"
#include "chattools/ColorSelWindow.h"
#include "frame/CoreServices.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/ComboBox.h"
#include "ui/ThemePath.h"
#include "ui/ToolBar.h"
#include "ui/UIHelper.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace {

namespace input = qz::win::input;

struct Bar {
  IUIComponent* backdrop = nullptr;
  IUIComponent* bar = nullptr;
  CChatFontToolbar* toolbar = nullptr;
  ~Bar() {
    if (bar) bar->Release();
    demo::DropBackdrop(backdrop);
  }
};

HRESULT MakeBar(Bar& b) {
  b.backdrop = demo::MakeBackdrop(100, 100, 360, 28);
  if (!b.backdrop) return E_FAIL;
  b.bar = CUIHelper::LoadUIComponent(0, L"chat\\fonttoolbar.xml", L"ID_CHAT_FONT_TOOLBAR", b.backdrop, nullptr);
  if (!b.bar) return E_FAIL;
  b.toolbar = dynamic_cast<CChatFontToolbar*>(CUIComponent::FromInterface(b.bar));
  if (!b.toolbar) return E_FAIL;
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  // The framework's default face is an alias here, not a listed family.
  bag->SetString(L"Name", L"DejaVu Sans");
  b.bar->Execute(20, bag);
  bag->Release();
  CreateXParam(&bag);
  bag->SetValue(L"Bold", _variant_t(static_cast<SHORT>(1)));
  b.bar->Execute(17, bag);
  bag->Release();
  return S_OK;
}

POINT ItemCentre(IUIComponent* toolbar, LPCWSTR id) {
  auto* tb = dynamic_cast<CUIToolBar*>(CUIComponent::FromInterface(toolbar));
  for (const CUIToolBar::Placed& p : tb->Layout())
    if (p.item == tb->FindItem(id))
      return demo::ScreenPointOf(toolbar->GetHWND(), (p.rect.left + p.rect.right) / 2, (p.rect.top + p.rect.bottom) / 2);
  return POINT{0, 0};
}

HRESULT RunChatFontToolbarScene(SceneContext& context) {
  HRESULT hr = S_OK;
  {
    Bar b;
    hr = MakeBar(b);
    if (SUCCEEDED(hr)) hr = context.Capture(b.backdrop->GetHWND(), "chat_font_toolbar.png");
    if (SUCCEEDED(hr)) {
      auto* sizes = dynamic_cast<CUIComboBox*>(CUIComponent::FromInterface(b.toolbar->SizeBox()));
      if (!sizes) return E_FAIL;
      input::Click(demo::ScreenPointOf(sizes->GetHWND(), 10, 10));
      HWND list = sizes->GetListWindow();
      if (!list) return E_FAIL;
      RECT lr{};
      GetWindowRect(list, &lr);
      input::MoveTo(POINT{lr.left + 12, lr.top + 4 * CUIComboBox::kRowHeight + 8});
      hr = demo::CaptureTogether(context, {b.backdrop->GetHWND(), list}, "chat_font_toolbar_sizes.png", 0);
      sizes->ShowDropDown(false);
    }
  }
  if (FAILED(hr)) return hr;

  // Saved colours of an earlier visit.
  if (ISettingsPtr settings = GetSettingsObject()) {
    const COLORREF saved[] = {0x3C14DC, 0x2A8CFF, 0x57A639, 0xB48246, 0x8B3D48};
    for (int i = 0; i < 5; ++i) settings->SetInt(_bstr_t((L"SavingColor" + std::to_wstring(i)).c_str()), saved[i]);
  }
  Bar b;
  hr = MakeBar(b);
  if (FAILED(hr)) return hr;
  input::Click(ItemCentre(b.toolbar->ToolBar(), kFontColorItem));
  IUIComponent* popup = b.toolbar->HeldPopup();
  auto* colours = popup ? dynamic_cast<CColorSelWindow*>(CUIComponent::FromInterface(popup)) : nullptr;
  if (!colours) return E_FAIL;
  const RECT& cell = colours->Stock().CellRects()[26];
  input::MoveTo(demo::ScreenPointOf(popup->GetHWND(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  hr = demo::CaptureTogether(context, {b.backdrop->GetHWND(), popup->GetHWND()}, "color_popup.png");
  popup->DestroyComponent();
  return hr;
}

const SceneRegistration s_scene("ChatFontToolbar",
                                "the chat font bar, its size list and the colour popup from its colour button",
                                &RunChatFontToolbarScene);

}  // namespace
