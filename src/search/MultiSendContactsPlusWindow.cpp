#include "search/MultiSendContactsPlusWindow.h"

#include <algorithm>
#include <climits>

#include "frame/ComponentHelpers.h"
#include "ui/UICallHelper.h"

static CRuntimeUIComponentImpl<CMultiSendContactsPlusWindow> s_registerMultiSendContactsPlusWindow;

namespace {

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Window heights travel in 16-bit message fields.
constexpr int64_t kMaxWindowHeight = 32767;

bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

}  // namespace

void CMultiSendContactsPlusWindow::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {945, L"MaxLineCount", UIPropGetOf(&CMultiSendContactsPlusWindow::GetMaxLineCountProp),
       UIPropSetOf(&CMultiSendContactsPlusWindow::SetMaxLineCountProp), 0},
      {302, L"ItemHeight", UIPropGetOf(&CMultiSendContactsPlusWindow::GetItemHeightProp),
       UIPropSetOf(&CMultiSendContactsPlusWindow::SetItemHeightProp), 0},
  };
  map.AddArray(items);
  AddSharedProperties(map);
}

CMultiSendContactsPlusWindow::CMultiSendContactsPlusWindow() {
  m_arrowBack.SetXImage(L"common\\SendContact_Arrow_BK.png", FALSE, TRUE, 3);
  m_upArrow.SetXImage(L"common\\SendContact_UpArrow.png", FALSE, TRUE, 2);
  m_downArrow.SetXImage(L"common\\SendContact_DownArrow.png", FALSE, TRUE, 2);
}

LONG CMultiSendContactsPlusWindow::GetMaxLineCountProp(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  VariantInit(v);
  v->vt = VT_INT;
  v->intVal = m_maxLineCount;
  return S_OK;
}

