// What the customer-service accept list's rows share: the large state
// (state bit 0x40, rows 36 px high instead of 26), the name font of the
// large rows on the GDI path, the held tooltip, the background colour the
// host sets and the status-icon edge.
#pragma once

#include "listview/TreeListItem.h"

class CEServiceAcceptRow : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 26;
  static constexpr LONG kLargeRowHeight = 36;
  static constexpr UINT kStateLarge = 0x40;

  ~CEServiceAcceptRow() override;

  // A state that changes sets the large flag and the row's height first.
  HRESULT SetState(IUIComponent* list, UINT state) override;
  HRESULT SetBackgroundColor(LPCWSTR color) override;
  // Only the left edge: row left + 2 (the rows have no status icon).
  void GetStatusIconRect(IUIComponent* list, RECT* out) override;

 protected:
  CEServiceAcceptRow() = default;

  // Called by SetState once the large flag and the height are set.
  virtual void OnLargeSet() {}
  // The name's font on the GDI path: for large rows a copy of `font` made
  // on first use (the copy failing, `font`); `font` otherwise.
  HFONT NameFontGDI(HFONT font);

  CComPtr<IUIObject> m_pToolTip;  // held: a later press may come after the list dropped it
  bool m_bLarge = false;

 private:
  HFONT m_hNameFont = nullptr;
};
