#include "promo/NewIntroduceConfig.h"

#include "frame/NodeHelpers.h"

int ReadNewIntroduceValues(IXParam* bag, CString& stem) {
  if (!bag) return 0;
  XParamNode* rawRoot = nullptr;
  if (FAILED(bag->GetRoot(&rawRoot)) || !rawRoot) return 0;
  XParamNodePtr root;
  root.Attach(rawRoot);
  LONG count = 0;
  ReadNamedLong(root, NamedField<LONG>{L"count", &count});
  ReadNamedCString(root, NamedField<CString>{L"imgName", &stem});
  return count > 0 ? static_cast<int>(count) : 0;
}
