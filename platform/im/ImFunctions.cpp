/*
 * Answers the free IM functions by passing them to one installed model. Most take the same path:
 * an interned call name goes to ModelFor, which counts the call and may refuse it; then the
 * arguments are checked and the model is asked. No model, a refusal and a failed answer mostly end
 * alike, in FALSE, 0 or empty text. The model pointer and the list of opened links are shared
 * between threads, each under its own mutex, and the model is asked with neither lock held.
 */
#include "im/ImFunctions.h"

#include <mutex>
#include <utility>

#include "im/ImModel.h"

namespace qz::im {
namespace {

std::mutex g_lock;
std::shared_ptr<IImModel> g_model;

}  // namespace

void SetImModel(std::shared_ptr<IImModel> model) {
  std::lock_guard<std::mutex> guard(g_lock);
  // After the swap the parameter owns the old model and outlives the guard, so a model whose
  // destructor calls GetImModel does not block on this mutex. Passing null uninstalls the model.
  g_model.swap(model);
  // The old model is released after the lock (model holds it now).
}

std::shared_ptr<IImModel> GetImModel() {
  std::lock_guard<std::mutex> guard(g_lock);
  // The copy is made under the lock and keeps the model alive for the caller, even if another
  // thread installs a different one during the call.
  return g_model;
}

}  // namespace qz::im

using qz::im::GetImModel;

namespace {

// The installed model, told of the call; null without one or when the
// model refuses the call.
std::shared_ptr<qz::im::IImModel> ModelFor(const qz::im::CallName& function) {
  auto model = GetImModel();
  // Callers check their arguments after this, so a call with an empty id is counted as well. A
  // refusal looks just like having no model.
  if (model && !model->CountCall(function)) return nullptr;
  return model;
}

}  // namespace

BOOL IMCM_SetTopUser(const CString& uid, BOOL top) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_SetTopUser"));
  // The comparison turns any nonzero BOOL, not just 1, into true.
  return model && uid.GetLength() > 0 && model->SetTopUser(uid, top != FALSE);
}

BOOL IMCM_IsTopUser(const CString& uid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_IsTopUser"));
  // An empty uid is not stopped here, unlike in IMCM_SetTopUser; the model answers for it.
  return model && model->IsTopUser(uid);
}

BOOL IMCM_GetContactNTYInfoByUID(const CString& uid, CContactNtyIcons* icons) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetContactNTYInfoByUID"));
  if (!model || icons == nullptr) return FALSE;
  // The model fills a local list that is moved out only on success, so the caller's old icons are
  // either replaced as a whole or left as they were.
  CContactNtyIcons found;
  if (!model->GetContactNtyIcons(uid, found)) return FALSE;
  *icons = std::move(found);
  return TRUE;
}

BOOL IMT_AddTribeMemberSA(const CString& tribeId, const CString& memberId) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMT_AddTribeMemberSA"));
  // Adding and removing share one model method and differ only in the last flag. Both ids must be
  // non-empty before the model is asked.
  return model && tribeId.GetLength() > 0 && memberId.GetLength() > 0 &&
         model->SetTribeMemberSpecialAttention(tribeId, memberId, true);
}

BOOL IMT_RemoveTribeMemberSA(const CString& tribeId, const CString& memberId) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMT_RemoveTribeMemberSA"));
  return model && tribeId.GetLength() > 0 && memberId.GetLength() > 0 &&
         model->SetTribeMemberSpecialAttention(tribeId, memberId, false);
}

CString IMCM_GetDispName(const CString& uid) {
  CString name;
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetDispName"));
  // A failing model may already have written to name, so a new empty string is returned instead.
  if (!model || !model->GetDisplayName(uid, name)) return CString();
  return name;
}

BOOL IMCM_GetDispName(const _bstr_t& uid, _bstr_t& name) {
  CString found;
  // Each overload has its own static CallName, but equal text interns to the same id, so the two
  // are counted and refused together.
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetDispName"));
  const BOOL known = model && model->GetDisplayName(CString(static_cast<const wchar_t*>(uid)), found);
  // The name is assigned whatever the outcome, so the caller's earlier text is lost even when the
  // result is FALSE.
  name = found.GetString();
  return known;
}

CString IMCM_GetCurrentSignature(const CString& uid) {
  CString signature;
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetCurrentSignature"));
  if (!model || !model->GetSignature(uid, signature)) return CString();
  return signature;
}

