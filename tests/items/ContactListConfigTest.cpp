/*
 * Tests how XML settings for the contact list become a ContactListConfig and then style tables.
 * The XML is parsed into an IXParam bag, ReadContactListConfig fills the struct from that bag, and
 * the Apply functions carry the struct into tables. Some cases use a local table, while others
 * write the process-wide ones, so their values outlive the test. The last case runs the whole
 * load, and its steps depend on their order because a successful load is remembered for the
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "frame/CoreAccess.h"
#include "host/StandInHost.h"
#include "items/ContactListConfig.h"
#include "ui/ThemePath.h"
#include "ui/XParamXml.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kBuiltTheme = QZ_BINARY_DIR L"/theme";

// The configuration read from XML text.
ContactListConfig Read(const wchar_t* xml, HRESULT* hr = nullptr) {
  IXParam* raw = nullptr;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // be used in a function that returns one.
  EXPECT_EQ(S_OK, CreateXParam(&raw));
  // False makes the pointer take over the reference from CreateXParam without adding another, so
  // the bag is released once, at the end of the scope.
  IXParamPtr bag(raw, false);
  EXPECT_EQ(S_OK, FromXmlTextEx(bag, xml));
  ContactListConfig config;
  const HRESULT result = ReadContactListConfig(bag, config);
  if (hr) *hr = result;
  return config;
}

// Switches the theme root for one scope. The old root is saved in the initializer list, before the
// body sets the new one, and the destructor puts it back even when an ASSERT leaves the test
// early.
class ThemeRoot {
 public:
  explicit ThemeRoot(const std::wstring& root) : previous_(qz::ui::GetThemeRoot()) {
    qz::ui::SetThemeRoot(root.c_str());
  }
  ~ThemeRoot() { qz::ui::SetThemeRoot(previous_); }

 private:
  CString previous_;
};

}  // namespace

TEST(ContactListConfig, ReadsEverySectionOfOurTheme) {
  ThemeRoot theme(kBuiltTheme);
  IXParam* raw = nullptr;
  ASSERT_EQ(S_OK, CreateXParam(&raw));
  IXParamPtr bag(raw, false);
  ASSERT_EQ(S_OK, FromXmlFileEx(bag, MakeAbsoluteThemePath(0, L"contactlistview\\config.xml", L"")));
  ContactListConfig c;
  ASSERT_EQ(S_OK, ReadContactListConfig(bag, c));
  EXPECT_EQ(26, c.TreeModeItem.Height);
  EXPECT_EQ(52, c.BigListModeItem.Height);
  EXPECT_EQ(-13, c.TreeModeItem.Text.Size);
  EXPECT_EQ(0x28231F, c.TreeModeItem.Text.Color);
  EXPECT_EQ(600, c.GroupItem.Text.Weight);
  EXPECT_EQ(0xFFE8CC, c.TreeModeItem.BackgroundSelected.BackColor);
  EXPECT_EQ(_bstr_t(L"contactlistview\\item_selected.png"), c.TreeModeItem.BackgroundSelected.BackImage);
  EXPECT_EQ(_bstr_t(L"contactlistview\\group_expanded.png"), c.GroupItem.PortraitExpand);
  EXPECT_EQ(0x9D9D9Du, c.ColorTheme.GrayColor);
  EXPECT_EQ(0x514137u, c.ColorTheme.GroupText);

  // Every image the file names exists in the built theme.
  ApplyContactListConfig(c);
  const SuperListItemStyleTable& tree = GetStaticStyleTable(StyleTableClass::SuperListItem);
  for (int i = 1; i < 4; ++i) EXPECT_NE(nullptr, HeldImage(tree.m_stateImages[i].m_main)) << i;
  GroupMarkImages* marks = GetStaticGroupMarks(StyleTableClass::ContactGroupItem);
  ASSERT_NE(nullptr, marks);
  EXPECT_NE(nullptr, HeldImage(marks->m_collapsed));
  EXPECT_NE(nullptr, HeldImage(marks->m_expanded));
  // A class without group marks answers null, so the pointer has to be checked before use.
  EXPECT_EQ(nullptr, GetStaticGroupMarks(StyleTableClass::SuperListItem));
}

TEST(ContactListConfig, OnlyAColourThemeLeavesTheDefaults) {
  const ContactListConfig c = Read(
      L"<config><ColorTheme><ContentColor>1</ContentColor><ContentColor_Sel>2</ContentColor_Sel>"
      L"<ContentColor_Hot>3</ContentColor_Hot><GroupText_Hot>0xABCDEF</GroupText_Hot></ColorTheme>"
      L"<ExpandGroupImage>x.png</ExpandGroupImage></config>");
  SuperListItemStyleTable t;
  ApplyItemConfigToStyle(c.TreeModeItem, t);
  ApplyColorThemeToStyle(c.ColorTheme, t);
  // Slots 3, 4 and 5 hold normal, hot and selected, while the XML above lists selected before hot;
  // distinct values 1, 2 and 3 expose a swap.
  EXPECT_EQ(1u, t.m_textColors[3]);
  EXPECT_EQ(3u, t.m_textColors[4]) << "hot before selected";
  EXPECT_EQ(2u, t.m_textColors[5]);
  EXPECT_EQ(0xABCDEFu, t.m_textColors[12]);
  // The XML has no TreeModeItem section, so the colours, font and state backgrounds checked from
  // here on are defaults.
  EXPECT_EQ(255u, t.m_colors[0]);
  EXPECT_EQ(65280u, t.m_colors[1]);
  EXPECT_EQ(0xFF0000u, t.m_colors[2]);
  EXPECT_EQ(-16, t.m_fonts[0].GetSize());
  EXPECT_FALSE(t.m_fonts[0].IsBold());
  for (const ItemStateImageRecord& r : t.m_stateImages) EXPECT_EQ(0xFFFFFFu, r.m_backColor);
  // Read, and used nowhere.
  EXPECT_EQ(_bstr_t(L"x.png"), c.ExpandGroupImage);
}

TEST(ContactListConfig, BoldFromWeight600AndUnderlinedHotSignature) {
  const ContactListConfig c = Read(
      L"<config><TreeModeItem><Text><Weight>600</Weight></Text><P13NSig><Weight>599</Weight></P13NSig>"
      L"<HotSig><Size>-11</Size></HotSig></TreeModeItem></config>");
  SuperListItemStyleTable t;
  ApplyItemConfigToStyle(c.TreeModeItem, t);
  // Text, P13NSig and HotSig land in font slots 0, 1 and 2. Bold starts at exactly 600, so 599
  // stays regular; slot 2 is underlined although the XML never asks for it.
  EXPECT_TRUE(t.m_fonts[0].IsBold());
  EXPECT_FALSE(t.m_fonts[1].IsBold());
  EXPECT_EQ(-11, t.m_fonts[2].GetSize());
  EXPECT_TRUE(t.m_fonts[2].IsUnderline());
  EXPECT_FALSE(t.m_fonts[0].IsUnderline());
}

TEST(ContactListConfig, BadValuesAreSkippedOneByOne) {
  const ContactListConfig c = Read(
      L"<config><TreeModeItem>"
      L"<Height>-5</Height>"
      L"<Text><Size>0</Size><Color>red</Color><Weight>400000</Weight></Text>"
      L"<P13NSig><Size>-12</Size><Color>0x112233</Color><Weight>700</Weight></P13NSig>"
      L"<Background><BackColor>0x1FFFFFF</BackColor><BackImageMode>-1</BackImageMode></Background>"
      L"<PortraitFrameColor>blue</PortraitFrameColor><PortraitFrameColorHot>0x010203</PortraitFrameColorHot>"
      L"</TreeModeItem>"
      L"<ColorTheme><SigColor>#123456</SigColor><GrayColor>0x999999</GrayColor></ColorTheme></config>");
  const ContactListItemConfig& t = c.TreeModeItem;
  EXPECT_EQ(0, t.Height);
  // A size of 0 is refused and leaves -16, whereas the negative -12 in P13NSig is taken.
  EXPECT_EQ(-16, t.Text.Size);
  EXPECT_EQ(0, t.Text.Color);
  // 400000 is not clamped to some maximum; the field falls back to 400.
  EXPECT_EQ(400, t.Text.Weight);
  EXPECT_EQ(-12, t.P13NSig.Size);
  EXPECT_EQ(0x112233, t.P13NSig.Color);
  EXPECT_EQ(700, t.P13NSig.Weight);
  EXPECT_EQ(0xFFFFFF, t.Background.BackColor);
  EXPECT_EQ(0, t.Background.BackImageMode);
  EXPECT_EQ(255, t.PortraitFrameColor);
  EXPECT_EQ(0x010203, t.PortraitFrameColorHot);
  // The #123456 form is not read as a colour and leaves 0, while 0x999999 beside it is accepted.
  EXPECT_EQ(0u, c.ColorTheme.SigColor);
  EXPECT_EQ(0x999999u, c.ColorTheme.GrayColor);
}

TEST(ContactListConfig, ReadFailures) {
  ContactListConfig c;
  EXPECT_EQ(E_POINTER, ReadContactListConfig(nullptr, c));
  // Starts as a failure code, so the S_OK below can only come from the read: an empty root element
  // is valid input.
  HRESULT hr = E_FAIL;
  Read(L"<config/>", &hr);
  EXPECT_EQ(S_OK, hr);
}

// The whole load, in the order a process sees it: the flag is global.
TEST(ContactListConfig, LoadOncePerProcessRetryingFailedReads) {
  qz::win::testing::Reset();
  // No core: the bag cannot be made; nothing loaded.
  EXPECT_TRUE(FAILED(LoadContactListConfig(0)));
  EXPECT_FALSE(IsContactListConfigLoaded());

  qz::host::StandInHostOptions options;
  options.themeFolder = kBuiltTheme;
  // Held by pointer so that the host can be destroyed explicitly at the end of the test.
  auto host = std::make_unique<qz::host::StandInHost>(options);
  ASSERT_EQ(S_OK, host->Status());
  // A reference to the shared table, so it shows the effect of each load below.
  SuperListItemStyleTable& tree = GetStaticStyleTable(StyleTableClass::SuperListItem);

  // A theme without the file, then one with a malformed file: the read's
  // failure is returned, the defaults are in the tables, a later call retries.
  const fs::path dir = fs::temp_directory_path() / ("qzconfig" + std::to_string(getpid()));
  fs::create_directories(dir / "contactlistview");
  {
    ThemeRoot theme(dir.wstring());
    // A marker no load would write: finding 255 afterwards proves that the failed load put the
    // defaults in.
    tree.m_colors[0] = 0x777777;
    EXPECT_TRUE(FAILED(LoadContactListConfig(0)));
    EXPECT_FALSE(IsContactListConfigLoaded());
    EXPECT_EQ(255u, tree.m_colors[0]);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir / "contactlistview" / "config.xml") << "<config><TreeModeItem><Height>3</Height>";
    EXPECT_TRUE(FAILED(LoadContactListConfig(0)));
    EXPECT_FALSE(IsContactListConfigLoaded());
    // Height 3 was complete before the XML broke off, yet nothing of the malformed file reaches
    // the configuration.
    EXPECT_EQ(0, GetContactListConfig().TreeModeItem.Height);
  }
  fs::remove_all(dir);

  // Our theme: read and applied once.
  {
    ThemeRoot theme(kBuiltTheme);
    EXPECT_EQ(S_OK, LoadContactListConfig(0));
    EXPECT_TRUE(IsContactListConfigLoaded());
  }
  EXPECT_EQ(26, GetContactListConfig().TreeModeItem.Height);
  EXPECT_EQ(0xDED7D0u, tree.m_colors[0]);
  const SuperListItemStyleTable& big = GetStaticStyleTable(StyleTableClass::BigListItem);
  EXPECT_TRUE(big.m_fonts[0].IsBold());
  EXPECT_EQ(0x9D9D9Du, big.m_textColors[6]);
  // Classes without the colour theme.
  EXPECT_EQ(0u, GetStaticStyleTable(StyleTableClass::HisSpecialItem).m_textColors[6]);
  EXPECT_EQ(0u, GetStaticStyleTable(StyleTableClass::ContactGroupItem).m_textColors[10]);
  EXPECT_EQ(0x514137u, GetStaticStyleTable(StyleTableClass::GroupItem).m_textColors[10]);
  EXPECT_EQ(0xFAF8F6u, GetStaticStyleTable(StyleTableClass::HisGroupItem).m_stateImages[0].m_backColor);

  // Later calls change nothing.
  tree.m_colors[0] = 0x777777;
  // Still S_OK, but the marker survives, so the tables were not applied again.
  EXPECT_EQ(S_OK, LoadContactListConfig(0));
  EXPECT_EQ(0x777777u, tree.m_colors[0]);
  // Puts the theme's value back, since the table outlives this test.
  tree.m_colors[0] = 0xDED7D0;
  host.reset();
}
