/*
 * Reaches sessions by asking the service of each kind for an id, and builds the state-word, time
 * and chat-window calls on the same service lookup. Nothing is cached: each call fetches its
 * service again. Lookups turn failures into null or false, so callers test the result, while the
 * bus sends throw. Where the kind of an id is unknown, the file, offline-file and folder services
 * are tried in that order and the first session found decides.
 */
#include "filetransfer/TransferSessions.h"

#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferRecords.h"
#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "win/Base64.h"
#include "win/CrtTime.h"

LogChannel g_logFileTransfer(L"FileTransfer", 1);

namespace {

// Fetches a service by class under one fixed instance name. A failed call, a success without an
// object and a _com_error all end as a null pointer, so callers need just one test.
template <class Ptr>
Ptr NamedService(REFCLSID clsid) {
  Ptr out;
  try {
    typename Ptr::Interface* raw = nullptr;
    if (SUCCEEDED(CoreCreateNamedInstance(CorePtr(), clsid, L"", __uuidof(typename Ptr::Interface),
                                          reinterpret_cast<void**>(&raw))) &&
        raw)
      out.Attach(raw);
  } catch (const _com_error&) {
  }
  return out;
}

// Operation 8 of a service, queried for the session interface of its kind.
template <class Ptr, class Service>
Ptr LookUpSession(Service* service, const CString& sessionId) {
  // Lets the Find functions pass on a service that could not be had without testing it themselves.
  if (!service) return Ptr();
  IUnknownPtr object;
  if (FAILED(service->GetSession(CComBSTR(sessionId), &object)) || !object) return Ptr();
  return Ptr(object);  // the query; null for another kind
}

}  // namespace

IFileTransferServicePtr GetFileTransferService() {
  return NamedService<IFileTransferServicePtr>(CLSID_FileTransferService);
}
IOfflineFileServicePtr GetOfflineFileService() { return NamedService<IOfflineFileServicePtr>(CLSID_OfflineFileService); }
IFolderTransferServicePtr GetFolderTransferService() {
  return NamedService<IFolderTransferServicePtr>(CLSID_FolderTransferService);
}

IFileTransferSessionPtr FindFileSession(const CString& sessionId) {
  // The temporary service pointer lives until the end of the full expression, so the raw pointer
  // stays valid throughout the lookup.
  return LookUpSession<IFileTransferSessionPtr>(GetFileTransferService().GetInterfacePtr(), sessionId);
}
IOfflineFileSessionPtr FindOfflineFileSession(const CString& sessionId) {
  return LookUpSession<IOfflineFileSessionPtr>(GetOfflineFileService().GetInterfacePtr(), sessionId);
}
IFolderTransferSessionPtr FindFolderSession(const CString& sessionId) {
  return LookUpSession<IFolderTransferSessionPtr>(GetFolderTransferService().GetInterfacePtr(), sessionId);
}

ISecurityCheckServicePtr CreateSecurityCheckService(HRESULT* hr) {
  ISecurityCheckServicePtr out;
  HRESULT created = E_FAIL;
  try {
    ISecurityCheckService* raw = nullptr;
    // A new object for each use: its creation's answer matters each time.
    created = CoreCreateInstance(CorePtr(), CLSID_SecurityCheckService, nullptr, __uuidof(ISecurityCheckService),
                                 reinterpret_cast<void**>(&raw));
    if (SUCCEEDED(created) && raw) out.Attach(raw);
    // Success without an object is reported as E_FAIL, so a success in `hr` means that the
    // returned pointer is set.
    if (SUCCEEDED(created) && !raw) created = E_FAIL;
  } catch (const _com_error& e) {
    created = e.Error();
  }
  if (hr) *hr = created;
  return out;
}

LONGLONG GetReceiveTime() {
  ITimeServicePtr time = NamedService<ITimeServicePtr>(CLSID_TimeService);
  LONGLONG t = 0;
  if (time && SUCCEEDED(time->GetTime(&t))) return t;
  return static_cast<LONGLONG>(_time64(nullptr));
}

bool ReadSessionStateWord(const CString& sessionId, DWORD& word) {
  // A session that is found ends the search even when its state word cannot be read; the result is
  // then false and the other kinds are not asked.
  if (IFileTransferSessionPtr s = FindFileSession(sessionId)) return SUCCEEDED(s->GetStateWord(&word));
  if (IOfflineFileSessionPtr s = FindOfflineFileSession(sessionId)) return SUCCEEDED(s->GetStateWord(&word));
  if (IFolderTransferSessionPtr s = FindFolderSession(sessionId)) return SUCCEEDED(s->GetStateWord(&word));
  return false;
}

