/*
 * Keeps a grid of image copies and turns host commands, mouse input and timer ticks into cell
 * state, drawing and messages to an owner window. Commands come as parameter bags through
 * ProcessExecuteCommand to RunCommand; window messages come through DispatchEvent to the mouse
 * handlers. A zero-based cell index, counted row by row, ties together the image vector, the
 * selection, the marks and the tooltips. Hover looks and flash frames are drawn straight on the
 * window and are not remembered for painting, while UIDrawClient rebuilds images, marks and
 * selection from stored state. Setting the grid empties the board, so it has to come before the
 * images.
 */
#include "chattools/ImageBoard.h"

#include <algorithm>
#include <cstdint>

#include "chattools/BagCommand.h"
#include "chattools/WindowStyleTextProps.h"
#include "frame/LogChannels.h"
#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/DrawHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "win/CommCtrl.h"
#include "win/ShellDrop.h"

static CRuntimeUIComponentImpl<CImageBoard> s_registerImageBoard;

namespace {

constexpr UINT kFlashPeriod = 300;

// A bag integer read as 32 bits; 0 when missing or not a number.
LONG BagInt(IXParam* bag, LPCWSTR name, LONG def = 0) {
  _variant_t v;
  // The caller's default comes back for a null bag, a missing entry and an empty value; command
  // 1182 relies on this to read absent switches as 1.
  if (!bag || bag->GetValue(name, &v) != S_OK || v.vt == VT_EMPTY) return def;
  VARIANT t;
  VariantInit(&t);
  if (SUCCEEDED(VariantChangeType(&t, &v, 0, VT_I4))) return t.lVal;
  // Unsigned values above 0x7FFFFFFF ("Index" -1 as 0xFFFFFFFF).
  if (SUCCEEDED(VariantChangeType(&t, &v, 0, VT_UI4))) return static_cast<LONG>(t.ulVal);
  return def;
}

// A bag entry holding an address, read at full width.
const void* BagPointer(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!bag || bag->GetValue(name, &v) != S_OK || v.vt == VT_EMPTY) return nullptr;
  VARIANT t;
  VariantInit(&t);
  // A negative signed value does not convert to VT_UI8, so the signed conversion below picks it up
  // and keeps its bits.
  if (SUCCEEDED(VariantChangeType(&t, &v, 0, VT_UI8)))
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(t.ullVal));
  if (SUCCEEDED(VariantChangeType(&t, &v, 0, VT_I8)))
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(t.llVal));
  return nullptr;
}

std::wstring BagText(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  // Only a real string counts: a number stored under this name gives empty text, not its digits.
  if (!bag || bag->GetValue(name, &v) != S_OK || v.vt != VT_BSTR || !v.bstrVal) return std::wstring();
  return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
}

std::wstring Trimmed(const std::wstring& s) {
  const auto isSpace = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; };
  // The kept part is the half-open range from b to e; for blank text b meets e and the result is
  // empty.
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// How many cells the grid has.
int64_t Capacity(const CImageBoard::Grid& g) {
  // Widened before multiplying: 100000 rows by 100000 columns is 10000000000, too large for a
  // LONG. Negative counts are taken as 0.
  return static_cast<int64_t>(std::max<LONG>(0, g.rows)) * std::max<LONG>(0, g.columns);
}

// Carries "no cell" through an unsigned entry: -1 is sent as 4294967295, and BagInt turns that
// back into -1.
_variant_t Unsigned(LONG value) {
  _variant_t v;
  v.vt = VT_UI4;
  v.ulVal = static_cast<ULONG>(value);
  return v;
}

void FrameRectXDC(xGraphics& g, const RECT& r, ARGB color) {
  // The right and bottom edges are exclusive, so the one-pixel strips all lie inside the
  // rectangle.
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  xBrushSolid brush(color);
  g.FillRectangle(brush, xRect(r.left, r.top, r.right, r.top + 1));
  g.FillRectangle(brush, xRect(r.left, r.bottom - 1, r.right, r.bottom));
  g.FillRectangle(brush, xRect(r.left, r.top, r.left + 1, r.bottom));
  g.FillRectangle(brush, xRect(r.right - 1, r.top, r.right, r.bottom));
}

