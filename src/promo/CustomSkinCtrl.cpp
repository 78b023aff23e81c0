#include "promo/CustomSkinCtrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/InstallPaths.h"
#include "frame/LogChannels.h"
#include "frame/XParamHelpers.h"
#include "im/ImFunctions.h"
#include "win/Files.h"
#include "win/GdiPlusGraphics.h"
#include "win/Shlwapi.h"

static CRuntimeUIComponentImpl<CCustomSkinCtrl> s_registerCustomSkinCtrl;

namespace {

constexpr int kMinSide = 50;
constexpr int kOverlap = 10;
constexpr COLORREF kOutline = RGB(0x2F, 0x7C, 0xF6);

// v kept in [lo, hi]; when lo exceeds hi the lower bound wins.
int Clamp(int v, int lo, int hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

uint8_t Mix(uint32_t old, uint32_t mean, float t) {
  const double v = static_cast<double>(old) * (1.0 - static_cast<double>(t)) + static_cast<double>(mean) * t;
  return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int64_t>(v)) & 0xFF);
}

uint32_t Blend(uint32_t px, ARGB mean, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= static_cast<uint32_t>(Mix((px >> shift) & 0xFF, (mean >> shift) & 0xFF, t)) << shift;
  return out;
}

// The pixels of a bitmap as 32-bit ARGB, locked for its lifetime.
class LockedPixels {
 public:
  LockedPixels(Gdiplus::Bitmap& bitmap, UINT mode) : m_bitmap(bitmap) {
    Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
    m_ok = bitmap.LockBits(&all, mode, Gdiplus::PixelFormat32bppARGB, &m_data) == Gdiplus::Ok;
  }
  ~LockedPixels() {
    if (m_ok) m_bitmap.UnlockBits(&m_data);
  }
  LockedPixels(const LockedPixels&) = delete;
  LockedPixels& operator=(const LockedPixels&) = delete;
  bool ok() const { return m_ok; }
  uint32_t& at(int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_data.Scan0) + y * m_data.Stride)[x];
  }

 private:
  Gdiplus::Bitmap& m_bitmap;
  Gdiplus::BitmapData m_data;
  bool m_ok = false;
};

