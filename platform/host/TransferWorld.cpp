/*
 * Serves made-up file transfers through COM: a store keyed by session id holds plain data, and
 * thin session objects and services read it when called. Register puts class factories for the
 * services into the core; a created service finds a session by id and hands out an object that
 * looks its data up again on later calls. COM calls go through the shared log first, and a failure
 * returned by the log becomes the call's result, so a test can watch or break a chosen call.
 * Services and session objects hold raw pointers into the TransferWorld, so they must not be
 * called after it is gone. The Send and Post methods go the other way, packing fields into a bag
 * and sending it on the core's message bus.
 */
#include "host/TransferWorld.h"

#include <algorithm>

#include "core/ComObject.h"
#include "core/DiDivo.h"
#include "ui/XParam.h"
#include "ui/XParamNode.h"
#include "win/Base64.h"
#include "win/Clock.h"
#include "win/User.h"
#include "win/WideChar.h"

namespace qz::host {
namespace {

// A null BSTR reads as empty text. The length comes from the BSTR itself, so embedded null
// characters are kept.
std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

// Allocates a new BSTR that the caller must free with SysFreeString. Empty text still gives an
// allocated, zero-length string and S_OK, so E_OUTOFMEMORY means only a failed allocation.
HRESULT Give(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}
// T is deduced from both arguments, so they must agree exactly; callers whose value has another
// type name T themselves, as GiveFlag does.
template <class T>
HRESULT GiveValue(T value, T* out) {
  if (out == nullptr) return E_POINTER;
  *out = value;
  return S_OK;
}
HRESULT GiveFlag(bool value, VARIANT_BOOL* out) { return GiveValue<VARIANT_BOOL>(value ? VARIANT_TRUE : VARIANT_FALSE, out); }
// Hands out an object with a reference of its own. Callers often pass a temporary CComPtr that
// releases at the end of the statement, so without the AddRef the caller would be left with a dead
// pointer. A null object sets the output to null and answers E_FAIL.
HRESULT GiveObject(IUnknown* object, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = object;
  if (!object) return E_FAIL;
  object->AddRef();
  return S_OK;
}

// ---- bags ----------------------------------------------------------------------------
CComPtr<IXParam> NewBag() {
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  return bag;
}
XParamNode* RootOf(IXParam* bag) {
  XParamNode* root = nullptr;
  if (bag) bag->GetRoot(&root);
  return root;  // one reference for the caller
}
// Creates a named child, lets `set` fill it, and only then appends it to the parent. A null parent
// or a failed creation drops the child silently, which lets callers pass on the result of RootOf
// unchecked.
template <class F>
void AddChild(XParamNode* parent, LPCWSTR name, F&& set) {
  if (!parent) return;
  XParamNode* child = nullptr;
  if (FAILED(parent->CreateNode(&child)) || !child) return;
  child->SetName(name, -1);
  set(child);
  parent->AppendChild(child);
  // Gives up the reference from CreateNode; after this the child lives only by what the parent
  // holds.
  child->Release();
}
void AddText(XParamNode* p, LPCWSTR name, const std::wstring& v) {
  AddChild(p, name, [&](XParamNode* n) { n->SetText(v.c_str(), static_cast<int>(v.size())); });
}
void AddLong(XParamNode* p, LPCWSTR name, LONG v) {
  AddChild(p, name, [&](XParamNode* n) { n->SetLong(v); });
}
void AddInt64(XParamNode* p, LPCWSTR name, LONGLONG v) {
  AddChild(p, name, [&](XParamNode* n) { n->SetInt64(v); });
}
void AddBool(XParamNode* p, LPCWSTR name, bool v) {
  AddChild(p, name, [&](XParamNode* n) { n->SetBool(v); });
}
void AddObject(XParamNode* p, LPCWSTR name, IUnknown* v) {
  AddChild(p, name, [&](XParamNode* n) { n->SetObjectPtr(v); });
}
// A bag whose root holds a child "sessions_" with one object child per entry.
CComPtr<IXParam> SessionListBag(const std::vector<CComPtr<IUnknown>>& entries) {
  CComPtr<IXParam> bag = NewBag();
  XParamNode* root = RootOf(bag);
  // The entries are added to the list node inside the callback, before the list itself is attached
  // to the root. With no entries the bag still has an empty "sessions_" child.
  AddChild(root, L"sessions_", [&](XParamNode* list) {
    for (const auto& e : entries) AddObject(list, L"session", e);
  });
  if (root) root->Release();
  return bag;
}
// A snapshot of the data at the time of the call: later changes to the session do not reach a bag
// already handed out.
CComPtr<IXParam> InfoBag(const TransferSessionData& d) {
  CComPtr<IXParam> bag = NewBag();
  XParamNode* root = RootOf(bag);
  AddText(root, L"file_name", d.name);
  AddInt64(root, L"file_size", static_cast<LONGLONG>(d.size));
  AddText(root, L"transmission_session_id", d.id);
  if (root) root->Release();
  return bag;
}
CComPtr<IXParam> OfflineMessageBag(const TransferSessionData& d) {
  CComPtr<IXParam> bag = NewBag();
  XParamNode* root = RootOf(bag);
  AddText(root, L"FileNameEncode", d.name);
  AddText(root, L"sessionId", d.id);
  // The uid is the other party for a file being sent and the peer for one being received, while
  // contactid is the peer in both directions.
  AddText(root, L"uid", d.sending ? d.otherPartyId : d.peerId);
  AddText(root, L"contactid", d.peerId);
  AddLong(root, L"type", d.sending ? 0 : 1);
  AddText(root, L"offFileFullPath", d.localPath);
  AddText(root, L"offFilePath", d.localPath);
  AddText(root, L"offfileDownUrl", L"");
  AddText(root, L"offFileName", d.name);
  // The extension is what follows the last dot, without the dot: "a.tar.gz" gives "gz". A name
  // with no dot, or with the dot at its end, gives an empty extension.
  const size_t dot = d.name.rfind(L'.');
  AddText(root, L"offFileExt", dot == std::wstring::npos ? L"" : d.name.substr(dot + 1));
  AddText(root, L"offFileMd5", L"");
  AddLong(root, L"offFileSize", static_cast<LONG>(d.size));
  AddText(root, L"realFileName", d.name);
  AddInt64(root, L"offFileExpire", d.expiry);
  AddBool(root, L"servertype", false);
  if (root) root->Release();
  return bag;
}

// ChatWindow registers this class when it needs it and creates its windows from it.
constexpr wchar_t kChatWindowClass[] = L"QzStandInChatWindow";

}  // namespace

// ---- the shared store ------------------------------------------------------------------
class TransferWorld::Impl {
 public:
  std::shared_ptr<HostLog> log;
  // Back pointer to the owner, used by the chat services to reach ChatWindow.
  TransferWorld* world = nullptr;
  // The data sits behind a unique_ptr, so the reference AddSession returns stays good while other
  // sessions come and go, until this one is removed.
  std::map<std::wstring, std::unique_ptr<TransferSessionData>> sessions;
  std::vector<std::wstring> order;  // ids in the order they were added
  // Session objects already made, by id, so that repeated lookups give the same COM object. They
  // hold only a raw pointer back to the store, so there is no reference cycle.
  std::map<std::wstring, CComPtr<IUnknown>> objects;
  // Ready-made list entries per kind. They appear in session lists but have no id, so GetSession
  // cannot find them.
  std::map<TransferKind, std::vector<CComPtr<IUnknown>>> extras;
  // Keyed by extension without the dot and in lower case, since FileService lowers a name's
  // extension before looking it up. The pair is the risk answer and the flag.
  std::map<std::wstring, std::pair<HRESULT, LONG>> fileTypes;
  std::map<std::wstring, std::vector<std::wstring>> foundNames;
  // A handle here may belong to a window already destroyed, so it is checked with IsWindow before
  // use.
  std::map<std::wstring, HWND> chatWindows;
  bool registered = false;

