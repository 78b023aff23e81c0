/*
 * Shows a configuration module's emoticons as a grid of cells that scrolls or turns pages. Window
 * messages enter through DispatchEvent and host commands through ProcessExecuteCommand; both
 * change shared state such as the page, scroll position or selection, and Repaint shows the
 * result. Painting is what reads the visible records: UIDrawClient refills m_records, m_first and
 * m_last and draws the pictures, then DrawFrames lays coloured frames over them. Hit tests yield
 * cells of the page last painted, and CellIndex turns them into module indexes. Selection and
 * marks hold module indexes, so they do not depend on which page is showing.
 */
#include "chattools/CusEmotionWindowEx.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

#include "chattools/ConfigModule.h"
#include "chattools/EmotionPayload.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/CoreAccess.h"
#include "frame/LogChannels.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "im/ImConfig.h"
#include "ui/UIColorize.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Gdi.h"
#include "win/ShellDrop.h"

static CRuntimeUIComponentImpl<CCusEmotionWindowEx> s_registerCusEmotionWindowEx;

namespace {

constexpr HRESULT kNoParam = static_cast<HRESULT>(0x80030057);
// Both codes are failures, so a command that ends with either makes ProcessExecuteCommand return
// FALSE as well as filling in the result.
constexpr HRESULT kNullPointer = static_cast<HRESULT>(0x80004003);

// Moves both ends inward past white space; text of nothing but spaces makes b meet e and gives an
// empty string, which OnMouseHover takes as "no tip".
std::wstring Trimmed(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The flash colours, advanced before use (the first tick shows the second).
unsigned s_flashCounter = 0;
// COLORREF puts blue in the high byte, so the cycle is red, cyan, grey, blue, red. First and last
// are equal, so red stays for two ticks when the counter wraps from entry 4 to entry 0.
constexpr COLORREF kFlashColors[] = {0x0000FF, 0xFFFF00, 0x808080, 0xFF0000, 0x0000FF};

// Draws a border one pixel wide and leaves the inside alone, so the picture under it stays
// visible. The brush lives for one call, so frequent painting does not pile up GDI objects.
void Frame3d(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FrameRect(dc, &r, brush);
  ::DeleteObject(brush);
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

CCusEmotionWindowEx::CCusEmotionWindowEx() {
  // If the module cannot be made, m_module stays null and m_group empty. Count then answers 0 and
  // FetchItem false, so the window works as an empty grid.
  m_group = OpenConfigModule(
      m_module,
      [](ICore* core, void** out) {
        return CoreCreateNamedInstance(core, CLSID_EmotionConfig, L"", __uuidof(IEmotionConfig), out);
      },
      [](IEmotionConfigPtr& module, BSTR* group) { return module->GetDefaultGroupName(group); },
      g_logCusEmotionWindowEx, L"CCusEmotionWindowEx::CCusEmotionWindowEx", L"EmotionConfig");
}

// The timer holds a raw pointer to this object, so it must be stopped before the members go.
CCusEmotionWindowEx::~CCusEmotionWindowEx() { StopFlash(); }

// ---- properties ---------------------------------------------------------------------

void CCusEmotionWindowEx::AddClassProperties(CUIComponentPropertyMap2& map) {
  // The properties share one getter that hands back no value, so they can be set from markup but
  // not read.
  const auto get = UIPropGetOf(&CCusEmotionWindowEx::GetNothing);
  static const UIPropertyItem items[] = {
      {627, L"XMargin", get, UIPropSetOf(&CCusEmotionWindowEx::SetXMargin), 0},
      {628, L"YMargin", get, UIPropSetOf(&CCusEmotionWindowEx::SetYMargin), 0},
      {495, L"ShowPicInside", get, UIPropSetOf(&CCusEmotionWindowEx::SetShowPicInside), 0},
      {313, L"LBtnDownClose", get, UIPropSetOf(&CCusEmotionWindowEx::SetLBtnDownClose), 0},
      {138, L"DrawBottomLine", get, UIPropSetOf(&CCusEmotionWindowEx::SetDrawBottomLine), 0},
      {66, L"BottomLineColor", get, UIPropSetOf(&CCusEmotionWindowEx::SetBottomLineColor), 0},
      {540, L"SyncEmotions", get, UIPropSetOf(&CCusEmotionWindowEx::SetSyncEmotions), 0},
  };
  map.AddArray(items);
}

// Success leaves `v` untouched; a caller must not expect a value in it.
LONG CCusEmotionWindowEx::GetNothing(VARIANT* v) { return v ? S_OK : kNoParam; }

LONG CCusEmotionWindowEx::SetXMargin(VARIANT v) { return SetInt(L"XMargin", m_xMargin, v); }
LONG CCusEmotionWindowEx::SetYMargin(VARIANT v) { return SetInt(L"YMargin", m_yMargin, v); }
LONG CCusEmotionWindowEx::SetShowPicInside(VARIANT v) { return SetInt(L"ShowPicInside", m_showPicInside, v); }
LONG CCusEmotionWindowEx::SetLBtnDownClose(VARIANT v) { return SetInt(L"LBtnDownClose", m_lBtnDownClose, v); }
LONG CCusEmotionWindowEx::SetDrawBottomLine(VARIANT v) { return SetInt(L"DrawBottomLine", m_drawBottomLine, v); }
LONG CCusEmotionWindowEx::SetBottomLineColor(VARIANT v) { return SetInt(L"BottomLineColor", m_bottomLineColor, v); }
LONG CCusEmotionWindowEx::SetSyncEmotions(VARIANT v) { return SetInt(L"SyncEmotions", m_syncEmotions, v); }

// ---- creation and geometry ----------------------------------------------------------

HRESULT CCusEmotionWindowEx::OnPostCreate() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // A client rectangle starts at 0,0, so right and bottom are the width and height. Layout has to
  // run here for the grid to have cells before the first size message.
  Layout(client.right, client.bottom);
  ::DragAcceptFiles(m_hWnd, TRUE);
  InitClientOriginOffset(m_clientOrigin, m_hWnd);
  return S_OK;
}

LRESULT CCusEmotionWindowEx::OnCreate(CREATESTRUCTW* cs) {
  (void)cs;
  CreateTip();
  return 0;
}

void CCusEmotionWindowEx::CreateTip() {
  // Reached from both OnCreate and command 257, so a second call must do nothing. The flag is set
  // even if no tooltip window came out, so creation is tried once.
  if (m_tipCreated) return;
  m_tip.Create(m_hWnd, 1, false);
  if (m_tip.tooltip) ::SendMessageW(m_tip.tooltip, TTM_SETTIPTEXTCOLOR, 0x808000, 0);
  m_tipCreated = true;
}

void CCusEmotionWindowEx::Layout(int width, int height) {
  // A cell's pitch is its 32 pixels plus the margin. A margin of -32 or less would make the pitch
  // zero or negative, and the checks below then give no rows or columns instead of dividing by it.
  const int px = m_xMargin.value + 32, py = m_yMargin.value + 32;
  // Neither the last column's margin nor its final 16 pixels need to fit. With margin 1 and width
  // 330 this is (330 + 17) / 33 = 10 columns; a height of 231 gives 232 / 33 = 7 rows.
  m_columns = px > 0 ? std::max(0, (width + m_xMargin.value + 16) / px) : 0;
  m_rows = py > 0 ? std::max(0, (height + m_yMargin.value) / py) : 0;
  m_grid.Layout(POINT{5, 0}, m_rows, m_columns, 32, 32, m_xMargin.value, m_yMargin.value, 4, 4, 24, 24);
  // New row and column counts change the number of pages and the scroll range, so both are worked
  // out again.
  RefreshView();
}

// ---- records ------------------------------------------------------------------------

LONG CCusEmotionWindowEx::Count() {
  // A missing module, a failed call and a negative count all end up as 0, so callers can use the
  // result as a bound without further checks.
  if (!m_module) return 0;
  LONG count = 0;
  const HRESULT hr = m_listMode ? m_module->GetListCount(&count) : m_module->GetCount(CComBSTR(m_group.c_str()), &count);
  if (FAILED(hr)) {
    WriteLog(g_logCusEmotionWindowEx, 4, L"CCusEmotionWindowEx::GetLengthGetLength Failed");
    return 0;
  }
  return std::max<LONG>(count, 0);
}

bool CCusEmotionWindowEx::FetchItem(int index, EmotionInfo* info) {
  if (!m_module) return false;
  // The list's indexes are the list's: fetched from the list.
  return SUCCEEDED(m_listMode ? m_module->GetListItem(index, info)
                              : m_module->GetItem(CComBSTR(m_group.c_str()), index, info));
}

void CCusEmotionWindowEx::LoadPage() {
  m_records.clear();
  // The top is counted in rows in both modes: pages advance by a full m_rows, while scrolling
  // takes the bar's position directly.
  const int top = m_paging ? m_page * m_rows : std::max(0, m_hWnd ? ::GetScrollPos(m_hWnd, SB_VERT) : 0);
  const int first = top * m_columns;
  // With 7 rows, 10 columns, 95 items and page 1, first is 70 and last is min(139, 94) = 94, so 25
  // records are loaded.
  const int last = std::min(first + m_rows * m_columns - 1, static_cast<int>(Count()) - 1);
  m_first = first;
  m_last = last;
  m_lastShown = last;
  // An empty group gives first 0 and last -1. The range is stored before this test, so DrawFrames
  // sees an empty range too and draws nothing.
  if (first > last) {
    WriteLog(g_logCusEmotionWindowEx, 4, L"CCusEmotionWindowEx::GetScreenItemsindex error");
    return;
  }
  for (int i = first; i <= last; ++i) {
    EmotionInfo info;
    if (FetchItem(i, &info)) m_records.push_back(std::move(info));
  }
}

void CCusEmotionWindowEx::LoadImages() {
  // The IMCU_GetTransImgToBin switch governs group mode alone; in list mode the pictures are
  // loaded whatever it says. The number it hands back is not used.
  if (!m_listMode) {
    int unused = 0;
    if (m_records.empty() || !IMCU_GetTransImgToBin(&unused)) return;
  }
  for (const EmotionInfo& info : m_records)
    if (!m_grid.AppendImage(info.m_fixedFile.c_str()))
      WriteLog(g_logCusEmotionWindowEx, 4, L"CCusEmotionWindowEx::AppendScreenImgsload %s image file failed",
               info.m_fixedFile.c_str());
}

// Gives -1 for a miss and also for a blank cell after the last record. With m_first 70 and 25
// records, cell 24 is item 94 and cell 25 is -1.
int CCusEmotionWindowEx::CellIndex(int cell) const {
  if (cell < 0 || static_cast<size_t>(cell) >= m_records.size()) return -1;
  return m_first + cell;
}

// ---- view state ---------------------------------------------------------------------

void CCusEmotionWindowEx::NotifyPage() {
  CComPtr<IUIComponent> parent;
  GetParentComponent(&parent);
  if (!parent) return;
  IXParamPtr bag = NewXParamPtr();
  SetXParamUIMsg(bag, kPageMsg);
  // The page is sent counting from 0, though command 170 takes it counting from 1.
  SetXParamLParam(bag, m_page);
  SetXParamWParam(bag, static_cast<WPARAM>(m_pageCount));
  parent->UISendMessage(kPageMsg, bag);
}

void CCusEmotionWindowEx::RefreshView() {
  if (!m_hWnd) return;
  const LONG n = Count();
  // Rows are rounded up so that a part-filled last row can be reached: 95 items in 10 columns need
  // 10 rows, giving a range of 0 to 9.
  const int needed = static_cast<int>(DivideRoundUp(static_cast<UINT>(n), static_cast<UINT>(std::max(m_columns, 0))));
  if (!m_paging) {
    m_scroll.SetRange(m_hWnd, 0, needed - 1, static_cast<UINT>(std::max(m_rows, 0)));
    return;
  }
  // Pages replace scrolling, so the bar's range is emptied; LoadPage ignores its position while
  // paging.
  m_scroll.SetRange(m_hWnd, 0, 0, 0);
  m_pageCount = static_cast<int>(DivideRoundUp(static_cast<UINT>(n), static_cast<UINT>(std::max(m_rows * m_columns, 0))));
  // A page past the end, as after a deletion, falls back to the last one. With no pages at all
  // that gives -1, which the next line lifts to 0.
  if (m_page >= m_pageCount || m_page == -1) m_page = m_pageCount - 1;
  if (m_page < 0) m_page = 0;
  NotifyPage();
}

// Only moves the position; callers repaint afterwards. When paging, RefreshView also clamps the
// page and tells the parent.
void CCusEmotionWindowEx::BringIntoView(int index) {
  if (!m_hWnd || index < 0) return;
  if (m_paging) {
    const int perPage = m_rows * m_columns;
    if (perPage <= 0) return;
    m_page = index / perPage;
    RefreshView();
    return;
  }
  if (m_columns <= 0) return;
  // Puts the item's row at the bottom of the view. For index 94 with 10 columns and 7 rows the top
  // row is 10 - 7 = 3; items in the first 7 rows give 0.
  const int top = std::max(0, static_cast<int>(DivideRoundUp(static_cast<UINT>(index + 1), m_columns)) - m_rows);
  ::SetScrollPos(m_hWnd, SB_VERT, top, TRUE);
}

// UpdateWindow makes a visible window paint before this returns, so m_records and m_first already
// match the new position when the caller goes on. OnFlashTick relies on that.
void CCusEmotionWindowEx::Repaint() {
  if (!m_hWnd) return;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::UpdateWindow(m_hWnd);
}

// The lParam carries an item index where a standard control would put its window handle; -1 means
// that no item is being reported.
void CCusEmotionWindowEx::Notify(int index) {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (parent)
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(m_hWnd)), 0),
                   static_cast<LPARAM>(index));
}

