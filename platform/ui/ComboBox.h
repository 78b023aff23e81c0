// The drop-down combo box: a field showing the selected entry with a drop
// arrow, and a list under it to pick from. Driven by numbered commands:
//   830 -> "Result": the selected index (-1 for none)
//   831 {"Select"}: selects that entry (-1 clears), no notification
//   832 {"SzString"}: appends an entry
//   836 {"Index"} -> "SzText": the entry's text (E_INVALIDARG out of range)
//   837 {"StartAfter", "SzString"} -> "Result": the first entry after
//       StartAfter whose text equals the string exactly, else -1
//   841 -> "Result": the number of entries
// A pick in the list selects the entry and tells the parent component:
// WM_COMMAND with notification code 2258 (COMBO_SELCHANGE).
#pragma once

#include <string>
#include <vector>

#include "ui/ControlBase.h"

class CResImageObject;
class CUIComboList;

inline constexpr UINT COMBO_SELCHANGE = 2258;

class CUIComboBox : public CUIControlBase {
 public:
  static constexpr LONG kCmdGetSel = 830;
  static constexpr LONG kCmdSetSel = 831;
  static constexpr LONG kCmdAddString = 832;
  static constexpr LONG kCmdGetText = 836;
  static constexpr LONG kCmdFindString = 837;
  static constexpr LONG kCmdGetCount = 841;
  // The arrow image the field shows at its right end.
  static constexpr const wchar_t* kArrowImage = L"common\\combo_arrow.png";

  CUIComboBox();
  ~CUIComboBox() override;

  const std::vector<std::wstring>& Entries() const { return m_entries; }
  int GetSel() const { return m_sel; }
  // Whether the list is open.
  bool IsDropped() const { return m_list != nullptr; }
  // Opens or closes the list.
  void ShowDropDown(bool show);
  // The list's window, or null when closed.
  HWND GetListWindow() const;
  // A pick in the list: selects `index` and tells the parent; closes the list.
  void PickFromList(int index);

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  // Height of one row of the list.
  static constexpr int kRowHeight = 20;
  // Rows the list shows before it scrolls no further (the rest are cut).
  static constexpr int kMaxRows = 12;

 protected:
  void OnClick() override;
  void DestroyComponentWindow() override;

 private:
  friend class CUIComboList;
  std::vector<std::wstring> m_entries;
  int m_sel = -1;
  CUIComboList* m_list = nullptr;  // one reference while open
  CResImageObject* m_arrow = nullptr;
};
