// The contact-search results: found contacts with their badges and
// "name(account)", the hot one showing its chat button; and the line shown
// when nothing was found, centred in the list. The tracking tip over a
// found contact, and a press on the chat button opening the chat.
#include <string>
#include <vector>

#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "chattools/TrackingToolTip.h"
#include "scenes/ContactListBuilder.h"
#include "win/Module.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;
using CreateProc = ISuperListItem* (*)();

HRESULT AddMade(demo::ContactListBuilder& builder, CreateProc create, RowPtr& out) {
  out.Attach(create());
  if (!out) return E_FAIL;
  CComPtr<IXParam> bag;
  HRESULT hr = CreateXParam(&bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(out.p)));
  bag->SetInt64(L"ParentItemPtr", 0);
  return builder.Command(706, bag);
}

// The search window's tracking tip, as the pointer rests on a found
// contact's text: the row shows it through the tip its bag names.
HRESULT TrackingTip(demo::ContactListBuilder& builder, SceneContext& context, ISuperListItem* row) {
  const HWND list = builder.List()->GetHWND();
  CTrackingToolTip tip;
  if (!tip.Create(list, 1)) return E_FAIL;
  ISuperListItem* tipRow = nullptr;
  CComBSTR uid;
  row->GetItemName(&uid);
  HRESULT hr = demo::FillRowBag(
      row, {{L"m_uid", _variant_t(uid.m_str)},
            {L"m_dispName", _variant_t(L"")},
            {L"m_pToolTip", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&tip)))},
            {L"m_ppTipItem", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&tipRow)))}});
  RECT r{};
  if (SUCCEEDED(hr)) hr = builder.ItemRect(row, &r);
  if (SUCCEEDED(hr)) hr = builder.Hover(row, 60);
  if (SUCCEEDED(hr)) {
    ::SendMessageW(list, WM_MOUSEHOVER, 0, MAKELPARAM(60, (r.top + r.bottom) / 2));
    hr = tip.active && tipRow == row ? S_OK : E_FAIL;
  }
  if (SUCCEEDED(hr)) hr = context.Capture(tip.tooltip, "listview_search_tip.png");
  tip.Hide();
  // The row must not keep pointers to this frame's tip.
  const HRESULT cleared = demo::FillRowBag(row, {{L"m_uid", _variant_t(uid.m_str)}, {L"m_dispName", _variant_t(L"")}});
  tip.Destroy();
  return FAILED(hr) ? hr : cleared;
}

// A press on the chat button opens the chat with the stand-in host (its
// log shows the open; a failure would have shown the message box).
HRESULT PressChat(demo::ContactListBuilder& builder, SceneContext& context, ISuperListItem* row, LPCWSTR uid) {
  qz::host::StandInHost* host = context.Host();
  if (!host) return S_OK;
  RECT r{};
  HRESULT hr = builder.ItemRect(row, &r);
  if (FAILED(hr)) return hr;
  const size_t before = host->Log().Calls(L"ChatWindowService.OpenChatDlg").size();
  const LPARAM at = MAKELPARAM(r.right - 3 - 12, (r.top + r.bottom) / 2);
  ::SendMessageW(builder.List()->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(builder.List()->GetHWND(), WM_LBUTTONUP, 0, at);
  const auto calls = host->Log().Calls(L"ChatWindowService.OpenChatDlg");
  if (calls.size() != before + 1 || calls.back().args.rfind(uid, 0) != 0) return E_FAIL;
  return S_OK;
}

HRESULT Found(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateSearchContactItem"));
  if (!create) return E_FAIL;
  const wchar_t* uids[] = {L"cnolvchnamy", L"cnolvchnben", L"cnolvchncora"};
  const wchar_t* names[] = {L"Amy Li", L"Ben Zhou", L"Cora Wu"};
  if (qz::host::StandInHost* host = context.Host()) {
    host->Model().AddGroup(qz::host::ContactGroup{41, L"Found", -1, {}});
    for (int i = 0; i < 3; ++i) {
      qz::host::Contact c;
      c.uid = uids[i];
      c.displayName = names[i];
      c.groupId = 41;
      c.portraitIndex = i + 1;
      c.status = i == 1 ? qz::host::Status_Busy : qz::host::Status_Online;
      host->Model().AddContact(c);
    }
  }
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 90);
  std::vector<RowPtr> rows;
  for (LPCWSTR uid : uids) {
    RowPtr row;
    if (SUCCEEDED(hr)) hr = AddMade(builder, create, row);
    if (FAILED(hr)) return hr;
    row->SetItemName(uid);
    demo::FillRowBag(row, {{L"m_uid", _variant_t(uid)}, {L"m_dispName", _variant_t(L"")}});
    rows.push_back(row);
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Hover(rows[1], 100);
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_search.png");
  if (SUCCEEDED(hr)) hr = TrackingTip(builder, context, rows[0]);
  if (SUCCEEDED(hr)) hr = PressChat(builder, context, rows[1], L"cnolvchnben");
  return hr;
}

HRESULT Empty(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateSearchResultEmptyItem"));
  if (!create) return E_FAIL;
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 90);
  RowPtr row;
  if (SUCCEEDED(hr)) hr = AddMade(builder, create, row);
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Capture("listview_search_empty.png");
  return hr;
}

HRESULT RunSearchScene(SceneContext& context) {
  HRESULT hr = Found(context);
  if (SUCCEEDED(hr)) hr = Empty(context);
  return hr;
}

const SceneRegistration s_scene("Search", "contact-search results and the empty result", &RunSearchScene);

}  // namespace