// The flash ticks of every board in the process.
unsigned s_flashCounter = 0;
// Boards with a running flash timer, so that a late tick never reaches a
// board that is gone.
std::set<const CImageBoard*>& FlashingBoards() {
  // Holds addresses for lookup alone; a timer callback can test a stale address here without
  // following it.
  static std::set<const CImageBoard*> boards;
  return boards;
}

}  // namespace

CImageBoard::CImageBoard() = default;

CImageBoard::~CImageBoard() {
  // Has no effect for a board that is not flashing, and covers one destroyed without StopFlash.
  FlashingBoards().erase(this);
}

// ---- properties ---------------------------------------------------------------------

void CImageBoard::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {623, L"WindowStyle", UIPropGetOf(&CImageBoard::GetWindowStyleText),
       UIPropSetOf(&CImageBoard::SetWindowStyleText), 0},
      {622, L"WindowExStyle", UIPropGetOf(&CImageBoard::GetWindowExStyleText),
       UIPropSetOf(&CImageBoard::SetWindowExStyleText), 0},
  };
  map.AddArray(items);
}

LONG CImageBoard::GetWindowStyleText(VARIANT* v) { return GetWindowStyleValue(*this, v); }
LONG CImageBoard::SetWindowStyleText(VARIANT v) { return SetWindowStyleFromText(*this, v); }
LONG CImageBoard::GetWindowExStyleText(VARIANT* v) { return GetWindowExStyleValue(*this, v); }
LONG CImageBoard::SetWindowExStyleText(VARIANT v) { return SetWindowExStyleFromText(*this, v); }

// ---- geometry -----------------------------------------------------------------------

RECT CImageBoard::OuterRect(LONG k) const {
  // Also keeps the division and remainder below from dividing by zero.
  if (m_grid.columns <= 0 || k < 0) return RECT{0, 0, 0, 0};
  const LONG r = k / m_grid.columns, c = k % m_grid.columns;
  const LONG pitchX = m_grid.width + 2 * m_grid.marginX;
  const LONG pitchY = m_grid.height + 2 * m_grid.marginY;
  // With the default grid the pitch is 30 + 2 * 1 = 32, so cell 11 is row 1, column 1 and spans 33
  // to 63 both ways. Margins lie outside this rectangle.
  return RECT{c * pitchX + m_grid.marginX, r * pitchY + m_grid.marginY, (c + 1) * pitchX - m_grid.marginX,
              (r + 1) * pitchY - m_grid.marginY};
}

RECT CImageBoard::ImageRect(LONG k) const {
  // Padding comes off each side: default cell 11 shrinks from 33..63 to 36..60, leaving 24 by 24
  // pixels for the image.
  RECT r = OuterRect(k);
  ::InflateRect(&r, -m_grid.paddingX, -m_grid.paddingY);
  return r;
}

// Works on whole pitches, so a point in a cell's margin still hits that cell. A cell inside the
// grid that holds no image counts as no hit, which lets callers use a non-negative result as an
// index into m_images.
LONG CImageBoard::HitTest(POINT pt) const {
  const LONG pitchX = m_grid.width + 2 * m_grid.marginX;
  const LONG pitchY = m_grid.height + 2 * m_grid.marginY;
  if (pitchX <= 0 || pitchY <= 0 || m_grid.columns <= 0 || m_grid.rows <= 0) return -1;
  // The unsigned cast sends negative coordinates, which occur while the mouse is captured, far
  // past the last column: -5 becomes 4294967291, and divided by 32 that is 134217727. One
  // upper-bound test then covers both sides.
  const uint32_t c = static_cast<uint32_t>(pt.x) / static_cast<uint32_t>(pitchX);
  const uint32_t r = static_cast<uint32_t>(pt.y) / static_cast<uint32_t>(pitchY);
  if (c >= static_cast<uint32_t>(m_grid.columns) || r >= static_cast<uint32_t>(m_grid.rows)) return -1;
  const uint64_t k = static_cast<uint64_t>(r) * static_cast<uint32_t>(m_grid.columns) + c;
  if (k >= m_images.size()) return -1;
  return static_cast<LONG>(k);
}

// ---- creation -----------------------------------------------------------------------

