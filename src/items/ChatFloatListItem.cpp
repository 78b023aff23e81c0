#include "items/ChatFloatListItem.h"

#include <new>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"

using namespace qz::rows;

namespace {

constexpr LONG kLead = 16;
constexpr LONG kPortrait = 28;
constexpr LONG kButtonWidth = 48;
constexpr LONG kMarkWidth = 16;
constexpr UINT kCentredLine = 0x40825;
constexpr COLORREF kPressedCaption = 0xEC9408;
constexpr COLORREF kExtraTextColor = 0x636363;
constexpr COLORREF kWhite = 0xFFFFFF;

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }
LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }

}  // namespace

// ---- the two parts ------------------------------------------------------------------------------

HRESULT CChatFloatPartsRow::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += kLead;
  DrawContent(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CChatFloatPartsRow::DrawFloatPortrait(xDC* dc, RECT* content) {
  xImage* portrait = Found(HeldImage(m_portrait));
  if (!portrait) return;
  const LONG top = (content->top + content->bottom - kPortrait) / 2;
  const RECT box{content->left, top, content->left + kPortrait, top + kPortrait};
  // The texture stays at the portrait's own size.
  const RECT texture{box.left, box.top, box.left + Width(portrait), box.top + Height(portrait)};
  DrawCircularPortrait(dc, portrait, box, texture);
  content->left += kPortrait + 5;
}

bool CChatFloatPartsRow::InPart(const RECT& part, POINT rowPoint) const {
  RECT r = part;
  OffsetRect(&r, -m_rect.left, -m_rect.top);
  return PtInRect(&r, rowPoint) != FALSE;
}

bool CChatFloatPartsRow::HitTestA(POINT rowPoint) { return InPart(m_rcA, rowPoint); }
bool CChatFloatPartsRow::HitTestB(POINT rowPoint) { return InPart(m_rcB, rowPoint); }

void CChatFloatPartsRow::RepaintPart(IUIComponent* list, const RECT& part) {
  // The part is in row space; the command takes client coordinates.
  RECT r = RowRectToClient(list, Self(), part);
  r.right += 2;
  r.bottom += 1;
  try {
    RequestRepaintRect(list, r);
  } catch (const _com_error&) {
    // Without a bag the part repaints with the next full paint.
  }
}

void CChatFloatPartsRow::ClearPart(IUIComponent* list, int& state, const RECT& part) {
  if (state == 0) return;
  state = 0;
  RepaintPart(list, part);
}

void CChatFloatPartsRow::FirePart(IUIComponent* list, LPCWSTR name, BOOL* handled) {
  RECT r{0, 0, 0, 0};
  GetStatusIconRect(list, &r);
  if (SendPartNotification(list, name, Self(), r)) *handled = TRUE;
}

HRESULT CChatFloatPartsRow::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during a send
  const POINT pt{x, y};
  try {
    switch (msg) {
      case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON) break;
        if (HitTestA(pt)) {
          ClearPart(list, m_stateB, m_rcB);
          m_stateA = 1;
          RepaintPart(list, m_rcA);
        } else if (HitTestB(pt)) {
          ClearPart(list, m_stateA, m_rcA);
          m_stateB = 1;
          RepaintPart(list, m_rcB);
        } else {
          ClearPart(list, m_stateA, m_rcA);
          ClearPart(list, m_stateB, m_rcB);
        }
        break;
      case WM_LBUTTONDOWN: {
        bool pressed = false;
        if (HitTestA(pt)) {
          m_stateA = 2;
          pressed = true;
        } else if (HitTestB(pt)) {
          m_stateB = 2;
          pressed = true;
        }
        if (pressed) {
          if (m_pToolTip) DismissTip(m_pToolTip);
          *handled = TRUE;
        }
        break;
      }
      case WM_LBUTTONUP:
        if (HitTestA(pt) && m_stateA == 2) FirePart(list, NotificationA(), handled);
        if (HitTestB(pt) && m_stateB == 2) {
          FirePart(list, NotificationB(), handled);
          break;  // B keeps its pressed look until the pointer moves
        }
        m_stateA = 0;
        m_stateB = 0;
        break;
      case WM_MOUSELEAVE:
        ClearPart(list, m_stateA, m_rcA);
        ClearPart(list, m_stateB, m_rcB);
        break;
      default:
        break;
    }
  } catch (const _com_error&) {
    // A notification that cannot be packed is not sent.
  }
  return S_OK;
}

HRESULT CChatFloatPartsRow::HitTestPart(IUIComponent*, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  if (!point || !info || !part) return E_QZ_INVALIDARG;
  const POINT pt{point->x - m_rect.left, point->y - m_rect.top};
  info->lpszText = LPSTR_TEXTCALLBACKW;
  if (HitTestA(pt)) {
    info->rect = m_rcA;
    *part = reinterpret_cast<INT_PTR>(&m_partA);
  } else if (HitTestB(pt)) {
    info->rect = m_rcB;
    *part = reinterpret_cast<INT_PTR>(&m_partB);
  } else {
    info->rect = m_rect;
    *part = reinterpret_cast<INT_PTR>(Self());
  }
  return S_OK;
}

