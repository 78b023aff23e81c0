/*
 * Expands a printf-style wide format into either a growing std::wstring or a fixed buffer. Run
 * walks the format once, copies literal stretches, parses each conversion into a Spec, fetches one
 * argument from its source and hands both to a formatter. The source is a template parameter, so
 * one parser serves both tagged arrays, which can report that they have run out, and C argument
 * lists, which must trust the type asked for. Output goes through a Writer, whose running total
 * gives the bounded entry points their return value and tells Terminate where the NUL belongs.
 */
#include "win/WideFormat.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "win/Utf.h"

namespace qz {
namespace {

// Where formatted text goes: an unbounded string, or a fixed buffer that
// keeps counting once it is full so callers learn the needed length.
class Writer {
 public:
  explicit Writer(std::wstring* str) : str_(str) {}
  Writer(wchar_t* buf, size_t cap) : buf_(buf), cap_(cap) {}

  // The total grows even when nothing is stored: with a cap of 3, putting five characters stores
  // three and leaves the total at 5.
  void Put(wchar_t c) {
    if (str_) {
      str_->push_back(c);
    } else if (total_ < cap_) {
      buf_[total_] = c;
    }
    ++total_;
  }
  void Put(const wchar_t* s, size_t n) {
    if (str_) {
      str_->append(s, n);
    } else if (total_ < cap_) {
      // The total may already exceed the cap, so this subtraction is only valid under the check
      // above; otherwise it would wrap to a huge size.
      const size_t room = cap_ - total_;
      wmemcpy(buf_ + total_, s, n < room ? n : room);
    }
    total_ += n;
  }
  void Fill(wchar_t c, size_t n) {
    if (str_) {
      str_->append(n, c);
    } else if (total_ < cap_) {
      const size_t room = cap_ - total_;
      wmemset(buf_ + total_, c, n < room ? n : room);
    }
    total_ += n;
  }
  size_t Total() const { return total_; }

 private:
  // A non-null string selects the unbounded mode, and the buffer fields are then ignored.
  std::wstring* str_ = nullptr;
  wchar_t* buf_ = nullptr;
  size_t cap_ = 0;
  // Counts characters offered to this Writer, not those already in the string or those that
  // fitted.
  size_t total_ = 0;
};

// What a conversion asks of its argument; the va_list source reads exactly
// that type, the tagged source converts what it has.
enum class Want { Int, Int64, IntPtr, Double, LongDouble, Wide, Narrow, Pointer };

// Arguments from a packed array of tagged values.
class TaggedSource {
 public:
  TaggedSource(const FormatArg* args, size_t count) : args_(args), count_(count) {}
  // The wanted type is ignored because each value carries its own tag; the formatters do the
  // converting. False means the array is used up, and the conversion then prints nothing.
  bool Next(Want, FormatArg& out) {
    if (index_ >= count_) return false;
    out = args_[index_++];
    return true;
  }

 private:
  // Borrowed from the caller, so the array must outlive the formatting call.
  const FormatArg* args_;
  size_t count_;
  size_t index_ = 0;
};

// Arguments from a C argument list: the type read is the one asked for.
class VaSource {
 public:
  // Works on its own copy, so the caller's list is not advanced. The copy needs the matching
  // va_end in the destructor, which is why this class is not copyable.
  explicit VaSource(va_list args) { va_copy(ap_, args); }
  ~VaSource() { va_end(ap_); }
  VaSource(const VaSource&) = delete;
  VaSource& operator=(const VaSource&) = delete;

