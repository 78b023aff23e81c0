// The customer-service accept list: customers (type 8) plain, hot with the
// pin and close parts, selected, unread, with a label, a team user, an
// untreated one and an open-IM contact; tribes (type 16) with "99", "@"
// and a hot close button. Then the same rows large (flag 0x40), the list
// that closes nothing (type 9), the unread background blinking after
// command 1005 and a portrait winking after command 777 (the wink shows at
// the next repaint, so the scene repaints between ticks).
#include <string>

#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "scenes/ContactListBuilder.h"
#include "ui/XParam.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

constexpr LONG kWidth = 260;

struct Customer {
  LPCWSTR uid;
  LPCWSTR name;
  int portrait;
  LPCWSTR status;
};

LONGLONG Ptr(const void* p) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(p)); }

HRESULT AddCustomer(demo::ContactListBuilder& builder, int type, const Customer& c,
                    CComPtr<ISuperListItem>& out) {
  HRESULT hr = builder.AddRow(nullptr, type, 0, out);
  if (FAILED(hr)) return hr;
  CComPtr<ISuperListItemDataExt> data = demo::RowData(out);
  if (!data) return E_FAIL;
  out->SetItemName(c.uid);
  data->SetDisplayName(c.name);
  data->SetPortrait((L"portrait\\contact_" + std::to_wstring(c.portrait) + L"_small.png").c_str(), 0);
  data->SetStatusImagePath(CString((std::wstring(L"status\\") + c.status + L"_badge.png").c_str()));
  return S_OK;
}

HRESULT Repaint(demo::ContactListBuilder& builder) {
  ::InvalidateRect(builder.List()->GetHWND(), nullptr, TRUE);
  qz::win::PumpMessages();
  return S_OK;
}

// The customers and tribes of the main picture; `type` 8 or 9.
HRESULT BuildAcceptList(SceneContext& context, demo::ContactListBuilder& builder, int type, bool large,
                        std::vector<CComPtr<ISuperListItem>>& rows) {
  HRESULT hr = builder.Create(kWidth, large ? 520 : 400);
  if (FAILED(hr)) return hr;
  if (qz::host::StandInHost* host = context.Host()) {
    qz::host::Contact hugo;
    hugo.uid = L"cnplimshugo";
    hugo.displayName = L"Hugo";
    hugo.openIm = true;
    hugo.groupId = 9001;
    host->Model().AddGroup(qz::host::ContactGroup{9001, L"Customers", -1, {}});
    host->Model().AddContact(hugo);
  }
  static const Customer kCustomers[] = {
      {L"cnplimsalice", L"Alice Zhang", 1, L"online"}, {L"cnplimsbob", L"Bob Li (pinned)", 2, L"busy"},
      {L"cnplimscarol", L"Carol Wang", 3, L"away"},    {L"cnplimsdave", L"Dave Chen", 4, L"online"},
      {L"cnplimserin", L"Erin Zhao", 5, L"online"},    {L"cnplimsfinn", L"Finn (team)", 6, L"online"},
      {L"cnplimsgina", L"Gina Xu", 1, L"offline"},     {L"cnplimshugo", L"Hugo (open IM)", 2, L"online"},
  };
  for (const Customer& c : kCustomers) {
    CComPtr<ISuperListItem> row;
    if (FAILED(hr = AddCustomer(builder, type, c, row))) return hr;
    rows.push_back(row);
  }
  demo::RowData(rows[1])->SetTopStatus(1);
  demo::RowData(rows[1])->SetTradeStatus(2);
  demo::FillRowBag(rows[0], {{L"ecrmstate", _variant_t(1L)}});
  demo::FillRowBag(rows[1], {{L"ecrmstate", _variant_t(3L)}});
  demo::FillRowBag(rows[2], {});
  demo::FillRowBag(rows[3], {{L"isunread", _variant_t(true)}});
  demo::FillRowBag(rows[4], {{L"sorttype", _variant_t(2L)}, {L"showtext", _variant_t(L"3m")}});
  demo::FillRowBag(rows[5], {{L"isteamuser", _variant_t(true)}});
  demo::FillRowBag(rows[6], {{L"isuntreated", _variant_t(true)}});
  demo::FillRowBag(rows[7], {{L"farcallvippic", _variant_t(L"EService\\openim_vip.png")},
                             {L"farcallviptext", _variant_t(L"Open-IM member")},
                             {L"farcalltradepic", _variant_t(L"EService\\openim_trade.png")},
                             {L"farcalltradetext", _variant_t(L"Open-IM order")}});
  if (type == 8) {
    const Customer kTribes[] = {{L"t1", L"Shop fans", 3, L"online"},
                                {L"t2", L"Wholesale buyers", 4, L"online"},
                                {L"t3", L"After-sales", 5, L"online"}};
    const int counts[] = {150, 3, 2};
    for (size_t i = 0; i < 3; ++i) {
      CComPtr<ISuperListItem> row;
      if (FAILED(hr = AddCustomer(builder, 16, kTribes[i], row))) return hr;
      CComPtr<ISuperListItemDataExt> data = demo::RowData(row);
      data->SetUnreadCount(counts[i]);
      if (i == 1) data->SetAtMe(1);
      if (i == 0) data->SetLargeTribeFlag(1);
      rows.push_back(row);
    }
  }
  if (large) {
    for (auto& row : rows) row->SetState(builder.List(), 0x40);
  }
  if (FAILED(hr = builder.Layout())) return hr;
  if (FAILED(hr = builder.Select(rows[2]))) return hr;
  if (large) rows[2]->SetState(builder.List(), 0x40 | SLIS_SELECTED);
  // The pinned row hot; on the main list the pointer rests on the last
  // tribe's close button, on the others on the pinned row.
  rows[1]->SetState(builder.List(), (large ? 0x40 : 0) | SLIS_HOT);
  rows[7]->SetState(builder.List(), (large ? 0x40 : 0) | SLIS_HOT);
  Repaint(builder);
  if (type == 8 && !large) {
    rows.back()->SetState(builder.List(), SLIS_HOT);
    Repaint(builder);
    hr = builder.Hover(rows.back(), kWidth - 10);
  }
  rows[1]->SetState(builder.List(), (large ? 0x40 : 0) | SLIS_HOT);
  rows[7]->SetState(builder.List(), (large ? 0x40 : 0) | SLIS_HOT);
  Repaint(builder);
  return hr;
}

