// The GDI object table and the pen, brush, font and bitmap objects.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "win/GdiInternal.h"

namespace qz::gdi::detail {
namespace {

// Handles are small numbers: slot index in the low 20 bits, a generation in
// the next 11, so a stale handle to a reused slot is told apart.
constexpr uintptr_t kIndexBits = 20;
// The mask is 0xFFFFF. Slot 5 at generation 3 packs to 0x300005, and Lookup splits that back into
// 5 and 3.
constexpr uintptr_t kIndexMask = (uintptr_t{1} << kIndexBits) - 1;
// Generations run from 1 to 0x7FF, so the largest handle is 0x7FFFFFFF and the top bit of a 32-bit
// value stays clear.
constexpr uintptr_t kGenMask = 0x7FF;

// While a slot waits on the free list, obj is null and gen already holds the generation its next
// handle will carry.
struct Slot {
  std::unique_ptr<Object> obj;
  // Never 0, so a plain integer below 0x100000 cannot match any slot.
  uintptr_t gen = 1;
};

// The vector only grows. Growth moves the unique_ptrs but not the objects, so an Object* stays
// good across Insert and dies only with Erase.
struct Table {
  std::vector<Slot> slots{1};  // slot 0 unused: no handle is null
  std::vector<size_t> free;
};

Table& TheTable() {
  static Table* t = new Table;  // outlives static destructors that delete objects
  return *t;
}

HGDIOBJ MakeHandle(size_t index, uintptr_t gen) {
  return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(index) | (gen << kIndexBits));
}

}  // namespace

// Takes ownership and reuses the most recently freed slot first. When the table is full it returns
// null and the object is destroyed with the argument.
HGDIOBJ Insert(std::unique_ptr<Object> obj) {
  Table& t = TheTable();
  size_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    // The highest index that fits the mask is 0xFFFFF; one more would spill into the generation
    // bits.
    if (t.slots.size() > kIndexMask) return nullptr;
    index = t.slots.size();
    t.slots.emplace_back();
  }
  // The generation is left alone here because Erase has already advanced it for a reused slot.
  t.slots[index].obj = std::move(obj);
  return MakeHandle(index, t.slots[index].gen);
}

// Returns null for a null handle, an index past the table, or a generation that is no longer
// current. The pointer is borrowed from the table.
Object* Lookup(HGDIOBJ h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  size_t index = v & kIndexMask;
  // Left unmasked, so stray bits above the generation also make the handle fail to match.
  uintptr_t gen = (v >> kIndexBits);
  Table& t = TheTable();
  if (index == 0 || index >= t.slots.size() || gen != t.slots[index].gen) return nullptr;
  return t.slots[index].obj.get();
}

