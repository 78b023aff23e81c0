// Device contexts: the window layer's surface DCs, memory DCs, their state,
// coordinates and clipping.
#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "win/GdiInternal.h"

namespace qz::gdi::detail {
namespace {

// Screen size in pixels reported by GetDeviceCaps. SetDisplaySize replaces it, and both numbers
// stay positive.
SIZE g_display{1920, 1080};

// Takes one reference on each stock object, so ReleaseState can later drop them the same way as
// objects chosen by a caller. The bitmap is left alone: CreateCompatibleDC adds one itself, while
// surface DCs have none.
void InitState(DcState& st) {
  st.pen = GetStockObject(BLACK_PEN);
  st.brush = GetStockObject(WHITE_BRUSH);
  st.font = GetStockObject(SYSTEM_FONT);
  Retain(st.pen);
  Retain(st.brush);
  Retain(st.font);
}

// Counterpart of ReleaseState. A saved copy of a state holds its own references, so an object
// selected at SaveDC time is still held when RestoreDC brings it back.
void RetainState(const DcState& st) {
  Retain(st.pen);
  Retain(st.brush);
  Retain(st.font);
  if (st.bitmap) Retain(st.bitmap);
}

void ReleaseState(const DcState& st) {
  Release(st.pen);
  Release(st.brush);
  Release(st.font);
  if (st.bitmap) Release(st.bitmap);
}

// The DC's device area in device coordinates (its system clip moved back).
std::vector<RECT> DeviceArea(const DcObj* dc) { return Offset(dc->system, -dc->origin.x, -dc->origin.y); }

void AttachBitmap(DcObj* dc, BitmapObj* bmp) {
  // What a DC has selected may change at any time, so no reader may share it.
  bmp->Unshare();
  // The DC holds its own reference on the bitmap's cairo surface, dropped here or in the
  // destructor. The system clip becomes the whole bitmap, so the cached effective clip must be
  // marked stale.
  if (dc->surface) cairo_surface_destroy(dc->surface);
  dc->surface = cairo_surface_reference(bmp->surface);
  dc->system = {RECT{0, 0, bmp->width, bmp->height}};
  ClipChanged(dc);
}

// Combines the DC's clip with a region given in device coordinates.
int CombineClip(DcObj* dc, const std::vector<RECT>& rgn, int mode) {
  // A DC without its own clip starts from its full device area. That gives RGN_DIFF something to
  // subtract from: excluding {0, 0, 10, 10} from a 100 x 100 DC leaves the rest of the area, not
  // an empty region.
  std::vector<RECT> base = dc->st.hasClip ? dc->st.clip : DeviceArea(dc);
  dc->st.clip = Combine(base, rgn, mode);
  dc->st.hasClip = true;
  ClipChanged(dc);
  return Complexity(dc->st.clip);
}

// Sorts the corners after the origin shift, so a reversed rectangle gives the same result. With
// viewport origin (10, 20) and window origin (4, 5), {0, 0, 30, 40} becomes {6, 15, 36, 55}.
RECT LogicalRectToDevice(const DcObj* dc, int l, int t, int r, int b) {
  int dx = dc->st.viewportOrg.x - dc->st.windowOrg.x, dy = dc->st.viewportOrg.y - dc->st.windowOrg.y;
  return RECT{std::min(l, r) + dx, std::min(t, b) + dy, std::max(l, r) + dx, std::max(t, b) + dy};
}

}  // namespace

DcObj::~DcObj() {
  if (surface) cairo_surface_destroy(surface);
}

cairo_surface_t* Surface(DcObj* dc) {
  // A deferred DC gets its surface on first use. Paint runs once: afterwards the source is dropped
  // and the surface is kept. If the allocation fails the source stays, so a later call tries
  // again.
  if (!dc->surface && dc->deferred) {
    // Every pixel is painted, so the memory need not be cleared first.
    cairo_surface_t* made =
        qz::gdi::CreateUnclearedSurface(CAIRO_FORMAT_ARGB32, dc->deferredSize.cx, dc->deferredSize.cy);
    if (!made) return nullptr;
    cairo_t* cr = cairo_create(made);
    dc->deferred->Paint(cr, RECT{0, 0, dc->deferredSize.cx, dc->deferredSize.cy});
    cairo_destroy(cr);
    // Flushes pending drawing so that code reading the pixel memory directly sees what was
    // painted.
    cairo_surface_flush(made);
    dc->surface = made;
    dc->deferred.reset();
  }
  return dc->surface;
}

// Must follow a change to the system clip or to the clip in the state, or EffectiveClip keeps
// returning its cached list.
void ClipChanged(DcObj* dc) { dc->clipDirty = true; }

// Returns the drawable area in surface coordinates: the system clip, cut by the DC's own clip once
// that is moved by the origin. The reference points into the DC, and its contents change when the
// clip is recomputed.
const std::vector<RECT>& EffectiveClip(DcObj* dc) {
  if (dc->clipDirty) {
    dc->effective = dc->st.hasClip ? Combine(dc->system, Offset(dc->st.clip, dc->origin.x, dc->origin.y), RGN_AND)
                                   : dc->system;
    dc->clipDirty = false;
  }
  return dc->effective;
}

// The offset to add to a logical point to get a surface pixel. With origin (100, 50), viewport
// origin (10, 0) and window origin (0, 5) it is (110, 45), so logical (1, 5) lands on surface
// pixel (111, 50).
POINT LogicalToSurface(const DcObj* dc) {
  return POINT{dc->origin.x + dc->st.viewportOrg.x - dc->st.windowOrg.x,
               dc->origin.y + dc->st.viewportOrg.y - dc->st.windowOrg.y};
}

// Returns a new context that the caller must destroy, or null when there is nothing to draw on.
cairo_t* BeginDraw(DcObj* dc) {
  const std::vector<RECT>& clip = EffectiveClip(dc);
  // The empty clip is tested first, so a fully clipped DC does not cause a deferred surface to be
  // painted.
  if (clip.empty() || !Surface(dc)) return nullptr;
  cairo_t* cr = cairo_create(dc->surface);
  // The clip rectangles are in surface coordinates, so they are added before the translation
  // below. After it, callers draw in logical coordinates.
  for (const RECT& r : clip) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  POINT o = LogicalToSurface(dc);
  cairo_translate(cr, o.x, o.y);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

// Gives direct access to 32-bit pixels. Other surface types and formats are refused because
// callers treat a pixel as one uint32_t. A caller that writes must mark the surface dirty
// afterwards, or cairo may miss the change.
std::optional<Pixels> AccessPixels(cairo_surface_t* surface) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  cairo_format_t f = cairo_image_surface_get_format(surface);
  if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) return std::nullopt;
  // Cairo may still have drawing pending, so it is flushed before the data pointer is fetched.
  cairo_surface_flush(surface);
  Pixels p;
  p.data = cairo_image_surface_get_data(surface);
  p.stride = cairo_image_surface_get_stride(surface);
  p.width = cairo_image_surface_get_width(surface);
  p.height = cairo_image_surface_get_height(surface);
  if (!p.data) return std::nullopt;
  return p;
}

