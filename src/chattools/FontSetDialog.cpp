/*
 * Runs a font panel with a face box, a size box and a style toolbar, loaded from a skin file.
 * Owners send numbered commands, which RunCommand answers from or applies to the controls. User
 * actions arrive in DispatchEvent and leave as owner messages through m_link. ExchangeControls
 * binds the controls and has to run before Fill can put in the lists; until then commands treat
 * the controls as missing. m_faceName, m_size and m_link.color keep the last choices, so each
 * change has to update them along with the control.
 */
#include "chattools/FontSetDialog.h"

#include "chattools/BagCommand.h"
#include "chattools/ChatToolsLog.h"
#include "chattools/ColorMessages.h"
#include "core/HostInterfaces.h"
#include "draw/XGraphics.h"
#include "frame/ComErrEx.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/XParamHelpers.h"
#include "ui/UIHelper.h"
#include "ui/ThemePath.h"

static CRuntimeUIComponentImpl<CFontSetDialog> s_registerFontSetDialog;

namespace {

constexpr DWORD kTopStyleBits = 0xC0000000;  // WS_POPUP | WS_CHILD

}  // namespace

CFontSetDialog::CFontSetDialog() {
  m_faceName = L"\u5B8B\u4F53";
  m_faceName = qz::ui::GetDefaultFontName();
}

CFontSetDialog::~CFontSetDialog() = default;

// ---- creation -------------------------------------------------------------------------

HRESULT CFontSetDialog::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                UINT_PTR id, LPVOID param) {
  // A style of 0 stands for the class default; the parent then decides between child and popup.
  if (style == 0) style = GetWndStyle(0);
  if (parent) {
    style |= WS_CHILD;
  } else {
    // Both top bits are cleared before WS_POPUP goes in, because a window cannot be child and
    // popup at once: 0x40000000 without a parent becomes 0x80000000.
    style = (style & ~kTopStyleBits) | WS_POPUP;
  }
  return CWTLWindowComponentImpl<CFontSetDialog>::_Create(parent, rect, name, style, exStyle, id, param);
}

HRESULT CFontSetDialog::OnPostCreate() { return LoadContent(); }

HRESULT CFontSetDialog::InternalCreate(IBinUIResource* resource) {
  HRESULT hr = CWTLWindowComponentImpl<CFontSetDialog>::InternalCreate(resource);
  // The content is loaded as a child of this panel, so the base creation has to succeed first.
  if (FAILED(hr)) return hr;
  return LoadContent();
}

HRESULT CFontSetDialog::LoadContent() {
  // The filter gets its target before the load hands its event point to the content, so events
  // from the content have somewhere to go from the start.
  m_filter.SetTarget(UIEventPoint());
  CComPtr<IUIComponent> content;
  HRESULT hr = CUIHelper::LoadUIComponent2(UIGetSkinID(), kSkinFile, kContentId, this, m_filter.GetEventPoint(),
                                           &content);
  if (FAILED(hr) || !content) {
    // The panel works with what exists: commands on missing boxes answer
    // as for a missing control.
    WriteLog(g_logFontSetDialog, 4, L"CFontSetDialog::LoadContent%s failed: 0x%08X", kSkinFile, hr);
  }
  // Success is returned even after a failed load, so a missing skin does not fail the creation of
  // the panel.
  return S_OK;
}

HRESULT CFontSetDialog::ExchangeControls(IUIComponent* content, BOOL attach) {
  if (!content) return E_FAIL;
  // Detaching ends here, so the attach steps below run only for a true `attach`.
  if (!attach) {
    m_toolbar.Detach();
    m_faceBox.Detach();
    m_sizeBox.Detach();
    return S_OK;
  }
  // The IsAttached tests make a repeated attach harmless: a control that is already bound stays as
  // it is, and only the missing ones are looked up.
  if (!m_toolbar.IsAttached()) m_toolbar.Attach(content, kFontToolbarId);
  if (!m_faceBox.IsAttached()) m_faceBox.Attach(content, kFaceBoxId);
  if (!m_sizeBox.IsAttached()) m_sizeBox.Attach(content, kSizeBoxId);
  return S_OK;
}