HRESULT CChatFloatPartsRow::ShowToolTip(IUIComponent* list, LONG_PTR, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                                        LONG delay) {
  if (!tooltip) return E_FAIL;
  ClearTip(tooltip);
  if (!list) return E_FAIL;
  const POINT pt = CursorInRow(list, Self());
  LPCWSTR key = HitTestA(pt) ? TipKeyA() : HitTestB(pt) ? TipKeyB() : nullptr;
  if (!key) return S_OK;
  ShowTipText(tooltip, hwnd, LocalizedText(key), info, delay);
  m_pToolTip = tooltip;
  return S_OK;
}

// ---- request row --------------------------------------------------------------------------------

CChatFloatAddListItem* CChatFloatAddListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CChatFloatAddListItem;
  if (row) row->InternalAddRef();
  return row;
}

LPCWSTR CChatFloatAddListItem::NotificationA() const { return SLVN_ACCEPT_MOUSE_CLICK; }
LPCWSTR CChatFloatAddListItem::NotificationB() const { return SLVN_IGNORE_MOUSE_CLICK; }

void CChatFloatAddListItem::DrawContent(xDC* dc, RECT* content) {
  DrawFloatPortrait(dc, content);
  DrawIgnoreButton(dc, content);
  DrawAcceptButton(dc, content);
  DrawFloatName(dc, content);
}

void CChatFloatAddListItem::DrawFloatName(xDC* dc, RECT* content) {
  if (IsRectEmpty(content)) return;
  RECT r{content->left + 5, content->top, content->right - 5, content->bottom};
  SuperListItemStyleTable* table = GetStyleTable();
  if (IsRectEmpty(&r) || !table) return;
  qz::rows::DrawText(dc, Text(m_displayName), table->m_fonts[0].GetXFont(), r, kDrawLine, table->m_textColors[0]);
}

void CChatFloatAddListItem::DrawButton(xDC* dc, RECT* content, LPCWSTR captionKey, int partState, RECT* partRect) {
  xImage* strip = Found(GetSkinImage(L"ToolBar\\tb_btn_01.png", TRUE));
  SuperListItemStyleTable* table = GetStyleTable();
  if (!strip || !table) return;
  const LONG h = Height(strip);
  const LONG right = content->right;
  const LONG top = content->top + (content->bottom - content->top - h) / 2;
  *partRect = RECT{right - kButtonWidth, top, right, top + h};
  const COLORREF caption = partState == 2 ? kPressedCaption : table->m_textColors[0];
  qz::rows::DrawText(dc, LocalizedText(captionKey), table->m_fonts[0].GetXFont(), *partRect, kCentredLine, caption);
  xGraphics(dc).DrawImage(strip, partRect->left, top, FrameOf(partState) * kButtonWidth, 0, kButtonWidth, h);
  content->right = partRect->left;
}

void CChatFloatAddListItem::DrawIgnoreButton(xDC* dc, RECT* content) {
  content->right = m_rect.right - kLead;
  DrawButton(dc, content, L"chatfloat.ignore", m_stateB, &m_rcB);
}

void CChatFloatAddListItem::DrawAcceptButton(xDC* dc, RECT* content) {
  content->right -= 5;
  DrawButton(dc, content, L"chatfloat.accept", m_stateA, &m_rcA);
}

// ---- tribe row ----------------------------------------------------------------------------------

CChatFloatTribeListItem* CChatFloatTribeListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CChatFloatTribeListItem;
  if (row) row->InternalAddRef();
  return row;
}

LPCWSTR CChatFloatTribeListItem::NotificationA() const { return SLVN_CONCERN_MOUSE_CLICK; }
LPCWSTR CChatFloatTribeListItem::NotificationB() const { return SLVN_ATME_MOUSE_CLICK; }

bool CChatFloatTribeListItem::HitTestA(POINT rowPoint) {
  return m_specialAttention != 0 && CChatFloatPartsRow::HitTestA(rowPoint);
}
bool CChatFloatTribeListItem::HitTestB(POINT rowPoint) { return m_atMe != 0 && CChatFloatPartsRow::HitTestB(rowPoint); }

void CChatFloatTribeListItem::DrawContent(xDC* dc, RECT* content) {
  DrawFloatPortrait(dc, content);
  DrawName(dc, content);
  DrawUnreadBadge(dc, content);
  DrawConcernMark(dc, content);
  DrawAtMeMark(dc, content);
  DrawExtraText(dc, content);
}

