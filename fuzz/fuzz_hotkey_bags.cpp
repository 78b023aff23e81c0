// Hot-key bags from XML text through the readers the hot-key row and list
// use: the record at the root (1060), "hotkey" records (1062) and "item"
// conflict flags (1064). Every record read is written back and must read
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/HotKeyInfo.h"
#include "frame/NodeHelpers.h"
#include "ui/XParamXml.h"
#include "win/Utf.h"

namespace {

bool Same(const HotKeyInfo& a, const HotKeyInfo& b) {
  return a.type == b.type && a.apiId == b.apiId && a.action == b.action && a.name == b.name && a.buse == b.buse &&
         a.benable == b.benable && a.fsModifiers == b.fsModifiers && a.vk == b.vk;
}

void RoundTrip(const HotKeyInfo& info) {
  if (info.fsModifiers > 0xFFFF || info.vk > 0xFFFF) std::abort();
  XParamNode* node = XParamNode::New();
  try {
    WriteHotKeyInfoNodes(node, info);
    HotKeyInfo back;
    ReadHotKeyInfoNodes(node, back);
    if (!Same(info, back)) std::abort();
  } catch (const _com_error&) {
  }
  node->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  IXParam* bag = nullptr;
  if (FAILED(CreateXParam(&bag))) return 0;
  if (SUCCEEDED(FromXmlTextEx(bag, text.c_str(), static_cast<int>(text.size())))) {
    XParamNodePtr root;
    bag->GetRoot(&root);
    HotKeyInfo info;
    ReadHotKeyInfoNodes(root, info);
    RoundTrip(info);
    for (XParamNodeCursor c = GetChildNode(root, L"hotkey"); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
      HotKeyInfo one;
      ReadHotKeyInfoNodes(c.node, one);
      RoundTrip(one);
    }
    for (XParamNodeCursor c = GetChildNode(root, L"item"); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
      CString id;
      bool flag = false;
      ReadNamedCString(c.node, {L"id", &id});
      c.node->ReadBool(&flag);
    }
  }
  bag->Release();
  return 0;
}
