/*
 * Draws the history tree's leaves and its three kinds of branch rows, folds branches and reports
 * button presses to the host. Leaves, date groups and special entries read their record from the
 * row's bag on each mouse message and send it back under the record's own message prefix; the
 * plain group uses neither bag nor bus. The branch rows share one template for tree marks,
 * backgrounds, captions and toggling, while each row supplies its indent through TreeMarkLeft.
 * Presses on a tree mark are tested against a box computed from that value, not stored by
 * painting, so an indent changed in Draw needs the same change there.
 */
#include "items/HisTreeItems.h"

#include <algorithm>
#include <new>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "frame/LogChannels.h"
#include "frame/XParamHelpers.h"
#include "items/ContactGroupItem.h"
#include "items/HisRecords.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }
LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }
LPCWSTR NameOf(const CComBSTR& name) { return name.m_str ? name.m_str : L""; }

// The row's bag (a reference), or a failure raised.
IXParamPtr RowBagOrThrow(ISuperListItem* row) {
  IXParam* bag = nullptr;
  ThrowIfFailed(row->GetXParam(&bag));
  IXParamPtr held;
  held.Attach(bag);
  if (!held) _com_issue_error(E_POINTER);
  return held;
}

// Sends `record` under "msg" + the button's suffix on the default bus.
template <class Record>
void SendPress(const CString& msg, bool left, const Record& record) {
  IMsgBusPtr bus = GetMsgBus(L"");
  SendHisRecord(bus, CComBSTR(HisMessageName(msg, left)), record);
}

// The check box's advance when the list shows them (the contact group's).
LONG CheckBoxAdvance(IUIComponent* list) {
  xImage* strip = list ? CheckBoxStrip(list) : nullptr;
  // The strip holds 12 frames side by side: 192 pixels wide, it gives 5 + 16 + 5 = 26.
  // CHisGroupItem::Draw moves its content by the same sum, so the two must change together.
  return strip ? 5 + Width(strip) / 12 + 5 : 0;
}

}  // namespace

// ---- leaves ---------------------------------------------------------------------------------------

CHisLeafItem::CHisLeafItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  m_expanded = TRUE;
}

void CHisLeafItem::DrawTexts(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  RECT r = *content;
  r.left += 5;
  qz::rows::DrawText(dc, Text(m_displayName), table->m_fonts[0].GetXFont(), r, kMeasureLine, table->m_textColors[0]);
}

void CHisLeafItem::DrawTextsGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  RECT r = *content;
  r.left += 5;
  DrawTextGDI(dc, Text(m_displayName), table->m_fonts[0].GetFont(), r, kMeasureLine, table->m_textColors[0]);
}

void CHisLeafItem::DrawPlainPortrait(xDC* dc, RECT* content) {
  // The 5 pixels are taken even without a portrait. From left 0, a 20-pixel picture is drawn at 5
  // and left ends at 25.
  content->left += 5;
  xImage* portrait = Found(HeldImage(m_portrait));
  if (!portrait) return;
  xGraphics(dc).DrawImage(portrait, content->left, (content->top + content->bottom - Height(portrait)) / 2);
  content->left += Width(portrait);
}

HRESULT CHisLeafItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  CComPtr<ISuperListItem> hold(Self());
  // The generic handler's result is dropped, and its *handled answer is overwritten with FALSE
  // below once the record is read and any press sent.
  if (GenericMouseFirst()) CSuperListItem::OnMouseEvent(list, msg, wParam, x, y, handled);
  try {
    HisContactInfo record;
    // The bag is read for each message, moves included, so a row without one logs and answers an
    // error each time.
    const HRESULT read = ReadHisContactInfo(RowBagOrThrow(Self()), &record);
    ThrowIfFailed(read);
    if (msg == WM_LBUTTONDOWN) SendPress(record.str1, true, record);
    if (msg == WM_RBUTTONDOWN) SendPress(record.str1, false, record);
    if (handled) *handled = FALSE;
    return read;
  } catch (const _com_error& e) {
    WriteLog(g_logSearchContactRows, 4, ErrorFormat(), static_cast<unsigned>(e.Error()));
    return e.Error();
  }
}

// The caller receives the row with one reference, or null when memory runs out.
CHisContactItem* CHisContactItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisContactItem;
  if (row) row->InternalAddRef();
  return row;
}

CHisMobileItem* CHisMobileItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisMobileItem;
  if (row) row->InternalAddRef();
  return row;
}

CHisMultiChatItem* CHisMultiChatItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisMultiChatItem;
  if (row) row->InternalAddRef();
  return row;
}

CHisTribeItem* CHisTribeItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisTribeItem;
  if (row) row->InternalAddRef();
  return row;
}

// ---- branch rows: shared --------------------------------------------------------------------------

