// The Qt 6 peer of listview_bench: the same shapes, pictures and operations
// with QTreeView over QSortFilterProxyModel over QStandardItemModel, and a
// delegate painting the same rows (portrait, badge, name, signature; group
// headers with their mark) from the same generated theme, on the offscreen
// platform. Benchmark names match listview_bench's so that scripts/bench
// can set the two side by side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/BenchHarness.h"

namespace {

// The size is shared by the widget, the row hints and the images that Paint and Shot render into,
// so a picture covers exactly the viewport. The fixed cursor points in ScrollPage and HitTest
// assume these values too.
constexpr int kViewWidth = 300;
constexpr int kViewHeight = 600;
constexpr int kGroupSize = 100;
constexpr int kPortraits = 6;
// The project's row heights.
constexpr int kTreeRowHeight = 23;
constexpr int kBigRowHeight = 35;
constexpr int kGroupRowHeight = 23;

// KeyRole is what the proxy sorts by. GroupRole is set on headers alone; on a contact it reads as
// an invalid value, which toBool() turns into false, and the delegate relies on that to tell the
// two apart.
enum Role { KeyRole = Qt::UserRole + 1, SignatureRole, PortraitRole, StatusRole, GroupRole };

enum class Grouping { Flat, Groups, OneGroup };

// big picks the two-line row and with it the picture files, the fonts and the view's scroll mode;
// grouping decides how Rows spreads the contacts.
struct Shape {
  bool big;
  Grouping grouping;
};

// These words become file names under status/, so they must match the theme's pictures.
const char* const kStatus[] = {"online", "busy", "away", "offline", "invisible", "mobile"};

// An unset and an empty variable both fall back to the directory compiled in.
QString ThemeDir() {
  const QByteArray env = qgetenv("QZ_BENCH_THEME");
  return env.isEmpty() ? QString::fromUtf8(QZ_BENCH_THEME_DIR) : QString::fromUtf8(env);
}

// Theme pictures by relative path, each loaded once and shared (as a Qt
// application would keep them).
class Pictures {
 public:
  // The reference points into the hash, and a later Get that inserts may move the entries. The
  // paint methods therefore finish with one picture before they ask for the next. A file that
  // fails to load is kept as a null pixmap and is not tried again.
  const QPixmap& Get(const QString& path) {
    auto it = pixmaps_.find(path);
    if (it == pixmaps_.end()) it = pixmaps_.insert(path, QPixmap(ThemeDir() + "/" + path));
    return *it;
  }

 private:
  QHash<QString, QPixmap> pixmaps_;
};

// Paints a contact row or a group header as the project's rows do.
class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(bool big) : big_(big) {
    nameFont_.setFamily("DejaVu Sans");
    nameFont_.setPixelSize(big ? 14 : 13);
    nameFont_.setWeight(big ? QFont::DemiBold : QFont::Normal);
    signatureFont_.setFamily("DejaVu Sans");
    signatureFont_.setPixelSize(12);
    groupFont_.setFamily("DejaVu Sans");
    groupFont_.setPixelSize(13);
    groupFont_.setWeight(QFont::DemiBold);
  }

