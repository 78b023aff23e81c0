// What the two multi-send windows share unchanged: the style and portrait
// properties, the contact records read from bags, the drop of contacts
// (passed on to the parent window), the drop hit test, the keyboard filter,
// the removal notice and the portrait click on the bus. Each window T adds
// its look, its scrolling and its commands:
//   static constexpr DWORD kDefaultChildStyle, kDefaultTopStyle;
//   static constexpr bool kWithVScroll;
//   void PreTranslateKey(UINT key);  void RemoveSelectedAndNotify();
//   void SetUpBox();  (box settings at the end of creation)
#pragma once

#include <cstdint>
#include <vector>

#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/DropNotifyInfo.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/WTLWindowComponentImpl.h"
#include "search/SearchPopupCommon.h"
#include "search/SendContactsBox.h"
#include "ui/DragDrop.h"
#include "ui/UIComponentPropertyMap2.h"
#include "win/User.h"

// The WM_NOTIFY record of a contact the user removed (code 2): valid only
// while the message is sent.
struct RemoveNotifyInfo {
  NMHDR hdr;
  CString contactUid;
};
inline constexpr UINT MULTISEND_NOTIFY_REMOVED = 2;
inline constexpr LPCWSTR kMultiSendDropType = L"QzUI.DDT.Contact";
inline constexpr LPCWSTR kIconDownMessage = L"im.ui.groupsend.icondown";

// A contact from the child nodes "contactNickName", "contactUid" and
// "portraitFile" of `node` (missing ones empty).
MultiSendContactInfo ReadMultiSendContactInfo(XParamNode* node);
// A contact from the values of the same names in `bag`.
MultiSendContactInfo ReadMultiSendContactValues(IXParam* bag);
// Every "item" child of the bag's root, in order; none for a null bag.
std::vector<MultiSendContactInfo> ReadMultiSendContacts(IXParam* bag);

// (a / b) for unsigned divisors that may be 0 or wrap when grown: the
// divisor is taken in 64 bits and 0 counts as 1.
inline uint64_t SafeDivisor(uint64_t divisor) { return divisor == 0 ? 1 : divisor; }

