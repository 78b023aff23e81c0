// Steps the contact rows share (the one-line tree row, the big row and the
// group header): text and image drawing on an xDC, the notify-icon strip,
// the part notifications to the list's parent, repaint requests, the bus
// messages and the file drop. Rectangles named "row space" are in the
// coordinates of the row's own stored rectangle (its parent's space).
#pragma once

#include "draw/XDC.h"
#include "draw/XFont.h"
#include "listview/SuperListItem.h"
#include "listview/SuperListItemExtData.h"
#include "win/BStr.h"
#include "win/ComPtr.h"

namespace qz::rows {

// DrawText flags the rows use.
constexpr UINT kMeasureNoPrefix = 0x800;          // DT_NOPREFIX
constexpr UINT kMeasureLine = 0x824;              // single line, centred, no prefix
constexpr UINT kDrawLine = 0x40824;               // the same with word ellipsis
constexpr COLORREF kGrayTextColor = 0x9D9D9D;

// Framework commands that repaint a component (whole, or one rectangle),
// and the one that selects an editor's text.
constexpr LONG kCmdRepaint = 255;
constexpr LONG kCmdRepaintRect = 256;
constexpr LONG kCmdSelectText = 155;

// List properties that turn check boxes on and name their 12-frame strip.
constexpr LONG kPropShowCheckBox = 88;
constexpr LONG kPropCheckBoxImage = 85;

// The operation icon's id in the first notify-icon list.
constexpr int kOperationIconName = 4;

// Bus messages of the rows.
inline constexpr const wchar_t kBusIconClicked[] = L"ims.ui.icon.clicked";
inline constexpr const wchar_t kBusIconHover[] = L"ims.ui.icon.hover";
inline constexpr const wchar_t kBusFileDrop[] = L"ims.ui.filedroponcontactlistitem";

// 16 px per tree level beyond the first.
int TreeIndent(ISuperListItem* item);

// The width `text` takes in `font` measured with DrawText `flags` (0 for an
// empty text or a missing font).
LONG MeasureText(xDC* dc, LPCWSTR text, xFont* font, UINT flags);
// Draws `text` into `rect` with DrawText `flags` in `color`.
void DrawText(xDC* dc, LPCWSTR text, xFont* font, const RECT& rect, UINT flags, COLORREF color);

// GDI twins: the width `text` takes in `font` (DT_CALCRECT with `flags`;
// 0 for an empty text), and `text` drawn into `rect` with a transparent
// background in `color` (the DC's font and colours restored afterwards).
LONG MeasureTextGDI(HDC dc, LPCWSTR text, HFONT font, UINT flags);
void DrawTextGDI(HDC dc, LPCWSTR text, HFONT font, const RECT& rect, UINT flags, COLORREF color);

// The check-box strip of `list` when the list shows check boxes; null
// otherwise. The frame width is the strip's width / 12.
xImage* CheckBoxStrip(IUIComponent* list);
// The frame of the strip for a row's state flags and check state.
int CheckBoxFrame(UINT state, int checkState);
// Draws frame `frame` of `strip` at (x, vertically centred in top..bottom).
void DrawCheckBoxFrame(xDC* dc, xImage* strip, int frame, LONG x, LONG top, LONG bottom);

// Three slices across `row`: `left` at its own size at the top-left,
// `right` at (right - its width, top), and `middle` between them at the
// top, as high as its image, tiled over its full source. A missing end
// counts as width 0; nothing is drawn without a middle.
void DrawThreeSlices(xDC* dc, xImage* left, xImage* middle, xImage* right, const RECT& row);
// The three-slice state background of the style table for `state`, across
// `row`; nothing without a table or a main image.
void DrawThreeSliceBackground(xDC* dc, const SuperListItemStyleTable* table, UINT state, const RECT& row);

// Draws the notify icons of `icons` inside `rect` (small or big images):
// left to right from rect->left, or right to left from rect->right; an icon
// that does not fit stops the strip (it and later ones keep their old
// rectangles). Moves the used edge past what was drawn.
void DrawNotifyIconList(xDC* dc, NotifyIconList& icons, bool small, RECT* rect, bool fromRight);

// Sends bus message `name` with {"bszContactID" = contact, "bszIconName" =
// icon (VT_INT)} on the core's default bus; nothing without a bus.
void SendIconBusMessage(LPCWSTR name, BSTR contact, int icon);

// A row-space rectangle of `item` in the list window's client
// coordinates (the scroll positions subtracted).
RECT RowRectToClient(IUIComponent* list, ISuperListItem* item, const RECT& rowSpace);
// Where a part notification's rectangle stands: as given, or moved down
// or up so that its top is the row's top.
enum class PartTop { AsGiven, RowTop };
// Sends the row notification `name` ({item, rect on screen}) to the list's
// parent; `rowSpace` is the part's rectangle in row space. False when the
// list has no parent (nothing sent).
bool SendPartNotification(IUIComponent* list, LPCWSTR name, ISuperListItem* item, const RECT& rowSpace,
                          PartTop top = PartTop::AsGiven);

// Asks the list to repaint (command 255 with "Erase" = -1).
void RequestRepaint(IUIComponent* list);
// Asks the list to repaint `rect` (client coordinates; command 256 with
// "Erase" = -1, "Left", "Top", "Width", "Height").
void RequestRepaintRect(IUIComponent* list, const RECT& rect);
// Shows the hand cursor.
void SetHandCursor();
// The text of `key` in the default string table; "" when there is none.
CString LocalizedText(LPCWSTR key);

// The tip text of the notify-icon record `record` (looked up by address in
// the three lists, never dereferenced first): S_OK and a new BSTR; 1 when
// it is none of them.
HRESULT GetNotifyIconTip(const _SuperListItemExtData& data, const void* record, BSTR* out);

// The shared file drop on a row: exactly one file is sent on the bus with
// the row and the list; effect DROPEFFECT_LINK for any list of files.
HRESULT DropFilesOnItem(ISuperListItem* item, IUIComponent* list, IDataObject* data, DWORD* effect);

// Shows the rich tooltip of a contact row: the notify icon's tip for a
// record `tipId`, the status icon's tip when `overStatusIcon(point)` holds
// for the cursor (row coordinates), else the rich signature's text pairs.
template <class OverStatusIcon>
HRESULT ShowContactToolTip(ISuperListItem* item, const _SuperListItemExtData& data, IUIComponent* list,
                           LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info, LONG delay,
                           OverStatusIcon overStatusIcon);
// The point under the cursor in `item`'s row coordinates.
POINT CursorInRow(IUIComponent* list, ISuperListItem* item);
// The rich signature's tooltip text: one line per pair with a first text
// ("first" or "first second"); empty when none.
CString RichSignatureTipText(const RichSigntureInfo& info);
CString RichSignatureTipText(const RowRichSignature& info);
// Hands `text` to the tooltip component; E_FAIL when it is no tooltip.
HRESULT ShowTipText(IUIObject* tooltip, HWND hwnd, LPCWSTR text, TOOLINFOW* info, LONG delay);
// Hides the tooltip component's tip; E_FAIL when it is no tooltip.
HRESULT ClearTip(IUIObject* tooltip);
// Sends the tooltip away as a drag does (its drag start with TRUE, then
// the hide); E_FAIL when it is no tooltip (a destroyed one answers so).
HRESULT DismissTip(IUIObject* tooltip);

// A row's property bag, read without throwing: a missing bag or key gives
// the neutral value, a value of another type is converted when it can be
// and ignored when not. Holds its own reference to the bag.
class RowBag {
 public:
  explicit RowBag(ISuperListItem* item);
  explicit RowBag(IXParam* bag) : m_bag(bag) {}
  bool Exists() const { return m_bag != nullptr; }
  IXParam* Get() const { return m_bag; }
  // Set only when the value equals VARIANT_TRUE (-1).
  bool Flag(LPCWSTR key) const;
  // A 16-bit boolean: set for any non-zero value.
  bool Flag16(LPCWSTR key) const;
  int Int(LPCWSTR key, int fallback = 0) const;
  CString Text(LPCWSTR key, LPCWSTR fallback = L"") const;

