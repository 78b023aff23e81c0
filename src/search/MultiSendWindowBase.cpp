/*
 * Turns an item node, or the named values of a bag, into a contact record; a null source or a
 * missing field leaves its strings empty, and callers get no failure code.
 */
#include "search/MultiSendWindowBase.h"

MultiSendContactInfo ReadMultiSendContactInfo(XParamNode* node) {
  MultiSendContactInfo info;
  if (!node) return info;
  ReadNamedCString(node, {L"contactNickName", &info.contactNickName});
  ReadNamedCString(node, {L"contactUid", &info.contactUid});
  ReadNamedCString(node, {L"portraitFile", &info.portraitFile});
  return info;
}

MultiSendContactInfo ReadMultiSendContactValues(IXParam* bag) {
  MultiSendContactInfo info;
  if (!bag) return info;
  auto read = [bag](LPCWSTR name, CString& out) {
    _variant_t v;
    if (FAILED(bag->GetValue(name, &v)) || v.vt == VT_EMPTY || v.vt == VT_NULL) return;
    // The conversion can throw, and the catch sits inside this lambda, so one field that is not
    // text does not stop the others from being read.
    try {
      out = VariantToCString(v);
    } catch (const _com_error&) {
      // Not text: the field stays empty.
    }
  };
  read(L"portraitFile", info.portraitFile);
  read(L"contactUid", info.contactUid);
  read(L"contactNickName", info.contactNickName);
  return info;
}

std::vector<MultiSendContactInfo> ReadMultiSendContacts(IXParam* bag) {
  return ReadBagItems<MultiSendContactInfo>(bag, [](XParamNodeCursor& item) { return ReadMultiSendContactInfo(item); });
}
