/*
 * Supplies the free functions a contact row calls to measure and paint its content and to react to
 * hovering, clicking, dropping and renaming. The functions keep no state of their own; lasting
 * results go out through arguments, such as the strip edge and icon positions that
 * DrawNotifyIconList updates. Positions pass through three spaces: the row's stored rectangle, the
 * list window's client area once RowRectToClient has subtracted the scrolling, and the screen for
 * SendPartNotification. Requests travel as property bags, either to a component through Execute or
 * onto the message bus, where exceptions are swallowed. RowBag goes the other way and reads a
 * row's bag, with Read as the one gate behind its typed getters.
 */
#include "listview/ContactRowParts.h"

#include <algorithm>
#include <string>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "filetransfer/ArchiveNodeInt64.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemHelpers.h"
#include "ui/ToolTipsComponent.h"
#include "win/ShellDrop.h"
#include "win/User.h"

namespace qz::rows {

// Depths 0 and 1 both give no indent, because the clamp stops a depth of 0 from turning into -16;
// depth 3 gives 32.
int TreeIndent(ISuperListItem* item) { return 16 * std::max(GetItemDepth(item) - 1, 0); }

LONG MeasureText(xDC* dc, LPCWSTR text, xFont* font, UINT flags) {
  if (!dc || !text || !*text || !font) return 0;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, flags);
  xGraphics g(dc);
  xRect box;
  if (!g.MeasureString(text, -1, font, format, &box)) return 0;
  return box.right - box.left;
}

void DrawText(xDC* dc, LPCWSTR text, xFont* font, const RECT& rect, UINT flags, COLORREF color) {
  if (!dc || !text || !*text || !font) return;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, flags);
  xGraphics g(dc);
  g.DrawString2(text, -1, font, xRect(rect), format, ColorRefToArgb(color));
}

// A null font is not an error here, unlike in MeasureText: the text is then measured in whatever
// font the DC already holds.
LONG MeasureTextGDI(HDC dc, LPCWSTR text, HFONT font, UINT flags) {
  if (!dc || !text || !*text) return 0;
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  // DT_CALCRECT starts from this rectangle, so it is made very large to keep its width from
  // limiting the measured text.
  RECT r{0, 0, 0x7FFF, 0x7FFF};
  ::DrawTextW(dc, text, -1, &r, flags | DT_CALCRECT);
  if (old) SelectObject(dc, old);
  return r.right - r.left;
}

// An empty rectangle returns before the DC is touched. DrawTextW wants a writable RECT, hence the
// local copy of the caller's constant one.
void DrawTextGDI(HDC dc, LPCWSTR text, HFONT font, const RECT& rect, UINT flags, COLORREF color) {
  if (!dc || !text || !*text || IsRectEmpty(&rect)) return;
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  const int mode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, color);
  RECT r = rect;
  ::DrawTextW(dc, text, -1, &r, flags);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, mode);
  if (old) SelectObject(dc, old);
}

// Null covers several cases: check boxes off, no image path, or an image that is invalid or under
// 12 px wide. The width test guarantees that DrawCheckBoxFrame, which divides by 12, gets frames
// of at least 1 px.
xImage* CheckBoxStrip(IUIComponent* list) {
  if (!GetComponentBoolProperty(list, kPropShowCheckBox, false)) return nullptr;
  const _bstr_t path = GetComponentStringProperty(list, kPropCheckBoxImage, L"");
  if (path.length() == 0) return nullptr;
  xImage* strip = GetSkinImage(path, TRUE);
  return strip && strip->IsVaild() && strip->GetWidth() >= 12 ? strip : nullptr;
}

// Each check state owns a block of four frames, and hovering picks the second frame in the block.
// A hot row with check state 2 gives 1 + 4 * 2 = 9. States outside 0..2 are clamped, so the result
// stays inside the 12-frame strip.
int CheckBoxFrame(UINT state, int checkState) {
  return ((state & SLIS_HOT) ? 1 : 0) + 4 * std::clamp(checkState, 0, 2);
}

