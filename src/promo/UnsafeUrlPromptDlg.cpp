#include "promo/UnsafeUrlPromptDlg.h"

#include <new>
#include <string>

#include "frame/CoreAccess.h"
#include "frame/GuidString.h"
#include "frame/XParamHelpers.h"
#include "promo/BrowserLaunch.h"
#include "ui/UIBrowser.h"
#include "ui/UICore.h"

namespace {
constexpr LPCWSTR kBrowserId = L"ID_URL_BROWSER";
constexpr LPCWSTR kOpenUrlPrefix = L"chatsdk.open_url.";
constexpr UINT kMsgCreateFinished = WM_USER + 1002;  // 2026
constexpr UINT kNotifyContentReady = 1;
constexpr UINT kNotifyClose = 10;
}  // namespace

CUnsafeUrlPromptDlg::CUnsafeUrlPromptDlg() = default;

CUnsafeUrlPromptDlg::CUnsafeUrlPromptDlg(const CUnsafeUrlPromptDlg& other)
    : CBusMsgHandler<CUnsafeUrlPromptDlg, 0>(),
      CUIEventImpl<CUnsafeUrlPromptDlg>(),
      CComCoClass<CUnsafeUrlPromptDlg, &GUID_NULL>(),
      m_url(other.m_url),
      m_pageArgument(other.m_pageArgument),
      m_contentRequested(other.m_contentRequested),
      m_anchor(other.m_anchor),
      m_sdk(other.m_sdk) {}

CUnsafeUrlPromptDlg& CUnsafeUrlPromptDlg::operator=(const CUnsafeUrlPromptDlg& other) {
  if (this == &other) return *this;
  m_url = other.m_url;
  m_pageArgument = other.m_pageArgument;
  m_contentRequested = other.m_contentRequested;
  m_anchor = other.m_anchor;
  m_sdk = other.m_sdk;
  return *this;
}

CUnsafeUrlPromptDlg::~CUnsafeUrlPromptDlg() {
  m_sdk.reset();
  if (m_attached) m_attached->Release();
}

CUnsafeUrlPromptDlg* CUnsafeUrlPromptDlg::_CreateInstance() {
  try {
    auto* object = new CUnsafeUrlPromptDlg;
    object->AddRef();
    return object;
  } catch (...) {
    return nullptr;  // no memory, or no core for the bus side
  }
}

void CUnsafeUrlPromptDlg::_DestroyInstance(CUnsafeUrlPromptDlg* object) { delete object; }

HRESULT CUnsafeUrlPromptDlg::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (riid == qz::uuidof<IUIEventPoint>() || riid == qz::uuidof<IUIObject>()) {
    *out = static_cast<IUIEventPoint*>(this);
  } else if (riid == qz::uuidof<IUISkinObject>()) {
    *out = static_cast<IUISkinObject*>(this);
  } else {
    return CBusMsgHandler<CUnsafeUrlPromptDlg, 0>::QueryInterface(riid, out);
  }
  AddRef();
  return S_OK;
}

HRESULT CUnsafeUrlPromptDlg::QueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  const std::wstring_view id(iid);
  if (id == IID_UIEventPoint) {
    *out = static_cast<IUIEventPoint*>(this);
  } else if (id == IID_UISkinObject) {
    *out = static_cast<IUISkinObject*>(this);
  } else {
    return E_FAIL;
  }
  AddRef();
  return S_OK;
}

ULONG CUnsafeUrlPromptDlg::AddRef() { return CBusMsgHandler<CUnsafeUrlPromptDlg, 0>::AddRef(); }

ULONG CUnsafeUrlPromptDlg::Release() { return CBusMsgHandler<CUnsafeUrlPromptDlg, 0>::Release(); }

void CUnsafeUrlPromptDlg::SetUrlData(const _bstr_t& url, int pageArgument, const WTL::CPoint& anchor) {
  m_url = url;
  m_pageArgument = pageArgument;
  m_anchor = anchor;
}

