// How DrawString lays text out in its rectangle. All zeros is a valid
// format: near alignment, wrapping, clipped, no trimming, no prefix handling.
#pragma once

enum XStringAlignment {
  XStringAlignmentNear = 0,
  XStringAlignmentCenter = 1,
  XStringAlignmentFar = 2,
};

enum XStringTrimming {
  XStringTrimmingNone = 0,
  XStringTrimmingEllipsisCharacter = 3,  // cut at a character, end with "…"
};

enum XStringFormatFlags {
  XStringFormatFlagsNoWrap = 0x1000,  // one line per explicit line break, never wrapped
  XStringFormatFlagsNoClip = 0x4000,  // may draw outside the rectangle
};

enum XHotkeyPrefix {
  XHotkeyPrefixNone = 0,  // '&' is an ordinary character
  XHotkeyPrefixShow = 1,  // "&x" draws x underlined, "&&" draws '&'
  XHotkeyPrefixHide = 2,  // "&x" draws x, "&&" draws '&'
};

struct xStringFormat {
  int nAlign = XStringAlignmentNear;      // horizontal
  int nLineAlign = XStringAlignmentNear;  // vertical
  int nTrimming = XStringTrimmingNone;
  int nFormatFlags = 0;
  int nHotkeyPrefix = XHotkeyPrefixNone;
};