bool CCusEmotionWindowEx::Select(int index, bool add, bool intoView) {
  if (index < 0 || index >= Count()) return false;
  EmotionInfo info;
  // The record itself is not used. Fetching it proves that the module can supply the item before
  // the old selection is dropped, so a refusal leaves the selection as it was.
  if (!FetchItem(index, &info)) return false;
  if (intoView) BringIntoView(index);
  if (!add) m_selection.clear();
  m_selection.insert(index);
  Notify(index);
  Repaint();
  return true;
}

void CCusEmotionWindowEx::HidePreview() { m_preview.ShowPanel(false, m_previewRect, true); }

// ---- commands -------------------------------------------------------------------------

HRESULT CCusEmotionWindowEx::Delete() {
  if (m_selection.empty()) return S_FALSE;
  if (!m_module) return E_FAIL;
  CComBSTR group(m_group.c_str());
  std::set<LONG> indexes(m_selection.begin(), m_selection.end());
  HRESULT hr = m_module->RemoveItems(group, indexes);
  if (FAILED(hr)) return hr;
  const int count = static_cast<int>(Count());
  // Picks the item that followed the highest deleted one, at its new place. Deleting {2, 5} moves
  // old item 6 to 5 - 2 + 1 = 4. The count was read after the removal, so the cap is the new last
  // item; an emptied group gives -1, which Select refuses.
  const int next = std::min(*m_selection.rbegin() - static_cast<int>(m_selection.size()) + 1, count - 1);
  // The indexes no longer name the same items once the module has removed some, so they are
  // dropped even if saving then fails.
  m_selection.clear();
  hr = m_module->SaveGroup(group);
  if (FAILED(hr)) return hr;
  Select(next, false, true);
  RefreshView();
  BringIntoView(std::min(m_lastShown, count - 1));
  Repaint();
  SendAlteredForm(kAlteredMsg, FourStringRecord{}, 0);
  // The sync message goes out only after the group has been removed from and saved without error,
  // and only when the property is exactly 1.
  if (m_syncEmotions.value == 1) SendValueForm(kSyncMsg);
  HidePreview();
  return S_OK;
}

