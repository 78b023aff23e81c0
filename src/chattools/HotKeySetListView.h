// The scrolling list of the hot-key settings: one row per hot-key record,
// stacked 35 pixels apart, keyed by type, function id and action. It
// passes conflict flags to the rows the host names and collects the rows'
// settings back; it stores nothing and compares no combinations.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chattools/ColorMessages.h"
#include "frame/HotKeyInfo.h"
#include "frame/WTLWindowComponentImpl.h"

class CHotKeySetListView : public CWTLWindowComponentImpl<CHotKeySetListView> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::HotKeySetListView)
  DECLARE_COMPONENT_WND_CLASS(L"HotKeySetListView",
                              CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC | CS_SAVEBITS, IDC_ARROW)

  static constexpr int kRowHeight = 35;
  static constexpr wchar_t kRowSkin[] = L"IM\\hotkey_item.xml";
  static constexpr wchar_t kRowElement[] = L"ID_HotkeyItem";

  // The row key: the decimal type, then the function id and the action.
  static std::wstring MakeRowKey(const HotKeyInfo& info);

  // A vertically scrolling window.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;

  size_t RowCount() const { return m_rows.size(); }
  IUIComponent* Row(size_t k) const { return k < m_rows.size() ? m_rows[k].p : nullptr; }
  IUIComponent* RowOf(const std::wstring& key) const;
  int ScrollPos() const;

 private:
  HRESULT AddOrUpdateItems(IXParam* bag);
  void AddOrUpdateRow(const HotKeyInfo& info);
  CComPtr<IUIComponent> CreateRow(const std::wstring& key, int top);
  HRESULT SetConflicts(IXParam* bag);
  HRESULT CollectItems(IXParam* bag);
  void SetRange();
  void UpdateScrollRange();
  void UpdateScrollBar();
  void ScrollTo(int pos);
  void OnVScroll(WORD code, int track);
  void OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void LayoutRows();
  void RelayoutAndRedraw();

  // Keys ordered by UTF-16 code units, as the host's lists are.
  struct KeyLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };
  std::map<std::wstring, size_t, KeyLess> m_index;
  std::vector<CComPtr<IUIComponent>> m_rows;
  bool m_inRange = false;
};
