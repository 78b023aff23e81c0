/*
 * Exercises object creation through a running core: by class id, through CoCreateInstance, as
 * named instances shared per class and name, and behind weak references. Tests that need a class
 * of their own register a factory under a class id, ask the core for the object, and compare the
 * HRESULT, the returned pointer and the number of factory calls. The fixture starts a core before
 * each test; a test that stops it early releases core_ first, and the fixture's teardown then
 * stops it a second time.
 */
#include <atomic>
#include <thread>

#include "core/ComObject.h"
#include "platform/core/CoreFixture.h"
#include "ui/XParam.h"

namespace qztest {
namespace {

// An interface known only to these tests, so it also serves as the one a library object is sure to
// lack.
struct IProbe : IUnknown {
  virtual int Id() = 0;
};
QZ_DECLARE_IID(IProbe, "{0DA41FE9-BD0F-4F83-B671-8F966F5C5E84}");
// Gives IProbePtr, whose CreateInstance goes through CoCreateInstance rather than through the
// core's own method.
_COM_SMARTPTR_TYPEDEF(IProbe, __uuidof(IProbe));

constexpr CLSID kProbeClass = qz::MakeGuid("{7F5217FC-7BAB-48E9-98F4-E550E09FFC89}");
// No test registers a factory for this id, so asking for it shows the answer for an unknown class.
constexpr CLSID kUnknownClass = qz::MakeGuid("{C9354C33-0AA7-452D-9571-EE9F2C6DFE98}");

// The id tells one creation from another, and the optional counter shows how many probes live. The
// counter is a raw pointer and must outlive the probe; null turns counting off.
class Probe final : public qz::core::ComObject<IProbe> {
 public:
  Probe(int id, std::atomic<int>* alive) : id_(id), alive_(alive) {
    if (alive_) ++*alive_;
  }
  int Id() override { return id_; }

 private:
  // Private, so code outside the class can neither delete a probe nor put one on the stack; it
  // goes away through its reference count.
  ~Probe() override {
    if (alive_) --*alive_;
  }
  int id_;
  std::atomic<int>* alive_;
};

// A factory that counts its calls and makes probes numbered by call.
struct ProbeFactory {
  // Shared with the factories made from this object, so the test reads the same counters that a
  // registered factory changes.
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> alive = std::make_shared<std::atomic<int>>(0);
  HRESULT answer = S_OK;

