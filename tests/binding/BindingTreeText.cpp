/*
 * Writes a view's rows and its binding's records as plain text that can be compared or printed.
 * TreeText starts at the top-level rows and AppendRow descends depth first, keeping the view's
 * order. RecordsText reads the binding's map instead and sorts its lines.
 */
#include "binding/BindingTreeText.h"

#include <algorithm>
#include <vector>

#include "binding/CMLVDataBinding.h"
#include "host/ContactObjects.h"
#include "listview/BigListItem.h"
#include "listview/GroupItem.h"
#include "listview/SuperListItemExtData.h"
#include "listview/SuperListView.h"
#include "listview/ThumbSuperItem.h"
#include "win/Utf.h"

namespace bindingtest {
namespace {

std::string Narrow(const wchar_t* text) { return text ? qz::WideToUtf8(text) : std::string(); }

// Tells the row's form from its class: 1 for a big item or a group, 2 for a thumb item, 0 for
// anything else.
int SubTypeOf(ISuperListItem* row) {
  if (dynamic_cast<CBigListItem*>(row) || dynamic_cast<CGroupItem*>(row)) return 1;
  if (dynamic_cast<CThumbSuperItem*>(row)) return 2;
  return 0;
}

void AppendRow(ISuperListItem* row, int depth, std::string& out) {
  int type = -1;
  row->GetItemType(&type);
  std::string caption;
  if (auto* ext = dynamic_cast<CSuperListItemExtData*>(row)) caption = Narrow(ext->m_displayName);
  ULONGLONG param = 0;
  row->GetIntegerParam(&param);
  int check = 0;
  row->GetCheckState(&check);
  BOOL expanded = FALSE;
  row->IsExpanded(&expanded);
  // A row at depth 1 with type 0 and form 1 starts with two spaces and "0/1". A missing caption
  // prints as "-", and param is shown signed, so all bits set reads -1.
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(type) + "/" +
         std::to_string(SubTypeOf(row)) + " " + (caption.empty() ? "-" : caption) +
         " param=" + std::to_string(static_cast<long long>(param)) + " check=" + std::to_string(check) +
         " expand=" + std::to_string(expanded ? 1 : 0) + "\n";
  int count = 0;
  row->GetChildCount(&count);
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    row->GetChild(i, FALSE, &child);
    if (child) AppendRow(child, depth + 1, out);
  }
}

std::string SourceName(ILVItemDataSourse* source) {
  if (auto* c = dynamic_cast<qz::host::ContactObject*>(source)) return "contact " + Narrow(c->Uid().GetString());
  if (auto* g = dynamic_cast<qz::host::GroupObject*>(source)) return "group " + std::to_string(g->Id());
  return "source ?";
}

}  // namespace

std::string TreeText(CSuperListView* view) {
  std::string out;
  if (!view) return out;
  const int count = view->GetItemCount(nullptr);
  for (int i = 0; i < count; ++i) {
    if (ISuperListItem* row = view->GetItem(nullptr, i, false)) AppendRow(row, 0, out);
  }
  return out;
}

std::string RecordsText(const CCMLVDataBinding* binding) {
  std::vector<std::string> lines;
  for (const auto& [source, records] : binding->GetSourceItemMap()) {
    std::string line = SourceName(source) + ":";
    for (const SourceItemRecord& r : records) line += " " + std::to_string(r.groupId);
    lines.push_back(line);
  }
  // Makes the text independent of the map's order. The sort is by characters, so "group 10" comes
  // before "group 5"; the ids within a line keep their recorded order.
  std::sort(lines.begin(), lines.end());
  std::string out = "records:\n";
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

}  // namespace bindingtest
