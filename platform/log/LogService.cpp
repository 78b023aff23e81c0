// The logging module's service, channels and entry points (see LogModule.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "log/LogModule.h"
#include "win/Clock.h"
#include "win/PathMap.h"
#include "win/Utf.h"
#include "win/WideFormat.h"

namespace {

constexpr int kOff = 1000;         // a threshold no level reaches
constexpr int kDefaultLevel = 4;   // failures and worse, without a configuration
constexpr int kMaxLevel = 7;

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// A folder or file the host names, as a real path: absolute in either the
// home form ("C:\\...") or the real one ("/..."), through the layer's path
// mapping. "" when it is relative or has a "." or ".." part, so that no value
// can lead the log anywhere but where it names.
std::string CheckedAbsolutePath(const wchar_t* path) {
  // Null, relative and dotted paths all give the same "" result, which the callers read as
  // refused.
  if (!path) return std::string();
  const std::wstring_view p(path);
  // Setting bit 0x20 folds the drive letter to lower case. "C:\logs" passes, while "C:logs" lacks
  // the separator at index 2 and, not starting with a separator either, is refused.
  const bool drive = p.size() >= 3 && ((p[0] | 0x20) >= L'a' && (p[0] | 0x20) <= L'z') && p[1] == L':' &&
                     IsSeparator(p[2]);
  if (!drive && (p.empty() || !IsSeparator(p[0]))) return std::string();
  size_t i = 0;
  // Compares whole parts between separators: "/a/../b" is refused at its second part, but "/a..b"
  // passes. Runs of separators are skipped, and a trailing one yields an empty part, which is
  // harmless.
  while (i < p.size()) {
    while (i < p.size() && IsSeparator(p[i])) ++i;
    size_t j = i;
    while (j < p.size() && !IsSeparator(p[j])) ++j;
    const std::wstring_view part = p.substr(i, j - i);
    if (part == L"." || part == L"..") return std::string();
    i = j;
  }
  std::string real;
  if (!qz::paths::MapPath(path, real)) return std::string();
  return real;
}

// A single folder name from the configuration, or "" when it would lead
// anywhere but one level below the log folder.
std::string CheckedFolderName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return std::string();
  for (wchar_t c : name) {
    if (IsSeparator(c) || c == L':' || c < 0x20) return std::string();
  }
  return qz::WideToUtf8(name);
}

// A channel name as a file name of the log folder.
std::string ChannelFileName(const std::wstring& name) {
  // For example, "a/b:c" becomes "a_b_c.log". Names that differ only in replaced characters get
  // the same file name and therefore share one file and one descriptor.
  std::wstring safe = name;
  for (wchar_t& c : safe) {
    if (c < 0x20 || IsSeparator(c) || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
        c == L'>' || c == L'|') {
      c = L'_';
    }
  }
  if (safe.empty() || safe == L"." || safe == L"..") safe = L"_";
  return qz::WideToUtf8(safe) + ".log";
}

// Carriage returns count as blanks because the configuration is split at line feeds only; without
// this a file with CRLF line ends would have a stray character after each value.
std::wstring Trim(std::wstring_view s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && (s[a] == L' ' || s[a] == L'\t' || s[a] == L'\r')) ++a;
  while (b > a && (s[b - 1] == L' ' || s[b - 1] == L'\t' || s[b - 1] == L'\r')) --b;
  return std::wstring(s.substr(a, b - a));
}

// A threshold value: 0..7 or "off"; false for anything else.
bool ParseLevel(const std::wstring& v, int& level) {
  if (v.size() == 3 && (v[0] | 0x20) == L'o' && (v[1] | 0x20) == L'f' && (v[2] | 0x20) == L'f') {
    level = kOff;
    return true;
  }
  if (v.size() == 1 && v[0] >= L'0' && v[0] <= L'0' + kMaxLevel) {
    level = v[0] - L'0';
    return true;
  }
  return false;
}

