// The cache download: which URLs the policy lets through, where results go,
// the buffer rule, local files, and the fetch hook tests use.
#include "win/UrlDownload.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestRoot.h"

namespace {

using qz::win::download::ClassifyDownloadUrl;
using qz::win::download::UrlKind;

// An empty fetch stands for a row where no URL is rebuilt; the loop reads that field only for
// LoopbackHttp rows.
struct PolicyCase {
  const wchar_t* url;
  UrlKind kind;
  const char* fetch;  // the rebuilt URL of an accepted http case
};

TEST(UrlDownloadPolicy, OnlyLoopbackHttpAndLocalFilesPass) {
  const PolicyCase cases[] = {
      {L"http://127.0.0.1/ad.png", UrlKind::LoopbackHttp, "http://127.0.0.1:80/ad.png"},
      {L"HTTP://127.9.8.7:8080/a?b=c#frag", UrlKind::LoopbackHttp, "http://127.9.8.7:8080/a?b=c"},
      {L"http://localhost:5000", UrlKind::LoopbackHttp, "http://127.0.0.1:5000/"},
      {L"http://LocalHost/x", UrlKind::LoopbackHttp, "http://127.0.0.1:80/x"},
      {L"http://[::1]:99/x", UrlKind::LoopbackHttp, "http://[::1]:99/x"},
      {L"file:///tmp/a.png", UrlKind::LocalFile, ""},
      {L"file://localhost/tmp/a.png", UrlKind::LocalFile, ""},
      // Everything else stays off the network.
      {L"https://127.0.0.1/a", UrlKind::Refused, ""},
      {L"http://example.com/a.png", UrlKind::Refused, ""},
      {L"http://10.0.0.1/a", UrlKind::Refused, ""},
      {L"http://128.0.0.1/a", UrlKind::Refused, ""},
      {L"http://127.0.0.1.evil.com/a", UrlKind::Refused, ""},
      {L"http://127.0.0/a", UrlKind::Refused, ""},
      {L"http://127.0.0.256/a", UrlKind::Refused, ""},
      {L"http://user@127.0.0.1/a", UrlKind::Refused, ""},
      {L"http://127.0.0.1@evil.com/a", UrlKind::Refused, ""},
      {L"http://127.0.0.1:0/a", UrlKind::Refused, ""},
      {L"http://127.0.0.1:65536/a", UrlKind::Refused, ""},
      {L"http://127.0.0.1:/a", UrlKind::Refused, ""},
      {L"http://[::2]/a", UrlKind::Refused, ""},
      {L"http://[::1]x/a", UrlKind::Refused, ""},
      {L"http://0x7f.0.0.1/a", UrlKind::Refused, ""},
      {L"http://127.0.0.1/a b", UrlKind::Refused, ""},
      {L"http://127.0.0.1/\u00e9", UrlKind::Refused, ""},
      {L"http:\\\\127.0.0.1\\a", UrlKind::Refused, ""},
      {L"file://otherhost/share/a.png", UrlKind::Refused, ""},
      {L"file:///tmp/%00a", UrlKind::Refused, ""},
      {L"file:///tmp/%4", UrlKind::Refused, ""},
      {L"ftp://127.0.0.1/a", UrlKind::Refused, ""},
      {L"", UrlKind::Refused, ""},
  };
  for (const PolicyCase& c : cases) {
    const auto target = ClassifyDownloadUrl(c.url);
    EXPECT_EQ(c.kind, target.kind) << qz::WideToUtf8(c.url);
    if (c.kind == UrlKind::LoopbackHttp) {
      EXPECT_EQ(c.fetch, target.FetchUrl()) << qz::WideToUtf8(c.url);
    }
  }
}

class UrlDownloadTest : public qztest::TempRootTest {
 protected:
  // The hook outlives the test body, whose locals are gone by the time this runs. A hook that
  // captured one of them by reference must therefore be removed here, before another test can
  // trigger it.
  void TearDown() override {
    qz::win::download::SetFetchHook({});
    qztest::TempRootTest::TearDown();
  }
  std::wstring Write(const std::string& name, const std::string& body) {
    // The stream is a temporary that ends with this statement, so the body is flushed and the file
    // closed before the path is returned and a download can open it.
    std::ofstream(Real(name), std::ios::binary) << body;
    return qz::Utf8ToWide(Real(name).string());
  }
  // A missing file reads as an empty string, so comparing with expected contents also fails when
  // nothing was written.
  static std::string Read(const std::wstring& path) {
    std::ifstream in(qz::WideToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(UrlDownloadTest, LocalFileIsCopiedIntoTheCacheUnderAHashedName) {
  // The name holds a literal %2f. Decoding the URL once restores it, while decoding it twice would
  // yield a slash behind two dots, a path into the parent folder.
  const std::wstring source = Write("..%2f evil.png", "PICTURE");
  std::wstring url = L"file://" + source;
  // The blank and the escape are the file's own name, written as a URL.
  const size_t blank = url.find(L' ');
  // Only the first blank in the URL is escaped, which relies on the root path having none itself.
  url.replace(blank, 1, L"%20");
  const size_t slash = url.find(L"%2f");
  // %25 decodes to a percent sign, so %252f comes back as the three characters %2f.
  url.replace(slash, 3, L"%252f");
  wchar_t buffer[260] = {};
  ASSERT_EQ(S_OK, URLDownloadToCacheFileW(nullptr, url.c_str(), buffer, 260, 0, nullptr));
  const std::wstring cached = buffer;
  // Cutting at the last slash leaves the folder, which must be the cache root itself and not a
  // folder below or beside it.
  EXPECT_EQ(qz::Utf8ToWide(qz::paths::Root(qz::paths::Folder::Cache)), cached.substr(0, cached.rfind(L'/')));
  EXPECT_EQ(std::wstring::npos, cached.find(L"evil"));
  EXPECT_EQ("PICTURE", Read(cached));
}

TEST_F(UrlDownloadTest, FailuresWriteNothing) {
  // The x is a marker that the last check looks for, to show that none of the failing calls in
  // between touched the buffer.
  wchar_t buffer[260] = {L'x', 0};
  EXPECT_EQ(INET_E_DOWNLOAD_FAILURE, URLDownloadToCacheFileW(nullptr, L"http://example.com/a", buffer, 260, 0, nullptr));
  EXPECT_EQ(INET_E_DOWNLOAD_FAILURE,
            URLDownloadToCacheFileW(nullptr, (L"file://" + qz::Utf8ToWide(Real("missing").string())).c_str(), buffer,
                                    260, 0, nullptr));
  // A folder is no file.
  EXPECT_EQ(INET_E_DOWNLOAD_FAILURE,
            URLDownloadToCacheFileW(nullptr, (L"file://" + qz::Utf8ToWide(Real("").string())).c_str(), buffer, 260,
                                    0, nullptr));
  // A null URL or a null buffer is reported as a bad argument, apart from the download failure
  // that an unusable URL gives.
  EXPECT_EQ(E_QZ_INVALIDARG, URLDownloadToCacheFileW(nullptr, nullptr, buffer, 260, 0, nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, URLDownloadToCacheFileW(nullptr, L"http://127.0.0.1/", nullptr, 260, 0, nullptr));
  // A path longer than the buffer.
  const std::wstring source = Write("a.png", "A");
  // The array has 260 characters but the call is told 8, so the size passed in is what counts. The
  // constant does not fit a signed 32-bit value, hence the cast.
  EXPECT_EQ(static_cast<HRESULT>(0x8007007Au),
            URLDownloadToCacheFileW(nullptr, (L"file://" + source).c_str(), buffer, 8, 0, nullptr));
  EXPECT_EQ(L'x', buffer[0]);
}

TEST_F(UrlDownloadTest, TheHookReplacesTheFetchOfAcceptedUrlsOnly) {
  std::vector<std::wstring> asked;
  // The hook gets the URL and the cache file path. It has to write the body to that path itself,
  // and its result becomes the result of the download.
  qz::win::download::SetFetchHook([&](const std::wstring& url, const std::string& file) {
    asked.push_back(url);
    if (url.find(L"fail") != std::wstring::npos) return INET_E_DOWNLOAD_FAILURE;
    std::ofstream(file, std::ios::binary) << "BODY";
    return S_OK;
  });
  wchar_t buffer[260] = {};
  ASSERT_EQ(S_OK, URLDownloadToCacheFileW(nullptr, L"http://127.0.0.1:1/ok", buffer, 260, 0, nullptr));
  EXPECT_EQ("BODY", Read(buffer));
  wchar_t again[260] = {};
  // The repeated URL reaches the hook again, as the asked list shows, so an existing cache file
  // does not spare the fetch.
  ASSERT_EQ(S_OK, URLDownloadToCacheFileW(nullptr, L"http://127.0.0.1:1/ok", again, 260, 0, nullptr));
  EXPECT_STREQ(buffer, again);  // one URL, one cache file
  EXPECT_EQ(INET_E_DOWNLOAD_FAILURE,
            URLDownloadToCacheFileW(nullptr, L"http://127.0.0.1:1/fail", buffer, 260, 0, nullptr));
  // This address is refused by the policy before the hook is consulted, so it is absent from the
  // list below.
  EXPECT_EQ(INET_E_DOWNLOAD_FAILURE, URLDownloadToCacheFileW(nullptr, L"http://192.168.0.1/", buffer, 260, 0, nullptr));
  EXPECT_EQ((std::vector<std::wstring>{L"http://127.0.0.1:1/ok", L"http://127.0.0.1:1/ok", L"http://127.0.0.1:1/fail"}),
            asked);
}

// No hook is set here, so the call goes through the real fetch and has to turn a refused
// connection into the common failure code.
TEST_F(UrlDownloadTest, AClosedLoopbackPortFails) {
  wchar_t buffer[260] = {};
  // Port 1 on loopback: nothing listens there in a test machine.
  EXPECT_EQ(INET_E_DOWNLOAD_FAILURE, URLDownloadToCacheFileW(nullptr, L"http://127.0.0.1:1/a", buffer, 260, 0, nullptr));
}

}  // namespace
