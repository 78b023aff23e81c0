/*
 * Fills a tooltip window that contains a rich edit, fits it to its content and keeps it from
 * taking focus or keys. The component tree reports to an EventSink, which forwards to OnEvent; the
 * creation event of the tooltip element starts Fill, which hooks the rich edit, sets the content
 * and calls Size. Size tries widths and reads the answers the rich edit sends back through the
 * same event path. Release_RichEdit undoes the hooks, and is reached from the window's
 * destruction, from DestroyAndUnload and from the destructor.
 */
#include "frame/RichTooltip.h"

#include <atomic>

#include "frame/RichTooltipLayout.h"
#include "frame/XParamHelpers.h"
#include "win/Gdi.h"
#include "win/RichEdit.h"

namespace {

// The rich-edit component's commands.
constexpr LONG kCmdGetEventMask = 441;
constexpr LONG kCmdGetRichEditOle = 443;
constexpr LONG kCmdSetEventMask = 476;
constexpr LONG kCmdSetRtfText = 462;
constexpr LONG kCmdSetText = 472;
constexpr LONG kCmdGetTextRange = 458;
constexpr LONG kCmdClearRange = 480;
constexpr LONG kCmdAfterClear = 432;

// Where each subclassed rich edit keeps the procedure it had, so two
// tooltips at once never share one saved word.
constexpr const wchar_t* kPrevProcProp = L"QzRichTooltip.PrevProc";

// The range WM_KEYDOWN to WM_CHAR also takes in WM_KEYUP, which lies between them. The WM_SYS key
// messages have higher numbers and pass.
bool IsSwallowedMessage(UINT msg) { return msg == WM_SETFOCUS || (msg >= WM_KEYDOWN && msg <= WM_CHAR); }

LRESULT CALLBACK RichEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Read before anything else, because the WM_NCDESTROY branch removes the property and the
  // message must still be forwarded to the old procedure afterwards.
  WNDPROC prev = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kPrevProcProp));
  if (IsSwallowedMessage(msg)) return 0;
  if (msg == WM_NCDESTROY) {
    // The old procedure is put back only while ours is the current one; otherwise this would cut
    // out whoever subclassed the window later.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &RichEditProc && prev)
      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
    ::RemovePropW(hwnd, kPrevProcProp);
  }
  return prev ? ::CallWindowProcW(prev, hwnd, msg, wParam, lParam) : ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Subclass(HWND hwnd) {
  if (::GetPropW(hwnd, kPrevProcProp)) return;  // already ours
  LONG_PTR prev = ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
  // The old procedure is saved before the swap, since RichEditProc needs it from its first message
  // on. If it cannot be saved, the window stays as it was.
  if (!prev || !::SetPropW(hwnd, kPrevProcProp, reinterpret_cast<HANDLE>(prev))) return;
  ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RichEditProc));
}

void Unsubclass(HWND hwnd) {
  if (!::IsWindow(hwnd)) return;
  WNDPROC prev = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kPrevProcProp));
  // No saved procedure means the window is not subclassed by us, or was already restored.
  if (!prev) return;
  // Only when nobody subclassed it after us; otherwise WM_NCDESTROY cleans up.
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != &RichEditProc) return;
  ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
  ::RemovePropW(hwnd, kPrevProcProp);
}

LRESULT SwallowEvent(IUIComponent*, UINT, WPARAM, LPARAM, void*, BOOL* handled) {
  if (handled) *handled = TRUE;
  return 0;
}

// Unlike SwallowEvent, this leaves the handled flag as it finds it.
LRESULT IgnoreEvent(IUIComponent*, UINT, WPARAM, LPARAM, void*, BOOL*) { return 0; }

struct RichEditHandler {
  UINT msg;
  UIEventCallback fn;
};
// Fill registers from this table and Release_RichEdit unregisters from it, so an entry added here
// is covered on both sides.
constexpr RichEditHandler kRichEditHandlers[] = {
    {WM_SETFOCUS, &SwallowEvent}, {WM_SETCURSOR, &SwallowEvent}, {WM_MOUSEMOVE, &IgnoreEvent}};

// An empty text counts as blank too; SetContent rules that case out by its own length test.
bool IsBlankText(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n' && c != L'\v' && c != L'\f') return false;
  }
  return true;
}

// Turns a thrown _com_error into a result code, so callers can go on after a failed command. A
// null bag is passed through for commands without arguments.
HRESULT Run(IUIComponent* target, LONG command, IXParam* bag) {
  try {
    return target->Execute(command, bag);
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// HIMETRIC (0.01 mm) to pixels at the screen's resolution, rounded.
int HimetricToPixels(LONG himetric, int dpi) {
  // An inch is 2540 HIMETRIC units, and adding half of that rounds to the nearest pixel. For
  // example, 1000 units at 96 dpi give (96000 + 1270) / 2540 = 38, where plain division would give
  // 37. The product is taken in 64 bits so that large sizes do not overflow.
  return static_cast<int>((static_cast<long long>(himetric) * dpi + 1270) / 2540);
}

int ScreenDpi(int index) {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, index) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  // Falls back to 96 dpi when there is no screen DC or it reports nothing usable.
  return dpi > 0 ? dpi : 96;
}

}  // namespace