HRESULT RunEServiceAcceptScene(SceneContext& context) {
  HRESULT hr = S_OK;
  {
    demo::ContactListBuilder builder(context);
    std::vector<CComPtr<ISuperListItem>> rows;
    hr = BuildAcceptList(context, builder, 8, false, rows);
    if (SUCCEEDED(hr)) hr = builder.Capture("eservice_accept.png");
    // The unread background blinks: on now, off after one tick of the
    // list's wink timer.
    if (SUCCEEDED(hr)) {
      rows[1]->SetState(builder.List(), 0);
      rows[7]->SetState(builder.List(), 0);
      CComPtr<IXParam> bag;
      hr = CreateXParam(&bag);
      if (SUCCEEDED(hr)) {
        bag->SetInt64(L"ItemPtr", Ptr(rows[0].p));
        bag->SetValue(L"bAdd", _variant_t(true));
        hr = builder.Command(1005, bag);
      }
    }
    if (SUCCEEDED(hr)) {
      Repaint(builder);
      hr = builder.Capture("eservice_accept_blink_on.png");
    }
    if (SUCCEEDED(hr)) {
      qz::win::RunFor(400);
      Repaint(builder);
      hr = builder.Capture("eservice_accept_blink_off.png");
    }
    // The portrait winks: the flash timer steps the phase, the repaint shows it.
    if (SUCCEEDED(hr)) {
      demo::FillRowBag(rows[4], {{L"winkhead", _variant_t(true)}});
      CComPtr<IXParam> bag;
      hr = CreateXParam(&bag);
      if (SUCCEEDED(hr)) {
        bag->SetInt64(L"ItemPtr", Ptr(rows[4].p));
        bag->SetValue(L"bAdd", _variant_t(true));
        hr = builder.Command(777, bag);
      }
    }
    for (int tick = 1; tick <= 3 && SUCCEEDED(hr); ++tick) {
      qz::win::RunFor(250);
      Repaint(builder);
      hr = builder.Capture("eservice_accept_wink_" + std::to_string(tick) + ".png");
    }
    builder.Command(778, nullptr);
  }
  if (SUCCEEDED(hr)) {
    demo::ContactListBuilder builder(context);
    std::vector<CComPtr<ISuperListItem>> rows;
    hr = BuildAcceptList(context, builder, 8, true, rows);
    if (SUCCEEDED(hr)) hr = builder.Capture("eservice_accept_large.png");
  }
  if (SUCCEEDED(hr)) {
    demo::ContactListBuilder builder(context);
    std::vector<CComPtr<ISuperListItem>> rows;
    hr = BuildAcceptList(context, builder, 9, false, rows);
    if (SUCCEEDED(hr)) hr = builder.Capture("eservice_accept_noclose.png");
  }
  return hr;
}

const SceneRegistration s_scene("EServiceAccept",
                                "the customer-service accept list: states, tribes, large rows, no close, blink, wink",
                                &RunEServiceAcceptScene);

}  // namespace
