/*
 * Runs one screen capture from the frozen picture to the sent file. Creation makes an empty
 * topmost window; the created event copies the screen, embeds the drawing engine and loads the
 * toolbar and font panel. From then on engine notifications, toolbar clicks, panel messages, keys,
 * menu items and bus messages all end in a few shared methods that call the engine, place the
 * bars, or save, send and cancel. The engine state is global and belongs to one capture at a time,
 * and OnDestroy gives it back. Whatever needs the picture must run before the window is destroyed.
 */
#include "chattools/ScreenCaptureComponent.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "chattools/ColorMessages.h"
#include "chattools/FontParams.h"
#include "chattools/ScreenCaptureColSelectWnd.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "frame/GuidString.h"
#include "frame/InstallPaths.h"
#include "frame/LogChannels.h"
#include "frame/NodeHelpers.h"
#include "frame/PopupMenuHelper.h"
#include "frame/XParamHelpers.h"
#include "im/ImConfig.h"
#include "im/ImFunctions.h"
#include "ui/UICore.h"
#include "ui/UIHelper.h"
#include "win/AtlDlgs.h"
#include "win/Files.h"
#include "win/Gdi.h"
#include "win/GdiSurface.h"
#include "win/Module.h"
#include "win/Shlwapi.h"

static CRuntimeUIComponentImpl<CScreenCaptureComponent> s_registerScreenCapture;

namespace {

// The process's one engine: the module (loaded once, never freed), its
// entry points (looked up at every start), its window and the capture that
// owns it.
struct EngineState {
  HMODULE module = nullptr;
  ScriblaEmbedFn embed = nullptr;
  ScriblaDetachFn detach = nullptr;
  ScriblaCommandFn command = nullptr;
  ScriblaExternFn externFn = nullptr;
  HWND window = nullptr;
  // Set together with the window once embedding succeeds and cleared in OnDestroy. While it names
  // another capture, a new one refuses to start.
  CScreenCaptureComponent* owner = nullptr;
};
EngineState g_engine;

// One row ties a toolbar item to its tool number, the engine command that starts it, and the
// arguments for ShowColorSelector.
struct ToolButton {
  LPCWSTR id;
  int tool;
  INT_PTR command;
  int kind;   // selector layout, -1: the text panel
  int shape;  // selector preview shape
};
// The arrow uses layout 1, which offers no pen widths. The pen's shape 4 has no drawing in the
// selector, but its layout 2 has no preview group either.
constexpr ToolButton kToolButtons[] = {
    {L"ID_SCREENCAPTURE_RECTANGLE_BUTTON", CScreenCaptureComponent::kToolRectangle, kScriblaToolRectangle, 0, 1},
    {L"ID_SCREENCAPTURE_ELLIPSE_BUTTON", CScreenCaptureComponent::kToolEllipse, kScriblaToolEllipse, 0, 2},
    {L"ID_SCREENCAPTURE_LINEARROW_BUTTON", CScreenCaptureComponent::kToolArrow, kScriblaToolArrow, 1, 3},
    {L"ID_SCREENCAPTURE_STRING_BUTTON", CScreenCaptureComponent::kToolText, kScriblaToolText, -1, 0},
    {L"ID_SCREENCAPTURE_PEN_BUTTON", CScreenCaptureComponent::kToolPen, kScriblaToolPen, 2, 4},
};
// These five buttons act at once and take no part in the checked state that SelectTool manages.
constexpr wchar_t kBackButton[] = L"ID_SCREENCAPTURE_BACK_BUTTON";
constexpr wchar_t kAdvanceButton[] = L"ID_SCREENCAPTURE_ADVANCE_BUTTON";
constexpr wchar_t kSaveButton[] = L"ID_SCREENCAPTURE_SAVE_BUTTON";
constexpr wchar_t kOkButton[] = L"ID_SCREENCAPTURE_OK_BUTTON";
constexpr wchar_t kCancelButton[] = L"ID_SCREENCAPTURE_CANCEL_BUTTON";

const ToolButton* ButtonOfTool(int tool) {
  for (const ToolButton& b : kToolButtons)
    if (b.tool == tool) return &b;
  return nullptr;
}

// Settings of the text tool.
constexpr wchar_t kFontKey[] = L"ScreenCaptureTextFont";
constexpr wchar_t kSizeKey[] = L"ScreenCaptureTextSize";
constexpr wchar_t kBoldKey[] = L"ScreenCaptureTextBold";
constexpr wchar_t kItalicKey[] = L"ScreenCaptureTextItalic";
constexpr wchar_t kUnderlineKey[] = L"ScreenCaptureTextUnderLine";
constexpr wchar_t kColorKey[] = L"ScreenCaptureTextColor";
constexpr wchar_t kDefaultFace[] = L"宋体";

// Pixels kept between the selection, the toolbar and the panels when they are stacked.
constexpr int kGap = 6;

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The step through uint32_t keeps an opaque colour such as 0xFFFF0000 from being sign-extended
// where INT_PTR has 64 bits.
INT_PTR ToArgb(COLORREF c) { return static_cast<INT_PTR>(static_cast<uint32_t>(ColorRefToArgb(c))); }

// Written as signed decimal, the form LoadTextSettings reads back with wcstol in base 10.
void StoreSetting(LPCWSTR key, LONG value) {
  CString text;
  text.Format(L"%ld", value);
  IMCU_SetConfig(key, text.GetString());
}

// A null text matches nothing; the prefix must not be null, as its length is taken.
bool StartsWithNoCase(LPCWSTR text, LPCWSTR prefix) {
  return text && _wcsnicmp(text, prefix, wcslen(prefix)) == 0;
}

}  // namespace

// ---- the engine's target ------------------------------------------------------------

bool CScriblaNotifyTarget::OnNotify(int code, void* data) {
  // The owner's answer is dropped and the engine is told true in every case. OnDestroy takes this
  // target away from the engine before freeing it.
  if (m_owner) m_owner->OnEngineNotify(code, data);
  return true;
}

// ---- class ------------------------------------------------------------------------------

CScreenCaptureComponent::CScreenCaptureComponent() {
  // One bag serves all toolbar commands. It also remembers the last strItemID written by
  // SelectTool, which ReapplyTool reads later.
  m_toolbarBag = NewXParamPtr();
  wcsncpy(m_textFont.lfFaceName, kDefaultFace, LF_FACESIZE - 1);
  m_textFont.lfHeight = 16;
  m_textFont.lfWeight = 400;
}

CScreenCaptureComponent::~CScreenCaptureComponent() {
  // Sent rather than posted, so the close is processed before the members are destroyed.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CScreenCaptureComponent::AddClassProperties(CUIComponentPropertyMap2& map) {
  using C = CScreenCaptureComponent;
  static const UIPropertyItem items[] = {
      {180, L"Prop180", UIPropGetOf(&C::GetProp180), UIPropSetOf(&C::SetProp180), 0},
  };
  map.AddArray(items);
}

LONG CScreenCaptureComponent::GetProp180(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_BSTR;
  // A fresh copy that the caller has to free.
  v->bstrVal = SysAllocString(m_prop180.GetString());
  return S_OK;
}

