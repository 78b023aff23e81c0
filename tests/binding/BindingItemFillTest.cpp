/*
 * Checks which values a contact's row receives when the binding fills it from the host's model.
 * Most tests load a small contact text, build a view and read the fields back from the finished
 * rows. Replies that make a host call fail are set before Build, since the fill happens there. The
 * portrait test instead binds a probe to a single row by hand, to call the path getters under
 * different list view types.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"
#include "binding/CMLVItemDataBinding.h"
#include "frame/NodeHelpers.h"

namespace {

using bindingtest::BindingTest;
using bindingtest::Fields;
using bindingtest::TestGroupType;
using itemtest::ItemPtr;
using qz::host::Reply;

// Opens the contact binding's getters.
class ContactProbe : public CCMLVItemDataBinding {
 public:
  using CCMLVItemDataBinding::GetPortraitPath;
  using CCMLVItemDataBinding::GetStatusImagePath;
};

// Each contact differs in the attributes one test looks at, and its display name is the key by
// which the row is found. There are six contacts, a number the trade query count below depends on.
constexpr char kContacts[] =
    "group 4 name=\"Friends\"\n"
    "group -6 name=\"Blacklist\"\n"
    "contact cnolvchnbb name=\"Black online\" status=online black=1 groups=4\n"
    "contact cnolvchnkk name=\"Unknown online\" status=online kind=1 groups=4\n"
    "contact cnolvchnpp name=\"Present offline\" status=offline present=1 groups=4\n"
    "contact cnolvchnoo name=\"Offline\" status=offline groups=4 sig=\"back at two\" icons=message,video\n"
    "contact cnolvchncs name=\"Colleague\" status=busy type=1 groups=4 esname=\"Real Name\" esbasic=2 escount=120 "
    "esstatus=1 portrait=3\n"
    "contact cnolvchnfc name=\"Open\" status=online farcall=1 farcalltext=\"Shop\" farcallpic=\"farcall\\\\t.png\" "
    "groups=4 trade=2\n";

class BindingItemFill : public BindingTest {
 protected:
  void BuildCommon() {
    Load(kContacts);
    Build(L"CommonContactListView", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
  }
  // A missing row is recorded as a failure but null is still returned, so callers that go on to
  // use several fields assert the result first.
  ISuperListItem* Row(const wchar_t* name) {
    ISuperListItem* row = Find(name);
    EXPECT_TRUE(row) << qz::WideToUtf8(name);
    return row;
  }
  int Unique(ISuperListItem* row) {
    // Starts at a value no case expects, so a call that writes nothing is not mistaken for 0.
    int v = -1;
    row->GetUniqueSelect(&v);
    return v;
  }
};

TEST_F(BindingItemFill, GreyTextAndUniqueSelectTable) {
  BuildCommon();
  struct Case {
    const wchar_t* name;
    // Neither column follows from online status alone. The blacklisted contact is grey though
    // online, and the one with present=1 is not grey though offline. Unique select is 1 for the
    // black=1 and kind=1 contacts and 0 for the other two.
    int grey, unique;
  } cases[] = {{L"Black online", 1, 1}, {L"Unknown online", 0, 1}, {L"Present offline", 0, 0}, {L"Offline", 1, 0}};
  for (const Case& c : cases) {
    ISuperListItem* row = Row(c.name);
    ASSERT_TRUE(row);
    EXPECT_EQ(c.grey, Fields(row)->m_grayText) << qz::WideToUtf8(c.name);
    EXPECT_EQ(c.unique, Unique(row)) << qz::WideToUtf8(c.name);
  }
}

TEST_F(BindingItemFill, RowFieldsComeFromTheContact) {
  BuildCommon();
  ISuperListItem* offline = Row(L"Offline");
  ASSERT_TRUE(offline);
  CComBSTR name;
  offline->GetItemName(&name);
  EXPECT_STREQ(L"cnolvchnoo", name.m_str);
  // The signature goes to the field the rows draw, with its pair.
  const RichSigntureInfo& sig = Fields(offline)->m_richSignature;
  EXPECT_EQ(CString(L"back at two"), sig.strSignature);
  ASSERT_EQ(1u, sig.listPairs.size());
  EXPECT_EQ(CString(L"back at two"), sig.listPairs[0].first);
  EXPECT_EQ(CString(), sig.listPairs[0].second);
  // The notify-icon bag, read back by the real row: message (type 0) and
  // video (type 1).
  ASSERT_EQ(1u, Fields(offline)->m_notifyIcons1.size());
  ASSERT_EQ(1u, Fields(offline)->m_notifyIcons2.size());
  EXPECT_EQ(1, Fields(offline)->m_notifyIcons1[0].m_name);
  EXPECT_EQ(CString(L"New message"), Fields(offline)->m_notifyIcons1[0].m_iconTip);
  // The doubled backslash is a C++ escape; the stored path has a single one, in contrast to the
  // fixture text, where it is escaped once more for the loader.
  EXPECT_EQ(CString(L"contactlist\\nty_video_small.png"), Fields(offline)->m_notifyIcons2[0].m_smallIcon);
  EXPECT_EQ(1, Fields(offline)->m_notifyIcons2[0].m_isButton);
  EXPECT_EQ(CString(L"status\\offline.png"), Fields(offline)->m_statusImagePath);

  // Without a signature the record is the default one.
  ISuperListItem* black = Row(L"Black online");
  EXPECT_EQ(CString(), Fields(black)->m_richSignature.strSignature);
  EXPECT_TRUE(Fields(black)->m_richSignature.listPairs.empty());
  EXPECT_TRUE(Fields(black)->m_notifyIcons1.empty());

  // Open-IM contact: trade state from the service, text and picture in
  // the row's bag.
  ISuperListItem* open = Row(L"Open");
  ASSERT_TRUE(open);
  EXPECT_EQ(2, Fields(open)->m_tradeStatus);
  IXParamPtr bag;
  open->GetXParam(&bag);
  ASSERT_TRUE(bag);
  _variant_t text;
  bag->GetValue(L"farcalltradetext", &text);
  EXPECT_STREQ(L"Shop", text.bstrVal);

  // A colleague in the common list: a customer-service row with its fields.
  ISuperListItem* colleague = Row(L"Colleague");
  ASSERT_TRUE(colleague);
  int type = -1;
  colleague->GetItemType(&type);
  // The contact was loaded with type=1, and that turns its row into a customer-service row
  // although the build asked for CMLNT_User nodes.
  EXPECT_EQ(CMLNT_EServiceUser, type);
  EXPECT_STREQ(L"Real Name", static_cast<const wchar_t*>(Fields(colleague)->m_realName));
  EXPECT_EQ(120, Fields(colleague)->m_serviceCount);
  EXPECT_EQ(2, Fields(colleague)->m_basicStatus);
  EXPECT_EQ(1, Fields(colleague)->m_serviceStatus);
}

TEST_F(BindingItemFill, TradeStatusIsFourWithoutAServiceOrAnId) {
  Load(kContacts);
  // Must come before Build, which fills the rows. The contact has trade=2 in the fixture, so a 4
  // can only come from the missing service.
  Model().SetReply(L"Trade.Create", Reply::Fail);
  Build(L"Other", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
  EXPECT_EQ(4, Fields(Row(L"Open"))->m_tradeStatus);

  // An id that cannot be read: 4, and no service is asked.
  EndView();
  // The service works again here, so the second 4 is due to the unreadable id alone.
  Model().SetReply(L"Trade.Create", Reply::Normal);
  Model().SetReply(L"Contact.21", Reply::Unwritten);
  // Clears the counts so that the zero below speaks for the second build only.
  Model().ResetCounts();
  Build(L"Other", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
  EXPECT_EQ(4, Fields(Row(L"Open"))->m_tradeStatus);
  EXPECT_EQ(0, Model().Count(L"Trade.10"));
}

TEST_F(BindingItemFill, TopStatusNeedsTheId) {
  Load("group 4 name=\"Four\"\ncontact t name=\"Top\" status=online top=1 groups=4\n");
  Build(L"Other", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
  EXPECT_EQ(1, Fields(Row(L"Top"))->m_topStatus);
  EndView();
  // The model still has top=1 for this contact; with its id unreadable the row falls back to 0.
  Model().SetReply(L"Contact.21", Reply::Fail);
  Build(L"Other", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
  EXPECT_EQ(0, Fields(Row(L"Top"))->m_topStatus);
}

TEST_F(BindingItemFill, OneTradeQueryPerContact) {
  Load(kContacts);
  Model().ResetCounts();
  Build(L"Other", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
  // One query for each of the six contacts in kContacts: a fill that asked again for a second
  // field would raise the count.
  EXPECT_EQ(6, Model().Count(L"Trade.10"));
}

TEST_F(BindingItemFill, PortraitAndStatusKindsByMode) {
  Load(kContacts);
  Model().RecordPortraitLookups(true);
  auto contact = Model().ContactObjectOf(L"cnolvchncs");
  auto special = Model().ContactObjectOf(L"cnolvchnoo");
  // The contact has portrait=3 and status busy. The list view type picks the file: the big type
  // takes contact_3.png and the badge status image, the normal type the small ones. The thumbnail
  // type shows no portrait unless the row is a customer-service one.
  struct Case {
    _SuperListViewType mode;
    int eservice;
    const wchar_t* portrait;
    const wchar_t* status;
  } cases[] = {
      {SLVT_Normal, 0, L"portrait\\contact_3_small.png", L"status\\busy.png"},
      {SLVT_Big, 0, L"portrait\\contact_3.png", L"status\\busy_badge.png"},
      {SLVT_Thumbnail, 0, L"", L"status\\busy.png"},
      {SLVT_Thumbnail, 1, L"portrait\\contact_3_small.png", L"status\\busy.png"},
  };
  for (const Case& c : cases) {
    CCMLVDataBinding* owner = CCMLVDataBinding::_CreateInstance();
    owner->SetSuperListViewType(c.mode);
    auto* probe = new ContactProbe;
    probe->AddRef();
    // The owner and the customer-service flag are set before StartDataBind, so the first fill
    // already sees them; the list view type is read from the owner.
    probe->SetLVDataBinding(owner);
    probe->SetEServiceUserItem(c.eservice);
    ItemPtr row = itemtest::MakeRow(L"r");
    ASSERT_EQ(S_OK, probe->StartDataBind(static_cast<ILVItemDataSourse*>(contact.p),
                                         static_cast<ISuperListItemDataExt*>(itemtest::AsRow(row))));
    EXPECT_EQ(CString(c.portrait), probe->GetPortraitPath()) << c.mode << "/" << c.eservice;
    EXPECT_EQ(CString(c.status), probe->GetStatusImagePath()) << c.mode << "/" << c.eservice;
    // Unbinds before the references are given back, and the probe goes before the owner it points
    // to.
    probe->DestroyDataBind();
    probe->Release();
    owner->Release();
  }
  // Without an owner: neither portrait nor status image.
  auto* lone = new ContactProbe;
  lone->AddRef();
  ItemPtr row = itemtest::MakeRow(L"r");
  lone->StartDataBind(static_cast<ILVItemDataSourse*>(special.p),
                      static_cast<ISuperListItemDataExt*>(itemtest::AsRow(row)));
  // The contact is bound and has a status, yet both paths are empty, because the list view type
  // that picks the image comes from the owner.
  EXPECT_EQ(CString(), lone->GetPortraitPath());
  EXPECT_EQ(CString(), lone->GetStatusImagePath());
  lone->DestroyDataBind();
  lone->Release();
}

TEST_F(BindingItemFill, AnEmptyIconListGivesJustTheHolder) {
  // An empty list still makes a bag whose root has one child, the holder. A reader can therefore
  // step to the holder without a special case and simply finds no icons below it.
  IXParamPtr bag = CCMLVItemDataBinding::ContactNtyIconsToXParam(CContactNtyIcons());
  XParamNodePtr root;
  bag->GetRoot(&root);
  XParamNodeCursor holder = GetChildNode(root, nullptr);
  ASSERT_FALSE(holder.IsEmpty());
  EXPECT_TRUE(GetChildNode(holder, nullptr).IsEmpty());
  EXPECT_TRUE(GetNextSiblingNode(holder).IsEmpty());
}

}  // namespace
