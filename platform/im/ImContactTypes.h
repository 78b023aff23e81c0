// The host's contact model as the library sees it: the contact manager, its
// groups and contacts (reached by interface id), the vectors the groups fill
// and the enumerations the IM functions and comparisons take. Operations
// are named; the comment gives the slot number callers count by (from 0 at
// QueryInterface). Every out value is written only on success.
#pragma once

#include <memory>
#include <vector>

#include "win/BStr.h"
#include "win/ComObject.h"
#include "win/ComPtr.h"
#include "win/Unknown.h"
#include "win/WinTypes.h"

// A contact's presence (0 offline, 1 online, 2 busy, 3 away, 4 invisible,
// 5 on a phone); IMCM_IsOnline tells which count as online.
enum IMPredefinedStatus_T : int {
  IMPredefinedStatus_Offline = 0,
  IMPredefinedStatus_Online = 1,
  IMPredefinedStatus_Busy = 2,
  IMPredefinedStatus_Away = 3,
  IMPredefinedStatus_Invisible = 4,
  IMPredefinedStatus_Mobile = 5,
};

// The host's sort modes for groups and contacts. Their meaning is the
// host's; the list passes them to the comparisons.
enum IMGroupSortMode_T : int { IMGroupSortMode_None = 0, IMGroupSortMode_Default = 1 };
enum IMUserSortMode_T : int { IMUserSortMode_None = 0, IMUserSortMode_Default = 1, IMUserSortMode_Name = 2 };

struct IIMGroup;
struct IIMContactUser;

// One element of a group or user vector: the host object it carries, which
// is asked for IIMGroup or IIMContactUser.
struct IMSubGroup {
  CComPtr<IUnknown> object;
};
struct IMSubUser {
  CComPtr<IUnknown> object;
};
using IMSubGroupPtr = std::shared_ptr<IMSubGroup>;
using IMSubUserPtr = std::shared_ptr<IMSubUser>;

// A vector the host fills, handed to it as an IUnknown; the host finds the
// vector again by its interface id.
template <typename Element>
struct IMSubVector : IUnknown {
  virtual int size() const = 0;
  // Element `index` (0..size-1); a null element when out of range.
  virtual Element operator[](int index) const = 0;
  virtual void push_back(Element element) = 0;
};
using IMSubGroupVector = IMSubVector<IMSubGroupPtr>;
using IMSubUserVector = IMSubVector<IMSubUserPtr>;
QZ_DECLARE_IID(IMSubGroupVector, "{3C8A5F21-7E0B-4D96-B1A4-9F6E2D0C8B11}");
QZ_DECLARE_IID(IMSubUserVector, "{3C8A5F21-7E0B-4D96-B1A4-9F6E2D0C8B12}");

namespace qz::im {

template <typename Element>
class SubVectorImpl final : public qz::com::ComObject<IMSubVector<Element>> {
 public:
  int size() const override { return static_cast<int>(elements_.size()); }
  Element operator[](int index) const override {
    return index >= 0 && index < size() ? elements_[static_cast<size_t>(index)] : Element();
  }
  void push_back(Element element) override { elements_.push_back(std::move(element)); }

 private:
  std::vector<Element> elements_;
};

// The smart pointer callers hold: a new empty vector on construction (null
// only when memory ran out), handed to a filling slot as IUnknown*.
template <typename Element>
class SubVectorPtr {
 public:
  SubVectorPtr() : vector_(qz::com::MakeComObject<SubVectorImpl<Element>, IMSubVector<Element>>()) {}
  operator IUnknown*() const { return vector_.p; }
  bool operator==(std::nullptr_t) const { return !vector_; }
  IMSubVector<Element>* operator->() const { return vector_.p; }
  IMSubVector<Element>& operator*() const { return *vector_.p; }

 private:
  CComPtr<IMSubVector<Element>> vector_;
};

}  // namespace qz::im

