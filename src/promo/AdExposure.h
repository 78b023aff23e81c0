// Whether an ad component is really seen on the screen, and the helper
// that keeps its image child from hiding it: the ad counts and switches
// only while its own window is what lies under its centre and corners.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/User.h"

// True when the centre of `component`'s screen rectangle and at least two
// of its corners, the rectangle shrunk by 2 pixels, lie on its own window
// (WindowFromPoint); (left, top), (left, bottom) and (right, top) are
// tried, and (right, bottom) decides when only one of them hits.
bool IsExposedOnScreen(IUIComponent* component);

// Makes the window of `child` answer HTTRANSPARENT to hit tests, so the
// pointer and the exposure test reach the ad's own window beneath it.
void MakeMouseTransparent(IUIComponent* child);
