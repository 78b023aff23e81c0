#include "ui/Controls.h"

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

// The record of one built-in class.
template <typename T>
class BuiltInClass final : public CRuntimeUIComponent {
 public:
  explicit BuiltInClass(LPCWSTR name) : m_name(name) {}
  _bstr_t GetClassName() override { return m_name; }
  IUIComponent* CreateInstance() override {
    auto* c = new T;
    c->InternalSetClass(m_name);
    c->InternalAddRef();
    return c;
  }
  const CUIComponentPropertyMap2* GetPropertyMap() override { return T::GetStaticPropertyMap2(); }
  void LoadClassSkin(LONG) override {}

 private:
  LPCWSTR m_name;
};

template <typename T>
void Add(CRumtimeUIComponentMap& map, LPCWSTR name) {
  static_assert(std::is_base_of_v<CUIComponent, T>);
  auto* record = new BuiltInClass<T>(name);  // lives to the end of the process, as the map does
  if (!map.Add(name, record)) delete record;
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
