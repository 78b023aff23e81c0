/*
 * Reads and writes the colour in a parameter bag and picks the window styles of a colour popup.
 * The reader accepts what the writer makes, an unnamed child of the root, and leaves the caller's
 * colour untouched on failure.
 */
#include "chattools/ColorMessages.h"

#include "frame/NodeHelpers.h"
#include "win/ComError.h"

HRESULT ReadPreselectColor(IXParam* bag, COLORREF* color) {
  if (!bag || !color) return E_POINTER;
  try {
    XParamLock lock(bag);
    XParamNodePtr root;
    HRESULT hr = bag->GetRoot(&root);
    if (FAILED(hr)) return hr;
    DWORD value = 0;
    if (ReadNodeDword(root, &value)) {
      *color = value;
      return S_OK;
    }
    for (XParamNodeCursor c = GetChildNode(root, nullptr); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
      int len = 0;
      LPCWSTR name = c.node->GetName(&len);
      if (name && len > 0) continue;
      // The first unnamed child decides: if it holds no number the read fails, and later children
      // are not tried.
      if (!ReadNodeDword(c.node, &value)) return E_FAIL;
      *color = value;
      return S_OK;
    }
    return E_FAIL;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

HRESULT WritePreselectColor(IXParam* bag, COLORREF color) {
  if (!bag) return E_POINTER;
  XParamNodePtr root;
  HRESULT hr = bag->GetRoot(&root);
  if (FAILED(hr)) return hr;
  XParamNodeWriter writer(L"", root);
  const LONG value = static_cast<LONG>(color);
  return WriteNamedLong(writer, {nullptr, &value});
}

void PickerWindowStyle(HWND parent, DWORD popupExStyle, DWORD* style, DWORD* exStyle) {
  // A handle whose window is already gone counts as no parent.
  if (parent && ::IsWindow(parent)) {
    *style = WS_CHILD | WS_VISIBLE;
    *exStyle = 0;
  } else {
    *style = WS_POPUP | WS_VISIBLE;
    *exStyle = popupExStyle;
  }
}
