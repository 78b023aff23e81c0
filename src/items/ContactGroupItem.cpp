/*
 * Draws a picker's group row, turns left presses into an expand, a collapse or a click
 * notification, and sets up the rename editor over the row. Drawing moves a content rectangle
 * rightwards past the indent, check box and arrow, and the name takes what is left. GetArrowBox
 * works out the press area separately, in row coordinates, so a change to the layout in Draw has
 * to be carried over there. The rename placement is a free function that gets its row, list and
 * editor from the caller.
 */
#include "items/ContactGroupItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "frame/XParamHelpers.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr UINT kDrawName = 0x8824;  // single line, centred, no prefix, end ellipsis

// A picture that did not load becomes null here, and Width and Height count null as 0.
xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }
LPCWSTR NameOf(const CComBSTR& name) { return name.m_str ? name.m_str : L""; }

// The check box's advance when the list shows them: 5, the frame, 5.
LONG CheckBoxAdvance(IUIComponent* list) {
  xImage* strip = list ? CheckBoxStrip(list) : nullptr;
  // The strip holds 12 frames side by side: a strip 156 px wide has 13 px frames and gives 5 + 13
  // + 5 = 23. Draw advances by the same amounts.
  return strip ? 5 + Width(strip) / 12 + 5 : 0;
}

// The editor's properties as 32-bit integers and texts.
void SetLong(IUIComponent* editor, LPCWSTR name, LONG value) {
  if (IUIProperty* property = editor->UIProperty()) property->SetProperty(name, _variant_t(static_cast<long>(value)));
}
void SetText(IUIComponent* editor, LPCWSTR name, LPCWSTR value) {
  if (IUIProperty* property = editor->UIProperty()) property->SetProperty(name, _variant_t(value ? value : L""));
}

}  // namespace

CContactGroupItem::CContactGroupItem() {
  m_expandImage.m_loaded = LoadHeldImage(m_expandImage, L"TreeExpand.png", FALSE, FALSE, 1) != nullptr;
  m_collapseImage.m_loaded = LoadHeldImage(m_collapseImage, L"TreeCollapse.png", FALSE, FALSE, 1) != nullptr;
  m_rect.bottom = m_rect.top + kRowHeight;
  m_expanded = TRUE;
}

CContactGroupItem* CContactGroupItem::_CreateInstance() {
  auto* row = new (std::nothrow) CContactGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CContactGroupItem::GetClassStyleTable() {
  return GetStaticStyleTable(StyleTableClass::ContactGroupItem);
}

GroupMarkImages& CContactGroupItem::GetClassMarks() { return *GetStaticGroupMarks(StyleTableClass::ContactGroupItem); }

HRESULT CContactGroupItem::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  return E_FAIL;
}

HRESULT CContactGroupItem::HasChildren(BOOL* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = TRUE;
  return S_OK;
}

HRESULT CContactGroupItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawThreeSliceBackground(dc, GetStyleTable(), m_state, m_rect);
  const int depth = GetItemDepth(Self());
  RECT content = m_rect;
  content.left += kIndent * depth;
  xGraphics g(dc);
  if (xImage* strip = list ? CheckBoxStrip(list) : nullptr) {
    content.left += 5;
    // The clamp keeps the frame index inside the strip: the highest is a hovered row in state 2, 1
    // + 4 * 2 = 9 of 0..11.
    const int check = std::clamp(m_checkState, 0, 2);
    DrawCheckBoxFrame(dc, strip, ((m_state & SLIS_HOT) ? 1 : 0) + 4 * check, content.left, content.top,
                      content.bottom);
    content.left += Width(strip) / 12 + 5;
  }
  if (depth == 0) {
    GroupMarkImages& marks = GetClassMarks();
    xImage* arrow = m_expanded ? Found(HeldImage(marks.m_expanded)) : nullptr;
    // An expanded group without a usable expanded mark falls back to the collapsed one; with
    // neither, the name starts where the arrow would have been.
    if (!arrow) arrow = Found(HeldImage(marks.m_collapsed));
    if (arrow) {
      g.DrawImage(arrow, content.left, (content.top + content.bottom - Height(arrow)) / 2);
      content.left += Width(arrow) + 5;
    }
  }
  if (SuperListItemStyleTable* table = GetStyleTable()) {
    qz::rows::DrawText(dc, NameOf(m_name), table->m_fonts[0].GetXFont(), content, kDrawName, table->m_textColors[0]);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CContactGroupItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  // A null clip is an error, but a null dc just means there is nothing to draw.
  if (!dc) return S_OK;
  RECT content = m_rect;
  content.left += kIndent * GetItemDepth(Self());
  if (SuperListItemStyleTable* table = GetStyleTable()) {
    DrawTextGDI(dc, NameOf(m_name), table->m_fonts[0].GetFont(), content, kDrawName, table->m_textColors[0]);
  }
  return S_OK;
}

