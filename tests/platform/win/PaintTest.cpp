/*
 * Checks Win32 painting, screen access, system metrics and the clipboard, with cairo images as the
 * means to look at pixels. In the painting tests, windows get a handler that fills them with one
 * colour and records the order of painting. Capturing, printing, updating or pumping messages
 * makes them paint, and the result is then read from a captured image or through a device context.
 * Pending paints must be handled before the screen is read, or the windows would not show their
 * fills yet. The last two tests need no painting and use the plain window fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "GdiTestUtil.h"
#include "WindowTestSupport.h"
#include "win/Capture.h"
#include "win/Gdi.h"
#include "win/Kernel.h"
#include "win/Pump.h"
#include "win/Screen.h"

namespace {

using qztest::WindowTest;

// 0xAARRGGBB of an ARGB32 image pixel.
uint32_t Pixel(cairo_surface_t* img, int x, int y) {
  // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(img);
  const unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

// A COLORREF keeps red in its lowest byte, so the channels are put in the opposite order and full
// alpha is added: RGB(0, 128, 255) becomes 0xFF0080FF.
uint32_t Argb(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

struct PaintTest : WindowTest {
  std::map<HWND, COLORREF> fills;  // windows that fill their client area in WM_PAINT
  // Window names in the order their WM_PAINT arrived. It grows until a test clears it.
  std::vector<std::string> painted;
  // Installs a WM_PAINT handler that looks the colour up by window at each paint. It captures the
  // fixture, so it must not run after the fixture is gone.
  void Fills(HWND h, COLORREF c) {
    fills[h] = c;
    Hook(h, [this](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      painted.push_back(windows[hwnd].name);
      PAINTSTRUCT ps;
      // BeginPaint also validates the update region. Without it the window would stay invalid and
      // WM_PAINT would keep coming.
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH brush = CreateSolidBrush(fills[hwnd]);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    });
  }
};

TEST_F(PaintTest, CapturedTreeShowsEachFillWhereItWasDrawn) {
  HWND top = Top("top", {300, 200, 500, 320});
  HWND left = Child("left", top, {10, 10, 90, 60});
  // The border takes one pixel on each side, so the client area starts at (101, 21) in the parent
  // and inner is placed from there.
  HWND right = Child("right", top, {100, 20, 190, 110}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  HWND inner = Child("inner", right, {5, 5, 25, 25});
  Fills(top, RGB(0, 0, 255));
  Fills(left, RGB(0, 255, 0));
  Fills(right, RGB(255, 0, 0));
  Fills(inner, RGB(255, 255, 0));

  char pattern[] = "/tmp/qzpaintXXXXXX";
  // mkdtemp replaces the X characters in place, so pattern names the new directory from here on.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/tree.png";
  ASSERT_EQ(qz::win::CaptureWindowToPng(top, path), S_OK);
  // A parent paints before its children. Of the two siblings, right goes first together with its
  // own child, and left follows.
  EXPECT_EQ(painted, (std::vector<std::string>{"top", "right", "inner", "left"}));
  cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(img), 200);
  EXPECT_EQ(cairo_image_surface_get_height(img), 120);
  EXPECT_EQ(Pixel(img, 2, 2), 0xFF0000FFu);      // top
  EXPECT_EQ(Pixel(img, 50, 30), 0xFF00FF00u);    // left
  EXPECT_EQ(Pixel(img, 89, 59), 0xFF00FF00u);    // left's last pixel
  EXPECT_EQ(Pixel(img, 90, 60), 0xFF0000FFu);    // just outside it
  EXPECT_EQ(Pixel(img, 100, 20), Argb(GetSysColor(COLOR_WINDOWFRAME)));  // right's border
  EXPECT_EQ(Pixel(img, 150, 80), 0xFFFF0000u);   // right
  EXPECT_EQ(Pixel(img, 101 + 5, 21 + 5), 0xFFFFFF00u);  // inner, inside right's border
  EXPECT_EQ(Pixel(img, 195, 115), 0xFF0000FFu);  // right ends at 190,110
  cairo_surface_destroy(img);
  std::filesystem::remove_all(pattern);

  // Nothing is repainted when nothing changed; an invalidated child repaints alone.
  painted.clear();
  InvalidateRect(inner, nullptr, TRUE);
  qz::win::PumpMessages();
  EXPECT_EQ(painted, (std::vector<std::string>{"inner"}));
  EXPECT_EQ(qz::win::CaptureWindowToPng(reinterpret_cast<HWND>(0x1234), "/tmp/never.png"), E_HANDLE);
}

TEST_F(PaintTest, ClipChildrenAndClipSiblingsKeepDrawingOutOfOtherWindows) {
  // The children overlap from (30, 30) to (50, 50). The sampled points separate the regions: (20,
  // 20) is only in upper, (40, 40) in both, (60, 60) only in lower and (80, 80) only in the
  // parent.
  auto build = [&](DWORD parentStyle, DWORD lowerStyle) {
    HWND p = Top("p", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | parentStyle);
    HWND upper = Child("upper", p, {10, 10, 50, 50});
    HWND lower = Child("lower", p, {30, 30, 70, 70}, WS_CHILD | WS_VISIBLE | lowerStyle);
    Fills(p, RGB(0, 0, 255));
    Fills(lower, RGB(255, 0, 0));
    // The upper child never draws: what shows there is what others drew.
    Hook(upper, [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_PAINT || m == WM_ERASEBKGND) {
        // Validating without drawing stops further WM_PAINT messages, and returning 1 tells the
        // sender that the background has been dealt with.
        ValidateRect(h, nullptr);
        return 1;
      }
      return std::nullopt;
    });
    return p;
  };
  HWND plain = build(0, 0);
  cairo_surface_t* img = qz::win::CaptureWindowImage(plain);
  EXPECT_EQ(Pixel(img, 20, 20), 0xFF0000FFu);  // the parent painted over the child
  EXPECT_EQ(Pixel(img, 40, 40), 0xFFFF0000u);  // the lower sibling painted over the upper
  cairo_surface_destroy(img);
  DestroyWindow(plain);

  // The same layout, but the parent now leaves out its children and the lower child leaves out its
  // sibling. Pixels of upper then have nobody to draw them and stay at 0, fully transparent.
  HWND clipped = build(WS_CLIPCHILDREN, WS_CLIPSIBLINGS);
  img = qz::win::CaptureWindowImage(clipped);
  EXPECT_EQ(Pixel(img, 20, 20), 0u);           // untouched
  EXPECT_EQ(Pixel(img, 40, 40), 0u);           // the upper sibling's part stays out of reach
  EXPECT_EQ(Pixel(img, 60, 60), 0xFFFF0000u);  // the rest of the lower one
  EXPECT_EQ(Pixel(img, 80, 80), 0xFF0000FFu);
  cairo_surface_destroy(img);
}

TEST_F(PaintTest, EraseUsesTheClassBrushAndPaintStructDescribesTheUpdate) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"QzFace";
  // A class may name a system colour instead of a brush. Win32 wants the index plus one, so that
  // colour index 0 is not mistaken for no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  ASSERT_TRUE(RegisterClassExW(&wc));
  HWND face = CreateWindowExW(0, L"QzFace", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr,
                              nullptr);
  cairo_surface_t* img = qz::win::CaptureWindowImage(face);
  EXPECT_EQ(Pixel(img, 20, 15), Argb(RGB(240, 240, 240)));
  cairo_surface_destroy(img);

  HWND w = Top("w", {0, 0, 100, 100});
  // Gets the first paint out of the way before the hook is installed, so that the update region
  // below comes from the two rectangles alone.
  qz::win::PumpMessages();
  PAINTSTRUCT seen{};
  Hook(w, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Returning 0 reports that nothing was erased, which is why fErase is expected to be set in
    // the paint structure.
    if (m == WM_ERASEBKGND) return 0;  // leaves erasing to the paint
    if (m != WM_PAINT) return std::nullopt;
    BeginPaint(h, &seen);
    EndPaint(h, &seen);
    return 0;
  });
  RECT a{10, 10, 20, 20}, b{50, 60, 70, 80};
  InvalidateRect(w, &a, TRUE);
  // The update bounds enclose both rectangles: (10, 10) to (70, 80). Passing FALSE here does not
  // withdraw the erase request made with the first one.
  InvalidateRect(w, &b, FALSE);
  RECT bounds;
  EXPECT_TRUE(GetUpdateRect(w, &bounds, FALSE));
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.bottom, 80);
  // UpdateWindow delivers WM_PAINT directly, so seen is filled without pumping messages.
  EXPECT_TRUE(UpdateWindow(w));
  EXPECT_EQ(seen.rcPaint.left, 10);
  EXPECT_EQ(seen.rcPaint.top, 10);
  EXPECT_EQ(seen.rcPaint.right, 70);
  EXPECT_EQ(seen.rcPaint.bottom, 80);
  EXPECT_TRUE(seen.fErase);
  EXPECT_FALSE(GetUpdateRect(w, &bounds, FALSE));
  ValidateRect(w, nullptr);
  // Validating exactly the rectangle that was invalidated leaves nothing to update.
  InvalidateRect(w, &a, FALSE);
  ValidateRect(w, &a);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
}

TEST_F(PaintTest, ClientDcDrawingShowsOnTheWindowAndOnTheScreen) {
  HWND w = Top("w", {100, 100, 150, 140});
  HWND v = Top("v", {120, 110, 200, 200});  // above w
  // This window draws nothing itself, so red found on it later can only come from the client DC.
  Hook(w, [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT || m == WM_ERASEBKGND) {
      ValidateRect(h, nullptr);
      return 1;
    }
    return std::nullopt;
  });
  Fills(v, RGB(0, 255, 0));
  qz::win::PumpMessages();
  HDC dc = GetDC(w);
  ASSERT_TRUE(dc);
  RECT all{0, 0, 50, 40};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  DeleteObject(red);
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  // The DC was given back on the line before, so a second release reports 0.
  EXPECT_EQ(ReleaseDC(w, dc), 0);
  // Point (45, 35) is (145, 135) on the screen, which v covers. The capture still shows red there
  // because it reads the window's own surface.
  cairo_surface_t* img = qz::win::CaptureWindowImage(w);
  EXPECT_EQ(Pixel(img, 45, 35), 0xFFFF0000u);  // own surface: covered on screen, but drawn
  cairo_surface_destroy(img);

  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(screen);
  // Screen point (105, 105) lies in w but left of and above v, whose area starts at (120, 110).
  EXPECT_EQ(GetPixel(screen, 105, 105), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen, 140, 130), RGB(0, 255, 0));  // v is on top
  EXPECT_EQ(GetPixel(screen, 10, 10), GetSysColor(COLOR_DESKTOP));
  ReleaseDC(nullptr, screen);

  // Injected screen contents, and a screen that cannot be read.
  cairo_surface_t* fake = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
  cairo_t* cr = cairo_create(fake);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  qz::win::SetScreenImage(fake);
  // The test gives up its reference at once, so the white read below depends on the screen code
  // keeping its own hold on the image.
  cairo_surface_destroy(fake);
  screen = GetDC(nullptr);
  // The same point was red before: an injected image replaces the composed windows.
  EXPECT_EQ(GetPixel(screen, 105, 105), RGB(255, 255, 255));
  ReleaseDC(nullptr, screen);
  qz::win::SetScreenCaptureFails(true);
  EXPECT_EQ(GetDC(nullptr), nullptr);
}

// A copy from the screen DC paints only the rectangle read; it must give
// the pixels of the whole composed screen, leave what lies outside the
// screen or the destination's clip alone, and drawing on the screen DC must
// neither show through later DCs nor reach the windows or the image behind.
TEST_F(PaintTest, ScreenCopiesGiveTheComposedScreenWhereverTheyRead) {
  // The second monitor lies left of the primary one, so the virtual screen runs from (-100, 0) to
  // (300, 200). Window a spans both monitors, which makes copies cross the seam and use negative
  // coordinates.
  qz::win::SetMonitors({{{0, 0, 300, 200}, {}, true}, {{-100, 0, 0, 120}, {}, false}});
  HWND a = Top("a", {-60, 10, 40, 90});
  HWND b = Top("b", {20, 50, 140, 150});  // above a
  Fills(a, RGB(0, 128, 255));
  Fills(b, RGB(250, 20, 0));
  qz::win::PumpMessages();
  // Fills the destination first, so pixels the copy must not touch can be recognised.
  constexpr uint32_t kMarker = 0x12345678u;
  constexpr int kW = 200, kH = 70;
  // A 200 x 70 copy from screen (-130, 40): its first 30 columns lie left
  // of the virtual screen; the destination clip drops its last 10 rows.
  auto copy = [&](std::vector<uint32_t>& out) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, kW, kH);
    HGDIOBJ old = SelectObject(mem, bmp);
    BITMAPINFO bi{};
    // The negative height asks for rows from top to bottom, so pixel (x, y) is found at y * kW +
    // x.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> marks(kW * kH, kMarker);
    SetDIBits(mem, bmp, 0, kH, marks.data(), &bi, DIB_RGB_COLORS);
    // Set after the markers are written, so it limits only the copy from the screen.
    IntersectClipRect(mem, 0, 0, kW, 60);
    EXPECT_TRUE(BitBlt(mem, 0, 0, kW, kH, screen, -130, 40, SRCCOPY | CAPTUREBLT));
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(mem, old);
    out.assign(kW * kH, 0);
    EXPECT_EQ(GetDIBits(mem, bmp, 0, kH, out.data(), &bi, DIB_RGB_COLORS), kH);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
  };
  auto expectComposed = [&](const std::vector<uint32_t>& px) {
    cairo_surface_t* whole = qz::win::ComposeScreen();  // from the virtual screen's (-100, 0)
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Column x shows screen x - 130, and the composed image starts at screen -100, so the
        // image column is x - 30. It is negative for the first 30 columns, where the marker must
        // survive.
        const int vx = x - 30, vy = y + 40;
        const uint32_t want = vx < 0 || y >= 60 ? kMarker : Pixel(whole, vx, vy);
        // Mismatches are counted, so a bad copy gives one failure instead of up to 14,000.
        wrong += px[y * kW + x] != want;
      }
    cairo_surface_destroy(whole);
    EXPECT_EQ(wrong, 0);
  };
  // Screen (x, y) in the copy.
  auto at = [&](const std::vector<uint32_t>& px, int x, int y) { return px[(y - 40) * kW + x + 130]; };
  std::vector<uint32_t> got;
  copy(got);
  expectComposed(got);
  // Screen point (-50, 60) is column 80, row 20 of the copy, so index 20 * 200 + 80 = 4080.
  EXPECT_EQ(at(got, -50, 60), Argb(RGB(0, 128, 255)));  // a
  EXPECT_EQ(at(got, 30, 60), Argb(RGB(250, 20, 0)));   // b, above a
  EXPECT_EQ(at(got, -90, 45), Argb(GetSysColor(COLOR_DESKTOP)));
  // Drawn on: later reads through that DC see it, nothing else does.
  HDC screen = GetDC(nullptr);
  // Covers the whole virtual screen, so any leak into a later DC or into the windows would change
  // the second copy.
  qz::gdi::testing::Fill(screen, {-100, 0, 300, 200}, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(screen, 30, 60), RGB(1, 2, 3));
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP one = CreateCompatibleBitmap(screen, 1, 1);
  HGDIOBJ old = SelectObject(mem, one);
  // Reads back through BitBlt as well as GetPixel, since a copy must also see what was drawn on
  // this DC.
  BitBlt(mem, 0, 0, 1, 1, screen, 30, 60, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(1, 2, 3));
  SelectObject(mem, old);
  DeleteObject(one);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  copy(got);
  expectComposed(got);
  EXPECT_EQ(at(got, -50, 60), Argb(RGB(0, 128, 255)));

  // An injected image: an opaque one covering the screen (whatever its
  // padding bytes hold), and a translucent smaller one over black.
  for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
    // At 400 by 200 the opaque image matches the virtual screen in size. The translucent one is
    // 150 wide, so the copy also reads columns beyond its right edge.
    const int w = format == CAIRO_FORMAT_RGB24 ? 400 : 150;
    cairo_surface_t* image = cairo_image_surface_create(format, w, 200);
    cairo_surface_flush(image);
    auto* rows = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
    // Cairo gives the stride in bytes; dividing by 4 makes it a count of pixels for the row index.
    const int stride = cairo_image_surface_get_stride(image) / 4;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < w; ++x)
        rows[y * stride + x] = format == CAIRO_FORMAT_RGB24 ? (uint32_t(x * 7 + y) << 8) | uint32_t(x + y * 3) | 0x5A000000u
                                                          : 0x80402010u;
    // Cairo must be told about pixels written directly, or it may go on using what it had cached.
    cairo_surface_mark_dirty(image);
    qz::win::SetScreenImage(image);
    cairo_surface_destroy(image);
    copy(got);
    expectComposed(got);
    // Both formats must come out opaque, whether the top byte held the padding 0x5A or the alpha
    // 0x80.
    EXPECT_EQ(at(got, 0, 50) >> 24, 0xFFu);
  }
}

TEST_F(PaintTest, PrintWindowCopiesThePaintedWindowIntoADc) {
  HWND w = Top("w", {0, 0, 30, 20}, WS_POPUP);  // hidden: still printable
  Fills(w, RGB(10, 20, 30));
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(mem, 30, 20);
  HGDIOBJ old = SelectObject(mem, bmp);
  // No messages are pumped before this, so the window has to be painted within the call.
  EXPECT_TRUE(PrintWindow(w, mem, 0));
  EXPECT_EQ(GetPixel(mem, 15, 10), RGB(10, 20, 30));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  EXPECT_FALSE(PrintWindow(w, nullptr, 0));
}

TEST_F(WindowTest, ScreenMetricsAndMonitorsAreConfigurable) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 4);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  // The same handle comes back each time, so callers share the system brush and should not delete
  // it. An index with no colour gives null.
  EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
  // The second monitor lies left of the primary one, so the virtual screen starts at -1600 and is
  // 1600 + 1280 = 2880 wide. The primary work area ends 40 pixels above its bottom edge.
  qz::win::SetMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {{-1600, 0, 0, 900}, {}, false}});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1600);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2880);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.bottom, 984);
  MONITORINFO mi{sizeof(mi), {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({-10, 10}, MONITOR_DEFAULTTONULL), &mi));
  EXPECT_EQ(mi.rcMonitor.left, -1600);
  EXPECT_EQ(mi.dwFlags, 0u);
  // The point is on neither monitor, so the flag decides: null here, and below the nearest
  // monitor, which is the primary.
  EXPECT_EQ(MonitorFromPoint({5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({5000, 10}, MONITOR_DEFAULTTONEAREST), &mi));
  EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);
  HWND w = Top("w", {-500, 100, -400, 200});
  // The window lies wholly on the second monitor. The flag is only a fallback for windows that
  // touch no monitor, so the primary is not returned.
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_EQ(mi.rcMonitor.left, -1600);
  UINT hover = 0;
  SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &hover, 0);
  EXPECT_EQ(hover, 400u);
  // The new timeout is passed as the pointer value itself, not through a pointer. Reading it back
  // into a variable that starts at 1 shows that 0 was really written.
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(0), 0));
  DWORD lock = 1;
  SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &lock, 0);
  EXPECT_EQ(lock, 0u);
}

TEST_F(WindowTest, ClipboardOwnsWhatItIsGiven) {
  HWND w = Top("w", {0, 0, 10, 10});
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_FALSE(OpenClipboard(nullptr));  // someone else has it
  EXPECT_TRUE(EmptyClipboard());
  const wchar_t text[] = L"copied";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
  std::memcpy(GlobalLock(block), text, sizeof(text));
  GlobalUnlock(block);
  // After success the block belongs to the clipboard, so the test must not free it. The same holds
  // for the bitmap below.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bmp), bmp);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // only while open
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  // The clipboard hands out the stored handle itself and still owns it, so got must not be used
  // once the clipboard has been emptied.
  ASSERT_EQ(got, block);
  EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(got)), L"copied");
  GlobalUnlock(got);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), bmp);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetObjectType(bmp), 0u);  // deleted with the clipboard's contents
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  CloseClipboard();
}

}  // namespace
