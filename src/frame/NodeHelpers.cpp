/*
 * Reads and writes values in a tree of named nodes. A named read finds its node through FieldNode
 * and hands it to a typed read, which answers false for a null node, so callers need not check for
 * a missing child. A write goes through a writer, whose EnsureChild builds the node the first time
 * and reuses it afterwards. Cursors start in GetChildNode and step with GetNextSiblingNode, which
 * carries the walk mode along.
 */
#include "frame/NodeHelpers.h"

namespace {

// Null and "" both count as no name here. FieldNode tests only for null, so a field named "" is
// still looked up as a child.
bool HasName(LPCWSTR name) { return name != nullptr && *name != L'\0'; }

// The node a named field reads from: the child of that name, the node
// itself without a name; empty when there is none.
XParamNodePtr FieldNode(XParamNode* node, LPCWSTR name) {
  if (node == nullptr) return XParamNodePtr();
  if (name == nullptr) return XParamNodePtr(node);
  XParamNodePtr child;
  // The result code is not needed: child stays empty when nothing is found, and that is what the
  // caller tests.
  node->FindChild(name, -1, &child);
  return child;
}

}  // namespace

// ---- XParamLock ---------------------------------------------------------------

XParamLock::XParamLock(IXParam* bag) : bag_(bag) {
  // Throwing before Lock keeps the pair balanced: the destructor does not run for an object whose
  // constructor threw, so there is no Unlock without a Lock.
  if (!bag_) _com_issue_error(E_POINTER);
  bag_->Lock();
}

// The bag is unlocked in the destructor body, before the member bag_ gives up its reference, so
// the bag still exists at that point.
XParamLock::~XParamLock() { bag_->Unlock(); }

// ---- XParamNodeWriter ---------------------------------------------------------

XParamNodeWriter::XParamNodeWriter(LPCWSTR name, XParamNode* parent, LONG kind)
    : parent_(parent), name_(name), kind_(kind) {}

// The node gets its name and kind before it is appended, so the tree does not receive a half-made
// child. child_ is set only after the last step succeeds; after a failure the new node is released
// and the next write starts over.
HRESULT XParamNodeWriter::EnsureChild() {
  if (child_) return S_OK;
  if (!parent_) return E_POINTER;
  XParamNodePtr fresh;
  HRESULT hr = parent_->CreateNode(&fresh);
  if (FAILED(hr)) return hr;
  if (!fresh) return E_POINTER;
  if (FAILED(hr = fresh->SetName(name_.GetString(), -1))) return hr;
  if (FAILED(hr = fresh->SetKind(kind_))) return hr;
  if (FAILED(hr = parent_->AppendChild(fresh))) return hr;
  child_ = std::move(fresh);
  return S_OK;
}

HRESULT XParamNodeWriter::SetLong(LONG value) {
  const HRESULT hr = EnsureChild();
  return FAILED(hr) ? hr : child_->SetLong(value);
}

HRESULT XParamNodeWriter::SetInt64(LONGLONG value) {
  const HRESULT hr = EnsureChild();
  return FAILED(hr) ? hr : child_->SetInt64(value);
}

HRESULT XParamNodeWriter::SetBool(bool value) {
  const HRESULT hr = EnsureChild();
  return FAILED(hr) ? hr : child_->SetBool(value);
}

// The length is forced to 0 for a null text, whatever the caller passed, so it cannot run past the
// empty literal. For a real text it is passed on as given, including the default -1.
HRESULT XParamNodeWriter::SetString(LPCWSTR text, int length) {
  const HRESULT hr = EnsureChild();
  // A null text would clear the value; the writer's text is "" then.
  return FAILED(hr) ? hr : child_->SetText(text ? text : L"", text ? length : 0);
}

// The result of EnsureChild is dropped. If it failed, child_ is null, the returned writer has no
// parent, and its first write reports E_POINTER.
XParamNodeWriter XParamNodeWriter::GetChild(LPCWSTR name, LONG kind) {
  EnsureChild();
  return XParamNodeWriter(name, child_, kind);
}

// Creating this writer's own child first fixes the order: it is appended ahead of the sibling,
// even if no value is ever written to it.
XParamNodeWriter XParamNodeWriter::GetSibling(LPCWSTR name) {
  EnsureChild();
  return XParamNodeWriter(name, parent_, kind_);
}

// ---- cursors ------------------------------------------------------------------

XParamNodeCursor GetChildNode(XParamNode* node, LPCWSTR name, int occurrence) {
  XParamNodeCursor cursor;
  if (node == nullptr) return cursor;
  if (HasName(name)) {
    cursor.walkAll = false;
    // Any negative occurrence is passed on as -1.
    node->FindChild(name, occurrence < 0 ? -1 : occurrence, &cursor.node);
  } else {
    cursor.walkAll = true;
    node->GetFirstChild(&cursor.node);
  }
  return cursor;
}

