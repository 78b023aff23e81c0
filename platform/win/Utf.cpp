/*
 * Converts text between wchar_t strings, which hold one code point per element, and UTF-8 or
 * UTF-16. Surrogates on their own, values above U+10FFFF and malformed sequences come out as
 * U+FFFD, so no function here reports an error. The functions share no state, and the comparison
 * builds on the UTF-16 conversion.
 */
#include "win/Utf.h"

namespace qz {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates D800 to DFFF are not characters on their own, so they are refused along with values
// past 10FFFF.
bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void AppendUtf8(std::string& out, char32_t c) {
  if (!IsScalar(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives 0xE9 >> 6 = 3 and 0xE9 & 0x3F = 0x29, so the bytes are C3 A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) AppendUtf8(out, static_cast<char32_t>(w));
  return out;
}

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this sequence length; a smaller result is an overlong form,
    // such as C0 80 for zero.
    char32_t min = 0;
    if (b < 0x80) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      out.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    if (!ok || c < min || !IsScalar(c)) {
      out.push_back(static_cast<wchar_t>(kReplacement));
      // A complete but invalid sequence is skipped whole. A broken one resumes at the byte that
      // broke it: E2 82 41 yields one U+FFFD and then 'A'.
      i = ok ? j : i + 1;
      if (!ok) {
        // Skip the continuation bytes that belonged to the broken sequence.
        while (i < n && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && i < j) ++i;
      }
      continue;
    }
    out.push_back(static_cast<wchar_t>(c));
    i = j;
  }
  return out;
}

std::u16string WideToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    char32_t c = static_cast<char32_t>(w);
    if (!IsScalar(c)) c = kReplacement;
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 leaves 0xF600 here; its upper ten bits are 0x3D and its lower ten 0x200, giving
      // D83D DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return out;
}

std::wstring Utf16ToWide(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A high surrogate counts only with a low one right after it; the size test keeps the
    // lookahead inside the text.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      out.push_back(static_cast<wchar_t>(c));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(static_cast<wchar_t>(kReplacement));
    } else {
      out.push_back(static_cast<wchar_t>(u));
    }
  }
  return out;
}

int CompareUtf16(std::wstring_view a, std::wstring_view b) {
  // Characters below the surrogate range order the same in UTF-16 and UTF-32;
  // only compare the expanded forms when a supplementary character appears.
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    if (static_cast<char32_t>(a[i]) < 0xD800 && static_cast<char32_t>(b[i]) < 0xD800)
      return a[i] < b[i] ? -1 : 1;
    // The two orders can differ here: U+FF5E is below U+10000, yet its unit FF5E is above the lead
    // surrogate D800. Everything before i is equal, so the tails decide.
    const std::u16string ua = WideToUtf16(a.substr(i));
    const std::u16string ub = WideToUtf16(b.substr(i));
    return ua < ub ? -1 : (ub < ua ? 1 : 0);
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace qz