bool JpegEncoder(CLSID* out) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  std::vector<uint8_t> block(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, L"image/jpeg") == 0) {
      *out = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

// ---- surfaces ---------------------------------------------------------------------------------------------

bool MemorySurface::Create(HDC like, int w, int h, bool* dcFailed) {
  Reset();
  m_dc = ::CreateCompatibleDC(like);
  if (dcFailed) *dcFailed = m_dc == nullptr;
  if (!m_dc) return false;
  m_bitmap = ::CreateCompatibleBitmap(like, std::max(w, 1), std::max(h, 1));
  if (!m_bitmap) {
    Reset();
    return false;
  }
  m_old = ::SelectObject(m_dc, m_bitmap);
  return true;
}

void MemorySurface::Reset() {
  if (m_dc && m_old) ::SelectObject(m_dc, m_old);
  if (m_bitmap) ::DeleteObject(m_bitmap);
  if (m_dc) ::DeleteDC(m_dc);
  m_dc = nullptr;
  m_bitmap = nullptr;
  m_old = nullptr;
}

// ---- construction ------------------------------------------------------------------------------------------

CCustomSkinCtrl::CCustomSkinCtrl() {
  const int cx = ::GetSystemMetrics(SM_CXSCREEN);
  const int cy = ::GetSystemMetrics(SM_CYSCREEN);
  HDC screen = ::GetDC(nullptr);
  bool dcFailed = false;
  if (!m_snapshot.Create(screen, cx, cy, &dcFailed)) {
    WriteLog(g_logCustomSkinCtrl, LOG_LEVEL_ERROR,
             dcFailed ? L"CCustomSkinCtrl::CCustomSkinCtrlCreate m_hBgDC error!"
                      : L"CCustomSkinCtrl::CCustomSkinCtrlCreate m_hBgBitmap error!");
  } else {
    ::BitBlt(m_snapshot.dc(), 0, 0, cx, cy, screen, 0, 0, SRCCOPY);
  }
  if (screen) ::ReleaseDC(nullptr, screen);
}

CCustomSkinCtrl::~CCustomSkinCtrl() {
  ReleaseImage();
  if (m_frameObject) m_frameObject->Release();
}

void CCustomSkinCtrl::ReleaseImage() { m_picture.reset(); }

HRESULT CCustomSkinCtrl::Fail(LPCWSTR text) {
  ReleaseImage();
  m_initialised = false;
  WriteLog(g_logCustomSkinCtrl, LOG_LEVEL_ERROR, L"%s", text);
  return E_FAIL;
}

CString CCustomSkinCtrl::OutputName(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind(L'.');
  if (dot >= 0) name = name.Left(dot);
  return name;
}

ARGB CCustomSkinCtrl::MeanOfRightEdge(Gdiplus::Bitmap& bitmap) {
  const int iw = static_cast<int>(bitmap.GetWidth());
  const int ih = static_cast<int>(bitmap.GetHeight());
  LockedPixels px(bitmap, Gdiplus::ImageLockModeRead);
  if (!px.ok() || iw <= 0 || ih <= 0) return 0;
  uint64_t sum[4] = {0, 0, 0, 0};
  uint64_t n = 0;
  for (int x = std::max(iw - 10, 0); x < iw; ++x) {
    for (int y = 0; y < std::min(ih, 120); ++y) {
      const uint32_t p = px.at(x, y);
      for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
      ++n;
    }
  }
  ARGB mean = 0;
  for (int c = 0; c < 4; ++c) mean |= static_cast<ARGB>(sum[c] / n) << (8 * c);
  return mean;
}

void CCustomSkinCtrl::BlendEdges(Gdiplus::Bitmap& bitmap, ARGB mean) {
  const int iw = static_cast<int>(bitmap.GetWidth());
  const int ih = static_cast<int>(bitmap.GetHeight());
  LockedPixels px(bitmap, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite);
  if (!px.ok()) return;
  const int bw = std::min(iw / 10, 100);
  const int bh = std::min(ih / 10, 100);
  if (bw > 0) {
    float t = 0.0f;
    for (int x = iw - bw; x < iw; ++x, t += 1.0f / static_cast<float>(bw))
      for (int y = 0; y < ih; ++y) px.at(x, y) = Blend(px.at(x, y), mean, t);
    t = 1.0f;
    for (int x = 0; x < bw; ++x, t -= 1.0f / static_cast<float>(bw))
      for (int y = 0; y < ih; ++y) px.at(x, y) = Blend(px.at(x, y), mean, t);
  }
  if (bh > 0) {
    float t = 0.0f;
    for (int y = ih - bh; y < ih; ++y, t += 1.0f / static_cast<float>(bh))
      for (int x = 0; x < iw; ++x) px.at(x, y) = Blend(px.at(x, y), mean, t);
    t = 1.0f;
    for (int y = 0; y < bh; ++y, t -= 1.0f / static_cast<float>(bh))
      for (int x = 0; x < iw; ++x) px.at(x, y) = Blend(px.at(x, y), mean, t);
  }
}

// ---- command 815 ---------------------------------------------------------------------------------------------

BOOL CCustomSkinCtrl::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  if (command != 815) return CWTLWindowComponentImpl<CCustomSkinCtrl>::ProcessExecuteCommand(command, param, &hr);
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  try {
    hr = Initialise(param);
  } catch (const _com_error& e) {
    ReleaseImage();
    m_initialised = false;
    WriteLog(g_logCustomSkinCtrl, LOG_LEVEL_ERROR, L"CCustomSkinCtrl::Init failed!hr:%x", e.Error());
    hr = E_FAIL;
  }
  return SUCCEEDED(hr);
}

