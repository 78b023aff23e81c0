/*
 * Copies parameter bags into plain records and writes one record and the flat keys back. Each
 * record reader passes ReadRecordRoot a lambda that fills fields from named children, so the null
 * checks, the lock and the root lookup sit in one place. The record writer goes the other way,
 * child by child, and throws at the first failure. The flat-key functions use the bag's own calls
 * by name instead of nodes, and their getters share one fetch that turns a failed lookup into an
 * empty variant.
 */
#include "filetransfer/TransferRecords.h"

#include "frame/ComErrEx.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"
#include "ui/XParamNode.h"
#include "win/ComError.h"

namespace {

void Text(XParamNode* root, LPCWSTR name, CString& field) { ReadNamedCString(root, {name, &field}); }
void Long(XParamNode* root, LPCWSTR name, LONG& field) { ReadNamedLong(root, {name, &field}); }
// An empty cursor means there is no such child, and the field keeps what it held. The result of
// ReadInt64 is dropped, so a failed read is not reported to the caller.
void Int64(XParamNode* root, LPCWSTR name, LONGLONG& field) {
  XParamNodeCursor c = GetChildNode(root, name);
  if (!c.IsEmpty()) c.node->ReadInt64(&field);
}
void Bool(XParamNode* root, LPCWSTR name, bool& field) { ReadNamedBool(root, {name, &field}); }

}  // namespace

HRESULT ReadOfflineFileMessage(IUnknown* object, OfflineFileMessage& m) {
  // The lambda may capture `m` by reference because ReadRecordRoot runs it before returning. It
  // runs under the bag's lock, so keep it to plain field copies.
  return ReadRecordRoot(object, [&](XParamNode* r) {
    Text(r, L"FileNameEncode", m.FileNameEncode);
    Text(r, L"sessionId", m.sessionId);
    Text(r, L"uid", m.uid);
    Text(r, L"contactid", m.contactid);
    Long(r, L"type", m.type);
    Text(r, L"offFileFullPath", m.offFileFullPath);
    Text(r, L"offFilePath", m.offFilePath);
    Text(r, L"offfileDownUrl", m.offfileDownUrl);
    Text(r, L"offFileName", m.offFileName);
    Text(r, L"offFileExt", m.offFileExt);
    Text(r, L"offFileMd5", m.offFileMd5);
    Long(r, L"offFileSize", m.offFileSize);
    Text(r, L"realFileName", m.realFileName);
    Int64(r, L"offFileExpire", m.offFileExpire);
    Bool(r, L"servertype", m.servertype);
  });
}

HRESULT ReadTransferEventMessage(IUnknown* object, TransferEventMessage& m) {
  return ReadRecordRoot(object, [&](XParamNode* r) {
    Text(r, L"sessionId_", m.sessionId_);
    Text(r, L"messageProductorId_", m.messageProductorId_);
    // The spelling of the key is part of the bag's format; under another spelling no child is
    // found and the field stays 0.
    Long(r, L"trans_directtion_", m.trans_directtion_);
    Text(r, L"file_full_path_", m.file_full_path_);
    Long(r, L"ret", m.ret);
    Text(r, L"contactId", m.contactId);
  });
}

HRESULT ReadSessionFileInfo(IUnknown* object, SessionFileInfo& m) {
  return ReadRecordRoot(object, [&](XParamNode* r) {
    Text(r, L"file_name", m.file_name);
    // The node read takes a signed value while the field is unsigned. Seeding the local with the
    // field keeps a size of 5000 at 5000 when the child is missing.
    LONGLONG size = static_cast<LONGLONG>(m.file_size);
    Int64(r, L"file_size", size);
    m.file_size = static_cast<ULONGLONG>(size);
    Text(r, L"transmission_session_id", m.transmission_session_id);
  });
}

HRESULT ReadFileCheckStatusMessage(IUnknown* object, FileCheckStatusMessage& m) {
  return ReadRecordRoot(object, [&](XParamNode* r) {
    Text(r, L"strSessionID", m.strSessionID);
    Long(r, L"nStatusCode", m.nStatusCode);
    Long(r, L"lReserved", m.lReserved);
  });
}

HRESULT ReadSessionContactPair(IUnknown* object, SessionContactPair& m) {
  return ReadRecordRoot(object, [&](XParamNode* r) {
    Text(r, L"strContactID", m.strContactID);
    Text(r, L"strSessionID", m.strSessionID);
  });
}

HRESULT ParseSessionList(IUnknown* object, std::vector<IUnknownPtr>& out) {
  return ReadRecordRoot(object, [&](XParamNode* r) {
    XParamNodeCursor list = GetChildNode(r, L"sessions_");
    // A missing list is no error: `out` stays as it was and the caller still gets the root
    // lookup's success.
    if (list.IsEmpty()) return;
    // Entries are appended without clearing `out`, so a vector of 2 and a list of 3 end as 5.
    for (XParamNodeCursor c = GetChildNode(list, L""); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
      IUnknown* raw = nullptr;
      c.node->GetObjectPtr(&raw);
      IUnknownPtr entry;
      // Attach takes over the reference GetObjectPtr handed out; a plain assignment would add a
      // second one and leak the object.
      entry.Attach(raw);
      out.push_back(entry);
    }
  });
}