LONG CMultiSendContactsPlusWindow::SetMaxLineCountProp(VARIANT v) {
  try {
    m_maxLineCount = VariantToInt(v);
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

LONG CMultiSendContactsPlusWindow::GetItemHeightProp(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  VariantInit(v);
  v->vt = VT_UINT;
  v->uintVal = m_itemHeight;
  return S_OK;
}

LONG CMultiSendContactsPlusWindow::SetItemHeightProp(VARIANT v) {
  try {
    m_itemHeight = VariantToUInt(v);
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

void CMultiSendContactsPlusWindow::SetUpBox() {
  m_box.SetCellMetrics(m_portraitWidth.value + 2, m_itemHeight);
  m_box.SetPortraitSize(m_portraitWidth.value, m_portraitHeight.value);
  m_box.SetRowSpacing(1);
  m_box.SetShowCloseButtons(true);
}

// ---- commands ---------------------------------------------------------------------

BOOL CMultiSendContactsPlusWindow::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 842:
      if (!param) {
        hr = E_QZ_INVALIDARG;
        break;
      }
      AddContacts({ReadMultiSendContactValues(param)});
      hr = S_OK;
      break;
    case 843:
      AddContacts(ReadMultiSendContacts(param));
      hr = S_OK;
      break;
    case 844:
      m_box.Clear();
      Relayout();
      Repaint(TRUE);
      hr = S_OK;
      break;
    default:
      return Base::ProcessExecuteCommand(command, param, result);
  }
  return SUCCEEDED(hr);
}

void CMultiSendContactsPlusWindow::AddContacts(const std::vector<MultiSendContactInfo>& contacts) {
  if (contacts.empty()) return;
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (contacts.size() == 1)
    m_box.InsertContact(dc, ClientWidth(), contacts[0], true, m_maxLineCount);
  else
    m_box.InsertContacts(dc, ClientWidth(), contacts, true, m_maxLineCount);
  if (dc) ::ReleaseDC(m_hWnd, dc);
  ResizeToContent();
  Repaint(FALSE);
}

void CMultiSendContactsPlusWindow::Relayout() {
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  m_box.Layout(dc, ClientWidth(), true, m_maxLineCount);
  if (dc) ::ReleaseDC(m_hWnd, dc);
}

// ---- height and rows ----------------------------------------------------------------

int CMultiSendContactsPlusWindow::VisibleHeight() const {
  const int64_t rows = m_box.GetRowCount();
  const int64_t pitch = static_cast<int64_t>(Pitch());
  const int64_t height = rows < m_maxLineCount ? rows * pitch : static_cast<int64_t>(m_maxLineCount) * pitch - 1;
  return static_cast<int>(std::clamp<int64_t>(height, 0, kMaxWindowHeight));
}

void CMultiSendContactsPlusWindow::ResizeToContent() {
  const int height = VisibleHeight();
  if (!m_hWnd || height == ClientHeight()) return;
  CUICallHelper(static_cast<IUIComponent*>(this)).put_Height(height);
  ::PostMessageW(m_hWnd, kHeightChanged, static_cast<WPARAM>(height), 0);
}

int CMultiSendContactsPlusWindow::RowOffset() const {
  return ClampToInt(static_cast<int64_t>(m_firstRow) * static_cast<int64_t>(Pitch()));
}

bool CMultiSendContactsPlusWindow::ScrollsUp() const {
  return m_box.GetRowCount() > m_maxLineCount && m_firstRow > 0;
}

bool CMultiSendContactsPlusWindow::ScrollsDown() const {
  return m_box.GetRowCount() > m_maxLineCount && m_firstRow < m_box.GetRowCount() - m_maxLineCount;
}

RECT CMultiSendContactsPlusWindow::UpBox() const {
  const int w = ClientWidth();
  return RECT{w - kArrowWidth, 0, w, kArrowHeight};
}

RECT CMultiSendContactsPlusWindow::DownBox() const {
  const int w = ClientWidth(), v = VisibleHeight();
  return RECT{w - kArrowWidth, v - kArrowHeight, w, v};
}

void CMultiSendContactsPlusWindow::OnSizeMessage(int height) {
  Relayout();
  const int rows = m_box.GetRowCount();
  if (rows <= m_maxLineCount) m_firstRow = 0;
  // Rows that fit the new height (the rule counts a part row by ItemHeight).
  const uint64_t h = static_cast<uint64_t>(std::max(0, height));
  const uint64_t fitting = h / SafeDivisor(Pitch()) + (h % SafeDivisor(m_itemHeight) != 0 ? 1 : 0);
  if (fitting >= static_cast<uint64_t>(rows)) {
    m_box.SetOrigin(POINT{0, 0});
    Relayout();
  }
  ResizeToContent();
}

// ---- mouse ---------------------------------------------------------------------------

void CMultiSendContactsPlusWindow::OnMouseMoveMessage(POINT point) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  ::TrackMouseEvent(&track);
  if (!m_pressed && m_box.UpdateHover(POINT{point.x, point.y + RowOffset()})) Repaint(FALSE);
  bool changed = false;
  auto update = [&](bool scrollable, const RECT& box, int& state) {
    if (!scrollable) return;
    const int next = Contains(box, point) ? (m_pressed ? 2 : 1) : 0;
    changed |= next != state;
    state = next;
  };
  update(ScrollsUp(), UpBox(), m_upState);
  update(ScrollsDown(), DownBox(), m_downState);
  if (changed) Repaint(FALSE);
}

void CMultiSendContactsPlusWindow::OnButtonDown(POINT point) {
  m_pressed = 1;
  bool changed = false;
  auto update = [&](bool scrollable, const RECT& box, int& state) {
    if (!scrollable) return;
    const int next = Contains(box, point) ? 2 : 0;
    changed |= next != state;
    state = next;
  };
  update(ScrollsUp(), UpBox(), m_upState);
  update(ScrollsDown(), DownBox(), m_downState);
  if (changed) Repaint(FALSE);
  if (m_box.GetRowCount() <= m_maxLineCount) Repaint(TRUE);
}

void CMultiSendContactsPlusWindow::OnButtonUp(POINT point) {
  m_pressed = 0;
  if (ScrollsUp()) {
    m_upState = 0;
    if (Contains(UpBox(), point)) {
      --m_firstRow;
      if (m_firstRow == 0) m_upState = kCannotScroll;
    }
  }
  if (ScrollsDown()) {
    m_downState = 0;
    if (Contains(DownBox(), point)) {
      ++m_firstRow;
      if (m_firstRow == m_box.GetRowCount() - m_maxLineCount) m_downState = kCannotScroll;
    }
  }

  std::vector<RECT> changed;
  CString uid;
  RECT portrait{};
  bool closeHit = false;
  const int offset = RowOffset();
  if (!m_box.SelectAt(POINT{point.x, point.y + offset}, changed, uid, portrait, closeHit, true)) {
    Repaint(TRUE);
    return;
  }
  if (closeHit) RemoveAndNotify(true);
  Repaint(TRUE);
  if (!changed.empty()) UpdateNow();
  if (!uid.IsEmpty()) {
    OffsetRect(&portrait, 0, -offset);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&portrait), 2);
    SendIconDown(uid, &portrait);
  }
}