BOOL IMCM_IsOnline(const CString& uid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_IsOnline"));
  return model && model->IsOnline(uid);
}

CString VyCU_GetCurrentUserSite() {
  CString site;
  auto model = ModelFor(QZ_CALL_NAME(L"VyCU_GetCurrentUserSite"));
  if (!model || !model->GetCurrentUserSite(site)) return CString();
  return site;
}

int IMCM_IsFarcallContact(const _bstr_t& uid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_IsFarcallContact"));
  return model && uid.length() > 0 && model->IsFarcallContact(CString(static_cast<const wchar_t*>(uid))) ? 1 : 0;
}

namespace {

qz::im::PortraitRequest MakeRequest(CString uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                                    int d) {
  qz::im::PortraitRequest request;
  request.uid = std::move(uid);
  request.type = type;
  request.format = format;
  request.args[0] = a;
  request.args[1] = b;
  request.args[2] = c;
  request.args[3] = d;
  return request;
}

// Asks the model for one text about an id; "" without a model, for an
// empty id, or when the model has none.
template <typename Ask>
CString AskText(const qz::im::CallName& function, const CString& id, Ask ask) {
  auto model = ModelFor(function);
  CString text;
  // The order matters: the model is dereferenced only after the null test, and an empty id never
  // reaches ask. Text left behind by a failing ask is dropped.
  if (!model || id.GetLength() == 0 || !ask(*model, text)) return CString();
  return text;
}

CString ContactPortrait(const qz::im::CallName& function, const qz::im::PortraitRequest& request) {
  // Capturing by reference is enough, since AskText runs the lambda before it returns and does not
  // keep it.
  return AskText(function, request.uid,
                 [&](qz::im::IImModel& m, CString& out) { return m.GetPortrait(request, out); });
}

CString TribePortrait(const qz::im::CallName& function, const CString& tribeId, int type) {
  return AskText(function, tribeId, [&](qz::im::IImModel& m, CString& out) { return m.GetTribePortrait(tribeId, type, out); });
}

}  // namespace

CComBSTR IMCM_GetPortraitEx(const CComBSTR& uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                            int d) {
  const CString path = ContactPortrait(QZ_CALL_NAME(L"IMCM_GetPortraitEx"),
      MakeRequest(CString(uid.m_str, static_cast<int>(uid.Length())), type, format, a, b, c, d));
  // The result is a new BSTR with its own copy of the path, so it does not depend on the local
  // string.
  return CComBSTR(path.GetString());
}

CString IMCM_GetPortrait(const CString& uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                         int d) {
  return ContactPortrait(QZ_CALL_NAME(L"IMCM_GetPortrait"), MakeRequest(uid, type, format, a, b, c, d));
}

CString IMT_GetPortrait(const CString& tribeId, PortraitType_T type) {
  return TribePortrait(QZ_CALL_NAME(L"IMT_GetPortrait"), tribeId, type);
}

// Gives the model the same question as IMT_GetPortrait, but under its own call name, so it is
// counted and refused separately.
CString IMT_GetPortrait2(const CString& tribeId, int type) { return TribePortrait(QZ_CALL_NAME(L"IMT_GetPortrait2"), tribeId, type); }

CString IMCM_Convert2ISVUID(const CString& uid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_Convert2ISVUID"));
  if (!model) return CString();
  CString isv;
  // An empty uid skips the conversion and comes back empty through the last return.
  if (uid.GetLength() > 0 && model->ConvertToIsvUid(uid, isv)) return isv;
  return uid;
}

BOOL IMCU_GetCurrentUserID(CString& uid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCU_GetCurrentUserID"));
  CString found;
  if (!model || !model->GetCurrentUserId(found)) return FALSE;
  uid = found;
  return TRUE;
}

BOOL IMCM_GetGroupName(__int64 groupId, _bstr_t& name) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetGroupName"));
  CString found;
  const BOOL known = model && model->GetGroupName(groupId, found);
  // Unlike the _bstr_t form of IMCM_GetDispName, a failed lookup empties the name whatever the
  // model wrote into found.
  name = known ? found.GetString() : L"";
  return known;
}

