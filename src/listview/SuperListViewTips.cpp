// The list view's tooltip relay and in-place rename editor.
#include <utility>

#include "listview/ItemAccess.h"
#include "listview/SuperListView.h"
#include "ui/TipLikeEdit.h"
#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"
#include "win/BStr.h"
#include "win/User.h"
#include "win/WideChar.h"

namespace {

// Passed to both ShowToolTip calls, so a row that shows its own tip and a plain text tip use the
// same delay.
constexpr LONG kTipDelayMs = 1000;
// lstrcpynW counts the terminator, so at most 79 characters of a longer tip survive.
constexpr int kTipTextChars = 80;  // the notification's buffer, terminator included

// GetKeyState sets the high bit while a button is down; the low bit is a toggle and is masked off.
bool AnyMouseButtonDown() {
  return (::GetKeyState(VK_LBUTTON) & 0x8000) || (::GetKeyState(VK_RBUTTON) & 0x8000) ||
         (::GetKeyState(VK_MBUTTON) & 0x8000);
}

}  // namespace

HRESULT CSuperListView::InternalCreate(IXParam* bag) {
  const HRESULT hr = CWTLWindowComponentImpl<CSuperListView>::InternalCreate(bag);
  if (SUCCEEDED(hr)) CreateToolTip();  // without a tooltip the list shows no tips
  return hr;
}

HRESULT CSuperListView::InternalCreate(IBinUIResource* resource) {
  const HRESULT hr = CWTLWindowComponentImpl<CSuperListView>::InternalCreate(resource);
  if (SUCCEEDED(hr)) CreateToolTip();
  return hr;
}

// Calling it again is harmless, since an existing tooltip is kept. The reference from
// QueryInterface stays in m_tooltip until ReleaseTipsAndEditor, while the one from loading the
// component is given back here.
HRESULT CSuperListView::CreateToolTip() {
  if (m_tooltip) return S_OK;
  IUIComponent* component =
      CUIHelper::LoadUIComponent(0, L"common\\common_tooltips.xml", L"ID_COMMON_TOOLTIPS", nullptr, nullptr);
  if (!component) return E_FAIL;
  void* found = nullptr;
  const HRESULT hr = component->QueryInterface(L"IID.ToolTips", &found);
  if (SUCCEEDED(hr) && found) {
    m_tooltip = static_cast<IToolTips*>(found);
    m_tooltip->SetHyperLinkCallback(static_cast<IHyperLinkCallback*>(this));
  }
  component->Release();
  return hr;
}

// Compares the tool under the pointer with the remembered one. A change sets up the new tip,
// relays the message and stores the tool; the same tool just gets the message; moving about over
// empty space does nothing.
void CSuperListView::RelayToolTipMessage(MSG* msg) {
  if (!msg || !m_tooltip || !m_tooltipsEnabled || !m_hWnd) return;
  if (msg->message < WM_MOUSEFIRST || msg->message > 525) return;
  if (AnyMouseButtonDown()) return;
  CComPtr<IToolTips> tooltip(m_tooltip);  // a row's tip may reach back into the list
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  // The live cursor position is used, not the one in the message, so a late message still finds
  // what is under the pointer now.
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(m_hWnd, &cursor);
  CComPtr<ISuperListItem> item;
  item.Attach(GetToolAt(cursor.x, cursor.y, &info));
  // The row alone is not enough: two parts of one row are separate tools, told apart by the id
  // that GetToolAt assigns.
  if (item != m_toolItem || info.uId != m_toolInfo.uId) {
    if (item) {
      CComPtr<IToolTipsSource> source;
      void* found = nullptr;
      if (SUCCEEDED(item->QueryInterface(L"IID.ToolTipsSource", &found)) && found) {
        source.Attach(static_cast<IToolTipsSource*>(found));
        source->ShowToolTip(Self(), m_toolPart, tooltip, m_hWnd, &info, kTipDelayMs);
      } else {
        // The text is ours to free; the tooltip copies it.
        CComBSTR text;
        item->GetTipText(Self(), m_toolPart, &text);
        tooltip->ClearToolTip();
        tooltip->ShowToolTip(m_hWnd, text.m_str ? text.m_str : L"", &info, kTipDelayMs);
      }
    }
    tooltip->RelayEvent(msg);
    // The member needs its own reference, as the local pointer drops its one on return. The
    // exchange stores the new row before the old one is released, so code run by that release
    // never sees the old pointer.
    if (item) item.p->AddRef();
    if (ISuperListItem* old = std::exchange(m_toolItem, item.p)) old->Release();
    // The tool's text pointer is a row's (or the callback marker) and is
    // never freed here.
    m_toolInfo = info;
  } else if (item) {
    tooltip->RelayEvent(msg);
  }
}

