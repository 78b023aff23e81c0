// The host's three components that show the enlarged preview of a hovered
// emoticon: a panel that is moved and shown, an image and a caption. The
// emoticon windows only place them and set their content.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"

class PreviewComponents {
 public:
  // Each keeps a reference, letting the former one go.
  void SetPanel(IUIComponent* panel) { m_panel = panel; }
  void SetImage(IUIComponent* image) { m_image = image; }
  void SetCaption(IUIComponent* caption) { m_caption = caption; }
  // The host's commands that hand one over, the component in the
  // parameter slot: 549 the image, 551 the caption, 553 the panel. False,
  // keeping what is held, for a null component.
  bool HandOver(LONG command, IUIComponent* component);
  IUIComponent* Panel() const { return m_panel; }
  IUIComponent* ImageComponent() const { return m_image; }
  IUIComponent* Caption() const { return m_caption; }
  bool IsComplete() const { return m_panel && m_image && m_caption; }

  // Unless `keepPlace`, moves the panel to (left - 5, top) at the
  // rectangle's size; then shows or hides it. A hidden panel is parked at
  // left -1000. Nothing without a panel.
  void ShowPanel(bool visible, const RECT& rect, bool keepPlace);
  // The image component's property 266 (its file).
  void ShowImage(LPCWSTR path);
  void ShowCaption(LPCWSTR text);
  void Release();

 private:
  CComPtr<IUIComponent> m_panel;
  CComPtr<IUIComponent> m_image;
  CComPtr<IUIComponent> m_caption;
};
