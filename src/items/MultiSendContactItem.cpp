#include "items/MultiSendContactItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"

using namespace qz::rows;

namespace {

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

}  // namespace

CMultiSendContactItem::CMultiSendContactItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  m_expanded = TRUE;
}

CMultiSendContactItem* CMultiSendContactItem::_CreateInstance() {
  auto* row = new (std::nothrow) CMultiSendContactItem;
  if (row) row->InternalAddRef();
  return row;
}

LONG CMultiSendContactItem::Indent() { return 16 * GetItemDepth(Self()); }

HRESULT CMultiSendContactItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += Indent();
  DrawCheckBox(dc, list, &content);
  DrawPortrait(dc, &content);
  DrawTexts(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

bool CMultiSendContactItem::GetCheckBoxRect(IUIComponent* list, RECT* out) {
  xImage* strip = CheckBoxStrip(list);
  if (!strip || !out) return false;
  const LONG h = static_cast<LONG>(strip->GetHeight());
  out->left = m_rect.left + Indent() + 5;
  out->right = out->left + static_cast<LONG>(strip->GetWidth() / 12);
  out->top = (m_rect.top + m_rect.bottom - h) / 2;
  out->bottom = out->top + h;
  return true;
}

void CMultiSendContactItem::DrawPortrait(xDC* dc, RECT* content) {
  content->left += 5;
  xImage* portrait = Found(HeldImage(m_portrait));
  if (!portrait) return;
  const LONG w = Width(portrait);
  const LONG h = Height(portrait);
  const LONG top = (content->top + content->bottom - h) / 2;
  xGraphics g(dc);
  g.DrawImage(portrait, content->left, top);
  if (xImage* badge = Found(GetSkinImage(m_statusImagePath, FALSE))) {
    LONG x = content->left + w - Width(badge);
    if (x <= 0) x = content->left;
    g.DrawImage(badge, x, top + h - Height(badge));
  }
  content->left += 18;
}

void CMultiSendContactItem::DrawTexts(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  content->left += 5;
  xFont* font = table->m_fonts[0].GetXFont();
  const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
  const LONG width = MeasureText(dc, name, font, kMeasureLine);
  qz::rows::DrawText(dc, name, font, *content, kDrawLine, table->m_textColors[0]);
  content->left += width;
  DrawNotifyIconsRight(dc, content, true);
}

void CMultiSendContactItem::DrawTextsGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  content->left += 5;
  HFONT font = table->m_fonts[0].GetFont();
  const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
  const LONG width = MeasureTextGDI(dc, name, font, kMeasureLine);
  DrawTextGDI(dc, name, font, *content, kDrawLine, table->m_textColors[0]);
  content->left += width;
  if (!IsRectEmpty(content)) content->right -= m_rightMargin;
}

// The GDI path has no images: the name where the xDC path puts it beside
// an empty portrait place.
HRESULT CMultiSendContactItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += Indent() + 5;
  DrawTextsGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}
