/*
 * Runs the component helpers against live component objects: messages sent up the parent chain,
 * typed property writes, lookups in a bag, command ids and counted assignment, then the mouse
 * argument unpackers and ImageHolder. Probe sits in the component tree, records what reaches its
 * overrides and forwards to CNoneWindowComponentBase, so a test sees both what a helper passed and
 * what the component answered. Objects are reference counted by hand: what New returns is given
 * back with Release, and weak references with WeakRelease.
 */
#include "frame/ComponentHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ImageHolder.h"
#include "frame/MsgArgs.h"
#include "frame/PropertyHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "platform/ui/UITestSupport.h"

namespace {

using uitest::New;

// Records messages sent to it and property writes reaching it.
class Probe : public CNoneWindowComponentBase {
 public:
  // One delivery. msg is the argument of the call, while uiMsg, wParam and lParam are read back
  // from the bag, so the two sources can be compared.
  struct Sent {
    UINT msg;
    bool freshBag;  // no earlier level marked the bag
    UINT uiMsg;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct Write {
    std::wstring key;  // the name, or "#id"
    VARTYPE vt;
    std::wstring text;
  };
  // Owned by the test and shared by several probes, so deliveries from the whole tree land in one
  // list in order. Null turns this log off, but `names` is still filled.
  std::vector<Sent>* log = nullptr;
  std::wstring name;
  std::vector<Write> writes;

  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    CComVariant ui;
    bag->GetValue(L"uiMsg", &ui);
    CComVariant w, l;
    bag->GetValue(L"wParam", &w);
    bag->GetValue(L"lParam", &l);
    // Marking the bag tells a shared bag from a new one without comparing
    // addresses the allocator may hand out again.
    CComVariant mark;
    // A new bag has no mark, so the read fails or gives VT_EMPTY. Were one bag passed from leaf to
    // middle, the mark set by leaf would still be there and freshBag would be false.
    const bool fresh = FAILED(bag->GetValue(L"probe.seen", &mark)) || mark.vt == VT_EMPTY;
    bag->SetValue(L"probe.seen", CComVariant(true));
    // llVal is the 64-bit member, so 0xFFFFFFFF must come back as that positive value and -1 as
    // -1; a wrong sign extension on the way would show.
    if (log) log->push_back({msg, fresh, ui.uintVal, static_cast<WPARAM>(w.llVal), static_cast<LPARAM>(l.llVal)});
    names.push_back(name);
    return CNoneWindowComponentBase::UISendMessage(msg, bag);
  }
  HRESULT SetProperty(LPCWSTR key, const VARIANT& value) override {
    // Recorded before forwarding, so the type is the one the helper passed, whatever the base
    // class does with the value.
    writes.push_back({key, value.vt, VariantToCString(value).GetString()});
    return CNoneWindowComponentBase::SetProperty(key, value);
  }
  HRESULT SetProperty2_GlobalPropID(LONG id, const VARIANT& value) override {
    // The "#" keeps writes by id apart from writes by name: id 2 is logged as "#2".
    writes.push_back({L"#" + std::to_wstring(id), value.vt, VariantToCString(value).GetString()});
    return CNoneWindowComponentBase::SetProperty2_GlobalPropID(id, value);
  }
  // Order of visits across all probes. Being static it survives from test to test, so clear it
  // before relying on its content.
  static std::vector<std::wstring> names;
};
std::vector<std::wstring> Probe::names;

class ComponentHelpersTest : public uitest::UITest {};

TEST_F(ComponentHelpersTest, MessagesGoUpTheParentChainWithABagPerLevel) {
  std::vector<Probe::Sent> sent;
  Probe* top = New<Probe>();
  Probe* middle = New<Probe>();
  Probe* leaf = New<Probe>();
  top->name = L"top";
  middle->name = L"middle";
  leaf->name = L"leaf";
  for (Probe* p : {top, middle, leaf}) p->log = &sent;
  ASSERT_EQ(top->AddChildComponent(middle), S_OK);
  ASSERT_EQ(middle->AddChildComponent(leaf), S_OK);
  Probe::names.clear();

  // The walk starts with the given component itself, not with its parent, so three levels give
  // three deliveries.
  SendUIMessageUpward(0x8001, leaf, 0xFFFFFFFFu, -1);
  EXPECT_EQ(Probe::names, (std::vector<std::wstring>{L"leaf", L"middle", L"top"}));
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& s : sent) {
    EXPECT_EQ(s.msg, 0x8001u);
    EXPECT_EQ(s.uiMsg, 0x8001u);
    EXPECT_EQ(s.wParam, WPARAM{0xFFFFFFFFu});
    EXPECT_EQ(s.lParam, LPARAM{-1});
    EXPECT_TRUE(s.freshBag) << "each level gets its own bag";
  }

