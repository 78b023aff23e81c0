#include "ui/SmartImage.h"

#include <algorithm>

CSmartImage::CSmartImage() : m_image(CResImageObject::_CreateInstance()) {}

CSmartImage::~CSmartImage() {
  m_image->ReleaseResource();
  m_image->Release();
}

xImage* CSmartImage::SetXImage(LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  SetFrameCount(frames);
  return m_image->SetXImage(path, colorize, shared, frames);
}

void CSmartImage::SetFrameCount(int frames) { m_frames = std::max(1, frames); }

void CSmartImage::SetDrawSettings(int mode, int left, int right) {
  m_mode = mode;
  m_left = std::max(0, left);
  m_right = std::max(0, right);
}

BOOL CSmartImage::IsValid() const {
  const xImage* image = m_image->GetXImage();
  return image != nullptr && image->IsVaild();
}

int CSmartImage::GetFrameWidth() const {
  return IsValid() ? static_cast<int>(m_image->GetXImage()->GetWidth()) / m_frames : 0;
}

int CSmartImage::GetFrameHeight() const {
  return IsValid() ? static_cast<int>(m_image->GetXImage()->GetHeight()) : 0;
}

BOOL CSmartImage::DrawImage(xDC* dc, const xRect& rect, int frame, float opacity) const {
  xGraphics graphics(dc);
  return DrawImage(graphics, rect, frame, opacity);
}

BOOL CSmartImage::DrawImage(xGraphics& graphics, const xRect& rect, int frame, float opacity) const {
  const int width = GetFrameWidth();
  const int height = GetFrameHeight();
  if (width <= 0 || height <= 0 || rect.IsEmpty() || frame < 0 || frame >= m_frames) return FALSE;
  const xImage* image = m_image->GetXImage();
  xImageAttribute attribute;
  if (opacity < 1.0f) attribute.SetAlpha(std::max(0.0f, opacity));
  const xImageAttribute* attr = attribute.IsIdentity() ? nullptr : &attribute;
  const int srcX = frame * width;
  int left = std::min(m_left, width), right = std::min(m_right, width - left);
  if (m_mode != 1 || left + right == 0)
    return graphics.DrawImage(image, rect, srcX, 0, width, height, XWrapModeClamp, attr);
  // Ends kept at their size; a rectangle narrower than both shrinks them.
  int dstLeft = left, dstRight = right;
  if (rect.Width() < left + right) {
    dstLeft = rect.Width() * left / (left + right);
    dstRight = rect.Width() - dstLeft;
  }
  const xRect leftDst(rect.left, rect.top, rect.left + dstLeft, rect.bottom);
  const xRect middleDst(rect.left + dstLeft, rect.top, rect.right - dstRight, rect.bottom);
  const xRect rightDst(rect.right - dstRight, rect.top, rect.right, rect.bottom);
  if (!leftDst.IsEmpty()) graphics.DrawImage(image, leftDst, srcX, 0, left, height, XWrapModeClamp, attr);
  if (!middleDst.IsEmpty() && width - left - right > 0)
    graphics.DrawImage(image, middleDst, srcX + left, 0, width - left - right, height, XWrapModeClamp, attr);
  if (!rightDst.IsEmpty()) graphics.DrawImage(image, rightDst, srcX + width - right, 0, right, height, XWrapModeClamp, attr);
  return TRUE;
}