HRESULT CImageBoard::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                             LPVOID param) {
  // Text styles replace the caller's bits entirely, so WS_CHILD has to be put back when there is a
  // parent.
  if (IsStyleSet()) style = IWindowStyleProp::GetStyle() | (parent ? WS_CHILD : 0);
  if (IsExStyleSet()) exStyle = IWindowStyleProp::GetExStyle();
  return CWTLWindowComponentImpl<CImageBoard>::_Create(parent, rect, name, style, exStyle, id, param);
}

LRESULT CImageBoard::OnCreate(CREATESTRUCTW* cs) {
  (void)cs;
  DefaultOwner();
  // The tooltip window is owned by the board's window, so Windows destroys it along with the
  // board. TTS_NOPREFIX keeps ampersands in descriptions visible.
  m_tip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, L"Tool Tip", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 100, 100,
                            m_hWnd, nullptr, nullptr, nullptr);
  if (m_tip) ::SendMessageW(m_tip, TTM_SETTIPTEXTCOLOR, 0x808000, 0);
  ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

void CImageBoard::DefaultOwner() {
  // Fills in the parent only when no owner is set, so a window chosen by command 1181 stays.
  // Before the window exists this does nothing.
  if (!m_owner && m_hWnd) m_owner = ::GetParent(m_hWnd);
}

// ---- tooltips -----------------------------------------------------------------------

void CImageBoard::AddTool(LONG k, const std::wstring& text) {
  if (!m_tip) return;
  // A tool of this id left by an earlier grid goes first.
  RemoveTool(k);
  TOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.hwnd = m_hWnd;
  // Tool ids are the cell index plus one; RemoveTool and the loop in ClearAll depend on the same
  // offset.
  ti.uId = static_cast<UINT_PTR>(k) + 1;
  ti.rect = OuterRect(k);
  // The structure wants a writable buffer, and the copy lives until the synchronous send has
  // returned.
  std::wstring copy = text;
  ti.lpszText = copy.data();
  ::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CImageBoard::RemoveTool(LONG k) {
  if (!m_tip) return;
  TOOLINFOW ti{};
  // The window and the id are enough to name a tool, so rectangle and text stay zero.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.hwnd = m_hWnd;
  ti.uId = static_cast<UINT_PTR>(k) + 1;
  ::SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

// ---- commands -----------------------------------------------------------------------

BOOL CImageBoard::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  // Commands outside this range belong to the base class. Within it the command counts as
  // processed even when it fails; the failure travels in result.
  if (command < 1170 || command > 1182)
    return CWTLWindowComponentImpl<CImageBoard>::ProcessExecuteCommand(command, param, result);
  const HRESULT hr = RunBagCommand(param, [&](IXParam* bag) { return RunCommand(command, bag); });
  if (result) *result = hr;
  return TRUE;
}

HRESULT CImageBoard::AddImage(const xImage* image, IXParam* bag) {
  const int64_t capacity = Capacity(m_grid);
  // Both commands that add images pass through this check, so a grid with zero rows or columns
  // accepts none.
  if (static_cast<int64_t>(m_images.size()) >= capacity) return E_FAIL;
  if (!image || !image->IsVaild()) return E_FAIL;
  // The board stores its own clone, so the caller's image may go away after the call, as the local
  // one in command 1180 does.
  std::unique_ptr<xImage> copy(image->Clone());
  if (!copy) return E_FAIL;
  const LONG k = static_cast<LONG>(m_images.size());
  m_images.push_back(std::move(copy));
  // A tool is added even when the description is empty.
  AddTool(k, Trimmed(BagText(bag, L"Desc")));
  InvalidateCell(k, FALSE);
  return S_OK;
}

// Drops the state without sending deselection messages. The anchor, the hovered cell and the
// flashing cell are left for the caller to deal with.
void CImageBoard::ClearAll(bool removeTools) {
  m_selected.clear();
  m_marks.clear();
  m_images.clear();
  if (removeTools && m_tip) {
    // Read once, because each removal lowers the count. With tools 1 to 3, asking again on every
    // turn would stop after the second and leave tool 3.
    const LONG count = static_cast<LONG>(::SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0));
    for (LONG id = 1; id <= count; ++id) RemoveTool(id - 1);
  }
}

