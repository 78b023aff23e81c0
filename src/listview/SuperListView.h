// The list view: a window component that holds a tree of rows
// (ISuperListItem), lays them out as rows or tiles, scrolls, paints the
// visible ones, routes the mouse to the row under it first, keeps the
// selection and the hover row, and reports named notifications (message
// 5041) to its parent component.
//
// Rows are driven three ways: properties, numbered commands
// (ProcessExecuteCommand) and, for the contact-list binding, the public
// operations below. Everything runs on the GUI thread.
#pragma once

#include <unordered_map>
#include <vector>

#include "binding/LVDataBinding.h"
#include "frame/WTLWindowComponentImpl.h"
#include "listview/ListItemSet.h"
#include "listview/RenameEditor.h"
#include "listview/SuperListConfig.h"
#include "listview/SuperListItem.h"
#include "listview/SupperListFileDrop.h"
#include "ui/DragDrop.h"
#include "ui/ResImageObject.h"
#include "ui/ToolTipsComponent.h"

// The view's layout modes.
constexpr int SLV_LAYOUT_ROWS = 1;
constexpr int SLV_LAYOUT_TILES = 2;

// The view's timers.
constexpr UINT_PTR SLV_TIMER_DRAG_HOVER = 0x2000;
constexpr UINT SLV_DRAG_HOVER_MS = 500;
constexpr UINT_PTR SLV_TIMER_FLASH = 0x3000;
constexpr UINT_PTR SLV_TIMER_WINK = 0x4000;
constexpr UINT SLV_FLASH_PERIOD_MS = 250;
constexpr UINT SLV_WINK_PERIOD_MS = 400;
constexpr int SLV_WINK_TICKS = 6;

// The framework's drag type of contact rows.
inline constexpr const wchar_t SLV_DRAG_TYPE[] = L"QzUI.DDT.Contact";

