// The other customer-service lists: the chat switch (type 12: plain, hot,
// selected, a new message), the simple accept list with check boxes (31),
// my group (15 headers over 10 colleagues: "99", the hang-up mark, a
// sub-account's staff name, a colleague not at work), the forward list
// (20 over 21: folder pictures, the mobile mark, "99", the forward button)
// and the short phrases (18 over 19: shaded odd rows, an ellipsed code).
#include <string>

#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "win/User.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;

// Builds five customer-service lists one after another and captures each as a picture. Each list
// function makes its own builder, adds rows through Add, fills in their data, then calls Layout,
// sets a selected or hovered row where the picture wants one, and captures last. An HRESULT runs
// through these steps, so the steps guarded by it are skipped once one has failed.
// RunEServiceListsScene chains the five, and the registration at the end makes the chain available
// as one scene.
std::wstring SmallPortrait(int n) { return L"portrait\\contact_" + std::to_wstring(n) + L"_small.png"; }

// A row of `type` under `parent` named `name`, with a small portrait when
// `portrait` > 0.
HRESULT Add(demo::ContactListBuilder& builder, ISuperListItem* parent, int type, LPCWSTR name, int portrait,
            RowPtr& out, LPCWSTR status = L"online") {
  // A failure returns before out is touched, so callers test hr before they use the row.
  HRESULT hr = builder.AddRow(parent, type, 0, out);
  if (FAILED(hr)) return hr;
  out->SetItemName(name);
  // A row without the data extension keeps just its item name and still counts as added, since the
  // function goes on to return S_OK.
  if (CComPtr<ISuperListItemDataExt> data = demo::RowData(out)) {
    data->SetDisplayName(name);
    if (portrait > 0) data->SetPortrait(SmallPortrait(portrait).c_str(), 0);
    // The status is a file stem as well as a text: L"busy" gives status\busy.png beside the name
    // and status\busy_badge.png as the status image.
    data->SetNameImage(CString((std::wstring(L"status\\") + status + L".png").c_str()), CString(status));
    data->SetStatusImagePath(CString((std::wstring(L"status\\") + status + L"_badge.png").c_str()));
  }
  return S_OK;
}

HRESULT ChatSwitch(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 110);
  RowPtr rows[4];
  LPCWSTR names[] = {L"Alice Zhang", L"Bob Li", L"Carol Wang", L"Dave Chen (new message)"};
  LPCWSTR states[] = {L"online", L"busy", L"away", L"online"};
  // i + 1 gives portraits 1 to 4; a 0 would make Add leave the portrait out.
  for (int i = 0; i < 4 && SUCCEEDED(hr); ++i) hr = Add(builder, nullptr, 12, names[i], i + 1, rows[i], states[i]);
  // Only the last row carries isunread. The loop below still gives rows 0 to 2 a bag, but an empty
  // one.
  if (SUCCEEDED(hr)) hr = demo::FillRowBag(rows[3], {{L"isunread", _variant_t(true)}});
  for (int i = 0; i < 3 && SUCCEEDED(hr); ++i) hr = demo::FillRowBag(rows[i], {});
  if (SUCCEEDED(hr)) hr = builder.Layout();
  // Selection and hover go to different rows, so one picture shows four looks: row 0 plain, row 1
  // hovered, row 2 selected, row 3 with the new message.
  if (SUCCEEDED(hr)) hr = builder.Select(rows[2]);
  if (SUCCEEDED(hr)) hr = builder.Hover(rows[1], 100);
  if (SUCCEEDED(hr)) hr = builder.Capture("eservice_chatswitch.png");
  return hr;
}

