#include "frame/GuidString.h"

#include <chrono>
#include <mutex>
#include <random>

#include "win/Guid.h"

namespace frame_detail {

CString RandomGuidString() {
  // Seeded once: seeding per call (with the time) repeats ids made within
  // the same second.
  static std::mutex lock;
  static std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seed);
  }();
  unsigned char bytes[16];
  {
    std::lock_guard<std::mutex> guard(lock);
    for (int i = 0; i < 16; i += 8) {
      const uint64_t word = engine();
      for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
  }
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text;
  text.reserve(38);
  text += L'{';
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += L'-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0xF];
  }
  text += L'}';
  return CString(std::move(text));
}

}  // namespace frame_detail

CString NewGuidString() {
  GUID guid{};
  wchar_t text[39] = {};
  if (SUCCEEDED(CoCreateGuid(&guid)) && StringFromGUID2(guid, text, 39) == 39) return CString(text, 38);
  return frame_detail::RandomGuidString();
}
