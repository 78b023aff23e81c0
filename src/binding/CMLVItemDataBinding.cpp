/*
 * Fills one contact row from its host contact and keeps it current. The start binds the row and
 * runs a series of refresh steps, each reading a value through a getter and writing it to the row
 * inside FillValue, so that one failed value does not stop the rest. Change handlers repeat the
 * steps their event touches and then ask the owner to re-place, lay out or redraw the row. The
 * owner must be set before the start: its list mode picks the picture kinds, and without an owner
 * the portrait and status image paths are empty.
 */
#include "binding/CMLVItemDataBinding.h"

#include <exception>

#include "binding/CMLVDataBinding.h"
#include "frame/ComErrEx.h"
#include "frame/LogChannels.h"
#include "frame/NodeHelpers.h"
#include "im/ImFunctions.h"

namespace {

// A BSTR that a getter left null becomes an empty string.
CString FromBstr(const CComBSTR& text) { return CString(text.m_str ? text.m_str : L""); }

// Runs one step of a row's fill; a value that cannot be had is logged and
// left out, and the fill goes on.
template <class F>
void FillValue(const wchar_t* what, F&& step) {
  // The step runs before FillValue returns, so the lambdas may capture locals by reference.
  try {
    step();
  } catch (const _com_error& e) {
    // The text names StartDataBind even when a change handler ran the step; `what` tells which
    // value failed.
    WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"CCMLVItemDataBinding::StartDataBind %s failed!hr:%x", what,
             static_cast<unsigned>(e.Error()));
  } catch (const std::bad_alloc&) {
    WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"CCMLVItemDataBinding::StartDataBind %s failed!hr:%x", what,
             static_cast<unsigned>(E_OUTOFMEMORY));
  }
}

}  // namespace

CCMLVItemDataBinding::CCMLVItemDataBinding() = default;

CCMLVItemDataBinding::~CCMLVItemDataBinding() = default;

CCMLVItemDataBinding* CCMLVItemDataBinding::_CreateInstance() {
  auto* p = new CCMLVItemDataBinding;
  static_cast<ILVItemDataSourseChangedReceiver*>(p)->AddRef();
  return p;
}

void CCMLVItemDataBinding::_DestroyInstance(CCMLVItemDataBinding* p) { delete p; }

void CCMLVItemDataBinding::SetLVDataBinding(CCMLVDataBinding* owner) { m_spOwner = owner; }

LONG CCMLVItemDataBinding::StartDataBind(ILVItemDataSourse* source, void* item) {
  if (FAILED(CLVItemDataBinding::StartDataBind(source, item))) return E_FAIL;
  // Null for a source that is no contact. The start still succeeds and the getters then give their
  // defaults, such as an empty name and trade status 4.
  m_spContact = dynamic_cast<IIMContactUser*>(source);
  Fill();
  return S_OK;
}

void CCMLVItemDataBinding::Fill() {
  CString name;
  FillValue(L"ItemName", [&] {
    name = GetItemName();
    SetItemName(name);
  });
  // These steps take nothing from one another: each getter reads the host again, which lets a
  // handler run one of them alone.
  RefreshDisplayName();
  RefreshPortrait();
  RefreshStatusImage();
  RefreshNotifyIcons();
  RefreshGrayText();
  RefreshSignature();
  RefreshTopStatus();
  RefreshTradeStatus();
  RefreshFarcallTrade();
  RefreshUniqueSelect();
  // The flag is read here, so it has to be set before the bind for the row to get its
  // customer-service values at the start.
  if (m_nEServiceUserItem) RefreshEServiceInfo();
}

