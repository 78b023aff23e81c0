// The in-process clipboard. Data handed to SetClipboardData belongs to the
// clipboard until it is replaced or emptied: a bitmap handle (CF_BITMAP, or
// a CF_DIB given as a bitmap) is deleted with DeleteObject, anything else is
// a global memory block freed with GlobalFree.
#include <algorithm>

#include "win/Gdi.h"
#include "win/Kernel.h"
#include "win/UserState.h"

using namespace qz::win::detail;

namespace {

// g_openedBy is null both when the clipboard is closed and when it was opened without a window;
// this flag is true only for a real window.
bool g_openedByWindow = false;
HWND g_openedBy = nullptr;

void Free(UINT, HANDLE data) {
  // The handle itself is asked for its kind, as CF_DIB can arrive either way.
  if (!data) return;
  if (GetObjectType(data) == OBJ_BITMAP) DeleteObject(data);
  else GlobalFree(data);
}

void FreeAll() {
  auto& c = S().clipboard;
  for (auto& [format, data] : c) Free(format, data);
  c.clear();
}

}  // namespace

namespace qz::win::detail {

void ForgetClipboardOwner(HWND hwnd) {
  State& s = S();
  if (s.clipboardOwner == hwnd) s.clipboardOwner = nullptr;
  // Closes on the window's behalf, or OpenClipboard would go on refusing other owners. The stored
  // data stays.
  if (s.clipboardOpen && g_openedByWindow && g_openedBy == hwnd) {
    s.clipboardOpen = false;
    g_openedByWindow = false;
    g_openedBy = nullptr;
  }
}

void ResetClipboard() {
  State& s = S();
  FreeAll();
  s.clipboardOpen = false;
  s.clipboardOwner = nullptr;
  g_openedByWindow = false;
  g_openedBy = nullptr;
}

}  // namespace qz::win::detail

BOOL OpenClipboard(HWND owner) {
  CheckGuiThread(__func__);
  State& s = S();
  if (owner && !FindWindow(owner)) return FALSE;
  // Opening again with the same owner succeeds but does not nest: one CloseClipboard ends it.
  if (s.clipboardOpen) return g_openedBy == owner ? TRUE : FALSE;
  s.clipboardOpen = true;
  g_openedBy = owner;
  g_openedByWindow = owner != nullptr;
  return TRUE;
}

BOOL CloseClipboard() {
  State& s = S();
  if (!s.clipboardOpen) return FALSE;
  s.clipboardOpen = false;
  g_openedBy = nullptr;
  g_openedByWindow = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  State& s = S();
  if (!s.clipboardOpen) return FALSE;
  FreeAll();
  // Ownership changes here, not on opening, and becomes null if no window was named.
  s.clipboardOwner = g_openedBy;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  State& s = S();
  // After this failure the handle still belongs to the caller.
  if (!s.clipboardOpen || format == 0 || !data) return nullptr;
  auto& c = s.clipboard;
  auto it = std::find_if(c.begin(), c.end(), [&](auto& e) { return e.first == format; });
  if (it != c.end()) {
    // Setting the same handle again must not free it, since it stays stored.
    if (it->second != data) Free(format, it->second);
    it->second = data;
  } else {
    c.emplace_back(format, data);
  }
  return data;
}

// The handle returned remains the clipboard's, so the caller must not free it.
HANDLE GetClipboardData(UINT format) {
  State& s = S();
  if (!s.clipboardOpen) return nullptr;
  for (auto& [f, data] : s.clipboard)
    if (f == format) return data;
  return nullptr;
}

// Works without opening the clipboard, unlike GetClipboardData.
BOOL IsClipboardFormatAvailable(UINT format) {
  for (auto& [f, data] : S().clipboard)
    if (f == format) return TRUE;
  return FALSE;
}

// SetClipboardData keeps one entry per format, so the entry count is the format count.
int CountClipboardFormats() { return static_cast<int>(S().clipboard.size()); }
