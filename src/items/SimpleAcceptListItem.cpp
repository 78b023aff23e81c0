#include "items/SimpleAcceptListItem.h"

#include <new>

#include "listview/ContactRowParts.h"

using namespace qz::rows;

CSimpleAcceptListItem* CSimpleAcceptListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CSimpleAcceptListItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CSimpleAcceptListItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self());
  DrawCheckBox(dc, list, &content);
  DrawStatusIcon(dc, &content);
  DrawPortrait(dc, &content);
  DrawName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSimpleAcceptListItem::DrawPortrait(xDC* dc, RECT* content) {
  content->left += 10;
  DrawPortraitAt(dc, content);
}
