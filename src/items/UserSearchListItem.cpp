/*
 * Draws a search entry as a portrait in a circular frame, the shown name and a remove button, and
 * turns mouse events into selection and commands for the list's parent. The item name is the user
 * id, from which both the shown name and the portrait are fetched at each paint. Painting also
 * records the text area in m_rcText, which hit testing and tips read later, so they follow the
 * last paint. Pointer movement selects the row, and a button release then sends the parent a
 * command that carries no row, so the selection has to come first.
 */
#include "items/UserSearchListItem.h"

#include <cwctype>
#include <new>

#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "im/ContactListViewPtr.h"
#include "im/ImFunctions.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "ui/ThemePath.h"
#include "ui/UICallHelper.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

// Pixels kept free to the right of the name, so that a long one does not run under the remove
// button.
constexpr LONG kTextRoomCut = 20;
// Includes DT_CALCRECT, which the GDI measurement needs; DrawTexts strips that bit before using
// the rest.
constexpr UINT kMeasureGDI = 0xC24;

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

}  // namespace

CUserSearchListItem::CUserSearchListItem() {
  m_rightMargin = 0;
  // Fixes the row's height from the start, whatever its top is.
  m_rect.bottom = m_rect.top + kRowHeight;
  LoadContactNtyIcons();  // the remove button, from GetContactNtyInfo
  // The negative height asks for a 12 unit character height, not a cell height. The row owns this
  // font and uses it only in the GDI path; the other path takes its font from the style table.
  m_hTextFont = CreateFontW(-12, 0, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, qz::ui::GetDefaultFontName());
  // Comes from the skin image lookup and is not released by the destructor. It stays null when the
  // picture is missing or invalid.
  m_pPortraitFrame = Found(GetSkinImage(L"common\\common_portrait_frame_20.png", TRUE));
}

// The font is the one raw handle the row must free itself. It must not be selected into a DC at
// that time, as DeleteObject fails on a selected font.
CUserSearchListItem::~CUserSearchListItem() {
  if (m_hTextFont) DeleteObject(m_hTextFont);
}

CUserSearchListItem* CUserSearchListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CUserSearchListItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CUserSearchListItem::GetClassStyleTable() {
  return GetStaticStyleTable(StyleTableClass::UserSearchListItem);
}

// The same single button for each row, so the name argument is ignored. The record is appended, so
// entries already in the list stay.
bool CUserSearchListItem::GetContactNtyInfo(LPCWSTR, CContactNtyIcons* records) {
  if (!records) return false;
  ContactNtyIconInfo remove;
  remove.m_name = kRemoveIconName;
  remove.m_smallIcon = L"MainWndContactSearch\\ClearBtn.png";
  remove.m_bigIcon = L"MainWndContactSearch\\ClearBtn.png";
  remove.m_iconTip = LocalizedText(L"RemoveFromUserSearchListTip");
  remove.m_iconType = 1;
  remove.m_isButton = 1;
  records->push_back(remove);
  return true;
}

HRESULT CUserSearchListItem::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  // Interface ids are strings here and are compared by content. Any other id fails with out
  // already set to null, and the base class is not asked.
  if (wcscmp(iid, IID_ToolTipsSource) != 0) return E_FAIL;
  *out = static_cast<IToolTipsSource*>(this);
  // The reference belongs to the caller, who has to release it.
  InternalAddRef();
  return S_OK;
}

// Empty when the host cannot turn the id into text; the tip code then shows nothing.
CString CUserSearchListItem::ShownName() {
  try {
    return CString(static_cast<LPCWSTR>(GetTextObjectString(CreateTextObjectByClassId(m_name.m_str ? m_name.m_str : L""))));
  } catch (const _com_error&) {
    return CString();
  }
}

// Finds the id to fetch the portrait with. Only ids with the prefix below are candidates, and of
// those only ones that contain "@" or have nothing but digits after the prefix: "cnplimsa123" is
// looked up, "cnplimsaab" is returned as it is. Each failure falls back to the given id.
CString CUserSearchListItem::PortraitUid(const CString& uid) {
  if (uid.GetLength() < 8) return uid;
  CString prefix = uid.Left(8);
  // Only the copy is lowered, so the prefix matches in any case while the host gets the id as
  // written.
  prefix.MakeLower();
  if (prefix != L"cnplimsa") return uid;
  // Stays true when nothing follows the prefix, so the bare prefix is looked up too.
  bool digitsOnly = true;
  for (int i = 8; i < uid.GetLength(); ++i) {
    if (uid[i] < L'0' || uid[i] > L'9') digitsOnly = false;
  }
  if (uid.Find(L'@') < 0 && !digitsOnly) return uid;
  CString real;
  try {
    if (IMCM_GetRealUid(uid, real) && !real.IsEmpty()) return real;
  } catch (const _com_error&) {
  }
  return uid;
}

