// The platform layer's smoke program: opens a small window tree headless,
// paints it through WM_PAINT with GDI, and writes smoke.png to the folder
// given (the current folder by default).
#include <cstdio>
#include <string>

#include "SkinScene.h"
#include "UiScene.h"
#include "win/Capture.h"
#include "win/Gdi.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

// Windows keep only a pointer to their Look in GWLP_USERDATA, so a Look must outlive its window;
// main makes them static for that.
struct Look {
  COLORREF fill;
  const wchar_t* label;
};

LRESULT PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wParam, lParam);
  const auto* look = reinterpret_cast<const Look*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  // A window painted before its user data is set has no Look yet. BeginPaint and EndPaint still
  // run then, which validates the region and stops WM_PAINT from coming again and again.
  if (look) {
    HBRUSH brush = CreateSolidBrush(look->fill);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(40, 40, 40));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, r.left + 6, r.bottom - 8, nullptr);
    LineTo(dc, r.right - 6, r.bottom - 8);
    // The old pen goes back first, since a pen must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(20, 20, 20));
    DrawTextW(dc, look->label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

HWND Panel(HWND parent, const Look* look, int x, int y, int w, int h, DWORD extra = 0) {
  HWND hwnd = CreateWindowExW(0, L"QzSmokePanel", look->label, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | extra, x, y,
                              w, h, parent, nullptr, nullptr, nullptr);
  // The window is created visible, before its Look is attached, so it is invalidated afterwards to
  // be painted with the right fill and label.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(look));
  InvalidateRect(hwnd, nullptr, TRUE);
  return hwnd;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : ".";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PanelProc;
  wc.lpszClassName = L"QzSmokePanel";
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour given as a class brush must be its index plus one, so that index 0 is not
  // taken for no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  if (!RegisterClassExW(&wc)) return 1;

  static const Look frame{RGB(240, 240, 240), L""};
  static const Look header{RGB(70, 130, 200), L"Contacts"};
  static const Look list{RGB(255, 255, 255), L"Alice, Bob and Carol are online"};
  static const Look status{RGB(230, 200, 120), L"Status: ready"};
  static const Look badge{RGB(220, 60, 60), L"3"};

  // WS_CLIPCHILDREN keeps the frame's own fill from painting over the panels inside it.
  HWND top = CreateWindowExW(0, L"QzSmokePanel", L"Smoke", WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN,
                             100, 100, 360, 260, nullptr, nullptr, nullptr, nullptr);
  if (!top) return 1;
  SetWindowLongPtrW(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&frame));
  HWND head = Panel(top, &header, 8, 8, 342, 40, WS_CLIPCHILDREN);
  Panel(head, &badge, 300, 8, 24, 24);
  HWND body = Panel(top, &list, 8, 56, 342, 140, WS_BORDER);
  // Range 0 to 99, page 30, position 10: the thumb covers 30 of 100 units and could move as far as
  // 99 - 30 + 1 = 70.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 30, 10, 0};
  SetScrollInfo(body, SB_VERT, &si, TRUE);
  Panel(top, &status, 8, 204, 342, 24);

  // Lets the queued WM_PAINT messages reach PanelProc before the window is captured.
  qz::win::PumpMessages();
  const std::string path = out + "/smoke.png";
  const HRESULT hr = qz::win::CaptureWindowToPng(top, path);
  DestroyWindow(top);
  std::printf("%s %s\n", SUCCEEDED(hr) ? "wrote" : "failed to write", path.c_str());
  std::fflush(stdout);
  // Each stage runs only if the one before it succeeded, so exit code 0 means that all three did.
  if (FAILED(hr)) return 1;
  if (RunUiScene(out) != 0) return 1;
  return RunSkinScene(out);
}