void CFontSetDialog::Fill() {
  if (m_faceBox.IsAttached()) {
    IUIComponent* box = m_faceBox.Get();
    EnumFontFaces([box](const std::wstring& name) {
      LONG index = -1;
      // EnumFontFaces can hand over the same name several times, once per character set, so a name
      // is added only when the search ran and found nothing. A failed search skips the name.
      if (SUCCEEDED(FindComboText(box, name.c_str(), &index)) && index == -1) AppendComboText(box, name.c_str());
    });
    SelectComboText(box, qz::ui::GetDefaultFontName(), 0);
  }
  if (m_sizeBox.IsAttached()) {
    for (LPCWSTR size : kFontSizes) AppendComboText(m_sizeBox, size);
    // kFontSizes holds no "16", so the fallback 0 picks the first entry.
    SelectComboText(m_sizeBox, L"16", 0);
  }
}

// ---- commands -------------------------------------------------------------------------

BOOL CFontSetDialog::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  switch (command) {
    case 1140: {
      // FALSE asks for a repaint without erasing the background first.
      if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
      if (result) *result = S_OK;
      return TRUE;
    }
    case 5: case 20: case 6: case 21: case 3: case 18: case 2: case 4: case 8: case 17: case 19: case 23: case 24:
    case 1001: {
      const HRESULT hr = RunBagCommand(param, [&](IXParam* bag) { return RunCommand(command, bag); });
      if (result) *result = hr;
      // A failure is still written to `result` but reported as not processed. S_FALSE from a
      // selection without a match passes SUCCEEDED and so counts as processed.
      return SUCCEEDED(hr);
    }
    default:
      return CWTLWindowComponentImpl<CFontSetDialog>::ProcessExecuteCommand(command, param, result);
  }
}

// Finds an entry and selects it. A missing box or an unknown text gives S_FALSE, which SUCCEEDED
// would accept, so callers compare with S_OK before they store the new value.
HRESULT CFontSetDialog::SelectOffered(IUIComponent* box, LPCWSTR text, CString* found) {
  if (!box) return S_FALSE;
  IXParamPtr find = NewXParamPtr();
  find->SetValue(L"StartAfter", _variant_t(-1L));
  find->SetString(L"SzString", text ? text : L"");
  HRESULT hr = box->Execute(COMBO_CMD_FINDSTRING, find);
  if (FAILED(hr)) return hr;
  const LONG index = GetXParamResult(find);
  if (index < 0) return S_FALSE;
  _variant_t entry;
  find->GetValue(L"SzString", &entry);
  // Taken from the search bag, so the caller gets the text the control left there. It is written
  // before the selection is made and counts only when S_OK comes back.
  if (found) *found = entry.vt == VT_BSTR && entry.bstrVal ? CString(entry.bstrVal) : CString();
  IXParamPtr select = NewXParamPtr();
  select->SetValue(L"Select", _variant_t(index));
  hr = box->Execute(COMBO_CMD_SETSEL, select);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CFontSetDialog::RunCommand(LONG command, IXParam* bag) {
  switch (command) {
    case 5:
      // Answers from the stored name and not from the box, so it works without a bound face box.
      return bag->SetString(L"Result", m_faceName.GetString());
    case 20: {
      _variant_t v;
      bag->GetValue(L"Name", &v);
      const CString name = v.vt == VT_BSTR && v.bstrVal ? CString(v.bstrVal) : CString();
      CString found;
      const HRESULT hr = SelectOffered(m_faceBox.Get(), name.GetString(), &found);
      // Stored only after the entry was selected, so a face that is not offered leaves the old
      // name in place.
      if (hr == S_OK) m_faceName = found;
      return hr;
    }
    case 6: {
      // Without the box the command succeeds but writes no "Result", so the asker has to allow for
      // a missing value.
      if (!m_sizeBox.IsAttached()) return S_OK;
      return bag->SetValue(L"Result", FontAnswer(VT_UI4, ParseFontSize(GetComboSelectedText(m_sizeBox))));
    }
    case 21: {
      const LONG size = FontBagValue(bag, L"Size", VT_I4);
      CString text;
      // The size is looked up by its text: 12 becomes "12" and is selected, while 16 is not
      // offered, gives S_FALSE and leaves m_size alone.
      text.Format(L"%d", size);
      const HRESULT hr = SelectOffered(m_sizeBox.Get(), text.GetString(), nullptr);
      if (hr == S_OK) m_size = size;
      return hr;
    }
    case 3:
      return bag->SetValue(L"Result", FontAnswer(VT_UI4, static_cast<LONG>(m_link.color)));
    case 18:
      // Reads the same field that command 3 answers in; a missing value gives 0, which is black.
      m_link.color = static_cast<COLORREF>(FontBagValue(bag, L"Result", VT_I4));
      return S_OK;
    case 2:
    case 4:
    case 8: {
      if (!m_toolbar.IsAttached()) return S_OK;
      LPCWSTR item = command == 2 ? kFontBoldItem : command == 4 ? kFontItalicItem : kFontUnderlineItem;
      // Commands answer -1 for a checked item, the value of VARIANT_TRUE, while the owner messages
      // from OnItemCommand carry 1.
      return bag->SetValue(L"Result", FontAnswer(VT_I2, GetItemCheck(m_toolbar, item) ? -1 : 0));
    }
    case 17:
    case 19:
    case 23: {
      if (!m_toolbar.IsAttached()) return S_OK;
      LPCWSTR item = command == 17 ? kFontBoldItem : command == 19 ? kFontItalicItem : kFontUnderlineItem;
      LPCWSTR key = command == 17 ? L"Bold" : command == 19 ? L"Italic" : L"Underline";
      // Anything but 0 switches the style on, so the -1 answered by the matching query command can
      // be handed back unchanged. A missing key switches it off.
      SetItemCheck(m_toolbar, item, FontBagValue(bag, key, VT_I4) != 0);
      return S_OK;
    }
    case 24:
      m_link.TakeReceiver(bag);
      return S_OK;
    case 1001: {
      if (!m_toolbar.IsAttached()) return S_OK;
      _variant_t id;
      bag->GetValue(L"ID", &id);
      IXParamPtr info = NewXParamPtr();
      info->SetValue(L"dwMask", _variant_t(0x200L));
      info->SetString(L"strItemID", id.vt == VT_BSTR && id.bstrVal ? id.bstrVal : L"");
      info->SetValue(L"bVisible", _variant_t(FontBagValue(bag, L"Show", VT_I4)));
      m_toolbar.Execute(TOOLBAR_CMD_SETITEMINFO, info);
      return S_OK;
    }
    default:
      return E_FAIL;
  }
}

HRESULT CFontSetDialog::ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra, BOOL* handled) {
  (void)extra;
  return m_link.OnBusMsg(*this, this, action, name, param, handled, g_logFontSetDialog, L"CFontSetDialog");
}

