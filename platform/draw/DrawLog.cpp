/*
 * Keeps one process-wide list of drawing records, appended only while the switch is on, and
 * separately tags cairo surfaces with the path their pixels came from. Start empties the list
 * before recording; Stop leaves it readable. The tags do not depend on the switch, so an image
 * loaded before Start can still be identified afterwards.
 */
#include "draw/DrawLog.h"

#include <utility>

#include "draw/XImage.h"

namespace qz::draw {

namespace {
std::vector<DrawLogEntry>& Journal() {
  static std::vector<DrawLogEntry> entries;
  return entries;
}
}  // namespace

bool DrawLog::s_on = false;

void DrawLog::Start() {
  Journal().clear();
  s_on = true;
}

void DrawLog::Stop() { s_on = false; }

void DrawLog::Clear() { Journal().clear(); }

// Refers to the live journal, so a later Add can invalidate iterators and element references taken
// from it.
const std::vector<DrawLogEntry>& DrawLog::Entries() { return Journal(); }

std::vector<DrawLogEntry> DrawLog::Entries(DrawOp op) {
  std::vector<DrawLogEntry> out;
  for (const DrawLogEntry& e : Journal())
    if (e.op == op) out.push_back(e);
  return out;
}

void DrawLog::Add(DrawLogEntry entry) {
  if (s_on) Journal().push_back(std::move(entry));
}

namespace {
cairo_user_data_key_t g_loadPathKey;
}  // namespace

void DrawLog::NoteImageLoad(const xImage& image, LPCWSTR path) {
  cairo_surface_t* surface = image.GetSurface();
  if (!surface || !path) return;
  auto* copy = new std::wstring(path);
  // Cairo matches user data by the key's address, not its contents. On success the surface owns
  // the copy and frees it through the callback; on failure the callback is not run, so the copy is
  // deleted here.
  if (cairo_surface_set_user_data(surface, &g_loadPathKey, copy,
                                  [](void* p) { delete static_cast<std::wstring*>(p); }) != CAIRO_STATUS_SUCCESS) {
    delete copy;
  }
}

std::wstring DrawLog::LoadPathOf(const xImage* image) {
  if (image && image->IsShared()) return image->SharedPath();
  cairo_surface_t* surface = image ? image->GetSurface() : nullptr;
  if (!surface) return std::wstring();
  const auto* path = static_cast<const std::wstring*>(cairo_surface_get_user_data(surface, &g_loadPathKey));
  return path ? *path : std::wstring();
}

const char* DrawOpName(DrawOp op) {
  switch (op) {
    case DrawOp::String: return "String";
    case DrawOp::Image: return "Image";
    case DrawOp::FillRect: return "FillRect";
    case DrawOp::FillEllipse: return "FillEllipse";
    case DrawOp::FillPolygon: return "FillPolygon";
    case DrawOp::Line: return "Line";
    case DrawOp::Rectangle: return "Rectangle";
    case DrawOp::Ellipse: return "Ellipse";
    case DrawOp::Rect3d: return "Rect3d";
    case DrawOp::MapToHDC: return "MapToHDC";
    case DrawOp::MapFromHDC: return "MapFromHDC";
  }
  return "?";
}

}  // namespace qz::draw