template <class Row>
CHisBranchRow<Row>::CHisBranchRow() {
  // Loaded per row in the constructor; m_loaded keeps whether an image came back, and painting
  // checks the image itself again through Found.
  m_treeExpand.m_loaded = LoadHeldImage(m_treeExpand, L"TreeExpand.png", FALSE, FALSE, 1) != nullptr;
  m_treeCollapse.m_loaded = LoadHeldImage(m_treeCollapse, L"TreeCollapse.png", FALSE, FALSE, 1) != nullptr;
  // The base class depends on Row, so inherited members need this-> to be looked up when the
  // template is instantiated.
  this->m_rect.bottom = this->m_rect.top + kRowHeight;
  this->m_expanded = TRUE;
}

template <class Row>
xImage* CHisBranchRow<Row>::CurrentTreeMark() {
  // The mark shows what a press will do: an expanded row gets the collapse picture. Null means no
  // valid picture.
  return Found(HeldImage(this->m_expanded ? m_treeCollapse : m_treeExpand));
}

template <class Row>
bool CHisBranchRow<Row>::GetTreeMarkBox(IUIComponent* list, RECT* out) {
  xImage* mark = CurrentTreeMark();
  // Without a valid picture there is no box and hence no press area. The box is in row
  // coordinates, as mouse positions are; m_rect only supplies the height.
  if (!mark || !out) return false;
  const LONG h = this->m_rect.bottom - this->m_rect.top;
  const LONG left = TreeMarkLeft(list);
  const LONG top = (h - Height(mark)) / 2;
  *out = RECT{left, top, left + Width(mark), Height(mark) + 2 * top};
  return true;
}

template <class Row>
void CHisBranchRow<Row>::DrawHisBranchBackground(xDC* dc) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table) return;
  // Selected wins over hot, and a row that is neither keeps what lies beneath it. A selected row
  // under the pointer therefore takes record 2, not 1.
  const int record = (this->m_state & SLIS_SELECTED) ? 2 : (this->m_state & SLIS_HOT) ? 1 : -1;
  if (record < 0) return;
  // The table stores a COLORREF, with red in the low byte, while the xGraphics brush takes ARGB.
  xGraphics(dc).FillRectangle(xBrushSolid(ColorRefToArgb(table->m_stateImages[record].m_backColor)),
                              xRect(this->m_rect));
}

template <class Row>
void CHisBranchRow<Row>::DrawHisBranchBackgroundGDI(HDC dc) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table) return;
  const int record = (this->m_state & SLIS_SELECTED) ? 2 : (this->m_state & SLIS_HOT) ? 1 : -1;
  if (record < 0) return;
  if (HBRUSH brush = CreateSolidBrush(table->m_stateImages[record].m_backColor)) {
    FillRect(dc, &this->m_rect, brush);
    // GDI objects are a limited per-process resource, so the brush is freed in each paint.
    DeleteObject(brush);
  }
}

template <class Row>
void CHisBranchRow<Row>::DrawHisBranchName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table) return;
  qz::rows::DrawText(dc, NameOf(this->m_name), table->m_fonts[0].GetXFont(), *content, kMeasureLine,
                     table->m_textColors[0]);
}

template <class Row>
void CHisBranchRow<Row>::DrawHisBranchNameGDI(HDC dc, RECT* content, bool selectFont) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table || !dc) return;
  // Only the plain group asks for the table's font; the date group and the special entry pass null
  // in its place.
  DrawTextGDI(dc, NameOf(this->m_name), selectFont ? table->m_fonts[0].GetFont() : nullptr, *content, kMeasureLine,
              table->m_textColors[0]);
}

template <class Row>
void CHisBranchRow<Row>::DrawConfiguredMark(xDC* dc, GroupMarkImages& marks, RECT* content) {
  // An expanded row without its own picture falls back to the collapsed one. With neither, the
  // content does not move; with a 16-pixel mark, left grows by 21.
  xImage* mark = this->m_expanded ? Found(HeldImage(marks.m_expanded)) : nullptr;
  if (!mark) mark = Found(HeldImage(marks.m_collapsed));
  if (!mark) return;
  xGraphics(dc).DrawImage(mark, content->left, (content->top + content->bottom - Height(mark)) / 2);
  content->left += Width(mark) + 5;
}

template <class Row>
void CHisBranchRow<Row>::Toggle() {
  if (this->m_expanded) {
    this->Collapse();
  } else {
    this->Expand();
  }
}

