#include "host/ContactObjects.h"

#include <cwchar>
#include <type_traits>
#include <typeinfo>

#include "win/ComError.h"

namespace qz::host {
namespace {

HRESULT Give(const CString& text, BSTR* out) {
  *out = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Counts the operation and answers its switch: S_OK to answer, S_FALSE to
// leave the outs unwritten, E_FAIL to fail; E_FAIL also once the model is
// gone, E_POINTER for a null out.
template <typename T>
HRESULT Gate(const std::shared_ptr<ContactModel>& model, const qz::im::CallName& operation, T* out) {
  if (!model) return E_FAIL;
  const Reply answer = model->Enter(operation);
  if (answer == Reply::Throw) _com_issue_error(E_OUTOFMEMORY);
  if (answer == Reply::Fail) return E_FAIL;
  if (out == nullptr) return E_POINTER;
  return answer == Reply::Unwritten ? S_FALSE : S_OK;
}

// Fills a host vector handed over as IUnknown.
template <typename Vector, typename Element>
HRESULT Fill(IUnknown* vector, const std::vector<CComPtr<IUnknown>>& objects) {
  if (vector == nullptr) return E_POINTER;
  CComPtr<Vector> target;
  if (FAILED(vector->QueryInterface(__uuidof(Vector), reinterpret_cast<void**>(&target))) || !target)
    return E_NOINTERFACE;
  for (const CComPtr<IUnknown>& object : objects) {
    auto element = std::make_shared<Element>();
    element->object = object;
    target->push_back(std::move(element));
  }
  return S_OK;
}

// The object behind an interface when it is exactly a T (a final class),
// found from its type without the walk of a cross-cast; null otherwise.
template <typename T, typename I>
T* AsExactly(I* object) {
  static_assert(std::is_final_v<T>);
  return object != nullptr && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}

int Order(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
int Order(__int64 a, __int64 b) { return a < b ? -1 : (a > b ? 1 : 0); }


}  // namespace

// ---- manager ------------------------------------------------------------------

HRESULT ManagerObject::GetGroup(__int64 id, IIMGroup** group) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Manager.22"), group);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  *group = nullptr;
  CComPtr<GroupObject> found = model->GroupObjectOf(id);
  if (!found) return E_INVALIDARG;
  *group = found.Detach();
  return S_OK;
}

LONG ManagerObject::AddReceiver(ILVDataSourseChangedReceiver* receiver, const CString&) {
  auto model = model_.lock();
  if (model) model->Enter(QZ_CALL_NAME(L"Manager.2"));
  receivers_.Add(receiver);
  return 0;
}

LONG ManagerObject::RemoveReceiver(ILVDataSourseChangedReceiver* receiver) {
  auto model = model_.lock();
  if (model) model->Enter(QZ_CALL_NAME(L"Manager.3"));
  receivers_.Remove(receiver);
  return 0;
}

void ManagerObject::Fire(ListEvent event, long value) {
  auto deliver = [event, value](ILVDataSourseChangedReceiver* r) {
    switch (event) {
      case ListEvent::SourceDestroy: r->FireOnSourseDestroy(); break;
      case ListEvent::ItemSortChanged: r->FireOnItemSortChanged(value); break;
      case ListEvent::GroupItemSortChanged: r->FireOnGroupItemSortChanged(value); break;
      case ListEvent::ListItemModeChanged: r->FireOnListItemModeChanged(value); break;
      case ListEvent::ShowModeChanged: r->FireOnShowModeChanged(value); break;
      case ListEvent::RecalcLayout: r->FireOnRecalcLayout(static_cast<int>(value)); break;
      case ListEvent::BatchBegin: r->FireOnBatchSetDataBegin(value); break;
      case ListEvent::BatchEnd: r->FireOnBatchSetDataEnd(value); break;
    }
  };
  if (event == ListEvent::SourceDestroy) {
    receivers_.FireLast(deliver);
  } else {
    receivers_.Fire(deliver);
  }
}

// ---- item events -----------------------------------------------------------------

void ItemEvents::FireOnSourseDestroy(const CString& uid) {
  receivers_.FireLast([&](ILVItemDataSourseChangedReceiver* r) { r->FireOnSourseDestroy(uid); });
}

#define QZ_FIRE_TEXT_EVENT(Name)                                                  \
  void ItemEvents::Name(const CString& uid) {                                     \
    receivers_.Fire([&](ILVItemDataSourseChangedReceiver* r) { r->Name(uid); }); \
  }
QZ_FIRE_TEXT_EVENT(FireOnNTYInfoChanged)
QZ_FIRE_TEXT_EVENT(FireOnStatusChanged)
QZ_FIRE_TEXT_EVENT(FireOnPortraitChanged)
QZ_FIRE_TEXT_EVENT(FireOnDisplayNameChanged)
QZ_FIRE_TEXT_EVENT(FireOnSuperSignatureChanged)
QZ_FIRE_TEXT_EVENT(FireOnTopStatusChanged)
QZ_FIRE_TEXT_EVENT(FireOnTradeStatusChanged)
QZ_FIRE_TEXT_EVENT(FireOnEServiceInfoChanged)
QZ_FIRE_TEXT_EVENT(FireOnEServiceServiceStatusChanged)
#undef QZ_FIRE_TEXT_EVENT

void ItemEvents::FireOnGroupStatusChanged(ILVItemDataSourse* source) {
  receivers_.Fire([&](ILVItemDataSourseChangedReceiver* r) { r->FireOnGroupStatusChanged(source); });
}

#define QZ_FIRE_MEMBER_EVENT(Name)                                                                  \
  void ItemEvents::Name(const CString& uid, __int64 flag, ILVItemDataSourse* source) {              \
    receivers_.Fire([&](ILVItemDataSourseChangedReceiver* r) { r->Name(uid, flag, source); }); \
  }
QZ_FIRE_MEMBER_EVENT(FireOnItemAdded)
QZ_FIRE_MEMBER_EVENT(FireOnItemDeleted)
QZ_FIRE_MEMBER_EVENT(FireOnGroupItemAdded)
QZ_FIRE_MEMBER_EVENT(FireOnGroupItemDeleted)
#undef QZ_FIRE_MEMBER_EVENT

void ItemEvents::FireOnGroupItemMoved(const CString& uid, __int64 from, __int64 to, ILVItemDataSourse* source) {
  receivers_.Fire([&](ILVItemDataSourseChangedReceiver* r) { r->FireOnGroupItemMoved(uid, from, to, source); });
}

// ---- groups -------------------------------------------------------------------------

// Reads one field of the group record into *out through its gate.
#define QZ_GROUP_READ(slot, out, expr)                                                   \
  auto model = model_.lock();                                                            \
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group." slot), out);                                         \
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;                                      \
  HRESULT result = E_FAIL;                                                               \
  model->ReadGroupOf(*this, [&](const ContactGroup& g) { (void)g; result = (expr); });   \
  return result

HRESULT GroupObject::GetId(__int64* id) {
  QZ_GROUP_READ("7", id, (*id = g.id, S_OK));
}

HRESULT GroupObject::GetName(BSTR* name) {
  QZ_GROUP_READ("8", name, Give(g.name, name));
}

HRESULT GroupObject::GetParentGroup(IIMGroup** parent) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.9"), parent);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  *parent = nullptr;
  if (id_ == kRootGroupId) return S_FALSE;
  __int64 parentId = kRootGroupId;
  if (!model->ReadGroupOf(*this, [&](const ContactGroup& g) { parentId = g.parentId; })) return E_FAIL;
  CComPtr<GroupObject> found = model->GroupObjectOf(parentId);
  if (!found) return E_FAIL;
  *parent = found.Detach();
  return S_OK;
}

HRESULT GroupObject::GetOnlineCount(int* count) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.10"), count);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  int online = 0, members = 0;
  if (!model->GroupCountsOf(*this, online, members)) return E_FAIL;
  *count = online;
  return S_OK;
}

