#include "im/ImFunctions.h"

#include <mutex>

#include "im/ImModel.h"

namespace qz::im {
namespace {

std::mutex g_lock;
std::shared_ptr<IImModel> g_model;

}  // namespace

void SetImModel(std::shared_ptr<IImModel> model) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_model.swap(model);
  // The old model is released after the lock (model holds it now).
}

std::shared_ptr<IImModel> GetImModel() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_model;
}

}  // namespace qz::im

using qz::im::GetImModel;

BOOL IMCM_SetTopUser(const CString& uid, BOOL top) {
  auto model = GetImModel();
  return model && uid.GetLength() > 0 && model->SetTopUser(uid, top != FALSE);
}

BOOL IMCM_IsTopUser(const CString& uid) {
  auto model = GetImModel();
  return model && model->IsTopUser(uid);
}

BOOL IMCM_GetContactNTYInfoByUID(const CString& uid, CContactNtyIcons* icons) {
  auto model = GetImModel();
  if (!model || icons == nullptr) return FALSE;
  CContactNtyIcons found;
  if (!model->GetContactNtyIcons(uid, found)) return FALSE;
  *icons = std::move(found);
  return TRUE;
}

BOOL IMT_AddTribeMemberSA(const CString& tribeId, const CString& memberId) {
  auto model = GetImModel();
  return model && tribeId.GetLength() > 0 && memberId.GetLength() > 0 &&
         model->SetTribeMemberSpecialAttention(tribeId, memberId, true);
}

BOOL IMT_RemoveTribeMemberSA(const CString& tribeId, const CString& memberId) {
  auto model = GetImModel();
  return model && tribeId.GetLength() > 0 && memberId.GetLength() > 0 &&
         model->SetTribeMemberSpecialAttention(tribeId, memberId, false);
}

CString IMCM_GetDispName(const CString& uid) {
  CString name;
  auto model = GetImModel();
  if (!model || !model->GetDisplayName(uid, name)) return CString();
  return name;
}

BOOL IMCM_GetDispName(const _bstr_t& uid, _bstr_t& name) {
  CString found;
  auto model = GetImModel();
  const BOOL known = model && model->GetDisplayName(CString(static_cast<const wchar_t*>(uid)), found);
  name = found.GetString();
  return known;
}

CString IMCM_GetCurrentSignature(const CString& uid) {
  CString signature;
  auto model = GetImModel();
  if (!model || !model->GetSignature(uid, signature)) return CString();
  return signature;
}

BOOL IMCM_IsOnline(const CString& uid) {
  auto model = GetImModel();
  return model && model->IsOnline(uid);
}

CString VyCU_GetCurrentUserSite() {
  CString site;
  auto model = GetImModel();
  if (!model || !model->GetCurrentUserSite(site)) return CString();
  return site;
}

int IMCM_IsFarcallContact(const _bstr_t& uid) {
  auto model = GetImModel();
  return model && uid.length() > 0 && model->IsFarcallContact(CString(static_cast<const wchar_t*>(uid))) ? 1 : 0;
}

namespace {

CString ContactPortrait(const CString& uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                        int d) {
  auto model = GetImModel();
  if (!model || uid.GetLength() == 0) return CString();
  qz::im::PortraitRequest request;
  request.uid = uid;
  request.type = type;
  request.format = format;
  request.args[0] = a;
  request.args[1] = b;
  request.args[2] = c;
  request.args[3] = d;
  CString path;
  if (!model->GetPortrait(request, path)) return CString();
  return path;
}

// Asks the model for one text about an id; "" without a model, for an
// empty id, or when the model has none.
template <typename Ask>
CString AskText(const CString& id, Ask ask) {
  auto model = GetImModel();
  CString text;
  if (!model || id.GetLength() == 0 || !ask(*model, text)) return CString();
  return text;
}

CString TribePortrait(const CString& tribeId, int type) {
  return AskText(tribeId, [&](qz::im::IImModel& m, CString& out) { return m.GetTribePortrait(tribeId, type, out); });
}

}  // namespace

CComBSTR IMCM_GetPortraitEx(const CComBSTR& uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                            int d) {
  const CString path = ContactPortrait(CString(uid.m_str), type, format, a, b, c, d);
  return CComBSTR(path.GetString());
}

CString IMCM_GetPortrait(const CString& uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                         int d) {
  return ContactPortrait(uid, type, format, a, b, c, d);
}

CString IMT_GetPortrait(const CString& tribeId, PortraitType_T type) { return TribePortrait(tribeId, type); }

CString IMT_GetPortrait2(const CString& tribeId, int type) { return TribePortrait(tribeId, type); }

CString IMCM_Convert2ISVUID(const CString& uid) {
  auto model = GetImModel();
  if (!model) return CString();
  CString isv;
  if (uid.GetLength() > 0 && model->ConvertToIsvUid(uid, isv)) return isv;
  return uid;
}

BOOL IMCU_GetCurrentUserID(CString& uid) {
  auto model = GetImModel();
  CString found;
  if (!model || !model->GetCurrentUserId(found)) return FALSE;
  uid = found;
  return TRUE;
}

BOOL IMCM_GetGroupName(__int64 groupId, _bstr_t& name) {
  auto model = GetImModel();
  CString found;
  const BOOL known = model && model->GetGroupName(groupId, found);
  name = known ? found.GetString() : L"";
  return known;
}

CString IMCM_GetStatusImgByUID(const CString& uid, PortraitType_T type) {
  return AskText(uid, [&](qz::im::IImModel& m, CString& out) { return m.GetStatusImage(uid, type, out); });
}

BOOL IMCM_GetRealUid(const CString& uid, CString& realUid) {
  auto model = GetImModel();
  CString found;
  if (!model || uid.GetLength() == 0 || !model->GetRealUid(uid, found)) return FALSE;
  realUid = found;
  return TRUE;
}

CString IMT_GetTribeRevOptionPortrait(const CString& tribeId) {
  return AskText(tribeId, [&](qz::im::IImModel& m, CString& out) { return m.GetTribeRevOptionPortrait(tribeId, out); });
}

CString IMT_GetTribeNewTMPortraitIfHas(const CString& tribeId) {
  return AskText(tribeId, [&](qz::im::IImModel& m, CString& out) { return m.GetTribeNewPortraitMark(tribeId, out); });
}

int IMT_GetTribeMemberLevel(const CString& tribeId, const CString& memberId) {
  auto model = GetImModel();
  int level = 0;
  if (!model || tribeId.GetLength() == 0 || !model->GetTribeMemberLevel(tribeId, memberId, level)) return 0;
  return level;
}
