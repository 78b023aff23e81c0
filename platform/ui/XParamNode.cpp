#include "ui/XParamNode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <limits>
#include <new>

#include "win/BStr.h"

namespace {

// Children of a node get a name index once there are this many, so lookups
// by name stay cheap in large flat bags and long lists.
constexpr size_t kIndexThreshold = 16;

bool IsSpace(WCHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCaseAscii(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    WCHAR x = a[i], y = b[i];
    if (x >= L'A' && x <= L'Z') x = static_cast<WCHAR>(x - L'A' + L'a');
    if (y >= L'A' && y <= L'Z') y = static_cast<WCHAR>(y - L'A' + L'a');
    if (x != y) return false;
  }
  return true;
}

// Parses an integer by the node's text rules. `negative` and `magnitude`
// describe the value; false when the text is not an integer or does not fit
// 64 bits of magnitude.
bool ParseInteger(std::wstring_view text, bool* negative, uint64_t* magnitude) {
  std::wstring_view s = Trim(text);
  if (EqualsNoCaseAscii(s, L"true")) {
    *negative = false;
    *magnitude = 1;
    return true;
  }
  if (EqualsNoCaseAscii(s, L"false")) {
    *negative = false;
    *magnitude = 0;
    return true;
  }
  bool neg = false;
  if (!s.empty() && (s.front() == L'+' || s.front() == L'-')) {
    neg = s.front() == L'-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (s.size() >= 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  uint64_t value = 0;
  for (WCHAR c : s) {
    unsigned digit;
    if (c >= L'0' && c <= L'9')
      digit = static_cast<unsigned>(c - L'0');
    else if (base == 16 && c >= L'a' && c <= L'f')
      digit = static_cast<unsigned>(c - L'a') + 10;
    else if (base == 16 && c >= L'A' && c <= L'F')
      digit = static_cast<unsigned>(c - L'A') + 10;
    else
      return false;
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / base) return false;
    value = value * base + digit;
  }
  *negative = neg;
  *magnitude = value;
  return true;
}

std::wstring Widen(const char* begin, const char* end) { return std::wstring(begin, end); }

std::wstring SignedText(int64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return Widen(buf, r.ptr);
}

std::wstring UnsignedText(uint64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return Widen(buf, r.ptr);
}

// Shortest text that reads back as exactly the same double.
std::wstring RealText(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return Widen(buf, r.ptr);
}

bool ParseReal(std::wstring_view text, double* out) {
  std::wstring_view s = Trim(text);
  if (s.empty() || s.size() > 64) return false;
  char buf[65];
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] > 0x7F) return false;
    buf[i] = static_cast<char>(s[i]);
  }
  const char* begin = buf;
  if (*begin == '+') ++begin;
  auto r = std::from_chars(begin, buf + s.size(), *out);
  return r.ec == std::errc() && r.ptr == buf + s.size();
}

}  // namespace

// ---- XParamTextHolder ----------------------------------------------------------

XParamTextHolder* XParamTextHolder::Create(std::wstring text) {
  return new (std::nothrow) XParamTextHolder(std::move(text));
}

ULONG XParamTextHolder::AddRef() noexcept { return ++m_refs; }