LONG CScreenCaptureComponent::SetProp180(VARIANT v) {
  if (v.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
  // A null BSTR is a valid empty string and is stored as one.
  m_prop180 = v.bstrVal ? CString(v.bstrVal) : CString();
  return S_OK;
}

IUIComponent* CScreenCaptureComponent::ContextMenu() const { return m_menu ? m_menu->Menu() : nullptr; }

HWND CScreenCaptureComponent::EngineWindow() const { return m_ownsEngine ? g_engine.window : nullptr; }

// ---- creation ------------------------------------------------------------------------------

HRESULT CScreenCaptureComponent::InternalCreate(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  try {
    _variant_t uid;
    // The id is accepted only as a string; with another type m_activeUserId keeps its former
    // value.
    if (bag->GetValue(L"ActiveUserID", &uid) == S_OK && uid.vt == VT_BSTR) m_activeUserId = uid.bstrVal;
    _variant_t external;
    if (bag->GetValue(L"IsExternal", &external) == S_OK && external.vt != VT_EMPTY) {
      _variant_t b;
      // Anything convertible to a boolean is accepted and normalised, so the integer 1 becomes
      // VARIANT_TRUE. A value that does not convert leaves the default.
      if (SUCCEEDED(VariantChangeType(&b, &external, 0, VT_BOOL))) m_isExternal = b.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
    }
    // Never a child of the host's window, never added to a parent: the same
    // bag without its parent.
    IXParamPtr own = NewXParamPtr();
    IXParamIterator* raw = nullptr;
    bag->GetIterator(&raw);
    CComPtr<IXParamIterator> it;
    it.Attach(raw);
    for (VARIANT_BOOL end = VARIANT_FALSE; it && SUCCEEDED(it->Next(&end)) && end == VARIANT_FALSE;) {
      _bstr_t name;
      it->GetName(name.GetAddress());
      if (_wcsicmp(name, L"ParentComponent") == 0) continue;
      _variant_t value;
      it->GetValue(&value);
      own->SetValue(name, value);
    }
    // Tells _Create, reached from the base call, that this is a capture made from a bag and not a
    // skin element.
    m_bagCreation = true;
    const HRESULT hr = CWTLWindowComponentImpl<CScreenCaptureComponent>::InternalCreate(own);
    m_bagCreation = false;
    return hr;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

HRESULT CScreenCaptureComponent::AdjustBinUIResource(IBinUIResource* resource) {
  // A skin element: a child where its parent has a window, else a popup.
  CComPtr<IUIComponent> parent;
  if (resource) resource->GetParentComponent(&parent);
  const DWORD style = CUIComponent::GetStyle();
  // The mask clears the two top bits, WS_POPUP and WS_CHILD, so exactly one of them is set
  // afterwards whatever the skin had asked for.
  SetStyle((style & 0x3FFFFFFFu) | (parent && parent->GetHWND() ? WS_CHILD : WS_POPUP));
  SetExStyle(CUIComponent::GetExStyle() | WS_EX_TOOLWINDOW);
  return 0;
}

HRESULT CScreenCaptureComponent::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                         UINT_PTR id, LPVOID param) {
  // A skin element keeps the parent, rectangle and styles it was given.
  if (!m_bagCreation)
    return CWTLWindowComponentImpl<CScreenCaptureComponent>::_Create(parent, rect, name, style, exStyle, id, param);
  // A style of 0 means the caller has no wish, so the class default is taken before the child bit
  // is removed and the popup bits are added.
  if (style == 0) style = GetWndStyle(0);
  style = (style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_CLIPCHILDREN;
  exStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  // Empty until the start: the capture must not be in its own picture.
  const RECT empty{0, 0, 0, 0};
  return CWTLWindowComponentImpl<CScreenCaptureComponent>::_Create(nullptr, empty, name, style, exStyle, id, param);
}

// ---- events ---------------------------------------------------------------------------------

HRESULT CScreenCaptureComponent::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam,
                                               LPARAM lParam, LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  try {
    switch (id) {
      case UI_EVENT_COMPONENT_CREATED:
        *handled = TRUE;
        // Both the source and the component named in wParam must be this object; a created event
        // about another component must not start a capture.
        if (reinterpret_cast<IUIComponent*>(wParam) == static_cast<IUIComponent*>(this) &&
            source == static_cast<IUIComponent*>(this))
          *result = OnCreateComponentFinish();
        return S_OK;
      case WM_DESTROY:
        // Our own cleanup goes first, then the message still continues to the base class.
        OnDestroy();
        break;
      case WM_ACTIVATE:
        OnActivate(wParam, lParam);
        *handled = TRUE;
        return S_OK;
      // Ended here with result 0, so the base class does not see them.
      case WM_MOUSEMOVE:
      case WM_MOVE:
      case WM_LBUTTONUP:
        *handled = TRUE;
        return S_OK;
      case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        *handled = TRUE;
        return S_OK;
      case WM_COMMAND: {
        // Here wParam points to a UICommandInfo with a text id, unlike the Win32 message. Ids with
        // the menu prefix are taken; others go on to the base class.
        const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
        if (info && StartsWithNoCase(info->id, kMenuItemPrefix)) {
          OnMenuCommand(info->id);
          *handled = TRUE;
          return S_OK;
        }
        break;
      }
      case FONT_MSG_FACE:
      case FONT_MSG_SIZE:
      case FONT_MSG_BOLD:
      case FONT_MSG_ITALIC:
      case FONT_MSG_UNDERLINE:
      case FONT_MSG_COLOR:
        // The font panel is given this object as its receiver in InitFontPanel, and its changes
        // arrive here as FONT_MSG messages.
        OnPanelMessage(id, lParam);
        *handled = TRUE;
        return S_OK;
      default:
        break;
    }
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"CScreenCaptureComponent::DispatchEvent %u failed: 0x%08X", id, e.Error());
    *handled = TRUE;
    return S_OK;
  }
  return CWTLWindowComponentImpl<CScreenCaptureComponent>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                         handled);
}

// For the capture's own window all descendants count, but for the toolbar and the colour selector
// only the exact window does. The font panel is not included, so keys pressed there are left
// alone.
bool CScreenCaptureComponent::IsCaptureWindow(HWND hwnd) const {
  if (!m_hWnd || !hwnd) return false;
  if (hwnd == m_hWnd || ::IsChild(m_hWnd, hwnd)) return true;
  if (m_toolbarFrame && hwnd == m_toolbarFrame->GetHWND()) return true;
  if (m_colorSelector && hwnd == m_colorSelector->GetHWND()) return true;
  return false;
}

HRESULT CScreenCaptureComponent::PreTranslateMessage(MSG* msg, BOOL* handled) {
  if (handled) *handled = FALSE;
  // While the text tool is active Enter and Escape are not treated as shortcuts, because they may
  // belong to the text being typed.
  if (!msg || msg->message != WM_KEYDOWN || m_tool == kToolText || !IsCaptureWindow(msg->hwnd)) return S_OK;
  // Both keys end in DestroyWindow, so a reference is held until the method has returned.
  SelfRef self(this);
  try {
    if (msg->wParam == VK_ESCAPE) {
      CloseBars();
      PostCancelMessage();
      if (handled) *handled = TRUE;
      if (m_hWnd) DestroyWindow();
    } else if (msg->wParam == VK_RETURN) {
      if (handled) *handled = TRUE;
      CopyToClipboard();
      SendCapture();
    }
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"CScreenCaptureComponent key 0x%X failed: 0x%08X",
             static_cast<unsigned>(msg->wParam), e.Error());
  }
  return S_OK;
}

HRESULT CScreenCaptureComponent::ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra,
                                                  BOOL* handled) {
  (void)extra;
  switch (action) {
    // Names registered here must also be unregistered in the last case below.
    case qz::ui::BUSMSG_REGISTER:
      Register(kCaptureColorFinishMsg, TRUE);
      Register(kLockCloseMsg, TRUE);
      return S_OK;
    case qz::ui::BUSMSG_DISPATCH: {
      if (!name) return S_OK;
      if (wcscmp(name, kCaptureColorFinishMsg) == 0) {
        if (handled) *handled = VARIANT_TRUE;
        IXParamPtr bag = QueryXParamPtr(param);
        if (!bag) return E_POINTER;
        LONG color = 0, thick = 0;
        bool read = false;
        {
          // The lock covers just the reading; the block ends before SetPenColorThick calls the
          // engine and moves windows.
          XParamLock lock(bag);
          XParamNodePtr root;
          if (SUCCEEDED(bag->GetRoot(&root)) && root)
            read = ReadNamedLong(root, {L"m_color", &color}) && ReadNamedLong(root, {L"m_nThick", &thick});
        }
        // Applied only when both numbers were read, so an incomplete message changes neither
        // colour nor width.
        if (read) SetPenColorThick(static_cast<COLORREF>(color), thick);
      } else if (wcscmp(name, kLockCloseMsg) == 0) {
        if (handled) *handled = VARIANT_TRUE;
        Cancel();
      }
      return S_OK;
    }
    case qz::ui::BUSMSG_UNREGISTER:
      UnRegister(kCaptureColorFinishMsg);
      UnRegister(kLockCloseMsg);
      return S_OK;
    default:
      return S_OK;
  }
}

