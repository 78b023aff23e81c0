// The recipients of a group message in the host's send form: the plus
// window's chips with portraits, five rows capped at two with both arrows,
// the selected chip and a hovered chip with its close button
// (multisend_plus.png); the plain window's framed flat chips with the
// selected one and its scroll bar (multisend_plain.png).
#include <string>

#include "host/SceneRegistry.h"
#include "search/MultiSendContactsPlusWindow.h"
#include "search/MultiSendContactsWindow.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "ui/XParamXml.h"
#include "win/Pump.h"

namespace {

// Contacts() picks from this table with `i % 15`, so that literal has to match the number of names
// here.
const wchar_t* const kNames[] = {L"Alice Zhang", L"Bob Li",   L"Carol Wu",  L"David Chen", L"Eve Lin",
                                 L"Frank Zhou",  L"Grace Xu", L"Henry Ma",  L"Ivy Sun",    L"Jack He",
                                 L"Kate Guo",    L"Leo Hu",   L"Mia Luo",   L"Nina Song",  L"Oscar Tang"};

// Builds the recipients as XML and parses it into a bag. Row 7, for example, is Henry Ma with uid
// cnolvchn7 and portrait contact_2_small.png (1 + 7 % 6). The names go in unescaped, so a name
// with & or < would break the XML.
CComPtr<IXParam> Contacts(int count) {
  std::wstring xml = L"<r>";
  for (int i = 0; i < count; ++i)
    xml += L"<item><contactNickName>" + std::wstring(kNames[i % 15]) + L"</contactNickName><contactUid>cnolvchn" +
           std::to_wstring(i) + L"</contactUid><portraitFile>portrait\\contact_" + std::to_wstring(1 + i % 6) +
           L"_small.png</portraitFile></item>";
  xml += L"</r>";
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  FromXmlTextEx(bag, xml.c_str());
  return bag;
}

// The send form: a panel with a caption line and the window under it.
struct SendForm {
  // Stops at the first failure of the panel or the window and leaves the code in `hr`, so a scene
  // must check `hr` before it touches `window`. The caption line is optional: its failure is
  // ignored.
  SendForm(SceneContext& context, LPCWSTR className, LONG width, LONG height) {
    CComPtr<IXParam> bag;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(40L));
    bag->SetValue(L"Top", _variant_t(40L));
    bag->SetValue(L"Width", _variant_t(width + 20));
    // The window starts at y 32, which leaves 12 pixels below it; a 300 x 45 window gives a 320 x
    // 89 panel.
    bag->SetValue(L"Height", _variant_t(height + 44));
    bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)));
    bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(0xEDE4DA)));
    hr = CUIHelper::CreateComponent(L"Panel", bag, nullptr, &panel);
    if (FAILED(hr)) return;
    CComPtr<IXParam> label;
    CreateXParam(&label);
    label->SetValue(L"Left", _variant_t(10L));
    label->SetValue(L"Top", _variant_t(8L));
    label->SetValue(L"Width", _variant_t(width));
    label->SetValue(L"Height", _variant_t(20L));
    label->SetValue(L"Caption", _variant_t(L"To:"));
    IUIComponent* text = nullptr;
    // Nothing here uses the label again, so its reference is given back at once.
    if (SUCCEEDED(CUIHelper::CreateComponent(L"StaticText", label, panel, &text)) && text) text->Release();
    hr = context.Factory()->CreateComponent(className, &window);
    if (FAILED(hr)) return;
    CComPtr<IXParam> w;
    CreateXParam(&w);
    w->SetValue(L"Left", _variant_t(10L));
    w->SetValue(L"Top", _variant_t(32L));
    w->SetValue(L"Width", _variant_t(width));
    w->SetValue(L"Height", _variant_t(height));
    w->SetInterface(L"ParentComponent", static_cast<IUIComponent*>(panel));
    hr = window->CreateComponent(w);
  }
  // The window goes before the panel that is its parent. Both pointers are tested because the
  // constructor may have returned early.
  ~SendForm() {
    if (window) {
      window->DestroyComponent();
      window->Release();
    }
    if (panel) {
      panel->DestroyComponent();
      panel->Release();
    }
  }
  // E_FAIL is what the caller sees if the window takes no commands or the command stores no
  // result.
  HRESULT Run(LONG command, IXParam* param) {
    HRESULT result = E_FAIL;
    if (auto* layout = dynamic_cast<IUIComponentLayout*>(window)) layout->ProcessExecuteCommand(command, param, &result);
    return result;
  }
  // `p` is in the window's client coordinates. The queue is emptied first so that older messages
  // can't undo the hover; then the real cursor and the mouse message are put at the same point,
  // one in screen and one in client coordinates.
  void MoveTo(POINT p) {
    qz::win::PumpMessages();
    POINT at = p;
    ::ClientToScreen(window->GetHWND(), &at);
    ::SetCursorPos(at.x, at.y);
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  }
  // Both are owned references, released in the destructor.
  IUIComponent* panel = nullptr;
  IUIComponent* window = nullptr;
  HRESULT hr = S_OK;
};

HRESULT PlusScene(SceneContext& context) {
  SendForm form(context, L"MultiSendContactsPlusWindow", 300, 45);
  if (FAILED(form.hr)) return form.hr;
  HRESULT hr = form.Run(843, Contacts(15));
  if (FAILED(hr)) return hr;
  auto* w = dynamic_cast<CMultiSendContactsPlusWindow*>(form.window);
  if (!w) return E_FAIL;
  // The second chip selected, the fourth under the pointer.
  ::PostMessageW(w->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  // The key was only posted, so the selection changes during this pump. It has to run before the
  // cell rectangles are read.
  qz::win::PumpMessages();
  const RECT hovered = w->Box().Cells()[3].rect;
  form.MoveTo(POINT{(hovered.left + hovered.right) / 2, (hovered.top + hovered.bottom) / 2});
  return context.Capture(form.panel->GetHWND(), "multisend_plus.png");
}

HRESULT PlainScene(SceneContext& context) {
  SendForm form(context, L"MultiSendContactsWindow", 300, 60);
  if (FAILED(form.hr)) return form.hr;
  HRESULT hr = form.Run(36, Contacts(15));
  if (FAILED(hr)) return hr;
  auto* w = dynamic_cast<CMultiSendContactsWindow*>(form.window);
  if (!w) return E_FAIL;
  // Two presses here against one in the plus scene.
  for (int i = 0; i < 2; ++i) ::PostMessageW(w->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  qz::win::PumpMessages();
  return context.Capture(form.panel->GetHWND(), "multisend_plain.png");
}

HRESULT RunMultiSendScene(SceneContext& context) {
  // Both scenes run even if the first fails, so one broken window doesn't cost the other's
  // picture. The plus window's error wins when both fail.
  const HRESULT plus = PlusScene(context);
  const HRESULT plain = PlainScene(context);
  return FAILED(plus) ? plus : plain;
}

const SceneRegistration s_scene("MultiSend", "the group message's recipients in the plus and the plain window",
                                &RunMultiSendScene);

}  // namespace
