#include <gtest/gtest.h>

#include <memory>

#include "GdiTestUtil.h"
#include "win/Gdi.h"
#include "win/GdiPlus.h"

namespace {

using namespace Gdiplus;
using qz::gdi::testing::DibCanvas;

ARGB PixelAt(Bitmap& bmp, INT x, INT y) {
  Color c;
  EXPECT_EQ(bmp.GetPixel(x, y, &c), Ok);
  return c.GetValue();
}

TEST(GdiPlusOnHdc, DrawsIntoTheSelectedBitmapThroughOriginAndClip) {
  DibCanvas canvas(8, 6);
  canvas.Fill(0xFFFFFFFFu);
  SetViewportOrgEx(canvas.dc(), 2, 1, nullptr);
  IntersectClipRect(canvas.dc(), 0, 0, 4, 3);  // logical: device (2,1)-(6,4)
  {
    Graphics g(canvas.dc());
    ASSERT_EQ(g.GetLastStatus(), Ok);
    SolidBrush red{Color(255, 255, 0, 0)};
    ASSERT_EQ(g.FillRectangle(&red, -1, -1, 10, 10), Ok);
  }
  EXPECT_EQ(canvas.Picture([](uint32_t p) { return p == 0xFFFF0000u; }),
            "........\n"
            "..####..\n"
            "..####..\n"
            "..####..\n"
            "........\n"
            "........\n");
}

TEST(GdiPlusOnHdc, DrawImageAndFlatCallsOnADc) {
  DibCanvas canvas(6, 4);
  canvas.Fill(0xFF000000u);
  Bitmap img(2, 2, PixelFormat32bppARGB);
  img.SetPixel(0, 0, Color(255, 10, 20, 30));
  img.SetPixel(1, 1, Color(128, 255, 255, 255));  // half white over black
  GpGraphics* flat = nullptr;
  ASSERT_EQ(DllExports::GdipCreateFromHDC(canvas.dc(), &flat), Ok);
  ASSERT_NE(flat, nullptr);
  ASSERT_EQ(flat->DrawImage(&img, 3, 1), Ok);
  EXPECT_EQ(DllExports::GdipDeleteGraphics(flat), Ok);
  EXPECT_EQ(canvas.At(3, 1), 0xFF0A141Eu);
  EXPECT_EQ(canvas.At(4, 1), 0xFF000000u);  // transparent source pixel
  EXPECT_EQ(canvas.At(4, 2), 0xFF808080u);

  // A DC deleted under a Graphics fails its drawing, and a stale handle
  // never makes one.
  HDC dc = CreateCompatibleDC(nullptr);
  Graphics g(dc);
  DeleteDC(dc);
  SolidBrush brush{Color(255, 1, 2, 3)};
  EXPECT_EQ(g.FillRectangle(&brush, 0, 0, 1, 1), Win32Error);
  GpGraphics* stale = reinterpret_cast<GpGraphics*>(1);
  EXPECT_EQ(DllExports::GdipCreateFromHDC(dc, &stale), InvalidParameter);
  EXPECT_EQ(stale, nullptr);
}

TEST(GdiPlusOnHdc, BitmapsToAndFromGdiBitmaps) {
  DibCanvas canvas(5, 3);
  canvas.Fill(0xFF102030u);
  canvas.Set(4, 2, 0xFFA0B0C0u);
  Bitmap fromGdi(canvas.bitmap(), nullptr);
  ASSERT_EQ(fromGdi.GetLastStatus(), Ok);
  EXPECT_EQ(fromGdi.GetWidth(), 5u);
  EXPECT_EQ(fromGdi.GetPixelFormat(), PixelFormat32bppRGB);
  EXPECT_EQ(PixelAt(fromGdi, 4, 2), 0xFFA0B0C0u);
  EXPECT_EQ(PixelAt(fromGdi, 0, 0), 0xFF102030u);
  Bitmap none(static_cast<HBITMAP>(nullptr), nullptr);
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);

  // A white 24x24 placeholder converted over white, and a translucent
  // pixel composed over the background.
  Bitmap white(24, 24, PixelFormat24bppRGB);
  {
    Graphics g(&white);
    SolidBrush brush{Color(255, 255, 255, 255)};
    g.FillRectangle(&brush, 0, 0, 24, 24);
  }
  white.SetPixel(0, 0, Color(255, 0, 0, 255));
  Bitmap translucent(2, 1, PixelFormat32bppARGB);
  translucent.SetPixel(0, 0, Color(128, 0, 0, 0));
  HBITMAP hbm = nullptr;
  ASSERT_EQ(white.GetHBITMAP(Color(255, 255, 255, 255), &hbm), Ok);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(hbm, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 24);
  EXPECT_EQ(bm.bmHeight, 24);
  Bitmap back(hbm, nullptr);
  EXPECT_EQ(PixelAt(back, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(back, 23, 23), 0xFFFFFFFFu);
  DeleteObject(hbm);

  ASSERT_EQ(translucent.GetHBITMAP(Color(255, 255, 255, 255), &hbm), Ok);
  Bitmap grey(hbm, nullptr);
  const ARGB p = PixelAt(grey, 0, 0);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 1);
  EXPECT_EQ(PixelAt(grey, 1, 0), 0xFFFFFFFFu);  // fully transparent: the background
  DeleteObject(hbm);
  EXPECT_EQ(translucent.GetHBITMAP(Color(), nullptr), InvalidParameter);
}

