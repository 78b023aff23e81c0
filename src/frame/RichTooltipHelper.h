// The host's handle on a rich tooltip: one owner holds at most one tooltip.
// Copies share the tooltip; it goes away with DestroyRichTooltip or when
// the last owner holding it is destroyed.
#pragma once

#include <memory>

#include "frame/RichTooltip.h"
#include "win/WinTypes.h"

class CRichTooltipHelper {
 public:
  CRichTooltipHelper();
  CRichTooltipHelper(const CRichTooltipHelper& other);
  CRichTooltipHelper& operator=(const CRichTooltipHelper& other);
  virtual ~CRichTooltipHelper();

  // Shows `text` below `point` (screen coordinates; point.y grows by 20).
  // S_OK without changing anything when this owner already holds a
  // tooltip; E_FAIL when the tooltip cannot be made or loaded, in which case
  // nothing is held and the next call tries again.
  HRESULT CreateRichTooltip(LPCWSTR text, POINT& point);
  // E_FAIL for a width above 10000 (taken unsigned, so also negative) or
  // without a tooltip; the width applies from the next sizing.
  HRESULT SetTooltipMaxWidth(int width);
  // Destroys the tooltip. E_FAIL when none is held.
  HRESULT DestroyRichTooltip();

  // The tooltip held (null when none), for the host's tests and scenes.
  CRichTooltip* GetTooltip() const;

  // How tooltips are built from their skin; the framework's skin loader
  // unless replaced (an empty loader restores it).
  static void SetLoader(RichTooltipLoader loader);

 private:
  class Holder;
  std::shared_ptr<Holder> m_tooltip;
};
