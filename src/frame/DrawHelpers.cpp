#include "frame/DrawHelpers.h"

void MakeStringFormatFromDrawTextFlags(xStringFormat& format, UINT flags) {
  format = xStringFormat{};
  if (flags & DT_CENTER) {
    format.nAlign = XStringAlignmentCenter;
  } else if (flags & DT_RIGHT) {
    format.nAlign = XStringAlignmentFar;
  }
  if (flags & DT_VCENTER) {
    format.nLineAlign = XStringAlignmentCenter;
  } else if (flags & DT_BOTTOM) {
    format.nLineAlign = XStringAlignmentFar;
  }
  if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) format.nTrimming = XStringTrimmingEllipsisCharacter;
  // DT_NOPREFIX and DT_HIDEPREFIX ask for "no prefix", which the zeroed
  // record already says.
  if ((flags & DT_SINGLELINE) && !(flags & DT_WORDBREAK)) format.nFormatFlags |= XStringFormatFlagsNoWrap;
  if (flags & DT_NOCLIP) format.nFormatFlags |= XStringFormatFlagsNoClip;
}

void DrawFrame3D(HDC dc, const RECT& rect) {
  const LONG w = rect.right - rect.left;
  const LONG h = rect.bottom - rect.top;
  if (dc == nullptr || w <= 0 || h <= 0) return;
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
  const RECT top = {rect.left, rect.top, rect.right - 1, rect.top + 1};
  const RECT left = {rect.left, rect.top, rect.left + 1, rect.bottom - 1};
  const RECT right = {rect.right - 1, rect.top, rect.right, rect.bottom};
  const RECT bottom = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
  FillRect(dc, &top, face);
  FillRect(dc, &left, face);
  FillRect(dc, &right, shadow);
  FillRect(dc, &bottom, shadow);
}

bool InitClientOriginOffset(ClientOriginOffset& record, HWND hwnd) {
  record.hwnd = hwnd;
  record.offset = POINT{0, 0};
  RECT window = {};
  POINT origin = {0, 0};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &window) || !ClientToScreen(hwnd, &origin)) return false;
  record.offset = POINT{origin.x - window.left, origin.y - window.top};
  return true;
}
