// The message scroll list: a pop-up list of notices, one hot row, a marked
// two-part row ("Open" / "Close") in its frame, and the scroll bar of a list
// taller than its window (msg_scroll_list.png).
#include "scenes/PromoSceneKit.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace {

HRESULT RunMsgScrollListScene(SceneContext& context) {
  demo::PromoScene scene(context);
  HRESULT hr = scene.Create(60, 60, 80, 40);
  if (FAILED(hr)) return hr;
  IUIComponent* list = nullptr;
  hr = scene.Add(L"QzUIMsgScrollList", 200, 80, 260, 150, &list);
  if (FAILED(hr)) return hr;
  const wchar_t* rows[][2] = {
      {L"n1", L"Bob sent you a file"},
      {L"a\x0001" L"b", L"Open Alice's group invite\x0001" L"Close"},
      {L"n3", L"Your password was changed"},
      {L"n4", L"3 new replies in Photography"},
      {L"n5", L"Carol is online"},
      {L"n6", L"Weekly summary is ready"},
      {L"n7", L"Dave shared an album"},
      {L"n8", L"Reminder: meeting at 15:00"},
  };
  for (const auto& r : rows) {
    CComPtr<IXParam> bag = demo::NewBag();
    bag->SetValue(L"ID", _variant_t(r[0]));
    bag->SetValue(L"strText", _variant_t(r[1]));
    demo::PromoScene::Command(list, 753, bag);
  }
  CComPtr<IXParam> mark = demo::NewBag();
  mark->SetValue(L"ID", _variant_t(L"a"));
  demo::PromoScene::Command(list, 762, mark);
  demo::PromoScene::Command(list, 758, nullptr);
  ::ShowWindow(list->GetHWND(), SW_SHOWNOACTIVATE);
  // The pointer on the fourth row.
  RECT r{};
  ::GetWindowRect(list->GetHWND(), &r);
  qz::win::input::MoveTo(POINT{r.left + 60, r.top + 3 * 24 + 10});
  qz::win::PumpMessages();
  return scene.Capture(list->GetHWND(), "msg_scroll_list.png");
}

const SceneRegistration s_scene("MsgScrollList", "the message list with a hot row, a marked row and its scroll bar",
                                &RunMsgScrollListScene);

}  // namespace