// A compatible bitmap lends its rows to the GDI+ bitmaps made from it:
// whichever side writes afterwards, the others keep what they had, and the
// lent rows outlive the GDI bitmap.
TEST(GdiPlusOnHdc, BitmapsFromAnHbitmapKeepWhatTheyShowedWhoeverWritesNext) {
  using qz::gdi::testing::Fill;
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP hbm = CreateCompatibleBitmap(mem, 4, 3);
  HGDIOBJ old = SelectObject(mem, hbm);
  Fill(mem, {0, 0, 4, 2}, RGB(10, 20, 30));  // row 2 stays cleared: alpha 0
  SelectObject(mem, old);
  auto first = std::make_unique<Bitmap>(hbm, nullptr);
  Bitmap second(hbm, nullptr);
  EXPECT_EQ(PixelAt(*first, 1, 1), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(*first, 1, 2), 0xFF000000u);  // opaque black, as 32bppRGB reads it

  // Drawn on through a DC, and rows set: neither GDI+ bitmap changes.
  old = SelectObject(mem, hbm);
  Fill(mem, {0, 0, 4, 3}, RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(mem, 1, 1), RGB(200, 0, 0));
  SelectObject(mem, old);
  const uint32_t green[12] = {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                              0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  Bitmap third(hbm, nullptr);  // lent the red rows
  EXPECT_EQ(SetDIBits(mem, hbm, 0, 3, green, &bi, DIB_RGB_COLORS), 3);
  EXPECT_EQ(PixelAt(*first, 1, 1), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(second, 1, 1), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(third, 1, 1), 0xFFC80000u);

  // Written on the GDI+ side: the GDI bitmap and the other sharer keep theirs.
  Bitmap fourth(hbm, nullptr);  // lent the green rows
  Bitmap fifth(hbm, nullptr);
  ASSERT_EQ(fourth.SetPixel(0, 0, Color(255, 1, 2, 3)), Ok);
  {
    Graphics g(&fifth);
    SolidBrush blue{Color(255, 0, 0, 255)};
    ASSERT_EQ(g.FillRectangle(&blue, 0, 0, 4, 3), Ok);
  }
  BitmapData data;
  ASSERT_EQ(third.LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppRGB, &data), Ok);
  static_cast<uint32_t*>(data.Scan0)[0] = 0xFF777777u;
  ASSERT_EQ(third.UnlockBits(&data), Ok);
  uint32_t rows[12] = {};
  EXPECT_EQ(GetDIBits(mem, hbm, 0, 3, rows, &bi, DIB_RGB_COLORS), 3);
  EXPECT_EQ(rows[0], 0xFF00FF00u);
  EXPECT_EQ(PixelAt(fourth, 0, 0), 0xFF010203u);
  EXPECT_EQ(PixelAt(fourth, 1, 0), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(fifth, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(third, 0, 0), 0xFF777777u);
  EXPECT_EQ(PixelAt(third, 1, 0), 0xFFC80000u);

  // The GDI bitmap deleted: what was lent stays readable, copyable and drawable.
  EXPECT_TRUE(DeleteObject(hbm));
  DeleteDC(mem);
  EXPECT_EQ(PixelAt(second, 3, 2), 0xFF000000u);
  std::unique_ptr<Bitmap> part(first->Clone(Rect(1, 0, 2, 2), PixelFormat32bppARGB));
  ASSERT_TRUE(part);
  first.reset();
  EXPECT_EQ(PixelAt(*part, 0, 1), 0xFF0A141Eu);
  DibCanvas canvas(4, 3);
  canvas.Fill(0xFFFFFFFFu);
  {
    Graphics g(canvas.dc());
    ASSERT_EQ(g.DrawImage(&second, 0, 0), Ok);
  }
  EXPECT_EQ(canvas.At(2, 1), 0xFF0A141Eu);
  EXPECT_EQ(canvas.At(2, 2), 0xFF000000u);  // the cleared row, opaque

  // A DIB section's bits are the caller's to write, and a selected bitmap
  // the DC's: both are copied, so later writes do not show.
  Bitmap ofDib(canvas.bitmap(), nullptr);
  canvas.Set(0, 0, 0xFF445566u);
  EXPECT_EQ(PixelAt(ofDib, 0, 0), 0xFF0A141Eu);
}

}  // namespace
