// Class skins (values a class reads for itself from the theme's class-skin
// file) and render objects from the system component library.
#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "ui/UIRender.h"
#include "ui/UISkinHelper.h"

namespace {

class ClassSkinTest : public skintest::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // Each test writes its own common/classskin.xml, so loaded values are dropped at both ends of
    // a test to keep one test's skin out of the next.
    CUISkinHelper::Flush();
  }
  void TearDown() override {
    CUISkinHelper::Flush();
    SkinTest::TearDown();
  }
  // Clears the variant first, so a value left by an earlier lookup cannot satisfy a later check,
  // and a failed lookup can be seen to write nothing.
  HRESULT Get(LPCWSTR cls, LONG skin, LPCWSTR name, _variant_t& out) {
    out.Clear();
    return CUISkinHelper::GetSkinProp(cls, skin, name, &out);
  }
};

TEST_F(ClassSkinTest, ValuesAreTypedAndASkinOfItsOwnComesFirst) {
  // Two entries share one class name: the first has no SkinID and serves as the general entry, the
  // second overrides ItemHeight for skin 2 and leaves the rest out.
  WriteSkin("common/classskin.xml",
            "<ClassSkin>"
            "<Class Name=\"Lister\" ItemHeight=\"28\" Back=\"#102030\" Image=\"a\\b.png\" Mask=\"0x10\" Neg=\"-3\"/>"
            "<Class Name=\"Lister\" SkinID=\"2\" ItemHeight=\"40\"/>"
            "</ClassSkin>");
  _variant_t v;
  ASSERT_EQ(S_OK, Get(L"lister", 0, L"ItemHeight", v));  // class names without case
  EXPECT_EQ(VT_I4, v.vt);
  EXPECT_EQ(28, v.lVal);
  ASSERT_EQ(S_OK, Get(L"Lister", 2, L"ItemHeight", v));
  EXPECT_EQ(40, v.lVal);
  ASSERT_EQ(S_OK, Get(L"Lister", 2, L"Back", v));  // the general entry fills in
  // "#102030" is red 0x10, green 0x20, blue 0x30. A COLORREF keeps red in the low byte, which
  // gives 0x302010.
  EXPECT_EQ(0x302010, v.lVal);
  ASSERT_EQ(S_OK, Get(L"Lister", 0, L"Image", v));
  EXPECT_EQ(VT_BSTR, v.vt);
  EXPECT_STREQ(L"a\\b.png", v.bstrVal);
  ASSERT_EQ(S_OK, Get(L"Lister", 0, L"Mask", v));
  // The 0x prefix makes the text a hexadecimal number, so "0x10" is stored as 16 and not kept as a
  // string.
  EXPECT_EQ(16, v.lVal);
  ASSERT_EQ(S_OK, Get(L"Lister", 0, L"Neg", v));
  EXPECT_EQ(-3, v.lVal);
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, Get(L"Lister", 0, L"Missing", v));
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, Get(L"Other", 0, L"ItemHeight", v));
  // Get cleared v before the failed lookup, so VT_EMPTY shows that the lookup left it untouched.
  EXPECT_EQ(VT_EMPTY, v.vt);
  // Called directly, because Get takes a reference and so cannot pass a null output pointer.
  EXPECT_EQ(E_QZ_INVALIDARG, CUISkinHelper::GetSkinProp(nullptr, 0, L"x", &v));
  EXPECT_EQ(E_QZ_INVALIDARG, CUISkinHelper::GetSkinProp(L"Lister", 0, L"x", nullptr));
}

TEST_F(ClassSkinTest, AMissingOrMalformedFileHasNoValues) {
  _variant_t v;
  // This test has written no class-skin file yet, so this is the case of the absent file.
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, Get(L"Lister", 0, L"ItemHeight", v));
  WriteSkin("common/classskin.xml", "<ClassSkin><Class Name=\"Lister\" ItemHeight=\"28\"");
  // The file has just been rewritten. Without the flush the lookup could answer from what was
  // loaded before, and the check would pass without the new text being parsed.
  CUISkinHelper::Flush();
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, Get(L"Lister", 0, L"ItemHeight", v));
  // Well-formed this time, but the root element is Skin instead of ClassSkin, so its Class entries
  // do not count.
  WriteSkin("common/classskin.xml", "<Skin><Class Name=\"Lister\" ItemHeight=\"28\"/></Skin>");
  CUISkinHelper::Flush();
  EXPECT_EQ(UI_E_PROPERTY_NOT_FOUND, Get(L"Lister", 0, L"ItemHeight", v));
}

