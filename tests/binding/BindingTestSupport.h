// Support for the binding tests: a list view under the stand-in host with
// its contact model loaded from a fixture, probes that open the bindings'
// protected operations, and a source that records its receivers.
#pragma once

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "binding/BindingListOps.h"
#include "binding/BindingTreeText.h"
#include "binding/CMLVDataBinding.h"
#include "binding/LVItemDataBinding.h"
#include "host/ContactObjects.h"
#include "items/ItemFactory.h"
#include "host/StandInHost.h"
#include "listview/ListViewTestSupport.h"
#include "listview/SuperListItemExtData.h"
#include "ui/ThemePath.h"
#include "core/GuiTasks.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace bindingtest {

// A list-level source that records AddReceiver and RemoveReceiver.
class RecordingListSource : public ILVDataSourse {
 public:
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  LONG AddReceiver(ILVDataSourseChangedReceiver* r, const CString& name) override {
    added.push_back(r);
    names.push_back(name);
    return 0;
  }
  LONG RemoveReceiver(ILVDataSourseChangedReceiver* r) override {
    removed.push_back(r);
    return 0;
  }
  std::vector<ILVDataSourseChangedReceiver*> added, removed;
  std::vector<CString> names;
};

// An item source that records AddReceiver and RemoveReceiver.
class RecordingItemSource : public ILVItemDataSourse {
 public:
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  LONG AddReceiver(ILVItemDataSourseChangedReceiver* r) override {
    added.push_back(r);
    return 0;
  }
  LONG RemoveReceiver(ILVItemDataSourseChangedReceiver* r) override {
    removed.push_back(r);
    return 0;
  }
  ULONG refs = 1;
  std::vector<ILVItemDataSourseChangedReceiver*> added, removed;
};

// The group node type the build tests configure: the contact-group row
// (type 0) when the factory has it, else a group row of another family.
inline _CMListNodeType_T TestGroupType() {
  SuperListItemPtr probe(CreateSuperListItemByType(CMLNT_Group, 1), false);
  return probe ? CMLNT_Group : static_cast<_CMListNodeType_T>(20);
}

// The item binding a row holds (no reference), or null.
inline CLVItemDataBinding* BindingOf(ISuperListItem* row) {
  auto* ext = dynamic_cast<ISuperListItemDataExt*>(row);
  if (!ext) return nullptr;
  ILVItemDataBinding* raw = nullptr;
  ext->GetDataBinding(&raw);
  if (!raw) return nullptr;
  raw->Release();  // the row keeps its own
  return dynamic_cast<CLVItemDataBinding*>(raw);
}

inline int ValidFlag(ISuperListItem* row) {
  int v = -1;
  row->GetValidFlag(&v);
  return v;
}

// The row fields the binding writes, as the row keeps them.
inline CSuperListItemExtData* Fields(ISuperListItem* row) { return dynamic_cast<CSuperListItemExtData*>(row); }

// A list view under the stand-in host; the view's binding is attached as
// the host would, with command 1160.
class BindingTest : public lvtest::ListViewTest {
 protected:
  void SetUp() override {
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    lvtest::ListViewTest::SetUp();
    qz::host::StandInHostOptions options;
    options.themeFolder = QZ_BINARY_DIR L"/theme";
    host = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(S_OK, host->Status());
  }
  void TearDown() override {
    SetBindingListOps(nullptr);
    EndView();
    if (binding) {
      binding->Release();
      binding = nullptr;
    }
    if (host && qz::win::IsGuiThread()) PumpGuiTasks();
    host.reset();
    lvtest::ListViewTest::TearDown();
    qz::ui::SetThemeRoot(previousTheme_);
  }

  qz::host::ContactModel& Model() { return host->Model(); }

  // Loads `text` as the model's fixture (a file of this host's own).
  void Load(const std::string& text) {
    const std::string path = host->Root() + "/fixture.txt";
    std::ofstream(path) << text;
    std::wstring error;
    ASSERT_TRUE(host->LoadFixture(path, error)) << qz::WideToUtf8(error);
  }