// The event point the component tree reports to. Counted on its own, so the
// tree holding it keeps no tooltip alive; the tooltip cuts the link when it
// goes.
class CRichTooltip::EventSink : public IUIEventPoint {
 public:
  explicit EventSink(CRichTooltip* owner) : m_owner(owner) {}
  void Detach() { m_owner = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(IUIObject) && riid != __uuidof(IUIEventPoint)) return E_NOINTERFACE;
    // The reference is added only for an interface that is handed out; a refused request leaves
    // the count alone.
    AddRef();
    *out = static_cast<IUIEventPoint*>(this);
    return S_OK;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The count is kept in a local because m_refs no longer exists once the object has deleted
    // itself.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT RegisterEvent(UINT, UIEventCallback, void*, LONG) override { return E_NOTIMPL; }
  HRESULT UnRegisterEvent(UINT, UIEventCallback, void*) override { return E_NOTIMPL; }
  HRESULT ClearEvent() override { return S_OK; }
  HRESULT RegisterExternalEventPoint(IUIEventPoint*) override { return E_NOTIMPL; }
  HRESULT UnRegisterExternalEventPoint(IUIEventPoint*) override { return E_NOTIMPL; }
  HRESULT ClearExternnalEventPoint() override { return S_OK; }
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override {
    if (!result || !handled) return E_FAIL;
    *result = 0;
    *handled = FALSE;
    // After Detach the tree may still hold the sink and send events; they succeed, unhandled,
    // without touching the tooltip.
    if (!m_owner) return S_OK;
    // The tooltip may be released by what it runs.
    CComPtr<IUIWin32MessageFilter> hold(m_owner);
    // Exceptions are turned into result codes here, so that these two kinds do not travel through
    // the framework code that dispatched the event.
    try {
      return m_owner->OnEvent(source, id, hwnd, wParam, lParam, result, handled);
    } catch (const _com_error& e) {
      return e.Error();
    } catch (const std::exception&) {
      return E_FAIL;
    }
  }
  LONG GetEventCount() override { return 0; }
  LONG GetEventPointCount() override { return 0; }

 private:
  ~EventSink() = default;
  // Starts at 1 for the tooltip that creates the sink; its destructor gives that reference back.
  std::atomic<ULONG> m_refs{1};
  CRichTooltip* m_owner;
};

CRichTooltip::CRichTooltip() : m_sink(new EventSink(this)) {}

CRichTooltip::~CRichTooltip() {
  // The hooks come off first, while the component tree is still held. Detach must come before
  // Release, because the tree may keep the sink alive longer than this object.
  Release_RichEdit();
  if (m_component) m_component->UIEventPoint()->UnRegisterExternalEventPoint(m_sink);
  m_component = nullptr;
  m_sink->Detach();
  m_sink->Release();
}