ULONG XParamTextHolder::Release() noexcept {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// ---- XParamNode: life ------------------------------------------------------------

XParamNode* XParamNode::New() { return new (std::nothrow) XParamNode(); }

XParamNode::~XParamNode() {
  if (m_text) m_text->Release();
  if (m_object) m_object->Release();
}

ULONG XParamNode::AddRef() noexcept { return ++m_refs; }

ULONG XParamNode::Release() noexcept {
  const ULONG left = --m_refs;
  if (left == 0) Destroy(this);
  return left;
}

void XParamNode::Destroy(XParamNode* node) noexcept {
  // Children whose last reference was their parent's are freed from this
  // work list rather than by recursion, so a tree of any depth is safe.
  std::vector<XParamNode*> work{node};
  while (!work.empty()) {
    XParamNode* n = work.back();
    work.pop_back();
    for (XParamNode* child : n->m_children) {
      child->m_parent = nullptr;
      if (--child->m_refs == 0) work.push_back(child);
    }
    n->m_children.clear();
    delete n;
  }
}

void XParamNode::RemoveAllChildren() noexcept {
  std::vector<XParamNode*> children;
  children.swap(m_children);
  m_nameIndex.reset();
  for (XParamNode* child : children) {
    child->m_parent = nullptr;
    child->m_index = 0;
    child->Release();
  }
}

// ---- name and kind ------------------------------------------------------------------

HRESULT XParamNode::CreateNode(XParamNode** out) {
  if (!out) return E_POINTER;
  *out = New();
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT XParamNode::SetKind(LONG kind) {
  m_kind = kind;
  return S_OK;
}

HRESULT XParamNode::SetName(LPCWSTR name, int len) {
  if (len < -1) return E_INVALIDARG;
  std::wstring newName;
  if (name) newName.assign(name, len == -1 ? std::wcslen(name) : static_cast<size_t>(len));
  if (newName == m_name) return S_OK;
  std::wstring oldName = std::move(m_name);
  m_name = std::move(newName);
  if (m_parent && m_parent->m_nameIndex) {
    m_parent->UnindexChild(m_index, oldName);
    m_parent->IndexChild(m_index);
  }
  return S_OK;
}

LPCWSTR XParamNode::GetName(int* len) const noexcept {
  if (len) *len = static_cast<int>(m_name.size());
  return m_name.c_str();
}

// ---- values ---------------------------------------------------------------------------

XParamNode* XParamNode::ValueSource() noexcept {
  if (m_vt == VT_EMPTY && !m_children.empty() && m_children.front()->m_name.empty())
    return m_children.front();
  return this;
}

const XParamNode* XParamNode::ValueSource() const noexcept {
  return const_cast<XParamNode*>(this)->ValueSource();
}

void XParamNode::ClearValue() noexcept {
  if (m_text) m_text->Release();
  m_text = nullptr;
  if (m_object) m_object->Release();
  m_object = nullptr;
  m_vt = VT_EMPTY;
}

void XParamNode::SetTypedText(VARTYPE vt, std::wstring text) {
  XParamTextHolder* holder = nullptr;
  if (!text.empty()) {
    holder = XParamTextHolder::Create(std::move(text));
    if (!holder) throw std::bad_alloc();
  }
  ClearValue();
  m_text = holder;
  m_vt = vt;
}

HRESULT XParamNode::GetText(LPCWSTR* text, int* len, XParamTextHolder** holder) {
  if (holder) *holder = nullptr;
  if (!text) return E_POINTER;
  const XParamNode* src = ValueSource();
  if (src->m_text) {
    *text = src->m_text->Text().c_str();
    if (len) *len = static_cast<int>(src->m_text->Text().size());
    if (holder) {
      src->m_text->AddRef();
      *holder = src->m_text;
    }
    return S_OK;
  }
  *text = L"";
  if (len) *len = 0;
  return src->m_vt == VT_BSTR ? S_OK : S_FALSE;  // an empty string is still a value
}

HRESULT XParamNode::GetObjectPtr(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = ValueSource()->m_object;
  if (!*out) return S_FALSE;
  (*out)->AddRef();
  return S_OK;
}

bool XParamNode::ReadInteger(bool is64, uint64_t* bits) {
  const XParamNode* src = ValueSource();
  if (!src->m_text || src->m_vt == VT_UNKNOWN || src->m_vt == VT_DISPATCH) return false;
  bool negative = false;
  uint64_t magnitude = 0;
  if (!ParseInteger(src->m_text->Text(), &negative, &magnitude)) return false;
  if (is64) {
    if (negative && magnitude > (uint64_t{1} << 63)) return false;
  } else {
    if (negative ? magnitude > (uint64_t{1} << 31) : magnitude > 0xFFFFFFFFull) return false;
  }
  *bits = negative ? uint64_t{0} - magnitude : magnitude;
  return true;
}

bool XParamNode::ReadLong(LONG* out) {
  uint64_t bits;
  if (!out || !ReadInteger(false, &bits)) return false;
  *out = static_cast<LONG>(static_cast<uint32_t>(bits));
  return true;
}

bool XParamNode::ReadInt64(LONGLONG* out) {
  uint64_t bits;
  if (!out || !ReadInteger(true, &bits)) return false;
  *out = static_cast<LONGLONG>(bits);
  return true;
}

bool XParamNode::ReadDword(DWORD* out) {
  uint64_t bits;
  if (!out || !ReadInteger(false, &bits)) return false;
  *out = static_cast<DWORD>(bits);
  return true;
}

bool XParamNode::ReadBool(bool* out) {
  uint64_t bits;
  if (!out || !ReadInteger(true, &bits)) return false;
  *out = bits != 0;
  return true;
}

HRESULT XParamNode::SetText(LPCWSTR text, int len) {
  if (len < -1) return E_INVALIDARG;
  if (!text) {
    ClearValue();
    return S_OK;
  }
  try {
    SetTypedText(VT_BSTR, std::wstring(text, len == -1 ? std::wcslen(text) : static_cast<size_t>(len)));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT XParamNode::SetObjectPtr(IUnknown* object) {
  if (object) object->AddRef();
  ClearValue();
  if (object) {
    m_object = object;
    m_vt = VT_UNKNOWN;
  }
  return S_OK;
}

HRESULT XParamNode::SetBool(bool value) {
  try {
    SetTypedText(VT_BOOL, value ? L"1" : L"0");
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT XParamNode::SetLong(LONG value) {
  try {
    SetTypedText(VT_I4, SignedText(value));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT XParamNode::SetInt64(LONGLONG value) {
  try {
    SetTypedText(VT_I8, SignedText(value));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT XParamNode::GetVariant(VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  const XParamNode* src = ValueSource();
  const VARTYPE vt = src->m_vt;
  if (vt == VT_EMPTY) return S_OK;
  if (vt == VT_NULL) {
    out->vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    out->vt = vt;
    out->punkVal = src->m_object;
    if (src->m_object) src->m_object->AddRef();
    return S_OK;
  }
  std::wstring_view text = src->m_text ? std::wstring_view(src->m_text->Text()) : std::wstring_view();
  if (vt == VT_BSTR) {
    BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!b) return E_OUTOFMEMORY;
    out->vt = VT_BSTR;
    out->bstrVal = b;
    return S_OK;
  }
  if (vt == VT_R4 || vt == VT_R8) {
    double d = 0;
    if (!ParseReal(text, &d)) return E_UNEXPECTED;
    out->vt = vt;
    if (vt == VT_R4)
      out->fltVal = static_cast<float>(d);
    else
      out->dblVal = d;
    return S_OK;
  }
  bool negative = false;
  uint64_t magnitude = 0;
  if (!ParseInteger(text, &negative, &magnitude)) return E_UNEXPECTED;
  const uint64_t bits = negative ? uint64_t{0} - magnitude : magnitude;
  out->vt = vt;
  switch (vt) {
    case VT_I1: out->cVal = static_cast<CHAR>(bits); break;
    case VT_UI1: out->bVal = static_cast<BYTE>(bits); break;
    case VT_I2: out->iVal = static_cast<SHORT>(bits); break;
    case VT_UI2: out->uiVal = static_cast<USHORT>(bits); break;
    case VT_I4: out->lVal = static_cast<LONG>(bits); break;
    case VT_UI4: out->ulVal = static_cast<ULONG>(bits); break;
    case VT_INT: out->intVal = static_cast<INT>(bits); break;
    case VT_UINT: out->uintVal = static_cast<UINT>(bits); break;
    case VT_ERROR: out->scode = static_cast<SCODE>(bits); break;
    case VT_BOOL: out->boolVal = bits ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_I8: out->llVal = static_cast<LONGLONG>(bits); break;
    case VT_UI8: out->ullVal = bits; break;
    default:
      out->vt = VT_EMPTY;
      return E_UNEXPECTED;
  }
  return S_OK;
}

HRESULT XParamNode::SetVariant(const VARIANT& value) {
  if (value.vt & VT_BYREF) {
    // Store what the reference points at, never the address.
    VARIANT direct;
    VariantInit(&direct);
    HRESULT hr = VariantChangeType(&direct, &value, 0, static_cast<VARTYPE>(value.vt & ~VT_BYREF));
    if (FAILED(hr)) return hr;
    hr = (direct.vt & VT_BYREF) ? DISP_E_BADVARTYPE : SetVariant(direct);
    VariantClear(&direct);
    return hr;
  }
  try {
    switch (value.vt) {
      case VT_EMPTY: ClearValue(); return S_OK;
      case VT_NULL: ClearValue(); m_vt = VT_NULL; return S_OK;
      case VT_UNKNOWN:
      case VT_DISPATCH: {
        IUnknown* p = value.vt == VT_UNKNOWN ? value.punkVal : value.pdispVal;
        if (p) p->AddRef();
        ClearValue();
        m_object = p;
        m_vt = value.vt;
        return S_OK;
      }
      case VT_BSTR:
        SetTypedText(VT_BSTR, std::wstring(value.bstrVal ? value.bstrVal : L"", SysStringLen(value.bstrVal)));
        return S_OK;
      case VT_R4: SetTypedText(VT_R4, RealText(value.fltVal)); return S_OK;
      case VT_R8: SetTypedText(VT_R8, RealText(value.dblVal)); return S_OK;
      case VT_I1: SetTypedText(VT_I1, SignedText(value.cVal)); return S_OK;
      case VT_UI1: SetTypedText(VT_UI1, UnsignedText(value.bVal)); return S_OK;
      case VT_I2: SetTypedText(VT_I2, SignedText(value.iVal)); return S_OK;
      case VT_UI2: SetTypedText(VT_UI2, UnsignedText(value.uiVal)); return S_OK;
      case VT_I4: SetTypedText(VT_I4, SignedText(value.lVal)); return S_OK;
      case VT_UI4: SetTypedText(VT_UI4, UnsignedText(value.ulVal)); return S_OK;
      case VT_INT: SetTypedText(VT_INT, SignedText(value.intVal)); return S_OK;
      case VT_UINT: SetTypedText(VT_UINT, UnsignedText(value.uintVal)); return S_OK;
      case VT_ERROR: SetTypedText(VT_ERROR, SignedText(value.scode)); return S_OK;
      case VT_BOOL: SetTypedText(VT_BOOL, value.boolVal ? L"1" : L"0"); return S_OK;
      case VT_I8: SetTypedText(VT_I8, SignedText(value.llVal)); return S_OK;
      case VT_UI8: SetTypedText(VT_UI8, UnsignedText(value.ullVal)); return S_OK;
      default: return DISP_E_BADVARTYPE;
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// ---- tree -------------------------------------------------------------------------------

HRESULT XParamNode::AppendChild(XParamNode* child) {
  if (!child) return E_POINTER;
  if (child->m_parent || child == this) return E_INVALIDARG;
  // Only a node with children can be an ancestor of this one.
  if (!child->m_children.empty())
    for (XParamNode* n = m_parent; n; n = n->m_parent)
      if (n == child) return E_INVALIDARG;
  if (m_children.size() >= std::numeric_limits<uint32_t>::max()) return E_OUTOFMEMORY;
  try {
    m_children.push_back(child);
    child->m_index = static_cast<uint32_t>(m_children.size() - 1);
    if (m_nameIndex) {
      IndexChild(child->m_index);
    } else if (m_children.size() >= kIndexThreshold) {
      m_nameIndex = std::make_unique<NameIndex>();
      for (uint32_t i = 0; i < m_children.size(); ++i) IndexChild(i);
    }
  } catch (const std::bad_alloc&) {
    if (!m_children.empty() && m_children.back() == child) m_children.pop_back();
    m_nameIndex.reset();  // rebuilt on a later append
    return E_OUTOFMEMORY;
  }
  child->m_parent = this;
  child->AddRef();
  return S_OK;
}

void XParamNode::IndexChild(uint32_t index) {
  std::vector<uint32_t>& list = (*m_nameIndex)[m_children[index]->m_name];
  list.insert(std::lower_bound(list.begin(), list.end(), index), index);
}

void XParamNode::UnindexChild(uint32_t index, const std::wstring& name) {
  auto it = m_nameIndex->find(name);
  if (it == m_nameIndex->end()) return;
  auto pos = std::lower_bound(it->second.begin(), it->second.end(), index);
  if (pos != it->second.end() && *pos == index) it->second.erase(pos);
  if (it->second.empty()) m_nameIndex->erase(it);
}

const std::vector<uint32_t>* XParamNode::IndexedSameName(std::wstring_view name) const {
  auto it = m_nameIndex->find(name);
  return it == m_nameIndex->end() ? nullptr : &it->second;
}

namespace {
HRESULT Give(XParamNode* node, XParamNode** out) {
  *out = node;
  if (!node) return S_FALSE;
  node->AddRef();
  return S_OK;
}
}  // namespace

HRESULT XParamNode::GetChild(int index, XParamNode** out) {
  if (!out) return E_POINTER;
  if (index < 0 || static_cast<size_t>(index) >= m_children.size()) return Give(nullptr, out);
  return Give(m_children[static_cast<size_t>(index)], out);
}

HRESULT XParamNode::GetFirstChild(XParamNode** out) {
  if (!out) return E_POINTER;
  return Give(m_children.empty() ? nullptr : m_children.front(), out);
}

HRESULT XParamNode::GetNextSibling(XParamNode** out) {
  if (!out) return E_POINTER;
  if (!m_parent || m_index + size_t{1} >= m_parent->m_children.size()) return Give(nullptr, out);
  return Give(m_parent->m_children[m_index + 1], out);
}

HRESULT XParamNode::GetNextSiblingSameName(XParamNode** out) {
  if (!out) return E_POINTER;
  if (!m_parent) return Give(nullptr, out);
  const std::vector<XParamNode*>& siblings = m_parent->m_children;
  if (m_parent->m_nameIndex) {
    const std::vector<uint32_t>* same = m_parent->IndexedSameName(m_name);
    if (!same) return Give(nullptr, out);
    auto pos = std::upper_bound(same->begin(), same->end(), m_index);
    return Give(pos == same->end() ? nullptr : siblings[*pos], out);
  }
  for (size_t i = m_index + size_t{1}; i < siblings.size(); ++i)
    if (siblings[i]->m_name == m_name) return Give(siblings[i], out);
  return Give(nullptr, out);
}

HRESULT XParamNode::FindChild(LPCWSTR name, int occurrence, XParamNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const std::wstring_view key = name ? std::wstring_view(name) : std::wstring_view();
  const size_t wanted = occurrence < 0 ? 0 : static_cast<size_t>(occurrence);
  if (m_nameIndex) {
    const std::vector<uint32_t>* same = IndexedSameName(key);
    if (!same || wanted >= same->size()) return Give(nullptr, out);
    return Give(m_children[(*same)[wanted]], out);
  }
  size_t seen = 0;
  for (XParamNode* child : m_children)
    if (child->m_name == key && seen++ == wanted) return Give(child, out);
  return Give(nullptr, out);
}

HRESULT XParamNode::GetParent(XParamNode** out) {
  if (!out) return E_POINTER;
  return Give(m_parent, out);
}
