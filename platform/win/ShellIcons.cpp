/*
 * Draws file and folder icons with cairo, keeps them as handle objects, and paints them into
 * device contexts. SHGetFileInfoW decides between folder and page, takes the extension, and has
 * MakeIcon render a new surface for each call. IndexOf separately gives equal pictures equal
 * numbers. The icon object owns its surface, so a handle stays drawable by DrawIconEx until
 * DestroyIcon erases it.
 */
#include "win/ShellIcons.h"

#include <cairo.h>

#include <cmath>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>

#include "win/Files.h"
#include "win/GdiInternal.h"

using namespace qz::gdi::detail;

namespace qz::gdi::detail {
IconObj::~IconObj() {
  // Icons erased from the handle table give back their pixels here.
  if (surface) cairo_surface_destroy(surface);
}
}  // namespace qz::gdi::detail

namespace {

IconObj* IconOf(HICON h) { return As<IconObj>(h, kObjIcon); }

struct Rgb {
  double r, g, b;
};

Rgb FromHex(uint32_t v) { return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }

// Lower-case extension after the last '.' of the last path component; "" when none.
std::wstring ExtensionOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  const size_t start = slash == std::wstring::npos ? 0 : slash + 1;
  const size_t dot = path.rfind(L'.');
  // A dot before `start` belongs to a directory, so "a.b/readme" has no extension, and neither
  // does "name." with nothing after the dot.
  if (dot == std::wstring::npos || dot < start || dot + 1 >= path.size()) return L"";
  std::wstring ext = path.substr(dot + 1);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  return ext;
}

uint32_t ColourOf(const std::wstring& ext) {
  static const std::map<std::wstring, uint32_t> known = {
      {L"doc", 0x2B579A}, {L"docx", 0x2B579A}, {L"xls", 0x217346}, {L"xlsx", 0x217346}, {L"ppt", 0xD24726},
      {L"pptx", 0xD24726}, {L"pdf", 0xD93025}, {L"txt", 0x7A7A7A}, {L"jpg", 0x8E44AD}, {L"jpeg", 0x8E44AD},
      {L"png", 0x8E44AD}, {L"gif", 0x8E44AD}, {L"bmp", 0x8E44AD}, {L"zip", 0xE0A000}, {L"rar", 0xE0A000},
      {L"7z", 0xE0A000}, {L"exe", 0x4A5A6A}, {L"msi", 0x4A5A6A}, {L"mp3", 0xD6336C}, {L"wav", 0xD6336C},
      {L"mp4", 0x0F8B8D}, {L"avi", 0x0F8B8D}, {L"", 0x9AA0A6}};
  if (auto it = known.find(ext); it != known.end()) return it->second;
  uint32_t h = 2166136261u;  // FNV-1a: a stable colour per unknown extension
  for (wchar_t c : ext) h = (h ^ static_cast<uint32_t>(c)) * 16777619u;
  // Turns the hash into a hue from 0 up to 6 at fixed saturation and brightness, so unknown types
  // differ in hue only. For h % 360 = 90 the hue is 1.5 and x is 0.5; case 1 gives r = 0.206, g =
  // 0.4125, b = 0, and adding m = 0.3375 yields 139, 191, 86, or 0x8BBF56.
  const double hue = (h % 360) / 60.0;
  const double x = 1 - std::fabs(std::fmod(hue, 2.0) - 1);
  const double s = 0.55, v = 0.75, c = v * s, m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c; g = x * c; break;
    case 1: r = x * c; g = c; break;
    case 2: g = c; b = x * c; break;
    case 3: g = x * c; b = c; break;
    case 4: r = x * c; b = c; break;
    default: r = c; b = x * c; break;
  }
  auto byte = [m](double ch) { return static_cast<uint32_t>(std::lround((ch + m) * 255)); };
  return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

void SetRgb(cairo_t* cr, Rgb c, double scale = 1.0) {
  cairo_set_source_rgb(cr, c.r * scale, c.g * scale, c.b * scale);
}

// A folder: tab and body in amber, drawn on a 16-unit grid.
void PaintFolder(cairo_t* cr) {
  const Rgb amber = FromHex(0xF2B62E);
  cairo_move_to(cr, 1, 3);
  cairo_line_to(cr, 6, 3);
  cairo_line_to(cr, 7.5, 4.5);
  cairo_line_to(cr, 15, 4.5);
  cairo_line_to(cr, 15, 14);
  cairo_line_to(cr, 1, 14);
  cairo_close_path(cr);
  SetRgb(cr, amber);
  // Keeps the path, so the stroke below outlines the same shape in a darker amber.
  cairo_fill_preserve(cr);
  SetRgb(cr, amber, 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1.5, 6.5, 13, 7);
  SetRgb(cr, FromHex(0xFFD45C));
  cairo_fill(cr);
}