template <class Row>
HRESULT CHisBranchRow<Row>::BeginHisRename(int mode, IUIComponent* list, IUIComponent** edit) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table) return E_FAIL;
  if (!list || !edit) return E_QZ_INVALIDARG;
  const HRESULT created = this->CreateRenameEdit(mode, list, edit);
  // Creation can succeed without an editor, so callers must look at *edit as well as at the
  // result.
  if (FAILED(created) || !*edit) return created;
  const HRESULT placed =
      PlaceGroupRenameEditor(this->Self(), list, *edit, table->m_fonts[0].GetFont(), NameOf(this->m_name), false);
  return FAILED(placed) ? placed : created;
}

// ---- date group -----------------------------------------------------------------------------------

CHisDateGroupItem* CHisDateGroupItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisDateGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CHisDateGroupItem::GetClassStyleTable() {
  return GetStaticStyleTable(StyleTableClass::HisDateGroupItem);
}

GroupMarkImages& CHisDateGroupItem::GetClassMarks() { return *GetStaticGroupMarks(StyleTableClass::HisDateGroupItem); }

// The mark is drawn after the indent; its press area follows it.
LONG CHisDateGroupItem::TreeMarkLeft(IUIComponent*) { return 8 * GetItemDepth(Self()) + 6; }

HRESULT CHisDateGroupItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawHisBranchBackground(dc);
  RECT content = m_rect;
  // The 8 per level and the 6 match TreeMarkLeft: at depth 2 the mark starts 22 pixels from the
  // row's left.
  content.left += 8 * GetItemDepth(Self());
  content.left += 6;
  if (xImage* mark = CurrentTreeMark()) {
    // Only the drawing depends on children. The width is reserved either way, so captions of empty
    // and filled groups line up.
    if (!m_children.IsEmpty()) {
      xGraphics(dc).DrawImage(mark, content.left, (content.top + content.bottom - Height(mark)) / 2);
    }
    content.left += Width(mark) + 5;
  }
  DrawConfiguredMark(dc, GetClassMarks(), &content);
  DrawHisBranchName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CHisDateGroupItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  DrawHisBranchBackgroundGDI(dc);
  // This path draws no marks and reserves no room for them: the caption follows the indent
  // directly.
  RECT content = m_rect;
  content.left += 8 * GetItemDepth(Self());
  DrawHisBranchNameGDI(dc, &content, false);
  RestoreDC(dc, saved);
  return S_OK;
}

HRESULT CHisDateGroupItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  CComPtr<ISuperListItem> hold(Self());
  try {
    HisDateGroupInfo record;
    // Read before the press is looked at, so folding by the mark also needs a readable bag.
    const HRESULT read = ReadHisDateGroupInfo(RowBagOrThrow(Self()), &record);
    ThrowIfFailed(read);
    if (handled) *handled = FALSE;
    RECT box{};
    if (msg == WM_LBUTTONDOWN) {
      // A press on the mark folds the group and is not sent; one elsewhere is sent and leaves
      // *handled FALSE.
      if (GetTreeMarkBox(list, &box) && PtInRect(&box, POINT{x, y})) {
        Toggle();
        if (handled) *handled = TRUE;
      } else {
        SendPress(record.msg, true, record);
      }
    } else if (msg == WM_RBUTTONDOWN) {
      SendPress(record.msg, false, record);
    }
    return read;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// ---- plain group ----------------------------------------------------------------------------------

CHisGroupItem* CHisGroupItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CHisGroupItem::GetClassStyleTable() { return GetStaticStyleTable(StyleTableClass::HisGroupItem); }

GroupMarkImages& CHisGroupItem::GetClassMarks() { return *GetStaticGroupMarks(StyleTableClass::HisGroupItem); }

// After the indent, and after the check box, which Draw puts first.
LONG CHisGroupItem::TreeMarkLeft(IUIComponent* list) { return 16 * GetItemDepth(Self()) + 2 + CheckBoxAdvance(list); }

HRESULT CHisGroupItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawThreeSliceBackground(dc, GetStyleTable(), m_state, m_rect);
  RECT content = m_rect;
  content.left += 16 * GetItemDepth(Self());
  if (xImage* strip = list ? CheckBoxStrip(list) : nullptr) {
    content.left += 5;
    // Clamping keeps the frame inside the strip: 4 frames per check state, plus 1 when hot, so a
    // hot row in state 2 uses frame 9.
    const int check = std::clamp(m_checkState, 0, 2);
    DrawCheckBoxFrame(dc, strip, ((m_state & SLIS_HOT) ? 1 : 0) + 4 * check, content.left, content.top,
                      content.bottom);
    content.left += Width(strip) / 12 + 5;
  }
  DrawConfiguredMark(dc, GetClassMarks(), &content);
  DrawHisBranchName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CHisGroupItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += 16 * GetItemDepth(Self());
  DrawHisBranchNameGDI(dc, &content, true);
  RestoreDC(dc, saved);
  return S_OK;
}