// ---- drawing ----------------------------------------------------------------------------------------

HRESULT CUserSearchListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  // Each step moves the left edge on, so the remove button, drawn last, works with what the
  // portrait and name have left.
  RECT content = m_rect;  // no indent by depth
  DrawBackground(dc, &content);
  DrawPortrait(dc, &content);
  DrawTexts(dc, &content);
  DrawNotifyIconsRight(dc, &content, true);
  dc->RestoreXDC(saved);
  return S_OK;
}

// Paints no remove button, but records the text area as Draw does. A null DC is accepted and draws
// nothing.
HRESULT CUserSearchListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  DrawBackgroundGDI(dc);
  DrawPortraitGDI(dc, &content);
  DrawTextsGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

void CUserSearchListItem::DrawBackground(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  const ItemStateImageRecord& record = table->StateRecordFor(m_state);
  xGraphics g(dc);
  if (xImage* main = Found(HeldImage(record.m_main))) {
    // The whole source picture is fitted to the row. The flipping wrap mode keeps the scaling from
    // blending in transparent pixels at the edges.
    g.DrawImage(main, xRect(*content), xRect(0, 0, Width(main), Height(main)), XWrapModeTileFlipX);
  } else {
    g.FillRectangle(xBrushSolid(ColorRefToArgb(record.m_backColor)), xRect(m_rect));
  }
}

void CUserSearchListItem::DrawPortrait(xDC* dc, RECT* content) {
  content->left += 5;
  CString path;
  try {
    const CString uid(m_name.m_str ? m_name.m_str : L"");
    const CComBSTR answer = IMCM_GetPortraitEx(CComBSTR(PortraitUid(uid)), PortraitType_0, PortraitFormat_0, 1, 1, 0, 0);
    path = answer.m_str ? answer.m_str : L"";
  } catch (const _com_error&) {
    // From here a failed query and an empty answer are the same case: no portrait.
    path.Empty();
  }
  xImage* portrait = path.IsEmpty() ? nullptr : Found(LoadHeldImage(m_portrait, path, FALSE, FALSE, 1));
  if (!portrait) {
    // The name then starts 10 pixels in, counting the 5 added at the top.
    content->left += 5;
    return;
  }
  if (!m_pPortraitFrame) return;
  const LONG w = Width(portrait);
  const LONG fw = Width(m_pPortraitFrame);
  const LONG fh = Height(m_pPortraitFrame);
  const LONG h = content->bottom - content->top;
  const LONG left = content->left + (w - fw) / 2;
  // Centres the frame in the height: content 28 high with a frame 20 high starts 4 pixels down.
  const LONG top = content->top + (h - fh) / 2;
  const RECT frame{left, top, left + fw, top + fh};
  // The circle is 2 pixels smaller than the frame on each side, and the frame is drawn after it,
  // so the ring hides the circle's edge.
  const RECT ellipse{frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
  DrawCircularPortrait(dc, portrait, ellipse, ellipse);
  xGraphics(dc).DrawImage(m_pPortraitFrame, xRect(frame));
  content->left += fh + 5;
}

void CUserSearchListItem::DrawTexts(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  const CString text = ShownName();
  // Content from 35 to 235 leaves 180. A name 60 wide moves the left edge to 95; one 300 wide is
  // drawn in a box ending at 215 and moves it to 215.
  const LONG room = content->right - content->left - kTextRoomCut;
  xFont* font = table->m_fonts[0].GetXFont();
  const LONG measured = MeasureText(dc, text, font, kMeasureGDI & ~DT_CALCRECT);
  RECT box = *content;
  const bool cut = measured > room;
  if (cut) box.right = box.left + room;
  qz::rows::DrawText(dc, text, font, box, kDrawLine, table->m_textColors[0]);
  // Covers the full room, not just the letters, so the blank space after a short name also counts
  // as text for hits and tips.
  m_rcText = RECT{content->left, content->top, content->left + room, content->bottom};
  content->left += cut ? room : measured;
}

void CUserSearchListItem::DrawTextsGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  const CString text = ShownName();
  const LONG room = content->right - content->left - kTextRoomCut;
  // Must use the font the text is drawn with below, or the cut would be decided on the wrong
  // width.
  const LONG measured = MeasureTextGDI(dc, text, m_hTextFont, kMeasureGDI);
  RECT box = *content;
  const bool cut = measured > room;
  if (cut) box.right = box.left + room;
  DrawTextGDI(dc, text, m_hTextFont, box, kDrawLine, table->m_textColors[0]);
  m_rcText = RECT{content->left, content->top, content->left + room, content->bottom};
  content->left += cut ? room : measured;
}

