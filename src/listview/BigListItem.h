// CBigListItem: the two-line contact row of the big list mode (35 px): check
// box when the list shows them, status icon, a round 30 px portrait in its
// frame with the status badge, the name and the first notify-icon list on
// line one, the rich-signature icon, the signature and the second list on
// line two. The base of the big-row family, which replace the steps they
// draw differently.
#pragma once

#include "core/HostInterfaces.h"
#include "listview/ContactNtyIconRender.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"

namespace qz::rows {
template <class Row>
struct ContactRowCommon;
}  // namespace qz::rows

class CBigListItem : public CSuperListItemBaseImpl<CBigListItem>,
                     public CSuperListItemExtDataImpl<CBigListItem>,
                     public CContactNtyIconRender<CBigListItem>,
                     public IToolTipsSource {
  using Base = CSuperListItemBaseImpl<CBigListItem>;

 public:
  friend struct qz::rows::ContactRowCommon<CBigListItem>;
  static constexpr LONG kRowHeight = 35;
  static constexpr LONG kPortraitSide = 30;
  static constexpr COLORREF kSeparatorColor = 0xEFEDEB;

  CBigListItem();
  ~CBigListItem() override;
  // A new row with one reference; null when it cannot be made.
  static CBigListItem* _CreateInstance();
  // The static style table of the big rows.
  static SuperListItemStyleTable& GetClassStyleTable();

  // ---- object root (one object) -----------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  // ---- ISuperListItem -----------------------------------------------------------
  using Base::Reserved;
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only (no list view path calls it).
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
  // Sets the alternate-colour flag the tribe rows switch their colours by.
  HRESULT RefreshStyleColors() override;
  // The alternate-colour flag (nothing for a null out).
  HRESULT GetAltStyleFlag(BYTE* out) override;

  // ---- IToolTipsSource --------------------------------------------------------------
  HRESULT Reserved(LONG, LONG, LONG, LONG) override { return S_OK; }
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  // ---- rectangles (row space) and hit tests (row coordinates) ------------------------
  // The status icon's column, full row height, after the check box when
  // the list shows one.
  virtual void GetStatusIconRect(IUIComponent* list, RECT* out);
  // The drawn portrait's column (empty without a portrait), full row height.
  virtual void GetPortraitRect(IUIComponent* list, RECT* out);
  virtual bool HitTestPortrait(IUIComponent* list, const POINT* pt);
  virtual bool HitTestStatusIcon(IUIComponent* list, const POINT* pt);
  virtual bool HitTestRichSignatureIcon(IUIComponent* list, const POINT* pt);
  // Over the first list's notify icon `name`.
  virtual bool HitTestOperationIcon(IUIComponent* list, int name, const POINT* pt);

  // The 1 px line along the row's top; not drawn while hot or selected.
  virtual void DrawSeparator(xDC* dc);
  virtual void DrawSeparatorGDI(HDC dc);

 protected:
  HRESULT GetRenameEditRect(IUIComponent* list, RECT* out) override;

  // ---- part notifications -------------------------------------------------------------
  virtual void FirePortraitHover(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  virtual void FireOperationHover(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  virtual void FireOperationClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  virtual void FireStatusIconClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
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
  void TrackStatusIconHover(IUIComponent* list, const POINT& pt);
  void ClearHoverFlags(IUIComponent* list);
  void DrawGDILine(HDC dc, RECT* line, LPCWSTR text, int font, COLORREF color);

  IBigRowCore* m_core = nullptr;  // one reference; the row makes no call on it
};
