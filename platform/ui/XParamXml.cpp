#include "ui/XParamXml.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "xml/XmlFile.h"

namespace {

// The element's own text: its text and CDATA children joined, trimmed.
std::wstring OwnText(const pugi::xml_node& element) {
  std::string joined;
  for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) joined += n.value();
  return qz::xml::ToTrimmedWide(joined.c_str());
}

// A new node named `name` of `kind`, with a reference, or null.
XParamNode* NewNode(const char* name, LONG kind) {
  XParamNode* node = XParamNode::New();
  if (!node) return nullptr;
  const std::wstring wide = qz::xml::ToWide(name);
  if (FAILED(node->SetName(wide.c_str(), static_cast<int>(wide.size()))) || FAILED(node->SetKind(kind))) {
    node->Release();
    return nullptr;
  }
  return node;
}

// Copies one element's attributes and text into `node`; counts the nodes.
HRESULT FillElement(const pugi::xml_node& element, XParamNode* node, size_t* count) {
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    if (++*count > qz::xml::kMaxNodes) return qz::xml::XML_E_TOO_LARGE;
    XParamNode* attr = NewNode(a.name(), XPARAM_NODE_ATTRIBUTE);
    if (!attr) return E_OUTOFMEMORY;
    const std::wstring value = qz::xml::ToWide(a.value());
    HRESULT hr = attr->SetText(value.c_str(), static_cast<int>(value.size()));
    if (SUCCEEDED(hr)) hr = node->AppendChild(attr);
    attr->Release();
    if (FAILED(hr)) return hr;
  }
  const std::wstring text = OwnText(element);
  if (!text.empty()) return node->SetText(text.c_str(), static_cast<int>(text.size()));
  return S_OK;
}

// Builds the node tree of the document element without recursion.
HRESULT BuildTree(const pugi::xml_document& doc, XParamNode** out) {
  *out = nullptr;
  const pugi::xml_node top = doc.document_element();
  XParamNode* root = NewNode(top.name(), XPARAM_NODE_ELEMENT);
  if (!root) return E_OUTOFMEMORY;

  size_t count = 1;
  HRESULT hr = FillElement(top, root, &count);
  struct Frame {
    pugi::xml_node next;  // next child element to copy
    XParamNode* node;     // not counted: the tree holds it
  };
  std::vector<Frame> stack;
  stack.push_back({top.first_child(), root});
  while (SUCCEEDED(hr) && !stack.empty()) {
    Frame& f = stack.back();
    while (f.next && f.next.type() != pugi::node_element) f.next = f.next.next_sibling();
    if (!f.next) {
      stack.pop_back();
      continue;
    }
    const pugi::xml_node element = f.next;
    f.next = element.next_sibling();
    if (stack.size() >= static_cast<size_t>(qz::xml::kMaxDepth) || ++count > qz::xml::kMaxNodes) {
      hr = qz::xml::XML_E_TOO_LARGE;
      break;
    }
    XParamNode* child = NewNode(element.name(), XPARAM_NODE_ELEMENT);
    if (!child) {
      hr = E_OUTOFMEMORY;
      break;
    }
    hr = FillElement(element, child, &count);
    if (SUCCEEDED(hr)) hr = f.node->AppendChild(child);
    XParamNode* parent = child;
    child->Release();  // held by its parent now (or freed on failure)
    if (SUCCEEDED(hr)) stack.push_back({element.first_child(), parent});
  }
  if (FAILED(hr)) {
    root->Release();
    return hr;
  }
  *out = root;
  return S_OK;
}

HRESULT FillBag(IXParam* bag, const pugi::xml_document& doc) {
  XParamNode* root = nullptr;
  HRESULT hr = BuildTree(doc, &root);
  if (FAILED(hr)) return hr;
  hr = bag->SetRoot(root);
  root->Release();
  return hr;
}

}  // namespace

HRESULT FromXmlFileEx(IXParam* bag, LPCWSTR path) {
  if (!bag || !path) return E_POINTER;
  pugi::xml_document doc;
  HRESULT hr = qz::xml::LoadFile(path, doc);
  return FAILED(hr) ? hr : FillBag(bag, doc);
}

HRESULT FromXmlTextEx(IXParam* bag, LPCWSTR text, int len) {
  if (!bag || !text) return E_POINTER;
  if (len < -1) return E_INVALIDARG;
  pugi::xml_document doc;
  HRESULT hr =
      qz::xml::LoadText(std::wstring_view(text, len == -1 ? std::wcslen(text) : static_cast<size_t>(len)), doc);
  return FAILED(hr) ? hr : FillBag(bag, doc);
}