HRESULT SimpleAccept(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 110);
  if (SUCCEEDED(hr)) {
    // Check boxes are switched on for the list as a whole, before its rows are added; the rows
    // below only choose their check state.
    builder.List()->UIProperty()->SetProperty(L"ShowCheckBox", _variant_t(true));
    builder.List()->UIProperty()->SetProperty(L"CheckBoxImage", _variant_t(L"common\\checkbox.png"));
  }
  RowPtr rows[4];
  LPCWSTR names[] = {L"Erin Zhao", L"Finn Wu", L"Gina Xu (unread)", L"Hugo He"};
  for (int i = 0; i < 4 && SUCCEEDED(hr); ++i) hr = Add(builder, nullptr, 31, names[i], i + 3, rows[i]);
  for (int i = 0; i < 4 && SUCCEEDED(hr); ++i) {
    // Here each row gets an explicit isunread, true for i == 2 and false for the others.
    hr = demo::FillRowBag(rows[i], {{L"isunread", _variant_t(i == 2)}});
  }
  if (SUCCEEDED(hr)) {
    // Rows 0 and 2 are checked, so the picture has a checked row that is read, one that is unread,
    // and the unchecked rows 1 and 3, the last of them hovered.
    rows[0]->SetCheckState(builder.List(), 1, VARIANT_FALSE, VARIANT_FALSE);
    rows[2]->SetCheckState(builder.List(), 1, VARIANT_FALSE, VARIANT_FALSE);
    hr = builder.Layout();
  }
  if (SUCCEEDED(hr)) hr = builder.Hover(rows[3], 120);
  if (SUCCEEDED(hr)) hr = builder.Capture("eservice_simpleaccept.png");
  return hr;
}

HRESULT MyGroup(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 160);
  RowPtr open, closed, a, b, c, d, e;
  if (SUCCEEDED(hr)) hr = Add(builder, nullptr, 15, L"Pre-sales (4)", 0, open);
  // Only this header is expanded. The second one also gets a child but is left as it was created,
  // to show the other folder state.
  if (SUCCEEDED(hr)) open->Expand();
  if (SUCCEEDED(hr)) hr = Add(builder, open, 10, L"Alice Zhang", 1, a);
  if (SUCCEEDED(hr)) hr = Add(builder, open, 10, L"Bob Li", 2, b, L"busy");
  if (SUCCEEDED(hr)) hr = Add(builder, open, 10, L"shop:def", 3, c);
  if (SUCCEEDED(hr)) hr = Add(builder, open, 10, L"Dave Chen (not at work)", 4, d, L"offline");
  if (SUCCEEDED(hr)) hr = Add(builder, nullptr, 15, L"After-sales (1)", 0, closed);
  if (SUCCEEDED(hr)) hr = Add(builder, closed, 10, L"Erin Zhao", 5, e);
  // Reached only when every Add above succeeded, so a to d all point to rows here.
  if (SUCCEEDED(hr)) {
    // Each call sets up one case: 150 exceeds 99 and so gives the "99" look, L"xyz" is the staff
    // name for the sub-account row, and d differs from the others by a 0 in the third argument for
    // being not at work.
    demo::RowData(a)->SetEServiceInfo(L"", 150, 1, 0);
    demo::RowData(b)->SetEServiceInfo(L"", 2, 1, 1);  // service suspended: the hang-up mark
    demo::RowData(c)->SetEServiceInfo(L"xyz", 5, 1, 0);
    demo::RowData(d)->SetEServiceInfo(L"", 0, 0, 0);
    hr = builder.Layout();
  }
  if (SUCCEEDED(hr)) hr = builder.Select(c);
  if (SUCCEEDED(hr)) hr = builder.Capture("eservice_mygroup.png");
  return hr;
}