bool HasSessionStateFlags(const CString& sessionId) {
  DWORD word = 0;
  // Resets whatever a failed read may have left, so an unreadable session counts as having no
  // result.
  if (!ReadSessionStateWord(sessionId, word)) word = 0;
  // The mask is 0x25C: a word of 0x101 gives false and 0x104 gives true. The bits 0x20 and 0x80
  // belong to kStateCheckBits but do not count as a result here.
  return (word & (0x4 | 0x8 | 0x10 | 0x40 | 0x200)) != 0;
}

void SetSessionStateFlags(DWORD value, const CString& sessionId) {
  auto merge = [value](auto& session) {
    DWORD word = 0;
    // Without the old word nothing is written, since a write would lose the bits outside the check
    // status.
    if (FAILED(session->GetStateWord(&word))) return;
    // With a word of 0x145 and a value of 0x8, the mask leaves 0x101 and the result is 0x109. The
    // value itself is not masked, so a bit such as 0x100 in it is set too, and a later call does
    // not clear it.
    session->SetStateWord((word & ~static_cast<DWORD>(kStateCheckBits)) | value);
  };
  if (IFileTransferSessionPtr s = FindFileSession(sessionId)) return merge(s);
  if (IOfflineFileSessionPtr s = FindOfflineFileSession(sessionId)) return merge(s);
  if (IFolderTransferSessionPtr s = FindFolderSession(sessionId)) return merge(s);
}

namespace {
template <class S>
bool BelongsTo(S* session, const CString& peerId) {
  if (!session) return false;
  CComBSTR peer;
  if (FAILED(session->GetPeerId(&peer))) return false;
  // A null BSTR is a valid empty string in COM, so it is compared as empty text.
  return CString(peer.m_str ? peer.m_str : L"") == peerId;
}
}  // namespace

bool SessionBelongsToPeer(IFileTransferSession* session, const CString& peerId) { return BelongsTo(session, peerId); }
bool SessionBelongsToPeer(IFolderTransferSession* session, const CString& peerId) { return BelongsTo(session, peerId); }

CString EncodeBusMessageId(const CString& id) {
  return CString(qz::win::Base64OfCodePageText(id.str(), 936).c_str());
}

CString FormatTransferFileSize(ULONGLONG bytes) {
  CString text;
  // The unit is chosen before rounding, so 1048575 bytes print as 1024.00KB. The larger units
  // shift first and divide last to keep two decimals: 1572864 bytes give 1536, then 1.50MB.
  if (bytes < 1024ULL)
    text.Format(L"%uB", static_cast<unsigned>(bytes));
  else if (bytes < 1048576ULL)
    text.Format(L"%-0.2fKB", static_cast<double>(bytes) / 1024.0);
  else if (bytes < 1073741824ULL)
    text.Format(L"%-0.2fMB", static_cast<double>(bytes >> 10) / 1024.0);
  else
    text.Format(L"%-0.2fGB", static_cast<double>(bytes >> 20) / 1024.0);
  return text;
}

HRESULT ReadBusParamSessionId(IUnknown* param, CString& out) {
  // `out` is assigned only once a root is found; on failure it keeps its old text.
  return ReadRecordRoot(param, [&](XParamNode* root) { out = ReadNodeCString(root); });
}

void SendIntBusMessage(const CString& name, LONG value, IUnknown* extra) {
  IXParamPtr bag;
  ThrowIfFailed(TryMakeLongXParam(bag, value));
  SendBusMsg(GetMsgBus(L""), name, bag, extra);
}

void SendTextBusMessage(const CString& name, const CString& text) {
  IXParamPtr bag;
  WriteXParamRecord(bag, text);
  SendBusMsgEx(GetMsgBus(L""), name, bag, nullptr, TRUE);
}

// Goes from the service to the peer's chat window, invokes its "GetHwnd" command and reads the
// number at the root of the answer bag. Each step can come back empty, and each such case ends in
// null.
HWND GetChatWindowHwnd(const CString& peerId) {
  try {
    IChatWindowServicePtr service = NamedService<IChatWindowServicePtr>(CLSID_ChatWindowService);
    if (!service) return nullptr;
    IUnknownPtr object;
    if (FAILED(service->GetChatWindow(CComBSTR(peerId), &object)) || !object) return nullptr;
    IChatWindowPtr window(object);
    if (!window) return nullptr;
    IUnknownPtr answer;
    if (FAILED(window->Invoke(CComBSTR(L"GetHwnd"), nullptr, &answer)) || !answer) return nullptr;
    IXParamPtr bag(answer);
    DWORD value = 0;
    if (!bag || FAILED(ReadXParamRootValue(bag, &value))) return nullptr;
    // Window handles have 32 significant bits even in 64-bit Windows, so a DWORD can carry one and
    // is widened here.
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
  } catch (const _com_error&) {
    return nullptr;
  }
}

CString LoadLocalizedString(LPCWSTR key) { return GetLocalizedString(GetStringTable(L""), key); }
