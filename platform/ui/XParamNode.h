// A node of a parameter bag's tree: a name, a kind, one value (text, a
// typed scalar kept as its exact text, or an object) and an ordered list of
// children. Nodes are reference counted through their own AddRef/Release,
// not through IUnknown; a parent holds one reference on each child.
//
// Value text rules, shared by every typed read:
// - surrounding ASCII whitespace is ignored;
// - an integer is an optional sign and decimal digits, or "0x"/"0X" and hex
//   digits; "true" and "false" (any case) read as 1 and 0; nothing else may
//   follow;
// - a 32-bit read accepts -2^31 .. 2^32-1 and keeps the low 32 bits, so the
//   signed and unsigned reads agree on the bit pattern ("0xFFFFFFFF" reads
//   as -1 signed, "-1" as 0xFFFFFFFF unsigned); a 64-bit read accepts
//   -2^63 .. 2^64-1 the same way; anything out of range fails;
// - a bool read accepts "true"/"false" or an integer (nonzero is true).
//
// A node that holds no value of its own and whose first child is unnamed
// answers its value reads from that child: a bag whose root holds one
// unnamed value child reads the same as a bag whose root holds the value.
//
// Not locked: a bag's tree is walked under the bag's lock (IXParam::Lock).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win/Unknown.h"
#include "win/Variant.h"

// Node kinds: elements (every node written by the library, kind 0) and
// attributes of an XML element, read in as children of kind 2.
constexpr LONG XPARAM_NODE_ELEMENT = 0;
constexpr LONG XPARAM_NODE_ATTRIBUTE = 2;

// Keeps a text handed out by XParamNode::GetText alive and unchanged until
// released, whatever happens to the node meanwhile.
class XParamTextHolder {
 public:
  XParamTextHolder(const XParamTextHolder&) = delete;
  XParamTextHolder& operator=(const XParamTextHolder&) = delete;

  // A new holder of `text`, with one reference.
  static XParamTextHolder* Create(std::wstring text);
  // Adds a reference.
  ULONG AddRef() noexcept;
  // Drops a reference, freeing the text at zero.
  ULONG Release() noexcept;
  // The held text.
  const std::wstring& Text() const noexcept { return m_text; }

 private:
  explicit XParamTextHolder(std::wstring text) : m_text(std::move(text)) {}
  ~XParamTextHolder() = default;

  std::atomic<ULONG> m_refs{1};
  const std::wstring m_text;
};

class XParamNode {
 public:
  XParamNode(const XParamNode&) = delete;
  XParamNode& operator=(const XParamNode&) = delete;

  // A new empty node outside any tree, with one reference (the framework's
  // own entry; the library asks an existing node with CreateNode).
  static XParamNode* New();

  // ---- node operations, in interface order ---------------------------------

