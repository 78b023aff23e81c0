// The entry list: three groups with bold titles, their links wrapped to the
// width (the flagged group's in blue), separators between the groups, and
// the pointer on one link, which is underlined (entry_list.png).
#include "promo/EntryRecords.h"
#include "scenes/PromoSceneKit.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace {

EntryLink Link(int a, const wchar_t* text) {
  EntryLink l;
  l.valueA = a;
  l.valueB = a * 10;
  l.text = text;
  return l;
}

HRESULT RunEntryListScene(SceneContext& context) {
  demo::PromoScene scene(context);
  HRESULT hr = scene.Create(60, 60, 300, 330);
  if (FAILED(hr)) return hr;
  scene.Panel()->background = 0xFFFFFFFFu;
  IUIComponent* list = nullptr;
  hr = scene.Add(L"CommonEntryComponent", 0, 0, 300, 330, &list);
  if (FAILED(hr)) return hr;
  EntryGroupMap map;
  map[1].title = L"Everyday";
  map[1].links = {Link(1, L"Mail"), Link(2, L"Calendar"), Link(3, L"Notes"), Link(4, L"Weather"),
                  Link(5, L"Translate"), Link(6, L"Maps")};
  map[2].title = L"Services";
  map[2].flagged = true;
  map[2].links = {Link(7, L"Help centre"), Link(8, L"Account security"), Link(9, L"Feedback")};
  map[3].title = L"Fun";
  map[3].links = {Link(10, L"Games"), Link(11, L"Music"), Link(12, L"Videos"), Link(13, L"Photo albums")};
  EntryGroupMap* table = &map;
  CComPtr<IXParam> bag = demo::NewBag();
  bag->SetInt64(L"ResultPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&table)));
  hr = demo::PromoScene::Command(list, 1206, bag);
  if (FAILED(hr)) return hr;
  // The pointer on "Calendar", the second link of the first group.
  RECT r{};
  list->UIGetScreenRect(&r);
  qz::win::input::MoveTo(POINT{r.left + 64, r.top + 52});
  qz::win::PumpMessages();
  return scene.Capture("entry_list.png");
}

const SceneRegistration s_scene("EntryList", "grouped links with titles, separators and a hovered link",
                                &RunEntryListScene);

}  // namespace