  // The returned factory holds copies, so it works after this ProbeFactory is gone, and a later
  // change of answer does not reach it.
  qz::core::ClassFactory Make() const {
    auto c = calls;
    auto a = alive;
    HRESULT hr = answer;
    return [c, a, hr](IUnknown* outer, REFIID riid, void** out) -> HRESULT {
      // Counted before any refusal, so failed attempts show in calls too. The first probe gets id
      // 1, the second id 2.
      const int n = ++*c;
      if (outer) return CLASS_E_NOAGGREGATION;
      if (FAILED(hr)) return hr;
      // p owns the probe until QueryInterface adds the caller's reference. If the interface is
      // missing, leaving this scope releases the only reference and the probe is destroyed.
      CComPtr<IProbe> p = qz::core::MakeComObject<Probe, IProbe>(n, a.get());
      const HRESULT q = p->QueryInterface(riid, out);
      // A failed query wins; otherwise the configured answer is returned, so S_FALSE can come
      // along with a real object.
      return FAILED(q) ? q : hr;
    };
  }
};

// The temporary BSTR lives until the end of the full expression, which covers the call it is
// passed to.
CComBSTR Name(const wchar_t* s) { return CComBSTR(s); }

TEST_F(CoreTest, CreatesByClassIdThroughTheCoreAndCoCreateInstance) {
  ProbeFactory f;
  ASSERT_EQ(qz::core::RegisterClassFactory(kProbeClass, f.Make()), S_OK);

  CComPtr<IProbe> a;
  EXPECT_EQ(core_->CreateInstance(kProbeClass, nullptr, __uuidof(IProbe), reinterpret_cast<void**>(&a)), S_OK);
  ASSERT_TRUE(a);
  IProbePtr b;
  EXPECT_EQ(b.CreateInstance(kProbeClass), S_OK);
  ASSERT_TRUE(b);
  // The ids are the factory's call numbers, 1 and 2 here, so they differ only if the factory ran
  // again for b.
  EXPECT_NE(a->Id(), b->Id());  // each creation is a new object
  EXPECT_EQ(*f.calls, 2);
}

// Runs one table of requests through CreateInstance. A row gives the class, the interface, whether
// an outer object is passed, the expected result and whether an object must come back.
TEST_F(CoreTest, CreationFailuresAreHresultsWithANullOut) {
  ProbeFactory refusing;
  refusing.answer = E_ACCESSDENIED;
  ProbeFactory soft;
  soft.answer = S_FALSE;
  constexpr CLSID kRefusing = qz::MakeGuid("{83F274A7-B30E-4018-B388-4112F8B41CF3}");
  constexpr CLSID kSoft = qz::MakeGuid("{A6A57138-6EBE-47AE-B717-E531AC382689}");
  constexpr CLSID kLiar = qz::MakeGuid("{11111111-2222-3333-4444-555555555555}");
  constexpr CLSID kThrower = qz::MakeGuid("{11111111-2222-3333-4444-666666666666}");
  qz::core::RegisterClassFactory(kRefusing, refusing.Make());
  qz::core::RegisterClassFactory(kSoft, soft.Make());
  // Claims success without writing the out pointer. The core must notice the missing object and
  // answer E_UNEXPECTED instead of passing S_OK on.
  qz::core::RegisterClassFactory(kLiar, [](IUnknown*, REFIID, void**) { return S_OK; });
  // An int is not a std::exception, so only a catch-all handler can turn this into E_FAIL.
  qz::core::RegisterClassFactory(kThrower, [](IUnknown*, REFIID, void**) -> HRESULT { throw 42; });
  ProbeFactory plain;
  qz::core::RegisterClassFactory(kProbeClass, plain.Make());

  struct Case {
    CLSID clsid;
    IID iid;
    bool outer;
    HRESULT expected;
    bool object;
  } cases[] = {
      {kUnknownClass, __uuidof(IProbe), false, REGDB_E_CLASSNOTREG, false},
      {kRefusing, __uuidof(IProbe), false, E_ACCESSDENIED, false},
      {kSoft, __uuidof(IProbe), false, S_FALSE, true},
      {kLiar, __uuidof(IProbe), false, E_UNEXPECTED, false},
      {kThrower, __uuidof(IProbe), false, E_FAIL, false},
      {kProbeClass, __uuidof(IMsgBus), false, E_NOINTERFACE, false},
      {kProbeClass, __uuidof(IProbe), true, CLASS_E_NOAGGREGATION, false},
  };
  // Any non-null outer will do, as the factory refuses aggregation without looking at it.
  CComPtr<IProbe> outer = qz::core::MakeComObject<Probe, IProbe>(0, nullptr);
  for (const Case& c : cases) {
    // Starts as a non-null junk value, so a failure that leaves the pointer untouched is told
    // apart from one that clears it.
    void* out = reinterpret_cast<void*>(0x1);
    const HRESULT hr = core_->CreateInstance(c.clsid, c.outer ? outer.p : nullptr, c.iid, &out);
    EXPECT_EQ(hr, c.expected) << std::hex << c.clsid.Data1;
    // Success is judged by the object as well as the code: the S_FALSE row must deliver one, and
    // the failing rows must leave null.
    EXPECT_EQ(out != nullptr, c.object) << std::hex << c.clsid.Data1;
    if (out) static_cast<IUnknown*>(out)->Release();
  }
  EXPECT_EQ(core_->CreateInstance(kProbeClass, nullptr, __uuidof(IProbe), nullptr), E_POINTER);
  // The same answers through CoCreateInstance.
  void* out = nullptr;
  EXPECT_EQ(CoCreateInstance(kUnknownClass, nullptr, CLSCTX_ALL, __uuidof(IProbe), &out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);
}

// A named instance is keyed by class and name: the first request runs the factory and later ones
// get the same object. The existence check answers S_OK or S_FALSE and must not run the factory,
// hence the zero calls after the first two checks.
TEST_F(CoreTest, NamedInstanceIsMadeOnceAndExistsNeverCreates) {
  ProbeFactory f;
  qz::core::RegisterClassFactory(kProbeClass, f.Make());

  EXPECT_EQ(core_->NamedInstanceExists(kProbeClass, Name(L"")), S_FALSE);
  EXPECT_EQ(core_->NamedInstanceExists(kProbeClass, nullptr), S_FALSE);
  EXPECT_EQ(*f.calls, 0);

  CComPtr<IProbe> first, again, viaNull, other;
  ASSERT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L""), __uuidof(IProbe), reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L""), __uuidof(IProbe), reinterpret_cast<void**>(&again)), S_OK);
  ASSERT_EQ(core_->CreateNamedInstance(kProbeClass, nullptr, __uuidof(IProbe), reinterpret_cast<void**>(&viaNull)), S_OK);
  EXPECT_EQ(first.p, again.p);
  EXPECT_EQ(first.p, viaNull.p);  // null and "" are the shared instance
  // Three requests, one creation.
  EXPECT_EQ(*f.calls, 1);
  EXPECT_EQ(core_->NamedInstanceExists(kProbeClass, Name(L"")), S_OK);
  EXPECT_EQ(core_->NamedInstanceExists(kProbeClass, Name(L"x")), S_FALSE);

  ASSERT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L"x"), __uuidof(IProbe), reinterpret_cast<void**>(&other)), S_OK);
  EXPECT_NE(other.p, first.p);
  EXPECT_EQ(*f.calls, 2);

  // The core keeps named instances until it stops.
  first.Release();
  again.Release();
  viaNull.Release();
  other.Release();
  // The test has let go of its four references, yet both probes, the shared one and "x", are still
  // held by the core.
  EXPECT_EQ(*f.alive, 2);
  // The test's own reference to the core goes before the core is stopped.
  core_.Release();
  qz::core::StopCore();
  EXPECT_EQ(*f.alive, 0);
}