  HRESULT Record(const std::wstring& method, const std::wstring& args = {}) { return log->Record(method, args); }
  TransferSessionData* Find(const std::wstring& id) {
    auto it = sessions.find(id);
    return it == sessions.end() ? nullptr : it->second.get();
  }
  // Defined after the session classes, because it has to create them.
  CComPtr<IUnknown> ObjectOf(const std::wstring& id);
  // Lists the sessions of one kind in the order they were added, then the extra entries of that
  // kind. A null `peer` means no filter, and the filter does not touch the extras. With file A,
  // folder B, file C and one extra file entry X, the file list is A, C, X.
  std::vector<CComPtr<IUnknown>> ListOf(TransferKind kind, const std::wstring* peer) {
    std::vector<CComPtr<IUnknown>> out;
    for (const auto& id : order) {
      TransferSessionData* d = Find(id);
      if (d && d->kind == kind && (!peer || d->peerId == *peer)) out.push_back(ObjectOf(id));
    }
    for (const auto& e : extras[kind]) out.push_back(e);
    return out;
  }
};

namespace {

using Store = TransferWorld::Impl;

// The data behind a session object, looked up on each call: a removed
// session answers E_FAIL.
class SessionBase {
 protected:
  SessionBase(Store* store, std::wstring id, std::wstring object)
      : store_(store), id_(std::move(id)), object_(std::move(object)) {}
  // Records the call; the data, or null with `hr` the failure.
  TransferSessionData* Call(LPCWSTR method, HRESULT& hr, const std::wstring& args = {}) {
    // The log entry is made before the session is looked up, so a call on a removed session is
    // still recorded. Cancel with a true flag on file session "7" records "FileSession.Cancel"
    // with "7,1"; without arguments only the id is recorded.
    hr = store_->Record(object_ + L"." + method, args.empty() ? id_ : id_ + L"," + args);
    if (FAILED(hr)) return nullptr;
    // The pointer is good for the current call only; objects keep the id, not the data, because
    // the session may be removed between calls.
    TransferSessionData* d = store_->Find(id_);
    hr = d ? S_OK : E_FAIL;
    return d;
  }
  Store* store_;
  std::wstring id_;
  std::wstring object_;
};

// Declares `hr` and `d` and returns early on failure, so it must stand once, at the start of a
// method body. `this->` is needed because in OnlineSessionObject the base depends on the template
// parameter and a bare Call would not be found.
#define QZ_SESSION_CALL(method, ...)                              \
  HRESULT hr = S_OK;                                              \
  TransferSessionData* d = this->Call(method, hr, ##__VA_ARGS__); \
  if (!d) return hr

// The operations all three session interfaces have, written once over the
// interface.
template <class I>
class SessionObject : public qz::core::ComObject<I>, protected SessionBase {
 public:
  HRESULT GetNoConfirm(VARIANT_BOOL* f) override { QZ_SESSION_CALL(L"GetNoConfirm"); return GiveFlag(d->noConfirm, f); }
  // Only recorded: the session's data stays as it was. Decline, Cancel, AfterLoad and Resend all
  // work this way, so a test changes the data itself to show a new state.
  HRESULT Decline() override { QZ_SESSION_CALL(L"Decline"); return S_OK; }
  HRESULT AcceptWithPath(BSTR path) override {
    QZ_SESSION_CALL(L"AcceptWithPath", Text(path));
    // Kept in the session's data so that a test can read back the path that was chosen. Nothing is
    // written to that path here.
    d->acceptedPath = Text(path);
    return S_OK;
  }
  HRESULT Cancel(VARIANT_BOOL flag) override { QZ_SESSION_CALL(L"Cancel", flag ? L"1" : L"0"); return S_OK; }
  HRESULT GetTransferredBytes(ULONGLONG* b) override { QZ_SESSION_CALL(L"GetTransferredBytes"); return GiveValue(d->done, b); }
  HRESULT AfterLoad() override { QZ_SESSION_CALL(L"AfterLoad"); return S_OK; }
  HRESULT GetInfo(IUnknown** bag) override { QZ_SESSION_CALL(L"GetInfo"); return GiveObject(InfoBag(*d), bag); }
  HRESULT GetLocalPath(BSTR* p) override { QZ_SESSION_CALL(L"GetLocalPath"); return Give(d->localPath, p); }
  HRESULT GetPeerId(BSTR* id) override { QZ_SESSION_CALL(L"GetPeerId"); return Give(d->peerId, id); }
  HRESULT GetSpeed(ULONGLONG* s) override { QZ_SESSION_CALL(L"GetSpeed"); return GiveValue(d->speed, s); }
  HRESULT Resend() override { QZ_SESSION_CALL(L"Resend"); return S_OK; }
  HRESULT IsWaiting(VARIANT_BOOL* w) override { QZ_SESSION_CALL(L"IsWaiting"); return GiveFlag(d->waiting, w); }
  // Stores the word as given, and GetStateWord returns it unchanged; the bits have no effect on
  // the session here.
  HRESULT SetStateWord(DWORD word) override {
    QZ_SESSION_CALL(L"SetStateWord", std::to_wstring(word));
    d->stateWord = word;
    return S_OK;
  }
  HRESULT GetStateWord(DWORD* w) override { QZ_SESSION_CALL(L"GetStateWord"); return GiveValue(d->stateWord, w); }

 protected:
  SessionObject(Store* s, std::wstring id, std::wstring object) : SessionBase(s, std::move(id), std::move(object)) {}
};

// The further operations the file and the folder session share.
template <class I>
class OnlineSessionObject : public SessionObject<I> {
 public:
  HRESULT GetSessionId(BSTR* id) override { QZ_SESSION_CALL(L"GetSessionId"); return Give(d->id, id); }
  HRESULT GetReceiverId(BSTR* id) override { QZ_SESSION_CALL(L"GetReceiverId"); return Give(d->receiverId, id); }
  // Choosing a target is recorded but leaves no mark in the data, and so is cancelling it.
  HRESULT BeginChoosingTarget() override { QZ_SESSION_CALL(L"BeginChoosingTarget"); return S_OK; }
  HRESULT CancelChoosingTarget() override { QZ_SESSION_CALL(L"CancelChoosingTarget"); return S_OK; }

 protected:
  OnlineSessionObject(Store* s, std::wstring id, std::wstring object)
      : SessionObject<I>(s, std::move(id), std::move(object)) {}
};

class FileSession final : public OnlineSessionObject<IFileTransferSession> {
 public:
  FileSession(Store* s, std::wstring id) : OnlineSessionObject(s, std::move(id), L"FileSession") {}
  HRESULT GetOtherPartyId(BSTR* id) override { QZ_SESSION_CALL(L"GetOtherPartyId"); return Give(d->otherPartyId, id); }
  // Recorded only. The session keeps its File kind and stays with the file service; no offline
  // session is created.
  HRESULT HandOverAsOfflineFile() override { QZ_SESSION_CALL(L"HandOverAsOfflineFile"); return S_OK; }
};

class FolderSession final : public OnlineSessionObject<IFolderTransferSession> {
 public:
  FolderSession(Store* s, std::wstring id) : OnlineSessionObject(s, std::move(id), L"FolderSession") {}
  HRESULT IsFolderSafe(VARIANT_BOOL* s) override { QZ_SESSION_CALL(L"IsFolderSafe"); return GiveFlag(d->folderSafe, s); }
  HRESULT GetCurrentFile(BSTR* n) override { QZ_SESSION_CALL(L"GetCurrentFile"); return Give(d->currentFile, n); }
  HRESULT GetLongestRelativePath(BSTR* p) override {
    QZ_SESSION_CALL(L"GetLongestRelativePath");
    return Give(d->longestRelativePath, p);
  }
  HRESULT IsAllFilesReceived(VARIANT_BOOL* a) override {
    QZ_SESSION_CALL(L"IsAllFilesReceived");
    return GiveFlag(d->allFilesReceived, a);
  }
  HRESULT GetFailedFileList(BSTR* t) override { QZ_SESSION_CALL(L"GetFailedFileList"); return Give(d->failedFileList, t); }
};

class OfflineSession final : public SessionObject<IOfflineFileSession> {
 public:
  OfflineSession(Store* s, std::wstring id) : SessionObject(s, std::move(id), L"OfflineSession") {}
  HRESULT IsSending(VARIANT_BOOL* s) override { QZ_SESSION_CALL(L"IsSending"); return GiveFlag(d->sending, s); }
  // Both outputs are required, but they are checked after the call is recorded, so a call with a
  // null pointer still shows in the log. `sending` is written before the bag is built and
  // therefore is set even if the bag fails.
  HRESULT GetMessage(VARIANT_BOOL* sending, IUnknown** bag) override {
    QZ_SESSION_CALL(L"GetMessage");
    if (!sending || !bag) return E_POINTER;
    *sending = d->sending ? VARIANT_TRUE : VARIANT_FALSE;
    return GiveObject(OfflineMessageBag(*d), bag);
  }
  HRESULT Delay() override { QZ_SESSION_CALL(L"Delay"); return S_OK; }
  HRESULT GetExpiry(LONGLONG* e) override { QZ_SESSION_CALL(L"GetExpiry"); return GiveValue(d->expiry, e); }
};

#undef QZ_SESSION_CALL

// A service's session lookup: the object of an id of the service's kind.
HRESULT LookUp(Store* s, const std::wstring& object, TransferKind kind, BSTR id, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const HRESULT hr = s->Record(object + L".GetSession", Text(id));
  if (FAILED(hr)) return hr;
  TransferSessionData* d = s->Find(Text(id));
  if (!d || d->kind != kind) return E_FAIL;
  return GiveObject(s->ObjectOf(d->id), out);
}

class FileService final : public qz::core::ComObject<IFileTransferService> {
 public:
  explicit FileService(Store* s) : s_(s) {}
  HRESULT GetSession(BSTR id, IUnknown** out) override { return LookUp(s_, L"FileService", TransferKind::File, id, out); }
  // The configured answer is itself the HRESULT of the call, so a failure here can come from the
  // log or from the value set for the extension.
  HRESULT GetFileTypeRisk(BSTR name) override {
    const HRESULT hr = s_->Record(L"FileService.GetFileTypeRisk", Text(name));
    if (FAILED(hr)) return hr;
    return TypeOf(Text(name)).first;
  }
  // Recorded only; the session stays in the store and can still be looked up until RemoveSession
  // is called. The other services' DropSession behaves the same way.
  HRESULT DropSession(BSTR id) override { return s_->Record(L"FileService.DropSession", Text(id)); }
  HRESULT GetAllSessions(IUnknown** bag) override {
    const HRESULT hr = s_->Record(L"FileService.GetAllSessions");
    if (FAILED(hr)) return hr;
    return GiveObject(SessionListBag(s_->ListOf(TransferKind::File, nullptr)), bag);
  }
  HRESULT GetFileTypeFlag(BSTR name, LONG* flag) override {
    const HRESULT hr = s_->Record(L"FileService.GetFileTypeFlag", Text(name));
    if (FAILED(hr)) return hr;
    return GiveValue(TypeOf(Text(name)).second, flag);
  }

 private:
  // Finds the entry for a file name: "Report.EXE" is looked up as "exe", and a name without a dot
  // as the empty extension. An extension with no entry gives S_FALSE and flag 0.
  std::pair<HRESULT, LONG> TypeOf(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(towlower(c));
    auto it = s_->fileTypes.find(ext);
    return it == s_->fileTypes.end() ? std::pair<HRESULT, LONG>{S_FALSE, 0} : it->second;
  }
  Store* s_;
};

class OfflineService final : public qz::core::ComObject<IOfflineFileService> {
 public:
  explicit OfflineService(Store* s) : s_(s) {}
  HRESULT GetSession(BSTR id, IUnknown** out) override {
    return LookUp(s_, L"OfflineService", TransferKind::OfflineFile, id, out);
  }
  HRESULT DropSession(BSTR peer, BSTR id) override {
    return s_->Record(L"OfflineService.DropSession", Text(peer) + L"," + Text(id));
  }
  // Unlike the GetAllSessions of the other two services, this one lists only the sessions whose
  // peer is the given one, plus the extra offline entries, which carry no peer.
  HRESULT GetChatSessions(BSTR peer, IUnknown** bag) override {
    const HRESULT hr = s_->Record(L"OfflineService.GetChatSessions", Text(peer));
    if (FAILED(hr)) return hr;
    const std::wstring p = Text(peer);
    return GiveObject(SessionListBag(s_->ListOf(TransferKind::OfflineFile, &p)), bag);
  }

 private:
  Store* s_;
};

class FolderService final : public qz::core::ComObject<IFolderTransferService> {
 public:
  explicit FolderService(Store* s) : s_(s) {}
  HRESULT GetSession(BSTR id, IUnknown** out) override {
    return LookUp(s_, L"FolderService", TransferKind::Folder, id, out);
  }
  HRESULT DropSession(BSTR id) override { return s_->Record(L"FolderService.DropSession", Text(id)); }
  HRESULT GetAllSessions(IUnknown** bag) override {
    const HRESULT hr = s_->Record(L"FolderService.GetAllSessions");
    if (FAILED(hr)) return hr;
    return GiveObject(SessionListBag(s_->ListOf(TransferKind::Folder, nullptr)), bag);
  }

 private:
  Store* s_;
};

class RecvSetting final : public qz::core::ComObject<IFileRecvSetting> {
 public:
  // The settings belong to the TransferWorld, not to this object, so a value set through one
  // object is seen by the next one created.
  RecvSetting(Store* s, FileRecvSettingsData* d) : s_(s), d_(d) {}
  HRESULT GetDefaultRecvDir(BSTR* f) override {
    const HRESULT hr = s_->Record(L"RecvSetting.GetDefaultRecvDir");
    if (FAILED(hr)) return hr;
    // A folder that was never set is told apart from an empty one: the output is null and the
    // answer S_FALSE. The comma expression clears the output and yields S_FALSE in one return.
    if (!d_->hasDefaultRecvDir) return f ? (*f = nullptr, S_FALSE) : E_POINTER;
    return Give(d_->defaultRecvDir, f);
  }
  HRESULT SetDefaultRecvDir(BSTR f) override {
    const HRESULT hr = s_->Record(L"RecvSetting.SetDefaultRecvDir", Text(f));
    if (FAILED(hr)) return hr;
    // Set for an empty path as well, so from then on GetDefaultRecvDir answers S_OK with empty
    // text, not S_FALSE.
    d_->hasDefaultRecvDir = true;
    d_->defaultRecvDir = Text(f);
    return S_OK;
  }
  HRESULT GetFileRecvAlert(VARIANT_BOOL* v) override { return Get(L"GetFileRecvAlert", d_->fileRecvAlert, v); }
  HRESULT SetFileRecvAlert(VARIANT_BOOL v) override { return Put(L"SetFileRecvAlert", d_->fileRecvAlert, v); }
  HRESULT GetDeleteUnfinished(VARIANT_BOOL* v) override { return Get(L"GetDeleteUnfinished", d_->deleteUnfinished, v); }
  HRESULT SetDeleteUnfinished(VARIANT_BOOL v) override { return Put(L"SetDeleteUnfinished", d_->deleteUnfinished, v); }
  HRESULT GetLastSaveFolder(BSTR* f) override {
    const HRESULT hr = s_->Record(L"RecvSetting.GetLastSaveFolder");
    if (FAILED(hr)) return hr;
    // Same rule as for the default folder: null and S_FALSE until a folder has been set.
    if (!d_->hasLastSaveFolder) return f ? (*f = nullptr, S_FALSE) : E_POINTER;
    return Give(d_->lastSaveFolder, f);
  }
  HRESULT SetLastSaveFolder(BSTR f) override {
    const HRESULT hr = s_->Record(L"RecvSetting.SetLastSaveFolder", Text(f));
    if (FAILED(hr)) return hr;
    d_->hasLastSaveFolder = true;
    d_->lastSaveFolder = Text(f);
    return S_OK;
  }
  HRESULT GetCheckDangerAlert(VARIANT_BOOL* v) override { return Get(L"GetCheckDangerAlert", d_->checkDangerAlert, v); }
  HRESULT SetCheckDangerAlert(VARIANT_BOOL v) override { return Put(L"SetCheckDangerAlert", d_->checkDangerAlert, v); }
  HRESULT GetFolderRecvAlert(VARIANT_BOOL* v) override { return Get(L"GetFolderRecvAlert", d_->folderRecvAlert, v); }
  HRESULT SetFolderRecvAlert(VARIANT_BOOL v) override { return Put(L"SetFolderRecvAlert", d_->folderRecvAlert, v); }
  HRESULT GetPasswordAlert(VARIANT_BOOL* v) override { return Get(L"GetPasswordAlert", d_->passwordAlert, v); }
  HRESULT SetPasswordAlert(VARIANT_BOOL v) override { return Put(L"SetPasswordAlert", d_->passwordAlert, v); }
  HRESULT GetCancelTipAlert(VARIANT_BOOL* v) override { return Get(L"GetCancelTipAlert", d_->cancelTipAlert, v); }
  HRESULT SetCancelTipAlert(VARIANT_BOOL v) override { return Put(L"SetCancelTipAlert", d_->cancelTipAlert, v); }

 private:
  HRESULT Get(LPCWSTR method, VARIANT_BOOL value, VARIANT_BOOL* out) {
    const HRESULT hr = s_->Record(std::wstring(L"RecvSetting.") + method);
    return FAILED(hr) ? hr : GiveValue(value, out);
  }
  // Takes the field by reference and writes it only after the log has accepted the call, so a
  // failure set on the log leaves the old setting in place. The value is logged as 1 or 0 but
  // stored as passed.
  HRESULT Put(LPCWSTR method, VARIANT_BOOL& field, VARIANT_BOOL value) {
    const HRESULT hr = s_->Record(std::wstring(L"RecvSetting.") + method, value ? L"1" : L"0");
    if (FAILED(hr)) return hr;
    field = value;
    return S_OK;
  }
  Store* s_;
  FileRecvSettingsData* d_;
};

class ChatWindowObj final : public qz::core::ComObject<IChatWindow> {
 public:
  // Keeps the handle it was made with. If that window is destroyed and ChatWindow makes another,
  // this object still reports the old handle.
  ChatWindowObj(Store* s, std::wstring peer, HWND hwnd) : s_(s), peer_(std::move(peer)), hwnd_(hwnd) {}
  HRESULT Invoke(BSTR method, IUnknown*, IUnknown** answer) override {
    if (answer == nullptr) return E_POINTER;
    *answer = nullptr;
    const HRESULT hr = s_->Record(L"ChatWindow.Invoke", peer_ + L"," + Text(method));
    if (FAILED(hr)) return hr;
    // Checked after recording, so methods that are not answered still show in the log. "GetHwnd"
    // is the one method answered, and the comparison is case-sensitive.
    if (Text(method) != L"GetHwnd") return E_NOTIMPL;
    CComPtr<IXParam> bag = NewBag();
    XParamNode* root = RootOf(bag);
    if (!root) return E_FAIL;
    // The layer's handles fit 32 bits.
    root->SetLong(static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd_)));
    root->Release();
    return GiveObject(bag, answer);
  }

