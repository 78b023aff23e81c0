#include "chattools/ChatFontToolbar.h"

#include <cwchar>

#include "chattools/BagCommand.h"
#include "chattools/ChatToolsLog.h"
#include "chattools/ColorMessages.h"
#include "draw/XGraphics.h"
#include "draw/XBrush.h"
#include "frame/ComponentHelpers.h"
#include "frame/DrawHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"

static CRuntimeUIComponentImpl<CChatFontToolbar> s_registerChatFontToolbar;

namespace {


}  // namespace

CChatFontToolbar::CChatFontToolbar() { m_link.color = 0xFFFFFF; }

CChatFontToolbar::~CChatFontToolbar() = default;

void CChatFontToolbar::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {120, L"FaceName", UIPropGetOf(&CChatFontToolbar::GetFaceName), UIPropSetOf(&CChatFontToolbar::SetFaceName), 0},
      {121, L"FontSize", UIPropGetOf(&CChatFontToolbar::GetFontSize), UIPropSetOf(&CChatFontToolbar::SetFontSize), 0},
      {65, L"BottomLine", UIPropGetOf(&CChatFontToolbar::GetBottomLine), UIPropSetOf(&CChatFontToolbar::SetBottomLine),
       0},
      {66, L"BottomLineColor", UIPropGetOf(&CChatFontToolbar::GetBottomLineColor),
       UIPropSetOf(&CChatFontToolbar::SetBottomLineColor), 0},
  };
  map.AddArray(items);
}

// ---- properties ---------------------------------------------------------------------

