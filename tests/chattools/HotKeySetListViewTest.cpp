// The hot-key list: rows by key, conflicts passed to the named rows, the
// settings collected back, and scrolling that never drifts.
#include "chattools/HotKeySetListView.h"

#include "ChatToolsTestSupport.h"
#include "chattools/HotKeySetItem.h"
#include "frame/NodeHelpers.h"

namespace {

using namespace chattest;

// Drives the list through numbered commands and window messages, then checks its rows, their
// rectangles and the settings it gives back. Record and Records build the input: a bag whose root
// holds one hotkey node per record. The fixture keeps one list in a popup host, as the interface c
// for commands and as the pointer list for direct queries. Command 1062 adds or renames rows, 1064
// hands out conflict flags and 1066 collects the rows under value. Rows add up over repeated 1062
// calls, so the order of calls within a test matters.
HotKeyInfo Record(LONG type, LPCWSTR apiId, LPCWSTR action, LPCWSTR name) {
  HotKeyInfo info;
  info.type = type;
  info.apiId = apiId;
  info.action = action;
  info.name = name;
  info.buse = 1;
  info.fsModifiers = 2;
  info.vk = 'A';
  return info;
}

IXParamPtr Records(std::initializer_list<HotKeyInfo> records) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  bag->GetRoot(&root);
  for (const HotKeyInfo& r : records) {
    XParamNodePtr node;
    root->CreateNode(&node);
    node->SetName(L"hotkey", -1);
    root->AppendChild(node);
    WriteHotKeyInfoNodes(node, r);
  }
  return bag;
}

class HotKeySetListViewTest : public ChatToolsTest {
 protected:
  void SetUp() override {
    ChatToolsTest::SetUp();
    host = Make(L"Panel", Bag().Rect(100, 100, 420, 200).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE))));
    // The list is 120 pixels high: at 35 pixels a row, three rows fit (105) and a fourth (140)
    // does not.
    c = Make(L"HotKeySetListView", Bag().Rect(0, 0, 400, 120).Parent(host));
    list = dynamic_cast<CHotKeySetListView*>(CUIComponent::FromInterface(c));
    ASSERT_TRUE(list);
  }
  // Gives "?" for a row of another class, so a wrong row shows up as a failed comparison and not
  // as a null dereference.
  std::wstring NameOf(IUIComponent* row) {
    auto* item = dynamic_cast<CHotKeySetItem*>(CUIComponent::FromInterface(row));
    return item ? std::wstring(item->Info().name.GetString()) : L"?";
  }
  CComPtr<IUIComponent> host;
  CComPtr<IUIComponent> c;
  // Points at the same object as c, which holds the reference.
  CHotKeySetListView* list = nullptr;
};

TEST_F(HotKeySetListViewTest, RowsAreKeyedByTypeIdAndAction) {
  // A key is the decimal type, the apiId and the action joined without a separator, so type 1 with
  // action 2 and type 12 with no action both give 12.
  EXPECT_EQ(CHotKeySetListView::MakeRowKey(Record(1, L"", L"2", L"")), L"12");
  EXPECT_EQ(CHotKeySetListView::MakeRowKey(Record(12, L"", L"", L"")), L"12");
  EXPECT_EQ(CHotKeySetListView::MakeRowKey(Record(-3, L"a", L"b", L"")), L"-3ab");
  // Five records make three rows: 1capshot and 12 each come twice, and the later record renames
  // the row made by the earlier one.
  EXPECT_EQ(c->Execute(1062, Records({Record(1, L"cap", L"shot", L"first"), Record(1, L"cap", L"shot", L"renamed"),
                                      Record(1, L"", L"2", L"one-two"), Record(12, L"", L"", L"twelve"),
                                      Record(4, L"open", L"main", L"open")})),
            S_OK);
  ASSERT_EQ(list->RowCount(), 3u);
  EXPECT_EQ(NameOf(list->Row(0)), L"renamed");
  EXPECT_EQ(NameOf(list->Row(1)), L"twelve") << "the second record of key 12 renames its row";
  EXPECT_EQ(std::wstring(list->Row(2)->UIGetID()), L"4openmain");
  RECT r{};
  list->Row(2)->UIGetRect(&r);
  // Row 2 starts below two rows of 35.
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.bottom - r.top, 35);
  EXPECT_EQ(c->Execute(1062, nullptr), S_OK);
  EXPECT_EQ(c->Execute(1063, nullptr), S_OK);
}

