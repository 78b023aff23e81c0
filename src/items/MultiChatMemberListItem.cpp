#include "items/MultiChatMemberListItem.h"

#include <new>

#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"

using namespace qz::rows;

namespace {

LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }

// Each row class's status image, filled by its first row that can resolve it.
template <class Row>
ImageHolder& ClassStatusImage() {
  static ImageHolder holder;
  return holder;
}

}  // namespace

// ---- both rows ----------------------------------------------------------------------------------

template <class Row>
CMultiChatMemberRow<Row>::CMultiChatMemberRow() {
  ImageHolder& holder = ClassStatusImage<Row>();
  if (HeldImage(holder)) return;
  const CString path = qz::items::AbsoluteResPath(L"contactlist\\null.png");
  if (!path.IsEmpty()) LoadHeldImage(holder, path, FALSE, FALSE, 1);
}

template <class Row>
void CMultiChatMemberRow<Row>::DrawStatusIcon(xDC* dc, RECT* content) {
  qz::items::DrawStatusColumn(dc, HeldImage(ClassStatusImage<Row>()), content);
}

template <class Row>
void CMultiChatMemberRow<Row>::DrawPortrait(xDC* dc, RECT* content) {
  qz::items::DrawPlainPortrait(dc, HeldImage(this->m_portrait), content);
}

template <class Row>
void CMultiChatMemberRow<Row>::DrawName(xDC* dc, RECT* line) {
  if (SuperListItemStyleTable* table = this->GetStyleTable()) {
    qz::items::DrawLeadLine(dc, line, Text(this->m_displayName), table->m_fonts[0].GetXFont(), table->m_textColors[0]);
  }
}

template <class Row>
void CMultiChatMemberRow<Row>::DrawNameGDI(HDC dc, RECT* line) {
  if (SuperListItemStyleTable* table = this->GetStyleTable()) {
    qz::items::DrawLeadLineGDI(dc, line, Text(this->m_displayName), table->m_fonts[0].GetFont(),
                               table->m_textColors[0]);
  }
}

template <class Row>
void CMultiChatMemberRow<Row>::DrawMemberSignature(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  const CString& signature = this->m_richSignature.strSignature;
  if (table && !signature.IsEmpty()) {
    qz::items::DrawLeadLine(dc, line, signature, table->m_fonts[1].GetXFont(), table->m_textColors[1]);
  }
}

template <class Row>
void CMultiChatMemberRow<Row>::DrawMemberSignatureGDI(HDC dc, RECT* line) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  const CString& signature = this->m_richSignature.strSignature;
  if (table && !signature.IsEmpty()) {
    qz::items::DrawLeadLineGDI(dc, line, signature, table->m_fonts[1].GetFont(), table->m_textColors[1]);
  }
}

template <class Row>
CString CMultiChatMemberRow<Row>::GetItemTipText() {
  return CString(Text(this->m_displayName));
}

template <class Row>
HRESULT CMultiChatMemberRow<Row>::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                              TOOLINFOW* info, LONG delay) {
  return qz::items::ShowNotifyIconOrRowTip(this, list, tipId, tooltip, hwnd, info, delay);
}

template class CMultiChatMemberRow<CBigListItem>;
template class CMultiChatMemberRow<CSuperListItem>;

// ---- two lines ----------------------------------------------------------------------------------

CMultiChatMemberBigListItem* CMultiChatMemberBigListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CMultiChatMemberBigListItem;
  if (row) row->InternalAddRef();
  return row;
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

// ---- one line -----------------------------------------------------------------------------------

CMultiChatMemberListItem* CMultiChatMemberListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CMultiChatMemberListItem;
  if (row) row->InternalAddRef();
  return row;
}