  // In the one-line shapes the view assumes uniform heights, which holds because kTreeRowHeight
  // and kGroupRowHeight are both 23. Changing one alone would break that assumption.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    if (index.data(GroupRole).toBool()) return {kViewWidth, kGroupRowHeight};
    return {kViewWidth, big_ ? kBigRowHeight : kTreeRowHeight};
  }

  // The base class's paint is not called, so the style draws no selection, focus or text here;
  // what a row shows comes from the three methods below.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.data(GroupRole).toBool()) {
      PaintGroup(p, option.rect, index);
    } else if (big_) {
      PaintBig(p, option.rect, index);
    } else {
      PaintTree(p, option.rect, index);
    }
  }

 private:
  // 16 px per level beyond the first, as the project's rows indent.
  static int Indent(const QModelIndex& index) {
    // Counts valid parents. A flat contact has depth 0 and a contact in a group depth 1, and both
    // give 0 px; a row two levels down would give 16.
    int depth = 0;
    for (QModelIndex i = index.parent(); i.isValid(); i = i.parent()) ++depth;
    return 16 * (depth > 0 ? depth - 1 : 0);
  }

  void PaintGroup(QPainter* p, const QRect& r, const QModelIndex& index) const {
    const QPixmap& mark = pictures_.Get("contactlistview/group_expanded.png");
    int left = r.left();
    // Centres the mark vertically by its own height; the text then starts 5 px after it, whatever
    // its width.
    p->drawPixmap(left, r.top() + (r.height() - mark.height()) / 2, mark);
    left += mark.width() + 5;
    p->setFont(groupFont_);
    p->setPen(QColor(0x37, 0x41, 0x51));
    const QRect text(left, r.top(), r.right() - left, r.height());
    p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(groupFont_).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                    text.width()));
  }

  void PaintBig(QPainter* p, const QRect& r, const QModelIndex& index) const {
    // With r.left() at 0 and no indent the portrait starts at 18. The text starts at 18 + 32 + 5 =
    // 55, or at 23 when the portrait did not load, since the 32 is added only inside the branch.
    int left = r.left() + Indent(index) + 4 + 14;
    const QPixmap& portrait = pictures_.Get(index.data(PortraitRole).toString());
    if (!portrait.isNull()) {
      const int top = r.top() + (r.height() - 30) / 2;
      const QRect inner(left + 1, top + 1, 28, 28);
      QBrush brush(portrait);
      QTransform t;
      // A texture brush is anchored at the painter's origin, not at the shape. The transform
      // scales the picture first and then moves it, so its top left corner lands on inner: a 56 px
      // wide portrait is scaled by 0.5 to fill the 28 px circle.
      t.translate(inner.left(), inner.top());
      t.scale(28.0 / portrait.width(), 28.0 / portrait.height());
      brush.setTransform(t);
      // The hints, pen and brush set for the circle must not leak into the frame, the badge and
      // the text, so they are undone by restore().
      p->save();
      p->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
      p->setPen(Qt::NoPen);
      p->setBrush(brush);
      p->drawEllipse(inner);
      p->restore();
      const QRect outer(left, top, 30, 30);
      p->drawPixmap(outer, pictures_.Get("common/common_portrait_frame.png"));
      const QPixmap& badge = pictures_.Get(index.data(StatusRole).toString());
      // QRect::right() is left + width - 1, hence the + 1. With outer at 18 and 30 wide, right()
      // is 47, and a 10 px badge is drawn from 38 to 47, flush with the corner.
      p->drawPixmap(outer.right() + 1 - badge.width(), outer.bottom() + 1 - badge.height(), badge);
      left += 32;
    }
    // For a 35 px row mid is 17 below the top. The name gets 2 to 16 and the signature 18 to 32,
    // 15 px each.
    const int mid = r.top() + r.height() / 2;
    left += 5;
    const QRect first(left, r.top() + 2, r.right() - left, mid - r.top() - 2);
    p->setFont(nameFont_);
    p->setPen(QColor(0x1F, 0x23, 0x28));
    p->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(nameFont_).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                   first.width()));
    const QString signature = index.data(SignatureRole).toString();
    // The name keeps to the upper line even when there is nothing below it.
    if (signature.isEmpty()) return;
    const QRect second(left, mid + 1, r.right() - left, r.bottom() - 2 - mid);
    p->setFont(signatureFont_);
    p->setPen(QColor(0x6B, 0x72, 0x80));
    p->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(signatureFont_).elidedText(signature, Qt::ElideRight, second.width()));
  }

  void PaintTree(QPainter* p, const QRect& r, const QModelIndex& index) const {
    int left = r.left() + Indent(index) + 4 + 14;
    const QPixmap& portrait = pictures_.Get(index.data(PortraitRole).toString());
    if (!portrait.isNull()) {
      // The small portrait is drawn at its own size, not scaled, and the badge is aligned to its
      // bottom right corner.
      const QRect at(left, r.top() + (r.height() - portrait.height()) / 2, portrait.width(), portrait.height());
      p->drawPixmap(at.topLeft(), portrait);
      const QPixmap& badge = pictures_.Get(index.data(StatusRole).toString());
      p->drawPixmap(at.right() + 1 - badge.width(), at.bottom() + 1 - badge.height(), badge);
    }
    // The advance is fixed, so names line up at the same x even when a portrait is missing or has
    // another width.
    left += 18 + 5;
    const QString name = index.data(Qt::DisplayRole).toString();
    QFontMetrics nameMetrics(nameFont_);
    p->setFont(nameFont_);
    p->setPen(QColor(0x1F, 0x23, 0x28));
    const QRect line(left, r.top(), r.right() - left, r.height());
    p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(name, Qt::ElideRight, line.width()));
    const QString signature = index.data(SignatureRole).toString();
    if (signature.isEmpty()) return;
    // Uses the width of the full name, not of the elided one. A name too long for the row thus
    // pushes left past the edge, and the next check drops the signature instead of drawing over
    // the name.
    left += nameMetrics.horizontalAdvance(name);
    if (left >= r.right()) return;
    const QRect rest(left, r.top(), r.right() - left, r.height());
    p->setFont(signatureFont_);
    p->setPen(QColor(0x6B, 0x72, 0x80));
    p->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(signatureFont_).elidedText(" - " + signature, Qt::ElideRight, rest.width()));
  }

  bool big_;
  QFont nameFont_, signatureFont_, groupFont_;
  // Mutable because paint() is const yet loads pictures on first use. Each delegate has its own
  // cache, so a new View reads the files again at its first paint.
  mutable Pictures pictures_;
};