HRESULT Forward(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 150);
  RowPtr open, closed, a, b, c, d;
  if (SUCCEEDED(hr)) hr = Add(builder, nullptr, 20, L"My team", 0, open);
  if (SUCCEEDED(hr)) open->Expand();
  // Portrait 0 makes Add skip SetPortrait. The item name is the account, while the bag filled
  // below holds the name of the person.
  if (SUCCEEDED(hr)) hr = Add(builder, open, 21, L"shop:alice", 0, a);
  if (SUCCEEDED(hr)) hr = Add(builder, open, 21, L"shop:bob", 0, b);
  if (SUCCEEDED(hr)) hr = Add(builder, open, 21, L"shop:carol", 0, c);
  if (SUCCEEDED(hr)) hr = Add(builder, nullptr, 20, L"Other teams", 0, closed);
  if (SUCCEEDED(hr)) hr = Add(builder, closed, 21, L"shop:dave", 0, d);
  if (SUCCEEDED(hr)) {
    demo::FillRowBag(a, {{L"name", _variant_t(L"Alice")}, {L"curservicecount", _variant_t(150L)},
                         {L"basicstatus", _variant_t(1L)}, {L"predefstatus", _variant_t(30L)}});
    // The cast to short selects the VT_I2 constructor of _variant_t; the counts and statuses go in
    // as VT_I4 through their L suffix.
    demo::FillRowBag(b, {{L"name", _variant_t(L"Bob")}, {L"curservicecount", _variant_t(3L)},
                         {L"basicstatus", _variant_t(1L)}, {L"showbtn", _variant_t(static_cast<short>(1))}});
    demo::FillRowBag(c, {{L"name", _variant_t(L"Carol")}, {L"curservicecount", _variant_t(0L)},
                         {L"basicstatus", _variant_t(1L)}, {L"bhangup", _variant_t(1L)}});
    // This row sits under the header that is never expanded, so a name is enough.
    demo::FillRowBag(d, {{L"name", _variant_t(L"Dave")}});
    hr = builder.Layout();
  }
  // b is the row given showbtn, so the pointer rests on the row with the forward button.
  if (SUCCEEDED(hr)) hr = builder.Hover(b, 60);
  if (SUCCEEDED(hr)) hr = builder.Capture("eservice_forward.png");
  return hr;
}

HRESULT ShortPhrases(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 170);
  RowPtr open, closed;
  if (SUCCEEDED(hr)) hr = Add(builder, nullptr, 18, L"Greetings", 0, open);
  if (SUCCEEDED(hr)) open->Expand();
  struct Phrase {
    LPCWSTR code, text;
  } phrases[] = {{L"hi", L"Hello, how can I help you today?"},
                 {L"wait", L"One moment please, I am checking for you."},
                 {L"thanks-for-your-patience", L"Thank you for your patience."},
                 {L"bye", L"Thanks for shopping with us, goodbye!"}};
  int i = 0;
  // After a failure the loop still runs to its end, but the guards turn the remaining rounds into
  // no-ops and hr keeps the error.
  for (const Phrase& p : phrases) {
    RowPtr row;
    if (SUCCEEDED(hr)) hr = Add(builder, open, 19, p.text, 0, row);
    if (SUCCEEDED(hr)) {
      // i++ yields 0, 1, 0, 1 for isodd, so "wait" and "bye" are the shaded rows. The long code of
      // the third phrase is there to be cut with an ellipsis.
      hr = demo::FillRowBag(row, {{L"name", _variant_t(p.text)}, {L"code", _variant_t(p.code)},
                                  {L"isodd", _variant_t(static_cast<long>(i++ % 2))}});
    }
  }
  if (SUCCEEDED(hr)) hr = Add(builder, nullptr, 18, L"Shipping", 0, closed);
  if (SUCCEEDED(hr)) {
    closed->SetIntegerParam(1);
    RowPtr row;
    hr = Add(builder, closed, 19, L"It ships tomorrow.", 0, row);
    if (SUCCEEDED(hr)) hr = demo::FillRowBag(row, {{L"name", _variant_t(L"It ships tomorrow.")}});
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Capture("short_phrases.png");
  return hr;
}

// The first list that fails ends the run, and the pictures after it are not made.
HRESULT RunEServiceListsScene(SceneContext& context) {
  HRESULT hr = ChatSwitch(context);
  if (SUCCEEDED(hr)) hr = SimpleAccept(context);
  if (SUCCEEDED(hr)) hr = MyGroup(context);
  if (SUCCEEDED(hr)) hr = Forward(context);
  if (SUCCEEDED(hr)) hr = ShortPhrases(context);
  return hr;
}

const SceneRegistration s_scene("EServiceLists",
                                "chat switch, simple accept, my group, forward and short-phrase lists",
                                &RunEServiceListsScene);

}  // namespace
