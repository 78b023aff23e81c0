// What the chat font bar and the font settings panel share: the owner
// messages, the child-control commands they send, the face and size lists,
// the style items of their toolbar and the exchange with the colour popup.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"
#include "win/String.h"

class CNuMsgBusReceiver;
class LogChannel;

// Owner messages ("lParam" as said; "wParam" always 0).
inline constexpr UINT FONT_MSG_FACE = 5032;       // 0: the owner asks with command 5
inline constexpr UINT FONT_MSG_SIZE = 5033;       // the size in points
inline constexpr UINT FONT_MSG_BOLD = 5034;       // the item's check state
inline constexpr UINT FONT_MSG_ITALIC = 5035;
inline constexpr UINT FONT_MSG_UNDERLINE = 5036;
inline constexpr UINT FONT_MSG_COLOR = 5038;      // the colour
inline constexpr UINT FONT_MSG_CLOSE = 5039;      // 0

// Child-control commands.
inline constexpr LONG COMBO_CMD_GETSEL = 830;
inline constexpr LONG COMBO_CMD_SETSEL = 831;
inline constexpr LONG COMBO_CMD_ADDSTRING = 832;
inline constexpr LONG COMBO_CMD_GETTEXT = 836;
inline constexpr LONG COMBO_CMD_FINDSTRING = 837;
inline constexpr LONG COMBO_CMD_GETCOUNT = 841;
inline constexpr LONG TOOLBAR_CMD_SETITEMINFO = 741;
inline constexpr LONG TOOLBAR_CMD_SETCHECK = 746;
inline constexpr LONG TOOLBAR_CMD_GETCHECK = 747;
inline constexpr LONG TOOLBAR_CMD_GETITEMINFO = 748;
inline constexpr UINT COMBO_NOTIFY_SELCHANGE = 2258;

// Toolbar items both components know.
inline constexpr wchar_t kFontBoldItem[] = L"ID_FONT_BOLD";
inline constexpr wchar_t kFontItalicItem[] = L"ID_FONT_ITALIC";
inline constexpr wchar_t kFontUnderlineItem[] = L"ID_FONT_UNDERLINE";
inline constexpr wchar_t kFontColorItem[] = L"ID_FONT_COLOR";
inline constexpr wchar_t kFontToolbarId[] = L"ID_Font_ToolBarPlus";

// A style item (bold, italic, underline) and the message its click sends.
struct FontStyleItem {
  LPCWSTR item;
  UINT msg;
};
// The style item a toolbar command names; null for any other item.
const FontStyleItem* FindFontStyleItem(const UICommandInfo* info);

// The sizes both offer, in order ("16" is not among them).
inline constexpr const wchar_t* kFontSizes[] = {L"8", L"10", L"12", L"14", L"18", L"24", L"36"};

// Face names ordered by their UTF-16 code units.
struct Utf16Less {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};
using FontFaceSetType = std::set<std::wstring, Utf16Less>;
// The process-wide face list of the font bar, filled on first use.
FontFaceSetType& FontFaceSet();

// Hands each face of the screen to `sink`: no raster fonts, no "@" faces;
// a face is handed once per character set it has.
void EnumFontFaces(const std::function<void(const std::wstring&)>& sink);

// Selects the entry of `combo` whose text is `text`, else `fallback`.
// Nothing for a missing combo box.
void SelectComboText(IUIComponent* combo, LPCWSTR text, LONG fallback);
// The combo box's selected entry's text; empty when there is none.
CString GetComboSelectedText(IUIComponent* combo);
// Appends `text` to the combo box.
HRESULT AppendComboText(IUIComponent* combo, LPCWSTR text);
// The index of `text` in the combo box (-1 for none), or a failure.
HRESULT FindComboText(IUIComponent* combo, LPCWSTR text, LONG* index);
// The number of entries; 0 when it cannot be read.
LONG GetComboCount(IUIComponent* combo);

// Command answers: `value` as a VARIANT of `vt` (VT_UI4, VT_I2 or VT_I4).
_variant_t FontAnswer(VARTYPE vt, LONG value);
// A bag value converted to `vt` and read as a long; `def` when missing or
// not convertible.
LONG FontBagValue(IXParam* bag, LPCWSTR name, VARTYPE vt, LONG def = 0);
// The decimal value of a size entry; 0 for one that is not a number.
LONG ParseFontSize(const CString& text);

// Toolbar style items: 747 and 746.
bool GetItemCheck(IUIComponent* toolbar, LPCWSTR itemId);
HRESULT SetItemCheck(IUIComponent* toolbar, LPCWSTR itemId, bool on);

// An owner message: to `receiver` alone when there is one, else to the
// parent of `component` and every ancestor, nearest first.
void NotifyFontOwner(IUIComponent* component, IUIComponent* receiver, UINT msg, LPARAM lParam);
// The colour message 5038: to `receiver`, else to the direct parent only.
void NotifyFontOwnerColor(IUIComponent* component, IUIComponent* receiver, COLORREF color);

// Opens "ColorSelWindow" under the window of `component`, 230 x 260,
// topmost, preselecting `color`; the popup in `popup` (what it held is
// dropped first). Empty when the popup cannot be made.
void OpenColorWindow(IUIComponent* component, COLORREF color, CComPtr<IUIComponent>& popup);
// The "m_color" of a colour announcement, read under the bag's lock. Only
// an announcement made by `popup` counts: E_ACCESSDENIED for one from
// another popup or without a sender; E_NOINTERFACE when the parameter is
// not a bag; E_FAIL without "m_color".
HRESULT ReadSelectedColor(IUnknown* param, IUIComponent* popup, COLORREF* color);

// The colour exchange both font components run: the popup they hold, the
// owner they report to, the colour. GUI thread.
class FontColorLink {
 public:
  COLORREF color = 0;
  CComPtr<IUIComponent> popup;
  CComPtr<IUIComponent> receiver;

  // A colour announcement: taken only from the held popup; then 5038 and
  // the popup let go. True when the colour was taken.
  bool OnColorMessage(IUIComponent* self, IUnknown* param);
  // The bus traffic of a font component `self` listening on `bus`: it
  // subscribes to the colour announcement, takes it, and withdraws. A
  // failed announcement is logged on `log` under `who`.
  HRESULT OnBusMsg(CNuMsgBusReceiver& bus, IUIComponent* self, int action, BSTR name, IUnknown* param,
                   BOOL* handled, const LogChannel& log, LPCWSTR who);
  // The owner named by the bag's "RecvComponent" (none when it names no
  // component).
  void TakeReceiver(IXParam* bag);
  void Open(IUIComponent* self) { OpenColorWindow(self, color, popup); }
  void Notify(IUIComponent* self, UINT msg, LPARAM lParam) { NotifyFontOwner(self, receiver, msg, lParam); }
};