bool CScreenCaptureComponent::OnEngineNotify(int code, void* data) {
  // Finish and cancel destroy the window in the middle of this callback, so the object is held.
  // Exceptions are caught below and do not travel into the engine, which gets true in every case.
  SelfRef self(this);
  try {
    switch (code) {
      case kScriblaNotifySelection:
        // The rectangle belongs to the engine and is copied at once. Without data the former
        // selection stays and the toolbar is placed by it again.
        if (data) m_selection = *static_cast<const RECT*>(data);
        PlaceToolbarAtSelection();
        // Kept as the number 0 or 1 because ShowContextMenu appends it to the text keys.
        m_hasSelection = IsEmptyRect(m_selection) ? 0 : 1;
        break;
      case kScriblaNotifyFinish:
        // The copy has to come first: SendCapture destroys the window, and with it the engine that
        // renders the bitmap.
        CopyToClipboard();
        SendCapture();
        break;
      case kScriblaNotifyMenu:
      case kScriblaNotifyMenuEmpty:
        if (data) {
          const POINT pt = *static_cast<const POINT*>(data);
          ShowContextMenu(pt.x, pt.y, code == kScriblaNotifyMenu);
        }
        break;
      case kScriblaNotifyCopy:
        CopyToClipboard();
        break;
      case kScriblaNotifyReapplyTool:
        ReapplyTool();
        break;
      case kScriblaNotifyCancel:
        Cancel();
        break;
      case kScriblaNotifyHideBars:
        HideFloatingBars();
        break;
      default:
        break;
    }
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"CScreenCaptureComponent::OnNotify %d failed: 0x%08X", code, e.Error());
  }
  return true;
}

// ---- engine calls ---------------------------------------------------------------------------

INT_PTR CScreenCaptureComponent::Engine(INT_PTR command, INT_PTR arg) {
  // Before the start and after OnDestroy a call does nothing and answers 0. SetPenColorThick and
  // the bar methods rely on this and make no check of their own.
  if (!m_ownsEngine || !g_engine.command || !g_engine.window) return 0;
  return g_engine.command(g_engine.window, command, arg);
}

INT_PTR CScreenCaptureComponent::EngineExtern(INT_PTR code, INT_PTR arg) {
  if (!m_ownsEngine || !g_engine.externFn || !g_engine.window) return 0;
  return g_engine.externFn(g_engine.window, code, arg);
}

// ---- start and end ------------------------------------------------------------------------

LRESULT CScreenCaptureComponent::StartFailed(LPCWSTR line, LRESULT result) {
  // Posted, not sent: this runs inside the window's created event, so the close waits until
  // creation has returned.
  if (m_hWnd) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
  WriteLog(g_logUIScreenCapture, 4, L"%s", line);
  return result;
}