void DrawCheckBoxFrame(xDC* dc, xImage* strip, int frame, LONG x, LONG top, LONG bottom) {
  if (!dc || !strip) return;
  const int w = static_cast<int>(strip->GetWidth() / 12);
  const int h = static_cast<int>(strip->GetHeight());
  xGraphics g(dc);
  // The frame index becomes a source offset of whole frame widths. Vertically, a 16 px strip
  // between top 0 and bottom 40 lands at y = 12.
  g.DrawImage(strip, x, (top + bottom - h) / 2, frame * w, 0, w, h);
}

void DrawThreeSlices(xDC* dc, xImage* left, xImage* middle, xImage* right, const RECT& row) {
  if (!dc || !middle || !middle->IsVaild()) return;
  const int lw = left && left->IsVaild() ? static_cast<int>(left->GetWidth()) : 0;
  const int rw = right && right->IsVaild() ? static_cast<int>(right->GetWidth()) : 0;
  xGraphics g(dc);
  if (lw) g.DrawImage(left, row.left, row.top);
  if (rw) g.DrawImage(right, row.right - rw, row.top);
  // The middle fills only what the ends leave: a row from 0 to 200 with ends of 10 and 12 px gives
  // 10 to 188. Its height comes from the image, so row.bottom plays no part.
  const xRect dst(row.left + lw, row.top, row.right - rw, row.top + static_cast<LONG>(middle->GetHeight()));
  g.DrawImage(middle, dst, xRect(0, 0, middle->GetWidth(), middle->GetHeight()), XWrapModeTileFlipX);
}

void DrawThreeSliceBackground(xDC* dc, const SuperListItemStyleTable* table, UINT state, const RECT& row) {
  if (!dc || !table) return;
  const ItemStateImageRecord& record = table->StateRecordFor(state);
  DrawThreeSlices(dc, HeldImage(record.m_left), HeldImage(record.m_main), HeldImage(record.m_right), row);
}

void DrawNotifyIconList(xDC* dc, NotifyIconList& icons, bool small, RECT* rect, bool fromRight) {
  if (!dc || !rect) return;
  xGraphics g(dc);
  bool drewOne = false;
  // An icon whose image cannot be used is skipped without taking space, and its m_rcDraw keeps the
  // earlier value. The list is taken by non-const reference because each drawn icon records its
  // rectangle here.
  for (ContactNtyIconInfo& icon : icons) {
    xImage* image = GetSkinImage(small ? icon.m_smallIcon : icon.m_bigIcon, TRUE);
    if (!image || !image->IsVaild()) continue;
    const LONG w = static_cast<LONG>(image->GetWidth());
    const LONG h = static_cast<LONG>(image->GetHeight());
    const LONG y = rect->top + (rect->bottom - rect->top - h) / 2;
    LONG x;
    if (fromRight) {
      // Each icon leaves 3 px on its right, plus 2 more once one has been drawn. With rect->right
      // at 200 and 16 px icons, the first sits at x = 181 and the second at 160.
      x = rect->right - (drewOne ? 2 : 0) - w - 3;
      // The fit test comes before the edge is moved, so when the loop stops, rect still describes
      // the space that is really free. The left-to-right branch keeps the same order.
      if (x <= rect->left) break;
      rect->right = x;
    } else {
      x = rect->left;
      if (x + w + 2 >= rect->right) break;
      rect->left = x + w + 2;
    }
    g.DrawImage(image, x, y);
    icon.m_rcDraw = RECT{x, y, x + w, y + h};
    drewOne = true;
  }
}

void SendIconBusMessage(LPCWSTR name, BSTR contact, int icon) {
  try {
    IMsgBus* raw = nullptr;
    if (FAILED(CoreGetMsgBus(CorePtr(), &raw)) || !raw) return;
    IMsgBusPtr bus;
    // Attach takes over the reference that came with raw instead of adding one, so the smart
    // pointer's release is the only one needed.
    bus.Attach(raw);
    IXParamPtr bag = NewXParamPtr();
    ThrowIfFailed(bag->SetString(L"bszContactID", contact ? contact : L""));
    VARIANT v;
    VariantInit(&v);
    // The value under "bszIconName" is an integer despite its key, so the VARIANT is built by hand
    // to carry exactly VT_INT.
    v.vt = VT_INT;
    v.intVal = icon;
    ThrowIfFailed(bag->SetValue(L"bszIconName", v));
    SendBusMsgEx(bus, name, bag, nullptr, 1);
  } catch (const _com_error&) {
    // A bus that is missing or refuses the message is not the row's failure.
  }
}

