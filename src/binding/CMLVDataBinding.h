// The contact list's list binding: mirrors the host's contact model into a
// list view. Starting it builds the tree: one row per contact group,
// nested as the groups are, and below each one row per contact that the
// visibility rules let through, each row with its own item binding, each
// group's children sorted once with the model's comparisons.
#pragma once

#include <map>
#include <set>
#include <unordered_map>
#include <cstdint>
#include <vector>

#include "binding/LVDataBinding.h"
#include "listview/SuperListItemDataExt.h"
#include "im/ImContactTypes.h"

class CCMLVGroupItemDataBinding;
class CCMLVItemDataBinding;

// A row the binding made with an item binding, and the id of the group it
// lies under (-1 for a top-level group row, -10000 for an anchor row).
struct SourceItemRecord {
  SuperListItemPtr item;
  __int64 groupId = 0;
};

// One kind of open batch: its nesting count, the layout flag of a re-layout
// batch and the rows a re-sort batch collected.
struct BatchRedrawEntry {
  long kind = 0;
  long count = 0;
  int layoutFlag = 0;
  std::set<SuperListItemPtr> items;  // ordered by pointer
};

class CCMLVDataBinding : public CLVDataBinding {
 public:
  // Which groups a build takes, with the listed ids.
  enum GroupBuildMode : int {
    GBM_All = 0,           // every group
    GBM_ExceptListed = 1,  // every group but the listed ones (and below)
    GBM_OnlyListed = 2,    // only the listed groups
    GBM_Single = 3,        // the one listed group is the build's root
  };
  // The group id under which anchor rows are recorded.
  static constexpr __int64 kAnchorGroupId = -10000;

  using SourceItemMap = std::map<ILVItemDataSourse*, std::vector<SourceItemRecord>>;
  using UserFilterProc = int (*)(CComPtr<IIMContactUser>);

  CCMLVDataBinding();
  ~CCMLVDataBinding() override;

  // A new binding with one reference.
  static CCMLVDataBinding* _CreateInstance();
  // Deletes `p` at once, whatever its count; nothing for null.
  static void _DestroyInstance(CCMLVDataBinding* p);

  // ---- configuration: read by the next build ------------------------------------
  void SetSuperListViewType(_SuperListViewType mode) { m_eListItemMode = mode; }
  void SetNodeType(_CMListNodeType_T user, _CMListNodeType_T group);
  void SetShowInvisibleUsers(int show) { m_nShowInvisibleUsers = show; }
  void SetDynamicDataExchange(int on) { m_nDynamicDataExchange = on; }
  void SetSortMode(IMGroupSortMode_T groupMode, IMUserSortMode_T userMode);
  void SetGroupsBuildMode(GroupBuildMode& mode, std::vector<__int64>& ids);
  void GetGroupsBuildMode(GroupBuildMode& out) const { out = m_eGroupBuildMode; }
  void SetUserFilterProc(UserFilterProc filter) { m_pfnUserFilter = filter; }
  void ExcludeBlackUser(int exclude) { m_nExcludeBlackUser = exclude; }
  void SetInitCheckedUids(const std::vector<CString>& uids) { m_vecInitCheckedUids = uids; }
  void SetColorTheme(bool on) { m_bColorTheme = on; }
  // The sub-type of contact rows.
  _SuperListViewType CM_GetSuperListItemMode() const { return m_eListItemMode; }

  // 1 when `row` and every ancestor are expanded (1 for null).
  static int IsGroupExpand(ISuperListItem* row);

  // The base start, then the build and one layout. 0x80004005 when the
  // base refuses; 0 otherwise, also when the build found nothing.
  LONG StartDataBind(ILVDataSourse* source, void* listView, const CString& viewName) override;
  // Forgets the rows (they stay in the view), unbinds, drops the manager.
  LONG DestroyDataBind() override;

  // ---- comparisons --------------------------------------------------------------
  // The less-than test of two rows: customer-service rows by their own
  // order, groups before contacts, then the host's comparisons. A pair
  // without host objects is 1 both ways; a null row 0.
  int CompareItems(ISuperListItem* a, ISuperListItem* b, ULONGLONG param);
  // The host objects of the rows met during one sort or re-placement, each
  // looked up once (rows keep their bindings, and bindings their sources,
  // while it runs). Not counted; no references.
  class RowObjects {
   public:
    IIMContactUser* User(ISuperListItem* row);
    IIMGroup* Group(ISuperListItem* row);

