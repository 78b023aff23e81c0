/*
 * Provides kernel-style services on Linux, built on C++ and POSIX primitives: recursive locks,
 * thread and process ids, calendar conversions, tracked memory blocks, debug text and random
 * numbers. A critical section is usable only between its initialise and delete calls, and a magic
 * word stored in it marks that span. Time readings come from qz::clock, and the calendar functions
 * turn them into dates through one pair of day-number conversions. Memory blocks are reached
 * through a single table guarded by one mutex, which decides whether a handle is live. Functions
 * that report an error do so through the thread's last-error value.
 */
#include "win/Kernel.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <unordered_map>

#include "win/Clock.h"
#include "win/Utf.h"

// ---- critical sections -------------------------------------------------------------
namespace {

constexpr DWORD kSectionMagic = 0x43534543;  // "CSEC"

// The mutex is constructed by placement new inside raw bytes, so std::launder is needed to get a
// valid pointer to it. The result may be used only while IsLive holds.
std::recursive_mutex* MutexOf(LPCRITICAL_SECTION section) {
  return std::launder(reinterpret_cast<std::recursive_mutex*>(section->storage));
}

// The acquire load pairs with the release store at the end of initialisation: a thread that sees
// the magic also sees the constructed mutex and the zeroed counters.
bool IsLive(LPCRITICAL_SECTION section) {
  return section != nullptr && __atomic_load_n(&section->magic, __ATOMIC_ACQUIRE) == kSectionMagic;
}

// Must be called right after the mutex is taken. Only the outermost entry (count 0 to 1) stores
// the thread id. Relaxed order is enough, because other threads merely compare the id with their
// own, and a thread can find its own id there only if it stored it.
void NoteOwner(LPCRITICAL_SECTION section) {
  // Only the owner writes these while it holds the mutex.
  if (section->recursionCount++ == 0) __atomic_store_n(&section->owningThread, GetCurrentThreadId(), __ATOMIC_RELAXED);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  InitializeCriticalSectionAndSpinCount(section, 0);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount) {
  if (section == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  new (section->storage) std::recursive_mutex();
  section->owningThread = 0;
  section->recursionCount = 0;
  section->spinCount = spinCount;
  // Stored last, so that no thread can pass IsLive before the mutex and the fields are ready.
  __atomic_store_n(&section->magic, kSectionMagic, __ATOMIC_RELEASE);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  if (!IsLive(section)) return;
  MutexOf(section)->lock();
  NoteOwner(section);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  if (!IsLive(section) || !MutexOf(section)->try_lock()) return FALSE;
  NoteOwner(section);
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  if (!IsLive(section)) return;
  // Unlocking a std::recursive_mutex from a thread that does not hold it is undefined, so
  // ownership is checked first. The plain read of recursionCount comes second because only the
  // owner may touch it.
  if (__atomic_load_n(&section->owningThread, __ATOMIC_RELAXED) != GetCurrentThreadId() ||
      section->recursionCount <= 0)
    return;
  // The owner is cleared before the unlock; afterwards another thread may already have stored its
  // id, which a late clear would wipe out. After two entries the first leave takes the count from
  // 2 to 1 and keeps the owner.
  if (--section->recursionCount == 0) __atomic_store_n(&section->owningThread, 0, __ATOMIC_RELAXED);
  MutexOf(section)->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  if (!IsLive(section)) return;
  // The magic goes first, so calls that start from here on are refused before they reach the
  // destroyed mutex.
  __atomic_store_n(&section->magic, 0, __ATOMIC_RELEASE);
  MutexOf(section)->~recursive_mutex();
}

// ---- threads, process, time -----------------------------------------------------------
void Sleep(DWORD milliseconds) {
  // Checked before the zero case, so on the manual clock Sleep(0) does not even yield.
  if (qz::clock::IsManual()) return;
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetCurrentThreadId() {
  // Asked of the kernel once per thread and then cached, since the critical sections need the id
  // on each entry and leave.
  thread_local const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
  return id;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)); }

DWORD GetTickCount() { return static_cast<DWORD>(qz::clock::NowMs()); }
ULONGLONG GetTickCount64() { return qz::clock::NowMs(); }

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kEpochDifferenceSeconds = 11644473600;  // 1601-01-01 to 1970-01-01
constexpr int64_t kMaxFileTimeSeconds = 910692730085;     // the end of the year 30827

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the previous year, which puts the leap day at
  // the very end of a counting year. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306
  // and doe 135080; 4 * 146097 + 135080 - 719468 is day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
  // March, 31 for April, 61 for May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, also valid for negative day numbers. Day 0 gives era 4, doe
// 135080, yoe 369, doy 306 and mp 10, which is 1970-01-01 once the year is moved on for January.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Integer division truncates toward zero; the shift makes it round down for negative values, so
  // that doe stays within 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters only on the final day of
  // an era: doe 146096 gives 145999 / 365 = 399, where 400 would come out without it.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1..12, as it indexes the table; SystemTimeToFileTime tests the month before it calls
// this.
unsigned DaysInMonth(unsigned y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// `unixSeconds` and `milliseconds` as a calendar record.
void ToSystemTime(int64_t unixSeconds, WORD milliseconds, SYSTEMTIME* out) {
  int64_t days = unixSeconds / 86400;
  int64_t rest = unixSeconds % 86400;
  // The remainder takes the sign of the seconds, so times before 1970 borrow a day: -1 becomes day
  // -1 with 86399 seconds, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  out->wYear = static_cast<WORD>(y);
  out->wMonth = static_cast<WORD>(m);
  out->wDay = static_cast<WORD>(d);
  // days % 7 lies in -6..6, and adding 11 keeps the sum positive. Day 0 gives 11 % 7 = 4, Thursday
  // when Sunday is 0; day -1 gives 3.
  out->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  out->wHour = static_cast<WORD>(rest / 3600);
  out->wMinute = static_cast<WORD>(rest / 60 % 60);
  out->wSecond = static_cast<WORD>(rest % 60);
  out->wMilliseconds = milliseconds;
}

}  // namespace

void GetSystemTime(SYSTEMTIME* time) {
  if (time != nullptr) ToSystemTime(qz::clock::UnixTime(), 0, time);
}

void GetLocalTime(SYSTEMTIME* time) {
  // The offset is added before the split into fields, so a shift past midnight carries into the
  // day, month and year.
  if (time != nullptr) ToSystemTime(qz::clock::UnixTime() + qz::clock::UtcOffsetSeconds(), 0, time);
}

void GetSystemTimeAsFileTime(FILETIME* time) {
  if (time == nullptr) return;
  const uint64_t ticks = static_cast<uint64_t>((qz::clock::UnixTime() + kEpochDifferenceSeconds) * kTicksPerSecond);
  time->dwLowDateTime = static_cast<DWORD>(ticks);
  time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  if (fileTime == nullptr || systemTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const uint64_t ticks = (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
  const int64_t seconds = static_cast<int64_t>(ticks / kTicksPerSecond);
  if (seconds > kMaxFileTimeSeconds) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The remainder is below one second in 100-ns ticks; dividing by 10000 leaves whole milliseconds
  // and drops the rest. 12345678 ticks are 1 second and 234 milliseconds.
  ToSystemTime(seconds - kEpochDifferenceSeconds, static_cast<WORD>(ticks % kTicksPerSecond / 10000), systemTime);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* fileTime) {
  // The month range is tested before DaysInMonth uses it. The lower year bound keeps the seconds
  // since 1601 from being negative, which the unsigned arithmetic below relies on.
  if (st == nullptr || fileTime == nullptr || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 ||
      st->wMonth > 12 || st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t seconds = DaysFromCivil(st->wYear, st->wMonth, st->wDay) * 86400 + st->wHour * 3600 +
                          st->wMinute * 60 + st->wSecond + kEpochDifferenceSeconds;
  const uint64_t ticks = static_cast<uint64_t>(seconds) * kTicksPerSecond + st->wMilliseconds * 10000ull;
  fileTime->dwLowDateTime = static_cast<DWORD>(ticks);
  fileTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return TRUE;
}

// ---- global memory -------------------------------------------------------------------
namespace {

// The table key of a fixed block is `data` itself; that of a moveable block is a separate one-byte
// cell, which GlobalFree must release too. `size` is the size asked for, so it can be 0 although
// one byte was allocated.
struct GlobalBlock {
  void* data;
  SIZE_T size;
  bool moveable;
  LONG locks;
};

// Every live block by handle; a handle that is not here is refused, so a stale
// or foreign handle never reaches the heap.
struct GlobalTable {
  std::mutex mutex;
  std::unordered_map<HGLOBAL, GlobalBlock> blocks;
};

GlobalTable& Globals() {
  static GlobalTable* table = new GlobalTable();  // outlives static destructors
  return *table;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if ((flags & ~(GMEM_MOVEABLE | GMEM_ZEROINIT)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // One byte at least, so that every block has an address of its own.
  void* data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (data == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const bool moveable = (flags & GMEM_MOVEABLE) != 0;
  HGLOBAL handle = data;
  char* cell = nullptr;
  if (moveable) {
    // A distinct one-byte allocation gives the handle a unique value.
    cell = new (std::nothrow) char;
    if (cell == nullptr) {
      std::free(data);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    handle = cell;
  }
  GlobalTable& table = Globals();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.blocks[handle] = GlobalBlock{data, bytes, moveable, 0};
  return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
  GlobalTable& table = Globals();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.blocks.find(memory);
  if (it == table.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The count of a fixed block stays 0, which makes GlobalUnlock answer FALSE with NO_ERROR for
  // it.
  if (it->second.moveable) ++it->second.locks;
  return it->second.data;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  GlobalTable& table = Globals();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.blocks.find(memory);
  if (it == table.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // After two locks the first unlock goes from 2 to 1 and answers TRUE; the second reaches 0 and
  // falls through. An extra unlock leaves the count at 0. NO_ERROR tells this FALSE from that of a
  // bad handle.
  if (it->second.locks > 0 && --it->second.locks > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  GlobalTable& table = Globals();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.blocks.find(memory);
  if (it == table.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  GlobalBlock block;
  {
    GlobalTable& table = Globals();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.blocks.find(memory);
    if (it == table.blocks.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return memory;
    }
    // Copied and erased under one lock, so when two threads free the same handle only one finds
    // it; the heap is called after the lock is released. The lock count is not consulted: a locked
    // block is freed as well.
    block = it->second;
    table.blocks.erase(it);
  }
  std::free(block.data);
  if (block.moveable) delete static_cast<char*>(memory);
  return nullptr;
}

// ---- task memory ---------------------------------------------------------------------
LPVOID CoTaskMemAlloc(SIZE_T bytes) { return std::malloc(bytes ? bytes : 1); }
void CoTaskMemFree(LPVOID memory) { std::free(memory); }

// ---- debug output --------------------------------------------------------------------
void OutputDebugStringW(LPCWSTR text) {
  // The environment is read once, at the first call; later changes have no effect. An empty value
  // counts as off.
  static const bool enabled = [] {
    const char* value = std::getenv("QZ_DEBUG_OUTPUT");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
  }();
  if (!enabled || text == nullptr) return;
  const std::string utf8 = qz::WideToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

// ---- random ---------------------------------------------------------------------------
namespace qz {
namespace {
// Starts at 1, so a process that never seeds gets the same sequence on each run.
std::atomic<uint32_t> g_randomState{1};
}

void SeedRandom(UINT seed) { g_randomState.store(seed); }

int Random() {
  uint32_t state = g_randomState.load();
  uint32_t next;
  do {
    // A failed exchange reloads `state` and the step is computed again, so concurrent callers each
    // take their own step of the sequence. From state 1 the next state is 2745024, and its bits 16
    // to 30 give 41.
    next = state * 214013u + 2531011u;
  } while (!g_randomState.compare_exchange_weak(state, next));
  return static_cast<int>((next >> 16) & kRandomMax);
}

}  // namespace qz
