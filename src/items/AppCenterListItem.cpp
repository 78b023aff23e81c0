#include "items/AppCenterListItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr COLORREF kNameColor = 0x494943;     // ARGB 0xFF434949
constexpr COLORREF kNameColorGDI = 0x434949;  // the device-context path's own colour

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

// The payload of the add notification: the tile alone.
struct AddHotAppPayload {
  ISuperListItem* item;
};

}  // namespace

// ---- application tile ------------------------------------------------------------------------

CAppCenterListItem::CAppCenterListItem() {
  m_rect.right = m_rect.left + 108;
  m_rect.bottom = m_rect.top + 26;
}

CAppCenterListItem* CAppCenterListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CAppCenterListItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CAppCenterListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  RECT content = m_rect;
  DrawBackground(dc);
  DrawTileIcon(dc, &content);
  DrawTileName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CAppCenterListItem::DrawBackground(xDC* dc) {
  if (!(m_state & SLIS_HOT)) return;
  xImage* picture = Found(GetSkinImage(HotPicture(), TRUE));
  if (!picture) return;
  const LONG w = m_rect.right - m_rect.left;
  const LONG h = m_rect.bottom - m_rect.top;
  xGraphics(dc).DrawImage(picture, m_rect.left + (w - Width(picture)) / 2, m_rect.top + (h - Height(picture)) / 2);
}

void CAppCenterListItem::DrawTileIcon(xDC* dc, RECT* content) {
  const POINT offset = IconOffset();
  *content = m_rect;
  OffsetRect(content, offset.x, offset.y);
  xImage* icon = Found(HeldImage(m_portrait));
  if (!icon) return;
  const LONG w = Width(icon);
  const LONG h = Height(icon);
  xGraphics g(dc);
  g.DrawImage(icon, content->left, content->top);
  if (xImage* badge = Found(GetSkinImage(m_statusImagePath, FALSE))) {
    g.DrawImage(badge, content->left + w - Width(badge), content->top + h - Height(badge));
  }
  content->left += w;
}

void CAppCenterListItem::DrawTileName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT r{m_rect.left + NameLeft(), content->top, m_rect.right - 3, content->bottom};
  xFont* font = table->m_fonts[0].GetXFont();
  const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
  qz::rows::DrawText(dc, name, font, r, kDrawLine, kNameColor);
}

void CAppCenterListItem::DrawTileNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT r{m_rect.left + NameLeft(), content->top, m_rect.right - 3, content->bottom};
  DrawTextGDI(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"", table->m_fonts[0].GetFont(), r,
              kDrawLine, kNameColorGDI);
}

HRESULT CAppCenterListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  OffsetRect(&content, IconOffset().x, IconOffset().y);
  DrawTileNameGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

HRESULT CAppCenterListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  try {
    if (msg == WM_LBUTTONDOWN) {
      *handled = TRUE;
    } else if (msg == WM_LBUTTONUP) {
      OnRelease(list, wParam, x, y, handled);
    }
  } catch (const _com_error&) {
    // A bag that cannot be made sends nothing.
  }
  return S_OK;
}

void CAppCenterListItem::OnRelease(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
  FireItemClickNotification(list, handled);
}

CString CAppCenterListItem::TipAt(IUIComponent*, const CString& bagTip) { return bagTip; }

HRESULT CAppCenterListItem::ShowToolTip(IUIComponent* list, LONG_PTR, IUIObject* tooltip, HWND hwnd,
                                        TOOLINFOW* info, LONG delay) {
  if (!tooltip) return E_FAIL;
  ClearTip(tooltip);
  const RowBag bag(Self());
  if (!bag.Exists()) return E_FAIL;
  ShowTipText(tooltip, hwnd, TipAt(list, bag.Text(L"tip")), info, delay);
  return S_OK;
}

// ---- settings tile ------------------------------------------------------------------------------

CSysSelf_AppCenterListItem::CSysSelf_AppCenterListItem() {
  m_rect.right = m_rect.left + 121;
  m_rect.bottom = m_rect.top + 22;
}

CSysSelf_AppCenterListItem* CSysSelf_AppCenterListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CSysSelf_AppCenterListItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CSysSelf_AppCenterListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  RECT content = m_rect;
  m_rcAddStrip = RECT{m_rect.left, m_rect.top, m_rect.left + kAddStripWidth, m_rect.bottom};
  DrawBackground(dc);
  if (m_state & SLIS_HOT) DrawAddButton(dc);
  DrawTileIcon(dc, &content);
  DrawTileName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CSysSelf_AppCenterListItem::DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  m_rcAddStrip = RECT{m_rect.left, m_rect.top, m_rect.left + kAddStripWidth, m_rect.bottom};
  return CAppCenterListItem::DrawGDI(list, dc, clip);
}

void CSysSelf_AppCenterListItem::DrawAddButton(xDC* dc) {
  // The host names this picture "\\common\\app_add.png", from the skin
  // root; here a leading separator would make the path absolute.
  if (xImage* add = Found(GetSkinImage(L"common\\app_add.png", FALSE))) {
    xGraphics(dc).DrawImage(add, m_rect.left + 5, m_rect.top + 5);
  }
}

bool CSysSelf_AppCenterListItem::InAddStrip(POINT rowPoint) const {
  if (IsRectEmpty(&m_rcAddStrip)) return false;
  RECT r = m_rcAddStrip;
  OffsetRect(&r, -m_rect.left, -m_rect.top);
  return PtInRect(&r, rowPoint) != FALSE;
}

void CSysSelf_AppCenterListItem::OnRelease(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled) {
  if (InAddStrip(POINT{x, y})) {
    FireAddClick(list, x, y);
  } else {
    CAppCenterListItem::OnRelease(list, wParam, x, y, handled);
  }
}

void CSysSelf_AppCenterListItem::FireAddClick(IUIComponent* list, int x, int y) {
  if (!list) return;
  IUIComponent* parent = nullptr;
  if (FAILED(list->GetParentComponent(&parent)) || !parent) return;
  parent->Release();
  const POINT pt{m_rect.left + x, m_rect.top + y};
  ISuperListItem* found = nullptr;
  if (HitTest(&pt, TRUE, &found) != S_OK || !found) return;
  CComPtr<ISuperListItem> item;
  item.Attach(found);  // the reference HitTest added goes with it
  AddHotAppPayload payload{item};
  SendListNotification(list, SLVN_ADD_HOTAPP_ITEM_CLICK, &payload);
}

CString CSysSelf_AppCenterListItem::TipAt(IUIComponent* list, const CString& bagTip) {
  if (list && InAddStrip(CursorInRow(list, Self()))) return LocalizedText(L"sysset_add_hot_app");
  return bagTip;
}