LRESULT CScreenCaptureComponent::OnCreateComponentFinish() {
  // One engine per process: a second capture while one is open would
  // share (and later destroy) the first one's engine.
  if (g_engine.owner && g_engine.owner != this)
    return StartFailed(L"CScreenCaptureComponent::OnCreateComponentFinish another capture is open", -1);
  if (m_ownsEngine) return 0;  // started already

  // Loaded by the first capture and kept for later ones; a failed load leaves it null, so the next
  // capture tries again.
  if (!g_engine.module) {
    const CString path = GetInstallDir() + kEngineModule;
    // With the full path, this flag makes the loader look for the engine's own dependent modules
    // in the engine's folder.
    g_engine.module = LoadLibraryExW(path.GetString(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!g_engine.module) {
      CString line;
      line.Format(L"CScreenCaptureComponent::OnCreateComponentFinish %s load failed", path.GetString());
      return StartFailed(line.GetString(), -1);
    }
  }
  g_engine.embed = reinterpret_cast<ScriblaEmbedFn>(GetProcAddress(g_engine.module, "ScriblaEmbed"));
  g_engine.detach = reinterpret_cast<ScriblaDetachFn>(GetProcAddress(g_engine.module, "ScriblaDetach"));
  g_engine.command = reinterpret_cast<ScriblaCommandFn>(GetProcAddress(g_engine.module, "ScriblaCommand"));
  g_engine.externFn = reinterpret_cast<ScriblaExternFn>(GetProcAddress(g_engine.module, "ScriblaExtern"));
  if (!g_engine.embed || !g_engine.detach || !g_engine.command || !g_engine.externFn)
    return StartFailed(L"CScreenCaptureComponent::OnCreateComponentFinish Scribla.dll export functions failed", -1);

  // All monitors are tried first, then the primary one alone. The choice is passed on to the
  // engine, and area stays the rectangle that was really copied.
  RECT area = MultiMonitor::GetVirtualScreenRect();
  bool primaryOnly = false;
  if (!CaptureScreen(area)) {
    area = MultiMonitor::GetPrimaryScreenRect();
    primaryOnly = true;
    if (!CaptureScreen(area))
      return StartFailed(L"CScreenCaptureComponent::OnCreateComponentFinish fatal error! CaptureScreen failed at last.",
                         E_FAIL);
  }
  if (area.left > area.right) std::swap(area.left, area.right);
  if (area.top > area.bottom) std::swap(area.top, area.bottom);
  // Sizes are kept apart from the position because area may start below zero. With a 1920 wide
  // monitor on the left, area runs from -1920 to 1920, the width is 3840 and the engine's
  // rectangle still starts at 0.
  m_width = area.right - area.left;
  m_height = area.bottom - area.top;

  const RECT engineRect{0, 0, m_width, m_height};
  HWND engine = g_engine.embed(m_hWnd, &engineRect, primaryOnly ? 1 : 0);
  if (!engine) return StartFailed(L"CScreenCaptureComponent::OnCreateComponentFinish m_hScriblaWnd is null", -1);
  // These three assignments must precede the calls below, since Engine and EngineExtern answer 0
  // until this capture owns a window.
  g_engine.window = engine;
  g_engine.owner = this;
  m_ownsEngine = true;

  Engine(kScriblaSetup2, 0);
  // The engine gets a bare pointer; m_image keeps the bitmap alive behind it.
  Engine(kScriblaSetImage, reinterpret_cast<INT_PTR>(m_image.get()));
  // Static, so the pointer handed to the engine stays valid after this method returns.
  static const int32_t setup[5] = {3, 1, 0, 0, 0};
  Engine(kScriblaSetup1, reinterpret_cast<INT_PTR>(setup));
  EngineExtern(kScriblaExternModule, reinterpret_cast<INT_PTR>(g_engine.module));
  m_target = std::make_unique<CScriblaNotifyTarget>(this);
  // Converted to the base class before it becomes an integer, so the engine receives the address
  // of the CBaseNotifyTarget part.
  EngineExtern(kScriblaExternTarget, reinterpret_cast<INT_PTR>(static_cast<CBaseNotifyTarget*>(m_target.get())));
  SetPenColorThick(m_penColor, 1);
  Engine(kScriblaToolNone, 0);

  // The bars are made before the capture appears: the toolbar stays hidden until a selection is
  // reported, and the font panel waits off the screen.
  LoadToolbar(kToolbarSkin, kToolbarFrameId);
  CreateFontPanel();

  ::SetWindowPos(engine, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  SendBusMsg(GetMsgBus(L""), kBeginMsg, CreateXParamFromText(CString(static_cast<LPCWSTR>(m_activeUserId))),
             nullptr);

  ::SetWindowPos(m_hWnd, HWND_TOPMOST, area.left, area.top, m_width, m_height, SWP_SHOWWINDOW);

  // A lock timeout of 0 lets OnTimer bring the window back with SetForegroundWindow. This is a
  // setting of the whole session, so the old value is saved for OnDestroy, and nothing is changed
  // if it could not be read.
  DWORD timeout = 0;
  if (::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0)) {
    m_savedLockTimeout = timeout;
    m_lockTimeoutSaved = true;
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
  }
  WriteLog(g_logUIScreenCapture, 1, L"##############ScreanCap End");
  return 0;
}

// Copies the given screen area, layered windows included, into a new m_image. The image is
// replaced only on success, so a failed try leaves the former one. Empty areas are refused and
// reversed edges swapped.
bool CScreenCaptureComponent::CaptureScreen(RECT rect) {
  if (rect.left == rect.right || rect.top == rect.bottom) return false;
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  HDC screen = ::GetDC(nullptr);
  if (!screen) return false;
  HDC memory = ::CreateCompatibleDC(screen);
  if (!memory) {
    WriteLog(g_logUIScreenCapture, 4, L"error create CompatibleDC, code:%d.", static_cast<int>(::GetLastError()));
    ::ReleaseDC(nullptr, screen);
    return false;
  }
  // The copy below overwrites every pixel when the area lies on the screen,
  // so the bitmap need not be cleared first (a full frame of work).
  const RECT virt{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                  ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                  ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  // An area that reaches past the monitors would leave pixels the copy may not fill, so it gets
  // the cleared bitmap. On a virtual screen 1920 wide, a right edge of 2000 is such a case.
  const bool onScreen =
      rect.left >= virt.left && rect.top >= virt.top && rect.right <= virt.right && rect.bottom <= virt.bottom;
  HBITMAP bitmap = onScreen ? qz::gdi::CreateUnclearedCompatibleBitmap(screen, w, h)
                            : ::CreateCompatibleBitmap(screen, w, h);
  if (!bitmap) {
    WriteLog(g_logUIScreenCapture, 4, L"error create CompatibleBitmap(w:%d,h:%d), code:%d.", w, h,
             static_cast<int>(::GetLastError()));
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return false;
  }
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  // A copy that failed is a failed capture, so the caller's retry runs.
  const BOOL copied = ::BitBlt(memory, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
  ::SelectObject(memory, old);
  bool ok = false;
  if (copied) {
    // Made after the bitmap left the DC, so the image takes over its rows
    // instead of copying them.
    std::shared_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
    if (image && image->GetLastStatus() == Gdiplus::Ok) {
      m_image = std::move(image);
      ok = true;
    }
  } else {
    WriteLog(g_logUIScreenCapture, 4, L"error copy screen(w:%d,h:%d), code:%d.", w, h,
             static_cast<int>(::GetLastError()));
  }
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return ok;
}

// Asks the engine to repaint the part of the picture a bar covers, so it has to run while the
// bar's window still exists. With the engine's corner at screen (-1920, 0), a bar at (-1820, 50)
// to (-1520, 90) becomes (100, 50) to (400, 90) in the engine.
void CScreenCaptureComponent::ExposeEngine(IUIComponent* bar) {
  if (!bar || !m_ownsEngine || !g_engine.window || !m_hWnd) return;
  HWND w = bar->GetHWND();
  if (!w || !::IsWindow(w)) return;
  RECT r{};
  ::GetWindowRect(w, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ::ScreenToClient(g_engine.window, &corners[0]);
  ::ScreenToClient(g_engine.window, &corners[1]);
  const RECT local{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  ::InvalidateRect(g_engine.window, &local, FALSE);
}

void CScreenCaptureComponent::CloseChild(CComPtr<IUIComponent>& child) {
  if (!child) return;
  ExposeEngine(child);
  CComPtr<IUIComponent> gone;
  // The member is emptied before the component is destroyed, so code that runs during the
  // destruction finds no child. The local pointer holds the last reference until the end.
  gone.Attach(child.Detach());
  gone->DestroyComponent();
}

void CScreenCaptureComponent::CloseBars() {
  CloseChild(m_toolbarFrame);
  CloseChild(m_fontPanel);
  CloseChild(m_colorSelector);
  // The toolbar was found inside the frame closed above, so it is let go without a destroy call of
  // its own.
  m_toolbar.Release();
}

void CScreenCaptureComponent::PostCancelMessage() {
  IXParamPtr bag;
  WriteXParamRecord(bag, CString(static_cast<LPCWSTR>(m_activeUserId)));
  SendBusMsgEx(GetMsgBus(L""), kCancelMsg, bag, nullptr, 1);
}

void CScreenCaptureComponent::Cancel() {
  SelfRef self(this);
  // Bars first, because exposing them needs the engine window that DestroyWindow takes away.
  CloseBars();
  PostCancelMessage();
  if (m_hWnd) DestroyWindow();
}

void CScreenCaptureComponent::OnDestroy() {
  ::KillTimer(m_hWnd, kFocusTimer);
  // Restored once, and before the ownership check, so it does not depend on the engine.
  if (m_lockTimeoutSaved) {
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                            reinterpret_cast<PVOID>(static_cast<UINT_PTR>(m_savedLockTimeout)), SPIF_SENDCHANGE);
    m_lockTimeoutSaved = false;
  }
  if (!m_ownsEngine) return;  // a refused capture never touches the open one's engine
  // The engine must forget the target before the next line frees it, or a late notification would
  // reach a deleted object.
  if (g_engine.window) EngineExtern(kScriblaExternTarget, 0);
  m_target.reset();
  if (g_engine.window) {
    if (g_engine.detach) g_engine.detach(g_engine.window);
    // Detaching may already have destroyed the window, hence the second test.
    if (::IsWindow(g_engine.window)) ::DestroyWindow(g_engine.window);
    g_engine.window = nullptr;
  }
  // From here another capture may start. The module stays loaded.
  g_engine.owner = nullptr;
  m_ownsEngine = false;
}

// ---- focus watcher ------------------------------------------------------------------------

void CScreenCaptureComponent::OnActivate(WPARAM wParam, LPARAM lParam) {
  // Only losing the activation matters. The timer then takes the focus back, unless it went to the
  // colour selector, a menu or a standard dialog of this process, which must be able to keep it.
  if (LOWORD(wParam) != WA_INACTIVE) return;
  HWND other = reinterpret_cast<HWND>(lParam);
  if (other) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(other, &pid);
    if (pid == ::GetCurrentProcessId()) {
      // Fifteen characters are enough: the longest name compared has 13 plus the terminator. A
      // longer text is cut to 14 and cannot match.
      wchar_t text[15] = {0};
      wchar_t cls[15] = {0};
      ::GetWindowTextW(other, text, 15);
      ::GetClassNameW(other, cls, 15);
      if (wcscmp(text, L"qzColorSelWnd") == 0 || wcscmp(cls, L"coolmenu") == 0 || wcscmp(cls, L"#32770") == 0)
        return;
    }
  }
  ::SetTimer(m_hWnd, kFocusTimer, 50, nullptr);
}

void CScreenCaptureComponent::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer) return;
  ::SetForegroundWindow(m_hWnd);
  // Keyboard input belongs to the engine's window, not to the frame around it. The timer is then
  // stopped, so each lost activation is answered once.
  if (m_ownsEngine && g_engine.window) ::SetFocus(g_engine.window);
  ::KillTimer(m_hWnd, kFocusTimer);
}

// ---- toolbar and tools -------------------------------------------------------------------

bool CScreenCaptureComponent::LoadToolbar(LPCWSTR skinFile, LPCWSTR elementId) {
  try {
    // The file lies under the capture's skin: a leading separator is not
    // the root of the disk.
    while (skinFile && (*skinFile == L'\\' || *skinFile == L'/')) ++skinFile;
    CComPtr<IUIComponent> frame;
    frame.Attach(CUIHelper::LoadUIComponent(UIGetSkinID(), skinFile, elementId, this, nullptr));
    if (!frame) return false;
    m_toolbarFrame = frame;
    // Commands are taken before the frame's own handling, moves after it, when the new position
    // can already be read. The callbacks get a bare pointer to this object.
    frame->UIEventPoint()->RegisterEvent(WM_COMMAND, &OnToolbarCommandCb, this, UI_EVENT_BEFORE);
    frame->UIEventPoint()->RegisterEvent(WM_MOVE, &OnToolbarMoveCb, this, UI_EVENT_AFTER);
    CComPtr<IUIComponent> toolbar;
    // If the skin has no such child, m_toolbar stays null and SelectTool does nothing.
    frame->GetChildComponentByName(kToolbarId, &toolbar);
    m_toolbar = toolbar;
    frame->UIShowComponent(FALSE);
    return true;
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"Create ToolBar Fail: %x", e.Error());
    return false;
  }
}