HRESULT CCusEmotionWindowEx::SaveAs(const int32_t* index) {
  if (!index) return kNoParam;
  // -1 is what command 727 answers when there is no single selected item, so that answer can be
  // passed straight in.
  if (*index == -1) return S_FALSE;
  EmotionInfo info;
  if (!FetchItem(*index, &info)) return S_FALSE;
  HANDLE file = ::CreateFileW(info.m_originalFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return S_FALSE;
  unsigned char head[2] = {0, 0};
  DWORD got = 0;
  ::ReadFile(file, head, 2, &got, nullptr);
  ::CloseHandle(file);
  // The type comes from the first two bytes and not from the file's name. A file that is too short
  // or not recognised keeps "gif".
  std::wstring ext = L"gif";
  if (got == 2) {
    if (head[0] == 0xFF && head[1] == 0xD8) ext = L"jpg";
    else if (head[0] == 'G' && head[1] == 'I') ext = L"gif";
    else if (head[0] == 0x89 && head[1] == 'P') ext = L"png";
    else if (head[0] == 'B' && head[1] == 'M') ext = L"bmp";
  }
  std::wstring upper = ext;
  for (wchar_t& ch : upper) ch = static_cast<wchar_t>(std::towupper(ch));
  // "PNG File(*.png)\0*.png\0\0"
  std::wstring filter = upper + L" File(*." + ext + L")";
  // The dialog reads the filter as strings ended by zeros, with an empty one last. The zeros are
  // pushed singly because appending a literal stops at its first zero.
  filter.push_back(L'\0');
  filter += L"*." + ext;
  filter.push_back(L'\0');
  filter.push_back(L'\0');
  wchar_t path[MAX_PATH] = {0};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrDefExt = ext.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // FALSE lets the copy replace an existing file, since the dialog has already asked about
  // overwriting. A cancelled dialog still ends in S_OK.
  if (::GetSaveFileNameW(&ofn)) ::CopyFileW(info.m_originalFile.c_str(), path, FALSE);
  return S_OK;
}

void CCusEmotionWindowEx::ShowMarks(const EmotionMarks* marks) {
  // At least one set has to be filled, because the target below is read from the end of one of
  // them.
  if (marks->red.empty() && marks->green.empty()) return;
  m_red = std::set<int>(marks->red.begin(), marks->red.end());
  m_green = std::set<int>(marks->green.begin(), marks->green.end());
  RefreshView();
  Repaint();
  const int target = !m_green.empty() ? *m_green.rbegin() : *m_red.rbegin();
  // Selecting brings the target into view and paints while the marks are still set. They are
  // cleared afterwards, so the next paint shows the page without them.
  Select(target, false, true);
  m_red.clear();
  m_green.clear();
}

void CCusEmotionWindowEx::StartFlash(int index) {
  // The timer id is fixed, so an earlier flash has to end before a new one takes the id; one item
  // flashes at a time.
  StopFlash();
  m_flash = std::make_unique<SimpleTimer>(m_hWnd, kFlashTimerId, this, index, &CCusEmotionWindowEx::OnFlashTick);
  m_flash->Start(300);
}

void CCusEmotionWindowEx::StopFlash() {
  if (m_flash) m_flash->Stop();
  m_flash.reset();
}

void CCusEmotionWindowEx::OnFlashTick(void* owner, int index, int flag) {
  (void)flag;
  auto* self = static_cast<CCusEmotionWindowEx*>(owner);
  self->BringIntoView(index);
  // The repaint wipes the frame of the previous tick and refreshes m_first, so it has to come
  // before the cell is worked out and the new frame drawn.
  self->Repaint();
  ++s_flashCounter;
  const int cell = index - self->m_first;
  // The item may lie outside the page, for example when its index is past the end; nothing is
  // drawn then, but the timer keeps running.
  if (cell < 0 || cell >= self->m_grid.GetCount()) return;
  HDC dc = ::GetDC(self->m_hWnd);
  if (!dc) return;
  Frame3d(dc, self->m_grid.GetBigRect(cell), kFlashColors[s_flashCounter % 5]);
  ::ReleaseDC(self->m_hWnd, dc);
}

// The type behind `param` depends on the command: some take a real IXParam, while 497, 549, 551,
// 553, 727, 728 and 852 cast it to something else. The sender must match the number with the right
// pointer. S_FALSE counts as success, so it returns TRUE with S_FALSE in the result.
BOOL CCusEmotionWindowEx::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT hr = S_OK;
  try {
    switch (command) {
      case 130:
        hr = Delete();
        break;
      case 170: {
        if (!param) {
          hr = kNullPointer;
          break;
        }
        int p = -1;
        _variant_t v;
        param->GetValue(L"page", &v);
        try {
          // The page arrives counting from 1. With 5 pages, "page" 3 becomes 2, 9 becomes 8 and is
          // clamped to 4, and 0 or an unreadable value becomes -1 and is clamped to 0.
          p = VariantToInt(v) - 1;
        } catch (const _com_error&) {
          p = -1;
        }
        // Asking for the current page does nothing, except on the first page, which is always
        // painted and announced again.
        if (p == m_page && m_page != 0) break;
        p = std::clamp(p, 0, std::max(m_pageCount - 1, 0));
        // With no pages the clamp gives 0, which is not below 0, so nothing is changed or
        // announced.
        if (p < m_pageCount) {
          m_page = p;
          Repaint();
          NotifyPage();
        }
        break;
      }
      case 257: {
        if (!param) {
          hr = kNullPointer;
          break;
        }
        CreateTip();
        _variant_t tip;
        tip.vt = VT_INT;
        // The handle travels as an int; Windows keeps window handles within 32 bits, so the
        // receiver can widen it again.
        tip.intVal = static_cast<int>(reinterpret_cast<intptr_t>(m_tip.tooltip));
        param->SetValue(L"hTip", tip);
        break;
      }
      case 259: {
        if (!param) {
          hr = kNoParam;
          break;
        }
        _variant_t v;
        v.vt = VT_I2;
        v.iVal = Count() == 0 ? -1 : 0;
        param->SetValue(L"result", v);
        break;
      }
      case 415:
        break;
      case 416: {
        _variant_t v;
        if (param) param->GetValue(L"index", &v);
        int index = -1;
        try {
          index = VariantToInt(v);
        } catch (const _com_error&) {
        }
        if (index < 0 || index >= Count()) {
          hr = S_FALSE;
          break;
        }
        Select(index, false, true);
        break;
      }
      case 417:
      case 425:
        if (m_pageCount >= 2) {
          // Both directions wrap. Adding m_pageCount - 1 steps back without going negative: from
          // page 0 of 5, (0 + 4) % 5 is 4.
          m_page = command == 417 ? (m_page + 1) % m_pageCount : (m_page + m_pageCount - 1) % m_pageCount;
          Repaint();
          NotifyPage();
        }
        break;
      case 424:
        // Paging, like the list mode of command 491, is only ever switched on here; no command
        // switches it back.
        m_paging = true;
        RefreshView();
        Repaint();
        break;
      case 491:
        m_listMode = true;
        RefreshView();
        Repaint();
        break;
      case 497: {
        const auto* marks = reinterpret_cast<const EmotionMarks*>(param);
        if (!marks) {
          hr = kNullPointer;
          break;
        }
        ShowMarks(marks);
        break;
      }
      case 549:
      case 551:
      case 553:
        if (!m_preview.HandOver(command, reinterpret_cast<IUIComponent*>(param))) hr = kNoParam;
        break;
      case 558:
      case 559: {
        if (!param) {
          hr = kNullPointer;
          break;
        }
        _variant_t v;
        param->GetValue(L"index", &v);
        int index = 0;
        try {
          index = VariantToInt(v);
        } catch (const _com_error&) {
        }
        if (command == 558) {
          StartFlash(index);
        } else {
          StopFlash();
          BringIntoView(index);
          // With the timer stopped, this paint removes the last flash frame, which was drawn
          // straight onto the window.
          Repaint();
        }
        break;
      }
      case 561:
        Notify(-1);
        // The range is renewed before the position is set, because Windows limits a scroll
        // position to the current range.
        RefreshView();
        BringIntoView(m_lastShown >= 0 ? m_lastShown : static_cast<int>(Count()) - 1);
        Repaint();
        break;
      case 727: {
        // Answers an index only when exactly one item is selected; none or several both give -1.
        auto* out = reinterpret_cast<int32_t*>(param);
        if (!out) {
          hr = kNoParam;
          break;
        }
        *out = m_selection.size() == 1 ? *m_selection.begin() : -1;
        break;
      }
      case 728:
        hr = SaveAs(reinterpret_cast<const int32_t*>(param));
        break;
      case 850: {
        if (!param) {
          hr = S_FALSE;
          break;
        }
        XParamNodePtr root;
        param->GetRoot(&root);
        LPCWSTR text = nullptr;
        int len = 0;
        if (root && root->GetText(&text, &len, nullptr) >= 0 && text) m_group.assign(text, static_cast<size_t>(len));
        // The old indexes belonged to the previous group. Nothing is repainted here; the next
        // paint loads the new group's records.
        m_selection.clear();
        break;
      }
      case 852: {
        auto* out = reinterpret_cast<std::set<int32_t>*>(param);
        // Adds to the caller's set without clearing it first.
        if (out) out->insert(m_selection.begin(), m_selection.end());
        break;
      }
      default:
        return CWTLWindowComponentImpl<CCusEmotionWindowEx>::ProcessExecuteCommand(command, param, result);
    }
  } catch (const _com_error& e) {
    WriteLog(g_logCusEmotionWindowEx, 4, L"CCusEmotionWindowEx::ProcessExecuteCommand%d failed: 0x%08X", command,
             e.Error());
    hr = e.Error();
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}

// ---- bus ----------------------------------------------------------------------------

HRESULT CCusEmotionWindowEx::ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra,
                                              BOOL* handled) {
  (void)param;
  (void)extra;
  switch (action) {
    case qz::ui::BUSMSG_REGISTER:
      Register(kAlteredMsg, TRUE);
      return S_OK;
    case qz::ui::BUSMSG_DISPATCH:
      if (name && wcscmp(name, kAlteredMsg) == 0) {
        if (handled) *handled = VARIANT_TRUE;
        try {
          IEmotionAlteredSinkPtr sink;
          if (SUCCEEDED(CoreCreateNamedInstance(CorePtr(), CLSID_EmotionAlteredSink, L"",
                                                __uuidof(IEmotionAlteredSink), reinterpret_cast<void**>(&sink))) &&
              sink)
            sink->OnEmotionAltered();
        } catch (const _com_error& e) {
          // A sink that cannot be made or that throws does not fail the dispatch; the answer is
          // S_OK and the message stays marked as handled.
          WriteLog(g_logCusEmotionWindowEx, 4, L"CCusEmotionWindowEx::OnEmotionAltered failed: 0x%08X", e.Error());
        }
      }
      return S_OK;
    case qz::ui::BUSMSG_UNREGISTER:
      UnRegister(kAlteredMsg);
      return S_OK;
    default:
      return S_OK;
  }
}