// A single press folds only on the mark's box, a double click anywhere on the row. Messages not
// listed leave *handled untouched.
HRESULT CHisGroupItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  RECT box{};
  switch (msg) {
    case WM_MOUSEMOVE:
      if (handled) *handled = FALSE;
      break;
    case WM_LBUTTONDOWN:
      if (GetTreeMarkBox(list, &box) && PtInRect(&box, POINT{x, y})) {
        Toggle();
        if (handled) *handled = TRUE;
      }
      break;
    case WM_LBUTTONDBLCLK:
      Toggle();
      if (handled) *handled = TRUE;
      break;
    default:
      break;
  }
  return S_OK;
}

HRESULT CHisGroupItem::BeginRename(int mode, IUIComponent* list, IUIComponent** edit) {
  SuperListItemStyleTable* table = GetStyleTable();
  // A missing style table counts as success here, unlike in BeginHisRename, and no editor is made.
  // The placing call also differs in its last flag.
  if (!table) return S_OK;
  if (!list || !edit) return E_QZ_INVALIDARG;
  const HRESULT created = CreateRenameEdit(mode, list, edit);
  if (FAILED(created)) return created;
  if (*edit) {
    const HRESULT placed =
        PlaceGroupRenameEditor(Self(), list, *edit, table->m_fonts[0].GetFont(), NameOf(m_name), true);
    if (FAILED(placed)) return placed;
  }
  return created;
}

// ---- special entry --------------------------------------------------------------------------------

CHisSpecialItem* CHisSpecialItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHisSpecialItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CHisSpecialItem::GetClassStyleTable() {
  return GetStaticStyleTable(StyleTableClass::HisSpecialItem);
}

// The mark is drawn after the indent; its press area follows it.
LONG CHisSpecialItem::TreeMarkLeft(IUIComponent*) { return 16 * GetItemDepth(Self()) + 2; }

HRESULT CHisSpecialItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawHisBranchBackground(dc);
  RECT content = m_rect;
  content.left += 16 * GetItemDepth(Self());
  content.left += 2;
  xGraphics g(dc);
  // Here a childless entry gives the mark no room, unlike the date group. At depth 1 with a
  // 9-pixel mark and a 16-pixel picture, the mark starts at 18, the picture at 29 and the name at
  // 47; without children the picture starts at 18.
  if (xImage* mark = CurrentTreeMark(); mark && !m_children.IsEmpty()) {
    g.DrawImage(mark, content.left, (content.top + content.bottom - Height(mark)) / 2);
    content.left += Width(mark) + 2;
  }
  if (xImage* picture = Found(HeldImage(m_portrait))) {
    g.DrawImage(picture, content.left, (content.top + content.bottom - Height(picture)) / 2);
    content.left += Width(picture) + 2;
  }
  DrawHisBranchName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CHisSpecialItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  DrawHisBranchBackgroundGDI(dc);
  RECT content = m_rect;
  content.left += 16 * GetItemDepth(Self());
  DrawHisBranchNameGDI(dc, &content, false);
  // COLORREF runs 0x00BBGGRR, so hot gives a yellow frame and selected a red one. Selected comes
  // second and covers the yellow when both apply.
  for (const auto& [flag, color] : {std::pair<UINT, COLORREF>{SLIS_HOT, 0x00FFFF}, {SLIS_SELECTED, 0x0000FF}}) {
    if (!(m_state & flag)) continue;
    if (HBRUSH brush = CreateSolidBrush(color)) {
      FrameRect(dc, &m_rect, brush);
      DeleteObject(brush);
    }
  }
  RestoreDC(dc, saved);
  return S_OK;
}

HRESULT CHisSpecialItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  CComPtr<ISuperListItem> hold(Self());
  try {
    HisSpecialInfo record;
    const HRESULT read = ReadHisSpecialInfo(RowBagOrThrow(Self()), &record);
    ThrowIfFailed(read);
    // The press is sent before the mark is tested, so a press on the mark both reaches the host
    // and folds the entry. A failed send skips the folding.
    if (msg == WM_LBUTTONDOWN) SendPress(record.str1, true, record);
    if (msg == WM_RBUTTONDOWN) SendPress(record.str1, false, record);
    if (handled) *handled = FALSE;
    RECT box{};
    if (msg == WM_LBUTTONDOWN && GetTreeMarkBox(list, &box) && PtInRect(&box, POINT{x, y})) {
      Toggle();
      if (handled) *handled = TRUE;
      return read;
    }
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// The template's members are defined in this source file, so the instantiations must be listed
// here; a further row type needs its own line or fails to link.
template class CHisBranchRow<CHisDateGroupItem>;
template class CHisBranchRow<CHisGroupItem>;
template class CHisBranchRow<CHisSpecialItem>;
