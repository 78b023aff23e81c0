/*
 * Turns the parent's mouse events into hover, press and click state for a label drawn as a link.
 * InternalCreate registers one static handler with the parent's event point; HostMouse then
 * updates m_hot and m_pressed, which decide the font, the cursor and whether a release sends a
 * command. The handler carries a raw this pointer, so Unhook has to run before the object goes.
 */
#include "ui/TextLabelEx.h"

#include "draw/XDC.h"
#include "ui/ControlBase.h"
#include "ui/ThemePath.h"

namespace {
// Mouse events of the host the label follows.
constexpr UINT kHostEvents[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE, WM_SETCURSOR};
constexpr LONG kKeptIds[] = {29, 253, 256, 263, 401, 552, 592, 863};

// Writes *out only on success: the string "12" gives 12. A conversion that fails for another
// reason, such as overflow, is also reported as DISP_E_TYPEMISMATCH.
LONG ToLong(const VARIANT& v, LONG* out) {
  _variant_t copy;
  if (FAILED(VariantChangeType(&copy, &v, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
  *out = copy.lVal;
  return S_OK;
}
}  // namespace

CUITextLabelEx::CUITextLabelEx()
    : m_font(std::make_unique<xFont>(qz::ui::GetDefaultFontName(), 12.0f)),
      m_underlined(std::make_unique<xFont>(qz::ui::GetDefaultFontName(), 12.0f, XFontStyleUnderline)) {}

CUITextLabelEx::~CUITextLabelEx() { Unhook(); }

const CUIComponentPropertyMap2* CUITextLabelEx::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CNoneWindowComponentBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_TEXT, &CUITextLabelEx::GetText, &CUITextLabelEx::SetText);
    m->Add(222, &CUITextLabelEx::GetLabelHeight, &CUITextLabelEx::SetLabelHeight);
    m->Add(342, &CUITextLabelEx::GetLabelWidth, &CUITextLabelEx::SetLabelWidth);
    m->Add(280, &CUITextLabelEx::GetHandCursor, &CUITextLabelEx::SetHandCursor);
    // The number names the property and the template argument names the slot in m_kept, so the two
    // must agree on each of these lines.
    m->Add(29, &CUITextLabelEx::GetKept<29>, &CUITextLabelEx::SetKept<29>);
    m->Add(253, &CUITextLabelEx::GetKept<253>, &CUITextLabelEx::SetKept<253>);
    m->Add(256, &CUITextLabelEx::GetKept<256>, &CUITextLabelEx::SetKept<256>);
    m->Add(263, &CUITextLabelEx::GetKept<263>, &CUITextLabelEx::SetKept<263>);
    m->Add(401, &CUITextLabelEx::GetKept<401>, &CUITextLabelEx::SetKept<401>);
    m->Add(552, &CUITextLabelEx::GetKept<552>, &CUITextLabelEx::SetKept<552>);
    m->Add(592, &CUITextLabelEx::GetKept<592>, &CUITextLabelEx::SetKept<592>);
    m->Add(863, &CUITextLabelEx::GetKept<863>, &CUITextLabelEx::SetKept<863>);
    return m;
  }();
  (void)kKeptIds;
  return map;
}

// Without a parent or an event point the label is still created, but m_hooked stays null and no
// mouse event reaches it.
HRESULT CUITextLabelEx::InternalCreate(IXParam* bag) {
  const HRESULT hr = CNoneWindowComponentBase::InternalCreate(bag);
  if (FAILED(hr)) return hr;
  IUIComponent* parent = UIGetParentComponent();
  if (IUIEventPoint* point = parent ? parent->UIEventPoint() : nullptr) {
    for (UINT msg : kHostEvents) point->RegisterEvent(msg, &CUITextLabelEx::OnHostMouse, this, UI_EVENT_BEFORE);
    m_hooked = point;
  }
  return hr;
}

// Each removal repeats the message, function and this pointer given to RegisterEvent. Clearing
// m_hooked makes a later call, such as the destructor's, do nothing.
void CUITextLabelEx::Unhook() {
  if (!m_hooked) return;
  for (UINT msg : kHostEvents) m_hooked->UnRegisterEvent(msg, &CUITextLabelEx::OnHostMouse, this);
  m_hooked = nullptr;
}

void CUITextLabelEx::DestroyComponentWindow() {
  Unhook();
  CNoneWindowComponentBase::DestroyComponentWindow();
}

LONG CUITextLabelEx::Kept(LONG id) const {
  auto found = m_kept.find(id);
  return found == m_kept.end() ? 0 : found->second;
}

template <LONG Id>
LONG CUITextLabelEx::GetKept(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_I4;
  v->lVal = Kept(Id);
  return S_OK;
}

template <LONG Id>
LONG CUITextLabelEx::SetKept(VARIANT v) {
  LONG value = 0;
  const LONG hr = ToLong(v, &value);
  // A value that cannot be converted leaves the earlier one in place.
  if (SUCCEEDED(hr)) m_kept[Id] = value;
  return hr;
}