HRESULT CImageBoard::RunCommand(LONG command, IXParam* bag) {
  switch (command) {
    case 1170:
      return AddImage(static_cast<const xImage*>(BagPointer(bag, L"pImage")), bag);
    case 1171:
      ClearAll(true);
      if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return S_OK;
    case 1172: {
      // As unsigned, -1 becomes 4294967295 and falls to the range test, while a missing entry
      // means cell 0. The test is against the grid's capacity, so a cell may get its text before
      // its image. Text is not trimmed here.
      const ULONG index = static_cast<ULONG>(BagInt(bag, L"Index"));
      const int64_t capacity = Capacity(m_grid);
      if (static_cast<int64_t>(index) < capacity) AddTool(static_cast<LONG>(index), BagText(bag, L"Desc"));
      return S_OK;
    }
    case 1173:
      m_dragEnabled = BagInt(bag, L"Enable") != 0;
      return S_OK;
    case 1174:
      m_selectEnabled = BagInt(bag, L"Enable") != 0;
      return S_OK;
    case 1175: {
      // Every field is overwritten, so an entry left out becomes 0 and not the struct's default;
      // without "Rows", for example, the capacity is 0 and AddImage fails.
      Grid g;
      g.columns = BagInt(bag, L"Columns");
      g.rows = BagInt(bag, L"Rows");
      g.width = BagInt(bag, L"Width");
      g.height = BagInt(bag, L"Height");
      g.paddingX = BagInt(bag, L"PaddingX");
      g.paddingY = BagInt(bag, L"PaddingY");
      g.marginX = BagInt(bag, L"MarginX");
      g.marginY = BagInt(bag, L"MarginY");
      m_grid = g;
      ClearAll(false);
      // The old anchor would refer to an image that has just been dropped.
      m_anchor = -1;
      DefaultOwner();
      return S_OK;
    }
    case 1176:
      StartFlash(BagInt(bag, L"Index"));
      return S_OK;
    case 1177:
      StopFlash();
      return S_OK;
    case 1178: {
      const ULONG index = static_cast<ULONG>(BagInt(bag, L"Index"));
      if (index >= m_images.size()) return E_FAIL;
      // Adds to the selection without clearing it, and works even with selection switched off,
      // since that switch is read only by the mouse handlers.
      Select(static_cast<LONG>(index));
      m_anchor = static_cast<LONG>(index);
      return S_OK;
    }
    case 1179: {
      const ULONG index = static_cast<ULONG>(BagInt(bag, L"Index"));
      if (index >= m_images.size()) return E_FAIL;
      const COLORREF color = static_cast<COLORREF>(BagInt(bag, L"Color"));
      // Stored as well as drawn, so the next paint shows the mark again. It lasts until a button
      // press, a hover over the cell, the mouse leaving or a clear.
      m_marks[static_cast<LONG>(index)] = color;
      DrawFrameLive(static_cast<LONG>(index), color);
      return S_OK;
    }
    case 1180: {
      const std::wstring path = BagText(bag, L"Path");
      if (path.empty()) return E_FAIL;
      xImage loaded;
      if (!loaded.Load(path.c_str()) || !loaded.IsVaild()) return E_FAIL;
      return AddImage(&loaded, bag);
    }
    case 1181:
      // A missing or zero "Hwnd" leaves no owner, and notifications are dropped until the next
      // grid command falls back to the parent window.
      m_owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<ULONG>(BagInt(bag, L"Hwnd"))));
      return S_OK;
    case 1182: {
      m_normalOn = BagInt(bag, L"EnableNormal", 1) != 0;
      m_hoverOn = BagInt(bag, L"EnableHover", 1) != 0;
      m_selectedOn = BagInt(bag, L"EnableSelected", 1) != 0;
      // "EnablePressed" has no look of its own.
      const auto* normal = static_cast<const xImage*>(BagPointer(bag, L"NormalImage"));
      const auto* hover = static_cast<const xImage*>(BagPointer(bag, L"HoverImage"));
      const auto* selected = static_cast<const xImage*>(BagPointer(bag, L"PressedImage"));
      // Only the pointer is kept, so the host must keep the image alive while the board may draw
      // it. A null pointer or a switched-off look leaves the earlier image in place.
      if (normal && m_normalOn) m_normalImage = normal;
      if (hover && m_hoverOn) m_hoverImage = hover;
      if (selected && m_selectedOn) m_selectedImage = selected;
      return S_OK;
    }
    default:
      return E_FAIL;
  }
}