void CMultiSendContactsPlusWindow::OnMouseLeft() {
  m_box.ClearHover();
  if (ScrollsUp()) m_upState = 0;
  if (ScrollsDown()) m_downState = 0;
  Repaint(FALSE);
}

void CMultiSendContactsPlusWindow::RemoveAndNotify(bool hovered) {
  const CString uid = hovered ? m_box.RemoveHovered() : m_box.RemoveSelected();
  if (uid.IsEmpty()) return;
  NotifyRemoved(uid);
  Relayout();
  const int rows = m_box.GetRowCount();
  if (m_firstRow > 0 && rows - m_firstRow < m_maxLineCount) {
    m_firstRow = rows - m_maxLineCount;
    if (m_firstRow < 1) {
      m_firstRow = 0;
      m_upState = kCannotScroll;
    }
  }
  ResizeToContent();
  Repaint(TRUE);
}

void CMultiSendContactsPlusWindow::PreTranslateKey(UINT key) {
  std::vector<RECT> changed;
  m_box.MoveSelection(key, changed);
  Repaint(TRUE);
  if (changed.size() < 2) return;
  const int offset = RowOffset();
  const int visible = VisibleHeight();
  const LONG oldTop = changed[0].top - offset, oldBottom = changed[0].bottom - offset;
  const LONG newTop = changed[1].top - offset, newBottom = changed[1].bottom - offset;
  if ((key == VK_DOWN || key == VK_RIGHT) && oldBottom <= visible && newBottom > visible) {
    if (ScrollsDown()) ++m_firstRow;
    Repaint(TRUE);
  } else if ((key == VK_UP || key == VK_LEFT) && oldTop >= 0 && newTop < 0) {
    if (ScrollsUp()) --m_firstRow;
    Repaint(TRUE);
  } else {
    UpdateNow();
  }
}

HRESULT CMultiSendContactsPlusWindow::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam,
                                                    LPARAM lParam, LRESULT* result, BOOL* handled) {
  if (result && handled) {
    CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
    if (DispatchShared(id, result, handled)) return S_OK;
    switch (id) {
      case WM_SIZE:
        OnSizeMessage(static_cast<SHORT>(HIWORD(lParam)));
        break;
      case WM_MOUSEMOVE:
        OnMouseMoveMessage(PointOf(lParam));
        break;
      case WM_LBUTTONDOWN:
        OnButtonDown(PointOf(lParam));
        break;
      case WM_LBUTTONUP:
        OnButtonUp(PointOf(lParam));
        break;
      case WM_RBUTTONDOWN:
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSELEAVE:
        OnMouseLeft();
        break;
      case WM_COMMAND:
        if (IsComponentID(reinterpret_cast<const UICommandInfo*>(wParam), L"DelContact")) {
          RemoveAndNotify(true);
          *result = 0;
          *handled = TRUE;
          return S_OK;
        }
        break;
      default:
        break;
    }
  }
  return Base::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// ---- painting --------------------------------------------------------------------------

void CMultiSendContactsPlusWindow::DrawArrow(xGraphics& g, const CSmartImage& arrow, const RECT& box, int state,
                                             int frame) const {
  if (!arrow.IsValid() || arrow.GetFrameCount() < 1) return;
  const xRect r(box);
  if (m_arrowBack.IsValid()) m_arrowBack.DrawImage(g, r, state);  // state 3 draws nothing
  const int w = arrow.GetFrameWidth(), h = arrow.GetFrameHeight();
  const int left = box.left + (box.right - box.left - w) / 2, top = box.top + (box.bottom - box.top - h) / 2;
  arrow.DrawImage(g, xRect(left, top, left + w, top + h), frame);
}

HRESULT CMultiSendContactsPlusWindow::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!dc) return E_POINTER;
  xGraphics g(dc);
  const int width = ClientWidth(), visible = VisibleHeight();
  m_box.DrawChips(g, width, visible, RowOffset());
  const int rows = m_box.GetRowCount();
  if (rows > m_maxLineCount) {
    DrawArrow(g, m_upArrow, UpBox(), m_upState, m_firstRow == 0 ? 1 : 0);
    DrawArrow(g, m_downArrow, DownBox(), m_downState, m_firstRow >= rows - m_maxLineCount ? 1 : 0);
  }
  return S_OK;
}
