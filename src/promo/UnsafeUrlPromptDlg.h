// The unsafe-link warning: the host makes a warning component from its
// skin with an object of this class as its event point, after handing it
// the link and the anchor. The warning is a page in the component's browser
// child "ID_URL_BROWSER": this class gives the page a host SDK object and
// asks it to show "show_anchor_warning" with the link; the page asks back on
// the bus ("chatsdk.open_url." + GUID) to open the link, and by notification
// code 10 to close. The window is placed at the anchor inside the screens.
#pragma once

#include <memory>

#include "frame/BusMsgHandler.h"
#include "im/SDKLathe.h"
#include "ui/UIEventBase.h"
#include "win/AtlCom.h"
#include "win/AtlTypes.h"
#include "win/BStr.h"

class CUnsafeUrlPromptDlg : public CBusMsgHandler<CUnsafeUrlPromptDlg, 0>,
                            public CUIEventImpl<CUnsafeUrlPromptDlg>,
                            public CComCoClass<CUnsafeUrlPromptDlg, &GUID_NULL> {
 public:
  CUnsafeUrlPromptDlg();
  // Copies the own fields (the URL and the SDK object are shared); the copy
  // starts without bus registrations and without an attached component.
  CUnsafeUrlPromptDlg(const CUnsafeUrlPromptDlg& other);
  CUnsafeUrlPromptDlg& operator=(const CUnsafeUrlPromptDlg& other);
  ~CUnsafeUrlPromptDlg() override;

  // A new object with one reference; null when it cannot be made.
  static CUnsafeUrlPromptDlg* _CreateInstance();
  // Destroys `object` (null does nothing).
  static void _DestroyInstance(CUnsafeUrlPromptDlg* object);

  // One count for every interface: the bus side's.
  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT QueryInterface(LPCWSTR iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  void SetUrlData(const _bstr_t& url, int pageArgument, const WTL::CPoint& anchor);
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  HRESULT OnCreateComponentFinish(IUIComponent* source, IUIComponent* finished);
  HRESULT OnNotify(IUIComponent* source, const UINotifyInfo* info, const NMHDR* header);
  // Hands the page the SDK object and asks it to show the warning;
  // 0x8000FFFF without a browser child.
  HRESULT ShowContent();
  // The page asks to open the "url" of its bag.
  void OnSDKMsgOpenURL(_bstr_t name, IUnknownPtr param, IUnknownPtr extra);

  IUIComponent* AttachedComponent() const { return m_attached; }
  const std::shared_ptr<CSDKLathe>& SdkObject() const { return m_sdk; }
  const CString& BusMessageName() const { return m_busName; }
  bool ContentRequested() const { return m_contentRequested; }

 private:
  void Attach(IUIComponent* component);

  _bstr_t m_url;
  int m_pageArgument = 0;
  bool m_contentRequested = false;
  WTL::CPoint m_anchor{0, 0};
  std::shared_ptr<CSDKLathe> m_sdk;
  IUIComponent* m_attached = nullptr;  // one reference
  CString m_busName;
};
