// The health assistant: a section title with its icon, optimisation and
// check rows with their links and tips, one link hot.
#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;
using CreateProc = ISuperListItem* (*)();

// Makes each row through the plug-in's export, fills its bag from the table, and hands it to the
// list with command 706. Layout, a first capture and the hover follow in that order, each only if
// the step before it succeeded.
HRESULT RunHealthScene(SceneContext& context) {
  auto create = reinterpret_cast<CreateProc>(GetProcAddress(context.PluginModule(), "CreateHealthAssistItem"));
  if (!create) return E_FAIL;
  demo::ContactListBuilder builder(context);
  // A failure here is not returned at once: the loop breaks on its first pass, the layout is
  // skipped and the check after it returns hr.
  HRESULT hr = builder.Create(320, 130);
  struct Entry {
    LPCWSTR type, name, tip, icon, action;
  } entries[] = {{L"title", L"Security check", L"", L"status\\online.png", L""},
                 {L"optimize", L"Disk space", L"", L"status\\away.png", L"diskspace"},
                 {L"check", L"Password strength", L"weak password", L"status\\busy.png", L"feedback"},
                 {L"check", L"Login devices", L"2 devices", L"status\\mobile.png", L""},
                 {L"check", L"Message backup", L"last backup a month ago", L"status\\online.png", L"backup"}};
  std::vector<RowPtr> rows;
  for (const Entry& e : entries) {
    if (FAILED(hr)) break;
    RowPtr row;
    // Attach takes over the reference the export returns without adding another.
    row.Attach(create());
    if (!row) return E_FAIL;
    hr = demo::FillRowBag(row, {{L"type", _variant_t(e.type)}, {L"name", _variant_t(e.name)},
                                {L"tiptext", _variant_t(e.tip)}, {L"icon", _variant_t(e.icon)},
                                {L"action", _variant_t(e.action)}});
    CComPtr<IXParam> bag;
    if (SUCCEEDED(hr)) hr = CreateXParam(&bag);
    if (FAILED(hr)) break;
    // The pointer travels as a plain 64-bit number, which holds no reference; the rows vector
    // keeps the row alive until the scene ends.
    bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(row.p)));
    // Zero means no parent, so all five rows sit at the top level.
    bag->SetInt64(L"ParentItemPtr", 0);
    hr = builder.Command(706, bag);
    rows.push_back(row);
  }
  if (SUCCEEDED(hr)) hr = builder.Layout();
  if (FAILED(hr)) return hr;
  // Paint once so the links have their places, then rest on the first
  // check row's action link.
  if (FAILED(hr = builder.Capture("listview_health.png"))) return hr;
  // Index 2 is "Password strength", after the title and the disk row. The index is valid because
  // reaching this line means all five entries were added.
  if (FAILED(hr = builder.Hover(rows[2], 262))) return hr;
  return builder.Capture("listview_health.png");
}

const SceneRegistration s_scene("Health", "the health assistant: title, optimisation and check rows with links",
                                &RunHealthScene);

}  // namespace
