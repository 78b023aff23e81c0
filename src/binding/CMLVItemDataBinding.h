// The contact list's binding of one contact row to one host contact: when
// started it reads what the row shows from the contact (name, portrait,
// status image, notify icons, grey text, signature, top and trade state,
// the open-IM trade text and picture, unique select, customer-service
// fields) and pushes it into the row.
#pragma once

#include <boost/intrusive_ptr.hpp>

#include "binding/LVItemDataBinding.h"
#include "frame/CoreAccess.h"
#include "im/ContactNtyIcons.h"
#include "im/ImContactTypes.h"

class CCMLVDataBinding;
void intrusive_ptr_add_ref(CCMLVDataBinding* p);
void intrusive_ptr_release(CCMLVDataBinding* p);

class CCMLVItemDataBinding : public CLVItemDataBinding {
 public:
  CCMLVItemDataBinding();
  // Releases the owner and the contact; does not unbind.
  ~CCMLVItemDataBinding() override;

  // A new binding with one reference.
  static CCMLVItemDataBinding* _CreateInstance();
  // Deletes `p` at once, whatever its count; nothing for null.
  static void _DestroyInstance(CCMLVItemDataBinding* p);

  // The contact list that made the row (counted; the previous one is
  // released).
  void SetLVDataBinding(CCMLVDataBinding* owner);
  // 0: every change event but the source's destruction is ignored.
  void SetDynamicDateExchange(int on) { m_nDynamicDataExchange = on; }
  // A row of the customer-service colleague list.
  void SetEServiceUserItem(int on) { m_nEServiceUserItem = on; }
  // The bound contact (null while unbound); no reference.
  IIMContactUser* Contact() const { return m_spContact; }

  // The base start, then the whole fill of the row. 0x80004005 when the
  // base refuses. A value that cannot be copied is left out (and logged).
  LONG StartDataBind(ILVItemDataSourse* source, void* item) override;
  // The base, then the contact and the owner are released.
  LONG DestroyDataBind() override;

  // The notify icons as the row reads them: root, one unnamed node, one
  // "IconList" node per record. Throws when the core gives no bag.
  static IXParamPtr ContactNtyIconsToXParam(const CContactNtyIcons& icons);

 protected:
  // ---- change handlers: each refreshes what the event concerns, then asks
  // the owner to re-place, lay out or redraw the row. With dynamic data
  // exchange off only the source's destruction is handled ---------------------
  void InternalFireOnSourseDestroy(const CString& name) override;
  void InternalFireOnPortraitChanged(const CString& name) override;
  void InternalFireOnDisplayNameChanged(const CString& name) override;
  void InternalFireOnStatusChanged(const CString& name) override;
  void InternalFireOnNTYInfoChanged(const CString& name) override;
  void InternalFireOnSuperSignatureChanged(const CString& name) override;
  void InternalFireOnTopStatusChanged(const CString& name) override;
  void InternalFireOnTradeStatusChanged(const CString& name) override;
  void InternalFireOnEServiceInfoChanged(const CString& name) override;
  void InternalFireOnEServiceServiceStatusChanged(const CString& name) override;

  // ---- what the row shows, read from the contact (defaults without one) ----
  CString GetItemName();
  CString GetDisplayName();
  CString GetPortraitPath();
  CString GetStatusImagePath();
  CString GetEServiceRealName();
  int GetContactNTYInfo(CContactNtyIcons& icons);
  // 1 with a contact (also without a signature, which resets the record).
  int GetRichSignatureInfo(RichSigntureInfo& info);
  int GetFarcallTrade(CString& text, CString& picture);
  int GetTopStatus();
  // 4 unless the trade service answers for the contact's id.
  int GetTradeStatus();
  int GetEServiceBasicStatus();
  int GetEServiceServiceCount();
  int GetEServiceServiceStatus();
  int IsBlack();
  int IsUnknown();
  // Blacklisted, or neither online nor present.
  int IsGrayTextColor();
  // 1 when the basic status is 1 or 2, else 0.
  IMPredefinedStatus_T GetEServiceStatus();

  CComPtr<IIMContactUser> m_spContact;
  int m_nDynamicDataExchange = 1;
  int m_nEServiceUserItem = 0;
  boost::intrusive_ptr<CCMLVDataBinding> m_spOwner;

 private:
  // The fill of StartDataBind, one value at a time.
  void Fill();
  // One value each, read from the contact and pushed into the row; a value
  // that cannot be had is logged and left out.
  void RefreshDisplayName();
  void RefreshPortrait();
  void RefreshStatusImage();
  void RefreshNotifyIcons();
  void RefreshGrayText();
  void RefreshSignature();
  void RefreshTopStatus();
  void RefreshTradeStatus();
  void RefreshFarcallTrade();
  void RefreshUniqueSelect();
  void RefreshEServiceInfo();
  // CM_AdjustChildItemPosition, then CM_RecalcLayout, on the owner.
  void AdjustAndLayOut();
  // CM_InvalidateItem of this row on the owner.
  void InvalidateOnOwner();
  // What shows the contact's presence: portrait, gray text, status image,
  // notify icons and signature.
  void RefreshPresence();
};
