/*
 * Loads XML from strings and files into a bag and compares the resulting node tree with an
 * expected one. Dump flattens a tree into a single line, so one string comparison covers names,
 * texts, attributes and order. Refused input must leave the bag as it was, so the failure tests
 * load a small document first and dump it again afterwards. Files are written to a temporary
 * folder that lives as long as the test that made it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "XParamTestUtil.h"
#include "ui/XParamXml.h"
#include "win/ComPtr.h"
#include "win/Utf.h"
#include "xml/XmlFile.h"

namespace {

using namespace xparamtest;

// Copies by the reported length, so a NUL inside the text would not cut it short. No holder is
// requested, so the pointer is used at once and not kept.
std::wstring Text(XParamNode* n) {
  LPCWSTR text = nullptr;
  int len = 0;
  n->GetText(&text, &len, nullptr);
  return std::wstring(text, static_cast<size_t>(len));
}

// The tree as a compact string: name, "=text" when it has one, "@" for an
// attribute, children in brackets.
std::wstring Dump(XParamNode* n) {
  // Builds the line recursively, a node before its children. An element v with text 1 under kept
  // gives "kept[v=1]".
  std::wstring out = n->GetKind() == XPARAM_NODE_ATTRIBUTE ? L"@" : L"";
  out += n->GetName();
  LPCWSTR text = nullptr;
  // The S_OK test separates a node with a value from one without; the latter gets no "=" at all.
  if (n->GetText(&text, nullptr, nullptr) == S_OK) out += L"=" + Text(n);
  if (n->GetChildCount() > 0) {
    out += L"[";
    for (int i = 0; i < n->GetChildCount(); ++i) {
      NodePtr c;
      n->GetChild(i, c.out());
      if (i) out += L' ';
      out += Dump(c.p);
    }
    out += L"]";
  }
  return out;
}

std::wstring DumpBag(IXParam* bag) {
  NodePtr root;
  EXPECT_EQ(S_OK, bag->GetRoot(root.out()));
  return Dump(root.p);
}

// Owns a fresh folder and deletes it with everything in it when the test ends, also when an ASSERT
// leaves the test early.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so the template must be a writable array and not
    // a literal.
    char tmpl[] = "/tmp/qz_xparam_xml_XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string full = path + "/" + name;
    // Binary mode keeps byte-order marks and NULs as given. The unnamed stream closes at the end
    // of the statement, so the file is complete before its path is returned.
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }
  std::string path;
};

TEST(XParamXml, TextBecomesOneNodePerElement) {
  IXParamPtr bag = NewBag();
  ASSERT_EQ(S_OK, FromXmlTextEx(bag, LR"(<?xml version="1.0"?>
<!-- theme settings -->
<config>
  <TreeModeItem Height="28" Font="bold">
    <Color>  0xFF0000
    </Color>
    <Name>a &amp; b</Name>
    <Raw><![CDATA[<not markup>]]></Raw>
    <Empty></Empty>
  </TreeModeItem>
  <item id="c:\f.txt">failed</item>
  <item id="d">gone</item>
</config>)"));
  // Attributes come before child elements, and the comment and the line breaks between elements
  // leave no trace. The blanks and newline around 0xFF0000 are trimmed, and an element with
  // nothing inside has no value.
  EXPECT_EQ(
      L"config[TreeModeItem[@Height=28 @Font=bold Color=0xFF0000 Name=a & b Raw=<not markup> Empty] "
      L"item=failed[@id=c:\\f.txt] item=gone[@id=d]]",
      DumpBag(bag));

  NodePtr root, section, color, item, id;
  bag->GetRoot(root.out());
  ASSERT_EQ(S_OK, root->FindChild(L"TreeModeItem", -1, section.out()));
  ASSERT_EQ(S_OK, section->FindChild(L"Color", -1, color.out()));
  DWORD d = 0;
  ASSERT_TRUE(color->ReadDword(&d));
  EXPECT_EQ(0xFF0000u, d);
  // Occurrences count from 0, so 1 picks the second item, the one whose id is "d".
  ASSERT_EQ(S_OK, root->FindChild(L"item", 1, item.out()));
  ASSERT_EQ(S_OK, item->FindChild(L"id", -1, id.out()));
  EXPECT_EQ(L"d", Text(id.p));

  // The root's entries by name are its children.
  _variant_t v;
  // Two entries are called "item"; a lookup by name alone gives the first.
  ASSERT_EQ(S_OK, bag->GetValue(L"item", v.GetAddress()));
  EXPECT_EQ(_variant_t(L"failed"), v);
}

TEST(XParamXml, NonAsciiTextAndLengthLimitedInput) {
  IXParamPtr bag = NewBag();
  const wchar_t* text = L"<列表 名=\"值\">联系人 😀</列表>ignored";
  // The length stops just before "ignored". Read to its end, the string would have text after the
  // root element, which is malformed.
  const int len = static_cast<int>(std::wstring_view(text).find(L"ignored"));
  ASSERT_EQ(S_OK, FromXmlTextEx(bag, text, len));
  EXPECT_EQ(L"列表=联系人 😀[@名=值]", DumpBag(bag));
}

// A malformed document is refused and the bag keeps what it had.
TEST(XParamXml, MalformedTextIsRefusedAndTheBagKept) {
  const wchar_t* bad[] = {
      L"",
      L"   ",
      L"just text",
      L"<a>",
      L"<a></b>",
      L"<a><b></a>",
      L"<a/><b/>",
      L"<a>x</a>trailing",
      L"<?xml version=\"1.0\"?>",
      L"<a x=1/>",
      L"<a><!-- open",
  };
  IXParamPtr bag = NewBag();
  // Loaded once, before the loop: each refused text is checked against this same tree, so a parse
  // that replaced the root too early would show.
  ASSERT_EQ(S_OK, FromXmlTextEx(bag, L"<kept><v>1</v></kept>"));
  for (const wchar_t* text : bad) {
    SCOPED_TRACE(testing::Message() << '"' << text << '"');
    HRESULT hr = FromXmlTextEx(bag, text);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(L"kept[v=1]", DumpBag(bag));
  }
  // Entities other than the predefined ones are never expanded.
  ASSERT_EQ(S_OK, FromXmlTextEx(bag, L"<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;&unknown;</a>"));
  EXPECT_EQ(L"a=&e;&unknown;", DumpBag(bag));
  EXPECT_EQ(E_POINTER, FromXmlTextEx(nullptr, L"<a/>"));
  EXPECT_EQ(E_POINTER, FromXmlTextEx(bag, nullptr));
}

TEST(XParamXml, DepthAndSizeAreBounded) {
  // nested(2) gives "<n><n></n></n>", so depth counts the root element too.
  auto nested = [](int depth) {
    std::wstring s;
    for (int i = 0; i < depth; ++i) s += L"<n>";
    for (int i = 0; i < depth; ++i) s += L"</n>";
    return s;
  };
  IXParamPtr bag = NewBag();
  // The limit itself is still allowed; one level more is refused. A depth of 100000 must come back
  // as the same error and not exhaust the stack.
  EXPECT_EQ(S_OK, FromXmlTextEx(bag, nested(qz::xml::kMaxDepth).c_str()));
  EXPECT_EQ(qz::xml::XML_E_TOO_LARGE, FromXmlTextEx(bag, nested(qz::xml::kMaxDepth + 1).c_str()));
  EXPECT_EQ(qz::xml::XML_E_TOO_LARGE, FromXmlTextEx(bag, nested(100000).c_str()));

  std::wstring wide = L"<a>";
  // The loop runs kMaxNodes + 1 times, so the children alone exceed the limit.
  for (size_t i = 0; i <= qz::xml::kMaxNodes; ++i) wide += L"<b/>";
  wide += L"</a>";
  EXPECT_EQ(qz::xml::XML_E_TOO_LARGE, FromXmlTextEx(bag, wide.c_str()));
  // The text alone fills the permitted size, and the tags push the document over it.
  std::wstring huge = L"<a>" + std::wstring(qz::xml::kMaxDocumentBytes, L'x') + L"</a>";
  EXPECT_EQ(qz::xml::XML_E_TOO_LARGE, FromXmlTextEx(bag, huge.c_str()));
}

TEST(XParamXml, FilesAreReadInTheirEncoding) {
  TempDir dir;
  IXParamPtr bag = NewBag();

  // Starts with the UTF-8 byte-order mark, which must not turn up in the tree.
  const std::string utf8 = dir.Write("config.xml", "\xEF\xBB\xBF<config><Size>-16</Size><Path>a\\b.png</Path></config>");
  // Either separator names the same file.
  std::wstring path = qz::Utf8ToWide(utf8);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  ASSERT_EQ(S_OK, FromXmlFileEx(bag, path.c_str()));
  EXPECT_EQ(L"config[Size=-16 Path=a\\b.png]", DumpBag(bag));

  // UTF-16 with a byte-order mark.
  std::u16string u16 = u"\uFEFF<r><t>é☃</t></r>";
  // Takes the string's memory as it is, two bytes per unit, so the file has the machine's own byte
  // order and the leading mark tells the reader which one that is.
  std::string bytes(reinterpret_cast<const char*>(u16.data()), u16.size() * 2);
  ASSERT_EQ(S_OK, FromXmlFileEx(bag, qz::Utf8ToWide(dir.Write("u16.xml", bytes)).c_str()));
  EXPECT_EQ(L"r[t=é☃]", DumpBag(bag));
}

TEST(XParamXml, MissingOrBadFilesAreRefused) {
  TempDir dir;
  IXParamPtr bag = NewBag();
  ASSERT_EQ(S_OK, FromXmlTextEx(bag, L"<kept/>"));

  const std::wstring missing = qz::Utf8ToWide(dir.path + "/none.xml");
  // This is the HRESULT form of the Win32 "file not found" error, so callers can tell a missing
  // file from a malformed one.
  EXPECT_EQ(static_cast<HRESULT>(0x80070002u), FromXmlFileEx(bag, missing.c_str()));
  EXPECT_TRUE(FAILED(FromXmlFileEx(bag, qz::Utf8ToWide(dir.path).c_str())));  // a folder
  EXPECT_TRUE(FAILED(FromXmlFileEx(bag, L"")));
  EXPECT_EQ(E_POINTER, FromXmlFileEx(bag, nullptr));
  EXPECT_EQ(qz::xml::XML_E_MALFORMED,
            FromXmlFileEx(bag, qz::Utf8ToWide(dir.Write("bad.xml", "<a><b></a>")).c_str()));
  // The length 4 is spelled out because the data begins with a NUL, which would otherwise make the
  // string empty.
  EXPECT_EQ(qz::xml::XML_E_MALFORMED,
            FromXmlFileEx(bag, qz::Utf8ToWide(dir.Write("binary.xml", std::string("\0\x01\xFF<", 4))).c_str()));
  const std::string big = "<a>" + std::string(qz::xml::kMaxDocumentBytes, ' ') + "</a>";
  EXPECT_EQ(qz::xml::XML_E_TOO_LARGE, FromXmlFileEx(bag, qz::Utf8ToWide(dir.Write("big.xml", big)).c_str()));
  // One check after all the refusals: none of them may have touched the bag.
  EXPECT_EQ(L"kept", DumpBag(bag));
}

}  // namespace
