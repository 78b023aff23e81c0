#include "ui/DialogHelper.h"

#include <unordered_map>

#include "ui/UIComponent.h"
#include "ui/UIHelper.h"
#include "ui/WindowComponentBase.h"
#include "win/Dialogs.h"
#include "win/PathMap.h"

namespace {

constexpr UINT kButtonClicked = 0;  // BN_CLICKED

struct NamedCode {
  const wchar_t* id;
  int code;
};
constexpr NamedCode kEndingIds[] = {{L"IDOK", IDOK},         {L"IDCANCEL", IDCANCEL}, {L"IDABORT", IDABORT},
                                    {L"IDRETRY", IDRETRY},   {L"IDIGNORE", IDIGNORE}, {L"IDYES", IDYES},
                                    {L"IDNO", IDNO}};

int CodeOfId(LPCWSTR id) {
  if (!id) return 0;
  for (const NamedCode& n : kEndingIds)
    if (qz::paths::EqualsNoCase(id, n.id)) return n.code;
  return 0;
}

struct Page {
  IUIComponent* component;
  HWND hwnd;
};

// Running pages by window. GUI thread.
std::unordered_map<HWND, IUIComponent*>& Running() {
  static auto* map = new std::unordered_map<HWND, IUIComponent*>;
  return *map;
}

LRESULT OnPageCommand(IUIComponent* sender, UINT, WPARAM wParam, LPARAM, void* data, BOOL* handled) {
  auto* page = static_cast<Page*>(data);
  int code = 0;
  if (sender && sender != page->component) {
    // A framework control: wParam is its command record.
    const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
    if (info) code = CodeOfId(info->id);
  } else if (LOWORD(wParam) >= IDOK && LOWORD(wParam) <= IDNO) {
    code = LOWORD(wParam);
  }
  if (code != 0 && qz::win::dialogs::EndModalLoop(page->hwnd, code)) *handled = TRUE;
  return 0;
}

LRESULT OnPageClose(IUIComponent*, UINT, WPARAM, LPARAM, void* data, BOOL* handled) {
  auto* page = static_cast<Page*>(data);
  qz::win::dialogs::EndModalLoop(page->hwnd, IDCANCEL);
  *handled = TRUE;  // the page is destroyed by DoModal, not by the close
  return 0;
}

void CenterOver(IUIComponent* page, HWND owner) {
  RECT r{};
  if (FAILED(page->UIGetRect(&r))) return;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &area);
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  const LONG x = area.left + (area.right - area.left - w) / 2, y = area.top + (area.bottom - area.top - h) / 2;
  page->UISetRect(RECT{x, y, x + w, y + h}, FALSE);
}

}  // namespace

CDialogHelper::CDialogHelper(HWND owner, LPCWSTR skinFile, LPCWSTR pageId, LONG skinId)
    : m_owner(owner), m_skinFile(skinFile ? skinFile : L""), m_pageId(pageId ? pageId : L""), m_skinId(skinId) {}

CDialogHelper::CDialogHelper(IUIComponent* owner, LPCWSTR skinFile, LPCWSTR pageId)
    : CDialogHelper(owner ? owner->GetHWND() : nullptr, skinFile, pageId, owner ? owner->UIGetSkinID() : 0) {}

INT_PTR CDialogHelper::DoModal(IUIEventPoint* eventPoint, LPARAM) {
  IUIComponent* component = nullptr;
  if (FAILED(CUIHelper::LoadUIComponent2(m_skinId, m_skinFile.c_str(), m_pageId.c_str(), nullptr, eventPoint,
                                         &component)))
    return -1;
  HWND root = m_owner && IsWindow(m_owner) ? GetAncestor(m_owner, GA_ROOT) : nullptr;
  Page page{component, component->GetHWND()};
  qz::win::dialogs::Request request;
  request.kind = qz::win::dialogs::Kind::SkinPage;
  request.owner = m_owner;
  request.title = m_pageId;
  request.text = m_skinFile;
  int code = IDCANCEL;
  if (page.hwnd && IsWindow(page.hwnd)) {
    if (root) SetWindowLongPtrW(page.hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(root));
    CenterOver(component, root);
    IUIEventPoint* point = component->UIEventPoint();
    point->RegisterEvent(WM_COMMAND, &OnPageCommand, &page, UI_EVENT_BEFORE);
    point->RegisterEvent(WM_CLOSE, &OnPageClose, &page, UI_EVENT_BEFORE);
    Running()[page.hwnd] = component;
    code = qz::win::dialogs::RunModalLoop(request, page.hwnd).result;
    Running().erase(page.hwnd);
    point->UnRegisterEvent(WM_COMMAND, &OnPageCommand, &page);
    point->UnRegisterEvent(WM_CLOSE, &OnPageClose, &page);
  }
  if (eventPoint) component->UIEventPoint()->UnRegisterExternalEventPoint(eventPoint);
  component->DestroyComponent();
  component->Release();
  return code;
}

BOOL CDialogHelper::EndDialog(IUIComponent* sender, INT_PTR code) {
  for (IUIComponent* c = sender; c; c = c->UIGetParentComponent()) {
    HWND hwnd = c->GetHWND();
    auto it = hwnd ? Running().find(hwnd) : Running().end();
    if (it != Running().end() && it->second == c)
      return qz::win::dialogs::EndModalLoop(hwnd, static_cast<int>(code)) ? TRUE : FALSE;
  }
  return FALSE;
}

namespace qz::ui {

IUIComponent* GetDialogPage(HWND page) {
  auto it = page ? Running().find(page) : Running().end();
  return it == Running().end() ? nullptr : it->second;
}

HRESULT PressDialogControl(HWND page, LPCWSTR controlId) {
  IUIComponent* root = GetDialogPage(page);
  if (!root || !controlId) return E_FAIL;
  IUIComponent* control = root->UIGetChildComponentByName(controlId);
  CUIComponent* c = CUIComponent::FromInterface(control);
  if (!c) return E_FAIL;
  if (!c->GetIntegerValue(L"Enable", 1)) return E_ACCESSDENIED;
  c->NotifyCommand(kButtonClicked);
  return S_OK;
}

}  // namespace qz::ui
