#include "filetransfer/SetComponentText.h"

#include "win/ComError.h"
#include "win/Variant.h"

HRESULT SetComponentText(IXParam* bag, _bstr_t text) {
  if (bag == nullptr) _com_issue_error(E_POINTER);
  if (!text) text = L"";
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  // Borrowed: the bag copies the value and `text` keeps its string.
  value.bstrVal = text.GetBSTR();
  return bag->SetValue(L"Text", value);
}
