/*
 * Provides a square list item whose normal Draw leaves the surface untouched and whose DrawGDI
 * paints a visible outline of the tile and its state. The constructor fixes the size and
 * _CreateInstance hands out the first reference. DrawGDI reads the rectangle, state, children and
 * name kept by the base, and restores the device context before returning.
 */
#include "listview/ThumbSuperItem.h"

#include <new>

namespace {

// COLORREF keeps red in the low byte, so 0x00FFFF is red plus green, which is yellow, and 0x0000FF
// is red.
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;

// The GDI solid fill: the background colour through an opaque text-out.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// A 1 px frame as four fills.
void Frame(HDC dc, const RECT& r, COLORREF color) {
  Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
  // The right and bottom edges of a RECT are not painted, hence the last row starts at bottom - 1.
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

}  // namespace

CThumbSuperItem::CThumbSuperItem() {
  m_rect.right = m_rect.left + kTileSize;
  m_rect.bottom = m_rect.top + kTileSize;
  m_expanded = TRUE;
}

ISuperListItem* CThumbSuperItem::_CreateInstance() {
  auto* item = new (std::nothrow) CThumbSuperItem;
  if (!item) return nullptr;
  ISuperListItem* result = item;
  result->AddRef();
  return result;
}

HRESULT CThumbSuperItem::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  return E_FAIL;
}

HRESULT CThumbSuperItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CThumbSuperItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip || !dc) return E_QZ_INVALIDARG;
  const int saved = SaveDC(dc);
  RECT r = m_rect;
  // 16 px per tree level, so depth 2 moves the content by 32; the frames use m_rect and stay
  // unindented.
  r.left += 16 * GetItemDepth(Self());
  SetBkMode(dc, TRANSPARENT);
  const bool selected = (m_state & SLIS_SELECTED) != 0;
  if (selected) {
    ::SetTextColor(dc, kWhite);
    Frame(dc, m_rect, kYellow);
  } else {
    ::SetTextColor(dc, kRed);
  }
  if (m_children.IsEmpty()) {
    Fill(dc, RECT{r.left + 2, m_rect.top + 40, r.left + 42, m_rect.top + 80}, kMagenta);
    r.left += 40;
  } else {
    Fill(dc, m_rect, kYellow);
  }
  if (m_name.m_str) {
    // The name is centred in the upper half: a 120 px tile at top 0 gives a box from 0 to 60.
    RECT text{r.left, r.top, r.right, (m_rect.top + m_rect.bottom) / 2};
    DrawTextW(dc, m_name.m_str, static_cast<int>(m_name.Length()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (m_state & SLIS_HOT) Frame(dc, m_rect, kYellow);
  RestoreDC(dc, saved);
  return S_OK;
}
