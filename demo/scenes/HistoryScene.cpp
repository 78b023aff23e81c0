// The chat-history tree, made through the exports: date groups open and
// closed with a child group, a plain group with check boxes, a special
// entry, and the four leaves, one hot and one selected. Each row's record
// is in its bag, as the host writes it.
#include <string>

#include "host/SceneRegistry.h"
#include "scenes/ContactListBuilder.h"
#include "win/Module.h"

namespace {

using RowPtr = CComPtr<ISuperListItem>;
using CreateProc = ISuperListItem* (*)();

// Adds one history row per call: it looks up the named export, makes the row, names it and puts it
// under its parent in the list. It holds only references, so the context and the list builder must
// outlive it. Callers add parents before children, because a child is tied to its parent by the
// parent's pointer.
class HistoryBuilder {
 public:
  HistoryBuilder(SceneContext& context, demo::ContactListBuilder& builder) : m_context(context), m_builder(builder) {}
  HRESULT Add(const char* exportName, ISuperListItem* parent, LPCWSTR name, RowPtr& out) {
    auto create = reinterpret_cast<CreateProc>(GetProcAddress(m_context.PluginModule(), exportName));
    if (!create) return E_FAIL;
    // The caller's RowPtr owns the new row from here on, even if a later step fails.
    out.Attach(create());
    if (!out) return E_FAIL;
    out->SetItemName(name);
    // The name goes to the row's data as well as to the item, when the row has a data interface.
    if (CComPtr<ISuperListItemDataExt> data = demo::RowData(out)) data->SetDisplayName(name);
    CComPtr<IXParam> bag;
    HRESULT hr = CreateXParam(&bag);
    if (FAILED(hr)) return hr;
    bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(out.p)));
    // A null parent becomes 0, which is how the top-level rows are added.
    bag->SetInt64(L"ParentItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(parent)));
    return m_builder.Command(706, bag);
  }

 private:
  SceneContext& m_context;
  demo::ContactListBuilder& m_builder;
};

HRESULT RunHistoryScene(SceneContext& context) {
  demo::ContactListBuilder builder(context);
  HRESULT hr = builder.Create(240, 300);
  if (FAILED(hr)) return hr;
  // The list shows check boxes, as when the host has records picked: the
  // plain group and the leaves draw them, the date groups and the special
  // row do not.
  builder.List()->UIProperty()->SetProperty(L"ShowCheckBox", _variant_t(true));
  builder.List()->UIProperty()->SetProperty(L"CheckBoxImage", _variant_t(L"common\\checkbox.png"));
  HistoryBuilder his(context, builder);
  // Declared after the builder, so these references are released before the builder is destroyed.
  RowPtr week, today, older, friends, starred, amy, mobile, chat, tribe, bob, carol;
  // Every call is skipped once one has failed, and the pointers of skipped rows stay null. The
  // tree grows from the top: "This week" holds "Today", which in turn holds the two Amy rows.
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisDateGroupItem", nullptr, L"This week", week);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisDateGroupItem", week, L"Today", today);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisContactItem", today, L"Amy Li", amy);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisMobileItem", today, L"Amy (phone)", mobile);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisMultiChatItem", week, L"Weekend plans", chat);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisTribeItem", week, L"Hikers", tribe);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisDateGroupItem", nullptr, L"Older", older);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisContactItem", older, L"Old friend", bob);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisGroupItem", nullptr, L"Friends", friends);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisContactItem", friends, L"Carol Wang", carol);
  if (SUCCEEDED(hr)) hr = his.Add("CreateHisSpecialItem", nullptr, L"Starred messages", starred);
  // Must come before the portraits, which use every row without a null check.
  if (FAILED(hr)) return hr;
  demo::RowData(amy)->SetPortrait(L"portrait\\contact_1_small.png", 0);
  demo::RowData(amy)->SetNameImage(L"status\\online.png", L"Online");
  demo::RowData(mobile)->SetPortrait(L"portrait\\contact_1_small.png", 0);
  demo::RowData(mobile)->SetNameImage(L"status\\mobile.png", L"Mobile");
  demo::RowData(chat)->SetPortrait(L"portrait\\contact_5_small.png", 0);
  demo::RowData(tribe)->SetPortrait(L"portrait\\contact_6_small.png", 0);
  demo::RowData(bob)->SetPortrait(L"portrait\\contact_2_small.png", 0);
  demo::RowData(carol)->SetPortrait(L"portrait\\contact_3_small.png", 0);
  demo::RowData(starred)->SetPortrait(L"status\\away.png", 0);
  // Just the six leaves; the groups and the starred entry are left out.
  for (ISuperListItem* leaf : {amy.p, mobile.p, chat.p, tribe.p, bob.p, carol.p}) {
    // Declared inside the loop, so each pass starts with an empty string and frees the name it
    // received.
    CComBSTR name;
    leaf->GetItemName(&name);
    // uid and dispName both get the item's name; _variant_t makes its own copy of the text.
    demo::FillRowBag(leaf, {{L"msg", _variant_t(L"history.")}, {L"uid", _variant_t(name.m_str)},
                            {L"dispName", _variant_t(name.m_str)}, {L"portrait", _variant_t(L"")}});
  }
  // 1LL makes this a 64-bit integer variant, not a LONG.
  demo::FillRowBag(week, {{L"msg", _variant_t(L"history.")}, {L"type", _variant_t(1LL)}});
  // Folds away "Old friend", the group's one child. It is done before Layout so that the positions
  // used by the hover below already reflect it.
  older->Collapse();
  if (FAILED(hr = builder.Layout())) return hr;
  if (FAILED(hr = builder.Select(chat))) return hr;
  if (FAILED(hr = builder.Hover(amy, 100))) return hr;
  return builder.Capture("listview_history.png");
}

const SceneRegistration s_scene("History", "the chat-history tree: date, plain and special groups and the leaves",
                                &RunHistoryScene);

}  // namespace