 private:
  Store* s_;
  std::wstring peer_;
  HWND hwnd_;
};

class ChatWindowService final : public qz::core::ComObject<IChatWindowService> {
 public:
  explicit ChatWindowService(Store* s) : s_(s) {}
  // Opens (or brings up) the chat with `uid`: its window is made on first
  // use, as GetChatWindow makes it. A failure set on the log opens nothing.
  HRESULT OpenChatDlg(BSTR uid, int kind, SHORT, int, SHORT, IUnknown** window, SHORT, int) override {
    if (window) *window = nullptr;
    const std::wstring peer = Text(uid);
    const HRESULT hr = s_->Record(L"ChatWindowService.OpenChatDlg", peer + L"," + std::to_wstring(kind));
    if (FAILED(hr)) return hr;
    // The refused call has already been recorded at this point, and no window is made for an empty
    // id.
    if (peer.empty()) return E_INVALIDARG;
    HWND hwnd = s_->world->ChatWindow(peer);
    if (!hwnd) return E_FAIL;
    // The caller may leave the output out; the chat window exists all the same and only the
    // wrapper object is skipped.
    if (!window) return S_OK;
    CComPtr<IChatWindow> w = qz::core::MakeComObject<ChatWindowObj, IChatWindow>(s_, peer, hwnd);
    return GiveObject(w, window);
  }
  // The window pointer is required here, and a null one is refused before anything is recorded. A
  // new wrapper object is made per call, so two answers for one peer are different objects around
  // the same window.
  HRESULT GetChatWindow(BSTR peer, IUnknown** window) override {
    if (window == nullptr) return E_POINTER;
    *window = nullptr;
    const HRESULT hr = s_->Record(L"ChatWindowService.GetChatWindow", Text(peer));
    if (FAILED(hr)) return hr;
    HWND hwnd = s_->world->ChatWindow(Text(peer));
    if (!hwnd) return E_FAIL;
    CComPtr<IChatWindow> w = qz::core::MakeComObject<ChatWindowObj, IChatWindow>(s_, Text(peer), hwnd);
    return GiveObject(w, window);
  }