// The index alone decides the look. Contact 7 gets contact_2, status busy and a signature; 0, 3, 6
// and so on get none. Portraits and statuses both repeat every six, so a given portrait always
// comes with the same status.
QStandardItem* MakeContact(bool big, int index, qulonglong key) {
  auto* item = new QStandardItem(QString("Contact number %1").arg(index));
  item->setData(key, KeyRole);
  item->setData(index % 3 == 0 ? QString() : QString("out for lunch, back at two"), SignatureRole);
  item->setData(QString("portrait/contact_%1%2").arg(index % kPortraits + 1).arg(big ? ".png" : "_small.png"),
                PortraitRole);
  item->setData(QString("status/%1%2").arg(kStatus[index % std::size(kStatus)]).arg(big ? "_badge.png" : ".png"),
                StatusRole);
  item->setEditable(false);
  return item;
}

// The key is the group's index, so an ascending sort leaves the groups in order while the contacts
// inside them move.
QStandardItem* MakeGroup(int index) {
  auto* item = new QStandardItem(QString("group %1").arg(index));
  item->setData(qulonglong(index), KeyRole);
  item->setData(true, GroupRole);
  item->setEditable(false);
  return item;
}

// Rounds up, so that a partly filled last group is counted: 1000 contacts make 10 groups, 1001
// make 11.
int GroupCount(int n, Grouping g) {
  return g == Grouping::Flat ? 0 : g == Grouping::OneGroup ? 1 : (n + kGroupSize - 1) / kGroupSize;
}

// The rows of one shape, made ahead (the model takes them over on insert).
struct Rows {
  // Raw pointers that Rows never deletes. After View::Fill the model owns the items, so one Rows
  // can fill one View once, and its pointers dangle after Clear or once the view is gone.
  QList<QStandardItem*> groups;
  std::vector<QList<QStandardItem*>> children;  // per group; one list when flat
  // In order of creation. Sorting changes only the proxy's mapping, so Sort and Reposition can
  // still reach an item through its pointer here.
  std::vector<QStandardItem*> leaves;

  Rows(int n, Shape shape, std::mt19937& rng) {
    const int groupCount = GroupCount(n, shape.grouping);
    for (int g = 0; g < groupCount; ++g) groups.append(MakeGroup(g));
    // At least one list, because Fill reads children[0] when there are no groups.
    children.resize(groupCount ? groupCount : 1);
    leaves.reserve(n);
    for (int i = 0; i < n; ++i) {
      QStandardItem* leaf = MakeContact(shape.big, i, rng());
      leaves.push_back(leaf);
      // Contact 250 goes to group 2. The index stays in range because GroupCount rounds up: of
      // 1001 contacts the last, 1000, goes to group 10, the eleventh.
      const size_t g = groupCount == 0 ? 0 : groupCount == 1 ? 0 : i / kGroupSize;
      children[g].append(leaf);
    }
  }
};

