// Support for the ad components' tests: the stand-in host with its ad
// service, pictures written to a private folder, the download hook that
// serves them, and a small HTTP server on loopback.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "PromoTestSupport.h"
#include "host/StandInHost.h"
#include "im/ImFunctions.h"
#include "promo/AdImageDownload.h"
#include "win/GdiPlus.h"
#include "win/Kernel.h"
#include "win/GdiPlusImage.h"
#include "win/UrlDownload.h"
#include "win/Utf.h"

namespace promotest {

namespace fs = std::filesystem;

// Writes a PNG of `w` x `h` in one colour; its path.
inline std::wstring WritePng(const fs::path& file, int w, int h, Gdiplus::ARGB color) {
  Gdiplus::Bitmap bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(color));
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<uint8_t> block(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i)
    if (wcscmp(codecs[i].MimeType, L"image/png") == 0)
      bitmap.Save(qz::Utf8ToWide(file.string()).c_str(), &codecs[i].Clsid);
  return qz::Utf8ToWide(file.string());
}

// Serves downloads from a table: URL -> local file to copy, or a failure.
// Calls are counted per URL. Set as the download layer's hook while alive.
class DownloadTable {
 public:
  DownloadTable() {
    qz::win::download::SetFetchHook([this](const std::wstring& url, const std::string& file) {
      std::unique_lock<std::mutex> guard(m_lock);
      ++m_asked[url];
      m_gateOpened.wait(guard, [this] { return !m_held; });
      auto found = m_files.find(url);
      if (found == m_files.end()) return INET_E_DOWNLOAD_FAILURE;
      std::error_code ec;
      fs::copy_file(found->second, file, fs::copy_options::overwrite_existing, ec);
      return ec ? INET_E_DOWNLOAD_FAILURE : S_OK;
    });
  }
  ~DownloadTable() {
    Open();
    qz::win::download::SetFetchHook({});
  }
  void Serve(const std::wstring& url, const fs::path& file) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_files[url] = file;
  }
  void Drop(const std::wstring& url) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_files.erase(url);
  }
  // While held, every fetch waits (a download "in progress").
  void Hold() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_held = true;
  }
  void Open() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_held = false;
    }
    m_gateOpened.notify_all();
  }
  int Asked(const std::wstring& url) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_asked[url];
  }

 private:
  std::mutex m_lock;
  std::map<std::wstring, fs::path> m_files;
  std::map<std::wstring, int> m_asked;
  std::condition_variable m_gateOpened;
  bool m_held = false;
};

// A fixture with the stand-in host (ad service, commercial manager) and a
// folder for pictures; every download worker has finished before the
// components go.
class AdTest : public PromoTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, stand.Status());
    PromoTest::SetUp();
    pictures = fs::path(stand.Root()) / "pictures";
    fs::create_directories(pictures);
    qz::im::ClearOpenedBrowserUrls();
    qz::SeedRandom(7);
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAdDownloadWorkers(10000));
    PromoTest::TearDown();
    WaitForAdDownloadWorkers(10000);
    qz::im::ClearOpenedBrowserUrls();
  }
  // A picture in the folder, its real path.
  fs::path Picture(const std::string& name, Gdiplus::ARGB color = 0xFF3366AAu, int w = 120, int h = 60) {
    const fs::path file = pictures / name;
    WritePng(file, w, h, color);
    return file;
  }
  std::vector<qz::host::HostCall> Calls(const std::wstring& method) { return stand.Log().Calls(method); }

  qz::host::StandInHost stand;
  fs::path pictures;
};

// An HTTP/1.0 server on 127.0.0.1 (a free port) in the test process: it
// answers each request for a path in its table with status 200 and the
// body, others with 404, and handles at most `limit` requests.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(int limit = 16) : m_limit(limit) {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_socket, 4) != 0)
      return;
    socklen_t len = sizeof addr;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // The thread keeps its own copy of the socket: Stop changes the member.
    const int listening = m_socket;
    m_thread = std::thread([this, listening] { Run(listening); });
  }
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return m_port; }
  void Serve(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bodies[path] = body;
  }
  int Served() const { return m_served.load(); }
  void Stop() {
    if (m_socket < 0) return;
    ::shutdown(m_socket, SHUT_RDWR);  // wakes the accept
    if (m_thread.joinable()) m_thread.join();
    ::close(m_socket);
    m_socket = -1;
  }

 private:
  void Run(int listening) {
    for (int handled = 0; handled < m_limit; ++handled) {
      const int client = ::accept(listening, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char chunk[512];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, static_cast<size_t>(n));
      }
      const size_t start = request.find(' ');
      const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
      const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
      std::string body;
      bool found = false;
      {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_bodies.find(path);
        if (it != m_bodies.end()) {
          body = it->second;
          found = true;
        }
      }
      std::string reply = found ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n";
      reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
      ++m_served;
    }
  }

  int m_limit;
  int m_socket = -1;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_lock;
  std::map<std::string, std::string> m_bodies;
  std::atomic<int> m_served{0};
};

}  // namespace promotest
