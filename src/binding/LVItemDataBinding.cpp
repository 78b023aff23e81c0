#include "binding/LVItemDataBinding.h"

#include "binding/BindingHop.h"
#include "frame/CoreAccess.h"

using qz::binding::PostEvent;
using qz::binding::PostOrderingEvent;
using qz::binding::RunHandler;

namespace {

// A copy of `text` for one call to the row.
_bstr_t Copy(const CString& text) { return _bstr_t(text.GetString()); }

}  // namespace

CLVItemDataBinding::CLVItemDataBinding() = default;

CLVItemDataBinding::~CLVItemDataBinding() = default;

CLVItemDataBinding* CLVItemDataBinding::_CreateInstance() {
  auto* p = new CLVItemDataBinding;
  static_cast<ILVItemDataSourseChangedReceiver*>(p)->AddRef();
  return p;
}

void CLVItemDataBinding::_DestroyInstance(CLVItemDataBinding* p) { delete p; }

HRESULT CLVItemDataBinding::InternalQueryInterface(LPCWSTR, void** out) {
  if (out) *out = nullptr;
  return E_FAIL;
}

ULONG CLVItemDataBinding::InternalRelease() {
  if (PostReleaseToUIThread([this] { CUIObjectImpl<CLVItemDataBinding>::InternalRelease(); })) return 1;
  return CUIObjectImpl<CLVItemDataBinding>::InternalRelease();
}

LONG CLVItemDataBinding::StartDataBind(ILVItemDataSourse* source, void* item) {
  if (m_pItemData || m_pItem || m_pDataSourse || !source || !item) return E_FAIL;
  m_pDataSourse = source;
  source->AddReceiver(static_cast<ILVItemDataSourseChangedReceiver*>(this));
  m_pItemData = static_cast<ISuperListItemDataExt*>(item);
  m_pItem = InterfaceOf<ISuperListItem>(m_pItemData, IID_SuperListItem);
  return S_OK;
}

LONG CLVItemDataBinding::DestroyDataBind() {
  if (m_pDataSourse) m_pDataSourse->RemoveReceiver(static_cast<ILVItemDataSourseChangedReceiver*>(this));
  m_pItem = nullptr;
  m_pItemData = nullptr;
  m_pDataSourse = nullptr;
  return S_OK;
}

// ---- receiver operations: the hop -------------------------------------------------

LONG CLVItemDataBinding::FireOnSourseDestroy(const CString& name) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnSourseDestroy, name);
}
LONG CLVItemDataBinding::FireOnNTYInfoChanged(const CString& name) {
  return PostOrderingEvent(this, &CLVItemDataBinding::UIT_FireOnNTYInfoChanged, name);
}
LONG CLVItemDataBinding::FireOnStatusChanged(const CString& name) {
  return PostOrderingEvent(this, &CLVItemDataBinding::UIT_FireOnStatusChanged, name);
}
LONG CLVItemDataBinding::FireOnPortraitChanged(const CString& name) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnPortraitChanged, name);
}
LONG CLVItemDataBinding::FireOnDisplayNameChanged(const CString& name) {
  return PostOrderingEvent(this, &CLVItemDataBinding::UIT_FireOnDisplayNameChanged, name);
}
LONG CLVItemDataBinding::FireOnSuperSignatureChanged(const CString& name) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnSuperSignatureChanged, name);
}
LONG CLVItemDataBinding::FireOnTopStatusChanged(const CString& name) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnTopStatusChanged, name);
}
LONG CLVItemDataBinding::FireOnTradeStatusChanged(const CString& name) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnTradeStatusChanged, name);
}
LONG CLVItemDataBinding::FireOnEServiceInfoChanged(const CString& name) {
  return PostOrderingEvent(this, &CLVItemDataBinding::UIT_FireOnEServiceInfoChanged, name);
}
LONG CLVItemDataBinding::FireOnEServiceServiceStatusChanged(const CString& name) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnEServiceServiceStatusChanged, name);
}
LONG CLVItemDataBinding::FireOnGroupStatusChanged(ILVItemDataSourse* source) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnGroupStatusChanged, ItemDataSoursePtr(source));
}
LONG CLVItemDataBinding::FireOnItemAdded(const CString& name, const __int64& flag, ILVItemDataSourse* source) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnItemAdded, name, flag, ItemDataSoursePtr(source));
}
LONG CLVItemDataBinding::FireOnItemDeleted(const CString& name, const __int64& flag, ILVItemDataSourse* source) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnItemDeleted, name, flag, ItemDataSoursePtr(source));
}
LONG CLVItemDataBinding::FireOnGroupItemAdded(const CString& name, const __int64& flag, ILVItemDataSourse* source) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnGroupItemAdded, name, flag, ItemDataSoursePtr(source));
}
LONG CLVItemDataBinding::FireOnGroupItemDeleted(const CString& name, const __int64& flag,
                                                ILVItemDataSourse* source) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnGroupItemDeleted, name, flag, ItemDataSoursePtr(source));
}
LONG CLVItemDataBinding::FireOnGroupItemMoved(const CString& name, const __int64& fromGroup, const __int64& toGroup,
                                              ILVItemDataSourse* source) {
  return PostEvent(this, &CLVItemDataBinding::UIT_FireOnGroupItemMoved, name, fromGroup, toGroup,
                   ItemDataSoursePtr(source));
}

