// Reference counting through the weak-reference block, and lookups by id.
#include <gtest/gtest.h>

#include "ui/UIObject.h"

namespace {

class Counted : public CUIObjectImpl<Counted> {
 public:
  explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
  ~Counted() override { ++*m_destroyed; }
  static void _DestroyInstance(Counted* p) {
    ++s_destroyCalls;
    delete p;
  }
  static inline int s_destroyCalls = 0;

 private:
  int* m_destroyed;
};

TEST(UIObject, WeakReferenceOutlivesTheObject) {
  int destroyed = 0;
  auto* obj = new Counted(&destroyed);
  CUIWeakRef<Counted>* weak = obj->GetWeakRef();
  EXPECT_EQ(0, weak->GetStrongCount());  // construction takes no strong count
  EXPECT_EQ(2, weak->GetWeakCount());    // the object's own and ours
  EXPECT_EQ(1u, obj->InternalAddRef());
  EXPECT_EQ(2u, obj->InternalAddRef());
  EXPECT_EQ(obj, weak->GetOwner());
  EXPECT_EQ(1u, obj->InternalRelease());
  EXPECT_EQ(0, destroyed);
  int calls = Counted::s_destroyCalls;
  EXPECT_EQ(0u, obj->InternalRelease());
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(calls + 1, Counted::s_destroyCalls);  // through the class's _DestroyInstance
  // The block is still ours: it tells that the owner is gone.
  EXPECT_FALSE(weak->IsAlive());
  EXPECT_EQ(nullptr, weak->GetOwner());
  EXPECT_EQ(1, weak->GetWeakCount());
  EXPECT_EQ(0u, weak->WeakRelease());  // frees the block (the leak checker watches)
}

TEST(UIObject, BaseLookupKnowsNoInterface) {
  int destroyed = 0;
  auto* obj = new Counted(&destroyed);
  obj->InternalAddRef();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_FAIL, obj->InternalQueryInterface(L"IID.QzUI.SuperListItem", &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(E_QZ_INVALIDARG, obj->InternalQueryInterface(L"x", nullptr));
  obj->InternalRelease();
  EXPECT_EQ(1, destroyed);
}

}  // namespace
