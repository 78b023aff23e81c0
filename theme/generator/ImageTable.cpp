#include "ImageTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Shapes.h"

namespace qz::theme {

namespace {

namespace c = colour;

// One letter of a font button, centred, in the ink colour.
DrawCell FontLetter(const char* letter, bool bold, bool italic, bool underline, double size = 13) {
  return [=](cairo_t* cr, int, double w, double h) {
    cairo_select_font_face(cr, "DejaVu Sans", italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, letter, &ext);
    const double x = (w - ext.width) / 2 - ext.x_bearing;
    const double y = (h - ext.height) / 2 - ext.y_bearing - (underline ? 1 : 0);
    Rgb(cr, c::kInk);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, letter);
    if (underline) {
      cairo_rectangle(cr, 3, h - 2, w - 6, 1.2);
      cairo_fill(cr);
    }
  };
}
constexpr double kPi = std::numbers::pi;

ImageSpec One(std::string path, int w, int h, DrawCell draw) {
  return ImageSpec{std::move(path), w, h, 1, Strip::None, std::move(draw)};
}
// A row of `n` cells, each `cw` x `ch`.
ImageSpec Across(std::string path, int cw, int ch, int n, DrawCell draw) {
  return ImageSpec{std::move(path), cw * n, ch, n, Strip::Horizontal, std::move(draw)};
}
// A column of `n` cells, each `cw` x `ch`.
ImageSpec Down(std::string path, int cw, int ch, int n, DrawCell draw) {
  return ImageSpec{std::move(path), cw, ch * n, n, Strip::Vertical, std::move(draw)};
}
// An animation of `n` frames.
ImageSpec Animated(std::string path, int w, int h, int n, DrawCell draw) {
  return ImageSpec{std::move(path), w, h, n, Strip::None, std::move(draw)};
}

// ---- recipes -------------------------------------------------------------

DrawCell Flat(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double, double) {
    Rgb(cr, rgb);
    cairo_paint(cr);
  };
}

enum class Side { Left, Mid, Right };
// One slice of a rounded band drawn in three pieces (left cap, stretched
// middle, right cap).
DrawCell Slice(uint32_t rgb, Side side) {
  return [rgb, side](cairo_t* cr, int, double w, double h) {
    const double r = 4;
    switch (side) {
      case Side::Left: RoundRect(cr, 0, 0, w + 2 * r, h, r); break;
      case Side::Right: RoundRect(cr, -2 * r, 0, w + 2 * r, h, r); break;
      case Side::Mid: cairo_rectangle(cr, 0, 0, w, h); break;
    }
    Rgb(cr, rgb);
    cairo_fill(cr);
  };
}

// A round portrait frame: a soft ring on the edge, open inside.
DrawCell PortraitFrame() {
  return [](cairo_t* cr, int, double w, double h) {
    const double r = std::min(w, h) / 2;
    Ring(cr, w / 2, h / 2, r - 0.5, 1.0, c::kFrame);
    Ring(cr, w / 2, h / 2, r - 1.5, 1.0, c::kWhite, 0.6);
  };
}

// A rounded square frame for portraits drawn square.
DrawCell SquareFrame() {
  return [](cairo_t* cr, int, double w, double h) { StrokeRoundRect(cr, 0, 0, w, h, 4, 1, c::kFrame); };
}

// A default portrait: a silhouette on a soft colour; `people` heads (0:
// the colour alone).
DrawCell Portrait(uint32_t bg, int people = 1) {
  return [bg, people](cairo_t* cr, int, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, bg, bg);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.06);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    if (people == 0) return;
    if (people == 1) {
      Silhouette(cr, w * 0.1, h * 0.12, w * 0.8, h * 0.88, c::kWhite, 0.92);
    } else {
      Silhouette(cr, w * 0.30, h * 0.10, w * 0.62, h * 0.80, c::kWhite, 0.6);
      Silhouette(cr, w * 0.04, h * 0.24, w * 0.66, h * 0.76, c::kWhite, 0.95);
    }
  };
}

enum class Status { Online, Busy, Away, Offline, Invisible, Mobile };
// A status disc; `badge` adds a white rim so it stands off a portrait.
DrawCell StatusDisc(Status s, bool badge) {
  return [s, badge](cairo_t* cr, int, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - (badge ? 1.0 : 0.5);
    if (badge) Disc(cr, cx, cy, r + 1, c::kWhite);
    switch (s) {
      case Status::Online: Disc(cr, cx, cy, r, c::kOnline); break;
      case Status::Busy:
        Disc(cr, cx, cy, r, c::kBusy);
        Line(cr, cx - r * 0.5, cy, cx + r * 0.5, cy, std::max(1.2, r * 0.35), c::kWhite);
        break;
      case Status::Away:
        Disc(cr, cx, cy, r, c::kAway);
        cairo_move_to(cr, cx, cy - r * 0.55);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.45, cy + r * 0.3);
        Rgb(cr, c::kWhite);
        cairo_set_line_width(cr, std::max(1.0, r * 0.28));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
      case Status::Offline: Disc(cr, cx, cy, r, c::kOffline); break;
      case Status::Invisible:
        if (!badge) Disc(cr, cx, cy, r, c::kWhite);
        Ring(cr, cx, cy, r - 0.9, 1.6, c::kOffline);
        break;
      case Status::Mobile:
        Disc(cr, cx, cy, r, c::kOnline);
        StrokeRoundRect(cr, cx - r * 0.38, cy - r * 0.62, r * 0.76, r * 1.24, r * 0.15, std::max(0.9, r * 0.2),
                        c::kWhite);
        break;
    }
  };
}

