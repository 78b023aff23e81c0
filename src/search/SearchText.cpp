#include "search/SearchText.h"

#include "win/CodePage.h"

namespace {

bool IsReserved(unsigned char c) {
  switch (c) {
    case '+': case ':': case '^': case '&': case '`': case '{': case '}': case '|': case '[': case ']':
    case '"': case '<': case '>': case '\\': case '/': case '#': case '?': case '%': case '=': case ' ':
      return true;
    default:
      return false;
  }
}

}  // namespace

CString FillSearchFormat(const CString& format, const std::vector<CString>& texts,
                         const std::vector<long long>& numbers) {
  CString out;
  size_t text = 0, number = 0;
  const int length = format.GetLength();
  for (int i = 0; i < length; ++i) {
    const wchar_t c = format[i];
    if (c == L'%' && i + 1 < length) {
      const wchar_t next = format[i + 1];
      if (next == L'%') {
        out += L'%';
        ++i;
        continue;
      }
      if (next == L's') {
        if (text < texts.size()) out += texts[text];
        ++text;
        ++i;
        continue;
      }
      if (next == L'd') {
        if (number < numbers.size()) out += CString(std::to_wstring(numbers[number]).c_str());
        ++number;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

CString LowerSearchText(const CString& text) {
  CString out = text;
  out.MakeLower();
  return out;
}

std::string EncodeUrlKeyword(const std::string& keyword) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(keyword.size());
  for (const char ch : keyword) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80 && !IsReserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

CString EncodeUrlKeywordWide(const CString& text) {
  if (text.IsEmpty()) return CString();
  const int bytes = WideCharToMultiByte(936, 0, text.GetString(), text.GetLength(), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return CString();
  std::string narrow(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(936, 0, text.GetString(), text.GetLength(), narrow.data(), bytes, nullptr, nullptr);
  const std::string encoded = EncodeUrlKeyword(narrow);
  // The encoded text is plain ASCII.
  return CString(std::wstring(encoded.begin(), encoded.end()).c_str());
}

