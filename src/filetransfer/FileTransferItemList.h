// The list of a chat's transfer rows: one row per session id, made from the
// row skin, stacked at full width in insertion order and scrolled with its
// own vertical bar and the wheel. The panel drives it with numbered
// commands; a map from session id to row keeps lookups constant-time.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "frame/RuntimeUIComponentImpl.h"
#include "frame/WTLWindowComponentImpl.h"
#include "win/ComPtr.h"
#include "win/String.h"

// Commands of the list.
enum FileTransferListCommand : LONG {
  FTL_CMD_ADD_ITEM = 37,
  FTL_CMD_FIND_ITEM = 167,
  FTL_CMD_COUNT_ITEMS = 168,
  FTL_CMD_REMOVE_ALL = 495,
  FTL_CMD_REMOVE_ITEM = 496,
  FTL_CMD_RELAYOUT = 689,
  FTL_CMD_SAVE_WAITING = 781,
  FTL_CMD_DECLINE_WAITING = 782,
  FTL_CMD_SET_REPORT = 826,
};

inline constexpr const wchar_t FT_ROW_SKIN_FILE[] = L"IM\\file_transfer_panel_item.xml";
inline constexpr const wchar_t FT_ROW_ELEMENT_ID[] = L"ID_FileTransferPanelItem";
// Pixels one wheel message or one line request scrolls.
inline constexpr int FT_LIST_LINE_STEP = 6;

class CFileTransferItemList : public CWTLWindowComponentImpl<CFileTransferItemList> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FileTransferItemList)
  DECLARE_WND_CLASS_EX(L"FileTransferItemList", 0x88B, -1)

  CFileTransferItemList();
  ~CFileTransferItemList() override;

  HRESULT QueryInterface(REFIID riid, void** out) override { return CWindowComponentBase::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // The rows in order (for the panel and tests).
  size_t GetRowCount() const { return m_rows.size(); }
  IUIComponent* GetRow(size_t index) const { return index < m_rows.size() ? m_rows[index].row.p : nullptr; }
  // The row of a session id (exact match), no reference added; null when none.
  IUIComponent* FindRow(const CString& sessionId) const;

 private:
  struct Row {
    CString sessionId;
    CComPtr<IUIComponent> row;
  };

  HRESULT AddItem(IXParam* bag);
  HRESULT FindItem(IXParam* bag);
  HRESULT CountItems(IXParam* bag);
  HRESULT RemoveAllItems();
  HRESULT RemoveItem(IXParam* bag);
  HRESULT Relayout();
  HRESULT ForwardToWaitingRows(LONG command, IXParam* bag);
  HRESULT SetReport(IXParam* bag);

  CComPtr<IUIComponent> AppendRow(const CString& sessionId);
  CComPtr<IUIComponent> LoadRow(const CString& sessionId, LONG top);
  void LayoutRows();
  LONG GetContentHeight() const;
  void UpdateScrollBar(bool scrollToEnd);
  void OnVScroll(WPARAM wParam);
  void OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void InvalidateParent();
  // Erases one row (by index) and destroys its component.
  void DestroyRow(size_t index);
  void RebuildIndex();
  static bool IsWaitingToReceive(IUIComponent* row);

  std::vector<Row> m_rows;
  std::unordered_map<std::wstring, size_t> m_index;  // session id -> first row with it
  bool m_bReport = true;
};
