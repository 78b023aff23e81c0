/*
 * Keeps a table from window to drop target and frees storage media. Registering a target stores it
 * and takes one reference; revoking removes the entry and gives that reference back, while the
 * lookup for delivering drops hands out the bare pointer. Entries of destroyed windows are swept
 * out during registering and revoking, without a Release.
 */
#include "win/Ole.h"

#include <unordered_map>

#include "win/Gdi.h"
#include "win/Kernel.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

// Registered targets by window. Raw pointers on purpose: nothing here is
// released at process exit, when the targets may be long gone.
std::unordered_map<HWND, IDropTarget*>& Targets() {
  static auto* targets = new std::unordered_map<HWND, IDropTarget*>();
  return *targets;
}

void ForgetDeadWindows() {
  auto& targets = Targets();
  for (auto it = targets.begin(); it != targets.end();) {
    if (!IsWindow(it->first))
      it = targets.erase(it);
    else
      ++it;
  }
}

}  // namespace

void ReleaseStgMedium(LPSTGMEDIUM medium) {
  if (medium == nullptr) return;
  // The record is copied and cleared before anything is released, so a Release that comes back to
  // this same medium finds TYMED_NULL and frees nothing twice.
  STGMEDIUM taken = *medium;
  medium->tymed = TYMED_NULL;
  medium->hGlobal = nullptr;
  medium->pUnkForRelease = nullptr;
  if (taken.pUnkForRelease != nullptr) {
    taken.pUnkForRelease->Release();
    return;
  }
  switch (taken.tymed) {
    case TYMED_HGLOBAL:
      if (taken.hGlobal != nullptr) GlobalFree(taken.hGlobal);
      break;
    case TYMED_FILE:
      CoTaskMemFree(taken.lpszFileName);
      break;
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
      if (taken.pstm != nullptr) taken.pstm->Release();
      break;
    case TYMED_GDI:
      if (taken.hBitmap != nullptr) DeleteObject(taken.hBitmap);
      break;
    default:
      break;
  }
}

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget) {
  QZ_ASSERT_GUI_THREAD();
  if (pDropTarget == nullptr) return E_INVALIDARG;
  if (hwnd == nullptr || !IsWindow(hwnd) || hwnd == GetDesktopWindow()) return DRAGDROP_E_INVALIDHWND;
  ForgetDeadWindows();
  // emplace leaves an existing entry as it is, so a second registration fails without touching
  // either target's reference count; AddRef comes only after the insert has succeeded.
  auto [it, added] = Targets().emplace(hwnd, pDropTarget);
  if (!added) return DRAGDROP_E_ALREADYREGISTERED;
  pDropTarget->AddRef();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  QZ_ASSERT_GUI_THREAD();
  ForgetDeadWindows();
  auto& targets = Targets();
  auto it = targets.find(hwnd);
  if (it == targets.end()) return DRAGDROP_E_NOTREGISTERED;
  IDropTarget* target = it->second;
  targets.erase(it);
  target->Release();  // last: it may register or revoke again
  return S_OK;
}

namespace qz::win::dnd {

IDropTarget* RegisteredDropTarget(HWND hwnd) {
  if (hwnd == nullptr || !IsWindow(hwnd)) return nullptr;
  auto& targets = Targets();
  auto it = targets.find(hwnd);
  return it != targets.end() ? it->second : nullptr;
}

}  // namespace qz::win::dnd
