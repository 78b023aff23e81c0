/*
 * Fills the warning page when the page itself is created: the dialog's type picks the text and
 * either the IDYES/IDNO pair or the IDOK/IDCANCEL pair. Other events are left unhandled.
 */
#include "im/UnsafeFileWarningDlg.h"

#include "ui/UICallHelper.h"

namespace {

// A page without the named child is passed over, so a skin may leave a button out.
void Show(IUIComponent* page, LPCWSTR id, bool visible) {
  if (IUIComponent* c = page->UIGetChildComponentByName(id)) CUICallHelper(c).put_Visible(visible);
}

}  // namespace

HRESULT CUnsafeFileWarningDlg::DispatchEvent(IUIComponent* source, UINT id, HWND, WPARAM wParam, LPARAM,
                                             LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  // wParam carries the created component; comparing it with source keeps the page from being
  // filled again for another component's creation.
  if (id != UI_EVENT_COMPONENT_CREATED || !source || reinterpret_cast<IUIComponent*>(wParam) != source) return S_OK;
  CString text;
  switch (m_type) {
    case WarningDlg_Open: text = L"安全检查认为此文件有风险，打开可能危害您的电脑。仍要打开吗？"; break;
    case WarningDlg_Delete: text.Format(L"确定要删除“%s”吗？", static_cast<LPCWSTR>(m_strFileName)); break;
    case WarningDlg_CancelCheck: text = L"取消后将不再检查此文件的安全性，确定要取消吗？"; break;
  }
  if (IUIComponent* tip = source->UIGetChildComponentByName(L"ID_WARNING_TEXT")) CUICallHelper(tip).put_Caption(text);
  const bool yesNo = m_type == WarningDlg_Delete;
  Show(source, L"IDYES", yesNo);
  Show(source, L"IDNO", yesNo);
  Show(source, L"IDOK", !yesNo);
  Show(source, L"IDCANCEL", !yesNo);
  *handled = TRUE;
  return S_OK;
}
