// A journal of drawing operations for tests: while it runs, every xGraphics
// operation appends what it drew and where, in device coordinates (after the
// viewport origin), so a test can check "this text in this colour inside this
// rectangle" without comparing glyph pixels. Off by default and then costs one
// flag test per operation. GUI thread only, like all drawing.
#pragma once

#include <string>
#include <vector>

#include "draw/Argb.h"
#include "draw/XRect.h"
#include "win/WinTypes.h"

class xImage;

namespace qz::draw {

enum class DrawOp {
  String,       // DrawString
  Image,        // DrawImage
  FillRect,     // FillRectangle
  FillEllipse,  // FillEllipse
  FillPolygon,  // FillPolygon
  Line,         // DrawLine
  Rectangle,    // DrawRectangle (outline)
  Ellipse,      // DrawEllipse (outline)
  Rect3d,       // Draw3dRect
  MapToHDC,     // xDC::MapToHDC
  MapFromHDC,   // xDC::MapFromHDC
};

struct DrawLogEntry {
  DrawOp op;
  // Where the operation was asked to draw: the destination rectangle, the
  // layout rectangle of a string, a line's bounding box.
  xRect rect;
  // For strings: the box of the text as laid out (after alignment and
  // trimming), before clipping. For images: the source rectangle.
  xRect extent;
  // For strings: the text as drawn, with an ellipsis when it was trimmed and
  // prefix marks removed.
  std::wstring text;
  // The painted colour (alpha 0 already made opaque); 0 for images and
  // texture brushes.
  ARGB color = 0;
  bool textured = false;  // filled with a texture brush
  int imageWidth = 0;     // size of the image drawn or of a texture brush
  int imageHeight = 0;
  // Bounds of the active clip in device coordinates (the surface when no
  // clip is set), and whether a clip region is set at all.
  xRect clip;
  bool clipped = false;
  // For images and texture brushes: the path the image was loaded from
  // ("" for one made in memory), so tests can tell same-sized pictures apart.
  std::wstring path{};
};

class DrawLog {
 public:
  // Clears the journal and starts recording.
  static void Start();
  // Stops recording; the entries stay until the next Start or Clear.
  static void Stop();
  static void Clear();
  static bool IsOn() { return s_on; }
  static const std::vector<DrawLogEntry>& Entries();
  // The entries of one kind, in order.
  static std::vector<DrawLogEntry> Entries(DrawOp op);
  // Appends an entry (the drawing code calls this only while IsOn()).
  static void Add(DrawLogEntry entry);
  // Remembers on the image's pixels the path they were loaded from (kept
  // with the pixels whether or not the journal runs).
  static void NoteImageLoad(const xImage& image, LPCWSTR path);
  // The path NoteImageLoad remembered for the image's pixels, or the path a
  // cached picture was opened by; "" when none.
  static std::wstring LoadPathOf(const xImage* image);

 private:
  static bool s_on;
};

// Name of an operation kind, for test messages.
const char* DrawOpName(DrawOp op);

}  // namespace qz::draw
