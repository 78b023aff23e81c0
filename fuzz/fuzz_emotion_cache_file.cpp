// The stand-in emoticon module reading back the cache file the window
// wrote: four bytes of expected block length, then the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/EmotionConfigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t expected = 0;
  std::memcpy(&expected, data, 4);
  const std::string_view file(reinterpret_cast<const char*>(data) + 4, size - 4);
  constexpr size_t kLimit = 4096;
  const std::string block = qz::host::BlockFromCacheFile(file, expected, kLimit);
  if (block.size() > kLimit) std::abort();
  if (!block.empty() && block != file && !(block.size() + 3 == file.size() && file.substr(0, block.size()) == block))
    std::abort();
  return 0;
}
