// Feeds arbitrary bytes as "SearchContacts\SearchConfig.xml" to the reader
// the search popups take their font face from: the file is parsed and its
// first "fontName" read, which must never crash, whatever the file holds.
// The parser is a system library the fuzzer cannot see into, so raw bytes
// would almost never make a document: an input starting with '<' is taken
// as the whole file, anything else as the body of a configuration whose
// elements it may close, repeat or nest.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "frame/ParseXmlUtil.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_search_config." + std::to_string(::getpid()) + ".xml";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string file;
  if (!bytes.empty() && bytes.front() == '<') {
    file.assign(bytes);
  } else {
    file = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SearchConfig><fontName>";
    file.append(bytes);
    file += "</fontName></SearchConfig>";
  }
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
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