using IMSubGroupVectorPtr = qz::im::SubVectorPtr<IMSubGroupPtr>;
using IMSubUserVectorPtr = qz::im::SubVectorPtr<IMSubUserPtr>;

// A contact group of the host's model.
struct IIMGroup : IUnknown {
  virtual HRESULT GetId(__int64* id) = 0;                  // slot 7
  virtual HRESULT GetName(BSTR* name) = 0;                 // slot 8
  // The parent group (the root for a top-level group; null for the root).
  virtual HRESULT GetParentGroup(IIMGroup** parent) = 0;   // slot 9
  virtual HRESULT GetOnlineCount(int* count) = 0;          // slot 10
  virtual HRESULT GetMemberCount(int* count) = 0;          // slot 11
  // *result < 0 when this group comes before `other` under `mode`.
  virtual HRESULT Compare(IIMGroup* other, IMGroupSortMode_T mode, int* result) = 0;  // slot 12
  // Fills `vector` (an IMSubGroupVector) with the sub-groups, host order.
  virtual HRESULT GetSubGroups(IUnknown* vector) = 0;      // slot 13
  // Fills `vector` (an IMSubUserVector) with the members, in order.
  virtual HRESULT GetUsers(IUnknown* vector) = 0;          // slot 16
  // The first `limit` members (`reserved` is 0).
  virtual HRESULT GetUsersLimited(int reserved, int limit, IUnknown* vector) = 0;  // slot 17
  // VARIANT_TRUE when the group's members are not listed.
  virtual HRESULT GetHideUsers(VARIANT_BOOL* hide) = 0;    // slot 23
};
QZ_DECLARE_IID(IIMGroup, "{0E843F90-D007-4772-8D34-129F14C058C5}");

// A contact of the host's model.
struct IIMContactUser : IUnknown {
  virtual HRESULT GetUserType(int* type) = 0;                       // slot 7: 1 colleague
  virtual HRESULT GetStatus(IMPredefinedStatus_T* status) = 0;      // slot 11
  virtual HRESULT GetDisplayName(BSTR* name) = 0;                   // slot 16
  virtual HRESULT GetId(BSTR* id) = 0;                              // slot 21
  // VARIANT_TRUE: counts as present although not online.
  virtual HRESULT GetPresent(VARIANT_BOOL* present) = 0;            // slot 28
  virtual HRESULT GetKind(int* kind) = 0;                           // slot 55: 1 unknown contact
  virtual HRESULT GetBlack(VARIANT_BOOL* black) = 0;                // slot 56
  virtual HRESULT GetEServiceRealName(BSTR* name) = 0;              // slot 60
  virtual HRESULT GetEServiceBasicStatus(int* status) = 0;          // slot 61
  virtual HRESULT GetEServiceServiceCount(int* count) = 0;          // slot 62
  virtual HRESULT GetEServiceServiceStatus(int* status) = 0;        // slot 63
  // *result < 0 when this contact comes before `other` under `mode`.
  virtual HRESULT Compare(IIMContactUser* other, IMUserSortMode_T mode, int* result) = 0;  // slot 66
};
QZ_DECLARE_IID(IIMContactUser, "{259474FC-C09D-40A5-8AEC-40FD26BBDBC4}");

// A contact's rich signature, answered by contacts that have one.
struct IRichSignatureSource : IUnknown {
  virtual HRESULT GetRichSignature(int reserved, BSTR* text) = 0;  // slot 3
};
QZ_DECLARE_IID(IRichSignatureSource, "{088C8EEC-DA37-43A3-8EB2-B5151638DDDC}");

// The host's contact manager (the list-level source of the contact list).
struct IIMContactManager : IUnknown {
  // The group `id`; -1 is the root group. Null and a failure when unknown.
  virtual HRESULT GetGroup(__int64 id, IIMGroup** group) = 0;  // slot 22
};
QZ_DECLARE_IID(IIMContactManager, "{5B1E7C30-2A94-4F6D-9C08-E3D71B6A2F41}");