// As<> compares against one type only, and a DcObj may carry either of two.
DcObj* Dc(HDC h) {
  Object* o = Lookup(h);
  return o && (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? static_cast<DcObj*>(o) : nullptr;
}

// The handle must be live: only its index is used, so a stale one would destroy whatever now
// occupies the slot.
void Erase(HGDIOBJ h) {
  Table& t = TheTable();
  size_t index = reinterpret_cast<uintptr_t>(h) & kIndexMask;
  std::unique_ptr<Object> dead = std::move(t.slots[index].obj);
  // Steps 1 to 2 and so on up to 0x7FF, which wraps to 1 (0x7FF % 0x7FF + 1), skipping 0. Handles
  // to the dead object stop matching from here on.
  t.slots[index].gen = (t.slots[index].gen % kGenMask) + 1;
  t.free.push_back(index);
  dead.reset();  // after the slot is consistent: a destructor may touch the table
}

// Each call needs a matching Release; DeleteObject refuses the object while the count is above
// zero. A handle that does not resolve is ignored.
void Retain(HGDIOBJ h) {
  if (Object* o = Lookup(h)) ++o->refs;
}

// Drops one selection but never destroys the object; that is left to DeleteObject. Extra calls at
// zero do nothing.
void Release(HGDIOBJ h) {
  Object* o = Lookup(h);
  if (!o || o->refs <= 0) return;
  // A bitmap is free for another DC once no state of its DC holds it.
  if (--o->refs == 0 && o->type == OBJ_BITMAP) static_cast<BitmapObj*>(o)->selectedInto = nullptr;
}

BrushObj::~BrushObj() {
  if (pattern) cairo_surface_destroy(pattern);
}

// The body runs before the members are destroyed, so the surface goes while the storage it points
// into is still held.
BitmapObj::~BitmapObj() {
  if (surface) cairo_surface_destroy(surface);
}

// Must run before any write to pixels that ShareBitmapRows may have handed out. With no storage or
// a single holder there is nothing to do. On failure the bitmap is unchanged; on success both
// surface and bits are new pointers, so any taken earlier must be read again.
bool BitmapObj::Unshare() {
  if (!storage || storage.use_count() == 1) return true;
  const int stride = width * 4;
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  std::shared_ptr<uint8_t[]> own(new (std::nothrow) uint8_t[bytes]);
  if (!own) return false;
  // Drawing that cairo still holds back has to reach the old block before it is copied as raw
  // bytes.
  cairo_surface_flush(surface);
  std::memcpy(own.get(), storage.get(), bytes);
  // The copy keeps the memory order of the original. For a bottom-up bitmap 2 wide and 3 high the
  // stride is 8, so the top row starts at byte 16 and cairo steps back by 8.
  uint8_t* top = bottomUp ? own.get() + static_cast<size_t>(stride) * (static_cast<size_t>(height) - 1) : own.get();
  cairo_surface_t* fresh =
      cairo_image_surface_create_for_data(top, CAIRO_FORMAT_ARGB32, width, height, bottomUp ? -stride : stride);
  if (cairo_surface_status(fresh) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(fresh);
    return false;
  }
  // The old surface goes before the assignment to storage gives up this object's hold on the old
  // block. Readers that share the block keep it alive.
  cairo_surface_destroy(surface);
  surface = fresh;
  storage = std::move(own);
  bits = storage.get();
  return true;
}

namespace {

// Translates the GDI description into the text engine's terms. It runs once, when the font object
// is made.
qz::text::FontSpec SpecFromLogFont(const LOGFONTW& lf) {
  qz::text::FontSpec spec;
  // The bound matters: a name that fills the whole array has no terminator to stop at.
  size_t n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
  spec.face.assign(lf.lfFaceName, n);
  // A negative height is the character height in pixels, so -11 gives 11. A positive one is the
  // cell height, which the text engine converts for this face. Zero picks the default of 12.
  if (lf.lfHeight < 0)
    spec.pixelSize = -lf.lfHeight;
  else if (lf.lfHeight > 0)
    spec.pixelSize = qz::text::CellHeightToPixelSize(spec.face, lf.lfHeight);
  else
    spec.pixelSize = 12;
  // Zero means "don't care" and becomes normal weight, 400. Others are held to 1..1000, so 1200
  // becomes 1000.
  spec.weight = lf.lfWeight == 0 ? 400 : std::clamp<int>(lf.lfWeight, 1, 1000);
  spec.italic = lf.lfItalic != 0;
  spec.underline = lf.lfUnderline != 0;
  spec.strikeOut = lf.lfStrikeOut != 0;
  return spec;
}

HGDIOBJ MakeStockBrush(COLORREF c, UINT style) {
  auto b = std::make_unique<BrushObj>();
  b->stock = true;
  b->style = style;
  b->color = c;
  return Insert(std::move(b));
}

HGDIOBJ MakeStockPen(COLORREF c, int style) {
  auto p = std::make_unique<PenObj>();
  p->stock = true;
  p->style = style;
  p->color = c;
  return Insert(std::move(p));
}

HGDIOBJ MakeStockFont(int height, int weight, const wchar_t* face) {
  auto f = std::make_unique<FontObj>();
  f->stock = true;
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  f->lf.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  f->spec = SpecFromLogFont(f->lf);
  return Insert(std::move(f));
}

// Made on first use, so the font's size is resolved after tests may have
// switched the fixed metrics on (a negative height does not depend on it).
struct Stock {
  // Indexed by the public stock constants. Those not filled in below stay null, and GetStockObject
  // returns null for them.
  HGDIOBJ objects[20] = {};
  HGDIOBJ defaultBitmap = nullptr;
  Stock() {
    objects[WHITE_BRUSH] = MakeStockBrush(RGB(255, 255, 255), BS_SOLID);
    objects[LTGRAY_BRUSH] = MakeStockBrush(RGB(192, 192, 192), BS_SOLID);
    objects[GRAY_BRUSH] = MakeStockBrush(RGB(128, 128, 128), BS_SOLID);
    objects[DKGRAY_BRUSH] = MakeStockBrush(RGB(64, 64, 64), BS_SOLID);
    objects[BLACK_BRUSH] = MakeStockBrush(RGB(0, 0, 0), BS_SOLID);
    objects[NULL_BRUSH] = MakeStockBrush(0, BS_NULL);
    objects[WHITE_PEN] = MakeStockPen(RGB(255, 255, 255), PS_SOLID);
    objects[BLACK_PEN] = MakeStockPen(RGB(0, 0, 0), PS_SOLID);
    objects[NULL_PEN] = MakeStockPen(0, PS_NULL);
    objects[SYSTEM_FONT] = MakeStockFont(-16, FW_BOLD, L"");
    objects[DEFAULT_GUI_FONT] = MakeStockFont(-11, FW_NORMAL, L"");
    auto bmp = std::make_unique<BitmapObj>();
    bmp->stock = true;
    bmp->width = bmp->height = 1;
    // Only what GetObjectW reports; the surface beneath is ARGB32 like that of other bitmaps.
    bmp->bitsPixel = 1;
    // This surface owns its pixels and storage stays null, so Unshare has nothing to copy and
    // ShareBitmapRows refuses the bitmap.
    bmp->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    defaultBitmap = Insert(std::move(bmp));
  }
};

Stock& Stocks() {
  static Stock* s = new Stock;
  return *s;
}

}  // namespace

HGDIOBJ DefaultBitmap() { return Stocks().defaultBitmap; }

// A new bitmap object over fresh pixels, zeroed unless `clear` is false.
HBITMAP NewBitmap(int width, int height, bool dib, bool bottomUp, void** bitsOut, bool clear) {
  // The upper bound also keeps the arithmetic in range: the stride is at most 131068 and the byte
  // count at most 4294705156, which still fits 32 bits.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  auto bmp = std::make_unique<BitmapObj>();
  int stride = width * 4;
  size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // With nothrow, running out of memory for a large bitmap becomes a null handle instead of an
  // exception.
  bmp->storage = std::shared_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]);
  if (!bmp->storage) return nullptr;
  if (clear) std::memset(bmp->storage.get(), 0, bytes);
  uint8_t* first = bmp->storage.get();
  // A bottom-up DIB keeps its last row first in memory; cairo reads it
  // top-down through a negative stride.
  uint8_t* top = bottomUp ? first + static_cast<size_t>(stride) * (static_cast<size_t>(height) - 1) : first;
  // The surface borrows the block and does not free it, so storage has to outlive it.
  bmp->surface = cairo_image_surface_create_for_data(top, CAIRO_FORMAT_ARGB32, width, height,
                                                     bottomUp ? -stride : stride);
  // On failure cairo returns an error surface, not null; the BitmapObj destructor disposes of it.
  if (cairo_surface_status(bmp->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  bmp->width = width;
  bmp->height = height;
  bmp->dib = dib;
  bmp->bottomUp = bottomUp;
  bmp->bits = first;
  if (bitsOut) *bitsOut = first;
  return static_cast<HBITMAP>(Insert(std::move(bmp)));
}

}  // namespace qz::gdi::detail