class CSuperListView : public CWTLWindowComponentImpl<CSuperListView>,
                       public CUIDragSourceBase,
                       public CUIDropTargetBase,
                       public IUIWin32MessageFilter,
                       public ISuperListConfig,
                       public IHyperLinkCallback {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SuperListView)
  static void AddClassProperties(CUIComponentPropertyMap2& map);

  CSuperListView();
  ~CSuperListView() override;

  // ---- object root (the component's own) ------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return CWindowComponentBase::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  // ---- framework overrides --------------------------------------------------------------
  // Numbered commands; exceptions become the command's result.
  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override;
  // Window messages (mouse, keys, scrolling, timers, size, paint).
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  // Paints the visible rows; always S_OK.
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  // Re-targets wheel messages to the list under the cursor; never swallows.
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override;
  // The framework's creation, then the tooltip (a list without one shows no
  // tips).
  HRESULT InternalCreate(IXParam* bag) override;
  HRESULT InternalCreate(IBinUIResource* resource) override;
  // The framework's lookup, then "IID.UI.DragSource", "IID.UI.DropTarget"
  // and "IID.QzUI.SuperListConfig".
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;
  // WM_CREATE: unless DisableDrop is set, the window accepts files and both
  // drop targets are registered.
  LRESULT OnCreate(CREATESTRUCTW* cs) override;

  // ---- drag source and drop target (rows dragged as "QzUI.DDT.Contact") -----------------------
  // Releases the rows of a contact drag's block and frees it. S_FALSE for
  // another type; E_FAIL for a null object.
  HRESULT FreeDragData(IUIDragDataObject* data, LONG_PTR reserved) override;
  // A picture of the selected rows (the caller owns it), or null.
  HBITMAP CreateDragBitmap() override;
  HRESULT OnDragEnter(IUIDragDataObject* data, LONG x, LONG y, DWORD keyState) override;
  // Drop highlight on the row under the cursor, then "SLVN_ITEM_DRAGOVER".
  HRESULT OnDragOver(IUIDragDataObject* data, LONG x, LONG y, DWORD keyState) override;
  HRESULT OnDragLeave() override;
  // "SLVN_ITEM_DROP" with item drag on; otherwise WM_NOTIFY (code 1) to the
  // window named by command 707.
  HRESULT OnDrop(IUIDragDataObject* data, LONG x, LONG y) override;
  HRESULT HitTestPoint(LONG x, LONG y, SHORT* inside) override;

  // ---- ISuperListConfig -------------------------------------------------------------------
  HRESULT LoadConfig(LPCWSTR path) override;
  HRESULT GetConfigItem(void* item) override;
  HRESULT SetConfigItem(void* key, void* value) override;
  HRESULT ConfigureRange(LONG a, LONG b, LONG c, LONG d, LONG e) override;
  HRESULT GetConfig(IXParam** out) override;

  // ---- IHyperLinkCallback (handed to the tooltip; reacts to nothing) ---------------------
  HRESULT GetHyperLinkState() override { return 0; }
  HRESULT OnHyperLinkClick(LPCWSTR link) override { return link ? S_OK : E_INVALIDARG; }
  HRESULT OnHyperLinkTipClosed() override { return 0; }

  // ---- properties -------------------------------------------------------------------------
  LONG GetLayoutMode(VARIANT* v);
  LONG SetLayoutMode(VARIANT v);
  LONG GetCtrlMultiSelect(VARIANT* v);
  LONG SetCtrlMultiSelect(VARIANT v);
  LONG GetNoClickSelect(VARIANT* v);
  LONG SetNoClickSelect(VARIANT v);
  LONG GetShowCheckBox(VARIANT* v);
  LONG SetShowCheckBox(VARIANT v);
  LONG GetCheckBoxImage(VARIANT* v);
  LONG SetCheckBoxImage(VARIANT v);
  LONG GetSelectedCount(VARIANT* v);
  LONG GetEnableItemDrag(VARIANT* v);
  LONG SetEnableItemDrag(VARIANT v);
  LONG GetDisableDrop(VARIANT* v);
  LONG SetDisableDrop(VARIANT v);

  // ---- item sets (also called directly by the contact-list binding) ------------------------
  // Appends under `parent` (null: the top level); a selected row also joins
  // the selection. Null item: 0x80030057.
  HRESULT AddItem(ISuperListItem* parent, ISuperListItem* item);
  // Inserts at 0..count under `parent`; E_FAIL (nothing inserted) otherwise.
  HRESULT InsertItem(ISuperListItem* parent, ISuperListItem* item, int index);
  // Takes the row out of its parent or the top level and out of the
  // selection and the flashing rows; its parent link is cleared.
  void RemoveItem(ISuperListItem* item);
  // Removes the entry at `index` under `parent`; also drops the row from the
  // selection and the flashing rows.
  void RemoveItemAt(ISuperListItem* parent, int index);
  HRESULT RemoveAllItem();
  // The entry at `index` under `parent` (a reference when `addRef`), or null.
  ISuperListItem* GetItem(ISuperListItem* parent, int index, bool addRef);
  // The first direct child of `parent` (or top-level row) named `name`.
  ISuperListItem* FindItem(ISuperListItem* parent, LPCWSTR name, bool addRef);
  int GetItemCount(ISuperListItem* parent);
  // Stable merge sort of `parent`'s children (the top level for null);
  // `recurse` sorts every subtree; `recalc` lays out afterwards.
  HRESULT SortItems(ISuperListItemCompare* cmp, ISuperListItem* parent, ULONGLONG param, bool recurse, bool recalc);
  // Moves one row to its sorted place (binary search plus a move).
  HRESULT AdjustChildItemPosition(ISuperListItemCompare* cmp, ISuperListItem* parent, ISuperListItem* item,
                                  ULONGLONG param);
  // An enumerator over the top-level rows (one reference).
  HRESULT EnumItems(ISuperListItemEnum** out);
  // Refills the visible snapshot and enumerates it.
  HRESULT EnumVisibleItems(ISuperListItemEnum** out);

  // ---- selection -------------------------------------------------------------------------------
  // Every selected row keeps only bits 0x40 and 0x80; the selection empties.
  void ClearSelection();
  // Makes `item` the only selection and scrolls it into view.
  void SelectItem(ISuperListItem* item);
  // Command 723: sets the state, keeping the selection in step.
  HRESULT SetItemState(ISuperListItem* item, UINT state, bool singleSel);
  // The first selected row; E_FAIL when nothing is selected.
  HRESULT GetFocusItem(bool addRef, ISuperListItem** out);
  const ListItemSet& SelectedItems() const { return m_selected; }
  // The row under the mouse (no reference), or null.
  ISuperListItem* GetHoverItem() const { return m_hoverItem; }
  // Makes `item` the hover row (flag 1), clearing the old one's 1 and 8.
  void SetHoverItem(ISuperListItem* item, bool invalidate);

  // ---- layout and scrolling ------------------------------------------------------------------
  // Lays the rows out now; with `updateScrollBar` the bar follows.
  HRESULT RecalcLayout(int updateScrollBar);
  bool IsLayoutDirty() const { return m_layoutDirty; }
  int GetContentHeight() const { return m_contentHeight; }
  int GetPageHeight() const { return m_pageHeight; }
  int GetScrollPosition() const;
  // Sets the vertical position; fires "SLVN_VSCROLL"; may refresh the hover.
  void SetScrollPos(int position, bool refreshHover);
  // Scrolls by `pixels`; nothing when the content fits. The new position.
  int ScrollBy(bool up, int pixels, bool refreshHover);
  // Scrolls `item` into view (see the source for the rules).
  void EnsureVisible(ISuperListItem* item, int skipIfVisible, int update, int withGroup);
  // After a group opens: its last visible descendant, then its header.
  void EnsureChildrenVisible(ISuperListItem* item);
  // The row's rectangle in client coordinates.
  HRESULT GetItemClientRect(ISuperListItem* item, RECT* out);
  HRESULT InvalidateItem(ISuperListItem* item, BOOL erase);
  // The row under the client point, or null.
  ISuperListItem* HitTest(POINT clientPoint, bool addRef);
  // Paints the rows meeting the client band into `dc`.
  void DrawItems(xDC* dc);

  // ---- notifications and flashing --------------------------------------------------------------
  // Packs and sends one notification (5041) to the parent component.
  void FireEvent(LPCWSTR name, const void* payload);
  using CUIComponent::FireEvent;
  void FireItemClick(ISuperListItem* item, WPARAM keys, POINT point);
  void FireItemExpand(ISuperListItem* item, BOOL expanded);
  // Command 777.
  void FlashItem(ISuperListItem* item, bool add);
  // Command 778.
  void StopAllFlash();
  // Command 1005; throws E_POINTER for a row without a bag.
  void FlashItemBackground(ISuperListItem* item, bool add);
  const ListItemSet& FlashingItems() const { return m_flashing; }
  const ListItemSet& BlinkingItems() const { return m_winking; }
  // Remaining blink ticks of `item` (0 when not blinking).
  int GetBlinkCount(ISuperListItem* item) const;
  BOOL GetFlashPhase() const { return m_flashPhase; }

  // ---- tree order ----------------------------------------------------------------------------------
  // Each returns a row with one reference, or null.
  ISuperListItem* GetNextSibling(ISuperListItem* item);
  ISuperListItem* GetPrevSibling(ISuperListItem* item);
  ISuperListItem* GetNextItemInTreeOrder(ISuperListItem* item);
  ISuperListItem* GetPrevItemInTreeOrder(ISuperListItem* item);

  // ---- tooltips and in-place rename ------------------------------------------------------------
  // Loads the shared tooltip once; S_OK when one is held.
  HRESULT CreateToolTip();
  // Feeds a mouse message to the tooltip, making a new tool when the row or
  // part under the cursor changed.
  void RelayToolTipMessage(MSG* msg);
  // The row whose part is under the client point (one reference) with its
  // tool in `info`, or null.
  ISuperListItem* GetToolAt(int x, int y, TOOLINFOW* info);
  // TTN_GETDISPINFOW for the current tool: the row's tip text. Always 0.
  LRESULT OnNotify(LPARAM lParam);
  // Opens the rename editor on `item` (command 710); false when none opened.
  bool BeginRename(ISuperListItem* item, int mode);
  // Closes an open editor without reporting a result.
  void DestroyRenameEditor();
  // Message 2030: the open editor closed; 2031 goes to the parent window.
  LRESULT OnItemCaptionMessage(LPARAM lParam);
  IToolTips* GetToolTip() const { return m_tooltip; }
  IUIComponent* GetRenameEditor() const { return m_renameEditor; }
  ISuperListItem* GetToolItem() const { return m_toolItem; }
  const TOOLINFOW& GetToolInfo() const { return m_toolInfo; }

  // ---- drag operations -----------------------------------------------------------------------------------
  // A GMEM_FIXED block of the selected rows in selection order, one
  // reference each; null when nothing is selected.
  HGLOBAL MakeDragData();
  // The union of the selected rows' rectangles on the screen.
  RECT GetSelectionRect();
  // Records the expanded flag of `item` and of every descendant with
  // children, by integer parameter.
  void SaveExpandState(ISuperListItem* item);
  // Expands or collapses `item` and its descendants with children as
  // recorded (no record: collapsed).
  void RestoreExpandState(ISuperListItem* item);
  void CollapseAll(ISuperListItem* item);
  // Opens each selected row's group (when it holds sub-groups) with its
  // ancestors.
  void ExpandSelectedParents();
  // Timer 0x2000: the group hovered during a drag opens.
  void OnDragHoverTimer();
  // WM_CAPTURECHANGED: a drag that loses the pointer ends without a drop.
  void OnCaptureChanged();
  // The recorded expanded flags, by integer parameter.
  const std::unordered_map<ULONGLONG, bool>& ExpandStates() const { return m_expandStates; }
  bool IsFileDropRegistered() const { return m_fileDropRegistered; }

  // Command 1160.
  HRESULT AttachDataBinding(ILVDataBinding* binding, ILVDataSourse* source, const CString& name);
  // Command 1030.
  void SetBackgroundColor(LPCWSTR color);

 private:
  IUIComponent* Self() { return static_cast<IUIComponent*>(this); }
  CComPtr<IXParam> m_settings;  // the bag LoadConfig fills
  HRESULT ExecuteCommand(LONG command, IXParam* bag);
  void MarkDirty() { m_layoutDirty = true; }
  void EnsureLayout() {
    if (m_layoutDirty) RecalcLayout(1);
  }
  void AppendSelected(ISuperListItem* item);
  RECT ClientRect() const;
  RECT ListViewRect() const;

  // layout
  void LayoutListItems(int* contentHeight);
  void LayoutChildItems(const RECT& client, ISuperListItem* parent);
  std::vector<ISuperListItem*> m_layoutRows;  // LayoutChildItems' stack of children, kept for its capacity
  void LayoutItems(int* contentHeight);
  void LayoutChildTiles(const RECT& client, ISuperListItem* parent, RECT* out);
  void UpdateScrollBar(int page, int content);
  int OnScroll(int bar, int code, int thumb);
  void PaintItemList(const ListItemSet& set, xDC* dc, const RECT& clip, UINT filter);

  // input
  LRESULT OnLButtonDown(WPARAM keys, POINT pt);
  LRESULT OnLButtonUp(WPARAM keys, POINT pt);
  LRESULT OnItemDblClk(WPARAM keys, POINT pt, BOOL* handled);
  LRESULT OnLButtonDblClk(WPARAM keys, POINT pt);
  LRESULT OnRButtonDown(WPARAM keys, POINT pt, BOOL* handled);
  LRESULT OnRButtonUp(WPARAM keys, POINT pt, BOOL* handled);
  LRESULT OnMouseMove(WPARAM keys, POINT pt);
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCursor(LPARAM lParam, BOOL* handled);
  LRESULT OnKeyDown(WPARAM key);
  LRESULT OnTimer(UINT_PTR id);
  // Asks the row under `pt` with `msg`; false when its call failed.
  bool AskItem(ISuperListItem* item, UINT msg, WPARAM wParam, POINT pt, BOOL* handled);
  // Runs the row's answer to a press/release/double click: expand
  // notification, layout and children into view.
  bool AskAndFollow(ISuperListItem* item, UINT msg, WPARAM keys, POINT pt, BOOL* handled);
  bool FireArrowKey(bool hasTarget, UINT key);

  // drag
  // The start rule on a move the row left to the view: true when the view
  // took the move (a drag started, or a drag was refused for the
  // selection); false when the row should become the hover row.
  bool TryStartDrag(ISuperListItem* item, WPARAM keys, POINT pt);
  // One move of a running drag: auto-scroll, the hover-expand timer, the
  // framework's step.
  void OnDragging(WPARAM keys, POINT pt);
  // Ends a running drag (a drop when the left button is up) and wakes the
  // tooltip again.
  void EndRowDrag();
  // After a drag ends: every group as recorded.
  void RestoreAfterDrag();
  // Forgets the hover row, clearing `flags` of its state.
  void ForgetHoverItem(UINT flags);
  // The row under the cursor in client coordinates (one reference), or null.
  ISuperListItem* ItemUnderCursor();
  // Fires `name` with a contact drag object's rows and `row`: S_FALSE
  // without a parent or rows, E_FAIL for a foreign type.
  HRESULT ReportDrag(LPCWSTR name, IUIDragDataObject* data, ISuperListItem* row);

  // timers
  void OnFlashTimer();
  void OnWinkTimer();
  void WriteWinkBg(ISuperListItem* item, bool on);

  int m_layoutMode = SLV_LAYOUT_ROWS;
  ListItemSet m_items{ListItemSet::kClearParents};
  ListItemSet m_selected{1};
  ListItemSet m_visible{1};
  // The flashing sets only release: their rows stay in the tree with their
  // parent links.
  ListItemSet m_flashing{1};
  ListItemSet m_winking{1};
  std::unordered_map<ISuperListItem*, int> m_blinkCounts;
  ISuperListItem* m_hoverItem = nullptr;  // one reference
  bool m_ctrlMultiSelect = false;
  bool m_noClickSelect = false;
  bool m_enableItemDrag = false;
  bool m_showCheckBox = false;
  bool m_uniqueSelection = false;
  bool m_disableDrop = false;
  CResImageObject* m_checkBoxImage = nullptr;  // one reference
  bool m_buttonDown = false;
  ISuperListItem* m_pressedItem = nullptr;  // no reference; compared only
  POINT m_pressPoint{0, 0};
  HWND m_notifyWindow = nullptr;
  int m_notifyId = 0;
  bool m_tooltipsEnabled = true;
  void ReleaseTipsAndEditor();
  IToolTips* m_tooltip = nullptr;       // one reference
  ISuperListItem* m_toolItem = nullptr;  // one reference
  TOOLINFOW m_toolInfo{};
  INT_PTR m_toolPart = -1;               // pointer-sized: parts may be records
  IUIComponent* m_renameEditor = nullptr;  // one reference
  ISuperListItem* m_editedItem = nullptr;  // one reference
  CTipLikeEditEvent m_renameKeys;
  BOOL m_flashPhase = FALSE;
  std::unordered_map<ULONGLONG, bool> m_expandStates;
  CSupperListFileDrop m_fileDrop{this};
  bool m_fileDropRegistered = false;
  ILVDataBinding* m_binding = nullptr;  // one reference
  bool m_layoutDirty = false;
  int m_pageHeight = 0;
  int m_contentHeight = 0;

  // Hit testing by binary search over the rows of a band around the screen,
  // read once while the rows' geometry stands still.
  struct HitRow {
    RECT rect;  // list coordinates
    ISuperListItem* item;
  };
  // The row under a point in list coordinates, from the band when it holds
  // the point; false when the rows there cannot be searched that way.
  bool HitTestBand(POINT listPoint, ISuperListItem** hit);
  void BuildHitBand(LONG y);
  void AddHitRows(ISuperListItem* item, const RECT& rect);
  std::vector<HitRow> m_hitRows;  // top to bottom, no two on one line
  LONG m_hitBandTop = 0;
  LONG m_hitBandBottom = 0;
  uint64_t m_hitEpoch = ~uint64_t{0};
  bool m_hitBandUsable = false;
  // The scroll positions as last read, while the bars' generation stands.
  POINT ScrollOffset();
  uint64_t m_scrollGeneration = ~uint64_t{0};
  HWND m_scrollWindow = nullptr;
  POINT m_scrollOffset{0, 0};
};
