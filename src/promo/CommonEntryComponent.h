// Groups of clickable text links on white: bold titles, links flowing left
// to right with wrapping, thin separators between groups. The owner hands
// the table over with command 1206 and learns the height the content needs
// (WM_COMMAND) and every click on an entry (WM_NOTIFY code 1).
#pragma once

#include <vector>

#include "draw/XPen.h"
#include "frame/PropMap.h"
#include "frame/WTLWindowComponentImpl.h"
#include "frame/WindowStyleProp.h"
#include "promo/EntryRecords.h"
#include "ui/ResFontHelper.h"

class CCommonEntryComponent : public CWTLWindowComponentImpl<CCommonEntryComponent>,
                              public IPropMap,
                              public IWindowStyleProp {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::CommonEntryComponent)

  CCommonEntryComponent();

  // 34 hands the window to an object; 1206 takes the group table.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  // White, the entries, then the separators; E_POINTER before a table came.
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  // The laid-out entries and separators, for the owner and tests.
  const std::vector<EntryItem>& Entries() const { return m_entries; }
  const std::vector<EntrySeparator>& Separators() const { return m_separators; }
  int HotIndex() const { return m_hot; }

 private:
  HRESULT SetTable(IXParam* bag);
  // Lays the table out from empty arrays; the content height.
  int Layout();
  int HitTest(POINT pt) const;
  void OnMouseMove(POINT pt);
  void OnLButtonDown(POINT pt);
  void Redraw(BOOL erase);

  CResFontHelper m_boldFont;
  CResFontHelper m_plainFont;
  CResFontHelper m_hoverFont;
  EntryGroupMap** m_table = nullptr;  // the owner's; read at every layout
  std::vector<EntryItem> m_entries;
  std::vector<EntrySeparator> m_separators;
  bool m_tableEmpty = true;
  int m_hot = -1;
  bool m_hasLastPoint = false;
  POINT m_lastPoint{0, 0};
  xPen m_separatorPen{0xFFD3D1D1u, 1.0f};
};