// ---- mouse and tips -----------------------------------------------------------------------------------

HRESULT CUserSearchListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  // Keeps the row alive to the end: the button handler or the parent's command handler may remove
  // it from the list while this call is still running.
  CComPtr<ISuperListItem> hold(Self());
  try {
    // The button comes first and ends the event when it takes it, so a click on remove does not
    // also reach the parent as a choice of the row.
    NotifyIconMouseEvent(msg, x, y, handled);
    if (*handled) return S_OK;
    switch (msg) {
      case WM_MOUSEMOVE:
        // Hovering selects, but only once: moves within a selected row skip the call.
        if (!(m_state & SLIS_SELECTED) && list) CContactListViewPtr(list).SeleteItem(static_cast<ISuperListItem*>(Self()));
        *handled = TRUE;
        break;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        CUICallHelper helper(list);
        IUIComponent* parent = list ? helper.GetParent() : nullptr;
        if (parent) {
          const HWND listWindow = list->GetHWND();
          const int id = listWindow ? GetDlgCtrlID(listWindow) : 0;
          if (HWND target = CUICallHelper(parent).get_Hwnd()) {
            // The low word is the list's control id and the high word the mouse message, so the
            // parent can tell left from right: id 7 with WM_LBUTTONUP (0x0202) gives 0x02020007.
            // The call returns only after the parent has handled it.
            SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, msg), 0);
          }
        }
        *handled = TRUE;
        break;
      }
      default:
        break;
    }
  } catch (const _com_error&) {
    // A bus message that cannot be sent leaves the row as it was.
  }
  return S_OK;
}

// Takes a point relative to the row's top-left corner, while m_rcText is in the list's
// coordinates, hence the shift. PtInRect leaves out the right and bottom edges.
bool CUserSearchListItem::InText(POINT rowPoint) const {
  RECT r = m_rcText;
  OffsetRect(&r, -m_rect.left, -m_rect.top);
  return PtInRect(&r, rowPoint) != FALSE;
}

HRESULT CUserSearchListItem::HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  if (!point || !info || !part) return E_QZ_INVALIDARG;
  const POINT pt{point->x - m_rect.left, point->y - m_rect.top};
  if (InText(pt)) {
    info->rect = m_rcText;
    // Makes the tooltip control ask for the text when it needs it, so no string has to outlive
    // this call.
    info->lpszText = LPSTR_TEXTCALLBACKW;
    *part = reinterpret_cast<INT_PTR>(&m_textPart);
    return S_OK;
  }
  const ContactNtyIconInfo* record = nullptr;
  // Takes the point in list coordinates, unlike InText above; 0 means an icon was hit, and its
  // record becomes the part id.
  if (CContactNtyIconRender<CUserSearchListItem>::HitTestNotifyIcon(list, point->x, point->y, info, &record) == 0) {
    *part = reinterpret_cast<INT_PTR>(record);
    return S_OK;
  }
  *part = reinterpret_cast<INT_PTR>(Self());
  return S_OK;
}

HRESULT CUserSearchListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                         TOOLINFOW* info, LONG delay) {
  if (!tooltip) return E_FAIL;
  ClearTip(tooltip);
  if (!list) return E_FAIL;
  // CursorInRow gives the row-relative point InText expects. The text area is tested before tipId,
  // so over it the name is shown whatever part the tip was asked for.
  if (InText(CursorInRow(list, Self()))) {
    const CString name = ShownName();
    if (!name.IsEmpty()) ShowTipText(tooltip, hwnd, name, info, delay);
    return S_OK;
  }
  CComBSTR tip;
  // Outside the name only an icon has a tip; elsewhere the old tip is cleared and the call still
  // succeeds.
  if (GetNotifyIconInfo(list, reinterpret_cast<const void*>(tipId), &tip) == S_OK) {
    ShowTipText(tooltip, hwnd, tip.m_str ? tip.m_str : L"", info, delay);
  }
  return S_OK;
}
