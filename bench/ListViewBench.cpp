// The list view at 1k / 10k / 100k rows: inserting, sorting, laying out,
// repositioning one changed row, painting a 300x600 viewport, scrolling a
// page and hit testing. The rows are the library's own: one-line contact
// rows flat, in groups of 100 under group headers, and all under one
// header; and two-line contact rows in groups of 100. Every contact has a
// name, a signature, its own portrait and a status image, with the theme's
// contact-list configuration loaded. The customer-service accept, tribe
// and colleague rows (each with its bag) are painted and hit-tested too;
// tribe rows under tribe headers, one-line tribe members and a history
// tree are painted (counting the pictures each screen decodes), hit-tested
// and hovered (the pointer moving down a screen).
// Painting, scrolling and hit testing should cost the same at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "draw/XDC.h"
#include "host/StandInHost.h"
#include "items/ContactListConfig.h"
#include "items/ItemFactory.h"
#include "listview/GroupItem.h"
#include "listview/SuperListItemDataExt.h"
#include "listview/SuperListView.h"
#include "support/BenchMain.h"
#include "ui/ResImageObject.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/ComPtr.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

constexpr LONG kViewWidth = 300;
constexpr LONG kViewHeight = 600;
constexpr int kGroupSize = 100;
constexpr int kPortraits = 6;  // the theme's contact portraits

enum class Grouping { Flat, Groups, OneGroup };

struct Shape {
  int subType;  // of contact type 1: one-line or two-line rows
  Grouping grouping;
  int type = SLIT_CONTACT;  // the leaves' item type; kHistoryLeaf: history contacts
  int groupType = -1;       // the headers' item type; -1: plain group headers; kHistoryGroup: date groups
};

// The history rows have no type numbers: they are made by their exports.
constexpr int kHistoryLeaf = -100;
constexpr int kHistoryGroup = -101;

// The running stand-in host (tribe portraits are its answers).
qz::host::StandInHost* g_host = nullptr;

using ItemPtr = CComPtr<ISuperListItem>;

const wchar_t* const kStatus[] = {L"online", L"busy", L"away", L"offline", L"invisible", L"mobile"};

// A contact as the binding fills one: display name, signature, portrait
// (each row loads its own) and status image.
ItemPtr MakeContact(int subType, int index, ULONGLONG key, int type = SLIT_CONTACT) {
  ItemPtr row;
  row.Attach(type == kHistoryLeaf ? CreateHisContactItem() : CreateContactListViewItem(type, subType));
  if (!row) return row;
  const std::wstring name = (type == SLIT_TRIBE ? L"tribe" : L"contact ") + std::to_wstring(index);
  row->SetItemName(name.c_str());
  row->SetIntegerParam(key);
  // Tribe rows ask the host for their portraits at every measure and paint.
  if (type == SLIT_TRIBE && g_host) {
    g_host->Model().AddTribe(name.c_str(), {});
    g_host->Model().SetTribePortrait(name.c_str(),
                                     (L"portrait\\contact_" + std::to_wstring(index % kPortraits + 1) + L".png").c_str());
  }
  CComPtr<ISuperListItemDataExt> data;
  void* found = nullptr;
  if (SUCCEEDED(row->QueryInterface(IID_QzContactItem, &found)) && found) {
    data.Attach(static_cast<ISuperListItemDataExt*>(found));
    const bool big = subType == SLIST_BIG;
    const std::wstring portrait = L"portrait\\contact_" + std::to_wstring(index % kPortraits + 1) +
                                  (big ? L".png" : L"_small.png");
    const std::wstring status = std::wstring(L"status\\") + kStatus[index % std::size(kStatus)] +
                                (big ? L"_badge.png" : L".png");
    data->SetDisplayName((L"Contact number " + std::to_wstring(index)).c_str());
    RichSigntureInfo sig;
    sig.strSignature = index % 3 == 0 ? L"" : L"out for lunch, back at two";
    data->SetRichSignatureInfo(sig);
    data->SetPortrait(portrait.c_str(), 0);
    data->SetStatusImagePath(CString(status.c_str()));
    // The customer-service rows read their bag at every paint, as the host
    // fills it.
    if (type != SLIT_CONTACT && type != SLIT_TRIBE) {
      IXParam* bag = nullptr;
      CreateXParam(&bag);
      bag->SetValue(L"isunread", _variant_t(index % 5 == 0));
      bag->SetValue(L"sorttype", _variant_t(2L));
      bag->SetValue(L"showtext", _variant_t(L"3m"));
      bag->SetValue(L"isuntreated", _variant_t(index % 7 == 0));
      bag->SetValue(L"curservicecount", _variant_t(static_cast<long>(index % 120)));
      bag->SetValue(L"basicstatus", _variant_t(1L));
      row->SetXParam(bag);
      bag->Release();
      data->SetUnreadCount(index % 150);
      data->SetEServiceInfo(L"staff", index % 120, 1, index % 2);
      if (index % 4 == 0) data->SetDisplayName((L"shop:agent " + std::to_wstring(index)).c_str());
    }
  }
  return row;
}

