// The annotation engine: a module loaded by name at run time ("Scribla.dll",
// built as Scribla.so beside the executables). It shows a captured picture
// in a child window of its host, lets the user select an area and draw on
// it, and writes the annotated area to an image file.
//
// The host finds the exports with GetProcAddress ("ScriblaEmbed",
// "ScriblaDetach", "ScriblaCommand", "ScriblaExtern"); every argument is
// pointer-sized. Everything runs on the GUI thread.
//
// Input, with no drawing tool: a left drag where there is no selection, or
// outside it, makes a new selection (8214 when it starts, 8201 while it
// moves and when it ends, then 8211); a drag inside the selection moves it.
// With a tool, a drag inside the selection draws the shape; a click with the
// text tool opens a text box that takes typed characters until 2656 (1) or
// another tool. A double-click inside gives 8208, a right click 8209 (with a
// selection) or 8215 (without), Ctrl+C 8210, Escape 8213. Mouse input over
// the rectangle given by extern 4263 is ignored.
//
// The target may destroy the engine window inside OnNotify (8208, 8213):
// after the call the engine touches only state that outlives the window.
#pragma once

#include <cstdint>

#include "win/WinTypes.h"

// Commands (ScriblaCommand), argument 0 unless given.
enum ScriblaCommandCode : int {
  kScriblaToolNone = 0,
  kScriblaToolPen = 257,
  kScriblaToolRectangle = 288,
  kScriblaToolEllipse = 289,
  kScriblaToolArrow = 290,
  kScriblaToolText = 513,
  kScriblaUndo = 769,
  kScriblaRedo = 770,
  kScriblaLineWidth = 1281,    // twice the chosen thickness
  kScriblaColor = 1282,        // 0xFFRRGGBB, pen and text alike
  kScriblaTextHeight = 1283,   // pixels
  kScriblaTextFace = 1284,     // const wchar_t*, at most 31 characters are used
  kScriblaLineWidth2 = 1288,   // same as 1281
  kScriblaTextBold = 1290,     // 1 or 0
  kScriblaTextItalic = 1291,
  kScriblaTextUnderline = 1292,
  kScriblaSetImage = 1347,     // Gdiplus::Bitmap*, held by the host while the engine exists
  kScriblaToolChanging = 2656, // 1: the selection of tools changes (ends an open text box)
  kScriblaSetup1 = 2065,       // const int32_t[5]
  kScriblaSave = 2066,         // const ScriblaSaveInfo*
  kScriblaSetup2 = 2069,
};

// Externs (ScriblaExtern).
enum ScriblaExternCode : int {
  kScriblaExternTarget = 4257,      // CBaseNotifyTarget*, 0 withdraws it
  kScriblaExternModule = 4262,      // HMODULE of the engine
  kScriblaExternToolbarRect = 4263, // const RECT*, host client coordinates
};

// Notifications (CBaseNotifyTarget::OnNotify).
enum ScriblaNotifyCode : int {
  kScriblaNotifySelection = 8201,  // const RECT* (empty: nothing selected)
  kScriblaNotifyFinish = 8208,
  kScriblaNotifyMenu = 8209,       // const POINT*, with a selection
  kScriblaNotifyCopy = 8210,
  kScriblaNotifyReapplyTool = 8211,
  kScriblaNotifyCancel = 8213,
  kScriblaNotifyHideBars = 8214,
  kScriblaNotifyMenuEmpty = 8215,  // const POINT*, without a selection
};

// Formats of kScriblaSave.
enum ScriblaSaveFormat : int32_t {
  kScriblaSaveBmp = 0,
  kScriblaSaveJpeg = 1,
  kScriblaSavePng = 2,
  kScriblaSaveGif = 16,
};

// The JPEG quality of every save (also the benchmark's yardstick).
inline constexpr int kScriblaJpegQuality = 90;

// The save record: the selection (the whole picture without one) with its
// shapes, written to `path`. The file is there when the call returns; a
// failed write leaves none.
struct ScriblaSaveInfo {
  int32_t format;
  int32_t reserved1;
  const wchar_t* path;
  int32_t reserved2;
  int32_t reserved3;
};

// What the engine tells its host.
class CBaseNotifyTarget {
 public:
  virtual ~CBaseNotifyTarget() = default;
  // `data` as the code says; the answer is not used.
  virtual bool OnNotify(int code, void* data) = 0;
};

extern "C" {
// The engine window, a child of `host` over `rect`; `primaryOnly` is non-zero
// when only the primary screen was captured. Null on failure.
HWND ScriblaEmbed(HWND host, const RECT* rect, INT_PTR primaryOnly);
// Once, before the host destroys the engine window.
void ScriblaDetach(HWND engine);
// 1 when the command was carried out, 0 when it was refused (unknown
// window, bad argument, failed save).
INT_PTR ScriblaCommand(HWND engine, INT_PTR command, INT_PTR arg);
INT_PTR ScriblaExtern(HWND engine, INT_PTR code, INT_PTR arg);
// Tests only: copies the journal of commands and externs received (every
// engine of the process, one "C<code>:<arg>" or "E<code>:<arg>" entry per
// call separated by spaces; pointer arguments as "p", 2065 as its five
// values, 1282 in hex) into `out` (NUL-terminated, cut to `size`) and
// returns its full length; `clear` empties it afterwards.
INT_PTR ScriblaReadJournal(wchar_t* out, INT_PTR size, INT_PTR clear);
}

// The exports' types, for GetProcAddress.
using ScriblaEmbedFn = HWND (*)(HWND, const RECT*, INT_PTR);
using ScriblaDetachFn = void (*)(HWND);
using ScriblaCommandFn = INT_PTR (*)(HWND, INT_PTR, INT_PTR);
using ScriblaExternFn = INT_PTR (*)(HWND, INT_PTR, INT_PTR);
using ScriblaReadJournalFn = INT_PTR (*)(wchar_t*, INT_PTR, INT_PTR);