// The gap between the row's absolute and own rectangles is the offset of its ancestors, and it is
// applied to the part. With own top 40, absolute top 140 and a vertical scroll of 30, a part at y
// = 45 moves to 145 and then 115. The item must not be null; a null list merely skips the scroll
// step.
RECT RowRectToClient(IUIComponent* list, ISuperListItem* item, const RECT& rowSpace) {
  RECT own{0, 0, 0, 0};
  item->GetRect(&own);
  // Starting from own means the offset is zero if GetAbsoluteRect leaves the rectangle untouched.
  RECT abs = own;
  item->GetAbsoluteRect(&abs);
  RECT r = rowSpace;
  OffsetRect(&r, abs.left - own.left, abs.top - own.top);
  if (HWND hwnd = list ? list->GetHWND() : nullptr) {
    OffsetRect(&r, -GetScrollPos(hwnd, SB_HORZ), -GetScrollPos(hwnd, SB_VERT));
  }
  return r;
}

bool SendPartNotification(IUIComponent* list, LPCWSTR name, ISuperListItem* item, const RECT& rowSpace,
                          PartTop top) {
  if (!list || !item) return false;
  IUIComponent* parent = nullptr;
  if (FAILED(list->GetParentComponent(&parent)) || !parent) return false;
  // The parent is fetched only to learn that one exists, so its reference is dropped at once and
  // the pointer is not used again.
  parent->Release();
  RECT r = rowSpace;
  if (top == PartTop::RowTop) {
    RECT own{0, 0, 0, 0};
    item->GetRect(&own);
    // The height is kept: a part at 112..128 in a row whose top is 100 becomes 100..116.
    OffsetRect(&r, 0, own.top - r.top);
  }
  // The payload lives on this stack frame, so a receiver may use the pointer only while the send
  // is running.
  ListItemNotifyPayload payload{item, RowRectToClient(list, item, r)};
  if (HWND hwnd = list->GetHWND()) {
    POINT tl{payload.rect.left, payload.rect.top};
    POINT br{payload.rect.right, payload.rect.bottom};
    // Without a window, or when this conversion fails, the rectangle goes out as RowRectToClient
    // returned it.
    if (ClientToScreen(hwnd, &tl)) {
      ClientToScreen(hwnd, &br);
      payload.rect = RECT{tl.x, tl.y, br.x, br.y};
    }
  }
  SendListNotification(list, name, &payload);
  return true;
}

void RequestRepaint(IUIComponent* list) {
  if (!list) return;
  IXParamPtr bag = NewXParamPtr();
  ThrowIfFailed(SetXParamErase(bag, -1));
  list->Execute(kCmdRepaint, bag);
}

void RequestRepaintRect(IUIComponent* list, const RECT& rect) {
  if (!list) return;
  IXParamPtr bag = NewXParamPtr();
  ThrowIfFailed(SetXParamErase(bag, -1));
  ThrowIfFailed(SetXParamLeft(bag, rect.left));
  ThrowIfFailed(SetXParamTop(bag, rect.top));
  ThrowIfFailed(SetXParamWidth(bag, rect.right - rect.left));
  ThrowIfFailed(SetXParamHeight(bag, rect.bottom - rect.top));
  list->Execute(kCmdRepaintRect, bag);
}

void SetHandCursor() { SetCursor(LoadCursorW(nullptr, IDC_HAND)); }

CString LocalizedText(LPCWSTR key) {
  try {
    return GetLocalizedString(GetStringTable(L""), key);
  } catch (const _com_error&) {
    return CString();
  }
}