// ---- events ---------------------------------------------------------------------------

void CFontSetDialog::OnSelectionChange(const UICommandInfo* info, LPARAM lParam) {
  // The window handle tells the two boxes apart. When the info has none, lParam stands in, where
  // WM_COMMAND carries the control's handle.
  HWND control = info && info->hwnd ? info->hwnd : reinterpret_cast<HWND>(lParam);
  if (m_faceBox.IsAttached() && control == m_faceBox.GetHWND()) {
    // Stored before the owner is told: the face message carries only 0, and the owner then asks
    // with command 5, which returns m_faceName.
    m_faceName = GetComboSelectedText(m_faceBox);
    m_link.Notify(this, FONT_MSG_FACE, 0);
  } else if (m_sizeBox.IsAttached() && control == m_sizeBox.GetHWND()) {
    m_size = ParseFontSize(GetComboSelectedText(m_sizeBox));
    // The size travels in the message itself, so the owner need not ask for it.
    m_link.Notify(this, FONT_MSG_SIZE, m_size);
  }
}

bool CFontSetDialog::OnItemCommand(const UICommandInfo* info) {
  if (const FontStyleItem* style = FindFontStyleItem(info)) {
    m_link.Notify(this, style->msg, GetItemCheck(m_toolbar, style->item) ? 1 : 0);
    return true;
  }
  if (IsComponentID(info, kFontColorItem)) {
    m_link.Open(this);
    return true;
  }
  if (IsComponentID(info, kEmotionItem)) {
    OpenEmotionPicker();
    return true;
  }
  // False lets DispatchEvent pass the command on to the base class.
  return false;
}