void CCMLVItemDataBinding::RefreshDisplayName() {
  FillValue(L"DisplayName", [&] { SetDisplayName(GetDisplayName()); });
}
void CCMLVItemDataBinding::RefreshPortrait() {
  FillValue(L"Portrait", [&] { SetPortrait(GetPortraitPath()); });
}
void CCMLVItemDataBinding::RefreshStatusImage() {
  FillValue(L"StatusImage", [&] { SetStatusImagePath(GetStatusImagePath()); });
}
void CCMLVItemDataBinding::RefreshNotifyIcons() {
  FillValue(L"NTYInfo", [&] {
    CContactNtyIcons icons;
    // On a 0 answer the row keeps the icons it had. A successful answer with no icons still writes
    // a bag, one without icon records.
    if (GetContactNTYInfo(icons)) {
      IXParamPtr bag = ContactNtyIconsToXParam(icons);
      SetContactNTYInfo(static_cast<IUnknown*>(bag.GetInterfacePtr()));
    }
  });
}
void CCMLVItemDataBinding::RefreshGrayText() {
  FillValue(L"GrayText", [&] { SetGrayTextColor(IsGrayTextColor()); });
}
void CCMLVItemDataBinding::RefreshSignature() {
  FillValue(L"RichSignature", [&] {
    RichSigntureInfo info;
    // The answer is 1 for an empty signature too, so a signature that was cleared replaces the old
    // one with a default info. It is 0 only without a contact.
    if (GetRichSignatureInfo(info)) SetRichSignatureInfo(info);
  });
}
void CCMLVItemDataBinding::RefreshTopStatus() {
  FillValue(L"TopStatus", [&] { SetTopStatus(GetTopStatus()); });
}
void CCMLVItemDataBinding::RefreshTradeStatus() {
  FillValue(L"TradeStatus", [&] { SetTradeStatus(GetTradeStatus()); });
}
void CCMLVItemDataBinding::RefreshFarcallTrade() {
  FillValue(L"FarcallTrade", [&] {
    // Other contacts get no write at all. For a matching one both strings are written even when
    // the lookup answers 0.
    if (IMCM_IsFarcallContact(_bstr_t(GetItemName().GetString()))) {
      CString text, picture;
      GetFarcallTrade(text, picture);
      SetFarcallTrade(text, picture);
    }
  });
}
void CCMLVItemDataBinding::RefreshUniqueSelect() {
  // The conditional applies to the whole "or": either answer alone gives 1.
  FillValue(L"UniqueSelect", [&] { SetUniqueSelect(IsBlack() || IsUnknown() ? 1 : 0); });
}
void CCMLVItemDataBinding::RefreshEServiceInfo() {
  FillValue(L"EServiceInfo", [&] {
    SetEServiceInfo(GetEServiceRealName(), GetEServiceServiceCount(), GetEServiceBasicStatus(),
                    GetEServiceServiceStatus());
  });
}

// ---- change handlers ----------------------------------------------------------------

void CCMLVItemDataBinding::InternalFireOnSourseDestroy(const CString& name) {
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) owner->CM_SourseDestroy(m_pDataSourse);
  // The owner is let go only after it has dropped its records of the source, and before the base
  // handler runs.
  m_spOwner.reset();
  CLVItemDataBinding::InternalFireOnSourseDestroy(name);
  m_spContact.Release();
}

void CCMLVItemDataBinding::InternalFireOnPortraitChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshPortrait();
  // A new picture needs just a redraw, while name and status changes can move the row and go
  // through AdjustAndLayOut.
  InvalidateOnOwner();
}

void CCMLVItemDataBinding::InternalFireOnDisplayNameChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshDisplayName();
  AdjustAndLayOut();
}

void CCMLVItemDataBinding::InternalFireOnStatusChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshPresence();
  // Black and unknown are read again here, which the notify-icon event does not do.
  RefreshUniqueSelect();
  AdjustAndLayOut();
}

void CCMLVItemDataBinding::InternalFireOnNTYInfoChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshPresence();
  AdjustAndLayOut();
}

void CCMLVItemDataBinding::InternalFireOnSuperSignatureChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshSignature();
  InvalidateOnOwner();
}

void CCMLVItemDataBinding::InternalFireOnTopStatusChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshTopStatus();
  InvalidateOnOwner();
}

void CCMLVItemDataBinding::InternalFireOnTradeStatusChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  RefreshTradeStatus();
  InvalidateOnOwner();
  RefreshFarcallTrade();
}

void CCMLVItemDataBinding::InternalFireOnEServiceInfoChanged(const CString&) {
  if (!m_nDynamicDataExchange || !m_nEServiceUserItem) return;
  RefreshEServiceInfo();
  // The customer-service portrait is chosen by the basic status, so it is read again together with
  // the info.
  RefreshPortrait();
  RefreshStatusImage();
  RefreshNotifyIcons();
  RefreshDisplayName();
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) {
    owner->CM_AdjustChildItemPosition(m_pItem);
    owner->CM_InvalidateItem(m_pItem);
  }
}

void CCMLVItemDataBinding::InternalFireOnEServiceServiceStatusChanged(const CString&) {
  if (!m_nDynamicDataExchange || !m_nEServiceUserItem) return;
  // Writes the service status alone; the name, count and basic status of the row stay as they are.
  FillValue(L"ServiceStatus", [&] { SetServiceStatus(GetEServiceServiceStatus()); });
  InvalidateOnOwner();
}

void CCMLVItemDataBinding::InvalidateOnOwner() {
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) owner->CM_InvalidateItem(m_pItem);
}

// Changes the row's values only. The caller still has to ask the owner to place and show the row
// again.
void CCMLVItemDataBinding::RefreshPresence() {
  RefreshPortrait();
  RefreshGrayText();
  RefreshStatusImage();
  RefreshNotifyIcons();
  RefreshSignature();
}