 private:
  Store* s_;
};

class SecurityCheck final : public qz::core::ComObject<ISecurityCheckService> {
 public:
  explicit SecurityCheck(Store* s) : s_(s) {}
  HRESULT Begin() override { return s_->Record(L"SecurityCheck.Begin"); }
  // Turns the record into text for the log, so that a test can compare it as one string. Children
  // "uid" = 5 and "name" = a give "uid=5;name=a;". A record that is null or not a bag is still
  // logged, with empty arguments.
  HRESULT Submit(IUnknown* record) override {
    std::wstring args;
    CComQIPtr<IXParam> bag(record);
    if (XParamNode* root = RootOf(bag)) {
      // The record's keys and text values in order, "key=value;".
      bag->Lock();
      // The bag stays locked while its children are walked, and both the lock and the root
      // reference are given back before the log is called.
      for (int i = 0; i < root->GetChildCount(); ++i) {
        XParamNode* child = nullptr;
        if (root->GetChild(i, &child) != S_OK || !child) continue;
        LPCWSTR text = nullptr;
        int len = 0;
        child->GetText(&text, &len, nullptr);
        // The text is copied before the child is released, since the pointer was lent by the node.
        args += std::wstring(child->GetName()) + L"=" + std::wstring(text ? text : L"", static_cast<size_t>(len)) + L";";
        child->Release();
      }
      bag->Unlock();
      root->Release();
    }
    return s_->Record(L"SecurityCheck.Submit", args);
  }
  HRESULT ReportOpened(BSTR sid) override { return s_->Record(L"SecurityCheck.ReportOpened", Text(sid)); }
  HRESULT GetFoundNames(BSTR sid, IUnknown** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const HRESULT hr = s_->Record(L"SecurityCheck.GetFoundNames", Text(sid));
    if (FAILED(hr)) return hr;
    CComPtr<IXParam> bag = NewBag();
    XParamNode* root = RootOf(bag);
    AddChild(root, L"_NameList", [&](XParamNode* list) {
      // A session with no names set gives an empty "_NameList" and still S_OK, so callers must
      // look at the list and not at the result to learn whether something was found.
      for (const auto& n : s_->foundNames[Text(sid)]) AddText(list, L"name", n);
    });
    if (root) root->Release();
    return GiveObject(bag, out);
  }
  HRESULT ReportDeleted(BSTR sid) override { return s_->Record(L"SecurityCheck.ReportDeleted", Text(sid)); }