// Check box strip: cell = look (0 normal, 1 hot, 2 pressed, 3 disabled) +
// 4 x state (0 clear, 1 checked, 2 mixed).
DrawCell CheckBox() {
  return [](cairo_t* cr, int cell, double w, double h) {
    const int look = cell % 4, state = cell / 4;
    const double s = std::min(w, h) - 3, x = (w - s) / 2, y = (h - s) / 2;
    const bool disabled = look == 3;
    if (state == 0) {
      const uint32_t fill = look == 1 ? c::kHover : look == 2 ? c::kPressed : disabled ? c::kFaint : c::kWhite;
      const uint32_t edge = look == 1 || look == 2 ? c::kAccent : disabled ? c::kFrame : c::kBorder;
      FillRoundRect(cr, x, y, s, s, 2.5, fill);
      StrokeRoundRect(cr, x, y, s, s, 2.5, 1, edge);
      return;
    }
    const uint32_t fill = disabled ? c::kBorder : look == 2 ? c::kAccentDark : look == 1 ? 0x4A8FF8 : c::kAccent;
    FillRoundRect(cr, x, y, s, s, 2.5, fill);
    if (state == 1) Tick(cr, x + 1, y + 1, s - 2, s - 2, 1.8, c::kWhite);
    else Line(cr, x + s * 0.27, y + s / 2, x + s * 0.73, y + s / 2, 1.8, c::kWhite);
  };
}

// Button strip: normal, hot, pressed, disabled.
DrawCell Button() {
  return [](cairo_t* cr, int cell, double w, double h) {
    static constexpr uint32_t kFill[] = {c::kWhite, c::kHover, c::kPressed, c::kFaint};
    static constexpr uint32_t kEdge[] = {c::kBorder, c::kAccent, c::kAccentDark, c::kFrame};
    FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, kFill[cell]);
    StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, 1, kEdge[cell]);
  };
}

// A frame-only button face (the caption is drawn before the face, so its
// middle stays see-through): normal, hot, pressed.
DrawCell OpenButton() {
  return [](cairo_t* cr, int cell, double w, double h) {
    static constexpr uint32_t kEdge[] = {c::kBorder, c::kAccent, c::kAccentDark};
    static constexpr double kTint[] = {0.0, 0.25, 0.45};
    if (cell > 0) FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, c::kAccent, kTint[cell] * 0.5);
    StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, 1, kEdge[cell]);
  };
}

// The hover and press backing of an icon cell: 0 none, 1 hot, 2 pressed.
void CellBacking(cairo_t* cr, int cell, double w, double h) {
  if (cell == 1) FillRoundRect(cr, 0, 0, w, h, 3, c::kHover);
  if (cell == 2) FillRoundRect(cr, 0, 0, w, h, 3, c::kPressed);
}

// Pin to top: an arrow up to a bar; accent when pinned.
DrawCell PinToTop(bool pinned) {
  return [pinned](cairo_t* cr, int cell, double w, double h) {
    CellBacking(cr, cell, w, h);
    const uint32_t ink = pinned ? c::kAccent : c::kInkLight;
    Line(cr, w * 0.22, h * 0.22, w * 0.78, h * 0.22, 1.6, ink);
    Line(cr, w / 2, h * 0.38, w / 2, h * 0.82, 1.6, ink);
    Chevron(cr, w / 2, h * 0.45, w * 0.5, Dir::Up, 1.6, ink);
  };
}

// A membership gem, coloured by level.
DrawCell LevelGem(int level) {
  return [level](cairo_t* cr, int, double w, double h) {
    static constexpr uint32_t kGem[] = {0x7FA7D9, c::kAccent, 0x8E5CE6, c::kGold};
    const uint32_t gem = kGem[level - 1];
    cairo_move_to(cr, w * 0.5, h * 0.88);
    cairo_line_to(cr, w * 0.06, h * 0.38);
    cairo_line_to(cr, w * 0.26, h * 0.14);
    cairo_line_to(cr, w * 0.74, h * 0.14);
    cairo_line_to(cr, w * 0.94, h * 0.38);
    cairo_close_path(cr);
    Rgb(cr, gem);
    cairo_fill(cr);
    // Facets.
    cairo_move_to(cr, w * 0.06, h * 0.38);
    cairo_line_to(cr, w * 0.94, h * 0.38);
    cairo_move_to(cr, w * 0.36, h * 0.14);
    cairo_line_to(cr, w * 0.30, h * 0.38);
    cairo_line_to(cr, w * 0.5, h * 0.88);
    cairo_line_to(cr, w * 0.70, h * 0.38);
    cairo_line_to(cr, w * 0.64, h * 0.14);
    Rgb(cr, c::kWhite, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // One pip per level under the gem's crown.
    for (int i = 0; i < level; ++i) {
      const double px = w / 2 + (i - (level - 1) / 2.0) * 2.6;
      Disc(cr, px, h * 0.26, 0.8, c::kWhite);
    }
  };
}

enum class Trade { Order, Paid, Send };
DrawCell TradeState(Trade t) {
  return [t](cairo_t* cr, int, double w, double h) {
    switch (t) {
      case Trade::Order:  // a slip with lines
        FillRoundRect(cr, w * 0.18, h * 0.08, w * 0.64, h * 0.84, 2, c::kAccent);
        for (int i = 0; i < 3; ++i) Line(cr, w * 0.32, h * (0.32 + 0.18 * i), w * 0.68, h * (0.32 + 0.18 * i), 1.2, c::kWhite);
        break;
      case Trade::Paid:  // a coin with a tick
        Disc(cr, w / 2, h / 2, w * 0.42, c::kGold);
        Tick(cr, w * 0.24, h * 0.24, w * 0.52, h * 0.52, 1.6, c::kWhite);
        break;
      case Trade::Send:  // a parcel with an arrow
        FillRoundRect(cr, w * 0.08, h * 0.26, w * 0.56, h * 0.56, 1.5, c::kOnline);
        Line(cr, w * 0.36, h * 0.26, w * 0.36, h * 0.82, 1, c::kWhite, 0.7);
        Line(cr, w * 0.64, h * 0.54, w * 0.92, h * 0.54, 1.5, c::kOnline);
        Chevron(cr, w * 0.86, h * 0.54, w * 0.3, Dir::Right, 1.5, c::kOnline);
        break;
    }
  };
}

// A close "x": grey, then red on hover, white on red when pressed.
DrawCell CloseCells() {
  return [](cairo_t* cr, int cell, double w, double h) {
    const double m = w * 0.3;
    if (cell == 1) Disc(cr, w / 2, h / 2, w / 2, c::kBusy, 0.15);
    if (cell == 2) Disc(cr, w / 2, h / 2, w / 2, c::kBusy);
    Cross(cr, m, m, w - 2 * m, h - 2 * m, 1.4, cell == 0 ? c::kInkLight : cell == 1 ? c::kBusy : c::kWhite);
  };
}

DrawCell StarCells(bool on) {
  return [on](cairo_t* cr, int cell, double w, double h) {
    CellBacking(cr, cell, w, h);
    Star(cr, w / 2, h / 2 + 0.5, std::min(w, h) * 0.42, on, 1.2, on ? c::kGold : c::kInkLight);
  };
}

// A small rounded badge with a white glyph.
DrawCell Badge(uint32_t rgb, int glyph) {
  return [rgb, glyph](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0, 0, w, h, 3, c::kWhite);
    FillRoundRect(cr, 1, 1, w - 2, h - 2, 2.5, rgb);
    if (glyph == 0) {  // crown
      cairo_move_to(cr, w * 0.2, h * 0.72);
      cairo_line_to(cr, w * 0.2, h * 0.32);
      cairo_line_to(cr, w * 0.38, h * 0.5);
      cairo_line_to(cr, w * 0.5, h * 0.26);
      cairo_line_to(cr, w * 0.62, h * 0.5);
      cairo_line_to(cr, w * 0.8, h * 0.32);
      cairo_line_to(cr, w * 0.8, h * 0.72);
      cairo_close_path(cr);
      Rgb(cr, c::kWhite);
      cairo_fill(cr);
    } else {  // a crowd: three heads, legible at badge size
      Disc(cr, w * 0.5, h * 0.34, w * 0.13, c::kWhite);
      Disc(cr, w * 0.3, h * 0.64, w * 0.13, c::kWhite);
      Disc(cr, w * 0.7, h * 0.64, w * 0.13, c::kWhite);
    }
  };
}

