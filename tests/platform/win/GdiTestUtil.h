// A memory DC drawing into a 32-bit top-down DIB section, whose pixels the
// tests read straight through the section's pointer.
#pragma once

#include <gtest/gtest.h>

#include "win/Gdi.h"

namespace qz::gdi::testing {

class DibCanvas {
 public:
  DibCanvas(int width, int height, bool bottomUp = false) : width_(width), height_(height), bottomUp_(bottomUp) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = bottomUp ? height : -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void* bits() const { return bits_; }

  // The pixel at (x, y) as 0xAARRGGBB (the B, G, R, A bytes in memory).
  uint32_t At(int x, int y) const {
    int row = bottomUp_ ? height_ - 1 - y : y;
    return static_cast<const uint32_t*>(bits_)[row * width_ + x];
  }
  void Set(int x, int y, uint32_t argb) {
    int row = bottomUp_ ? height_ - 1 - y : y;
    static_cast<uint32_t*>(bits_)[row * width_ + x] = argb;
  }
  void Fill(uint32_t argb) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Set(x, y, argb);
  }
  // Rows as strings, one character per pixel: '#' where pred holds, '.' elsewhere.
  template <class P>
  std::string Picture(P&& pred) const {
    std::string s;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) s += pred(At(x, y)) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  bool bottomUp_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

inline void Fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

}  // namespace qz::gdi::testing
