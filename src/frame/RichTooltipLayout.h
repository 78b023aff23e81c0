// The rich tooltip's size and place: a binary search for the narrowest
// width that keeps the height its content needs at the maximum width, and
// the rule that keeps the window on the screen.
#pragma once

#include <functional>
#include <vector>

#include "win/WinTypes.h"

// Widths below this are widened to it.
inline constexpr int RICH_TOOLTIP_MIN_WIDTH = 50;

// Sets the rich edit to `width` and answers the size its content asks for
// there (what EN_REQUESTRESIZE reports).
using RichTooltipRequestFn = std::function<SIZE(int width)>;

// The window size for the content: (width + 2, height + 2). An embedded
// object at least `maxWidth` wide fixes the width at `maxWidth`; otherwise a
// binary search over [0, maxWidth] from `maxWidth` keeps the narrowest width
// asked whose height is not above the height at `maxWidth`, widened to the
// widest object and to RICH_TOOLTIP_MIN_WIDTH. A `maxWidth` of 0 or less
// gives that minimum width, measured there for its height.
SIZE SearchRichTooltipSize(int maxWidth, const std::vector<SIZE>& objectSizes, const RichTooltipRequestFn& request);

// `window` (screen coordinates) kept on `screen`: a left or top edge at or
// beyond the screen's moves just inside it, a right edge past the screen's
// pulls the window left, and a window that would pass the bottom goes above
// its point (30 px plus its height higher), staying below the screen's top.
RECT KeepRichTooltipOnScreen(const RECT& window, const RECT& screen);