// ---- notifications ------------------------------------------------------------------

void CImageBoard::Send(UINT msg, IXParam* inner) {
  if (!m_owner || !::IsWindow(m_owner)) return;
  auto* owner = reinterpret_cast<IUIComponent*>(::SendMessageW(m_owner, UI_MSG_GET_COMPONENT, 0, 0));
  if (!owner) return;
  // This reference keeps the owner's component alive if it lets go of itself while handling the
  // message.
  CComPtr<IUIComponent> hold(owner);
  IXParamPtr outer = NewXParamPtr();
  IXParam* innerPtr = inner;
  SetXParamUIMsg(outer, msg);
  // Passes the address of a local variable, valid only until Send returns; a receiver that wants
  // the bag for longer must take its own reference.
  SetXParamWParam(outer, reinterpret_cast<WPARAM>(&innerPtr));
  SetXParamLParam(outer, reinterpret_cast<LPARAM>(m_hWnd));
  hold->UISendMessage(msg, outer);
}

void CImageBoard::Notify(UINT msg, LONG index) {
  IXParamPtr inner = NewXParamPtr();
  inner->SetValue(L"Index", Unsigned(index));
  Send(msg, inner);
}

void CImageBoard::NotifyMove(LONG from, LONG to) {
  IXParamPtr inner = NewXParamPtr();
  inner->SetValue(L"MoveFrom", Unsigned(from));
  inner->SetValue(L"MoveTo", Unsigned(to));
  Send(IMAGEBOARD_MSG_MOVE, inner);
}

void CImageBoard::NotifySelected(LONG index, bool selected) {
  IXParamPtr inner = NewXParamPtr();
  inner->SetValue(L"Index", Unsigned(index));
  inner->SetValue(L"Selected", _variant_t(selected ? 1L : 0L));
  Send(IMAGEBOARD_MSG_SELECTED, inner);
}

// ---- selection ----------------------------------------------------------------------

void CImageBoard::Select(LONG k) {
  // Selecting a cell twice sends no second message. The cell is in the set before the owner is
  // told.
  if (IsSelected(k)) return;
  DrawLookLive(k, Look::Selected);
  m_selected.insert(k);
  NotifySelected(k, true);
}

void CImageBoard::Deselect(LONG k) {
  if (!IsSelected(k)) return;
  m_selected.erase(k);
  InvalidateCell(k, TRUE);
  NotifySelected(k, false);
}

void CImageBoard::DeselectAllExcept(LONG keep) {
  // Works from a copy because the loop erases from m_selected. Cell indices are not negative, so a
  // keep value of -1 clears the whole selection.
  const std::vector<LONG> cells(m_selected.begin(), m_selected.end());
  for (LONG k : cells) {
    if (k == keep) continue;
    InvalidateCell(k, TRUE);
    NotifySelected(k, false);
    m_selected.erase(k);
  }
}

void CImageBoard::ClearMarks() {
  // The map has to be walked before it is emptied, as it alone knows which cells need repainting.
  for (const auto& [k, color] : m_marks) InvalidateCell(k, TRUE);
  m_marks.clear();
}

void CImageBoard::RestoreLook(LONG k) {
  // A selected cell gets its look back at once over the hover look; another cell is left to the
  // next paint, which erases it first.
  if (IsSelected(k)) {
    DrawLookLive(k, Look::Selected);
  } else {
    InvalidateCell(k, TRUE);
  }
}

// ---- the mouse ----------------------------------------------------------------------

