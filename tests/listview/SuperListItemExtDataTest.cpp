/*
 * Checks the extra data a list row carries behind ISuperListItemDataExt: colours, fonts and state
 * images, notify icon lists with their hit tests, and the binding to a data source. Values are
 * written through the interface, then read back through it or straight from the row's members.
 * Rows start on a style table shared by their class and get a private copy at their first accepted
 * write, so the test that alters the shared table puts it back. The style table and the
 * process-wide image cache are also tested on their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "frame/NodeHelpers.h"
#include "listview/ItemTestSupport.h"
#include "listview/SkinImageCache.h"
#include "ui/ThemePath.h"
#include "win/User.h"
#include "win/Utf.h"

using namespace itemtest;

namespace {

// Goes through the concrete row because the two interfaces are separate bases of it, and the cast
// has to adjust the pointer. No reference is added, so the result is good while the item lives.
ISuperListItemDataExt* Ext(ISuperListItem* item) { return static_cast<ISuperListItemDataExt*>(AsRow(item)); }

// Points the theme at the build's theme folder for the test's length.
class ThemeScope {
 public:
  ThemeScope() {
    previous_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
  }
  // Done in the destructor so that the former root also comes back when an ASSERT leaves the test
  // early.
  ~ThemeScope() { qz::ui::SetThemeRoot(previous_); }

 private:
  CString previous_;
};

// A bag whose root holds "IconList" with one record per (name, type).
IXParamPtr IconBag(std::initializer_list<std::pair<int, int>> icons) {
  IXParam* raw = nullptr;
  EXPECT_EQ(S_OK, CreateXParam(&raw));
  // The false makes the smart pointer take over the reference CreateXParam returned instead of
  // adding another, so the bag is freed with its last holder.
  IXParamPtr bag(raw, false);
  XParamNodePtr root;
  bag->GetRoot(&root);
  XParamNodeWriter list(L"IconList", root);
  list.EnsureChild();
  for (auto [name, type] : icons) {
    XParamNodeWriter rec = list.GetChild(L"Icon");
    rec.EnsureChild();
    XParamNodeWriter(L"m_name", rec.Child()).SetLong(name);
    XParamNodeWriter(L"IconType", rec.Child()).SetLong(type);
    // Odd names become buttons: 11 % 2 is 1, which NotifyIconLists reads back, while 10 and 12 get
    // 0.
    XParamNodeWriter(L"IsButton", rec.Child()).SetLong(name % 2);
    XParamNodeWriter(L"IconTip", rec.Child()).SetString(L"tip");
    XParamNodeWriter(L"m_smallIcon", rec.Child()).SetString(L"status\\online.png");
  }
  return bag;
}

// A fake item binding that records its calls.
class FakeItemBinding : public ILVItemDataBinding {
 public:
  // Keeps plain pointers to the log and the name, so both must outlive the fake: its last Release
  // still writes to the log.
  explicit FakeItemBinding(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    // The count is kept in a local because delete this ends the members, and the log entry is
    // written before the delete for the same reason.
    const ULONG n = --refs;
    if (n == 0) {
      log_->push_back(std::string(name_) + " freed");
      delete this;
    }
    return n;
  }
  // Stores both pointers without following them, which lets DataBinding pass a source that is no
  // real object.
  LONG StartDataBind(ILVItemDataSourse* source, void* item) override {
    log_->push_back(std::string(name_) + " start");
    lastItem = item;
    lastSource = source;
    return 0;
  }
  LONG DestroyDataBind() override {
    log_->push_back(std::string(name_) + " destroy");
    return 0;
  }
  // Starts at 1 for the code that called new, which must release that reference once the row has
  // taken its own.
  ULONG refs = 1;
  void* lastItem = nullptr;
  ILVItemDataSourse* lastSource = nullptr;

 private:
  std::vector<std::string>* log_;
  const char* name_;
};

}  // namespace

TEST(SuperListItemExtData, FreshRecord) {
  ItemPtr row = MakeRow(L"r");
  // Starts at -1 so that a getter that writes nothing cannot pass for one that answers 0 or 4.
  int v = -1;
  Ext(row)->GetTradeStatus(&v);
  EXPECT_EQ(4, v);
  Ext(row)->GetTopStatus(&v);
  EXPECT_EQ(0, v);
  EXPECT_EQ(CString(L"contactlist\\nodifybk.png"), AsRow(row)->m_nameImageBackground);
  EXPECT_EQ(E_QZ_INVALIDARG, Ext(row)->GetGrayTextColor(nullptr));
  EXPECT_EQ(E_NOTIMPL, Ext(row)->NotImplemented1(0));
  EXPECT_EQ(E_NOTIMPL, Ext(row)->NotImplemented2(0, 0, 0, 0));
}

TEST(SuperListItemExtData, SettersAndGetters) {
  ItemPtr row = MakeRow(L"r");
  ISuperListItemDataExt* ext = Ext(row);
  TestRow* r = AsRow(row);
  ext->SetGrayTextColor(7);
  ext->SetDisplayName(L"Alice");
  ext->SetExtraText(L"extra");
  ext->SetStatusImagePath(CString(L"status\\busy.png"));
  ext->SetNameImage(CString(L"status\\away.png"), CString(L"Away"));
  ext->SetNameImageClickable(1);
  ext->SetTopStatus(1);
  ext->SetTradeStatus(2);
  ext->SetSpecialAttention(1);
  ext->SetAtMe(1);
  ext->SetUnreadCount(5);
  ext->SetEServiceInfo(L"Real", 3, 4, 5);
  RichSigntureInfo sig;
  sig.nKind = 1;
  sig.strSignature = L"hello";
  sig.listPairs.push_back({CString(L"k"), CString(L"v")});
  ext->SetRichSignatureInfo(sig);

  int v = 0;
  ext->GetGrayTextColor(&v);
  EXPECT_EQ(7, v);
  ext->GetTradeStatus(&v);
  EXPECT_EQ(2, v);
  ext->GetSpecialAttention(&v);
  EXPECT_EQ(1, v);
  ext->GetAtMe(&v);
  EXPECT_EQ(1, v);
  CComBSTR path;
  ext->GetStatusImagePath(&path);
  EXPECT_STREQ(L"status\\busy.png", path.m_str);
  CComBSTR name;
  ext->GetNameImagePath(&name);
  EXPECT_STREQ(L"status\\away.png", name.m_str);
  EXPECT_EQ(_bstr_t(L"Alice"), r->m_displayName);
  EXPECT_EQ(CString(L"Away"), r->m_nameImageTip);
  EXPECT_EQ(_bstr_t(L"Real"), r->m_realName);
  EXPECT_EQ(3, r->m_serviceCount);
  EXPECT_EQ(4, r->m_basicStatus);
  EXPECT_EQ(5, r->m_serviceStatus);
  EXPECT_EQ(CString(L"hello"), r->m_richSignature.strSignature);
  ASSERT_EQ(1u, r->m_richSignature.listPairs.size());

  // The portrait path is relative to the theme root, so the scope must be in place before
  // SetPortrait for the image to be found and held.
  ThemeScope theme;
  ext->SetPortrait(L"portrait\\contact_1.png", 0);
  CComBSTR portrait;
  ext->GetPortrait(&portrait, 0);
  EXPECT_STREQ(L"portrait\\contact_1.png", portrait.m_str);
  EXPECT_NE(nullptr, HeldImage(r->m_portrait));
}

// Runs the same bounds check over four indexed style settings. max is the last valid index, not a
// count: for colour it is 2, so 0 and 2 are accepted while -1, 3 and 1000 are refused. The font
// has no getter, so its get is left empty and the read checks are skipped.
TEST(SuperListItemExtData, StyleIndexBounds) {
  struct Case {
    const char* op;
    int max;
    std::function<HRESULT(ISuperListItemDataExt*, int, COLORREF*)> get;
    std::function<HRESULT(ISuperListItemDataExt*, int)> set;
  };
  const Case cases[] = {
      {"colour", 2, [](ISuperListItemDataExt* e, int i, COLORREF* c) { return e->GetColor(i, c); },
       [](ISuperListItemDataExt* e, int i) { return e->SetColor(i, 0x123456); }},
      {"text colour", 12, [](ISuperListItemDataExt* e, int i, COLORREF* c) { return e->GetTextColor(i, c); },
       [](ISuperListItemDataExt* e, int i) { return e->SetTextColor(i, 0x123456); }},
      {"font", 12, nullptr, [](ISuperListItemDataExt* e, int i) { return e->SetFont(i, L"Sans", -14, 700); }},
      {"state image", 3,
       [](ISuperListItemDataExt* e, int i, COLORREF* c) { return e->GetStateImage(i, c, nullptr, nullptr, nullptr, nullptr); },
       [](ISuperListItemDataExt* e, int i) { return e->SetStateImage(i, 0x123456, L"", nullptr, nullptr, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    for (int index : {-1, c.max + 1, 1000}) {
      SCOPED_TRACE(index);
      ItemPtr row = MakeRow(L"r");
      if (c.get) {
        // Starts at a value that is neither 0 nor the one written, so the check below proves that
        // a refused read still sets its out value to 0.
        COLORREF out = 0xABCDEF;
        EXPECT_EQ(E_QZ_INVALIDARG, c.get(Ext(row), index, &out));
        EXPECT_EQ(0u, out);
      }
      EXPECT_EQ(E_QZ_INVALIDARG, c.set(Ext(row), index));
      // The index has to be checked before the private table is made, or a bad call would cut the
      // row off from later changes to the shared table.
      EXPECT_EQ(nullptr, AsRow(row)->m_privateStyle) << "a refused write makes no copy";
    }
    for (int index : {0, c.max}) {
      // A new row for each index, so the write is the first on that row and has to make the
      // private copy itself.
      ItemPtr row = MakeRow(L"r");
      EXPECT_EQ(S_OK, c.set(Ext(row), index));
      if (c.get) {
        COLORREF out = 0;
        EXPECT_EQ(S_OK, c.get(Ext(row), index, &out));
        EXPECT_EQ(0x123456u, out);
      }
    }
  }
  ItemPtr row = MakeRow(L"r");
  EXPECT_EQ(E_QZ_INVALIDARG, Ext(row)->GetColor(0, nullptr));
}

TEST(SuperListItemExtData, CopyOnWrite) {
  // A reference to the table that other rows of the class use too, so the entry changed here is
  // saved first and put back below.
  SuperListItemStyleTable& shared = GetStaticStyleTable(StyleTableClass::SuperListItem);
  const COLORREF saved = shared.m_colors[1];
  const COLORREF saved0 = shared.m_colors[0];
  shared.m_colors[1] = 0x111111;
  ItemPtr first = MakeRow(L"a");
  ItemPtr second = MakeRow(L"b");
  EXPECT_EQ(&shared, Ext(first)->GetStyleTable());
  // The first write gives this row a table of its own; the second row goes on reading 0x111111
  // from the shared one.
  Ext(first)->SetColor(1, 0x222222);
  EXPECT_NE(&shared, Ext(first)->GetStyleTable());
  COLORREF c = 0;
  Ext(second)->GetColor(1, &c);
  EXPECT_EQ(0x111111u, c);
  // Changed after the copy was made: the first row must keep its 0x222222 and not follow the
  // shared table any more.
  shared.m_colors[1] = 0x333333;
  Ext(first)->GetColor(1, &c);
  EXPECT_EQ(0x222222u, c);
  // Entry 0 was never set on the row, so finding the shared value there shows that the whole table
  // was copied, not just the entry written.
  EXPECT_EQ(saved0, Ext(first)->GetStyleTable()->m_colors[0]) << "the copy starts from the class table";
  shared.m_colors[1] = saved;

  // SetStateImage touches only that record's colour, main image and mode.
  ItemPtr third = MakeRow(L"c");
  Ext(third)->SetStateImage(2, 0x0000FF, L"contactlistview\\item_selected.png", nullptr, nullptr, 3);
  COLORREF color = 0;
  int mode = 0;
  CComBSTR mainPath, left;
  // Outs the caller does not want may be null and are skipped, as for the fourth image path here.
  Ext(third)->GetStateImage(2, &color, &mainPath, &left, nullptr, &mode);
  EXPECT_EQ(0x0000FFu, color);
  EXPECT_EQ(3, mode);
  EXPECT_STREQ(L"contactlistview\\item_selected.png", mainPath.m_str);
  // An image that was never set reads back as an empty string, not as null; EXPECT_STREQ tells the
  // two apart.
  EXPECT_STREQ(L"", left.m_str);
  // Record 1 lies in the same private table as the record 2 just written, and must still match the
  // shared one.
  Ext(third)->GetStateImage(1, &color, nullptr, nullptr, nullptr, &mode);
  EXPECT_EQ(shared.m_stateImages[1].m_backColor, color);
}

TEST(SuperListItemExtData, NotifyIconLists) {
  ItemPtr row = MakeRow(L"r");
  TestRow* r = AsRow(row);
  // Types 0, 1 and 2 go to the first, second and third list. Type 5 belongs to none of them, so
  // icon 13 is dropped and four records leave one icon in each list.
  IXParamPtr bag = IconBag({{10, 0}, {11, 1}, {12, 2}, {13, 5}});
  ASSERT_EQ(S_OK, Ext(row)->SetContactNTYInfo(bag));
  ASSERT_EQ(1u, r->m_notifyIcons1.size());
  ASSERT_EQ(1u, r->m_notifyIcons2.size());
  ASSERT_EQ(1u, r->m_notifyIcons3.size());
  EXPECT_EQ(10, r->m_notifyIcons1[0].m_name);
  EXPECT_EQ(11, r->m_notifyIcons2[0].m_name);
  EXPECT_EQ(CString(L"tip"), r->m_notifyIcons2[0].m_iconTip);
  EXPECT_EQ(1, r->m_notifyIcons2[0].m_isButton);

  Ext(row)->SetNewGroupHyperLink(L"link");
  Ext(row)->SetNotifyIconsVisible(TRUE);
  EXPECT_EQ(CString(L"link"), r->m_notifyIcons3[0].m_newGroupHyperLink);
  EXPECT_EQ(TRUE, r->m_notifyIcons3[0].m_bVisible);

  // A null info clears the first two lists and keeps the third.
  Ext(row)->SetContactNTYInfo(nullptr);
  EXPECT_TRUE(r->m_notifyIcons1.empty());
  EXPECT_TRUE(r->m_notifyIcons2.empty());
  EXPECT_EQ(1u, r->m_notifyIcons3.size());

  // The list form never touches the third list.
  CContactNtyIcons icons;
  // One icon goes to the first list and two to the second. The type 2 icon is left out, so the
  // third list still holds icon 12 from the bag.
  for (int t : {0, 1, 2, 1}) {
    ContactNtyIconInfo info;
    info.m_iconType = t;
    icons.push_back(info);
  }
  Ext(row)->SetNotifyIconLists(&icons);
  EXPECT_EQ(1u, r->m_notifyIcons1.size());
  EXPECT_EQ(2u, r->m_notifyIcons2.size());
  EXPECT_EQ(1u, r->m_notifyIcons3.size());
  EXPECT_EQ(12, r->m_notifyIcons3[0].m_name);

  // Something that is not a bag: refused, nothing changed.
  ItemPtr notBag = MakeRow(L"x");
  EXPECT_EQ(E_POINTER, Ext(row)->SetContactNTYInfo(static_cast<IUnknown*>(notBag.p)));
  EXPECT_EQ(2u, r->m_notifyIcons2.size());
}

TEST(SuperListItemExtData, NotifyIconHitTest) {
  // Children are placed below their parent's bottom edge, so the row's top of 20 becomes 20 + 30 =
  // 50 in the list, while its left stays 10 because the group starts at 0.
  ItemPtr group = MakeRow(L"g", {0, 0, 200, 30});
  ItemPtr row = MakeRow(L"r", {10, 20, 210, 44});
  group->AddChild(row);
  TestRow* r = AsRow(row);
  ContactNtyIconInfo first, second;
  first.m_name = 1;
  second.m_name = 2;
  second.m_isButton = 1;
  r->m_notifyIcons1.push_back(first);
  r->m_notifyIcons2.push_back(second);
  // Drawn rectangles are in the row's own space (its parent's); a copy
  // starts without one, so they are set in place.
  r->m_notifyIcons1[0].m_rcDraw = RECT{100, 22, 116, 38};
  // Both icons get the same rectangle, so nothing but the order of the search decides which one is
  // hit.
  r->m_notifyIcons2[0].m_rcDraw = RECT{100, 22, 116, 38};

  // Item coordinates: (95, 5) is (105, 25) in the row's own space.
  const ContactNtyIconInfo* hit = r->FindNotifyIconAt(row, POINT{95, 5});
  ASSERT_NE(nullptr, hit);
  EXPECT_EQ(2, hit->m_name) << "the second list is searched first";
  EXPECT_EQ(nullptr, r->FindNotifyIconAt(row, POINT{0, 0}));

  // List coordinates: the row's origin is (10, 20 + 30).
  TOOLINFOW info{};
  const ContactNtyIconInfo* record = nullptr;
  // Returns 0 for a hit and 1 for a miss. The point is (105, 55); less the group's 30 it is (105,
  // 25), inside the icons. A miss also sets the record to null.
  EXPECT_EQ(0, r->HitTestNotifyIcon(row, 10 + 95, 50 + 5, &info, &record));
  EXPECT_EQ(2, record->m_name);
  // The drawn rectangle is moved to list coordinates by the group's bottom: 22 + 30 = 52 and 38 +
  // 30 = 68.
  EXPECT_EQ((RECT{100, 52, 116, 68}), info.rect);
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  EXPECT_EQ(1, r->HitTestNotifyIcon(row, 0, 0, &info, &record));
  EXPECT_EQ(nullptr, record);

  EXPECT_EQ(1, r->SetNotifyButtonCursor(row, POINT{95, 5}));
  // With the second list empty, the same point falls on the first icon, which is still hit but
  // must not change the cursor.
  r->m_notifyIcons2.clear();
  EXPECT_EQ(0, r->SetNotifyButtonCursor(row, POINT{95, 5})) << "the first list's icon is no button";
}

TEST(SuperListItemExtData, DataBinding) {
  std::vector<std::string> log;
  auto* a = new FakeItemBinding(&log, "a");
  auto* b = new FakeItemBinding(&log, "b");
  {
    ItemPtr row = MakeRow(L"r");
    ISuperListItemDataExt* ext = Ext(row);
    // A made-up address that serves just to be compared; it must not be followed.
    auto* source = reinterpret_cast<ILVItemDataSourse*>(0x10);
    ext->SetDataBinding(a, source);
    // The binding is handed the data interface's pointer, which need not equal the row's main
    // pointer. As lastItem is a void pointer, whoever reads it has to cast back to that same
    // interface.
    EXPECT_EQ(static_cast<void*>(ext), a->lastItem);
    EXPECT_EQ(source, a->lastSource);
    a->Release();  // the row owns it now
    // Setting the binding already held, when only the row holds it: not
    // freed on the way.
    ext->SetDataBinding(a, source);
    // The log covers both calls. With no "a freed" between destroy and start, the row must have
    // secured the new reference before giving up the old one, though the two are the same object.
    EXPECT_EQ((std::vector<std::string>{"a start", "a destroy", "a start"}), log);
    ILVItemDataBinding* got = nullptr;
    ext->GetDataBinding(&got);
    EXPECT_EQ(a, got);
    // GetDataBinding adds a reference for the caller; without this release a would never reach "a
    // freed" below.
    got->Release();
    log.clear();
    ext->SetDataBinding(b, source);
    b->Release();
    // The old binding is destroyed and freed before the new one starts, so two bindings are never
    // active on the row at once.
    EXPECT_EQ((std::vector<std::string>{"a destroy", "a freed", "b start"}), log);
    log.clear();
    ext->SetDataBinding(nullptr, source);  // detaches; nothing started
    EXPECT_EQ((std::vector<std::string>{"b destroy", "b freed"}), log);
    ext->GetDataBinding(&got);
    EXPECT_EQ(nullptr, got);
    auto* c = new FakeItemBinding(&log, "c");
    ext->SetDataBinding(c, source);
    c->Release();
    // Cleared last in the block, so what the log holds after the brace comes from the row's end
    // alone.
    log.clear();
  }
  // The row's end unbinds and frees its binding.
  EXPECT_EQ((std::vector<std::string>{"c destroy", "c freed"}), log);
}

TEST(SuperListItemStyleTable, StateRecordChoice) {
  // Pairs of state bits and the record they select. Bit 8 wins over 2, and 2 over 1: state 3 (1 +
  // 2) gives record 2 and 11 (8 + 2 + 1) gives record 3. Bits without a record, such as 4 and
  // 0x40, fall back to 0.
  const std::pair<UINT, int> cases[] = {{0, 0},  {1, 1},  {2, 2},  {3, 2},  {8, 3},
                                        {9, 3}, {10, 3}, {11, 3}, {4, 0}, {0x40, 0}};
  for (auto [state, record] : cases) EXPECT_EQ(record, SuperListItemStyleTable::StateRecordIndex(state)) << state;
}

TEST(SuperListItemStyleTable, DefaultsAndClone) {
  SuperListItemStyleTable table;
  for (COLORREF c : table.m_colors) EXPECT_EQ(0u, c);
  for (COLORREF c : table.m_textColors) EXPECT_EQ(0u, c);
  for (const ItemStateImageRecord& r : table.m_stateImages) {
    EXPECT_EQ(0xFFFFFFu, r.m_backColor);
    EXPECT_FALSE(r.m_main.m_loaded);
  }
  ThemeScope theme;
  table.m_textColors[12] = 0x445566;
  table.m_fonts[2].SetXFont(L"Sans", -15, TRUE, FALSE, FALSE, FALSE);
  table.m_stateImages[3].m_backColor = 0x010203;
  table.m_stateImages[3].m_imageMode = 2;
  LoadHeldImage(table.m_stateImages[3].m_main, L"contactlistview\\item_drophilited.png", TRUE, TRUE, 1);
  auto copy = table.Clone();
  EXPECT_EQ(0x445566u, copy->m_textColors[12]);
  EXPECT_EQ(-15, copy->m_fonts[2].GetSize());
  EXPECT_TRUE(copy->m_fonts[2].IsBold());
  const ItemStateImageRecord& r = copy->m_stateImages[3];
  EXPECT_EQ(0x010203u, r.m_backColor);
  EXPECT_EQ(2, r.m_imageMode);
  EXPECT_TRUE(r.m_main.m_loaded);
  ASSERT_NE(nullptr, r.m_main.Get());
  // The clone has to load or hold the image by itself, so that neither table depends on the
  // other's life; the file name checked below is still the same.
  EXPECT_NE(table.m_stateImages[3].m_main.Get(), r.m_main.Get()) << "a holder of its own";
  EXPECT_TRUE(r.m_main->IsColorized());
  EXPECT_STREQ(table.m_stateImages[3].m_main->GetImageFile2(), r.m_main->GetImageFile2());
  EXPECT_NE(nullptr, HeldImage(r.m_main));
  EXPECT_FALSE(r.m_left.m_loaded);
}

// The cache lives as long as the process and keeps every path another test
// looked up (the rows' close mark among them). The lookups here go to a
// theme folder of this test's own, under paths no other lookup in this
// process has used (a fresh folder per run, for --gtest_repeat), so the
// first lookup of each is truly the first.
TEST(SkinImageCache, OneLoadPerPathAndMissingImagesStayMissing) {
  namespace fs = std::filesystem;
  static int run = 0;
  const std::string folder = "run" + std::to_string(++run);
  // The members are set in order before the constructor body runs, so previous is read before the
  // root changes. The process id in the folder name keeps test processes running side by side
  // apart.
  struct OwnTheme {
    fs::path root = fs::temp_directory_path() / ("qz_skin_cache_" + std::to_string(::getpid()));
    CString previous = qz::ui::GetThemeRoot();
    OwnTheme() { qz::ui::SetThemeRoot(qz::Utf8ToWide(root.string()).c_str()); }
    ~OwnTheme() {
      qz::ui::SetThemeRoot(previous);
      // The error code form does not throw when the removal fails, which matters in a destructor.
      std::error_code ec;
      fs::remove_all(root, ec);
    }
  } theme;
  fs::create_directories(theme.root / folder);
  fs::copy_file(fs::path(QZ_BINARY_DIR) / "theme" / "EService" / "close.png", theme.root / folder / "close.png");
  const std::wstring path = qz::Utf8ToWide(folder) + L"\\close.png";
  const std::wstring missing = qz::Utf8ToWide(folder) + L"\\no\\such\\image.png";

  // The load counter runs for the whole process, so the test looks at differences and not at
  // absolute values.
  const uint64_t before = qz::ui::GetImageLoadCount();
  xImage* first = GetSkinImage(path.c_str(), FALSE);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(before + 1, qz::ui::GetImageLoadCount());
  EXPECT_EQ(first, GetSkinImage(path.c_str(), TRUE)) << "keyed by path alone";
  EXPECT_EQ(before + 1, qz::ui::GetImageLoadCount());
  EXPECT_EQ(13, first->GetWidth());

  const size_t held = SkinImageCache::Instance().GetCount();
  EXPECT_EQ(nullptr, GetSkinImage(missing.c_str(), FALSE));
  // Read after the first miss, so the test does not settle whether a failed attempt counts as a
  // load; it asks that the second lookup add nothing.
  const uint64_t afterMissing = qz::ui::GetImageLoadCount();
  EXPECT_EQ(nullptr, GetSkinImage(missing.c_str(), FALSE));
  EXPECT_EQ(afterMissing, qz::ui::GetImageLoadCount()) << "not tried again";
  // The missing path takes an entry as well, which is how the second lookup can be answered
  // without trying the file again.
  EXPECT_EQ(held + 1, SkinImageCache::Instance().GetCount());
  EXPECT_EQ(nullptr, GetSkinImage(nullptr, FALSE));
  EXPECT_EQ(nullptr, GetSkinImage(L"", FALSE));
}
