// Process-wide services of the framework: the GUI core (resource context,
// command ids of id texts), the monitors' rectangles and GDI+ image drawing.
#pragma once

#include "ui/ThemePath.h"
#include "ui/UIObject.h"
#include "win/User.h"

namespace Gdiplus {
class Image;
}

struct IUICore : IUIObject {
  // The context theme-relative resource paths are resolved against
  // (MakeAbsoluteResPath); the framework keeps it alive.
  virtual IUIResContext* GetResContext() = 0;
  // The command id of an id text ("ID_OK"): the same text (any case) always
  // gives the same id, different texts different ids, in 0x1000..0xEFFF so
  // it fits a WM_COMMAND's 16-bit control id. 0 for a null or empty text.
  virtual UINT GetCommandID(LPCWSTR idText) = 0;
};

// The one GUI core of the process (never null; not reference counted).
IUICore* GetUICoreInstance();

namespace MultiMonitor {
// The bounding rectangle of all monitors.
RECT GetVirtualScreenRect();
// The primary monitor's rectangle.
RECT GetPrimaryScreenRect();
// The rectangle of monitor `index` (in the windows layer's order); FALSE
// outside the list.
BOOL GetScreenRect(int index, RECT* out);
}  // namespace MultiMonitor

namespace _UI_Utils {
// Draws GDI+ images on a device context. Null images, a null DC or an empty
// rectangle draw nothing and answer FALSE.
class Graphics {
 public:
  explicit Graphics(HDC hdc) : m_hdc(hdc) {}
  // The image at its own size with its top-left at (x, y).
  BOOL DrawImage(Gdiplus::Image* image, int x, int y);
  // The image scaled into `rect`.
  BOOL DrawImage(Gdiplus::Image* image, const RECT& rect);

 private:
  HDC m_hdc;
};
}  // namespace _UI_Utils
