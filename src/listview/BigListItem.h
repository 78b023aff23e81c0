// CBigListItem: the two-line contact row of the big list mode (35 px): check
// box when the list shows them, status icon, a round 30 px portrait in its
// frame with the status badge, the name and the first notify-icon list on
// line one, the rich-signature icon, the signature and the second list on
// line two. The base of the big-row family, which replace the steps they
// draw differently.
#pragma once

#include "core/HostInterfaces.h"
#include "listview/ContactRowCommon.h"

class CBigListItem : public CContactRowImpl<CBigListItem> {
 public:
  static constexpr LONG kRowHeight = 35;
  static constexpr LONG kPortraitSide = 30;
  static constexpr COLORREF kSeparatorColor = 0xEFEDEB;

  CBigListItem();
  ~CBigListItem() override;
  // A new row with one reference; null when it cannot be made.
  static CBigListItem* _CreateInstance();
  // The static style table of the big rows.
  static SuperListItemStyleTable& GetClassStyleTable();

  // ---- ISuperListItem -----------------------------------------------------------
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only (no list view path calls it).
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // Sets the alternate-colour flag the tribe rows switch their colours by.
  HRESULT RefreshStyleColors() override;
  // The alternate-colour flag (nothing for a null out).
  HRESULT GetAltStyleFlag(BYTE* out) override;

  // ---- rectangles (row space) and hit tests (row coordinates) ------------------------
  // The status icon's column, full row height, after the check box when
  // the list shows one.
  void GetStatusIconRect(IUIComponent* list, RECT* out) override;
  // The drawn portrait's column (empty without a portrait), full row height.
  void GetPortraitRect(IUIComponent* list, RECT* out) override;

  // The 1 px line along the row's top; not drawn while hot or selected.
  virtual void DrawSeparator(xDC* dc);
  virtual void DrawSeparatorGDI(HDC dc);

 protected:
  HRESULT GetRenameEditRect(IUIComponent* list, RECT* out) override;
  // The display name in font 0 (when there is a style table).
  HRESULT GetRenameLook(qz::rows::RenameLook* look) override;

  // ---- drawing steps; each moves content->left past what it drew -------------------
  virtual void DrawBackground(xDC* dc);
  virtual void DrawCheckBox(xDC* dc, IUIComponent* list, RECT* content);
  virtual void DrawStatusIcon(xDC* dc, RECT* content);
  virtual void DrawPortrait(xDC* dc, RECT* content);
  virtual void DrawTexts(xDC* dc, RECT* content);
  virtual void DrawName(xDC* dc, RECT* line);
  virtual void DrawSignature(xDC* dc, RECT* line);
  virtual void DrawRichSignatureIcon(xDC* dc, RECT* line);
  virtual void DrawTextsGDI(HDC dc, RECT* content);
  virtual void DrawNameGDI(HDC dc, RECT* line);
  virtual void DrawSignatureGDI(HDC dc, RECT* line);

  // Name and signature colours: the style table's, grey for gray text.
  COLORREF NameColor() const;
  COLORREF SignatureColor() const;

  BYTE m_altStyle = 0;

 private:
  void DrawGDILine(HDC dc, RECT* line, LPCWSTR text, int font, COLORREF color);

  IBigRowCore* m_core = nullptr;  // one reference; the row makes no call on it
};