// The given cursor does not move, so a caller can keep it. The walk mode is copied before the
// empty test, so even the end cursor carries it.
XParamNodeCursor GetNextSiblingNode(const XParamNodeCursor& cursor) {
  XParamNodeCursor next;
  next.walkAll = cursor.walkAll;
  if (cursor.IsEmpty()) return next;
  if (cursor.walkAll) {
    cursor.node->GetNextSibling(&next.node);
  } else {
    cursor.node->GetNextSiblingSameName(&next.node);
  }
  return next;
}

// ---- node values --------------------------------------------------------------

bool GetNodeText(XParamNode* node, LPCWSTR* text, int* length) {
  if (node == nullptr || text == nullptr || length == nullptr) return false;
  return SUCCEEDED(node->GetText(text, length, nullptr));
}

bool ReadNodeLong(XParamNode* node, LONG* value) {
  return node != nullptr && value != nullptr && node->ReadLong(value);
}

bool ReadNodeInt(XParamNode* node, int* value) {
  if (value == nullptr) return false;
  LONG v = 0;
  const bool ok = ReadNodeLong(node, &v);
  *value = ok ? static_cast<int>(v) : 0;
  return ok;
}

bool ReadNodeDword(XParamNode* node, DWORD* value) {
  return node != nullptr && value != nullptr && node->ReadDword(value);
}

bool ReadNodeCString(XParamNode* node, CString* value) {
  if (value == nullptr) return false;
  LPCWSTR text = nullptr;
  int length = 0;
  if (!GetNodeText(node, &text, &length)) return false;
  *value = CString(text, length);
  return true;
}

// A missing node and an empty text look the same to the caller: both give an empty string.
CString ReadNodeCString(XParamNode* node) {
  CString text;
  ReadNodeCString(node, &text);
  return text;
}

bool ReadNodeBstr(XParamNode* node, _bstr_t* value) {
  if (value == nullptr) return false;
  LPCWSTR text = nullptr;
  int length = 0;
  if (!GetNodeText(node, &text, &length)) return false;
  // Counted, so text with embedded NULs survives.
  value->Attach(SysAllocStringLen(text, static_cast<UINT>(length)));
  return true;
}

HRESULT SetNodeBool(XParamNode* node, bool value) { return node ? node->SetBool(value) : E_POINTER; }

// ---- field-by-name readers ----------------------------------------------------

bool ReadNamedInt(XParamNode* node, const NamedField<int>& field) {
  if (field.value == nullptr) return false;
  LONG v = 0;
  // Goes to ReadNodeLong because ReadNodeInt stores 0 on failure, which would overwrite the value
  // already in the field. The temporary from FieldNode holds its reference until the end of the
  // full expression, so the node lives through the read.
  if (!ReadNodeLong(FieldNode(node, field.name), &v)) return false;
  *field.value = static_cast<int>(v);
  return true;
}

bool ReadNamedLong(XParamNode* node, const NamedField<LONG>& field) {
  return field.value != nullptr && ReadNodeLong(FieldNode(node, field.name), field.value);
}

bool ReadNamedDword(XParamNode* node, const NamedField<DWORD>& field) {
  return field.value != nullptr && ReadNodeDword(FieldNode(node, field.name), field.value);
}

bool ReadNamedBool(XParamNode* node, const NamedField<bool>& field) {
  if (field.value == nullptr) return false;
  // Held in a variable because the node is both tested and read in the next statement.
  XParamNodePtr source = FieldNode(node, field.name);
  return source && source->ReadBool(field.value);
}

bool ReadNamedCString(XParamNode* node, const NamedField<CString>& field) {
  return field.value != nullptr && ReadNodeCString(FieldNode(node, field.name), field.value);
}

bool ReadNamedBstr(XParamNode* node, const NamedField<_bstr_t>& field) {
  return field.value != nullptr && ReadNodeBstr(FieldNode(node, field.name), field.value);
}

// ---- field-by-name writers ----------------------------------------------------

HRESULT WriteNamedLong(XParamNodeWriter& writer, const NamedField<const LONG>& field) {
  if (field.value == nullptr) return E_POINTER;
  if (field.name == nullptr) return writer.SetLong(*field.value);
  // GetChild returns a new writer with no child yet, and it does not look for an existing one.
  // Writing the same name twice therefore appends two children.
  return writer.GetChild(field.name).SetLong(*field.value);
}

HRESULT WriteNamedBool(XParamNodeWriter& writer, const NamedField<const bool>& field) {
  if (field.value == nullptr) return E_POINTER;
  if (field.name == nullptr) return writer.SetBool(*field.value);
  return writer.GetChild(field.name).SetBool(*field.value);
}

HRESULT WriteNamedItem(XParamNodeWriter& writer, const NamedField<const CString>& field) {
  // Tested before GetChild, which would otherwise create the record's own node even though there
  // is no value to write.
  if (field.value == nullptr) return E_POINTER;
  const CString& text = *field.value;
  if (field.name == nullptr) return writer.SetString(text.GetString(), text.GetLength());
  return writer.GetChild(field.name).SetString(text.GetString(), text.GetLength());
}