// COLORREF keeps red in the low byte, while cairo's pixel keeps blue there. 0x00332211 (red 0x11,
// green 0x22, blue 0x33) becomes 0xFF112233, with the alpha set to opaque.
uint32_t ToPixel(COLORREF c) {
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// Drops the alpha byte and swaps red and blue back: 0xFF112233 gives 0x00332211.
COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

void SetSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Returns false when the brush paints nothing, and the source of cr is then unchanged. A pattern
// brush without a pattern surface falls through to its plain colour.
bool SetBrushSource(cairo_t* cr, DcObj* dc, BrushObj* brush) {
  if (!brush || brush->style == BS_NULL) return false;
  if (brush->style == BS_PATTERN && brush->pattern) {
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(brush->pattern);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // The pattern starts at the device origin.
    cairo_matrix_init_translate(&m, dc->st.viewportOrg.x - dc->st.windowOrg.x,
                                dc->st.viewportOrg.y - dc->st.windowOrg.y);
    // A cairo pattern matrix maps from user space to pattern space, so it adds the
    // logical-to-device offset. With viewport origin (10, 0), logical x = -10 is device x = 0 and
    // reads pattern column 0.
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(cr, pat);
    // The context holds its own reference on the pattern after cairo_set_source, so this one can
    // go.
    cairo_pattern_destroy(pat);
    return true;
  }
  SetSource(cr, brush->color);
  return true;
}

const qz::text::FontSpec& DcFont(DcObj* dc) {
  FontObj* f = Font(dc->st.font);
  // Falls back to the stock system font when the selected handle does not resolve to a font.
  if (!f) f = Font(GetStockObject(SYSTEM_FONT));
  return f->spec;
}

// False means only that there is no brush. A null-style brush, an empty rectangle and a fully
// clipped DC all count as success with nothing drawn. The DC's raster op is not consulted.
bool FillLogicalRect(DcObj* dc, const RECT& r, BrushObj* brush) {
  if (!brush) return false;
  if (brush->style == BS_NULL) return true;
  if (r.right <= r.left || r.bottom <= r.top) return true;
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return true;
  SetBrushSource(cr, dc, brush);
  // SOURCE overwrites the destination, alpha included, instead of blending with it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
  cairo_destroy(cr);
  return true;
}

// Applies a binary raster op to the pixels covered by an A8 mask whose top left corner lies at
// surface pixel (mx, my). The result is written with opaque alpha.
void ApplyRop2Mask(DcObj* dc, cairo_surface_t* mask, int mx, int my, int rop2, COLORREF color) {
  auto dst = AccessPixels(Surface(dc));
  if (!dst) return;
  cairo_surface_flush(mask);
  const uint8_t* m = cairo_image_surface_get_data(mask);
  int mstride = cairo_image_surface_get_stride(mask);
  int mw = cairo_image_surface_get_width(mask), mh = cairo_image_surface_get_height(mask);
  uint32_t pen = ToPixel(color) & 0xFFFFFF;
  // The R2 codes run from 1 to 16, and the code minus one is a truth table. Its four bits say
  // whether the result is set for pen and destination, pen only, destination only, and neither.
  // R2_NOT is 6, so t is 5 (pen only, neither), which is ~d: 0x00FF00 turns into 0xFF00FF.
  unsigned t = static_cast<unsigned>(rop2 - 1) & 15;
  // Ops such as R2_NOT are not repeatable, so this relies on the clip rectangles not overlapping.
  // A pixel found in two of them would be inverted twice.
  for (const RECT& c : EffectiveClip(dc)) {
    int x0 = std::max<int>(c.left, mx), x1 = std::min<int>(c.right, mx + mw);
    int y0 = std::max<int>(c.top, my), y1 = std::min<int>(c.bottom, my + mh);
    // A surface DC gets its clip from its creator, so it may reach past the surface. These bounds
    // keep the row access inside the pixel memory.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dst->width);
    y1 = std::min(y1, dst->height);
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = dst->Row(y);
      const uint8_t* mrow = m + static_cast<ptrdiff_t>(y - my) * mstride;
      for (int x = x0; x < x1; ++x) {
        // Coverage of half or more counts as drawn. There is no partial blending, since a raster
        // op works on whole pixels.
        if (mrow[x - mx] < 128) continue;
        uint32_t d = row[x] & 0xFFFFFF, p = pen, r = 0;
        if (t & 8) r |= p & d;
        if (t & 4) r |= p & ~d;
        if (t & 2) r |= ~p & d;
        if (t & 1) r |= ~p & ~d;
        row[x] = 0xFF000000u | (r & 0xFFFFFF);
      }
    }
  }
  cairo_surface_mark_dirty(dc->surface);
}

}  // namespace qz::gdi::detail