// A disc badge with a white rim and a white person (a team user).
DrawCell PersonBadge(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double w, double h) {
    Disc(cr, w / 2, h / 2, w / 2, c::kWhite);
    Disc(cr, w / 2, h / 2, w / 2 - 1, rgb);
    cairo_save(cr);
    Circle(cr, w / 2, h / 2, w / 2 - 1);
    cairo_clip(cr);
    Silhouette(cr, w * 0.2, h * 0.18, w * 0.6, h * 0.7, c::kWhite);
    cairo_restore(cr);
  };
}

// A plain disc badge with a white rim.
DrawCell DotBadge(uint32_t rgb, double rim = 1) {
  return [rgb, rim](cairo_t* cr, int, double w, double h) {
    const double r = std::min(w, h) / 2;
    if (rim > 0) Disc(cr, w / 2, h / 2, r, c::kWhite);
    Disc(cr, w / 2, h / 2, r - rim, rgb);
  };
}

// A pill for a count drawn on it in white.
DrawCell Pill(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double w, double h) { FillRoundRect(cr, 0, 0, w, h, h / 2, rgb); };
}

DrawCell HandsetIcon(uint32_t rgb, bool down) {
  return [rgb, down](cairo_t* cr, int, double w, double h) {
    const double s = std::min(w, h);
    Handset(cr, (w - s) / 2, (h - s) / 2, s, s, down, rgb);
  };
}

// A mobile phone outline with a screen.
DrawCell Phone(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 2, rgb);
    FillRoundRect(cr, 2, 2.5, w - 4, h - 6, 0.5, c::kWhite);
    Disc(cr, w / 2, h - 2, 0.8, c::kWhite);
  };
}

// Notify icons of a contact row, square: a phone upright in the middle, a
// video camera, a closed envelope.
DrawCell SquarePhone(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double w, double h) {
    const double pw = w * 0.56;
    const double x = (w - pw) / 2;
    FillRoundRect(cr, x, 0.5, pw, h - 1, 1.5, rgb);
    FillRoundRect(cr, x + 1.2, 2, pw - 2.4, h - 5.5, 0.5, c::kWhite);
    Disc(cr, w / 2, h - 1.9, 0.7, c::kWhite);
  };
}
DrawCell Camera(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0.5, h * 0.25, w * 0.64, h * 0.5, 1.5, rgb);
    cairo_move_to(cr, w * 0.66, h / 2);
    cairo_line_to(cr, w - 0.5, h * 0.26);
    cairo_line_to(cr, w - 0.5, h * 0.74);
    cairo_close_path(cr);
    Rgb(cr, rgb);
    cairo_fill(cr);
  };
}
DrawCell Envelope(uint32_t rgb) {
  return [rgb](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0.5, h * 0.18, w - 1, h * 0.64, 1.5, rgb);
    cairo_move_to(cr, 1.5, h * 0.24);
    cairo_line_to(cr, w / 2, h * 0.55);
    cairo_line_to(cr, w - 1.5, h * 0.24);
    cairo_set_line_width(cr, 1.2);
    Rgb(cr, c::kWhite);
    cairo_stroke(cr);
  };
}