  bool Next(Want want, FormatArg& out) {
    switch (want) {
      case Want::Int:
        out.kind = FormatArg::Kind::Signed;
        // An unsigned value is read as int too and gets sign-extended here; FormatInteger cuts it
        // back to 32 bits, so 4294967295 passes through as -1 and %u still prints 4294967295.
        out.i = va_arg(ap_, int);
        break;
      case Want::Int64:
        out.kind = FormatArg::Kind::Signed;
        out.i = va_arg(ap_, long long);
        break;
      case Want::IntPtr:
        out.kind = FormatArg::Kind::Signed;
        out.i = static_cast<int64_t>(va_arg(ap_, intptr_t));
        break;
      case Want::Double:
        out.kind = FormatArg::Kind::Double;
        out.d = va_arg(ap_, double);
        break;
      case Want::LongDouble:
        out.kind = FormatArg::Kind::Double;
        out.d = static_cast<double>(va_arg(ap_, long double));
        break;
      case Want::Wide:
        out.kind = FormatArg::Kind::Wide;
        out.ws = va_arg(ap_, const wchar_t*);
        break;
      case Want::Narrow:
        out.kind = FormatArg::Kind::Narrow;
        out.ns = va_arg(ap_, const char*);
        break;
      case Want::Pointer:
        out.kind = FormatArg::Kind::Pointer;
        out.p = va_arg(ap_, const void*);
        break;
    }
    // A C list carries no string lengths, so FormatText has to measure the string itself.
    out.len = std::wstring_view::npos;
    return true;
  }

