// The simple rows: users reaching the account from outside (type 17, the
// device picture standing in for a portrait), message boxes (11, a count
// and a time at the right), the multi-send picker (29, check boxes, made
// through its own export) and the application centre's tiles (13 and 14
// in the tile layout, hot ones with their pictures and the add button).
#include <string>

#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "win/Module.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;

// Portrait(2, false) gives portrait\contact_2.png and Portrait(2, true) gives
// portrait\contact_2_small.png.
std::wstring Portrait(int n, bool small) {
  return L"portrait\\contact_" + std::to_wstring(n) + (small ? L"_small.png" : L".png");
}

HRESULT AccessUsers(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 150);
  struct User {
    long device;
    LPCWSTR uid, name, address;
    int portrait;
  } users[] = {{0, L"u-ios", L"Visitor on iPhone", L"Hangzhou, Zhejiang", 0},
               {1, L"u-android", L"", L"Shenzhen, Guangdong", 0},
               {4, L"u-win", L"Office PC", L"", 0},
               {7, L"u-known", L"Returning buyer", L"Beijing", 2}};
  // A FillRowBag failure in one pass skips AddRow in the next and leaves the loop there; after the
  // last row, the check before Layout catches it.
  for (const User& u : users) {
    RowPtr row;
    if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 17, 0, row);
    if (FAILED(hr)) break;
    row->SetItemName(u.uid);
    // Portrait 0 means that none is set, so only the fourth user gets a picture of its own,
    // contact_2.png.
    if (u.portrait) demo::RowData(row)->SetPortrait(Portrait(u.portrait, false).c_str(), 0);
    demo::RowData(row)->SetStatusImagePath(L"status\\online_badge.png");
    // The device number is declared long, so its variant is a VT_I4.
    hr = demo::FillRowBag(row, {{L"m_devType", _variant_t(u.device)},
                                {L"m_strUid", _variant_t(u.uid)},
                                {L"m_strDisplayName", _variant_t(u.name)},
                                {L"m_strAddress", _variant_t(u.address)}});
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Capture("access_users.png");
  return hr;
}

HRESULT MessageBoxes(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 140);
  struct Box {
    LPCWSTR name, count, time;
    int portrait;
  } boxes[] = {{L"System messages", L"(12)", L"09:41", 1},
               {L"Order notices with a rather long name", L"(3)", L"Yesterday", 2},
               {L"Subscriptions", L"", L"Mon", 3}};
  // Kept outside the loop because Select needs rows[1], the box with the long name, once all rows
  // are laid out.
  RowPtr rows[3];
  for (int i = 0; i < 3 && SUCCEEDED(hr); ++i) {
    hr = builder.AddRow(nullptr, 11, 0, rows[i]);
    if (FAILED(hr)) break;
    rows[i]->SetItemName(boxes[i].name);
    // The host gives message boxes room for their two 6 px-inset lines.
    RECT tall{0, 0, 260, 46};
    // The rectangle is as wide as the list created above (260) and 46 high. It is set before
    // Layout, which places the rows.
    rows[i]->SetRect(&tall);
    demo::RowData(rows[i])->SetDisplayName(boxes[i].name);
    demo::RowData(rows[i])->SetPortrait(Portrait(boxes[i].portrait, false).c_str(), 0);
    hr = demo::FillRowBag(rows[i], {{L"showcounttext", _variant_t(boxes[i].count)},
                                    {L"showtimetext", _variant_t(boxes[i].time)}});
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Select(rows[1]);
  if (SUCCEEDED(hr)) hr = builder.Capture("msgbox.png");
  return hr;
}

