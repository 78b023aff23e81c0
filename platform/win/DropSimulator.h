// Drags files (or any data object) onto a window the way the system's drag
// loop would, for tests and the demo: the OLE drop target registered for the
// window or its nearest ancestor gets DragEnter, DragOver and then Drop or
// DragLeave; without one, the nearest window accepting files gets
// WM_DROPFILES.
#pragma once

#include <string>
#include <vector>

#include "win/Ole.h"
#include "win/User.h"

namespace qz::win::dnd {

// How a simulated drop went.
struct DropResult {
  enum class Route { None, OleTarget, DropFilesMessage };
  // S_OK, or why nothing was delivered: E_INVALIDARG (bad window, bad
  // names), DRAGDROP_E_NOTREGISTERED (no target and no window accepting
  // files), the failure of DragEnter, or of making the HDROP.
  HRESULT hr = S_OK;
  Route route = Route::None;
  HWND target = nullptr;           // the window whose target or queue took it
  DWORD effect = DROPEFFECT_NONE;  // the effect of Drop (OLE), else NONE
  bool dropped = false;            // Drop was called or WM_DROPFILES posted
};

// Drops `files` at `point` (client coordinates of `hwnd`) with the key state
// `keyState` (MK_* flags) and the effects the source allows.
//
// OLE route: DragEnter and DragOver get `keyState`, the point on the screen
// and `allowedEffects` in the effect. A failed DragEnter ends the drag with
// no other call. A failed DragOver, or one answering no allowed effect,
// gets DragLeave and no Drop. Otherwise Drop gets the key state with the
// mouse buttons released, and its effect (masked by `allowedEffects`) is
// returned.
//
// WM_DROPFILES route: a new HDROP (point in the receiving window's client
// coordinates) is posted; the receiver owns it and calls DragFinish. The
// caller pumps to deliver it.
DropResult DropFiles(HWND hwnd, POINT point, const std::vector<std::wstring>& files,
                     DWORD keyState = MK_LBUTTON,
                     DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

// As DropFiles over the OLE route only, with the caller's data object.
DropResult DropDataObject(HWND hwnd, POINT point, IDataObject* data, DWORD keyState = MK_LBUTTON,
                          DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

}  // namespace qz::win::dnd
