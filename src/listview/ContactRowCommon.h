// The base of the contact rows (the one-line row and the big row): the item
// base, the extension data, the notify-icon rendering and the tooltip
// source in one object, with the tooltip, hit-test, part-notification and
// file-drop operations they share word for word. `Row` names its status
// icon and portrait rectangles; the rest follows from them.
#pragma once

#include "listview/ContactNtyIconRender.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"
#include "listview/SuperListItemHelpers.h"
#include "win/Ole.h"

template <class Row>
class CContactRowImpl : public CSuperListItemBaseImpl<Row>,
                        public CSuperListItemExtDataImpl<Row>,
                        public CContactNtyIconRender<Row>,
                        public IToolTipsSource {
  using Base = CSuperListItemBaseImpl<Row>;

 public:
  // ---- object root (one object) -----------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  // ---- ISuperListItem -----------------------------------------------------------
  using Base::Reserved;
  // Any drag over a contact row links.
  HRESULT OnDragOver(DWORD, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    *effect = DROPEFFECT_LINK;
    return S_OK;
  }
  // One dropped file goes to the host on the bus.
  HRESULT OnDropFiles(IUIComponent* list, IDataObject* data, DWORD, DWORD* effect) override {
    return qz::rows::DropFilesOnItem(this->Self(), list, data, effect);
  }
  // The notify icon under `point` (part = its record), else the status
  // icon, else the row's text area (tip text asked back with the row as
  // part).
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override {
    if (!point || !info || !part) return E_QZ_INVALIDARG;
    const ContactNtyIconInfo* record = nullptr;
    if (CContactNtyIconRender<Row>::HitTestNotifyIcon(list, point->x, point->y, info, &record) == 0) {
      *part = reinterpret_cast<INT_PTR>(record);
      return S_OK;
    }
    RECT abs{};
    this->GetAbsoluteRect(&abs);
    const POINT pt{point->x - abs.left, point->y - abs.top};
    RECT r{};
    if (!HitTestStatusIcon(list, &pt)) {
      this->GetRenameEditRect(list, &r);
      qz::items::AbsoluteRect(this->Self(), &r);
      info->rect = r;
      info->lpszText = LPSTR_TEXTCALLBACKW;
      *part = reinterpret_cast<INT_PTR>(this->Self());
    } else {
      // The status icon is a tool of its own, so its tip shows however the
      // pointer came onto it.
      GetStatusIconRect(list, &r);
      qz::items::AbsoluteRect(this->Self(), &r);
      info->rect = r;
      info->lpszText = LPSTR_TEXTCALLBACKW;
      *part = StatusIconPart();
    }
    return S_OK;
  }
  // The notify icon's tip for a record part, the status icon's for its
  // part, else the signature text.
  HRESULT GetTipText(IUIComponent* list, INT_PTR part, BSTR* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (this->GetNotifyIconInfo(list, reinterpret_cast<const void*>(part), out) == S_OK) return S_OK;
    if (part == StatusIconPart()) {
      *out = SysAllocString(this->m_nameImageTip);
      return S_OK;
    }
    *out = SysAllocString(this->m_richSignature.strSignature);
    return S_OK;
  }
  // The row's own tip text for a part that names no notify icon; the
  // family rows that show one replace it (empty here).
  virtual CString GetItemTipText() { return CString(); }
  // The portrait's rectangle in the list window's client coordinates.
  HRESULT GetScreenRect(IUIComponent* list, RECT* out) override {
    if (!out) return E_QZ_INVALIDARG;
    RECT r{};
    GetPortraitRect(list, &r);
    *out = qz::rows::RowRectToClient(list, this->Self(), r);
    return S_OK;
  }

  // ---- IToolTipsSource --------------------------------------------------------------
  HRESULT Reserved(LONG, LONG, LONG, LONG) override { return S_OK; }
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override {
    return qz::rows::ShowContactToolTip(this->Self(), *this, list, tipId, tooltip, hwnd, info, delay,
                                        [&](POINT pt) { return HitTestStatusIcon(list, &pt); });
  }

  // ---- rectangles (row space) and hit tests (row coordinates) ------------------------
  virtual void GetStatusIconRect(IUIComponent* list, RECT* out) = 0;
  virtual void GetPortraitRect(IUIComponent* list, RECT* out) = 0;
  virtual bool HitTestPortrait(IUIComponent* list, const POINT* pt) {
    RECT r{};
    GetPortraitRect(list, &r);
    return InRowRect(r, pt);
  }
  virtual bool HitTestStatusIcon(IUIComponent* list, const POINT* pt) {
    RECT r{};
    GetStatusIconRect(list, &r);
    return InRowRect(r, pt);
  }
  virtual bool HitTestRichSignatureIcon(IUIComponent*, const POINT* pt) {
    return InRowRect(this->m_richSignatureIconRect, pt);
  }
  // Over the first list's notify icon `name`.
  virtual bool HitTestOperationIcon(IUIComponent* list, int name, const POINT* pt) {
    RECT r{};
    return this->GetNotifyIconRect(list, name, &r) == S_OK && InRowRect(r, pt);
  }

 protected:
  // The part id of the status icon's tool.
  INT_PTR StatusIconPart() const { return reinterpret_cast<INT_PTR>(&this->m_nameImageTip); }
  // Whether `pt` (row coordinates) lies in the row-space rectangle `r`.
  bool InRowRect(RECT r, const POINT* pt) const {
    if (!pt) return false;
    OffsetRect(&r, -this->m_rect.left, -this->m_rect.top);
    return PtInRect(&r, *pt) != FALSE;
  }

  // ---- part notifications -------------------------------------------------------------
  // The pointer rests on the portrait, reported with its rectangle.
  virtual void FirePortraitHover(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
    RECT r{};
    GetPortraitRect(list, &r);
    if (qz::rows::SendPartNotification(list, SLVN_PORTRAIT_HOVER, this->Self(), r)) *handled = TRUE;
  }
  // The operation icon hovered or clicked, reported with its rectangle.
  virtual void FireOperationHover(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
    FireOperation(list, SLVN_OPERATION_HOVER, handled);
  }
  virtual void FireOperationClick(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
    FireOperation(list, SLVN_OPERATION_CLICK, handled);
  }
  // A click on the status icon, reported to the list's owner.
  virtual void FireStatusIconClick(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
    RECT r{};
    GetStatusIconRect(list, &r);
    if (qz::rows::SendPartNotification(list, SLVN_NOTIFY_MOUSE_CLICK, this->Self(), r)) *handled = TRUE;
  }
  virtual void SetPortraitCursor() { qz::rows::SetHandCursor(); }
  virtual void SetStatusIconCursor() { qz::rows::SetHandCursor(); }
  virtual void SetRichSignatureCursor() { qz::rows::SetHandCursor(); }

  // Repaints when the pointer enters or leaves the status icon.
  void TrackStatusIconHover(IUIComponent* list, const POINT& pt) {
    const int over = HitTestStatusIcon(list, &pt) ? 1 : 0;
    if (over == this->m_overNameImage) return;
    this->m_overNameImage = over;
    qz::rows::RequestRepaint(list);
  }
  // The cursor over the portrait, the clickable status icon or the
  // rich-signature icon (which turns hot); false elsewhere.
  bool SetCursorOverPart(IUIComponent* list, const POINT& pt) {
    if (HitTestPortrait(list, &pt)) {
      SetPortraitCursor();
    } else if (this->m_nameImageClickable && HitTestStatusIcon(list, &pt)) {
      SetStatusIconCursor();
    } else if (this->m_richSignature.nKind && HitTestRichSignatureIcon(list, &pt)) {
      this->m_overRichSignatureIcon = 1;
      qz::rows::RequestRepaint(list);
      SetRichSignatureCursor();
    } else {
      return false;
    }
    return true;
  }
  // The pointer left the row: no icon stays hot.
  void ClearHoverFlags(IUIComponent* list) {
    if (this->m_overRichSignatureIcon) {
      this->m_overRichSignatureIcon = 0;
      qz::rows::RequestRepaint(list);
    }
    if (this->m_overNameImage) {
      this->m_overNameImage = 0;
      qz::rows::RequestRepaint(list);
    }
  }
  // The rename editor shows the display name in font 0 of the style table.
  qz::rows::RenameLook ContactRenameLook() {
    SuperListItemStyleTable* table = this->GetStyleTable();
    return qz::rows::RenameLook{true, table ? table->m_fonts[0].GetFont() : nullptr,
                                this->m_displayName.length() ? static_cast<LPCWSTR>(this->m_displayName) : L""};
  }

 private:
  void FireOperation(IUIComponent* list, LPCWSTR name, BOOL* handled) {
    RECT r{0, 0, 0, 0};
    this->GetNotifyIconRect(list, qz::rows::kOperationIconName, &r);
    if (qz::rows::SendPartNotification(list, name, this->Self(), r)) *handled = TRUE;
  }
};
