#include "win/ShellAlloc.h"

#include <malloc.h>

#include <cstdlib>

#include "win/Kernel.h"

namespace {

// One object for the process that is never freed: its counts are kept so
// AddRef/Release pair up, but Release never destroys it.
class ShellMalloc final : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == __uuidof(IMalloc)) {
      *out = static_cast<IMalloc*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  void* Alloc(SIZE_T bytes) override { return CoTaskMemAlloc(bytes); }
  void* Realloc(void* block, SIZE_T bytes) override {
    if (bytes == 0) {
      CoTaskMemFree(block);
      return nullptr;
    }
    return block ? std::realloc(block, bytes) : CoTaskMemAlloc(bytes);
  }
  void Free(void* block) override { CoTaskMemFree(block); }
  SIZE_T GetSize(void* block) override { return block ? malloc_usable_size(block) : static_cast<SIZE_T>(-1); }
  int DidAlloc(void*) override { return -1; }
  void HeapMinimize() override {}
};

}  // namespace

HRESULT SHGetMalloc(IMalloc** out) {
  if (!out) return E_INVALIDARG;
  static ShellMalloc* allocator = new ShellMalloc;  // lives to the end of the process
  *out = allocator;
  return S_OK;
}
