/*
 * Allocates, measures and frees length-prefixed wide strings on the C heap, then builds a shared
 * and a sole-owner wrapper over them. Strings made here come from AllocBytes, which writes the
 * prefix that SysStringLen and SysStringByteLen read back and SysFreeString steps over, so a
 * pointer from another allocator must not be passed to them. `_bstr_t` takes in new strings
 * through Adopt and lets go through Drop, while `CComBSTR` mostly swaps its pointer with Replace.
 * Operations that copy or join text build the result before freeing the old string, so a source
 * inside the old string stays readable and a failed allocation leaves the target as it was.
 */
#include "win/BStr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "win/ComError.h"
#include "win/Utf.h"

// ---- BSTR -------------------------------------------------------------------
// Block layout: [uint32 byte length][bytes][zero padding to a whole
// character][one NUL character]. The BSTR points just past the length.

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);
// The characters start right after the prefix, so its size must suit the alignment of both.
static_assert(kPrefix % alignof(uint32_t) == 0 && kPrefix % alignof(OLECHAR) == 0);

uint32_t& LengthOf(BSTR bstr) { return *reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(bstr) - kPrefix); }

// A zero-filled BSTR of exactly `bytes` bytes, or null.
BSTR AllocBytes(size_t bytes) {
  // The prefix has 32 bits; a larger count could only be stored cut short.
  if (bytes > std::numeric_limits<uint32_t>::max()) return nullptr;
  // Rounding up puts the closing NUL on a character boundary even after an odd byte count. With
  // 4-byte characters, 5 bytes pad to 8 and the block takes 4 + 8 + 4 = 16, while the prefix still
  // says 5.
  const size_t padded = (bytes + sizeof(OLECHAR) - 1) / sizeof(OLECHAR) * sizeof(OLECHAR);
  void* block = std::calloc(1, kPrefix + padded + sizeof(OLECHAR));
  if (block == nullptr) return nullptr;
  *static_cast<uint32_t*>(block) = static_cast<uint32_t>(bytes);
  return reinterpret_cast<BSTR>(static_cast<char*>(block) + kPrefix);
}

// A null str leaves the zero fill from AllocBytes in place. The limit is tested by division before
// len is multiplied, so the product cannot wrap.
BSTR AllocChars(const OLECHAR* str, size_t len) {
  if (len > std::numeric_limits<uint32_t>::max() / sizeof(OLECHAR)) return nullptr;
  BSTR out = AllocBytes(len * sizeof(OLECHAR));
  if (out != nullptr && str != nullptr && len != 0) std::memcpy(out, str, len * sizeof(OLECHAR));
  return out;
}

// Concatenation of two character runs into a new BSTR (null on failure).
BSTR Concat(const OLECHAR* a, size_t na, const OLECHAR* b, size_t nb) {
  if (na > std::numeric_limits<uint32_t>::max() / sizeof(OLECHAR) - nb) return nullptr;
  // Allocated without a source and filled in two steps; the closing NUL comes from the zero fill.
  // Two empty runs give an allocated empty string, so null here means failure.
  BSTR out = AllocChars(nullptr, na + nb);
  if (out == nullptr) return nullptr;
  if (na != 0) std::memcpy(out, a, na * sizeof(OLECHAR));
  if (nb != 0) std::memcpy(out + na, b, nb * sizeof(OLECHAR));
  return out;
}

bool SameChars(BSTR a, const OLECHAR* b, size_t nb) {
  // A null string has length 0 and an odd last byte is not counted, so null equals empty and a
  // stray byte makes no difference. wmemcmp compares past embedded NULs and is skipped when there
  // is nothing to read.
  const size_t na = SysStringLen(a);
  return na == nb && (na == 0 || std::wmemcmp(a, b, na) == 0);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (psz == nullptr) return nullptr;
  return AllocChars(psz, std::wcslen(psz));
}

