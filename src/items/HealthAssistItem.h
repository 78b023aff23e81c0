// CHealthAssistItem (export CreateHealthAssistItem): one row of the health
// assistant: a section title with its icon, or a check or optimisation
// result with an icon, a name, a tip and action links ("see" or the
// action, and "hide"). The entry is described in the row's bag; the links
// go to the host as bus messages. It paints on the xDC only and has no
// tooltip.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "draw/XFont.h"
#include "frame/ImageHolder.h"
#include "listview/TreeListItem.h"
#include "ui/XParam.h"

class CHealthAssistItem : public CSuperListItem {
 public:
  CHealthAssistItem();
  static CHealthAssistItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Always E_FAIL: this row draws on the xDC only.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // Link hover (the list repaints on every move) and link releases; a
  // failed bus send is answered, not thrown.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  HRESULT ShowToolTip(IUIComponent*, LONG_PTR, IUIObject*, HWND, TOOLINFOW*, LONG) override { return S_OK; }

  RECT ActionRect() const { return m_rcAction; }
  RECT HideRect() const { return m_rcHide; }
  RECT TitleIconRect() const { return m_rcTitleIcon; }

 protected:
  void DrawBackground(xDC*) override {}
  virtual void DrawIcon(xDC* dc, RECT* content);
  void DrawName(xDC* dc, RECT* content) override;

 private:
  CString Entry(LPCWSTR key);
  void DrawTitleName(xDC* dc, RECT* content);
  void DrawTitleIcon(xDC* dc, RECT* content);
  // The hide link, the separator and the action link (`actionKey`) at the
  // right end; the content's right edge ends before them.
  void DrawLinks(xDC* dc, RECT* content, LPCWSTR actionKey);
  void DrawTip(xDC* dc, RECT* content);
  void ActionClick();

  ImageHolder m_icon;
  std::unique_ptr<xFont> m_pNameFont;
  std::unique_ptr<xFont> m_pSmallFont;
  RECT m_rcAction{0, 0, 0, 0};
  RECT m_rcHide{0, 0, 0, 0};
  RECT m_rcTitleIcon{0, 0, 0, 0};
  bool m_bActionHot = false;
  bool m_bHideHot = false;
};

// The bag of a string map: under the root, one "item" per entry in key
// order, its text the value and its "id" attribute the key.
HRESULT StringMapToXParam(const std::vector<std::pair<CString, CString>>& sortedEntries, IXParam** out);