// Creates missing parents first: for "/a/b/c" it recurses to "/a/b" and then "/a", where the only
// slash is at index 0 and the recursion ends. EEXIST counts as success because someone else may
// create the folder between stat and mkdir.
bool MakeFolders(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

class LogService;

// One named channel, owned by the service that opened it. It filters and formats a line without
// the service's lock, then hands the finished line to the service, which does the file work.
class LogChannel final : public ILogChannel {
 public:
  LogChannel(LogService* service, std::wstring name, int threshold)
      : service_(service), name_(std::move(name)), fileName_(ChannelFileName(name_)), threshold_(threshold) {}
  ~LogChannel() override = default;

  void write(int level, const wchar_t* format, va_list args) override;

  const std::wstring& Name() const { return name_; }
  const std::string& FileName() const { return fileName_; }
  void SetThreshold(int t) { threshold_.store(t, std::memory_order_relaxed); }

 private:
  // Not owned; the service holds its channels in channels_, so it outlives them.
  LogService* service_;
  // Must stay declared before fileName_, whose initializer reads it: members are initialized in
  // declaration order.
  std::wstring name_;
  std::string fileName_;
  // Atomic because write reads it without the lock while a configuration load may be storing a new
  // value. Relaxed order is enough, as no other data depends on it.
  std::atomic<int> threshold_;
};

class LogService final : public ILogService {
 public:
  ~LogService() override { CloseFiles(); }

  ILogChannel* OpenChannel(const wchar_t* name, int /*flag*/) override {
    if (!name) return nullptr;
    try {
      // Looking up the threshold and registering the channel happen under one lock; otherwise a
      // configuration loaded in between would miss the new channel and leave it with an old
      // threshold.
      std::lock_guard<std::mutex> lock(mutex_);
      auto channel = std::make_unique<LogChannel>(this, name, ThresholdOf(name));
      LogChannel* raw = channel.get();
      channels_.emplace(raw, std::move(channel));
      return raw;
    } catch (...) {
      return nullptr;
    }
  }

  void CloseChannel(ILogChannel* channel) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Destroys the channel, so the caller's pointer is dead afterwards. Its file stays open in
    // files_, since another channel may use the same file name.
    channels_.erase(channel);  // compared as a pointer: unknown ones match nothing
  }

  HRESULT LoadConfiguration(const wchar_t* path) override {
    try {
      const std::string real = CheckedAbsolutePath(path);
      std::lock_guard<std::mutex> lock(mutex_);
      // The sub-folder may change, so cached descriptors are dropped and the next line reopens its
      // file in the right place.
      CloseFiles();
      if (real.empty()) {
        // Stays set until a later load reaches ApplyConfig; until then Append drops every line.
        configRefused_ = true;
        return E_ACCESSDENIED;
      }
      std::ifstream in(real, std::ios::binary);
      if (!in) {
        // A missing file resets thresholds and sub-folder from an earlier load and also lifts an
        // earlier refusal.
        ApplyConfig(kDefaultLevel, {}, std::string(), false);
        return S_FALSE;
      }
      std::ostringstream bytes;
      bytes << in.rdbuf();
      return Parse(bytes.str());
    } catch (...) {
      return E_FAIL;
    }
  }

  HRESULT SetLogFolder(const wchar_t* path) override {
    try {
      const std::string real = CheckedAbsolutePath(path);
      std::lock_guard<std::mutex> lock(mutex_);
      CloseFiles();
      // A refused path is stored as "", which Append takes as no folder, so the previous folder is
      // not used any longer.
      folder_ = real;
      return real.empty() ? E_ACCESSDENIED : S_OK;
    } catch (...) {
      return E_FAIL;
    }
  }

  // Appends one finished line to the channel's file.
  void Append(const LogChannel& channel, const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (folder_.empty() || configRefused_) return;
    const int fd = FileFor(channel.FileName());
    if (fd < 0) return;
    // One write per line on an O_APPEND file, under the lock: lines from
    // different threads never interleave.
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
      // A write may take only part of the line, so the loop goes on from where it stopped. An
      // interrupted call is repeated; after another error the rest of the line is dropped.
      const ssize_t n = ::write(fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }

 private:
  // Runs with mutex_ held by LoadConfiguration. Values are gathered in locals and applied together
  // at the end, so a refused folder leaves the earlier thresholds and sub-folder as they were.
  HRESULT Parse(const std::string& bytes) {
    std::wstring text = qz::Utf8ToWide(bytes);
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    int defaultLevel = kDefaultLevel;
    std::unordered_map<std::wstring, int> levels;
    std::string folder;
    std::wistringstream lines(text);
    std::wstring raw;
    while (std::getline(lines, raw)) {
      const std::wstring line = Trim(raw);
      if (line.empty() || line[0] == L'#' || line[0] == L';') continue;
      const size_t eq = line.find(L'=');
      if (eq == std::wstring::npos) continue;
      const std::wstring key = Trim(std::wstring_view(line).substr(0, eq));
      const std::wstring value = Trim(std::wstring_view(line).substr(eq + 1));
      int level = 0;
      if (key == L"default") {
        // An unreadable value is ignored: "default = 9" keeps the level found so far. When a key
        // is repeated, the last readable value wins.
        if (ParseLevel(value, level)) defaultLevel = level;
      } else if (key.compare(0, 8, L"channel.") == 0 && key.size() > 8) {
        // 8 is the length of "channel.", so "channel.Net" sets the threshold of "Net". The size
        // test above skips a key with no name after the dot.
        if (ParseLevel(value, level)) levels[key.substr(8)] = level;
      } else if (key == L"folder") {
        folder = CheckedFolderName(value);
        // An empty value is refused too, since CheckedFolderName returns "" for it.
        if (folder.empty()) {
          // a folder that would lead elsewhere: write nothing at all
          configRefused_ = true;
          return E_ACCESSDENIED;
        }
      }
    }
    ApplyConfig(defaultLevel, std::move(levels), folder, false);
    return S_OK;
  }

  // The caller must hold mutex_. Thresholds are pushed into channels already open, so a
  // configuration may be loaded before or after they are opened.
  void ApplyConfig(int defaultLevel, std::unordered_map<std::wstring, int> levels, std::string folder,
                   bool refused) {
    defaultLevel_ = defaultLevel;
    levels_ = std::move(levels);
    subFolder_ = std::move(folder);
    configRefused_ = refused;
    for (auto& [raw, channel] : channels_) channel->SetThreshold(ThresholdOf(channel->Name()));
  }

  int ThresholdOf(const std::wstring& name) const {
    auto it = levels_.find(name);
    return it != levels_.end() ? it->second : defaultLevel_;
  }

  // The caller must hold mutex_. Returns the cached descriptor or opens the file on first use;
  // with folder "/var/log", sub-folder "app" and "Net.log" it opens "/var/log/app/Net.log". The
  // test for "/" avoids a doubled slash.
  int FileFor(const std::string& fileName) {
    auto it = files_.find(fileName);
    if (it != files_.end()) return it->second;
    std::string dir = folder_;
    if (!subFolder_.empty()) dir += (dir == "/" ? "" : "/") + subFolder_;
    int fd = -1;
    if (MakeFolders(dir)) {
      const std::string path = dir + (dir == "/" ? "" : "/") + fileName;
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    files_.emplace(fileName, fd);  // a failure is remembered until the folder changes
    return fd;
  }

  // Also forgets the -1 entries, which lets files that failed to open be tried again.
  void CloseFiles() {
    for (auto& [name, fd] : files_) {
      if (fd >= 0) ::close(fd);
    }
    files_.clear();
  }

  // Guards the fields below. Private helpers do not lock it themselves; as it is not recursive,
  // locking again inside them would deadlock.
  std::mutex mutex_;
  std::string folder_;  // "" until a valid folder is set
  std::string subFolder_;
  bool configRefused_ = false;
  int defaultLevel_ = kDefaultLevel;
  std::unordered_map<std::wstring, int> levels_;
  std::unordered_map<std::string, int> files_;
  std::map<ILogChannel*, std::unique_ptr<LogChannel>> channels_;
};

std::string TimeStamp() {
  // The offset is added first and gmtime_r then only splits the number, so the system's time zone
  // is not applied on top. Time 0 with an offset of 3600 gives "1970-01-01 01:00:00".
  const time_t local = static_cast<time_t>(qz::clock::UnixTime() + qz::clock::UtcOffsetSeconds());
  struct tm t {};
  gmtime_r(&local, &t);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

void LogChannel::write(int level, const wchar_t* format, va_list args) {
  // With threshold 4, levels 4 to 7 pass and 3 returns before any formatting is done; kOff is
  // above kMaxLevel, so nothing passes.
  if (level < 0 || level > kMaxLevel || level < threshold_.load(std::memory_order_relaxed)) return;
  try {
    std::wstring text = qz::VFormatW(format, args);
    for (wchar_t& c : text) {
      if (c == L'\n' || c == L'\r') c = L' ';  // one line per call
    }
    std::string line = TimeStamp();
    char head[48];
    std::snprintf(head, sizeof head, " [%ld] L%d ", static_cast<long>(::syscall(SYS_gettid)), level);
    line += head;
    line += qz::WideToUtf8(name_);
    line += ": ";
    line += qz::WideToUtf8(text);
    line += '\n';
    service_->Append(*this, line);
  } catch (...) {
    // logging never fails its caller
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT GetCppModuleInterface(ILogService** out) {
  // Failures are turned into result codes because an exception should not cross the module's C
  // interface.
  if (!out) return E_POINTER;
  try {
    *out = new LogService();
    return S_OK;
  } catch (...) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
}

extern "C" __attribute__((visibility("default"))) void FreeCppModuleInterface(ILogService* service) {
  // The cast is needed because ILogService's destructor is protected. Deleting the service closes
  // its files and destroys channels still open; null does nothing.
  delete static_cast<LogService*>(service);
}
