// A contact row flashing for a new message: the host puts the row into the
// list's flashing set (command 777) and blinks the row's message icon in
// step with it. The contact rows keep the list's flash ticks as no-ops (they
// look the same whatever the phase), so what blinks is the host's icon:
// listview_flash_on.png shows it, listview_flash_off.png a quarter second
// later without it.
#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "ui/XParam.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

constexpr uint64_t kFlashPeriodMs = 250;

HRESULT RunListFlashScene(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  demo::SampleContactList rows;
  HRESULT hr = demo::ShowSampleList(builder, 1, rows);
  constexpr size_t kSender = 3;  // Dave
  ISuperListItem* sender = SUCCEEDED(hr) ? rows.contacts[kSender].p : nullptr;
  if (SUCCEEDED(hr)) {
    CComPtr<IXParam> bag;
    hr = CreateXParam(&bag);
    if (SUCCEEDED(hr)) {
      bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(sender)));
      bag->SetValue(L"bAdd", _variant_t(true));
      hr = builder.Command(777, bag);
    }
  }
  if (SUCCEEDED(hr)) hr = demo::SetNotifyIcons(sender, rows.data[kSender], true);
  if (SUCCEEDED(hr)) {
    ::InvalidateRect(builder.List()->GetHWND(), nullptr, TRUE);
    qz::win::RunFor(kFlashPeriodMs);  // one tick of the list's flash timer
    hr = builder.Capture("listview_flash_on.png");
  }
  if (SUCCEEDED(hr)) hr = demo::SetNotifyIcons(sender, rows.data[kSender], false);
  if (SUCCEEDED(hr)) {
    ::InvalidateRect(builder.List()->GetHWND(), nullptr, TRUE);
    qz::win::RunFor(kFlashPeriodMs);
    hr = builder.Capture("listview_flash_off.png");
  }
  builder.Command(778, nullptr);  // stop flashing
  return hr;
}

const SceneRegistration s_scene("ListFlash", "a contact row flashing for a new message, on and off",
                                &RunListFlashScene);

}  // namespace