using namespace qz::gdi::detail;

DWORD GetObjectType(HGDIOBJ obj) {
  Object* o = Lookup(obj);
  return o ? o->type : 0;
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= 20) return nullptr;
  return Stocks().objects[index];
}

// A stock object reports success but stays in the table. An object still selected in a current or
// saved DC state is refused and remains usable.
BOOL DeleteObject(HGDIOBJ obj) {
  Object* o = Lookup(obj);
  if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC || o->type == kObjIcon) return FALSE;
  if (o->stock) return TRUE;
  if (o->refs > 0) return FALSE;
  if (o->type == OBJ_BITMAP && static_cast<BitmapObj*>(o)->selectedInto) return FALSE;
  Erase(obj);
  return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<BrushObj>();
  b->style = BS_SOLID;
  // Drops the top byte, which is not part of the RGB value: 0x02FF8040 is stored as 0xFF8040.
  b->color = color & 0xFFFFFF;
  return static_cast<HBRUSH>(Insert(std::move(b)));
}

// Paints the bitmap into a surface the brush owns, so the bitmap may be changed or deleted
// afterwards without affecting the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObj* src = Bitmap(bitmap);
  if (!src) return nullptr;
  auto b = std::make_unique<BrushObj>();
  b->style = BS_PATTERN;
  b->pattern = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, src->width, src->height);
  cairo_t* cr = cairo_create(b->pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return static_cast<HBRUSH>(Insert(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  if (lb->lbStyle == BS_SOLID) return CreateSolidBrush(lb->lbColor);
  if (lb->lbStyle == BS_NULL) {
    auto b = std::make_unique<BrushObj>();
    b->style = BS_NULL;
    return static_cast<HBRUSH>(Insert(std::move(b)));
  }
  // For a pattern brush lbHatch carries the bitmap handle. Styles not handled here give null.
  if (lb->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
  return nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_unique<PenObj>();
  p->style = style;
  // A negative width becomes 0, and 0 is stored as it is, not raised to 1.
  p->width = std::max(0, width);
  p->color = color & 0xFFFFFF;
  return static_cast<HPEN>(Insert(std::move(p)));
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) return nullptr;
  auto f = std::make_unique<FontObj>();
  f->lf = *lf;
  // The caller's name may fill the array. Cutting it here means GetObjectW later hands back a
  // terminated one.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  f->spec = SpecFromLogFont(f->lf);
  return static_cast<HFONT>(Insert(std::move(f)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure starts zeroed and the last element is never written, so a long name is cut but
  // still terminated. A null face leaves the name empty.
  if (face) wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

// The DC only has to be valid; its format is not consulted, since NewBitmap makes 32-bit pixels in
// any case.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!Dc(dc)) return nullptr;
  return NewBitmap(width, height, false, false, nullptr);
}

namespace qz::gdi {

// No clearing: a full-frame fill that the caller's next copy overwrites
// would cost as much as the copy itself.
HBITMAP CreateUnclearedCompatibleBitmap(HDC dc, int width, int height) {
  // The pixels hold indeterminate values until the caller writes them.
  if (!Dc(dc)) return nullptr;
  return NewBitmap(width, height, false, false, nullptr, false);
}

// The surface is borrowed, with no reference added. The pointer holds until the bitmap is deleted
// or Unshare replaces its surface.
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap) {
  BitmapObj* b = Bitmap(bitmap);
  if (!b) return nullptr;
  cairo_surface_flush(b->surface);
  return b->surface;
}

// Lends the pixels without copying. Holding the block raises its use count, which makes a later
// Unshare move the bitmap to a copy while the reader keeps the old rows. DIB sections are refused
// because their caller can write through the raw pointer without passing Unshare, and selected
// bitmaps because a DC may be drawing on them.
bool ShareBitmapRows(HBITMAP bitmap, SharedRows& out) {
  BitmapObj* b = Bitmap(bitmap);
  if (!b || b->stock || b->dib || b->selectedInto || !b->storage) return false;
  cairo_surface_flush(b->surface);
  out.block = b->storage;
  out.top = cairo_image_surface_get_data(b->surface);
  out.stride = cairo_image_surface_get_stride(b->surface);
  out.width = b->width;
  out.height = b->height;
  return out.top != nullptr;
}

}  // namespace qz::gdi

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || bitsPerPixel != 32) return nullptr;
  HBITMAP h = NewBitmap(width, height, false, false, nullptr);
  if (h && bits) {
    BitmapObj* b = Bitmap(h);
    // The block was allocated just now and has no other holder, so no Unshare is needed. Rows are
    // read top-down, width * 4 bytes each, with no padding.
    std::memcpy(b->storage.get(), bits, static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    // cairo must be told about pixels written behind its back.
    cairo_surface_mark_dirty(b->surface);
  }
  return h;
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  // Cleared first, so the early returns below leave the caller with null.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // INT32_MIN is excluded because it has no positive counterpart for the negation below.
  if (h.biBitCount != 32 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) || h.biHeight == 0 ||
      h.biHeight == INT32_MIN)
    return nullptr;
  // The sign gives the row order: 480 is a bottom-up bitmap of 480 rows, -480 a top-down one of
  // the same height.
  bool bottomUp = h.biHeight > 0;
  int height = bottomUp ? h.biHeight : -h.biHeight;
  return NewBitmap(h.biWidth, height, true, bottomUp, bits);
}

namespace {

// Copies rows between a bitmap and caller memory laid out as the header
// says (32-bit rows, bottom-up for a positive height).
int TransferRows(BitmapObj* b, UINT start, UINT lines, void* bits, const BITMAPINFOHEADER& h, bool toCaller) {
  // Rows are copied as they are, never scaled or converted, so depth, width and height must all
  // match the bitmap.
  if (h.biBitCount != 32 || h.biWidth != b->width) return 0;
  bool callerBottomUp = h.biHeight > 0;
  int callerHeight = callerBottomUp ? h.biHeight : -h.biHeight;
  if (callerHeight != b->height) return 0;
  // Has to come before the surface is read below, since it may replace it. Copying out to the
  // caller needs no private pixels.
  if (!toCaller && !b->Unshare()) return 0;
  cairo_surface_flush(b->surface);
  uint8_t* top = cairo_image_surface_get_data(b->surface);
  // Negative for a bottom-up bitmap, so top + y * stride finds row y from the top in either memory
  // order.
  int stride = cairo_image_surface_get_stride(b->surface);
  size_t rowBytes = static_cast<size_t>(b->width) * 4;
  UINT count = 0;
  for (UINT i = 0; i < lines; ++i) {
    UINT row = start + i;  // counted in the caller's order
    // Asking for more lines than remain is allowed; the count returned is then smaller.
    if (row >= static_cast<UINT>(b->height)) break;
    // With a height of 10, caller row 2 is y = 7 when the caller's rows are bottom-up and y = 2
    // when they are top-down.
    int y = callerBottomUp ? b->height - 1 - static_cast<int>(row) : static_cast<int>(row);
    uint8_t* px = top + static_cast<ptrdiff_t>(y) * stride;
    uint8_t* mem = static_cast<uint8_t*>(bits) + rowBytes * i;
    if (toCaller)
      std::memcpy(mem, px, rowBytes);
    else
      std::memcpy(px, mem, rowBytes);
    ++count;
  }
  if (!toCaller) cairo_surface_mark_dirty(b->surface);
  return static_cast<int>(count);
}

}  // namespace

// Works in two modes. With null bits it fills in the header and returns the height; otherwise the
// header is input that must match the bitmap, and the result is the number of rows copied.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  BitmapObj* b = Bitmap(bitmap);
  if (!Dc(dc) || !b || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits) {
    // Describe the bitmap.
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = b->width;
    // Only a top-down DIB reports a negative height. A header passed back unchanged for any other
    // bitmap therefore yields bottom-up rows.
    h.biHeight = b->bottomUp || !b->dib ? b->height : -b->height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(b->width) * 4 * static_cast<DWORD>(b->height);
    return b->height;
  }
  return TransferRows(b, start, lines, bits, h, true);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  BitmapObj* b = Bitmap(bitmap);
  if (!b || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  // The cast is sound because this direction only reads from bits.
  return TransferRows(b, start, lines, const_cast<void*>(bits), info->bmiHeader, false);
}

int GetObjectW(HGDIOBJ obj, int size, void* out) {
  Object* o = Lookup(obj);
  if (!o) return 0;
  // Null out asks for the size needed. A buffer that is too small gets nothing written and a
  // result of 0.
  auto give = [&](const void* data, int bytes) {
    if (!out) return bytes;
    if (size < bytes) return 0;
    std::memcpy(out, data, static_cast<size_t>(bytes));
    return bytes;
  };
  switch (o->type) {
    case OBJ_PEN: {
      auto* p = static_cast<PenObj*>(o);
      LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color};
      return give(&lp, sizeof lp);
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<BrushObj*>(o);
      // The hatch field is 0 even for a pattern brush, which keeps a copy of the pixels and not
      // the bitmap's handle.
      LOGBRUSH lb{b->style, b->color, 0};
      return give(&lb, sizeof lb);
    }
    case OBJ_FONT:
      return give(&static_cast<FontObj*>(o)->lf, sizeof(LOGFONTW));
    case OBJ_BITMAP: {
      auto* b = static_cast<BitmapObj*>(o);
      DIBSECTION ds{};
      ds.dsBm.bmType = 0;
      ds.dsBm.bmWidth = b->width;
      ds.dsBm.bmHeight = b->height;
      ds.dsBm.bmWidthBytes = b->width * (b->bitsPixel == 1 ? 0 : 4);
      // Rows are counted in whole 16-bit words, so a single 1-bit pixel takes 2 bytes.
      if (b->bitsPixel == 1) ds.dsBm.bmWidthBytes = 2;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
      // Only a DIB section exposes its pixels; other bitmaps report null.
      ds.dsBm.bmBits = b->dib ? b->bits : nullptr;
      // A DIB section fills the larger structure when the buffer can take it or only the size is
      // asked for. With a smaller buffer the caller gets just the leading BITMAP part.
      if (b->dib && (size >= static_cast<int>(sizeof(DIBSECTION)) || !out)) {
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        ds.dsBmih.biHeight = b->bottomUp ? b->height : -b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = 32;
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->width) * 4 * static_cast<DWORD>(b->height);
        return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof(BITMAP));
    }
    default:
      return 0;
  }
}