// ---- the mouse ----------------------------------------------------------------------

void CCusEmotionWindowEx::OnLButtonDown(POINT pt, WPARAM keys) {
  const int cell = m_grid.HitTest(pt).cell;
  if (cell < 0) {
    m_pressed = -1;
    return;
  }
  const int g = CellIndex(cell);
  m_pressed = g;
  if (g < 0) return;
  if (keys & MK_SHIFT) {
    // The range starts from the lowest selected index, not from the last click: with {3, 8}
    // selected, Shift on 6 gives 3 to 6, and Shift on 1 gives 1 to 3.
    const int from = m_selection.empty() ? g : *m_selection.begin();
    m_selection.clear();
    for (int k = std::min(from, g); k <= std::max(from, g); ++k) m_selection.insert(k);
  } else if (keys & MK_CONTROL) {
    // Ctrl toggles: erase answers 0 when the item was not selected, and it is then added. After a
    // removal the parent is told -1.
    if (!m_selection.erase(g)) m_selection.insert(g);
  } else {
    m_selection = {g};
  }
  Repaint();
  Notify(m_selection.count(g) ? g : -1);
}

void CCusEmotionWindowEx::OnLButtonUp(POINT pt) {
  const int cell = m_grid.HitTest(pt).cell;
  const int pressed = m_pressed;
  m_pressed = -1;
  const int g = CellIndex(cell);
  // A choice needs press and release on the same item, so dragging off it cancels. m_pressed was
  // reset above so that no later release can reuse it.
  if (g < 0 || pressed < 0 || g != pressed || !m_lBtnDownClose.value) return;
  EmotionInfo info;
  if (!FetchItem(g, &info)) return;
  m_module->NoteChosen(CComBSTR(info.m_shortCut.c_str()), CComBSTR(info.m_meaning.c_str()),
                       CComBSTR(info.m_originalFile.c_str()), CComBSTR(info.m_fixedFile.c_str()),
                       CComBSTR(info.m_extraText.c_str()), info.m_isSysEmotion ? VARIANT_TRUE : VARIANT_FALSE);
  SendChooseForm(kSelectMsg, ToFourStrings(info), info.m_isSysEmotion);
  // Closing is asked for last, after the choice has been noted and announced.
  SendValueForm(kCloseMsg);
}

