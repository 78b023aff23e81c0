// The custom skin-image picker: the window covers the primary screen from
// (0, 0), so its client coordinates are screen coordinates. Command 815
// loads a picture, blends its edges into its own right-edge colour, places
// it in a work rectangle with a rectangle of the main window's size over
// it, and lets the user move the picture, resize it by eight handles and
// move the window rectangle. "ID_BUTTON_PROMPT_OK" writes the region the
// window rectangle starts as a JPEG and hands its path to the owner.
#pragma once

#include <memory>

#include "draw/Argb.h"
#include "frame/WTLWindowComponentImpl.h"
#include "win/GdiPlus.h"
#include "win/GdiPlusImage.h"
#include "win/String.h"

// A rectangle by its corner and size, in screen pixels.
struct SkinRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Contains(POINT pt) const { return x <= pt.x && pt.x < x + w && y <= pt.y && pt.y < y + h; }
};

// A memory device context with a bitmap selected into it.
class MemorySurface {
 public:
  MemorySurface() = default;
  ~MemorySurface() { Reset(); }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  // A DC and a bitmap of `w` x `h` compatible with `like`; false when
  // either cannot be made (the failing step in `dcFailed`).
  bool Create(HDC like, int w, int h, bool* dcFailed = nullptr);
  void Reset();
  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

class CCustomSkinCtrl : public CWTLWindowComponentImpl<CCustomSkinCtrl> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::CustomSkinCtrl)

  static constexpr UINT kMsgRectChanged = WM_USER + 1057;  // 2081
  static constexpr UINT kMsgImageReady = WM_USER + 1058;   // 2082
  static constexpr int kHandleSize = 5;
  enum DragMode { kMoveImage = 8, kMoveWindow = 9, kNone = 10 };

  CCustomSkinCtrl();
  ~CCustomSkinCtrl() override;

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  // The arranged picture (the screen buffer) with the window rectangle's
  // outline and the handles over it.
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  bool Initialised() const { return m_initialised; }
  const SkinRect& ImageRect() const { return m_image; }
  const SkinRect& WindowRect() const { return m_window; }
  const SkinRect& Handle(int i) const { return m_handles[i]; }
  float Aspect() const { return m_aspect; }
  ARGB MeanColour() const { return m_mean; }
  const CString& OutputPath() const { return m_outPath; }
  Gdiplus::Bitmap* Picture() const { return m_picture.get(); }
  int Mode() const { return m_mode; }

  // The mean colour of the right 10 columns and first 120 rows of `bitmap`
  // and the blend of its edges into that colour (in place).
  static ARGB MeanOfRightEdge(Gdiplus::Bitmap& bitmap);
  static void BlendEdges(Gdiplus::Bitmap& bitmap, ARGB mean);
  // The output name of a source path: after the last separator, up to the
  // last dot after it.
  static CString OutputName(const CString& path);

 private:
  HRESULT Initialise(IXParam* bag);
  HRESULT Fail(LPCWSTR text);
  void ReleaseImage();
  void UpdateHandles();
  // Redraws the arranged picture into the screen buffer.
  void Compose();
  void StartDrag(POINT pt);
  void ContinueDrag(POINT pt);
  void EndDrag();
  void Resize(int handle, int amount);
  BOOL OnSetCursor();
  bool WriteJpeg();
  void OnOk();
  void PostToParent(UINT msg, WPARAM wParam, LPARAM lParam);

  MemorySurface m_snapshot;
  MemorySurface m_canvas;
  int m_canvasW = 0;
  int m_canvasH = 0;
  MemorySurface m_buffer;
  CString m_srcPath;
  CString m_outPath;
  std::unique_ptr<Gdiplus::Bitmap> m_picture;
  ARGB m_mean = 0;
  ARGB m_fill = 0xFF000000u;
  HWND m_frame = nullptr;
  HWND m_parent = nullptr;
  IUIComponent* m_frameObject = nullptr;  // one reference
  SkinRect m_screen;
  SkinRect m_image;
  SkinRect m_window;
  SkinRect m_handles[8];
  float m_aspect = 1.0f;
  int m_mode = kNone;
  POINT m_last{0, 0};
  bool m_initialised = false;
  bool m_buttonDown = false;
  bool m_windowMoved = false;
};
