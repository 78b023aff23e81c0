/*
 * Drives a bag of named, typed values through its COM-style interface and checks what comes back.
 * Values go in by key as a VARIANT, string, 64-bit integer or interface pointer, and come out by
 * key, through an iterator, or as child nodes of the bag's root, since all three look at one
 * store. Most tests build their own bag with NewBag, so they share no state and can run in any
 * order. The locking tests add worker threads and join them before the final checks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "XParamTestUtil.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"

namespace {

using namespace xparamtest;

// Declares IXParamIteratorPtr, the counted pointer that the iteration tests use to own what
// GetIterator returns.
_COM_SMARTPTR_TYPEDEF(IXParamIterator, __uuidof(IXParamIterator));

// Sets only the type tag. The caller must then fill the union member that matches vt, for example
// cVal for VT_I1.
VARIANT Make(VARTYPE vt) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  return v;
}

// Every scalar type comes back with its type and its exact value.
TEST(XParamValues, VariantsRoundTripWithTheirTypes) {
  IXParamPtr bag = NewBag();
  std::vector<VARIANT> values;
  VARIANT v;
  // Most of these values sit at the edge of their type, so a detour through a narrower or
  // differently signed type would change them: UINT64_MAX does not fit a signed 64-bit integer,
  // and 0.1 as a float is no longer the same double.
  v = Make(VT_I1), v.cVal = -100, values.push_back(v);
  v = Make(VT_UI1), v.bVal = 250, values.push_back(v);
  v = Make(VT_I2), v.iVal = -1, values.push_back(v);
  v = Make(VT_UI2), v.uiVal = 65535, values.push_back(v);
  v = Make(VT_I4), v.lVal = INT32_MIN, values.push_back(v);
  v = Make(VT_UI4), v.ulVal = 0xFFFFFFFF, values.push_back(v);
  v = Make(VT_INT), v.intVal = -7, values.push_back(v);
  v = Make(VT_UINT), v.uintVal = 2028, values.push_back(v);
  v = Make(VT_I8), v.llVal = INT64_MIN, values.push_back(v);
  v = Make(VT_UI8), v.ullVal = UINT64_MAX, values.push_back(v);
  v = Make(VT_BOOL), v.boolVal = VARIANT_TRUE, values.push_back(v);
  v = Make(VT_BOOL), v.boolVal = VARIANT_FALSE, values.push_back(v);
  v = Make(VT_R8), v.dblVal = 0.1, values.push_back(v);
  v = Make(VT_R8), v.dblVal = -1e308, values.push_back(v);
  v = Make(VT_R4), v.fltVal = 3.4028235e38f, values.push_back(v);
  v = Make(VT_ERROR), v.scode = E_FAIL, values.push_back(v);

  // All values are stored before any is read, each under its own key (k0, k1 and so on), so an
  // entry that disturbed an earlier one would show up in the second loop.
  for (size_t i = 0; i < values.size(); ++i) {
    const std::wstring key = L"k" + std::to_wstring(i);
    ASSERT_EQ(S_OK, bag->SetValue(key.c_str(), values[i])) << i;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    const std::wstring key = L"k" + std::to_wstring(i);
    _variant_t got;
    ASSERT_EQ(S_OK, bag->GetValue(key.c_str(), got.GetAddress()));
    EXPECT_EQ(values[i].vt, got.vt);
    // Compares the raw eight bytes of the payload instead of one member, which serves every type
    // in the list and makes doubles match bit for bit. For narrow types the bytes beside the value
    // count as well.
    EXPECT_EQ(0, std::memcmp(&values[i].llVal, &got.llVal, sizeof got.llVal));
  }

  // A plain wide string ends at its first NUL, so the variant is cleared and given a BSTR with an
  // explicit length: four letters, the NUL and three letters make 8. The variant then owns that
  // BSTR and frees it.
  _variant_t text(L"with\0nul");
  text.Clear();
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocStringLen(L"with\0nul", 8);
  ASSERT_EQ(S_OK, bag->SetValue(L"text", text));
  _variant_t got;
  ASSERT_EQ(S_OK, bag->GetValue(L"text", got.GetAddress()));
  ASSERT_EQ(VT_BSTR, got.vt);
  EXPECT_EQ(8u, SysStringLen(got.bstrVal));
  EXPECT_EQ(0, std::wmemcmp(L"with\0nul", got.bstrVal, 8));

  // VT_VARIANT is only meaningful combined with a by-reference or array flag, so on its own it
  // must be refused.
  VARIANT bad = Make(VT_VARIANT);
  EXPECT_EQ(DISP_E_BADVARTYPE, bag->SetValue(L"bad", bad));
}

// Writing a key again replaces its value and its type; VT_EMPTY clears it.
TEST(XParamValues, RewritingAKeyReplacesTheValue) {
  IXParamPtr bag = NewBag();
  ASSERT_EQ(S_OK, bag->SetValue(L"Left", _variant_t(10)));
  ASSERT_EQ(S_OK, bag->SetString(L"Left", L"ten"));
  _variant_t got;
  ASSERT_EQ(S_OK, bag->GetValue(L"Left", got.GetAddress()));
  EXPECT_EQ(_variant_t(L"ten"), got);
  // Clearing keeps the entry: the read below still returns S_OK, with VT_EMPTY, where a key that
  // was never written gives S_FALSE.
  ASSERT_EQ(S_OK, bag->SetValue(L"Left", _variant_t()));
  EXPECT_EQ(S_OK, bag->GetValue(L"Left", got.GetAddress()));
  EXPECT_EQ(VT_EMPTY, got.vt);

  NodePtr root;
  ASSERT_EQ(S_OK, bag->GetRoot(root.out()));
  // Three writes to one key must leave one child, not a list of three with the same name.
  EXPECT_EQ(1, root->GetChildCount());
}

// A missing key is told apart (S_FALSE) but reads as empty: 0, "" or false
// through the conversions the typed readers use.
TEST(XParamValues, MissingKeyReadsAsEmpty) {
  IXParamPtr bag = NewBag();
  // Starts at 5 so that a read which left the output untouched would be noticed.
  _variant_t got(5);
  EXPECT_EQ(S_FALSE, bag->GetValue(L"Left", got.GetAddress()));
  EXPECT_EQ(VT_EMPTY, got.vt);
  EXPECT_EQ(0, static_cast<int>(got));
  EXPECT_EQ(_bstr_t(L""), static_cast<_bstr_t>(got));
  EXPECT_FALSE(static_cast<bool>(got));

  // A non-null marker that is never dereferenced; the check below proves that the call itself
  // stores null when the key is missing.
  IUnknown* obj = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(S_FALSE, bag->GetInterface(L"ParentComponent", &obj));
  EXPECT_EQ(nullptr, obj);
  EXPECT_EQ(E_POINTER, bag->GetValue(L"Left", nullptr));

  NodePtr root;
  ASSERT_EQ(S_OK, bag->GetRoot(root.out()));
  EXPECT_EQ(0, root->GetChildCount());  // reading creates nothing
}

// Pointer-sized values are kept in 64 bits: the caller's extension stays.
TEST(XParamValues, PointerSizedValuesAreExact) {
  IXParamPtr bag = NewBag();
  // The two inputs share their low 32 bits but differ once widened: the signed one becomes -1, the
  // unsigned one 4294967295. Storage in 32 bits could not tell them apart.
  const LPARAM lParam = -1;
  const WPARAM wParam = 0xFFFFFFFFu;
  int onTheStack = 0;
  const auto address = reinterpret_cast<LONGLONG>(&onTheStack);
  ASSERT_EQ(S_OK, bag->SetInt64(L"lParam", static_cast<LONGLONG>(lParam)));
  ASSERT_EQ(S_OK, bag->SetInt64(L"wParam", static_cast<LONGLONG>(wParam)));
  ASSERT_EQ(S_OK, bag->SetInt64(L"ItemPtr", address));

  _variant_t v;
  ASSERT_EQ(S_OK, bag->GetValue(L"lParam", v.GetAddress()));
  EXPECT_EQ(VT_I8, v.vt);
  EXPECT_EQ(-1, v.llVal);
  ASSERT_EQ(S_OK, bag->GetValue(L"wParam", v.GetAddress()));
  EXPECT_EQ(4294967295LL, v.llVal);
  ASSERT_EQ(S_OK, bag->GetValue(L"ItemPtr", v.GetAddress()));
  EXPECT_EQ(&onTheStack, reinterpret_cast<int*>(v.llVal));

  NodePtr root, item;
  bag->GetRoot(root.out());
  // Reads the same entry through its node, so both routes have to agree on the full address.
  ASSERT_EQ(S_OK, root->FindChild(L"ItemPtr", -1, item.out()));
  LONGLONG ll = 0;
  ASSERT_TRUE(item->ReadInt64(&ll));
  EXPECT_EQ(address, ll);
}

// Entries written by name are children of the root, and children written
// under the root are entries.
TEST(XParamValues, EntriesAndRootChildrenAreOneStore) {
  IXParamPtr bag = NewBag();
  bag->SetValue(L"Left", _variant_t(10));
  NodePtr root;
  ASSERT_EQ(S_OK, bag->GetRoot(root.out()));

  NodePtr left;
  ASSERT_EQ(S_OK, root->FindChild(L"Left", -1, left.out()));
  LONG l = 0;
  ASSERT_TRUE(left->ReadLong(&l));
  EXPECT_EQ(10, l);

  NodePtr top;
  // The new node starts outside the tree and is named and filled before it is appended. From then
  // on the root holds its own reference, and the bag finds the node by name without being told.
  root->CreateNode(top.out());
  top->SetName(L"Top", -1);
  top->SetText(L"20", -1);
  root->AppendChild(top.p);
  _variant_t v;
  ASSERT_EQ(S_OK, bag->GetValue(L"Top", v.GetAddress()));
  EXPECT_EQ(_variant_t(L"20"), v);
  // The entry stays a string, as the comparison above shows; the number 20 comes from the
  // variant's conversion.
  EXPECT_EQ(20, static_cast<int>(v));

  // A value set through the node is seen by name with the node's type.
  left->SetInt64(-3);
  ASSERT_EQ(S_OK, bag->GetValue(L"Left", v.GetAddress()));
  EXPECT_EQ(VT_I8, v.vt);
  EXPECT_EQ(-3, v.llVal);
}

TEST(XParamValues, InterfaceEntriesHoldAReference) {
  // Declared outside the inner block so that it outlives the bag; its count must be back at 1 once
  // the bag is gone.
  Counted parent;
  {
    IXParamPtr bag = NewBag();
    ASSERT_EQ(S_OK, bag->SetInterface(L"ParentComponent", &parent));
    EXPECT_EQ(2u, parent.refs);
    IUnknown* got = nullptr;
    ASSERT_EQ(S_OK, bag->GetInterface(L"ParentComponent", &got));
    EXPECT_EQ(&parent, got);
    // GetInterface hands out a reference of its own, so each successful call here is paired with a
    // Release; a missing one would leave the final count above 1.
    got->Release();

    // The same entry through a VARIANT.
    _variant_t v;
    ASSERT_EQ(S_OK, bag->GetValue(L"ParentComponent", v.GetAddress()));
    EXPECT_EQ(VT_UNKNOWN, v.vt);
    EXPECT_EQ(&parent, v.punkVal);
    v.Clear();
    ASSERT_EQ(S_OK, bag->SetValue(L"RichEditOle", _variant_t(static_cast<IUnknown*>(&parent))));
    ASSERT_EQ(S_OK, bag->GetInterface(L"RichEditOle", &got));
    got->Release();

    bag->SetValue(L"Left", _variant_t(1));
    // The key exists but holds a number, which gives a third outcome beside S_OK and the S_FALSE
    // of a missing key. The output is nulled here too.
    EXPECT_EQ(DISP_E_TYPEMISMATCH, bag->GetInterface(L"Left", &got));
    EXPECT_EQ(nullptr, got);
  }
  EXPECT_EQ(1u, parent.refs);
}

// The iterator stands before the first entry, visits each in order and
// then reports the end, for good.
TEST(XParamIteration, VisitsEveryEntryThenEnds) {
  IXParamPtr bag = NewBag();
  bag->SetValue(L"Left", _variant_t(1));
  bag->SetString(L"Caption", L"hi");
  bag->SetInt64(L"lParam", -1);

  IXParamIterator* raw = nullptr;
  ASSERT_EQ(S_OK, bag->GetIterator(&raw));
  // The false argument adopts the reference that GetIterator already added; a further AddRef would
  // leak the iterator.
  IXParamIteratorPtr it(raw, false);
  BSTR name = nullptr;
  EXPECT_EQ(E_FAIL, it->GetName(&name));  // not on an entry yet

  std::wstring seen;
  VARIANT_BOOL end = VARIANT_FALSE;
  // Next moves first and then reports whether it ran off the end, so it must be called before the
  // first read, and name and value may be read only while end is not VARIANT_TRUE.
  while (SUCCEEDED(it->Next(&end)) && end != VARIANT_TRUE) {
    ASSERT_EQ(S_OK, it->GetName(&name));
    _variant_t value;
    ASSERT_EQ(S_OK, it->GetValue(value.GetAddress()));
    seen += name;
    seen += L'=' + std::wstring(static_cast<_bstr_t>(value)) + L' ';
    // GetName allocates a new BSTR on each success, and the caller frees it.
    SysFreeString(name);
  }
  EXPECT_EQ(L"Left=1 Caption=hi lParam=-1 ", seen);
  // Stepping again past the end is no error: it returns S_OK and still reports the end.
  ASSERT_EQ(S_OK, it->Next(&end));
  EXPECT_EQ(VARIANT_TRUE, end);
  EXPECT_EQ(E_FAIL, it->GetName(&name));

  IXParamPtr empty = NewBag();
  ASSERT_EQ(S_OK, empty->GetIterator(&raw));
  IXParamIteratorPtr none(raw, false);
  ASSERT_EQ(S_OK, none->Next(&end));
  EXPECT_EQ(VARIANT_TRUE, end);
}

TEST(XParamIteration, ResetEndsAWalkAndEmptiesTheBag) {
  IXParamPtr bag = NewBag();
  bag->SetValue(L"a", _variant_t(1));
  bag->SetValue(L"b", _variant_t(2));
  IXParamIterator* raw = nullptr;
  bag->GetIterator(&raw);
  IXParamIteratorPtr it(raw, false);
  VARIANT_BOOL end = VARIANT_FALSE;
  it->Next(&end);
  ASSERT_EQ(VARIANT_FALSE, end);

  // The iterator stands on the first of two entries when the bag is emptied. The next step must
  // report the end and not reach for the second entry, which is gone.
  ASSERT_EQ(S_OK, bag->Reset());
  it->Next(&end);
  EXPECT_EQ(VARIANT_TRUE, end);
  _variant_t v;
  EXPECT_EQ(S_FALSE, bag->GetValue(L"a", v.GetAddress()));
}

// A bag whose root is replaced by an unnamed child holding a text: the
// text-bag recipe of the core services.
TEST(XParamRoot, ChildTakenBackBecomesTheRoot) {
  IXParamPtr bag = NewBag();
  {
    // These three pointers drop their references at the end of the block, so the text read
    // afterwards is there only if the bag holds the new root itself. The child still has the old
    // root as its parent when SetRoot receives it.
    NodePtr root, child, back;
    ASSERT_EQ(S_OK, bag->GetRoot(root.out()));
    root->CreateNode(child.out());
    child->SetName(L"", -1);
    child->SetKind(XPARAM_NODE_ELEMENT);
    child->SetText(L"session-42", -1);
    ASSERT_EQ(S_OK, root->AppendChild(child.p));
    ASSERT_EQ(S_OK, root->GetChild(0, back.out()));
    ASSERT_EQ(S_OK, bag->SetRoot(back.p));
  }
  NodePtr root;
  ASSERT_EQ(S_OK, bag->GetRoot(root.out()));
  LPCWSTR text = nullptr;
  ASSERT_EQ(S_OK, root->GetText(&text, nullptr, nullptr));
  EXPECT_STREQ(L"session-42", text);
  EXPECT_EQ(E_POINTER, bag->SetRoot(nullptr));
}

TEST(XParamLocking, LockIsRecursiveAndExcludesOtherThreads) {
  IXParamPtr bag = NewBag();
  // Unlocking a bag that nobody has locked is an error and must not disturb the two locks that
  // follow.
  EXPECT_EQ(E_UNEXPECTED, bag->Unlock());
  ASSERT_EQ(S_OK, bag->Lock());
  ASSERT_EQ(S_OK, bag->Lock());

  std::atomic<bool> wrote{false};
  std::atomic<bool> writing{false};
  std::atomic<HRESULT> foreignUnlock{S_OK};
  std::thread worker([&] {
    // The result is stored and checked after the join, on the test's own thread.
    foreignUnlock = bag->Unlock();  // not this thread's lock
    writing = true;
    bag->SetValue(L"fromWorker", _variant_t(1));
    wrote = true;
  });
  while (!writing.load()) std::this_thread::yield();
  // The worker raises writing just before its SetValue, so by now it is either about to call or
  // already waiting; in both cases the write cannot have finished.
  EXPECT_FALSE(wrote.load());
  EXPECT_EQ(S_OK, bag->Unlock());
  EXPECT_FALSE(wrote.load());  // still held once
  _variant_t seen;
  // The owning thread can still read while it holds the lock.
  EXPECT_EQ(S_FALSE, bag->GetValue(L"fromWorker", &seen)) << "the write waits for the lock";
  // The second Unlock matches the second Lock and lets the worker in. It has to come before the
  // join, or both threads would wait forever.
  EXPECT_EQ(S_OK, bag->Unlock());
  worker.join();
  EXPECT_TRUE(wrote.load());
  EXPECT_EQ(E_UNEXPECTED, foreignUnlock.load());
}

TEST(XParamLocking, ConcurrentWritersLoseNothing) {
  IXParamPtr bag = NewBag();
  std::vector<std::thread> threads;
  // Four threads write 500 keys each, 2000 different keys in all. The value t * 1000 + i is unique
  // to its key: thread 3 at step 499 stores 3499 under "3.499", so a lost or swapped write is
  // visible.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&bag, t] {
      for (int i = 0; i < 500; ++i) {
        const std::wstring key = std::to_wstring(t) + L"." + std::to_wstring(i);
        bag->SetInt64(key.c_str(), t * 1000 + i);
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 500; ++i) {
      const std::wstring key = std::to_wstring(t) + L"." + std::to_wstring(i);
      _variant_t v;
      ASSERT_EQ(S_OK, bag->GetValue(key.c_str(), v.GetAddress()));
      ASSERT_EQ(t * 1000 + i, v.llVal);
    }
}

TEST(XParamClass, CreatesBagsByInterfaceId) {
  void* out = nullptr;
  ASSERT_EQ(S_OK, CreateXParamInstance(nullptr, IID_IXParam, &out));
  // Adopts the reference that the creation call returned through the void pointer.
  IXParamPtr bag(static_cast<IXParam*>(out), false);
  IUnknown* unk = nullptr;
  ASSERT_EQ(S_OK, bag->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)));
  unk->Release();
  // out still holds the bag's address from the creation above, so the null check that follows
  // shows that a refused query clears it.
  EXPECT_EQ(E_NOINTERFACE, bag->QueryInterface(IID_IXParamIterator, &out));
  EXPECT_EQ(nullptr, out);

  Counted outer;
  // A non-null outer object asks for aggregation, which is refused even though the interface id is
  // a supported one.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, CreateXParamInstance(&outer, IID_IXParam, &out));
  EXPECT_EQ(E_NOINTERFACE, CreateXParamInstance(nullptr, IID_IDispatch, &out));
  EXPECT_EQ(E_POINTER, CreateXParam(nullptr));
}

}  // namespace