HRESULT CCustomSkinCtrl::Initialise(IXParam* bag) {
  // A second 815 starts from nothing.
  m_initialised = false;
  ReleaseImage();
  m_canvas.Reset();
  m_buffer.Reset();
  if (m_frameObject) std::exchange(m_frameObject, nullptr)->Release();
  if (!bag) return Fail(L"CCustomSkinCtrl::Init no parameters!");

  _variant_t path, frame, parentWnd;
  bag->GetValue(L"FilePath", &path);
  m_srcPath = path.vt == VT_BSTR && path.bstrVal ? CString(path.bstrVal) : CString();
  const CString name = OutputName(m_srcPath);
  // The name becomes a file in the data folder: nothing that leaves it.
  if (name.IsEmpty() || name.Find(L':') >= 0) return Fail(L"CCustomSkinCtrl::InitGet output name error!");

  const int cx = ::GetSystemMetrics(SM_CXSCREEN);
  const int cy = ::GetSystemMetrics(SM_CYSCREEN);
  HDC screen = ::GetDC(nullptr);
  if (!screen) return Fail(L"CCustomSkinCtrl::InitGet screen dc error!");
  struct ScreenDC {
    HDC dc;
    ~ScreenDC() { ::ReleaseDC(nullptr, dc); }
  } screenHold{screen};

  m_picture.reset(Gdiplus::Bitmap::FromFile(m_srcPath.GetString()));
  if (!m_picture || m_picture->GetLastStatus() != Gdiplus::Ok || m_picture->GetWidth() == 0)
    return Fail(L"CCustomSkinCtrl::InitLoad image error!");

  CString folder;
  CString uid;
  if (IMCU_GetCurrentUserID(uid) && !uid.IsEmpty()) {
    IMainFramePtr mainFrame = GetMainFramePtr();
    _bstr_t user(uid.GetString());
    BSTR out = nullptr;
    if (!mainFrame || FAILED(mainFrame->GetUserFolder(user, &out)) || !out)
      return Fail(L"CCustomSkinCtrl::InitGet user folder error!");
    folder = out;
    SysFreeString(out);
    if (!::PathFileExistsW(folder.GetString())) ::SHCreateDirectoryExW(nullptr, folder.GetString(), nullptr);
  } else {
    folder = GetAppTempFolder();
  }
  m_outPath.Format(L"%s\\%s.jpg", folder.GetString(), name.GetString());

  m_mean = MeanOfRightEdge(*m_picture);
  BlendEdges(*m_picture, m_mean);
  m_fill = m_mean | 0xFF000000u;

  bag->GetValue(L"FrameHWND", &frame);
  m_frame = reinterpret_cast<HWND>(static_cast<intptr_t>(frame.vt == VT_EMPTY ? 0 : frame.llVal));
  if (frame.vt == VT_I4 || frame.vt == VT_INT) m_frame = reinterpret_cast<HWND>(static_cast<intptr_t>(frame.lVal));
  if (!m_frame) return Fail(L"CCustomSkinCtrl::InitGet m_hMainFrame error!");
  LRESULT answer = ::SendMessageW(m_frame, UI_MSG_GET_COMPONENT, 0, 0);
  if (!answer) answer = ::SendMessageW(m_frame, UI_MSG_GET_COMPONENT, 0, 0);
  if (!answer) return Fail(L"CCustomSkinCtrl::InitGet m_spMainFrame error!");
  m_frameObject = reinterpret_cast<IUIComponent*>(answer);
  m_frameObject->AddRef();

  RECT frameClient{0, 0, 0, 0};
  ::GetClientRect(m_frame, &frameClient);
  bag->GetValue(L"ParentHWND", &parentWnd);
  m_parent = reinterpret_cast<HWND>(static_cast<intptr_t>(parentWnd.vt == VT_EMPTY ? 0 : parentWnd.llVal));
  if (parentWnd.vt == VT_I4 || parentWnd.vt == VT_INT)
    m_parent = reinterpret_cast<HWND>(static_cast<intptr_t>(parentWnd.lVal));
  if (!m_parent) return Fail(L"CCustomSkinCtrl::InitGet m_hParent error!");

  m_screen = SkinRect{0, 0, cx, cy};
  m_image = SkinRect{30, 54, cx - 60, cy - 109};
  const int fw = frameClient.right - frameClient.left;
  const int fh = frameClient.bottom - frameClient.top;
  m_window = SkinRect{(cx - fw) / 2, (cy - fh) / 2, fw, fh};
  UpdateHandles();
  m_aspect = m_image.w > 0 ? static_cast<float>(m_image.h) / static_cast<float>(m_image.w) : 1.0f;

  const float iw = static_cast<float>(m_picture->GetWidth());
  const float ih = static_cast<float>(m_picture->GetHeight());
  const float W = static_cast<float>(m_image.w);
  const float H = static_cast<float>(m_image.h);
  float sx = iw / W, sy = ih / H;
  if (ih > H || iw > W) {
    const float a = iw / W, b = ih / H;
    if (b <= a) {
      sx = 1.0f;
      sy = ih / (H * a);
    } else {
      sx = iw / (W * b);
      sy = 1.0f;
    }
  }
  const int drawnW = static_cast<int>(W * sx);
  const int drawnH = static_cast<int>(H * sy);

  bool dcFailed = false;
  m_canvasW = m_image.w;
  m_canvasH = m_image.h;
  if (!m_canvas.Create(screen, m_image.w, m_image.h, &dcFailed))
    return Fail(dcFailed ? L"CCustomSkinCtrl::InitCreate m_hCustomImageDC error!"
                         : L"CCustomSkinCtrl::InitCreate m_hCustomImageBitmap error!");
  {
    Gdiplus::Graphics g(m_canvas.dc());
    Gdiplus::SolidBrush fill{Gdiplus::Color(m_fill)};
    g.FillRectangle(&fill, 0, 0, m_image.w, m_image.h);
    const Gdiplus::Status st = g.DrawImage(m_picture.get(), 0, 0, drawnW, drawnH);
    if (st != Gdiplus::Ok) {
      WriteLog(g_logCustomSkinCtrl, LOG_LEVEL_ERROR, L"CCustomSkinCtrl::InitDrawImage error: %d!", static_cast<int>(st));
      ReleaseImage();
      return E_FAIL;
    }
  }
  if (!m_buffer.Create(screen, cx, cy, &dcFailed))
    return Fail(dcFailed ? L"CCustomSkinCtrl::InitCreate m_hCopyBgDC error!"
                         : L"CCustomSkinCtrl::InitCreate m_hCopyBgBitmap error!");
  Compose();
  PostToParent(kMsgRectChanged, 1, reinterpret_cast<LPARAM>(&m_window));
  m_initialised = true;
  if (HWND parentOfWindow = m_hWnd ? ::GetParent(m_hWnd) : nullptr) ::InvalidateRect(parentOfWindow, nullptr, FALSE);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  return S_OK;
}

