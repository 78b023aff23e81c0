// The rename editor's loading and key handling.
#include "listview/RenameEditor.h"

#include "ui/UIHelper.h"
#include "win/User.h"

namespace qz::items {

HRESULT LoadRenameEditor(int mode, IUIComponent* list, IUIComponent** edit) {
  if (!list || !edit) return E_QZ_INVALIDARG;
  *edit = nullptr;
  IUIComponent* editor = CUIHelper::LoadUIComponent(list->UIGetSkinID(), L"common\\commonuicomponent.xml",
                                                    L"ID_COMMON_TIPLIKE_EDIT", list, nullptr);
  if (!editor) return E_FAIL;
  if (mode == 1) {
    VARIANT limit;
    limit.vt = VT_INT;
    limit.intVal = 10;
    if (IUIProperty* property = editor->UIProperty()) property->SetProperty(L"LimitText", limit);
  }
  *edit = editor;
  return S_OK;
}

}  // namespace qz::items

HRESULT CTipLikeEditEvent::DispatchEvent(IUIComponent*, UINT id, HWND hwnd, WPARAM wParam, LPARAM, LRESULT* result,
                                         BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  if (id != WM_CHAR) return S_OK;
  if (wParam == 13 || wParam == 27) {
    ::DestroyWindow(hwnd);
    *handled = TRUE;
  }
  return S_OK;
}