void CCusEmotionWindowEx::OnRButtonDown(POINT pt) {
  const int g = CellIndex(m_grid.HitTest(pt).cell);
  // A right click inside the selection keeps all of it, so a menu can act on several items;
  // elsewhere it selects just that item. The item is already under the cursor, so the view does
  // not move.
  if (g >= 0) Select(g, m_selection.count(g) != 0, false);
}

void CCusEmotionWindowEx::OnMouseMove(POINT pt) {
  const int cell = m_grid.HitTest(pt).cell;
  if (CellIndex(cell) < 0) {
    m_tip.Hide();
    HidePreview();
    return;
  }
  if (m_showPicInside.value) {
    // Windows drops a hover request once it has fired, so it is renewed on each move. Without it
    // neither the hover preview nor the leave message would come.
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 200;
    ::TrackMouseEvent(&track);
    if (cell != m_hovered) {
      // Repainting first removes the frame around the previously hovered cell, which was drawn
      // outside the paint cycle.
      Repaint();
      if (HDC dc = ::GetDC(m_hWnd)) {
        DrawFrame3D(dc, m_grid.GetBigRect(cell));
        ::ReleaseDC(m_hWnd, dc);
      }
      HidePreview();
    }
  }
  m_hovered = cell;
}

RECT CCusEmotionWindowEx::PreviewRectAt(POINT pt) const {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  const int pitch = m_xMargin.value + 32;
  const int halfW = (m_columns / 2) * pitch, halfH = (m_rows / 2) * pitch;
  int quadrant;
  if (m_listMode) {
    quadrant = pt.x < halfW ? 2 : 4;
  } else if (pt.x < halfW) {
    quadrant = pt.y < halfH ? 1 : 2;
  } else {
    quadrant = pt.y < halfH ? 3 : 4;
  }
  // The panel sits at the right edge, in the half the cursor is not in. In a 330 by 231 client
  // with 7 rows and pitch 33, halfH is 99: y 50 gives top 141, y 150 gives top 0. List mode always
  // uses the top.
  RECT r = quadrant == 1 || quadrant == 3 ? RECT{client.right - 90, client.bottom - 90, client.right, client.bottom}
                                          : RECT{client.right - 90, 0, client.right, 90};
  if (m_listMode) ::OffsetRect(&r, 0, 10);
  return r;
}

