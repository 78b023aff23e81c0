// Feeds arbitrary bytes, read as UTF-8, to the stand-in emoticon module's
// configuration reader and checks what it made of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/EmotionConfigReader.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qz::host::EmotionData out;
  std::wstring error;
  const bool ok = qz::host::ParseEmotionConfig(qz::Utf8ToWide(text), L"/f", out, error);
  if (!ok && (!out.groups.empty() || !out.list.empty() || error.empty())) std::abort();
  for (const qz::host::EmotionGroup& g : out.groups) {
    if (g.name.empty() || g.items.size() > qz::host::kMaxEmotionsPerGroup) std::abort();
    for (size_t k = 0; k < g.items.size(); ++k) {
      const EmotionInfo& e = g.items[k];
      if (e.m_isSysEmotion != g.system) std::abort();
      if (g.system && e.m_cacheOffset != static_cast<int32_t>(k) * qz::host::kEmotionCacheSlot) std::abort();
    }
  }
  return 0;
}
