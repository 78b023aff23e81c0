// The records the file-transfer page reads from and writes to parameter
// bags (each field one named child of the root), and the flat keys of its
// command bags. A record read leaves every missing field at its initial
// value and ignores children it does not know.
#pragma once

#include <vector>

#include "frame/CoreAccess.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"
#include "win/String.h"

// Runs `read` on the root of the object's bag, under the bag's lock:
// E_POINTER without an object, the lookup's failure (E_NOINTERFACE when
// it answers none), E_FAIL without a root; otherwise the root lookup's
// result.
template <class F>
HRESULT ReadRecordRoot(IUnknown* object, F&& read) {
  if (!object) return E_POINTER;
  IXParamPtr bag;
  const HRESULT q = object->QueryInterface(__uuidof(IXParam), reinterpret_cast<void**>(&bag));
  if (FAILED(q)) return q;
  if (!bag) return E_NOINTERFACE;
  XParamLock lock(bag);
  XParamNodePtr root;
  const HRESULT hr = bag->GetRoot(&root);
  if (FAILED(hr)) return hr;
  if (!root) return E_FAIL;
  read(root.get());
  return hr;
}

// One offline file of a chat (an offline-file session's message).
struct OfflineFileMessage {
  CString FileNameEncode;
  CString sessionId;
  CString uid;
  CString contactid;
  LONG type = 0;
  CString offFileFullPath;
  CString offFilePath;
  CString offfileDownUrl;
  CString offFileName;
  CString offFileExt;
  CString offFileMd5;
  LONG offFileSize = 0;
  CString realFileName;
  LONGLONG offFileExpire = 0;
  bool servertype = false;
};

// The parameter of every transfer status and transfer message.
struct TransferEventMessage {
  CString sessionId_;
  CString messageProductorId_;
  LONG trans_directtion_ = 0;
  CString file_full_path_;
  LONG ret = 0;
  CString contactId;
};

// Name and size of a transfer (a session's information bag, send requests).
struct SessionFileInfo {
  CString file_name;
  ULONGLONG file_size = 0;
  CString transmission_session_id;
};

// The parameter of "im.biz.file_check.status_change.".
struct FileCheckStatusMessage {
  CString strSessionID;
  LONG nStatusCode = 0;
  LONG lReserved = 0;
};

// The bag of the panel's offline-file commands.
struct SessionContactPair {
  CString strContactID;
  CString strSessionID;
};

// What the security check receives for a received file (written only).
struct TransferContextRecord {
  IUnknownPtr m_spFileSession;
  IUnknownPtr m_spOfflineFileSession;
  IUnknownPtr m_spFolderSession;
  bool m_bUpload = false;
  CString m_CheckSessionID;
  CString m_PeerUserID;
  CString m_FullPath;
  LONGLONG m_RecvedTime = 0;
};

// Readers: E_POINTER for a null object, the bag query's failure for an
// object that is no bag, else the root lookup's result (fields read only
// on success).
HRESULT ReadOfflineFileMessage(IUnknown* object, OfflineFileMessage& out);
HRESULT ReadTransferEventMessage(IUnknown* object, TransferEventMessage& out);
HRESULT ReadSessionFileInfo(IUnknown* object, SessionFileInfo& out);
HRESULT ReadFileCheckStatusMessage(IUnknown* object, FileCheckStatusMessage& out);
HRESULT ReadSessionContactPair(IUnknown* object, SessionContactPair& out);
// The objects of the child list "sessions_" of the root, in order; a child
// without an object gives a null entry, which stays.
HRESULT ParseSessionList(IUnknown* object, std::vector<IUnknownPtr>& out);
// A new core bag holding the record's fields in its root; throws on failure.
IXParamPtr WriteTransferContextRecord(const TransferContextRecord& record);

// ---- flat keys of the command bags ------------------------------------------------------
// Writers throw _com_error(E_POINTER) for a null bag and the bag's failure;
// readers throw for a null bag and give 0, false or "" for a missing or
// unconvertible value.
void SetBagString(IXParam* bag, LPCWSTR name, const CString& value);
void SetBagBool(IXParam* bag, LPCWSTR name, bool value);
void SetBagTyped(IXParam* bag, LPCWSTR name, VARTYPE vt, LONG value);
// A pointer-sized entry ("ui_component_ptr").
void SetBagPointer(IXParam* bag, LPCWSTR name, const void* value);
CString GetBagString(IXParam* bag, LPCWSTR name);
LONG GetBagLong(IXParam* bag, LPCWSTR name);
bool GetBagBool(IXParam* bag, LPCWSTR name);