   private:
    struct Entry {
      ISuperListItem* row = nullptr;
      IIMContactUser* user = nullptr;
      IIMGroup* group = nullptr;
      bool userKnown = false;
      bool groupKnown = false;
    };
    // A re-placement meets a dozen rows, found by a scan; a sort indexes
    // them once there are more, in an open-addressed table of positions.
    static constexpr size_t kFew = 16;
    static constexpr uint32_t kEmpty = UINT32_MAX;
    Entry& EntryOf(ISuperListItem* row);
    size_t Slot(const ISuperListItem* row) const;
    void Grow();
    std::vector<Entry> few_;
    std::vector<uint32_t> slots_;
  };
  int CompareItems(ISuperListItem* a, ISuperListItem* b, ULONGLONG param, RowObjects* objects);
  // 1 when the customer-service order decides the pair (the answer through
  // `less` when given), 0 when the general rules must.
  int CompareEServiceItems(ISuperListItem* a, ISuperListItem* b, ULONGLONG param, int* less);
  // The same with both rows' node types read.
  int CompareEServiceItems(ISuperListItem* a, ISuperListItem* b, int ta, int tb, int* less);

  // Batch kinds (also the bits of the batch events' flags).
  static constexpr long kBatchRedraw = 0x100;
  static constexpr long kBatchResort = 0x200;
  static constexpr long kBatchLayout = 0x400;
  // How a whole-tree re-sort was asked for.
  enum ResortType : int { RT_GroupSortChanged = 1, RT_UserSortChanged = 2 };

  // ---- model changes, called by the item bindings (GUI thread) ------------------
  // A contact added to the group of `groupRow` (at the top of a special
  // group); `select` selects the new row.
  LONG CM_AddItem(ISuperListItem* groupRow, ILVItemDataSourse* source, int select);
  // A sub-group built under `parentRow` (the top level for null);
  // 0x80004005 for a source that is no group; 1 when the build mode left
  // it out.
  LONG CM_AddGroupItem(ISuperListItem* parentRow, ILVItemDataSourse* source, int select);
  // The source's row under group `groupId` leaves the list for good.
  LONG CM_RemoveItem(ILVItemDataSourse* source, __int64 groupId);
  // The source's group row under `groupId` and every row beneath it leave.
  LONG CM_RemoveGroupItem(ILVItemDataSourse* source, __int64 groupId);
  // The source's row moves from group `from` to group `to` (the top level
  // when `to` has no row); one already shown in `to` just leaves `from`.
  LONG CM_MoveGroupItem(ILVItemDataSourse* source, const __int64& from, const __int64& to);
  // Forgets a destroyed source's records (its rows stay until a rebuild).
  LONG CM_SourseDestroy(ILVItemDataSourse* source);
  // Applies the visibility rule again to one contact of the group row.
  LONG CM_FireOnGroupStatusChanged(ISuperListItem* groupRow, ILVItemDataSourse* source);
  // Re-places the row now, or at the close of an open re-sort batch.
  LONG CM_AdjustChildItemPosition(ISuperListItem* row);
  // Lays out now, unless a re-layout batch is open.
  LONG CM_RecalcLayout();
  // Redraws the row now, unless a redraw batch is open.
  LONG CM_InvalidateItem(ISuperListItem* row);
  // Does nothing: 0x80004001.
  LONG CM_SortItems(ISuperListItem* row, bool recurse);

  // The rows made with item bindings, by source (for inspection).
  const SourceItemMap& GetSourceItemMap() const { return m_mapSourceItems; }

 protected:
  // The base's, then the manager is released.
  void InternalFireOnSourseDestroy() override;
  // A new list item mode, or a show mode: the list is built again, each
  // group keeping its expanded state.
  void InternalFireOnListItemModeChanged(LONG mode) override;
  void InternalFireOnShowModeChanged(LONG value) override;
  // A new sort mode: the whole tree is sorted again.
  void InternalFireOnItemSortChanged(LONG mode) override;
  void InternalFireOnGroupItemSortChanged(LONG mode) override;
  // Opens and closes batches by the kinds in `flags`.
  void InternalFireOnBatchSetDataBegin(LONG flags) override;
  void InternalFireOnBatchSetDataEnd(LONG flags) override;

 private:
  friend struct CCMLVDataBindingTestAccess;

  LONG ReBuildContactListView();
  LONG BuildContactListView(SuperListItemPtr parent, CComPtr<IIMGroup> group);
  LONG BuildUserList(SuperListItemPtr parent, CComPtr<IIMGroup> group);
  LONG BuildSpecialContactList(SuperListItemPtr parent, __int64 groupId);
  SuperListItemPtr AddSubGroup(SuperListItemPtr parent, CComPtr<IIMGroup> group);
  SuperListItemPtr CreateNewGroupItem(CComPtr<IIMGroup> group, __int64 parentGroupId);
  SuperListItemPtr CreateUserItem(CComPtr<IIMContactUser> user, __int64 groupId, _CMListNodeType_T nodeType);
  int IsSatifyVisibleUser(CComPtr<IIMContactUser> user, __int64 groupId);
  // Keeps every group row's expanded flag for the rebuild that follows.
  void RecordGroupExpandInfo();
  // Asks the trade service for the states of the listed users' outside ids.
  void GetTradeStatus(IMSubUserVectorPtr& users);