void CCusEmotionWindowEx::OnMouseHover(POINT pt) {
  const int cell = m_grid.HitTest(pt).cell;
  const int g = CellIndex(cell);
  if (g < 0) return;
  // CellIndex has checked the cell against m_records, so this access is within bounds.
  const EmotionInfo& info = m_records[static_cast<size_t>(cell)];
  m_previewRect = PreviewRectAt(pt);
  m_preview.ShowPanel(true, m_previewRect, false);
  m_preview.ShowImage(info.m_originalFile.c_str());
  const std::wstring caption = info.m_meaning + L" " + info.m_shortCut;
  m_preview.ShowCaption(caption.c_str());
  // An active tip for the same cell is left alone instead of being placed again at every hover.
  if (cell != m_lastTip || !m_tip.active) {
    const std::wstring text = Trimmed(caption);
    if (text.empty()) {
      m_tip.Hide();
    } else {
      m_tip.ShowAt(POINT{pt.x, pt.y + 22}, text.c_str(), TRACKING_TIP_NO_TITLE, L" ");
    }
  }
  m_lastTip = cell;
}

HRESULT CCusEmotionWindowEx::PreTranslateMessage(MSG* msg, BOOL* handled) {
  if (handled) *handled = FALSE;
  if (!msg || !m_hWnd || msg->message != WM_MOUSEWHEEL) return S_OK;
  // Wheel coordinates are in screen terms, as WindowFromPoint expects, so the wheel works for the
  // window under the cursor even when another has the focus.
  POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
  if (::GetCapture() != m_hWnd && ::WindowFromPoint(pt) != m_hWnd) return S_OK;
  SCROLLINFO si = GetVScrollInfo(m_hWnd);
  const short delta = static_cast<short>(HIWORD(msg->wParam));
  // One message moves one row, whatever the size of delta. The inner max keeps the upper bound
  // from falling below the lower one, which clamp requires; an empty grid asks for a range of 0 to
  // -1.
  const int pos = std::clamp(si.nPos + (delta > 0 ? -1 : 1), si.nMin, std::max(si.nMin, si.nMax));
  ::SetScrollPos(m_hWnd, SB_VERT, pos, TRUE);
  HidePreview();
  m_tip.Hide();
  Repaint();
  if (handled) *handled = TRUE;
  return S_OK;
}

