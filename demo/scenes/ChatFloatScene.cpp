// The floating chat list, 260 px wide: a hot request with its ignore
// button pressed, tribes with badges "0", "7", "42" and "99+", the concern
// and at-me marks and extra text, and a plain row.
#include <string>

#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;

HRESULT Add(demo::ContactListBuilder& builder, int type, LPCWSTR name, int portrait, RowPtr& out) {
  HRESULT hr = builder.AddRow(nullptr, type, 0, out);
  if (FAILED(hr)) return hr;
  out->SetItemName(name);
  CComPtr<ISuperListItemDataExt> data = demo::RowData(out);
  data->SetDisplayName(name);
  data->SetPortrait((L"portrait\\contact_" + std::to_wstring(portrait) + L".png").c_str(), 0);
  // The floating list's compact lines and badges take a 12 px font.
  data->SetFont(0, L"", -12, 400);
  return S_OK;
}

HRESULT RunChatFloatScene(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 240);
  RowPtr request, t1, t2, t3, t4, plain;
  if (SUCCEEDED(hr)) hr = Add(builder, 32, L"Lily wants to chat", 1, request);
  if (SUCCEEDED(hr)) hr = Add(builder, 33, L"Hikers", 2, t1);
  if (SUCCEEDED(hr)) hr = Add(builder, 33, L"Book club", 3, t2);
  if (SUCCEEDED(hr)) hr = Add(builder, 33, L"Parents", 4, t3);
  if (SUCCEEDED(hr)) hr = Add(builder, 33, L"Team", 5, t4);
  if (SUCCEEDED(hr)) hr = Add(builder, 34, L"Sam Wu", 6, plain);
  if (FAILED(hr)) return hr;
  demo::RowData(t1)->SetUnreadCount(0);
  demo::RowData(t2)->SetUnreadCount(7);
  demo::RowData(t2)->SetSpecialAttention(1);
  demo::RowData(t3)->SetUnreadCount(42);
  demo::RowData(t3)->SetAtMe(1);
  demo::RowData(t3)->SetExtraText(L"new");
  demo::RowData(t4)->SetUnreadCount(150);
  demo::RowData(t4)->SetSpecialAttention(1);
  demo::RowData(t4)->SetAtMe(1);
  RichSigntureInfo sig;
  sig.strSignature = L"See you tomorrow";
  demo::RowData(plain)->SetRichSignatureInfo(sig);
  if (FAILED(hr = builder.Layout())) return hr;
  // The request row hot, its ignore button pressed.
  request->SetState(builder.List(), SLIS_HOT);
  ::InvalidateRect(builder.List()->GetHWND(), nullptr, TRUE);
  qz::win::PumpMessages();
  BOOL handled = FALSE;
  request->OnMouseEvent(builder.List(), WM_LBUTTONDOWN, MK_LBUTTON, 220, 17, &handled);
  ::InvalidateRect(builder.List()->GetHWND(), nullptr, TRUE);
  qz::win::PumpMessages();
  return builder.Capture("listview_chatfloat.png");
}

const SceneRegistration s_scene("ChatFloat", "the floating chat list: a request, tribes with badges, a plain row",
                                &RunChatFloatScene);

}  // namespace
