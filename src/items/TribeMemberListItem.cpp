/*
 * Draws tribe members in a two-line and a one-line row and builds the role tip they share. The
 * common drawing sits in a template over the base row, and each concrete row adds its own part:
 * the signature line in one, the attention icon in the other. Signatures and levels are asked from
 * the host on each use, and a throwing host leaves out the text concerned. The one-line row lets
 * its base act first, then gives the icon its turn to paint or to take the mouse, and it remembers
 * the tooltip that last showed the icon's tip so that a press can dismiss it.
 */
#include "items/TribeMemberListItem.h"

#include <new>

#include "core/HostInterfaces.h"
#include "draw/XGraphics.h"
#include "im/ImFunctions.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"

using namespace qz::rows;

namespace {

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }
// An empty _bstr_t can convert to a null pointer, so it is replaced by an empty literal. Otherwise
// the pointer belongs to the _bstr_t and is good only while that lives unchanged.
LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }
CString NameOf(const CComBSTR& name) { return CString(name.m_str ? name.m_str : L""); }

// A failed query reads as no signature, so callers need only test for an empty string.
CString CurrentSignature(const CComBSTR& memberId) {
  try {
    return IMCM_GetCurrentSignature(NameOf(memberId));
  } catch (const _com_error&) {
    return CString();
  }
}

}  // namespace

CString TribeMemberRoleTip(ISuperListItem* row, LPCWSTR displayName) {
  if (!row) return CString();
  CComPtr<ITribeMember> member;
  IUnknown* object = nullptr;
  if (SUCCEEDED(row->GetIUnknownParam(&object)) && object) {
    object->QueryInterface(__uuidof(ITribeMember), reinterpret_cast<void**>(&member));
    // Gives back the reference GetIUnknownParam handed out; the member pointer from the query
    // holds its own.
    object->Release();
  }
  if (!member) return CString();
  CComBSTR tribeId, memberId;
  // The two halves of the level query come from different places: the tribe id from the member
  // object, the member id from the row's item name.
  member->GetTribeId(&tribeId);
  row->GetItemName(&memberId);
  CString tip;
  try {
    // A throw here reaches the outer handler and gives up the whole tip, as without a level there
    // is no format to fill.
    const int level = IMT_GetTribeMemberLevel(NameOf(tribeId), NameOf(memberId));
    CString name(displayName ? displayName : L"");
    const int paren = name.Find(L'(');
    // "Nick(id8)" becomes "Nick". A name that starts with the parenthesis becomes empty, since
    // position 0 also counts as found.
    if (paren >= 0) name = name.Left(paren);
    CString idText;
    // Has its own handler so that a failure to make the id readable costs only the nicer form, not
    // the tip.
    try {
      idText = static_cast<LPCWSTR>(GetTextObjectString(CreateTextObjectByClassId(NameOf(memberId))));
    } catch (const _com_error&) {
      idText = NameOf(memberId);  // the id as it stands when the host cannot show it
    }
    LPCWSTR key = level == 1   ? L"TIP_OWNER"
                  : level == 2 ? L"TIP_ADMIN"
                  : level == 3 ? L"TIP_MEMBER"
                  : level == 5 ? L"TIP_VISITOR"
                               : L"";
    // The format receives the name first and the id second, both as strings, so each localized
    // text must take them in that order.
    tip.Format(LocalizedText(key), static_cast<LPCWSTR>(name), static_cast<LPCWSTR>(idText));
  } catch (const _com_error&) {
    return CString();
  }
  // Outside the try block above: CurrentSignature handles its own failures, so the role text
  // survives a host that cannot give the signature.
  const CString signature = CurrentSignature(CComBSTR(NameOf(memberId)));
  if (!signature.IsEmpty()) {
    tip += L"\n";
    tip += signature;
  }
  return tip;
}

// ---- both rows ------------------------------------------------------------------------------

template <class Row>
void CTribeMemberRow<Row>::DrawStatusIcon(xDC* dc, RECT* content) {
  // The this-> here and below is required: the members belong to the dependent base Row, where the
  // compiler does not look up unqualified names.
  qz::items::DrawStatusColumn(dc, GetSkinImage(this->m_nameImagePath, TRUE), content);
}

