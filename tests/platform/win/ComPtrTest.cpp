/*
 * Tests the COM smart pointers, object creation, per-thread initialization and _com_error. Most
 * pointer tests hold a Counted object and compare its reference count after each step, so a
 * missing or extra AddRef shows at once. CComPtr and CComQIPtr report failure by result code or by
 * staying empty, whereas the IFooPtr family throws when an empty pointer is used. Creation goes
 * through a replaceable handler, which its test removes at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/ComPtr.h"

namespace {

struct IFoo : IUnknown {
  virtual int Foo() = 0;
};
QZ_DECLARE_IID(IFoo, "{11111111-2222-3333-4444-555555555555}");

struct IBar : IUnknown {
  virtual int Bar() = 0;
};
QZ_DECLARE_IID(IBar, "{11111111-2222-3333-4444-666666666666}");

struct IMissing : IUnknown {};
QZ_DECLARE_IID(IMissing, "{11111111-2222-3333-4444-777777777777}");

// These define IFooPtr, IBarPtr and IMissingPtr, the throwing pointer types used further down.
_COM_SMARTPTR_TYPEDEF(IFoo, __uuidof(IFoo));
_COM_SMARTPTR_TYPEDEF(IBar, __uuidof(IBar));
_COM_SMARTPTR_TYPEDEF(IMissing, __uuidof(IMissing));

// An object with two interfaces that counts its references and reports its
// destruction into a flag the test owns.
class Counted final : public IFoo, public IBar {
 public:
  explicit Counted(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // IUnknown is answered through the IFoo base every time. The object has two IUnknown bases at
    // different addresses, and identity tests need one fixed answer.
    if (riid == IID_IUnknown || riid == __uuidof(IFoo)) {
      *ppv = static_cast<IFoo*>(this);
    } else if (riid == __uuidof(IBar)) {
      *ppv = static_cast<IBar*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    // Reached only on success, so a failed query leaves the count alone.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The count is kept in a local because the member no longer exists after delete this.
    const ULONG left = --m_refs;
    if (left == 0) {
      if (m_destroyed) *m_destroyed = true;
      delete this;
    }
    return left;
  }
  int Foo() override { return 1; }
  int Bar() override { return 2; }
  ULONG refs() const { return m_refs; }

 private:
  // A new object has no references, so the first smart pointer to take it brings the count to one.
  ULONG m_refs = 0;
  bool* m_destroyed;
};

TEST(InterfaceId, AttachesToTypesExpressionsAndPointers) {
  IFoo* p = nullptr;
  static_assert(qz::uuidof<IFoo>() == qz::MakeGuid("{11111111-2222-3333-4444-555555555555}"));
  // Comparing addresses shows that these forms name the same stored id, not merely equal values.
  EXPECT_EQ(&__uuidof(p), &__uuidof(IFoo));
  EXPECT_EQ(&__uuidof(*p), &__uuidof(IFoo));
  EXPECT_EQ(&__uuidof(const IFoo*), &__uuidof(IFoo));
  EXPECT_EQ(IFooPtr::GetIID(), __uuidof(IFoo));
  EXPECT_EQ(IID_IUnknown, qz::MakeGuid("{00000000-0000-0000-C000-000000000046}"));
}

TEST(CComPtr, CountsBalanceThroughCopiesMovesAndAttach) {
  bool destroyed = false;
  Counted* obj = new Counted(&destroyed);
  {
    CComPtr<IFoo> a(obj);
    EXPECT_EQ(obj->refs(), 1u);
    CComPtr<IFoo> b = a;
    EXPECT_EQ(obj->refs(), 2u);
    // A move hands over the reference, so the count stays at 2 and b is left empty.
    CComPtr<IFoo> c = std::move(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(obj->refs(), 2u);
    c = c;  // self-assignment keeps the reference
    EXPECT_EQ(obj->refs(), 2u);
    c = nullptr;
    EXPECT_EQ(obj->refs(), 1u);

    // Detach gives up the pointer without releasing it, and Attach takes it back without AddRef,
    // so the count stays at 1.
    IFoo* raw = a.Detach();
    EXPECT_TRUE(!a);
    a.Attach(raw);  // no extra reference
    EXPECT_EQ(obj->refs(), 1u);

    IFoo* out = nullptr;
    EXPECT_EQ(a.CopyTo(&out), S_OK);
    EXPECT_EQ(obj->refs(), 2u);
    out->Release();
    EXPECT_EQ(a.CopyTo(nullptr), E_POINTER);

    CComPtr<IFoo> filled;
    EXPECT_EQ(obj->QueryInterface(__uuidof(IFoo), reinterpret_cast<void**>(&filled)), S_OK);
    EXPECT_EQ(obj->refs(), 2u);
    filled.Release();
    EXPECT_EQ(filled.p, nullptr);
    EXPECT_FALSE(destroyed);
  }
  // Only a still held a reference when the block ended, so its destructor destroyed the object.
  EXPECT_TRUE(destroyed);
}

TEST(CComPtr, QueryInterfaceAndIdentity) {
  Counted* obj = new Counted;
  CComPtr<IFoo> foo(obj);
  CComPtr<IBar> bar;
  ASSERT_EQ(foo.QueryInterface(&bar), S_OK);
  EXPECT_EQ(bar->Bar(), 2);
  EXPECT_EQ(obj->refs(), 2u);
  // The IFoo and IBar pointers differ in address, so equality must be judged by the object's
  // IUnknown.
  EXPECT_TRUE(foo.IsEqualObject(bar));

  // A non-null start value shows that the failed query clears the pointer.
  IMissing* missing = reinterpret_cast<IMissing*>(0x1);
  EXPECT_EQ(foo.QueryInterface(&missing), E_NOINTERFACE);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(obj->refs(), 2u);

  CComPtr<IFoo> other(new Counted);
  EXPECT_FALSE(foo.IsEqualObject(other));
  EXPECT_FALSE(foo.IsEqualObject(nullptr));
  CComPtr<IFoo> empty;
  CComPtr<IBar> none;
  EXPECT_EQ(empty.QueryInterface(&none), E_POINTER);
}

TEST(CComQIPtr, FillsByQueryOrStaysEmpty) {
  Counted* obj = new Counted;
  CComPtr<IFoo> foo(obj);
  CComQIPtr<IBar> bar(foo);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Bar(), 2);
  // An unsupported interface leaves the pointer empty without throwing or taking a reference.
  CComQIPtr<IMissing> missing(foo);
  EXPECT_FALSE(missing);
  EXPECT_EQ(obj->refs(), 2u);

  CComQIPtr<IBar> assigned;
  // Assigning an IUnknown runs a query for IBar: foo, bar and assigned now make three. Assigning
  // null gives that reference back.
  assigned = static_cast<IUnknown*>(foo);
  EXPECT_EQ(obj->refs(), 3u);
  assigned = static_cast<IUnknown*>(nullptr);
  EXPECT_EQ(obj->refs(), 2u);
  CComQIPtr<IUnknown> unk(foo.p);
  EXPECT_EQ(obj->refs(), 3u);
}

TEST(ComPtrT, ThrowsOnEmptyAndQueriesAcrossTypes) {
  IFooPtr empty;
  try {
    empty->Foo();
    FAIL() << "no throw";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
  EXPECT_THROW(empty.Release(), _com_error);

  bool destroyed = false;
  Counted* obj = new Counted(&destroyed);
  {
    IFooPtr foo(obj);
    EXPECT_EQ(foo->Foo(), 1);
    IBarPtr bar(foo);  // QueryInterface for IBar
    ASSERT_NE(bar.GetInterfacePtr(), nullptr);
    EXPECT_EQ(bar->Bar(), 2);
    IMissingPtr missing(foo);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(obj->refs(), 2u);

    // Passing false skips the AddRef, so the explicit one on the next line supplies the reference
    // that taken will release.
    IFooPtr taken(obj, false);  // adopts one reference
    obj->AddRef();
    EXPECT_EQ(obj->refs(), 3u);

    // operator& empties the pointer before an out parameter fills it.
    IFooPtr out(obj);
    EXPECT_EQ(obj->refs(), 4u);
    IFoo** slot = &out;
    EXPECT_EQ(*slot, nullptr);
    // Taking the address released the reference out held, from 4 to 3. Filling the slot from taken
    // then moves a reference without changing the count.
    EXPECT_EQ(obj->refs(), 3u);
    *slot = taken.Detach();
    EXPECT_EQ(obj->refs(), 3u);
  }
  EXPECT_TRUE(destroyed);
}

TEST(CoCreateInstance, GoesThroughTheInstalledHandler) {
  constexpr CLSID kClass = qz::MakeGuid("{AAAAAAAA-0000-0000-0000-000000000001}");
  IFooPtr foo;
  EXPECT_EQ(foo.CreateInstance(kClass), REGDB_E_CLASSNOTREG);
  void* raw = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_ALL, __uuidof(IFoo), &raw), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_ALL, __uuidof(IFoo), nullptr), E_POINTER);

  qz::com::SetCreateInstanceHandler([&](REFCLSID clsid, IUnknown*, REFIID iid, void** ppv) -> HRESULT {
    if (clsid != kClass) return REGDB_E_CLASSNOTREG;
    Counted* obj = new Counted;
    // The object starts at zero, so this temporary reference keeps it alive through the query. On
    // success the count goes 1, 2, 1; on failure the Release below takes it to zero and destroys
    // it.
    obj->AddRef();
    const HRESULT hr = obj->QueryInterface(iid, ppv);
    obj->Release();
    return hr;
  });
  ASSERT_EQ(foo.CreateInstance(kClass, nullptr, 23), S_OK);
  EXPECT_EQ(foo->Foo(), 1);
  CComPtr<IBar> bar;
  EXPECT_EQ(bar.CoCreateInstance(kClass), S_OK);
  EXPECT_EQ(bar->Bar(), 2);
  IMissingPtr missing;
  EXPECT_EQ(missing.CreateInstance(kClass), E_NOINTERFACE);  // nothing leaks
  // A constructor has no result to return, so a failed creation from a class id throws.
  EXPECT_THROW(IFooPtr(qz::MakeGuid("{AAAAAAAA-0000-0000-0000-000000000002}")), _com_error);

  // A handler that throws reports a failure instead.
  qz::com::SetCreateInstanceHandler([](REFCLSID, IUnknown*, REFIID, void**) -> HRESULT {
    throw _com_error(E_UNEXPECTED);
  });
  // The thrown code comes back as the result, and foo loses the object it held from the earlier
  // success.
  EXPECT_EQ(foo.CreateInstance(kClass), E_UNEXPECTED);
  EXPECT_EQ(foo, nullptr);
  // Removing the handler restores the unregistered answer for later callers.
  qz::com::SetCreateInstanceHandler(nullptr);
  EXPECT_EQ(foo.CreateInstance(kClass), REGDB_E_CLASSNOTREG);
}

TEST(CoInitialize, NestsPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // A nested call returns S_FALSE, which still counts as success and needs its own CoUninitialize.
  // Once both are undone, the next call is a first one again and returns S_OK.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

TEST(ComError, CodeMessageAndCopy) {
  const _com_error known(E_POINTER);
  EXPECT_EQ(known.Error(), E_POINTER);
  EXPECT_STRNE(known.ErrorMessage(), L"");
  // A code without a known message falls back to text with its eight hex digits.
  EXPECT_EQ(std::wstring(_com_error(static_cast<HRESULT>(0x8123ABCDu)).ErrorMessage()),
            L"Unknown error 0x8123ABCD");
  const _com_error copy = known;
  EXPECT_EQ(copy.Error(), E_POINTER);
  EXPECT_EQ(std::wstring(copy.ErrorMessage()), known.ErrorMessage());
  EXPECT_EQ(copy.Description().length(), 0u);
  try {
    _com_issue_error(DISP_E_OVERFLOW);
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_OVERFLOW);
  }
}

}  // namespace
