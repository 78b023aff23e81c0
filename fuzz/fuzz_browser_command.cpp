// Feeds arbitrary text to the browser launch's parsing: a link completed by
// NormalizeAdUrl and held to the openable schemes and the one-argument
// rule, and a registry or option command searched for its program and
// split into an argv by the home platform's rules. Input: link, NUL,
// command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/BrowserLaunch.h"
#include "win/Launch.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\0');
  CString link(qz::Utf8ToWide(bytes.substr(0, cut)).c_str());
  const std::wstring command =
      qz::Utf8ToWide(cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1));

  NormalizeAdUrl(link);
  if (IsOpenableUrlScheme(link)) {
    // The link stays one argument of "\"prog\" url".
    const CString argument = EncodeUrlArgument(link);
    const std::wstring line = L"\"C:\\b\\b.exe\" " + std::wstring(argument.GetString());
    if (qz::launch::SplitCommandLine(line).size() > 2) std::abort();
  }
  (void)FindBrowserProgram(CString(command.c_str()));
  (void)qz::launch::SplitCommandLine(command);
  return 0;
}
