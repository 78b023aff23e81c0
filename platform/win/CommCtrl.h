// The common-controls subset the library uses: the tooltip control
// ("tooltips_class32") with its messages, records and notifications.
//
// The class is registered when the layer loads, by InitCommonControls(Ex),
// and whenever TOOLTIPS_CLASSW is named; a test that resets the window
// layer (which forgets every class) gets it back the same ways.
//
// Behaviour worth knowing:
// - Tools are keyed by (hwnd, uId); adding a key again replaces that tool. TOOLINFOW is read field by field whatever
//   its cbSize says (callers fill the home platform's 44-byte size).
// - Text LPSTR_TEXTCALLBACKW is asked for at show time with WM_NOTIFY
//   TTN_GETDISPINFOW sent to the tool's window; the answer may be written
//   into szText (80 characters) or pointed to by lpszText.
// - Tracking tools (TTF_TRACK) show only between TTM_TRACKACTIVATE TRUE and
//   FALSE, at TTM_TRACKPOSITION (screen coordinates, x low word, y high
//   word; TTF_ABSOLUTE puts the tip's corner exactly there, otherwise it is
//   kept on the monitor). Other tools show for relayed mouse messages
//   (TTM_RELAYEVENT): after the initial delay on the one clock the tip for
//   the tool under the pointer appears below the pointer; a click, leaving
//   the tool, the autopop delay or TTM_POP hides it. TTM_ACTIVATE FALSE
//   stops relayed tips only.
// - The tip's size follows its text: lines break at "\n" and, with a
//   maximum width (TTM_SETMAXTIPWIDTH), at word boundaries; a title
//   (TTM_SETTITLEW) is a bold line above it.
#pragma once

#include <string>
#include <vector>

#include "win/User.h"
#include "win/WinTypes.h"

// ---- initialisation ------------------------------------------------------------
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x00000002;
constexpr DWORD ICC_BAR_CLASSES = 0x00000004;
constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010;
constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
constexpr DWORD ICC_HOTKEY_CLASS = 0x00000040;
constexpr DWORD ICC_ANIMATE_CLASS = 0x00000080;
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
constexpr DWORD ICC_DATE_CLASSES = 0x00000100;
constexpr DWORD ICC_USEREX_CLASSES = 0x00000200;
constexpr DWORD ICC_COOL_CLASSES = 0x00000400;
constexpr DWORD ICC_STANDARD_CLASSES = 0x00004000;

struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
typedef tagINITCOMMONCONTROLSEX INITCOMMONCONTROLSEX;
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

// Registers the common control classes this layer has (the tooltip).
void InitCommonControls();
// As InitCommonControls; FALSE for a null record or a wrong dwSize.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// ---- notifications shared by the controls ----------------------------------------
constexpr UINT NM_FIRST = 0u;
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_LAST = static_cast<UINT>(-549);
constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;  // -530
constexpr UINT TTN_GETDISPINFO = TTN_GETDISPINFOW;
constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
constexpr UINT TTN_NEEDTEXT = TTN_GETDISPINFOW;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;  // -521
constexpr UINT TTN_POP = TTN_FIRST - 2;   // -522

// ---- the tooltip control ---------------------------------------------------------
namespace qz::win::tooltip {
// Registers the class if the window layer does not know it (now or after a
// reset) and returns its name.
LPCWSTR ClassName();
}  // namespace qz::win::tooltip

#define TOOLTIPS_CLASSW (::qz::win::tooltip::ClassName())
#define TOOLTIPS_CLASS TOOLTIPS_CLASSW

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_NOANIMATE = 0x10;
constexpr DWORD TTS_NOFADE = 0x20;
constexpr DWORD TTS_BALLOON = 0x40;
constexpr DWORD TTS_CLOSE = 0x80;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTF_PARSELINKS = 0x1000;
constexpr UINT TTF_DI_SETITEM = 0x8000;

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

