#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "XParamTestUtil.h"
#include "ui/XParamNode.h"

namespace {

using namespace xparamtest;

std::wstring NameOf(XParamNode* n) { return n->GetName(); }

XParamNode* AddChild(XParamNode* parent, const wchar_t* name, const wchar_t* text = nullptr) {
  NodePtr child;
  EXPECT_EQ(S_OK, parent->CreateNode(child.out()));
  child->SetName(name, -1);
  if (text) child->SetText(text, -1);
  EXPECT_EQ(S_OK, parent->AppendChild(child.get()));
  return child.get();  // the parent holds it
}

std::wstring TextOf(XParamNode* n) {
  LPCWSTR text = nullptr;
  int len = -1;
  n->GetText(&text, &len, nullptr);
  return std::wstring(text, static_cast<size_t>(len));
}

// Names of the siblings reached from `first` by one of the two steps.
std::wstring Walk(XParamNode* first, bool sameName) {
  std::wstring out;
  NodePtr cur(first);
  first->AddRef();
  while (cur) {
    if (!out.empty()) out += L' ';
    out += NameOf(cur.get());
    out += TextOf(cur.get());
    NodePtr next;
    HRESULT hr = sameName ? cur->GetNextSiblingSameName(next.out()) : cur->GetNextSibling(next.out());
    EXPECT_EQ(next ? S_OK : S_FALSE, hr);
    std::swap(cur.p, next.p);
  }
  return out;
}

// A counted object standing in for an interface entry.
// Siblings are walked by any name and by the same name, and found by name
// and occurrence, both with few children and past the size where the node
// keeps a name index.
TEST(XParamNodeTree, WalksAndFindsSiblings) {
  for (int extra : {0, 40}) {
    SCOPED_TRACE(extra);
    NodePtr root(XParamNode::New());
    const wchar_t* names[] = {L"a", L"b", L"a", L"c", L"a"};
    for (int i = 0; i < 5; ++i) AddChild(root.get(), names[i], std::to_wstring(i).c_str());
    for (int i = 0; i < extra; ++i) AddChild(root.get(), L"x");
    ASSERT_EQ(5 + extra, root->GetChildCount());

    NodePtr first;
    ASSERT_EQ(S_OK, root->GetFirstChild(first.out()));
    const std::wstring any = Walk(first.get(), false);
    EXPECT_EQ(L"a0 b1 a2 c3 a4", any.substr(0, 14));
    EXPECT_EQ(L"a0 a2 a4", Walk(first.get(), true));

    struct Case {
      const wchar_t* name;
      int occurrence;
      const wchar_t* text;  // null: not found
    } cases[] = {
        {L"a", -1, L"0"}, {L"a", 0, L"0"}, {L"a", 1, L"2"}, {L"a", 2, L"4"}, {L"a", 3, nullptr},
        {L"c", -1, L"3"}, {L"c", 1, nullptr}, {L"zz", -1, nullptr}, {L"", -1, nullptr},
    };
    for (const Case& c : cases) {
      NodePtr found;
      HRESULT hr = root->FindChild(c.name, c.occurrence, found.out());
      if (c.text) {
        ASSERT_EQ(S_OK, hr) << c.name << c.occurrence;
        EXPECT_EQ(c.text, TextOf(found.get()));
      } else {
        EXPECT_EQ(S_FALSE, hr) << c.name << c.occurrence;
        EXPECT_FALSE(found);
      }
    }

    NodePtr third, parent, past;
    ASSERT_EQ(S_OK, root->GetChild(2, third.out()));
    EXPECT_EQ(L"2", TextOf(third.get()));
    ASSERT_EQ(S_OK, third->GetParent(parent.out()));
    EXPECT_EQ(root.get(), parent.get());
    EXPECT_EQ(S_FALSE, root->GetChild(5 + extra, past.out()));
    EXPECT_EQ(S_FALSE, root->GetChild(-1, past.out()));
  }
}

// Renaming a child moves it between names, with or without the index.
TEST(XParamNodeTree, RenamedChildIsFoundByItsNewName) {
  for (int extra : {0, 40}) {
    SCOPED_TRACE(extra);
    NodePtr root(XParamNode::New());
    for (int i = 0; i < extra; ++i) AddChild(root.get(), L"x");
    AddChild(root.get(), L"k", L"1");
    XParamNode* second = AddChild(root.get(), L"k", L"2");
    AddChild(root.get(), L"k", L"3");
    ASSERT_EQ(S_OK, second->SetName(L"renamed-and-cut", 7));
    EXPECT_EQ(L"renamed", NameOf(second));

    NodePtr n;
    ASSERT_EQ(S_OK, root->FindChild(L"renamed", -1, n.out()));
    EXPECT_EQ(second, n.get());
    ASSERT_EQ(S_OK, root->FindChild(L"k", 1, n.out()));
    EXPECT_EQ(L"3", TextOf(n.get()));
    NodePtr first;
    root->FindChild(L"k", 0, first.out());
    EXPECT_EQ(L"k1 k3", Walk(first.get(), true));
  }
}

TEST(XParamNodeTree, AppendRefusesNodesAlreadyInATreeAndCycles) {
  NodePtr root(XParamNode::New());
  XParamNode* a = AddChild(root.get(), L"a");
  XParamNode* b = AddChild(a, L"b");
  NodePtr other(XParamNode::New());

  EXPECT_EQ(E_POINTER, root->AppendChild(nullptr));
  EXPECT_EQ(E_INVALIDARG, other->AppendChild(a));    // has a parent
  EXPECT_EQ(E_INVALIDARG, root->AppendChild(root.get()));  // itself
  EXPECT_EQ(E_INVALIDARG, b->AppendChild(root.get()));     // its own ancestor
  EXPECT_EQ(1, root->GetChildCount());
  EXPECT_EQ(0, other->GetChildCount());
}

// A child kept alive by the test outlives its parent and is then outside
// any tree; a very deep chain is freed without exhausting the stack.
TEST(XParamNodeTree, ReleaseDetachesSurvivorsAndHandlesDepth) {
  NodePtr kept;
  {
    NodePtr root(XParamNode::New());
    AddChild(root.get(), L"a");
    kept.p = AddChild(root.get(), L"b");
    kept->AddRef();
    AddChild(root.get(), L"c");
  }
  NodePtr none;
  EXPECT_EQ(S_FALSE, kept->GetParent(none.out()));
  EXPECT_EQ(S_FALSE, kept->GetNextSibling(none.out()));
  EXPECT_EQ(S_FALSE, kept->GetNextSiblingSameName(none.out()));

  NodePtr deep(XParamNode::New());
  XParamNode* tip = deep.get();
  for (int i = 0; i < 200000; ++i) tip = AddChild(tip, L"d");
  deep.out();  // frees the whole chain
}

// The shared text rules of the typed reads.
TEST(XParamNodeValues, TypedReadsFollowTheTextRules) {
  constexpr int64_t kNo = std::numeric_limits<int64_t>::min() + 1;  // marks "read fails"
  struct Case {
    const wchar_t* text;
    int64_t asLong;   // kNo when the signed 32-bit read fails
    int64_t asDword;  // kNo when the unsigned 32-bit read fails
    int asBool;       // -1 when the bool read fails
    int64_t asInt64;  // kNo when the 64-bit read fails
  } cases[] = {
      {L"123", 123, 123, 1, 123},
      {L" \t-5\r\n", -5, 0xFFFFFFFB, 1, -5},
      {L"+7", 7, 7, 1, 7},
      {L"0", 0, 0, 0, 0},
      {L"0x1F", 31, 31, 1, 31},
      {L"0XffFFffFF", -1, 0xFFFFFFFF, 1, 0xFFFFFFFF},
      {L"-0x10", -16, 0xFFFFFFF0, 1, -16},
      {L"4294967295", -1, 0xFFFFFFFF, 1, 4294967295},
      {L"4294967296", kNo, kNo, 1, 4294967296},
      {L"-2147483648", INT32_MIN, 0x80000000, 1, INT32_MIN},
      {L"-2147483649", kNo, kNo, 1, -2147483649LL},
      {L"9223372036854775807", kNo, kNo, 1, INT64_MAX},
      {L"18446744073709551615", kNo, kNo, 1, -1},
      {L"18446744073709551616", kNo, kNo, -1, kNo},
      {L"-9223372036854775808", kNo, kNo, 1, INT64_MIN},
      {L"-9223372036854775809", kNo, kNo, -1, kNo},
      {L"true", 1, 1, 1, 1},
      {L"FALSE", 0, 0, 0, 0},
      {L"", kNo, kNo, -1, kNo},
      {L"   ", kNo, kNo, -1, kNo},
      {L"12abc", kNo, kNo, -1, kNo},
      {L"1 2", kNo, kNo, -1, kNo},
      {L"0x", kNo, kNo, -1, kNo},
      {L"0x1G", kNo, kNo, -1, kNo},
      {L"-", kNo, kNo, -1, kNo},
      {L"1.5", kNo, kNo, -1, kNo},
      {L"yes", kNo, kNo, -1, kNo},
  };
  NodePtr n(XParamNode::New());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    ASSERT_EQ(S_OK, n->SetText(c.text, -1));
    LONG l = 77;
    DWORD d = 77;
    bool b = false;
    LONGLONG ll = 77;
    EXPECT_EQ(c.asLong != kNo, n->ReadLong(&l));
    EXPECT_EQ(c.asLong != kNo ? c.asLong : 77, l);
    EXPECT_EQ(c.asDword != kNo, n->ReadDword(&d));
    EXPECT_EQ(c.asDword != kNo ? static_cast<DWORD>(c.asDword) : 77u, d);
    EXPECT_EQ(c.asBool != -1, n->ReadBool(&b));
    if (c.asBool != -1) {
      EXPECT_EQ(c.asBool == 1, b);
    }
    EXPECT_EQ(c.asInt64 != kNo, n->ReadInt64(&ll));
    EXPECT_EQ(c.asInt64 != kNo ? c.asInt64 : 77, ll);
  }
  // No value at all reads as nothing.
  ASSERT_EQ(S_OK, n->SetText(nullptr, 0));
  LONG l = 5;
  EXPECT_FALSE(n->ReadLong(&l));
  EXPECT_FALSE(n->ReadLong(nullptr));
}