using namespace qz::gdi::detail;

namespace qz::gdi {

cairo_t* BeginSurfaceDraw(HDC hdc) {
  DcObj* dc = Dc(hdc);
  return dc ? BeginDraw(dc) : nullptr;
}

BOOL IsLiveDC(HDC hdc) { return hdc && Dc(hdc) != nullptr ? TRUE : FALSE; }

// Takes its own reference on the surface, so the caller keeps and must drop its own. The clip is
// given in surface coordinates, as it becomes the system clip directly. The result must be ended
// with ReleaseSurfaceDC or DeleteDC.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const std::vector<RECT>& clip, HWND owner) {
  if (!surface) return nullptr;
  auto dc = std::make_unique<DcObj>(false);
  dc->surfaceDc = true;
  dc->surface = cairo_surface_reference(surface);
  dc->origin = origin;
  dc->system = Normalize(clip);
  dc->owner = owner;
  InitState(dc->st);
  return static_cast<HDC>(Insert(std::move(dc)));
}

// Takes ownership of the source and paints nothing yet; the first call that needs pixels makes
// Surface() do so. The size must be positive, since the surface is allocated from it later.
HDC CreateDeferredSurfaceDC(std::unique_ptr<DeferredSurface> source, int width, int height, POINT origin,
                            HWND owner) {
  if (!source || width <= 0 || height <= 0) return nullptr;
  auto dc = std::make_unique<DcObj>(false);
  dc->surfaceDc = true;
  dc->deferred = std::move(source);
  dc->deferredSize = SIZE{width, height};
  dc->origin = origin;
  dc->system = {RECT{0, 0, width, height}};
  dc->owner = owner;
  InitState(dc->st);
  return static_cast<HDC>(Insert(std::move(dc)));
}

