#include "items/TribeAtDetailListItem.h"

#include <new>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"

using namespace qz::rows;

namespace {

constexpr ARGB kBand = 0xFFF5F5F5u;
constexpr ARGB kWhite = 0xFFFFFFFFu;
constexpr LONG kEntryGap = 14;

LPCWSTR NameOf(const CComBSTR& name) { return name.m_str ? name.m_str : L""; }

}  // namespace

// ---- header -----------------------------------------------------------------------------------

CTribeAtDetailGroupListItem::CTribeAtDetailGroupListItem() {
  m_imgExpanded.m_loaded = LoadHeldImage(m_imgExpanded, L"common\\folder_expand.png", TRUE, TRUE, 1) != nullptr;
  m_imgCollapsed.m_loaded = LoadHeldImage(m_imgCollapsed, L"common\\folder.png", TRUE, TRUE, 1) != nullptr;
  m_rect.bottom = m_rect.top + kRowHeight;
}

CTribeAtDetailGroupListItem* CTribeAtDetailGroupListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeAtDetailGroupListItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CTribeAtDetailGroupListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  xGraphics(dc).FillRectangle(xBrushSolid(kBand), xRect(m_rect.left, m_rect.top + 1, m_rect.right, m_rect.bottom - 1));
  const int saved = dc->SaveXDC();
  RECT content = m_rect;
  DrawExpandMark(dc, &content);
  DrawAtDetailCaption(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CTribeAtDetailGroupListItem::DrawExpandMark(xDC* dc, RECT* content) {
  qz::items::DrawFolderPicture(dc, m_expanded, m_imgExpanded, m_imgCollapsed, content);
}

void CTribeAtDetailGroupListItem::DrawAtDetailCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  DrawText(dc, NameOf(m_name), table->m_fonts[0].GetXFont(), *content, kMeasureLine, table->m_textColors[0]);
}

// ---- entry --------------------------------------------------------------------------------------

CTribeAtDetailListItem::CTribeAtDetailListItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  if (SuperListItemStyleTable* table = GetStyleTable()) {
    m_nameColor = m_nameColorSelected = m_nameColorHot = table->m_textColors[0];
  }
}

CTribeAtDetailListItem* CTribeAtDetailListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeAtDetailListItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CTribeAtDetailListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  // Entries are not indented by depth.
  RECT content = m_rect;
  content.left += kEntryGap;
  DrawPortrait(dc, &content);
  content.left += kEntryGap;
  DrawName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CTribeAtDetailListItem::DrawBackground(xDC* dc) {
  xGraphics(dc).FillRectangle(xBrushSolid(kWhite), xRect(m_rect));
}

void CTribeAtDetailListItem::DrawPortrait(xDC* dc, RECT* content) {
  xImage* portrait = HeldImage(m_portrait);
  if (!portrait || !portrait->IsVaild()) return;
  const LONG w = static_cast<LONG>(portrait->GetWidth());
  const LONG h = static_cast<LONG>(portrait->GetHeight());
  const LONG top = (content->top + content->bottom - h) / 2;
  const RECT box{content->left, top, content->left + w, top + h};
  DrawCircularPortrait(dc, portrait, box, box);
  content->left += w;
}

void CTribeAtDetailListItem::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  DrawText(dc, NameOf(m_name), table->m_fonts[0].GetXFont(), *content, kDrawLine, m_nameColor);
}
