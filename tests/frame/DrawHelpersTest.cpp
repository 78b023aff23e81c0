/*
 * Pins down the drawing helpers with fixed expected values: flags and colours go through tables, a
 * 3D frame is drawn into a memory bitmap and read back pixel by pixel, and the client offset is
 * measured on two freshly created windows. The table tests stream the failing input in hex, so a
 * failure names its row. The window test resets the shared window state before and after itself,
 * which keeps its class and windows apart from other tests.
 */
#include "frame/DrawHelpers.h"

#include <gtest/gtest.h>

#include "win/UserTesting.h"

namespace {

TEST(DrawHelpersTest, StringFormatFromDrawTextFlags) {
  struct Case {
    UINT flags;
    int align, lineAlign, trimming, formatFlags;
  };
  const Case cases[] = {
      {0x824, 0, 1, 0, 0x1000},                      // single line, vertical centre, no prefix
      {0x40824, 0, 1, 3, 0x1000},                    // ... with word ellipsis
      {DT_SINGLELINE | DT_WORDBREAK, 0, 0, 0, 0},    // wrapping wins
      {DT_CENTER | DT_RIGHT | DT_BOTTOM, 1, 2, 0, 0},
      {DT_RIGHT | DT_VCENTER | DT_BOTTOM, 2, 1, 0, 0},
      {DT_END_ELLIPSIS | DT_NOCLIP, 0, 0, 3, 0x4000},
      {DT_PATH_ELLIPSIS | DT_SINGLELINE | DT_NOCLIP | DT_HIDEPREFIX, 0, 0, 3, 0x5000},
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    xStringFormat format;
    // No row expects 9, so a field the helper leaves unwritten, or only ORs into, fails its check.
    format.nAlign = format.nLineAlign = format.nTrimming = format.nFormatFlags = format.nHotkeyPrefix = 9;
    MakeStringFormatFromDrawTextFlags(format, c.flags);
    EXPECT_EQ(format.nAlign, c.align) << std::hex << c.flags;
    EXPECT_EQ(format.nLineAlign, c.lineAlign) << std::hex << c.flags;
    EXPECT_EQ(format.nTrimming, c.trimming) << std::hex << c.flags;
    EXPECT_EQ(format.nFormatFlags, c.formatFlags) << std::hex << c.flags;
    EXPECT_EQ(format.nHotkeyPrefix, 0) << std::hex << c.flags;
  }
}

TEST(DrawHelpersTest, ColorRefToArgbSwapsRedAndBlueAndIsOpaque) {
  // COLORREF keeps red in the low byte, so 0x00123456 is red 56, green 34, blue 12 and becomes FF
  // 56 34 12. The static_assert also requires the helper to stay constexpr.
  static_assert(ColorRefToArgb(0x00123456) == 0xFF563412);
  struct Case {
    COLORREF in;
    DWORD out;
  };
  // The top byte of the input is dropped: 0xAB9D9D9D still comes out with alpha FF.
  for (const Case& c : {Case{0x00123456, 0xFF563412}, Case{RGB(255, 0, 0), 0xFFFF0000}, Case{0, 0xFF000000},
                        Case{0xAB9D9D9D, 0xFF9D9D9D}, Case{0x00FFFFE1, 0xFFE1FFFF}}) {
    EXPECT_EQ(ColorRefToArgb(c.in), c.out) << std::hex << c.in;
  }
}

TEST(DrawHelpersTest, Frame3DUsesFaceTopLeftAndShadowBottomRight) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield a
  // monochrome one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 10, 10);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all = {0, 0, 10, 10};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  // Right and bottom are exclusive, so this frame covers pixels 1 to 8.
  DrawFrame3D(dc, RECT{1, 1, 9, 9});
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(GetPixel(dc, 1, 1), face);
  EXPECT_EQ(GetPixel(dc, 4, 1), face);
  EXPECT_EQ(GetPixel(dc, 1, 7), face);
  // The top right corner belongs to the shadow edge, not to the face edge.
  EXPECT_EQ(GetPixel(dc, 8, 1), shadow);
  EXPECT_EQ(GetPixel(dc, 4, 8), shadow);
  EXPECT_EQ(GetPixel(dc, 8, 8), shadow);
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(white);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

TEST(DrawHelpersTest, ClientOriginOffsetCountsTheFrame) {
  qz::win::testing::Reset();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"QzOriginProbe";
  ASSERT_TRUE(RegisterClassExW(&wc));
  HWND plain = CreateWindowExW(0, L"QzOriginProbe", L"", WS_POPUP, 10, 20, 100, 80, nullptr, nullptr, nullptr, nullptr);
  HWND framed = CreateWindowExW(0, L"QzOriginProbe", L"", WS_POPUP | WS_CAPTION, 10, 20, 100, 80, nullptr, nullptr,
                                nullptr, nullptr);
  ClientOriginOffset record;
  ASSERT_TRUE(InitClientOriginOffset(record, plain));
  EXPECT_EQ(record.hwnd, plain);
  EXPECT_EQ(record.offset.x, 0);
  EXPECT_EQ(record.offset.y, 0);
  // The record is reused on purpose: the values of the plain window must be overwritten.
  ASSERT_TRUE(InitClientOriginOffset(record, framed));
  EXPECT_EQ(record.offset.x, 1);
  EXPECT_EQ(record.offset.y, 1 + GetSystemMetrics(SM_CYCAPTION));
  // A null window fails and also clears the offset, which still held 1 from the framed window.
  EXPECT_FALSE(InitClientOriginOffset(record, nullptr));
  EXPECT_EQ(record.offset.x, 0);
  DestroyWindow(plain);
  DestroyWindow(framed);
  qz::win::testing::Reset();
}

}  // namespace
