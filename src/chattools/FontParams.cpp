/*
 * Drives combo boxes, a toolbar and a colour popup through bags: a helper writes named inputs,
 * runs a numbered command and reads the answer from the same bag. FontColorLink joins the popup,
 * the owner to report to and the colour. Its popup announces a choice over the bus,
 * ReadSelectedColor checks that the sender is the held popup, and the colour then goes to the
 * owner. The link therefore has to be registered on the bus before a choice can reach it.
 */
#include "chattools/FontParams.h"

#include <cwchar>

#include "chattools/ColorMessages.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/LogChannel.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/NuMsgBusReceiver.h"
#include "ui/UIHelper.h"
#include "win/Gdi.h"
#include "win/Utf.h"

namespace {

LONG BagLong(IXParam* bag, LPCWSTR name, LONG def) {
  _variant_t v;
  // Only S_OK counts as found; another success code gives the default too.
  if (!bag || bag->GetValue(name, &v) != S_OK) return def;
  // A plain VARIANT is enough, since a VT_I4 result owns nothing that needs clearing.
  VARIANT t;
  VariantInit(&t);
  if (FAILED(VariantChangeType(&t, &v, 0, VT_I4))) return def;
  return t.lVal;
}

int CALLBACK OnFontFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM param) {
  // Returning 1 passes over this face and keeps the enumeration going; 0 would end it.
  if (type & RASTER_FONTTYPE) return 1;
  // Windows puts "@" before the names of faces meant for vertical writing.
  if (lf->lfFaceName[0] == L'@') return 1;
  (*reinterpret_cast<const std::function<void(const std::wstring&)>*>(param))(lf->lfFaceName);
  return 1;
}

}  // namespace

bool Utf16Less::operator()(const std::wstring& a, const std::wstring& b) const { return qz::CompareUtf16(a, b) < 0; }

FontFaceSetType& FontFaceSet() {
  static FontFaceSetType faces;
  return faces;
}

// The address of `sink` travels through LPARAM. That works because EnumFontFamiliesExW makes its
// callbacks before it returns, while the reference is still valid.
void EnumFontFaces(const std::function<void(const std::wstring&)>& sink) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &lf, &OnFontFamily, reinterpret_cast<LPARAM>(&sink), 0);
  ::ReleaseDC(nullptr, screen);
}

// A search without a match is still a success with -1 in `index`, so callers test both the result
// and the index. On failure `index` is left as it was.
HRESULT FindComboText(IUIComponent* combo, LPCWSTR text, LONG* index) {
  if (!combo) return E_POINTER;
  IXParamPtr bag = NewXParamPtr();
  bag->SetValue(L"StartAfter", _variant_t(-1L));
  bag->SetString(L"SzString", text ? text : L"");
  HRESULT hr = combo->Execute(COMBO_CMD_FINDSTRING, bag);
  if (FAILED(hr)) return hr;
  *index = GetXParamResult(bag);
  return S_OK;
}

void SelectComboText(IUIComponent* combo, LPCWSTR text, LONG fallback) {
  if (!combo) return;
  try {
    LONG index = -1;
    // A failed search and a search without a match both end in the fallback, so a selection is
    // sent in either case.
    if (FAILED(FindComboText(combo, text, &index)) || index == -1) index = fallback;
    IXParamPtr bag = NewXParamPtr();
    bag->SetValue(L"Select", _variant_t(index));
    combo->Execute(COMBO_CMD_SETSEL, bag);
  } catch (const _com_error&) {
  }
}

// Runs two commands in turn: the first gives the selected index, the second turns that index into
// text. A failure of either, or an answer that is not a BSTR, gives an empty string.
CString GetComboSelectedText(IUIComponent* combo) {
  if (!combo) return CString();
  IXParamPtr sel = NewXParamPtr();
  if (FAILED(combo->Execute(COMBO_CMD_GETSEL, sel))) return CString();
  IXParamPtr text = NewXParamPtr();
  text->SetValue(L"Index", _variant_t(GetXParamResult(sel)));
  if (FAILED(combo->Execute(COMBO_CMD_GETTEXT, text))) return CString();
  _variant_t v;
  text->GetValue(L"SzText", &v);
  return v.vt == VT_BSTR && v.bstrVal ? CString(v.bstrVal) : CString();
}

HRESULT AppendComboText(IUIComponent* combo, LPCWSTR text) {
  if (!combo) return E_POINTER;
  IXParamPtr bag = NewXParamPtr();
  bag->SetString(L"SzString", text);
  return combo->Execute(COMBO_CMD_ADDSTRING, bag);
}

LONG GetComboCount(IUIComponent* combo) {
  if (!combo) return 0;
  IXParamPtr bag = NewXParamPtr();
  if (FAILED(combo->Execute(COMBO_CMD_GETCOUNT, bag))) return 0;
  return GetXParamResult(bag);
}