// A header made by the factory (the customer-service group header).
ItemPtr MakeTypedGroup(int type, int index) {
  ItemPtr group;
  group.Attach(type == kHistoryGroup ? CreateHisDateGroupItem() : CreateContactListViewItem(type, 0));
  if (!group) return group;
  const std::wstring name = L"group " + std::to_wstring(index);
  group->SetItemName(name.c_str());
  group->SetIntegerParam(static_cast<ULONGLONG>(index));
  return group;
}

ItemPtr MakeGroup(int index) {
  auto* group = new CGroupItem;
  group->InternalAddRef();
  const std::wstring name = L"group " + std::to_wstring(index);
  group->SetItemName(name.c_str());
  const RECT r{0, 0, kViewWidth, CGroupItem::kRowHeight};
  group->SetRect(&r);
  group->SetIntegerParam(static_cast<ULONGLONG>(index));
  ItemPtr p;
  p.Attach(static_cast<ISuperListItem*>(group));
  return p;
}

ULONGLONG Key(ISuperListItem* item) {
  ULONGLONG v = 0;
  item->GetIntegerParam(&v);
  return v;
}

// Ascending by the integer parameter.
class ByKey : public ISuperListItemCompare {
 public:
  HRESULT Compare(ISuperListItem* a, ISuperListItem* b, ULONGLONG, BOOL* aFirst) override {
    *aFirst = Key(a) < Key(b) ? TRUE : FALSE;
    return S_OK;
  }
};

// The rows of one shape, made ahead so that inserting times only the view.
struct Rows {
  std::vector<ItemPtr> groups;  // empty when flat
  std::vector<ItemPtr> leaves;

  Rows(int n, Shape shape, std::mt19937& rng) {
    leaves.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) leaves.push_back(MakeContact(shape.subType, i, rng(), shape.type));
    const int groupCount = shape.grouping == Grouping::Flat       ? 0
                           : shape.grouping == Grouping::OneGroup ? 1
                                                                  : (n + kGroupSize - 1) / kGroupSize;
    for (int g = 0; g < groupCount; ++g) {
      groups.push_back(shape.groupType < 0 ? MakeGroup(g) : MakeTypedGroup(shape.groupType, g));
      groups.back()->Expand();
    }
  }
  // The group row `i` belongs under (null when flat).
  ISuperListItem* ParentOf(size_t i) const {
    if (groups.empty()) return nullptr;
    return groups.size() == 1 ? groups[0].p : groups[i / kGroupSize].p;
  }
};

// A headless 300x600 list view with no parent component.
class View {
 public:
  View() {
    view_ = new CSuperListView;
    view_->InternalSetClass(L"QzUI.SuperListView");
    view_->InternalAddRef();
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(100L));
    bag->SetValue(L"Top", _variant_t(50L));
    bag->SetValue(L"Width", _variant_t(kViewWidth));
    bag->SetValue(L"Height", _variant_t(kViewHeight));
    bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    if (FAILED(view_->CreateComponent(bag))) std::fprintf(stderr, "listview_bench: the view was not created\n");
    bag->Release();
  }
  ~View() {
    view_->DestroyComponent();
    view_->Release();
  }
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  CSuperListView* operator->() const { return view_; }
  CSuperListView* get() const { return view_; }

  void Fill(const Rows& rows) {
    for (const ItemPtr& g : rows.groups) view_->AddItem(nullptr, g);
    for (size_t i = 0; i < rows.leaves.size(); ++i) view_->AddItem(rows.ParentOf(i), rows.leaves[i]);
  }
  // Scrolls to the middle of the content.
  void ToMiddle() {
    view_->RecalcLayout(1);
    view_->SetScrollPos((view_->GetContentHeight() - view_->GetPageHeight()) / 2, false);
  }

 private:
  CSuperListView* view_ = nullptr;
};

