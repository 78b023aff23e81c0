#include "items/ShortPhraseListItem.h"

#include <new>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/DrawHelpers.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/Gdi.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr COLORREF kHeaderFill = 0xD8D6D5;
constexpr ARGB kOddFill = 0xFFF0F8F9u;
constexpr COLORREF kOddFillGDI = 0xF9F8F0;
constexpr ARGB kSeparator = 0xFFE9E9E9u;
constexpr COLORREF kSeparatorGDI = 0xE9E9E9;


void FillGDI(HDC dc, const RECT& r, COLORREF color) {
  if (HBRUSH brush = CreateSolidBrush(color)) {
    ::FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
}

}  // namespace

// ---- header -----------------------------------------------------------------------------------

CShortPhraseGroupListItem::CShortPhraseGroupListItem()
    : CFolderGroupItem(L"common\\folder_expand_01.png", L"common\\folder_01.png", 25, kHeaderFill) {}

CShortPhraseGroupListItem* CShortPhraseGroupListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CShortPhraseGroupListItem;
  if (row) row->InternalAddRef();
  return row;
}

RECT CShortPhraseGroupListItem::BandRect() const {
  RECT r{m_rect.left, m_rect.top, m_rect.right - 1, m_rect.bottom - 1};
  if (m_integerParam == 0) r.top += 1;
  return r;
}

// ---- phrase -----------------------------------------------------------------------------------

CShortPhraseListItem::CShortPhraseListItem() { m_rect.bottom = m_rect.top + kRowHeight; }

CShortPhraseListItem* CShortPhraseListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CShortPhraseListItem;
  if (row) row->InternalAddRef();
  return row;
}

int CShortPhraseListItem::ReadBag() {
  const RowBag bag(Self());
  if (!bag.Exists()) return -1;
  m_strName = bag.Text(L"name");
  m_strCode = bag.Text(L"code");
  return bag.Int(L"isodd", 0);
}

HRESULT CShortPhraseListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  HRESULT hr = S_OK;
  {
    qz::items::NarrowedForPaint narrowed(m_rect);
    const int odd = ReadBag();
    if (odd < 0) {
      hr = E_POINTER;  // a row the host gave no bag
    } else {
      if (odd == 1) xGraphics(dc).FillRectangle(xBrushSolid(kOddFill), xRect(m_rect));
      RECT content = m_rect;
      content.left += qz::items::IndentBeyondGroup(Self());
      DrawBackground(dc);  // hot and selected rows cover the shading
      DrawName(dc, &content);
    }
  }
  dc->RestoreXDC(saved);
  return hr;
}

HRESULT CShortPhraseListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  HRESULT hr = S_OK;
  {
    qz::items::NarrowedForPaint narrowed(m_rect);
    const int odd = ReadBag();
    if (odd < 0) {
      hr = E_POINTER;
    } else {
      if (odd == 1) FillGDI(dc, m_rect, kOddFillGDI);
      RECT content = m_rect;
      content.left += qz::items::IndentBeyondGroup(Self());
      DrawNameGDI(dc, &content);
    }
  }
  RestoreDC(dc, saved);
  return hr;
}

void CShortPhraseListItem::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const LONG l = content->left + 5;
  content->left = l;
  const RECT code{l, content->top, l + kCodeWidth, content->bottom};
  if (IsRectEmpty(&code)) return;
  xFont* font = table->m_fonts[0].GetXFont();
  qz::rows::DrawText(dc, m_strCode, font, code, kDrawLine, table->m_textColors[1]);
  xGraphics(dc).DrawLine(xPen(kSeparator, 1), l + 60, content->top, l + 60, content->bottom);
  content->left = l + 63;
  qz::rows::DrawText(dc, m_strName, font, *content, kDrawLine, table->m_textColors[0]);
}

void CShortPhraseListItem::DrawNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const LONG l = content->left + 5;
  content->left = l;
  const RECT code{l, content->top, l + kCodeWidth, content->bottom};
  if (IsRectEmpty(&code)) return;
  HFONT font = table->m_fonts[0].GetFont();
  DrawTextGDI(dc, m_strCode, font, code, kDrawLine, table->m_textColors[1]);
  if (HPEN pen = CreatePen(PS_SOLID, 1, kSeparatorGDI)) {
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, l + 60, content->top, nullptr);
    LineTo(dc, l + 60, content->bottom);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  content->left = l + 63;
  DrawTextGDI(dc, m_strName, font, *content, kDrawLine, table->m_textColors[0]);
}

HRESULT CShortPhraseListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  try {
    if (msg == WM_LBUTTONDOWN) {
      m_ptPress = POINT{x, y};
    } else if (msg == WM_LBUTTONUP) {
      m_ptRelease = POINT{x, y};
      qz::items::FireQuickClick(this, list, m_ptPress, m_ptRelease, handled);
    }
  } catch (const _com_error&) {
    // A notification that cannot be packed is not sent.
  }
  return S_OK;
}