void CImageBoard::OnLButtonDown(POINT pt, WPARAM keys) {
  ClearMarks();
  const LONG cell = HitTest(pt);
  m_pressed = cell;
  // This only prepares a drag; OnMouseMove starts it when the pointer leaves the pressed cell.
  if (m_dragEnabled && cell >= 0) m_armed = true;
  // With selection off no press message goes out, yet clicks and drags still work because
  // m_pressed is already set.
  if (!m_selectEnabled) return;
  // Shift is tested first, so it wins when Ctrl is held too.
  if (keys & MK_SHIFT) {
    DeselectAllExcept(m_anchor);
    if (cell < 0) {
      DeselectAllExcept(-1);
      m_anchor = -1;
    } else if (m_anchor < 0) {
      Select(cell);
      m_anchor = cell;
    } else if (m_anchor != cell) {
      const LONG from = std::min(m_anchor, cell), to = std::max(m_anchor, cell);
      // The range follows the index order, not a rectangle: with 10 columns, anchor 8 and a press
      // on 12 select 8 to 12 across the row end. The anchor stays at 8 for the next Shift press.
      for (LONG k = from; k <= to; ++k) Select(k);
    }
  } else if (keys & MK_CONTROL) {
    if (cell < 0) {
      DeselectAllExcept(-1);
      m_anchor = -1;
    } else if (IsSelected(cell)) {
      // Toggling a cell off leaves the anchor where it was.
      Deselect(cell);
    } else {
      Select(cell);
      m_anchor = cell;
    }
  } else {
    // A press on empty space passes -1, which clears the selection and also resets the anchor.
    DeselectAllExcept(cell);
    if (cell >= 0) Select(cell);
    m_anchor = cell;
  }
  Notify(IMAGEBOARD_MSG_PRESS, m_pressed);
}

void CImageBoard::OnRButtonDown(POINT pt) {
  ClearMarks();
  const LONG cell = HitTest(pt);
  m_pressed = cell;
  // A right press on a selected cell keeps the whole group and sends no press message. Empty space
  // is not in the set, so it goes on and clears the selection.
  if (!m_selectEnabled || IsSelected(cell)) return;
  DeselectAllExcept(cell);
  if (cell >= 0) Select(cell);
  m_anchor = cell;
  Notify(IMAGEBOARD_MSG_PRESS, cell);
}

void CImageBoard::OnMouseMove(POINT pt) {
  const LONG previous = m_hovered;
  m_hovered = HitTest(pt);
  if (m_armed && !m_dragging && m_hovered != m_pressed) {
    ::SetCapture(m_hWnd);
    m_dragging = true;
  }
  // During a drag, moves within one cell go on too, since the neighbours to restore depend on
  // which half the pointer is in.
  if (m_hovered == previous && !m_dragging) return;
  if (previous >= 0) RestoreLook(previous);
  if (m_dragging && m_hovered >= 0 && m_grid.columns > 0) {
    // The neighbours towards the pointer may carry a drawn hover look.
    const RECT outer = OuterRect(m_hovered);
    const LONG r = m_hovered / m_grid.columns, c = m_hovered % m_grid.columns;
    const LONG dc = pt.x > (outer.left + outer.right) / 2 ? 1 : -1;
    const LONG dr = pt.y > (outer.top + outer.bottom) / 2 ? 1 : -1;
    // In default cell 11, with its centre at 48, a pointer at (60, 40) gives dc 1 and dr -1, so
    // cells 2, 12 and 1 are restored.
    const LONG around[3][2] = {{r + dr, c + dc}, {r, c + dc}, {r + dr, c}};
    for (const auto& n : around) {
      if (n[0] < 0 || n[0] >= m_grid.rows || n[1] < 0 || n[1] >= m_grid.columns) continue;
      const LONG k = n[0] * m_grid.columns + n[1];
      if (HasImage(k)) RestoreLook(k);
    }
  }
  if (m_hovered >= 0) {
    if (m_marks.erase(m_hovered)) InvalidateCell(m_hovered, TRUE);
    DrawLookLive(m_hovered, Look::Hover);
  }
  if (!m_dragging) {
    // Tracking is used up once it reports, so it is requested again here; without it WM_MOUSELEAVE
    // would not arrive.
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 200;
    ::TrackMouseEvent(&track);
  }
  if (m_hovered != previous) Notify(IMAGEBOARD_MSG_HOVER, m_hovered);
}

void CImageBoard::OnLButtonUp(POINT pt) {
  const LONG target = HitTest(pt);
  // The flags are reset before capture is released and messages go out, so code reached from there
  // sees the drag as finished.
  const bool dragged = m_dragging;
  m_armed = false;
  m_dragging = false;
  if (dragged) {
    ::ReleaseCapture();
    // A drop outside the images or back on the starting cell sends no move, and no click either.
    if (target >= 0 && target != m_pressed) {
      if (m_selectEnabled) {
        DeselectAllExcept(target);
        Select(target);
        m_anchor = target;
      }
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      // The images are not reordered here; the owner is told of the move and the vector stays as
      // it is.
      NotifyMove(m_pressed, target);
    }
    return;
  }
  // Pressing and releasing on empty space also matches, -1 with -1, and is reported as a click
  // with index 4294967295.
  if (target == m_pressed) Notify(IMAGEBOARD_MSG_CLICK, m_pressed);
}