HRESULT CCusEmotionWindowEx::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  // Worked out for every message but meaningful only for the mouse ones, where lParam holds client
  // coordinates.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  try {
    switch (id) {
      case WM_CREATE:
        *result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        return S_OK;
      case WM_DESTROY:
        StopFlash();
        return S_OK;
      case WM_SIZE:
        Layout(LOWORD(lParam), HIWORD(lParam));
        return S_OK;
      case WM_ERASEBKGND:
        *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        return S_OK;
      case WM_PAINT:
        // The framework painted the ground and the pictures; the frames go over them.
        if (HDC dc = reinterpret_cast<HDC>(wParam)) DrawFrames(dc);
        return S_OK;
      case WM_VSCROLL: {
        const int before = m_scroll.GetPos(m_hWnd);
        m_scroll.OnVScroll(m_hWnd, wParam, lParam);
        if (m_scroll.GetPos(m_hWnd) != before) Repaint();
        return S_OK;
      }
      case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return S_OK;
      case WM_MOUSELEAVE:
        // Forgetting the cell lets its frame be drawn again when the cursor comes back to it.
        m_hovered = -1;
        Repaint();
        m_tip.Hide();
        HidePreview();
        return S_OK;
      case WM_MOUSEHOVER:
        OnMouseHover(pt);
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
      case WM_DROPFILES:
        // The drop handle is passed on as it came and is not released here.
        if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, WM_DROPFILES, wParam, lParam);
        return S_OK;
      case WM_MOUSEWHEEL:
        // PreTranslateMessage does the scrolling; a wheel message that still arrives is swallowed.
        return S_OK;
      default:
        break;
    }
  } catch (const _com_error& e) {
    // What the user did stays done; a refused announcement is only logged.
    WriteLog(g_logCusEmotionWindowEx, 4, L"CCusEmotionWindowEx::DispatchEvent%u failed: 0x%08X", id, e.Error());
    return S_OK;
  }
  return CWTLWindowComponentImpl<CCusEmotionWindowEx>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                     handled);
}