  // A new unattached node with one reference in *out.
  HRESULT CreateNode(XParamNode** out);
  // Sets the node's kind (XPARAM_NODE_ELEMENT, XPARAM_NODE_ATTRIBUTE).
  HRESULT SetKind(LONG kind);
  // The node's kind.
  LONG GetKind() const noexcept { return m_kind; }
  // Sets the node's name: `len` characters, or up to the NUL when -1. A null
  // name is the empty name.
  HRESULT SetName(LPCWSTR name, int len);
  // The node's name (valid until the node is renamed or freed); its length
  // in *len when given.
  LPCWSTR GetName(int* len = nullptr) const noexcept;
  // The node's value as text: a pointer, its length, and in *holder (when
  // given) a reference that keeps the text valid until released. Without a
  // holder the pointer is valid until the node's value changes. A node
  // without a value gives "" and S_FALSE.
  HRESULT GetText(LPCWSTR* text, int* len, XParamTextHolder** holder);
  // Slot 19: the object stored with SetObject, with a reference added;
  // S_FALSE and null when the node holds no object.
  HRESULT GetObjectPtr(IUnknown** out);
  // Slot 27: the value as a signed 32-bit integer; false when the text is
  // not one (then *out is unchanged).
  bool ReadLong(LONG* out);
  // Slot 28: the value as a 64-bit integer.
  bool ReadInt64(LONGLONG* out);
  // Slot 30 (also the root-value read, slot 21): the value as an unsigned
  // 32-bit integer (colours, masks).
  bool ReadDword(DWORD* out);
  // Slot 34: the value as a bool.
  bool ReadBool(bool* out);
  // Slot 38: sets the value to `len` characters of text (-1: up to the NUL).
  // A null text clears the value.
  HRESULT SetText(LPCWSTR text, int len);
  // Slot 40: stores an object (a reference is held); null clears the value.
  HRESULT SetObjectPtr(IUnknown* object);
  // Slot 43: sets a bool value.
  HRESULT SetBool(bool value);
  // Slot 48: sets a signed 32-bit value.
  HRESULT SetLong(LONG value);
  // Slot 50: sets a 64-bit value.
  HRESULT SetInt64(LONGLONG value);
  // Appends `child`, which must be outside any tree and must not be this
  // node or one of its ancestors; the node takes a reference.
  HRESULT AppendChild(XParamNode* child);
  // The child at `index` (0-based); S_FALSE and null past the end.
  HRESULT GetChild(int index, XParamNode** out);
  // How many children the node has.
  int GetChildCount() const noexcept { return static_cast<int>(m_children.size()); }
  // The next sibling of any name; S_FALSE and null at the last child.
  HRESULT GetNextSibling(XParamNode** out);
  // The next sibling with this node's name; S_FALSE and null when none.
  HRESULT GetNextSiblingSameName(XParamNode** out);
  // The child named `name` (exact match): its `occurrence`-th (0-based) one,
  // the first for a negative occurrence; S_FALSE and null when none.
  HRESULT FindChild(LPCWSTR name, int occurrence, XParamNode** out);
  // The first child of any name; S_FALSE and null when there is none.
  HRESULT GetFirstChild(XParamNode** out);
  // The parent; S_FALSE and null for a node outside any tree.
  HRESULT GetParent(XParamNode** out);
  // Slot 81: adds a reference.
  ULONG AddRef() noexcept;
  // Slot 82: drops a reference; at zero the node and every child no longer
  // referenced elsewhere are freed (without recursion, so depth is no risk).
  ULONG Release() noexcept;

  // ---- the bag's typed access ----------------------------------------------

  // The value as a VARIANT of the type it was written with (text as VT_BSTR,
  // no value as VT_EMPTY).
  HRESULT GetVariant(VARIANT* out);
  // Stores a VARIANT value keeping its type: numbers and bools as exact
  // text, strings as text, objects held, a reference by the value it points
  // at. VT_EMPTY clears; other types give DISP_E_BADVARTYPE.
  HRESULT SetVariant(const VARIANT& value);
  // Drops every child (each freed unless referenced elsewhere).
  void RemoveAllChildren() noexcept;

 private:
  XParamNode() = default;
  ~XParamNode();

  // The node whose value this one's reads answer (see the header comment).
  XParamNode* ValueSource() noexcept;
  const XParamNode* ValueSource() const noexcept;
  // Parses the value text as an integer by the shared rules.
  bool ReadInteger(bool is64, uint64_t* bits);
  void ClearValue() noexcept;
  void SetTypedText(VARTYPE vt, std::wstring text);
  // The name index of the children (built once a node has many children).
  void IndexChild(uint32_t index);
  void UnindexChild(uint32_t index, const std::wstring& name);
  const std::vector<uint32_t>* IndexedSameName(std::wstring_view name) const;
  static void Destroy(XParamNode* node) noexcept;

  std::atomic<ULONG> m_refs{1};
  LONG m_kind = XPARAM_NODE_ELEMENT;
  std::wstring m_name;
  // VT_EMPTY: no value; VT_UNKNOWN/VT_DISPATCH: m_object; any other type:
  // its exact text in m_text (null for the empty text).
  VARTYPE m_vt = VT_EMPTY;
  XParamTextHolder* m_text = nullptr;
  IUnknown* m_object = nullptr;
  XParamNode* m_parent = nullptr;  // not counted: the parent counts us
  uint32_t m_index = 0;            // position among the parent's children
  std::vector<XParamNode*> m_children;
  // Looked up by a view of the name, so a lookup allocates nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const noexcept { return std::hash<std::wstring_view>()(s); }
  };
  using NameIndex = std::unordered_map<std::wstring, std::vector<uint32_t>, NameHash, std::equal_to<>>;
  std::unique_ptr<NameIndex> m_nameIndex;
};
