// The screen capture over a desktop of demo windows, read through the real
// screen DC: a selection over the dimmed desktop with the toolbar, the
// rectangle tool's pen strip, a red rectangle and an arrow
// (capture_overlay.png); the text tool with its font panel
// (capture_text.png); the right-click menu (capture_menu.png); and the
// selection saved by the engine through the save dialog
// (capture_saved.png).
#include "chattools/ScreenCaptureComponent.h"
#include "scenes/ChatToolsScenes.h"
#include "ui/UIHelper.h"
#include "win/Dialogs.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/Screen.h"
#include "win/Utf.h"

namespace {

namespace input = qz::win::input;
namespace dlg = qz::win::dialogs;

void Drag(POINT from, POINT to) {
  input::ButtonDown(input::Button::Left, from);
  input::MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
  input::MoveTo(to);
  input::ButtonUp(input::Button::Left, to);
}

// Clicks a toolbar button where the toolbar says it lies.
void PressButton(CScreenCaptureComponent* c, LPCWSTR id) {
  if (!c->Toolbar()) return;
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  bag->SetValue(L"dwMask", _variant_t(0x2000L));
  bag->SetValue(L"strItemID", _variant_t(id));
  c->Toolbar()->Execute(748, bag);
  _variant_t left, bottom;
  bag->GetValue(L"nItemLeft", &left);
  bag->GetValue(L"nItemBottom", &bottom);
  bag->Release();
  input::Click(POINT{static_cast<LONG>(static_cast<long>(left)) + 6, static_cast<LONG>(static_cast<long>(bottom)) - 6});
}

// A small desktop: a chat window with its title bar and a few message
// bubbles, and a second window beside it.
std::vector<IUIComponent*> MakeDesktop() {
  struct Box {
    LONG x, y, w, h;
    COLORREF color;
  };
  const Box boxes[] = {
      {0, 0, 1024, 640, RGB(58, 110, 140)},     // the desktop
      {90, 60, 560, 430, RGB(246, 248, 251)},   // chat window
      {90, 60, 560, 34, RGB(47, 124, 246)},     // its title bar
      {110, 120, 260, 40, RGB(255, 255, 255)},  // bubbles
      {360, 180, 270, 56, RGB(204, 232, 255)},
      {110, 260, 220, 40, RGB(255, 255, 255)},
      {90, 410, 560, 80, RGB(234, 238, 243)},   // the input box
      {680, 240, 300, 260, RGB(255, 244, 222)}, // another window
      {680, 240, 300, 30, RGB(242, 176, 30)},
  };
  std::vector<IUIComponent*> made;
  for (const Box& b : boxes)
    if (IUIComponent* p = demo::MakeBackdrop(b.x, b.y, b.w, b.h, b.color)) made.push_back(p);
  return made;
}

CScreenCaptureComponent* OpenCapture(CComPtr<IUIComponent>& component) {
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  bag->SetValue(L"ActiveUserID", _variant_t(L"10001"));
  CUIHelper::CreateComponent(L"QzUI.ScreenCapture", bag, nullptr, &component);
  bag->Release();
  return component ? dynamic_cast<CScreenCaptureComponent*>(CUIComponent::FromInterface(component)) : nullptr;
}

HRESULT RunScreenCaptureScene(SceneContext& context) {
  qz::win::SetMonitors({qz::win::Monitor{RECT{0, 0, 1024, 640}, RECT{0, 0, 0, 0}, true}});
  std::vector<IUIComponent*> desktop = MakeDesktop();
  qz::win::PumpMessages();
  HRESULT hr = S_OK;
  {
    CComPtr<IUIComponent> component;
    CScreenCaptureComponent* c = OpenCapture(component);
    if (!c || !c->EngineWindow()) {
      hr = E_FAIL;
    } else {
      HWND hwnd = component->GetHWND();
      Drag(POINT{150, 110}, POINT{620, 400});
      PressButton(c, L"ID_SCREENCAPTURE_LINEARROW_BUTTON");
      Drag(POINT{500, 140}, POINT{390, 200});
      PressButton(c, L"ID_SCREENCAPTURE_RECTANGLE_BUTTON");
      Drag(POINT{350, 170}, POINT{600, 250});
      hr = context.Capture(hwnd, "capture_overlay.png");

      // What the engine writes, through the save dialog.
      const std::wstring saved = qz::Utf8ToWide(context.OutDir() + "/capture_saved.png");
      dlg::SetResponder([&](const dlg::Request& r) {
        return r.kind == dlg::Kind::SaveFile ? dlg::Answer::File(saved) : dlg::Answer::Cancel();
      });
      PressButton(c, L"ID_SCREENCAPTURE_SAVE_BUTTON");
      dlg::SetResponder(nullptr);
      std::printf("%s/capture_saved.png\n", context.OutDir().c_str());

      // The text tool and its panel.
      PressButton(c, L"ID_SCREENCAPTURE_STRING_BUTTON");
      input::Click(POINT{170, 300});
      for (wchar_t ch : std::wstring(L"截图 Text")) input::Char(ch);
      if (SUCCEEDED(hr)) hr = context.Capture(hwnd, "capture_text.png");

      // The right-click menu over the selection.
      PressButton(c, L"ID_SCREENCAPTURE_STRING_BUTTON");
      input::Click(POINT{300, 330}, input::Button::Right);
      qz::win::PumpMessages();
      if (SUCCEEDED(hr) && c->ContextMenu()) {
        hr = demo::CaptureTogether(context, {hwnd, c->ContextMenu()->GetHWND()}, "capture_menu.png", 0);
      }
      c->Cancel();
    }
    if (component) component->DestroyComponent();
  }
  for (IUIComponent*& p : desktop) demo::DropBackdrop(p);
  qz::win::SetMonitors({});
  return hr;
}

const SceneRegistration s_scene("ScreenCapture", "the screen capture: selection, tools, text panel, menu, saved file",
                                &RunScreenCaptureScene);

}  // namespace