// A render component recording its draws, handed out by a library.
class Render : public uitest::FillWindowless, public IUIRender {
 public:
  int draws = 0;
  int lastState = -1;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  // IUIRender and FillWindowless both reach these reference-counting and query methods. Overriding
  // them here sends calls through either base to the one FillWindowless implementation and its
  // single count.
  HRESULT QueryInterface(REFIID riid, void** out) override { return FillWindowless::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override {
    // The one interface added here is answered first; other names, and null arguments, go on to
    // the base class.
    if (iid && out && wcscmp(iid, IID_UIRender) == 0) {
      *out = static_cast<IUIRender*>(this);
      // The pointer handed out carries its own reference, which the caller has to release.
      InternalAddRef();
      return S_OK;
    }
    return FillWindowless::InternalQueryInterface(iid, out);
  }
  HRESULT DrawRender(xDC*, int, int, int state, const RECT&, LONG) override {
    ++draws;
    lastState = state;
    return S_OK;
  }
};

class Lib : public CUIObjectImpl<Lib>, public ISysComponentLib {
 public:
  // The library holds this reference for its whole life and gives it back in the destructor, so
  // tests may read the draw counters while the library exists.
  Render* render = uitest::New<Render>(L"Render");
  LONG skinAsked = -1;
  ~Lib() override { render->Release(); }
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  // Notes the skin before looking at the names, so a refused request is recorded too. The output
  // is set to null before the refusal can return.
  HRESULT CreateRenderComponent(LONG skin, LPCWSTR cls, LPCWSTR name, IUIComponent** out) override {
    skinAsked = skin;
    *out = nullptr;
    if (std::wstring(cls) != L"CoolMenuItem" || std::wstring(name) != L"HOT") return E_FAIL;
    // The caller's reference, separate from the library's own; the test balances it with
    // found->Release().
    render->AddRef();
    *out = render;
    return S_OK;
  }
};

TEST_F(ClassSkinTest, RenderComponentsComeFromTheRegisteredLibraryOnly) {
  auto* owner = uitest::New<uitest::FillWindowless>(L"Owner");
  owner->SetSkinID(_variant_t(3L));
  // With no library registered there is nothing to ask, and the result is null.
  EXPECT_EQ(nullptr, _UI_Utils::SysGetUIComponent(owner, L"CoolMenuItem", L"HOT"));

  auto* lib = new Lib;
  lib->AddRef();
  qz::ui::SetSysComponentLib(lib);
  IUIComponent* found = _UI_Utils::SysGetUIComponent(owner, L"CoolMenuItem", L"HOT");
  ASSERT_NE(nullptr, found);
  // The owner's skin id, set to 3 above, is what reaches the library as the skin argument.
  EXPECT_EQ(3, lib->skinAsked);
  xDC dc(10, 10);
  EXPECT_TRUE(qz::ui::DrawWithRender(found, &dc, 2, RECT{0, 0, 10, 10}));
  EXPECT_EQ(1, lib->render->draws);
  EXPECT_EQ(2, lib->render->lastState);
  EXPECT_FALSE(qz::ui::DrawWithRender(owner, &dc, 0, RECT{0, 0, 10, 10}));  // no render interface
  found->Release();
  // The library answers this name with E_FAIL, which the caller sees as a null component.
  EXPECT_EQ(nullptr, _UI_Utils::SysGetUIComponent(owner, L"CoolMenuItem", L"OTHER"));

  // Unregistered before the test drops its reference, so that no later lookup goes to this library
  // and other tests start without one.
  qz::ui::SetSysComponentLib(nullptr);
  lib->Release();
  owner->Release();
}

}  // namespace
