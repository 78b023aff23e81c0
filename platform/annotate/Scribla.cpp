/*
 * Shows a captured picture in a child window where the user selects an area, draws shapes and text
 * over it and has the result saved. The exported functions create the window, register its state
 * by HWND and change that state by command, while a notify target hears of selections, menus and
 * keys. Mouse messages start, update and end one drag, which yields a selection or an entry in the
 * shape list. Painting and saving replay that list over the unchanged picture. A notification may
 * destroy the window, so handlers hold a shared reference and check it afterwards.
 */
#include "annotate/Scribla.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/Files.h"
#include "win/GdiPlusImage.h"
#include "win/GdiSurface.h"
#include "win/User.h"
#include "win/Utf.h"

namespace {

constexpr wchar_t kClassName[] = L"ScriblaWnd";
constexpr int kBorderPad = 4;  // the selection frame and its handles reach this far out

struct TextStyle {
  std::wstring face = L"SimSun";
  int height = 21;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Points are in picture coordinates, which are also the window's client coordinates, so a shape
// stays put when the selection moves. Colour, width and style are copied in when drawing starts;
// later commands do not alter finished shapes.
struct Shape {
  int kind = 0;  // the tool command that drew it
  uint32_t color = 0xFFFF0000;
  int width = 2;
  std::vector<POINT> points;  // two corners, the arrow's ends, or the pen's path
  std::wstring text;          // text boxes: the text at points[0]
  TextStyle style;
};

// State of one embedded window. The registry holds one shared reference and EngineProc another
// while it handles a message, so the object outlives its window until the handler returns. The
// target is a borrowed pointer and is never deleted here.
struct Engine {
  HWND hwnd = nullptr;
  bool alive = true;
  bool primaryOnly = false;
  CBaseNotifyTarget* target = nullptr;
  cairo_surface_t* picture = nullptr;  // the captured image, copied once
  cairo_surface_t* dimmed = nullptr;   // the same, darkened, made once
  int width = 0;
  int height = 0;
  RECT sel{0, 0, 0, 0};
  int tool = kScriblaToolNone;
  uint32_t color = 0xFFFF0000;
  int lineWidth = 2;
  TextStyle style;
  // Undo moves the last shape from here to redo, and redo moves it back. Adding a new shape clears
  // redo, since the undone shapes no longer follow from the current list.
  std::vector<Shape> shapes;
  std::vector<Shape> redo;
  enum class Drag { None, Select, Move, Draw } drag = Drag::None;
  POINT dragStart{0, 0};
  // The selection as it was when a move began. UpdateDrag works out every position from it, and
  // OnButtonUp compares with it to tell a move from a click.
  RECT dragSel{0, 0, 0, 0};
  Shape current;
  bool textOpen = false;
  Shape textBox;
  RECT toolbar{0, 0, 0, 0};