// A failure must leave no entry behind, or the next request would find a broken instance instead
// of running the factory again.
TEST_F(CoreTest, FailedNamedCreationIsNotRemembered) {
  // Shared with the factory, so the test can switch it from failing to working after registration.
  auto fail = std::make_shared<bool>(true);
  auto calls = std::make_shared<int>(0);
  qz::core::RegisterClassFactory(kProbeClass, [fail, calls](IUnknown*, REFIID riid, void** out) -> HRESULT {
    ++*calls;
    if (*fail) return E_FAIL;
    CComPtr<IProbe> p = qz::core::MakeComObject<Probe, IProbe>(1, nullptr);
    return p->QueryInterface(riid, out);
  });
  CComPtr<IProbe> p;
  EXPECT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L""), __uuidof(IProbe), reinterpret_cast<void**>(&p)), E_FAIL);
  EXPECT_EQ(core_->NamedInstanceExists(kProbeClass, Name(L"")), S_FALSE);
  *fail = false;
  EXPECT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L""), __uuidof(IProbe), reinterpret_cast<void**>(&p)), S_OK);
  // One failed call and one that worked; the failure was not cached.
  EXPECT_EQ(*calls, 2);
  // An interface the instance lacks fails without dropping the instance.
  CComPtr<IMsgBus> wrong;
  // The instance exists by now, so only the interface query fails, and the check below must still
  // find the instance.
  EXPECT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L""), __uuidof(IMsgBus), reinterpret_cast<void**>(&wrong)),
            E_NOINTERFACE);
  EXPECT_EQ(core_->NamedInstanceExists(kProbeClass, Name(L"")), S_OK);
  EXPECT_EQ(core_->CreateNamedInstance(kUnknownClass, Name(L""), __uuidof(IProbe), reinterpret_cast<void**>(&wrong)),
            REGDB_E_CLASSNOTREG);
}

