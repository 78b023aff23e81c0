// The host's file-transfer objects as the file-transfer page reaches them:
// the sessions of the three kinds and their services, the file-receive
// settings, the chat-window service and its chat windows, the security
// check and the time service. Slot numbers (IUnknown's three counted as
// 0-2) are those callers name; out strings are new BSTRs, flags
// VARIANT_BOOLs, bags the answering object's IXParam as IUnknown.
#pragma once

#include "core/CoreInterfaces.h"

// A file transfer.
struct IFileTransferSession : IUnknown {
  virtual HRESULT GetSessionId(BSTR* id) = 0;                  // 8
  virtual HRESULT GetNoConfirm(VARIANT_BOOL* flag) = 0;        // 9: cancelling a send needs no question
  virtual HRESULT Decline() = 0;                               // 10
  virtual HRESULT AcceptWithPath(BSTR path) = 0;               // 11
  virtual HRESULT Cancel(VARIANT_BOOL flag) = 0;               // 12
  virtual HRESULT GetTransferredBytes(ULONGLONG* bytes) = 0;   // 13
  virtual HRESULT GetReceiverId(BSTR* id) = 0;                 // 14
  virtual HRESULT GetOtherPartyId(BSTR* id) = 0;               // 15
  virtual HRESULT AfterLoad() = 0;                             // 17
  virtual HRESULT GetInfo(IUnknown** bag) = 0;                 // 18: "file_name", "file_size", ...
  virtual HRESULT GetLocalPath(BSTR* path) = 0;                // 19
  virtual HRESULT GetPeerId(BSTR* id) = 0;                     // 20
  virtual HRESULT GetSpeed(ULONGLONG* bytesPerSecond) = 0;     // 22
  virtual HRESULT Resend() = 0;                                // 23
  virtual HRESULT BeginChoosingTarget() = 0;                   // 24
  virtual HRESULT CancelChoosingTarget() = 0;                  // 25
  virtual HRESULT IsWaiting(VARIANT_BOOL* waiting) = 0;        // 26
  virtual HRESULT SetStateWord(DWORD word) = 0;                // 27
  virtual HRESULT GetStateWord(DWORD* word) = 0;               // 28
  virtual HRESULT HandOverAsOfflineFile() = 0;                 // 29
};
QZ_DECLARE_IID(IFileTransferSession, "{6331CA7A-6017-4607-B190-BEA0598E74DA}");

// A folder transfer: the file session's operations 8-14, 17-20, 22-28, and
// its own from 29.
struct IFolderTransferSession : IUnknown {
  virtual HRESULT GetSessionId(BSTR* id) = 0;                  // 8
  virtual HRESULT GetNoConfirm(VARIANT_BOOL* flag) = 0;        // 9
  virtual HRESULT Decline() = 0;                               // 10
  virtual HRESULT AcceptWithPath(BSTR path) = 0;               // 11
  virtual HRESULT Cancel(VARIANT_BOOL flag) = 0;               // 12
  virtual HRESULT GetTransferredBytes(ULONGLONG* bytes) = 0;   // 13
  virtual HRESULT GetReceiverId(BSTR* id) = 0;                 // 14
  virtual HRESULT AfterLoad() = 0;                             // 17
  virtual HRESULT GetInfo(IUnknown** bag) = 0;                 // 18
  virtual HRESULT GetLocalPath(BSTR* path) = 0;                // 19
  virtual HRESULT GetPeerId(BSTR* id) = 0;                     // 20
  virtual HRESULT GetSpeed(ULONGLONG* bytesPerSecond) = 0;     // 22
  virtual HRESULT Resend() = 0;                                // 23
  virtual HRESULT BeginChoosingTarget() = 0;                   // 24
  virtual HRESULT CancelChoosingTarget() = 0;                  // 25
  virtual HRESULT IsWaiting(VARIANT_BOOL* waiting) = 0;        // 26
  virtual HRESULT SetStateWord(DWORD word) = 0;                // 27
  virtual HRESULT GetStateWord(DWORD* word) = 0;               // 28
  virtual HRESULT IsFolderSafe(VARIANT_BOOL* safe) = 0;        // 29
  virtual HRESULT GetCurrentFile(BSTR* name) = 0;              // 30
  virtual HRESULT GetLongestRelativePath(BSTR* path) = 0;      // 31
  virtual HRESULT IsAllFilesReceived(VARIANT_BOOL* all) = 0;   // 32
  virtual HRESULT GetFailedFileList(BSTR* text) = 0;           // 33
};
QZ_DECLARE_IID(IFolderTransferSession, "{951BCA69-EF0C-4884-976A-67500BB1E485}");

