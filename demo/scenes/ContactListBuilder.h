// What the contact-list scenes share: a white panel holding the plug-in's
// list view, contact rows made through the plug-in's item export and filled
// as the contact-list binding fills them, group headers, and the commands a
// host sends (lay out, select, item rectangle).
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "host/SceneRegistry.h"
#include "listview/SuperListItem.h"
#include "listview/SuperListItemDataExt.h"
#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"

namespace demo {

// One contact as the host knows it.
struct Contact {
  LPCWSTR name;
  LPCWSTR signature;
  int portrait;     // 1..6: "portrait\\contact_N"; 0: the offline picture
  LPCWSTR status;   // "online", "busy", "away", "offline", "mobile", ...
  bool onMobile;    // logged in on a phone: a notify icon after the name
  bool hasVideo;    // a camera: a notify icon at the row's right end
};

// Gives the row its notify icons: the phone and the camera as the contact
// has them, and the unread-message envelope when asked.
HRESULT SetNotifyIcons(ISuperListItem* row, const Contact& contact, bool unreadMessage);

class ContactListBuilder {
 public:
  explicit ContactListBuilder(SceneContext& context) : m_context(context) {}
  ~ContactListBuilder();
  ContactListBuilder(const ContactListBuilder&) = delete;
  ContactListBuilder& operator=(const ContactListBuilder&) = delete;

  // The panel at (40, 40) and the list filling it; layout mode 1 rows, 2
  // tiles. Loads the theme's contact-list configuration first.
  HRESULT Create(LONG width, LONG height, LONG layoutMode = 1);
  // A group header at the top level with its caption ("Friends (3/5)").
  HRESULT AddGroup(LPCWSTR caption, bool expanded, CComPtr<ISuperListItem>& out);
  // A contact row of `subType` (0 one line, 1 two lines) under `group`.
  HRESULT AddContact(ISuperListItem* group, int subType, const Contact& contact, CComPtr<ISuperListItem>& out);
  // A row of `subType` made by the plug-in's export, added under `parent`
  // (null: the top level) with command 706; nothing else set.
  HRESULT AddRow(ISuperListItem* parent, int subType, CComPtr<ISuperListItem>& out);
  // The same for a row of item type `type`.
  HRESULT AddRow(ISuperListItem* parent, int type, int subType, CComPtr<ISuperListItem>& out);

  // A list command; a null bag sends an empty one.
  HRESULT Command(LONG command, IXParam* bag);
  // Command 718.
  HRESULT Layout();
  // Command 723 with the selected state.
  HRESULT Select(ISuperListItem* row);
  // The row's rectangle in the list's client coordinates (command 714).
  HRESULT ItemRect(ISuperListItem* row, RECT* out);
  // Puts the pointer over the row at `x` and tells the list it moved there.
  HRESULT Hover(ISuperListItem* row, LONG x);
  // Writes the panel as `fileName`.
  HRESULT Capture(const std::string& fileName);

  // Hovers the row at `x` as the message loop does (the move goes through
  // the message filters, which feed the list's tooltip), pops the tip up
  // at once and writes the tip window as `fileName`.
  HRESULT CaptureListTip(ISuperListItem* row, LONG x, const std::string& fileName);

  IUIComponent* List() const { return m_list; }

 private:
  SceneContext& m_context;
  CComPtr<IUIComponent> m_panel;
  CComPtr<IUIComponent> m_list;
};

// Gives `row` a new bag holding `values`, as a host describes a row.
HRESULT FillRowBag(ISuperListItem* row, std::initializer_list<std::pair<LPCWSTR, _variant_t>> values);
// The row's extension data (its contact fields); null when it has none.
CComPtr<ISuperListItemDataExt> RowData(ISuperListItem* row);

// The sample list every contact-list scene shows: "Friends" and
// "Colleagues" open, "Family" collapsed, each caption with its online count.
struct SampleContactList {
  CComPtr<ISuperListItem> friends, colleagues, family;
  std::vector<CComPtr<ISuperListItem>> contacts;  // in list order
  std::vector<Contact> data;                      // the same order
};
HRESULT AddSampleContacts(ContactListBuilder& builder, int subType, SampleContactList& out);
// The sample list in rows of `subType`, in a new 280 x 480 list, laid out.
HRESULT ShowSampleList(ContactListBuilder& builder, int subType, SampleContactList& out);

}  // namespace demo
