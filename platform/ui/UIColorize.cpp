/*
 * Keeps one process-wide colour mapping that UIColorize applies, and answers whether the system is
 * version 6.0 or later.
 */
#include "ui/UIColorize.h"

#include "win/OsVersion.h"

namespace {

std::function<COLORREF(COLORREF)>& Colorizer() {
  // Allocated once and not freed, so colours can still be mapped while other statics are destroyed
  // at exit.
  static auto* colorizer = new std::function<COLORREF(COLORREF)>();
  return *colorizer;
}

}  // namespace

COLORREF UIColorize(COLORREF color) {
  const auto& colorizer = Colorizer();
  return colorizer ? colorizer(color) : color;
}

BOOL IsWindowsVistaOrLater() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExW(&info) && info.dwMajorVersion >= 6;
}

namespace qz::ui {

void SetColorizer(std::function<COLORREF(COLORREF)> colorizer) { Colorizer() = std::move(colorizer); }

}  // namespace qz::ui
