/*
 * Checks how CUrl splits a URL and what it keeps when it cannot. A table of URLs goes through
 * CrackUrl, and the parts are read back from the same object through its getters. Failures are
 * told apart by the scheme left behind: unknown when none was found, the recognised one when only
 * the port was bad.
 */
#include "win/AtlUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ATL::CUrl;

TEST(AtlUrlTest, CracksUrlsIntoTheirParts) {
  struct Case {
    const wchar_t* url;
    ATL::ATL_URL_SCHEME scheme;
    const wchar_t* host;
    int port;
    const wchar_t* path;
    const wchar_t* extra;
  } cases[] = {
      {L"http://example.com/a/b?x=1#f", ATL::ATL_URL_SCHEME_HTTP, L"example.com", 80, L"/a/b", L"?x=1#f"},
      {L"HTTPS://u:p@h:8443", ATL::ATL_URL_SCHEME_HTTPS, L"h", 8443, L"", L""},
      {L"http://[::1]:81/", ATL::ATL_URL_SCHEME_HTTP, L"[::1]", 81, L"/", L""},
      {L"file://C:\\a\\b.html", ATL::ATL_URL_SCHEME_FILE, L"", 0, L"C:\\a\\b.html", L""},
      {L"mailto:a@b.c", ATL::ATL_URL_SCHEME_MAILTO, L"", 0, L"a@b.c", L""},
      // An unknown scheme cracks, the rest its path.
      {L"olvres://x/y", ATL::ATL_URL_SCHEME_UNKNOWN, L"", 0, L"//x/y", L""},
      {L"www.example.com:8080/p", ATL::ATL_URL_SCHEME_UNKNOWN, L"", 0, L"8080/p", L""},
  };
  for (const Case& c : cases) {
    CUrl url;
    ASSERT_TRUE(url.CrackUrl(c.url)) << c.url;
    EXPECT_EQ(url.GetScheme(), c.scheme) << c.url;
    EXPECT_STREQ(url.GetHostName(), c.host) << c.url;
    EXPECT_EQ(url.GetPortNumber(), c.port) << c.url;
    EXPECT_STREQ(url.GetUrlPath(), c.path) << c.url;
    EXPECT_STREQ(url.GetExtraInfo(), c.extra) << c.url;
  }
  CUrl url;
  ASSERT_TRUE(url.CrackUrl(L"ftp://me:secret@h/"));
  EXPECT_STREQ(url.GetUserName(), L"me");
  EXPECT_STREQ(url.GetPassword(), L"secret");
}

TEST(AtlUrlTest, AFailedCrackTellsAMissingSchemeFromABadPort) {
  for (const wchar_t* text : {L"www.example.com/path", L"", L":x", L"a b:c", L"//host/p"}) {
    CUrl url;
    // Set beforehand so that the unknown scheme below proves the failed call reset it.
    url.SetScheme(ATL::ATL_URL_SCHEME_HTTP);
    EXPECT_FALSE(url.CrackUrl(text)) << text;
    EXPECT_EQ(url.GetScheme(), ATL::ATL_URL_SCHEME_UNKNOWN) << text;
  }
  // The scheme is read before the port, so it survives a port above 65535, one that is no number,
  // and an empty one.
  for (const wchar_t* text : {L"http://h:99999/", L"http://h:x/", L"http://h:/"}) {
    CUrl url;
    EXPECT_FALSE(url.CrackUrl(text)) << text;
    EXPECT_EQ(url.GetScheme(), ATL::ATL_URL_SCHEME_HTTP) << text;
  }
  CUrl url;
  EXPECT_FALSE(url.CrackUrl(nullptr));
  EXPECT_TRUE(url.SetScheme(ATL::ATL_URL_SCHEME_HTTPS));
  EXPECT_STREQ(url.GetSchemeName(), L"https");
  // SetScheme also brought the scheme's default port.
  EXPECT_EQ(url.GetPortNumber(), 443);
  EXPECT_FALSE(url.SetScheme(ATL::ATL_URL_SCHEME_UNKNOWN));
}

}  // namespace
