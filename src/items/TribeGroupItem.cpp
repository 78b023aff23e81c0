#include "items/TribeGroupItem.h"

#include <new>

#include "im/ImFunctions.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"

using namespace qz::rows;

namespace {

constexpr LONGLONG kMine = 0;
constexpr LONGLONG kJoined = 1;
constexpr LONGLONG kRecent = -14;

LONGLONG GroupId(const ULONGLONG& param) { return static_cast<LONGLONG>(param); }

}  // namespace

// ---- fixed sections -----------------------------------------------------------------------------

CTribeGroupItem* CTribeGroupItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CTribeGroupItem::GetTribeGroupCaption(LONGLONG groupId, CString& out) {
  LPCWSTR key = groupId == kMine     ? L"tribe.list.mine"
                : groupId == kJoined ? L"tribe.list.others"
                : groupId == kRecent ? L"tribe.list.recent"
                                     : nullptr;
  if (!key) return E_FAIL;
  out = LocalizedText(key);
  return S_OK;
}

bool CTribeGroupItem::TakeCaption(CString* caption) {
  if (FAILED(GetTribeGroupCaption(GroupId(m_integerParam), *caption))) return false;
  SetItemName(*caption);
  return true;
}

COLORREF CTribeGroupItem::CaptionColor() {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!m_colorTheme) return table ? table->m_textColors[0] : 0;
  if (m_state & SLIS_SELECTED) return m_captionColorSelected;
  if (m_state & SLIS_HOT) return m_captionColorHot;
  return m_captionColor;
}

void CTribeGroupItem::DrawBackground(xDC* dc) {
  qz::items::DrawNewListPicture(dc, m_state, m_newList, m_rect);
  CGroupItem::DrawBackground(dc);
}

void CTribeGroupItem::DrawCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  CString caption;
  if (!table || !content || !TakeCaption(&caption)) return;
  DrawText(dc, caption, table->m_fonts[0].GetXFont(), *content, kMeasureLine, CaptionColor());
}

void CTribeGroupItem::DrawCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  CString caption;
  if (!table || !content || !TakeCaption(&caption)) return;
  DrawTextGDI(dc, caption, table->m_fonts[0].GetFont(), *content, kMeasureLine, CaptionColor());
}

// ---- invitations --------------------------------------------------------------------------------

CTribeInviteGroupItem* CTribeInviteGroupItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeInviteGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

CString CTribeInviteGroupItem::TakeCaption() {
  _bstr_t name;
  try {
    IMCM_GetGroupName(GroupId(m_integerParam), name);  // an unknown group leaves the name empty
  } catch (const _com_error&) {
    name = L"";
  }
  const CString caption(name.length() ? static_cast<LPCWSTR>(name) : L"");
  SetItemName(caption);
  return caption;
}

void CTribeInviteGroupItem::DrawCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  DrawText(dc, TakeCaption(), table->m_fonts[0].GetXFont(), *content, kMeasureLine, table->m_textColors[0]);
}

void CTribeInviteGroupItem::DrawCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  DrawTextGDI(dc, TakeCaption(), table->m_fonts[0].GetFont(), *content, kMeasureLine, table->m_textColors[0]);
}
