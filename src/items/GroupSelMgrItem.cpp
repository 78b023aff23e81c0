/*
 * Paints a group header's caption on either drawing path, folds the group on a double click and
 * places an in-place editor over the caption. The device-context path records where the caption
 * began in m_captionLeft, and the rename step later reads it to line the editor up with the text.
 * Mouse messages other than the double click go straight to the base group row.
 */
#include "items/GroupSelMgrItem.h"

#include <new>

#include "frame/XParamHelpers.h"
#include "listview/ContactRowParts.h"
#include "listview/SuperListItemBaseImpl.h"
#include "ui/UICallHelper.h"
#include "win/User.h"

namespace {

constexpr LONG kCmdRecalcLayout = 718;

LPCWSTR NameOf(const CComBSTR& name) { return name.m_str ? name.m_str : L""; }

// The editor's properties as 32-bit integers and texts.
void SetLong(IUIComponent* editor, LPCWSTR name, LONG value) {
  // An editor without a property object is passed over, and the result of SetProperty is not
  // looked at.
  if (IUIProperty* property = editor->UIProperty()) property->SetProperty(name, _variant_t(static_cast<long>(value)));
}
void SetText(IUIComponent* editor, LPCWSTR name, LPCWSTR value) {
  if (IUIProperty* property = editor->UIProperty()) property->SetProperty(name, _variant_t(value ? value : L""));
}

}  // namespace

CGroupSelMgrItem* CGroupSelMgrItem::_CreateInstance() {
  auto* row = new (std::nothrow) CGroupSelMgrItem;
  if (row) row->InternalAddRef();
  return row;
}

void CGroupSelMgrItem::DrawCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  qz::rows::DrawText(dc, NameOf(m_name), table->m_fonts[0].GetXFont(), *content, qz::rows::kMeasureLine,
                     table->m_textColors[0]);
}

void CGroupSelMgrItem::DrawCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  qz::rows::DrawTextGDI(dc, NameOf(m_name), table->m_fonts[0].GetFont(), *content, qz::rows::kMeasureLine,
                        table->m_textColors[0]);
  m_captionLeft = content->left;
}

HRESULT CGroupSelMgrItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  if (msg != WM_LBUTTONDBLCLK) return CGroupItem::OnMouseEvent(list, msg, wParam, x, y, handled);
  CComPtr<ISuperListItem> hold(Self());
  // A group without children is not toggled and leaves *handled as it was, yet still reaches the
  // layout step below.
  if (!m_children.IsEmpty()) {
    if (m_expanded) {
      Collapse();
    } else {
      Expand();
    }
    if (handled) *handled = TRUE;
  }
  // The list re-lays out and repaints whether or not anything changed.
  if (list) {
    try {
      IXParamPtr bag = NewXParamPtr();
      list->Execute(kCmdRecalcLayout, bag);
    } catch (const _com_error&) {
      // Without a bag the list keeps its layout.
    }
    CUICallHelper helper(list);
    helper.Update(TRUE);
    helper.UpdateWindow();
  }
  return 0;
}

HRESULT CGroupSelMgrItem::BeginRename(int mode, IUIComponent* list, IUIComponent** edit) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return E_FAIL;
  if (!list || !edit) return E_QZ_INVALIDARG;
  const HRESULT created = CreateRenameEdit(mode, list, edit);
  if (FAILED(created) || !*edit) return 1;
  IUIComponent* editor = *edit;
  try {
    IXParamPtr place = NewXParamPtr();
    // The list is given the row's address as a 64-bit integer, and the rectangle is read back from
    // the same bag.
    ThrowIfFailed(place->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(Self()))));
    list->Execute(SLV_CMD_GET_ITEM_RECT, place);
    const LONG top = GetXParamTop(place);
    const LONG width = GetXParamWidth(place);
    const LONG height = GetXParamHeight(place);
    if (HWND hwnd = editor->GetHWND()) {
      SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(table->m_fonts[0].GetFont()), TRUE);
    }
    if (HWND hwnd = list->GetHWND()) {
      // Repainting at once, before m_captionLeft is read, lets a pass through DrawCaptionGDI
      // refresh it first.
      InvalidateRect(hwnd, nullptr, FALSE);
      UpdateWindow(hwnd);
    }
    const LONG left = m_captionLeft < 0 ? 0 : m_captionLeft;
    // The editor stays one pixel inside the row at top, right and bottom: a row at top 60, 200
    // wide and 30 high, with the caption at 24, gives Left 24, Top 61, Width 175, Height 28.
    SetLong(editor, L"Left", left);
    SetLong(editor, L"Top", top + 1);
    SetLong(editor, L"Width", width - left - 1);
    SetLong(editor, L"Height", height - 2);
    SetText(editor, L"Caption", NameOf(m_name));
    SetLong(editor, L"Enable", 1);
    SetLong(editor, L"Visible", 1);
    qz::rows::SelectEditText(editor, 0, -1);
  } catch (const _com_error& e) {
    return e.Error();
  }
  return created;
}
