/*
 * Turns a URL into a file in the cache folder, in stages that each can stop the download. The
 * URL's text is first sorted into refused, local file or loopback http, and the resulting
 * UrlTarget carries the parts the fetch needs. The cache name comes from a hash of the same text,
 * and the caller's buffer is checked against it before any fetching starts. A copy, an http
 * transfer or an installed hook then fills a temporary file, which is renamed to the final name
 * only on success. The hook is the state shared between threads, and it is read and replaced under
 * one mutex.
 */
#include "win/UrlDownload.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "win/LastError.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace qz::win::download {
namespace {

namespace fs = std::filesystem;

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

// Touch the returned reference only while holding HookLock(). Being a function-local static, it is
// built on first use, so it works even when called during another file's static initialization.
FetchHook& Hook() {
  static FetchHook hook;
  return hook;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" decoded; false for a broken escape or a decoded NUL.
bool PercentDecode(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Two characters must follow the percent sign: "%41" passes and gives "A", while "%4" at the
    // end fails here before the reads below run past the text.
    if (i + 2 >= in.size()) return false;
    const int hi = HexValue(in[i + 1]);
    const int lo = HexValue(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    const char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') return false;
    out += c;
    i += 2;
  }
  return true;
}

// A decimal number of 1..maxDigits digits not above `max`; -1 otherwise.
int SmallNumber(const std::string& text, size_t maxDigits, int max) {
  // The digit limit also keeps the sum below from overflowing: the longest use, 5 digits, reaches
  // 99999 at most.
  if (text.empty() || text.size() > maxDigits) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= max ? value : -1;
}

// Needs exactly four decimal parts of 0..255 with 127 first, so short forms such as "127.1" and
// names such as "127.example" are refused.
bool IsLoopbackQuad(const std::string& host) {
  int parts = 0;
  size_t start = 0;
  int first = -1;
  // `<=` lets a trailing dot produce one more, empty part, which SmallNumber rejects: "127.0.0.1."
  // is not accepted.
  while (start <= host.size()) {
    size_t dot = host.find('.', start);
    const std::string part = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const int value = SmallNumber(part, 3, 255);
    if (value < 0) return false;
    if (parts == 0) first = value;
    ++parts;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts == 4 && first == 127;
}

UrlTarget ClassifyFile(const std::string& rest) {
  UrlTarget target;
  std::string path = rest;
  // Erases 9 of the 10 matched characters, so the slash stays and "localhost/a" becomes "/a".
  if (StartsWithNoCase(path, "localhost/")) path.erase(0, 9);
  if (path.empty() || path[0] != '/') return target;  // another host's file
  // Query and fragment are cut before decoding, so an escaped "%3F" survives as a question mark in
  // the file name.
  const size_t cut = path.find_first_of("?#");
  if (cut != std::string::npos) path.erase(cut);
  std::string decoded;
  if (!PercentDecode(path, decoded) || decoded.size() < 2) return target;
  // "/C:/x" is the home platform's drive form.
  std::wstring home = qz::Utf8ToWide(decoded);
  if (home.size() >= 3 && home[0] == L'/' && home[2] == L':' && iswalpha(home[1])) home.erase(0, 1);
  std::string real;
  if (!qz::paths::MapPath(home.c_str(), real) || real.empty()) return target;
  target.kind = UrlKind::LocalFile;
  target.localPath = real;
  return target;
}

UrlTarget ClassifyHttp(const std::string& rest) {
  UrlTarget target;
  const size_t end = rest.find_first_of("/?#");
  const std::string authority = rest.substr(0, end);
  std::string path = end == std::string::npos ? std::string() : rest.substr(end);
  if (authority.empty() || authority.find('@') != std::string::npos) return target;
  std::string host;
  std::string port;
  if (authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return target;
    host = authority.substr(0, close + 1);
    const std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return target;
      port = after.substr(1);
      if (port.empty()) return target;
    }
    if (host != "[::1]") return target;
  } else {
    const size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return target;
    }
    for (char& c : host)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (host == "localhost") host = "127.0.0.1";  // pinned: never looked up
    if (!IsLoopbackQuad(host)) return target;
  }
  int portNumber = 80;
  if (!port.empty()) {
    portNumber = SmallNumber(port, 5, 65535);
    // Covers both a malformed port (-1) and port 0.
    if (portNumber <= 0) return target;
  }
  const size_t hash = path.find('#');
  if (hash != std::string::npos) path.erase(hash);
  // A query directly after the host still needs a path: "?x=1" becomes "/?x=1".
  if (path.empty() || path[0] != '/') path.insert(0, "/");
  target.kind = UrlKind::LoopbackHttp;
  target.host = host;
  target.port = portNumber;
  target.path = path;
  return target;
}

// The transfer's body, kept under the size cap.
struct Sink {
  FILE* file = nullptr;
  std::int64_t written = 0;
  bool tooBig = false;
};

// Called by libcurl for each piece of the body. Returning a count other than the one delivered
// makes libcurl abort with a write error, which is how both the size cap and a failed write end
// the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink->written + static_cast<std::int64_t>(bytes) > kMaxBytes) {
    sink->tooBig = true;
    return 0;  // ends the transfer
  }
  if (std::fwrite(data, 1, bytes, sink->file) != bytes) return 0;
  sink->written += static_cast<std::int64_t>(bytes);
  return bytes;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_NOTHING); });
}

