// How an image continues outside its own pixels, for texture brushes and for
// DrawImage with a source rectangle reaching beyond the image.
#pragma once

enum XWrapMode {
  XWrapModeTile = 0,        // repeats
  XWrapModeTileFlipX = 1,   // repeats, every other copy mirrored left to right
  XWrapModeTileFlipY = 2,   // repeats, every other copy mirrored top to bottom
  XWrapModeTileFlipXY = 3,  // repeats, mirrored along both axes
  XWrapModeClamp = 4,       // the edge pixels continue
};
