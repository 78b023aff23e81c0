// The chat window's screen capture: a picture of the whole desktop under a
// borderless top-most window, handed to the annotation engine, which lets
// the user select an area and draw on it. A floating toolbar with the
// drawing tools, the colour and pen strip and the text panel follow the
// selection. The capture ends by sending the annotated area (clipboard and
// a JPEG named on the bus) or by cancelling; meanwhile the area can be
// copied or saved to a file of the user's choice.
//
// The engine is one per process: while one capture is open, another one's
// start is refused (logged, closed) and never touches the open one.
#pragma once

#include <memory>

#include "annotate/Scribla.h"
#include "chattools/ColorMessages.h"
#include "frame/WTLWindowComponentImpl.h"
#include "ui/NuMsgBusReceiver.h"
#include "win/GdiPlusImage.h"
#include "win/String.h"

class CPopupMenuHelper;
class CScreenCaptureComponent;

// What the engine tells the capture, on the GUI thread.
class CScriblaNotifyTarget : public CBaseNotifyTarget {
 public:
  explicit CScriblaNotifyTarget(CScreenCaptureComponent* owner) : m_owner(owner) {}
  bool OnNotify(int code, void* data) override;

 private:
  CScreenCaptureComponent* m_owner;
};

class CScreenCaptureComponent : public CWTLWindowComponentImpl<CScreenCaptureComponent>,
                                public IUIWin32MessageFilter,
                                public CNuMsgBusReceiver {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::ScreenCapture)
  DECLARE_COMPONENT_WND_CLASS(L"QzUIScreenCapture", CS_DBLCLKS, IDC_ARROW)

  static constexpr wchar_t kEngineModule[] = L"Scribla.dll";
  static constexpr wchar_t kBeginMsg[] = L"im.ui.screencap.begin";
  static constexpr wchar_t kCancelMsg[] = L"im.ui.screencap.cancel";
  static constexpr wchar_t kSendMsg[] = L"im.ui.screencap";
  static constexpr wchar_t kLockCloseMsg[] = L"im.biz.cmddisp.hotkey.lockolvqz.toclose";
  static constexpr wchar_t kToolbarSkin[] = L"\\ScreenCapture\\ScreenCapture.xml";
  static constexpr wchar_t kToolbarFrameId[] = L"ID_SCREENCAPTION_TOOLBAR_MAINFRAME";
  static constexpr wchar_t kToolbarId[] = L"ID_SCREENCAPTION_TOOLBAR";
  static constexpr wchar_t kMenuSkin[] = L"common\\commonmenu.xml";
  static constexpr wchar_t kMenuId[] = L"ID_COMMON_MENU";
  static constexpr wchar_t kMenuItemPrefix[] = L"ID_RCLICK_MENU_ITEM_";
  static constexpr UINT_PTR kFocusTimer = 200;
  // Tools (the current-tool member).
  enum Tool { kToolArrow = 0, kToolRectangle = 1, kToolEllipse = 2, kToolText = 3, kToolPen = 4, kToolNone = 5 };

  CScreenCaptureComponent();
  ~CScreenCaptureComponent() override;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    return CWTLWindowComponentImpl<CScreenCaptureComponent>::QueryInterface(riid, out);
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  LONG GetProp180(VARIANT* v);
  LONG SetProp180(VARIANT v);

  // A null bag is 0x80030057; the window never has a parent.
  HRESULT InternalCreate(IXParam* bag) override;
  using CWTLWindowComponentImpl<CScreenCaptureComponent>::InternalCreate;
  // Every creation property is applied at once.
  BOOL IsDelayedProperty(LPCWSTR name) override {
    (void)name;
    return FALSE;
  }
  HRESULT AdjustBinUIResource(IBinUIResource* resource) override;
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override;
  HRESULT ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra, BOOL* handled) override;

  // The engine's notifications.
  bool OnEngineNotify(int code, void* data);

  // Start and end.
  LRESULT OnCreateComponentFinish();
  bool CaptureScreen(RECT rect);
  void Cancel();
  void OnDestroy();

  // Toolbar, tools and panels.
  bool LoadToolbar(LPCWSTR skinFile, LPCWSTR elementId);
  void OnToolbarButton(LPCWSTR id);
  void OnToolbarMoved();
  void SelectTool(int tool);
  void ReapplyTool();
  void HideFloatingBars();
  void PlaceToolbarAtSelection();
  void PlacePanels(bool update);
  void ShowColorSelector(bool show, int kind, int shape);
  void SetPenColorThick(COLORREF color, int thickness);
  bool CreateFontPanel();
  bool InitFontPanel();
  void LoadTextSettings();
  void ApplyTextSetting(int n);

  // Output.
  void CopyToClipboard();
  void SendCapture();
  void SaveAs();
  void ShowContextMenu(int x, int y, bool itemFlag);
  void OnMenuCommand(LPCWSTR id);

  // What tests look at.
  HWND EngineWindow() const;
  IUIComponent* ToolbarFrame() const { return m_toolbarFrame; }
  IUIComponent* Toolbar() const { return m_toolbar; }
  IUIComponent* FontPanel() const { return m_fontPanel; }
  IUIComponent* ColorSelector() const { return m_colorSelector; }
  int CurrentTool() const { return m_tool; }
  const RECT& Selection() const { return m_selection; }
  COLORREF PenColor() const { return m_penColor; }
  COLORREF TextColor() const { return m_textColor; }
  const LOGFONTW& TextFont() const { return m_textFont; }
  IUIComponent* ContextMenu() const;
  // The folder output files go to (worked out anew each time).
  static CString OutputFolder();

 private:
  static LRESULT OnToolbarCommandCb(IUIComponent* sender, UINT msg, WPARAM wParam, LPARAM lParam, void* data,
                                    BOOL* handled);
  static LRESULT OnToolbarMoveCb(IUIComponent* sender, UINT msg, WPARAM wParam, LPARAM lParam, void* data,
                                 BOOL* handled);
  LRESULT StartFailed(LPCWSTR line, LRESULT result);
  void OnActivate(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void OnPanelMessage(UINT msg, LPARAM lParam);
  void CloseChild(CComPtr<IUIComponent>& child);
  // Repaints the engine where `bar` lies, before it moves, hides or goes.
  void ExposeEngine(IUIComponent* bar);
  void CloseBars();
  void PostCancelMessage();
  bool EngineSave(int32_t format, const CString& path);
  INT_PTR Engine(INT_PTR command, INT_PTR arg = 0);
  INT_PTR EngineExtern(INT_PTR code, INT_PTR arg);
  bool IsCaptureWindow(HWND hwnd) const;
  RECT RectOf(IUIComponent* c) const;
  bool IsShown(IUIComponent* c) const;

  std::shared_ptr<Gdiplus::Bitmap> m_image;
  int m_width = 0;
  int m_height = 0;
  std::unique_ptr<CScriblaNotifyTarget> m_target;
  CComPtr<IUIComponent> m_toolbarFrame;
  CComPtr<IUIComponent> m_toolbar;
  CComPtr<IUIComponent> m_fontPanel;
  CComPtr<IUIComponent> m_colorSelector;
  int m_tool = kToolNone;
  RECT m_selection{0, 0, 0, 0};
  int m_hasSelection = 0;
  CString m_prop180;
  COLORREF m_penColor = 255;
  COLORREF m_textColor = 0xFF0000;
  LOGFONTW m_textFont{};
  _bstr_t m_activeUserId;
  DWORD m_savedLockTimeout = 0;
  bool m_lockTimeoutSaved = false;
  VARIANT_BOOL m_isExternal = VARIANT_FALSE;
  IXParamPtr m_toolbarBag;
  std::unique_ptr<CPopupMenuHelper> m_menu;  // the right-click menu while it is shown
  bool m_ownsEngine = false;
  bool m_bagCreation = false;  // the window of a bag creation has no parent  // this capture holds the process's one engine
};