int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The rows are made once (each loads its portrait, which is the host's
// cost, not the view's) and inserted again after every removal.
void Insert(benchmark::State& state, Shape shape) {
  std::mt19937 rng(1);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  for (auto _ : state) {
    view.Fill(rows);
    state.PauseTiming();
    view->RemoveAllItem();
    for (const ItemPtr& g : rows.groups) g->RemoveAllChildren();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

void Sort(benchmark::State& state, Shape shape) {
  std::mt19937 rng(2);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  ByKey cmp;
  for (auto _ : state) {
    state.PauseTiming();
    for (const ItemPtr& row : rows.leaves) row->SetIntegerParam(rng());
    state.ResumeTiming();
    view->SortItems(&cmp, nullptr, 0, true, false);
  }
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

void Layout(benchmark::State& state, Shape shape) {
  std::mt19937 rng(3);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  for (auto _ : state) view->RecalcLayout(1);
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

// One row's key changes and the row moves to its sorted place.
void Reposition(benchmark::State& state, Shape shape) {
  std::mt19937 rng(4);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  ByKey cmp;
  view->SortItems(&cmp, nullptr, 0, true, true);
  std::uniform_int_distribution<size_t> pick(0, rows.leaves.size() - 1);
  for (auto _ : state) {
    state.PauseTiming();
    ISuperListItem* row = rows.leaves[pick(rng)];
    row->SetIntegerParam(rng());
    ISuperListItem* parent = nullptr;
    row->GetParent(FALSE, &parent);
    state.ResumeTiming();
    view->AdjustChildItemPosition(&cmp, parent, row, 0);
  }
}

void Paint(benchmark::State& state, Shape shape) {
  std::mt19937 rng(5);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  view.ToMiddle();
  xDC dc(kViewWidth, kViewHeight);
  const RECT client{0, 0, kViewWidth, kViewHeight};
  for (auto _ : state) view->UIDrawClient(nullptr, &client, &dc);
}

// A page down then a page up, refreshing the hover row each time.
void ScrollPage(benchmark::State& state, Shape shape) {
  std::mt19937 rng(6);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  view.ToMiddle();
  for (auto _ : state) {
    view->ScrollBy(false, kViewHeight, true);
    view->ScrollBy(true, kViewHeight, true);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

void HitTest(benchmark::State& state, Shape shape) {
  std::mt19937 rng(7);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  view.ToMiddle();
  const POINT points[] = {{20, 5}, {150, 300}, {280, 590}};
  for (auto _ : state) {
    for (const POINT& p : points) benchmark::DoNotOptimize(view->HitTest(p, false));
  }
  state.SetItemsProcessed(state.iterations() * 3);
}

// The pointer moves down a screen of rows: the rows' mouse handling and
// the tooltip's hit test run at every step.
void Hover(benchmark::State& state, Shape shape) {
  std::mt19937 rng(9);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  view.ToMiddle();
  HWND hwnd = view->GetHWND();
  for (auto _ : state) {
    for (LONG y = 5; y < kViewHeight; y += 20) ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, y));
  }
  state.SetItemsProcessed(state.iterations() * (kViewHeight / 20));
}

// A screen painted, and the pictures it decodes.
void PaintCountingImages(benchmark::State& state, Shape shape) {
  std::mt19937 rng(10);
  Rows rows(RowsOf(state), shape, rng);
  View view;
  view.Fill(rows);
  view.ToMiddle();
  xDC dc(kViewWidth, kViewHeight);
  const RECT client{0, 0, kViewWidth, kViewHeight};
  const uint64_t before = qz::ui::GetImageLoadCount();
  for (auto _ : state) view->UIDrawClient(nullptr, &client, &dc);
  state.counters["images_per_screen"] =
      static_cast<double>(qz::ui::GetImageLoadCount() - before) / static_cast<double>(state.iterations());
}

using Fn = void (*)(benchmark::State&, Shape);

// Every operation on every shape ("Op/shape"), over the row-count ladder.
template <typename Ops, typename Shapes>
void RegisterEach(const Ops& ops, const Shapes& shapes) {
  for (const auto& [opName, fn] : ops) {
    for (const auto& [shapeName, shape] : shapes) {
      const std::string name = std::string(opName) + "/" + shapeName;
      qz::bench::Ladder(benchmark::RegisterBenchmark(name.c_str(), fn, shape), {1000, 10000, 100000},
                        benchmark::kMicrosecond);
    }
  }
}

void Register() {
  const std::pair<const char*, Fn> ops[] = {{"Insert", Insert}, {"Sort", Sort},   {"Layout", Layout},
                                             {"Reposition", Reposition}, {"Paint", Paint}, {"ScrollPage", ScrollPage},
                                             {"HitTest", HitTest}};
  const std::pair<const char*, Shape> shapes[] = {{"tree_flat", {SLIST_NORMAL, Grouping::Flat}},
                                                 {"tree_groups", {SLIST_NORMAL, Grouping::Groups}},
                                                 {"tree_onegroup", {SLIST_NORMAL, Grouping::OneGroup}},
                                                 {"big_groups", {SLIST_BIG, Grouping::Groups}}};
  RegisterEach(ops, shapes);
  // The customer-service rows: a screen of them must cost the same to
  // paint and hit-test at every size.
  const std::pair<const char*, Shape> serviceShapes[] = {
      {"accept_flat", {0, Grouping::Flat, SLIT_ESERVICE_ACCEPT}},
      {"tribe_flat", {0, Grouping::Flat, SLIT_ESERVICE_ACCEPT_TRIBE}},
      {"colleague_groups", {0, Grouping::Groups, SLIT_ESERVICE_MYGROUP, SLIT_ESERVICE_MYGROUP_GROUP}}};
  const std::pair<const char*, Fn> serviceOps[] = {{"Paint", Paint}, {"HitTest", HitTest}};
  RegisterEach(serviceOps, serviceShapes);
  // Tribe rows under tribe headers, one-line tribe members and a history
  // tree: paint (with the pictures decoded per screen), hit test and hover.
  const std::pair<const char*, Shape> familyShapes[] = {
      {"tribe_groups", {0, Grouping::Groups, SLIT_TRIBE, SLIT_TRIBE_GROUP}},
      {"members_flat", {0, Grouping::Flat, SLIT_TRIBE_MEMBER}},
      {"history_groups", {0, Grouping::Groups, kHistoryLeaf, kHistoryGroup}}};
  const std::pair<const char*, Fn> familyOps[] = {{"Paint", PaintCountingImages}, {"HitTest", HitTest}, {"Hover", Hover}};
  RegisterEach(familyOps, familyShapes);
}

// ---- single shots for the peer harness (memory, pictures) ----
// A shape by name: "tree_" or "big_" rows, "flat", "groups" or "onegroup".
bool ShapeByName(const std::string& name, Shape& out) {
  const size_t cut = name.find('_');
  if (cut == std::string::npos) return false;
  const std::string rows = name.substr(0, cut), grouping = name.substr(cut + 1);
  if (rows != "tree" && rows != "big") return false;
  out.subType = rows == "big" ? SLIST_BIG : SLIST_NORMAL;
  if (grouping == "flat") {
    out.grouping = Grouping::Flat;
  } else if (grouping == "groups") {
    out.grouping = Grouping::Groups;
  } else if (grouping == "onegroup") {
    out.grouping = Grouping::OneGroup;
  } else {
    return false;
  }
  return true;
}

bool Shot(const qz::bench::ShotRequest& request) {
  Shape shape{};
  if (!ShapeByName(request.shape, shape)) return false;
  std::mt19937 rng(8);
  Rows rows(request.rows, shape, rng);
  View view;
  view.Fill(rows);
  view.ToMiddle();
  xDC dc(kViewWidth, kViewHeight);
  const RECT client{0, 0, kViewWidth, kViewHeight};
  view->UIDrawClient(nullptr, &client, &dc);
  if (!request.file.empty()) {
    cairo_surface_flush(dc.GetSurface());
    if (cairo_surface_write_to_png(dc.GetSurface(), request.file.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "listview_bench: could not write %s\n", request.file.c_str());
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const qz::bench::ShotRequest shot = qz::bench::ParseShot(argc, argv);
  if (const int rc = qz::bench::StartShotOrBenchmarks(shot, &argc, argv); rc >= 0) return rc;
  // Headless windows on the manual clock, the caller as the GUI thread.
  return qz::bench::WithStandInHost("listview_bench", [&](qz::host::StandInHost& host) {
    // Without the generated images every row would draw without its
    // pictures and the figures would flatter the rows.
    std::error_code ec;
    const std::filesystem::path portrait =
        std::filesystem::path(qz::WideToUtf8(host.ThemeFolder())) / "portrait" / "contact_1.png";
    if (!std::filesystem::is_regular_file(portrait, ec)) {
      std::fprintf(stderr, "listview_bench: no generated theme at %s (build the qz_theme target)\n",
                   portrait.parent_path().parent_path().c_str());
      return 1;
    }
    g_host = &host;
    if (FAILED(LoadContactListConfig(0))) {
      std::fprintf(stderr, "listview_bench: the theme's contact-list configuration did not load\n");
      return 1;
    }
    return qz::bench::RunShotOrBenchmarks(shot, Shot, Register);
  });
}