// An offline-file transfer (kept on the server).
struct IOfflineFileSession : IUnknown {
  virtual HRESULT GetPeerId(BSTR* id) = 0;                                 // 9
  virtual HRESULT IsSending(VARIANT_BOOL* sending) = 0;                    // 11
  virtual HRESULT GetMessage(VARIANT_BOOL* sending, IUnknown** bag) = 0;   // 13: an OfflineFileMessage
  virtual HRESULT Decline() = 0;                                           // 14
  virtual HRESULT AcceptWithPath(BSTR path) = 0;                           // 15
  virtual HRESULT Cancel(VARIANT_BOOL flag) = 0;                           // 16
  virtual HRESULT Delay() = 0;                                             // 17
  virtual HRESULT Resend() = 0;                                            // 18
  virtual HRESULT GetInfo(IUnknown** bag) = 0;                             // 19
  virtual HRESULT GetTransferredBytes(ULONGLONG* bytes) = 0;               // 20
  virtual HRESULT GetLocalPath(BSTR* path) = 0;                            // 24
  virtual HRESULT GetNoConfirm(VARIANT_BOOL* flag) = 0;                    // 25
  virtual HRESULT AfterLoad() = 0;                                         // 26
  virtual HRESULT GetSpeed(ULONGLONG* bytesPerSecond) = 0;                 // 29
  virtual HRESULT IsWaiting(VARIANT_BOOL* waiting) = 0;                    // 30
  virtual HRESULT SetStateWord(DWORD word) = 0;                            // 31
  virtual HRESULT GetStateWord(DWORD* word) = 0;                           // 32
  virtual HRESULT GetExpiry(LONGLONG* secondsSince1970) = 0;               // 34
};
QZ_DECLARE_IID(IOfflineFileSession, "{74C85261-2447-42E2-A573-793E4E01BBDE}");

// The file-transfer service (named instance "").
struct IFileTransferService : IUnknown {
  virtual HRESULT GetSession(BSTR id, IUnknown** session) = 0;   // 8
  virtual HRESULT GetFileTypeRisk(BSTR name) = 0;                // 9: S_OK ask, S_FALSE no question
  virtual HRESULT DropSession(BSTR id) = 0;                      // 10
  virtual HRESULT GetAllSessions(IUnknown** bag) = 0;            // 11: the list "sessions_"
  virtual HRESULT GetFileTypeFlag(BSTR name, LONG* flag) = 0;    // 14
};
QZ_DECLARE_IID(IFileTransferService, "{4475F116-CEFE-41E2-8484-9D841F7189F6}");
inline constexpr CLSID CLSID_FileTransferService = ::qz::MakeGuid("{01D4AE15-922F-4A26-92A8-CB68750D1BBA}");

// The offline-file service.
struct IOfflineFileService : IUnknown {
  virtual HRESULT GetSession(BSTR id, IUnknown** session) = 0;        // 8
  virtual HRESULT DropSession(BSTR peerId, BSTR id) = 0;              // 10
  virtual HRESULT GetChatSessions(BSTR peerId, IUnknown** bag) = 0;   // 12: the list "sessions_"
};
QZ_DECLARE_IID(IOfflineFileService, "{922EF16A-1782-41BB-89D1-740E852F416F}");
inline constexpr CLSID CLSID_OfflineFileService = ::qz::MakeGuid("{CE4D61D1-D7E1-4741-BA4D-0DDE5AAF1A2C}");

// The folder-transfer service.
struct IFolderTransferService : IUnknown {
  virtual HRESULT GetSession(BSTR id, IUnknown** session) = 0;   // 8
  virtual HRESULT DropSession(BSTR id) = 0;                      // 9
  virtual HRESULT GetAllSessions(IUnknown** bag) = 0;            // 10: the list "sessions_"
};
QZ_DECLARE_IID(IFolderTransferService, "{C9C93662-2644-4C6E-A809-6ECEF8E78424}");
inline constexpr CLSID CLSID_FolderTransferService = ::qz::MakeGuid("{A5CBE173-9C40-4229-AFDC-434FDC3789FA}");

// Where received files go and what the confirmation pages remember.
struct IFileRecvSetting : IUnknown {
  virtual HRESULT GetDefaultRecvDir(BSTR* folder) = 0;             // 7: S_FALSE when none is set
  virtual HRESULT SetDefaultRecvDir(BSTR folder) = 0;              // 8
  virtual HRESULT GetFileRecvAlert(VARIANT_BOOL* ask) = 0;         // 9
  virtual HRESULT SetFileRecvAlert(VARIANT_BOOL ask) = 0;          // 10
  virtual HRESULT GetDeleteUnfinished(VARIANT_BOOL* value) = 0;    // 11
  virtual HRESULT SetDeleteUnfinished(VARIANT_BOOL value) = 0;     // 12
  virtual HRESULT GetLastSaveFolder(BSTR* folder) = 0;             // 15: S_FALSE when none is kept
  virtual HRESULT SetLastSaveFolder(BSTR folder) = 0;              // 16
  virtual HRESULT GetCheckDangerAlert(VARIANT_BOOL* ask) = 0;      // 17
  virtual HRESULT SetCheckDangerAlert(VARIANT_BOOL ask) = 0;       // 18
  virtual HRESULT GetFolderRecvAlert(VARIANT_BOOL* ask) = 0;       // 19
  virtual HRESULT SetFolderRecvAlert(VARIANT_BOOL ask) = 0;        // 20
  virtual HRESULT GetPasswordAlert(VARIANT_BOOL* ask) = 0;         // 23
  virtual HRESULT SetPasswordAlert(VARIANT_BOOL ask) = 0;          // 24
  virtual HRESULT GetCancelTipAlert(VARIANT_BOOL* ask) = 0;        // 25
  virtual HRESULT SetCancelTipAlert(VARIANT_BOOL ask) = 0;         // 26
};
QZ_DECLARE_IID(IFileRecvSetting, "{136E8229-5CD7-4CA3-AF3F-10E3FB74BEEB}");
inline constexpr CLSID CLSID_FileRecvSetting = ::qz::MakeGuid("{29F09BED-78EE-4224-BA23-25D61233644B}");

