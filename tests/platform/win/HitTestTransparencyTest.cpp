// Hit tests let the point through windows that answer HTTRANSPARENT.
#include <gtest/gtest.h>

#include "win/User.h"
#include "win/UserTesting.h"

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TransparentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Other messages must still reach DefWindowProcW, or the window could not even be created
  // normally.
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST(HitTestTransparency, WindowFromPointFindsWhatLiesBeneath) {
  qz::win::testing::Reset();
  WNDCLASSW wc{};
  wc.lpfnWndProc = &TransparentProc;
  wc.lpszClassName = L"SeeThrough";
  RegisterClassW(&wc);
  WNDCLASSW plainClass{};
  plainClass.lpfnWndProc = &PlainProc;
  plainClass.lpszClassName = L"Plain";
  RegisterClassW(&plainClass);
  HWND top = CreateWindowExW(0, L"Plain", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr, nullptr,
                             nullptr);
  HWND plain = CreateWindowExW(0, L"Plain", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  HWND glass =
      CreateWindowExW(0, L"SeeThrough", L"", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && plain && glass);
  // The popup starts at (100, 100), so this is (10, 10) inside it, within the 50 by 50 plain
  // child.
  EXPECT_EQ(plain, WindowFromPoint(POINT{110, 110}));
  // Inside the popup this is (150, 50), which the glass child covers from x = 100 to 199. Its
  // answer passes the point on.
  EXPECT_EQ(top, WindowFromPoint(POINT{250, 150}));  // through the glass to its parent
  // Destroying the popup takes both children with it.
  DestroyWindow(top);
  qz::win::testing::Reset();
}

}  // namespace