// Four threads ask for the same name at once. The losers must wait for the winner's object rather
// than make their own.
TEST_F(CoreTest, NamedInstanceRacedFromThreadsIsMadeOnce) {
  auto calls = std::make_shared<std::atomic<int>>(0);
  qz::core::RegisterClassFactory(kProbeClass, [calls](IUnknown*, REFIID riid, void** out) -> HRESULT {
    ++*calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the window
    CComPtr<IProbe> p = qz::core::MakeComObject<Probe, IProbe>(1, nullptr);
    return p->QueryInterface(riid, out);
  });
  std::vector<std::thread> threads;
  // One slot per thread. The vector is never resized while they run, so each thread writes its own
  // element at a stable address without a lock.
  std::vector<IProbe*> seen(4, nullptr);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      CComPtr<ICore> core;
      GetDiDivo(&core);
      // Each successful call hands out its own reference, which the loop after the joins releases.
      core->CreateNamedInstance(kProbeClass, CComBSTR(L"shared"), __uuidof(IProbe), reinterpret_cast<void**>(&seen[i]));
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(*calls, 1);
  for (IProbe* p : seen) {
    EXPECT_EQ(p, seen[0]);
    if (p) p->Release();
  }
}

// The factory asks for the very instance it is making. The nested request must fail at once, as
// waiting would never end and running the factory again would recurse; the outer request still
// completes.
TEST_F(CoreTest, FactoryAskingForItsOwnNamedInstanceIsRefused) {
  auto inner = std::make_shared<HRESULT>(S_OK);
  qz::core::RegisterClassFactory(kProbeClass, [inner](IUnknown*, REFIID riid, void** out) -> HRESULT {
    CComPtr<ICore> core;
    GetDiDivo(&core);
    CComPtr<IProbe> self;
    *inner = core->CreateNamedInstance(kProbeClass, CComBSTR(L""), __uuidof(IProbe), reinterpret_cast<void**>(&self));
    CComPtr<IProbe> p = qz::core::MakeComObject<Probe, IProbe>(1, nullptr);
    return p->QueryInterface(riid, out);
  });
  CComPtr<IProbe> p;
  EXPECT_EQ(core_->CreateNamedInstance(kProbeClass, Name(L""), __uuidof(IProbe), reinterpret_cast<void**>(&p)), S_OK);
  EXPECT_EQ(*inner, E_UNEXPECTED);
}

// Covers what the core offers with no registration by the test: the parameter bag, named buses,
// the default bus and the string service.
TEST_F(CoreTest, BuiltInClassesAndServices) {
  CComPtr<IXParam> bag;
  EXPECT_EQ(core_->CreateXParam(&bag), S_OK);
  EXPECT_TRUE(bag);
  CComPtr<IXParam> byClass;
  EXPECT_EQ(core_->CreateInstance(CLSID_XParam, nullptr, IID_IXParam, reinterpret_cast<void**>(&byClass)), S_OK);
  EXPECT_TRUE(byClass);
  // The method and the class id both make a new bag on each request.
  EXPECT_NE(bag.p, byClass.p);

  // Named buses are one per name and none of them is the default bus.
  CComPtr<IMsgBus> a1, a2, b;
  ASSERT_EQ(core_->CreateNamedInstance(CLSID_NamedMsgBus, Name(L"a"), __uuidof(IMsgBus), reinterpret_cast<void**>(&a1)), S_OK);
  ASSERT_EQ(core_->CreateNamedInstance(CLSID_NamedMsgBus, Name(L"a"), __uuidof(IMsgBus), reinterpret_cast<void**>(&a2)), S_OK);
  ASSERT_EQ(core_->CreateNamedInstance(CLSID_NamedMsgBus, Name(L"b"), __uuidof(IMsgBus), reinterpret_cast<void**>(&b)), S_OK);
  EXPECT_EQ(a1.p, a2.p);
  EXPECT_NE(a1.p, b.p);
  CComPtr<IMsgBus> def = DefaultBus();
  EXPECT_NE(def.p, a1.p);
  EXPECT_EQ(DefaultBus().p, def.p);
  // Asking for the default bus makes no named instance.
  EXPECT_EQ(core_->NamedInstanceExists(CLSID_NamedMsgBus, Name(L"")), S_FALSE);

  CComPtr<IStringService> strings;
  EXPECT_EQ(core_->GetStringService(&strings), S_OK);
  EXPECT_TRUE(strings);
  EXPECT_EQ(core_->GetMsgBus(nullptr), E_POINTER);
}