// A chat window: named methods run through one entry.
struct IChatWindow : IUnknown {
  // 14. Runs `method` with `args` (may be null); the answer is a bag.
  //     "GetHwnd": the window's handle as the root's integer.
  virtual HRESULT Invoke(BSTR method, IUnknown* args, IUnknown** answer) = 0;
};
QZ_DECLARE_IID(IChatWindow, "{0D6049F9-5BF9-4B88-882D-71911D7BDE54}");

// The host's chat windows, by peer (named instance "").
struct IChatWindowService : IUnknown {
  // 8. Opens (or brings up) the chat window with `uid`; the window in
  //    *window when asked for. A negative result: no window was opened.
  //    A host without chats answers E_NOTIMPL.
  virtual HRESULT OpenChatDlg(BSTR uid, int kind, SHORT flag1, int reserved1, SHORT flag2, IUnknown** window,
                              SHORT flag3, int reserved2) {
    (void)uid, (void)kind, (void)flag1, (void)reserved1, (void)flag2, (void)flag3, (void)reserved2;
    if (window) *window = nullptr;
    return E_NOTIMPL;
  }
  virtual HRESULT GetChatWindow(BSTR peerId, IUnknown** window) = 0;   // 10
};
QZ_DECLARE_IID(IChatWindowService, "{3DF779E0-47B7-4A3E-8287-3978AA0C37EC}");
inline constexpr CLSID CLSID_ChatWindowService = ::qz::MakeGuid("{7FA9DAF9-67CD-4C73-8A27-7FFDDAE362F8}");

// The security check of received files; verdicts come back on the bus
// ("im.biz.file_check.status_change." + the encoded peer id).
struct ISecurityCheckService : IUnknown {
  virtual HRESULT Begin() = 0;                                       // 3
  virtual HRESULT Submit(IUnknown* record) = 0;                      // 5: a TransferContextRecord bag
  virtual HRESULT ReportOpened(BSTR sessionId) = 0;                  // 6
  virtual HRESULT GetFoundNames(BSTR sessionId, IUnknown** bag) = 0; // 8: "_NameList"
  virtual HRESULT ReportDeleted(BSTR sessionId) = 0;                 // 9
};
QZ_DECLARE_IID(ISecurityCheckService, "{1A976CC6-1D4F-4823-BE85-E59C4CD0C7C1}");
inline constexpr CLSID CLSID_SecurityCheckService = ::qz::MakeGuid("{C0FC5827-10D6-48D2-8A84-716C624CFFA1}");

// The host's time.
struct ITimeService : IUnknown {
  virtual HRESULT GetTime(LONGLONG* secondsSince1970) = 0;   // 7
};
QZ_DECLARE_IID(ITimeService, "{1809F345-8005-4E16-AFBB-461AB76659AF}");
inline constexpr CLSID CLSID_TimeService = ::qz::MakeGuid("{9D942D0F-99AB-4DF1-96AD-79C2221EDEED}");

_COM_SMARTPTR_TYPEDEF(IFileTransferSession, __uuidof(IFileTransferSession));
_COM_SMARTPTR_TYPEDEF(IFolderTransferSession, __uuidof(IFolderTransferSession));
_COM_SMARTPTR_TYPEDEF(IOfflineFileSession, __uuidof(IOfflineFileSession));
_COM_SMARTPTR_TYPEDEF(IFileTransferService, __uuidof(IFileTransferService));
_COM_SMARTPTR_TYPEDEF(IOfflineFileService, __uuidof(IOfflineFileService));
_COM_SMARTPTR_TYPEDEF(IFolderTransferService, __uuidof(IFolderTransferService));
_COM_SMARTPTR_TYPEDEF(IFileRecvSetting, __uuidof(IFileRecvSetting));
_COM_SMARTPTR_TYPEDEF(IChatWindow, __uuidof(IChatWindow));
_COM_SMARTPTR_TYPEDEF(IChatWindowService, __uuidof(IChatWindowService));
_COM_SMARTPTR_TYPEDEF(ISecurityCheckService, __uuidof(ISecurityCheckService));
_COM_SMARTPTR_TYPEDEF(ITimeService, __uuidof(ITimeService));