// On failure `out` may be left partly written; the caller removes it.
HRESULT FetchHttp(const UrlTarget& target, const std::string& out) {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return E_OUTOFMEMORY;
  FILE* file = std::fopen(out.c_str(), "wb");
  if (!file) {
    curl_easy_cleanup(curl);
    return INET_E_DOWNLOAD_FAILURE;
  }
  Sink sink{file};
  const std::string url = target.FetchUrl();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  // A 3xx answer is therefore not followed, and it fails the status check below.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // An empty proxy string also overrides proxy settings from the environment.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // Keeps libcurl from using signals for timeouts, which matters when downloads run on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // fclose flushes buffered data, so a full disk may show up only here; its result counts as part
  // of the transfer.
  const bool closed = std::fclose(file) == 0;
  if (code != CURLE_OK || status != 200 || sink.tooBig || !closed) return INET_E_DOWNLOAD_FAILURE;
  return S_OK;
}

HRESULT CopyLocal(const UrlTarget& target, const std::string& out) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes, while directories and devices
  // do not.
  if (::stat(target.localPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return INET_E_DOWNLOAD_FAILURE;
  if (info.st_size > kMaxBytes) return INET_E_DOWNLOAD_FAILURE;
  std::error_code ec;
  fs::copy_file(target.localPath, out, fs::copy_options::overwrite_existing, ec);
  return ec ? INET_E_DOWNLOAD_FAILURE : S_OK;
}

}  // namespace

std::string UrlTarget::FetchUrl() const {
  if (kind != UrlKind::LoopbackHttp) return std::string();
  return "http://" + host + ":" + std::to_string(port) + path;
}

UrlTarget ClassifyDownloadUrl(const std::wstring& url) {
  // Printable ASCII only: blanks, controls and other characters have no
  // place in a URL the policy could check.
  for (wchar_t c : url)
    if (c <= 0x20 || c >= 0x7F || c == L'\\') return UrlTarget{};
  const std::string text = qz::WideToUtf8(url);
  if (StartsWithNoCase(text, "file://")) return ClassifyFile(text.substr(7));
  if (StartsWithNoCase(text, "http://")) return ClassifyHttp(text.substr(7));
  return UrlTarget{};
}

// The same URL text gives the same name, so a repeated download replaces the earlier file. The
// name is "url-" plus 16 zero-padded hex digits, 20 characters.
std::string CacheFileFor(const std::wstring& url) {
  // 64-bit FNV-1a over the URL's UTF-8 text.
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : qz::WideToUtf8(url)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "url-%016llx", static_cast<unsigned long long>(hash));
  return qz::paths::Root(qz::paths::Folder::Cache) + "/" + name;
}

void SetFetchHook(FetchHook hook) {
  std::lock_guard<std::mutex> guard(HookLock());
  Hook() = std::move(hook);
}

}  // namespace qz::win::download

namespace {
// ERROR_INSUFFICIENT_BUFFER as an HRESULT.
constexpr HRESULT kBufferTooSmall = static_cast<HRESULT>(0x80070000u | ERROR_INSUFFICIENT_BUFFER);
}  // namespace

HRESULT URLDownloadToCacheFileW(IUnknown* caller, LPCWSTR url, LPWSTR fileName, DWORD bufferChars, DWORD reserved,
                                void* callback) {
  namespace dl = qz::win::download;
  (void)caller;
  (void)reserved;
  (void)callback;
  if (!url || !fileName || bufferChars == 0) return E_QZ_INVALIDARG;
  const std::wstring text = url;
  const dl::UrlTarget target = dl::ClassifyDownloadUrl(text);
  if (target.kind == dl::UrlKind::Refused) return INET_E_DOWNLOAD_FAILURE;

  const std::string cacheFile = dl::CacheFileFor(text);
  const std::wstring wide = qz::Utf8ToWide(cacheFile);
  // The terminating NUL counts: a path of 40 characters needs `bufferChars` of at least 41.
  if (wide.size() + 1 > bufferChars) return kBufferTooSmall;
  std::error_code ec;
  // The error is not examined here; without the folder, the later write or rename fails and
  // reports it.
  std::filesystem::create_directories(qz::paths::Root(qz::paths::Folder::Cache), ec);

  // Written beside the final name and moved into place, so a reader never
  // sees half a file. The temporary name is per thread and call.
  static std::atomic<unsigned> serial{0};
  const std::string partial = cacheFile + ".part" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  dl::FetchHook hook;
  {
    // The hook is copied under the lock and called after its release, so a slow hook blocks no
    // other thread and may itself call SetFetchHook.
    std::lock_guard<std::mutex> guard(dl::HookLock());
    hook = dl::Hook();
  }
  HRESULT hr = S_OK;
  if (hook) {
    hr = hook(text, partial);
  } else if (target.kind == dl::UrlKind::LocalFile) {
    hr = dl::CopyLocal(target, partial);
  } else {
    hr = dl::FetchHttp(target, partial);
  }
  if (SUCCEEDED(hr)) {
    // Partial and final names share a folder, so this is a rename within one directory that
    // replaces an older cache file in one step.
    std::filesystem::rename(partial, cacheFile, ec);
    if (ec) hr = INET_E_DOWNLOAD_FAILURE;
  }
  if (FAILED(hr)) {
    // `hr` already holds the outcome, so a failed removal does not change the answer.
    std::filesystem::remove(partial, ec);
    return hr;
  }
  std::copy(wide.begin(), wide.end(), fileName);
  fileName[wide.size()] = L'\0';
  return S_OK;
}
