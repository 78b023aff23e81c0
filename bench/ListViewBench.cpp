// The list view at 1k / 10k / 100k rows: inserting, sorting, laying out,
// repositioning one changed row, painting a 300x600 viewport, scrolling a
// page and hit testing. Rows come in three shapes: flat, in groups of 100
// under group rows, and all under one group. Painting, scrolling and hit
// testing should cost the same at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "host/StandInHost.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListView.h"
#include "ui/ResFontHelper.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/ComPtr.h"
#include "win/UserTesting.h"

namespace {

constexpr LONG kViewWidth = 300;
constexpr LONG kViewHeight = 600;
constexpr LONG kRowHeight = 24;
constexpr LONG kGroupHeight = 20;
constexpr int kGroupSize = 100;

enum class Shape { Flat, Groups, OneGroup };

// A contact-like row: a band by state, a bottom rule and its name.
class BenchRow : public CSuperListItemBaseImpl<BenchRow> {
 public:
  explicit BenchRow(bool group) : m_group(group) { m_font.SetXFont(nullptr, -12, FALSE, FALSE, FALSE, FALSE); }

  HRESULT HasChildren(BOOL* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_group ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT Draw(IUIComponent*, xDC* dc, const RECT*) override {
    if (!dc) return E_QZ_INVALIDARG;
    xGraphics g(dc);
    const xRect r(m_rect);
    ARGB fill = m_group ? 0xFFE4E9EEu : 0xFFFFFFFFu;
    if (m_state & SLIS_SELECTED) fill = 0xFF3A78C8u;
    g.FillRectangle(xBrushSolid(fill), r);
    g.DrawLine(xPen(0xFFD0D6DCu, 1.0f), r.left, r.bottom - 1, r.right, r.bottom - 1);
    xStringFormat line;
    line.nLineAlign = XStringAlignmentCenter;
    line.nTrimming = XStringTrimmingEllipsisCharacter;
    line.nFormatFlags = XStringFormatFlagsNoWrap;
    g.DrawString(m_name.m_str ? m_name.m_str : L"", -1, m_font.GetXFont(), xRect(r.left + 10, r.top, r.right - 8, r.bottom),
                 line, xBrushSolid(0xFF202830u));
    return S_OK;
  }
  HRESULT DrawGDI(IUIComponent*, HDC, const RECT*) override { return S_OK; }

 private:
  bool m_group;
  CResFontHelper m_font;
};

using ItemPtr = CComPtr<ISuperListItem>;

ItemPtr MakeRow(const std::wstring& name, LONG height, bool group, ULONGLONG key) {
  auto* row = new BenchRow(group);
  row->InternalAddRef();
  row->SetItemName(name.c_str());
  const RECT r{0, 0, 100, height};
  row->SetRect(&r);
  row->SetIntegerParam(key);
  ItemPtr p;
  p.Attach(static_cast<ISuperListItem*>(row));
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
    for (int i = 0; i < n; ++i) leaves.push_back(MakeRow(L"contact " + std::to_wstring(i), kRowHeight, false, rng()));
    const int groupCount = shape == Shape::Flat ? 0 : shape == Shape::OneGroup ? 1 : (n + kGroupSize - 1) / kGroupSize;
    for (int g = 0; g < groupCount; ++g) {
      groups.push_back(MakeRow(L"group " + std::to_wstring(g), kGroupHeight, true, static_cast<ULONGLONG>(g)));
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

void Insert(benchmark::State& state, Shape shape) {
  std::mt19937 rng(1);
  View view;
  for (auto _ : state) {
    state.PauseTiming();
    Rows rows(RowsOf(state), shape, rng);
    state.ResumeTiming();
    view.Fill(rows);
    state.PauseTiming();
    view->RemoveAllItem();
    rows.groups.clear();
    rows.leaves.clear();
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

void Register() {
  using Fn = void (*)(benchmark::State&, Shape);
  const std::pair<const char*, Fn> ops[] = {{"Insert", Insert}, {"Sort", Sort},   {"Layout", Layout},
                                             {"Reposition", Reposition}, {"Paint", Paint}, {"ScrollPage", ScrollPage},
                                             {"HitTest", HitTest}};
  const std::pair<const char*, Shape> shapes[] = {
      {"flat", Shape::Flat}, {"groups", Shape::Groups}, {"onegroup", Shape::OneGroup}};
  for (const auto& [opName, fn] : ops) {
    for (const auto& [shapeName, shape] : shapes) {
      const std::string name = std::string(opName) + "/" + shapeName;
      benchmark::RegisterBenchmark(name.c_str(), fn, shape)
          ->Arg(1000)
          ->Arg(10000)
          ->Arg(100000)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Headless windows on the manual clock, the caller as the GUI thread.
  qz::win::testing::Reset();
  {
    qz::host::StandInHost host;
    if (FAILED(host.Status())) {
      std::fprintf(stderr, "listview_bench: the stand-in host did not start (0x%08X)\n",
                   static_cast<unsigned>(host.Status()));
      return 1;
    }
    qz::ui::SetThemeRoot(host.ThemeFolder().c_str());
    qz::clock::SetManual(true);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  qz::win::testing::Reset();
  return 0;
}