  // The rebuild that keeps every group's expanded state.
  void RebuildKeepingExpandStates();
  // Sorts below `row` (the whole tree for null), group by group, never
  // below a special group.
  LONG ResortContactListView(SuperListItemPtr row, ResortType type);
  // Re-places one live row among its siblings (not in special groups).
  LONG AdjustChildItemPosition(ISuperListItem* row);
  bool IsBatchRedrawEnable(long kind) const;
  long IncBatchRedrawCount(long kind, long flags);
  long DecBatchRedrawCount(long kind);
  // Sorts once each distinct parent of the rows a re-sort batch collected.
  void SortCollectedParents();
  // Rows placed or sorted while other change events were still queued may
  // sit out of order once those have run (the host had changed rows that
  // were not placed again yet). Their parents (null: the top level) are
  // noted, and checked in one pass each when no event is left in flight;
  // those out of order are sorted.
  void NoteOutOfStep(ISuperListItem* parent);
  void PostOutOfStepCheck();
  void CheckOutOfStepParents();
  bool ChildrenInOrder(ISuperListItem* parent);
  // True when `after` sorts strictly before `before`.
  bool OutOfOrder(ISuperListItem* before, ISuperListItem* after, RowObjects* seen);
  // The children of `parent` (the top level for null), read from the row
  // itself where there is one; `index` within the count.
  int ChildCount(ISuperListItem* parent);
  ISuperListItem* ChildAt(ISuperListItem* parent, int index);

  // A row that leaves the list for good: marked invalid, its binding let
  // go and its record erased, so no later event brings it back.
  void RetireRow(ISuperListItem* row);
  // Marks `row` invalid and lets its binding go; a failure to let go is
  // logged (the flag alone keeps the row from coming back).
  void DetachRow(ISuperListItem* row, ISuperListItemDataExt* ext);
  // RetireRow for every row beneath `row`.
  void RetireRowsBelow(ISuperListItem* row);
  // The record of `source` under `groupId` (with a row when `withRow`);
  // null when none.
  SourceItemRecord* FindRecord(ILVItemDataSourse* source, __int64 groupId, bool withRow = false);
  // Erases the first record of `source` under `groupId` (and an empty
  // entry).
  void EraseFirstRecord(ILVItemDataSourse* source, __int64 groupId);
  // Erases the first record of `source` under `groupId` (and an empty
  // entry) and returns its row; null when there was none or it had no row.
  SuperListItemPtr TakeRecordRow(ILVItemDataSourse* source, __int64 groupId);
  // Erases the record of `source` whose row is `row` (and an empty entry).
  void EraseRecord(ILVItemDataSourse* source, ISuperListItem* row);

  // Whether `source` has a record under `groupId`.
  bool HasRecord(ILVItemDataSourse* source, __int64 groupId) const;
  void AddRecord(ILVItemDataSourse* source, const SuperListItemPtr& row, __int64 groupId);
  // Gives the recorded rows up before they leave the view: each is marked
  // invalid and let go of its binding, then the map is emptied.
  void ReleaseRecordedRows();
  // Whether the build mode takes group `id`.
  bool TakesGroup(__int64 id) const;

  CComPtr<IIMContactManager> m_spContactMgr;
  _SuperListViewType m_eListItemMode = SLVT_Normal;
  GroupBuildMode m_eGroupBuildMode = GBM_ExceptListed;
  std::vector<__int64> m_vecBuildGroupIds;
  _CMListNodeType_T m_eGroupNodeType = CMLNT_Group;
  _CMListNodeType_T m_eUserNodeType = CMLNT_User;
  IMGroupSortMode_T m_eGroupSortMode = IMGroupSortMode_Default;
  IMUserSortMode_T m_eUserSortMode = IMUserSortMode_Default;
  int m_nShowInvisibleUsers = 1;
  int m_nDynamicDataExchange = 1;
  int m_nExcludeBlackUser = 0;
  SourceItemMap m_mapSourceItems;
  std::vector<CString> m_vecInitCheckedUids;
  UserFilterProc m_pfnUserFilter = nullptr;
  std::map<__int64, int> m_mapGroupExpand;
  int m_nUseRecordedExpand = 0;
  bool m_bColorTheme = false;
  std::map<long, BatchRedrawEntry> m_mapBatchRedraw;
  std::set<SuperListItemPtr> m_outOfStep;
};
