// Property tables: the class table, its chain to the framework's table,
// lookups by id, global id and name, and values of the wrong type.
#include "UITestSupport.h"
#include "ui/UIComponentPropertyMap2.h"

namespace {

using uitest::Bag;
using uitest::New;

// A class with the skeleton every library component has: its own range,
// its own ids, the chain to the framework, then 615 and 507 again.
class ListLike : public CWindowComponentBase {
 public:
  LONG layout = 1;
  LONG count = 3;
  LONG GetLayout(VARIANT* v) {
    v->vt = VT_I4;
    v->lVal = layout;
    return S_OK;
  }
  LONG SetLayout(VARIANT v) {
    VARIANT t;
    VariantInit(&t);
    HRESULT hr = VariantChangeType(&t, &v, 0, VT_I4);
    if (SUCCEEDED(hr)) layout = t.lVal;
    return hr;
  }
  LONG GetCount(VARIANT* v) {
    v->vt = VT_I4;
    v->lVal = count;
    return S_OK;
  }
  LONG GetPrivate(VARIANT* v) {
    v->vt = VT_I4;
    v->lVal = 77;
    return S_OK;
  }
  static CUIComponentPropertyMap2& Map() {
    static CUIComponentPropertyMap2* map = [] {
      auto* m = new CUIComponentPropertyMap2;
      m->SetPropertyBounds(110000, 110999);
      m->Add(qz::ui::UIPROP_LAYOUTMODE, &ListLike::GetLayout, &ListLike::SetLayout);
      m->Add(qz::ui::UIPROP_SELECTEDCOUNT, &ListLike::GetCount, nullptr);
      const UIPropertyItem items[] = {{110001, L"PrivateThing", UIPropGetOf(&ListLike::GetPrivate), nullptr, 0}};
      m->AddArray(items);
      m->Chain(CWindowComponentBase::GetStaticPropertyMap2());
      m->Add(qz::ui::UIPROP_VISIBLE, &CWindowComponentBase::GetVisible, &CWindowComponentBase::SetVisible);
      m->Add(qz::ui::UIPROP_SKINID, &CWindowComponentBase::GetSkinID, &CWindowComponentBase::SetSkinID);
      return m;
    }();
    return *map;
  }
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return &Map(); }
};

LONG Int(IUIProperty* p, LONG id) {
  _variant_t v;
  EXPECT_EQ(S_OK, p->GetProperty2(id, &v));
  return v.vt == VT_I4 ? v.lVal : -12345;
}

TEST(PropertyMap, BoundsAndIdsOutsideTheClassRangeAreRefused) {
  CUIComponentPropertyMap2 m;
  EXPECT_FALSE(m.SetPropertyBounds(99999, 100500));   // below the class ranges
  EXPECT_FALSE(m.SetPropertyBounds(150000, 149999));  // inverted
  EXPECT_FALSE(m.SetPropertyBounds(199000, 200000));  // past the class ranges
  ASSERT_TRUE(m.SetPropertyBounds(110000, 110999));
  EXPECT_TRUE(m.Add(110000, nullptr, nullptr));
  EXPECT_TRUE(m.Add(110999, nullptr, nullptr));
  EXPECT_FALSE(m.Add(111000, nullptr, nullptr));  // another class's id
  EXPECT_FALSE(m.Add(0, nullptr, nullptr));
  EXPECT_TRUE(m.Add(615, nullptr, nullptr));  // global ids are always allowed
  EXPECT_EQ(nullptr, m.Find(111000));
}

TEST(PropertyMap, ChainIsSearchedAfterTheOwnTableAndCannotLoop) {
  CUIComponentPropertyMap2 base, mid, top;
  base.Add(qz::ui::UIPROP_LEFT, nullptr, nullptr, 7);
  mid.Add(qz::ui::UIPROP_LEFT, nullptr, nullptr, 1);
  ASSERT_TRUE(mid.Chain(&base));
  ASSERT_TRUE(top.Chain(&mid));
  EXPECT_FALSE(base.Chain(&top));  // would loop
  EXPECT_FALSE(top.Chain(&top));
  ASSERT_NE(nullptr, top.Find(qz::ui::UIPROP_LEFT));
  EXPECT_EQ(1, top.Find(qz::ui::UIPROP_LEFT)->flag);  // the nearest table wins
  EXPECT_EQ(7, base.FindByName(L"left")->flag);       // names ignore case
  EXPECT_EQ(nullptr, top.FindByName(L"NoSuchName"));

  // A name a class gives its own entry wins over the global name.
  CUIComponentPropertyMap2 cls;
  ASSERT_TRUE(cls.SetPropertyBounds(150000, 150999));
  const UIPropertyItem items[] = {{150001, L"ToolTip", nullptr, nullptr, UI_PROP_DELAYED},
                                  {151000, L"Outside", nullptr, nullptr, 0}};
  EXPECT_FALSE(cls.AddArray(items));  // the second is outside the range
  base.Add(qz::ui::UIPROP_TOOLTIP, nullptr, nullptr, 0);
  ASSERT_TRUE(cls.Chain(&base));
  EXPECT_EQ(150001, cls.FindByName(L"TOOLTIP")->id);
  EXPECT_EQ(qz::ui::UIPROP_TOOLTIP, base.FindByName(L"ToolTip")->id);
  EXPECT_EQ(nullptr, cls.FindByName(L"Outside"));
}

