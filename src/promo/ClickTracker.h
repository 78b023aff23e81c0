// A click on an ad: a left press on the component followed by the release.
// A release without the press (it began elsewhere) is no click.
#pragma once

#include "win/User.h"

class ClickTracker {
 public:
  // Feeds WM_LBUTTONDOWN / WM_LBUTTONUP; true on the release that ends a
  // click.
  bool Track(UINT message) {
    if (message == WM_LBUTTONDOWN) {
      m_down = true;
      return false;
    }
    if (message != WM_LBUTTONUP || !m_down) return false;
    m_down = false;
    return true;
  }
  // The pointer left: a release that follows is no click.
  void Cancel() { m_down = false; }

 private:
  bool m_down = false;
};
