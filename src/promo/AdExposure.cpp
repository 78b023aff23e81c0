/*
 * Samples the screen with WindowFromPoint to tell whether a component's own window is on top, and
 * lets a child window drop out of such hit tests.
 */
#include "promo/AdExposure.h"

namespace {

// Setting handled makes HTTRANSPARENT the final answer.
LRESULT AnswerTransparent(IUIComponent*, UINT, WPARAM, LPARAM, void*, BOOL* handled) {
  *handled = TRUE;
  return HTTRANSPARENT;
}

}  // namespace

bool IsExposedOnScreen(IUIComponent* component) {
  HWND own = component ? component->GetHWND() : nullptr;
  if (!own || !::IsWindow(own)) return false;
  RECT r{};
  if (FAILED(component->UIGetScreenRect(&r))) return false;
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  if (::WindowFromPoint(centre) != own) return false;
  ::InflateRect(&r, -2, -2);
  const POINT corners[] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.top}};
  int hits = 0;
  for (const POINT& p : corners)
    if (::WindowFromPoint(p) == own) ++hits;
  if (hits >= 2) return true;
  // One hit needs the fourth corner to reach two; with none, two is out of reach.
  if (hits == 1) return ::WindowFromPoint(POINT{r.right, r.bottom}) == own;
  return false;
}

void MakeMouseTransparent(IUIComponent* child) {
  if (IUIEventPoint* point = child ? child->UIEventPoint() : nullptr)
    point->RegisterEvent(WM_NCHITTEST, &AnswerTransparent, nullptr, UI_EVENT_BEFORE);
}