// Once the core has stopped, its accessor, factory registration and class ids must all fail by
// result code, while building a receiver throws.
TEST_F(CoreTest, WithoutACoreTheAccessorGivesNothing) {
  core_.Release();
  qz::core::StopCore();
  // Junk to start with, so the null check below proves that the accessor cleared it.
  ICore* core = reinterpret_cast<ICore*>(0x1);
  EXPECT_EQ(GetDiDivo(&core), E_FAIL);
  EXPECT_EQ(core, nullptr);
  EXPECT_EQ(GetDiDivo(nullptr), E_POINTER);
  // The temporary ProbeFactory may die here because the factory made from it holds its own copies.
  EXPECT_EQ(qz::core::RegisterClassFactory(kProbeClass, ProbeFactory().Make()), E_FAIL);
  void* out = nullptr;
  // Even a built-in class is unknown to CoCreateInstance now, so that route depends on the running
  // core.
  EXPECT_EQ(CoCreateInstance(CLSID_XParam, nullptr, CLSCTX_ALL, IID_IXParam, &out), REGDB_E_CLASSNOTREG);
  // Weak-reference roots need the core.
  EXPECT_THROW(TestReceiver::Make(), _com_error);
}

// Holding the weak reference does not keep the receiver alive. A successful Resolve adds a strong
// reference that the caller must release.
TEST_F(CoreTest, WeakReferenceResolvesOnlyWhileTheObjectLives) {
  bool destroyed = false;
  CComPtr<TestReceiver> receiver = TestReceiver::Make(&destroyed);
  CComPtr<IWeakRef> weak;
  ASSERT_EQ(receiver->GetWeakRef(&weak), S_OK);
  EXPECT_EQ(receiver->GetWeakRef(nullptr), E_POINTER);
  // Only the test's own pointer is counted; the weak reference adds nothing.
  EXPECT_EQ(*weak->GetStrongCount(), 1);

  CComPtr<IMsgHandler> strong;
  EXPECT_EQ(weak->Resolve(__uuidof(IMsgHandler), reinterpret_cast<void**>(&strong)), S_OK);
  EXPECT_EQ(strong.p, static_cast<IMsgHandler*>(receiver.p));
  // The count goes from 1 to 2 with the resolved pointer and back to 1 on its release.
  EXPECT_EQ(*weak->GetStrongCount(), 2);
  strong.Release();
  CComPtr<IProbe> wrong;
  EXPECT_EQ(weak->Resolve(__uuidof(IProbe), reinterpret_cast<void**>(&wrong)), E_NOINTERFACE);
  EXPECT_EQ(*weak->GetStrongCount(), 1);  // a failed resolve leaves the count as it was

  // This was the last strong reference, so the receiver is destroyed here while the weak reference
  // stays usable and answers E_FAIL.
  receiver.Release();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(weak->Resolve(__uuidof(IMsgHandler), reinterpret_cast<void**>(&strong)), E_FAIL);
  EXPECT_FALSE(strong);
  // A weak reference whose object has died cannot be given a new owner; any live object serves as
  // the argument.
  EXPECT_EQ(weak->AttachOwner(static_cast<IUnknown*>(core_.p)), E_UNEXPECTED);
}

}  // namespace
}  // namespace qztest