IXParamPtr WriteTransferContextRecord(const TransferContextRecord& rec) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(bag->GetRoot(&root));
  if (!root) ThrowIfFailed(E_FAIL);
  // Makes one named child under the root and fills it through `set`. If either step throws, the
  // smart pointers release the half-built bag.
  auto child = [&](LPCWSTR name, auto&& set) {
    XParamNodeWriter w(name, root, XPARAM_NODE_ELEMENT);
    ThrowIfFailed(w.EnsureChild());
    ThrowIfFailed(set(w.Child()));
  };
  // A session pointer that is not set is passed on as null, so the child is written for each of
  // the three kinds.
  child(L"m_spFileSession", [&](XParamNode* n) { return n->SetObjectPtr(rec.m_spFileSession); });
  child(L"m_spOfflineFileSession", [&](XParamNode* n) { return n->SetObjectPtr(rec.m_spOfflineFileSession); });
  child(L"m_spFolderSession", [&](XParamNode* n) { return n->SetObjectPtr(rec.m_spFolderSession); });
  child(L"m_bUpload", [&](XParamNode* n) { return n->SetBool(rec.m_bUpload); });
  child(L"m_CheckSessionID", [&](XParamNode* n) { return n->SetText(rec.m_CheckSessionID, rec.m_CheckSessionID.GetLength()); });
  child(L"m_PeerUserID", [&](XParamNode* n) { return n->SetText(rec.m_PeerUserID, rec.m_PeerUserID.GetLength()); });
  child(L"m_FullPath", [&](XParamNode* n) { return n->SetText(rec.m_FullPath, rec.m_FullPath.GetLength()); });
  child(L"m_RecvedTime", [&](XParamNode* n) { return n->SetInt64(rec.m_RecvedTime); });
  // The root is handed back only after every child is in place.
  ThrowIfFailed(bag->SetRoot(root));
  return bag;
}

// ---- flat keys -------------------------------------------------------------------------------

namespace {
// Runs before each flat-key access, so a null bag ends in an exception and not in a null
// dereference.
IXParam* Need(IXParam* bag) {
  if (!bag) _com_issue_error(E_POINTER);
  return bag;
}
_variant_t Value(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  // Clearing after a failure leaves VT_EMPTY, which the getters test for. They call this outside
  // their try blocks; moved inside, a null bag would quietly read as a default.
  if (FAILED(Need(bag)->GetValue(name, &v))) v.Clear();
  return v;
}
}  // namespace

void SetBagString(IXParam* bag, LPCWSTR name, const CString& value) {
  ThrowIfFailed(Need(bag)->SetValue(name, _variant_t(static_cast<LPCWSTR>(value))));
}

void SetBagBool(IXParam* bag, LPCWSTR name, bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so the C++ bool is mapped and not cast.
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  ThrowIfFailed(Need(bag)->SetValue(name, v));
}

void SetBagTyped(IXParam* bag, LPCWSTR name, VARTYPE vt, LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  // The value keeps its bits under the requested type: -1 as VT_UI4 becomes 4294967295. A type not
  // listed is stored as VT_I4, whatever the caller asked for.
  switch (vt) {
    case VT_UINT: v.uintVal = static_cast<UINT>(value); break;
    case VT_UI4: v.ulVal = static_cast<ULONG>(value); break;
    case VT_INT: v.intVal = value; break;
    default: v.vt = VT_I4; v.lVal = value; break;
  }
  ThrowIfFailed(Need(bag)->SetValue(name, v));
}

void SetBagPointer(IXParam* bag, LPCWSTR name, const void* value) {
  // Only the address is stored and no reference is taken, so the object has to outlive the use of
  // the entry.
  ThrowIfFailed(Need(bag)->SetInt64(name, static_cast<LONGLONG>(reinterpret_cast<intptr_t>(value))));
}

CString GetBagString(IXParam* bag, LPCWSTR name) {
  const _variant_t v = Value(bag, name);
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return CString();
  try {
    return VariantToCString(v);
  } catch (const _com_error&) {
    return CString();
  }
}

LONG GetBagLong(IXParam* bag, LPCWSTR name) {
  const _variant_t v = Value(bag, name);
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return 0;
  try {
    return VariantToLong(v);
  } catch (const _com_error&) {
    return 0;
  }
}

bool GetBagBool(IXParam* bag, LPCWSTR name) {
  const _variant_t v = Value(bag, name);
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return false;
  try {
    // A VT_BOOL is settled by the first test. Other types get a second chance as a number, so a
    // VT_I4 of 2 is true whichever way VariantToBool takes it. If the first conversion throws, the
    // second is not tried and the answer is false.
    return VariantToBool(v) || (v.vt != VT_BOOL && VariantToLong(v) != 0);
  } catch (const _com_error&) {
    return false;
  }
}

