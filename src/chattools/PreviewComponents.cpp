/*
 * Moves, shows and fills three components held by reference; each Show method does nothing while
 * its own component is missing, so they may be handed over in any order.
 */
#include "chattools/PreviewComponents.h"

#include "ui/UICallHelper.h"
#include "win/Variant.h"

void PreviewComponents::ShowPanel(bool visible, const RECT& rect, bool keepPlace) {
  if (!m_panel) return;
  CUICallHelper panel(m_panel);
  if (!keepPlace) {
    panel.put_Left(rect.left - 5);
    panel.put_Top(rect.top);
    panel.put_Width(rect.right - rect.left);
    panel.put_Height(rect.bottom - rect.top);
  }
  panel.put_Visible(visible);
  // Parking comes after the placement, so hiding with a new rectangle still ends at left -1000.
  if (!visible) panel.put_Left(-1000);
}

void PreviewComponents::ShowImage(LPCWSTR path) {
  if (!m_image) return;
  CUICallHelper(m_image).SetProperty(266, _variant_t(path ? path : L""));
}

void PreviewComponents::ShowCaption(LPCWSTR text) {
  if (!m_caption) return;
  CUICallHelper(m_caption).put_Caption(text ? text : L"");
}

void PreviewComponents::Release() {
  m_panel.Release();
  m_image.Release();
  m_caption.Release();
}

// Any command other than 549 and 551 lands in the panel slot, so the caller must filter first.
bool PreviewComponents::HandOver(LONG command, IUIComponent* component) {
  if (!component) return false;
  if (command == 549)
    SetImage(component);
  else if (command == 551)
    SetCaption(component);
  else
    SetPanel(component);
  return true;
}