namespace {
// Only the address of this key matters, as cairo identifies user data by it.
const cairo_user_data_key_t kOwnedPixels{};
}  // namespace

// The pixels start with undefined contents, so the caller must paint the whole surface before
// reading it. Returns null for other formats, for sizes that are not positive, and when memory
// runs out.
cairo_surface_t* CreateUnclearedSurface(cairo_format_t format, int width, int height) {
  if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || width <= 0 || height <= 0) return nullptr;
  const int stride = cairo_format_stride_for_width(format, width);
  // Cairo returns -1 as the stride when the width is too large for the format.
  if (stride <= 0) return nullptr;
  auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(stride) * static_cast<size_t>(height)));
  if (!pixels) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create_for_data(pixels, format, width, height, stride);
  // Once the user data is attached, cairo frees the pixels along with the surface. On failure that
  // link does not exist, so the buffer has to be freed by hand after the surface is destroyed.
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(out, &kOwnedPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(out);
    std::free(pixels);
    return nullptr;
  }
  return out;
}

BOOL ReleaseSurfaceDC(HDC h) {
  DcObj* dc = Dc(h);
  if (!dc || !dc->surfaceDc) return FALSE;
  // The destructor of DcObj drops just the cairo surface, so the references held by the current
  // state and by each saved state must be released before the DC is erased.
  ReleaseState(dc->st);
  for (const DcState& s : dc->saved) ReleaseState(s);
  Erase(h);
  return TRUE;
}

void SetDisplaySize(int width, int height) {
  // A size that is not positive is ignored and the previous one stays.
  if (width > 0 && height > 0) g_display = SIZE{width, height};
}

}  // namespace qz::gdi

namespace {

// A state setter: `value` replaces the field of the current state and the
// old value comes back; `failed` for a stale DC or a value not `valid`.
template <typename T>
T SwapState(HDC h, T DcState::*field, std::type_identity_t<T> value, bool valid, std::type_identity_t<T> failed) {
  // type_identity_t keeps `value` and `failed` out of template deduction, so T comes from the
  // field alone and plain constants such as 0 or GDI_ERROR convert to it.
  DcObj* dc = Dc(h);
  if (!dc || !valid) return failed;
  T old = dc->st.*field;
  dc->st.*field = value;
  return old;
}

// The field of the current state, `failed` for a stale DC.
template <typename T>
T StateOf(HDC h, T DcState::*field, std::type_identity_t<T> failed) {
  DcObj* dc = Dc(h);
  return dc ? dc->st.*field : failed;
}

}  // namespace

HDC CreateCompatibleDC(HDC other) {
  // The other DC is only checked for being live; nothing is copied from it. Null is accepted.
  if (other && !Dc(other)) return nullptr;
  auto dc = std::make_unique<DcObj>(true);
  InitState(dc->st);
  HGDIOBJ bmp = DefaultBitmap();
  dc->st.bitmap = bmp;
  // The default bitmap is retained like a selected one, so replacing it in SelectObject or
  // deleting the DC can release it without a special case.
  Retain(bmp);
  AttachBitmap(dc.get(), Bitmap(bmp));
  return static_cast<HDC>(Insert(std::move(dc)));
}

BOOL DeleteDC(HDC h) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  // Surface DCs go through their own release path, so callers may end either kind with DeleteDC.
  if (dc->surfaceDc) return qz::gdi::ReleaseSurfaceDC(h);
  ReleaseState(dc->st);
  for (const DcState& s : dc->saved) ReleaseState(s);
  Erase(h);
  return TRUE;
}