 private:
  bool Read(LPCWSTR key, VARTYPE type, _variant_t* out) const;
  CComPtr<IXParam> m_bag;
};

// How the rename editor sits over its rectangle. The plain look covers
// the rectangle exactly; the caption line is 16 px high, vertically
// centred, 5 px short of the right edge, shows `caption` in `font` (when
// given) with all of it selected.
struct RenameLook {
  bool captionLine = false;
  HFONT font = nullptr;
  LPCWSTR caption = nullptr;
};

// Places the rename editor over `rect` (row space of `item`, made absolute
// by its ancestors and scrolled), or, when `rect` is empty, over the place
// the list answers command 714 with; then shows it.
HRESULT PlaceRenameEditor(ISuperListItem* item, IUIComponent* list, IUIComponent* editor, RECT rect,
                          const RenameLook& look);
// Selects characters start..end of an editor (command 155 with "StartChar"
// and "EndChar", VT_I4); the command's result, 0x80004003 for a null
// editor.
HRESULT SelectEditText(IUIComponent* editor, LONG start, LONG end);

// Fills the ellipse in `box` with `portrait`, its texture moved to
// `texture`'s corner and scaled to `texture`'s size, smoothed.
void DrawCircularPortrait(xDC* dc, xImage* portrait, const RECT& box, const RECT& texture);

template <class OverStatusIcon>
HRESULT ShowContactToolTip(ISuperListItem* item, const _SuperListItemExtData& data, IUIComponent* list,
                           LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info, LONG delay,
                           OverStatusIcon overStatusIcon) {
  if (!tooltip) return E_FAIL;
  ClearTip(tooltip);
  CComBSTR tip;
  if (GetNotifyIconTip(data, reinterpret_cast<const void*>(tipId), &tip) == S_OK) {
    return ShowTipText(tooltip, hwnd, tip.m_str ? tip.m_str : L"", info, delay);
  }
  const POINT pt = CursorInRow(list, item);
  if (overStatusIcon(pt)) {
    if (!data.m_nameImageTip.IsEmpty()) ShowTipText(tooltip, hwnd, data.m_nameImageTip, info, delay);
    return S_OK;
  }
  const CString text = RichSignatureTipText(data.m_richSignature);
  if (!text.IsEmpty()) ShowTipText(tooltip, hwnd, text, info, delay);
  return S_OK;
}

}  // namespace qz::rows