LONG CChatFontToolbar::GetFaceName(VARIANT* v) {
  if (!v) return E_POINTER;
  _variant_t out(m_faceName.GetString());
  *v = out.Detach();
  return S_OK;
}
LONG CChatFontToolbar::SetFaceName(VARIANT v) {
  _variant_t copy(v);
  if (copy.vt != VT_BSTR) return E_INVALIDARG;
  m_faceName = copy.bstrVal ? CString(copy.bstrVal) : CString();
  return S_OK;
}
LONG CChatFontToolbar::GetFontSize(VARIANT* v) {
  if (!v) return E_POINTER;
  *v = FontAnswer(VT_I4, m_size).Detach();
  return S_OK;
}
LONG CChatFontToolbar::SetFontSize(VARIANT v) {
  if (v.vt != VT_I4) return E_INVALIDARG;
  m_size = v.lVal;
  return S_OK;
}
LONG CChatFontToolbar::GetBottomLine(VARIANT* v) {
  if (!v) return E_POINTER;
  _variant_t out;
  out.vt = VT_INT;
  out.intVal = m_bottomLine;
  *v = out.Detach();
  return S_OK;
}
LONG CChatFontToolbar::SetBottomLine(VARIANT v) {
  try {
    m_bottomLine = VariantToInt(v);
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}
LONG CChatFontToolbar::GetBottomLineColor(VARIANT* v) {
  if (!v) return E_POINTER;
  *v = FontAnswer(VT_UI4, static_cast<LONG>(m_bottomLineColor)).Detach();
  return S_OK;
}
LONG CChatFontToolbar::SetBottomLineColor(VARIANT v) {
  try {
    m_bottomLineColor = VariantToULong(v);
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

// ---- commands -------------------------------------------------------------------------

BOOL CChatFontToolbar::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  switch (command) {
    case 5: case 20: case 6: case 21: case 3: case 2: case 4: case 8: case 17: case 19: case 23: case 24: {
      const HRESULT hr = RunBagCommand(param, [&](IXParam* bag) { return RunCommand(command, bag); });
      if (result) *result = hr;
      return SUCCEEDED(hr);
    }
    default:
      return CWTLWindowComponentImpl<CChatFontToolbar>::ProcessExecuteCommand(command, param, result);
  }
}

HRESULT CChatFontToolbar::RunCommand(LONG command, IXParam* bag) {
  switch (command) {
    case 5:
      return bag->SetString(L"Result", m_faceName.GetString());
    case 20: {
      _variant_t v;
      bag->GetValue(L"Name", &v);
      m_faceName = v.vt == VT_BSTR && v.bstrVal ? CString(v.bstrVal) : CString();
      SelectComboText(m_faceBox, m_faceName.GetString(), 0);
      return S_OK;
    }
    case 6:
      return bag->SetValue(L"Result", FontAnswer(VT_UI4, m_size));
    case 21: {
      m_size = FontBagValue(bag, L"Size", VT_UI4);
      CString text;
      text.Format(L"%d", m_size);
      SelectComboText(m_sizeBox, text.GetString(), 0);
      return S_OK;
    }
    case 3:
      return bag->SetValue(L"Result", FontAnswer(VT_UI4, static_cast<LONG>(m_link.color)));
    case 2:
    case 4:
    case 8: {
      LPCWSTR item = command == 2 ? kFontBoldItem : command == 4 ? kFontItalicItem : kFontUnderlineItem;
      return bag->SetValue(L"Result", FontAnswer(VT_I2, GetItemCheck(m_toolbar, item) ? -1 : 0));
    }
    case 17:
      SetItemCheck(m_toolbar, kFontBoldItem, FontBagValue(bag, L"Bold", VT_I2) != 0);
      return S_OK;
    case 19:
      SetItemCheck(m_toolbar, kFontItalicItem, FontBagValue(bag, L"Italic", VT_I2) != 0);
      return S_OK;
    case 23:
      SetItemCheck(m_toolbar, kFontUnderlineItem, FontBagValue(bag, L"Underline", VT_I2) != 0);
      return S_OK;
    case 24:
      m_link.TakeReceiver(bag);
      return S_OK;
    default:
      return E_FAIL;
  }
}

// ---- the boxes ------------------------------------------------------------------------

void CChatFontToolbar::FindBoxes() {
  m_faceBox.Release();
  m_sizeBox.Release();
  GetChildComponentByName(kFaceBoxId, &m_faceBox);
  if (m_faceBox) GetChildComponentByName(kSizeBoxId, &m_sizeBox);
}

void CChatFontToolbar::OnShown() {
  // A window made visible shows before its skin children exist; they are
  // looked for again when it is shown.
  if (!m_faceBox) FindBoxes();
  FillFaces();
  FillSizes();
}

HRESULT CChatFontToolbar::UIShowComponent(BOOL show) {
  const bool wasShown = m_hWnd && ::IsWindowVisible(m_hWnd);
  HRESULT hr = CWTLWindowComponentImpl<CChatFontToolbar>::UIShowComponent(show);
  // Showing a window that is visible already sends no WM_SHOWWINDOW.
  if (show && wasShown) OnShown();
  return hr;
}

HRESULT CChatFontToolbar::FillFaces() {
  FontFaceSetType& faces = FontFaceSet();
  if (faces.empty()) EnumFontFaces([&faces](const std::wstring& name) { faces.insert(name); });
  if (!m_faceBox) return E_FAIL;
  if (GetComboCount(m_faceBox) > 0) return S_OK;
  for (const std::wstring& face : faces) AppendComboText(m_faceBox, face.c_str());
  SelectComboText(m_faceBox, m_faceName.GetString(), 0);
  return S_OK;
}

HRESULT CChatFontToolbar::FillSizes() {
  if (!m_sizeBox) return E_FAIL;
  if (GetComboCount(m_sizeBox) > 0) return S_OK;
  for (LPCWSTR size : kFontSizes) AppendComboText(m_sizeBox, size);
  CString text;
  text.Format(L"%d", m_size);
  SelectComboText(m_sizeBox, text.GetString(), 0);
  return S_OK;
}

HRESULT CChatFontToolbar::ExchangeControls(IUIComponent* content, BOOL attach) {
  if (!content) return E_FAIL;
  if (!attach) {
    m_toolbar.Detach();
  } else if (!m_toolbar.IsAttached()) {
    m_toolbar.Attach(content, kFontToolbarId);
  }
  return S_OK;
}

HRESULT CChatFontToolbar::ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra,
                                           BOOL* handled) {
  (void)extra;
  return m_link.OnBusMsg(*this, this, action, name, param, handled, g_logChatFontToolbar, L"CChatFontToolbar");
}

// ---- events ---------------------------------------------------------------------------

void CChatFontToolbar::OnSelectionChange(const UICommandInfo* info, LPARAM lParam) {
  HWND control = info && info->hwnd ? info->hwnd : reinterpret_cast<HWND>(lParam);
  if (m_faceBox && control == m_faceBox->GetHWND()) {
    m_faceName = GetComboSelectedText(m_faceBox);
    m_link.Notify(this, FONT_MSG_FACE, 0);
  } else if (m_sizeBox && control == m_sizeBox->GetHWND()) {
    m_size = ParseFontSize(GetComboSelectedText(m_sizeBox));
    m_link.Notify(this, FONT_MSG_SIZE, m_size);
  }
}

void CChatFontToolbar::OnItemCommand(const UICommandInfo* info, BOOL* handled) {
  if (const FontStyleItem* style = FindFontStyleItem(info)) {
    *handled = TRUE;
    m_link.Notify(this, style->msg, GetItemCheck(m_toolbar, style->item) ? 1 : 0);
    return;
  }
  if (IsComponentID(info, kFontColorItem)) {
    *handled = TRUE;
    m_link.Open(this);
  } else if (IsComponentID(info, kCloseItem)) {
    *handled = TRUE;
    m_link.Notify(this, FONT_MSG_CLOSE, 0);
  }
}

HRESULT CChatFontToolbar::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                        LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  if (ProcessDataExchangeEvent(this, id, wParam)) return S_OK;
  try {
    switch (id) {
      case WM_COMMAND: {
        const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
        if (info && info->code == COMBO_NOTIFY_SELCHANGE) {
          *handled = TRUE;
          OnSelectionChange(info, lParam);
          return S_OK;
        }
        OnItemCommand(info, handled);
        if (*handled) return S_OK;
        break;
      }
      case WM_SHOWWINDOW:
        if (wParam) OnShown();
        *handled = TRUE;
        return S_OK;
      case UI_EVENT_COMPONENT_CREATED:
        if (reinterpret_cast<IUIComponent*>(wParam) == static_cast<IUIComponent*>(this)) FindBoxes();
        break;
      case WM_ERASEBKGND:
        *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        *handled = TRUE;
        return S_OK;
      default:
        break;
    }
  } catch (const _com_error& e) {
    WriteLog(g_logChatFontToolbar, 4, L"CChatFontToolbar::DispatchEvent%u failed: 0x%08X", id, e.Error());
    *handled = TRUE;
    return S_OK;
  }
  return CWTLWindowComponentImpl<CChatFontToolbar>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CChatFontToolbar::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  if (!m_bottomLine || !dc) return S_OK;
  RECT client{};
  if (rect) {
    client = *rect;
  } else if (m_hWnd) {
    ::GetClientRect(m_hWnd, &client);
  }
  xGraphics g(dc);
  xRect line(client.left, client.bottom - 1, client.right, client.bottom);
  g.FillRectangle(xBrushSolid(ColorRefToArgb(m_bottomLineColor)), line);
  return S_OK;
}