// The type of the object picks the slot. Pens, brushes and fonts share the swap at the end;
// regions and bitmaps return from their own cases.
HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
  DcObj* dc = Dc(h);
  Object* o = Lookup(obj);
  if (!dc || !o) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
    case OBJ_PEN:
      slot = &dc->st.pen;
      break;
    case OBJ_BRUSH:
      slot = &dc->st.brush;
      break;
    case OBJ_FONT:
      slot = &dc->st.font;
      break;
    case OBJ_REGION: {
      // A region is copied into the clip rather than held, so the return value is the region's
      // complexity cast to a handle, not a previous object.
      int kind = SelectClipRgn(h, static_cast<HRGN>(obj));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    case OBJ_BITMAP: {
      if (!dc->memory) return nullptr;
      auto* bmp = static_cast<BitmapObj*>(o);
      // A bitmap may be selected into one DC at a time. Stock bitmaps are exempt, since DCs share
      // them.
      if (!bmp->stock && bmp->selectedInto && bmp->selectedInto != h) return nullptr;
      HGDIOBJ old = dc->st.bitmap;
      if (old == obj) return old;
      // Done before the state is touched, so a failure leaves the DC with its old bitmap, clip and
      // references.
      if (!bmp->Unshare()) return nullptr;
      Retain(obj);
      if (!bmp->stock) bmp->selectedInto = h;
      Release(old);
      dc->st.bitmap = obj;
      // A new bitmap drops the clip region, as a new surface has no business
      // keeping the old one's.
      dc->st.hasClip = false;
      dc->st.clip.clear();
      AttachBitmap(dc, bmp);
      return old;
    }
    default:
      return nullptr;
  }
  HGDIOBJ old = *slot;
  // Retain comes before Release so that selecting the object already in the slot cannot drop its
  // last reference on the way.
  Retain(obj);
  Release(old);
  *slot = obj;
  return old;
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
  DcObj* dc = Dc(h);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->st.pen;
    case OBJ_BRUSH:
      return dc->st.brush;
    case OBJ_FONT:
      return dc->st.font;
    case OBJ_BITMAP:
      return dc->st.bitmap;
    default:
      return nullptr;
  }
}

// Returns the new depth, which is also the level to give RestoreDC: the first save returns 1, the
// second 2.
int SaveDC(HDC h) {
  DcObj* dc = Dc(h);
  if (!dc) return 0;
  dc->saved.push_back(dc->st);
  RetainState(dc->st);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC h, int level) {
  DcObj* dc = Dc(h);
  if (!dc || level == 0) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // A negative level counts back from the newest save. With three saves, -1 means level 3 and -3
  // means level 1; -4 gives 0 and is refused.
  int target = level > 0 ? level : depth + 1 + level;
  if (target < 1 || target > depth) return FALSE;
  HGDIOBJ oldBitmap = dc->st.bitmap;
  // States above the target are discarded with their references. The target itself is then moved
  // into the current state, and its references move along with it, so they are not retained again.
  while (static_cast<int>(dc->saved.size()) > target) {
    ReleaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  ReleaseState(dc->st);
  dc->st = std::move(dc->saved.back());
  dc->saved.pop_back();
  // The surface follows the bitmap, so it is attached again only when the restored state names a
  // different one.
  if (dc->memory && dc->st.bitmap != oldBitmap) {
    if (BitmapObj* bmp = Bitmap(dc->st.bitmap)) AttachBitmap(dc, bmp);
  }
  ClipChanged(dc);
  return TRUE;
}

BOOL SetViewportOrgEx(HDC h, int x, int y, POINT* old) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  if (old) *old = dc->st.viewportOrg;
  // The cached clip stays valid here, because the clip is stored in device coordinates and does
  // not depend on the viewport or window origin.
  dc->st.viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC h, int dx, int dy, POINT* old) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  if (old) *old = dc->st.viewportOrg;
  dc->st.viewportOrg.x += dx;
  dc->st.viewportOrg.y += dy;
  return TRUE;
}

BOOL GetViewportOrgEx(HDC h, POINT* out) {
  DcObj* dc = Dc(h);
  if (!dc || !out) return FALSE;
  *out = dc->st.viewportOrg;
  return TRUE;
}

