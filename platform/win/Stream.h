// Memory streams: IStream with the operations the library calls, and
// CreateStreamOnHGlobal.
//
// Here a stream on a global block reads the block's bytes as they are when
// the stream is made; what is written afterwards lives in the stream (the
// block is never resized behind the caller's back). With deleteOnRelease
// the block is freed with the stream.
#pragma once

#include "win/Files.h"
#include "win/Kernel.h"
#include "win/Unknown.h"
#include "win/WinTypes.h"

#ifndef QZ_ULARGE_INTEGER_DEFINED
#define QZ_ULARGE_INTEGER_DEFINED
union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
};
typedef _ULARGE_INTEGER ULARGE_INTEGER;
#endif

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;
constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);

// What Stat tells of a stream (its size; no name here).
struct tagSTATSTG {
  LPWSTR pwcsName;
  DWORD type;
  ULARGE_INTEGER cbSize;
};
typedef tagSTATSTG STATSTG;
constexpr DWORD STGTY_STREAM = 2;

struct IStream : IUnknown {
  // Reads up to `cb` bytes from the position; fewer at the end (S_OK).
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  // Writes at the position, growing the stream; STG_E_MEDIUMFULL past the
  // largest size a stream may have (kMaxStreamSize).
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
  // Moves the position; STG_E_INVALIDFUNCTION for a position before 0 or
  // an unknown origin. Past the end is allowed (a write there fills zeros).
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};
QZ_DECLARE_IID(IStream, "{0000000C-0000-0000-C000-000000000046}");
typedef IStream* LPSTREAM;

namespace qz::win {
// The largest stream: 256 MiB.
inline constexpr ULONGLONG kMaxStreamSize = 256ull << 20;
}  // namespace qz::win

// A memory stream holding the bytes of `memory` (null: empty), positioned
// at 0. E_INVALIDARG (nothing made) for a handle that is not a live block;
// E_POINTER for a null out pointer.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream);
