// The theme's contact-list configuration ("contactlistview\\config.xml"):
// row heights, fonts, colours and state backgrounds of the tree rows, the
// big rows and the group headers, and the colour theme. LoadContactListConfig
// reads it once and copies it into the row classes' static style tables and
// group marks.
#pragma once

#include "listview/SuperListItemStyleTable.h"
#include "ui/XParam.h"
#include "win/BStr.h"
#include "win/WinTypes.h"

struct ContactListFontConfig {
  LONG Size = -16;  // GDI height: negative is the character height in pixels
  LONG Color = 0;   // COLORREF
  LONG Weight = 400;
};

struct ContactListBackgroundConfig {
  LONG BackColor = 0xFFFFFF;
  _bstr_t BackImage;
  _bstr_t BackImageLeft;
  _bstr_t BackImageRight;
  LONG BackImageMode = 0;
};

struct ContactListItemConfig {
  LONG Height = 0;
  ContactListFontConfig Text;
  ContactListBackgroundConfig Background;
  ContactListBackgroundConfig BackgroundHot;
  ContactListBackgroundConfig BackgroundSelected;
  ContactListBackgroundConfig BackgroundDropHilited;
  LONG PortraitFrameColor = 0x0000FF;
  LONG PortraitFrameColorHot = 0x00FF00;
  LONG PortraitFrameColorClicked = 0xFF0000;
  _bstr_t Portrait;
  _bstr_t PortraitExpand;
  ContactListFontConfig P13NSig;
  ContactListFontConfig HotSig;
  _bstr_t NotifyImage;
  _bstr_t RemarkImage;
  _bstr_t FunctionImage;
};

struct ContactListColorTheme {
  DWORD ContentColor = 0;
  DWORD ContentColor_Sel = 0;
  DWORD ContentColor_Hot = 0;
  DWORD GrayColor = 0;
  DWORD SigColor = 0;
  DWORD SigColor_Sel = 0;
  DWORD SigColor_Hot = 0;
  DWORD GroupText = 0;
  DWORD GroupText_Sel = 0;
  DWORD GroupText_Hot = 0;
};

struct ContactListConfig {
  ContactListItemConfig TreeModeItem;
  ContactListItemConfig BigListModeItem;
  ContactListItemConfig GroupItem;
  ContactListColorTheme ColorTheme;
  _bstr_t ExpandGroupImage;
  _bstr_t CollapseGroupImage;
};

// The configuration as loaded (the defaults before a successful load).
const ContactListConfig& GetContactListConfig();
// Whether a load has succeeded.
bool IsContactListConfigLoaded();

// Reads the theme's configuration and fills the style tables. Once a load
// has read the file, later calls return S_OK at once. A missing or
// malformed file is logged, leaves the defaults in the tables and returns
// the read's failure; such a load may be retried by a later call (the
// theme folder may not be set yet, or the file not yet written).
STDAPI LoadContactListConfig(LONG theme);

// Reads the six sections of `bag` into `config`. Values out of range are
// logged and skipped one by one; missing keys keep their values. E_POINTER
// for a null bag, else the root lookup's result.
HRESULT ReadContactListConfig(IXParam* bag, ContactListConfig& config);
// Copies a row section into a style table (frame colours, text colours and
// fonts 0..2, the four state backgrounds).
void ApplyItemConfigToStyle(const ContactListItemConfig& config, SuperListItemStyleTable& table);
// Copies the colour theme into text colours 3..12.
void ApplyColorThemeToStyle(const ContactListColorTheme& theme, SuperListItemStyleTable& table);
// Copies `config` into everything the load fills: the eight static tables
// and the group marks.
void ApplyContactListConfig(const ContactListConfig& config);