BOOL SetWindowOrgEx(HDC h, int x, int y, POINT* old) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  if (old) *old = dc->st.windowOrg;
  // The window origin is subtracted in conversions: after setting it to (5, 5), logical (5, 5)
  // maps to the viewport origin.
  dc->st.windowOrg = POINT{x, y};
  return TRUE;
}

BOOL GetWindowOrgEx(HDC h, POINT* out) {
  DcObj* dc = Dc(h);
  if (!dc || !out) return FALSE;
  *out = dc->st.windowOrg;
  return TRUE;
}

// MM_TEXT is the only mode accepted, so conversions between logical and device units are shifts
// without scaling.
int SetMapMode(HDC h, int mode) { return SwapState(h, &DcState::mapMode, mode, mode == MM_TEXT, 0); }

int GetMapMode(HDC h) { return StateOf(h, &DcState::mapMode, 0); }

BOOL LPtoDP(HDC h, POINT* pts, int count) {
  DcObj* dc = Dc(h);
  // A null array is accepted when the count is zero or less, as nothing is read then.
  if (!dc || (!pts && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    pts[i].x += dc->st.viewportOrg.x - dc->st.windowOrg.x;
    pts[i].y += dc->st.viewportOrg.y - dc->st.windowOrg.y;
  }
  return TRUE;
}

BOOL DPtoLP(HDC h, POINT* pts, int count) {
  DcObj* dc = Dc(h);
  if (!dc || (!pts && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    // Exact inverse of LPtoDP: with viewport origin (10, 0) and window origin (0, 0), device x =
    // 15 becomes logical x = 5.
    pts[i].x -= dc->st.viewportOrg.x - dc->st.windowOrg.x;
    pts[i].y -= dc->st.viewportOrg.y - dc->st.windowOrg.y;
  }
  return TRUE;
}

int SelectClipRgn(HDC h, HRGN region) { return ExtSelectClipRgn(h, region, RGN_COPY); }

// The region is taken in device coordinates, so the origins are not applied. Its rectangles are
// copied, and the caller may change or delete the region afterwards.
int ExtSelectClipRgn(HDC h, HRGN region, int mode) {
  DcObj* dc = Dc(h);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // A null region with RGN_COPY removes the DC's own clip and leaves the system clip. With the
  // other modes there is nothing to combine, so they fail.
  if (!region) {
    if (mode != RGN_COPY) return ERROR;
    dc->st.hasClip = false;
    dc->st.clip.clear();
    ClipChanged(dc);
    return SIMPLEREGION;
  }
  RegionObj* r = Region(region);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    dc->st.clip = r->rects;
    dc->st.hasClip = true;
    ClipChanged(dc);
    return Complexity(dc->st.clip);
  }
  return CombineClip(dc, r->rects, mode);
}

int IntersectClipRect(HDC h, int l, int t, int r, int b) {
  DcObj* dc = Dc(h);
  if (!dc) return ERROR;
  RECT rc = LogicalRectToDevice(dc, l, t, r, b);
  // Normalize turns the rectangle into region form before it is combined.
  return CombineClip(dc, Normalize({rc}), RGN_AND);
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
  DcObj* dc = Dc(h);
  if (!dc) return ERROR;
  RECT rc = LogicalRectToDevice(dc, l, t, r, b);
  return CombineClip(dc, Normalize({rc}), RGN_DIFF);
}

int OffsetClipRgn(HDC h, int dx, int dy) {
  DcObj* dc = Dc(h);
  if (!dc) return ERROR;
  // Without its own clip the DC has nothing to move, as the system clip is fixed to the surface.
  // The result describes the effective clip in both cases.
  if (dc->st.hasClip) {
    dc->st.clip = Offset(std::move(dc->st.clip), dx, dy);
    ClipChanged(dc);
  }
  return Complexity(EffectiveClip(dc));
}

int GetClipBox(HDC h, RECT* box) {
  DcObj* dc = Dc(h);
  if (!dc || !box) return ERROR;
  const std::vector<RECT>& clip = EffectiveClip(dc);
  if (clip.empty()) {
    *box = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  RECT b = Bounds(clip);
  // The box is returned in logical coordinates. Bounds of {100, 50, 300, 200} with an offset of
  // (100, 50) give {0, 0, 200, 150}.
  POINT o = LogicalToSurface(dc);
  *box = RECT{b.left - o.x, b.top - o.y, b.right - o.x, b.bottom - o.y};
  return Complexity(clip);
}

// Returns 1 with a copy of the DC's own clip in device coordinates, 0 when it has none (the region
// is then left as it was), and -1 for a bad handle. The system clip is not included.
int GetClipRgn(HDC h, HRGN region) {
  DcObj* dc = Dc(h);
  RegionObj* r = Region(region);
  if (!dc || !r) return -1;
  if (!dc->st.hasClip) return 0;
  r->rects = dc->st.clip;
  return 1;
}

BOOL PtVisible(HDC h, int x, int y) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  // The point is moved to surface coordinates to match the clip. Right and bottom edges are
  // exclusive: a clip from 0 to 10 contains 9 but not 10.
  POINT o = LogicalToSurface(dc);
  for (const RECT& r : EffectiveClip(dc))
    if (x + o.x >= r.left && x + o.x < r.right && y + o.y >= r.top && y + o.y < r.bottom) return TRUE;
  return FALSE;
}

BOOL RectVisible(HDC h, const RECT* rect) {
  DcObj* dc = Dc(h);
  if (!dc || !rect) return FALSE;
  POINT o = LogicalToSurface(dc);
  // Sorts the corners first, so a reversed rectangle is tested like an ordered one. Rectangles
  // that merely share an edge with the clip do not count as visible.
  RECT q{std::min(rect->left, rect->right) + o.x, std::min(rect->top, rect->bottom) + o.y,
         std::max(rect->left, rect->right) + o.x, std::max(rect->top, rect->bottom) + o.y};
  for (const RECT& r : EffectiveClip(dc))
    if (q.left < r.right && r.left < q.right && q.top < r.bottom && r.top < q.bottom) return TRUE;
  return FALSE;
}

// The mask keeps the stored colour to 24 bits, so a returned old colour cannot be mistaken for
// CLR_INVALID.
COLORREF SetTextColor(HDC h, COLORREF c) { return SwapState(h, &DcState::textColor, c & 0xFFFFFF, true, CLR_INVALID); }

COLORREF GetTextColor(HDC h) { return StateOf(h, &DcState::textColor, CLR_INVALID); }

COLORREF SetBkColor(HDC h, COLORREF c) { return SwapState(h, &DcState::bkColor, c & 0xFFFFFF, true, CLR_INVALID); }

COLORREF GetBkColor(HDC h) { return StateOf(h, &DcState::bkColor, CLR_INVALID); }

int SetBkMode(HDC h, int mode) {
  return SwapState(h, &DcState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0);
}

int GetBkMode(HDC h) { return StateOf(h, &DcState::bkMode, 0); }

UINT SetTextAlign(HDC h, UINT align) { return SwapState(h, &DcState::textAlign, align, true, GDI_ERROR); }

UINT GetTextAlign(HDC h) { return StateOf(h, &DcState::textAlign, GDI_ERROR); }

int SetStretchBltMode(HDC h, int mode) {
  return SwapState(h, &DcState::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE, 0);
}

int GetStretchBltMode(HDC h) { return StateOf(h, &DcState::stretchMode, 0); }

// The range check matters to ApplyRop2Mask, which uses the code minus one as a four-bit table.
int SetROP2(HDC h, int rop2) { return SwapState(h, &DcState::rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE, 0); }

int GetROP2(HDC h) { return StateOf(h, &DcState::rop2, 0); }

int GetDeviceCaps(HDC h, int index) {
  DcObj* dc = Dc(h);
  if (!dc) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case HORZRES:
    case DESKTOPHORZRES:
      return g_display.cx;
    case VERTRES:
    case DESKTOPVERTRES:
      return g_display.cy;
    case HORZSIZE:
      // Millimetres at 96 dots per inch: pixels x 25.4 / 96, kept in integers. A width of 1920
      // gives 508, and a height of 1080 gives 285, rounded down from 285.75.
      return g_display.cx * 254 / 960;
    case VERTSIZE:
      return g_display.cy * 254 / 960;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      // The usual answer for devices with more than 8 bits per pixel, which have no colour table
      // to count.
      return -1;
    case RASTERCAPS:
      return 0x0001 | 0x0008 | 0x0800;  // bitblt, bitmaps over 64k, stretchblt
    case SHADEBLENDCAPS:
      return 0x01 | 0x10 | 0x20;  // rects, const alpha, per-pixel alpha
    default:
      return 0;
  }
}
