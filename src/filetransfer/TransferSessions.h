// The host's transfer services as the page reaches them: sessions by id,
// their state words, the page's bus-message names and sends, the chat
// window of a peer, the page's size text and its localized strings.
#pragma once

#include "core/TransferInterfaces.h"
#include "frame/LogChannel.h"
#include "win/ComPtr.h"
#include "win/String.h"

// The page's log channel.
extern LogChannel g_logFileTransfer;  // "FileTransfer"

// Bits of a session's state word.
enum : DWORD {
  kStateNotified = 0x1,       // the chat window heard of the transfer
  kStateCheckBits = 0x2FC,    // the security check's status
  kStateWarningSeen = 0x100,  // the user acknowledged the check's warning
};

// The session of an id through the service of its kind; null on any failure.
IFileTransferSessionPtr FindFileSession(const CString& sessionId);
IOfflineFileSessionPtr FindOfflineFileSession(const CString& sessionId);
IFolderTransferSessionPtr FindFolderSession(const CString& sessionId);
// The services themselves (named instance ""); null on failure.
IFileTransferServicePtr GetFileTransferService();
IOfflineFileServicePtr GetOfflineFileService();
IFolderTransferServicePtr GetFolderTransferService();
// A new security-check service; null on failure, `hr` its creation result.
ISecurityCheckServicePtr CreateSecurityCheckService(HRESULT* hr = nullptr);
// Seconds since 1970 from the host's time service, else the local clock.
LONGLONG GetReceiveTime();

// The state word of the first session found with that id (file, offline
// file, folder); false when none answers.
bool ReadSessionStateWord(const CString& sessionId, DWORD& word);
// Whether the word of the session of that id holds a check result
// (0x4, 0x8, 0x10, 0x40 or 0x200).
bool HasSessionStateFlags(const CString& sessionId);
// The first session found gets (word & ~0x2FC) | value.
void SetSessionStateFlags(DWORD value, const CString& sessionId);
// Whether the file or folder session's peer (operation 20) is `peerId`,
// case-sensitively.
bool SessionBelongsToPeer(IFileTransferSession* session, const CString& peerId);
bool SessionBelongsToPeer(IFolderTransferSession* session, const CString& peerId);

// The Base64 of the id's code-page-936 bytes (lines of 76 characters
// joined by CR LF); "" for "".
CString EncodeBusMessageId(const CString& id);
// "%uB", "%-0.2fKB", "%-0.2fMB" or "%-0.2fGB" of the byte count.
CString FormatTransferFileSize(ULONGLONG bytes);

// The text at the root of a bus parameter bag. E_POINTER for null, the
// query's failure for an object that is no bag, else the root lookup's.
HRESULT ReadBusParamSessionId(IUnknown* param, CString& out);
// Sends `name` on the default bus with a bag whose root holds `value`
// (SendBusMsg); throws on failure.
void SendIntBusMessage(const CString& name, LONG value, IUnknown* extra = nullptr);
// Sends `name` (SendBusMsgEx, flag true) with a bag whose root text is
// `text`; throws on failure.
void SendTextBusMessage(const CString& name, const CString& text);
// The window of the chat with `peerId`; 0 on any failure.
HWND GetChatWindowHwnd(const CString& peerId);
// The key's text in the default string table; throws on failure.
CString LoadLocalizedString(LPCWSTR key);
