// The windowless label a transfer row shows its file or folder name in: the
// shell's small icon for the name (a folder icon for a name ending in "\\"),
// then the name on one line, cut with an ellipsis in the middle of the path
// when it does not fit.
#pragma once

#include "frame/RuntimeUIComponentImpl.h"
#include "ui/NoneWindowComponentBase.h"
#include "win/String.h"
#include "win/User.h"

class CFileNameLabel : public CNoneWindowComponentBase {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FileNameLabel)

  // Replaces the icon with that of "full_file_name"; the name stays.
  static constexpr LONG kCmdSetFullFileName = 547;
  // Pixels between the icon and the text.
  static constexpr int kTextGap = 3;

  CFileNameLabel();
  ~CFileNameLabel() override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  // FileName (178): the name; setting it fetches its icon, then trims
  // trailing backslashes from the stored name.
  LONG GetFileName(VARIANT* v);
  LONG SetFileName(VARIANT v);
  // IconSize (265): VT_INT only; 0 hides the icon, 32 draws it 32 x 32,
  // anything else 16 x 16.
  LONG GetIconSize(VARIANT* v);
  LONG SetIconSize(VARIANT v);

  const CString& Name() const { return m_strName; }
  HICON Icon() const { return m_hIcon; }
  int IconWidth() const { return m_nIconWidth; }
  int IconHeight() const { return m_nIconHeight; }

 private:
  // The shell's small icon of "C:\\" + `name`; the label holds none when
  // the shell gives none.
  void GetShellIcon(const CString& name);

  int m_nIconSize = 16;
  HICON m_hIcon = nullptr;
  int m_nIconWidth = 16;
  int m_nIconHeight = 16;
  CString m_strName;
};
