// The framework's built-in controls, created by these class names (skin
// elements name them; CUIHelper::CreateComponent takes them):
//
//   "Panel"        a plain window with its background (UIHelper.cpp)
//   "RichEdit"     CUIRichEdit       RichEdit.h
//   "TipLikeEdit"  CUITipLikeEdit    TipLikeEdit.h
//   "ToolTips"     CUIToolTips       ToolTipsComponent.h
//   "PopupMenu"    CUIPopupMenu      PopupMenu.h  (also "coolmenu")
//   "Button"       CUIButton         Button.h
//   "CheckBox"     CUICheckBox       CheckBox.h
//   "TextLabel"    CUITextLabel      TextLabel.h
//   "Image"        CUIImage          Image.h
//   "Edit"         CUIEdit           Edit.h
//   "StaticText"   CUIStaticText     StaticText.h
//   "ProgressBar"  CUIProgressBar    ProgressBar.h
//   "ComboBox"     CUIComboBox       ComboBox.h
//   "ToolBar"      CUIToolBar        ToolBar.h  (its items: "ToolBarItem")
//   "ReportList"   CUIReportList     ReportList.h
//
// A popup menu's items are made by command 405 with their "strClass"; the
// item classes are registered too so that a skin may list items:
//   "coolmainmenuitem" (also "MenuItem")      a menu item
//   "splitmenuitem"    (also "MenuSeparator") a separator line
#pragma once

#include "ui/RumtimeUIComponentMap.h"

namespace qz::ui {

inline constexpr const wchar_t* kClassRichEdit = L"RichEdit";
inline constexpr const wchar_t* kClassTipLikeEdit = L"TipLikeEdit";
inline constexpr const wchar_t* kClassToolTips = L"ToolTips";
inline constexpr const wchar_t* kClassPopupMenu = L"PopupMenu";
inline constexpr const wchar_t* kClassCoolMenu = L"coolmenu";
inline constexpr const wchar_t* kClassButton = L"Button";
inline constexpr const wchar_t* kClassCheckBox = L"CheckBox";
inline constexpr const wchar_t* kClassTextLabel = L"TextLabel";
inline constexpr const wchar_t* kClassImage = L"Image";
inline constexpr const wchar_t* kClassEdit = L"Edit";
inline constexpr const wchar_t* kClassHotKeyEdit = L"HotKeyEdit";
inline constexpr const wchar_t* kClassStaticText = L"StaticText";
inline constexpr const wchar_t* kClassPanel = L"Panel";
inline constexpr const wchar_t* kClassProgressBar = L"ProgressBar";
inline constexpr const wchar_t* kClassComboBox = L"ComboBox";
inline constexpr const wchar_t* kClassToolBar = L"ToolBar";
inline constexpr const wchar_t* kClassToolBarItem = L"ToolBarItem";
inline constexpr const wchar_t* kClassReportList = L"ReportList";
inline constexpr const wchar_t* kClassMenuItem = L"coolmainmenuitem";
inline constexpr const wchar_t* kClassMenuItemAlias = L"MenuItem";
inline constexpr const wchar_t* kClassMenuSeparator = L"splitmenuitem";
inline constexpr const wchar_t* kClassMenuSeparatorAlias = L"MenuSeparator";
// The windowless link label of the ad components.
inline constexpr const wchar_t* kClassTextLabelEx = L"TextLabelEx";

namespace detail {
// Adds the built-in controls to the framework's class map (its builder
// calls this once).
void RegisterBuiltInControls(CRumtimeUIComponentMap& map);
}  // namespace detail

}  // namespace qz::ui
