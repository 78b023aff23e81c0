/*
 * Keeps the start-up tokens in a mutex-guarded set and wraps Graphics and ImageAttributes in flat
 * create and delete calls. The create calls give the caller an object that the matching delete
 * call frees. No code here checks for a live token before creating an object.
 */
#include "win/GdiPlus.h"

#include <atomic>
#include <mutex>
#include <set>

namespace Gdiplus {

namespace {

std::mutex gStartMutex;
std::set<ULONG_PTR> gTokens;
// Starts at 1 because GdiplusStartup stores 0 before its later checks, so 0 marks a failed
// start-up.
ULONG_PTR gNextToken = 1;

}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  *token = 0;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (output) {
    if (!input->SuppressBackgroundThread) return InvalidParameter;
    *output = GdiplusStartupOutput{};
  }
  // One lock covers the counter and the set, so concurrent start-ups get different tokens.
  std::lock_guard<std::mutex> lock(gStartMutex);
  *token = gNextToken++;
  gTokens.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard<std::mutex> lock(gStartMutex);
  gTokens.erase(token);
}

namespace DllExports {

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  auto* g = new Graphics(hdc);
  // The constructor reports a bad DC only through this status.
  const Status st = g->GetLastStatus();
  if (st != Ok) {
    delete g;
    return st;
  }
  *graphics = g;
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  delete graphics;
  return Ok;
}

GpStatus GdipCreateImageAttributes(GpImageAttributes** imageattr) {
  if (!imageattr) return InvalidParameter;
  *imageattr = new ImageAttributes();
  return Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* imageattr) {
  if (!imageattr) return InvalidParameter;
  delete imageattr;
  return Ok;
}

}  // namespace DllExports

}  // namespace Gdiplus
