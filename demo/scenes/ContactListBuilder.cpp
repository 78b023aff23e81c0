/*
 * Builds a popup panel with the plug-in's list view inside it, fills the list with rows from the
 * plug-in's item export and drives it by numbered commands that carry their arguments in a
 * property bag. Create has to succeed before rows are added or commands sent. Groups and contacts
 * both enter the list through AddRow, and their captions, icons and colours are set on the row
 * afterwards. Hovering, and the tip picture built on it, ask the list for a row's rectangle and
 * aim the pointer from that. The sample functions at the end run the whole sequence: create, add,
 * lay out.
 */
#include "scenes/ContactListBuilder.h"

#include <span>
#include <string>

#include "im/ContactNtyIcons.h"
#include "listview/SuperListItemDataExt.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "win/User.h"
#include "win/CommCtrl.h"
#include "win/Pump.h"

namespace demo {

namespace {

using CreateItemProc = ISuperListItem* (*)(int type, int subType);
using LoadConfigProc = HRESULT (*)(LONG theme);

// The host's ids of the two notify icons the scenes show.
constexpr int kMobileIcon = 11;
constexpr int kVideoIcon = 12;
constexpr int kMessageIcon = 13;

// The bag carries the address as a plain number and so holds no reference; the row must stay alive
// until the command returns.
LONGLONG Ptr(const void* p) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(p)); }

// Lets go of the old bag first, so one variable can serve several calls in turn, as in Create.
HRESULT NewBag(CComPtr<IXParam>& bag) {
  bag.Release();
  return CreateXParam(&bag);
}

// Portrait 3 gives "portrait\contact_3_small.png" when small and "portrait\contact_3.png"
// otherwise; zero or less gives the offline picture in the same two sizes.
std::wstring PortraitPath(int portrait, bool small) {
  std::wstring path = portrait > 0 ? L"portrait\\contact_" + std::to_wstring(portrait) : L"portrait\\offline";
  return path + (small ? L"_small.png" : L".png");
}

}  // namespace

// The list goes before the panel that is its parent. Either pointer is null when Create stopped
// early.
ContactListBuilder::~ContactListBuilder() {
  if (m_list) m_list->DestroyComponent();
  if (m_panel) m_panel->DestroyComponent();
}

HRESULT ContactListBuilder::Create(LONG width, LONG height, LONG layoutMode) {
  // The rows' fonts, colours and backgrounds come from the theme.
  auto load = reinterpret_cast<LoadConfigProc>(GetProcAddress(m_context.PluginModule(), "LoadContactListConfig"));
  if (!load) return E_FAIL;
  HRESULT hr = load(0);
  if (FAILED(hr)) return hr;

  CComPtr<IXParam> bag;
  if (FAILED(hr = NewBag(bag))) return hr;
  bag->SetValue(L"Left", _variant_t(40L));
  bag->SetValue(L"Top", _variant_t(40L));
  bag->SetValue(L"Width", _variant_t(width));
  bag->SetValue(L"Height", _variant_t(height));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(0xFFFFFF)));
  hr = CUIHelper::CreateComponent(L"Panel", bag, nullptr, &m_panel);
  if (FAILED(hr)) return hr;

  // The list takes two steps: the factory makes the object, then its own CreateComponent takes the
  // bag. m_list is therefore already set if a later step fails, so go by the returned result and
  // not by List().
  hr = m_context.Factory()->CreateComponent(L"QzUI.SuperListView", &m_list);
  if (FAILED(hr)) return hr;
  // A new bag, so the panel's popup style and background colour are not handed on to the list.
  if (FAILED(hr = NewBag(bag))) return hr;
  bag->SetValue(L"Left", _variant_t(0L));
  bag->SetValue(L"Top", _variant_t(0L));
  bag->SetValue(L"Width", _variant_t(width));
  bag->SetValue(L"Height", _variant_t(height));
  bag->SetInterface(L"ParentComponent", static_cast<IUnknown*>(m_panel.p));
  hr = m_list->CreateComponent(bag);
  if (FAILED(hr)) return hr;
  IUIProperty* property = m_list->UIProperty();
  if (!property) return E_FAIL;
  return property->SetProperty(L"LayoutMode", _variant_t(layoutMode));
}

// Item type 1 is the contact row; AddGroup passes type 0 for its headers.
HRESULT ContactListBuilder::AddRow(ISuperListItem* parent, int subType, CComPtr<ISuperListItem>& out) {
  return AddRow(parent, 1, subType, out);
}

