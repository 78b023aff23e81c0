// The system emoticon window's cache block: one slot per record, at the
// offset and length the module gives. Every size and range is checked in
// 64 bits, so no value from the module reads or writes outside the block.
#pragma once

#include <cstdint>
#include <string_view>

// The largest block made or taken.
inline constexpr int64_t kMaxEmotionBlockBytes = 64ll << 20;

// The block length for `records` slots of `slotLength` bytes; 0 when the
// slot is not positive or the block would exceed kMaxEmotionBlockBytes.
int64_t EmotionBlockLength(uint64_t records, int32_t slotLength);

// Whether [offset, offset + length) lies inside a block of `blockLength`
// bytes (offset not negative, length positive).
bool EmotionSlotInBlock(int64_t blockLength, int64_t offset, int64_t length);

// The bytes of one slot, or false when the slot is outside the block.
bool EmotionSlotBytes(std::string_view block, int32_t offset, int32_t length, std::string_view* out);
