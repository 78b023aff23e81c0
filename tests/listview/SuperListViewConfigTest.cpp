// The view's settings interface and its interface lookup.
#include <filesystem>
#include <fstream>

#include "ListViewTestSupport.h"
#include "host/StandInHost.h"
#include "win/Utf.h"

namespace {

using namespace lvtest;
namespace fs = std::filesystem;

constexpr HRESULT kArg = static_cast<HRESULT>(0x80030057);

TEST_F(ListViewTest, SettingsInterfaceLoadsAndReloadsABag) {
  qz::host::StandInHost host;
  ASSERT_EQ(S_OK, host.Status());
  Make();

  CComPtr<ISuperListConfig> config;
  ASSERT_EQ(S_OK, view->QueryInterface(IID_QzUI_SuperListConfig, reinterpret_cast<void**>(&config)));
  ASSERT_TRUE(config);
  CComPtr<IXParam> bag;
  EXPECT_EQ(E_FAIL, config->GetConfig(&bag));  // nothing loaded yet
  EXPECT_FALSE(bag);
  EXPECT_EQ(kArg, config->GetConfig(nullptr));
  EXPECT_EQ(kArg, config->LoadConfig(nullptr));

  const fs::path file = fs::path(host.Root()) / "list.xml";
  std::ofstream(file) << "<list><a>1</a></list>";
  ASSERT_EQ(S_OK, config->LoadConfig(qz::Utf8ToWide(file.string()).c_str()));
  ASSERT_EQ(S_OK, config->GetConfig(&bag));
  _variant_t a;
  bag->GetValue(L"a", &a);
  EXPECT_EQ(1, static_cast<long>(a));

  // A second load starts from an empty bag: the old entry is gone.
  std::ofstream(file, std::ios::trunc) << "<list><b>2</b></list>";
  ASSERT_EQ(S_OK, config->LoadConfig(qz::Utf8ToWide(file.string()).c_str()));
  _variant_t gone;
  EXPECT_EQ(S_FALSE, bag->GetValue(L"a", &gone));
  EXPECT_TRUE(FAILED(config->LoadConfig(L"no\\such\\file.xml")));

  // The operations the view does not offer answer as documented.
  int x = 0;
  EXPECT_EQ(E_NOTIMPL, config->GetConfigItem(&x));
  EXPECT_EQ(kArg, config->GetConfigItem(nullptr));
  EXPECT_EQ(S_OK, config->SetConfigItem(&x, &x));
  EXPECT_EQ(kArg, config->SetConfigItem(&x, nullptr));
  EXPECT_EQ(E_NOTIMPL, config->ConfigureRange(1, 2, 3, 4, 5));
}

TEST_F(ListViewTest, UnknownInterfaceIdsFailCleanly) {
  Make();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_FAIL, view->QueryInterface(L"IID.No.Such", &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(kArg, view->QueryInterface(static_cast<LPCWSTR>(nullptr), &out));
  // The hyperlink callback the view hands to its tooltip reacts to nothing.
  IHyperLinkCallback* links = view;
  EXPECT_EQ(0, links->GetHyperLinkState());
  EXPECT_EQ(S_OK, links->OnHyperLinkClick(L"x"));
  EXPECT_EQ(E_INVALIDARG, links->OnHyperLinkClick(nullptr));
}

}  // namespace
