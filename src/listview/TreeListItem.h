// CSuperListItem: the one-line contact row of the tree view (23 px): check
// box when the list shows them, status icon, small portrait, name, notify
// icons, " - ", the rich-signature icon and the signature. The base of the
// one-line family rows, which replace the steps they draw differently.
#pragma once

#include "listview/ContactNtyIconRender.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"

namespace qz::rows {
template <class Row>
struct ContactRowCommon;
}  // namespace qz::rows

class CSuperListItem : public CSuperListItemBaseImpl<CSuperListItem>,
                       public CSuperListItemExtDataImpl<CSuperListItem>,
                       public CContactNtyIconRender<CSuperListItem>,
                       public IToolTipsSource {
  using Base = CSuperListItemBaseImpl<CSuperListItem>;

 public:
  friend struct qz::rows::ContactRowCommon<CSuperListItem>;
  static constexpr LONG kRowHeight = 23;

  CSuperListItem();
  // A new row with one reference; null when it cannot be made.
  static CSuperListItem* _CreateInstance();
  // The static style table of the one-line rows.
  static SuperListItemStyleTable& GetClassStyleTable();

  // ---- object root (one object) -----------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  // ---- ISuperListItem -----------------------------------------------------------
  using Base::Reserved;
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Text only (no list view path calls it).
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override;
  // Any drag over a contact row links.
  HRESULT OnDragOver(DWORD keyState, DWORD* effect) override;
  // One dropped file goes to the host on the bus.
  HRESULT OnDropFiles(IUIComponent* list, IDataObject* data, DWORD keyState, DWORD* effect) override;
  // A notify icon (part = its record), the status icon, or the row (part =
  // the row object).
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  // The notify icon's tip for a record part, else the signature text.
  HRESULT GetTipText(IUIComponent* list, INT_PTR part, BSTR* out) override;
  // The portrait's rectangle in the list window's client coordinates.
  HRESULT GetScreenRect(IUIComponent* list, RECT* out) override;
  // Switches to the theme's colours and the rounded portrait.
  HRESULT RefreshStyleColors() override;

  // ---- IToolTipsSource --------------------------------------------------------------
  HRESULT Reserved(LONG, LONG, LONG, LONG) override { return S_OK; }
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  // ---- rectangles (row space) and hit tests (row coordinates) ------------------------
  // The check box where it is drawn; false when the list shows none.
  virtual bool GetCheckBoxRect(IUIComponent* list, RECT* out);
  virtual void GetStatusIconRect(IUIComponent* list, RECT* out);
  virtual void GetPortraitRect(IUIComponent* list, RECT* out);
  virtual bool HitTestCheckBox(IUIComponent* list, const POINT* pt);
  virtual bool HitTestPortrait(IUIComponent* list, const POINT* pt);
  virtual bool HitTestStatusIcon(IUIComponent* list, const POINT* pt);
  virtual bool HitTestRichSignatureIcon(IUIComponent* list, const POINT* pt);
  // Over the first list's notify icon `name`.
  virtual bool HitTestOperationIcon(IUIComponent* list, int name, const POINT* pt);

 protected:
  HRESULT GetRenameEditRect(IUIComponent* list, RECT* out) override;

  // ---- part notifications -------------------------------------------------------------
  virtual void FirePortraitHover(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  virtual void FireOperationHover(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  virtual void FireOperationClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  virtual void FireStatusIconClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  // "SLVN_ITEM_CLICK" with the status icon's rectangle.
  void FireItemClickNotification(IUIComponent* list, BOOL* handled);
  virtual void SetPortraitCursor() { qz::rows::SetHandCursor(); }
  virtual void SetStatusIconCursor() { qz::rows::SetHandCursor(); }
  virtual void SetRichSignatureCursor() { qz::rows::SetHandCursor(); }

  // ---- drawing steps; each moves content->left past what it drew -------------------
  virtual void DrawBackground(xDC* dc);
  virtual void DrawCheckBox(xDC* dc, IUIComponent* list, RECT* content);
  virtual void DrawStatusIcon(xDC* dc, RECT* content);
  virtual void DrawPortrait(xDC* dc, RECT* content);
  virtual void DrawTexts(xDC* dc, RECT* content);
  virtual void DrawName(xDC* dc, RECT* line);
  virtual void DrawSecondLine(xDC* dc, RECT* line);
  virtual void DrawRichSignatureIcon(xDC* dc, RECT* line);
  virtual void DrawTextsGDI(HDC dc, RECT* content);
  virtual void DrawNameGDI(HDC dc, RECT* line);
  virtual void DrawSecondLineGDI(HDC dc, RECT* line);
  virtual void LoadStyleColors();

  // The point (row coordinates) and whether it moved into or out of the
  // status icon; repaints on a change.
  void TrackStatusIconHover(IUIComponent* list, const POINT& pt);
  void ClearHoverFlags(IUIComponent* list);

  COLORREF m_nameColor = 0;
  COLORREF m_grayColor = qz::rows::kGrayTextColor;
  COLORREF m_signatureColor = 0;
  BYTE m_colorTheme = 0;

 private:
  COLORREF TextColor(COLORREF normal) const { return m_grayText ? m_grayColor : normal; }
  void DrawGDILine(HDC dc, RECT* line, LPCWSTR text, int font, COLORREF color);
};
