// Paints group headers with contact rows carrying icon parts into the real
// list view and writes the picture into the build folder
// (group_rows.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>

#include "ListViewTestSupport.h"
#include "draw/Draw.h"
#include "frame/DrawHelpers.h"
#include "host/StandInHost.h"
#include "items/ContactListConfig.h"
#include "listview/GroupItem.h"
#include "listview/ListItemIcons.h"
#include "ui/ThemePath.h"
#include "win/Capture.h"

namespace {

// One folder serves both the image lookup and the host, so the two cannot disagree.
constexpr const wchar_t* kTheme = QZ_BINARY_DIR L"/theme";

class PictureGroup : public CGroupItem {};

// A one-line contact: name, then its icon parts at the right.
class PictureRow : public itemtest::TestRow {
 public:
  // The parts are drawn in the order they are added here, so this order decides their places in
  // the row.
  PictureRow() {
    m_font.SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
    m_parts.push_back(std::make_unique<CListItemIcon_EcrmStatus>(Self()));
    m_parts.push_back(std::make_unique<CListItemIcon_TradeStatus>(Self()));
    m_parts.push_back(std::make_unique<CListItemIcon_TopStatus>(Self()));
    m_parts.push_back(std::make_unique<CListItemIcon_Close>(Self()));
  }
  HRESULT Draw(IUIComponent*, xDC* dc, const RECT*) override {
    xGraphics g(dc);
    // A row that is both hot and selected gets the selected fill.
    if (m_state & (SLIS_HOT | SLIS_SELECTED)) {
      const ARGB fill = (m_state & SLIS_SELECTED) ? 0xFFFFE8CCu : 0xFFFFF3E5u;
      // The mask drops the alpha byte, and the rest is read as a COLORREF with red lowest.
      // 0xFFE8CC therefore comes out as the light blue 0xFFCCE8FF, not as orange.
      g.FillRectangle(xBrushSolid(ColorRefToArgb(fill & 0xFFFFFF)), xRect(m_rect));
    }
    xStringFormat format;
    MakeStringFormatFromDrawTextFlags(format, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    const int depth = GetItemDepth(Self());
    // At depth 1 in a row 260 px wide the name runs from 16 + 8 = 24 to 190. The parts start at
    // 194, so a long name ends in an ellipsis before it reaches them.
    g.DrawString2(m_name.m_str, -1, m_font.GetXFont(), xRect(m_rect.left + 16 * depth + 8, m_rect.top, m_rect.right - 70, m_rect.bottom),
                  format, 0xFF28231Fu);
    // One rectangle is handed to all parts in turn, by pointer, so that a part can leave the
    // remaining room to the next.
    RECT cursor{m_rect.right - 66, m_rect.top, m_rect.right, m_rect.bottom};
    for (auto& part : m_parts) part->Draw(dc, &cursor, (m_state & SLIS_HOT) != 0);
    return S_OK;
  }
  ISuperListItem* Self() { return static_cast<ISuperListItem*>(this); }

 private:
  CResFontHelper m_font;
  // The row owns its parts, and they get a plain pointer back to it. A counted reference would
  // make a cycle.
  std::vector<std::unique_ptr<CListItemIconBase>> m_parts;
};

class GroupRowPictureTest : public lvtest::ListViewTest {
 protected:
  // The theme root and the host have to be in place before the contact list settings are loaded
  // and the list view is set up. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(kTheme);
    qz::host::StandInHostOptions options;
    options.themeFolder = kTheme;
    host = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(S_OK, host->Status());
    ASSERT_EQ(S_OK, LoadContactListConfig(0));
    ListViewTest::SetUp();
  }
  // Undoes SetUp backwards: the list view goes while the host still exists, and the old theme root
  // returns last.
  void TearDown() override {
    ListViewTest::TearDown();
    host.reset();
    qz::ui::SetThemeRoot(previousTheme_);
  }
  itemtest::ItemPtr AddGroup(LPCWSTR caption, bool expanded) {
    auto* g = new PictureGroup;
    g->InternalAddRef();
    g->SetItemName(caption);
    RECT r{0, 0, 260, CGroupItem::kRowHeight};
    g->SetRect(&r);
    if (expanded) g->Expand();
    itemtest::ItemPtr item;
    // Takes over the reference added above, so the returned pointer is the caller's own hold on
    // the group.
    item.Attach(static_cast<ISuperListItem*>(g));
    EXPECT_EQ(S_OK, view->AddItem(nullptr, item));
    return item;
  }
  PictureRow* AddContact(ISuperListItem* group, LPCWSTR name) {
    auto* row = new PictureRow;
    row->InternalAddRef();
    row->SetItemName(name);
    RECT r{0, 0, 260, 24};
    row->SetRect(&r);
    EXPECT_EQ(S_OK, view->AddItem(group, row));
    // Drops the reference from creation. The plain pointer returned stays good only as long as the
    // list keeps the row.
    row->Release();
    return row;
  }
  std::unique_ptr<qz::host::StandInHost> host;
  CString previousTheme_;
};

TEST_F(GroupRowPictureTest, PaintsAContactListWithHeadersAndIconParts) {
  Make(260, 230);
  view->SetProperty(L"ShowCheckBox", _variant_t(true));
  view->SetProperty(L"CheckBoxImage", _variant_t(L"common\\checkbox.png"));
  itemtest::ItemPtr friends = AddGroup(L"Friends (3/4)", true);
  PictureRow* alice = AddContact(friends, L"Alice Zhang");
  PictureRow* bob = AddContact(friends, L"Bob Li");
  AddContact(friends, L"Carol Wang");
  itemtest::ItemPtr colleagues = AddGroup(L"Colleagues (1/2)", true);
  PictureRow* dave = AddContact(colleagues, L"Dave Chen");
  AddGroup(L"Family (0/5)", false);
  itemtest::ItemPtr shop = AddGroup(L"Shop customers", false);

  IXParam* bag = nullptr;
  alice->GetXParam(&bag);
  bag->SetValue(L"ecrmstate", _variant_t(3L));
  // GetXParam hands the bag out with a reference, which has to be given back.
  bag->Release();
  static_cast<ISuperListItemDataExt*>(alice)->SetTradeStatus(2);
  static_cast<ISuperListItemDataExt*>(alice)->SetTopStatus(1);
  bob->SetState(nullptr, SLIS_HOT);
  dave->SetState(nullptr, SLIS_SELECTED);
  // Checks one of the three contacts under Friends, which is what makes its header partly checked
  // at the end.
  alice->SetCheckState(view, 1, VARIANT_FALSE, VARIANT_TRUE);
  auto* shopHeader = static_cast<CGroupItem*>(static_cast<ISuperListItem*>(shop));
  ContactNtyIconInfo add;
  add.m_name = CGroupItem::kOperationIconName;
  add.m_bigIcon = L"common\\app_add.png";
  add.m_iconType = 2;
  add.m_bVisible = TRUE;
  // Put straight into the header's third icon list, the one that holds the icons at the right.
  shopHeader->m_notifyIcons3.push_back(add);
  colleagues->SetState(nullptr, SLIS_HOT);

  // Groups, contacts and states are all set by now, so one layout is enough before the window is
  // captured.
  view->RecalcLayout(1);
  const std::string path = std::string(QZ_BINARY_DIR) + "/group_rows.png";
  ASSERT_EQ(S_OK, qz::win::CaptureWindowToPng(view->GetHWND(), path));

  // The headers show their state: Friends partly checked, its caption drawn.
  int state = -1;
  friends->GetCheckState(&state);
  // 2 stands for partly checked: Alice is checked, Bob and Carol are not.
  EXPECT_EQ(2, state);
}

}  // namespace
