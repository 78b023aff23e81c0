// CSuperListItem: the one-line contact row of the tree view (23 px): check
// box when the list shows them, status icon, small portrait, name, notify
// icons, " - ", the rich-signature icon and the signature. The base of the
// one-line family rows, which replace the steps they draw differently.
#pragma once

#include "listview/ContactRowCommon.h"

class CSuperListItem : public CContactRowImpl<CSuperListItem> {
 public:
  static constexpr LONG kRowHeight = 23;

  CSuperListItem();
  // A new row with one reference; null when it cannot be made.
  static CSuperListItem* _CreateInstance();
  // The static style table of the one-line rows.
  static SuperListItemStyleTable& GetClassStyleTable();

  // ---- ISuperListItem -----------------------------------------------------------
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Text only (no list view path calls it).
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // Switches to the theme's colours and the rounded portrait.
  HRESULT RefreshStyleColors() override;

  // ---- rectangles (row space) and hit tests (row coordinates) ------------------------
  // The check box where it is drawn; false when the list shows none.
  virtual bool GetCheckBoxRect(IUIComponent* list, RECT* out);
  void GetStatusIconRect(IUIComponent* list, RECT* out) override;
  void GetPortraitRect(IUIComponent* list, RECT* out) override;
  virtual bool HitTestCheckBox(IUIComponent* list, const POINT* pt);

 protected:
  HRESULT GetRenameEditRect(IUIComponent* list, RECT* out) override;
  // The display name in font 0; E_FAIL without a style table.
  HRESULT GetRenameLook(qz::rows::RenameLook* look) override;

  // "SLVN_ITEM_CLICK" with the status icon's rectangle.
  void FireItemClickNotification(IUIComponent* list, BOOL* handled);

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

  COLORREF m_nameColor = 0;
  COLORREF m_grayColor = qz::rows::kGrayTextColor;
  COLORREF m_signatureColor = 0;
  BYTE m_colorTheme = 0;

 private:
  COLORREF TextColor(COLORREF normal) const { return m_grayText ? m_grayColor : normal; }
  void DrawGDILine(HDC dc, RECT* line, LPCWSTR text, int font, COLORREF color);
};