TEST_F(HotKeySetListViewTest, ConflictsReachTheNamedRowsAndSettingsComeBack) {
  c->Execute(1062, Records({Record(1, L"a", L"x", L"A"), Record(2, L"b", L"y", L"B")}));
  IXParamPtr flags = NewCoreXParamPtr();
  XParamNodePtr root;
  flags->GetRoot(&root);
  struct Flag {
    LPCWSTR id;
    bool on;
  };
  // The second entry contradicts the first for the same key, and 9none matches no row, so neither
  // may change the outcome.
  for (const Flag& f : {Flag{L"2by", true}, Flag{L"2by", false}, Flag{L"9none", true}}) {
    XParamNodePtr item;
    root->CreateNode(&item);
    item->SetName(L"item", -1);
    root->AppendChild(item);
    item->SetBool(f.on);
    XParamNodeWriter id(L"id", item);
    const CString text(f.id);
    WriteNamedItem(id, {nullptr, &text});
  }
  EXPECT_EQ(c->Execute(1064, flags), S_OK);
  auto* second = dynamic_cast<CHotKeySetItem*>(CUIComponent::FromInterface(list->RowOf(L"2by")));
  auto* first = dynamic_cast<CHotKeySetItem*>(CUIComponent::FromInterface(list->RowOf(L"1ax")));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(second->Conflict()) << "the first flag of a key stays";
  EXPECT_FALSE(first->Conflict());

  Bag out;
  EXPECT_EQ(c->Execute(1066, out), S_OK);
  CComPtr<IUnknown> value;
  ASSERT_EQ(out.get()->GetInterface(L"value", &value), S_OK);
  IXParamPtr items = QueryXParamPtr(value);
  ASSERT_TRUE(items);
  items->GetRoot(&root);
  std::vector<HotKeyInfo> got;
  for (XParamNodeCursor k = GetChildNode(root, L"item"); !k.IsEmpty(); k = GetNextSiblingNode(k)) {
    HotKeyInfo info;
    // A type of -9 beforehand makes the 0 expected below meaningful: the reader must have replaced
    // it.
    info.type = -9;
    ReadHotKeyInfoNodes(k.node, info);
    got.push_back(info);
  }
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].name, CString(L"B"));
  EXPECT_EQ(got[1].action, CString(L"y"));
  EXPECT_EQ(got[1].type, 0) << "not collected: the defaults";
  EXPECT_TRUE(got[1].apiId.IsEmpty());
  EXPECT_EQ(got[1].benable, 1);
  EXPECT_EQ(got[1].buse, 1);
  EXPECT_EQ(got[1].vk, static_cast<DWORD>('A'));
}

TEST_F(HotKeySetListViewTest, RowsThatFitNeverScrollAndLongListsScrollByRows) {
  c->Execute(1062, Records({Record(1, L"a", L"", L"A"), Record(2, L"b", L"", L"B")}));
  // Two rows take 70 of 120 pixels, so there is nothing to scroll.
  SendMessageW(c->GetHWND(), WM_SIZE, 0, MAKELPARAM(400, 120));
  EXPECT_EQ(list->ScrollPos(), 0);
  SendMessageW(c->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(list->ScrollPos(), 0) << "the wheel does nothing while the rows fit";
  RECT r{};
  list->Row(1)->UIGetRect(&r);
  EXPECT_EQ(r.top, 35) << "no drift";

  // Each call adds one row to those already there, which makes 8 rows and 280 pixels.
  for (int i = 3; i <= 8; ++i) c->Execute(1062, Records({Record(i, L"k", L"", L"R")}));
  ASSERT_EQ(list->RowCount(), 8u);
  c->Execute(1065, nullptr);
  SendMessageW(c->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  // One wheel notch down moves by one whole row.
  EXPECT_EQ(list->ScrollPos(), 35);
  list->Row(0)->UIGetRect(&r);
  EXPECT_EQ(r.top, -35);
  EXPECT_FALSE(list->Row(0)->UIIsVisible()) << "out by more than 5 pixels";
  SendMessageW(c->GetHWND(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  RECT client{};
  GetClientRect(c->GetHWND(), &client);
  // With a client height of 120 this is 280 - 120 + 1 = 161; the height is read from the window
  // and not assumed.
  EXPECT_EQ(list->ScrollPos(), 8 * 35 - client.bottom + 1) << "the range ends at the rows' height, inclusive";
  SendMessageW(c->GetHWND(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(list->ScrollPos(), 0);
  list->Row(0)->UIGetRect(&r);
  EXPECT_EQ(r.top, 0);
  EXPECT_TRUE(list->Row(0)->UIIsVisible());
}

}  // namespace