HRESULT CRichTooltip::QueryInterface(LPCWSTR, void** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT CRichTooltip::Load(const RichTooltipLoader& loader) {
  if (!loader) return E_FAIL;
  IUIComponent* loaded = nullptr;
  HRESULT hr = E_FAIL;
  try {
    // Fill works on the component carried by the creation event, so it does not depend on
    // m_component, which is set only after the loader returns.
    hr = loader(m_sink, &loaded);
  } catch (const _com_error&) {
    hr = E_FAIL;
  }
  if (FAILED(hr) || loaded == nullptr) {
    // A loader can fail and still hand back a component; that reference is released here. Whatever
    // the loader's own code was, the caller sees E_FAIL.
    if (loaded) loaded->Release();
    return E_FAIL;
  }
  m_component.Attach(loaded);
  return S_OK;
}

void CRichTooltip::Show(int cmdShow) {
  if (m_component) ::ShowWindow(m_component->GetHWND(), cmdShow);
}

void CRichTooltip::DestroyAndUnload() {
  if (!m_component) return;
  // This local reference keeps the component alive through the destruction and the unregistering
  // below, whatever happens to m_component in between.
  CComPtr<IUIComponent> component = m_component;
  if (component->IsValidComponent()) component->DestroyComponent();
  Release_RichEdit();  // in case the end of the window was not reported
  component->UIEventPoint()->UnRegisterExternalEventPoint(m_sink);
  m_component = nullptr;
  // With the handle cleared, PreTranslateMessage and Size do nothing more.
  m_tooltipHwnd = nullptr;
}

HRESULT CRichTooltip::PreTranslateMessage(MSG* msg, BOOL* handled) {
  if (handled) *handled = FALSE;
  if (!m_tooltipHwnd || !msg || !handled) return E_FAIL;
  // Only the tooltip's own windows: the rest of the application keeps its
  // focus and keys while a tooltip shows.
  if (msg->hwnd != m_tooltipHwnd && !::IsChild(m_tooltipHwnd, msg->hwnd)) return S_OK;
  if (IsSwallowedMessage(msg->message)) *handled = TRUE;
  return S_OK;
}

HRESULT CRichTooltip::OnEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                              LRESULT* result, BOOL* handled) {
  switch (id) {
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr && m_richEditHwnd && hdr->hwndFrom == m_richEditHwnd && hdr->code == EN_REQUESTRESIZE) {
        const auto* request = reinterpret_cast<const REQRESIZE*>(lParam);
        // This is the answer to the EM_REQUESTRESIZE that Size sends. SendMessageW returns only
        // after the message is processed, so Size can read m_requested right after the call.
        m_requested = {request->rc.right - request->rc.left, request->rc.bottom - request->rc.top};
        *handled = TRUE;
      }
      break;
    }
    case WM_SETFOCUS:
      *result = 0;
      *handled = TRUE;
      break;
    case UI_EVENT_COMPONENT_CREATED:
      // The tree reports other components as well; only the tooltip element, matched by id without
      // regard to case, starts the filling.
      if (source && source->UIGetID() && CString(source->UIGetID()).CompareNoCase(RICH_TOOLTIP_ELEMENT_ID) == 0)
        Fill(source);
      break;
    case WM_DESTROY:
      // The destruction of a child window arrives here too and must not tear down the hooks, so
      // the handle is compared.
      if (hwnd && hwnd == m_tooltipHwnd) {
        Release_RichEdit();
        RemoveAllRegisteredMessage();
      }
      break;
    default: break;
  }
  return S_OK;
}

// Can run more than once: the flag and the pointer record what is still hooked, and a second call
// finds nothing to undo. The handle is cleared last because Unsubclass needs it.
void CRichTooltip::Release_RichEdit() {
  if (m_filtering) {
    m_filtering = false;
    qz::ui::UnregisterMessageFilter(this);
  }
  if (m_richEdit) {
    IUIEventPoint* events = m_richEdit->UIEventPoint();
    for (const RichEditHandler& h : kRichEditHandlers) events->UnRegisterEvent(h.msg, h.fn, this);
    Unsubclass(m_richEditHwnd);
  }
  m_richEdit = nullptr;
  m_richEditHwnd = nullptr;
}

void CRichTooltip::Fill(IUIComponent* component) {
  m_tooltipHwnd = component->GetHWND();
  IUIComponent* rich = component->UIGetChildComponentByName(RICH_TOOLTIP_EDIT_ID);
  if (!m_tooltipHwnd || !rich || !rich->GetHWND()) return;
  // Undoes the hooks on an earlier rich edit before the members are overwritten, since afterwards
  // its handle would be lost.
  Release_RichEdit();
  m_richEdit = rich;
  m_richEditHwnd = rich->GetHWND();
  // The flag is set only on success, so the filter is unregistered only if it was registered.
  if (SUCCEEDED(qz::ui::RegisterMessageFilter(this))) m_filtering = true;

  ::SendMessageW(m_richEditHwnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(RICH_TOOLTIP_BACKGROUND));
  IUIEventPoint* events = rich->UIEventPoint();
  for (const RichEditHandler& h : kRichEditHandlers) events->RegisterEvent(h.msg, h.fn, this, UI_EVENT_BEFORE);
  Subclass(m_richEditHwnd);

  SetContent();

  IXParamPtr maskBag = NewXParamPtr();
  Run(rich, kCmdGetEventMask, maskBag);
  const DWORD mask = static_cast<DWORD>(GetXParamResult(maskBag));
  IXParamPtr setBag = NewXParamPtr();
  // The existing mask is kept and one bit is added. Without ENM_REQUESTRESIZE the control sends no
  // EN_REQUESTRESIZE, and every measurement in Size would come back as 0 by 0, so this has to
  // precede the call to Size.
  setBag->SetValue(L"EventMask", _variant_t(mask | ENM_REQUESTRESIZE));
  Run(rich, kCmdSetEventMask, setBag);

  Size();
}

