// Feeds arbitrary bytes as "SearchContacts\SearchConfig.xml" to the reader
// the search popups take their font face from: the file is parsed and its
// first "fontName" read, which must never crash, whatever the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/ParseXmlUtil.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_search_config." + std::to_string(::getpid()) + ".xml";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  ParseXmlUtil xml(L"qzsdk");
  const std::wstring wide = qz::Utf8ToWide(path);
  CString name;
  if (SUCCEEDED(xml.ParseFromFile(wide.c_str()))) xml.GetElemVal(L"fontName", name);
  return 0;
}
