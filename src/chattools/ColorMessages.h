// The colour pickers' shared pieces: the window class they register, the
// colour a command 159 bag carries, and the colour announcement.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/AtlWin.h"
#include "win/User.h"

// A component's own window class: automatically named unless `name` is
// given, class style `style`, the cursor `cursor` (null: none).
#define DECLARE_COMPONENT_WND_CLASS(name, style, cursor)                                                      \
  static ::ATL::CWndClassInfo& GetWndClassInfo() {                                                          \
    static ::ATL::CWndClassInfo wc = {{sizeof(WNDCLASSEXW), static_cast<UINT>(style), nullptr, 0, 0, nullptr, \
                                       nullptr, nullptr, nullptr, nullptr, name, nullptr},                  \
                                      nullptr, nullptr, cursor, TRUE, 0, L""};                             \
    return wc;                                                                                              \
  }

// The bus message a colour popup announces its choice with.
inline constexpr wchar_t kColorSelFinishMsg[] = L"im.colorselwindow.selcolorfinish";
// Beside "m_color": the popup that sent it, so that only its opener takes it.
inline constexpr wchar_t kColorSenderField[] = L"m_sender";

// The colour of a command 159 bag, read under the bag's lock: the root's
// own value, else its first child with an empty name (what the openers
// write). The read's HRESULT: S_OK, E_POINTER for no bag, E_FAIL for none.
HRESULT ReadPreselectColor(IXParam* bag, COLORREF* color);
// A bag carrying `color` as the root's unnamed child, as the openers send it.
HRESULT WritePreselectColor(IXParam* bag, COLORREF color);

// Where a popup is placed for its opener: the same rule for both pickers.
// A parent window gives a visible child; none a visible popup with
// `popupExStyle`.
void PickerWindowStyle(HWND parent, DWORD popupExStyle, DWORD* style, DWORD* exStyle);
