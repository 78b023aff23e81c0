// The tribe list: its three section headers and an invitation header, full
// tribe rows (framed round portraits, both badges, both corner marks,
// second lines; one hot, one selected) and compact ones with separators;
// the mention-detail list with open and closed folders and white entries;
// and tribe members on two lines and on one with the special-attention
// part off, on and hot.
#include <string>

#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "scenes/ContactListBuilder.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;

// Adds one tribe row under parent, full for type 3 and compact for type 7, and returns it in out.
// The id becomes the item name, while name and second reach the row only through the host's tribe
// object. Without a host the row is still added, but with neither of these texts nor a portrait.
HRESULT Tribe(demo::ContactListBuilder& builder, qz::host::StandInHost* host, ISuperListItem* parent, int type,
              LPCWSTR id, LPCWSTR name, LPCWSTR second, int portrait, RowPtr& out) {
  HRESULT hr = builder.AddRow(parent, type, 0, out);
  if (FAILED(hr)) return hr;
  out->SetItemName(id);
  if (type == 3) {
    // The host gives full tribe rows room for their 40 px portraits.
    RECT tall{0, 0, 260, 46};
    out->SetRect(&tall);
  }
  if (host) {
    // The tribe is put in the model first, so that the portrait set next under the same id has an
    // entry to belong to. Type 7 takes the small picture: portrait 5 gives contact_5_small.png
    // there, and contact_5.png for type 3.
    host->Model().AddTribe(id, {});
    host->Model().SetTribePortrait(id, CString((L"portrait\\contact_" + std::to_wstring(portrait) +
                                                (type == 7 ? L"_small.png" : L".png"))
                                                   .c_str()));
    out->SetIUnknownParam(host->MakeTribe(id, name, second));
  }
  return S_OK;
}

HRESULT TribeList(SceneContext& context) {
  qz::host::StandInHost* host = context.Host();
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 360);
  // Declared together up here because a, b and c are used again after all the rows are in.
  RowPtr mine, joined, recent, invites, a, b, c, d, e;
  if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 2, 0, mine);
  if (SUCCEEDED(hr)) {
    // The three type 2 headers differ only in this integer parameter: 0, 1 and -14. It is what
    // tells the sections apart, as they get no item name.
    mine->SetIntegerParam(0);
    // The section is opened before its tribes are added, so they are visible rows when Layout
    // runs.
    mine->Expand();
    hr = Tribe(builder, host, mine, 3, L"t1", L"Hikers", L"Sunday walk at nine", 2, a);
  }
  if (SUCCEEDED(hr)) hr = Tribe(builder, host, mine, 3, L"t2", L"Book club", L"Next: a long novel", 3, b);
  if (SUCCEEDED(hr)) hr = Tribe(builder, host, mine, 3, L"t3", L"Parents", L"", 4, c);
  if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 2, 0, joined);
  if (SUCCEEDED(hr)) {
    joined->SetIntegerParam(1);
    joined->Expand();
    hr = Tribe(builder, host, joined, 7, L"t4", L"Neighbours", L"", 5, d);
  }
  if (SUCCEEDED(hr)) hr = Tribe(builder, host, joined, 7, L"t5", L"Old classmates", L"", 6, e);
  if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 2, 0, recent);
  // The parameter is unsigned, so -14 is stored as 18446744073709551602 (2^64 - 14) and gives -14
  // again when cast to a signed 64-bit value.
  if (SUCCEEDED(hr)) recent->SetIntegerParam(static_cast<ULONGLONG>(-14LL));
  // The invitation header gets its text through the host: the group is added under id 77, and the
  // header row below carries the same 77.
  if (SUCCEEDED(hr) && host) host->Model().AddGroup(qz::host::ContactGroup{77, L"Invitations from colleagues", -1, {}});
  if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 5, 0, invites);
  // Needed before the lines below: after a failure some of these pointers may be null, and
  // invites, a and b are used without a check.
  if (FAILED(hr)) return hr;
  invites->SetIntegerParam(77);
  // The two flags go to different rows, a and b, so each badge can be seen by itself; c stays
  // without one.
  demo::RowData(a)->SetLargeTribeFlag(1);
  demo::RowData(b)->SetTribeVipFlag(1);
  if (host) host->Model().SetTribeMarks(L"t1", L"status\\busy_badge.png", L"status\\mobile_badge.png");
  if (FAILED(hr = builder.Layout())) return hr;
  // Selection goes to b and hover to c, so neither state hides the other.
  if (FAILED(hr = builder.Select(b))) return hr;
  if (FAILED(hr = builder.Hover(c, 120))) return hr;
  return builder.Capture("listview_tribes.png");
}

HRESULT AtDetail(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 210);
  RowPtr today, earlier;
  if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 36, 0, today);
  if (SUCCEEDED(hr)) {
    today->SetItemName(L"Today");
    // "Today" is expanded and "Earlier" further down is not, which gives one open and one closed
    // folder in the same picture.
    today->Expand();
  }
  const wchar_t* names[] = {L"Lily mentioned you", L"Sam mentioned you", L"Kai mentioned you"};
  for (int i = 0; i < 3 && SUCCEEDED(hr); ++i) {
    RowPtr entry;
    hr = builder.AddRow(today, 35, 0, entry);
    if (FAILED(hr)) break;
    entry->SetItemName(names[i]);
    // The index starts at 0 but the pictures at 1, so the entries use contact_1.png to
    // contact_3.png.
    demo::RowData(entry)->SetPortrait((L"portrait\\contact_" + std::to_wstring(i + 1) + L".png").c_str(), 0);
  }
  if (SUCCEEDED(hr)) hr = builder.AddRow(nullptr, 36, 0, earlier);
  if (FAILED(hr)) return hr;
  earlier->SetItemName(L"Earlier");
  RowPtr old;
  // The closed folder still gets an entry, so it is shown closed with something in it and not
  // merely empty.
  if (FAILED(hr = builder.AddRow(earlier, 35, 0, old))) return hr;
  old->SetItemName(L"Old mention");
  if (FAILED(hr = builder.Layout())) return hr;
  return builder.Capture("listview_tribe_atdetail.png");
}

