// The rows of the host's chat-history tree, made only through the exports:
// branch rows (a date range, a plain group, a special entry with its own
// picture) that open and close themselves, and leaves (a contact, a mobile
// contact, a multi-person chat, a tribe) with a compact name line. Every
// left or right press goes back to the host as a bus message carrying the
// row's record (the plain group sends none). All are 22 px high and start
// expanded.
#pragma once

#include "frame/ImageHolder.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"
#include "listview/SuperListItemStyleTable.h"
#include "listview/TreeListItem.h"

// ---- leaves ---------------------------------------------------------------------------------------

class CHisLeafItem : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 22;

  CHisLeafItem();

  // The record goes on the bus on a left or right press; handled stays 0
  // so the list still selects the row. A row without a bag sends nothing
  // and answers the read's failure.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // No part: the outputs are left as they came.
  HRESULT HitTestPart(IUIComponent*, const POINT*, TOOLINFOW*, INT_PTR*) override { return S_OK; }

 protected:
  // The display name, 5 px in, not ellipsed.
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;
  // The portrait at its own size 5 px in, without a frame.
  void DrawPlainPortrait(xDC* dc, RECT* content);
  // The log line of the class's failed press ("...错误: 0x%x").
  virtual LPCWSTR ErrorFormat() const = 0;
  // The contact leaf runs the generic row's mouse handling first.
  virtual bool GenericMouseFirst() const { return false; }
};

class CHisContactItem : public CHisLeafItem {
 public:
  static CHisContactItem* _CreateInstance();
  // The generic row's parts.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override {
    return CSuperListItem::HitTestPart(list, point, info, part);
  }

 protected:
  LPCWSTR ErrorFormat() const override { return L"CHisContactItem::OnMouseEvent错误: 0x%x"; }
  bool GenericMouseFirst() const override { return true; }
};

class CHisMobileItem : public CHisLeafItem {
 public:
  static CHisMobileItem* _CreateInstance();

 protected:
  LPCWSTR ErrorFormat() const override { return L"CHisMobileItem::OnMouseEvent错误: 0x%x"; }
};

class CHisMultiChatItem : public CHisLeafItem {
 public:
  static CHisMultiChatItem* _CreateInstance();

 protected:
  void DrawPortrait(xDC* dc, RECT* content) override { DrawPlainPortrait(dc, content); }
  LPCWSTR ErrorFormat() const override { return L"CHisMultiChatItem::OnMouseEvent错误: 0x%x"; }
};

class CHisTribeItem : public CHisLeafItem {
 public:
  static CHisTribeItem* _CreateInstance();

 protected:
  void DrawPortrait(xDC* dc, RECT* content) override { DrawPlainPortrait(dc, content); }
  LPCWSTR ErrorFormat() const override { return L"CHisTribeItem::OnMouseEvent错误: 0x%x"; }
};

// ---- branch rows --------------------------------------------------------------------------------

// What the three branch rows share: one object, their own tree marks,
// always children, the name and plain state background steps.
template <class Row>
class CHisBranchRow : public CSuperListItemBaseImpl<Row>, public CSuperListItemExtDataImpl<Row> {
  using Base = CSuperListItemBaseImpl<Row>;

 public:
  static constexpr LONG kRowHeight = 22;

  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  using Base::Reserved;
  HRESULT HasChildren(BOOL* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = TRUE;
    return S_OK;
  }

  // The tree mark's press area (row coordinates), down to the row's
  // bottom, where Draw puts the mark; false without a mark picture.
  bool GetTreeMarkBox(IUIComponent* list, RECT* out);

 protected:
  CHisBranchRow();
  // Where the tree mark is drawn from the row's left.
  virtual LONG TreeMarkLeft(IUIComponent* list) = 0;
  xImage* CurrentTreeMark();
  void DrawHisBranchBackground(xDC* dc);
  void DrawHisBranchBackgroundGDI(HDC dc);
  void DrawHisBranchName(xDC* dc, RECT* content);
  void DrawHisBranchNameGDI(HDC dc, RECT* content, bool selectFont);
  // The configured mark of the class (expanded, falling back to collapsed).
  void DrawConfiguredMark(xDC* dc, GroupMarkImages& marks, RECT* content);
  void Toggle();
  // The date group's and special row's rename: the editor exactly over the
  // row, not selected. No table: E_FAIL.
  HRESULT BeginHisRename(int mode, IUIComponent* list, IUIComponent** edit);

  ImageHolder m_treeExpand;    // shown while collapsed
  ImageHolder m_treeCollapse;  // shown while expanded
};

class CHisDateGroupItem : public CHisBranchRow<CHisDateGroupItem> {
 public:
  static CHisDateGroupItem* _CreateInstance();
  static SuperListItemStyleTable& GetClassStyleTable();
  static GroupMarkImages& GetClassMarks();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // A press on the tree mark opens or closes the row; elsewhere, and on
  // the right button, the record goes on the bus.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override {
    return BeginHisRename(mode, list, edit);
  }

 protected:
  LONG TreeMarkLeft(IUIComponent* list) override;
};

class CHisGroupItem : public CHisBranchRow<CHisGroupItem> {
 public:
  static CHisGroupItem* _CreateInstance();
  static SuperListItemStyleTable& GetClassStyleTable();
  static GroupMarkImages& GetClassMarks();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // Opens or closes on a press on the mark or a double click anywhere;
  // sends nothing.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The contact-group rename: the editor over the row, all selected.
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override;

 protected:
  LONG TreeMarkLeft(IUIComponent* list) override;
};

class CHisSpecialItem : public CHisBranchRow<CHisSpecialItem> {
 public:
  static CHisSpecialItem* _CreateInstance();
  static SuperListItemStyleTable& GetClassStyleTable();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // Both buttons send the record; a press on the tree mark also opens or
  // closes the row.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override {
    return BeginHisRename(mode, list, edit);
  }

 protected:
  LONG TreeMarkLeft(IUIComponent* list) override;
};