HRESULT ContactListBuilder::AddRow(ISuperListItem* parent, int type, int subType, CComPtr<ISuperListItem>& out) {
  auto create = reinterpret_cast<CreateItemProc>(GetProcAddress(m_context.PluginModule(), "CreateContactListViewItem"));
  if (!create) return E_FAIL;
  CComPtr<ISuperListItem> row;
  // Attach takes over the reference that comes with the new item; a plain assignment would add a
  // second one and leak the row.
  row.Attach(create(type, subType));
  if (!row) return E_FAIL;
  CComPtr<IXParam> bag;
  HRESULT hr = NewBag(bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", Ptr(row.p));
  // A null parent becomes 0, which puts the row at the top level.
  bag->SetInt64(L"ParentItemPtr", Ptr(parent));
  hr = Command(706, bag);
  // On failure `out` keeps its old value, and the local pointer gives the row back.
  if (SUCCEEDED(hr)) out = row;
  return hr;
}

HRESULT ContactListBuilder::AddGroup(LPCWSTR caption, bool expanded, CComPtr<ISuperListItem>& out) {
  // A contact-group header (type 0) made by the plug-in.
  CComPtr<ISuperListItem> group;
  HRESULT hr = AddRow(nullptr, 0, 0, group);
  if (FAILED(hr)) return hr;
  group->SetItemName(caption);
  if (expanded) group->Expand();
  // The binding switches headers to the theme's caption colours.
  group->RefreshStyleColors();
  out = group;
  return S_OK;
}

HRESULT ContactListBuilder::AddContact(ISuperListItem* group, int subType, const Contact& contact,
                                       CComPtr<ISuperListItem>& out) {
  // AddRow puts the row in the list before its fields are filled. If a later step fails, the
  // caller gets the error and an untouched `out`, while the row has already been added.
  CComPtr<ISuperListItem> row;
  HRESULT hr = AddRow(group, subType, row);
  if (FAILED(hr)) return hr;
  ISuperListItemDataExt* data = nullptr;
  if (FAILED(row->QueryInterface(IID_QzContactItem, reinterpret_cast<void**>(&data))) || !data) return E_FAIL;
  // QueryInterface returned a counted reference; `hold` gives it back on every way out below.
  CComPtr<ISuperListItemDataExt> hold;
  hold.Attach(data);

  // What the contact-list binding pushes into a row.
  const bool small = subType == 0;
  // A string object, so the test for "offline" below compares the text and not the pointers.
  // "busy" gives "status\busy.png" beside the name and, on two-line rows, "status\busy_badge.png"
  // on the portrait.
  const std::wstring status = contact.status;
  row->SetItemName(contact.name);
  data->SetDisplayName(contact.name);
  data->SetPortrait(PortraitPath(contact.portrait, small).c_str(), 0);
  // The badge would cover most of a 16 px portrait: one-line rows show the
  // status by their status icon only.
  if (!small) data->SetStatusImagePath(CString((L"status\\" + status + L"_badge.png").c_str()));
  data->SetNameImage(CString((L"status\\" + status + L".png").c_str()), CString(contact.status));
  data->SetNameImageClickable(1);
  data->SetGrayTextColor(status == L"offline" ? 1 : 0);
  RichSigntureInfo signature;
  signature.strSignature = contact.signature;
  data->SetRichSignatureInfo(signature);

  hr = SetNotifyIcons(row, contact, false);
  if (FAILED(hr)) return hr;
  // The binding switches rows to the theme's colours and round portraits.
  row->RefreshStyleColors();
  out = row;
  return S_OK;
}

// Builds the full icon list on each call. To show the unread message, pass the row's own contact
// again, or its phone and camera icons will be missing from the list that is handed over.
HRESULT SetNotifyIcons(ISuperListItem* row, const Contact& contact, bool unreadMessage) {
  ISuperListItemDataExt* data = nullptr;
  if (!row || FAILED(row->QueryInterface(IID_QzContactItem, reinterpret_cast<void**>(&data))) || !data) return E_FAIL;
  CComPtr<ISuperListItemDataExt> hold;
  hold.Attach(data);
  CContactNtyIcons icons;
  // The stem "nty_video" gives "contactlist\nty_video.png" and "contactlist\nty_video_small.png".
  // Type 0 places the icon after the name, type 1 at the right end.
  auto add = [&icons](int name, LPCWSTR stem, LPCWSTR tip, int type, BOOL button) {
    ContactNtyIconInfo icon;
    icon.m_name = name;
    icon.m_bigIcon = CString(L"contactlist\\") + stem + L".png";
    icon.m_smallIcon = CString(L"contactlist\\") + stem + L"_small.png";
    icon.m_iconTip = tip;
    icon.m_iconType = type;
    icon.m_isButton = button;
    icon.m_bVisible = TRUE;
    icons.push_back(icon);
  };
  // After the name: an unread message first, then the phone; at the right
  // end: the camera.
  if (unreadMessage) add(kMessageIcon, L"nty_message", L"New message", 0, TRUE);
  if (contact.onMobile) add(kMobileIcon, L"nty_mobile", L"On the phone app", 0, FALSE);
  if (contact.hasVideo) add(kVideoIcon, L"nty_video", L"Video call", 1, TRUE);
  return data->SetNotifyIconLists(&icons);
}

// The row gets the bag only after each value has been stored, so a failure part way leaves the row
// as it was. An empty list of values still gives the row a new, empty bag.
HRESULT FillRowBag(ISuperListItem* row, std::initializer_list<std::pair<LPCWSTR, _variant_t>> values) {
  if (!row) return E_POINTER;
  CComPtr<IXParam> bag;
  HRESULT hr = NewBag(bag);
  if (FAILED(hr)) return hr;
  for (const auto& [key, value] : values) {
    if (FAILED(hr = bag->SetValue(key, value))) return hr;
  }
  return row->SetXParam(bag);
}

// Gives null both for a null row and for a row without the contact interface, so test the result
// before using it.
CComPtr<ISuperListItemDataExt> RowData(ISuperListItem* row) {
  CComPtr<ISuperListItemDataExt> data;
  if (row) row->QueryInterface(IID_QzContactItem, reinterpret_cast<void**>(&data));
  return data;
}

// Prefers the list's layout interface and falls back to Execute when there is none. The caller's
// own bag is passed on, which is how ItemRect can read the answer from it afterwards.
HRESULT ContactListBuilder::Command(LONG command, IXParam* bag) {
  if (!m_list) return E_FAIL;
  // Declared out here so that the substitute bag lives until the command has returned.
  CComPtr<IXParam> empty;
  if (!bag) {
    HRESULT hr = NewBag(empty);
    if (FAILED(hr)) return hr;
    bag = empty;
  }
  IUIComponentLayout* layout = nullptr;
  if (FAILED(m_list->QueryInterface(__uuidof(IUIComponentLayout), reinterpret_cast<void**>(&layout))) || !layout) {
    return m_list->Execute(command, bag);
  }
  // The command's result comes back through this variable, not through the call's return value; it
  // starts as a failure in case nothing is written to it.
  HRESULT hr = E_FAIL;
  layout->ProcessExecuteCommand(command, bag, &hr);
  layout->Release();
  return hr;
}

HRESULT ContactListBuilder::Layout() { return Command(718, nullptr); }

HRESULT ContactListBuilder::Select(ISuperListItem* row) {
  CComPtr<IXParam> bag;
  HRESULT hr = NewBag(bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", Ptr(row));
  bag->SetValue(L"State", _variant_t(static_cast<LONG>(SLIS_SELECTED)));
  return Command(723, bag);
}

// The command writes its answer into the bag that named the row. Left 0, top 40, width 280 and
// height 50 become the rectangle 0, 40, 280, 90. On failure `out` is not touched.
HRESULT ContactListBuilder::ItemRect(ISuperListItem* row, RECT* out) {
  CComPtr<IXParam> bag;
  HRESULT hr = NewBag(bag);
  if (FAILED(hr)) return hr;
  bag->SetInt64(L"ItemPtr", Ptr(row));
  if (FAILED(hr = Command(714, bag))) return hr;
  // The union's LONG member is read below without conversion, so the values have to be stored as
  // LONG.
  _variant_t left, top, width, height;
  bag->GetValue(L"Left", &left);
  bag->GetValue(L"Top", &top);
  bag->GetValue(L"Width", &width);
  bag->GetValue(L"Height", &height);
  *out = RECT{left.lVal, top.lVal, left.lVal + width.lVal, top.lVal + height.lVal};
  return S_OK;
}

HRESULT ContactListBuilder::Hover(ISuperListItem* row, LONG x) {
  RECT r{};
  HRESULT hr = ItemRect(row, &r);
  if (FAILED(hr)) return hr;
  // The pointer really goes there, so the hover survives the next pump.
  const LONG y = (r.top + r.bottom) / 2;
  // A separate copy for the screen position, because the mouse message further down needs the
  // client coordinates. A row from 40 to 90 is hit at y = 65.
  POINT at{x, y};
  ::ClientToScreen(m_list->GetHWND(), &at);
  ::SetCursorPos(at.x, at.y);
  ::SendMessageW(m_list->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  return S_OK;
}

HRESULT ContactListBuilder::Capture(const std::string& fileName) {
  if (!m_panel) return E_FAIL;
  return m_context.Capture(m_panel->GetHWND(), fileName);
}

namespace {

// The tooltip control holding a tool of `list`.
struct TipSearch {
  HWND list;
  // Stays null when no tooltip serves the list; CaptureListTip then fails.
  HWND found;
};

// TRUE moves on to the next top-level window, FALSE ends the search at the first match.
BOOL CALLBACK FindListTip(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TipSearch*>(param);
  qz::win::tooltip::State state;
  if (!qz::win::tooltip::Inspect(hwnd, state)) return TRUE;
  for (const auto& tool : state.tools) {
    if (tool.hwnd == search->list) {
      search->found = hwnd;
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

// Hover sends its mouse move straight to the list window, past the message filters, so the same
// move is built again here and run through them before the tip is looked up.
HRESULT ContactListBuilder::CaptureListTip(ISuperListItem* row, LONG x, const std::string& fileName) {
  HRESULT hr = Hover(row, x);
  if (FAILED(hr)) return hr;
  RECT r{};
  if (FAILED(hr = ItemRect(row, &r))) return hr;
  const HWND list = m_list->GetHWND();
  POINT screen{x, (r.top + r.bottom) / 2};
  // Packs the client coordinates, so it has to come before `screen` is converted in place.
  MSG msg{list, WM_MOUSEMOVE, 0, MAKELPARAM(screen.x, screen.y), 0, {}};
  ::ClientToScreen(list, &screen);
  msg.pt = screen;
  qz::win::ApplyMessageFilters(msg);
  TipSearch search{list, nullptr};
  ::EnumWindows(&FindListTip, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return E_FAIL;
  ::SendMessageW(search.found, TTM_POPUP, 0, 0);
  // A tip that did not come up is reported as a failure instead of being captured while hidden.
  if (!::IsWindowVisible(search.found)) return E_FAIL;
  return m_context.Capture(search.found, fileName);
}

}  // namespace demo

namespace demo {

// Appends to `out`, so pass an empty one. Contacts and data grow together and share an index: five
// friends, three colleagues and two family members put Grace Lin at 5 and Mum at 8, although the
// family group is collapsed.
HRESULT AddSampleContacts(ContactListBuilder& builder, int subType, SampleContactList& out) {
  static const Contact kFriends[] = {
      {L"Alice Zhang", L"Out for lunch, back at two", 1, L"online", true, false},
      {L"Bob Li", L"In a meeting until four", 2, L"busy", false, true},
      {L"Carol Wang", L"Travelling this week, slow to answer", 3, L"away", false, false},
      {L"Dave Chen", L"Ask me about the release", 4, L"online", false, true},
      {L"Erin Zhao", L"Back on Monday", 0, L"offline", false, false},
  };
  static const Contact kColleagues[] = {
      {L"Grace Lin", L"Design review at three", 5, L"online", true, true},
      {L"Henry Sun", L"", 6, L"mobile", true, false},
      {L"Ivy Ma", L"On leave", 0, L"offline", false, false},
  };
  static const Contact kFamily[] = {
      {L"Mum", L"", 2, L"online", true, false},
      {L"Uncle Tom", L"Gone fishing", 0, L"offline", false, false},
  };
  auto fill = [&](ISuperListItem* group, std::span<const Contact> contacts, HRESULT hr) {
    for (const Contact& c : contacts) {
      CComPtr<ISuperListItem> row;
      if (SUCCEEDED(hr)) hr = builder.AddContact(group, subType, c, row);
      // A contact that failed, or was skipped after a failure, leaves `row` empty; passing over it
      // keeps the two vectors equally long.
      if (!row) continue;
      out.contacts.push_back(row);
      out.data.push_back(c);
    }
    return hr;
  };
  HRESULT hr = builder.AddGroup(L"Friends (3/5)", true, out.friends);
  if (SUCCEEDED(hr)) hr = fill(out.friends, kFriends, hr);
  if (SUCCEEDED(hr)) hr = builder.AddGroup(L"Colleagues (2/3)", true, out.colleagues);
  if (SUCCEEDED(hr)) hr = fill(out.colleagues, kColleagues, hr);
  if (SUCCEEDED(hr)) hr = builder.AddGroup(L"Family (1/2)", false, out.family);
  if (SUCCEEDED(hr)) hr = fill(out.family, kFamily, hr);
  return hr;
}

HRESULT ShowSampleList(ContactListBuilder& builder, int subType, SampleContactList& out) {
  HRESULT hr = builder.Create(280, 480);
  if (SUCCEEDED(hr)) hr = AddSampleContacts(builder, subType, out);
  // Comes last, so that one layout covers all the rows.
  if (SUCCEEDED(hr)) hr = builder.Layout();
  return hr;
}

}  // namespace demo
