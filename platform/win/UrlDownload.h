// Downloading a URL into the cache folder (URLDownloadToCacheFileW).
//
// This build reaches nothing beyond the machine: a download is a local file
// ("file://" of an existing regular file) or plain http to a literal
// loopback address (127.0.0.0/8, "[::1]", or "localhost", which is taken as
// 127.0.0.1 without a lookup). Anything else fails before a socket opens.
// No proxy, no redirects, bounded time and size, and only status 200 counts.
// The result is saved in qz::paths::Folder::Cache under a name made from a
// hash of the URL (never from its text), so a URL cannot choose a path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "win/Unknown.h"
#include "win/WinTypes.h"

// Downloads `url` into the cache and writes the local file's path into
// `fileName` (`bufferChars` wide characters with the terminating NUL).
// `caller`, `reserved` and `callback` are accepted and not used. S_OK; 0x80030057
// for a null URL or buffer; HRESULT of ERROR_INSUFFICIENT_BUFFER when the
// path does not fit (nothing is written then); INET_E_DOWNLOAD_FAILURE for
// a refused address, a failed transfer, a status other than 200 or a body
// over the size cap.
HRESULT URLDownloadToCacheFileW(IUnknown* caller, LPCWSTR url, LPWSTR fileName, DWORD bufferChars, DWORD reserved,
                                void* callback);

namespace qz::win::download {

// What the policy makes of a URL.
enum class UrlKind { Refused, LocalFile, LoopbackHttp };

struct UrlTarget {
  UrlKind kind = UrlKind::Refused;
  std::string localPath;  // LocalFile: the real path (UTF-8)
  std::string host;       // LoopbackHttp: "127.x.y.z" or "[::1]"
  int port = 80;          // LoopbackHttp
  std::string path;       // LoopbackHttp: from the first "/" on ("/" when none)
  // LoopbackHttp: the URL handed to the transfer, rebuilt from the parts.
  std::string FetchUrl() const;
};

// The policy above, on the URL's text alone (no file is looked at).
UrlTarget ClassifyDownloadUrl(const std::wstring& url);

// The cache file a URL is saved to (real path).
std::string CacheFileFor(const std::wstring& url);

// Limits of one transfer.
inline constexpr long kConnectTimeoutMs = 5000;
inline constexpr long kTotalTimeoutMs = 20000;
inline constexpr std::int64_t kMaxBytes = 8 * 1024 * 1024;

// Tests replace the fetch: the hook gets the URL (already accepted by the
// policy) and the cache file to write, and answers the download's result.
// An empty hook restores the real fetch.
using FetchHook = std::function<HRESULT(const std::wstring& url, const std::string& cacheFile)>;
void SetFetchHook(FetchHook hook);

}  // namespace qz::win::download
