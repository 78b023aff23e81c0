/*
 * Loads XML files with pugixml and answers for their elements through small COM objects. A load
 * parses into a fresh tree and swaps it in under the document's mutex. A search takes a shared
 * pointer to the current tree and hands it, with the nodes found, to a list, which passes it on to
 * the elements it gives out. pugixml nodes are bare handles into a tree, so that shared pointer is
 * what keeps them valid after the document is reloaded or released.
 */
#include "xml/DomDocument.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/ComObject.h"
#include "win/Utf.h"
#include "xml/XmlFile.h"

namespace {

// One loaded document. Nodes and lists keep the version they came from, so
// a later load never pulls text out from under them; a loaded version is
// only read, which pugixml allows from several threads at once.
using DocPtr = std::shared_ptr<const pugi::xml_document>;

// The length is passed on its own, so text with an embedded null is copied whole. Empty text still
// gives an allocated BSTR; a null one means out of memory here, not emptiness.
HRESULT GiveText(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Calls visit(node) for every node below `top`, in document order, without
// recursion.
template <typename Visit>
void ForEachBelow(const pugi::xml_node& top, Visit visit) {
  pugi::xml_node n = top.first_child();
  while (n) {
    visit(n);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != top && !n.next_sibling()) n = n.parent();
    // The climb ends at `top` when nothing is left: with b and c inside a, and a alone under
    // `top`, b leads on to c, c climbs to a and then to `top`, and the walk stops.
    if (!n || n == top) break;
    n = n.next_sibling();
  }
}

// Every text and CDATA below `top`.
std::wstring AllText(const pugi::xml_node& top) {
  // The pieces are joined first and trimmed as a whole, so white space between them stays: " a "
  // and "b" give "a b".
  std::string joined;
  ForEachBelow(top, [&](const pugi::xml_node& n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) joined += n.value();
  });
  return qz::xml::ToTrimmedWide(joined.c_str());
}

// An element or the document: answers IXMLDOMNode too, the interface both
// derive from.
template <typename I>
class DomNodeObject : public qz::com::ComObject<I> {
 protected:
  HRESULT QueryExtra(REFIID riid, void** out) override {
    return riid == __uuidof(IXMLDOMNode) ? this->template Answer<IXMLDOMNode>(out) : E_NOINTERFACE;
  }
};

class CDomElement final : public DomNodeObject<IXMLDOMElement> {
 public:
  CDomElement(DocPtr doc, pugi::xml_node node) : m_doc(std::move(doc)), m_node(node) {}

  HRESULT get_nodeName(BSTR* name) override {
    if (!name) return E_POINTER;
    return GiveText(qz::xml::ToWide(m_node.name()), name);
  }
  HRESULT get_text(BSTR* text) override {
    if (!text) return E_POINTER;
    return GiveText(AllText(m_node), text);
  }
  HRESULT getAttribute(LPCWSTR name, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    // Set before the checks that follow, so a failure or a missing attribute leaves the caller a
    // VARIANT it can clear.
    value->vt = VT_NULL;
    if (!name) return E_INVALIDARG;
    const std::string wanted = qz::WideToUtf8(name);
    pugi::xml_attribute a = m_node.attribute(wanted.c_str());
    if (!a) return S_FALSE;
    BSTR text = nullptr;
    HRESULT hr = GiveText(qz::xml::ToWide(a.value()), &text);
    if (FAILED(hr)) return hr;
    // The type changes only once the string exists, so running out of memory leaves VT_NULL.
    value->vt = VT_BSTR;
    value->bstrVal = text;
    return S_OK;
  }

 private:
  ~CDomElement() override = default;

  DocPtr m_doc;
  pugi::xml_node m_node;
};

HRESULT GiveElement(const DocPtr& doc, pugi::xml_node node, IXMLDOMNode** out) {
  *out = qz::com::NewComObject<CDomElement, IXMLDOMElement>(doc, node);
  return *out ? S_OK : E_OUTOFMEMORY;
}