  // Without a parent: exactly one; a null component: none.
  sent.clear();
  SendUIMessageUpward(0x8002, top, 1, 2);
  EXPECT_EQ(sent.size(), 1u);
  SendUIMessageUpward(0x8002, nullptr, 1, 2);
  EXPECT_EQ(sent.size(), 1u);

  top->RemoveAllChildComponent();
  for (Probe* p : {top, middle, leaf}) p->Release();
}

TEST_F(ComponentHelpersTest, PropertySettersPassTheirTypesAndRefuseMissingComponents) {
  Probe* probe = New<Probe>();
  EXPECT_EQ(SetUIPropertyLong(probe, L"Left", 12), S_OK);
  EXPECT_EQ(SetUIPropertyBool(probe, L"Enable", false), S_OK);
  EXPECT_EQ(SetUIPropertyString(probe, L"Caption", L"标题"), S_OK);
  EXPECT_EQ(SetUIGlobalPropShort(probe, qz::ui::UIPROP_TOP, 3), S_OK);
  EXPECT_EQ(SetUIGlobalPropLong(probe, qz::ui::UIPROP_WIDTH, 40), S_OK);
  EXPECT_EQ(SetUIGlobalPropBool(probe, qz::ui::UIPROP_VISIBLE, true), S_OK);
  EXPECT_EQ(SetUIGlobalPropString(probe, qz::ui::UIPROP_CAPTION, L"b"), S_OK);
  // The helper should return the component's own answer, so the same write is made directly for
  // comparison. That direct call can log a further write, hence "at least 8" below; both carry the
  // same id and value, so their order does not matter.
  EXPECT_EQ(SetComponentPropertyById(probe, qz::ui::UIPROP_FILENAME, L"menu.xml"), probe->SetProperty2(
      qz::ui::UIPROP_FILENAME, CComVariant(L"menu.xml")));
  ASSERT_GE(probe->writes.size(), 8u);
  struct Expected {
    const wchar_t* key;
    VARTYPE vt;
    const wchar_t* text;
  };
  // Rows follow the order of the calls above, matched by index. The ids are spelled as numbers, so
  // a changed UIPROP constant fails here as well.
  const Expected expected[] = {{L"Left", VT_I4, L"12"},   {L"Enable", VT_BOOL, L"False"}, {L"Caption", VT_BSTR, L"标题"},
                               {L"#2", VT_I2, L"3"},      {L"#3", VT_I4, L"40"},          {L"#615", VT_BOOL, L"True"},
                               {L"#8", VT_BSTR, L"b"},    {L"#178", VT_BSTR, L"menu.xml"}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(probe->writes[i].key, expected[i].key) << i;
    EXPECT_EQ(probe->writes[i].vt, expected[i].vt) << i;
    EXPECT_EQ(probe->writes[i].text, expected[i].text) << i;
  }
  // The last argument is the fallback, returned when the property is missing, its text is not a
  // number or the component is null.
  EXPECT_EQ(GetUIPropertyInt(probe, L"Left", -1), 12);
  EXPECT_EQ(GetUIPropertyInt(probe, L"NoSuchProperty", -1), -1);
  EXPECT_EQ(GetUIPropertyInt(probe, L"Caption", -1), -1);  // "b" is not a number
  EXPECT_EQ(GetUIPropertyInt(nullptr, L"Left", 5), 5);

  for (HRESULT hr : {SetUIPropertyLong(nullptr, L"Left", 1), SetUIPropertyBool(nullptr, L"x", true),
                     SetUIPropertyString(nullptr, L"x", L""), SetUIGlobalPropShort(nullptr, 1, 1),
                     SetUIGlobalPropLong(nullptr, 1, 1), SetUIGlobalPropBool(nullptr, 1, true),
                     SetUIGlobalPropString(nullptr, 1, L""), SetComponentPropertyById(nullptr, 178, L"")}) {
    EXPECT_EQ(hr, E_QZ_INVALIDARG);
  }
  probe->Release();
}