 private:
  Store* s_;
};

class TimeService final : public qz::core::ComObject<ITimeService> {
 public:
  explicit TimeService(Store* s) : s_(s) {}
  HRESULT GetTime(LONGLONG* t) override {
    const HRESULT hr = s_->Record(L"TimeService.GetTime");
    // The time is the clock's current value on each call. The type is named because the clock's
    // return type need not be LONGLONG.
    return FAILED(hr) ? hr : GiveValue<LONGLONG>(qz::clock::UnixTime(), t);
  }

 private:
  Store* s_;
};

// A factory whose creation can fail through the log, answering `success`
// (S_OK or S_FALSE) otherwise.
template <class I, class Make>
qz::core::ClassFactory Factory(Store* s, std::wstring name, Make make, const HRESULT* success = nullptr) {
  // The factory runs long after this function returns, so its captures are copies, among them the
  // raw store pointer; it must be unregistered before the store is destroyed.
  return [s, name, make, success](IUnknown* outer, REFIID riid, void** out) -> HRESULT {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Recorded as "Create." plus the name, so a failure set for that entry makes creation itself
    // fail, for example "Create.TimeService". An attempt to aggregate is recorded too, before it
    // is refused.
    const HRESULT failure = s->Record(L"Create." + name);
    if (FAILED(failure)) return failure;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    CComPtr<I> object = make();
    if (!object) return E_OUTOFMEMORY;
    // QueryInterface gives the caller its own reference; the local one goes when `object` leaves
    // scope. If the interface is not supported, that also destroys the new object.
    const HRESULT hr = object->QueryInterface(riid, out);
    if (FAILED(hr)) return hr;
    // Read through the pointer at each creation, so changing the value later affects a factory
    // that is already registered.
    return success ? *success : S_OK;
  };
}

}  // namespace