void CImageBoard::OnMouseLeave() {
  // The hover look exists only on the window, so the full repaint below is what removes it.
  m_hovered = -1;
  m_marks.clear();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  Notify(IMAGEBOARD_MSG_HOVER, -1);
}

// ---- events -------------------------------------------------------------------------

HRESULT CImageBoard::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  // These macros keep the sign, so points left of or above the window stay negative for HitTest.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  try {
    switch (id) {
      case WM_CREATE:
        *result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        return S_OK;
      case WM_DESTROY:
        // Has to run while the window still exists, because the timer is removed through its
        // handle.
        StopFlash();
        ClearAll(false);
        return S_OK;
      case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return S_OK;
      case WM_LBUTTONDOWN:
        OnLButtonDown(pt, wParam);
        return S_OK;
      case WM_LBUTTONUP:
        OnLButtonUp(pt);
        return S_OK;
      case WM_RBUTTONDOWN:
        OnRButtonDown(pt);
        return S_OK;
      case WM_MOUSELEAVE:
        OnMouseLeave();
        return S_OK;
      case WM_DROPFILES:
        if (m_owner && ::IsWindow(m_owner)) ::SendMessageW(m_owner, WM_DROPFILES, wParam, lParam);
        return S_OK;
      default:
        break;
    }
  } catch (const _com_error& e) {
    // The error ends here, so it does not pass through the window procedure; the message counts as
    // handled.
    WriteLog(g_logImageBoard, 4, L"CImageBoard::DispatchEvent%u failed: 0x%08X", id, e.Error());
    return S_OK;
  }
  return CWTLWindowComponentImpl<CImageBoard>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// ---- drawing ------------------------------------------------------------------------

void CImageBoard::DrawLook(xDC* dc, const RECT& outer, Look look) {
  xGraphics g(dc);
  const xRect dst(outer);
  if (look == Look::Hover) {
    if (!m_hoverOn) return;
    if (m_hoverImage && m_hoverImage->IsVaild()) {
      g.DrawImage(m_hoverImage, dst);
      return;
    }
    const ARGB face = ColorRefToArgb(::GetSysColor(COLOR_BTNFACE));
    const ARGB shadow = ColorRefToArgb(::GetSysColor(COLOR_BTNSHADOW));
    // The light strips stop one pixel short, leaving the top right and bottom left corners to the
    // shadow strips.
    g.FillRectangle(xBrushSolid(face), xRect(outer.left, outer.top, outer.right - 1, outer.top + 1));
    g.FillRectangle(xBrushSolid(face), xRect(outer.left, outer.top, outer.left + 1, outer.bottom - 1));
    g.FillRectangle(xBrushSolid(shadow), xRect(outer.left, outer.bottom - 1, outer.right, outer.bottom));
    g.FillRectangle(xBrushSolid(shadow), xRect(outer.right - 1, outer.top, outer.right, outer.bottom));
    return;
  }
  if (!m_selectedOn) return;
  if (m_selectedImage && m_selectedImage->IsVaild()) {
    g.DrawImage(m_selectedImage, dst);
    return;
  }
  FrameRectXDC(g, outer, 0xFF9696FF);
}

void CImageBoard::DrawLookLive(LONG k, Look look) {
  if (!m_hWnd || k < 0) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  HDC hdc = ::GetDC(m_hWnd);
  if (!hdc) return;
  {
    xDC off(client.right, client.bottom);
    const xRect all(client);
    // The window's pixels are fetched first because the whole client area is written back; without
    // this, the other cells would be overwritten.
    off.MapFromHDC(hdc, all, all);
    DrawLook(&off, OuterRect(k), look);
    off.MapToHDC(hdc, all, all);
  }
  ::ReleaseDC(m_hWnd, hdc);
}