LRESULT CScreenCaptureComponent::OnToolbarCommandCb(IUIComponent* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                                                    void* data, BOOL* handled) {
  (void)sender;
  (void)msg;
  (void)lParam;
  (void)handled;
  auto* self = static_cast<CScreenCaptureComponent*>(data);
  const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
  // The answer is 1 on each path, and exceptions are caught below so that none leaves through the
  // framework's event call.
  if (!self || !info || !info->id) return 1;
  try {
    self->OnToolbarButton(info->id);
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"CScreenCaptureComponent::OnToolbarCommand failed: 0x%08X", e.Error());
  }
  return 1;
}

LRESULT CScreenCaptureComponent::OnToolbarMoveCb(IUIComponent* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                                                 void* data, BOOL* handled) {
  (void)sender;
  (void)msg;
  (void)wParam;
  (void)lParam;
  (void)handled;
  if (auto* self = static_cast<CScreenCaptureComponent*>(data)) self->OnToolbarMoved();
  return 1;
}

void CScreenCaptureComponent::OnToolbarMoved() {
  if (!m_toolbarFrame) return;
  RECT r{};
  m_toolbarFrame->UIGetRect(&r);
  // The rectangle is a local, so its address is good for the duration of this call alone.
  EngineExtern(kScriblaExternToolbarRect, reinterpret_cast<INT_PTR>(&r));
  PlacePanels(true);
}

bool CScreenCaptureComponent::IsShown(IUIComponent* c) const {
  if (!c) return false;
  HWND w = c->GetHWND();
  // Asks the real window, which counts as visible only if its parents are visible too.
  return w && ::IsWindow(w) && ::IsWindowVisible(w);
}

RECT CScreenCaptureComponent::RectOf(IUIComponent* c) const {
  RECT r{0, 0, 0, 0};
  if (c) c->UIGetRect(&r);
  return r;
}

void CScreenCaptureComponent::OnToolbarButton(LPCWSTR id) {
  // OK and Cancel destroy the window from within the toolbar's own click, so the object is held
  // until the end.
  SelfRef self(this);
  for (const ToolButton& b : kToolButtons) {
    if (_wcsicmp(id, b.id) != 0) continue;
    // SelectTool works as a switch, so whether the tool is now on must be read afterwards: a click
    // on the active tool turns it off.
    SelectTool(b.tool);
    const bool on = m_tool == b.tool;
    if (b.kind < 0) {  // the text tool and its panel
      if (on) {
        // InitFontPanel loads the stored font, sends it to panel and engine, and leaves the panel
        // hidden; it is therefore shown last.
        InitFontPanel();
        Engine(kScriblaToolChanging, 0);
        Engine(kScriblaToolText, 0);
        if (m_fontPanel) m_fontPanel->UIShowComponent(TRUE);
      } else {
        Engine(kScriblaToolNone, 0);
        if (m_fontPanel) {
          ExposeEngine(m_fontPanel);
          m_fontPanel->UIShowComponent(FALSE);
        }
      }
      PlacePanels(false);
      // A selector whose window has already gone is just released. Left in place, it would keep
      // ShowColorSelector from creating a new one.
      if (m_colorSelector && !::IsWindow(m_colorSelector->GetHWND())) m_colorSelector.Release();
      if (IsShown(m_colorSelector)) {
        CloseChild(m_colorSelector);
        PlacePanels(false);
      }
      return;
    }
    if (on) {
      Engine(kScriblaToolChanging, 0);
      Engine(b.command, 0);
    } else {
      Engine(kScriblaToolNone, 0);
    }
    if (m_colorSelector && !::IsWindow(m_colorSelector->GetHWND())) m_colorSelector.Release();
    // The old selector is closed even when another drawing tool follows, since layout and shape
    // are fixed when it is created.
    if (IsShown(m_colorSelector)) {
      CloseChild(m_colorSelector);
      PlacePanels(false);
    }
    if (on) ShowColorSelector(true, b.kind, b.shape);
    return;
  }
  if (_wcsicmp(id, kBackButton) == 0) {
    Engine(kScriblaUndo, 0);
  } else if (_wcsicmp(id, kAdvanceButton) == 0) {
    Engine(kScriblaRedo, 0);
  } else if (_wcsicmp(id, kSaveButton) == 0) {
    SaveAs();
  } else if (_wcsicmp(id, kOkButton) == 0) {
    CopyToClipboard();
    SendCapture();
  } else if (_wcsicmp(id, kCancelButton) == 0) {
    Cancel();
  }
}

void CScreenCaptureComponent::SelectTool(int tool) {
  if (!m_toolbar) return;
  try {
    Engine(kScriblaToolChanging, 1);
    // All five items are unchecked first and then one is checked, which gives the buttons their
    // one-of-many behaviour.
    m_toolbarBag->SetValue(L"bChecked", _variant_t(0L));
    for (const ToolButton& b : kToolButtons) {
      m_toolbarBag->SetString(L"strItemID", b.id);
      m_toolbar->Execute(746, m_toolbarBag);
    }
    if (m_fontPanel) {
      ExposeEngine(m_fontPanel);
      m_fontPanel->UIShowComponent(FALSE);
    }
    // With the arrow active, a click on the arrow ends in no tool, while a click on the pen checks
    // the pen and stores it in m_tool.
    if (tool == kToolNone || tool == m_tool) {
      m_tool = kToolNone;
    } else {
      m_tool = tool;
      const ToolButton* b = ButtonOfTool(tool);
      m_toolbarBag->SetString(L"strItemID", b ? b->id : L"");
      _variant_t readBack;
      // The id is empty when the tool has no row in the table, and then no item is checked.
      m_toolbarBag->GetValue(L"strItemID", &readBack);
      if (readBack.vt == VT_BSTR && readBack.bstrVal && *readBack.bstrVal) {
        m_toolbarBag->SetValue(L"bChecked", _variant_t(1L));
        m_toolbar->Execute(746, m_toolbarBag);
      }
    }
    if (HWND w = m_toolbar->GetHWND()) {
      ::InvalidateRect(w, nullptr, TRUE);
      ::UpdateWindow(w);
    }
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"set tool bar check state fail: %x", e.Error());
  }
}

// Repeats the engine calls for the item id still held in the shared toolbar bag. An id outside the
// table ends in no tool.
void CScreenCaptureComponent::ReapplyTool() {
  _variant_t id;
  m_toolbarBag->GetValue(L"strItemID", &id);
  if (id.vt == VT_BSTR && id.bstrVal) {
    for (const ToolButton& b : kToolButtons) {
      if (wcscmp(id.bstrVal, b.id) == 0) {
        Engine(kScriblaToolChanging, 0);
        Engine(b.command, 0);
        return;
      }
    }
  }
  SelectTool(kToolNone);
}

void CScreenCaptureComponent::HideFloatingBars() {
  if (m_toolbarFrame) {
    // Read before hiding, as the place the engine has to repaint.
    const RECT was = RectOf(m_toolbarFrame);
    m_toolbarFrame->UIShowComponent(FALSE);
    if (m_ownsEngine && g_engine.window) ::InvalidateRect(g_engine.window, &was, FALSE);
  }
  // These two are hidden, not destroyed. PlaceToolbarAtSelection brings back the toolbar itself
  // but positions the panels only if they are still visible.
  for (IUIComponent* bar : {m_fontPanel.p, m_colorSelector.p}) {
    if (!bar) continue;
    ExposeEngine(bar);
    bar->UIShowComponent(FALSE);
  }
}

