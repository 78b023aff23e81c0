// The short-phrase rows: the group header (type 18) with a folder picture
// on a grey band, and a stored quick reply (type 19): its short code in a
// fixed column, a thin separator and the phrase, every other row shaded
// when the host marks it odd. A click on a phrase reports
// "SLVN_ITEM_CLICK_QUICK". Neither row has a tooltip.
#pragma once

#include "items/FolderGroupItem.h"
#include "listview/TreeListItem.h"

class CShortPhraseGroupListItem : public CFolderGroupItem {
 public:
  CShortPhraseGroupListItem();
  static CShortPhraseGroupListItem* _CreateInstance();

 protected:
  // The band: the row 1 px short at the right and bottom, and at the top
  // too while the integer parameter is 0.
  RECT BandRect() const override;
  // The band alone: no state background.
  void DrawBackground(xDC*) override {}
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
