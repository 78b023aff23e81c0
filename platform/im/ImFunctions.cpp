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
  if (model && model->GetDisplayName(uid, name) && name.GetLength() > 0) return name;
  return uid;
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

CString VyCU_GetCurrentUserSite() { return CString(L"cnolvchn"); }