HRESULT GroupObject::GetMemberCount(int* count) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.11"), count);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  int online = 0, members = 0;
  if (!model->GroupCountsOf(*this, online, members)) return E_FAIL;
  *count = members;
  return S_OK;
}

HRESULT GroupObject::Compare(IIMGroup* other, IMGroupSortMode_T mode, int* result) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.12"), result);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  GroupObject* peer = AsExactly<GroupObject>(other);
  if (peer == nullptr) return E_INVALIDARG;
  if (mode == IMGroupSortMode_None) {
    *result = 0;
    return S_OK;
  }
  int mine = 0, theirs = 0;
  // A group of another model is looked up here by its id, as ever.
  const bool sameModel = !model_.owner_before(peer->model_) && !peer->model_.owner_before(model_);
  if (!(sameModel ? model->GroupOrdersOf(*this, *peer, mine, theirs) : model->GroupOrders(id_, peer->id_, mine, theirs)))
    return E_FAIL;
  const int byOrder = Order(mine, theirs);
  *result = byOrder != 0 ? byOrder : Order(id_, peer->id_);
  return S_OK;
}

HRESULT GroupObject::GetSubGroups(IUnknown* vector) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.13"), vector);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  if (!model->FindGroup(id_)) return E_FAIL;
  return Fill<IMSubGroupVector, IMSubGroup>(vector, model->SubGroupObjects(id_));
}

