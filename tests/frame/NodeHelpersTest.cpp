/*
 * Checks the XParam node helpers against small trees held in an in-memory bag. The writer test
 * builds a tree through writers and compares a text dump of it, while the cursor and reader tests
 * parse a short XML string and walk or read the result. Fields are described by pairs of a name
 * and a pointer, and a null name stands for the node itself. The last test covers the guard that
 * holds a bag's lock for a scope.
 */
#include "frame/NodeHelpers.h"

#include <gtest/gtest.h>

#include "frame/XParamHelpers.h"
#include "ui/XParamXml.h"

namespace {

// The tree as "name=value[children]" text, for compact comparisons.
std::wstring Dump(XParamNode* node) {
  // The "=" part appears only when GetText returns S_OK, so a bare name in an expected string
  // means that the node reported no text.
  std::wstring out = node->GetName();
  LPCWSTR text = nullptr;
  int length = 0;
  if (node->GetText(&text, &length, nullptr) == S_OK) out += L"=" + std::wstring(text, static_cast<size_t>(length));
  if (node->GetChildCount() > 0) {
    out += L"[";
    for (int i = 0; i < node->GetChildCount(); ++i) {
      XParamNodePtr child;
      node->GetChild(i, &child);
      // Recursion prints a whole subtree, with a space before every child but the first.
      out += (i ? L" " : L"") + Dump(child);
    }
    out += L"]";
  }
  return out;
}

XParamNodePtr RootOf(IXParam* bag) {
  XParamNodePtr root;
  bag->GetRoot(&root);
  return root;
}

TEST(NodeHelpersTest, WritersCreateChildrenOnFirstWriteInOrder) {
  IXParamPtr bag = NewXParamPtr();
  XParamNodePtr root = RootOf(bag);
  XParamNodeWriter record(L"Contact", root);
  XParamNodeWriter unused = record.GetChild(L"Unused");  // creates "Contact", not "Unused"
  (void)unused;
  // The writer for "Unused" is never written to, so it leaves no node behind, but asking for it
  // was enough to create its parent.
  EXPECT_EQ(Dump(root), L"[Contact]");

  const LONG status = 2;
  const bool online = true;
  const CString name(L"张三");
  ASSERT_EQ(WriteNamedLong(record, {L"Status", &status}), S_OK);
  ASSERT_EQ(WriteNamedBool(record, {L"Online", &online}), S_OK);
  ASSERT_EQ(WriteNamedItem(record, {L"Name", &name}), S_OK);
  // A second "Contact" does not reuse the first one. Its node appears when SetLong runs below, and
  // "Never" stays out of the dump because nothing is written through it.
  XParamNodeWriter next = record.GetSibling(L"Contact");
  XParamNodeWriter never = record.GetSibling(L"Never");
  (void)never;
  ASSERT_EQ(next.SetLong(5), S_OK);
  EXPECT_EQ(Dump(root), L"[Contact[Status=2 Online=1 Name=张三] Contact=5]");

  // Without a name the writer's own node takes the value.
  XParamNodeWriter tag(L"Tag", root);
  ASSERT_EQ(WriteNamedItem(tag, {nullptr, &name}), S_OK);
  EXPECT_EQ(ReadNodeCString(tag.Child()), L"张三");
  // A null value pointer is refused with E_POINTER, as is a writer that has no parent node.
  EXPECT_EQ(WriteNamedLong(tag, {L"x", nullptr}), E_POINTER);
  EXPECT_EQ(XParamNodeWriter(L"orphan", nullptr).SetLong(1), E_POINTER);
}

TEST(NodeHelpersTest, CursorsStepBySameNameOrAnyName) {
  IXParamPtr bag = NewXParamPtr();
  ASSERT_EQ(FromXmlTextEx(bag, L"<r><g>1</g><u>a</u><g>2</g><u>b</u><g>3</g></r>"), S_OK);
  XParamNodePtr top = RootOf(bag);
  ASSERT_STREQ(top->GetName(), L"r");

  auto walk = [](XParamNodeCursor cursor) {
    std::wstring seen;
    // The cursor carries its own mode from step to step: with walkAll false it skips nodes of
    // other names, so "g" gives 1, 2, 3 and passes over both "u" nodes.
    for (; !cursor.IsEmpty(); cursor = GetNextSiblingNode(cursor)) seen += ReadNodeCString(cursor);
    return seen;
  };
  XParamNodeCursor groups = GetChildNode(top, L"g", -1);
  EXPECT_FALSE(groups.walkAll);
  EXPECT_EQ(walk(groups), L"123");
  XParamNodeCursor all = GetChildNode(top, L"");
  EXPECT_TRUE(all.walkAll);
  EXPECT_EQ(walk(all), L"1a2b3");
  EXPECT_TRUE(GetChildNode(top, L"missing").IsEmpty());
  EXPECT_TRUE(GetChildNode(nullptr, L"g").IsEmpty());
  EXPECT_TRUE(GetNextSiblingNode(XParamNodeCursor{}).IsEmpty());
}

TEST(NodeHelpersTest, NamedReadersLeaveMissingOrUnreadableFieldsUnchanged) {
  IXParamPtr bag = NewXParamPtr();
  ASSERT_EQ(FromXmlTextEx(bag, L"<c><n>-4</n><color>0xFF8000</color><on>true</on><t>字</t>"
                                       L"<bad>x1</bad></c>"),
            S_OK);
  XParamNodePtr c = RootOf(bag);
  // Starting at 99 tells a variable that was left alone from one that was set to 0.
  int n = 99, missing = 99, bad = 99;
  LONG asLong = 0;
  DWORD color = 0;
  bool on = false;
  CString text;
  _bstr_t bstr;
  EXPECT_TRUE(ReadNamedInt(c, {L"n", &n}));
  EXPECT_FALSE(ReadNamedInt(c, {L"absent", &missing}));
  EXPECT_FALSE(ReadNamedInt(c, {L"bad", &bad}));
  EXPECT_TRUE(ReadNamedLong(c, {L"n", &asLong}));
  EXPECT_TRUE(ReadNamedDword(c, {L"color", &color}));
  EXPECT_TRUE(ReadNamedBool(c, {L"on", &on}));
  EXPECT_TRUE(ReadNamedCString(c, {L"t", &text}));
  EXPECT_TRUE(ReadNamedBstr(c, {L"t", &bstr}));
  EXPECT_EQ(n, -4);
  EXPECT_EQ(missing, 99);
  EXPECT_EQ(bad, 99);
  EXPECT_EQ(asLong, -4);
  EXPECT_EQ(color, 0xFF8000u);
  EXPECT_TRUE(on);
  EXPECT_EQ(text, L"字");
  EXPECT_EQ(bstr, _bstr_t(L"字"));

  // Without a name the node itself is read; ReadNodeInt stores 0 on failure.
  XParamNodeCursor nNode = GetChildNode(c, L"n");
  int self = 0;
  EXPECT_TRUE(ReadNamedInt(nNode, {nullptr, &self}));
  EXPECT_EQ(self, -4);
  // Starts at 5 so that the stored 0 shows; the named reader above left its variable at 99 for the
  // same bad text.
  int zeroed = 5;
  EXPECT_FALSE(ReadNodeInt(GetChildNode(c, L"bad"), &zeroed));
  EXPECT_EQ(zeroed, 0);
  CString untouched(L"keep");
  EXPECT_FALSE(ReadNamedCString(nullptr, {L"t", &untouched}));
  EXPECT_EQ(untouched, L"keep");
}

TEST(NodeHelpersTest, BagLockIsHeldForTheGuardsLifetime) {
  IXParamPtr bag = NewXParamPtr();
  {
    XParamLock lock(bag);
    // S_OK proves that a lock was held. It has to be taken again at once, or the guard's
    // destructor would have nothing to release.
    EXPECT_EQ(bag->Unlock(), S_OK);  // the guard's lock
    bag->Lock();                     // given back for the guard to release
  }
  // With the guard gone, no lock is left to give back.
  EXPECT_EQ(bag->Unlock(), E_UNEXPECTED);
  EXPECT_THROW(XParamLock(nullptr), _com_error);
}

}  // namespace
