// Feeds arbitrary bytes, read as UTF-8, to the cache download's URL policy:
// whatever it accepts must be a local file or plain http to a literal
// loopback address, and the URL handed to the transfer must say so again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win/UrlDownload.h"
#include "win/Utf.h"

namespace {

bool LoopbackHost(const std::string& host) {
  if (host == "[::1]") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace dl = qz::win::download;
  const std::wstring url = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  const dl::UrlTarget target = dl::ClassifyDownloadUrl(url);
  switch (target.kind) {
    case dl::UrlKind::Refused:
      if (!target.FetchUrl().empty()) std::abort();
      break;
    case dl::UrlKind::LocalFile:
      if (target.localPath.empty() || target.localPath[0] != '/') std::abort();
      break;
    case dl::UrlKind::LoopbackHttp: {
      if (!LoopbackHost(target.host) || target.port < 1 || target.port > 65535) std::abort();
      if (target.path.empty() || target.path[0] != '/') std::abort();
      const std::string fetch = target.FetchUrl();
      const std::string prefix = "http://" + target.host + ":";
      if (fetch.rfind(prefix, 0) != 0) std::abort();
      // The rebuilt URL reads back the same way.
      const dl::UrlTarget again = dl::ClassifyDownloadUrl(qz::Utf8ToWide(fetch));
      if (again.kind != dl::UrlKind::LoopbackHttp || again.host != target.host || again.port != target.port)
        std::abort();
      break;
    }
  }
  return 0;
}