// A match needs the address of an element inside these very lists; a copy of a record is not
// found. On S_OK the caller owns the BSTR and must free it.
HRESULT GetNotifyIconTip(const _SuperListItemExtData& data, const void* record, BSTR* out) {
  if (!out) return E_QZ_INVALIDARG;
  for (const NotifyIconList* icons : {&data.m_notifyIcons1, &data.m_notifyIcons2, &data.m_notifyIcons3}) {
    for (const ContactNtyIconInfo& icon : *icons) {
      if (&icon == record) {
        *out = SysAllocString(icon.m_iconTip);
        return S_OK;
      }
    }
  }
  // As an HRESULT, 1 counts as success, so callers must compare with S_OK, as ShowContactToolTip
  // does, and not use SUCCEEDED. *out is left untouched.
  return 1;
}

namespace {

// Writes the drop record {lCount, filelist, llListView, llItem} into a new
// core bag.
IXParamPtr MakeFileDropBag(ISuperListItem* item, IUIComponent* list, const std::wstring& path) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNode* rawRoot = nullptr;
  ThrowIfFailed(bag->GetRoot(&rawRoot));
  XParamNodePtr root;
  root.Attach(rawRoot);
  XParamNodeWriter count(L"lCount", root);
  ThrowIfFailed(count.SetLong(1));
  // Each further field is reached as a sibling of the previous one, so the nodes form a chain and
  // a new field has to be hooked onto its neighbour.
  XParamNodeWriter files = count.GetSibling(L"filelist");
  ThrowIfFailed(files.GetChild(L"item").SetString(path.c_str()));
  XParamNodeWriter listView = files.GetSibling(L"llListView");
  // The list and the row travel as plain 64-bit numbers. No reference is taken, so the bag does
  // not keep either object alive.
  const LONGLONG listValue = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(list));
  ThrowIfFailed(ArchiveNodeInt64(listView, &listValue));
  XParamNodeWriter itemNode = listView.GetSibling(L"llItem");
  const LONGLONG itemValue = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(item));
  ThrowIfFailed(ArchiveNodeInt64(itemNode, &itemValue));
  return bag;
}

}  // namespace