enum class Device { Ios, Android, H5, Mac, Windows, Other };
// A device on a soft disc: the portrait of a far-call visitor.
DrawCell DevicePortrait(Device d) {
  return [d](cairo_t* cr, int, double w, double h) {
    static constexpr uint32_t kBg[] = {0x8FA8C8, 0x7CC49A, 0xF0A35E, 0x9C9FB8, 0x5FA8E8, 0xB0B7C3};
    Portrait(kBg[static_cast<int>(d)], 0)(cr, 0, w, h);
    const uint32_t ink = c::kWhite;
    switch (d) {
      case Device::Ios:
      case Device::Android: {
        StrokeRoundRect(cr, w * 0.34, h * 0.2, w * 0.32, h * 0.6, 3, 2, ink);
        if (d == Device::Ios) Line(cr, w * 0.46, h * 0.27, w * 0.54, h * 0.27, 1.5, ink);
        else Disc(cr, w / 2, h * 0.72, 1.3, ink);
        break;
      }
      case Device::H5:  // a globe
        Ring(cr, w / 2, h / 2, w * 0.26, 2, ink);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 0.45, 1);
        Circle(cr, 0, 0, w * 0.26);
        cairo_restore(cr);
        Rgb(cr, ink);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Line(cr, w * 0.26, h / 2, w * 0.74, h / 2, 1.5, ink);
        break;
      case Device::Mac:  // a laptop
        StrokeRoundRect(cr, w * 0.28, h * 0.28, w * 0.44, h * 0.32, 2, 2, ink);
        Line(cr, w * 0.2, h * 0.68, w * 0.8, h * 0.68, 2.5, ink);
        break;
      case Device::Windows:  // a monitor on a stand
        StrokeRoundRect(cr, w * 0.24, h * 0.26, w * 0.52, h * 0.36, 2, 2, ink);
        Line(cr, w / 2, h * 0.62, w / 2, h * 0.72, 2, ink);
        Line(cr, w * 0.38, h * 0.74, w * 0.62, h * 0.74, 2, ink);
        break;
      case Device::Other:  // a generic device: a rounded square and a dot
        StrokeRoundRect(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.4, 4, 2, ink);
        Disc(cr, w / 2, h / 2, 2, ink);
        break;
    }
  };
}

DrawCell FolderIcon(bool open, uint32_t rgb) {
  return [open, rgb](cairo_t* cr, int, double w, double h) { Folder(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, open, rgb); };
}

// A tile's hover picture.
DrawCell TileBacking() {
  return [](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 5, c::kHover);
    StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 5, 1, c::kSelected);
  };
}

// A circle with a glyph: 0 plus, 1 cross, 2 tick, 3 info.
DrawCell CircleGlyph(uint32_t rgb, int glyph, bool outline = false) {
  return [rgb, glyph, outline](cairo_t* cr, int, double w, double h) {
    const double r = std::min(w, h) / 2 - 0.5;
    const uint32_t ink = outline ? rgb : c::kWhite;
    if (outline) Ring(cr, w / 2, h / 2, r - 0.6, 1.2, rgb);
    else Disc(cr, w / 2, h / 2, r, rgb);
    const double m = r * 0.55;
    switch (glyph) {
      case 0: Plus(cr, w / 2 - m, h / 2 - m, 2 * m, 2 * m, 1.6, ink); break;
      case 1: Cross(cr, w / 2 - m * 0.8, h / 2 - m * 0.8, 1.6 * m, 1.6 * m, 1.6, ink); break;
      case 2: Tick(cr, w / 2 - m, h / 2 - m, 2 * m, 2 * m, 1.8, ink); break;
      case 3:
        Disc(cr, w / 2, h / 2 - m * 0.75, 1.1, ink);
        Line(cr, w / 2, h / 2 - m * 0.1, w / 2, h / 2 + m, 1.7, ink);
        break;
    }
  };
}

DrawCell Warning() {
  return [](cairo_t* cr, int, double w, double h) {
    cairo_move_to(cr, w / 2, h * 0.08);
    cairo_line_to(cr, w * 0.96, h * 0.9);
    cairo_line_to(cr, w * 0.04, h * 0.9);
    cairo_close_path(cr);
    Rgb(cr, c::kAway);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    Line(cr, w / 2, h * 0.36, w / 2, h * 0.6, 1.7, c::kWhite);
    Disc(cr, w / 2, h * 0.75, 1, c::kWhite);
  };
}

// Spinner frame: eight dots, the lit one walking round.
DrawCell Spinner() {
  return [](cairo_t* cr, int frame, double w, double h) {
    const double r = std::min(w, h) * 0.36;
    for (int i = 0; i < 8; ++i) {
      const double a = -kPi / 2 + i * kPi / 4;
      const int age = (frame - i + 8) % 8;  // 0: the head of the trail
      Disc(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), 1.6, c::kAccent, age < 4 ? 1.0 - age * 0.22 : 0.18);
    }
  };
}

// A speech bubble: the client's logo.
DrawCell Logo() {
  return [](cairo_t* cr, int, double w, double h) {
    RoundRect(cr, w * 0.06, h * 0.1, w * 0.88, h * 0.66, h * 0.22);
    cairo_move_to(cr, w * 0.3, h * 0.7);
    cairo_line_to(cr, w * 0.22, h * 0.94);
    cairo_line_to(cr, w * 0.5, h * 0.72);
    cairo_close_path(cr);
    Rgb(cr, c::kAccent);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) Disc(cr, w * (0.32 + 0.18 * i), h * 0.43, w * 0.06, c::kWhite);
  };
}

// "@" drawn from arcs.
DrawCell AtSign() {
  return [](cairo_t* cr, int cell, double w, double h) {
    CellBacking(cr, cell, w, h);
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.38;
    Rgb(cr, c::kAccent);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Circle(cr, cx, cy, r * 0.42);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, kPi * 0.25, kPi * 2.0);
    cairo_line_to(cr, cx + r, cy + r * 0.2);
    cairo_arc_negative(cr, cx + r * 0.7, cy + r * 0.2, r * 0.3, 0, kPi);
    cairo_line_to(cr, cx + r * 0.42, cy - r * 0.42);
    cairo_stroke(cr);
  };
}

// An arrow up or down in a strip: enabled, disabled.
DrawCell ArrowCells(Dir dir) {
  return [dir](cairo_t* cr, int cell, double w, double h) {
    Triangle(cr, w / 2, h / 2, std::min(w, h) * 0.95, dir, cell == 0 ? c::kInk : c::kBorder);
  };
}

