/*
 * Tests the ComObject base through a small class with two listed interfaces and one more answered
 * through QueryExtra. The object counts itself in an integer the test owns, so the tests can see
 * exactly when the last Release destroys it.
 */
#include <gtest/gtest.h>

#include "win/ComObject.h"

namespace {

struct IAlpha : IUnknown {
  virtual int Alpha() = 0;
};
QZ_DECLARE_IID(IAlpha, "{5C0B7A10-6E21-4F0A-9B3D-2A7E91C40001}");

struct IBeta : IUnknown {
  virtual int Beta() = 0;
};
QZ_DECLARE_IID(IBeta, "{5C0B7A10-6E21-4F0A-9B3D-2A7E91C40002}");

// Derives from IAlpha; answered by id through QueryExtra.
struct IAlphaMore : IAlpha {};
QZ_DECLARE_IID(IAlphaMore, "{5C0B7A10-6E21-4F0A-9B3D-2A7E91C40003}");

struct IOther : IUnknown {};
QZ_DECLARE_IID(IOther, "{5C0B7A10-6E21-4F0A-9B3D-2A7E91C40004}");

class Both final : public qz::com::ComObject<IAlphaMore, IBeta> {
 public:
  explicit Both(int* alive) : alive_(alive) { ++*alive_; }
  int Alpha() override { return 1; }
  int Beta() override { return 2; }

 protected:
  HRESULT QueryExtra(REFIID riid, void** out) override {
    // IAlpha is a base of a listed interface but is not listed itself, so its id has to be
    // answered here.
    return riid == __uuidof(IAlpha) ? Answer<IAlpha>(out) : E_NOINTERFACE;
  }

 private:
  // Private, so outside code cannot delete the object or place it on the stack; it ends through
  // its reference count.
  ~Both() override { --*alive_; }
  int* alive_;
};

TEST(ComObject, AnswersUnknownListedAndExtraIdsWithAReferenceEach) {
  int alive = 0;
  CComPtr<IBeta> beta = qz::com::MakeComObject<Both, IBeta>(&alive);
  ASSERT_TRUE(beta);
  EXPECT_EQ(alive, 1);

  void* unknown = nullptr;
  void* more = nullptr;
  void* alpha = nullptr;
  // These three lookups and beta's own reference make four, which the releases below count down.
  ASSERT_EQ(beta->QueryInterface(IID_IUnknown, &unknown), S_OK);
  ASSERT_EQ(beta->QueryInterface(__uuidof(IAlphaMore), &more), S_OK);
  ASSERT_EQ(beta->QueryInterface(__uuidof(IAlpha), &alpha), S_OK);
  // IUnknown is the first listed interface's, so identity compares hold.
  EXPECT_EQ(unknown, static_cast<IUnknown*>(static_cast<IAlphaMore*>(more)));
  EXPECT_EQ(static_cast<IAlpha*>(alpha)->Alpha(), 1);
  EXPECT_EQ(static_cast<IAlphaMore*>(more)->Alpha(), 1);
  EXPECT_EQ(beta->Beta(), 2);

  // Starts non-null so that a failed lookup can be seen to clear it.
  void* none = &alive;
  EXPECT_EQ(beta->QueryInterface(__uuidof(IOther), &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(beta->QueryInterface(__uuidof(IAlpha), nullptr), E_POINTER);

  // One reference from the pointer and one per successful lookup.
  EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 3u);
  EXPECT_EQ(static_cast<IAlphaMore*>(more)->Release(), 2u);
  EXPECT_EQ(static_cast<IAlpha*>(alpha)->Release(), 1u);
  EXPECT_EQ(alive, 1);
  beta.Release();
  EXPECT_EQ(alive, 0);
}

TEST(ComObject, NewObjectCarriesOneReferenceForTheCaller) {
  int alive = 0;
  IAlphaMore* raw = qz::com::NewComObject<Both, IAlphaMore>(&alive);
  ASSERT_NE(raw, nullptr);
  // The count reaches 2 because creation already gave the caller one reference, which the last
  // Release returns.
  EXPECT_EQ(raw->AddRef(), 2u);
  EXPECT_EQ(raw->Release(), 1u);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(raw->Release(), 0u);
  EXPECT_EQ(alive, 0);
}

}  // namespace
