// Walking and writing the node trees of parameter bags: counted node
// pointers, cursors, lazy writers, the bag lock, and the field-by-name
// readers and writers that records are serialised with.
//
// A record is read field by field: a missing child leaves its field as it
// was. A record is written with one writer per record node; each field's
// child is created on its first write, so empty fields create no nodes.
#pragma once

#include <memory>
#include <utility>

#include "frame/CoreAccess.h"
#include "ui/XParam.h"
#include "win/BStr.h"
#include "win/String.h"

// A counted pointer to a node (nodes count through their own AddRef and
// Release).
class XParamNodePtr {
 public:
  XParamNodePtr() noexcept = default;
  XParamNodePtr(std::nullptr_t) noexcept {}
  // Takes a reference on `node`.
  XParamNodePtr(XParamNode* node) noexcept : p_(node) {  // NOLINT: implicit as a smart pointer
    if (p_) p_->AddRef();
  }
  XParamNodePtr(const XParamNodePtr& other) noexcept : XParamNodePtr(other.p_) {}
  XParamNodePtr(XParamNodePtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ~XParamNodePtr() { Reset(); }

  XParamNodePtr& operator=(const XParamNodePtr& other) noexcept {
    if (other.p_) other.p_->AddRef();
    XParamNode* old = std::exchange(p_, other.p_);
    if (old) old->Release();
    return *this;
  }
  XParamNodePtr& operator=(XParamNodePtr&& other) noexcept {
    if (this != std::addressof(other)) {
      XParamNode* old = std::exchange(p_, std::exchange(other.p_, nullptr));
      if (old) old->Release();
    }
    return *this;
  }

  // Takes `node` over without a new reference.
  void Attach(XParamNode* node) noexcept {
    XParamNode* old = std::exchange(p_, node);
    if (old && old != node) old->Release();
  }
  // Releases and empties.
  void Reset() noexcept {
    if (XParamNode* old = std::exchange(p_, nullptr)) old->Release();
  }
  // Releases what is held and gives the address for an out parameter.
  XParamNode** operator&() noexcept {
    Reset();
    return &p_;
  }
  XParamNode* get() const noexcept { return p_; }
  XParamNode* operator->() const noexcept { return p_; }
  operator XParamNode*() const noexcept { return p_; }  // NOLINT

 private:
  XParamNode* p_ = nullptr;
};

// A position among the children of a node. With walkAll set, stepping goes
// to the next sibling of any name; clear, only to one of the same name.
struct XParamNodeCursor {
  XParamNodePtr node;
  bool walkAll = true;

  bool IsEmpty() const noexcept { return node.get() == nullptr; }
  operator XParamNode*() const noexcept { return node.get(); }  // NOLINT
};

// Holds a reference to a bag and its lock for its lifetime. Throws
// _com_error(E_POINTER) for a null bag.
class XParamLock {
 public:
  explicit XParamLock(IXParam* bag);
  ~XParamLock();
  XParamLock(const XParamLock&) = delete;
  XParamLock& operator=(const XParamLock&) = delete;

 private:
  IXParamPtr bag_;
};

// Writes a value under the child `name` of a parent node; the child is
// created, named, given the kind and appended on the first write.
class XParamNodeWriter {
 public:
  XParamNodeWriter(LPCWSTR name, XParamNode* parent, LONG kind = XPARAM_NODE_ELEMENT);

  // Creates and appends the child when there is none yet. E_POINTER
  // without a parent.
  HRESULT EnsureChild();
  // EnsureChild, then the child's value.
  HRESULT SetLong(LONG value);
  HRESULT SetInt64(LONGLONG value);
  HRESULT SetBool(bool value);
  HRESULT SetString(LPCWSTR text, int length = -1);
  // EnsureChild, then a writer for a child of the child.
  XParamNodeWriter GetChild(LPCWSTR name, LONG kind = XPARAM_NODE_ELEMENT);
  // EnsureChild, then a writer for a further child of the same parent, of
  // the same kind.
  XParamNodeWriter GetSibling(LPCWSTR name);

  // The child (null before the first write).
  XParamNode* Child() const noexcept { return child_; }
  XParamNode* Parent() const noexcept { return parent_; }

 private:
  XParamNodePtr parent_;
  XParamNodePtr child_;
  CString name_;
  LONG kind_;
};

// A cursor on the child `name` of `node` (occurrence as FindChild; every
// caller passes -1, the first) with walkAll clear; without a name, on the
// first child of any name with walkAll set. Empty for an empty node or when
// there is no such child.
XParamNodeCursor GetChildNode(XParamNode* node, LPCWSTR name, int occurrence = -1);
// The next sibling by the cursor's walkAll, as a new cursor; empty at the
// end or for an empty cursor.
XParamNodeCursor GetNextSiblingNode(const XParamNodeCursor& cursor);

// The node's text and its length (valid until the node's value changes);
// false for an empty node.
bool GetNodeText(XParamNode* node, LPCWSTR* text, int* length);
// Typed reads of a node's own value; false (and the target unchanged) for
// an empty node or a value not of the type, except ReadNodeInt, which
// stores 0 when the read fails.
bool ReadNodeLong(XParamNode* node, LONG* value);
bool ReadNodeInt(XParamNode* node, int* value);
bool ReadNodeDword(XParamNode* node, DWORD* value);
bool ReadNodeCString(XParamNode* node, CString* value);
CString ReadNodeCString(XParamNode* node);
bool ReadNodeBstr(XParamNode* node, _bstr_t* value);
// Sets a node's bool value; E_POINTER for an empty node.
HRESULT SetNodeBool(XParamNode* node, bool value);

// One field of a record: the child's name (null: the node itself) and the
// field.
template <class T>
struct NamedField {
  LPCWSTR name;
  T* value;
};

// Read the child `field.name` of `node` (or the node itself without a
// name) into the field; a missing or unreadable child leaves it unchanged.
// True when the field was read.
bool ReadNamedInt(XParamNode* node, const NamedField<int>& field);
bool ReadNamedLong(XParamNode* node, const NamedField<LONG>& field);
bool ReadNamedDword(XParamNode* node, const NamedField<DWORD>& field);
bool ReadNamedBool(XParamNode* node, const NamedField<bool>& field);
bool ReadNamedCString(XParamNode* node, const NamedField<CString>& field);
bool ReadNamedBstr(XParamNode* node, const NamedField<_bstr_t>& field);

// Write the field as the child `field.name` (kind 0) of the writer's node,
// or into the writer's own node without a name. A null field pointer is
// E_POINTER and writes nothing.
HRESULT WriteNamedLong(XParamNodeWriter& writer, const NamedField<const LONG>& field);
HRESULT WriteNamedBool(XParamNodeWriter& writer, const NamedField<const bool>& field);
HRESULT WriteNamedItem(XParamNodeWriter& writer, const NamedField<const CString>& field);
