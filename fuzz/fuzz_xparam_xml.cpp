// Feeds arbitrary bytes, read as UTF-8, to the bag's XML text loader, then
// walks whatever tree came out and reads every value in every type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/XParamXml.h"
#include "win/Utf.h"

namespace {

void ReadAll(XParamNode* node) {
  LPCWSTR text = nullptr;
  int len = 0;
  XParamTextHolder* holder = nullptr;
  node->GetText(&text, &len, &holder);
  if (holder) holder->Release();
  LONG l;
  DWORD d;
  bool b;
  LONGLONG ll;
  node->ReadLong(&l);
  node->ReadDword(&d);
  node->ReadBool(&b);
  node->ReadInt64(&ll);
  VARIANT v;
  if (SUCCEEDED(node->GetVariant(&v))) VariantClear(&v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  IXParam* bag = nullptr;
  if (FAILED(CreateXParam(&bag))) return 0;
  if (SUCCEEDED(FromXmlTextEx(bag, text.c_str(), static_cast<int>(text.size())))) {
    XParamNode* root = nullptr;
    bag->GetRoot(&root);
    // Depth-first over the whole tree without recursion.
    std::vector<XParamNode*> work{root};
    while (!work.empty()) {
      XParamNode* n = work.back();
      work.pop_back();
      ReadAll(n);
      XParamNode* child = nullptr;
      n->GetFirstChild(&child);
      n->Release();
      while (child) {
        XParamNode* same = nullptr;
        child->GetNextSiblingSameName(&same);
        if (same) same->Release();
        work.push_back(child);
        XParamNode* next = nullptr;
        child->GetNextSibling(&next);
        child = next;
      }
    }
  }
  bag->Release();
  return 0;
}
