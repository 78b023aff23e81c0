/*
 * Supplies the parts of a row's icon strip. Their state comes from the owner's extension record or
 * property bag, read afresh on each call and not kept in the part, so a change there shows at the
 * next draw. A part with nothing to show returns an empty path, which still leaves its width free
 * in the strip.
 */
#include "listview/ListItemIcons.h"

#include "core/HostInterfaces.h"
#include "im/ImFunctions.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemDataExt.h"
#include "listview/SuperListItemHelpers.h"
#include "win/User.h"

namespace {

// Reads one int of the owner's extension record; `fallback` without one.
template <class Getter>
int ReadExt(ISuperListItemDataExt* ext, Getter get, int fallback) {
  // Takes over the caller's reference, so the result of OwnerExtData can be passed in directly.
  // After a failed getter the fallback is put back, in case value had already been written.
  if (!ext) return fallback;
  int value = fallback;
  if (FAILED((ext->*get)(&value))) value = fallback;
  ext->Release();
  return value;
}

// The owner's bag, whose reference the caller hands over, read without
// throwing.
qz::rows::RowBag TakeBag(IXParam* bag) {
  qz::rows::RowBag read(bag);
  // Released only after the reader has been made from the bag; the other way round the bag could
  // be gone before it is wrapped.
  if (bag) bag->Release();
  return read;
}

CString ItemName(ISuperListItem* item) {
  CComBSTR name;
  if (item) item->GetItemName(&name);
  return CString(name.m_str ? name.m_str : L"");
}

}  // namespace

// ---- membership level ------------------------------------------------------------------------

CListItemIcon_EcrmStatus::CListItemIcon_EcrmStatus(ISuperListItem* owner) : CListItemIconBase(owner, 16) {
  // Making the part resets the level to 0, even in a bag that already holds one, so a level has to
  // be stored after this. OwnerBag also tries to give the owner a bag if it has none.
  if (IXParam* bag = OwnerBag()) {
    bag->SetValue(L"ecrmstate", _variant_t(0L));
    bag->Release();
  }
}

int CListItemIcon_EcrmStatus::GetLevel() const { return TakeBag(OwnerBag()).Int(L"ecrmstate"); }

CString CListItemIcon_EcrmStatus::GetImagePath(BOOL) {
  const int level = GetLevel();
  // Only levels 1 to 4 have a picture: 3 gives level3.png, while 0 or 5 gives an empty path.
  if (level < 1 || level > 4) return CString();
  CString path;
  path.Format(L"EService\\shopviplevel\\level%d.png", level);
  return path;
}

void CListItemIcon_EcrmStatus::GetToolTip(CString& out) {
  const int level = GetLevel();
  out.Empty();
  if (level < 1 || level > 4) return;
  CString key;
  key.Format(L"MemberShip.VIP_Level.%d", level);
  out = LocalizedText(key);
}

// ---- pin to top -----------------------------------------------------------------------------------

bool CListItemIcon_TopStatus::IsPinned() const {
  return ReadExt(OwnerExtData(), &ISuperListItemDataExt::GetTopStatus, 0) != 0;
}

CString CListItemIcon_TopStatus::GetImagePath(BOOL active) {
  const bool pinned = IsPinned();
  // A pinned row shows its picture whether active or not; an unpinned one shows the other picture
  // only while active.
  if (active) return pinned ? L"EService\\makeuntop.png" : L"EService\\maketop.png";
  return pinned ? CString(L"EService\\makeuntop.png") : CString();
}

void CListItemIcon_TopStatus::GetToolTip(CString& out) { out = LocalizedText(IsPinned() ? L"MakeUntop" : L"MakeTop"); }

void CListItemIcon_TopStatus::OnClick(IUIComponent*, WPARAM, int, int, BOOL* handled) {
  const CString name = ItemName(m_owner);
  // Read once, so that the reported action and the request agree. The extension record is not
  // written here, so the picture follows only when the record changes.
  const bool pinned = IsPinned();
  ReportUserAction(18, pinned ? L"cal_top_user" : L"set_top_user");
  IMCM_SetTopUser(name, pinned ? FALSE : TRUE);
  if (handled) *handled = TRUE;
}

// ---- trade state ---------------------------------------------------------------------------------------

int CListItemIcon_TradeStatus::GetTradeStatus() const {
  // The fallback 4 lies outside 1 to 3, so a row without a record shows neither picture nor
  // tooltip.
  return ReadExt(OwnerExtData(), &ISuperListItemDataExt::GetTradeStatus, 4);
}

