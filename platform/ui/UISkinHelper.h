// Class skins: values a component class reads for itself rather than per
// instance (a button's images, a list's row height), kept in the theme's
// class-skin file "common\\classskin.xml":
//
//   <ClassSkin>
//     <Class Name="FlashButton" NormalImage="FlashButton\\normal.png"/>
//     <Class Name="QzUIMsgScrollList" SkinID="2" ItemHeight="28"/>
//   </ClassSkin>
//
// A <Class> without "SkinID" serves every skin; one with it serves that
// skin first. Values are typed as in skin files: "#RRGGBB" is a colour (a
// COLORREF, VT_I4), a decimal or "0x" number a VT_I4, anything else text.
#pragma once

#include "win/Variant.h"
#include "win/WinTypes.h"

// The theme-relative path of the class-skin file.
inline constexpr const wchar_t* kClassSkinFile = L"common\\classskin.xml";

class CUISkinHelper {
 public:
  // The value `name` of class `className` in skin `skinId`. 0x80030057 for
  // null arguments; UI_E_PROPERTY_NOT_FOUND (DISP_E_MEMBERNOTFOUND) when the file, the class or the
  // value is missing or the file is malformed (*out stays empty).
  static HRESULT GetSkinProp(LPCWSTR className, LONG skinId, LPCWSTR name, VARIANT* out);
  // Forgets the file read (it is read again on next use, also after the
  // theme folder changed).
  static void Flush();
};