// Gives the cached object for an id or makes one of the class that fits the session's kind. An
// unknown id gives null and caches nothing. The cache is not compared with the data, so code that
// changes a kind or removes a session must erase the entry here as well.
CComPtr<IUnknown> TransferWorld::Impl::ObjectOf(const std::wstring& id) {
  auto it = objects.find(id);
  if (it != objects.end()) return it->second;
  TransferSessionData* d = Find(id);
  if (!d) return nullptr;
  CComPtr<IUnknown> object;
  switch (d->kind) {
    case TransferKind::File:
      object = qz::core::MakeComObject<FileSession, IFileTransferSession>(this, id);
      break;
    case TransferKind::OfflineFile:
      object = qz::core::MakeComObject<OfflineSession, IOfflineFileSession>(this, id);
      break;
    case TransferKind::Folder:
      object = qz::core::MakeComObject<FolderSession, IFolderTransferSession>(this, id);
      break;
  }
  objects[id] = object;
  return object;
}

TransferWorld::TransferWorld(std::shared_ptr<HostLog> log) : impl_(std::make_unique<Impl>()), log_(std::move(log)) {
  // Uses the member, since the parameter has already been moved from.
  impl_->log = log_;
  // The store now points at this object's address, so a TransferWorld must stay where it was
  // constructed.
  impl_->world = this;
}