void CCustomSkinCtrl::PostToParent(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (m_parent) ::PostMessageW(m_parent, msg, wParam, lParam);
}

void CCustomSkinCtrl::UpdateHandles() {
  const SkinRect& r = m_image;
  const POINT corners[8] = {{r.x, r.y},           {r.x + r.w, r.y},           {r.x + r.w, r.y + r.h},
                            {r.x, r.y + r.h},     {r.x + r.w / 2, r.y},       {r.x + r.w, r.y + r.h / 2},
                            {r.x + r.w / 2, r.y + r.h}, {r.x, r.y + r.h / 2}};
  for (int i = 0; i < 8; ++i) m_handles[i] = SkinRect{corners[i].x - 2, corners[i].y - 2, kHandleSize, kHandleSize};
}

// ---- drawing ----------------------------------------------------------------------------------------------------

void CCustomSkinCtrl::Compose() {
  HDC buffer = m_buffer.dc();
  if (!buffer) return;
  // The arrangement as it will be written: the fill colour, the picture at
  // the image rectangle.
  HBRUSH fill = ::CreateSolidBrush(RGB((m_fill >> 16) & 0xFF, (m_fill >> 8) & 0xFF, m_fill & 0xFF));
  const RECT all{0, 0, m_screen.w, m_screen.h};
  ::FillRect(buffer, &all, fill);
  ::DeleteObject(fill);
  if (m_canvas.dc()) {
    ::SetStretchBltMode(buffer, HALFTONE);
    ::StretchBlt(buffer, m_image.x, m_image.y, m_image.w, m_image.h, m_canvas.dc(), 0, 0, m_canvasW, m_canvasH,
                 SRCCOPY);
  }
}

HRESULT CCustomSkinCtrl::UIDrawClient(HDC hdc, const RECT*, xDC*) {
  if (!hdc) return S_OK;
  if (m_snapshot.dc()) ::BitBlt(hdc, 0, 0, m_screen.w ? m_screen.w : ::GetSystemMetrics(SM_CXSCREEN),
                                m_screen.h ? m_screen.h : ::GetSystemMetrics(SM_CYSCREEN), m_snapshot.dc(), 0, 0,
                                SRCCOPY);
  if (!m_initialised || !m_buffer.dc()) return S_OK;
  ::BitBlt(hdc, m_image.x, m_image.y, m_image.w, m_image.h, m_buffer.dc(), m_image.x, m_image.y, SRCCOPY);
  HPEN pen = ::CreatePen(PS_SOLID, 2, kOutline);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(hdc, m_window.x, m_window.y, m_window.Right(), m_window.Bottom());
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
  HBRUSH white = ::CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
  HBRUSH edge = ::CreateSolidBrush(kOutline);
  for (const SkinRect& h : m_handles) {
    const RECT outer{h.x, h.y, h.Right(), h.Bottom()};
    const RECT inner{h.x + 1, h.y + 1, h.Right() - 1, h.Bottom() - 1};
    ::FillRect(hdc, &outer, edge);
    ::FillRect(hdc, &inner, white);
  }
  ::DeleteObject(white);
  ::DeleteObject(edge);
  return S_OK;
}

