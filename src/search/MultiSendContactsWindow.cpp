#include "search/MultiSendContactsWindow.h"

#include <algorithm>
#include <climits>

#include "frame/ComponentHelpers.h"
#include "frame/DrawHelpers.h"

static CRuntimeUIComponentImpl<CMultiSendContactsWindow> s_registerMultiSendContactsWindow;

namespace {

constexpr LPCWSTR kMenuFile = L"\\IM\\menu\\group_send_rbutton_menu.xml";
constexpr LPCWSTR kMenuElement = L"GroupSendRButtonMenu";

}  // namespace

void CMultiSendContactsWindow::SetUpBox() {
  m_box.SetCellMetrics(m_portraitWidth.value, m_portraitHeight.value);
  m_box.SetShowCloseButtons(false);
}

BOOL CMultiSendContactsWindow::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 35: {
      if (!param) {
        hr = E_QZ_INVALIDARG;
        break;
      }
      HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
      m_box.InsertContact(dc, ClientWidth(), ReadMultiSendContactValues(param), false, 1);
      if (dc) ::ReleaseDC(m_hWnd, dc);
      UpdateScrollRange();
      Repaint(FALSE);
      hr = S_OK;
      break;
    }
    case 36: {
      const std::vector<MultiSendContactInfo> contacts = ReadMultiSendContacts(param);
      if (!contacts.empty()) {
        m_box.InsertContacts(static_cast<xDC*>(nullptr), ClientWidth(), contacts, false, 1);
        UpdateScrollRange();
        Repaint(FALSE);
      }
      hr = S_OK;
      break;
    }
    case 494:
      m_box.Clear();
      Relayout();
      UpdateScrollRange();
      Repaint(TRUE);
      hr = S_OK;
      break;
    default:
      return Base::ProcessExecuteCommand(command, param, result);
  }
  return SUCCEEDED(hr);
}

int CMultiSendContactsWindow::RowsThatFit(int height) const {
  const uint64_t h = static_cast<uint64_t>(std::max(0, height));
  const uint64_t fit = h / SafeDivisor(ScrollPitch()) + (h % SafeDivisor(m_portraitHeight.value) != 0 ? 1 : 0);
  return static_cast<int>(std::min<uint64_t>(fit, INT_MAX));
}

void CMultiSendContactsWindow::UpdateScrollRange() {
  if (!m_hWnd) return;
  m_scroll.SetRange(m_hWnd, 0, m_box.GetRowCount(), static_cast<UINT>(RowsThatFit(ClientHeight())));
}

void CMultiSendContactsWindow::Relayout() {
  m_box.Layout(static_cast<xDC*>(nullptr), ClientWidth(), false, 1);
}

void CMultiSendContactsWindow::ScrollOriginToPosition() {
  const int64_t y = -static_cast<int64_t>(ScrollPitch()) * ScrollPosition();
  m_box.SetOrigin(POINT{0, static_cast<LONG>(std::max<int64_t>(y, INT_MIN))});
}

void CMultiSendContactsWindow::OnSizeMessage(int height) {
  Relayout();
  const int fit = RowsThatFit(height);
  const int rows = m_box.GetRowCount();
  if (fit < rows) {
    const POINT origin = m_box.GetOrigin();
    if (origin.y < 0) {
      const int64_t total = static_cast<int64_t>(rows) * static_cast<int64_t>(ScrollPitch()) + origin.y;
      if (total < height)
        m_box.SetOrigin(POINT{0, static_cast<LONG>(origin.y - total + height)});  // takes effect at the next layout
    }
  } else {
    m_box.SetOrigin(POINT{0, 0});
    if (m_hWnd) ::SetScrollPos(m_hWnd, SB_VERT, 0, FALSE);
    Relayout();
  }
  if (m_hWnd) m_scroll.SetRange(m_hWnd, 0, rows, static_cast<UINT>(fit));
}

void CMultiSendContactsWindow::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
  const int before = ScrollPosition();
  m_scroll.OnVScroll(m_hWnd, wParam, lParam);
  if (ScrollPosition() == before) return;
  ScrollOriginToPosition();
  Relayout();
  Repaint(FALSE);
  UpdateNow();
}

CString CMultiSendContactsWindow::SelectChip(POINT point, bool leftButton) {
  std::vector<RECT> changed;
  CString uid;
  RECT portrait{};
  if (!m_box.SelectAt(point, changed, uid, portrait, leftButton)) {
    Repaint(TRUE);
    return CString();
  }
  Repaint(TRUE);
  if (!changed.empty()) UpdateNow();
  return uid;
}

void CMultiSendContactsWindow::OnClick(POINT point) {
  const CString uid = SelectChip(point, true);
  if (!uid.IsEmpty()) SendIconDown(uid, nullptr);
}

void CMultiSendContactsWindow::ShowContextMenu(POINT point) {
  if (SelectChip(point, false).IsEmpty()) return;  // between chips: no menu
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  // The file is under the skin folder; the layer's loader would read a
  // leading separator as the root of the file system.
  LPCWSTR file = kMenuFile;
  while (*file == L'\\' || *file == L'/') ++file;
  if (m_menu.LoadMenu(UIGetSkinID(), file, kMenuElement, static_cast<IUIComponent*>(this)))
    m_menuShown = m_menu.TrackPopup(screen.x, screen.y, static_cast<IUIEventPoint*>(this), 0);
}

void CMultiSendContactsWindow::RemoveSelectedAndNotify() {
  const CString uid = m_box.RemoveSelected();
  if (uid.IsEmpty()) return;
  NotifyRemoved(uid);
  Relayout();
  UpdateScrollRange();
  Repaint(TRUE);
}

void CMultiSendContactsWindow::PreTranslateKey(UINT key) {
  std::vector<RECT> changed;
  m_box.MoveSelection(key, changed);
  Repaint(TRUE);
  if (changed.size() < 2) return;
  const int bottom = ClientHeight();
  bool scrolled = false;
  if (changed[0].bottom <= bottom && changed[1].bottom > bottom) {
    m_scroll.OnVScroll(m_hWnd, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    scrolled = true;
  } else if (changed[0].top >= 0 && changed[1].top < 0) {
    m_scroll.OnVScroll(m_hWnd, MAKEWPARAM(SB_LINEUP, 0), 0);
    scrolled = true;
  }
  if (scrolled) {
    ScrollOriginToPosition();
    Relayout();
    Repaint(TRUE);
  } else {
    UpdateNow();
  }
}

HRESULT CMultiSendContactsWindow::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                                LRESULT* result, BOOL* handled) {
  if (result && handled) {
    CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
    if (DispatchShared(id, result, handled)) return S_OK;
    switch (id) {
      case WM_SIZE:
        OnSizeMessage(static_cast<SHORT>(HIWORD(lParam)));
        break;
      case WM_VSCROLL:
        OnVScrollMessage(wParam, lParam);
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSEMOVE:
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_LBUTTONDOWN:
        OnClick(PointOf(lParam));
        break;
      case WM_RBUTTONDOWN:
        ShowContextMenu(PointOf(lParam));
        break;
      case WM_COMMAND:
        if (IsComponentID(reinterpret_cast<const UICommandInfo*>(wParam), L"DelContact")) {
          RemoveSelectedAndNotify();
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

HRESULT CMultiSendContactsWindow::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!dc) return E_POINTER;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.DrawRectangle(xPen(ColorRefToArgb(kWindowColor), 1), xRect(client));
  m_box.DrawChipsFlat(g, client.right - client.left, client.bottom - client.top, 0);
  return S_OK;
}