HRESULT MultiSend(SceneContext& context) {
  using CreateProc = ISuperListItem* (*)();
  // The plug-in exports this maker by name. The cast must match the export's real signature, since
  // GetProcAddress cannot check it.
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateMultiSendContactItem"));
  if (!create) return E_FAIL;
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 120);
  if (SUCCEEDED(hr)) {
    // The list is switched to check boxes before any row goes in; each person's own check state
    // follows once the row has been added.
    builder.List()->UIProperty()->SetProperty(L"ShowCheckBox", _variant_t(true));
    builder.List()->UIProperty()->SetProperty(L"CheckBoxImage", _variant_t(L"common\\checkbox.png"));
  }
  RowPtr group;
  if (SUCCEEDED(hr)) hr = builder.AddGroup(L"Friends (4)", true, group);
  struct Person {
    LPCWSTR name;
    int portrait;
    LPCWSTR status;
    int checked;
  } people[] = {{L"Alice Zhang", 1, L"online", 1},
                {L"Bob Li", 2, L"busy", 0},
                {L"Carol Wang", 3, L"away", 1},
                {L"Dave Chen", 4, L"offline", 0}};
  for (const Person& p : people) {
    if (FAILED(hr)) break;
    RowPtr row;
    // Attach takes over the reference that create() returns without adding another, so the row is
    // released once when this pass ends.
    row.Attach(create());
    if (!row) return E_FAIL;
    row->SetItemName(p.name);
    CComPtr<ISuperListItemDataExt> data = demo::RowData(row);
    data->SetDisplayName(p.name);
    data->SetPortrait(Portrait(p.portrait, true).c_str(), 0);
    // Bob's status "busy" becomes status\busy_badge.png, so each status text must match the name
    // of a badge picture.
    data->SetStatusImagePath(CString((std::wstring(L"status\\") + p.status + L"_badge.png").c_str()));
    CComPtr<IXParam> bag;
    if (FAILED(hr = CreateXParam(&bag))) break;
    // Both items travel in the bag as 64-bit integers, which hold no reference. The smart pointers
    // row and group keep them alive during the command. The parent is the group here, so the
    // person goes under "Friends (4)".
    bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(row.p)));
    bag->SetInt64(L"ParentItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(group.p)));
    if (FAILED(hr = builder.Command(706, bag))) break;
    // The call takes the list as an argument, so it comes after command 706 has handed the row
    // over. Alice and Carol end up checked, Bob and Dave unchecked.
    row->SetCheckState(builder.List(), p.checked, VARIANT_FALSE, VARIANT_FALSE);
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) hr = builder.Capture("multisend.png");
  return hr;
}

HRESULT AppCentre(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  // The third argument, 2, asks for the tile layout; the other lists in this scene leave it at its
  // default.
  HRESULT hr = builder.Create(250, 110, 2);
  struct Tile {
    int type;
    LPCWSTR name;
    int portrait;
  } tiles[] = {{13, L"Mail", 1}, {13, L"Calendar", 2}, {13, L"Shop", 3}, {13, L"Notes", 4},
               {14, L"Favourites", 5}, {14, L"Wallet", 6}};
  RowPtr rows[6];
  // The bound 6 is the size of both tiles and rows, so all three have to change together when a
  // tile is added.
  for (int i = 0; i < 6 && SUCCEEDED(hr); ++i) {
    hr = builder.AddRow(nullptr, tiles[i].type, 0, rows[i]);
    if (FAILED(hr)) break;
    rows[i]->SetItemName(tiles[i].name);
    demo::RowData(rows[i])->SetDisplayName(tiles[i].name);
    demo::RowData(rows[i])->SetPortrait(Portrait(tiles[i].portrait, true).c_str(), 0);
    // Only the third tile, "Shop", gets a badge, which leaves its neighbours as plain tiles to
    // compare with.
    if (i == 2) demo::RowData(rows[i])->SetStatusImagePath(L"status\\busy_badge.png");
    hr = demo::FillRowBag(rows[i], {{L"tip", _variant_t(tiles[i].name)}});
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (SUCCEEDED(hr)) {
    // The pointer can rest on one tile only, so "Calendar" (type 13) is made hot by setting its
    // state and "Wallet" (type 14) by a hover. One picture then shows a hot tile of each type. The
    // state is set after Layout, just before the capture.
    rows[1]->SetState(builder.List(), SLIS_HOT);
    hr = builder.Hover(rows[5], 60);
  }
  if (SUCCEEDED(hr)) hr = builder.Capture("appcenter.png");
  return hr;
}

// The four lists are independent, each with its own builder. The first failure ends the run, so
// the pictures after it are not written.
HRESULT RunSimpleRowsScene(SceneContext& context) {
  HRESULT hr = AccessUsers(context);
  if (SUCCEEDED(hr)) hr = MessageBoxes(context);
  if (SUCCEEDED(hr)) hr = MultiSend(context);
  if (SUCCEEDED(hr)) hr = AppCentre(context);
  return hr;
}

// Built during static initialisation, before main runs; the scene is reached through the function
// pointer given here.
const SceneRegistration s_scene("SimpleRows", "access users, message boxes, multi-send and application-centre tiles",
                                &RunSimpleRowsScene);

}  // namespace
