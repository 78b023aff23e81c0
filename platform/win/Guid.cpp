/*
 * Converts ids between their binary and braced text forms and makes new random ones. Both parsing
 * entry points go through ParseInto, which measures the text and passes it to ParseGuid; they
 * differ only in the code returned for malformed text. No state is kept between calls.
 */
#include "win/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace {

HRESULT ParseInto(LPCOLESTR text, GUID* out, HRESULT malformed) {
  if (text == nullptr || out == nullptr) {
    if (out != nullptr) *out = GUID{};
    return E_INVALIDARG;
  }
  // Bounded scan: anything longer than the braced form is malformed anyway.
  size_t length = 0;
  while (length <= 38 && text[length] != L'\0') ++length;
  return qz::detail::ParseGuid(text, length, *out) ? S_OK : malformed;
}

}  // namespace

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cch) {
  constexpr int kChars = 39;
  if (lpsz == nullptr || cch < kChars) return 0;
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  wchar_t* p = lpsz;
  auto put = [&p](uint32_t value, int digits) {
    // Highest digit first: 0x1F with two digits is shifted by 4, then by 0, and written as 1F.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) *p++ = kHex[(value >> shift) & 0xF];
  };
  *p++ = L'{';
  put(rguid.Data1, 8);
  *p++ = L'-';
  put(rguid.Data2, 4);
  *p++ = L'-';
  put(rguid.Data3, 4);
  *p++ = L'-';
  put(rguid.Data4[0], 2);
  put(rguid.Data4[1], 2);
  *p++ = L'-';
  for (int i = 2; i < 8; ++i) put(rguid.Data4[i], 2);
  *p++ = L'}';
  *p = L'\0';
  return kChars;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) { return ParseInto(lpsz, pclsid, CO_E_CLASSSTRING); }

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) { return ParseInto(lpsz, lpiid, E_INVALIDARG); }

HRESULT CoCreateGuid(GUID* pguid) {
  if (pguid == nullptr) return E_INVALIDARG;
  unsigned char bytes[16];
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so keep asking
  // until all 16 are in.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    got += static_cast<size_t>(n);
  }
  GUID g;
  std::memcpy(&g.Data1, bytes, 4);
  std::memcpy(&g.Data2, bytes + 4, 2);
  std::memcpy(&g.Data3, bytes + 6, 2);
  std::memcpy(g.Data4, bytes + 8, 8);
  // The top four bits become the version: 0xABCD turns into 0x4BCD.
  g.Data3 = static_cast<WORD>((g.Data3 & 0x0FFF) | 0x4000);       // version 4
  g.Data4[0] = static_cast<BYTE>((g.Data4[0] & 0x3F) | 0x80);   // RFC 4122 variant
  *pguid = g;
  return S_OK;
}