// ---- input ------------------------------------------------------------------------------------------------------

BOOL CCustomSkinCtrl::OnSetCursor() {
  POINT pt{0, 0};
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWnd, &pt);
  static const LPCWSTR kHandleCursors[8] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW,
                                            IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE};
  for (int i = 0; i < 8; ++i) {
    if (m_handles[i].Contains(pt)) {
      ::SetCursor(::LoadCursorW(nullptr, kHandleCursors[i]));
      return TRUE;
    }
  }
  if (m_image.Contains(pt) && !m_window.Contains(pt)) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    return TRUE;
  }
  return FALSE;
}

void CCustomSkinCtrl::StartDrag(POINT pt) {
  m_mode = kNone;
  for (int i = 0; i < 8; ++i) {
    if (m_handles[i].Contains(pt)) {
      m_mode = i;
      break;
    }
  }
  if (m_mode == kNone && m_window.Contains(pt)) {
    m_mode = kMoveWindow;
    m_last = pt;
    PostToParent(kMsgRectChanged, 0, reinterpret_cast<LPARAM>(&m_window));
    m_windowMoved = true;
  } else if (m_mode == kNone && m_image.Contains(pt)) {
    m_mode = kMoveImage;
    m_last = pt;
  }
  if (m_mode == kNone) return;
  ::SetCapture(m_hWnd);
  m_buttonDown = true;
}

void CCustomSkinCtrl::ContinueDrag(POINT pt) {
  const int cx = m_screen.w, cy = m_screen.h;
  if (m_mode >= 0 && m_mode < 8) {
    int amount = 0;
    switch (m_mode) {
      case 0: case 3: case 7: amount = m_image.x - pt.x; break;
      case 1: case 2: case 5: amount = pt.x - m_image.Right(); break;
      case 4: amount = m_image.y - pt.y; break;
      case 6: amount = pt.y - m_image.Bottom(); break;
      default: break;
    }
    Resize(m_mode, amount);
  } else if (m_mode == kMoveImage) {
    SkinRect r = m_image;
    r.x = Clamp(r.x + pt.x - m_last.x, 0, cx - r.w - 1);
    r.y = Clamp(r.y + pt.y - m_last.y, 0, cy - r.h - 1);
    r.x = Clamp(r.x, m_window.x - r.w + kOverlap, m_window.Right() - kOverlap);
    r.y = Clamp(r.y, m_window.y - r.h + kOverlap, m_window.Bottom() - kOverlap);
    m_image = r;
    m_last = pt;
  } else if (m_mode == kMoveWindow) {
    SkinRect w = m_window;
    w.x = Clamp(w.x + pt.x - m_last.x, m_image.x - w.w + kOverlap, m_image.Right() - kOverlap);
    w.y = Clamp(w.y + pt.y - m_last.y, m_image.y - w.h + kOverlap, m_image.Bottom() - kOverlap);
    m_window = w;
    m_last = pt;
  } else {
    return;
  }
  UpdateHandles();
  Compose();
  Invalidate();
}

void CCustomSkinCtrl::Resize(int handle, int d) {
  if (d == 0) return;
  const int cx = m_screen.w, cy = m_screen.h;
  SkinRect r = m_image;
  const bool grow = d > 0;
  const int magnitude = grow ? d : -d;
  const int shrinkLimit = r.w > kMinSide ? r.w - kMinSide : 0;
  auto limited = [&](int growLimit) { return grow ? std::min(magnitude, growLimit) : -std::min(magnitude, shrinkLimit); };
  int e = 0;
  switch (handle) {
    case 0: case 1: case 2: case 3: {
      const int amount = limited(handle == 0 || handle == 3 ? r.x : cx - r.x - r.w);
      const int bottom = r.Bottom();
      if (handle == 0 || handle == 3) r.x -= amount;
      r.w += amount;
      r.h = static_cast<int>(m_aspect * static_cast<float>(r.w));
      if (handle == 0 || handle == 1) r.y = bottom - r.h;
      break;
    }
    case 4:
      e = grow ? std::min(magnitude, r.y) : -magnitude;
      r.y -= e;
      r.h += e;
      break;
    case 5:
      r.w += grow ? std::min(magnitude, cx - r.x - r.w) : -magnitude;
      break;
    case 6:
      e = grow ? std::min(magnitude, cy - r.h - r.y) : -magnitude;
      r.h += e;
      break;
    case 7: {
      const int amount = grow ? std::min(magnitude, r.x) : -magnitude;
      r.x -= amount;
      r.w += amount;
      break;
    }
    default:
      return;
  }
  const bool ok = r.y >= 0 && cy - r.y - r.h >= e && r.x <= m_window.Right() - kOverlap &&
                  r.Right() >= m_window.x + kOverlap && r.y <= m_window.Bottom() - kOverlap &&
                  r.Bottom() >= m_window.y + kOverlap && r.w >= kMinSide && r.h >= kMinSide;
  if (!ok) return;
  m_image = r;
  if (handle >= 4) m_aspect = static_cast<float>(r.h) / static_cast<float>(r.w);
}