HRESULT GroupObject::GetUsers(IUnknown* vector) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.16"), vector);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  if (!model->FindGroup(id_)) return E_FAIL;
  return Fill<IMSubUserVector, IMSubUser>(vector, model->MemberObjects(id_, -1));
}

HRESULT GroupObject::GetUsersLimited(int, int limit, IUnknown* vector) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Group.17"), vector);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  if (!model->FindGroup(id_)) return E_FAIL;
  return Fill<IMSubUserVector, IMSubUser>(vector, model->MemberObjects(id_, limit < 0 ? 0 : limit));
}

HRESULT GroupObject::GetHideUsers(VARIANT_BOOL* hide) {
  QZ_GROUP_READ("23", hide, (*hide = g.hideUsers ? VARIANT_TRUE : VARIANT_FALSE, S_OK));
}
#undef QZ_GROUP_READ

LONG GroupObject::AddReceiver(ILVItemDataSourseChangedReceiver* receiver) {
  if (auto model = model_.lock()) model->Enter(QZ_CALL_NAME(L"Group.2"));
  events_.Add(receiver);
  return 0;
}

LONG GroupObject::RemoveReceiver(ILVItemDataSourseChangedReceiver* receiver) {
  if (auto model = model_.lock()) model->Enter(QZ_CALL_NAME(L"Group.3"));
  events_.Remove(receiver);
  return 0;
}

// ---- contacts ----------------------------------------------------------------------

#define QZ_CONTACT_READ(slot, out, expr)                                                 \
  auto model = model_.lock();                                                            \
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Contact." slot), out);                                       \
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;                                      \
  HRESULT result = E_FAIL;                                                               \
  model->ReadContactOf(*this, [&](const Contact& c) { (void)c; result = (expr); });    \
  return result

HRESULT ContactObject::GetUserType(int* type) { QZ_CONTACT_READ("7", type, (*type = c.userType, S_OK)); }

HRESULT ContactObject::GetStatus(IMPredefinedStatus_T* status) {
  QZ_CONTACT_READ("11", status, (*status = static_cast<IMPredefinedStatus_T>(c.status), S_OK));
}

HRESULT ContactObject::GetDisplayName(BSTR* name) { QZ_CONTACT_READ("16", name, Give(c.displayName, name)); }

HRESULT ContactObject::GetId(BSTR* id) { QZ_CONTACT_READ("21", id, Give(c.uid, id)); }

HRESULT ContactObject::GetPresent(VARIANT_BOOL* present) {
  QZ_CONTACT_READ("28", present, (*present = c.present ? VARIANT_TRUE : VARIANT_FALSE, S_OK));
}

