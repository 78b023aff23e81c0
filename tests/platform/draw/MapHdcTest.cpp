#include <gtest/gtest.h>

#include "DrawTestUtil.h"
#include "win/Gdi.h"

namespace {

using drawtest::Pixel;

// A memory DC with a 32-bit bitmap selected, released at the end.
struct MemoryDc {
  MemoryDc(int w, int h) : dc(CreateCompatibleDC(nullptr)), bmp(CreateCompatibleBitmap(dc, w, h)) {
    old = SelectObject(dc, bmp);
  }
  ~MemoryDc() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
};

TEST(XDCMapping, MapToHDCCopiesPixelsIntoAMemoryDC) {
  xDC xdc(40, 40);
  xGraphics g(&xdc);
  g.FillRectangle(xBrushSolid(0xFF0000FFu), xRect(10, 10, 20, 20));
  g.FillRectangle(xBrushSolid(0xFF00FF00u), xRect(20, 10, 30, 20));

  // The drag-image pattern: the HDC's origin moved so the bounds land at 0,0.
  MemoryDc mem(20, 10);
  SetViewportOrgEx(mem.dc, -10, -10, nullptr);
  ASSERT_TRUE(xdc.MapToHDC(mem.dc, xRect(10, 10, 30, 20), xRect(10, 10, 30, 20)));
  SetViewportOrgEx(mem.dc, 0, 0, nullptr);
  EXPECT_EQ(GetPixel(mem.dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(mem.dc, 19, 9), RGB(0, 255, 0));

  // Scaled when the sizes differ: 10 x 10 of blue onto the whole 20 x 10.
  ASSERT_TRUE(xdc.MapToHDC(mem.dc, xRect(0, 0, 20, 10), xRect(10, 10, 20, 20)));
  EXPECT_EQ(GetPixel(mem.dc, 19, 9), RGB(0, 0, 255));

  EXPECT_FALSE(xdc.MapToHDC(nullptr, xRect(0, 0, 5, 5), xRect(0, 0, 5, 5)));
  EXPECT_FALSE(xdc.MapToHDC(mem.dc, xRect(0, 0, 0, 5), xRect(0, 0, 5, 5)));
}

TEST(XDCMapping, MapFromHDCBringsPixelsBackAndHonoursTheClip) {
  MemoryDc mem(30, 30);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, 30, 30};
  FillRect(mem.dc, &all, red);
  DeleteObject(red);

  xDC xdc(30, 30);
  xdc.OffsetViewportOrg(5, 0);
  xdc.SetClipRegion(xRegion(xRect(0, 0, 10, 30)));  // device 5..15
  ASSERT_TRUE(xdc.MapFromHDC(mem.dc, xRect(0, 0, 20, 20), xRect(0, 0, 20, 20)));
  EXPECT_EQ(Pixel(xdc, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(xdc, 14, 19), 0xFFFF0000u);
  EXPECT_EQ(Pixel(xdc, 16, 5) >> 24, 0u);  // outside the clip
  EXPECT_EQ(Pixel(xdc, 4, 5) >> 24, 0u);

  // Drawing goes on over what came in; an icon drawn on a white image.
  xImage icon(4, 4);
  {
    xDC onImage(&icon);
    MemoryDc dib(4, 4);
    ASSERT_TRUE(onImage.MapToHDC(dib.dc, xRect(0, 0, 4, 4), xRect(0, 0, 4, 4)));
    EXPECT_EQ(GetPixel(dib.dc, 3, 3), RGB(255, 255, 255));
    const RECT corner{0, 0, 2, 2};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dib.dc, &corner, blue);
    DeleteObject(blue);
    ASSERT_TRUE(onImage.MapFromHDC(dib.dc, xRect(0, 0, 4, 4), xRect(0, 0, 4, 4)));
  }
  EXPECT_EQ(icon.GetPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(icon.GetPixel(3, 3), 0xFFFFFFFFu);
}

}  // namespace