  ~Engine() {
    if (picture) cairo_surface_destroy(picture);
    if (dimmed) cairo_surface_destroy(dimmed);
  }
};

// Allocated once and never freed, so window messages that arrive while static objects are being
// destroyed still find a valid map.
std::unordered_map<HWND, std::shared_ptr<Engine>>& Engines() {
  static auto* engines = new std::unordered_map<HWND, std::shared_ptr<Engine>>;
  return *engines;
}

std::wstring& Journal() {
  static auto* journal = new std::wstring;
  return *journal;
}

// Appends one entry, with a space between entries. Record(L'C', 7, L"2") followed by Record(L'E',
// 3, L"p") gives "C7:2 E3:p".
void Record(wchar_t kind, INT_PTR code, const std::wstring& arg) {
  std::wstring& j = Journal();
  if (!j.empty()) j += L' ';
  j += kind;
  j += std::to_wstring(code);
  j += L':';
  j += arg;
}

std::shared_ptr<Engine> Find(HWND hwnd) {
  auto it = Engines().find(hwnd);
  return it == Engines().end() ? nullptr : it->second;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Right and bottom are exclusive, as usual for a RECT: with {10, 10, 110, 60} the point (109, 59)
// is inside and (110, 59) is not.
bool Contains(const RECT& r, POINT pt) {
  return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

RECT Normalized(POINT a, POINT b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Cuts the rectangle to the picture and turns any empty outcome into all zeros, so empty
// selections compare equal byte by byte. In an 800 by 600 picture {-20, 50, 900, 700} becomes {0,
// 50, 800, 600}, while a rectangle wholly to the right of the picture becomes {0, 0, 0, 0}.
RECT ClampToPicture(const Engine& e, RECT r) {
  r.left = std::clamp<LONG>(r.left, 0, e.width);
  r.right = std::clamp<LONG>(r.right, 0, e.width);
  r.top = std::clamp<LONG>(r.top, 0, e.height);
  r.bottom = std::clamp<LONG>(r.bottom, 0, e.height);
  if (IsEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

// Tells the target; false when the engine window went away meanwhile, after
// which only `e` itself (kept alive by the caller) may be touched.
bool Notify(const std::shared_ptr<Engine>& e, int code, void* data) {
  if (e->target) e->target->OnNotify(code, data);
  return e->alive;
}

void InvalidateRectOf(const Engine& e, const RECT& r) {
  RECT box{r.left - kBorderPad, r.top - kBorderPad, r.right + kBorderPad, r.bottom + kBorderPad};
  InvalidateRect(e.hwnd, &box, FALSE);
}

// Repaints only the strips where the selection's edges moved.
void InvalidateChangedBands(const Engine& e, const RECT& before, const RECT& after) {
  // With no selection on one side there are no edges to compare, and the whole other rectangle
  // changes between dimmed and bright.
  if (IsEmpty(before) || IsEmpty(after)) {
    if (!IsEmpty(before)) InvalidateRectOf(e, before);
    if (!IsEmpty(after)) InvalidateRectOf(e, after);
    return;
  }
  const LONG top = std::min(before.top, after.top) - kBorderPad;
  const LONG bottom = std::max(before.bottom, after.bottom) + kBorderPad;
  const LONG left = std::min(before.left, after.left) - kBorderPad;
  const LONG right = std::max(before.right, after.right) + kBorderPad;
  // Covers the strip between the old and new position of a left or right edge, over the joint
  // height of both rectangles. If the right edge goes from 100 to 120, the strip runs from 96 to
  // 124, the padding taking in the frame and handles at both places. The handles in the middle of
  // an edge also shift, but they stay within the strips of the edges that moved or lie along them.
  auto vertical = [&](LONG a, LONG b) {
    if (a == b) return;
    RECT r{std::min(a, b) - kBorderPad, top, std::max(a, b) + kBorderPad, bottom};
    InvalidateRect(e.hwnd, &r, FALSE);
  };
  auto horizontal = [&](LONG a, LONG b) {
    if (a == b) return;
    RECT r{left, std::min(a, b) - kBorderPad, right, std::max(a, b) + kBorderPad};
    InvalidateRect(e.hwnd, &r, FALSE);
  };
  vertical(before.left, after.left);
  vertical(before.right, after.right);
  horizontal(before.top, after.top);
  horizontal(before.bottom, after.bottom);
}

// Reads the value as ARGB with the top byte as alpha, so 0xFFFF0000 is opaque red and 0x80FF0000
// is about half transparent.
void SetSourceColor(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
}

// Returns a layout the caller must release with g_object_unref. TextBoxFrame measures with the
// same function that DrawShape draws with, so the dashed frame fits the text.
PangoLayout* MakeTextLayout(cairo_t* cr, const Shape& s) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, qz::WideToUtf8(s.style.face).c_str());
  // An absolute size is in device units and does not depend on the screen's DPI. Pango counts in
  // PANGO_SCALE parts of a unit, hence the factor.
  pango_font_description_set_absolute_size(font, std::max(1, s.style.height) * PANGO_SCALE);
  pango_font_description_set_weight(font, s.style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, s.style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (s.style.underline) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  const std::string text = qz::WideToUtf8(s.text);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

// Draws one shape and leaves the context's state as it was, because callers use the same context
// for several shapes and for the frame.
void DrawShape(cairo_t* cr, const Shape& s) {
  if (s.points.empty()) return;
  cairo_save(cr);
  SetSourceColor(cr, s.color);
  cairo_set_line_width(cr, std::max(1, s.width));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const POINT a = s.points.front();
  const POINT b = s.points.back();
  switch (s.kind) {
    case kScriblaToolRectangle: {
      const RECT r = Normalized(a, b);
      // Whole coordinates lie on the edges between pixels in cairo. The half pixel moves the line
      // to pixel centres, so that thin lines do not blur over two rows.
      cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left, r.bottom - r.top);
      cairo_stroke(cr);
      break;
    }
    case kScriblaToolEllipse: {
      const RECT r = Normalized(a, b);
      // A flat drag has zero width or height, and scaling by zero would put the cairo context into
      // an error state that stops all later drawing. One pixel is the least.
      const double w = std::max<LONG>(1, r.right - r.left), h = std::max<LONG>(1, r.bottom - r.top);
      cairo_save(cr);
      cairo_translate(cr, r.left + w / 2, r.top + h / 2);
      cairo_scale(cr, w / 2, h / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // The scale is undone before the stroke. The path keeps its shape, but the pen stays round,
      // so the line is equally thick all the way round.
      cairo_restore(cr);
      cairo_stroke(cr);
      break;
    }
    case kScriblaToolArrow: {
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double len = std::hypot(dx, dy);
      // Without a length there is no direction, and the divisions below would be by zero.
      if (len < 1) break;
      const double head = std::max(10.0, 4.0 * s.width);
      const double ux = dx / len, uy = dy / len;
      // The shaft stops at the base of the head, so its round cap does not show past the tip. From
      // (0, 0) to (30, 40) with width 2 the length is 50 and the head 10: the base is (24, 32) and
      // the head's other corners are (20, 35) and (28, 29).
      const double bx = b.x - ux * head, by = b.y - uy * head;
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, bx, by);
      cairo_stroke(cr);
      cairo_move_to(cr, b.x, b.y);
      cairo_line_to(cr, bx - uy * head / 2, by + ux * head / 2);
      cairo_line_to(cr, bx + uy * head / 2, by - ux * head / 2);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case kScriblaToolPen:
      cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
      for (const POINT& p : s.points) cairo_line_to(cr, p.x + 0.5, p.y + 0.5);
      cairo_stroke(cr);
      break;
    case kScriblaToolText: {
      if (s.text.empty()) break;
      PangoLayout* layout = MakeTextLayout(cr, s);
      cairo_move_to(cr, a.x, a.y);
      pango_cairo_show_layout(cr, layout);
      g_object_unref(layout);
      break;
    }
    default:
      break;
  }
  cairo_restore(cr);
}

// Later shapes cover earlier ones, so list order is drawing order. withLive adds the shape being
// dragged and the open text box for the screen; saving leaves them out.
void DrawShapes(cairo_t* cr, const Engine& e, bool withLive) {
  for (const Shape& s : e.shapes) DrawShape(cr, s);
  if (!withLive) return;
  if (e.drag == Engine::Drag::Draw) DrawShape(cr, e.current);
  if (e.textOpen) DrawShape(cr, e.textBox);
}

// Works only while a text box is open, since it reads the box's first point. With the default
// height 21 an empty box at (50, 60) gives {48, 58, 56, 83}; text can make the frame larger but
// not smaller.
RECT TextBoxFrame(const Engine& e) {
  int w = 8, h = e.textBox.style.height + 4;
  if (!e.textBox.text.empty()) {
    // Measuring text needs a cairo context but draws nothing, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    PangoLayout* layout = MakeTextLayout(cr, e.textBox);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    w = std::max(w, tw + 4);
    h = std::max(h, th + 4);
  }
  const POINT o = e.textBox.points.front();
  return RECT{o.x - 2, o.y - 2, o.x - 2 + w, o.y - 2 + h};
}

void Paint(Engine& e) {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(e.hwnd, &ps);
  if (!hdc) return;
  cairo_t* cr = qz::gdi::BeginSurfaceDraw(hdc);
  if (cr && e.picture) {
    // Drawing is clipped to the part that needs repainting, which makes the small rectangles
    // passed to InvalidateRect worthwhile.
    const RECT& u = ps.rcPaint;
    cairo_rectangle(cr, u.left, u.top, u.right - u.left, u.bottom - u.top);
    cairo_clip(cr);
    cairo_set_source_surface(cr, e.dimmed, 0, 0);
    cairo_paint(cr);
    if (!IsEmpty(e.sel)) {
      const RECT& s = e.sel;
      cairo_save(cr);
      // Inside this clip the bright picture replaces the dimmed one, and shapes are cut off at the
      // selection's edge even if they were drawn under a larger or different selection.
      cairo_rectangle(cr, s.left, s.top, s.right - s.left, s.bottom - s.top);
      cairo_clip(cr);
      cairo_set_source_surface(cr, e.picture, 0, 0);
      cairo_paint(cr);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
      DrawShapes(cr, e, true);
      if (e.textOpen) {
        const RECT f = TextBoxFrame(e);
        const double dash = 3;
        cairo_set_dash(cr, &dash, 1, 0);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, f.left + 0.5, f.top + 0.5, f.right - f.left - 1, f.bottom - f.top - 1);
        cairo_stroke(cr);
      }
      // This drops the selection clip and the dash pattern. Otherwise the frame, which lies just
      // outside the selection, would be cut away.
      cairo_restore(cr);
      // The frame and its eight handles.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_set_source_rgb(cr, 0x1E / 255.0, 0x90 / 255.0, 0xFF / 255.0);
      cairo_set_line_width(cr, 1);
      // The line runs through the pixels just outside the selection and hides none of it. For left
      // 10 and right 110 it is centred on 9.5 and 110.5, which are the pixel columns 9 and 110.
      cairo_rectangle(cr, s.left - 0.5, s.top - 0.5, s.right - s.left + 1, s.bottom - s.top + 1);
      cairo_stroke(cr);
      const LONG mx = (s.left + s.right) / 2, my = (s.top + s.bottom) / 2;
      const POINT handles[] = {{s.left, s.top},  {mx, s.top},        {s.right, s.top},   {s.left, my},
                               {s.right, my},    {s.left, s.bottom}, {mx, s.bottom},     {s.right, s.bottom}};
      for (const POINT& h : handles) cairo_rectangle(cr, h.x - 2, h.y - 2, 5, 5);
      cairo_fill(cr);
    }
  } else if (cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  // The context is finished before EndPaint gives back the device context it draws on.
  if (cr) cairo_destroy(cr);
  EndPaint(e.hwnd, &ps);
}

// Closes an open text box, keeping its text as a shape.
void CommitText(Engine& e) {
  if (!e.textOpen) return;
  e.textOpen = false;
  // The frame is measured before textBox is reset below, since it needs the box's text and
  // position. An empty box leaves no shape, and redo stays usable.
  InvalidateRectOf(e, TextBoxFrame(e));
  if (!e.textBox.text.empty()) {
    e.shapes.push_back(e.textBox);
    e.redo.clear();
  }
  e.textBox = Shape{};
}

void SetTool(Engine& e, int tool) {
  CommitText(e);
  e.tool = tool;
}

// Replaces the picture only once the source has been locked and both new surfaces are filled. An
// earlier return leaves the previous picture in place. The bitmap is copied and remains the
// caller's.
bool LoadPicture(Engine& e, Gdiplus::Bitmap* bitmap) {
  if (!bitmap) return false;
  const int w = static_cast<int>(bitmap->GetWidth()), h = static_cast<int>(bitmap->GetHeight());
  if (w <= 0 || h <= 0) return false;
  Gdiplus::BitmapData data;
  // 32bppRGB: the rows as they are, with no alpha to make (RGB24 has none).
  if (bitmap->LockBits(nullptr, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppRGB, &data) != Gdiplus::Ok)
    return false;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(picture);
  unsigned char* dst = cairo_image_surface_get_data(picture);
  const int dstStride = cairo_image_surface_get_stride(picture);
  const auto* src = static_cast<const unsigned char*>(data.Scan0);
  // Rows are copied one at a time because the two strides may differ. Each row holds 4 bytes per
  // pixel.
  for (int y = 0; y < h; ++y) std::memcpy(dst + y * dstStride, src + y * data.Stride, static_cast<size_t>(w) * 4);
  bitmap->UnlockBits(&data);
  cairo_surface_mark_dirty(picture);

  cairo_surface_t* dimmed = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(dimmed);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  // Black at 45 percent leaves 55 percent of each channel, so 200 becomes 110. Doing this once
  // spares every repaint the blending.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_paint(cr);
  cairo_destroy(cr);

  if (e.picture) cairo_surface_destroy(e.picture);
  if (e.dimmed) cairo_surface_destroy(e.dimmed);
  e.picture = picture;
  e.dimmed = dimmed;
  e.width = w;
  e.height = h;
  InvalidateRect(e.hwnd, nullptr, FALSE);
  return true;
}

const wchar_t* MimeOf(int32_t format) {
  switch (format) {
    case kScriblaSaveBmp: return L"image/bmp";
    case kScriblaSaveJpeg: return L"image/jpeg";
    case kScriblaSavePng: return L"image/png";
    case kScriblaSaveGif: return L"image/gif";
    default: return nullptr;
  }
}

bool EncoderOf(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return false;
  // The size is in bytes and exceeds count times the struct, because the strings the entries point
  // to are stored behind them. The extra element makes up for the remainder lost in the division.
  std::vector<Gdiplus::ImageCodecInfo> list(size / sizeof(Gdiplus::ImageCodecInfo) + 1);
  if (Gdiplus::GetImageEncoders(count, size, list.data()) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (list[i].MimeType && std::wcscmp(list[i].MimeType, mime) == 0) {
      *clsid = list[i].Clsid;
      return true;
    }
  }
  return false;
}

// Writes the selection, or the whole picture if nothing is selected. The path and format are
// checked first, so a refused request leaves an open text box open. Otherwise its text is
// committed and becomes part of the image.
bool Save(Engine& e, const ScriblaSaveInfo* info) {
  if (!info || !info->path || !*info->path || !e.picture) return false;
  const wchar_t* mime = MimeOf(info->format);
  CLSID clsid;
  if (!mime || !EncoderOf(mime, &clsid)) return false;
  CommitText(e);
  const RECT area = IsEmpty(e.sel) ? RECT{0, 0, e.width, e.height} : ClampToPicture(e, e.sel);
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return false;

  // The encoder reads the rows where they lie: the picture's own when
  // nothing is drawn over it, else one copy of the area with the shapes.
  cairo_surface_t* composed = nullptr;
  if (!e.shapes.empty()) {
    composed = qz::gdi::CreateUnclearedSurface(CAIRO_FORMAT_RGB24, w, h);
    if (!composed) return false;
    cairo_t* cr = cairo_create(composed);
    // Shapes and picture keep their own coordinates; the shift brings the area's top left corner
    // to (0, 0).
    cairo_translate(cr, -area.left, -area.top);
    // The new surface holds arbitrary bytes, so the picture must overwrite them without blending.
    // The shapes then need OVER to keep soft edges and transparency.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, e.picture, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    DrawShapes(cr, e, false);
    cairo_destroy(cr);
  }
  cairo_surface_t* rows = composed ? composed : e.picture;
  cairo_surface_flush(rows);
  const int stride = cairo_image_surface_get_stride(rows);
  const int x0 = composed ? 0 : area.left, y0 = composed ? 0 : area.top;
  // Points to the area's first pixel. With a stride of 3200 and the area at left 10, top 5, the
  // offset is 5 * 3200 + 10 * 4 = 16040 bytes. The stride remains that of the whole surface, so
  // the encoder steps over the pixels outside the area.
  unsigned char* first = cairo_image_surface_get_data(rows) + static_cast<ptrdiff_t>(y0) * stride + x0 * 4;
  // RGB24 rows read as 32bppRGB: the same bytes, the fourth one padding.
  Gdiplus::Bitmap out(w, h, stride, Gdiplus::PixelFormat32bppRGB, first);

  Gdiplus::EncoderParameters params{};
  ULONG quality = kScriblaJpegQuality;
  params.Count = 1;
  params.Parameter[0].Guid = Gdiplus::EncoderQuality;
  params.Parameter[0].NumberOfValues = 1;
  params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  params.Parameter[0].Value = &quality;
  const bool jpeg = info->format == kScriblaSaveJpeg;
  const bool saved = out.Save(info->path, &clsid, jpeg ? &params : nullptr) == Gdiplus::Ok;
  // The encoder's bitmap borrows these rows instead of copying them, so they are released only
  // after Save has read them.
  if (composed) cairo_surface_destroy(composed);
  if (!saved) {
    // A failed save may have left a partial file behind.
    DeleteFileW(info->path);
    return false;
  }
  return GetFileAttributesW(info->path) != INVALID_FILE_ATTRIBUTES;
}

POINT PointOf(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

bool DrawingTool(int tool) {
  return tool == kScriblaToolRectangle || tool == kScriblaToolEllipse || tool == kScriblaToolArrow ||
         tool == kScriblaToolPen;
}

// Decides what a press starts: a text box, a shape, a move of the selection or a new selection.
// The first three need the point inside the selection. With a tool chosen, a press outside does
// nothing, while without a selection any tool lets the user make one.
void OnButtonDown(const std::shared_ptr<Engine>& ep, POINT pt) {
  Engine& e = *ep;
  SetFocus(e.hwnd);
  const bool inside = !IsEmpty(e.sel) && Contains(e.sel, pt);
  if (e.tool == kScriblaToolText && inside) {
    // Text already being typed elsewhere is kept as a shape before the new box replaces it.
    CommitText(e);
    e.textOpen = true;
    e.textBox = Shape{};
    e.textBox.kind = kScriblaToolText;
    e.textBox.color = e.color;
    e.textBox.style = e.style;
    e.textBox.points = {pt};
    InvalidateRectOf(e, TextBoxFrame(e));
    return;
  }
  if (DrawingTool(e.tool) && inside) {
    e.drag = Engine::Drag::Draw;
    e.current = Shape{};
    e.current.kind = e.tool;
    e.current.color = e.color;
    e.current.width = e.lineWidth;
    // Start and end are both present from the outset, so UpdateDrag can overwrite the last point
    // and DrawShape always has two.
    e.current.points = {pt, pt};
    SetCapture(e.hwnd);
    return;
  }
  if (e.tool == kScriblaToolNone && inside) {
    e.drag = Engine::Drag::Move;
    e.dragStart = pt;
    e.dragSel = e.sel;
    SetCapture(e.hwnd);
    return;
  }
  if (e.tool != kScriblaToolNone && !IsEmpty(e.sel)) return;  // a tool works inside the selection only
  CommitText(e);
  e.drag = Engine::Drag::Select;
  e.dragStart = pt;
  SetCapture(e.hwnd);
  // The target may destroy the window in this call, so the selection is touched only if the engine
  // is still alive.
  if (!Notify(ep, kScriblaNotifyHideBars, nullptr)) return;
  const RECT before = e.sel;
  e.sel = RECT{pt.x, pt.y, pt.x, pt.y};
  InvalidateChangedBands(e, before, e.sel);
}

void UpdateDrag(const std::shared_ptr<Engine>& ep, POINT pt) {
  Engine& e = *ep;
  switch (e.drag) {
    case Engine::Drag::Select: {
      const RECT before = e.sel;
      // Sorting the corners allows dragging in any direction, and clamping keeps the selection
      // within the picture when the captured mouse leaves the window.
      e.sel = ClampToPicture(e, Normalized(e.dragStart, pt));
      if (std::memcmp(&before, &e.sel, sizeof(RECT)) == 0) return;
      InvalidateChangedBands(e, before, e.sel);
      RECT copy = e.sel;
      Notify(ep, kScriblaNotifySelection, &copy);
      break;
    }
    case Engine::Drag::Move: {
      const RECT before = e.sel;
      const LONG w = e.dragSel.right - e.dragSel.left, h = e.dragSel.bottom - e.dragSel.top;
      // The position comes from the start of the drag, not from the last step, so the selection
      // stays under the mouse again after it was held at an edge. In a picture 800 wide, a
      // selection 200 wide can have its left side from 0 to 600.
      LONG left = std::clamp<LONG>(e.dragSel.left + pt.x - e.dragStart.x, 0, std::max<LONG>(0, e.width - w));
      LONG top = std::clamp<LONG>(e.dragSel.top + pt.y - e.dragStart.y, 0, std::max<LONG>(0, e.height - h));
      e.sel = RECT{left, top, left + w, top + h};
      if (std::memcmp(&before, &e.sel, sizeof(RECT)) == 0) return;
      InvalidateRectOf(e, before);
      InvalidateRectOf(e, e.sel);
      // The target gets a copy, so it cannot change the selection through the pointer.
      RECT copy = e.sel;
      Notify(ep, kScriblaNotifySelection, &copy);
      break;
    }
    case Engine::Drag::Draw: {
      // The last pixel inside is one less than the exclusive edge: a selection from 10 to 110
      // allows x from 10 to 109.
      pt.x = std::clamp(pt.x, e.sel.left, e.sel.right - 1);
      pt.y = std::clamp(pt.y, e.sel.top, e.sel.bottom - 1);
      if (e.current.kind == kScriblaToolPen) {
        e.current.points.push_back(pt);
      } else {
        e.current.points.back() = pt;
      }
      InvalidateRect(e.hwnd, &e.sel, FALSE);
      break;
    }
    case Engine::Drag::None:
      break;
  }
}

// Handles the release point like a last mouse move, then ends the drag. A selection drag reports
// the final rectangle and then asks for the tool to be applied again.
void OnButtonUp(const std::shared_ptr<Engine>& ep, POINT pt) {
  Engine& e = *ep;
  if (e.drag == Engine::Drag::None) return;
  UpdateDrag(ep, pt);
  if (!e.alive) return;
  const Engine::Drag drag = e.drag;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then finds
  // no drag to cancel.
  e.drag = Engine::Drag::None;
  ReleaseCapture();
  if (drag == Engine::Drag::Draw) {
    const POINT a = e.current.points.front(), b = e.current.points.back();
    // A rectangle, ellipse or arrow whose ends coincide was only a click and is dropped. A pen
    // click is kept as a dot: its two starting points and the one UpdateDrag added make three.
    if (a.x != b.x || a.y != b.y || e.current.points.size() > 2) {
      e.shapes.push_back(std::move(e.current));
      e.redo.clear();
    }
    e.current = Shape{};
    InvalidateRect(e.hwnd, &e.sel, FALSE);
    return;
  }
  if (drag == Engine::Drag::Move && std::memcmp(&e.sel, &e.dragSel, sizeof(RECT)) == 0) return;  // a click
  if (drag == Engine::Drag::Select && IsEmpty(e.sel)) e.sel = RECT{0, 0, 0, 0};
  RECT copy = e.sel;
  if (!Notify(ep, kScriblaNotifySelection, &copy)) return;
  if (drag == Engine::Drag::Select) Notify(ep, kScriblaNotifyReapplyTool, nullptr);
}

// The high bit of GetKeyState says that Ctrl is held. While text is being typed Ctrl+C is ignored,
// but Escape still cancels.
void OnKeyDown(const std::shared_ptr<Engine>& ep, WPARAM vk) {
  Engine& e = *ep;
  if (vk == VK_ESCAPE) {
    Notify(ep, kScriblaNotifyCancel, nullptr);
  } else if (vk == 'C' && (GetKeyState(VK_CONTROL) & 0x8000) && !e.textOpen) {
    Notify(ep, kScriblaNotifyCopy, nullptr);
  }
}

void OnChar(Engine& e, WCHAR ch) {
  if (!e.textOpen) return;
  // The old frame is kept because a backspace can shrink the text, and the part it no longer
  // covers must be repainted as well.
  const RECT before = TextBoxFrame(e);
  if (ch == L'\b') {
    if (!e.textBox.text.empty()) e.textBox.text.pop_back();
  } else if (ch == L'\r' || ch == L'\n') {
    e.textBox.text += L'\n';
  } else if (ch >= 0x20) {
    e.textBox.text += ch;
  } else {
    // Other control characters, such as those Escape and Ctrl+C produce, do not end up in the
    // text.
    return;
  }
  InvalidateRectOf(e, before);
  InvalidateRectOf(e, TextBoxFrame(e));
}

LRESULT CALLBACK EngineProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // This reference keeps the engine in memory even if a notification destroys the window and
  // WM_NCDESTROY removes the registry entry. Messages sent during creation find no entry yet and
  // get default handling.
  std::shared_ptr<Engine> e = Find(hwnd);
  if (!e) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      Paint(*e);
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole invalid area itself; erasing first would only flicker.
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT pt = PointOf(lParam);
      // Presses on the area the host has set aside for its toolbar are swallowed, so they neither
      // draw nor start a new selection.
      if (Contains(e->toolbar, pt)) return 0;
      if (msg == WM_LBUTTONDBLCLK && !IsEmpty(e->sel) && Contains(e->sel, pt) && e->tool != kScriblaToolText) {
        Notify(e, kScriblaNotifyFinish, nullptr);
        return 0;
      }
      OnButtonDown(e, pt);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->drag != Engine::Drag::None) UpdateDrag(e, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(e, PointOf(lParam));
      return 0;
    case WM_RBUTTONUP: {
      POINT pt = PointOf(lParam);
      if (Contains(e->toolbar, pt)) return 0;
      Notify(e, IsEmpty(e->sel) ? kScriblaNotifyMenuEmpty : kScriblaNotifyMenu, &pt);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse, so no button release will arrive and the drag ends here.
      // The shape in progress is not added to the list.
      if (e->drag != Engine::Drag::None && reinterpret_cast<HWND>(lParam) != hwnd) e->drag = Engine::Drag::None;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(e, wParam);
      return 0;
    case WM_CHAR:
      OnChar(*e, static_cast<WCHAR>(wParam));
      return 0;
    case WM_NCDESTROY:
      // The order matters for callers further up the stack: they still hold the engine and learn
      // from alive that the window is gone. With the target cleared, nothing more is reported.
      e->alive = false;
      e->target = nullptr;
      Engines().erase(hwnd);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

std::wstring Hex(uint32_t v) {
  wchar_t buf[16];
  swprintf(buf, 16, L"%08X", v);
  return buf;
}

// Pointers are logged as "p" or "0" because addresses differ from run to run. For kScriblaSetup1
// the argument must point to five 32-bit integers, which are read even if the window turns out to
// be unknown; 1 to 5 give "{1,2,3,4,5}".
std::wstring DescribeCommand(INT_PTR command, INT_PTR arg) {
  switch (command) {
    case kScriblaSetImage:
    case kScriblaSave:
    case kScriblaTextFace:
      return arg ? L"p" : L"0";
    case kScriblaSetup1: {
      if (!arg) return L"0";
      const auto* v = reinterpret_cast<const int32_t*>(arg);
      std::wstring s = L"{";
      for (int i = 0; i < 5; ++i) s += (i ? L"," : L"") + std::to_wstring(v[i]);
      return s + L"}";
    }
    case kScriblaColor:
      return Hex(static_cast<uint32_t>(arg));
    default:
      return std::to_wstring(arg);
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HWND ScriblaEmbed(HWND host, const RECT* rect, INT_PTR primaryOnly) {
  if (!host || !rect || !IsWindow(host)) return nullptr;
  WNDCLASSW wc{};
  // Without this style Windows sends no WM_LBUTTONDBLCLK, and the double click that finishes would
  // not be seen.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = EngineProc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // already there after the first embedding
  auto e = std::make_shared<Engine>();
  e->primaryOnly = primaryOnly != 0;
  HWND hwnd = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect->left, rect->top,
                              rect->right - rect->left, rect->bottom - rect->top, host, nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  e->hwnd = hwnd;
  // Until a picture is loaded, the window's size limits the selection; LoadPicture replaces it
  // with the picture's size.
  e->width = rect->right - rect->left;
  e->height = rect->bottom - rect->top;
  Engines()[hwnd] = e;
  return hwnd;
}

// Cuts the tie to the target before it goes away. The window and its shapes remain, and a new
// target can be set through ScriblaExtern.
__attribute__((visibility("default"))) void ScriblaDetach(HWND engine) {
  std::shared_ptr<Engine> e = Find(engine);
  if (!e) return;
  e->target = nullptr;
  e->drag = Engine::Drag::None;
  if (GetCapture() == engine) ReleaseCapture();
}

// Returns 1 when the command was accepted and 0 for an unknown window, an unknown command or a
// refused argument. Calls are journalled before these checks, so refused ones appear too.
__attribute__((visibility("default"))) INT_PTR ScriblaCommand(HWND engine, INT_PTR command, INT_PTR arg) {
  Record(L'C', command, DescribeCommand(command, arg));
  std::shared_ptr<Engine> e = Find(engine);
  if (!e) return 0;
  switch (command) {
    case kScriblaToolNone:
    case kScriblaToolPen:
    case kScriblaToolRectangle:
    case kScriblaToolEllipse:
    case kScriblaToolArrow:
    case kScriblaToolText:
      SetTool(*e, static_cast<int>(command));
      return 1;
    case kScriblaToolChanging:
      if (arg == 1) CommitText(*e);
      return 1;
    case kScriblaUndo:
      // Text still being typed becomes the last shape and is then the one undone, so redo can
      // bring it back.
      CommitText(*e);
      if (e->shapes.empty()) return 0;
      e->redo.push_back(std::move(e->shapes.back()));
      e->shapes.pop_back();
      InvalidateRect(e->hwnd, nullptr, FALSE);
      return 1;
    case kScriblaRedo:
      if (e->redo.empty()) return 0;
      e->shapes.push_back(std::move(e->redo.back()));
      e->redo.pop_back();
      InvalidateRect(e->hwnd, nullptr, FALSE);
      return 1;
    case kScriblaLineWidth:
    case kScriblaLineWidth2:
      if (arg <= 0 || arg > 64) return 0;
      e->lineWidth = static_cast<int>(arg);
      return 1;
    case kScriblaColor:
      e->color = static_cast<uint32_t>(arg);  // a text box takes it when it opens
      return 1;
    case kScriblaTextHeight:
      if (arg <= 0 || arg > 1000) return 0;
      e->style.height = static_cast<int>(arg);
      return 1;
    case kScriblaTextFace: {
      const auto* face = reinterpret_cast<const wchar_t*>(arg);
      if (!face || !*face) return 0;
      // At most 31 characters are taken, and wcsnlen does not read beyond them when the name is
      // longer.
      e->style.face.assign(face, wcsnlen(face, 31));
      return 1;
    }
    case kScriblaTextBold:
      e->style.bold = arg != 0;
      return 1;
    case kScriblaTextItalic:
      e->style.italic = arg != 0;
      return 1;
    case kScriblaTextUnderline:
      e->style.underline = arg != 0;
      return 1;
    case kScriblaSetImage:
      return LoadPicture(*e, reinterpret_cast<Gdiplus::Bitmap*>(arg)) ? 1 : 0;
    case kScriblaSetup1:
    case kScriblaSetup2:
      return 1;
    case kScriblaSave:
      return Save(*e, reinterpret_cast<const ScriblaSaveInfo*>(arg)) ? 1 : 0;
    default:
      return 0;
  }
}

__attribute__((visibility("default"))) INT_PTR ScriblaExtern(HWND engine, INT_PTR code, INT_PTR arg) {
  Record(L'E', code, code == kScriblaExternTarget || code == kScriblaExternModule || code == kScriblaExternToolbarRect
                         ? std::wstring(arg ? L"p" : L"0")
                         : std::to_wstring(arg));
  std::shared_ptr<Engine> e = Find(engine);
  if (!e) return 0;
  switch (code) {
    case kScriblaExternTarget:
      // The pointer is stored without ownership, so the target must stay valid until it is
      // replaced or ScriblaDetach clears it.
      e->target = reinterpret_cast<CBaseNotifyTarget*>(arg);
      return 1;
    case kScriblaExternModule:
      return 1;
    case kScriblaExternToolbarRect:
      if (!arg) return 0;
      e->toolbar = *reinterpret_cast<const RECT*>(arg);
      return 1;
    default:
      return 0;
  }
}

// Copies what fits, including a terminating zero, and returns the full length. Passing null first
// and then a buffer of that length plus one reads everything. With size 4, "C7:2 E3:p" gives "C7:"
// and returns 9; clearing then discards the uncopied rest as well.
__attribute__((visibility("default"))) INT_PTR ScriblaReadJournal(wchar_t* out, INT_PTR size, INT_PTR clear) {
  const std::wstring& j = Journal();
  if (out && size > 0) {
    const size_t n = std::min<size_t>(j.size(), static_cast<size_t>(size) - 1);
    std::wmemcpy(out, j.data(), n);
    out[n] = 0;
  }
  // Taken before the clear, because j refers to the very string that is emptied.
  const INT_PTR length = static_cast<INT_PTR>(j.size());
  if (clear) Journal().clear();
  return length;
}

}  // extern "C"
