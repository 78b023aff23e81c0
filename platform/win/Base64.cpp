/*
 * Turns bytes into Base64 text, with flags that drop the padding or the line breaks.
 * Base64EncodeString does the work; Base64Encode wraps it for a caller's buffer, and
 * Base64OfCodePageText first converts wide text to bytes. Base64EncodeGetRequiredLength finds the
 * size by arithmetic alone, so it must follow the same grouping and line rules as the encoder.
 */
#include "win/Base64.h"

#include <cstring>

#include "win/CodePage.h"

namespace qz::win {

std::string Base64EncodeString(const void* bytes, size_t size, DWORD flags) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto* p = static_cast<const unsigned char*>(bytes);
  const bool crlf = !(flags & ATL_BASE64_FLAG_NOCRLF);
  std::string out;
  out.reserve(size / 3 * 4 + size / 57 * 2 + 6);
  const size_t groups = size / 3;
  for (size_t g = 0; g < groups; ++g) {
    const unsigned v = (p[0] << 16) | (p[1] << 8) | p[2];
    p += 3;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
    // 19 groups are 57 bytes in and 76 characters out.
    if (crlf && (g + 1) % 19 == 0) out += "\r\n";
  }
  const size_t rest = size % 3;
  if (rest) {
    // Missing bytes count as zero bits: a lone 0x4D gives "TQ==", or "TQ" without padding.
    const unsigned v = (p[0] << 16) | (rest == 2 ? p[1] << 8 : 0);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    if (!(flags & ATL_BASE64_FLAG_NOPAD)) out.append(rest == 2 ? 1 : 2, '=');
  }
  return out;
}

std::wstring Base64OfCodePageText(const std::wstring& text, UINT codePage) {
  if (text.empty()) return L"";
  const int chars = static_cast<int>(text.size());
  // The first call only measures; the explicit length keeps a NUL from being counted.
  const int bytes = WideCharToMultiByte(codePage, 0, text.data(), chars, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return L"";
  std::string narrow(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), chars, narrow.data(), bytes, nullptr, nullptr);
  const std::string encoded = Base64EncodeString(narrow.data(), narrow.size());
  return std::wstring(encoded.begin(), encoded.end());  // Base64 is ASCII in every code page
}

}  // namespace qz::win

int Base64EncodeGetRequiredLength(int srcLen, DWORD flags) {
  if (srcLen <= 0) return 0;
  const long long groups = srcLen / 3, rest = srcLen % 3;
  long long n = groups * 4;
  // Unpadded, 1 leftover byte takes 2 characters and 2 take 3. By default 58 bytes need 76 + 4 + 2
  // = 82.
  if (rest) n += (flags & ATL_BASE64_FLAG_NOPAD) ? rest + 1 : 4;
  if (!(flags & ATL_BASE64_FLAG_NOCRLF)) n += groups / 19 * 2;
  return static_cast<int>(n);
}

BOOL Base64Encode(const BYTE* src, int srcLen, LPSTR dest, int* destLen, DWORD flags) {
  // These failures leave *destLen untouched, while a null dest acts as a size query.
  if (!destLen || srcLen < 0 || (srcLen > 0 && !src)) return FALSE;
  const std::string text = qz::win::Base64EncodeString(src, static_cast<size_t>(srcLen), flags);
  if (!dest || *destLen < static_cast<int>(text.size())) {
    *destLen = static_cast<int>(text.size());
    return FALSE;
  }
  std::memcpy(dest, text.data(), text.size());
  *destLen = static_cast<int>(text.size());
  return TRUE;
}