void CChatFloatTribeListItem::BadgeLayout(int count, CString* text, LONG* width, LONG* middle) {
  if (count < 0) {
    *text = L"0";
    *width = 14;
    *middle = 0;
  } else if (count <= 9) {
    text->Format(L"%ld", static_cast<long>(count));
    *width = 20;
    *middle = 6;
  } else if (count <= 99) {
    text->Format(L"%ld", static_cast<long>(count));
    *width = 26;
    *middle = 12;
  } else {
    *text = L"99+";
    *width = 32;
    *middle = 18;
  }
}

void CChatFloatTribeListItem::DrawUnreadBadge(xDC* dc, RECT* content) {
  xImage* image = Found(GetSkinImage(L"ToolBar\\tb_message.png", TRUE));
  SuperListItemStyleTable* table = GetStyleTable();
  if (!image || !table) return;
  CString text;
  LONG w = 0, m = 0;
  BadgeLayout(m_unreadCount, &text, &w, &m);
  content->right = m_rect.right - kLead;
  const LONG h = Height(image);
  const LONG x = content->right - w;
  const LONG y = content->top + (content->bottom - content->top - h) / 2;
  xGraphics g(dc);
  g.DrawImage(image, x, y, 0, 0, 7, h);
  if (m > 0) g.DrawImage(image, xRect(x + 7, y, x + 7 + m, y + h), xRect(7, 0, 7 + m, h), XWrapModeTile);
  g.DrawImage(image, x + 7 + m, y, Width(image) - 7, 0, 7, h);
  qz::rows::DrawText(dc, text, table->m_fonts[0].GetXFont(), RECT{x + 1, y - 1, content->right, y - 1 + h}, kCentredLine,
                     kWhite);
  content->right -= 32;
}

void CChatFloatTribeListItem::DrawMark(xDC* dc, RECT* content, LPCWSTR path, int partState, RECT* partRect) {
  xImage* strip = Found(GetSkinImage(path, TRUE));
  if (!strip) return;
  content->right -= 12;
  const LONG x = content->right - kMarkWidth;
  const LONG h = Height(strip);
  const LONG y = content->top + (content->bottom - content->top - h) / 2;
  xGraphics(dc).DrawImage(strip, x, y, FrameOf(partState) * kMarkWidth, 0, kMarkWidth, h);
  content->right = x;
  *partRect = RECT{x, y, x + kMarkWidth, y + h};
}

void CChatFloatTribeListItem::DrawConcernMark(xDC* dc, RECT* content) {
  if (m_specialAttention) DrawMark(dc, content, L"ToolBar\\tb_fav.png", m_stateA, &m_rcA);
}

void CChatFloatTribeListItem::DrawAtMeMark(xDC* dc, RECT* content) {
  if (m_atMe) DrawMark(dc, content, L"ToolBar\\tb_@.png", m_stateB, &m_rcB);
}

void CChatFloatTribeListItem::DrawExtraText(xDC* dc, RECT* content) {
  if (IsRectEmpty(content)) return;
  RECT r{content->left + 5, content->top, m_rect.right - 120, content->bottom};
  SuperListItemStyleTable* table = GetStyleTable();
  if (IsRectEmpty(&r) || !table) return;
  qz::rows::DrawText(dc, Text(m_extraText), table->m_fonts[0].GetXFont(), r, kDrawLine, kExtraTextColor);
}

// ---- plain row ----------------------------------------------------------------------------------

CChatFloatCommonItem* CChatFloatCommonItem::_CreateInstance() {
  auto* row = new (std::nothrow) CChatFloatCommonItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CChatFloatCommonItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += kLead;
  DrawNameGDI(dc, &content);
  // The device-context path has no badge picture, so only the extra text.
  SuperListItemStyleTable* table = GetStyleTable();
  if (table && m_extraText.length()) {
    const RECT r{content.left + 5, content.top, m_rect.right - 120, content.bottom};
    if (!IsRectEmpty(&r)) DrawTextGDI(dc, Text(m_extraText), table->m_fonts[0].GetFont(), r, kDrawLine, kExtraTextColor);
  }
  RestoreDC(dc, saved);
  return S_OK;
}

HRESULT CChatFloatCommonItem::OnMouseEvent(IUIComponent*, UINT, WPARAM, int, int, BOOL* handled) {
  if (handled) *handled = FALSE;
  return S_OK;
}

HRESULT CChatFloatCommonItem::HitTestPart(IUIComponent*, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  if (!point || !info || !part) return E_QZ_INVALIDARG;
  info->rect = m_rect;
  info->lpszText = LPSTR_TEXTCALLBACKW;
  *part = reinterpret_cast<INT_PTR>(Self());
  return S_OK;
}

HRESULT CChatFloatCommonItem::ShowToolTip(IUIComponent* list, LONG_PTR, IUIObject* tooltip, HWND, TOOLINFOW*, LONG) {
  if (!tooltip) return E_FAIL;
  ClearTip(tooltip);
  return list ? S_OK : E_FAIL;
}
