#include "binding/CMLVGroupItemDataBinding.h"

#include "binding/CMLVDataBinding.h"

CCMLVGroupItemDataBinding::CCMLVGroupItemDataBinding() = default;

CCMLVGroupItemDataBinding::~CCMLVGroupItemDataBinding() = default;

CCMLVGroupItemDataBinding* CCMLVGroupItemDataBinding::_CreateInstance() {
  auto* p = new CCMLVGroupItemDataBinding;
  static_cast<ILVItemDataSourseChangedReceiver*>(p)->AddRef();
  return p;
}

void CCMLVGroupItemDataBinding::_DestroyInstance(CCMLVGroupItemDataBinding* p) { delete p; }

void CCMLVGroupItemDataBinding::SetLVDataBinding(CCMLVDataBinding* owner) { m_spOwner = owner; }

LONG CCMLVGroupItemDataBinding::StartDataBind(ILVItemDataSourse* source, void* item) {
  if (FAILED(CLVItemDataBinding::StartDataBind(source, item))) return E_FAIL;
  IIMGroup* group = dynamic_cast<IIMGroup*>(source);
  if (group != m_spGroup.p) m_spGroup = group;
  try {
    SetItemName(GetItemName());
    SetIntegerParam(static_cast<ULONGLONG>(GetGID()));
    SetDisplayName(GetDisplayName());
  } catch (const _com_error&) {
    // A caption that cannot be copied: the row keeps what it had.
  } catch (const std::bad_alloc&) {
  }
  return S_OK;
}

LONG CCMLVGroupItemDataBinding::DestroyDataBind() {
  CLVItemDataBinding::DestroyDataBind();
  m_spGroup.Release();
  m_spOwner.reset();
  return S_OK;
}

__int64 CCMLVGroupItemDataBinding::GetGID() {
  __int64 id = 0;
  if (m_spGroup) m_spGroup->GetId(&id);
  if (m_spOwner) {
    CCMLVDataBinding::GroupBuildMode mode = CCMLVDataBinding::GBM_All;
    m_spOwner->GetGroupsBuildMode(mode);
    if (mode == CCMLVDataBinding::GBM_Single && id < 2) id = -1;
  }
  return id;
}

CString CCMLVGroupItemDataBinding::GetItemName() {
  if (!m_spGroup) return CString();
  CComBSTR name;
  m_spGroup->GetName(&name);
  return CString(name.m_str ? name.m_str : L"");
}

CString CCMLVGroupItemDataBinding::GetDisplayName() {
  if (!m_spGroup) return CString();
  CComBSTR name;
  m_spGroup->GetName(&name);
  int online = 0;
  int total = 0;
  m_spGroup->GetOnlineCount(&online);
  m_spGroup->GetMemberCount(&total);
  CString caption;
  caption.Format(L"%s(%d/%d)", name.m_str ? name.m_str : L"", online, total);
  return caption;
}