 private:
  va_list ap_;
};

// Integer width of a conversion, after its size prefix.
enum class Size { Default, Short, Char, Long32, Int64, Ptr, LongDouble };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  bool alt = false;
  int width = 0;
  // -1 means no precision was given, which differs from 0: "%.0d" of 0 prints nothing while "%d"
  // prints 0.
  int precision = -1;
  Size size = Size::Default;
  bool narrowText = false;  // %hs %hc %S %C
  bool wideText = false;    // %ls %lc, %ws
  wchar_t conv = 0;
};

void Pad(Writer& w, const Spec& s, size_t bodyLen, const wchar_t* body, wchar_t padChar = L' ') {
  // Width is a minimum: a 3-character body in width 5 gets two pad characters, and a body of 8 is
  // written whole.
  const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
  const size_t pad = width > bodyLen ? width - bodyLen : 0;
  if (!s.left) w.Fill(padChar, pad);
  w.Put(body, bodyLen);
  if (s.left) w.Fill(L' ', pad);
}

// Integer value of an argument for an integer conversion; false skips it.
bool AsInteger(const FormatArg& a, int64_t& signedValue, uint64_t& bits) {
  // Both outputs describe the same 64 bits, one signed and one unsigned, so the caller can choose
  // by conversion and narrow from either.
  switch (a.kind) {
    case FormatArg::Kind::Signed:
      signedValue = a.i;
      bits = static_cast<uint64_t>(a.i);
      return true;
    case FormatArg::Kind::Unsigned:
      signedValue = static_cast<int64_t>(a.u);
      bits = a.u;
      return true;
    case FormatArg::Kind::Double: {
      const double d = a.d;
      if (!(d == d)) return false;  // NaN has no integer value
      // Converting a double outside the int64_t range is undefined in C++, so large values clamp
      // first. The constant is 2^63, the first value too big to fit.
      if (d >= 9.2233720368547758e18) {
        signedValue = INT64_MAX;
      } else if (d <= -9.2233720368547758e18) {
        signedValue = INT64_MIN;
      } else {
        signedValue = static_cast<int64_t>(d);
      }
      bits = static_cast<uint64_t>(signedValue);
      return true;
    }
    case FormatArg::Kind::Pointer:
      signedValue = static_cast<int64_t>(reinterpret_cast<uintptr_t>(a.p));
      bits = static_cast<uint64_t>(signedValue);
      return true;
    case FormatArg::Kind::Wide:
    case FormatArg::Kind::Narrow:
      // The argument has been consumed by now, so a string given to %d prints nothing and later
      // conversions still line up.
      return false;
  }
  return false;
}

// Reduces the argument to a sign and an unsigned magnitude at the named width, then writes blanks,
// prefix, zeros and digits in that order, with the blanks last when left-aligned.
void FormatInteger(Writer& w, const Spec& s, const FormatArg& a) {
  int64_t sv = 0;
  uint64_t bits = 0;
  if (!AsInteger(a, sv, bits)) return;
  const bool isSigned = s.conv == L'd' || s.conv == L'i';
  // Narrow to the width the conversion names, as the home platform reads it.
  bool negative = false;
  uint64_t mag = 0;
  switch (s.size) {
    case Size::Int64:
    case Size::Ptr:
      if (isSigned) {
        negative = sv < 0;
        // Subtracting in unsigned arithmetic keeps INT64_MIN correct; negating it as a signed
        // value would overflow.
        mag = negative ? 0 - static_cast<uint64_t>(sv) : static_cast<uint64_t>(sv);
      } else {
        mag = bits;
      }
      break;
    case Size::Short:
      if (isSigned) {
        // Only the low 16 bits count: 40000 with %hd becomes -25536. The negation below is done in
        // 32 bits so that -32768 has a positive counterpart.
        const int16_t v = static_cast<int16_t>(bits);
        negative = v < 0;
        mag = negative ? static_cast<uint64_t>(-static_cast<int32_t>(v)) : static_cast<uint64_t>(v);
      } else {
        mag = static_cast<uint16_t>(bits);
      }
      break;
    case Size::Char:
      if (isSigned) {
        const int8_t v = static_cast<int8_t>(bits);
        negative = v < 0;
        mag = negative ? static_cast<uint64_t>(-static_cast<int32_t>(v)) : static_cast<uint64_t>(v);
      } else {
        mag = static_cast<uint8_t>(bits);
      }
      break;
    // Covers the plain and 'l' sizes, both 32 bits wide, so a tagged 64-bit 4294967295 prints as
    // -1 with %d.
    default:
      if (isSigned) {
        const int32_t v = static_cast<int32_t>(bits);
        negative = v < 0;
        mag = negative ? static_cast<uint64_t>(-static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
      } else {
        mag = static_cast<uint32_t>(bits);
      }
      break;
  }

  unsigned base = 10;
  const wchar_t* digitsSet = L"0123456789abcdef";
  if (s.conv == L'x') base = 16;
  if (s.conv == L'X') {
    base = 16;
    digitsSet = L"0123456789ABCDEF";
  }
  if (s.conv == L'o') base = 8;

  // Digits are stored lowest first. The longest case is a 64-bit value in octal, 22 digits, so the
  // array cannot overflow.
  wchar_t digits[72];
  size_t nd = 0;
  for (uint64_t m = mag; m != 0; m /= base) digits[nd++] = digitsSet[m % base];
  if (s.precision == 0 && mag == 0) nd = 0;  // "%.0d" of 0 prints no digits
  else if (nd == 0) digits[nd++] = L'0';

  wchar_t prefix[3];
  size_t np = 0;
  if (isSigned) {
    if (negative) prefix[np++] = L'-';
    else if (s.plus) prefix[np++] = L'+';
    else if (s.space) prefix[np++] = L' ';
  }
  // Hex conversions are never signed here, so a sign and "0x" cannot both appear and three slots
  // are enough. Zero gets no "0x".
  if (s.alt && mag != 0 && base == 16) {
    prefix[np++] = L'0';
    prefix[np++] = s.conv;
  }
  size_t zeros = 0;
  // Precision is a minimum digit count: "%.5d" of -42 has two digits, adds three zeros and prints
  // -00042.
  if (s.precision > 0 && static_cast<size_t>(s.precision) > nd) zeros = static_cast<size_t>(s.precision) - nd;
  // Octal '#' promises a leading zero and adds one only if none is there yet: 8 prints as 010,
  // while 0 stays 0.
  if (s.alt && base == 8 && zeros == 0 && (nd == 0 || digits[nd - 1] != L'0')) zeros = 1;

  const size_t body = np + zeros + nd;
  const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
  size_t pad = width > body ? width - body : 0;
  // A precision or left alignment cancels the '0' flag. Otherwise the padding becomes zeros after
  // the sign: "%06d" of -42 prints -00042, not 000-42.
  const bool zeroPad = s.zero && !s.left && s.precision < 0;
  if (zeroPad) {
    zeros += pad;
    pad = 0;
  }
  if (!s.left) w.Fill(L' ', pad);
  w.Put(prefix, np);
  w.Fill(L'0', zeros);
  for (size_t i = nd; i > 0; --i) w.Put(digits[i - 1]);
  if (s.left) w.Fill(L' ', pad);
}

// Integers are converted to double first; strings and pointers print nothing.
void FormatFloat(Writer& w, const Spec& s, const FormatArg& a) {
  double d = 0;
  switch (a.kind) {
    case FormatArg::Kind::Double:
      d = a.d;
      break;
    case FormatArg::Kind::Signed:
      d = static_cast<double>(a.i);
      break;
    case FormatArg::Kind::Unsigned:
      d = static_cast<double>(a.u);
      break;
    default:
      return;
  }
  // Build the equivalent narrow conversion; the C library does the digits.
  char spec[32];
  // At most 11 characters are built: the percent sign, five flags, "*.*", the conversion letter
  // and the NUL. Width and precision travel as arguments, so their size does not matter here.
  size_t n = 0;
  spec[n++] = '%';
  if (s.left) spec[n++] = '-';
  if (s.plus) spec[n++] = '+';
  if (s.space) spec[n++] = ' ';
  if (s.zero) spec[n++] = '0';
  if (s.alt) spec[n++] = '#';
  spec[n++] = '*';
  spec[n++] = '.';
  spec[n++] = '*';
  spec[n++] = static_cast<char>(s.conv);
  spec[n] = '\0';
  const int width = s.width > 0 ? s.width : 0;
  // The ".*" in the built format always needs a number, so a missing precision is passed as 6.
  const int precision = s.precision >= 0 ? s.precision : 6;
  char small[128];
  int len = std::snprintf(small, sizeof small, spec, width, precision, d);
  if (len < 0) return;
  std::string big;
  const char* text = small;
  // snprintf returns the length without the NUL, so a length equal to the array size is already
  // cut. "%f" of 1e300 needs 308 characters and takes this second pass.
  if (static_cast<size_t>(len) >= sizeof small) {
    big.resize(static_cast<size_t>(len) + 1);
    std::snprintf(big.data(), big.size(), spec, width, precision, d);
    text = big.data();
  }
  for (int i = 0; i < len; ++i) w.Put(static_cast<wchar_t>(static_cast<unsigned char>(text[i])));
}

void FormatText(Writer& w, const Spec& s, const FormatArg& a) {
  // For text, precision is a maximum: "%.3s" of a null string prints "(nu".
  const size_t maxChars = s.precision >= 0 ? static_cast<size_t>(s.precision) : std::wstring_view::npos;
  switch (a.kind) {
    case FormatArg::Kind::Wide: {
      if (!a.ws) {
        std::wstring_view null(L"(null)");
        Pad(w, s, null.size() < maxChars ? null.size() : maxChars, null.data());
        return;
      }
      // A length known from a string or view is used as it is, so embedded NULs are printed too.
      size_t len = a.len;
      if (len == std::wstring_view::npos) {
        // never read past the precision: the string need not be terminated
        len = maxChars == std::wstring_view::npos ? wcslen(a.ws) : wcsnlen(a.ws, maxChars);
      }
      Pad(w, s, len < maxChars ? len : maxChars, a.ws);
      return;
    }
    case FormatArg::Kind::Narrow: {
      if (!a.ns) {
        std::wstring_view null(L"(null)");
        Pad(w, s, null.size() < maxChars ? null.size() : maxChars, null.data());
        return;
      }
      const size_t len = a.len != std::wstring_view::npos ? a.len : strlen(a.ns);
      // Decoding comes before the cut, so precision counts wide characters rather than UTF-8 bytes
      // and cannot split a byte sequence.
      const std::wstring wide = Utf8ToWide(std::string_view(a.ns, len));
      Pad(w, s, wide.size() < maxChars ? wide.size() : maxChars, wide.data());
      return;
    }
    case FormatArg::Kind::Pointer:
      if (!a.p) {
        std::wstring_view null(L"(null)");
        Pad(w, s, null.size() < maxChars ? null.size() : maxChars, null.data());
      }
      return;  // a non-null pointer of unknown type is not read as text
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Double: {
      // a number where text was expected: print its value
      Spec num;
      // Only alignment and width carry over. Precision was a text limit, so "%.2s" of 12345 still
      // prints all five digits.
      num.left = s.left;
      num.width = s.width;
      std::wstring text;
      Writer inner(&text);
      if (a.kind == FormatArg::Kind::Double) {
        num.conv = L'g';
        FormatFloat(inner, num, a);
      } else {
        num.conv = a.kind == FormatArg::Kind::Signed ? L'd' : L'u';
        // Without the 64-bit size, FormatInteger would cut a large value to its low 32 bits.
        num.size = Size::Int64;
        FormatInteger(inner, num, a);
      }
      w.Put(text.data(), text.size());
      return;
    }
  }
}

void FormatChar(Writer& w, const Spec& s, const FormatArg& a) {
  wchar_t c = 0;
  switch (a.kind) {
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned: {
      const uint64_t bits = a.kind == FormatArg::Kind::Signed ? static_cast<uint64_t>(a.i) : a.u;
      // The narrow form keeps only the low 8 bits, so 0x141 becomes 'A' (0x41).
      c = s.narrowText ? static_cast<wchar_t>(static_cast<unsigned char>(bits))
                       : static_cast<wchar_t>(static_cast<uint32_t>(bits));
      break;
    }
    default:
      return;
  }
  if (c == 0) {
    // the home platform writes the NUL into the output
    const wchar_t nul = 0;
    // The length is given explicitly, so the NUL counts as one character in the width and in the
    // total, and text after it is still written.
    Pad(w, s, 1, &nul);
    return;
  }
  Pad(w, s, 1, &c);
}

// Prints a fixed 16 digits, without "0x" and ignoring precision: 0x1234ABCD gives
// 000000001234ABCD. Filling from the last slot back puts the digits in reading order.
void FormatPointer(Writer& w, const Spec& s, const FormatArg& a) {
  uint64_t v = 0;
  switch (a.kind) {
    case FormatArg::Kind::Pointer:
      v = reinterpret_cast<uintptr_t>(a.p);
      break;
    case FormatArg::Kind::Signed:
      v = static_cast<uint64_t>(a.i);
      break;
    case FormatArg::Kind::Unsigned:
      v = a.u;
      break;
    default:
      return;
  }
  wchar_t digits[16];
  for (int i = 15; i >= 0; --i) {
    digits[i] = L"0123456789ABCDEF"[v & 0xF];
    v >>= 4;
  }
  Pad(w, s, 16, digits);
}

// Caps only the upper end; callers must remove negative values first.
int ClampWidth(int64_t v) { return v > kMaxFormatWidth ? kMaxFormatWidth : static_cast<int>(v); }

// Consumes arguments strictly left to right: a '*' width, then a '*' precision, then the value.
// With a C argument list, any change to that order or to a requested type would misread everything
// after it.
template <class Source>
void Run(Writer& w, const wchar_t* format, Source& src) {
  if (!format) return;
  const wchar_t* p = format;
  while (*p) {
    if (*p != L'%') {
      const wchar_t* run = p;
      while (*p && *p != L'%') ++p;
      w.Put(run, static_cast<size_t>(p - run));
      continue;
    }
    // Remembers the percent sign so that an unknown or unfinished conversion can be copied out
    // whole.
    const wchar_t* start = p++;
    if (*p == L'%') {
      w.Put(L'%');
      ++p;
      continue;
    }
    Spec s;
    // Flags may come in any order and repeat. A '0' met here is a flag, so "%05d" means zero
    // padding with width 5.
    for (;; ++p) {
      if (*p == L'-') s.left = true;
      else if (*p == L'+') s.plus = true;
      else if (*p == L' ') s.space = true;
      else if (*p == L'0') s.zero = true;
      else if (*p == L'#') s.alt = true;
      else break;
    }
    if (*p == L'*') {
      ++p;
      FormatArg a;
      if (src.Next(Want::Int, a)) {
        int64_t v = 0;
        uint64_t bits = 0;
        if (AsInteger(a, v, bits)) {
          // The value is cut to int range but negated in 64 bits, so INT32_MIN becomes 2147483648
          // and is then clamped instead of overflowing.
          v = static_cast<int32_t>(bits);
          if (v < 0) {
            s.left = true;
            v = -v;
          }
          s.width = ClampWidth(v);
        }
      }
    } else {
      int64_t v = 0;
      while (*p >= L'0' && *p <= L'9') {
        // Stops accumulating once past the cap, so v never exceeds 655359, while the remaining
        // digits are still skipped.
        if (v <= kMaxFormatWidth) v = v * 10 + (*p - L'0');
        ++p;
      }
      s.width = ClampWidth(v);
    }
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        ++p;
        FormatArg a;
        // Stays 0 if the argument is missing or is not a number. A bare "." with no digits also
        // ends up as 0.
        s.precision = 0;
        if (src.Next(Want::Int, a)) {
          int64_t v = 0;
          uint64_t bits = 0;
          if (AsInteger(a, v, bits)) {
            v = static_cast<int32_t>(bits);
            s.precision = v < 0 ? -1 : ClampWidth(v);  // a negative precision is none
          }
        }
      } else {
        int64_t v = 0;
        while (*p >= L'0' && *p <= L'9') {
          if (v <= kMaxFormatWidth) v = v * 10 + (*p - L'0');
          ++p;
        }
        s.precision = ClampWidth(v);
      }
    }
    // size prefixes, the home platform's and the C ones
    if (*p == L'I') {
      // p[2] is read only after p[1] has matched, so a format ending right after the 'I' is not
      // read past its NUL.
      if (p[1] == L'6' && p[2] == L'4') {
        s.size = Size::Int64;
        p += 3;
      } else if (p[1] == L'3' && p[2] == L'2') {
        s.size = Size::Long32;
        p += 3;
      } else {
        s.size = Size::Ptr;
        ++p;
      }
    } else if (*p == L'l') {
      if (p[1] == L'l') {
        s.size = Size::Int64;
        p += 2;
      } else {
        // The conversion letter is not known yet, so both meanings are recorded: the size matters
        // to integers, the wide mark to %S and %C. 'h' does the same below.
        s.size = Size::Long32;
        s.wideText = true;
        ++p;
      }
    } else if (*p == L'h') {
      if (p[1] == L'h') {
        s.size = Size::Char;
        p += 2;
      } else {
        s.size = Size::Short;
        s.narrowText = true;
        ++p;
      }
    } else if (*p == L'w') {
      s.wideText = true;
      ++p;
    } else if (*p == L'z' || *p == L't') {
      s.size = Size::Ptr;
      ++p;
    } else if (*p == L'j' || *p == L'q') {
      s.size = Size::Int64;
      ++p;
    } else if (*p == L'L') {
      s.size = Size::LongDouble;
      ++p;
    }
    s.conv = *p;
    if (!s.conv) {
      // a format ending inside a conversion: copy what is there
      w.Put(start, static_cast<size_t>(p - start));
      break;
    }
    // Stepping past the letter first lets the default case copy the whole conversion, letter
    // included.
    ++p;
    FormatArg a;
    switch (s.conv) {
      case L'd':
      case L'i':
      case L'u':
      case L'x':
      case L'X':
      case L'o': {
        // Short and char sizes are requested as int because C promotes them when they are passed
        // through "..."; FormatInteger narrows them afterwards.
        const Want want = s.size == Size::Int64 ? Want::Int64 : s.size == Size::Ptr ? Want::IntPtr : Want::Int;
        if (src.Next(want, a)) FormatInteger(w, s, a);
        break;
      }
      case L'e':
      case L'E':
      case L'f':
      case L'F':
      case L'g':
      case L'G':
      case L'a':
      case L'A':
        if (src.Next(s.size == Size::LongDouble ? Want::LongDouble : Want::Double, a)) FormatFloat(w, s, a);
        break;
      case L's':
      case L'S': {
        // %s is wide unless 'h' is given, and %S is narrow unless 'l' or 'w' is given.
        const bool narrow = s.conv == L'S' ? !s.wideText : s.narrowText;
        if (src.Next(narrow ? Want::Narrow : Want::Wide, a)) FormatText(w, s, a);
        break;
      }
      case L'c':
      case L'C': {
        // FormatChar looks only at this flag, so the default for %C has to be settled here.
        s.narrowText = s.conv == L'C' ? !s.wideText : s.narrowText;
        if (src.Next(Want::Int, a)) FormatChar(w, s, a);
        break;
      }
      case L'p':
        if (src.Next(Want::Pointer, a)) FormatPointer(w, s, a);
        break;
      case L'n':
        // The argument is still taken, so that the conversions after it get the right ones.
        src.Next(Want::Pointer, a);  // never written through
        break;
      default:
        // No value is fetched for an unknown letter, so the next conversion receives the argument
        // this one might have meant.
        w.Put(start, static_cast<size_t>(p - start));
        break;
    }
  }
}