// The effect is both input and output: an incoming DROPEFFECT_NONE ends the call with S_OK, and
// otherwise it is reset so that the failure exits report no drop. Several files still set
// DROPEFFECT_LINK but return S_FALSE and send nothing.
HRESULT DropFilesOnItem(ISuperListItem* item, IUIComponent* list, IDataObject* data, DWORD* effect) {
  if (!data || !effect) return E_INVALIDARG;
  if (*effect == DROPEFFECT_NONE) return S_OK;
  *effect = DROPEFFECT_NONE;
  FORMATETC format{CF_HDROP, nullptr, 0, 0, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return E_UNEXPECTED;
  // From here on every exit frees the medium, including the one for an unexpected storage type.
  // The guard comes after the GetData check because only a successful call fills the medium.
  struct Release {
    STGMEDIUM* m;
    ~Release() { ReleaseStgMedium(m); }
  } release{&medium};
  if (medium.tymed != TYMED_HGLOBAL) return E_UNEXPECTED;
  *effect = DROPEFFECT_LINK;
  HDROP drop = static_cast<HDROP>(medium.hGlobal);
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return S_FALSE;
  // With no buffer the call returns the length without the terminator, hence the extra character.
  // An 8-character path gets a 9-character buffer, and the resize to the copied count then trims
  // the terminator.
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
  try {
    IXParamPtr bag = MakeFileDropBag(item, list, path);
    SendBusMsgEx(GetMsgBus(L""), kBusFileDrop, bag, nullptr, 1);
  } catch (const _com_error&) {
    // The drop is answered whether or not a bus takes it.
  }
  return S_OK;
}

// Runs opposite to RowRectToClient by adding the scroll positions back, then measures from the
// row's own top-left corner. A client y of 115 with a scroll of 30 and an absolute top of 140
// gives 5.
POINT CursorInRow(IUIComponent* list, ISuperListItem* item) {
  POINT pt{0, 0};
  GetCursorPos(&pt);
  if (HWND hwnd = list ? list->GetHWND() : nullptr) {
    ScreenToClient(hwnd, &pt);
    pt.x += GetScrollPos(hwnd, SB_HORZ);
    pt.y += GetScrollPos(hwnd, SB_VERT);
  }
  RECT abs{0, 0, 0, 0};
  item->GetAbsoluteRect(&abs);
  return POINT{pt.x - abs.left, pt.y - abs.top};
}

namespace {
// A template because the two signature types hold separate pair lists. The pairs ("A", "1"), ("",
// "2"), ("B", "") give "A 1" and "B" on two lines: a pair without a first text is dropped along
// with its second, and the break is written before a line, so none trails.
template <class Pairs>
CString TipTextOfPairs(const Pairs& pairs) {
  CString text;
  for (const CStringPair& pair : pairs) {
    if (pair.first.IsEmpty()) continue;
    if (!text.IsEmpty()) text += L"\n";
    text += pair.first;
    if (!pair.second.IsEmpty()) {
      text += L" ";
      text += pair.second;
    }
  }
  return text;
}
}  // namespace

CString RichSignatureTipText(const RichSigntureInfo& info) { return TipTextOfPairs(info.listPairs); }
CString RichSignatureTipText(const RowRichSignature& info) { return TipTextOfPairs(info.listPairs); }

HRESULT ShowTipText(IUIObject* tooltip, HWND hwnd, LPCWSTR text, TOOLINFOW* info, LONG delay) {
  CComPtr<IToolTips> tips;
  if (FAILED(tooltip->QueryInterface(__uuidof(IToolTips), reinterpret_cast<void**>(&tips))) || !tips) return E_FAIL;
  return tips->ShowToolTip(hwnd, text, info, delay);
}

// The tooltip must not be null; ShowContactToolTip tests it before calling, while DismissTip does
// its own test.
HRESULT ClearTip(IUIObject* tooltip) {
  CComPtr<IToolTips> tips;
  if (FAILED(tooltip->QueryInterface(__uuidof(IToolTips), reinterpret_cast<void**>(&tips))) || !tips) return E_FAIL;
  return tips->ClearToolTip();
}

HRESULT SelectEditText(IUIComponent* editor, LONG start, LONG end) {
  if (!editor) return E_POINTER;
  IXParamPtr select = NewXParamPtr();
  ThrowIfFailed(select->SetValue(L"StartChar", _variant_t(start)));
  ThrowIfFailed(select->SetValue(L"EndChar", _variant_t(end)));
  return editor->Execute(kCmdSelectText, select);
}

HRESULT DismissTip(IUIObject* tooltip) {
  if (!tooltip) return E_FAIL;
  CComPtr<IToolTips> tips;
  if (FAILED(tooltip->QueryInterface(__uuidof(IToolTips), reinterpret_cast<void**>(&tips))) || !tips) return E_FAIL;
  tips->OnDragStart(TRUE);
  return tips->ClearToolTip();
}

RowBag::RowBag(ISuperListItem* item) {
  IXParam* bag = nullptr;
  // Attach adopts the reference GetXParam handed out, whereas the constructor taking a bag adds a
  // new one. On failure m_bag stays null and the getters return their neutral values.
  if (item && SUCCEEDED(item->GetXParam(&bag)) && bag) m_bag.Attach(bag);
}

// Works on a local copy and writes *out only on success. Empty and null variants count as a
// missing key, so the getters' fallbacks apply to them too.
bool RowBag::Read(LPCWSTR key, VARTYPE type, _variant_t* out) const {
  if (!m_bag) return false;
  _variant_t value;
  if (FAILED(m_bag->GetValue(key, &value)) || value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  if (value.vt != type && FAILED(VariantChangeType(&value, &value, 0, type))) return false;
  *out = value;
  return true;
}

bool RowBag::Flag(LPCWSTR key) const {
  _variant_t value;
  // A stored boolean true converts to -1 as a VT_I4 and passes, but a stored integer 1 does not.
  // Flag16 accepts both, so the two are not interchangeable.
  return Read(key, VT_I4, &value) && value.lVal == VARIANT_TRUE;
}

bool RowBag::Flag16(LPCWSTR key) const {
  _variant_t value;
  return Read(key, VT_I4, &value) && value.lVal != 0;
}

int RowBag::Int(LPCWSTR key, int fallback) const {
  _variant_t value;
  return Read(key, VT_I4, &value) ? static_cast<int>(value.lVal) : fallback;
}

CString RowBag::Text(LPCWSTR key, LPCWSTR fallback) const {
  _variant_t value;
  if (!Read(key, VT_BSTR, &value)) return CString(fallback ? fallback : L"");
  // A key that is present with a null string gives "", not the fallback.
  return CString(value.bstrVal ? value.bstrVal : L"");
}

HRESULT PlaceRenameEditor(ISuperListItem* item, IUIComponent* list, IUIComponent* editor, RECT r,
                          const RenameLook& look) {
  if (!item || !list || !editor) return E_QZ_INVALIDARG;
  try {
    // Only the width decides. A zero-width rectangle makes the list fill in the position, which is
    // read back from the same bag that carried the item pointer.
    if (r.right == r.left) {
      IXParamPtr bag = NewXParamPtr();
      ThrowIfFailed(bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(item))));
      list->Execute(SLV_CMD_GET_ITEM_RECT, bag);
      r.left = GetXParamLeft(bag);
      r.top = GetXParamTop(bag);
      r.right = r.left + GetXParamWidth(bag);
      r.bottom = r.top + GetXParamHeight(bag);
    } else {
      qz::items::AbsoluteRect(item, &r);
      if (HWND hwnd = list->GetHWND()) {
        OffsetRect(&r, -GetScrollPos(hwnd, SB_HORZ), -GetScrollPos(hwnd, SB_VERT));
      }
    }
    RECT placed = r;
    if (look.captionLine) {
      // For a rectangle from 100 to 140 the line runs from 112 to 128.
      placed.top = (r.top + r.bottom - 16) / 2;
      placed.bottom = placed.top + 16;
      placed.right -= 5;
    }
    if (IUIProperty* property = editor->UIProperty()) {
      property->SetProperty(L"Left", _variant_t(placed.left));
      property->SetProperty(L"Top", _variant_t(placed.top));
      property->SetProperty(L"Width", _variant_t(placed.right - placed.left));
      property->SetProperty(L"Height", _variant_t(placed.bottom - placed.top));
    }
    if (look.captionLine) {
      if (look.font) {
        // WM_SETFONT does not hand the font over to the control, so the caller must keep it alive
        // while the editor uses it.
        if (HWND hwnd = editor->GetHWND()) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(look.font), TRUE);
      }
      if (IUIProperty* property = editor->UIProperty()) {
        property->SetProperty(L"Caption", _variant_t(look.caption ? look.caption : L""));
      }
      // Follows the caption so that the selection covers the new text; 0 to -1 stands for all of
      // it.
      SelectEditText(editor, 0, -1);
    }
    // Shown last, so the editor appears already placed and filled.
    if (IUIProperty* property = editor->UIProperty()) property->SetProperty(L"Visible", _variant_t(1L));
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

void DrawCircularPortrait(xDC* dc, xImage* portrait, const RECT& box, const RECT& texture) {
  // The zero-size tests also protect the scale factors below, which divide by the portrait's width
  // and height.
  if (!dc || !portrait || !portrait->IsVaild() || portrait->GetWidth() == 0 || portrait->GetHeight() == 0) return;
  xGraphics g(dc);
  g.SetSmoothLevel(3);
  // The usual case, the picture stretched over the circle's box, is filled
  // once per picture and size and copied from then on.
  if (EqualRect(&box, &texture)) {
    g.FillEllipseImage(portrait, xRect(box));
    return;
  }
  // Here the picture's rectangle differs from the circle's box, so the brush is positioned by
  // hand. A 40 px wide portrait with an 80 px wide texture rectangle is scaled by 2, and the
  // ellipse shows only the part inside box.
  xBrushTexture brush(portrait);
  brush.Translate(static_cast<float>(texture.left), static_cast<float>(texture.top));
  brush.Scale(static_cast<float>(texture.right - texture.left) / static_cast<float>(portrait->GetWidth()),
              static_cast<float>(texture.bottom - texture.top) / static_cast<float>(portrait->GetHeight()));
  g.FillEllipse(brush, xRect(box));
}

}  // namespace qz::rows
