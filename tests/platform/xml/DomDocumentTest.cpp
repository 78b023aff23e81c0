/*
 * Writes small XML files to a temporary directory, loads them by path and reads them back through
 * the COM interfaces for documents, node lists, nodes and attributes. Interface pointers from out
 * parameters are mostly wrapped at once in smart pointers with `false`, which takes over the
 * reference already counted instead of adding one. Passing true there would leak the object. The
 * tests share no state: those that load files make their own directory and document.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "win/Utf.h"
#include "xml/DomDocument.h"

namespace {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qz_dom_XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the template is a writable array
    // and not a pointer to a literal.
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::wstring Write(const std::string& name, const std::string& bytes) const {
    const std::string full = path + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the path is handed to a loader. Binary mode keeps the bytes as given.
    std::ofstream(full, std::ios::binary) << bytes;
    return qz::Utf8ToWide(full);
  }
  std::string path;
};

IXMLDOMDocumentPtr NewDocument() {
  IXMLDOMDocument* doc = nullptr;
  EXPECT_EQ(S_OK, CreateDOMDocument(&doc));
  return IXMLDOMDocumentPtr(doc, false);
}

VARIANT_BOOL Load(IXMLDOMDocument* doc, const std::wstring& path) {
  // Starts as VARIANT_TRUE so that a VARIANT_FALSE result shows that load() wrote it. The HRESULT
  // is ignored here; tests that need it call load() themselves.
  VARIANT_BOOL ok = VARIANT_TRUE;
  _variant_t source(path.c_str());
  doc->load(source, &ok);
  return ok;
}

std::wstring TextOf(IXMLDOMNode* node) {
  BSTR text = nullptr;
  EXPECT_EQ(S_OK, node->get_text(&text));
  // A null BSTR is a valid empty string, but std::wstring cannot be built from null. The text is
  // copied first because the caller owns the BSTR and frees it.
  std::wstring out(text ? text : L"");
  SysFreeString(text);
  return out;
}

std::wstring NameOf(IXMLDOMNode* node) {
  BSTR name = nullptr;
  EXPECT_EQ(S_OK, node->get_nodeName(&name));
  std::wstring out(name ? name : L"");
  SysFreeString(name);
  return out;
}

// The two fontName elements sit at different depths, and the first has line breaks, indentation
// and a nested element, so order, trimming and collected text can all be checked.
const char kFontFile[] = R"(<?xml version="1.0" encoding="utf-8"?>
<settings>
  <font size="12">
    <fontName>
      Song <b>Ti</b>
    </fontName>
  </font>
  <fontName>Second</fontName>
</settings>)";

// The reader's path: load, elements by tag name in document order through
// nextNode, each element's text with what is below it.
TEST(DomDocument, FindsElementsAndTheirText) {
  TempDir dir;
  IXMLDOMDocumentPtr doc = NewDocument();
  ASSERT_EQ(VARIANT_TRUE, Load(doc, dir.Write("font.xml", kFontFile)));

  IXMLDOMNodeList* raw = nullptr;
  ASSERT_EQ(S_OK, doc->getElementsByTagName(L"fontName", &raw));
  IXMLDOMNodeListPtr list(raw, false);
  LONG length = 0;
  ASSERT_EQ(S_OK, list->get_length(&length));
  EXPECT_EQ(2, length);

  IXMLDOMNode* node = nullptr;
  ASSERT_EQ(S_OK, list->nextNode(&node));
  IXMLDOMNodePtr first(node, false);
  // The line breaks and indentation at both ends go, while the space between "Song" and the nested
  // "Ti" stays.
  EXPECT_EQ(L"Song Ti", TextOf(first));
  EXPECT_EQ(L"fontName", NameOf(first));
  ASSERT_EQ(S_OK, list->nextNode(&node));
  EXPECT_EQ(L"Second", TextOf(IXMLDOMNodePtr(node, false)));
  EXPECT_EQ(S_FALSE, list->nextNode(&node));
  EXPECT_EQ(nullptr, node);

  ASSERT_EQ(S_OK, list->reset());
  ASSERT_EQ(S_OK, list->get_item(1, &node));
  EXPECT_EQ(L"Second", TextOf(IXMLDOMNodePtr(node, false)));
  // Valid indexes are 0 and 1 here. Both the index equal to the length and a negative one give
  // S_FALSE, not an error code.
  EXPECT_EQ(S_FALSE, list->get_item(2, &node));
  EXPECT_EQ(S_FALSE, list->get_item(-1, &node));

  EXPECT_EQ(L"Song TiSecond", TextOf(doc));  // whitespace-only text is not kept
  EXPECT_EQ(L"#document", NameOf(doc));
}

TEST(DomDocument, AllElementsAndAttributes) {
  TempDir dir;
  IXMLDOMDocumentPtr doc = NewDocument();
  ASSERT_EQ(VARIANT_TRUE, Load(doc, dir.Write("font.xml", kFontFile)));
  IXMLDOMNodeList* raw = nullptr;
  ASSERT_EQ(S_OK, doc->getElementsByTagName(L"*", &raw));
  IXMLDOMNodeListPtr all(raw, false);
  std::wstring names;
  IXMLDOMNode* node = nullptr;
  // The test is for S_OK itself: the end of the list is S_FALSE, which is a success code, so
  // SUCCEEDED() would never end the loop. Each node is released by hand because `node` is a raw
  // pointer.
  while (all->nextNode(&node) == S_OK) {
    names += NameOf(node) + L" ";
    node->Release();
  }
  // Depth first, root included: `b` comes between the two fontName elements because it lies inside
  // the first.
  EXPECT_EQ(L"settings font fontName b fontName ", names);

  ASSERT_EQ(S_OK, doc->getElementsByTagName(L"font", &raw));
  IXMLDOMNodeListPtr fonts(raw, false);
  ASSERT_EQ(S_OK, fonts->nextNode(&node));
  IXMLDOMElementPtr font(IXMLDOMNodePtr(node, false));
  ASSERT_TRUE(font);
  _variant_t size;
  ASSERT_EQ(S_OK, font->getAttribute(L"size", size.GetAddress()));
  EXPECT_EQ(_variant_t(L"12"), size);
  // GetAddress() clears the old "12" before the call, so the variant can be used again. A missing
  // attribute is S_FALSE with VT_NULL, distinct from an empty string.
  EXPECT_EQ(S_FALSE, font->getAttribute(L"color", size.GetAddress()));
  EXPECT_EQ(VT_NULL, size.vt);

  ASSERT_EQ(S_OK, doc->getElementsByTagName(L"absent", &raw));
  IXMLDOMNodeListPtr none(raw, false);
  // Starts at -1 so that 0 can only come from get_length().
  LONG length = -1;
  none->get_length(&length);
  EXPECT_EQ(0, length);
}

// Failed loads leave an empty document; nodes handed out earlier stay valid.
TEST(DomDocument, FailedLoadsAndReloads) {
  TempDir dir;
  IXMLDOMDocumentPtr doc = NewDocument();
  ASSERT_EQ(VARIANT_TRUE, Load(doc, dir.Write("font.xml", kFontFile)));
  IXMLDOMNodeList* raw = nullptr;
  doc->getElementsByTagName(L"fontName", &raw);
  IXMLDOMNodeListPtr before(raw, false);

  EXPECT_EQ(VARIANT_FALSE, Load(doc, dir.Write("bad.xml", "<a><b></a>")));
  EXPECT_EQ(VARIANT_FALSE, Load(doc, qz::Utf8ToWide(dir.path + "/missing.xml")));
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(S_FALSE, doc->load(_variant_t(L"/no/such/file.xml"), &ok));
  // A number is no load source and is an invalid argument, whereas a missing file is S_FALSE.
  EXPECT_EQ(E_INVALIDARG, doc->load(_variant_t(5), &ok));
  EXPECT_EQ(VARIANT_FALSE, ok);

  doc->getElementsByTagName(L"fontName", &raw);
  IXMLDOMNodeListPtr after(raw, false);
  LONG length = -1;
  after->get_length(&length);
  EXPECT_EQ(0, length);

  IXMLDOMNode* node = nullptr;
  ASSERT_EQ(S_OK, before->get_item(1, &node));
  doc = nullptr;  // the document goes; its elements stay readable
  EXPECT_EQ(L"Second", TextOf(IXMLDOMNodePtr(node, false)));
}

TEST(DomDocument, CreatedByClassEntry) {
  void* out = nullptr;
  ASSERT_EQ(S_OK, CreateDOMDocumentInstance(nullptr, __uuidof(IXMLDOMDocument), &out));
  IXMLDOMDocumentPtr doc(static_cast<IXMLDOMDocument*>(out), false);
  EXPECT_EQ(S_OK, doc->QueryInterface(__uuidof(IXMLDOMNode), &out));
  static_cast<IUnknown*>(out)->Release();
  // A document is a node but not an element. The factory likewise refuses interfaces that a
  // document does not have, such as the node list, and refuses any outer object for aggregation.
  EXPECT_EQ(E_NOINTERFACE, doc->QueryInterface(__uuidof(IXMLDOMElement), &out));
  EXPECT_EQ(E_NOINTERFACE, CreateDOMDocumentInstance(nullptr, __uuidof(IXMLDOMNodeList), &out));
  EXPECT_EQ(CLASS_E_NOAGGREGATION, CreateDOMDocumentInstance(doc, __uuidof(IXMLDOMDocument), &out));
}

}  // namespace