// A 300x600 tree view over a sorting proxy over a standard model.
class View {
 public:
  // With dynamicSort false a key change leaves the rows in place until sort() is called;
  // Reposition passes true to have the proxy move the row at once.
  View(Shape shape, bool dynamicSort) : shape_(shape), delegate_(shape.big) {
    proxy_.setSourceModel(&model_);
    proxy_.setSortRole(KeyRole);
    proxy_.setDynamicSortFilter(dynamicSort);
    view_.setModel(&proxy_);
    view_.setItemDelegate(&delegate_);
    view_.setHeaderHidden(true);
    view_.setRootIsDecorated(false);
    // The delegate indents by itself, so the view's own indentation would be added on top.
    view_.setIndentation(0);
    view_.setFrameShape(QFrame::NoFrame);
    // Hidden bars leave the viewport its full width and height. They still hold a range and a
    // value, which ToMiddle and ScrollPage use to scroll.
    view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fastest settings that keep the picture: one-line rows and headers
    // share one height (uniform rows, scrolled by the pixel); two-line rows
    // are taller than their headers, and per-pixel scrolling over rows of
    // mixed heights makes every hit test and paint walk the list from the
    // top, so those scroll by the row, Qt's default.
    view_.setUniformRowHeights(!shape.big);
    view_.setVerticalScrollMode(shape.big ? QAbstractItemView::ScrollPerItem : QAbstractItemView::ScrollPerPixel);
    view_.resize(kViewWidth, kViewHeight);
  }
  // Inserts the rows, groups first and expanded, then each group's rows in
  // one batch.
  void Fill(Rows& rows) {
    if (rows.groups.isEmpty()) {
      model_.invisibleRootItem()->appendRows(rows.children[0]);
      return;
    }
    model_.invisibleRootItem()->appendRows(rows.groups);
    for (int g = 0; g < rows.groups.size(); ++g) {
      // The view knows the proxy's indexes only, so the source index must be mapped first.
      view_.expand(proxy_.mapFromSource(rows.groups[g]->index()));
      rows.groups[g]->appendRows(rows.children[g]);
    }
  }
  // Removes (and deletes) every row in one batch.
  void Clear() { model_.removeRows(0, model_.rowCount()); }
  void ToMiddle() {
    // The bar's range comes from the layout, which the view otherwise puts off until the event
    // loop runs. Without this call the middle would be taken from a stale range.
    view_.doItemsLayout();
    QScrollBar* bar = view_.verticalScrollBar();
    bar->setValue((bar->maximum() + bar->minimum()) / 2);
  }

  QTreeView& view() { return view_; }
  QSortFilterProxyModel& proxy() { return proxy_; }

 private:
  Shape shape_;
  // Neither the proxy nor the view owns what is set on it. Members are destroyed in reverse order,
  // so the view and the proxy go before the model they read.
  QStandardItemModel model_;
  QSortFilterProxyModel proxy_;
  QTreeView view_;
  RowDelegate delegate_;
};