TEST_F(ComponentHelpersTest, ParentComponentFromABag) {
  Probe* parent = New<Probe>();
  IXParamPtr bag = NewXParamPtr();
  EXPECT_FALSE(GetXParamParentComponent(bag));
  bag->SetInterface(L"ParentComponent", static_cast<IUIComponent*>(parent));
  EXPECT_EQ(GetXParamParentComponent(bag).p, static_cast<IUIComponent*>(parent));
  // Replaces the object under the same name. A value of the wrong type gives an empty pointer,
  // just as a missing one does, whereas a null bag throws.
  bag->SetString(L"ParentComponent", L"not an object");
  EXPECT_FALSE(GetXParamParentComponent(bag));
  EXPECT_THROW(GetXParamParentComponent(nullptr), _com_error);
  bag = nullptr;
  parent->Release();
}

TEST_F(ComponentHelpersTest, CommandIdsWindowsAndCountedAssignment) {
  const UICommandInfo info{0, nullptr, L"ID_FONT_BOLD"};
  // Ids compare without regard to case. A null command, a null text or a command without an id is
  // simply no match.
  EXPECT_TRUE(IsComponentID(&info, L"id_font_bold"));
  EXPECT_FALSE(IsComponentID(&info, L"ID_FONT_ITALIC"));
  EXPECT_FALSE(IsComponentID(nullptr, L"ID_FONT_BOLD"));
  EXPECT_FALSE(IsComponentID(&info, nullptr));
  const UICommandInfo noId{0, nullptr, nullptr};
  EXPECT_FALSE(IsComponentID(&noId, L"x"));
  EXPECT_EQ(GetComponentHwnd(nullptr), nullptr);

  Probe* a = New<Probe>();
  Probe* b = New<Probe>();
  // Weak references let the counts be read without adding a strong one, and they stay usable after
  // the objects are gone.
  CUIWeakRef<CUIComponent>* wa = a->GetWeakRef();
  CUIWeakRef<CUIComponent>* wb = b->GetWeakRef();
  IUIComponent* slot = nullptr;
  // Assignment takes a reference on the new object and drops the one on the old. After a then b, a
  // has gone 1, 2, 1 and b stands at 2; assigning null brings b back to 1.
  AssignUnknownPtr<IUIComponent>(slot, a);
  AssignUnknownPtr<IUIComponent>(slot, b);
  EXPECT_EQ(wa->GetStrongCount(), 1);
  EXPECT_EQ(wb->GetStrongCount(), 2);
  AssignUnknownPtr<IUIComponent>(slot, nullptr);
  EXPECT_EQ(wb->GetStrongCount(), 1);
  a->Release();
  b->Release();
  EXPECT_FALSE(wa->IsAlive());
  EXPECT_FALSE(wb->IsAlive());
  wa->WeakRelease();
  wb->WeakRelease();
}

TEST(MsgArgsTest, CoordinatesAreSignedWords) {
  const LPARAM l = static_cast<LPARAM>(static_cast<DWORD>(0xFFF6u << 16 | 0xFFFBu));  // (-5, -10)
  const MouseMsgArgs mouse(0x0009, l);
  // The low word 0xFFFB read as a signed 16-bit number is -5, and the high word 0xFFF6 is -10.
  // Read unsigned they would be 65531 and 65526.
  EXPECT_EQ(mouse.x, -5);
  EXPECT_EQ(mouse.y, -10);
  EXPECT_EQ(mouse.keys, WPARAM{9});
  const MsgArgs args(0x00030002, 0x00140028);
  EXPECT_EQ(args.wLow, 2);
  EXPECT_EQ(args.wHigh, 3);
  // 0x00140028 splits into low word 0x28, which is 40, and high word 0x14, which is 20.
  EXPECT_EQ(args.x, 40);
  EXPECT_EQ(args.y, 20);
}

TEST_F(ComponentHelpersTest, ImageHolderMakesAndReleasesItsImage) {
  ImageHolder holder;
  ASSERT_NE(holder.Get(), nullptr);
  // Taken before Recreate, as afterwards the holder gives access to the new image only.
  CUIWeakRef<CResImageObject>* first = holder->GetWeakRef();
  ASSERT_TRUE(holder.Recreate());
  EXPECT_FALSE(first->IsAlive());  // the old object was released
  CUIWeakRef<CResImageObject>* second = holder->GetWeakRef();
  EXPECT_TRUE(second->IsAlive());
  // A count of 1 means the holder is the sole owner, so Recreate left no extra reference behind.
  EXPECT_EQ(second->GetStrongCount(), 1);
  first->WeakRelease();
  second->WeakRelease();
}

}  // namespace
