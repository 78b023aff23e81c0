// Feeds arbitrary bytes, read as UTF-8, to the stand-in shortcut module's
// configuration reader and checks what it made of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/ShortcutModule.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<qz::host::ShortcutGroup> groups;
  std::wstring error;
  const bool ok = qz::host::ParseShortcutConfig(qz::Utf8ToWide(text), L"/f", groups, error);
  if (!ok && (!groups.empty() || error.empty())) std::abort();
  for (const qz::host::ShortcutGroup& g : groups) {
    if (g.name.empty() || g.items.size() > 4096) std::abort();
    for (const ShortcutItem& item : g.items)
      if (!item.m_greyImagePath.empty()) std::abort();
  }
  return 0;
}