// ---- painting -------------------------------------------------------------------------

void CCusEmotionWindowEx::DrawFrames(HDC hdc) {
  // The test on i keeps the initial m_first of -1, before any page is loaded, from being drawn.
  for (int i = m_first; i <= m_last && i >= 0; ++i) {
    const int cell = i - m_first;
    if (cell >= m_grid.GetCount()) break;
    const RECT r = m_grid.GetBigRect(cell);
    // Later frames cover earlier ones on the same rectangle, so red wins over the selection's
    // light blue, and that over green.
    if (m_green.count(i)) Frame3d(hdc, r, 0x00FF00);
    if (m_selection.count(i)) Frame3d(hdc, r, 0xFF9696);
    if (m_red.count(i)) Frame3d(hdc, r, 0x0000FF);
  }
}

HRESULT CCusEmotionWindowEx::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  (void)rect;
  if (!dc || !m_hWnd) return S_OK;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  {
    // The block ends the xGraphics before the grid draws on the same dc.
    xGraphics g(dc);
    // One white ground for both paint steps.
    g.FillRectangle(xBrushSolid(0xFFFFFFFFu), xRect(client));
    if (m_drawBottomLine.value == 1) {
      const COLORREF line = UIColorize(static_cast<COLORREF>(m_bottomLineColor.value));
      g.DrawLine(xPen(ColorRefToArgb(line), 2), client.left - 1, client.bottom, client.right + 10, client.bottom);
    }
  }
  // The copy must be taken before LoadPage, which empties m_records.
  const std::vector<EmotionInfo> before = m_records;
  LoadPage();
  // Pictures are loaded again only when the page's records changed.
  if (before != m_records || m_grid.ImageCount() != m_records.size()) {
    m_grid.ClearImages();
    LoadImages();
  }
  m_grid.DrawImages(dc);
  return S_OK;
}
