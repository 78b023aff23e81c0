/*
 * Keeps a growable byte buffer with one read and write position behind the IStream interface.
 * CreateStreamOnHGlobal copies the global block into that buffer, so reads and writes never reach
 * the block again. The position is independent of the size: Seek and SetSize can leave it past the
 * end, where Read returns nothing and Write first extends the buffer.
 */
#include "win/Stream.h"

#include <cstring>
#include <vector>

#include "win/ComObject.h"

namespace {

class MemoryStream final : public qz::com::ComObject<IStream> {
 public:
  MemoryStream(std::vector<unsigned char> bytes, HGLOBAL owned) : bytes_(std::move(bytes)), owned_(owned) {}
  ~MemoryStream() override {
    // The handle is non-null only when the creator asked for deleteOnRelease; otherwise the caller
    // still owns the block.
    if (owned_) GlobalFree(owned_);
  }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    if (position_ < bytes_.size()) {
      // The comparison is made in 64 bits before narrowing, and the result never exceeds cb, so it
      // fits a ULONG.
      const ULONGLONG left = bytes_.size() - position_;
      n = static_cast<ULONG>(left < cb ? left : cb);
      if (n) std::memcpy(pv, bytes_.data() + position_, n);
      position_ += n;
    }
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    // The first test keeps the subtraction from wrapping when Seek has moved the position beyond
    // the limit.
    if (position_ > qz::win::kMaxStreamSize || cb > qz::win::kMaxStreamSize - position_) return STG_E_MEDIUMFULL;
    const ULONGLONG end = position_ + cb;
    // Growth fills with zeros: with 4 bytes held and the position at 10, writing 2 bytes makes 12,
    // and bytes 4 to 9 are zero.
    if (end > bytes_.size()) bytes_.resize(static_cast<size_t>(end));
    if (cb) std::memcpy(bytes_.data() + position_, pv, cb);
    position_ = end;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    LONGLONG base = 0;
    if (origin == STREAM_SEEK_CUR) {
      base = static_cast<LONGLONG>(position_);
    } else if (origin == STREAM_SEEK_END) {
      base = static_cast<LONGLONG>(bytes_.size());
    } else if (origin != STREAM_SEEK_SET) {
      return STG_E_INVALIDFUNCTION;
    }
    // Both are at most kMaxStreamSize-sized or any 64-bit value: check
    // before adding.
    const LONGLONG delta = move.QuadPart;
    if ((delta < 0 && base < -delta) || (delta > 0 && delta > static_cast<LONGLONG>(qz::win::kMaxStreamSize)))
      return STG_E_INVALIDFUNCTION;
    // The sum may lie beyond kMaxStreamSize after repeated forward moves; Write checks for that
    // itself.
    position_ = static_cast<ULONGLONG>(base + delta);
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (size.QuadPart > qz::win::kMaxStreamSize) return STG_E_MEDIUMFULL;
    // The position stays where it was even when the size drops below it.
    bytes_.resize(static_cast<size_t>(size.QuadPart));
    return S_OK;
  }
  HRESULT Stat(STATSTG* stat, DWORD flags) override {
    (void)flags;
    if (!stat) return STG_E_INVALIDPOINTER;
    stat->pwcsName = nullptr;
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = bytes_.size();
    return S_OK;
  }

 private:
  std::vector<unsigned char> bytes_;
  ULONGLONG position_ = 0;
  HGLOBAL owned_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  std::vector<unsigned char> bytes;
  if (memory) {
    const void* data = GlobalLock(memory);
    // Nothing has taken ownership yet, so the caller keeps the handle on this failure, even with
    // deleteOnRelease.
    if (!data) return E_INVALIDARG;
    const SIZE_T size = GlobalSize(memory);
    bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    GlobalUnlock(memory);
  }
  *stream = qz::com::NewComObject<MemoryStream, IStream>(std::move(bytes), deleteOnRelease ? memory : nullptr);
  return *stream ? S_OK : E_OUTOFMEMORY;
}