TEST(PropertyMap, GlobalNamesAndIdsRoundTrip) {
  struct Case {
    LPCWSTR name;
    LONG id;
  } cases[] = {{L"Visible", 615}, {L"SkinID", 507}, {L"LayoutMode", 528}, {L"Caption", qz::ui::UIPROP_CAPTION},
               {L"TextColor", qz::ui::UIPROP_TEXTCOLOR}, {L"AccName", qz::ui::UIPROP_ACCNAME},
               {L"ToolTip", 574}, {L"TextLeft", 554}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.id, qz::ui::GetGlobalPropertyId(c.name)) << c.name;
    EXPECT_STREQ(c.name, qz::ui::GetGlobalPropertyName(c.id));
  }
  EXPECT_EQ(615, qz::ui::GetGlobalPropertyId(L"vIsIbLe"));
  EXPECT_EQ(0, qz::ui::GetGlobalPropertyId(L""));
  EXPECT_EQ(0, qz::ui::GetGlobalPropertyId(nullptr));
}

class PropertyOnComponent : public uitest::UITest {};

TEST_F(PropertyOnComponent, LookupsByIdAndNameReachTheFrameworkTable) {
  ListLike* c = New<ListLike>(L"QzUI.SuperListView");
  IUIProperty* p = c;
  // The class's own ids, by id, global id and name.
  EXPECT_EQ(1, Int(p, qz::ui::UIPROP_LAYOUTMODE));
  EXPECT_EQ(S_OK, p->SetProperty(L"LayoutMode", _variant_t(2L)));
  EXPECT_EQ(2, c->layout);
  EXPECT_EQ(S_OK, p->SetProperty2_GlobalPropID(qz::ui::UIPROP_LAYOUTMODE, _variant_t(0L)));
  EXPECT_EQ(0, c->layout);
  EXPECT_EQ(77, Int(p, 110001));
  _variant_t v;
  EXPECT_EQ(S_OK, p->GetProperty(L"privatething", &v));
  EXPECT_EQ(77, v.lVal);
  // Class ids are not global ids.
  EXPECT_EQ(E_QZ_INVALIDARG, p->GetProperty2_GlobalPropID(110001, &v));
  // Ids the class does not define fall through to the framework's table.
  EXPECT_EQ(S_OK, p->SetProperty(L"Width", _variant_t(40L)));
  EXPECT_EQ(40, Int(p, qz::ui::UIPROP_WIDTH));
  EXPECT_EQ(S_OK, p->SetProperty2(507, _variant_t(9L)));
  EXPECT_EQ(9, c->UIGetSkinID());
  _variant_t vis;
  EXPECT_EQ(S_OK, p->GetProperty2(615, &vis));
  EXPECT_EQ(VT_BOOL, vis.vt);
  // Unknown, read-only and write-only properties.
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, p->SetProperty(L"NoSuchProperty", _variant_t(1L)));
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, p->GetProperty2(109999, &v));
  EXPECT_EQ(E_NOTIMPL, p->SetProperty(L"SelectedCount", _variant_t(5L)));
  EXPECT_EQ(E_NOTIMPL, p->SetProperty2(110001, _variant_t(5L)));
  EXPECT_EQ(E_QZ_INVALIDARG, p->GetProperty(nullptr, &v));
  c->Release();
}

TEST_F(PropertyOnComponent, WrongTypedValuesAreConvertedOrRefused) {
  ListLike* c = New<ListLike>();
  IUIProperty* p = c;
  struct Case {
    LPCWSTR name;
    _variant_t value;
    HRESULT hr;
    LONG id;
    LONG expected;  // value read back by id
  } cases[] = {
      {L"Left", _variant_t(L"12"), S_OK, qz::ui::UIPROP_LEFT, 12},
      {L"Left", _variant_t(L"twelve"), DISP_E_TYPEMISMATCH, qz::ui::UIPROP_LEFT, 12},
      {L"Top", _variant_t(3.6), S_OK, qz::ui::UIPROP_TOP, 4},
      {L"Width", _variant_t(true), E_QZ_INVALIDARG, qz::ui::UIPROP_WIDTH, 0},  // VARIANT_TRUE is -1
      {L"Height", _variant_t(static_cast<LONGLONG>(1) << 40), DISP_E_OVERFLOW, qz::ui::UIPROP_HEIGHT, 0},
      {L"Style", _variant_t(static_cast<LONG>(0x96000000u)), S_OK, qz::ui::UIPROP_STYLE,
       static_cast<LONG>(0x96000000u)},
      {L"TextColor", _variant_t(L"255"), S_OK, qz::ui::UIPROP_TEXTCOLOR, 255},
      {L"LayoutMode", _variant_t(L"x"), DISP_E_TYPEMISMATCH, qz::ui::UIPROP_LAYOUTMODE, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.hr, p->SetProperty(k.name, k.value)) << static_cast<const char*>(_bstr_t(k.name));
    EXPECT_EQ(k.expected, Int(p, k.id)) << static_cast<const char*>(_bstr_t(k.name));
  }
  // Text properties take numbers as text; the ID gives a stable numeric id.
  EXPECT_EQ(S_OK, p->SetProperty(L"Caption", _variant_t(42L)));
  EXPECT_STREQ(L"42", c->GetWindowName().c_str());
  EXPECT_EQ(S_OK, p->SetProperty(L"ID", _variant_t(L"ID_OK")));
  LONG a = 0;
  c->GetIntegerID(&a);
  EXPECT_NE(0, a);
  EXPECT_EQ(25, (p->SetProperty(L"TextLeft", _variant_t(25L)), c->GetIntegerValue(L"TextLeft", -1)));
  EXPECT_EQ(-1, c->GetIntegerValue(L"NoSuchProperty", -1));
  c->Release();
}

}  // namespace