TEST(XParamNodeValues, TypedSetsReadBackExactlyAndAsText) {
  NodePtr n(XParamNode::New());
  LONG l = 0;
  DWORD d = 0;
  LONGLONG ll = 0;
  bool b = false;

  n->SetLong(-1);
  EXPECT_EQ(L"-1", TextOf(n.get()));
  EXPECT_TRUE(n->ReadDword(&d));
  EXPECT_EQ(0xFFFFFFFFu, d);

  n->SetLong(static_cast<LONG>(0xFF00FF00u));  // a colour through the signed set
  EXPECT_TRUE(n->ReadDword(&d));
  EXPECT_EQ(0xFF00FF00u, d);

  for (LONGLONG v : {INT64_MIN, INT64_MAX, LONGLONG{-1}, LONGLONG{0x123456789ABCDEF}}) {
    n->SetInt64(v);
    ASSERT_TRUE(n->ReadInt64(&ll));
    EXPECT_EQ(v, ll);
  }
  EXPECT_FALSE(n->ReadLong(&l));  // 0x123456789ABCDEF does not fit 32 bits

  n->SetBool(true);
  EXPECT_TRUE(n->ReadBool(&b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(n->ReadLong(&l));
  EXPECT_EQ(1, l);
  VARIANT v;
  ASSERT_EQ(S_OK, n->GetVariant(&v));
  EXPECT_EQ(VT_BOOL, v.vt);
  EXPECT_EQ(VARIANT_TRUE, v.boolVal);

  // Text with embedded NULs and an explicit length is kept whole.
  n->SetText(L"a\0b", 3);
  EXPECT_EQ(std::wstring(L"a\0b", 3), TextOf(n.get()));
  // The empty text is a value; clearing leaves none.
  LPCWSTR text = nullptr;
  n->SetText(L"", 0);
  EXPECT_EQ(S_OK, n->GetText(&text, nullptr, nullptr));
  n->SetText(nullptr, 0);
  EXPECT_EQ(S_FALSE, n->GetText(&text, nullptr, nullptr));
  EXPECT_STREQ(L"", text);
  EXPECT_EQ(E_INVALIDARG, n->SetText(L"x", -2));
}

// A node without a value of its own reads its first child's when that child
// is unnamed: "one unnamed long under the root" reads as the root's value.
TEST(XParamNodeValues, ValuelessNodeReadsItsUnnamedFirstChild) {
  NodePtr root(XParamNode::New());
  XParamNode* unnamed = AddChild(root.get(), L"");
  unnamed->SetLong(0x00FF8040);
  DWORD d = 0;
  EXPECT_TRUE(root->ReadDword(&d));
  EXPECT_EQ(0x00FF8040u, d);
  EXPECT_EQ(L"16744512", TextOf(root.get()));
  VARIANT v;
  ASSERT_EQ(S_OK, root->GetVariant(&v));
  EXPECT_EQ(VT_I4, v.vt);

  root->SetLong(5);  // its own value wins
  EXPECT_TRUE(root->ReadDword(&d));
  EXPECT_EQ(5u, d);

  NodePtr named(XParamNode::New());
  AddChild(named.get(), L"m_color", L"7");
  EXPECT_FALSE(named->ReadDword(&d));
}

TEST(XParamNodeValues, TextHolderOutlivesChangesAndTheNode) {
  XParamTextHolder* holder = nullptr;
  LPCWSTR text = nullptr;
  int len = 0;
  {
    NodePtr n(XParamNode::New());
    n->SetText(L"first", -1);
    ASSERT_EQ(S_OK, n->GetText(&text, &len, &holder));
    ASSERT_NE(nullptr, holder);
    n->SetText(L"second", -1);
    EXPECT_EQ(L"second", TextOf(n.get()));
  }
  EXPECT_EQ(std::wstring(L"first"), std::wstring(text, static_cast<size_t>(len)));
  EXPECT_EQ(L"first", holder->Text());
  holder->Release();
}

TEST(XParamNodeValues, ObjectIsHeldUntilReplacedOrFreed) {
  Counted obj;
  {
    NodePtr n(XParamNode::New());
    ASSERT_EQ(S_OK, n->SetObjectPtr(&obj));
    EXPECT_EQ(2u, obj.refs);
    IUnknown* got = nullptr;
    ASSERT_EQ(S_OK, n->GetObjectPtr(&got));
    EXPECT_EQ(&obj, got);
    EXPECT_EQ(3u, obj.refs);
    got->Release();
    LONG l = 0;
    EXPECT_FALSE(n->ReadLong(&l));  // an object is no number

    n->SetText(L"text", -1);  // replaces the object
    EXPECT_EQ(1u, obj.refs);
    EXPECT_EQ(S_FALSE, n->GetObjectPtr(&got));
    EXPECT_EQ(nullptr, got);
    n->SetObjectPtr(&obj);
  }
  EXPECT_EQ(1u, obj.refs);  // freed with the node
}

}  // namespace