int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The model takes its rows over, so every round inserts rows made afresh
// (outside the timing) and the removal deletes them.
void Insert(benchmark::State& state, Shape shape) {
  // Each benchmark seeds its own generator with a constant, so repeated runs see the same keys.
  std::mt19937 rng(1);
  View view(shape, false);
  for (auto _ : state) {
    state.PauseTiming();
    Rows rows(RowsOf(state), shape, rng);
    state.ResumeTiming();
    view.Fill(rows);
    // Keeps the removal out of the figure. The timer has to run again before the loop's next
    // check, which stops it after the last round.
    state.PauseTiming();
    view.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

void Sort(benchmark::State& state, Shape shape) {
  std::mt19937 rng(2);
  Rows rows(RowsOf(state), shape, rng);
  View view(shape, false);
  view.Fill(rows);
  for (auto _ : state) {
    state.PauseTiming();
    // Fresh keys keep each round from sorting rows that are already in order. The cast keeps the
    // type MakeContact stored, so the proxy goes on comparing numbers of one type.
    for (QStandardItem* row : rows.leaves) row->setData(qulonglong(rng()), KeyRole);
    state.ResumeTiming();
    view.proxy().sort(0, Qt::AscendingOrder);
  }
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

void Layout(benchmark::State& state, Shape shape) {
  std::mt19937 rng(3);
  Rows rows(RowsOf(state), shape, rng);
  View view(shape, false);
  view.Fill(rows);
  for (auto _ : state) view.view().doItemsLayout();
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

// One row's key changes and the sorting proxy moves it to its place.
void Reposition(benchmark::State& state, Shape shape) {
  std::mt19937 rng(4);
  Rows rows(RowsOf(state), shape, rng);
  View view(shape, true);
  view.Fill(rows);
  // A proxy without a sort column keeps the source order and would move nothing, dynamic or not;
  // this call sets the column.
  view.proxy().sort(0, Qt::AscendingOrder);
  // Needs at least one row: with none, size() - 1 would wrap to the largest size_t.
  std::uniform_int_distribution<size_t> pick(0, rows.leaves.size() - 1);
  for (auto _ : state) {
    state.PauseTiming();
    QStandardItem* row = rows.leaves[pick(rng)];
    const qulonglong key = rng();
    state.ResumeTiming();
    // The model signals the change and the proxy moves the row within this call, so the timing
    // covers the whole move without an event loop.
    row->setData(key, KeyRole);
  }
}

void Paint(benchmark::State& state, Shape shape) {
  std::mt19937 rng(5);
  Rows rows(RowsOf(state), shape, rng);
  View view(shape, false);
  view.Fill(rows);
  view.ToMiddle();
  QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  // Renders straight into the image, so neither a shown window nor an event loop is needed.
  for (auto _ : state) view.view().viewport()->render(&image);
}

void ScrollPage(benchmark::State& state, Shape shape) {
  std::mt19937 rng(6);
  Rows rows(RowsOf(state), shape, rng);
  View view(shape, false);
  view.Fill(rows);
  view.ToMiddle();
  QScrollBar* bar = view.view().verticalScrollBar();
  const QPoint cursor(150, 300);
  for (auto _ : state) {
    bar->setValue(bar->value() + kViewHeight);
    // Looks up the row under a fixed cursor after each scroll, so an iteration counts as two
    // items. DoNotOptimize keeps the unused result from being dropped.
    benchmark::DoNotOptimize(view.view().indexAt(cursor));
    bar->setValue(bar->value() - kViewHeight);
    benchmark::DoNotOptimize(view.view().indexAt(cursor));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

void HitTest(benchmark::State& state, Shape shape) {
  std::mt19937 rng(7);
  Rows rows(RowsOf(state), shape, rng);
  View view(shape, false);
  view.Fill(rows);
  view.ToMiddle();
  // Near the top, in the middle and near the bottom of the 300x600 viewport; the item count's
  // factor of 3 must follow the number of points.
  const QPoint points[] = {{20, 5}, {150, 300}, {280, 590}};
  for (auto _ : state) {
    for (const QPoint& p : points) benchmark::DoNotOptimize(view.view().indexAt(p));
  }
  state.SetItemsProcessed(state.iterations() * 3);
}

// The names are used twice: as the second part of the benchmark names and as the shapes that Shot
// accepts.
const std::pair<const char*, Shape> kShapes[] = {{"tree_flat", {false, Grouping::Flat}},
                                                 {"tree_groups", {false, Grouping::Groups}},
                                                 {"tree_onegroup", {false, Grouping::OneGroup}},
                                                 {"big_groups", {true, Grouping::Groups}}};

void Register() {
  using Fn = void (*)(benchmark::State&, Shape);
  const std::pair<const char*, Fn> ops[] = {{"Insert", Insert}, {"Sort", Sort},   {"Layout", Layout},
                                             {"Reposition", Reposition}, {"Paint", Paint}, {"ScrollPage", ScrollPage},
                                             {"HitTest", HitTest}};
  // Seven operations, four shapes and three sizes give 84 benchmarks, with names such as
  // Sort/big_groups/10000.
  for (const auto& [opName, fn] : ops) {
    for (const auto& [shapeName, shape] : kShapes) {
      const std::string name = std::string(opName) + "/" + shapeName;
      benchmark::RegisterBenchmark(name.c_str(), fn, shape)
          ->Arg(1000)
          ->Arg(10000)
          ->Arg(100000)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

bool Shot(const qz::bench::ShotRequest& request) {
  const Shape* shape = nullptr;
  for (const auto& [name, s] : kShapes) {
    // Points into kShapes, which outlives the call.
    if (request.shape == name) shape = &s;
  }
  if (!shape) return false;
  std::mt19937 rng(8);
  Rows rows(request.rows, *shape, rng);
  View view(*shape, false);
  view.Fill(rows);
  view.ToMiddle();
  QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is filled before the viewport is drawn over it.
  image.fill(Qt::white);
  view.view().viewport()->render(&image);
  if (!request.file.empty() && !image.save(QString::fromStdString(request.file))) {
    std::fprintf(stderr, "listview_qt_bench: could not write %s\n", request.file.c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const qz::bench::ShotRequest shot = qz::bench::ParseShot(argc, argv);
  if (shot.rows < 0) return 2;
  // Must come before QApplication, which reads the variable when constructed. A value already set
  // by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt is shown the program name alone, so it cannot take arguments meant for the benchmark
  // library. QApplication keeps a reference to this variable, so it must outlive app.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Checks one picture up front, since the delegate would silently skip missing portraits and the
  // timings would then cover less work. QPixmap needs the application object, so this cannot move
  // above it.
  if (QPixmap(ThemeDir() + "/portrait/contact_1.png").isNull()) {
    std::fprintf(stderr, "listview_qt_bench: no generated theme at %s (build the qz_theme target)\n",
                 ThemeDir().toUtf8().constData());
    return 1;
  }
  if (shot.kind != qz::bench::ShotRequest::None) return qz::bench::RunShot(shot, Shot);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