bool CContactGroupItem::GetArrowBox(IUIComponent* list, RECT* out) {
  xImage* image = Found(HeldImage(m_expanded ? m_collapseImage : m_expandImage));
  if (!image || !out) return false;
  const LONG h = m_rect.bottom - m_rect.top;
  // The check box is drawn first: the arrow's box moves past it.
  const LONG left = kIndent * GetItemDepth(Self()) + 2 + CheckBoxAdvance(list);
  // With a 22 px row, a 10 x 10 picture, depth 0 and no check boxes, top is 6 and the box is {2,
  // 6, 12, 22}.
  const LONG top = (h - Height(image)) / 2;
  *out = RECT{left, top, left + Width(image), Height(image) + 2 * top};
  return true;
}

HRESULT CContactGroupItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  // Other messages leave before handled is looked at, so for them it may be null and its value is
  // not changed.
  if (msg != WM_LBUTTONDOWN) return S_OK;
  if (!handled) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  RECT arrow{};
  const POINT pt{x, y};
  if (GetItemDepth(Self()) == 0 && GetArrowBox(list, &arrow) && PtInRect(&arrow, pt)) {
    // A press on the arrow of an empty group toggles nothing but is still handled, so it is not
    // reported as a click.
    if (!m_children.IsEmpty()) {
      if (m_expanded) {
        Collapse();
      } else {
        Expand();
      }
    }
    *handled = TRUE;
    return S_OK;
  }
  if (!list) return S_OK;
  // The click goes to the top-most component above the list.
  CComPtr<IUIComponent> top;
  IUIComponent* up = nullptr;
  // GetParentComponent hands over a reference, which Attach takes without adding another.
  // Component `at` stays held until its parent has been stored, and up is cleared so that a failed
  // call cannot leave the previous pointer behind.
  for (CComPtr<IUIComponent> at(list); SUCCEEDED(at->GetParentComponent(&up)) && up;) {
    top.Attach(up);
    at = top;
    up = nullptr;
  }
  // A list without a parent has no receiver: nothing is sent and handled keeps its value.
  if (!top) return S_OK;
  try {
    ListItemNotifyPayload payload{Self(), RECT{0, 0, 0, 0}};
    SendListNotificationTo(top, list, SLVN_ITEM_CLICK, &payload);
    *handled = TRUE;
  } catch (const _com_error&) {
    // A bag that cannot be made sends nothing.
  }
  return S_OK;
}

HRESULT PlaceGroupRenameEditor(ISuperListItem* row, IUIComponent* list, IUIComponent* editor, HFONT font,
                               LPCWSTR caption, bool selectAll) {
  if (!row || !list || !editor) return E_QZ_INVALIDARG;
  try {
    IXParamPtr place = NewXParamPtr();
    // The bag carries the request and the answer: the row goes in as a 64-bit integer, and the
    // rectangle is read back from the same bag below.
    ThrowIfFailed(place->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(row))));
    list->Execute(SLV_CMD_GET_ITEM_RECT, place);
    if (HWND hwnd = editor->GetHWND()) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetLong(editor, L"Left", GetXParamLeft(place));
    SetLong(editor, L"Top", GetXParamTop(place));
    SetLong(editor, L"Width", GetXParamWidth(place));
    SetLong(editor, L"Height", GetXParamHeight(place));
    SetText(editor, L"Caption", caption ? caption : L"");
    if (selectAll) SelectEditText(editor, 0, -1);
    // Shown last, so the editor does not appear before its place, font and text are set.
    SetLong(editor, L"Visible", 1);
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

HRESULT CContactGroupItem::BeginRename(int mode, IUIComponent* list, IUIComponent** edit) {
  SuperListItemStyleTable* table = GetStyleTable();
  // This test comes before the argument check, so without a style table even a null list or edit
  // gives S_OK.
  if (!table) return S_OK;
  if (!list || !edit) return E_QZ_INVALIDARG;
  const HRESULT created = CreateRenameEdit(mode, list, edit);
  if (FAILED(created)) return created;
  // Creation can succeed without giving an editor; then there is nothing to place.
  if (*edit) {
    const HRESULT placed = PlaceGroupRenameEditor(Self(), list, *edit, table->m_fonts[0].GetFont(), NameOf(m_name), true);
    if (FAILED(placed)) return placed;
  }
  // The creation result is passed on rather than S_OK, so a caller can tell different success
  // codes apart.
  return created;
}
