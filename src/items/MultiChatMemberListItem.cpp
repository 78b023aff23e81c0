#include "items/MultiChatMemberListItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"

using namespace qz::rows;

namespace {

constexpr LONG kTextLead = 5;
constexpr UINT kMeasureGDI = 0xC24;

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }
LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }

// Each class's status image, filled by its first row that can resolve it.
template <class Row>
ImageHolder& ClassStatusImage() {
  static ImageHolder holder;
  return holder;
}

template <class Row>
void FillClassStatusImage() {
  ImageHolder& holder = ClassStatusImage<Row>();
  if (HeldImage(holder)) return;
  const CString path = qz::items::AbsoluteResPath(L"contactlist\\null.png");
  if (!path.IsEmpty()) LoadHeldImage(holder, path, FALSE, FALSE, 1);
}

void DrawStatusImage(xDC* dc, const ImageHolder& holder, RECT* content) {
  content->left += 2;
  xImage* image = Found(HeldImage(holder));
  if (!image) return;
  xGraphics(dc).DrawImage(image, content->left, (content->top + content->bottom - Height(image)) / 2);
  content->left += Width(image) + 2;
}

void DrawPlainPortrait(xDC* dc, const ImageHolder& holder, RECT* content) {
  xImage* portrait = Found(HeldImage(holder));
  if (!portrait) return;
  xGraphics(dc).DrawImage(portrait, content->left, (content->top + content->bottom - Height(portrait)) / 2);
  content->left += Width(portrait) + 2;
}

void DrawLine(xDC* dc, RECT* line, LPCWSTR text, xFont* font, COLORREF color) {
  if (IsRectEmpty(line)) return;
  line->left += kTextLead;
  if (IsRectEmpty(line)) return;
  const LONG width = MeasureText(dc, text, font, kMeasureLine);
  qz::rows::DrawText(dc, text, font, *line, kDrawLine, color);
  line->left += width;
}

void DrawLineGDI(HDC dc, RECT* line, LPCWSTR text, HFONT font, COLORREF color) {
  if (IsRectEmpty(line)) return;
  line->left += kTextLead;
  if (IsRectEmpty(line)) return;
  const LONG width = MeasureTextGDI(dc, text, font, kMeasureGDI);
  DrawTextGDI(dc, text, font, *line, kDrawLine, color);
  line->left += width;
}

// The name and signature steps both rows share.
void DrawMemberName(xDC* dc, SuperListItemStyleTable* table, const _bstr_t& name, RECT* line) {
  if (table) DrawLine(dc, line, Text(name), table->m_fonts[0].GetXFont(), table->m_textColors[0]);
}
void DrawMemberNameGDI(HDC dc, SuperListItemStyleTable* table, const _bstr_t& name, RECT* line) {
  if (table) DrawLineGDI(dc, line, Text(name), table->m_fonts[0].GetFont(), table->m_textColors[0]);
}
void DrawMemberSignature(xDC* dc, SuperListItemStyleTable* table, const CString& signature, RECT* line) {
  if (table && !signature.IsEmpty()) {
    DrawLine(dc, line, signature, table->m_fonts[1].GetXFont(), table->m_textColors[1]);
  }
}
void DrawMemberSignatureGDI(HDC dc, SuperListItemStyleTable* table, const CString& signature, RECT* line) {
  if (table && !signature.IsEmpty()) {
    DrawLineGDI(dc, line, signature, table->m_fonts[1].GetFont(), table->m_textColors[1]);
  }
}

}  // namespace

// ---- two lines ----------------------------------------------------------------------------------

CMultiChatMemberBigListItem::CMultiChatMemberBigListItem() { FillClassStatusImage<CMultiChatMemberBigListItem>(); }

CMultiChatMemberBigListItem* CMultiChatMemberBigListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CMultiChatMemberBigListItem;
  if (row) row->InternalAddRef();
  return row;
}

void CMultiChatMemberBigListItem::DrawStatusIcon(xDC* dc, RECT* content) {
  DrawStatusImage(dc, ClassStatusImage<CMultiChatMemberBigListItem>(), content);
}