HRESULT Members(SceneContext& context) {
  qz::host::StandInHost* host = context.Host();
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 200);
  // Sub-type 1 is the two-line row and 0 the one-line row, so the first two members have
  // signatures and the other three have none.
  struct Member {
    LPCWSTR uid, name, signature, status;
    int subType, portrait;
    bool grey;
  } members[] = {{L"cnolvchnlily", L"Lily(owner)", L"Planning the next walk", L"online", 1, 1, false},
                 {L"cnolvchnsam", L"Sam", L"Away this week", L"offline", 1, 2, true},
                 {L"cnolvchnkai", L"Kai", L"", L"online", 0, 3, false},
                 {L"cnolvchnmei", L"Mei", L"", L"busy", 0, 4, false},
                 {L"cnolvchnzoe", L"Zoe", L"", L"away", 0, 5, false}};
  // The tribe, its levels and group 1 go into the model before the loop, which adds contacts to
  // that group and asks the host for member objects of "t9".
  if (host) {
    host->Model().AddTribe(L"t9", {L"cnolvchnlily", L"cnolvchnsam", L"cnolvchnkai", L"cnolvchnmei", L"cnolvchnzoe"});
    host->Model().SetTribeMemberLevel(L"t9", L"cnolvchnlily", 1);
    host->Model().SetTribeMemberLevel(L"t9", L"cnolvchnsam", 2);
    host->Model().AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}});
  }
  std::vector<RowPtr> rows;
  for (const Member& m : members) {
    if (host) {
      qz::host::Contact contact;
      contact.uid = m.uid;
      contact.displayName = m.name;
      contact.groupId = 1;
      contact.signature = m.signature;
      host->Model().AddContact(contact);
    }
    RowPtr row;
    if (FAILED(hr = builder.AddRow(nullptr, 4, m.subType, row))) return hr;
    row->SetItemName(m.uid);
    CComPtr<ISuperListItemDataExt> data = demo::RowData(row);
    data->SetDisplayName(m.name);
    data->SetPortrait((L"portrait\\contact_" + std::to_wstring(m.portrait) + L"_small.png").c_str(), 0);
    data->SetStatusImagePath(CString((std::wstring(L"status\\") + m.status + L"_badge.png").c_str()));
    // For Sam the badge is status\offline_badge.png and the name image status\offline.png, with
    // "offline" passed as the second argument.
    data->SetNameImage(CString((std::wstring(L"status\\") + m.status + L".png").c_str()), CString(m.status));
    data->SetGrayTextColor(m.grey ? 1 : 0);
    // Made after AddContact above, so the host already knows the contact's name and signature when
    // it builds the member object.
    if (host) row->SetIUnknownParam(host->MakeTribeMember(L"t9", m.uid));
    // The rows are kept in the order of members, so the indexes below mean Mei (3), Zoe (4) and
    // Lily (0).
    rows.push_back(row);
  }
  // Mei has special attention on, Kai has it off, and Zoe is hovered at x 250, near the right edge
  // of the 260 wide list, to show that part hot.
  demo::RowData(rows[3])->SetSpecialAttention(1);
  if (FAILED(hr = builder.Layout())) return hr;
  if (FAILED(hr = builder.Hover(rows[4], 250))) return hr;
  if (FAILED(hr = builder.Capture("listview_tribe_members.png"))) return hr;
  // The owner's role tip, as the pointer rests on her row.
  return builder.CaptureListTip(rows[0], 120, "listview_tribe_member_tip.png");
}

// Multi-chat members on two lines and on one, one with an empty signature.
HRESULT MultiChat(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(260, 140);
  struct Member {
    LPCWSTR name, signature;
    int subType, portrait;
  } members[] = {{L"Lily", L"Planning the next walk", 1, 1},
                 {L"Sam", L"", 1, 2},
                 {L"Kai", L"Back soon", 0, 3},
                 {L"Mei", L"", 0, 4}};
  // Sam (two lines) and Mei (one line) have empty signatures, so both row kinds appear with and
  // without one.
  for (const Member& m : members) {
    RowPtr row;
    if (FAILED(hr = builder.AddRow(nullptr, 6, m.subType, row))) return hr;
    row->SetItemName(m.name);
    CComPtr<ISuperListItemDataExt> data = demo::RowData(row);
    data->SetDisplayName(m.name);
    data->SetPortrait((L"portrait\\contact_" + std::to_wstring(m.portrait) + L"_small.png").c_str(), 0);
    RichSigntureInfo sig;
    sig.strSignature = m.signature;
    data->SetRichSignatureInfo(sig);
  }
  if (FAILED(hr = builder.Layout())) return hr;
  return builder.Capture("listview_multichat.png");
}

// TribeList and Members both add to the host's model but under different ids: t1 to t5 and group
// 77 in the first, t9 and group 1 in the second. New entries should keep clear of these.
HRESULT RunTribesScene(SceneContext& context) {
  HRESULT hr = TribeList(context);
  if (SUCCEEDED(hr)) hr = AtDetail(context);
  if (SUCCEEDED(hr)) hr = Members(context);
  if (SUCCEEDED(hr)) hr = MultiChat(context);
  return hr;
}

const SceneRegistration s_scene("Tribes", "tribe sections, tribes, mention details and tribe members",
                                &RunTribesScene);

}  // namespace
