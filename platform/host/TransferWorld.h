// The stand-in host's file transfers: sessions of the three kinds that
// tests and the demo fill, the services that find and list them, the
// file-receive settings, chat windows per peer, the security check and the
// time service, and a driver that sends the host's transfer messages on
// the bus. Every call of these objects is recorded in the host's log as
// "<Object>.<Method>" with its arguments, and any of them can be made to
// fail there (creation: "Create.<Object>").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TransferInterfaces.h"
#include "host/HostLog.h"
#include "win/ComPtr.h"

struct IXParam;

namespace qz::host {

enum class TransferKind { File = 0, OfflineFile = 1, Folder = 2 };

// What a session answers. Tests change it at will between calls.
struct TransferSessionData {
  TransferKind kind = TransferKind::File;
  std::wstring id;
  std::wstring name;        // "file_name" of the information bag
  ULONGLONG size = 0;       // "file_size"
  ULONGLONG done = 0;       // bytes transferred
  ULONGLONG speed = 0;      // bytes per second
  std::wstring peerId;      // file and folder 20, offline 9
  std::wstring receiverId;  // file and folder 14
  std::wstring otherPartyId;
  std::wstring localPath;   // file and folder 19, offline 24
  std::wstring currentFile; // folder 30
  std::wstring longestRelativePath;
  std::wstring failedFileList;
  bool noConfirm = false;
  bool waiting = false;
  bool sending = false;     // offline 11 and 13
  bool folderSafe = true;
  bool allFilesReceived = true;
  DWORD stateWord = 0;
  LONGLONG expiry = 0;      // offline 34, seconds since 1970
  std::wstring acceptedPath;  // the last AcceptWithPath
};

// The file-receive settings behind every settings object.
struct FileRecvSettingsData {
  bool hasDefaultRecvDir = false;
  std::wstring defaultRecvDir;
  bool hasLastSaveFolder = false;
  std::wstring lastSaveFolder;
  VARIANT_BOOL fileRecvAlert = VARIANT_TRUE;
  VARIANT_BOOL deleteUnfinished = VARIANT_FALSE;
  VARIANT_BOOL checkDangerAlert = VARIANT_TRUE;
  VARIANT_BOOL folderRecvAlert = VARIANT_TRUE;
  VARIANT_BOOL passwordAlert = VARIANT_TRUE;
  VARIANT_BOOL cancelTipAlert = VARIANT_TRUE;
};

// The fields of a transfer message ("TransferEventMessage").
struct TransferEventFields {
  std::wstring sessionId;
  std::wstring producerId;
  LONG direction = 0;
  std::wstring fullPath;
  LONG ret = 0;
  std::wstring contactId;
};

class TransferWorld {
 public:
  explicit TransferWorld(std::shared_ptr<HostLog> log);
  ~TransferWorld();
  TransferWorld(const TransferWorld&) = delete;
  TransferWorld& operator=(const TransferWorld&) = delete;

  // Registers the factories of every class with the running core.
  void Register();
  // Removes them and destroys the chat windows.
  void Unregister();

  // ---- sessions -------------------------------------------------------------------
  // A new session (ids are unique across kinds: an id in use gives the
  // session that has it, changed to `kind`). The reference stays valid
  // until the session is removed.
  TransferSessionData& AddSession(TransferKind kind, const std::wstring& id);
  TransferSessionData* FindSession(const std::wstring& id);
  void RemoveSession(const std::wstring& id);
  // An extra entry at the end of a kind's "sessions_" list (null, or an
  // object of another kind), to see that readers skip it.
  void AddListEntry(TransferKind kind, CComPtr<IUnknown> entry);
  // The session object of an id, as a service hands it out; null when none.
  CComPtr<IUnknown> SessionObject(const std::wstring& id);

  // ---- settings, file types, check, time ---------------------------------------------
  FileRecvSettingsData& Settings() { return settings_; }
  // The answer of the file service's file-type question (slot 9) and flag
  // (slot 14) for a name's extension ("" for names without one).
  void SetFileTypeRisk(const std::wstring& extension, HRESULT answer, LONG flag);
  // What creating the security-check service answers when it succeeds
  // (S_OK, or S_FALSE for a service that works but reports a degraded start).
  void SetSecurityCheckCreateResult(HRESULT hr) { securityCreate_ = hr; }
  // The names the check reports for a session (slot 8).
  void SetFoundNames(const std::wstring& sessionId, std::vector<std::wstring> names);
  // The check's verdict, as the host delivers it: "im.biz.file_check.status_change."
  // + the encoded peer id with {"strSessionID", "nStatusCode", "lReserved"}.
  HRESULT PostVerdict(const std::wstring& peerId, const std::wstring& sessionId, LONG code, LONG reserved);

  // ---- chat windows ---------------------------------------------------------------------
  // The window of the chat with `peerId` (a real top-level window, made on
  // first use); null when it cannot be made.
  HWND ChatWindow(const std::wstring& peerId);

  // ---- the driver -----------------------------------------------------------------------
  // The bus name of a prefix for a chat: the prefix ("." added when
  // missing), then the Base64 of the peer id's code-page-936 bytes.
  static std::wstring MessageName(const std::wstring& prefix, const std::wstring& peerId);
  // Sends `prefix` completed for `peerId` (empty: the bare prefix) with a
  // transfer message built from `fields`.
  HRESULT SendTransferMessage(const std::wstring& prefix, const std::wstring& peerId,
                              const TransferEventFields& fields);
  // Sends a send request ("im.biz.send.file_transfer.request." or the folder
  // one) with the session's {"file_name", "file_size", "transmission_session_id"}.
  HRESULT SendSendRequest(const std::wstring& prefix, const std::wstring& peerId, const std::wstring& sessionId);

  // Bags the driver and the objects hand out: the session's information.
  CComPtr<IXParam> MakeInfoBag(const TransferSessionData& data) const;

  // The store the objects share (TransferWorld.cpp).
  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<HostLog> log_;
  FileRecvSettingsData settings_;
  HRESULT securityCreate_ = S_OK;
};

}  // namespace qz::host