void CFontSetDialog::OpenEmotionPicker() {
  try {
    IXParamPtr info = NewXParamPtr();
    info->SetValue(L"dwMask", _variant_t(0x2000L));
    info->SetString(L"strItemID", kEmotionItem);
    // Each failure below becomes a _com_error, so the first one skips the remaining steps and ends
    // in the catch.
    ThrowIfNuCallFailed(m_toolbar.Execute(TOOLBAR_CMD_GETITEMINFO, info));
    // The item's bottom and left edges give the picker its place, directly below the button.
    const LONG bottom = FontBagValue(info, L"nItemBottom", VT_I4);
    const LONG left = FontBagValue(info, L"nItemLeft", VT_I4);
    IEmotionPickerPtr picker;
    ThrowIfNuCallFailed(CoreCreateInstance(CorePtr(), CLSID_EmotionPicker, nullptr, __uuidof(IEmotionPicker),
                                           reinterpret_cast<void**>(&picker)));
    // A success without an object is turned into a failure, so the next call does not go through a
    // null pointer.
    if (!picker) ThrowIfNuCallFailed(E_NOINTERFACE);
    IEmotionPickerSetupPtr setup;
    ThrowIfNuCallFailed(picker->QueryInterface(__uuidof(IEmotionPickerSetup), reinterpret_cast<void**>(&setup)));
    ThrowIfNuCallFailed(setup->SetMode(0));
    ThrowIfNuCallFailed(picker->Popup(-1, left, bottom, _bstr_t(L"infoeditevent")));
  } catch (const _com_error&) {
    // The picker is the host's; the panel goes on without it.
  }
}

HRESULT CFontSetDialog::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result, BOOL* handled) {
  // Both outputs are written without further tests from here on, so a caller has to supply them.
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  if (ProcessDataExchangeEvent(this, id, wParam)) return S_OK;
  try {
    switch (id) {
      case WM_DESTROY:
        // The content's events come through here as well, so the source is compared to act only on
        // the panel's own destruction.
        if (source == static_cast<IUIComponent*>(this)) {
          // Takes back the event point handed over in LoadContent, so the content stops reporting
          // to a panel that is going away.
          if (IUIComponent* content = UIGetChildComponentByName(kContentId))
            content->UIEventPoint()->UnRegisterExternalEventPoint(m_filter.GetEventPoint());
        }
        break;
      case WM_COMMAND: {
        // Here wParam holds a pointer to the command info, not the packed id and code of a plain
        // Win32 WM_COMMAND.
        const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
        if (info && info->code == COMBO_NOTIFY_SELCHANGE) {
          *handled = TRUE;
          OnSelectionChange(info, lParam);
          return S_OK;
        }
        if (OnItemCommand(info)) {
          *handled = TRUE;
          return S_OK;
        }
        break;
      }
      case UI_EVENT_COMPONENT_CREATED:
        // Only the panel's own creation fills the lists. A second Fill would add the sizes again,
        // since they are appended without a search.
        if (reinterpret_cast<IUIComponent*>(wParam) == static_cast<IUIComponent*>(this)) Fill();
        break;
      default:
        break;
    }
  } catch (const _com_error& e) {
    // The error stops here and does not reach the caller; the event counts as handled and the log
    // line is its only trace.
    WriteLog(g_logFontSetDialog, 4, L"CFontSetDialog::DispatchEvent%u failed: 0x%08X", id, e.Error());
    *handled = TRUE;
    return S_OK;
  }
  // The content's own events reach here through the filter: they stay the
  // content's.
  if (source && source != static_cast<IUIComponent*>(this)) return S_OK;
  return CWTLWindowComponentImpl<CFontSetDialog>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// ---- drawing --------------------------------------------------------------------------

HRESULT CFontSetDialog::UIDrawBkGnd(HDC hdc, const RECT* rect) {
  (void)hdc;
  (void)rect;
  // This overload paints nothing and reports success; the background is drawn by the xDC overload.
  return S_OK;
}

HRESULT CFontSetDialog::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  HRESULT hr = CWTLWindowComponentImpl<CFontSetDialog>::UIDrawBkGnd(dc, rect);
  if (FAILED(hr) || !dc) return hr;
  const std::wstring& path = GetBackgroundImage();
  if (path.empty()) return S_OK;
  // The image holder is renewed only when the path changed, so repeated paints reuse it and a new
  // background does not show the old picture.
  if (!m_background.Get() || path != m_background->GetImageFile()) m_background.Recreate();
  const xImage* image = m_background.Get() ? m_background->SetXImage(UIGetSkinID(), path.c_str(), FALSE, TRUE, 1)
                                           : nullptr;
  if (!image || !m_hWnd) return S_OK;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  // The target is the whole client area and not the `rect` passed in.
  g.DrawImage(image, xRect(client));
  return S_OK;
}

void CFontSetDialog::OnFinalMessage(HWND hwnd) {
  // The popup and the owner are let go while the object is still whole; the base handler runs
  // last, so no member is touched after it.
  m_link.popup.Release();
  m_link.receiver.Release();
  CWTLWindowComponentImpl<CFontSetDialog>::OnFinalMessage(hwnd);
}