void CMultiChatMemberBigListItem::DrawPortrait(xDC* dc, RECT* content) { DrawPlainPortrait(dc, m_portrait, content); }

void CMultiChatMemberBigListItem::DrawTexts(xDC* dc, RECT* content) {
  const RECT r{content->left, content->top + 6, content->right, content->bottom - 6};
  const LONG mid = (r.top + r.bottom) / 2;
  RECT first{r.left, r.top, r.right, mid};
  DrawName(dc, &first);
  DrawNotifyIconsLeft(dc, &first, false);
  RECT second{r.left, mid, r.right, r.bottom + 3};
  DrawNotifyIconsRight(dc, &second, false);
  DrawSignature(dc, &second);
}

void CMultiChatMemberBigListItem::DrawTextsGDI(HDC dc, RECT* content) {
  const RECT r{content->left, content->top + 6, content->right, content->bottom - 6};
  const LONG mid = (r.top + r.bottom) / 2;
  RECT first{r.left, r.top, r.right, mid};
  DrawNameGDI(dc, &first);
  RECT second{r.left, mid, r.right, r.bottom + 3};
  if (!IsRectEmpty(&second)) second.right -= m_rightMargin;
  DrawSignatureGDI(dc, &second);
}

void CMultiChatMemberBigListItem::DrawName(xDC* dc, RECT* line) { DrawMemberName(dc, GetStyleTable(), m_displayName, line); }
void CMultiChatMemberBigListItem::DrawNameGDI(HDC dc, RECT* line) {
  DrawMemberNameGDI(dc, GetStyleTable(), m_displayName, line);
}
void CMultiChatMemberBigListItem::DrawSignature(xDC* dc, RECT* line) {
  DrawMemberSignature(dc, GetStyleTable(), m_richSignature.strSignature, line);
}
void CMultiChatMemberBigListItem::DrawSignatureGDI(HDC dc, RECT* line) {
  DrawMemberSignatureGDI(dc, GetStyleTable(), m_richSignature.strSignature, line);
}

CString CMultiChatMemberBigListItem::GetItemTipText() { return CString(Text(m_displayName)); }

HRESULT CMultiChatMemberBigListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                                 TOOLINFOW* info, LONG delay) {
  return qz::items::ShowNotifyIconOrRowTip(this, list, tipId, tooltip, hwnd, info, delay);
}

// ---- one line -----------------------------------------------------------------------------------

CMultiChatMemberListItem::CMultiChatMemberListItem() { FillClassStatusImage<CMultiChatMemberListItem>(); }

CMultiChatMemberListItem* CMultiChatMemberListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CMultiChatMemberListItem;
  if (row) row->InternalAddRef();
  return row;
}

void CMultiChatMemberListItem::DrawStatusIcon(xDC* dc, RECT* content) {
  DrawStatusImage(dc, ClassStatusImage<CMultiChatMemberListItem>(), content);
}

void CMultiChatMemberListItem::DrawPortrait(xDC* dc, RECT* content) { DrawPlainPortrait(dc, m_portrait, content); }

void CMultiChatMemberListItem::DrawName(xDC* dc, RECT* line) { DrawMemberName(dc, GetStyleTable(), m_displayName, line); }
void CMultiChatMemberListItem::DrawNameGDI(HDC dc, RECT* line) {
  DrawMemberNameGDI(dc, GetStyleTable(), m_displayName, line);
}
void CMultiChatMemberListItem::DrawSecondLine(xDC* dc, RECT* line) {
  DrawMemberSignature(dc, GetStyleTable(), m_richSignature.strSignature, line);
}
void CMultiChatMemberListItem::DrawSecondLineGDI(HDC dc, RECT* line) {
  DrawMemberSignatureGDI(dc, GetStyleTable(), m_richSignature.strSignature, line);
}

CString CMultiChatMemberListItem::GetItemTipText() { return CString(Text(m_displayName)); }

HRESULT CMultiChatMemberListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                              TOOLINFOW* info, LONG delay) {
  return qz::items::ShowNotifyIconOrRowTip(this, list, tipId, tooltip, hwnd, info, delay);
}
