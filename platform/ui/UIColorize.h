// The skin's colour scheme and the system version as the framework reports
// them to components.
#pragma once

#include <functional>

#include "win/WinTypes.h"

// A colour (COLORREF) adjusted to the skin's tint. Unchanged unless the skin
// sets a tint (qz::ui::SetColorizer).
COLORREF UIColorize(COLORREF color);

// TRUE on Windows Vista (6.0) and later, by the layer's OS version
// (win/OsVersion.h).
BOOL IsWindowsVistaOrLater();

namespace qz::ui {

// The skin's tint: how UIColorize maps a colour; an empty function (the
// default) leaves colours unchanged. GUI thread only.
void SetColorizer(std::function<COLORREF(COLORREF)> colorizer);

}  // namespace qz::ui
