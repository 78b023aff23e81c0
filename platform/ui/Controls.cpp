#include "ui/Controls.h"

#include "ui/BuiltInClass.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/HotKeyEdit.h"
#include "ui/Image.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressBar.h"
#include "ui/ReportList.h"
#include "ui/RichEdit.h"
#include "ui/StaticText.h"
#include "ui/TextLabel.h"
#include "ui/TextLabelEx.h"
#include "ui/TipLikeEdit.h"
#include "ui/ToolBar.h"
#include "ui/ToolTipsComponent.h"

namespace {

template <typename T>
void Add(CRumtimeUIComponentMap& map, LPCWSTR name) {
  qz::ui::detail::AddBuiltInClass<T>(map, name);
}

}  // namespace

namespace qz::ui::detail {

void RegisterBuiltInControls(CRumtimeUIComponentMap& map) {
  Add<CUIRichEdit>(map, kClassRichEdit);
  Add<CUITipLikeEdit>(map, kClassTipLikeEdit);
  Add<CUIToolTips>(map, kClassToolTips);
  Add<CUIPopupMenu>(map, kClassPopupMenu);
  Add<CUIPopupMenu>(map, kClassCoolMenu);
  Add<CUIMenuItem>(map, kClassMenuItem);
  Add<CUIMenuItem>(map, kClassMenuItemAlias);
  Add<CUIMenuItem>(map, kClassMenuSeparator);
  Add<CUIMenuItem>(map, kClassMenuSeparatorAlias);
  Add<CUIButton>(map, kClassButton);
  Add<CUICheckBox>(map, kClassCheckBox);
  Add<CUITextLabel>(map, kClassTextLabel);
  Add<CUIImage>(map, kClassImage);
  Add<CUIEdit>(map, kClassEdit);
  Add<CUIComboBox>(map, kClassComboBox);
  Add<CUIToolBar>(map, kClassToolBar);
  Add<CUIToolBarItem>(map, kClassToolBarItem);
  Add<CUIStaticText>(map, kClassStaticText);
  Add<CUIProgressBar>(map, kClassProgressBar);

  Add<CUITextLabelEx>(map, kClassTextLabelEx);
  // The report list of the transfer page's failed-files dialog.
  Add<CUIReportList>(map, kClassReportList);
  Add<CUIHotKeyEdit>(map, kClassHotKeyEdit);
}

}  // namespace qz::ui::detail