// Unscaled, with the member's mark at the content's bottom-left.
template <class Row>
void CTribeMemberRow<Row>::DrawPortrait(xDC* dc, RECT* content) {
  // Read before DrawPlainPortrait, which gets content by pointer and can move its left edge past
  // the portrait; the mark belongs at the portrait's own left.
  const LONG left = content->left;
  // The mark is drawn only on top of a portrait, never alone.
  if (!qz::items::DrawPlainPortrait(dc, HeldImage(this->m_portrait), content)) return;
  const CString& markPath = this->m_statusImagePath;
  if (markPath.IsEmpty()) return;
  ImageHolder holder;
  if (xImage* mark = Found(LoadHeldImage(holder, markPath, FALSE, FALSE, 1))) {
    // Content ending at 40 with a mark 12 high puts it at 28, so its lower edge meets the
    // content's bottom.
    xGraphics(dc).DrawImage(mark, left, content->bottom - Height(mark));
  }
}

// Grey replaces the table's colour for a greyed member; hot and selected states do not change the
// name in either case.
template <class Row>
void CTribeMemberRow<Row>::DrawName(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table) return;
  qz::items::DrawLeadLine(dc, line, Text(this->m_displayName), table->m_fonts[0].GetXFont(),
                          this->m_grayText ? kGrayTextColor : table->m_textColors[0]);
}

// Also the base step for the one-line row, which narrows the line before calling it.
template <class Row>
void CTribeMemberRow<Row>::DrawNameGDI(HDC dc, RECT* line) {
  SuperListItemStyleTable* table = this->GetStyleTable();
  if (!table) return;
  qz::items::DrawLeadLineGDI(dc, line, Text(this->m_displayName), table->m_fonts[0].GetFont(),
                             this->m_grayText ? kGrayTextColor : table->m_textColors[0]);
}

template <class Row>
CString CTribeMemberRow<Row>::GetItemTipText() {
  return TribeMemberRoleTip(this->Self(), Text(this->m_displayName));
}

// The member bodies are compiled here only, and the header declares both instantiations extern. A
// row over another base needs its own line here and in the header, or it will not link.
template class CTribeMemberRow<CBigListItem>;
template class CTribeMemberRow<CSuperListItem>;

// ---- two lines --------------------------------------------------------------------------------

CTribeMemberBigListItem* CTribeMemberBigListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeMemberBigListItem;
  if (row) row->InternalAddRef();
  return row;
}

// The item name is the member id the host is asked with. An empty signature returns before the
// line is touched.
void CTribeMemberBigListItem::DrawSignature(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  const CString signature = CurrentSignature(m_name);
  if (signature.IsEmpty()) return;
  qz::items::DrawLeadLine(dc, line, signature, table->m_fonts[1].GetXFont(), table->m_textColors[1]);
}

// Repeats the host query of DrawSignature for the GDI path, with the table's GDI font.
void CTribeMemberBigListItem::DrawSignatureGDI(HDC dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  const CString signature = CurrentSignature(m_name);
  if (signature.IsEmpty()) return;
  qz::items::DrawLeadLineGDI(dc, line, signature, table->m_fonts[1].GetFont(), table->m_textColors[1]);
}

HRESULT CTribeMemberBigListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                             TOOLINFOW* info, LONG delay) {
  return qz::items::ShowNotifyIconOrRowTip(this, list, tipId, tooltip, hwnd, info, delay);
}

// ---- one line ---------------------------------------------------------------------------------

CTribeMemberListItem::CTribeMemberListItem() : m_iconAttention(Self()) {}

CTribeMemberListItem* CTribeMemberListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeMemberListItem;
  if (row) row->InternalAddRef();
  return row;
}

