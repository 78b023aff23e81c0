// The short-phrase rows: the group header (type 18) with a folder picture
// on a grey band, and a stored quick reply (type 19): its short code in a
// fixed column, a thin separator and the phrase, every other row shaded
// when the host marks it odd. A click on a phrase reports
// "SLVN_ITEM_CLICK_QUICK". Neither row has a tooltip.
#pragma once

#include "frame/ImageHolder.h"
#include "listview/GroupItem.h"
#include "listview/TreeListItem.h"

class CShortPhraseGroupListItem : public CGroupItem {
 public:
  CShortPhraseGroupListItem();
  static CShortPhraseGroupListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;

 protected:
  void DrawExpandMarkGDI(HDC, RECT*) override {}
  // The folder picture for the expanded state.
  void DrawExpandMark(xDC* dc, RECT* content) override;
  // The item name in text colour 0.
  virtual void DrawGroupCaption(xDC* dc, RECT* content);
  virtual void DrawGroupCaptionGDI(HDC dc, RECT* content);

 private:
  // The band: the row 1 px short at the right and bottom, and at the top
  // too while the integer parameter is 0.
  RECT FillRect() const;

  ImageHolder m_imgExpanded;
  ImageHolder m_imgCollapsed;
};

class CShortPhraseListItem : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 24;
  static constexpr LONG kCodeWidth = 59;

  CShortPhraseListItem();
  static CShortPhraseListItem* _CreateInstance();

  // 0x80004003 for a row without a bag (its rectangle and the xDC left as
  // they were).
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  HRESULT ShowToolTip(IUIComponent*, LONG_PTR, IUIObject*, HWND, TOOLINFOW*, LONG) override { return S_OK; }
  // The phrase.
  CString GetItemTipText() override { return m_strName; }

  const CString& Phrase() const { return m_strName; }
  const CString& Code() const { return m_strCode; }

 protected:
  // Code, separator and phrase.
  void DrawName(xDC* dc, RECT* content) override;
  void DrawNameGDI(HDC dc, RECT* content) override;

 private:
  // "name", "code" and "isodd" from the bag; -1 without a bag.
  int ReadBag();

  CString m_strName;
  CString m_strCode;
  POINT m_ptPress{0, 0};
  POINT m_ptRelease{0, 0};
};