// Cells: normal, hot, pressed backings of a small button.
DrawCell Backing3() {
  return [](cairo_t* cr, int cell, double w, double h) {
    static constexpr uint32_t kFill[] = {c::kFaint, c::kHover, c::kPressed};
    FillRoundRect(cr, 0, 0, w, h, 3, kFill[cell]);
    if (cell > 0) StrokeRoundRect(cr, 0, 0, w, h, 3, 1, c::kSelected);
  };
}

// A page of the what's-new carousel: a soft gradient with simple shapes.
DrawCell IntroPage(uint32_t top, uint32_t bottom, int motif) {
  return [top, bottom, motif](cairo_t* cr, int, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, top, bottom);
    // A card with a few lines of "text" and a picture of the motif.
    FillRoundRect(cr, w * 0.12, h * 0.2, w * 0.76, h * 0.6, 12, c::kWhite, 0.92);
    for (int i = 0; i < 3; ++i)
      FillRoundRect(cr, w * 0.46, h * (0.34 + 0.12 * i), w * (i == 2 ? 0.2 : 0.34), h * 0.05, 4, c::kFrame);
    const double cx = w * 0.3, cy = h * 0.5, s = h * 0.34;
    switch (motif) {
      case 0: cairo_save(cr); cairo_translate(cr, cx - s / 2, cy - s / 2); Logo()(cr, 0, s, s); cairo_restore(cr); break;
      case 1: cairo_save(cr); cairo_translate(cr, cx - s / 2, cy - s / 2); Portrait(0x7FB2F0, 2)(cr, 0, s, s); cairo_restore(cr); break;
      default: cairo_save(cr); cairo_translate(cr, cx - s / 2, cy - s / 2); Folder(cr, 0, 0, s, s, true, c::kAway); cairo_restore(cr); break;
    }
  };
}

// Four colour quarters in a rounded square: "more colours".
DrawCell ColourQuarters() {
  return [](cairo_t* cr, int, double w, double h) {
    static constexpr uint32_t kQ[] = {c::kBusy, c::kAway, c::kOnline, c::kAccent};
    cairo_save(cr);
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 2.5);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, (i % 2) * w / 2, (i / 2) * h / 2, w / 2, h / 2);
      Rgb(cr, kQ[i]);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    StrokeRoundRect(cr, 0, 0, w, h, 3, 1, c::kWhite, 0.8);
  };
}

// ---- the table -----------------------------------------------------------