void CLVItemDataBinding::UIT_FireOnSourseDestroy(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnSourseDestroy", [&] { InternalFireOnSourseDestroy(name); });
}
void CLVItemDataBinding::UIT_FireOnNTYInfoChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnNTYInfoChanged", [&] { InternalFireOnNTYInfoChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnStatusChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnStatusChanged", [&] { InternalFireOnStatusChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnPortraitChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnPortraitChanged", [&] { InternalFireOnPortraitChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnDisplayNameChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnDisplayNameChanged",
             [&] { InternalFireOnDisplayNameChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnSuperSignatureChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnSuperSignatureChanged",
             [&] { InternalFireOnSuperSignatureChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnTopStatusChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnTopStatusChanged", [&] { InternalFireOnTopStatusChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnTradeStatusChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnTradeStatusChanged",
             [&] { InternalFireOnTradeStatusChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnEServiceInfoChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnEServiceInfoChanged",
             [&] { InternalFireOnEServiceInfoChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnEServiceServiceStatusChanged(const CString& name) {
  RunHandler("CLVItemDataBinding::InternalFireOnEServiceServiceStatusChanged",
             [&] { InternalFireOnEServiceServiceStatusChanged(name); });
}
void CLVItemDataBinding::UIT_FireOnGroupStatusChanged(ItemDataSoursePtr source) {
  RunHandler("CLVItemDataBinding::InternalFireOnGroupStatusChanged",
             [&] { InternalFireOnGroupStatusChanged(source); });
}
void CLVItemDataBinding::UIT_FireOnItemAdded(const CString& name, const __int64& flag, ItemDataSoursePtr source) {
  RunHandler("CLVItemDataBinding::InternalFireOnItemAdded", [&] { InternalFireOnItemAdded(name, flag, source); });
}
void CLVItemDataBinding::UIT_FireOnItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source) {
  RunHandler("CLVItemDataBinding::InternalFireOnItemDeleted", [&] { InternalFireOnItemDeleted(name, flag, source); });
}
void CLVItemDataBinding::UIT_FireOnGroupItemAdded(const CString& name, const __int64& flag,
                                                  ItemDataSoursePtr source) {
  RunHandler("CLVItemDataBinding::InternalFireOnGroupItemAdded",
             [&] { InternalFireOnGroupItemAdded(name, flag, source); });
}
void CLVItemDataBinding::UIT_FireOnGroupItemDeleted(const CString& name, const __int64& flag,
                                                    ItemDataSoursePtr source) {
  RunHandler("CLVItemDataBinding::InternalFireOnGroupItemDeleted",
             [&] { InternalFireOnGroupItemDeleted(name, flag, source); });
}
void CLVItemDataBinding::UIT_FireOnGroupItemMoved(const CString& name, const __int64& fromGroup,
                                                  const __int64& toGroup, ItemDataSoursePtr source) {
  RunHandler("CLVItemDataBinding::InternalFireOnGroupItemMoved",
             [&] { InternalFireOnGroupItemMoved(name, fromGroup, toGroup, source); });
}

// ---- base handlers ----------------------------------------------------------------

void CLVItemDataBinding::InternalFireOnSourseDestroy(const CString&) {
  m_pDataSourse = nullptr;
  m_pItemData = nullptr;
  m_pItem = nullptr;
}
void CLVItemDataBinding::InternalFireOnPortraitChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnDisplayNameChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnStatusChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnNTYInfoChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnSuperSignatureChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnTopStatusChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnTradeStatusChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnEServiceInfoChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnEServiceServiceStatusChanged(const CString&) {}
void CLVItemDataBinding::InternalFireOnGroupStatusChanged(ItemDataSoursePtr) {}
void CLVItemDataBinding::InternalFireOnItemAdded(const CString&, const __int64&, ItemDataSoursePtr) {}
void CLVItemDataBinding::InternalFireOnItemDeleted(const CString&, const __int64&, ItemDataSoursePtr) {}
void CLVItemDataBinding::InternalFireOnGroupItemAdded(const CString&, const __int64&, ItemDataSoursePtr) {}
void CLVItemDataBinding::InternalFireOnGroupItemDeleted(const CString&, const __int64&, ItemDataSoursePtr) {}
void CLVItemDataBinding::InternalFireOnGroupItemMoved(const CString&, const __int64&, const __int64&,
                                                      ItemDataSoursePtr) {}

// ---- row setters ----------------------------------------------------------------------

LONG CLVItemDataBinding::SetIntegerParam(const ULONGLONG& value) {
  if (m_pItem) m_pItem->SetIntegerParam(value);
  return S_OK;
}
LONG CLVItemDataBinding::SetIUnknownParam(IUnknown* object) {
  if (m_pItem) m_pItem->SetIUnknownParam(object);
  return S_OK;
}
LONG CLVItemDataBinding::SetItemName(const CString& name) {
  if (m_pItem) m_pItem->SetItemName(Copy(name));
  return S_OK;
}
LONG CLVItemDataBinding::SetUniqueSelect(int value) {
  if (m_pItem) m_pItem->SetUniqueSelect(value);
  return S_OK;
}
LONG CLVItemDataBinding::SetPortrait(const CString& path) {
  if (m_pItemData) m_pItemData->SetPortrait(Copy(path), 0);
  return S_OK;
}
LONG CLVItemDataBinding::SetGrayTextColor(const int& grey) {
  if (m_pItemData) m_pItemData->SetGrayTextColor(grey);
  return S_OK;
}
LONG CLVItemDataBinding::SetDisplayName(const CString& text) {
  if (m_pItemData) m_pItemData->SetDisplayName(Copy(text));
  return S_OK;
}
LONG CLVItemDataBinding::SetRichSignatureInfo(const RichSigntureInfo& info) {
  if (m_pItemData) m_pItemData->SetRichSignatureInfo(info);
  return S_OK;
}
LONG CLVItemDataBinding::SetStatusImagePath(const CString& path) {
  if (m_pItemData) m_pItemData->SetStatusImagePath(path);
  return S_OK;
}
LONG CLVItemDataBinding::SetContactNTYInfo(IUnknown* iconBag) {
  if (m_pItemData) m_pItemData->SetContactNTYInfo(iconBag);
  return S_OK;
}
LONG CLVItemDataBinding::SetTopStatus(int status) {
  if (m_pItemData) m_pItemData->SetTopStatus(status);
  return S_OK;
}
LONG CLVItemDataBinding::SetTradeStatus(int status) {
  if (m_pItemData) m_pItemData->SetTradeStatus(status);
  return S_OK;
}
LONG CLVItemDataBinding::SetEServiceInfo(const CString& realName, int serviceCount, int basicStatus,
                                         int serviceStatus) {
  if (m_pItemData) m_pItemData->SetEServiceInfo(Copy(realName), serviceCount, basicStatus, serviceStatus);
  return S_OK;
}
LONG CLVItemDataBinding::SetServiceStatus(int status) {
  if (m_pItemData) m_pItemData->SetServiceStatus(status);
  return S_OK;
}

LONG CLVItemDataBinding::SetFarcallTrade(const CString& text, const CString& picture) {
  if (!m_pItem) return S_OK;
  IXParamPtr bag;
  if (FAILED(m_pItem->GetXParam(&bag))) return S_OK;
  if (!bag) {
    CorePtr core;
    if (!core || FAILED(CoreCreateXParam(core, &bag)) || !bag) return S_OK;
  }
  bag->SetString(L"farcalltradetext", Copy(text));
  bag->SetString(L"farcalltradepic", Copy(picture));
  m_pItem->SetXParam(bag);
  return S_OK;
}

LONG CLVItemDataBinding::InvalidateItem(ISuperListItem*) { return E_NOTIMPL; }
