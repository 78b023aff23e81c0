#include "draw/DrawLog.h"

#include <utility>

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
