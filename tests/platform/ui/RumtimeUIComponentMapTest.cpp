// The map of component classes by name and the framework's class lookup.
#include <map>

#include "UITestSupport.h"
#include "ui/RumtimeUIComponentMap.h"
#include "ui/UIHelper.h"

namespace {

class Record : public CRuntimeUIComponent {
 public:
  explicit Record(LPCWSTR n) : name(n) {}
  _bstr_t GetClassName() override { return name; }
  IUIComponent* CreateInstance() override { return uitest::New<uitest::RecordingComponent>(name); }
  const CUIComponentPropertyMap2* GetPropertyMap() override { return CWindowComponentBase::GetStaticPropertyMap2(); }
  void LoadClassSkin(LONG) override {}
  LPCWSTR name;
};

TEST(RumtimeUIComponentMap, FindIsExactAndGetAtWalksKeyOrder) {
  CRumtimeUIComponentMap map;
  Record a(L"SearchSiteWnd"), b(L"FlashButton"), c(L"QzUI.SuperListView"), d(L"AdvertisementView");
  for (Record* r : {&a, &b, &c, &d}) EXPECT_TRUE(map.Add(r->name, r));
  EXPECT_FALSE(map.Add(L"FlashButton", &a));  // the first registration stays
  EXPECT_FALSE(map.Add(L"", &a));
  EXPECT_FALSE(map.Add(L"X", nullptr));
  ASSERT_EQ(4, map.GetCount());

  EXPECT_EQ(&b, map.Find(L"FlashButton"));
  EXPECT_EQ(nullptr, map.Find(L"flashbutton"));
  EXPECT_EQ(nullptr, map.Find(L"FlashButto"));
  EXPECT_EQ(nullptr, map.Find(nullptr));

  std::vector<std::wstring> order;
  for (int i = 0; i < map.GetCount(); ++i) {
    _bstr_t name;
    CRuntimeUIComponent* rec = nullptr;
    ASSERT_TRUE(map.GetAt(i, &name, &rec));
    EXPECT_EQ(map.Find(name), rec);
    order.emplace_back(static_cast<const wchar_t*>(name));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"AdvertisementView", L"FlashButton", L"QzUI.SuperListView", L"SearchSiteWnd"}),
            order);
  EXPECT_FALSE(map.GetAt(4, nullptr, nullptr));
  EXPECT_FALSE(map.GetAt(-1, nullptr, nullptr));
}

class ClassLookup : public uitest::UITest {};

TEST_F(ClassLookup, CreatesFrameworkAndFactoryClassesUnderAParent) {
  IUIComponent* panel = nullptr;
  uitest::Bag top;
  top.Rect(0, 0, 200, 100).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  ASSERT_EQ(S_OK, CUIHelper::CreateComponent(L"Panel", top, nullptr, &panel));
  EXPECT_STREQ(L"Panel", panel->UIGetClass());
  EXPECT_TRUE(IsWindow(panel->GetHWND()));

  Record rec(L"Plugin.Thing");
  int id = qz::ui::AddComponentFactory(
      [&](LPCWSTR cls) -> IUIComponent* { return std::wstring(cls) == rec.name ? rec.CreateInstance() : nullptr; });
  uitest::Bag child;
  child.Rect(5, 6, 20, 10);
  IWindowComponent* wc = nullptr;
  ASSERT_EQ(S_OK, CUIHelper::CreateComponentQI(L"Plugin.Thing", child, panel, IID_UIWindowComponent,
                                               reinterpret_cast<void**>(&wc)));
  EXPECT_EQ(panel->GetHWND(), GetParent(wc->UIGetHWND()));
  LONG n = 0;
  panel->GetChildComponentCount(&n);
  EXPECT_EQ(1, n);
  // The caller's bag was not changed.
  IUnknown* unk = nullptr;
  EXPECT_EQ(S_FALSE, child.get()->GetInterface(L"ParentComponent", &unk));

  IUIComponent* none = nullptr;
  EXPECT_EQ(E_FAIL, CUIHelper::CreateComponent(L"NoSuchClass", nullptr, nullptr, &none));
  EXPECT_EQ(nullptr, none);
  EXPECT_TRUE(qz::ui::RemoveComponentFactory(id));
  EXPECT_EQ(E_FAIL, CUIHelper::CreateComponent(L"Plugin.Thing", nullptr, nullptr, &none));

  wc->Release();
  panel->DestroyComponent();
  panel->Release();
}

}  // namespace
