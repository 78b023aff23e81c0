// Kernel services the library's code calls: interlocked operations, critical
// sections, threads and process ids, tick counts and times (all read from the
// one clock in win/Clock.h), the thread's last error, global memory blocks,
// debug output and a seedable random source.
#pragma once

#include <mutex>

#include "win/LastError.h"
#include "win/WinTypes.h"

// ---- error codes set by the kernel, file, module and shell functions ---------
// (beside those of win/LastError.h)
constexpr DWORD NO_ERROR = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_BAD_NETPATH = 53;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;

// ---- interlocked operations (sequentially consistent) --------------------------
// Adds one and returns the new value.
inline LONG InterlockedIncrement(LONG volatile* addend) {
  return __atomic_add_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
// Subtracts one and returns the new value.
inline LONG InterlockedDecrement(LONG volatile* addend) {
  return __atomic_sub_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
// Stores `value` and returns the previous value.
inline LONG InterlockedExchange(LONG volatile* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Stores `exchange` when the current value equals `comparand`; returns the
// value found either way.
inline LONG InterlockedCompareExchange(LONG volatile* destination, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}
// Adds `value` and returns the previous value.
inline LONG InterlockedExchangeAdd(LONG volatile* addend, LONG value) {
  return __atomic_fetch_add(addend, value, __ATOMIC_SEQ_CST);
}
// Pointer forms of exchange and compare-exchange.
inline void* InterlockedExchangePointer(void* volatile* target, void* value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline void* InterlockedCompareExchangePointer(void* volatile* destination, void* exchange, void* comparand) {
  __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}

// ---- critical sections -----------------------------------------------------------
// Recursive, as on the home platform: the owning thread may enter again and
// must leave as many times. A section never initialised (or already deleted)
// is refused: entering it does nothing and TryEnter answers FALSE, so a
// misuse shows up as a lost exclusion in tests instead of a crash.
struct _RTL_CRITICAL_SECTION {
  alignas(std::recursive_mutex) unsigned char storage[sizeof(std::recursive_mutex)];
  DWORD magic;
  DWORD owningThread;
  LONG recursionCount;
  DWORD spinCount;
};
typedef _RTL_CRITICAL_SECTION CRITICAL_SECTION;
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

// Prepares a section for use.
void InitializeCriticalSection(LPCRITICAL_SECTION section);
// As InitializeCriticalSection; the spin count is kept but not used. TRUE.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
// Waits for and takes the section (again, for its owner).
void EnterCriticalSection(LPCRITICAL_SECTION section);
// Takes the section when free or owned by the caller; FALSE otherwise.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
// Leaves once; a call from a thread that does not own the section is ignored.
void LeaveCriticalSection(LPCRITICAL_SECTION section);
// Releases the section's resources; it must not be owned.
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// ---- threads, process, time ----------------------------------------------------------
// Sleeps on the real clock. On the manual clock it returns at once and moves
// nothing: time there only moves by qz::clock::Advance, so a polling loop of
// Sleep(1) must be released by another thread, as on the home platform.
void Sleep(DWORD milliseconds);
// The kernel's id of the calling thread.
DWORD GetCurrentThreadId();
// The id of this process.
DWORD GetCurrentProcessId();
// The pseudo handle that stands for this process ((HANDLE)-1); never closed.
HANDLE GetCurrentProcess();

// Milliseconds of the one clock, wrapping at 2^32 like the home platform's.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// Calendar time from qz::clock::UnixTime(), to the second (milliseconds are
// 0): UTC, and local time with qz::clock::UtcOffsetSeconds() added.
void GetSystemTime(SYSTEMTIME* time);
void GetLocalTime(SYSTEMTIME* time);
// Now as 100-ns intervals since 1601-01-01 UTC.
void GetSystemTimeAsFileTime(FILETIME* time);
// Conversions between the two forms; FALSE (ERROR_INVALID_PARAMETER) for a
// null pointer, a file time past the year 30827 or an invalid calendar date.
// The day of the week is computed, never read.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);

// ---- global memory ------------------------------------------------------------------
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A block of `bytes` bytes. For GMEM_FIXED the handle is the block's address;
// for GMEM_MOVEABLE it is a distinct handle that GlobalLock turns into the
// address. Null (ERROR_NOT_ENOUGH_MEMORY) when memory runs out; unknown flags
// are refused (ERROR_INVALID_PARAMETER).
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address (moveable blocks count their locks); null for a handle
// that is not a live block (ERROR_INVALID_HANDLE).
LPVOID GlobalLock(HGLOBAL memory);
// Undoes one GlobalLock: TRUE while still locked, FALSE (last error NO_ERROR)
// once unlocked or for a fixed block, FALSE (ERROR_INVALID_HANDLE) for a
// stale handle.
BOOL GlobalUnlock(HGLOBAL memory);
// Exactly the size asked for at allocation; 0 (ERROR_INVALID_HANDLE) for a
// handle that is not a live block.
SIZE_T GlobalSize(HGLOBAL memory);
// Frees the block: null on success, the handle back when it is not a live
// block (ERROR_INVALID_HANDLE).
HGLOBAL GlobalFree(HGLOBAL memory);

// ---- task memory (the shell's item lists and strings handed to callers) ------------
// Plain heap memory; CoTaskMemFree(null) does nothing.
LPVOID CoTaskMemAlloc(SIZE_T bytes);
void CoTaskMemFree(LPVOID memory);

// ---- debug output ---------------------------------------------------------------------
// Written to stderr (UTF-8) when the environment variable QZ_DEBUG_OUTPUT is
// set to something other than "0"; dropped otherwise.
void OutputDebugStringW(LPCWSTR text);

namespace qz {

// The home platform's random sequence (0..32767, RAND_MAX of the home
// runtime), seedable so that tests see a known sequence. One sequence per
// process, safe to call from any thread.
constexpr int kRandomMax = 0x7FFF;
void SeedRandom(UINT seed);
int Random();

}  // namespace qz
