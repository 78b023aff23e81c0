// The event point that content loaded by a component hands its events to:
// it passes every event on to its target (the component's own event
// point). The content may keep the point after the component is gone; the
// point then passes nothing on.
#pragma once

#include "ui/UIInterfaces.h"

class CUICommandFilterPoint;

class CUICommandFilter {
 public:
  CUICommandFilter();
  ~CUICommandFilter();
  CUICommandFilter(const CUICommandFilter&) = delete;
  CUICommandFilter& operator=(const CUICommandFilter&) = delete;

  // Where events go (no reference; null stops them).
  void SetTarget(IUIEventPoint* target);
  IUIEventPoint* GetTarget() const;
  // The point to register with the content (the filter keeps it alive).
  IUIEventPoint* GetEventPoint() const;

 private:
  CUICommandFilterPoint* m_point;  // one reference
};
