// The shell's task allocator: what item lists (win/ShellFolders.h) and other
// shell-made memory are freed with. It is the CoTaskMem heap.
#pragma once

#include "win/Unknown.h"
#include "win/WinTypes.h"

struct IMalloc : IUnknown {
  virtual void* Alloc(SIZE_T bytes) = 0;
  // As realloc; null `block` allocates, zero `bytes` frees and gives null.
  virtual void* Realloc(void* block, SIZE_T bytes) = 0;
  // Frees a block of this allocator; null does nothing.
  virtual void Free(void* block) = 0;
  // The block's size in bytes; (SIZE_T)-1 for null.
  virtual SIZE_T GetSize(void* block) = 0;
  // 1 when the block is this allocator's, 0 when not, -1 when it cannot tell.
  virtual int DidAlloc(void* block) = 0;
  virtual void HeapMinimize() = 0;
};
typedef IMalloc* LPMALLOC;
QZ_DECLARE_IID(IMalloc, "{00000002-0000-0000-C000-000000000046}");

// The process's one shell allocator, with a reference for the caller;
// E_INVALIDARG for a null `out`.
HRESULT SHGetMalloc(IMalloc** out);
