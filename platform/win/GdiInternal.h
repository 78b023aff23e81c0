// Internal to the GDI sources: the object table, the objects themselves and
// the device context's state. Not for callers outside platform/win's Gdi*.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "win/Gdi.h"
#include "win/GdiSurface.h"
#include "win/TextLayout.h"

namespace qz::gdi::detail {

struct Object {
  explicit Object(DWORD t) : type(t) {}
  virtual ~Object() = default;
  DWORD type;
  bool stock = false;
  int refs = 0;  // selections (current and saved DC states) holding it
};

struct PenObj : Object {
  PenObj() : Object(OBJ_PEN) {}
  int style = 0;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObj : Object {
  BrushObj() : Object(OBJ_BRUSH) {}
  ~BrushObj() override;
  UINT style = 0;
  COLORREF color = 0;
  cairo_surface_t* pattern = nullptr;  // BS_PATTERN: an owned copy of the bitmap
};

struct FontObj : Object {
  FontObj() : Object(OBJ_FONT) {}
  LOGFONTW lf{};
  qz::text::FontSpec spec;
};

struct BitmapObj : Object {
  BitmapObj() : Object(OBJ_BITMAP) {}
  ~BitmapObj() override;
  cairo_surface_t* surface = nullptr;  // ARGB32, rows top-down
  int width = 0;
  int height = 0;
  int bitsPixel = 32;
  bool dib = false;
  bool bottomUp = false;
  void* bits = nullptr;  // for a DIB section: what the caller got (first row in memory)
  // Pixels this object allocated itself; readers may hold them too (see
  // qz::gdi::ShareBitmapRows), which Unshare undoes before any write.
  std::shared_ptr<uint8_t[]> storage;
  HDC selectedInto = nullptr;
  // Gives the bitmap pixels of its own when a reader still holds them.
  // False when the copy cannot be made.
  bool Unshare();
};

// An icon (ShellIcons.cpp): a premultiplied ARGB32 picture. Not a GDI
// object at home: DeleteObject refuses it and DestroyIcon frees it.
inline constexpr DWORD kObjIcon = 0x8001;
struct IconObj : Object {
  IconObj() : Object(kObjIcon) {}
  ~IconObj() override;
  cairo_surface_t* surface = nullptr;
  int width = 0;
  int height = 0;
};

struct RegionObj : Object {
  RegionObj() : Object(OBJ_REGION) {}
  std::vector<RECT> rects;  // banded: sorted by top then left, non-overlapping
};

struct DcState {
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;  // memory DCs only
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = 2;  // OPAQUE
  int rop2 = 13;   // R2_COPYPEN
  int stretchMode = 1;
  UINT textAlign = 0;
  int mapMode = 1;
  POINT pos{0, 0};
  bool hasClip = false;
  std::vector<RECT> clip;  // device coordinates, banded
};

struct DcObj : Object {
  explicit DcObj(bool isMemory) : Object(isMemory ? OBJ_MEMDC : OBJ_DC), memory(isMemory) {}
  ~DcObj() override;
  bool memory;
  bool surfaceDc = false;
  // A reference: the window's surface or the selected bitmap's. Read it
  // through Surface(), which paints a deferred DC's surface first.
  cairo_surface_t* surface = nullptr;
  // A deferred DC's painter, until its surface is made.
  std::unique_ptr<qz::gdi::DeferredSurface> deferred;
  SIZE deferredSize{0, 0};
  POINT origin{0, 0};                  // surface coordinates of device (0,0)
  std::vector<RECT> system;            // surface coordinates, banded: where this DC may draw at all
  HWND owner = nullptr;
  DcState st;
  std::vector<DcState> saved;
  // The effective clip in surface coordinates, rebuilt when dirty.
  bool clipDirty = true;
  std::vector<RECT> effective;
};

// The DC's surface; a deferred DC's is painted whole on first use. Null for
// a DC with nothing to draw on.
cairo_surface_t* Surface(DcObj* dc);

// ---- the table ---------------------------------------------------------------
HGDIOBJ Insert(std::unique_ptr<Object> obj);
Object* Lookup(HGDIOBJ h);
template <class T>
T* As(HGDIOBJ h, DWORD type) {
  Object* o = Lookup(h);
  return o && o->type == type ? static_cast<T*>(o) : nullptr;
}
inline PenObj* Pen(HGDIOBJ h) { return As<PenObj>(h, OBJ_PEN); }
inline BrushObj* Brush(HGDIOBJ h) { return As<BrushObj>(h, OBJ_BRUSH); }
inline FontObj* Font(HGDIOBJ h) { return As<FontObj>(h, OBJ_FONT); }
inline BitmapObj* Bitmap(HGDIOBJ h) { return As<BitmapObj>(h, OBJ_BITMAP); }
inline RegionObj* Region(HGDIOBJ h) { return As<RegionObj>(h, OBJ_REGION); }
DcObj* Dc(HDC h);
// Removes and destroys an entry (no checks).
void Erase(HGDIOBJ h);

void Retain(HGDIOBJ h);
void Release(HGDIOBJ h);

// ---- regions (GdiRegion.cpp) ---------------------------------------------------
// Banded union of arbitrary rectangles (empty ones dropped).
std::vector<RECT> Normalize(const std::vector<RECT>& rects);
// a op b for RGN_AND/OR/XOR/DIFF; both banded.
std::vector<RECT> Combine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode);
std::vector<RECT> Offset(std::vector<RECT> rects, int dx, int dy);
RECT Bounds(const std::vector<RECT>& rects);
int Complexity(const std::vector<RECT>& rects);
// Per-row spans of a rectangle with elliptic corners of w x h (banded).
std::vector<RECT> RoundRectRows(RECT box, int w, int h);

// ---- objects (GdiObjects.cpp) ----------------------------------------------------
// The stock 1x1 bitmap every memory DC starts with.
HGDIOBJ DefaultBitmap();
// A bitmap over fresh zeroed 32-bit pixels; *bits gets the first row in memory.
HBITMAP NewBitmap(int width, int height, bool dib, bool bottomUp, void** bits, bool clear = true);

// ---- DC helpers (GdiDC.cpp) ------------------------------------------------------
// The effective clip of a DC in surface coordinates.
const std::vector<RECT>& EffectiveClip(DcObj* dc);
void ClipChanged(DcObj* dc);
// Logical -> surface coordinates offset.
POINT LogicalToSurface(const DcObj* dc);
// A cairo context on the DC's surface, clipped, with user space = logical
// coordinates and anti-aliasing off. Null when nothing can be drawn.
cairo_t* BeginDraw(DcObj* dc);
// The pixels of an image surface (flushed), or null.
struct Pixels {
  uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride); }
};
std::optional<Pixels> AccessPixels(cairo_surface_t* surface);
uint32_t ToPixel(COLORREF c);  // opaque premultiplied ARGB
COLORREF FromPixel(uint32_t p);
void SetSource(cairo_t* cr, COLORREF c);
// Sets cr's source to a brush (solid or pattern). FALSE for a null brush.
bool SetBrushSource(cairo_t* cr, DcObj* dc, BrushObj* brush);
// The text engine's font for a DC's selected font.
const qz::text::FontSpec& DcFont(DcObj* dc);
// Fills the rectangle (logical) with a brush, clipped. Returns FALSE for a bad brush.
bool FillLogicalRect(DcObj* dc, const RECT& r, BrushObj* brush);
// Applies a binary raster op to the pixels covered by an A8 mask (surface
// coordinates of the mask's origin = mx, my), within the clip.
void ApplyRop2Mask(DcObj* dc, cairo_surface_t* mask, int mx, int my, int rop2, COLORREF color);

}  // namespace qz::gdi::detail