LONG CUITextLabelEx::GetText(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  // Detach hands the new string to the caller, who has to clear the VARIANT.
  _variant_t out(m_text.c_str());
  *v = out.Detach();
  return S_OK;
}

LONG CUITextLabelEx::SetText(VARIANT v) {
  _variant_t copy;
  if (FAILED(VariantChangeType(&copy, &v, 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
  m_text = copy.bstrVal ? copy.bstrVal : L"";
  Invalidate();
  return S_OK;
}

// Height and width are one side of the component rectangle: reading gives
// end - start, writing moves the end (never before the start).
LONG CUITextLabelEx::GetExtent(VARIANT* v, LONG RECT::*start, LONG RECT::*end) {
  if (!v) return E_QZ_INVALIDARG;
  const RECT& r = GetComponentRect();
  v->vt = VT_I4;
  v->lVal = r.*end - r.*start;
  return S_OK;
}

// Keeps the start edge and moves the other. With left 10, writing 100 puts right at 110, while
// writing -5 is raised to 0 and puts right at 10.
LONG CUITextLabelEx::SetExtent(const VARIANT& v, LONG RECT::*start, LONG RECT::*end) {
  LONG extent = 0;
  const LONG hr = ToLong(v, &extent);
  if (FAILED(hr)) return hr;
  RECT r = GetComponentRect();
  r.*end = r.*start + std::max<LONG>(0, extent);
  UISetRect(r, TRUE);
  return S_OK;
}

LONG CUITextLabelEx::GetLabelHeight(VARIANT* v) { return GetExtent(v, &RECT::top, &RECT::bottom); }
LONG CUITextLabelEx::SetLabelHeight(VARIANT v) { return SetExtent(v, &RECT::top, &RECT::bottom); }
LONG CUITextLabelEx::GetLabelWidth(VARIANT* v) { return GetExtent(v, &RECT::left, &RECT::right); }
LONG CUITextLabelEx::SetLabelWidth(VARIANT v) { return SetExtent(v, &RECT::left, &RECT::right); }

LONG CUITextLabelEx::GetHandCursor(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_BOOL;
  v->boolVal = m_handCursor ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Goes through an integer, so VARIANT_TRUE arrives as -1; hence the test for nonzero rather than
// for 1.
LONG CUITextLabelEx::SetHandCursor(VARIANT v) {
  LONG value = 0;
  const LONG hr = ToLong(v, &value);
  if (SUCCEEDED(hr)) m_handCursor = value != 0;
  return hr;
}

// The casts to short keep the sign: a low word of 0xFFFF is x = -1, left of the host, not 65535.
// PtInRect leaves out the right and bottom edges.
bool CUITextLabelEx::Contains(LPARAM lParam) {
  if (!UIIsVisible()) return false;
  RECT r{};
  GetClientRect(&r);
  const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&r, pt) != FALSE;
}

LRESULT CUITextLabelEx::OnHostMouse(IUIComponent*, UINT msg, WPARAM, LPARAM lParam, void* self, BOOL* handled) {
  return static_cast<CUITextLabelEx*>(self)->HostMouse(msg, lParam, handled);
}

LRESULT CUITextLabelEx::HostMouse(UINT msg, LPARAM lParam, BOOL* handled) {
  *handled = FALSE;
  // The command sent below may make its receiver drop the label; this reference keeps the members
  // valid until the switch is done.
  SelfRef hold(this);
  switch (msg) {
    case WM_MOUSEMOVE: {
      const bool hot = Contains(lParam);
      if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
      }
      // A TME_LEAVE request is used up once WM_MOUSELEAVE is posted, so it is renewed on each move
      // inside the label.
      if (hot && GetHWND()) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetHWND(), HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
      }
      break;
    }
    case WM_MOUSELEAVE:
      m_pressed = false;
      if (m_hot) {
        m_hot = false;
        Invalidate();
      }
      break;
    case WM_LBUTTONDOWN:
      m_pressed = Contains(lParam);
      break;
    case WM_LBUTTONUP:
      if (m_pressed && Contains(lParam)) {
        // Cleared before the command goes out, so a handler that re-enters here does not find the
        // press still pending.
        m_pressed = false;
        NotifyCommand(0);
      }
      m_pressed = false;
      break;
    case WM_SETCURSOR:
      // For this message lParam holds a hit-test code, not a position, so the answer rests on
      // m_hot from the last mouse move.
      if (m_hot && m_handCursor) {
        ::SetCursor(qz::ui::controls::CursorByName(L"Hand"));
        *handled = TRUE;
        return TRUE;
      }
      break;
    default:
      break;
  }
  return 0;
}

HRESULT CUITextLabelEx::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return S_OK;
  qz::ui::controls::DrawControlText(dc, m_text, m_hot ? m_underlined.get() : m_font.get(), *rect, 0, 1, false, true,
                                    qz::ui::controls::kLinkColor);
  return S_OK;
}
