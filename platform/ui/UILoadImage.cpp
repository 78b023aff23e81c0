#include "ui/UILoadImage.h"

#include "ui/ThemePath.h"

HANDLE UILoadImage(HINSTANCE instance, LPCWSTR path, UINT type, int cx, int cy, UINT flags) {
  if (!path || !*path) return nullptr;
  CString full = qz::ui::IsAbsoluteResPath(path) ? CString(path) : MakeAbsoluteThemePath(0, path, nullptr);
  if (full.IsEmpty()) return nullptr;
  return LoadImageW(instance, full.GetString(), type, cx, cy, flags);
}