std::vector<ImageSpec> BuildTable() {
  std::vector<ImageSpec> t;
  auto add = [&t](ImageSpec s) { t.push_back(std::move(s)); };

  // Row backgrounds. The rows stretch them across their width and draw them
  // at their own height: one height per row kind.
  add(One("contactlist\\new_main_contactlist_selected.png", 8, 35, Flat(c::kSelected)));
  add(One("contactlist\\new_main_contactlist_focus.png", 8, 35, Flat(c::kHover)));
  add(One("contactlist\\new_contactlist_selected.png", 8, 36, Flat(c::kSelected)));
  add(One("contactlist\\new_contactlist_focus.png", 8, 36, Flat(c::kHover)));
  add(One("contactlist\\new_contactlist_top_focus.png", 8, 36, Flat(c::kPinnedHover)));
  add(One("contactlist\\new_contactlist_tribe_focus.png", 8, 36, Flat(c::kHover)));
  add(One("contactlist\\small_contactlist_selected.png", 8, 26, Flat(c::kSelected)));
  add(One("contactlist\\small_contactlist_focus.png", 8, 26, Flat(c::kHover)));
  add(One("contactlist\\chatswitch_contactlist_selected_bkgnd.png", 8, 26, Flat(c::kSelected)));
  add(One("contactlist\\contactlist_small_bkgnd_left.png", 6, 26, Slice(c::kHover, Side::Left)));
  add(One("contactlist\\contactlist_small_bkgnd.png", 4, 26, Slice(c::kHover, Side::Mid)));
  add(One("contactlist\\contactlist_small_bkgnd_right.png", 6, 26, Slice(c::kHover, Side::Right)));
  add(One("contactlist\\contactlist_newmsg_small_bkgnd_left.png", 6, 26, Slice(c::kUnread, Side::Left)));
  add(One("contactlist\\contactlist_newmsg_small_bkgnd.png", 4, 26, Slice(c::kUnread, Side::Mid)));
  add(One("contactlist\\contactlist_newmsg_small_bkgnd_right.png", 6, 26, Slice(c::kUnread, Side::Right)));
  // Unread slices by highlight colour name ("yellow" is the rows' default).
  add(One("contactlist\\contactlist_newmsg_small_bkgnd\\yellow_left.png", 6, 26, Slice(c::kUnread, Side::Left)));
  add(One("contactlist\\contactlist_newmsg_small_bkgnd\\yellow_mid.png", 4, 26, Slice(c::kUnread, Side::Mid)));
  add(One("contactlist\\contactlist_newmsg_small_bkgnd\\yellow_right.png", 6, 26, Slice(c::kUnread, Side::Right)));
  add(One("contactlist\\contactlist_tribe_bkgnd.png", 8, 8, Flat(0xFAFBFD)));
  add(One("contactlist\\newlylist_group_bk.png", 8, 23, Flat(0xEEF6FF)));
  // Behind a hovered 12 px status icon, drawn 2 px left and 1 px above it.
  add(One("contactlist\\nodifybk.png", 16, 14, [](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0, 0, w, h, 3, c::kPressed);
  }));
  // Row and group-header state backgrounds named by the contact-list
  // configuration (main slice; no caps).
  add(One("contactlistview\\item_hot.png", 8, 23, Flat(c::kHover)));
  add(One("contactlistview\\item_selected.png", 8, 23, Flat(c::kSelected)));
  // Stretched across the row: only horizontal lines keep their width.
  add(One("contactlistview\\item_drophilited.png", 8, 23, [](cairo_t* cr, int, double w, double h) {
    Rgb(cr, c::kSelected);
    cairo_paint(cr);
    Rgb(cr, c::kAccent);
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_fill(cr);
  }));

  // Expand marks: the configured group marks and the tree marks.
  add(One("contactlistview\\group_collapsed.png", 12, 12, [](cairo_t* cr, int, double w, double h) {
    Chevron(cr, w / 2, h / 2, w * 0.6, Dir::Right, 1.6, c::kInk);
  }));
  add(One("contactlistview\\group_expanded.png", 12, 12, [](cairo_t* cr, int, double w, double h) {
    Chevron(cr, w / 2, h / 2, w * 0.6, Dir::Down, 1.6, c::kInk);
  }));
  add(One("TreeExpand.png", 10, 10, [](cairo_t* cr, int, double w, double h) {
    Chevron(cr, w / 2, h / 2, w * 0.6, Dir::Right, 1.4, c::kInkLight);
  }));
  add(One("TreeCollapse.png", 10, 10, [](cairo_t* cr, int, double w, double h) {
    Chevron(cr, w / 2, h / 2, w * 0.6, Dir::Down, 1.4, c::kInkLight);
  }));

  // Check boxes and buttons for the lists and the skins.
  add(Across("common\\checkbox.png", 14, 14, 12, CheckBox()));
  add(Across("common\\button.png", 60, 24, 4, Button()));

  // Portrait frames, by the size the rows draw them at.
  add(One("common\\common_portrait_frame.png", 30, 30, PortraitFrame()));
  add(One("common\\common_portrait_frame_20.png", 20, 20, PortraitFrame()));
  add(One("common\\common_portrait_frame_small.png", 20, 20, SquareFrame()));
  // Site badges on search portraits.
  add(One("common\\common_portrait_from_harbo.png", 10, 10, DotBadge(0xF28C28)));
  add(One("common\\common_portrait_from_plimsa.png", 10, 10, DotBadge(0x17A2B8)));

  // Default portraits the host hands to rows: 40 px for the rows that scale
  // them into a circle, 16 px for the one-line rows that draw them as they are.
  static constexpr uint32_t kSoft[] = {0x7FB2F0, 0x8ED1A8, 0xF3B27A, 0xB79CEB, 0xF29BB2, 0x7CCFD6};
  for (int i = 0; i < 6; ++i) {
    add(One("portrait\\contact_" + std::to_string(i + 1) + ".png", 40, 40, Portrait(kSoft[i])));
    add(One("portrait\\contact_" + std::to_string(i + 1) + "_small.png", 16, 16, Portrait(kSoft[i])));
  }
  add(One("portrait\\offline.png", 40, 40, Portrait(0xC5CAD2)));
  add(One("portrait\\offline_small.png", 16, 16, Portrait(0xC5CAD2)));
  for (int i = 0; i < 3; ++i) add(One("portrait\\tribe_" + std::to_string(i + 1) + ".png", 40, 40, Portrait(kSoft[(i + 3) % 6], 2)));

  // Status images the host names by status: the icon before the portrait
  // (12 px) and the badge on a portrait's corner (10 px).
  static const struct {
    const char* name;
    Status status;
  } kStatus[] = {{"online", Status::Online}, {"busy", Status::Busy},         {"away", Status::Away},
                 {"offline", Status::Offline}, {"invisible", Status::Invisible}, {"mobile", Status::Mobile}};
  for (const auto& s : kStatus) {
    add(One(std::string("status\\") + s.name + ".png", 12, 12, StatusDisc(s.status, false)));
    add(One(std::string("status\\") + s.name + "_badge.png", 10, 10, StatusDisc(s.status, true)));
  }
  // The fixed status image of multi-chat members.
  add(One("contactlist\\null.png", 12, 12, StatusDisc(Status::Online, false)));
  add(One("contactlist\\teamuser.png", 10, 10, PersonBadge(c::kAccent)));
  add(One("contactlist\\mobile_login_mid.png", 9, 14, Phone(c::kOnline)));
  // Contact notify icons the host hands to rows: 16 px for the two-line
  // rows, 12 px for the one-line rows.
  add(One("contactlist\\nty_mobile.png", 16, 16, SquarePhone(c::kAccent)));
  add(One("contactlist\\nty_mobile_small.png", 12, 12, SquarePhone(c::kAccent)));
  add(One("contactlist\\nty_video.png", 16, 16, Camera(c::kOnline)));
  add(One("contactlist\\nty_video_small.png", 12, 12, Camera(c::kOnline)));
  add(One("contactlist\\nty_message.png", 16, 16, Envelope(c::kBusy)));
  add(One("contactlist\\nty_message_small.png", 12, 12, Envelope(c::kBusy)));
  // Far-call visitors' portraits by device.
  static const struct {
    const char* name;
    Device device;
  } kDevices[] = {{"ios", Device::Ios}, {"android", Device::Android}, {"h5", Device::H5},
                  {"mac", Device::Mac}, {"windows", Device::Windows}, {"others", Device::Other}};
  for (const auto& d : kDevices)
    add(One(std::string("contactlist\\farcallaccessportrait4") + d.name + ".png", 40, 40, DevicePortrait(d.device)));

  // Icon parts: vertical strips of square cells (normal, hot, pressed).
  for (int level = 1; level <= 4; ++level)
    add(One("EService\\shopviplevel\\level" + std::to_string(level) + ".png", 16, 16, LevelGem(level)));
  add(Down("EService\\maketop.png", 16, 16, 3, PinToTop(false)));
  add(Down("EService\\makeuntop.png", 16, 16, 3, PinToTop(true)));
  add(One("EService\\tradestate\\tradestate_order.png", 16, 16, TradeState(Trade::Order)));
  add(One("EService\\tradestate\\tradestate_paid.png", 16, 16, TradeState(Trade::Paid)));
  add(One("EService\\tradestate\\tradestate_send.png", 16, 16, TradeState(Trade::Send)));
  add(Down("EService\\close.png", 13, 13, 3, CloseCells()));
  add(Down("tribe\\images\\sa.png", 15, 15, 3, StarCells(true)));
  add(Down("tribe\\images\\unsa.png", 15, 15, 3, StarCells(false)));
  add(One("tribe\\images\\vip_small.png", 12, 12, Badge(c::kGold, 0)));
  add(One("tribe\\images\\thousand.png", 12, 12, Badge(c::kAccent, 1)));

  // Customer-service rows.
  add(One("EService\\untreated.png", 10, 10, DotBadge(c::kBusy)));
  add(One("EService\\count_back.png", 22, 16, Pill(c::kAccent)));
  add(One("EService\\hangup.png", 16, 16, HandsetIcon(c::kBusy, true)));
  add(One("EService\\forwardbtn.png", 40, 20, [](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, c::kWhite);
    StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, 1, c::kAccent);
    Line(cr, w * 0.32, h / 2, w * 0.66, h / 2, 1.6, c::kAccent);
    Chevron(cr, w * 0.62, h / 2, h * 0.45, Dir::Right, 1.6, c::kAccent);
  }));
  add(One("EService\\Forwardmsghangup.png", 16, 20, HandsetIcon(c::kBusy, true)));
  add(One("common\\common_accept_list_extend_text_bkg.png", 22, 16, Pill(c::kBusy)));
  // Pictures a host names for an open-IM contact's VIP and trade parts.
  add(One("EService\\openim_vip.png", 16, 16, Badge(0x8E5BD9, 0)));
  add(One("EService\\openim_trade.png", 16, 16, CircleGlyph(0x8E5BD9, 2)));

  // Chat-float rows: a frame-only button face, the unread pill (7 px caps)
  // and the concern and at-me marks, all strips across (normal, hot, pressed).
  add(Across("ToolBar\\tb_btn_01.png", 48, 22, 3, OpenButton()));
  add(One("ToolBar\\tb_message.png", 32, 16, Pill(c::kBusy)));
  add(Across("ToolBar\\tb_fav.png", 16, 16, 3, StarCells(true)));
  add(Across("ToolBar\\tb_@.png", 16, 16, 3, AtSign()));

  // Group headers with folder marks.
  add(One("common\\folder.png", 16, 16, FolderIcon(false, 0xF2C14E)));
  add(One("common\\folder_expand.png", 16, 16, FolderIcon(true, 0xF2C14E)));
  add(One("common\\folder_01.png", 16, 16, FolderIcon(false, 0x8DB8F2)));
  add(One("common\\folder_expand_01.png", 16, 16, FolderIcon(true, 0x8DB8F2)));
  add(One("common\\folder_forwardmsg.png", 16, 16, FolderIcon(true, 0x9BCB8A)));
  add(One("common\\folder_expand_forwardmsg.png", 16, 16, FolderIcon(false, 0x9BCB8A)));

  // Application-centre tiles.
  add(One("mainframe\\appcenter_item_bkg.png", 108, 26, TileBacking()));
  add(One("SystemSetting\\sysset_appcenter_item_bkg.png", 121, 22, TileBacking()));
  add(One("\\common\\app_add.png", 12, 12, CircleGlyph(c::kAccent, 0)));

  // Search.
  add(One("logo\\zin_logo.png", 16, 16, Logo()));
  add(One("MainWndContactSearch\\ClearBtn.png", 16, 16, CircleGlyph(c::kOffline, 1)));
  add(One("SearchContactsWnd\\searchwnd_tip.png", 16, 16, CircleGlyph(c::kAccent, 3)));
  add(Across("Searcher\\add.png", 20, 20, 3, [](cairo_t* cr, int cell, double w, double h) {
    CircleGlyph(cell == 2 ? c::kBorder : c::kAccent, 0, cell != 1)(cr, 0, w, h);
  }));

  // Multi-send contact chips: background (selected, hovered), close, and the
  // scroll arrows with their backing (normal, hot, pressed; enabled, disabled).
  add(Across("common\\SendContactsBK.png", 24, 22, 2, [](cairo_t* cr, int cell, double w, double h) {
    FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, cell == 0 ? c::kSelected : c::kHover);
    StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, 1, cell == 0 ? c::kAccent : c::kSelected);
  }));
  add(One("common\\SendContactClose.png", 10, 10, [](cairo_t* cr, int, double w, double h) {
    Cross(cr, 2, 2, w - 4, h - 4, 1.4, c::kInkLight);
  }));
  add(Across("common\\SendContact_Arrow_BK.png", 16, 16, 3, Backing3()));
  add(Across("common\\SendContact_UpArrow.png", 8, 8, 2, ArrowCells(Dir::Up)));
  add(Across("common\\SendContact_DownArrow.png", 8, 8, 2, ArrowCells(Dir::Down)));

  // File transfer states (the page puts them under "IM\\file_transfer\\").
  add(Animated("IM\\file_transfer\\waiting.gif", 16, 16, 8, Spinner()));
  add(One("IM\\file_transfer\\failed.png", 16, 16, CircleGlyph(c::kBusy, 1)));
  add(One("IM\\file_transfer\\success.png", 16, 16, CircleGlyph(c::kOnline, 2)));
  add(One("IM\\file_transfer\\warning.png", 16, 16, Warning()));

  // Chat tools: the shortcut box's button (normal, hot) and the screen
  // capture's colour and pen picker.
  add(Across("EserviceToolbarBox\\ShortCutButton.png", 32, 32, 2, [](cairo_t* cr, int cell, double w, double h) {
    FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, cell == 0 ? c::kFaint : c::kHover);
    StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 4, 1, cell == 0 ? c::kFrame : c::kSelected);
  }));
  add(One("ScreenCapture\\spliter.png", 2, 28, [](cairo_t* cr, int, double, double h) {
    cairo_rectangle(cr, 0, 0, 1, h);
    Rgb(cr, c::kBorder);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 0, 1, h);
    Rgb(cr, c::kWhite);
    cairo_fill(cr);
  }));
  add(One("ScreenCapture\\dot.png", 10, 10, [](cairo_t* cr, int, double w, double h) {
    FillRoundRect(cr, 0, 0, w, h, 2, c::kInk);
  }));
  add(One("ScreenCapture\\morecolor.png", 13, 13, ColourQuarters()));

  // The chat font bar: style, colour, close and emoticon buttons, and the
  // drop arrow of the framework's combo box.
  add(One("chatfont\\font_bold.png", 16, 16, FontLetter("B", true, false, false)));
  add(One("chatfont\\font_italic.png", 16, 16, FontLetter("I", true, true, false)));
  add(One("chatfont\\font_underline.png", 16, 16, FontLetter("U", false, false, true)));
  add(One("chatfont\\font_color.png", 16, 16, [](cairo_t* cr, int, double w, double) {
    FontLetter("A", true, false, false, 12.5)(cr, 0, w, 12);
    const uint32_t bars[] = {c::kBusy, c::kOnline, c::kAccent};
    for (int i = 0; i < 3; ++i) {
      cairo_rectangle(cr, 2 + i * 4, 12.5, 4, 3);
      Rgb(cr, bars[i]);
      cairo_fill(cr);
    }
  }));
  add(One("chatfont\\font_close.png", 16, 16, [](cairo_t* cr, int, double w, double h) {
    Cross(cr, 4, 4, w - 8, h - 8, 1.6, c::kInk);
  }));
  add(One("chatfont\\font_emotion.png", 16, 16, [](cairo_t* cr, int, double w, double h) {
    Disc(cr, w / 2, h / 2, 6.5, c::kGold);
    Ring(cr, w / 2, h / 2, 6.5, 1, c::kInk);
    Disc(cr, w / 2 - 2.3, h / 2 - 1.5, 1, c::kInk);
    Disc(cr, w / 2 + 2.3, h / 2 - 1.5, 1, c::kInk);
    cairo_arc(cr, w / 2, h / 2 + 0.5, 3.2, 0.15 * kPi, 0.85 * kPi);
    cairo_set_line_width(cr, 1.1);
    Rgb(cr, c::kInk);
    cairo_stroke(cr);
  }));
  add(One("common\\combo_arrow.png", 9, 6, [](cairo_t* cr, int, double w, double h) {
    Triangle(cr, w / 2, h / 2, w, Dir::Down, c::kInk);
  }));

  // The what's-new carousel: page dots and three pages ("intro" stem).
  add(One("images\\newintroduce\\sel.png", 8, 8, DotBadge(c::kAccent, 0)));
  add(One("images\\newintroduce\\unsel.png", 8, 8, DotBadge(c::kBorder, 0)));
  add(One("images\\newintroduce\\intro1.jpg", 480, 300, IntroPage(0xEAF3FF, 0xC9E0FF, 0)));
  add(One("images\\newintroduce\\intro2.jpg", 480, 300, IntroPage(0xEAFBF1, 0xC4EDD5, 1)));
  add(One("images\\newintroduce\\intro3.jpg", 480, 300, IntroPage(0xFFF6E6, 0xFFE1B3, 2)));

  // The flash button's class-skin images: a bell on a rounded face, the
  // flash look lit in amber and the pushed look pressed in.
  {
    auto bell = [](uint32_t face, uint32_t edge, uint32_t ink) {
      return [face, edge, ink](cairo_t* cr, int, double w, double h) {
        FillRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 5, face);
        StrokeRoundRect(cr, 0.5, 0.5, w - 1, h - 1, 5, 1, edge);
        const double cx = w / 2, top = h * 0.22, bottom = h * 0.68, r = w * 0.22;
        cairo_move_to(cr, cx - r, bottom);
        cairo_curve_to(cr, cx - r, top, cx + r, top, cx + r, bottom);
        cairo_close_path(cr);
        Rgb(cr, ink);
        cairo_fill(cr);
        Line(cr, cx - r - 3, bottom, cx + r + 3, bottom, 2, ink);
        Disc(cr, cx, bottom + 4, 2.5, ink);
      };
    };
    add(One("FlashButton\\normal.png", 32, 32, bell(c::kFaint, c::kBorder, c::kInk)));
    add(One("FlashButton\\pushed.png", 32, 32, bell(c::kPressed, c::kAccentDark, c::kAccentDark)));
    add(One("FlashButton\\flash.png", 32, 32, bell(0xFFE7A3, c::kAway, 0xC07A00)));
  }

  return t;
}

}  // namespace

