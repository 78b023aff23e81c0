// Notify icons of a contact: the record of one icon (the form rows keep in
// their three notify-icon lists) and the list the IM utility functions fill.
#pragma once

#include <vector>

#include "win/String.h"
#include "win/WinTypes.h"

// One notify icon; the bag key of each field is in its comment.
struct ContactNtyIconInfo {
  int m_name = 0;                // "m_name": the icon id
  CString m_smallIcon;           // "m_smallIcon": theme-relative image path
  CString m_bigIcon;             // "m_bigIcon"
  CString m_iconTip;             // "IconTip"
  int m_iconType = 0;            // "IconType": 0 first list, 1 second, 2 third
  int m_isButton = 0;            // "IsButton" (BOOL)
  CString m_newGroupHyperLink;   // "m_newGroupHyperLink"
  int m_bVisible = 0;            // "m_bVisible" (BOOL)
  RECT m_rcDraw{0, 0, 0, 0};     // where it was last drawn; run time only

  ContactNtyIconInfo() = default;
  // Copies every field but the drawn rectangle, which a copy starts without.
  ContactNtyIconInfo(const ContactNtyIconInfo& other);
  ContactNtyIconInfo& operator=(const ContactNtyIconInfo& other);
};

// The notify icons of one contact, in the host's order.
class CContactNtyIcons : public std::vector<ContactNtyIconInfo> {};