CString IMCM_GetStatusImgByUID(const CString& uid, PortraitType_T type) {
  return AskText(QZ_CALL_NAME(L"IMCM_GetStatusImgByUID"), uid,
                 [&](qz::im::IImModel& m, CString& out) { return m.GetStatusImage(uid, type, out); });
}

BOOL IMCM_GetRealUid(const CString& uid, CString& realUid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetRealUid"));
  CString found;
  // Working through a local lets a caller pass the same string as uid and realUid: the input is
  // not touched until the model has answered.
  if (!model || uid.GetLength() == 0 || !model->GetRealUid(uid, found)) return FALSE;
  realUid = found;
  return TRUE;
}

CString IMT_GetTribeRevOptionPortrait(const CString& tribeId) {
  return AskText(QZ_CALL_NAME(L"IMT_GetTribeRevOptionPortrait"), tribeId,
                 [&](qz::im::IImModel& m, CString& out) { return m.GetTribeRevOptionPortrait(tribeId, out); });
}

CString IMT_GetTribeNewTMPortraitIfHas(const CString& tribeId) {
  return AskText(QZ_CALL_NAME(L"IMT_GetTribeNewTMPortraitIfHas"), tribeId,
                 [&](qz::im::IImModel& m, CString& out) { return m.GetTribeNewPortraitMark(tribeId, out); });
}

int IMT_GetTribeMemberLevel(const CString& tribeId, const CString& memberId) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMT_GetTribeMemberLevel"));
  int level = 0;
  // Only the tribe id is checked; an empty member id goes on to the model. A level written by a
  // failing call is ignored in favour of 0.
  if (!model || tribeId.GetLength() == 0 || !model->GetTribeMemberLevel(tribeId, memberId, level)) return 0;
  return level;
}

namespace {

// A null contact, a failed GetId and a null id all become empty text, so callers need to test only
// for an empty id.
CString ContactId(IIMContactUser* contact) {
  if (contact == nullptr) return CString();
  CComBSTR id;
  if (FAILED(contact->GetId(&id)) || !id) return CString();
  return CString(id.m_str, static_cast<int>(id.Length()));
}

CString Text(const _bstr_t& text) { return CString(static_cast<const wchar_t*>(text)); }

}  // namespace

BOOL IMCM_GetContactNTYInfo(CComPtr<IIMContactUser>& contact, CContactNtyIcons& icons) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetContactNTYInfo"));
  const CString uid = ContactId(contact);
  if (!model || uid.GetLength() == 0) return FALSE;
  CContactNtyIcons found;
  if (!model->GetContactNtyIcons(uid, found)) return FALSE;
  icons = std::move(found);
  return TRUE;
}

BOOL IMCM_IsOnline(IMPredefinedStatus_T status) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_IsOnline"));
  // The model decides which presences count. The call shares its name, and so its count, with the
  // overload that takes a uid.
  return model && model->IsOnlineStatus(status);
}

int IMCM_GetFarcallTrade(const _bstr_t& uid, CString& text, CString& picture) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetFarcallTrade"));
  // Both out strings go straight to the model without a local in between, so without a model they
  // keep their old content.
  return model ? model->GetFarcallTrade(Text(uid), text, picture) : 0;
}

int IMCM_IsSpecialContact(const _bstr_t& uid) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_IsSpecialContact"));
  return model && uid.length() > 0 && model->IsSpecialContact(Text(uid)) ? 1 : 0;
}

CString IMCM_GetSpecialContactPortraitOnline(const _bstr_t& uid, PortraitType_T type) {
  // The id is a named local because AskText and the lambda both read it by reference.
  const CString id = Text(uid);
  return AskText(QZ_CALL_NAME(L"IMCM_GetSpecialContactPortraitOnline"), id,
                 [&](qz::im::IImModel& m, CString& out) { return m.GetSpecialContactPortrait(id, type, out); });
}

CComBSTR IMCM_EService_GetPortrait(const CComBSTR& uid, IMPredefinedStatus_T status, PortraitType_T type,
                                   PortraitFormat_T format, int a, int b, int c, int d) {
  const auto request = MakeRequest(CString(uid.m_str, static_cast<int>(uid.Length())), type, format, a, b, c, d);
  const CString path = AskText(QZ_CALL_NAME(L"IMCM_EService_GetPortrait"), request.uid, [&](qz::im::IImModel& m, CString& out) {
    return m.GetEServicePortrait(request, status, out);
  });
  return CComBSTR(path.GetString());
}