void CImageBoard::DrawFrameLive(LONG k, COLORREF color) {
  if (!m_hWnd) return;
  HDC hdc = ::GetDC(m_hWnd);
  if (!hdc) return;
  HBRUSH brush = ::CreateSolidBrush(color);
  const RECT outer = OuterRect(k);
  ::FrameRect(hdc, &outer, brush);
  ::DeleteObject(brush);
  ::ReleaseDC(m_hWnd, hdc);
}

void CImageBoard::InvalidateCell(LONG k, BOOL erase) {
  if (!m_hWnd) return;
  const RECT outer = OuterRect(k);
  ::InvalidateRect(m_hWnd, &outer, erase);
}

HRESULT CImageBoard::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  if (!dc) return S_OK;
  xGraphics g(dc);
  _variant_t mode;
  GetBkMode(&mode);
  // An unset mode counts as opaque, so the background is filled.
  const bool transparent = mode.vt != VT_EMPTY && static_cast<LONG>(mode) == 1;
  if (!transparent && GetBackgroundColor() != CLR_INVALID_COLOR) {
    RECT client{};
    if (rect) {
      client = *rect;
    } else if (m_hWnd) {
      ::GetClientRect(m_hWnd, &client);
    }
    g.FillRectangle(xBrushSolid(ColorRefToArgb(GetBackgroundColor())), xRect(client));
  }
  const xRect clip = dc->GetClipBox();
  for (size_t i = 0; i < m_images.size(); ++i) {
    const LONG k = static_cast<LONG>(i);
    const RECT outer = OuterRect(k);
    const xRect device = dc->ToDevice(xRect(outer));
    // Only the cells the paint reaches.
    if (device.right <= clip.left || device.left >= clip.right || device.bottom <= clip.top ||
        device.top >= clip.bottom)
      continue;
    // The image goes down first and at most one frame on top. A mark hides the selection, and a
    // selected cell does not fall back to the normal look even when the selected look is off.
    g.DrawImage(m_images[i].get(), xRect(ImageRect(k)));
    auto mark = m_marks.find(k);
    if (mark != m_marks.end()) {
      FrameRectXDC(g, outer, ColorRefToArgb(mark->second));
    } else if (IsSelected(k)) {
      DrawLook(dc, outer, Look::Selected);
    } else if (m_normalOn && m_normalImage && m_normalImage->IsVaild()) {
      g.DrawImage(m_normalImage, xRect(outer));
    }
  }
  return S_OK;
}

// ---- flashing -----------------------------------------------------------------------

COLORREF CImageBoard::FlashColor(unsigned counter) {
  static const COLORREF kColors[] = {0x0000FF, 0x00FFFF, 0x808080, 0xFF0000, 0x0000FF};
  // The remainder must match the table's length. Counter 7 gives entry 2; counters 4 and 5 give
  // the same colour, as the first and last entries are equal.
  return kColors[counter % 5];
}

void CImageBoard::StartFlash(LONG index) {
  m_flashing = index;
  if (!m_hWnd) return;
  // The board's address doubles as the timer id, which OnFlashTimer turns back into a pointer
  // after finding it in this set. Starting again with the same id replaces the running timer.
  FlashingBoards().insert(this);
  ::SetTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this), kFlashPeriod, &CImageBoard::OnFlashTimer);
  m_timerOn = true;
}

void CImageBoard::StopFlash() {
  if (m_timerOn && m_hWnd) ::KillTimer(m_hWnd, reinterpret_cast<UINT_PTR>(this));
  m_timerOn = false;
  FlashingBoards().erase(this);
  // Repaints over the last flash frame, so it must come before the index is reset.
  if (m_flashing >= 0) InvalidateCell(m_flashing, TRUE);
  m_flashing = -1;
}

void CALLBACK CImageBoard::OnFlashTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
  (void)hwnd;
  (void)msg;
  (void)time;
  auto* board = reinterpret_cast<CImageBoard*>(id);
  if (!FlashingBoards().count(board)) return;
  board->OnFlashTick();
}

void CImageBoard::OnFlashTick() {
  if (m_flashing < 0) return;
  // The counter is shared, so two boards flashing in turn each see every second value, such as 1,
  // 3, 5.
  ++s_flashCounter;
  DrawFrameLive(m_flashing, FlashColor(s_flashCounter));
}
