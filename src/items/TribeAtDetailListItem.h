// The tribe mention-detail list: group headers (type 36) with a folder
// that opens with the group on a grey band, and entries (type 35) with a
// round portrait and the name on a white row. Mouse and tips are their
// bases'.
#pragma once

#include "frame/ImageHolder.h"
#include "listview/GroupItem.h"
#include "listview/TreeListItem.h"

class CTribeAtDetailGroupListItem : public CGroupItem {
 public:
  static constexpr LONG kRowHeight = 29;

  CTribeAtDetailGroupListItem();
  static CTribeAtDetailGroupListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;

 protected:
  // The folder for the expanded state.
  void DrawExpandMark(xDC* dc, RECT* content) override;
  // The item name in text colour 0.
  virtual void DrawAtDetailCaption(xDC* dc, RECT* content);

 private:
  ImageHolder m_imgExpanded;
  ImageHolder m_imgCollapsed;
};

class CTribeAtDetailListItem : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 38;

  CTribeAtDetailListItem();
  static CTribeAtDetailListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;

 protected:
  // White, whatever the state.
  void DrawBackground(xDC* dc) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* content) override;

 private:
  COLORREF m_nameColor = 0;
  COLORREF m_nameColorSelected = 0;
  COLORREF m_nameColorHot = 0;
};