// Puts the toolbar under the selection, or above its lower edge if there is no room, and stacks
// the visible panels next to it. With a height of 1080 and a toolbar 30 high, a selection ending
// at 900 gives top 906; one ending at 1060 leaves 20 pixels, so top is 1024.
void CScreenCaptureComponent::PlaceToolbarAtSelection() {
  if (!m_toolbarFrame) return;
  const RECT frameRect = RectOf(m_toolbarFrame);
  const int fw = frameRect.right - frameRect.left, fh = frameRect.bottom - frameRect.top;
  // Where the bar was shows the engine's picture again.
  if (m_ownsEngine && g_engine.window) ::InvalidateRect(g_engine.window, &frameRect, FALSE);
  const RECT& s = m_selection;
  int room = m_height - s.bottom;
  // Right edges are aligned, but a selection too close to the left side must not push the bar out
  // of the window.
  const int left = std::max<int>(0, s.right - fw);
  int top;
  if (room >= fh + kGap) {
    top = s.bottom + kGap;
    room -= fh + kGap;
  } else {
    top = s.bottom - fh - kGap;
    room = -(fh + kGap);
  }
  m_toolbarFrame->UIShowComponent(TRUE);
  m_toolbarFrame->UISetRect(RECT{left, top, left + fw, top + fh}, TRUE);

  // While room is not negative it counts the free pixels below the lowest bar; once negative, it
  // tells how far the stack has grown upwards from the selection's lower edge. With room 144 of
  // 1080, a panel 27 high goes to 1080 - 144 + 6 = 942 and leaves 111. With room -36 and a
  // selection ending at 1060 it goes to 991 and leaves -69.
  auto stack = [&](IUIComponent* bar) {
    const RECT r = RectOf(bar);
    const int h = r.bottom - r.top;
    int y;
    if (room < 0) {
      y = s.bottom + room - h - kGap;
      room -= h + kGap;
    } else if (room >= h + kGap) {
      y = m_height - room + kGap;
      room -= h + kGap;
    } else {
      y = s.bottom - h - kGap;
      room = -(h + kGap);
    }
    return y;
  };
  const bool panelShown = m_fontPanel && m_fontPanel->UIIsVisible() && IsShown(m_fontPanel);
  const bool selectorShown = IsShown(m_colorSelector);
  int panelTop = 0, selectorTop = 0;
  // The order counts: each call uses up room, so the font panel sits nearer the toolbar.
  if (panelShown) panelTop = stack(m_fontPanel);
  if (selectorShown) selectorTop = stack(m_colorSelector);
  if (panelShown) {
    const RECT r = RectOf(m_fontPanel);
    const int pw = r.right - r.left;
    // Too wide at the right, a panel is pushed back inside: left 1700 plus 316 exceeds 1920, so x
    // becomes 1598.
    const int x = left + pw > m_width ? m_width - pw - kGap : left;
    m_fontPanel->UISetRect(RECT{x, panelTop, x + pw, panelTop + (r.bottom - r.top)}, TRUE);
  }
  if (selectorShown) {
    const RECT r = RectOf(m_colorSelector);
    const int sw = r.right - r.left;
    int x;
    if (left + sw > m_width) {
      x = m_width - sw - kGap;
    } else if (room < 0 && s.right + sw + kGap < m_width) {
      x = s.right + kGap;
    } else {
      x = left;
    }
    ::SetWindowPos(m_colorSelector->GetHWND(), HWND_TOP, x, selectorTop, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE);
  }
  const RECT placed{left, top, left + fw, top + fh};
  if (m_ownsEngine && g_engine.window) ::InvalidateRect(g_engine.window, &placed, FALSE);
}

// Follows the toolbar wherever it is now, while PlaceToolbarAtSelection starts from the selection.
// A panel goes below the bar unless it would pass the bottom: bar top 906, heights 30 and 27 and a
// margin of 16 make 979, within 1080, so y is 942. From bar top 1024 the sum is 1097, so y is 991,
// above the bar.
void CScreenCaptureComponent::PlacePanels(bool update) {
  if (!m_toolbarFrame) return;
  const RECT frame = RectOf(m_toolbarFrame);
  const int fh = frame.bottom - frame.top;
  const RECT screen = MultiMonitor::GetVirtualScreenRect();
  const int S = screen.bottom - screen.top;
  auto place = [&](const RECT& r, int* x, int* y) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    *x = frame.left + w > m_width ? m_width - w - kGap : frame.left;
    *y = frame.top + fh + h + 16 > S ? frame.top - h - kGap : frame.top + fh + kGap;
  };
  if (m_fontPanel) {
    if (IsShown(m_fontPanel)) {
      const RECT r = RectOf(m_fontPanel);
      int x = 0, y = 0;
      place(r, &x, &y);
      m_fontPanel->UISetRect(RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)}, TRUE);
    }
    // Sent even while the panel is hidden, unlike the selector's repaint below.
    if (update) m_fontPanel->Execute(1140, nullptr);
  }
  if (IsShown(m_colorSelector)) {
    const RECT r = RectOf(m_colorSelector);
    int x = 0, y = 0;
    place(r, &x, &y);
    ::SetWindowPos(m_colorSelector->GetHWND(), HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    if (update) m_colorSelector->Execute(CScreenCaptureColSelectWnd::kCommandRepaint, nullptr);
  }
}

void CScreenCaptureComponent::ShowColorSelector(bool show, int kind, int shape) {
  if (!show) {
    CloseChild(m_colorSelector);
    PlacePanels(false);
    return;
  }
  // An existing selector is only put in place again; its layout and shape are not changed, so a
  // caller that wants others must close it first.
  if (m_colorSelector || !m_toolbarFrame) {
    PlacePanels(false);
    return;
  }
  IXParamPtr bag = NewXParamPtr();
  // Each width is the left edge of the layout's colour group plus 160: 130, 46 and 84 give 290,
  // 206 and 244. A change to GroupLefts in the selector has to be repeated here.
  const LONG width = kind == 0 ? 290 : kind == 1 ? 206 : 244;
  SetXParamWidth(bag, width);
  SetXParamHeight(bag, 38);
  // The selector takes these two out of the bag itself, so they do not act as window styles.
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(shape)));
  bag->SetValue(L"ExStyle", _variant_t(static_cast<LONG>(kind)));
  CComPtr<IUIComponent> selector;
  if (SUCCEEDED(CUIHelper::CreateComponent(L"ScreenCaptureColSelectWnd", bag, this, &selector)) && selector)
    m_colorSelector = selector;
  // Red and width 1 are the values a new selector starts with, so engine and selector agree before
  // the first click.
  SetPenColorThick(255, 1);
  PlacePanels(false);
}

// Widths 1 to 3 become 2, 4 and 6 for the engine. It can be called before the toolbar exists,
// because PlacePanels returns at once without one.
void CScreenCaptureComponent::SetPenColorThick(COLORREF color, int thickness) {
  m_penColor = color;
  Engine(kScriblaColor, ToArgb(color));
  Engine(kScriblaLineWidth, 2 * thickness);
  Engine(kScriblaLineWidth2, 2 * thickness);
  PlacePanels(false);
}

bool CScreenCaptureComponent::CreateFontPanel() {
  IXParamPtr bag = NewXParamPtr();
  SetXParamLeft(bag, -5000);
  SetXParamTop(bag, -5000);
  SetXParamWidth(bag, 316);
  SetXParamHeight(bag, 27);
  bag->SetString(L"ID", L"ID_COMMON_FONT_SET_DIALOG");
  CComPtr<IUIComponent> panel;
  // Off the screen, not hidden: it fills its lists when it is first shown.
  if (SUCCEEDED(CUIHelper::CreateComponent(L"FontSetDialog", bag, this, &panel)) && panel) m_fontPanel = panel;
  return true;
}

