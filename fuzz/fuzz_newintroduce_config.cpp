// Feeds arbitrary bytes, read as UTF-8 XML, to the what's-new
// configuration's reader: the text becomes a bag as the file would, then its
// page count and stem are read. The count is never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/NewIntroduceConfig.h"
#include "ui/XParamXml.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  IXParam* bag = nullptr;
  if (FAILED(CreateXParam(&bag))) return 0;
  if (SUCCEEDED(FromXmlTextEx(bag, text.c_str(), static_cast<int>(text.size())))) {
    CString stem;
    const int count = ReadNewIntroduceValues(bag, stem);
    if (count < 0) std::abort();
    (void)stem.GetLength();
  }
  bag->Release();
  return 0;
}