constexpr WPARAM TTI_NONE = 0;
constexpr WPARAM TTI_INFO = 1;
constexpr WPARAM TTI_WARNING = 2;
constexpr WPARAM TTI_ERROR = 3;

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_SETTITLEW = WM_USER + 33;
constexpr UINT TTM_POPUP = WM_USER + 34;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
constexpr UINT TTM_HITTESTW = WM_USER + 55;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59;
constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLW;
constexpr UINT TTM_DELTOOL = TTM_DELTOOLW;
constexpr UINT TTM_NEWTOOLRECT = TTM_NEWTOOLRECTW;
constexpr UINT TTM_GETTOOLINFO = TTM_GETTOOLINFOW;
constexpr UINT TTM_SETTOOLINFO = TTM_SETTOOLINFOW;
constexpr UINT TTM_HITTEST = TTM_HITTESTW;
constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTW;
constexpr UINT TTM_SETTITLE = TTM_SETTITLEW;
constexpr UINT TTM_GETCURRENTTOOL = TTM_GETCURRENTTOOLW;

// Text to be asked for with TTN_GETDISPINFOW when the tip shows.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(LONG_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

struct tagTOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};
typedef tagTOOLINFOW TOOLINFOW;
typedef TOOLINFOW TOOLINFO;
typedef TOOLINFOW* LPTOOLINFOW;
typedef TOOLINFOW* LPTTTOOLINFOW;
typedef TOOLINFOW TTTOOLINFOW;
typedef TOOLINFOW TTTOOLINFO;
// The sizes callers put in cbSize on the home platform.
constexpr UINT TTTOOLINFOW_V1_SIZE = 40;
constexpr UINT TTTOOLINFOW_V2_SIZE = 44;

struct _TT_HITTESTINFOW {
  HWND hwnd;
  POINT pt;
  TOOLINFOW ti;
};
typedef _TT_HITTESTINFOW TTHITTESTINFOW;
typedef TTHITTESTINFOW* LPTTHITTESTINFOW;

struct tagNMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;  // starts at szText
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;      // the tool's flags; TTF_DI_SETITEM keeps the answer as the tool's text
  LPARAM lParam;    // the tool's lParam
};
typedef tagNMTTDISPINFOW NMTTDISPINFOW;
typedef NMTTDISPINFOW NMTTDISPINFO;
typedef NMTTDISPINFOW* LPNMTTDISPINFOW;
typedef NMTTDISPINFOW TOOLTIPTEXTW;
typedef NMTTDISPINFOW* LPTOOLTIPTEXTW;

namespace qz::win::tooltip {

// What a tooltip holds, for tests.
struct ToolState {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  bool callback = false;  // text asked for with TTN_GETDISPINFOW
  std::wstring text;
  LPARAM lParam = 0;
};

struct State {
  std::vector<ToolState> tools;
  bool active = true;         // TTM_ACTIVATE
  bool shown = false;         // the tip window is visible
  bool tracking = false;      // a tracking tool is activated
  int currentTool = -1;       // index of the tool shown (or being tracked), -1 for none
  POINT trackPos{};           // the last TTM_TRACKPOSITION
  RECT windowRect{};          // the tip window, screen coordinates
  std::wstring shownText;     // the text the tip shows now
  std::wstring title;
  WPARAM titleIcon = TTI_NONE;
  int maxWidth = -1;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  UINT initialDelay = 0, autopopDelay = 0, reshowDelay = 0;
};

// The state of a tooltip window; false for a window that is not one.
bool Inspect(HWND hwnd, State& out);

}  // namespace qz::win::tooltip

// ---- image lists -----------------------------------------------------------------
// A list of images of one size, each a copy of the bitmap it was added
// from (opaque: no masks are kept). Handles of destroyed lists are refused.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

// A list of `cx` x `cy` images; `initial` and `grow` are capacity hints.
// Null for a size that is not positive.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the images of `image` cut into cx-wide pieces from the left (one per
// whole piece; its top cy rows). The first new index, or -1 (a bitmap
// narrower than one image, a stale list). `mask` is not used.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Removes image `index`, or all of them for -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
// Draws image `index` with its top-left corner at (x, y) of `dc`.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
