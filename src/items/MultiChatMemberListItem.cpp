#include "items/MultiChatMemberListItem.h"

#include <new>

#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"

using namespace qz::rows;

namespace {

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

// The name and signature steps both rows share.
void DrawMemberName(xDC* dc, SuperListItemStyleTable* table, const _bstr_t& name, RECT* line) {
  if (table) qz::items::DrawLeadLine(dc, line, Text(name), table->m_fonts[0].GetXFont(), table->m_textColors[0]);
}
void DrawMemberNameGDI(HDC dc, SuperListItemStyleTable* table, const _bstr_t& name, RECT* line) {
  if (table) qz::items::DrawLeadLineGDI(dc, line, Text(name), table->m_fonts[0].GetFont(), table->m_textColors[0]);
}
void DrawMemberSignature(xDC* dc, SuperListItemStyleTable* table, const CString& signature, RECT* line) {
  if (table && !signature.IsEmpty()) {
    qz::items::DrawLeadLine(dc, line, signature, table->m_fonts[1].GetXFont(), table->m_textColors[1]);
  }
}
void DrawMemberSignatureGDI(HDC dc, SuperListItemStyleTable* table, const CString& signature, RECT* line) {
  if (table && !signature.IsEmpty()) {
    qz::items::DrawLeadLineGDI(dc, line, signature, table->m_fonts[1].GetFont(), table->m_textColors[1]);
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
  qz::items::DrawStatusColumn(dc, HeldImage(ClassStatusImage<CMultiChatMemberBigListItem>()), content);
}

void CMultiChatMemberBigListItem::DrawPortrait(xDC* dc, RECT* content) {
  qz::items::DrawPlainPortrait(dc, HeldImage(m_portrait), content);
}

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
  qz::items::DrawStatusColumn(dc, HeldImage(ClassStatusImage<CMultiChatMemberListItem>()), content);
}

void CMultiChatMemberListItem::DrawPortrait(xDC* dc, RECT* content) {
  qz::items::DrawPlainPortrait(dc, HeldImage(m_portrait), content);
}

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
