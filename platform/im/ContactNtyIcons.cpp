/*
 * Copies a notify icon's data without its drawn rectangle, so a copy never claims a screen
 * position where it was not drawn.
 */
#include "im/ContactNtyIcons.h"

ContactNtyIconInfo::ContactNtyIconInfo(const ContactNtyIconInfo& other)
    : m_name(other.m_name),
      m_smallIcon(other.m_smallIcon),
      m_bigIcon(other.m_bigIcon),
      m_iconTip(other.m_iconTip),
      m_iconType(other.m_iconType),
      m_isButton(other.m_isButton),
      m_newGroupHyperLink(other.m_newGroupHyperLink),
      m_bVisible(other.m_bVisible) {}

ContactNtyIconInfo& ContactNtyIconInfo::operator=(const ContactNtyIconInfo& other) {
  if (this != &other) {
    m_name = other.m_name;
    m_smallIcon = other.m_smallIcon;
    m_bigIcon = other.m_bigIcon;
    m_iconTip = other.m_iconTip;
    m_iconType = other.m_iconType;
    m_isButton = other.m_isButton;
    m_newGroupHyperLink = other.m_newGroupHyperLink;
    m_bVisible = other.m_bVisible;
    // The old rectangle belonged to the icon just overwritten. Self-assignment skips this block
    // and so keeps its rectangle.
    m_rcDraw = RECT{0, 0, 0, 0};
  }
  return *this;
}