size_t Terminate(wchar_t* buf, size_t capacity, size_t total) {
  if (capacity == 0) return total;
  // With capacity 4, a total of 2 puts the NUL at index 2, and a total of 9 puts it at index 3.
  // The total is returned uncut, so a result of at least capacity tells the caller the text was
  // cut.
  buf[total < capacity ? total : capacity - 1] = L'\0';
  return total;
}

}  // namespace

void FormatWideTo(std::wstring& out, const wchar_t* format, const FormatArg* args, size_t count) {
  Writer w(&out);
  TaggedSource src(args, count);
  Run(w, format, src);
}

size_t FormatWideBounded(wchar_t* buf, size_t capacity, const wchar_t* format, const FormatArg* args,
                         size_t count) {
  // A null buffer turns the call into a pure length count, with nothing written.
  if (!buf) capacity = 0;
  // One slot is held back from the Writer for the NUL that Terminate adds.
  Writer w(buf, capacity > 0 ? capacity - 1 : 0);
  TaggedSource src(args, count);
  Run(w, format, src);
  return Terminate(buf, capacity, w.Total());
}

std::wstring VFormatW(const wchar_t* format, va_list args) {
  std::wstring out;
  VFormatWTo(out, format, args);
  return out;
}

void VFormatWTo(std::wstring& out, const wchar_t* format, va_list args) {
  Writer w(&out);
  // The source copies the list, so the caller still owns args and must call va_end on it.
  VaSource src(args);
  Run(w, format, src);
}

size_t VFormatWBounded(wchar_t* buf, size_t capacity, const wchar_t* format, va_list args) {
  if (!buf) capacity = 0;
  Writer w(buf, capacity > 0 ? capacity - 1 : 0);
  // The wanted types come from the format alone, so a format that does not match the passed
  // arguments is undefined behaviour, unlike in the tagged form.
  VaSource src(args);
  Run(w, format, src);
  return Terminate(buf, capacity, w.Total());
}

}  // namespace qz
