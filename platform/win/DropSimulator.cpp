/*
 * Plays the target side of a drag onto a window in one synchronous call. Both entry points reject
 * a bad window or the desktop, then climb from the given window for a registered drop target and
 * run enter, over, and drop or leave on it. When no target is found, the file version climbs again
 * for a window that accepts files and posts it a message, while the data-object version reports
 * that nothing is registered. The returned result tells which route was taken and how far it got.
 */
#include "win/DropSimulator.h"

#include "win/ComPtr.h"
#include "win/Pump.h"
#include "win/ShellDrop.h"

namespace qz::win::dnd {
namespace {

// These bits are cleared from the key state before Drop, since a drop happens on button release;
// modifier bits such as MK_CONTROL pass through unchanged.
constexpr DWORD kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// `hwnd`, then its parents up to its top-level window (never its owner).
template <typename Pred>
HWND FindUp(HWND hwnd, Pred pred) {
  for (HWND w = hwnd; w != nullptr && w != GetDesktopWindow();) {
    if (pred(w)) return w;
    // Tested after the predicate, so the top-level window itself can still match before the climb
    // stops.
    if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) break;
    w = GetAncestor(w, GA_PARENT);
  }
  return nullptr;
}

HWND OleTargetWindow(HWND hwnd) {
  return FindUp(hwnd, [](HWND w) { return RegisteredDropTarget(w) != nullptr; });
}

DropResult OleDrop(HWND window, POINT point, HWND hwnd, IDataObject* data, DWORD keyState, DWORD allowed) {
  DropResult result;
  result.route = DropResult::Route::OleTarget;
  result.target = window;
  // Held for the whole drag: the target may revoke itself while it runs.
  CComPtr<IDropTarget> target(RegisteredDropTarget(window));
  POINT screen = point;
  ClientToScreen(hwnd, &screen);
  const POINTL pt{screen.x, screen.y};

  DWORD effect = allowed;
  HRESULT hr = target->DragEnter(data, keyState, pt, &effect);
  if (FAILED(hr)) {
    result.hr = hr;
    return result;
  }
  // The effect is both input and output, so it is reset before each call; otherwise the target
  // would see its own previous answer instead of what the source allows.
  effect = allowed;
  hr = target->DragOver(keyState, pt, &effect);
  if (FAILED(hr) || (effect & allowed) == DROPEFFECT_NONE) {
    target->DragLeave();
    return result;
  }
  effect = allowed;
  hr = target->Drop(data, keyState & ~kButtons, pt, &effect);
  result.dropped = true;
  result.hr = hr;
  result.effect = SUCCEEDED(hr) ? (effect & allowed) : DROPEFFECT_NONE;
  return result;
}

}  // namespace

DropResult DropFiles(HWND hwnd, POINT point, const std::vector<std::wstring>& files, DWORD keyState,
                     DWORD allowedEffects) {
  QZ_ASSERT_GUI_THREAD();
  DropResult result;
  if (!IsWindow(hwnd) || hwnd == GetDesktopWindow()) {
    result.hr = E_INVALIDARG;
    return result;
  }
  if (HWND window = OleTargetWindow(hwnd)) {
    CComPtr<IDataObject> data;
    if (const HRESULT hr = CreateFileDataObject(files, &data.p); FAILED(hr)) {
      result.hr = hr;
      return result;
    }
    return OleDrop(window, point, hwnd, data, keyState, allowedEffects);
  }
  HWND window =
      FindUp(hwnd, [](HWND w) { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; });
  if (window == nullptr) {
    result.hr = DRAGDROP_E_NOTREGISTERED;
    return result;
  }
  POINT at = point;
  MapWindowPoints(hwnd, window, &at, 1);
  RECT client{};
  GetClientRect(window, &client);
  // The last argument marks a point outside the client area, such as one over the title bar.
  HDROP drop = MakeHDrop(files, at, PtInRect(&client, at) ? FALSE : TRUE);
  if (drop == nullptr) {
    result.hr = E_INVALIDARG;
    return result;
  }
  result.route = DropResult::Route::DropFilesMessage;
  result.target = window;
  // The receiver owns the HDROP only once the message is queued, so a failed post has to free it
  // here.
  if (!PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
    DragFinish(drop);
    result.hr = E_FAIL;
    return result;
  }
  result.dropped = true;
  return result;
}

DropResult DropDataObject(HWND hwnd, POINT point, IDataObject* data, DWORD keyState, DWORD allowedEffects) {
  QZ_ASSERT_GUI_THREAD();
  DropResult result;
  if (data == nullptr || !IsWindow(hwnd) || hwnd == GetDesktopWindow()) {
    result.hr = E_INVALIDARG;
    return result;
  }
  HWND window = OleTargetWindow(hwnd);
  if (window == nullptr) {
    result.hr = DRAGDROP_E_NOTREGISTERED;
    return result;
  }
  CComPtr<IDataObject> hold(data);
  return OleDrop(window, point, hwnd, data, keyState, allowedEffects);
}

}  // namespace qz::win::dnd