void CCMLVItemDataBinding::AdjustAndLayOut() {
  // The owner is held for the calls: re-placing may let this binding go.
  boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner;
  if (!owner) return;
  ISuperListItem* row = m_pItem;
  // The row takes its new place before the layout runs. An open re-sort batch puts off the first
  // call until it closes, and an open re-layout batch holds back the second.
  owner->CM_AdjustChildItemPosition(row);
  owner->CM_RecalcLayout();
}

LONG CCMLVItemDataBinding::DestroyDataBind() {
  CLVItemDataBinding::DestroyDataBind();
  m_spContact.Release();
  m_spOwner.reset();
  return S_OK;
}

IXParamPtr CCMLVItemDataBinding::ContactNtyIconsToXParam(const CContactNtyIcons& icons) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(bag->GetRoot(&root));
  // A null root with a success code would pass the check above; E_POINTER is a failure code, so
  // this throws before the writer gets a null node.
  if (!root) ThrowIfFailed(E_POINTER);
  XParamNodeWriter holder(L"", root);
  // Done before the loop so that an empty icon list also gets its holder node.
  ThrowIfFailed(holder.EnsureChild());
  for (const ContactNtyIconInfo& icon : icons) {
    XParamNodeWriter record = holder.GetChild(L"IconList");
    // WriteNamedLong is given the address of a LONG, so the values are copied into locals that
    // live until the record is written.
    const LONG name = icon.m_name;
    const LONG type = icon.m_iconType;
    const LONG button = icon.m_isButton;
    const LONG visible = icon.m_bVisible;
    WriteNamedLong(record, {L"m_name", &name});
    WriteNamedItem(record, {L"m_smallIcon", &icon.m_smallIcon});
    WriteNamedItem(record, {L"m_bigIcon", &icon.m_bigIcon});
    WriteNamedItem(record, {L"IconTip", &icon.m_iconTip});
    WriteNamedLong(record, {L"IconType", &type});
    WriteNamedLong(record, {L"IsButton", &button});
    WriteNamedItem(record, {L"m_newGroupHyperLink", &icon.m_newGroupHyperLink});
    WriteNamedLong(record, {L"m_bVisible", &visible});
  }
  return bag;
}

// ---- getters -------------------------------------------------------------------------

CString CCMLVItemDataBinding::GetItemName() {
  if (!m_spContact) return CString();
  CComBSTR id;
  // The item name is the contact's id, not its caption; the portrait, trade status and farcall
  // lookups use it as their key.
  m_spContact->GetId(&id);
  return FromBstr(id);
}

CString CCMLVItemDataBinding::GetDisplayName() {
  if (!m_spContact) return CString();
  CComBSTR text;
  m_spContact->GetDisplayName(&text);
  return FromBstr(text);
}

CString CCMLVItemDataBinding::GetEServiceRealName() {
  if (!m_spContact) return CString();
  CComBSTR text;
  m_spContact->GetEServiceRealName(&text);
  return FromBstr(text);
}

CString CCMLVItemDataBinding::GetPortraitPath() {
  if (!m_spContact || !m_spOwner) return CString();
  PortraitType_T kind = PortraitType_0;
  // Customer-service rows use PortraitType_0 in every list mode. For the others SLVT_Normal gives
  // PortraitType_0, SLVT_Big gives PortraitType_1, and a row in another mode has no portrait, so
  // the path is empty.
  if (!m_nEServiceUserItem) {
    const _SuperListViewType mode = m_spOwner->CM_GetSuperListItemMode();
    if (mode == SLVT_Big) {
      kind = PortraitType_1;
    } else if (mode != SLVT_Normal) {
      return CString();
    }
  }
  const CString id = GetItemName();
  const _bstr_t uid(id.GetString());
  // Tested before the customer-service case, so a contact that is both gets the special portrait.
  if (IMCM_IsSpecialContact(uid)) return IMCM_GetSpecialContactPortraitOnline(uid, kind);
  const CComBSTR bid(id.GetString());
  if (m_nEServiceUserItem) {
    return FromBstr(IMCM_EService_GetPortrait(bid, GetEServiceStatus(), kind, PortraitFormat_0, 0, 0, 1, 0));
  }
  return FromBstr(IMCM_GetPortraitEx(bid, kind, PortraitFormat_0, 0, 0, 1, 0));
}

CString CCMLVItemDataBinding::GetStatusImagePath() {
  if (!m_spContact || !m_spOwner) return CString();
  PortraitType_T kind = PortraitType_0;
  if (!m_nEServiceUserItem) {
    const _SuperListViewType mode = m_spOwner->CM_GetSuperListItemMode();
    // Modes other than normal and big still get an image here, of PortraitType_2, whereas the
    // portrait path is empty for them.
    kind = mode == SLVT_Normal ? PortraitType_0 : mode == SLVT_Big ? PortraitType_1 : PortraitType_2;
  }
  return FromBstr(IMCM_GetStatusImg(m_spContact, kind));
}

