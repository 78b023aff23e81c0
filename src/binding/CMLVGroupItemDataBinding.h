// The contact list's binding of one group row (or a hidden anchor row) to
// one host group: when started it gives the row the group's name, its id
// as the integer parameter and the caption "name(online/total)".
#pragma once

#include <boost/intrusive_ptr.hpp>

#include "binding/CMLVItemDataBinding.h"
#include "binding/LVItemDataBinding.h"
#include "im/ImContactTypes.h"

class CCMLVGroupItemDataBinding : public CLVItemDataBinding {
 public:
  CCMLVGroupItemDataBinding();
  // The bound group (null while unbound); no reference.
  IIMGroup* Group() const { return m_spGroup; }
  // Releases the owner and the group; does not unbind.
  ~CCMLVGroupItemDataBinding() override;

  // A new binding with one reference.
  static CCMLVGroupItemDataBinding* _CreateInstance();
  // Deletes `p` at once, whatever its count; nothing for null.
  static void _DestroyInstance(CCMLVGroupItemDataBinding* p);

  // The contact list that made the row (counted; the previous one is
  // released).
  void SetLVDataBinding(CCMLVDataBinding* owner);
  // 0: every change event but the source's destruction is ignored.
  void SetDynamicDateExchange(int on) { m_nDynamicDataExchange = on; }

  // The base start, then item name, integer parameter (the group id) and
  // caption. 0x80004005 when the base refuses.
  LONG StartDataBind(ILVItemDataSourse* source, void* item) override;
  // The base, then the group and the owner are released.
  LONG DestroyDataBind() override;

 protected:
  // ---- change handlers: each refreshes the caption, then hands the change
  // to the owner. With dynamic data exchange off only the source's
  // destruction is handled -------------------------------------------------------
  void InternalFireOnSourseDestroy(const CString& name) override;
  void InternalFireOnDisplayNameChanged(const CString& name) override;
  void InternalFireOnGroupStatusChanged(ItemDataSoursePtr source) override;
  void InternalFireOnItemAdded(const CString& name, const __int64& select, ItemDataSoursePtr source) override;
  void InternalFireOnItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source) override;
  void InternalFireOnGroupItemAdded(const CString& name, const __int64& select, ItemDataSoursePtr source) override;
  void InternalFireOnGroupItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source) override;
  void InternalFireOnGroupItemMoved(const CString& name, const __int64& fromGroup, const __int64& toGroup,
                                    ItemDataSoursePtr source) override;

  // The group id; -1 for ids below 2 when the owner builds one group.
  __int64 GetGID();
  // The group's name ("" without a group).
  CString GetItemName();
  // "name(online/total)" ("" without a group).
  CString GetDisplayName();

 private:
  // The caption "name(online/total)" again.
  void RefreshCaption();
  // The group's own id (slot 7; 0 without a group).
  __int64 GetRawGID();
  // The row a sub-group added to this group is built under (null: the top
  // level).
  ISuperListItem* ParentRowFor(ILVItemDataSourse* added);

 protected:
  CComPtr<IIMGroup> m_spGroup;
  int m_nDynamicDataExchange = 1;
  boost::intrusive_ptr<CCMLVDataBinding> m_spOwner;
};