template <class T>
class CMultiSendWindowBase : public CWTLWindowComponentImpl<T>,
                             public CUIDropTargetBase,
                             public IUIWin32MessageFilter {
  using Base = CWTLWindowComponentImpl<T>;

 public:
  // ---- object root (the component's own) ------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return CWindowComponentBase::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return this->InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override { return this->InternalRelease(); }
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (SUCCEEDED(Base::InternalQueryInterface(iid, out)) && *out) return S_OK;
    if (std::wcscmp(iid, IID_UIDropTarget) == 0) {
      *out = static_cast<IUIDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    return E_FAIL;
  }

  // "WindowStyle" (623), "WindowExStyle" (622), "PortraitWidth" (433) and
  // "PortraitHeight" (432): write-only, entered by name first.
  static void AddSharedProperties(CUIComponentPropertyMap2& map) {
    static const UIPropertyItem items[] = {
        {qz::ui::UIPROP_WINDOWSTYLE, L"WindowStyle", UIPropGetOf(&CMultiSendWindowBase::GetNothing),
         UIPropSetOf(&CMultiSendWindowBase::SetWindowStyleProp), 0},
        {qz::ui::UIPROP_WINDOWEXSTYLE, L"WindowExStyle", UIPropGetOf(&CMultiSendWindowBase::GetNothing),
         UIPropSetOf(&CMultiSendWindowBase::SetWindowExStyleProp), 0},
        {433, L"PortraitWidth", UIPropGetOf(&CMultiSendWindowBase::GetNothing),
         UIPropSetOf(&CMultiSendWindowBase::SetPortraitWidthProp), 0},
        {432, L"PortraitHeight", UIPropGetOf(&CMultiSendWindowBase::GetNothing),
         UIPropSetOf(&CMultiSendWindowBase::SetPortraitHeightProp), 0},
    };
    map.AddArray(items);
  }
  LONG GetNothing(VARIANT* v) { return SearchStyleProps::GetNothing(v); }
  LONG SetWindowStyleProp(VARIANT v) { return m_styleProps.SetStyle(*this, v, false); }
  LONG SetWindowExStyleProp(VARIANT v) { return m_styleProps.SetStyle(*this, v, true); }
  LONG SetPortraitWidthProp(VARIANT v) { return SetPortraitSide(L"PortraitWidth", v, m_portraitWidth); }
  LONG SetPortraitHeightProp(VARIANT v) { return SetPortraitSide(L"PortraitHeight", v, m_portraitHeight); }

  // The style rule: the "WindowStyle" names, else the window's default for
  // a child or a top-level window; then T's scroll bar added or removed.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override {
    (void)style;
    (void)exStyle;
    (void)name;
    DWORD s = m_styleProps.Style().GetStyle();
    if (s == 0) s = parent ? T::kDefaultChildStyle : T::kDefaultTopStyle;
    if constexpr (T::kWithVScroll)
      s |= WS_VSCROLL;
    else
      s &= ~static_cast<DWORD>(WS_VSCROLL);
    return Base::_Create(parent, rect, L"", s, m_styleProps.Style().GetExStyle(), id, param);
  }
  // The box's settings, once the window exists (from a bag or a skin).
  HRESULT OnPostCreate() {
    static_cast<T*>(this)->SetUpBox();
    return S_OK;
  }
  HRESULT InternalCreate(IBinUIResource* resource) override {
    const HRESULT hr = Base::InternalCreate(resource);
    if (SUCCEEDED(hr)) static_cast<T*>(this)->SetUpBox();
    return hr;
  }
  using Base::InternalCreate;

  // ---- drop target ---------------------------------------------------------------
  HRESULT OnDragEnter(IUIDragDataObject*, LONG, LONG, DWORD) override { return S_OK; }
  HRESULT OnDragOver(IUIDragDataObject*, LONG, LONG, DWORD) override { return S_OK; }
  HRESULT OnDragLeave() override { return S_OK; }
  // Contacts dropped here go to the parent window as WM_NOTIFY code 1; the
  // host reads them out of the data object.
  HRESULT OnDrop(IUIDragDataObject* data, LONG, LONG) override {
    if (!data) return E_QZ_INVALIDARG;
    BSTR type = nullptr;
    if (FAILED(data->GetType(&type))) return E_FAIL;
    const bool contacts = type && std::wcscmp(type, kMultiSendDropType) == 0;
    SysFreeString(type);
    if (!contacts) return E_FAIL;
    HWND parent = this->GetParentWindow();
    if (parent && ::IsWindow(parent)) {
      const int id = ::GetDlgCtrlID(this->m_hWnd);
      DropNotifyInfo info(this->m_hWnd, static_cast<UINT_PTR>(id), DROP_NOTIFY_CONTACTS, data);
      ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
    }
    return S_OK;
  }
  HRESULT HitTestPoint(LONG x, LONG y, SHORT* inside) override {
    if (!inside) return E_QZ_INVALIDARG;
    const POINT pt{x, y};
    RECT r{};
    if (this->m_hWnd && ::IsWindowVisible(this->m_hWnd) && ::WindowFromPoint(pt) == this->m_hWnd &&
        ::GetWindowRect(this->m_hWnd, &r) && PtInRect(&r, pt)) {
      *inside = -1;
      return S_OK;
    }
    *inside = 0;
    return E_FAIL;
  }

  // ---- keyboard ---------------------------------------------------------------------
  // Arrow keys and Delete addressed to our window; never swallows.
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override {
    if (handled) *handled = FALSE;
    if (!msg || !this->m_hWnd || msg->hwnd != this->m_hWnd || msg->message != WM_KEYDOWN) return S_OK;
    CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));  // a handler may drop the last reference
    switch (msg->wParam) {
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        static_cast<T*>(this)->PreTranslateKey(static_cast<UINT>(msg->wParam));
        break;
      case VK_DELETE:
        static_cast<T*>(this)->RemoveSelectedAndNotify();
        break;
      default:
        break;
    }
    return S_OK;
  }

  const CSendContactsBox& Box() const { return m_box; }
  UINT PortraitWidth() const { return m_portraitWidth.value; }
  UINT PortraitHeight() const { return m_portraitHeight.value; }

 protected:
  struct SetValue {
    bool set = true;
    UINT value = 16;
  };

  LRESULT OnCreate(CREATESTRUCTW* cs) override {
    if (Base::OnCreate(cs) == -1) return -1;
    AddType(kMultiSendDropType);
    Register(this->m_hWnd);
    return 0;
  }

  // The events both windows answer alike; true when `id` was one of them.
  bool DispatchShared(UINT id, LRESULT* result, BOOL* handled) {
    switch (id) {
      case WM_DESTROY:
        UnRegister();
        return false;  // the framework sees it too
      case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        *result = TRUE;
        *handled = TRUE;
        return true;
      case WM_CHAR:
        *result = 0;
        *handled = TRUE;
        return true;
      default:
        return false;
    }
  }

  // WM_NOTIFY code 2 with the removed contact's id to the parent window.
  void NotifyRemoved(const CString& uid) {
    HWND parent = this->GetParentWindow();
    if (!parent || !::IsWindow(parent)) return;
    const int id = ::GetDlgCtrlID(this->m_hWnd);
    RemoveNotifyInfo info{NMHDR{this->m_hWnd, static_cast<UINT_PTR>(id), MULTISEND_NOTIFY_REMOVED}, uid};
    ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
  }

  // "im.ui.groupsend.icondown" with the chip's id and, when given, its
  // portrait's screen rectangle.
  void SendIconDown(const CString& uid, const RECT* screenPortrait) {
    try {
      IXParamPtr bag = NewCoreXParamPtr();
      SetXParamString(bag, L"IconDownUID", uid.GetString());
      if (screenPortrait) {
        SetXParamLong(bag, L"PortraitLeft", screenPortrait->left);
        SetXParamLong(bag, L"PortraitRight", screenPortrait->right);
        SetXParamLong(bag, L"PortraitTop", screenPortrait->top);
        SetXParamLong(bag, L"PortraitBottom", screenPortrait->bottom);
      }
      IMsgBusPtr bus = GetMsgBus(L"");
      SendBusMsg(bus, kIconDownMessage, bag, nullptr);
    } catch (const _com_error&) {
      // No bus or a refused message: the click selected the chip all the same.
    }
  }

  int ClientWidth() const {
    RECT r{};
    if (this->m_hWnd) ::GetClientRect(this->m_hWnd, &r);
    return r.right - r.left;
  }
  int ClientHeight() const {
    RECT r{};
    if (this->m_hWnd) ::GetClientRect(this->m_hWnd, &r);
    return r.bottom - r.top;
  }
  void Repaint(BOOL erase) {
    if (this->m_hWnd) ::InvalidateRect(this->m_hWnd, nullptr, erase);
  }
  void UpdateNow() {
    if (this->m_hWnd) ::UpdateWindow(this->m_hWnd);
  }
  static POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  }

  CSendContactsBox m_box;
  SetValue m_portraitWidth;
  SetValue m_portraitHeight;
  SearchStyleProps m_styleProps;

 private:
  LONG SetPortraitSide(LPCWSTR name, const VARIANT& v, SetValue& side) {
    try {
      m_styleProps.Enter(name, v);
      side.value = static_cast<UINT>(VariantToUInt(v));
      side.set = true;
      return S_OK;
    } catch (const _com_error& e) {
      return e.Error();
    }
  }
};