int CCMLVItemDataBinding::GetContactNTYInfo(CContactNtyIcons& icons) {
  if (!m_spContact) return 0;
  return IMCM_GetContactNTYInfo(m_spContact, icons) ? 1 : 0;
}

int CCMLVItemDataBinding::GetRichSignatureInfo(RichSigntureInfo& info) {
  if (!m_spContact) return 0;
  CComPtr<IRichSignatureSource> source;
  m_spContact->QueryInterface(__uuidof(IRichSignatureSource), reinterpret_cast<void**>(&source));
  // A contact without this interface leaves `info` untouched, and the answer is still 1.
  if (source) {
    CComBSTR text;
    source->GetRichSignature(0, &text);
    const CString signature = FromBstr(text);
    if (signature.GetLength() > 0) {
      // The rows draw strSignature; the tooltip shows the pair.
      info.nKind = 0;
      info.strSignature = signature;
      // The pair is appended, so the caller should pass a fresh info, as RefreshSignature does; a
      // reused one would keep its earlier pairs.
      info.listPairs.push_back(CStringPair{signature, CString()});
    }
  }
  return 1;
}

int CCMLVItemDataBinding::GetFarcallTrade(CString& text, CString& picture) {
  return IMCM_GetFarcallTrade(_bstr_t(GetItemName().GetString()), text, picture);
}

int CCMLVItemDataBinding::GetTopStatus() {
  if (!m_spContact) return 0;
  CComBSTR id;
  // A contact whose id cannot be read counts as not being a top user.
  if (FAILED(m_spContact->GetId(&id))) return 0;
  return IMCM_IsTopUser(FromBstr(id)) ? 1 : 0;
}

int CCMLVItemDataBinding::GetTradeStatus() {
  // This value is the answer whenever the service cannot be asked: an empty id, no service object
  // or a thrown _com_error. It also stands when the service writes nothing.
  int status = 4;
  const CString id = GetItemName();
  if (id.GetLength() == 0) return status;
  try {
    // Declared before `service`, so it is destroyed after it and the service is released while the
    // core is still held.
    CorePtr core;
    CComPtr<ITradeStatusService> service;
    CoreCreateNamedInstance(core, CLSID_TradeStatusService, L"", __uuidof(ITradeStatusService),
                            reinterpret_cast<void**>(&service));
    if (!service) return 4;
    service->GetTradeStatus(CComBSTR(id.GetString()), &status);
  } catch (const _com_error&) {
    return 4;
  }
  return status;
}

int CCMLVItemDataBinding::GetEServiceBasicStatus() {
  // Stays 0 without a contact or when the call writes nothing, as in the two getters below.
  int value = 0;
  if (m_spContact) m_spContact->GetEServiceBasicStatus(&value);
  return value;
}

int CCMLVItemDataBinding::GetEServiceServiceCount() {
  int value = 0;
  if (m_spContact) m_spContact->GetEServiceServiceCount(&value);
  return value;
}

int CCMLVItemDataBinding::GetEServiceServiceStatus() {
  int value = 0;
  if (m_spContact) m_spContact->GetEServiceServiceStatus(&value);
  return value;
}

int CCMLVItemDataBinding::IsBlack() {
  VARIANT_BOOL black = VARIANT_FALSE;
  if (m_spContact) m_spContact->GetBlack(&black);
  // VARIANT_TRUE is -1, so the flag is turned into a plain 1.
  return black ? 1 : 0;
}

int CCMLVItemDataBinding::IsUnknown() {
  // Starting at 1 makes a contact whose kind is not written count as unknown, while a missing
  // contact answers 0.
  int kind = 1;
  if (!m_spContact) return 0;
  m_spContact->GetKind(&kind);
  return kind == 1 ? 1 : 0;
}

int CCMLVItemDataBinding::IsGrayTextColor() {
  if (!m_spContact) return 0;
  // Offline and not present are the starting values, so a contact whose state cannot be read is
  // drawn gray.
  IMPredefinedStatus_T status = IMPredefinedStatus_Offline;
  m_spContact->GetStatus(&status);
  VARIANT_BOOL present = VARIANT_FALSE;
  m_spContact->GetPresent(&present);
  const bool isPresent = IMCM_IsOnline(status) || present;
  // An offline contact with the present flag set is not gray unless it is black; an online black
  // contact is gray.
  return !isPresent || IsBlack() ? 1 : 0;
}

IMPredefinedStatus_T CCMLVItemDataBinding::GetEServiceStatus() {
  const int basic = GetEServiceBasicStatus();
  // Basic status 1 and 2 count as online. Other values, such as 3 or the 0 given without a
  // contact, count as offline.
  return basic == 1 || basic == 2 ? IMPredefinedStatus_Online : IMPredefinedStatus_Offline;
}