  // A new binding configured by `configure`, attached to a new view with
  // command 1160 under `viewName`.
  template <class F>
  void Build(const wchar_t* viewName, F&& configure, LONG width = 260, LONG height = 400) {
    if (!view) {
      Make(width, height);
      // The binding is checked through the tree and the view's operations;
      // painting is the rows' own (and the demo's) business.
      ::ShowWindow(view->GetHWND(), SW_HIDE);
    }
    if (binding) binding->Release();
    binding = CCMLVDataBinding::_CreateInstance();
    configure(*binding);
    uitest::Bag bag;
    bag.Set(L"LVDataBindingPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(
                                     static_cast<ILVDataBinding*>(binding)))));
    bag.Set(L"LVDataSoursePtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(
                                    static_cast<ILVDataSourse*>(Model().Manager().p)))));
    bag.Set(L"name", _variant_t(viewName));
    EXPECT_EQ(S_OK, Run(1160, bag));
  }
  void Build(const wchar_t* viewName) {
    Build(viewName, [](CCMLVDataBinding&) {});
  }

  std::string Tree() { return TreeText(view); }
  // The tree by captions: "Five(1/2) [Six(0/1) [B] A] Seven(0/0)".
  std::string Captions() {
    std::string out;
    const int count = view->GetItemCount(nullptr);
    for (int i = 0; i < count; ++i) AppendCaptions(view->GetItem(nullptr, i, false), out);
    return out;
  }
  std::string Records() { return RecordsText(binding); }

  // The first row (depth first) whose display name starts with `caption`.
  ISuperListItem* Find(const std::wstring& caption) {
    const int count = view->GetItemCount(nullptr);
    for (int i = 0; i < count; ++i) {
      if (ISuperListItem* hit = FindIn(view->GetItem(nullptr, i, false), caption)) return hit;
    }
    return nullptr;
  }

  std::unique_ptr<qz::host::StandInHost> host;
  CCMLVDataBinding* binding = nullptr;  // one reference

 private:
  static void AppendCaptions(ISuperListItem* row, std::string& out) {
    if (!row) return;
    if (!out.empty() && out.back() != '[') out += " ";
    const wchar_t* text = Fields(row) ? static_cast<const wchar_t*>(Fields(row)->m_displayName) : nullptr;
    out += text ? qz::WideToUtf8(text) : "?";
    int count = 0;
    row->GetChildCount(&count);
    if (count == 0) return;
    out += " [";
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      row->GetChild(i, FALSE, &child);
      AppendCaptions(child, out);
    }
    out += "]";
  }
  static ISuperListItem* FindIn(ISuperListItem* row, const std::wstring& caption) {
    if (!row) return nullptr;
    if (auto* f = Fields(row)) {
      const wchar_t* text = f->m_displayName;
      if (text && std::wstring(text).rfind(caption, 0) == 0) return row;
    }
    int count = 0;
    row->GetChildCount(&count);
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      row->GetChild(i, FALSE, &child);
      if (ISuperListItem* hit = FindIn(child, caption)) return hit;
    }
    return nullptr;
  }
  CString previousTheme_;
};

// The rows of the tree, with their depth-first parent.
inline void Collect(ISuperListItem* row, std::multiset<ISuperListItem*>& rows) {
  rows.insert(row);
  int count = 0;
  row->GetChildCount(&count);
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    row->GetChild(i, FALSE, &child);
    if (child) Collect(child, rows);
  }
}

// The binding's own invariants: no row twice, every recorded row (but the
// anchors) in the tree and valid, every bound row of the tree recorded
// under its source, at most one record per source and group.
inline std::string CheckInvariants(CSuperListView* view, const CCMLVDataBinding* binding) {
  std::multiset<ISuperListItem*> rows;
  for (int i = 0; i < view->GetItemCount(nullptr); ++i) Collect(view->GetItem(nullptr, i, false), rows);
  std::set<ISuperListItem*> unique(rows.begin(), rows.end());
  if (unique.size() != rows.size()) return "a row appears twice";
  std::set<ISuperListItem*> recorded;
  for (const auto& [source, records] : binding->GetSourceItemMap()) {
    std::set<__int64> groups;
    for (const SourceItemRecord& r : records) {
      if (!groups.insert(r.groupId).second) return "two records in one group";
      if (!r.item) continue;
      recorded.insert(r.item.get());
      if (r.groupId == CCMLVDataBinding::kAnchorGroupId) continue;
      if (!unique.count(r.item.get())) return "a recorded row is not in the tree";
      int valid = 0;
      r.item->GetValidFlag(&valid);
      if (!valid) return "a recorded row is marked removed";
    }
  }
  for (ISuperListItem* row : unique) {
    CLVItemDataBinding* b = BindingOf(row);
    if (b && b->GetItemDataSourse() && !recorded.count(row)) return "a bound row without a record";
  }
  return "";
}

}  // namespace bindingtest