_variant_t FontAnswer(VARTYPE vt, LONG value) {
  _variant_t v;
  // Setting the type by hand is possible because the three supported types own no memory. The
  // value goes into the matching union member, and VT_I2 keeps only the low 16 bits.
  v.vt = vt;
  if (vt == VT_UI4) v.ulVal = static_cast<ULONG>(value);
  if (vt == VT_I2) v.iVal = static_cast<SHORT>(value);
  if (vt == VT_I4) v.lVal = value;
  return v;
}

LONG FontBagValue(IXParam* bag, LPCWSTR name, VARTYPE vt, LONG def) {
  _variant_t v;
  // Without the VT_EMPTY test an empty value would convert to 0 and hide the caller's default.
  if (!bag || bag->GetValue(name, &v) != S_OK || v.vt == VT_EMPTY) return def;
  VARIANT t;
  VariantInit(&t);
  if (FAILED(VariantChangeType(&t, &v, 0, vt))) return def;
  // Keeps the bits, not the sign: 0xFFFFFFFF comes back as -1, and a cast to an unsigned type
  // restores it.
  if (vt == VT_UI4) return static_cast<LONG>(t.ulVal);
  if (vt == VT_I2) return t.iVal;
  return t.lVal;
}

LONG ParseFontSize(const CString& text) {
  if (text.IsEmpty()) return 0;
  wchar_t* end = nullptr;
  const long v = std::wcstol(text.GetString(), &end, 10);
  // The parse has to reach the terminator: "12" gives 12, while "12pt" stops at the "p" and gives
  // 0.
  return end && *end == L'\0' ? static_cast<LONG>(v) : 0;
}

bool GetItemCheck(IUIComponent* toolbar, LPCWSTR itemId) {
  if (!toolbar) return false;
  IXParamPtr bag = NewXParamPtr();
  bag->SetString(L"strItemID", itemId);
  toolbar->Execute(TOOLBAR_CMD_GETCHECK, bag);
  // The command's result is not looked at; when it leaves no "bChecked" behind, the default 0
  // reads as unchecked.
  return BagLong(bag, L"bChecked", 0) != 0;
}

HRESULT SetItemCheck(IUIComponent* toolbar, LPCWSTR itemId, bool on) {
  if (!toolbar) return E_POINTER;
  IXParamPtr bag = NewXParamPtr();
  bag->SetString(L"strItemID", itemId);
  // A raw VARIANT, since _variant_t(true) would store VARIANT_TRUE, which is -1 and not 1.
  VARIANT checked;
  VariantInit(&checked);
  checked.vt = VT_BOOL;
  checked.boolVal = on ? 1 : 0;  // 1 or 0, as the toolbar reads it
  bag->SetValue(L"bChecked", checked);
  return toolbar->Execute(TOOLBAR_CMD_SETCHECK, bag);
}

void NotifyFontOwner(IUIComponent* component, IUIComponent* receiver, UINT msg, LPARAM lParam) {
  if (receiver) {
    IXParamPtr bag = NewXParamPtr();
    SetXParamUIMsg(bag, msg);
    SetXParamWParam(bag, 0);
    SetXParamLParam(bag, lParam);
    receiver->UISendMessage(msg, bag);
    return;
  }
  if (!component) return;
  // Starting at the parent keeps the component from getting its own message.
  CComPtr<IUIComponent> parent;
  component->GetParentComponent(&parent);
  if (parent) SendUIMessageUpward(msg, parent, 0, lParam);
}

void NotifyFontOwnerColor(IUIComponent* component, IUIComponent* receiver, COLORREF color) {
  // Holding a reference here keeps the target alive even if its handler makes the link drop the
  // receiver during the call.
  CComPtr<IUIComponent> target(receiver);
  if (!target && component) component->GetParentComponent(&target);
  if (!target) return;
  IXParamPtr bag = NewXParamPtr();
  SetXParamUIMsg(bag, FONT_MSG_COLOR);
  SetXParamWParam(bag, 0);
  SetXParamLParam(bag, static_cast<LPARAM>(color));
  target->UISendMessage(FONT_MSG_COLOR, bag);
}