CString CListItemIcon_TradeStatus::GetImagePath(BOOL) {
  switch (GetTradeStatus()) {
    case 1:
      return L"EService\\tradestate\\tradestate_order.png";
    case 2:
      return L"EService\\tradestate\\tradestate_paid.png";
    case 3:
      return L"EService\\tradestate\\tradestate_send.png";
    default:
      return CString();
  }
}

void CListItemIcon_TradeStatus::GetToolTip(CString& out) {
  switch (GetTradeStatus()) {
    case 1:
      out = LocalizedText(L"tradestate_order");
      break;
    case 2:
      out = LocalizedText(L"tradestate_paid");
      break;
    case 3:
      out = LocalizedText(L"tradestate_send");
      break;
    default:
      out.Empty();
  }
}

// ---- close ------------------------------------------------------------------------------------------------

CString CListItemIcon_Close::GetImagePath(BOOL active) { return active ? CString(L"EService\\close.png") : CString(); }

void CListItemIcon_Close::GetToolTip(CString& out) { out = LocalizedText(L"Del"); }

void CListItemIcon_Close::OnClick(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
  if (!m_owner) return;
  try {
    // A failed or throwing notification leaves handled as it was, so the click is claimed only
    // once the notification has gone out.
    if (!qz::rows::SendPartNotification(list, SLVN_DEL_MOUSE_CLICK, m_owner, m_rect, qz::rows::PartTop::RowTop)) return;
  } catch (const _com_error&) {
    return;
  }
  if (handled) *handled = TRUE;
}

// ---- special attention ----------------------------------------------------------------------------------

bool CListItemIcon_SpecialAttention::IsOn() const {
  return ReadExt(OwnerExtData(), &ISuperListItemDataExt::GetSpecialAttention, 0) != 0;
}

CString CListItemIcon_SpecialAttention::GetImagePath(BOOL active) {
  const bool on = IsOn();
  if (active) return on ? L"tribe\\images\\sa.png" : L"tribe\\images\\unsa.png";
  return on ? CString(L"tribe\\images\\sa.png") : CString();
}

void CListItemIcon_SpecialAttention::GetToolTip(CString& out) {
  out = LocalizedText(IsOn() ? L"Tribe.UnSpecialAttention" : L"Tribe.SpecialAttention");
}

void CListItemIcon_SpecialAttention::OnClick(IUIComponent*, WPARAM, int, int, BOOL* handled) {
  // Set first, so the click is taken even when a later step gives up and sends nothing.
  if (handled) *handled = TRUE;
  ISuperListItemDataExt* ext = OwnerExtData();
  if (!ext) return;
  // The record was fetched only to see that there is one, which also proves m_owner is not null
  // for the calls below; IsOn fetches its own reference.
  ext->Release();
  const bool on = IsOn();
  // The tribe id comes from the host's member object through its accessor.
  IUnknown* object = nullptr;
  if (FAILED(m_owner->GetIUnknownParam(&object)) || !object) return;
  ITribeMember* member = nullptr;
  const HRESULT hr = object->QueryInterface(__uuidof(ITribeMember), reinterpret_cast<void**>(&member));
  object->Release();
  if (FAILED(hr) || !member) return;
  CComBSTR tribeId;
  const HRESULT got = member->GetTribeId(&tribeId);
  member->Release();
  if (FAILED(got)) return;
  const CString tribe(tribeId.m_str ? tribeId.m_str : L"");
  const CString memberId = ItemName(m_owner);
  // The state read above decides the direction: a member already marked is removed, any other is
  // added.
  if (on) {
    ReportUserAction(25, L"remove_specialattention");
    IMT_RemoveTribeMemberSA(tribe, memberId);
  } else {
    ReportUserAction(25, L"add_specialattention");
    IMT_AddTribeMemberSA(tribe, memberId);
  }
}

// ---- host pictures ------------------------------------------------------------------------------------------

CString CListItemIcon_HostPicture::GetImagePath(BOOL) { return TakeBag(OwnerBag()).Text(m_pictureKey); }

// Picture and text come from the same bag under two keys; reading either may give an owner without
// a bag an empty one.
void CListItemIcon_HostPicture::GetToolTip(CString& out) { out = TakeBag(OwnerBag()).Text(m_textKey); }