// A page with a folded corner and a band in the extension's colour.
void PaintPage(cairo_t* cr, Rgb band) {
  cairo_move_to(cr, 3, 1);
  cairo_line_to(cr, 10, 1);
  cairo_line_to(cr, 13.5, 4.5);
  cairo_line_to(cr, 13.5, 15);
  cairo_line_to(cr, 3, 15);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.45, 0.47, 0.5);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, 10, 1);
  cairo_line_to(cr, 10, 4.5);
  cairo_line_to(cr, 13.5, 4.5);
  cairo_stroke(cr);
  // The band starts at 1.5, left of the page edge at 3, so it sticks out like a label.
  cairo_rectangle(cr, 1.5, 8, 10, 5);
  SetRgb(cr, band);
  cairo_fill(cr);
  cairo_rectangle(cr, 4.5, 5.5, 4, 1);
  cairo_set_source_rgb(cr, 0.7, 0.72, 0.75);
  cairo_fill(cr);
}

int IndexOf(bool folder, const std::wstring& ext) {
  if (folder) return 0;
  static std::mutex lock;
  static std::map<std::wstring, int> indices;
  std::lock_guard<std::mutex> guard(lock);
  // Extensions are numbered from 1 in the order first asked for, 0 being the folder. If "pdf"
  // comes first it gets 1, "txt" then gets 2, and a later "pdf" finds its entry and keeps 1. The
  // numbers therefore hold only within one run of the process.
  auto [it, added] = indices.emplace(ext, static_cast<int>(indices.size()) + 1);
  return it->second;
}

HICON MakeIcon(bool folder, const std::wstring& ext, int size) {
  auto icon = std::make_unique<IconObj>();
  icon->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  icon->width = icon->height = size;
  cairo_t* cr = cairo_create(icon->surface);
  // Lets both painters work on the 16-unit grid at any size: at 32 pixels each unit covers 2.
  cairo_scale(cr, size / 16.0, size / 16.0);
  if (folder) {
    PaintFolder(cr);
  } else {
    PaintPage(cr, FromHex(ColourOf(ext)));
  }
  cairo_destroy(cr);
  cairo_surface_flush(icon->surface);
  return static_cast<HICON>(Insert(std::move(icon)));
}

}  // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags) {
  if (!path || !info || infoSize < sizeof(SHFILEINFOW)) return 0;
  // Cleared before the flags are looked at, so the later returns of 0 leave a null icon and empty
  // strings.
  info->hIcon = nullptr;
  info->iIcon = 0;
  info->dwAttributes = 0;
  info->szDisplayName[0] = 0;
  info->szTypeName[0] = 0;
  if (!(flags & SHGFI_ICON)) return 0;
  if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
    // Replaces the caller's `attributes` with those of the real path.
    attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  }
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::wstring ext = folder ? L"" : ExtensionOf(path);
  info->hIcon = MakeIcon(folder, ext, (flags & SHGFI_SMALLICON) ? 16 : 32);
  if (!info->hIcon) return 0;
  info->iIcon = IndexOf(folder, ext);
  return 1;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hicon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  DcObj* dc = Dc(hdc);
  IconObj* icon = IconOf(hicon);
  if (!dc || !icon || !(flags & DI_IMAGE)) return FALSE;
  // Each axis falls back on its own, whether or not DI_DEFAULTSIZE is set: cx 0 with cy 32 keeps
  // the icon's width and stretches only the height.
  if (cx == 0) cx = icon->width;
  if (cy == 0) cy = icon->height;
  if (cx < 0 || cy < 0) return FALSE;
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return TRUE;  // nothing visible to draw into
  // Moved first, then scaled, so x and y are not multiplied by the stretch factor.
  cairo_translate(cr, x, y);
  cairo_scale(cr, static_cast<double>(cx) / icon->width, static_cast<double>(cy) / icon->height);
  // Set after the transform, because cairo ties a source to the coordinates in force when it is
  // set; the picture then scales along with the rectangle.
  cairo_set_source_surface(cr, icon->surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, icon->width, icon->height);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(dc->surface);
  return TRUE;
}

BOOL DestroyIcon(HICON hicon) {
  // Only a handle that resolves to an icon gets as far as Erase.
  if (!IconOf(hicon)) return FALSE;
  Erase(hicon);
  return TRUE;
}

namespace qz::win {
BOOL GetIconSize(HICON hicon, SIZE* size) {
  IconObj* icon = IconOf(hicon);
  if (!icon || !size) return FALSE;
  size->cx = icon->width;
  size->cy = icon->height;
  return TRUE;
}
}  // namespace qz::win
