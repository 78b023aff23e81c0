// CUserSearchListItem (export CreateUserSearchlistItem, and every name of
// CreateSuperListItem): a contact in the main window's search results: a
// state background, a round portrait in its frame, the shown account name
// and a remove button at the right end. Hovering selects the row; a
// button release is reported to the list's parent window; the remove
// button goes to the host on the bus. It answers only the tooltip-source
// interface.
#pragma once

#include "draw/XImage.h"
#include "listview/ContactNtyIconRender.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"
#include "listview/SuperListItemStyleTable.h"

class CUserSearchListItem : public CSuperListItemBaseImpl<CUserSearchListItem>,
                            public CSuperListItemExtDataImpl<CUserSearchListItem>,
                            public CContactNtyIconRender<CUserSearchListItem>,
                            public IToolTipsSource {
  using Base = CSuperListItemBaseImpl<CUserSearchListItem>;

 public:
  static constexpr LONG kRowHeight = 30;
  static constexpr int kRemoveIconName = 2;

  CUserSearchListItem();
  ~CUserSearchListItem() override;
  static CUserSearchListItem* _CreateInstance();
  static SuperListItemStyleTable& GetClassStyleTable();

  // ---- object root ------------------------------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  // Only "IID.ToolTipsSource"; every other id E_FAIL.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;

  // ---- ISuperListItem ----------------------------------------------------------------
  using Base::Reserved;
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // The text only.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The text area answers its own pointer-sized part (its tip comes
  // through ShowToolTip); else the remove button; else the row.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;

  // ---- IToolTipsSource -----------------------------------------------------------------
  HRESULT Reserved(LONG, LONG, LONG, LONG) override { return S_OK; }
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  // ---- notify icons ----------------------------------------------------------------
  // Whatever the contact, the row's one icon: the remove button, drawn at
  // the right end; true.
  bool GetContactNtyInfo(LPCWSTR contactId, CContactNtyIcons* records) override;

  // The text area of the last paint (row space).
  RECT TextRect() const { return m_rcText; }
  // The account name the host shows for the row's uid ("" when it cannot).
  CString ShownName();
  // The uid the portrait is asked for: the site-less uid of a sub-account
  // ("cnplimsa" with digits only or an at sign), else the uid.
  static CString PortraitUid(const CString& uid);

 protected:
  virtual void DrawBackgroundGDI(HDC) {}
  virtual void DrawBackground(xDC* dc, RECT* content);
  virtual void DrawPortraitGDI(HDC, RECT*) {}
  virtual void DrawPortrait(xDC* dc, RECT* content);
  virtual void DrawTextsGDI(HDC dc, RECT* content);
  virtual void DrawTexts(xDC* dc, RECT* content);

 private:
  bool InText(POINT rowPoint) const;

  RECT m_rcText{0, 0, 0, 0};
  HFONT m_hTextFont = nullptr;
  xImage* m_pPortraitFrame = nullptr;  // the skin cache's
  char m_textPart = 0;                 // its address names the text's tool
};
