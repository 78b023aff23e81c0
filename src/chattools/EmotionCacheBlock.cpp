/*
 * Sizes a cache block of equal slots and cuts single slots out of it.
 */
#include "chattools/EmotionCacheBlock.h"

int64_t EmotionBlockLength(uint64_t records, int32_t slotLength) {
  if (slotLength <= 0) return 0;
  // Dividing the limit avoids an overflowing product: 1 MiB slots give 64, so 65 records return 0.
  if (records > static_cast<uint64_t>(kMaxEmotionBlockBytes / slotLength)) return 0;
  return static_cast<int64_t>(records) * slotLength;
}

bool EmotionSlotInBlock(int64_t blockLength, int64_t offset, int64_t length) {
  // Testing offset first keeps the subtraction from going negative.
  return blockLength > 0 && offset >= 0 && length > 0 && offset <= blockLength && length <= blockLength - offset;
}

bool EmotionSlotBytes(std::string_view block, int32_t offset, int32_t length, std::string_view* out) {
  if (!EmotionSlotInBlock(static_cast<int64_t>(block.size()), offset, length)) return false;
  if (out) *out = block.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
  return true;
}