// Must run before the members are destroyed, because the registered factories point into the store
// and the settings.
TransferWorld::~TransferWorld() { Unregister(); }

void TransferWorld::Register() {
  Store* s = impl_.get();
  using qz::core::MakeComObject;
  qz::core::RegisterClassFactory(CLSID_FileTransferService, Factory<IFileTransferService>(s, L"FileService", [s] {
                                   return MakeComObject<FileService, IFileTransferService>(s);
                                 }));
  qz::core::RegisterClassFactory(CLSID_OfflineFileService, Factory<IOfflineFileService>(s, L"OfflineService", [s] {
                                   return MakeComObject<OfflineService, IOfflineFileService>(s);
                                 }));
  qz::core::RegisterClassFactory(CLSID_FolderTransferService, Factory<IFolderTransferService>(s, L"FolderService", [s] {
                                   return MakeComObject<FolderService, IFolderTransferService>(s);
                                 }));
  // The lambda captures the address of the member, not a copy, so settings outlive the RecvSetting
  // objects that change them.
  FileRecvSettingsData* settings = &settings_;
  qz::core::RegisterClassFactory(CLSID_FileRecvSetting, Factory<IFileRecvSetting>(s, L"RecvSetting", [s, settings] {
                                   return MakeComObject<RecvSetting, IFileRecvSetting>(s, settings);
                                 }));
  qz::core::RegisterClassFactory(CLSID_ChatWindowService,
                                 Factory<IChatWindowService>(s, L"ChatWindowService", [s] {
                                   return MakeComObject<ChatWindowService, IChatWindowService>(s);
                                 }));
  // The one factory given a success value: creation answers whatever securityCreate_ holds at that
  // moment, once the object has been made.
  qz::core::RegisterClassFactory(CLSID_SecurityCheckService,
                                 Factory<ISecurityCheckService>(
                                     s, L"SecurityCheck",
                                     [s] { return MakeComObject<SecurityCheck, ISecurityCheckService>(s); },
                                     &securityCreate_));
  qz::core::RegisterClassFactory(CLSID_TimeService, Factory<ITimeService>(s, L"TimeService", [s] {
                                   return MakeComObject<TimeService, ITimeService>(s);
                                 }));
  impl_->registered = true;
}

// May be called more than once: the flag guards the factories and the window map is emptied. The
// windows are destroyed even if Register never ran, since ChatWindow works without it. Win32 lets
// only the creating thread destroy a window, so call this on the thread that opened the chats.
void TransferWorld::Unregister() {
  if (impl_->registered) {
    for (const CLSID& c : {CLSID_FileTransferService, CLSID_OfflineFileService, CLSID_FolderTransferService,
                           CLSID_FileRecvSetting, CLSID_ChatWindowService, CLSID_SecurityCheckService,
                           CLSID_TimeService})
      qz::core::UnregisterClassFactory(c);
    impl_->registered = false;
  }
  for (auto& [peer, hwnd] : impl_->chatWindows)
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  impl_->chatWindows.clear();
}

// Adds a session or returns the one already stored under the id, with its data and its place in
// the order kept. The reference is for the caller to fill in and dies with RemoveSession.
TransferSessionData& TransferWorld::AddSession(TransferKind kind, const std::wstring& id) {
  TransferSessionData* d = impl_->Find(id);
  if (!d) {
    auto fresh = std::make_unique<TransferSessionData>();
    d = fresh.get();
    impl_->sessions[id] = std::move(fresh);
    impl_->order.push_back(id);
  }
  // An object already handed out for the old kind still works on this id, but the next lookup
  // makes one of the new kind. For a fresh session there is nothing to erase.
  if (d->kind != kind) impl_->objects.erase(id);  // a new object of the new kind
  d->kind = kind;
  // The services look up objects by this field, so it must stay equal to the key the session was
  // added under.
  d->id = id;
  return *d;
}

TransferSessionData* TransferWorld::FindSession(const std::wstring& id) { return impl_->Find(id); }

// Clears the data, the cached object and the place in the order together. Session objects a caller
// still holds answer E_FAIL from then on; if the same id is added again, they find the new data.
void TransferWorld::RemoveSession(const std::wstring& id) {
  impl_->sessions.erase(id);
  impl_->objects.erase(id);
  impl_->order.erase(std::remove(impl_->order.begin(), impl_->order.end(), id), impl_->order.end());
}