class CDomNodeList final : public qz::com::ComObject<IXMLDOMNodeList> {
 public:
  CDomNodeList(DocPtr doc, std::vector<pugi::xml_node> nodes) : m_doc(std::move(doc)), m_nodes(std::move(nodes)) {}

  HRESULT get_item(LONG index, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= m_nodes.size()) return S_FALSE;
    return GiveElement(m_doc, m_nodes[static_cast<size_t>(index)], node);
  }
  HRESULT get_length(LONG* length) override {
    if (!length) return E_POINTER;
    *length = static_cast<LONG>(m_nodes.size());
    return S_OK;
  }
  HRESULT nextNode(IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    size_t at = m_cursor.load();
    // Each caller takes its own position, even from several threads.
    do {
      // A failed exchange reloads `at`, so the end is tested again for the new position. With 2
      // nodes the calls take 0 and 1; the cursor then stays at 2 until reset.
      if (at >= m_nodes.size()) return S_FALSE;
    } while (!m_cursor.compare_exchange_weak(at, at + 1));
    return GiveElement(m_doc, m_nodes[at], node);
  }
  HRESULT reset() override {
    m_cursor.store(0);
    return S_OK;
  }

 private:
  ~CDomNodeList() override = default;

  DocPtr m_doc;
  const std::vector<pugi::xml_node> m_nodes;
  std::atomic<size_t> m_cursor{0};
};

class CDomDocument final : public DomNodeObject<IXMLDOMDocument> {
 public:
  HRESULT get_nodeName(BSTR* name) override {
    if (!name) return E_POINTER;
    return GiveText(L"#document", name);
  }
  HRESULT get_text(BSTR* text) override {
    if (!text) return E_POINTER;
    // The copy keeps this tree alive while its text is gathered outside the lock, even if a load
    // replaces it meanwhile.
    DocPtr doc = Current();
    return GiveText(doc ? AllText(*doc) : std::wstring(), text);
  }

  HRESULT load(const VARIANT& source, VARIANT_BOOL* ok) override {
    if (ok) *ok = VARIANT_FALSE;
    if (source.vt != VT_BSTR) return E_INVALIDARG;
    auto doc = std::make_shared<pugi::xml_document>();
    HRESULT hr = qz::xml::LoadFile(source.bstrVal ? source.bstrVal : L"", *doc);
    // Locked only after parsing, so readers go on with the old tree while the file is read.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (FAILED(hr)) {
      m_doc.reset();
      return S_FALSE;
    }
    m_doc = std::move(doc);
    if (ok) *ok = VARIANT_TRUE;
    return S_OK;
  }

  HRESULT getElementsByTagName(LPCWSTR tagName, IXMLDOMNodeList** list) override {
    if (!list) return E_POINTER;
    *list = nullptr;
    if (!tagName) return E_INVALIDARG;
    DocPtr doc = Current();
    std::vector<pugi::xml_node> found;
    // With no tree loaded `found` stays empty, and a list is still built, holding a null tree.
    if (doc) {
      const std::string wanted = qz::WideToUtf8(tagName);
      const bool all = wanted == "*";
      ForEachBelow(*doc, [&](const pugi::xml_node& n) {
        if (n.type() == pugi::node_element && (all || wanted == n.name())) found.push_back(n);
      });
    }
    *list = qz::com::NewComObject<CDomNodeList, IXMLDOMNodeList>(std::move(doc), std::move(found));
    return *list ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~CDomDocument() override = default;

  DocPtr Current() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_doc;
  }

  std::mutex m_mutex;
  DocPtr m_doc;  // null until a load succeeds
};

}  // namespace

HRESULT CreateDOMDocument(IXMLDOMDocument** out) {
  if (!out) return E_POINTER;
  *out = qz::com::NewComObject<CDomDocument, IXMLDOMDocument>();
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateDOMDocumentInstance(IUnknown* outer, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  IXMLDOMDocument* doc = nullptr;
  HRESULT hr = CreateDOMDocument(&doc);
  if (FAILED(hr)) return hr;
  // The query takes the caller's own reference, so the creation reference is given back either
  // way. When the query fails, that release destroys the document.
  hr = doc->QueryInterface(riid, out);
  doc->Release();
  return hr;
}
