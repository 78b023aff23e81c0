// The group header of the customer-service phrase and forward lists: a
// flat band under the row, the state background, the folder picture of the
// expanded or collapsed state and the item name in font 0. The rows differ
// in their pictures, height, band and caption colours.
#pragma once

#include "frame/ImageHolder.h"
#include "listview/GroupItem.h"

class CFolderGroupItem : public CGroupItem {
 public:
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;

 protected:
  // The theme pictures of the two states, the row height and the band's
  // colour.
  CFolderGroupItem(LPCWSTR expandedPicture, LPCWSTR collapsedPicture, LONG height, COLORREF band);

  // Where the band lies: the whole row.
  virtual RECT BandRect() const { return m_rect; }
  // The caption's colour: text colour 0 (called with a style table).
  virtual COLORREF CaptionColor(const SuperListItemStyleTable& table) const { return table.m_textColors[0]; }

  void DrawExpandMarkGDI(HDC, RECT*) override {}
  // The folder picture of the current state.
  void DrawExpandMark(xDC* dc, RECT* content) override;
  virtual void DrawGroupCaption(xDC* dc, RECT* content);
  virtual void DrawGroupCaptionGDI(HDC dc, RECT* content);

  ImageHolder m_imgExpanded;
  ImageHolder m_imgCollapsed;

 private:
  COLORREF m_band;
};
