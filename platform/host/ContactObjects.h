// The host objects of the stand-in contact model: the manager (the
// contact list's list-level source), one object per group and per contact,
// and the trade-status service. Each answers QueryInterface by interface id
// with one reference count for all its interfaces, reads the model under
// its mutex for each call, counts the call and answers the call's switch
// ("Group.8" failing, "Contact.21" leaving its out value unwritten, ...).
// An object outlives its record while anyone holds it; it then fails every
// read.
#pragma once

#include <memory>
#include <string>

#include "core/HostInterfaces.h"
#include "host/ContactModel.h"
#include "host/ReceiverSet.h"
#include "im/ImContactTypes.h"
#include "im/LVDataSourse.h"
#include "win/ComObject.h"

namespace qz::host {

class ManagerObject final : public qz::com::ComObject<IIMContactManager, ILVDataSourse> {
 public:
  explicit ManagerObject(std::weak_ptr<ContactModel> model) : model_(std::move(model)) {}

  HRESULT GetGroup(__int64 id, IIMGroup** group) override;
  LONG AddReceiver(ILVDataSourseChangedReceiver* receiver, const CString& viewName) override;
  LONG RemoveReceiver(ILVDataSourseChangedReceiver* receiver) override;

  void Fire(ListEvent event, long value);
  size_t ReceiverCount() const { return receivers_.Count(); }

 private:
  std::weak_ptr<ContactModel> model_;
  ReceiverSet<ILVDataSourseChangedReceiver> receivers_;
};

// The receivers of a group or contact object and the firing of its events
// (each fires the receiver operation of the same name).
class ItemEvents {
 public:
  void Add(ILVItemDataSourseChangedReceiver* receiver) { receivers_.Add(receiver); }
  void Remove(ILVItemDataSourseChangedReceiver* receiver) { receivers_.Remove(receiver); }
  size_t ReceiverCount() const { return receivers_.Count(); }

  void FireOnSourseDestroy(const CString& uid);
  void FireOnNTYInfoChanged(const CString& uid);
  void FireOnStatusChanged(const CString& uid);
  void FireOnPortraitChanged(const CString& uid);
  void FireOnDisplayNameChanged(const CString& uid);
  void FireOnSuperSignatureChanged(const CString& uid);
  void FireOnTopStatusChanged(const CString& uid);
  void FireOnTradeStatusChanged(const CString& uid);
  void FireOnEServiceInfoChanged(const CString& uid);
  void FireOnEServiceServiceStatusChanged(const CString& uid);
  void FireOnGroupStatusChanged(ILVItemDataSourse* source);
  void FireOnItemAdded(const CString& uid, __int64 flag, ILVItemDataSourse* source);
  void FireOnItemDeleted(const CString& uid, __int64 flag, ILVItemDataSourse* source);
  void FireOnGroupItemAdded(const CString& uid, __int64 flag, ILVItemDataSourse* source);
  void FireOnGroupItemDeleted(const CString& uid, __int64 flag, ILVItemDataSourse* source);
  void FireOnGroupItemMoved(const CString& uid, __int64 from, __int64 to, ILVItemDataSourse* source);

 private:
  ReceiverSet<ILVItemDataSourseChangedReceiver> receivers_;
};

class GroupObject final : public qz::com::ComObject<IIMGroup, ILVItemDataSourse> {
 public:
  GroupObject(std::weak_ptr<ContactModel> model, __int64 id) : model_(std::move(model)), id_(id) {}

  HRESULT GetId(__int64* id) override;
  HRESULT GetName(BSTR* name) override;
  HRESULT GetParentGroup(IIMGroup** parent) override;
  HRESULT GetOnlineCount(int* count) override;
  HRESULT GetMemberCount(int* count) override;
  HRESULT Compare(IIMGroup* other, IMGroupSortMode_T mode, int* result) override;
  HRESULT GetSubGroups(IUnknown* vector) override;
  HRESULT GetUsers(IUnknown* vector) override;
  HRESULT GetUsersLimited(int reserved, int limit, IUnknown* vector) override;
  HRESULT GetHideUsers(VARIANT_BOOL* hide) override;
  LONG AddReceiver(ILVItemDataSourseChangedReceiver* receiver) override;
  LONG RemoveReceiver(ILVItemDataSourseChangedReceiver* receiver) override;

  __int64 Id() const { return id_; }
  ItemEvents& Events() { return events_; }

 private:
  std::weak_ptr<ContactModel> model_;
  const __int64 id_;
  // The model's entry of this group, read and cleared (when the group is
  // removed) only under the model's mutex, as ContactObject's record.
  friend class ContactModel;
  const GroupEntry* entry_ = nullptr;
  ItemEvents events_;
};

class ContactObject final : public qz::com::ComObject<IIMContactUser, ILVItemDataSourse>,
                            public IRichSignatureSource {
  using Base = qz::com::ComObject<IIMContactUser, ILVItemDataSourse>;

 public:
  ContactObject(std::weak_ptr<ContactModel> model, CString uid) : model_(std::move(model)), uid_(std::move(uid)) {}

  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  HRESULT GetUserType(int* type) override;
  HRESULT GetStatus(IMPredefinedStatus_T* status) override;
  HRESULT GetDisplayName(BSTR* name) override;
  HRESULT GetId(BSTR* id) override;
  HRESULT GetPresent(VARIANT_BOOL* present) override;
  HRESULT GetKind(int* kind) override;
  HRESULT GetBlack(VARIANT_BOOL* black) override;
  HRESULT GetEServiceRealName(BSTR* name) override;
  HRESULT GetEServiceBasicStatus(int* status) override;
  HRESULT GetEServiceServiceCount(int* count) override;
  HRESULT GetEServiceServiceStatus(int* status) override;
  HRESULT Compare(IIMContactUser* other, IMUserSortMode_T mode, int* result) override;
  LONG AddReceiver(ILVItemDataSourseChangedReceiver* receiver) override;
  LONG RemoveReceiver(ILVItemDataSourseChangedReceiver* receiver) override;
  // IRichSignatureSource, answered while the contact has a signature.
  HRESULT GetRichSignature(int reserved, BSTR* text) override;

  const CString& Uid() const { return uid_; }
  ItemEvents& Events() { return events_; }

 protected:
  HRESULT QueryExtra(REFIID riid, void** out) override;

 private:
  std::weak_ptr<ContactModel> model_;
  const CString uid_;
  // The model's entry of this contact, read and cleared (when the contact
  // is removed) only under the model's mutex, so reads need no lookup.
  friend class ContactModel;
  const ContactEntry* entry_ = nullptr;
  ItemEvents events_;
};

// The trade-status service: slot 10 answers a contact's trade status from
// the model, slot 11 records the requested list.
class TradeStatusService final : public qz::com::ComObject<ITradeStatusService> {
 public:
  explicit TradeStatusService(std::weak_ptr<ContactModel> model) : model_(std::move(model)) {}
  HRESULT GetTradeStatus(BSTR id, int* status) override;
  HRESULT RequestTradeStatus(BSTR ids) override;

 private:
  std::weak_ptr<ContactModel> model_;
};

}  // namespace qz::host
