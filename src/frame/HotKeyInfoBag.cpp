// The bag form of a hot-key record, in a core bag.
#include "frame/ComErrEx.h"
#include "frame/HotKeyInfo.h"
#include "frame/NodeHelpers.h"

IXParamPtr HotKeyInfoToXParam(const HotKeyInfo& info) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(bag->GetRoot(&root));
  WriteHotKeyInfoNodes(root, info);
  return bag;
}

void XParamToHotKeyInfo(IXParam* bag, HotKeyInfo& info) {
  if (!bag) return;
  XParamNodePtr root;
  if (FAILED(bag->GetRoot(&root)) || !root) return;
  ReadHotKeyInfoNodes(root, info);
}