HRESULT ContactObject::GetKind(int* kind) { QZ_CONTACT_READ("55", kind, (*kind = c.kind, S_OK)); }

HRESULT ContactObject::GetBlack(VARIANT_BOOL* black) {
  QZ_CONTACT_READ("56", black, (*black = c.black ? VARIANT_TRUE : VARIANT_FALSE, S_OK));
}

HRESULT ContactObject::GetEServiceRealName(BSTR* name) {
  QZ_CONTACT_READ("60", name, Give(c.eserviceRealName, name));
}

HRESULT ContactObject::GetEServiceBasicStatus(int* status) {
  QZ_CONTACT_READ("61", status, (*status = c.eserviceBasicStatus, S_OK));
}

HRESULT ContactObject::GetEServiceServiceCount(int* count) {
  QZ_CONTACT_READ("62", count, (*count = c.eserviceServiceCount, S_OK));
}

HRESULT ContactObject::GetEServiceServiceStatus(int* status) {
  QZ_CONTACT_READ("63", status, (*status = c.eserviceServiceStatus, S_OK));
}
#undef QZ_CONTACT_READ

HRESULT ContactObject::Compare(IIMContactUser* other, IMUserSortMode_T mode, int* result) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Contact.66"), result);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  ContactObject* peer = AsExactly<ContactObject>(other);
  if (peer == nullptr) return E_INVALIDARG;
  if (mode == IMUserSortMode_None) {
    *result = 0;
    return S_OK;
  }
  int r = 0;
  if (!model->CompareContacts(*this, *peer, mode == IMUserSortMode_Default, r)) return E_FAIL;
  *result = r;
  return S_OK;
}

LONG ContactObject::AddReceiver(ILVItemDataSourseChangedReceiver* receiver) {
  if (auto model = model_.lock()) model->Enter(QZ_CALL_NAME(L"Contact.2"));
  events_.Add(receiver);
  return 0;
}

LONG ContactObject::RemoveReceiver(ILVItemDataSourseChangedReceiver* receiver) {
  if (auto model = model_.lock()) model->Enter(QZ_CALL_NAME(L"Contact.3"));
  events_.Remove(receiver);
  return 0;
}

HRESULT ContactObject::GetRichSignature(int, BSTR* text) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Signature.3"), text);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  HRESULT result = E_FAIL;
  model->ReadContactOf(*this, [&](const Contact& c) { result = Give(c.signature, text); });
  return result;
}

HRESULT ContactObject::QueryExtra(REFIID riid, void** out) {
  if (riid != __uuidof(IRichSignatureSource)) return E_NOINTERFACE;
  auto model = model_.lock();
  bool has = false;
  if (model) model->ReadContactOf(*this, [&](const Contact& c) { has = c.signature.GetLength() > 0; });
  if (!has) return E_NOINTERFACE;
  *out = static_cast<IRichSignatureSource*>(this);
  AddRef();
  return S_OK;
}

// ---- trade service -------------------------------------------------------------------

HRESULT TradeStatusService::GetTradeStatus(BSTR id, int* status) {
  auto model = model_.lock();
  HRESULT hr = Gate(model, QZ_CALL_NAME(L"Trade.10"), status);
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  const std::wstring_view uid = id ? std::wstring_view(id, SysStringLen(id)) : std::wstring_view();
  int found = -1;
  model->ReadContactWith(uid, [&](const Contact& c) { found = c.tradeStatus; });
  if (found >= 0) *status = found;
  return S_OK;
}

HRESULT TradeStatusService::RequestTradeStatus(BSTR ids) {
  auto model = model_.lock();
  if (!model) return E_FAIL;
  if (model->Enter(QZ_CALL_NAME(L"Trade.11")) == Reply::Fail) return E_FAIL;
  model->RecordTradeRequest(ids ? std::wstring(ids, SysStringLen(ids)) : std::wstring());
  return S_OK;
}

}  // namespace qz::host
