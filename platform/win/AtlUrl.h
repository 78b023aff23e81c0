// ATL's URL record: a URL cracked into scheme, user, password, host, port,
// path and extra information. Only what the library calls: setting the
// scheme, cracking a text and reading the parts back.
#pragma once

#include <string>

#include "win/WinTypes.h"

namespace ATL {

enum ATL_URL_SCHEME {
  ATL_URL_SCHEME_UNKNOWN = -1,
  ATL_URL_SCHEME_FTP = 0,
  ATL_URL_SCHEME_GOPHER = 1,
  ATL_URL_SCHEME_HTTP = 2,
  ATL_URL_SCHEME_HTTPS = 3,
  ATL_URL_SCHEME_FILE = 4,
  ATL_URL_SCHEME_NEWS = 5,
  ATL_URL_SCHEME_MAILTO = 6,
  ATL_URL_SCHEME_SOCKS = 7,
};

typedef WORD ATL_URL_PORT;
constexpr ATL_URL_PORT ATL_URL_INVALID_PORT_NUMBER = 0;

class CUrl {
 public:
  CUrl() = default;

  // Cracks `url` ("scheme:[//[user[:password]@]host[:port]][/path][?extra]").
  // Every part is reset first, the scheme to ATL_URL_SCHEME_UNKNOWN. FALSE
  // for null, for a text without a "scheme:" made of letters, digits, "+",
  // "-" and "." (the scheme stays unknown then), and for a bad port (the
  // scheme is set then). A scheme not in the list stays unknown and the rest
  // is its path. `flags` are accepted and ignored.
  BOOL CrackUrl(LPCWSTR url, DWORD flags = 0);

  // Sets the scheme and its name; the default port of the scheme with it.
  BOOL SetScheme(ATL_URL_SCHEME scheme);
  ATL_URL_SCHEME GetScheme() const { return m_scheme; }
  LPCWSTR GetSchemeName() const { return m_schemeName.c_str(); }
  LPCWSTR GetUserName() const { return m_user.c_str(); }
  LPCWSTR GetPassword() const { return m_password.c_str(); }
  LPCWSTR GetHostName() const { return m_host.c_str(); }
  ATL_URL_PORT GetPortNumber() const { return m_port; }
  LPCWSTR GetUrlPath() const { return m_path.c_str(); }
  LPCWSTR GetExtraInfo() const { return m_extra.c_str(); }

 private:
  void Reset();
  ATL_URL_SCHEME m_scheme = ATL_URL_SCHEME_UNKNOWN;
  std::wstring m_schemeName, m_user, m_password, m_host, m_path, m_extra;
  ATL_URL_PORT m_port = ATL_URL_INVALID_PORT_NUMBER;
};

}  // namespace ATL
