#include "win/AtlUrl.h"

#include <string_view>

#include "win/WideChar.h"

namespace ATL {

namespace {

struct SchemeEntry {
  const wchar_t* name;
  ATL_URL_SCHEME scheme;
  ATL_URL_PORT port;
};

constexpr SchemeEntry kSchemes[] = {
    {L"ftp", ATL_URL_SCHEME_FTP, 21},     {L"gopher", ATL_URL_SCHEME_GOPHER, 70},
    {L"http", ATL_URL_SCHEME_HTTP, 80},   {L"https", ATL_URL_SCHEME_HTTPS, 443},
    {L"file", ATL_URL_SCHEME_FILE, 0},    {L"news", ATL_URL_SCHEME_NEWS, 0},
    {L"mailto", ATL_URL_SCHEME_MAILTO, 0}, {L"socks", ATL_URL_SCHEME_SOCKS, 1080},
};

bool SchemeChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+' ||
         c == L'-' || c == L'.';
}

}  // namespace

void CUrl::Reset() {
  m_scheme = ATL_URL_SCHEME_UNKNOWN;
  m_schemeName.clear();
  m_user.clear();
  m_password.clear();
  m_host.clear();
  m_path.clear();
  m_extra.clear();
  m_port = ATL_URL_INVALID_PORT_NUMBER;
}

BOOL CUrl::SetScheme(ATL_URL_SCHEME scheme) {
  for (const SchemeEntry& entry : kSchemes)
    if (entry.scheme == scheme) {
      m_scheme = scheme;
      m_schemeName = entry.name;
      m_port = entry.port;
      return TRUE;
    }
  return FALSE;
}

BOOL CUrl::CrackUrl(LPCWSTR url, DWORD) {
  Reset();
  if (url == nullptr) return FALSE;
  const std::wstring_view text(url);
  size_t colon = 0;
  while (colon < text.size() && text[colon] != L':') {
    if (!SchemeChar(text[colon])) return FALSE;
    ++colon;
  }
  if (colon == 0 || colon >= text.size()) return FALSE;
  m_schemeName = std::wstring(text.substr(0, colon));
  for (const SchemeEntry& entry : kSchemes)
    if (qz::CompareNoCaseW(m_schemeName.c_str(), entry.name) == 0) {
      m_scheme = entry.scheme;
      m_port = entry.port;
    }
  std::wstring_view rest = text.substr(colon + 1);
  const bool hierarchical = rest.size() >= 2 && rest[0] == L'/' && rest[1] == L'/';
  if (m_scheme == ATL_URL_SCHEME_UNKNOWN || m_scheme == ATL_URL_SCHEME_MAILTO || m_scheme == ATL_URL_SCHEME_NEWS ||
      !hierarchical) {
    m_path = std::wstring(rest);
    return TRUE;
  }
  rest.remove_prefix(2);
  if (m_scheme == ATL_URL_SCHEME_FILE) {
    m_path = std::wstring(rest);
    return TRUE;
  }
  const size_t end = rest.find_first_of(L"/?#");
  std::wstring_view authority = rest.substr(0, end);
  std::wstring_view tail = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end);
  const size_t at = authority.rfind(L'@');
  if (at != std::wstring_view::npos) {
    const std::wstring_view userInfo = authority.substr(0, at);
    const size_t split = userInfo.find(L':');
    m_user = std::wstring(userInfo.substr(0, split));
    if (split != std::wstring_view::npos) m_password = std::wstring(userInfo.substr(split + 1));
    authority.remove_prefix(at + 1);
  }
  size_t portColon = authority.rfind(L':');
  if (!authority.empty() && authority[0] == L'[') {
    const size_t bracket = authority.find(L']');
    if (bracket == std::wstring_view::npos || (portColon != std::wstring_view::npos && portColon < bracket))
      portColon = std::wstring_view::npos;
  }
  m_host = std::wstring(authority.substr(0, portColon));
  if (portColon != std::wstring_view::npos) {
    const std::wstring_view digits = authority.substr(portColon + 1);
    if (digits.empty() || digits.size() > 5) return FALSE;
    unsigned value = 0;
    for (wchar_t c : digits) {
      if (c < L'0' || c > L'9') return FALSE;
      value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    if (value == 0 || value > 65535) return FALSE;
    m_port = static_cast<ATL_URL_PORT>(value);
  }
  const size_t query = tail.find_first_of(L"?#");
  m_path = std::wstring(tail.substr(0, query));
  if (query != std::wstring_view::npos) m_extra = std::wstring(tail.substr(query));
  return TRUE;
}

}  // namespace ATL