BSTR SysAllocStringLen(const OLECHAR* str, UINT len) { return AllocChars(str, len); }

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) {
  BSTR out = AllocBytes(len);
  if (out != nullptr && psz != nullptr && len != 0) std::memcpy(out, psz, len);
  return out;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (pbstr == nullptr) return FALSE;
  // Allocate before freeing: psz may point into the old string.
  BSTR fresh = psz != nullptr ? AllocChars(psz, std::wcslen(psz)) : nullptr;
  // A null psz is not a failure: *pbstr becomes null and the call returns TRUE.
  if (psz != nullptr && fresh == nullptr) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (pbstr == nullptr) return FALSE;
  // With a null psz this still allocates, where SysReAllocString would store null.
  BSTR fresh = AllocChars(psz, len);
  if (fresh == nullptr) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

UINT SysStringLen(BSTR bstr) { return bstr == nullptr ? 0 : LengthOf(bstr) / sizeof(OLECHAR); }

UINT SysStringByteLen(BSTR bstr) { return bstr == nullptr ? 0 : LengthOf(bstr); }

void SysFreeString(BSTR bstr) {
  if (bstr != nullptr) std::free(reinterpret_cast<char*>(bstr) - kPrefix);
}

// ---- _bstr_t -------------------------------------------------------------------

struct _bstr_t::Data {
  // Starts at 1 for the `_bstr_t` that creates the block; the holder whose Drop takes it to 0
  // deletes the block.
  std::atomic<unsigned long> refs{1};
  BSTR wstr = nullptr;
  // Filled on the first request by `operator const char*` and freed with the block, so a pointer
  // handed out lasts until the last sharer lets go.
  std::atomic<char*> narrow{nullptr};

  explicit Data(BSTR s) : wstr(s) {}
  ~Data() {
    SysFreeString(wstr);
    delete[] narrow.load();
  }
};

namespace {

BSTR CopyOrThrow(const OLECHAR* s, size_t n) {
  BSTR out = AllocChars(s, n);
  if (out == nullptr) _com_issue_error(E_OUTOFMEMORY);
  return out;
}

BSTR FromUtf8(const char* s) {
  if (s == nullptr) return nullptr;
  const std::wstring wide = qz::Utf8ToWide(s);
  return CopyOrThrow(wide.data(), wide.size());
}

}  // namespace

// Owns s from the moment of the call: if the block cannot be allocated, s is freed before the
// throw and callers have nothing to clean up. Drop runs only after that point, so the failure
// leaves the current string held.
void _bstr_t::Adopt(BSTR s) {
  Data* fresh = nullptr;
  if (s != nullptr) {
    fresh = new (std::nothrow) Data(s);
    if (fresh == nullptr) {
      SysFreeString(s);
      _com_issue_error(E_OUTOFMEMORY);
    }
  }
  Drop();
  m_data = fresh;
}

void _bstr_t::Drop() noexcept {
  // fetch_sub returns the count before the decrement, so 1 marks the last holder. The
  // acquire-release order makes what other threads did with the block visible before the delete.
  if (m_data != nullptr && m_data->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete m_data;
  m_data = nullptr;
}

_bstr_t::_bstr_t(const _bstr_t& other) noexcept : m_data(other.m_data) {
  // Relaxed order is enough, since the source's own reference keeps the block alive during the
  // increment.
  if (m_data != nullptr) m_data->refs.fetch_add(1, std::memory_order_relaxed);
}

_bstr_t::_bstr_t(_bstr_t&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }

_bstr_t::_bstr_t(const char* s) { Adopt(FromUtf8(s)); }

_bstr_t::_bstr_t(const wchar_t* s) {
  if (s != nullptr) Adopt(CopyOrThrow(s, std::wcslen(s)));
}

_bstr_t::_bstr_t(BSTR bstr, bool fCopy) {
  if (bstr == nullptr) return;
  if (fCopy) {
    // Copied by bytes: a character count would lose the tail of an odd-length block, and a search
    // for NUL would stop early.
    BSTR copy = SysAllocStringByteLen(reinterpret_cast<const char*>(bstr), SysStringByteLen(bstr));
    if (copy == nullptr) _com_issue_error(E_OUTOFMEMORY);
    Adopt(copy);
  } else {
    Adopt(bstr);
  }
}

_bstr_t::~_bstr_t() { Drop(); }

_bstr_t& _bstr_t::operator=(const _bstr_t& other) noexcept {
  // Objects already sharing a block, self-assignment included, need no change of count.
  if (m_data != other.m_data) {
    if (other.m_data != nullptr) other.m_data->refs.fetch_add(1, std::memory_order_relaxed);
    Drop();
    m_data = other.m_data;
  }
  return *this;
}

_bstr_t& _bstr_t::operator=(_bstr_t&& other) noexcept {
  if (this != &other) {
    Drop();
    m_data = other.m_data;
    other.m_data = nullptr;
  }
  return *this;
}

_bstr_t& _bstr_t::operator=(const char* s) {
  // The conversion finishes before Adopt drops the block, so s may be this string's own cached
  // narrow text.
  Adopt(FromUtf8(s));
  return *this;
}

_bstr_t& _bstr_t::operator=(const wchar_t* s) {
  // Copy first: s may point into the current string.
  Adopt(s != nullptr ? CopyOrThrow(s, std::wcslen(s)) : nullptr);
  return *this;
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& s) {
  // Both sides are read before Adopt, so s may be this very object. An odd last byte on either
  // side is not carried over.
  const BSTR a = m_data ? m_data->wstr : nullptr;
  const BSTR b = s.m_data ? s.m_data->wstr : nullptr;
  BSTR joined = Concat(a, SysStringLen(a), b, SysStringLen(b));
  if (joined == nullptr) _com_issue_error(E_OUTOFMEMORY);
  Adopt(joined);
  return *this;
}

_bstr_t _bstr_t::operator+(const _bstr_t& s) const {
  // The copy only shares this string; += then gives it a block of its own, leaving *this
  // untouched.
  _bstr_t out(*this);
  out += s;
  return out;
}

_bstr_t operator+(const char* a, const _bstr_t& b) { return _bstr_t(a) += b; }

_bstr_t operator+(const wchar_t* a, const _bstr_t& b) { return _bstr_t(a) += b; }

_bstr_t::operator const wchar_t*() const noexcept { return m_data ? m_data->wstr : nullptr; }

_bstr_t::operator wchar_t*() const noexcept { return m_data ? m_data->wstr : nullptr; }

_bstr_t::operator const char*() const {
  if (m_data == nullptr) return nullptr;
  char* cached = m_data->narrow.load(std::memory_order_acquire);
  if (cached != nullptr) return cached;
  const std::string utf8 = qz::WideToUtf8(std::wstring_view(m_data->wstr, SysStringLen(m_data->wstr)));
  char* made = new char[utf8.size() + 1];
  std::memcpy(made, utf8.c_str(), utf8.size() + 1);
  // Another thread may have made it meanwhile; keep the first one.
  if (!m_data->narrow.compare_exchange_strong(cached, made, std::memory_order_acq_rel)) {
    // The failed exchange has loaded the winner's pointer into cached, so each thread returns the
    // one buffer that the block will free.
    delete[] made;
    return cached;
  }
  return made;
}

_bstr_t::operator char*() const { return const_cast<char*>(static_cast<const char*>(*this)); }

// A block can hold a null BSTR, as after GetAddress until the out parameter is filled, so both
// levels are tested.
bool _bstr_t::operator!() const noexcept { return m_data == nullptr || m_data->wstr == nullptr; }

bool _bstr_t::operator==(const _bstr_t& s) const noexcept {
  const BSTR b = s.m_data ? s.m_data->wstr : nullptr;
  return SameChars(m_data ? m_data->wstr : nullptr, b, SysStringLen(b));
}

bool _bstr_t::operator==(const wchar_t* s) const noexcept {
  return SameChars(m_data ? m_data->wstr : nullptr, s, s ? std::wcslen(s) : 0);
}

std::strong_ordering _bstr_t::operator<=>(const _bstr_t& s) const noexcept {
  const BSTR a = m_data ? m_data->wstr : nullptr;
  const BSTR b = s.m_data ? s.m_data->wstr : nullptr;
  // Null is compared as a zero-length view, in step with operator==.
  const int c = qz::CompareUtf16(std::wstring_view(a ? a : L"", SysStringLen(a)),
                                 std::wstring_view(b ? b : L"", SysStringLen(b)));
  return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

unsigned int _bstr_t::length() const noexcept { return m_data ? SysStringLen(m_data->wstr) : 0; }

BSTR _bstr_t::copy(bool fCopy) const {
  const BSTR s = m_data ? m_data->wstr : nullptr;
  // With fCopy false the result still belongs to this object, and the caller must not free it.
  if (!fCopy || s == nullptr) return s;
  BSTR out = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
  if (out == nullptr) _com_issue_error(E_OUTOFMEMORY);
  return out;
}

void _bstr_t::Attach(BSTR s) { Adopt(s); }

BSTR _bstr_t::Detach() {
  if (m_data == nullptr) return nullptr;
  BSTR out;
  // A count of 1 means nobody else shares the block, so its BSTR can be moved out; clearing wstr
  // keeps Drop from freeing it. In the other case a throw from copy leaves the string held.
  if (m_data->refs.load(std::memory_order_acquire) == 1) {
    out = m_data->wstr;
    m_data->wstr = nullptr;
  } else {
    out = copy(true);
  }
  Drop();
  return out;
}

BSTR& _bstr_t::GetBSTR() {
  // Wraps a null BSTR when nothing is held, so there is a slot to refer to. The reference points
  // into the shared block and is valid only as long as that block.
  if (m_data == nullptr) {
    m_data = new (std::nothrow) Data(nullptr);
    if (m_data == nullptr) _com_issue_error(E_OUTOFMEMORY);
  }
  return m_data->wstr;
}

BSTR* _bstr_t::GetAddress() {
  // Dropping first makes GetBSTR build a new block, so what is written through the address reaches
  // no former copy.
  Drop();
  return &GetBSTR();
}

void _bstr_t::Assign(BSTR s) {
  BSTR copy = nullptr;
  if (s != nullptr) {
    copy = SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
    if (copy == nullptr) _com_issue_error(E_OUTOFMEMORY);
  }
  Adopt(copy);
}

// ---- CComBSTR ---------------------------------------------------------------------

void CComBSTR::Replace(BSTR fresh) {
  // Frees and stores without any check, null included. Callers test for a failed allocation
  // beforehand and must be done reading the old string.
  SysFreeString(m_str);
  m_str = fresh;
}

CComBSTR::CComBSTR(int nSize) {
  if (nSize < 0) _com_issue_error(E_INVALIDARG);
  if (nSize > 0) {
    m_str = SysAllocStringLen(nullptr, static_cast<UINT>(nSize));
    if (m_str == nullptr) _com_issue_error(E_OUTOFMEMORY);
  }
}

CComBSTR::CComBSTR(int nSize, LPCOLESTR sz) {
  if (nSize < 0) _com_issue_error(E_INVALIDARG);
  // Size 0 gives null for a null sz but an allocated empty string otherwise. For larger sizes a
  // non-null sz must have nSize readable characters, as no NUL is looked for.
  if (nSize == 0 && sz == nullptr) return;
  m_str = SysAllocStringLen(sz, static_cast<UINT>(nSize));
  if (m_str == nullptr) _com_issue_error(E_OUTOFMEMORY);
}

CComBSTR::CComBSTR(LPCOLESTR psz) {
  if (psz == nullptr) return;
  m_str = SysAllocString(psz);
  if (m_str == nullptr) _com_issue_error(E_OUTOFMEMORY);
}

CComBSTR::CComBSTR(LPCSTR psz) { m_str = FromUtf8(psz); }

CComBSTR::CComBSTR(const CComBSTR& src) {
  m_str = src.Copy();
  // Copy returns null both for a null source and for a failed allocation; the source tells the two
  // apart.
  if (src.m_str != nullptr && m_str == nullptr) _com_issue_error(E_OUTOFMEMORY);
}

CComBSTR::CComBSTR(CComBSTR&& src) noexcept : m_str(src.m_str) { src.m_str = nullptr; }

CComBSTR::~CComBSTR() { SysFreeString(m_str); }

CComBSTR& CComBSTR::operator=(const CComBSTR& src) {
  // Comparing the pointers covers self-assignment and the case of two nulls.
  if (m_str != src.m_str) {
    BSTR fresh = src.Copy();
    if (src.m_str != nullptr && fresh == nullptr) _com_issue_error(E_OUTOFMEMORY);
    Replace(fresh);
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& src) noexcept {
  // std::addressof is needed because this class overloads `operator&` to return the address of
  // m_str.
  if (this != std::addressof(src)) {
    SysFreeString(m_str);
    m_str = src.m_str;
    src.m_str = nullptr;
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCOLESTR psz) {
  // A psz equal to m_str changes nothing; one pointing further inside it works because the copy is
  // made before Replace frees the old string.
  if (psz != m_str) {
    BSTR fresh = nullptr;
    if (psz != nullptr) {
      fresh = SysAllocString(psz);
      if (fresh == nullptr) _com_issue_error(E_OUTOFMEMORY);
    }
    Replace(fresh);
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCSTR psz) {
  Replace(FromUtf8(psz));
  return *this;
}

unsigned int CComBSTR::Length() const noexcept { return SysStringLen(m_str); }

unsigned int CComBSTR::ByteLength() const noexcept { return SysStringByteLen(m_str); }

void CComBSTR::Empty() noexcept {
  SysFreeString(m_str);
  m_str = nullptr;
}

void CComBSTR::Attach(BSTR src) noexcept {
  // Attaching the pointer already held must not free it.
  if (m_str != src) {
    SysFreeString(m_str);
    m_str = src;
  }
}

BSTR CComBSTR::Detach() noexcept {
  BSTR s = m_str;
  m_str = nullptr;
  return s;
}

BSTR CComBSTR::Copy() const {
  if (m_str == nullptr) return nullptr;
  return SysAllocStringByteLen(reinterpret_cast<const char*>(m_str), SysStringByteLen(m_str));
}

HRESULT CComBSTR::CopyTo(BSTR* pbstr) const {
  if (pbstr == nullptr) return E_POINTER;
  *pbstr = Copy();
  return (m_str != nullptr && *pbstr == nullptr) ? E_OUTOFMEMORY : S_OK;
}

HRESULT CComBSTR::Append(LPCOLESTR psz, int nLen) {
  if (nLen < 0) return E_INVALIDARG;
  // Tested before the null check, so a null psz with length 0 succeeds.
  if (nLen == 0) return S_OK;
  if (psz == nullptr) return E_INVALIDARG;
  BSTR joined = Concat(m_str, Length(), psz, static_cast<size_t>(nLen));
  if (joined == nullptr) return E_OUTOFMEMORY;
  Replace(joined);
  return S_OK;
}

HRESULT CComBSTR::Append(const CComBSTR& src) { return AppendBSTR(src.m_str); }

HRESULT CComBSTR::Append(LPCOLESTR psz) {
  if (psz == nullptr) return S_OK;
  return Append(psz, static_cast<int>(std::wcslen(psz)));
}

HRESULT CComBSTR::Append(LPCSTR psz) {
  if (psz == nullptr) return S_OK;
  const std::wstring wide = qz::Utf8ToWide(psz);
  return Append(wide.data(), static_cast<int>(wide.size()));
}

HRESULT CComBSTR::Append(wchar_t ch) { return Append(&ch, 1); }

HRESULT CComBSTR::AppendBSTR(BSTR p) {
  // Through the raw characters, so appending a string to itself works.
  const size_t n = SysStringLen(p);
  // Nothing to add leaves a null string null instead of allocating an empty one.
  if (n == 0) return S_OK;
  BSTR joined = Concat(m_str, Length(), p, n);
  if (joined == nullptr) return E_OUTOFMEMORY;
  Replace(joined);
  return S_OK;
}

CComBSTR& CComBSTR::operator+=(const CComBSTR& src) {
  if (FAILED(AppendBSTR(src.m_str))) _com_issue_error(E_OUTOFMEMORY);
  return *this;
}

CComBSTR& CComBSTR::operator+=(LPCOLESTR psz) {
  if (FAILED(Append(psz))) _com_issue_error(E_OUTOFMEMORY);
  return *this;
}

bool CComBSTR::operator==(const CComBSTR& s) const noexcept { return SameChars(m_str, s.m_str, s.Length()); }

bool CComBSTR::operator==(LPCOLESTR psz) const noexcept {
  return SameChars(m_str, psz, psz ? std::wcslen(psz) : 0);
}

bool CComBSTR::operator<(const CComBSTR& s) const noexcept {
  // Null sorts as empty, so neither is less than the other.
  return qz::CompareUtf16(std::wstring_view(m_str ? m_str : L"", Length()),
                          std::wstring_view(s.m_str ? s.m_str : L"", s.Length())) < 0;
}