void CCustomSkinCtrl::EndDrag() {
  m_mode = kNone;
  m_last = POINT{0, 0};
  ::ReleaseCapture();
  m_buttonDown = false;
  if (m_windowMoved) {
    PostToParent(kMsgRectChanged, 1, reinterpret_cast<LPARAM>(&m_window));
    m_windowMoved = false;
  }
}

// ---- output -----------------------------------------------------------------------------------------------------

bool CCustomSkinCtrl::WriteJpeg() {
  if (!m_buffer.dc()) return false;
  int w = m_image.Right() - m_window.x;
  int h = m_image.Bottom() - m_window.y;
  if (w < 100) w += 100;
  if (h < 100) h += 100;
  HDC screen = ::GetDC(nullptr);
  MemorySurface out;
  const bool made = out.Create(screen, w, h);
  if (screen) ::ReleaseDC(nullptr, screen);
  if (!made) return false;
  {
    Gdiplus::Graphics g(out.dc());
    Gdiplus::SolidBrush fill{Gdiplus::Color(m_fill)};
    if (g.FillRectangle(&fill, 0, 0, w, h) != Gdiplus::Ok) return false;
  }
  if (!::BitBlt(out.dc(), -m_window.x, -m_window.y, m_image.Right(), m_image.Bottom(), m_buffer.dc(), 0, 0, SRCCOPY))
    return false;
  CLSID jpeg{};
  if (!JpegEncoder(&jpeg)) return false;
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromHBITMAP(out.bitmap(), nullptr));
  if (!picture || picture->GetLastStatus() != Gdiplus::Ok) return false;
  LONG quality = 90;
  Gdiplus::EncoderParameters params{};
  params.Count = 1;
  params.Parameter[0].Guid = Gdiplus::EncoderQuality;
  params.Parameter[0].NumberOfValues = 1;
  params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  params.Parameter[0].Value = &quality;
  return picture->Save(m_outPath.GetString(), &jpeg, &params) == Gdiplus::Ok;
}

void CCustomSkinCtrl::OnOk() {
  if (!m_initialised || !WriteJpeg()) {
    PostToParent(WM_CLOSE, 0, 0);
    return;
  }
  LPCWSTR path = m_outPath.GetString();
  if (m_parent) ::SendMessageW(m_parent, kMsgImageReady, 0, reinterpret_cast<LPARAM>(&path));
  ::DeleteFileW(m_outPath.GetString());
}

HRESULT CCustomSkinCtrl::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                       LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (id) {
    case WM_SETCURSOR:
      if (!m_initialised) return S_OK;  // swallowed until set up
      if (OnSetCursor()) {
        *result = TRUE;
        return S_OK;
      }
      break;
    case WM_LBUTTONDOWN:
      if (m_initialised) StartDrag(pt);
      return S_OK;
    case WM_MOUSEMOVE:
      if (m_initialised && m_buttonDown) ContinueDrag(pt);
      return S_OK;
    case WM_LBUTTONUP:
      if (m_initialised && m_buttonDown) EndDrag();
      return S_OK;
    case WM_COMMAND: {
      // Only a framework control's command carries its id record.
      if (!lParam || !CWindowComponentBase::FromWindow(reinterpret_cast<HWND>(lParam))) return S_OK;
      const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
      if (IsComponentID(info, L"ID_BUTTON_PROMPT_OK")) OnOk();
      else if (IsComponentID(info, L"ID_BUTTON_PROMPT_CANCEL")) PostToParent(WM_CLOSE, 0, 0);
      return S_OK;
    }
    default:
      break;
  }
  return CWTLWindowComponentImpl<CCustomSkinCtrl>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}
