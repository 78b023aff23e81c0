// Messages and notifications of edit controls: the single-line edits and the
// rich edit of the GUI framework answer these on their windows.
#pragma once

#include "win/User.h"
#include "win/WinTypes.h"

// ---- messages ----------------------------------------------------------------
constexpr UINT EM_GETSEL = 0x00B0;      // wParam, lParam: DWORD* start, end (may be null); returns MAKELONG(start, end)
constexpr UINT EM_SETSEL = 0x00B1;      // wParam start, lParam end; end -1: to the end; start -1: no selection
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_LIMITTEXT = 0x00C5;   // wParam: characters, 0 for no limit
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_REPLACESEL = 0x00C2;  // lParam: the text that replaces the selection

// ---- notifications (WM_COMMAND high word) -------------------------------------------
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// ---- styles --------------------------------------------------------------------------
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

// ---- button notifications and check states (the framework's buttons use them) ---------
constexpr WORD BN_CLICKED = 0;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
