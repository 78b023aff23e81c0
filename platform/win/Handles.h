// The process-wide table of kernel-style handles (files, searches, and any
// object another layer registers: threads, events, ...). CloseHandle finds
// the object here and drops it; the object's destructor does the closing. A
// handle value is never reused, so a stale handle is refused instead of
// reaching someone else's object.
#pragma once

#include <memory>

#include "win/WinTypes.h"

// Security attributes are accepted by the creating functions and ignored.
struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef _SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

namespace qz::handles {

// The base of every object behind a handle.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Registers `object` and returns its new handle; null when `object` is null.
HANDLE Register(std::shared_ptr<KernelObject> object);

// The object behind `handle`, or null when the handle is unknown (or closed).
std::shared_ptr<KernelObject> Find(HANDLE handle);

// The object behind `handle` when it is a T, else null.
template <class T>
std::shared_ptr<T> FindAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(Find(handle));
}

// Removes `handle` from the table and returns its object (which is destroyed
// when the last user lets go); null when the handle is unknown.
std::shared_ptr<KernelObject> Unregister(HANDLE handle);

}  // namespace qz::handles

// Closes a handle of any registered kind: FALSE (ERROR_INVALID_HANDLE) for an
// unknown, closed, null or INVALID_HANDLE_VALUE handle.
BOOL CloseHandle(HANDLE handle);