HRESULT CUnsafeUrlPromptDlg::DispatchEvent(IUIComponent* source, UINT id, HWND, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;  // the framework's own handling always follows
  ULONG hold = AddRef();
  (void)hold;
  if (id == kMsgCreateFinished) {
    OnCreateComponentFinish(source, reinterpret_cast<IUIComponent*>(wParam));
  } else if (id == WM_NOTIFY) {
    OnNotify(source, reinterpret_cast<const UINotifyInfo*>(wParam), reinterpret_cast<const NMHDR*>(lParam));
  }
  Release();
  return S_OK;
}

void CUnsafeUrlPromptDlg::Attach(IUIComponent* component) {
  if (component == m_attached) return;
  if (component) component->AddRef();
  if (m_attached) m_attached->Release();
  m_attached = component;
}

HRESULT CUnsafeUrlPromptDlg::OnCreateComponentFinish(IUIComponent* source, IUIComponent* finished) {
  if (!source || finished != source) return S_OK;
  Attach(finished);
  if (m_contentRequested) ShowContent();

  RECT r{};
  finished->UIGetRect(&r);
  ::OffsetRect(&r, m_anchor.x - r.left, m_anchor.y - r.top);
  const RECT screen = MultiMonitor::GetVirtualScreenRect();
  if (r.right > screen.right) ::OffsetRect(&r, screen.right - r.right, 0);
  if (r.bottom > screen.bottom) ::OffsetRect(&r, 0, screen.bottom - r.bottom);
  finished->UISetRect(r, TRUE);
  return S_OK;
}

HRESULT CUnsafeUrlPromptDlg::OnNotify(IUIComponent*, const UINotifyInfo* info, const NMHDR* header) {
  if (!info || !info->id || !header || CString(info->id).CompareNoCase(kBrowserId) != 0) return S_OK;
  if (header->code == kNotifyContentReady) {
    m_contentRequested = true;
    if (m_attached) ShowContent();
  } else if (header->code == kNotifyClose) {
    if (m_attached) m_attached->UIPostMessage(WM_CLOSE, nullptr);
  }
  return S_OK;
}

HRESULT CUnsafeUrlPromptDlg::ShowContent() {
  IUIComponent* browser = nullptr;
  if (m_attached) m_attached->GetChildComponentByName(kBrowserId, &browser);
  if (!browser) return E_UNEXPECTED;
  CComPtr<IUIComponent> browserHold;
  browserHold.Attach(browser);

  const CString guid = NewGuidString();
  m_busName = CString(kOpenUrlPrefix) + guid;
  AddRegisterMessage(m_busName, &CUnsafeUrlPromptDlg::OnSDKMsgOpenURL, HandlerEntry_NameParamExtra, TRUE);
  m_sdk = std::make_shared<CSDKLathe>(_bstr_t(static_cast<LPCWSTR>(guid)));

  IXParamPtr external = NewXParamPtr();
  if (external) {
    external->SetInt64(L"pExternal", reinterpret_cast<LONGLONG>(m_sdk.get()));
    external->SetString(L"bstrName", L"lathe");
    browser->Execute(55, external);
  }

  IXParamPtr query = NewXParamPtr();
  if (query && SUCCEEDED(browser->Execute(1166, query))) {
    _variant_t value;
    query->GetValue(L"pBrowser", &value);
    LONGLONG address = 0;
    if (value.vt == VT_I8) address = value.llVal;
    if (auto* page = reinterpret_cast<IUIBrowser*>(address)) {
      const std::vector<UIBrowserArg> args{{VT_BSTR, L""},
                                           {VT_BSTR, m_url.length() ? static_cast<LPCWSTR>(m_url) : L""},
                                           {VT_INT, std::to_wstring(m_pageArgument)}};
      page->CallPageFunction(L"show_anchor_warning", args);
    }
  }
  return S_OK;
}

void CUnsafeUrlPromptDlg::OnSDKMsgOpenURL(_bstr_t, IUnknownPtr param, IUnknownPtr) {
  IXParamPtr bag = QueryXParamPtr(param);
  if (!bag) return;
  _variant_t value;
  if (bag->GetValue(L"url", &value) != S_OK || value.vt != VT_BSTR || !value.bstrVal || !*value.bstrVal) return;
  OpenUrlInBrowser(value.bstrVal);
}
