// Small vector shapes the theme's images are drawn from: one flat style,
// one palette, so every picture of the theme looks of a piece.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace qz::theme {

// The palette (0xRRGGBB).
namespace colour {
inline constexpr uint32_t kAccent = 0x2F7CF6;
inline constexpr uint32_t kAccentDark = 0x1F5FC8;
inline constexpr uint32_t kSelected = 0xCCE8FF;
inline constexpr uint32_t kHover = 0xE5F3FF;
inline constexpr uint32_t kPressed = 0xB8DCFA;
inline constexpr uint32_t kPinnedHover = 0xFFF4DE;
inline constexpr uint32_t kUnread = 0xFFF1C6;
inline constexpr uint32_t kBorder = 0xC3CDD9;
inline constexpr uint32_t kFrame = 0xD5DCE5;
inline constexpr uint32_t kInk = 0x4A5361;
inline constexpr uint32_t kInkLight = 0x8A93A0;
inline constexpr uint32_t kFaint = 0xF4F6F9;
inline constexpr uint32_t kOnline = 0x2EB872;
inline constexpr uint32_t kBusy = 0xE5484D;
inline constexpr uint32_t kAway = 0xF5A524;
inline constexpr uint32_t kOffline = 0xA0A7B1;
inline constexpr uint32_t kGold = 0xF2B01E;
inline constexpr uint32_t kWhite = 0xFFFFFF;
}  // namespace colour

// Sets the source colour, with an opacity.
void Rgb(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
// Adds a rounded rectangle path.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds a circle path.
void Circle(cairo_t* cr, double cx, double cy, double r);
// Fills a rounded rectangle in one colour.
void FillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t rgb, double alpha = 1.0);
// Strokes a rounded rectangle with a line of width `lw` inside the box.
void StrokeRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, double lw, uint32_t rgb,
                     double alpha = 1.0);
// Fills a disc.
void Disc(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha = 1.0);
// Strokes a circle.
void Ring(cairo_t* cr, double cx, double cy, double r, double lw, uint32_t rgb, double alpha = 1.0);
// A line with round caps.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double lw, uint32_t rgb, double alpha = 1.0);

enum class Dir { Right, Down, Up, Left };
// An open chevron pointing `dir`, centred on (cx, cy), `s` across.
void Chevron(cairo_t* cr, double cx, double cy, double s, Dir dir, double lw, uint32_t rgb);
// A filled triangle pointing `dir`.
void Triangle(cairo_t* cr, double cx, double cy, double s, Dir dir, uint32_t rgb);
// A tick mark in the box.
void Tick(cairo_t* cr, double x, double y, double w, double h, double lw, uint32_t rgb);
// An "x" of two strokes in the box.
void Cross(cairo_t* cr, double x, double y, double w, double h, double lw, uint32_t rgb);
// A plus of two strokes in the box.
void Plus(cairo_t* cr, double x, double y, double w, double h, double lw, uint32_t rgb);
// A five-pointed star; filled or outlined.
void Star(cairo_t* cr, double cx, double cy, double r, bool filled, double lw, uint32_t rgb);
// A head-and-shoulders silhouette filling the box, in one colour.
void Silhouette(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb, double alpha = 1.0);
// A closed (or open) folder in the box.
void Folder(cairo_t* cr, double x, double y, double w, double h, bool open, uint32_t rgb);
// A telephone handset in the box; `down` lays it on its side (hung up).
void Handset(cairo_t* cr, double x, double y, double w, double h, bool down, uint32_t rgb);

// A straight vertical gradient fill of the current path.
void FillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom);

}  // namespace qz::theme