void OpenColorWindow(IUIComponent* component, COLORREF color, CComPtr<IUIComponent>& popup) {
  // Emptied before anything can fail, so an early return does not leave the previous popup in
  // place.
  popup.Release();
  if (!component) return;
  try {
  RECT r{0, 0, 0, 0};
  ::GetWindowRect(component->GetHWND(), &r);
  IXParamPtr bag = NewXParamPtr();
  SetXParamLeft(bag, r.left);
  // The component's bottom edge becomes the popup's top: a window from 100 to 130 puts the popup
  // at 130.
  SetXParamTop(bag, r.bottom);
  SetXParamWidth(bag, 230);
  SetXParamHeight(bag, 260);
  SetXParamID(bag, L"FONTTOOLBAR_COLORSELWINDOW");
  if (FAILED(CUIHelper::CreateComponentQI(L"ColorSelWindow", bag, nullptr, IID_UIComponent,
                                          reinterpret_cast<void**>(&popup))) ||
      !popup)
    return;
  IXParam* raw = nullptr;
  if (FAILED(CoreCreateXParam(CorePtr(), &raw)) || !raw) return;
  IXParamPtr preselect;
  // Attach takes over the reference CoreCreateXParam handed out, without adding another.
  preselect.Attach(raw);
  WritePreselectColor(preselect, color);
  popup->Execute(159, preselect);
  ::SetWindowPos(popup->GetHWND(), HWND_TOPMOST, 0, 0, 230, 260, SWP_NOMOVE);
  } catch (const _com_error&) {
    // Without a core bag the popup stays without its preselection.
  }
}

HRESULT ReadSelectedColor(IUnknown* param, IUIComponent* popup, COLORREF* color) {
  IXParamPtr bag = QueryXParamPtr(param);
  if (!bag) return E_NOINTERFACE;
  CComPtr<IUnknown> sender;
  if (bag->GetInterface(kColorSenderField, &sender) != S_OK || !sender || !popup) return E_ACCESSDENIED;
  // COM promises one fixed pointer per object only for IID_IUnknown; other interface pointers of
  // the same object may differ. Both sides are therefore asked for it before the comparison.
  CComPtr<IUnknown> senderIdentity, popupIdentity;
  sender->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&senderIdentity));
  popup->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&popupIdentity));
  // The null test matters because two failed queries would leave two nulls that compare equal.
  if (!senderIdentity || senderIdentity != popupIdentity) return E_ACCESSDENIED;
  // Declared before `root`, so the node is released while the lock is still held.
  XParamLock lock(bag);
  XParamNodePtr root;
  HRESULT hr = bag->GetRoot(&root);
  if (FAILED(hr)) return hr;
  LONG value = 0;
  if (!ReadNamedLong(root, {L"m_color", &value})) return E_FAIL;
  *color = static_cast<COLORREF>(value);
  return S_OK;
}

const FontStyleItem* FindFontStyleItem(const UICommandInfo* info) {
  // Static storage keeps the returned pointer valid after the call; the caller does not free it.
  static const FontStyleItem kStyles[] = {
      {kFontBoldItem, FONT_MSG_BOLD}, {kFontItalicItem, FONT_MSG_ITALIC}, {kFontUnderlineItem, FONT_MSG_UNDERLINE}};
  for (const FontStyleItem& s : kStyles) {
    if (IsComponentID(info, s.item)) return &s;
  }
  return nullptr;
}

void FontColorLink::TakeReceiver(IXParam* bag) {
  CComPtr<IUnknown> object;
  if (bag) bag->GetInterface(L"RecvComponent", &object);
  CComPtr<IUIComponent> found;
  if (object) object->QueryInterface(__uuidof(IUIComponent), reinterpret_cast<void**>(&found));
  // Assigned even when nothing was found, which clears an earlier receiver and sends later
  // messages to the parent again.
  receiver = found;
}

bool FontColorLink::OnColorMessage(IUIComponent* self, IUnknown* param) {
  if (!popup) return false;
  COLORREF c = 0;
  try {
    if (FAILED(ReadSelectedColor(param, popup, &c))) return false;
  } catch (const _com_error&) {
    return false;
  }
  // Stored before the owner is told, so an owner that asks for the colour inside its handler reads
  // the new one.
  color = c;
  NotifyFontOwnerColor(self, receiver, c);
  // With the popup gone, further announcements stop at the null test above until Open makes a new
  // one.
  popup.Release();
  return true;
}

HRESULT FontColorLink::OnBusMsg(CNuMsgBusReceiver& bus, IUIComponent* self, int action, BSTR name, IUnknown* param,
                                BOOL* handled, const LogChannel& log, LPCWSTR who) {
  switch (action) {
    case qz::ui::BUSMSG_REGISTER:
      bus.Register(kColorSelFinishMsg, TRUE);
      return S_OK;
    case qz::ui::BUSMSG_DISPATCH:
      if (name && wcscmp(name, kColorSelFinishMsg) == 0) {
        if (handled) *handled = TRUE;
        try {
          OnColorMessage(self, param);
        } catch (const _com_error& e) {
          WriteLog(log, 4, L"%s::OnColorMessage failed: 0x%08X", who, e.Error());
        }
      }
      return S_OK;
    case qz::ui::BUSMSG_UNREGISTER:
      bus.UnRegister(kColorSelFinishMsg);
      return S_OK;
    default:
      return S_OK;
  }
}