void CTribeMemberListItem::DrawNameGDI(HDC dc, RECT* line) {
  if (!GetStyleTable() || IsRectEmpty(line)) return;
  // Keeps the icon's width plus 10 free: a line ending at 200 with an icon 16 wide is cut to 174.
  // PartCursor starts the icon at 179 in a row ending there, which leaves 5 pixels between them.
  // Change the two offsets together.
  line->right -= m_iconAttention.GetWidth() + 10;
  CTribeMemberRow::DrawNameGDI(dc, line);
}

// The strip at the row's right end for the icon, its width plus 5, over the full row height. Both
// drawing paths use it, so the icon lands in the same place.
RECT CTribeMemberListItem::PartCursor() const {
  RECT r = m_rect;
  r.left = r.right - m_iconAttention.GetWidth() - 5;
  return r;
}

HRESULT CTribeMemberListItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  // The row goes first so that nothing it paints covers the icon.
  const HRESULT hr = CSuperListItem::Draw(list, dc, clip);
  if (FAILED(hr)) return hr;
  const int saved = dc->SaveXDC();
  RECT cursor = PartCursor();
  m_iconAttention.Draw(dc, &cursor, (m_state & SLIS_HOT) ? TRUE : FALSE);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CTribeMemberListItem::DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) {
  const HRESULT hr = CSuperListItem::DrawGDI(list, dc, clip);
  // The base may accept a null DC and report success; the icon must not be drawn then, so its
  // result is passed on.
  if (FAILED(hr) || !dc) return hr;
  const int saved = SaveDC(dc);
  RECT cursor = PartCursor();
  m_iconAttention.DrawGDI(dc, &cursor, (m_state & SLIS_HOT) ? TRUE : FALSE);
  RestoreDC(dc, saved);
  return S_OK;
}

HRESULT CTribeMemberListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y,
                                           BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(Self());  // a click may drop the host's last reference
  const HRESULT hr = CSuperListItem::OnMouseEvent(list, msg, wParam, x, y, handled);
  // The icon gets only events the row left unhandled. A failure in the row also ends here and is
  // reported as success.
  if (FAILED(hr) || *handled) return 0;
  try {
    m_iconAttention.OnMouseEvent(list, msg, wParam, x, y, handled);
  } catch (const _com_error&) {
    return 0;
  }
  // The row did not handle the event, so a set flag here means the icon took the press. Only a tip
  // shown by the icon was remembered and can be dismissed.
  if (msg == WM_LBUTTONDOWN && *handled && m_pToolTip) DismissTip(m_pToolTip);
  return 0;
}

HRESULT CTribeMemberListItem::HitTestPart(IUIComponent*, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  // The icon's own address serves as its part id, which stays unique and unchanged for the life of
  // the row.
  return qz::items::HitTestOwnParts(Self(), point, info, part, [this](POINT pt, RECT* r, const void** id) {
    if (!m_iconAttention.HitTest(pt)) return false;
    *r = m_iconAttention.GetRect();
    *id = &m_iconAttention;
    return true;
  });
}

HRESULT CTribeMemberListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                          TOOLINFOW* info, LONG delay) {
  if (!tooltip) return E_FAIL;
  ClearTip(tooltip);
  // The pointer cannot be placed in the row without the list; the old tip is gone by now and no
  // new one appears.
  if (!list) return S_OK;
  // The icon is tested by pointer position before tipId is looked at, so over the icon its tip
  // wins over a notify icon's.
  if (m_iconAttention.HitTest(CursorInRow(list, Self()))) {
    CString tip;
    m_iconAttention.GetToolTip(tip);
    ShowTipText(tooltip, hwnd, tip, info, delay);
    // Kept for OnMouseEvent. The notify and role tips below are not recorded, so a press on the
    // icon does not dismiss them through this pointer.
    m_pToolTip = tooltip;
    return S_OK;
  }
  CComBSTR notify;
  if (GetNotifyIconInfo(list, reinterpret_cast<const void*>(tipId), &notify) == S_OK) {
    return ShowTipText(tooltip, hwnd, notify.m_str ? notify.m_str : L"", info, delay);
  }
  const CString role = GetItemTipText();
  if (!role.IsEmpty()) ShowTipText(tooltip, hwnd, role, info, delay);
  return S_OK;
}