Format ImageSpec::format() const {
  auto ends = [this](std::string_view ext) {
    return path.size() >= ext.size() && std::equal(ext.rbegin(), ext.rend(), path.rbegin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (ends(".jpg")) return Format::Jpeg;
  if (ends(".gif")) return Format::Gif;
  return Format::Png;
}

std::string ImageSpec::diskPath() const {
  std::string out;
  out.reserve(path.size());
  for (char ch : path) out.push_back(ch == '\\' ? '/' : ch);
  const auto first = out.find_first_not_of('/');
  return first == std::string::npos ? std::string() : out.substr(first);
}

const std::vector<ImageSpec>& ThemeImages() {
  static const std::vector<ImageSpec> table = BuildTable();
  return table;
}

namespace {
cairo_surface_t* Render(const ImageSpec& spec, int animationFrame) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
  cairo_t* cr = cairo_create(surface);
  const bool animated = spec.format() == Format::Gif;
  const int cells = animated ? 1 : spec.cells;
  const int cw = spec.cellWidth(), ch = spec.cellHeight();
  for (int i = 0; i < cells; ++i) {
    cairo_save(cr);
    cairo_translate(cr, spec.strip == Strip::Horizontal ? i * cw : 0, spec.strip == Strip::Vertical ? i * ch : 0);
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_clip(cr);
    spec.draw(cr, animated ? animationFrame : i, cw, ch);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}
}  // namespace

cairo_surface_t* RenderImage(const ImageSpec& spec) { return Render(spec, 0); }

cairo_surface_t* RenderFrame(const ImageSpec& spec, int frame) { return Render(spec, frame); }

}  // namespace qz::theme
