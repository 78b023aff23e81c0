// Takes thumbnails from a cache block through a record table, as the system
// emoticon window does: two bytes of record count, eight bytes (offset,
// length) per record, then the block. Every slot taken must lie inside the
// block; what it holds goes to the image decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "chattools/EmotionCacheBlock.h"
#include "win/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t count = std::min<size_t>((size_t{data[0]} | (size_t{data[1]} << 8)) & 0x7F, (size - 2) / 8);
  const size_t table = 2 + count * 8;
  const std::string_view block(reinterpret_cast<const char*>(data) + table, size - table);
  for (size_t i = 0; i < count; ++i) {
    int32_t offset = 0, length = 0;
    std::memcpy(&offset, data + 2 + i * 8, 4);
    std::memcpy(&length, data + 2 + i * 8 + 4, 4);
    if (i == 0) {
      const int64_t made = EmotionBlockLength(count, length);
      if (made < 0 || made > kMaxEmotionBlockBytes) std::abort();
    }
    std::string_view slot;
    if (!EmotionSlotBytes(block, offset, length, &slot)) continue;
    if (slot.data() < block.data() || slot.data() + slot.size() > block.data() + block.size()) std::abort();
    qz::image::DecodedImage image;
    (void)qz::image::DecodeImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(slot.data()), slot.size()), image);
  }
  return 0;
}