// The caller owns the returned row. Besides filling info, a hit updates m_toolPart, which the tip
// calls read afterwards.
ISuperListItem* CSuperListView::GetToolAt(int x, int y, TOOLINFOW* info) {
  if (!info) return nullptr;
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(POINT{x, y}, true));
  if (!item) return nullptr;
  const int scrollX = m_hWnd ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
  const int scrollY = GetScrollPosition();
  // Rows test in scrolled list coordinates: client y 30 with a scroll of 200 is tested at 230, and
  // the rectangle that comes back is moved up by 200 again.
  const POINT listPoint{x + scrollX, y + scrollY};
  INT_PTR part = -1;
  if (item->HitTestPart(Self(), &listPoint, info, &part) != S_OK || part == -1) return nullptr;
  ::OffsetRect(&info->rect, -scrollX, -scrollY);
  info->hwnd = m_hWnd;
  if (item == m_toolItem && part == m_toolPart) {
    info->uId = m_toolInfo.uId;
  } else {
    // A new tool takes the id the last one did not have: 0 gives 1, then 2, then 1. The tooltip
    // thus sees a different id at each change of row or part.
    info->uId = m_toolInfo.uId == 1 ? 2 : 1;
  }
  // Stored after the comparison above, which needs the previous part.
  m_toolPart = part;
  return item.Detach();
}

LRESULT CSuperListView::OnNotify(LPARAM lParam) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // A request carrying another id belongs to a tool that has since been replaced, and is ignored.
  if (!header || header->code != TTN_GETDISPINFOW || !m_toolItem || header->idFrom != m_toolInfo.uId) return 0;
  auto* disp = reinterpret_cast<NMTTDISPINFOW*>(lParam);
  CComPtr<ISuperListItem> item(m_toolItem);
  CComBSTR text;
  if (SUCCEEDED(item->GetTipText(Self(), m_toolPart, &text)) && text.m_str) {
    // The text is freed on return, so it is copied into the notification's own buffer and lpszText
    // is pointed there.
    lstrcpynW(disp->szText, text.m_str, kTipTextChars);
    disp->lpszText = disp->szText;
  }
  return 0;
}

bool CSuperListView::BeginRename(ISuperListItem* item, int mode) {
  if (!item) return false;
  // Taken before the old editor goes, because m_editedItem may hold the last reference to this
  // same row.
  CComPtr<ISuperListItem> hold(item);
  DestroyRenameEditor();
  bool expanded = false;
  for (ISuperListItem* up = ParentOf(item); up; up = ParentOf(up)) {
    if (!IsExpandedItem(up)) {
      up->Expand();
      expanded = true;
    }
  }
  // One layout after all the ancestors are open; EnsureVisible needs the final positions.
  if (expanded) RecalcLayout(1);
  EnsureVisible(item, 1, 0, 0);
  IUIComponent* editor = nullptr;
  // On failure the previous edit is already gone and the opened ancestors stay open.
  if (FAILED(item->BeginRename(mode, Self(), &editor)) || !editor) {
    if (editor) {
      editor->DestroyComponent();
      editor->Release();
    }
    return false;
  }
  m_renameEditor = editor;
  m_editedItem = hold.Detach();
  if (IUIEventPoint* point = CUICallHelper(editor).UIEventPointInterface()) {
    point->RegisterExternalEventPoint(&m_renameKeys);
  }
  return true;
}

void CSuperListView::DestroyRenameEditor() {
  // Both members are cleared before the calls, so a close message sent during DestroyComponent no
  // longer matches in OnItemCaptionMessage and is ignored.
  if (IUIComponent* editor = std::exchange(m_renameEditor, nullptr)) {
    editor->DestroyComponent();
    editor->Release();
  }
  if (ISuperListItem* item = std::exchange(m_editedItem, nullptr)) item->Release();
}

LRESULT CSuperListView::OnItemCaptionMessage(LPARAM lParam) {
  const auto* closed = reinterpret_cast<const UITipLikeEditClosed*>(lParam);
  if (!closed || !m_renameEditor || closed->component != m_renameEditor) return 0;
  const HWND parentWindow = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (!parentWindow) return -1;
  // Held across the send: the host may rename, remove or start a new edit.
  CComPtr<IUIComponent> editor(m_renameEditor);
  CComPtr<ISuperListItem> item(m_editedItem);
  const _bstr_t caption = CUICallHelper(editor).get_Caption();
  // The text belongs to caption and lives until this method returns; a host that wants it longer
  // must copy it.
  RenameResult result{item, static_cast<LPCWSTR>(caption)};
  ::SendMessageW(parentWindow, RenameResultMessage, reinterpret_cast<WPARAM>(&result), 0);
  // If the host began another edit or ended this one during the send, the members no longer
  // describe this editor and are left alone.
  if (m_renameEditor == editor) {
    m_renameEditor->Release();
    m_renameEditor = nullptr;
    if (ISuperListItem* old = std::exchange(m_editedItem, nullptr)) old->Release();
  }
  return 0;
}

void CSuperListView::ReleaseTipsAndEditor() {
  DestroyRenameEditor();
  if (IToolTips* tooltip = std::exchange(m_tooltip, nullptr)) {
    tooltip->DestroyToolTip();
    tooltip->Release();
  }
  if (ISuperListItem* item = std::exchange(m_toolItem, nullptr)) item->Release();
  // The id returns to 0, so the next tool starts at 1 again.
  m_toolInfo = TOOLINFOW{};
  m_toolPart = -1;
}