bool CScreenCaptureComponent::InitFontPanel() {
  if (!m_fontPanel) return false;
  LoadTextSettings();
  IUIProperty* props = m_fontPanel->UIProperty();
  if (props) {
    // Framework properties of the panel's frame: set, their answers unused.
    props->SetProperty2(107, _variant_t(false));
    props->SetProperty2(36, _variant_t(L"\\Res\\Skin\\渐变.wmf"));
    props->SetProperty2(37, _variant_t(3L));
  }
  // Each value travels in a bag of its own, so no field of an earlier command is left in it.
  auto send = [&](LONG command, LPCWSTR name, const _variant_t& value) {
    IXParamPtr bag = NewXParamPtr();
    bag->SetValue(name, value);
    m_fontPanel->Execute(command, bag);
  };
  send(20, L"Name", _variant_t(m_textFont.lfFaceName));
  _variant_t size;
  size.vt = VT_UI4;
  // m_textFont.lfHeight holds points, not the pixels a LOGFONT usually has; ApplyTextSetting
  // converts it for the engine.
  size.ulVal = static_cast<ULONG>(m_textFont.lfHeight);
  send(21, L"Size", size);
  send(19, L"Italic", _variant_t(static_cast<LONG>(m_textFont.lfItalic ? 1 : 0)));
  send(23, L"Underline", _variant_t(static_cast<LONG>(m_textFont.lfUnderline ? 1 : 0)));
  send(17, L"Bold", _variant_t(static_cast<LONG>(m_textFont.lfWeight == 700 ? -1 : 0)));
  m_fontPanel->UIShowComponent(FALSE);
  {
    IXParamPtr bag = NewXParamPtr();
    bag->SetInterface(L"RecvComponent", static_cast<IUIComponent*>(this));
    m_fontPanel->Execute(24, bag);
  }
  // The panel has now been told; this loop gives the engine the same six settings.
  for (int n = 0; n <= 5; ++n) ApplyTextSetting(n);
  return true;
}

void CScreenCaptureComponent::LoadTextSettings() {
  const CString face = IMCU_GetConfig(kFontKey, L"");
  // Cleared first because wcsncpy writes no terminator when the name fills all 31 copied
  // characters.
  std::wmemset(m_textFont.lfFaceName, 0, LF_FACESIZE);
  wcsncpy(m_textFont.lfFaceName, face.IsEmpty() ? kDefaultFace : face.GetString(), LF_FACESIZE - 1);
  const CString size = IMCU_GetConfig(kSizeKey, L"");
  m_textFont.lfHeight = size.IsEmpty() ? 16 : wcstol(size.GetString(), nullptr, 10);
  // The three flags are on only for the exact text 1; a missing or different entry means off.
  m_textFont.lfWeight = IMCU_GetConfig(kBoldKey, L"") == L"1" ? 700 : 400;
  m_textFont.lfItalic = IMCU_GetConfig(kItalicKey, L"") == L"1" ? 1 : 0;
  m_textFont.lfUnderline = IMCU_GetConfig(kUnderlineKey, L"") == L"1" ? 1 : 0;
  const CString color = IMCU_GetConfig(kColorKey, L"");
  // In a COLORREF blue is the high byte, so the colour used when nothing is stored is blue.
  m_textColor = color.IsEmpty() ? 0xFF0000 : static_cast<COLORREF>(wcstol(color.GetString(), nullptr, 10));
  m_textFont.lfStrikeOut = 0;
}

// Sends one setting to the engine, numbered 0 face, 1 size, 2 bold, 3 italic, 4 underline, 5
// colour. InitFontPanel runs through all of them and OnPanelMessage uses the one that changed, so
// both must keep these numbers.
void CScreenCaptureComponent::ApplyTextSetting(int n) {
  switch (n) {
    case 0:
      Engine(kScriblaTextFace, reinterpret_cast<INT_PTR>(m_textFont.lfFaceName));
      break;
    case 1: {
      int dpi = 96;
      if (HDC dc = ::GetDC(m_hWnd)) {
        dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::ReleaseDC(m_hWnd, dc);
      }
      // Points to pixels at the screen's resolution: 16 points give 21 pixels at 96 dpi and 32 at
      // 144. The sign is dropped, so a negative height works like a positive one.
      Engine(kScriblaTextHeight, std::abs(::MulDiv(m_textFont.lfHeight, dpi, 72)));
      break;
    }
    case 2:
      Engine(kScriblaTextBold, m_textFont.lfWeight == 700 ? 1 : 0);
      break;
    case 3:
      Engine(kScriblaTextItalic, m_textFont.lfItalic);
      break;
    case 4:
      Engine(kScriblaTextUnderline, m_textFont.lfUnderline);
      break;
    case 5:
      // The same engine command sets the pen's colour, so choosing a text colour replaces it in
      // the engine while m_penColor keeps the pen's. Opening a new colour selector sets the pen
      // colour again.
      Engine(kScriblaColor, ToArgb(m_textColor));
      break;
    default:
      break;
  }
}

// Takes each change from the panel into m_textFont or m_textColor, the stored settings and the
// engine, so that the next LoadTextSettings finds the latest choice.
void CScreenCaptureComponent::OnPanelMessage(UINT msg, LPARAM lParam) {
  CString value;
  value.Format(L"%d", static_cast<int>(lParam));
  switch (msg) {
    case FONT_MSG_FACE: {
      if (!m_fontPanel) return;
      IXParamPtr bag = NewXParamPtr();
      // The message does not supply the name, so the panel is asked for it and answers in the same
      // bag. An empty answer keeps the former face, which is then simply applied again.
      m_fontPanel->Execute(5, bag);
      _variant_t face;
      bag->GetValue(L"Result", &face);
      if (face.vt == VT_BSTR && face.bstrVal && *face.bstrVal) {
        std::wmemset(m_textFont.lfFaceName, 0, LF_FACESIZE);
        wcsncpy(m_textFont.lfFaceName, face.bstrVal, LF_FACESIZE - 1);
        IMCU_SetConfig(kFontKey, m_textFont.lfFaceName);
      }
      ApplyTextSetting(0);
      break;
    }
    case FONT_MSG_SIZE:
      m_textFont.lfHeight = static_cast<LONG>(lParam);
      StoreSetting(kSizeKey, m_textFont.lfHeight);
      ApplyTextSetting(1);
      break;
    case FONT_MSG_BOLD:
      m_textFont.lfWeight = lParam ? 700 : 400;
      IMCU_SetConfig(kBoldKey, value.GetString());
      ApplyTextSetting(2);
      break;
    case FONT_MSG_ITALIC:
      m_textFont.lfItalic = static_cast<BYTE>(lParam & 0xFF);
      IMCU_SetConfig(kItalicKey, value.GetString());
      ApplyTextSetting(3);
      break;
    case FONT_MSG_UNDERLINE:
      m_textFont.lfUnderline = static_cast<BYTE>(lParam & 0xFF);
      IMCU_SetConfig(kUnderlineKey, value.GetString());
      ApplyTextSetting(4);
      break;
    case FONT_MSG_COLOR:
      m_textColor = static_cast<COLORREF>(lParam);
      ApplyTextSetting(5);
      StoreSetting(kColorKey, static_cast<LONG>(m_textColor));
      break;
    default:
      break;
  }
}

// ---- output -------------------------------------------------------------------------------

CString CScreenCaptureComponent::OutputFolder() {
  CString uid;
  // Prefers a temp folder of the signed-in user and falls back to the system's when there is no
  // user or the lookup throws. Both forms end in a separator, which the callers rely on when they
  // append a file name directly.
  if (IMCU_GetCurrentUserID(uid) && !uid.IsEmpty()) {
    try {
      CString folder = GetUserTempFolder(GetMainFramePtr(), uid, true);
      if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/')
        folder += L"\\";
      folder += L"temp\\";
      // This call also creates missing parent folders.
      if (!PathFileExistsW(folder.GetString())) SHCreateDirectoryExW(nullptr, folder.GetString(), nullptr);
      return folder;
    } catch (const _com_error& e) {
      WriteLog(g_logUIScreenCapture, 4, L"user temp folder failed: 0x%08X", e.Error());
    }
  }
  wchar_t buffer[MAX_PATH + 1] = {0};
  ::GetTempPathW(MAX_PATH, buffer);
  return CString(buffer);
}

