// Window styles given as texts of style names ("WS_CHILD|WS_VISIBLE"), as
// the search and emoticon popups take them, and the table of those names.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

// The value of one style name of the shared table ("WS_VISIBLE",
// "WS_OVERLAPPEDWINDOW", "WS_POPUP", "WS_CHILD", "WS_EX_LAYERED",
// "WS_EX_TOOLWINDOW"); 0 for any other name and for null.
DWORD LookupWindowStyleName(LPCWSTR name);

// The OR of the names in `text`, split at "|" (blanks around a name are
// ignored; unknown names count 0).
DWORD ParseWindowStyleNames(const CString& text);

class IWindowStyleProp {
 public:
  IWindowStyleProp();
  virtual ~IWindowStyleProp() = default;

  // Keeps the style text ("WindowStyle") / extended style text
  // ("WindowExStyle") and marks it set.
  void SetWindowStyleText(const CString& text);
  void SetWindowExStyleText(const CString& text);

  // The style the texts name; 0 when no text was set.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  bool IsStyleSet() const { return m_styleSet; }
  bool IsExStyleSet() const { return m_exStyleSet; }

 private:
  bool m_styleSet = false;
  CString m_style;
  bool m_exStyleSet = false;
  CString m_exStyle;
};