void CRichTooltip::SetContent() {
  // Also guards the look at the first character below.
  if (m_text.IsEmpty()) return;
  IXParamPtr bag = NewXParamPtr();
  // The first character alone decides: a leading backslash sends the text through the RTF command,
  // anything else through the plain one.
  if (m_text[0] == L'\\') {
    bag->SetValue(L"Text", _variant_t(m_text.GetString()));
    bag->SetValue(L"CodePage", _variant_t(DWORD{936}));
    Run(m_richEdit, kCmdSetRtfText, bag);
  } else {
    bag->SetValue(L"CanUndo", _variant_t(true));
    bag->SetValue(L"Text", _variant_t(m_text.GetString()));
    Run(m_richEdit, kCmdSetText, bag);
  }
  // Content that is only white space is cleared, so the tip does not show
  // blank lines.
  IXParamPtr range = NewXParamPtr();
  range->SetValue(L"Start", _variant_t(0));
  range->SetValue(L"End", _variant_t(-1));
  Run(m_richEdit, kCmdGetTextRange, range);
  _variant_t text;
  range->GetValue(L"String", &text);
  const CString shown = text.vt == VT_BSTR && text.bstrVal ? CString(text.bstrVal) : CString();
  // The length test keeps an empty control from being cleared, because IsBlankText answers true
  // for empty text.
  if (GetXParamResult(range) > 0 && IsBlankText(shown)) {
    IXParamPtr clear = NewXParamPtr();
    clear->SetValue(L"Start", _variant_t(0));
    clear->SetValue(L"End", _variant_t(-1));
    Run(m_richEdit, kCmdClearRange, clear);
    Run(m_richEdit, kCmdAfterClear, nullptr);
  }
}

void CRichTooltip::MeasureObjects() {
  // Emptied first, so that an early return leaves no sizes from earlier content.
  m_objectSizes.clear();
  if (!m_richEdit) return;
  try {
    IXParamPtr bag = NewXParamPtr();
    if (FAILED(Run(m_richEdit, kCmdGetRichEditOle, bag))) return;
    CComPtr<IUnknown> unknown;
    if (FAILED(bag->GetInterface(L"RichEditOle", &unknown)) || !unknown) return;
    CComPtr<IRichEditOle> ole;
    if (FAILED(unknown->QueryInterface(__uuidof(IRichEditOle), reinterpret_cast<void**>(&ole))) || !ole) return;
    // Every object, not only the first: a wide picture anywhere in the
    // content needs the full width.
    const LONG count = ole->GetObjectCount();
    if (count <= 0) return;
    const int dpiX = ScreenDpi(LOGPIXELSX), dpiY = ScreenDpi(LOGPIXELSY);
    m_objectSizes.reserve(static_cast<size_t>(count));
    for (LONG i = 0; i < count; ++i) {
      REOBJECT object{};
      // The structure's size must be filled in before GetObject is called.
      object.cbStruct = sizeof(REOBJECT);
      // An object that cannot be read is skipped, so the list may be shorter than count.
      if (FAILED(ole->GetObject(i, &object, REO_GETOBJ_POLEOBJ))) continue;
      // The flag makes GetObject return a counted object pointer. Only the size is used, so the
      // reference is given back at once.
      if (object.poleobj) object.poleobj->Release();
      m_objectSizes.push_back({HimetricToPixels(object.sizel.cx, dpiX), HimetricToPixels(object.sizel.cy, dpiY)});
    }
  } catch (const _com_error&) {
    // What was measured stands.
  }
}

void CRichTooltip::Size() {
  if (!m_tooltipHwnd) return;
  m_requested = {0, 0};
  MeasureObjects();
  // The callback makes the window 2 pixels wider than the width being tried, asks the rich edit
  // for the size it needs and returns the answer. Trying 200, for example, sets the window to 202
  // by 4.
  const SIZE size = SearchRichTooltipSize(m_maxWidth, m_objectSizes, [this](int width) {
    ::SetWindowPos(m_tooltipHwnd, nullptr, 0, 0, width + 2, 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Reset for each try, so a missing answer reads as 0 by 0 and not as the answer for the
    // previous width.
    m_requested = {0, 0};
    if (m_richEditHwnd) ::SendMessageW(m_richEditHwnd, EM_REQUESTRESIZE, 0, 0);
    return m_requested;
  });
  RECT window{};
  ::GetWindowRect(m_tooltipHwnd, &window);
  // The top left corner stays where it was; only the far edges follow the new size.
  window.right = window.left + size.cx;
  window.bottom = window.top + size.cy;
  const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  // The virtual screen spans all monitors and its origin can be negative. With one 1920-pixel
  // monitor to the left of an equal primary one, x is -1920 and the right edge is -1920 + 3840 =
  // 1920.
  const RECT screen{x, y, x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  const RECT placed = KeepRichTooltipOnScreen(window, screen);
  ::SetWindowPos(m_tooltipHwnd, HWND_TOPMOST, placed.left, placed.top, size.cx, size.cy, SWP_NOACTIVATE);
}