// Success needs both a non-zero answer from the engine and a file on disk, and without an engine
// the answer is 0. The info and the path text are lent for the call only.
bool CScreenCaptureComponent::EngineSave(int32_t format, const CString& path) {
  ScriblaSaveInfo info{format, 0, path.GetString(), 0, 0};
  return Engine(kScriblaSave, reinterpret_cast<INT_PTR>(&info)) != 0 &&
         GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

void CScreenCaptureComponent::CopyToClipboard() {
  // The bitmap first: the clipboard is emptied only when there is something
  // to put on it, so a failed save keeps what the user had there.
  CString path;
  // A new GUID in the name keeps captures that share the folder from overwriting each other.
  path.Format(L"%s%s.bmp", OutputFolder().GetString(), NewGuidString().GetString());
  HANDLE bitmap = nullptr;
  // The bitmap format is needed because LoadImageW reads the file back as a BMP.
  if (EngineSave(kScriblaSaveBmp, path))
    bitmap = ::LoadImageW(nullptr, path.GetString(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (bitmap) {
    if (::OpenClipboard(m_hWnd)) {
      ::EmptyClipboard();
      // Once accepted, the bitmap belongs to the clipboard and must not be deleted here. If it is
      // refused, or the clipboard cannot be opened, it is still ours to free.
      if (!::SetClipboardData(CF_BITMAP, bitmap)) ::DeleteObject(static_cast<HGDIOBJ>(bitmap));
      ::CloseClipboard();
    } else {
      ::DeleteObject(static_cast<HGDIOBJ>(bitmap));
    }
  } else {
    WriteLog(g_logUIScreenCapture, 4, L"copy to clipboard: no bitmap from %s", path.GetString());
  }
  // The loaded bitmap no longer needs the file, so it is removed whether or not the copy
  // succeeded.
  if (GetFileAttributesW(path.GetString()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(path.GetString());
}

void CScreenCaptureComponent::SendCapture() {
  SelfRef self(this);
  IXParamPtr bag;
  bool filled = false;
  CString path;
  path.Format(L"%s%s.jpg", OutputFolder().GetString(), NewGuidString().GetString());
  // Saved while the engine still exists; DestroyWindow below leads to OnDestroy, which detaches
  // it.
  const bool written = EngineSave(kScriblaSaveJpeg, path);
  try {
    bag = NewCoreXParamPtr();
    // A user id that was never set gives a null pointer, which is sent as an empty string.
    ThrowIfFailed(bag->SetString(L"uid", static_cast<LPCWSTR>(m_activeUserId) ? static_cast<LPCWSTR>(m_activeUserId)
                                                                              : L""));
    ThrowIfFailed(bag->SetString(L"path", path.GetString()));
    _variant_t external;
    external.vt = VT_BOOL;
    external.boolVal = m_isExternal;
    ThrowIfFailed(bag->SetValue(L"IsExternal", external));
    // Reached only if every field was written, so a half-filled bag is not sent.
    filled = true;
  } catch (const _com_error& e) {
    WriteLog(g_logUIScreenCapture, 4, L"send screencap error: %x", e.Error());
  }
  if (!written) WriteLog(g_logUIScreenCapture, 4, L"send screencap: %s was not written", path.GetString());
  // The capture closes even when saving failed. The message goes out after that, when the topmost
  // window no longer covers the receiver, and the JPEG stays on disk for it.
  CloseBars();
  if (m_hWnd) DestroyWindow();
  // Only a file that exists is handed on.
  if (filled && written) SendBusMsgEx(GetMsgBus(L""), kSendMsg, bag, nullptr, 1);
}

void CScreenCaptureComponent::SaveAs() {
  // Label and pattern alternate, each ended by a null character; the literal's own terminator
  // supplies the second null that closes the list.
  static const wchar_t kFilter[] =
      L"JPEG File (*.JPG)\0*.JPG\0Bitmap File (*.bmp)\0*.bmp\0PNG File (*.PNG)\0*.PNG\0GIF File (*.GIF)\0*.GIF\0";
  CFileDialog dialog(FALSE, L"JPG", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kFilter,
                     ::GetActiveWindow());
  if (dialog.DoModal(::GetActiveWindow()) != IDOK) return;
  const CString path(dialog.GetPathName());
  const int dot = path.ReverseFind(L'.');
  // Without an extension there is no format to choose, so nothing is saved.
  if (dot < 0) return;
  CString ext = path.Mid(dot + 1);
  ext.MakeLower();
  // Any extension not listed below is written as JPEG under the name the user gave. The comparison
  // is on lower case, so PNG and png are the same. The capture stays open after saving.
  int32_t format = kScriblaSaveJpeg;
  if (ext == L"bmp") {
    format = kScriblaSaveBmp;
  } else if (ext == L"png") {
    format = kScriblaSavePng;
  } else if (ext == L"gif") {
    format = kScriblaSaveGif;
  }
  EngineSave(format, path);
}

void CScreenCaptureComponent::ShowContextMenu(int x, int y, bool itemFlag) {
  if (!m_menu) m_menu = std::make_unique<CPopupMenuHelper>();
  CPopupMenuHelper& menu = *m_menu;
  if (!menu.LoadMenu(UIGetSkinID(), kMenuSkin, kMenuId, this)) return;
  IStringTablePtr table;
  try {
    // Without a string table, or when a text is not found, the key itself becomes the label, so
    // the menu still opens.
    table = GetStringTable(L"");
  } catch (const _com_error&) {
  }
  auto text = [&](const CString& key) {
    if (!table) return CString(key);
    try {
      return CString(static_cast<LPCWSTR>(GetLocalizedBstr(table, key.GetString())));
    } catch (const _com_error&) {
      return CString(key);
    }
  };
  struct Row {
    int item;
    bool separator;
    bool exit;
  };
  // The numbers are the commands OnMenuCommand understands: 3 copies, 0 copies and sends, 1 saves,
  // 2 cancels. A separator reuses the number of the row before it.
  static constexpr Row kRows[] = {{3, false, false}, {3, true, false}, {0, false, false},
                                  {1, false, false}, {1, true, false}, {2, false, true}};
  for (const Row& row : kRows) {
    CString id, key;
    id.Format(L"%s%d", kMenuItemPrefix, row.item);
    if (row.exit) {
      key.Format(L"%s%d", L"ScreenCapture.RButtonDown", row.item);
    } else {
      // The label depends on whether something is selected: copy, number 3, uses the key ending in
      // 31 with a selection and in 30 without. The exit row has one text for both.
      key.Format(L"%s%d%d", L"ScreenCapture.RButtonDown", row.item, m_hasSelection);
    }
    const CString label = text(key);
    if (row.separator) {
      menu.AppendItem(id.GetString(), label.GetString(), L"", 2, L"splitmenuitem", 0, 0, 0, -1);
      continue;
    }
    if (FAILED(menu.AppendItem(id.GetString(), label.GetString(), L"", -1, L"coolmainmenuitem", 0, 0, 0, -1)))
      continue;
    CComPtr<IUIComponent> item;
    if (FAILED(menu.Menu()->GetChildComponentByName(id.GetString(), &item)) || !item) continue;
    item->UIProperty()->SetProperty(L"TextLeft", _variant_t(25L));
    // The flag is true for kScriblaNotifyMenu and false for kScriblaNotifyMenuEmpty; the exit item
    // is left out, so it does not depend on it.
    if (!row.exit) item->UIProperty()->SetProperty2_GlobalPropID(152, _variant_t(itemFlag));
  }
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  // The engine's point is relative to the capture window and the menu wants screen positions: x
  // 100 in a window starting at -1920 becomes -1820. The choice comes back through this object's
  // event point as a WM_COMMAND in DispatchEvent.
  menu.TrackPopup(x + window.left, y + window.top, UIEventPoint(), 0);
}

void CScreenCaptureComponent::OnMenuCommand(LPCWSTR id) {
  // DispatchEvent has already compared the prefix, ignoring case, so skipping its length stays
  // within the text.
  LPCWSTR digits = id + wcslen(kMenuItemPrefix);
  errno = 0;
  long n = wcstol(digits, nullptr, 10);
  switch (n) {
    case 0:
      CopyToClipboard();
      SendCapture();
      break;
    case 1:
      SaveAs();
      break;
    case 2:
      Cancel();
      break;
    case 3:
      CopyToClipboard();
      break;
    default:
      break;
  }
}
