// Shared by the bag and node tests: a new bag, a node pointer that holds one
// reference, and an object whose count the tests read.
#pragma once

#include <gtest/gtest.h>

#include "ui/XParam.h"
#include "win/ComPtr.h"

namespace xparamtest {

_COM_SMARTPTR_TYPEDEF(IXParam, __uuidof(IXParam));

inline IXParamPtr NewBag() {
  IXParam* bag = nullptr;
  EXPECT_EQ(S_OK, CreateXParam(&bag));
  return IXParamPtr(bag, false);
}

class NodePtr {
 public:
  NodePtr() = default;
  explicit NodePtr(XParamNode* adopted) : p(adopted) {}
  NodePtr(const NodePtr&) = delete;
  NodePtr& operator=(const NodePtr&) = delete;
  ~NodePtr() {
    if (p) p->Release();
  }
  // Empties the pointer for an out parameter.
  XParamNode** out() {
    if (p) p->Release();
    p = nullptr;
    return &p;
  }
  XParamNode* operator->() const { return p; }
  XParamNode* get() const { return p; }
  explicit operator bool() const { return p != nullptr; }
  XParamNode* p = nullptr;
};

// Counts its references; it lives on the test's stack, so nothing is
// destroyed at zero.
class Counted final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  ULONG refs = 1;
};

}  // namespace xparamtest