// The entry shows up after the real sessions in lists of its kind; for offline files it appears in
// every peer's list.
void TransferWorld::AddListEntry(TransferKind kind, CComPtr<IUnknown> entry) {
  impl_->extras[kind].push_back(std::move(entry));
}

CComPtr<IUnknown> TransferWorld::SessionObject(const std::wstring& id) { return impl_->ObjectOf(id); }

// Give the extension in lower case without the dot, as in "exe"; other forms are stored but not
// matched. An empty extension sets the answer for names that have none.
void TransferWorld::SetFileTypeRisk(const std::wstring& extension, HRESULT answer, LONG flag) {
  impl_->fileTypes[extension] = {answer, flag};
}

void TransferWorld::SetFoundNames(const std::wstring& sessionId, std::vector<std::wstring> names) {
  impl_->foundNames[sessionId] = std::move(names);
}

// Gives the peer's window, reusing it while it is alive and making a new one if it was destroyed
// in the meantime. Null means that creation failed.
HWND TransferWorld::ChatWindow(const std::wstring& peerId) {
  auto it = impl_->chatWindows.find(peerId);
  if (it != impl_->chatWindows.end() && IsWindow(it->second)) return it->second;
  // Registered on every need, not once: a reset of the window layer (tests)
  // drops the class.
  WNDCLASSEXW known{};
  // The size must be filled in before GetClassInfoExW is called, as Win32 uses it to tell the
  // structure's version.
  known.cbSize = sizeof(known);
  if (!GetClassInfoExW(nullptr, kChatWindowClass, &known)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kChatWindowClass;
    RegisterClassW(&wc);
  }
  // The style has no WS_VISIBLE, so the window is created hidden; it serves as a real handle with
  // a title such as "chat 10001".
  HWND hwnd = CreateWindowExW(0, kChatWindowClass, (L"chat " + peerId).c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 300,
                              420, nullptr, nullptr, nullptr, nullptr);
  // A failed creation is not stored, so the next call tries again.
  if (hwnd) impl_->chatWindows[peerId] = hwnd;
  return hwnd;
}

// Builds the per-peer message name, which must match what listeners subscribe to character for
// character. The dot is added only if missing, so "a.b" and "a.b." give the same name. The peer id
// is turned into code page 936 bytes and then Base64: "10001" becomes "MTAwMDE=".
std::wstring TransferWorld::MessageName(const std::wstring& prefix, const std::wstring& peerId) {
  std::wstring name = prefix;
  if (name.empty() || name.back() != L'.') name += L'.';
  return name + qz::win::Base64OfCodePageText(peerId, 936);
}

namespace {
// Needs a running core; without one the failure of GetDiDivo is returned and nothing is sent.
HRESULT SendOnBus(const std::wstring& name, IUnknown* param) {
  CComPtr<ICore> core;
  HRESULT hr = GetDiDivo(&core);
  if (FAILED(hr)) return hr;
  CComPtr<IMsgBus> bus;
  hr = core->GetMsgBus(&bus);
  // A call that succeeds but yields no bus is turned into E_FAIL, so that callers do not take it
  // for a sent message.
  if (FAILED(hr) || !bus) return FAILED(hr) ? hr : E_FAIL;
  return bus->SendMsgEx(CComBSTR(name.c_str()), param, nullptr, 1);
}
}  // namespace

HRESULT TransferWorld::SendTransferMessage(const std::wstring& prefix, const std::wstring& peerId,
                                           const TransferEventFields& f) {
  CComPtr<IXParam> bag = NewBag();
  XParamNode* root = RootOf(bag);
  if (!root) return E_FAIL;
  AddText(root, L"sessionId_", f.sessionId);
  AddText(root, L"messageProductorId_", f.producerId);
  AddLong(root, L"trans_directtion_", f.direction);
  AddText(root, L"file_full_path_", f.fullPath);
  AddLong(root, L"ret", f.ret);
  AddText(root, L"contactId", f.contactId);
  root->Release();
  // With no peer the prefix is the whole message name and gets no dot; otherwise the encoded peer
  // id is appended. The root was released earlier, but the bag still holds the fields.
  return SendOnBus(peerId.empty() ? prefix : MessageName(prefix, peerId), bag);
}

// An id that is not in the store is sent too, with default data that carries just the id, so a
// test can announce a session the services cannot find.
HRESULT TransferWorld::SendSendRequest(const std::wstring& prefix, const std::wstring& peerId,
                                       const std::wstring& sessionId) {
  TransferSessionData* d = impl_->Find(sessionId);
  TransferSessionData blank;
  blank.id = sessionId;
  return SendOnBus(MessageName(prefix, peerId), InfoBag(d ? *d : blank));
}

HRESULT TransferWorld::PostVerdict(const std::wstring& peerId, const std::wstring& sessionId, LONG code,
                                   LONG reserved) {
  CComPtr<IXParam> bag = NewBag();
  XParamNode* root = RootOf(bag);
  if (!root) return E_FAIL;
  AddText(root, L"strSessionID", sessionId);
  AddLong(root, L"nStatusCode", code);
  AddLong(root, L"lReserved", reserved);
  root->Release();
  // The prefix already ends in a dot, so MessageName appends the encoded peer directly.
  return SendOnBus(MessageName(L"im.biz.file_check.status_change.", peerId), bag);
}

// Works from the data passed in, which need not belong to a stored session, and records nothing in
// the log.
CComPtr<IXParam> TransferWorld::MakeInfoBag(const TransferSessionData& data) const { return InfoBag(data); }

}  // namespace qz::host