CComBSTR IMCM_GetStatusImg(const CComPtr<IIMContactUser>& contact, PortraitType_T type) {
  // For a null contact the uid is empty: AskText still counts the call, then returns empty text
  // without asking the model for an image.
  const CString uid = ContactId(contact);
  const CString path = AskText(QZ_CALL_NAME(L"IMCM_GetStatusImg"), uid,
                               [&](qz::im::IImModel& m, CString& out) { return m.GetStatusImage(uid, type, out); });
  return CComBSTR(path.GetString());
}

BOOL IMCM_GetSpecialContacts(__int64 groupId, IMSubUserVectorPtr& contacts) {
  auto model = ModelFor(QZ_CALL_NAME(L"IMCM_GetSpecialContacts"));
  std::vector<CComPtr<IUnknown>> found;
  if (!model || !model->GetSpecialContacts(groupId, found)) return FALSE;
  // The elements go into a new vector, so the caller's pointer changes only once everything is in
  // place. An answer with no contacts still succeeds, with an empty vector.
  IMSubUserVectorPtr filled;
  if (filled == nullptr) return FALSE;
  for (CComPtr<IUnknown>& object : found) {
    auto element = std::make_shared<IMSubUser>();
    // Copying the pointer adds a reference of the element's own, which remains when found releases
    // its references on return.
    element->object = object;
    filled->push_back(std::move(element));
  }
  // This shares the new vector by reference count. Other holders of the caller's previous vector
  // keep it unchanged.
  contacts = filled;
  return TRUE;
}

BOOL VyCU_IsFarcallDomain() {
  auto model = ModelFor(QZ_CALL_NAME(L"VyCU_IsFarcallDomain"));
  return model && model->IsFarcallDomain();
}

namespace {

long Limit(const qz::im::CallName& function, qz::im::ListLimit which) {
  auto model = ModelFor(function);
  // Callers cannot tell a missing or refusing model from a limit of 0.
  return model ? model->GetListLimit(which) : 0;
}

}  // namespace

long IMCU_GetRecentLimitCnt() { return Limit(QZ_CALL_NAME(L"IMCU_GetRecentLimitCnt"), qz::im::ListLimit::Recent); }
long IMCU_GetRecentTopUserLimitCnt() {
  return Limit(QZ_CALL_NAME(L"IMCU_GetRecentTopUserLimitCnt"), qz::im::ListLimit::RecentTopUser);
}
long IMCU_GetStrangerLimitCnt() { return Limit(QZ_CALL_NAME(L"IMCU_GetStrangerLimitCnt"), qz::im::ListLimit::Stranger); }
long IMCU_GetBlackLimitCnt() { return Limit(QZ_CALL_NAME(L"IMCU_GetBlackLimitCnt"), qz::im::ListLimit::Black); }
long IMCU_GetRecentTraderLimitMax() {
  return Limit(QZ_CALL_NAME(L"IMCU_GetRecentTraderLimitMax"), qz::im::ListLimit::RecentTraderMax);
}

// ---- links opened through the host --------------------------------------------
namespace {
// Created on first use, so the lock and the list work even when called while other static objects
// are being constructed.
std::mutex& OpenedUrlsLock() {
  static std::mutex lock;
  return lock;
}
// The list is handed out by reference, so hold OpenedUrlsLock for as long as it is used.
std::vector<CString>& OpenedUrls() {
  static std::vector<CString> urls;
  return urls;
}
}  // namespace

// Records the link and launches nothing itself; TRUE means it was added to the list. It bypasses
// ModelFor, so it works without a model and is not counted. Repeated links are kept, in call
// order.
BOOL IMCM_OpenUrlForBrowser(const CString& url) {
  if (url.IsEmpty()) return FALSE;
  std::lock_guard<std::mutex> guard(OpenedUrlsLock());
  OpenedUrls().push_back(url);
  return TRUE;
}

namespace qz::im {
std::vector<CString> OpenedBrowserUrls() {
  std::lock_guard<std::mutex> guard(OpenedUrlsLock());
  // The returned copy is made before the guard is released, so the caller can walk it without the
  // lock while other threads add links.
  return OpenedUrls();
}
void ClearOpenedBrowserUrls() {
  std::lock_guard<std::mutex> guard(OpenedUrlsLock());
  OpenedUrls().clear();
}
}  // namespace qz::im
