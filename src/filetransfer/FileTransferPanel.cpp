/*
 * Runs the transfer area of one chat: it listens on the message bus, turns messages into commands
 * for the rows of a child list, and keeps a summary line and a toolbar in step. A table pairs
 * message names with the way they are handled. All names in it but one carry the contact's id, so
 * a change of contact means unregistering under the old id before registering under the new one.
 * Rows are reached through the list by session id, while the sessions come from the transfer
 * services. Without the list child, row operations do nothing.
 */
#include "filetransfer/FileTransferPanel.h"

#include "filetransfer/FileTransferItemList.h"
#include "filetransfer/FileTransferPanelItem.h"
#include "filetransfer/SaveFolders.h"
#include "frame/ComErrEx.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/XParamHelpers.h"
#include "ui/UICallHelper.h"
#include "win/AtlDlgs.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Shlwapi.h"

static CRuntimeUIComponentImpl<CFileTransferPanel> s_registerFileTransferPanel;

namespace {

constexpr wchar_t kItemList[] = L"ID_FileTransferAreaList";
constexpr wchar_t kToolbar[] = L"ID_FILE_TRANSFER_PANEL_TOOLBAR";
constexpr wchar_t kSummary[] = L"ID_ItemProgress";
constexpr wchar_t kClearItem[] = L"im.ui.file_transfer.clear_item";
constexpr wchar_t kFinishPrefix[] = L"im.biz.file_transfer.transfer_message.finish.";
constexpr UINT kFolderDialogFlags = 0x51;  // file-system folders, an edit box, the new look

// Status and Event become row commands, Finish is sorted by contact, and the rest read payloads of
// a different shape.
enum class Handling { Status, Event, Finish, SendFile, SendFolder, Waiting, FileCheck };
// Bits to combine: kSummaryAfter | kLayout is 5. HandleMessage runs the chosen steps in the order
// summary, announcement, layout.
enum After : unsigned { kNothing = 0, kSummaryAfter = 1, kAnnounce = 2, kLayout = 4 };

}  // namespace

// One line of the message table. HandleMessage applies the after bits on the Status and Event
// paths; the other kinds do their follow-up work themselves.
struct CFileTransferPanel::BusEntry {
  LPCWSTR prefix;
  Handling handling;
  // Status sends it to the row as command_id and Event as event_id, so equal numbers in the two
  // groups are unrelated: 1 is accept among the statuses and connected among the events.
  LONG code;        // status code or event id
  // The savingfile and cancelsaving entries share event 9 and differ here, with 0 and 1. Since a
  // negative value stands for the message's own ret, a fixed value must be zero or more.
  LONG fixedParam;  // the event's value when not "ret"; -1: "ret"
  unsigned after;
};

namespace {

using Entry = CFileTransferPanel::BusEntry;
// In the order they are registered.
const Entry kEntries[] = {
    {L"im.biz.send.file_transfer.request.", Handling::SendFile, 0, -1, kSummaryAfter},
    {L"im.biz.file_transfer.cancel.", Handling::Status, 0, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.Offlinefile.", Handling::Status, 5, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.decline.", Handling::Status, 2, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.decline_unsafe.", Handling::Status, 3, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.decline_all.", Handling::Status, 4, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.accept.", Handling::Status, 1, -1, kSummaryAfter | kLayout},
    {L"im.biz.file_transfer.transfer_message.connected.", Handling::Event, 1, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.progress_update.", Handling::Event, 0, -1, kNothing},
    {kFinishPrefix, Handling::Finish, 2, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.transfer_message.error.", Handling::Event, 5, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.transfer_message.errortoolarge.", Handling::Event, 3, -1, kSummaryAfter | kAnnounce},
    {L"im.biz.file_transfer.transfer_message.errorinvalidate.", Handling::Event, 4, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.errorsizezero.", Handling::Event, 11, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.errorfoldertoolarge.", Handling::Event, 15, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.errorspacesmall.", Handling::Event, 12, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.errordisklimit.", Handling::Event, 13, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.beyonduserspace.", Handling::Event, 6, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.alreadyexist.", Handling::Event, 14, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.beyondfiletotal.", Handling::Event, 7, -1, kSummaryAfter},
    {L"im.biz.file_transfer.transfer_message.retry.", Handling::Event, 8, -1, kSummaryAfter},
    {L"im.biz.recv.file_transfer.savingfile.", Handling::Event, 9, 0, kSummaryAfter},
    {L"im.biz.recv.file_transfer.cancelsaving.", Handling::Event, 9, 1, kSummaryAfter},
    {L"im.biz.send.folder_transfer.request.", Handling::SendFolder, 0, -1, kSummaryAfter},
    {L"im.biz.folder_transmission.error.unsupport.", Handling::Event, 10, -1, kSummaryAfter},
    {L"im.ui.file_transfer.item_waitingrecvstatuschanged.", Handling::Waiting, 0, -1, kLayout},
    {L"im.biz.file_check.status_change.", Handling::FileCheck, 0, -1, kNothing},
};
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));
// An entry's index becomes the template argument of its handler, so the size is needed at compile
// time. A new entry needs this number raised as well.
static_assert(kEntryCount == 27);

// Such an entry is registered under the bare prefix, without the contact's id, and OnFinish
// compares the contact itself. Registering and unregistering both ask here, so that they build the
// same name.
bool IsFinish(const Entry& e) { return e.handling == Handling::Finish; }

}  // namespace

// ---- lifetime ---------------------------------------------------------------------------------------

CFileTransferPanel::CFileTransferPanel() = default;
CFileTransferPanel::~CFileTransferPanel() = default;

// The bus reaches the panel through IMsgHandler, so that interface comes from the handler base and
// the others from the window base.
HRESULT CFileTransferPanel::QueryInterface(REFIID riid, void** out) {
  if (riid == __uuidof(IMsgHandler)) return CBusMsgHandler<CFileTransferPanel, 0>::QueryInterface(riid, out);
  return CWindowComponentBase::QueryInterface(riid, out);
}

ULONG CFileTransferPanel::InternalAddRef() { return Nu::CComWeakRefObjectRootEx<>::InternalAddRef(); }

// Deletes the object at zero, so nothing may touch a member after the last release.
ULONG CFileTransferPanel::InternalRelease() {
  const ULONG left = Nu::CComWeakRefObjectRootEx<>::InternalRelease();
  if (left == 0) delete this;
  return left;
}

// Runs a bus handler with a reference held and keeps _com_error and bad_alloc from reaching the
// bus: the first is logged, the second dropped. The release at the end may delete the panel, so it
// must stay the last statement.
template <class F>
void CFileTransferPanel::Guarded(F&& f) {
  InternalAddRef();  // a handler may clear the last row and more
  try {
    f();
  } catch (const _com_error& e) {
    WriteLog(g_logFileTransfer, 1, L"CFileTransferPanel handler failed 0x%08X", static_cast<unsigned>(e.Error()));
  } catch (const std::bad_alloc&) {
  }
  InternalRelease();
}

// ---- names and registration ------------------------------------------------------------------------------

CString CFileTransferPanel::MakeBusMessageName(const CString& prefix) const {
  CString name = prefix;
  // A missing final dot is added, so "a.b" and "a.b." lead to the same name. The empty test comes
  // first because an empty string has no last character to look at.
  if (name.IsEmpty() || name[name.GetLength() - 1] != L'.') name += L".";
  return name + EncodeBusMessageId(m_strPeerContactId);
}

// The handler's signature has no room for a table entry, so the index is built into the function:
// one instance per entry, each bound to its line.
template <int I>
void CFileTransferPanel::OnTableMessage(_bstr_t, IUnknownPtr param, IUnknownPtr) {
  Guarded([&] { HandleMessage(kEntries[I], param); });
}

// Expands to one AddRegisterMessage call per entry, in table order, as the comma fold evaluates
// from left to right. The names use m_strPeerContactId, so it must already hold the new contact.
void CFileTransferPanel::RegisterBusMessages() {
  [this]<int... I>(std::integer_sequence<int, I...>) {
    (AddRegisterMessage(IsFinish(kEntries[I]) ? CString(kEntries[I].prefix) : MakeBusMessageName(kEntries[I].prefix),
                        &CFileTransferPanel::OnTableMessage<I>, HandlerEntry_NameParamExtra, TRUE),
     ...);
  }(std::make_integer_sequence<int, kEntryCount>{});
}

// The names are rebuilt from m_strPeerContactId, so this must run while the member still holds the
// contact they were registered for.
void CFileTransferPanel::UnregisterBusMessages() {
  if (m_strPeerContactId.IsEmpty()) return;
  for (const Entry& e : kEntries)
    RemoveRegisteredMessage(IsFinish(e) ? CString(e.prefix) : MakeBusMessageName(e.prefix));
}

// The flag follows the result, so a failed registration is tried again on the next call and a
// successful one is not repeated. The name has no contact in it and stays registered when the
// contact changes.
void CFileTransferPanel::RegisterClearItemMessage() {
  if (m_bClearItemRegistered) return;
  m_bClearItemRegistered =
      SUCCEEDED(AddRegisterMessage(kClearItem, &CFileTransferPanel::OnClearItem, HandlerEntry_NameParamExtra, TRUE));
}

// ---- messages ------------------------------------------------------------------------------------------------

void CFileTransferPanel::HandleMessage(const BusEntry& e, IUnknown* param) {
  switch (e.handling) {
    case Handling::SendFile: return OnSendRequest(param, TransferKind_File);
    case Handling::SendFolder: return OnSendRequest(param, TransferKind_Folder);
    case Handling::FileCheck: return OnFileCheckStatusChange(param);
    // The session id is read just to reject a message without a usable payload; UpdateLayout asks
    // the list for the number of waiting rows itself.
    case Handling::Waiting: {
      CString sessionId;
      if (SUCCEEDED(ReadBusParamSessionId(param, sessionId))) UpdateLayout();
      return;
    }
    default: break;
  }
  TransferEventMessage message;
  if (FAILED(ReadTransferEventMessage(param, message))) return;
  if (e.handling == Handling::Finish) return OnFinish(message);
  IXParamPtr bag = NewCoreXParamPtr();
  if (e.handling == Handling::Status) {
    SetBagTyped(bag, L"command_id", VT_UI4, e.code);
    SetBagString(bag, L"session_id", message.sessionId_);
    SendItemCommand(message.sessionId_, FTR_CMD_STATUS, bag);
  } else {
    SetBagTyped(bag, L"event_id", VT_UI4, e.code);
    SetBagString(bag, L"session_id", message.sessionId_);
    // For example, the error entry with ret 7 gives event 5 with value 7, while savingfile gives
    // event 9 with value 0 whatever ret says.
    SetBagTyped(bag, L"event_param", VT_INT, e.fixedParam >= 0 ? e.fixedParam : message.ret);
    SendItemCommand(message.sessionId_, FTR_CMD_EVENT, bag);
  }
  // The result of SendItemCommand is not looked at, so these steps run even when the session has
  // no row. The progress_update entry has no bits set, so it touches just its row.
  if (e.after & kSummaryAfter) UpdateSummary();
  if (e.after & kAnnounce) NotifyNewEvent(message.sessionId_);
  if (e.after & kLayout) UpdateLayout();
}

void CFileTransferPanel::OnFinish(const TransferEventMessage& message) {
  IXParamPtr bag = NewCoreXParamPtr();
  SetBagTyped(bag, L"event_id", VT_UI4, 2);
  SetBagString(bag, L"session_id", message.sessionId_);
  SetBagTyped(bag, L"event_param", VT_INT, message.ret);
  // The registered name holds no contact, so messages are sorted here: this chat's own go to the
  // row, another contact's start a file check if the direction is 2, and the remainder is dropped.
  if (message.contactId == m_strPeerContactId) {
    SendItemCommand(message.sessionId_, FTR_CMD_EVENT, bag);
    UpdateSummary();
    NotifyNewEvent(message.sessionId_);
  } else if (message.trans_directtion_ == 2) {
    StartFileCheck(message);
  }
}

void CFileTransferPanel::StartFileCheck(const TransferEventMessage& message) {
  if (HasSessionStateFlags(message.sessionId_)) return;
  TransferContextRecord record;
  // The lookups run in the order file, offline file, folder and stop at the first match, so at
  // most one of the three session pointers is set.
  if (IFileTransferSessionPtr s = FindFileSession(message.sessionId_))
    record.m_spFileSession = IUnknownPtr(s);
  else if (IOfflineFileSessionPtr o = FindOfflineFileSession(message.sessionId_))
    record.m_spOfflineFileSession = IUnknownPtr(o);
  else if (IFolderTransferSessionPtr d = FindFolderSession(message.sessionId_))
    record.m_spFolderSession = IUnknownPtr(d);
  record.m_bUpload = true;
  record.m_CheckSessionID = message.sessionId_;
  record.m_PeerUserID = message.contactId;
  record.m_FullPath = message.file_full_path_;
  record.m_RecvedTime = GetReceiveTime();
  ISecurityCheckServicePtr service = CreateSecurityCheckService();
  // Without a service the session stays unflagged, since the flag is set after this test and
  // before Submit.
  if (!service) return;
  service->Begin();
  SetSessionStateFlags(0x4, message.sessionId_);
  service->Submit(WriteTransferContextRecord(record));
}

// The row alone is told; the summary and the layout are left as they are.
void CFileTransferPanel::OnFileCheckStatusChange(IUnknown* param) {
  FileCheckStatusMessage message;
  if (FAILED(ReadFileCheckStatusMessage(param, message))) return;
  IXParamPtr bag = NewCoreXParamPtr();
  SetBagTyped(bag, L"nStatus", VT_INT, message.nStatusCode);
  SetBagTyped(bag, L"lReserved", VT_I4, message.lReserved);
  SetBagString(bag, L"session_id", message.strSessionID);
  SendItemCommand(GetBagString(bag, L"session_id"), FTR_CMD_FILE_CHECK, bag);
}

void CFileTransferPanel::OnSendRequest(IUnknown* param, int kind) {
  SessionFileInfo info;
  if (FAILED(ReadSessionFileInfo(param, info))) return;
  // The message names a session that must already be known for its kind; otherwise no row is made.
  const bool found = kind == TransferKind_File ? static_cast<bool>(FindFileSession(info.transmission_session_id))
                                               : static_cast<bool>(FindFolderSession(info.transmission_session_id));
  if (!found) return;
  AddRow(kind, info.transmission_session_id, 0);
  UpdateSummary();
}

void CFileTransferPanel::OnClearItem(_bstr_t, IUnknownPtr param, IUnknownPtr) {
  Guarded([&] {
    CString sessionId;
    if (FAILED(ReadBusParamSessionId(param, sessionId))) return;
    // The row must be gone before the layout counts the waiting rows and before NotifyPageClosed
    // tests for an empty list.
    RemoveRow(sessionId);
    UpdateLayout();
    NotifyPageClosed();
  });
}

// ---- rows ---------------------------------------------------------------------------------------------------------

HRESULT CFileTransferPanel::ListCommand(LONG command, IXParam* bag) {
  if (!m_spItemList) return S_OK;
  return m_spItemList->Execute(command, bag);
}

// The result is null when there is no list or no such row. A plain assignment in place of Attach
// would add a second reference that is not given back.
CComPtr<IUIComponent> CFileTransferPanel::FindItemBySession(const CString& sessionId) {
  CComPtr<IUIComponent> row;
  if (!m_spItemList) return row;
  IXParamPtr bag = NewXParamPtr();
  SetBagString(bag, L"session_id", sessionId);
  if (FAILED(m_spItemList->Execute(FTL_CMD_FIND_ITEM, bag))) return row;
  row.Attach(static_cast<IUIComponent*>(GetBagPointer(bag, L"ui_component_ptr")));  // the list's reference for us
  return row;
}

// The local reference keeps the row alive through the command, which may take it out of the list.
HRESULT CFileTransferPanel::SendItemCommand(const CString& sessionId, LONG command, IXParam* bag) {
  CComPtr<IUIComponent> row = FindItemBySession(sessionId);
  if (!row) return E_FAIL;
  return row->Execute(command, bag);
}

// Type 0 asks for all rows, waiting or not. Without a list the answer is 0, which NotifyPageClosed
// treats as an empty page.
UINT CFileTransferPanel::GetItemCount() {
  if (!m_spItemList) return 0;
  IXParamPtr bag = NewXParamPtr();
  SetBagTyped(bag, L"type", VT_UINT, 0);
  m_spItemList->Execute(FTL_CMD_COUNT_ITEMS, bag);
  return static_cast<UINT>(GetBagLong(bag, L"count"));
}

// Makes a row for a session and starts it; type 0 means sending, another value receiving. A
// session that already has a row keeps it as it is, so a repeated message makes no second one.
void CFileTransferPanel::AddRow(int kind, const CString& sessionId, LONG type) {
  if (!m_spItemList) return;
  IXParamPtr bag = NewXParamPtr();
  SetBagString(bag, L"session_id", sessionId);
  SetBagTyped(bag, L"type", VT_INT, type);
  // The test is for S_OK and not for success in general: with S_FALSE the pointer in the bag is
  // merely lent, and attaching it would release a reference the panel does not own.
  if (m_spItemList->Execute(FTL_CMD_ADD_ITEM, bag) != S_OK) return;  // S_FALSE: the row exists already
  // The new row comes with one reference for us; it goes when the row is started.
  CComPtr<IUIComponent> row;
  row.Attach(static_cast<IUIComponent*>(GetBagPointer(bag, L"ui_component_ptr")));
  if (!row) return;
  StartRow(kind, GetBagLong(bag, L"type") == 0, row, sessionId);
}

// Picks the session lookup by kind and the command by direction; a kind other than file or offline
// file is taken as a folder. A step that fails returns before the row gets a command, and the
// panel is shown once the row has accepted its start.
void CFileTransferPanel::StartRow(int kind, bool sending, IUIComponent* row, const CString& sessionId) {
  IXParamPtr info;
  HRESULT hr = E_FAIL;
  IUnknownPtr object;
  LONG command = 0;
  if (kind == TransferKind_File) {
    IFileTransferSessionPtr s = FindFileSession(sessionId);
    if (!s) return;
    hr = s->GetInfo(&object);
    command = sending ? FTR_CMD_SEND_FILE : FTR_CMD_RECV_FILE;
  } else if (kind == TransferKind_OfflineFile) {
    IOfflineFileSessionPtr s = FindOfflineFileSession(sessionId);
    if (!s) return;
    hr = s->GetInfo(&object);
    command = sending ? FTR_CMD_SEND_OFFLINE : FTR_CMD_RECV_OFFLINE;
  } else {
    IFolderTransferSessionPtr s = FindFolderSession(sessionId);
    if (!s) return;
    hr = s->GetInfo(&object);
    command = sending ? FTR_CMD_SEND_FOLDER : FTR_CMD_RECV_FOLDER;
  }
  if (FAILED(hr)) return;
  SessionFileInfo fileInfo;
  if (FAILED(ReadSessionFileInfo(object, fileInfo))) return;
  IXParamPtr start = NewCoreXParamPtr();
  SetBagString(start, L"file_name", fileInfo.file_name);
  SetBagString(start, L"session_id", sessionId);
  SetBagString(start, L"file_size", FormatFileSize(fileInfo.file_size));
  if (SUCCEEDED(row->Execute(command, start))) CUICallHelper(static_cast<IUIComponent*>(this)).put_Visible(true);
}

// The summary is rebuilt even if the list had no such row.
void CFileTransferPanel::RemoveRow(const CString& sessionId) {
  if (!m_spItemList) return;
  IXParamPtr bag = NewXParamPtr();
  SetBagString(bag, L"session_id", sessionId);
  m_spItemList->Execute(FTL_CMD_REMOVE_ITEM, bag);
  UpdateSummary();
}

// The list appends, so new rows appear in loading order: offline files, files, folders. AfterLoad
// is called on a session even when its row already existed.
HRESULT CFileTransferPanel::LoadChatSessions(const CString& peerId) {
  // AttachItemList passes the member itself, so peerId may refer to m_strPeerContactId.
  m_strPeerContactId = peerId;
  std::vector<IOfflineFileSessionPtr> offline;
  GetChatOfflineFileSessions(peerId, offline);
  for (const auto& s : offline) {
    VARIANT_BOOL sending = VARIANT_FALSE;
    IUnknownPtr bag;
    if (FAILED(s->GetMessage(&sending, &bag))) continue;
    OfflineFileMessage message;
    ReadOfflineFileMessage(bag, message);
    AddRow(TransferKind_OfflineFile, message.sessionId, sending == VARIANT_TRUE ? 0 : 1);
    s->AfterLoad();
  }
  // A session whose receiver is the contact goes out and gives 0; otherwise it comes in and gives
  // 1. Letter case is ignored, and a null id counts as empty text.
  auto typeOf = [&peerId](const CComBSTR& receiver) {
    return CString(receiver.m_str ? receiver.m_str : L"").CompareNoCase(peerId) == 0 ? 0 : 1;
  };
  std::vector<IFileTransferSessionPtr> files;
  GetChatFileSessions(peerId, files);
  for (const auto& s : files) {
    CComBSTR receiver, id;
    s->GetReceiverId(&receiver);
    s->GetSessionId(&id);
    AddRow(TransferKind_File, CString(id.m_str ? id.m_str : L""), typeOf(receiver));
    s->AfterLoad();
  }
  std::vector<IFolderTransferSessionPtr> folders;
  GetChatFolderSessions(peerId, folders);
  for (const auto& s : folders) {
    CComBSTR receiver, id;
    s->GetReceiverId(&receiver);
    s->GetSessionId(&id);
    AddRow(TransferKind_Folder, CString(id.m_str ? id.m_str : L""), typeOf(receiver));
    s->AfterLoad();
  }
  return S_OK;
}

// ---- session lists and the summary ------------------------------------------------------------------------------

namespace {

// S_OK alone counts as yes; a missing core or a _com_error is a no. The callers then leave with an
// empty list before they ask for the service.
bool InstanceExists(REFCLSID clsid) {
  try {
    CorePtr core;
    return core && core->NamedInstanceExists(clsid, CComBSTR(L"")) == S_OK;
  } catch (const _com_error&) {
    return false;
  }
}

// Adds to out without clearing it, so entries already there stay. A bag that cannot be parsed adds
// nothing.
template <class Ptr>
void ReadList(IUnknown* bag, std::vector<Ptr>& out) {
  std::vector<IUnknownPtr> entries;
  if (FAILED(ParseSessionList(bag, entries))) return;
  for (const auto& e : entries) {
    if (!e) continue;
    Ptr session(e);  // entries of another kind are skipped
    if (session) out.push_back(session);
  }
}

}  // namespace

// Clearing first means that an early return leaves an empty list. The service is asked for all its
// sessions, so they are filtered by contact here.
void CFileTransferPanel::GetChatFileSessions(const CString& peerId, std::vector<IFileTransferSessionPtr>& out) {
  out.clear();
  if (!InstanceExists(CLSID_FileTransferService)) return;
  IFileTransferServicePtr service = GetFileTransferService();
  IUnknownPtr bag;
  if (!service || FAILED(service->GetAllSessions(&bag))) return;
  std::vector<IFileTransferSessionPtr> all;
  ReadList(bag, all);
  for (const auto& s : all)
    if (SessionBelongsToPeer(s, peerId)) out.push_back(s);
}

void CFileTransferPanel::GetChatFolderSessions(const CString& peerId, std::vector<IFolderTransferSessionPtr>& out) {
  out.clear();
  if (!InstanceExists(CLSID_FolderTransferService)) return;
  IFolderTransferServicePtr service = GetFolderTransferService();
  IUnknownPtr bag;
  if (!service || FAILED(service->GetAllSessions(&bag))) return;
  std::vector<IFolderTransferSessionPtr> all;
  ReadList(bag, all);
  for (const auto& s : all)
    if (SessionBelongsToPeer(s, peerId)) out.push_back(s);
}

// The contact goes along with the request, so there is no second pass as for files and folders.
// The vector is not cleared; callers pass a fresh one.
void CFileTransferPanel::GetChatOfflineFileSessions(const CString& peerId, std::vector<IOfflineFileSessionPtr>& out) {
  IOfflineFileServicePtr service = GetOfflineFileService();
  IUnknownPtr bag;
  if (!service || FAILED(service->GetChatSessions(CComBSTR(peerId), &bag))) return;
  ReadList(bag, out);
}

// Counts come from the services and not from the rows, so a waiting session without a row is
// included. Offline files count as files. With nothing waiting the caption becomes empty.
void CFileTransferPanel::UpdateSummary() {
  int sendFiles = 0, recvFiles = 0, sendFolders = 0, recvFolders = 0;
  auto isPeer = [this](const CComBSTR& receiver) {
    return CString(receiver.m_str ? receiver.m_str : L"").CompareNoCase(m_strPeerContactId) == 0;
  };
  std::vector<IFileTransferSessionPtr> files;
  GetChatFileSessions(m_strPeerContactId, files);
  for (const auto& s : files) {
    VARIANT_BOOL waiting = VARIANT_FALSE;
    CComBSTR receiver;
    s->IsWaiting(&waiting);
    s->GetReceiverId(&receiver);
    // The conditional yields the counter itself, so ++ raises one of the two: a receiver equal to
    // the contact means sending.
    if (waiting == VARIANT_TRUE) ++(isPeer(receiver) ? sendFiles : recvFiles);
  }
  std::vector<IOfflineFileSessionPtr> offline;
  GetChatOfflineFileSessions(m_strPeerContactId, offline);
  for (const auto& s : offline) {
    VARIANT_BOOL waiting = VARIANT_FALSE;
    s->IsWaiting(&waiting);
    if (waiting != VARIANT_TRUE) continue;
    VARIANT_BOOL sending = VARIANT_FALSE;
    s->IsSending(&sending);
    ++(sending == VARIANT_TRUE ? sendFiles : recvFiles);
  }
  std::vector<IFolderTransferSessionPtr> folders;
  GetChatFolderSessions(m_strPeerContactId, folders);
  for (const auto& s : folders) {
    VARIANT_BOOL waiting = VARIANT_FALSE;
    CComBSTR receiver;
    s->IsWaiting(&waiting);
    s->GetReceiverId(&receiver);
    if (waiting == VARIANT_TRUE) ++(isPeer(receiver) ? sendFolders : recvFolders);
  }
  // The localized strings serve as formats, with files before folders, so a translation must keep
  // the number and order of its placeholders. Two files and one folder use the first string with 2
  // and 1, three folders alone use the last with 3, and two zeros give empty text.
  auto part = [](int fileCount, int folderCount, LPCWSTR both, LPCWSTR filesOnly, LPCWSTR foldersOnly) {
    CString text;
    if (fileCount && folderCount)
      text.Format(LoadLocalizedString(both), fileCount, folderCount);
    else if (fileCount)
      text.Format(LoadLocalizedString(filesOnly), fileCount);
    else if (folderCount)
      text.Format(LoadLocalizedString(foldersOnly), folderCount);
    return text;
  };
  const CString sent = part(sendFiles, sendFolders, L"Wait_To_Be_Sent_File_And_Folder_Number",
                            L"Wait_To_Be_Sent_Number", L"Wait_To_Be_Sent_Folder_Number");
  const CString received = part(recvFiles, recvFolders, L"Wait_To_Be_Received_File_And_Folder_Number",
                                L"Wait_To_Be_Received_Number", L"Wait_To_Be_Received_Folder_Number");
  CString text = sent;
  // The gap goes between two texts, so a single one gets no stray spaces.
  if (!sent.IsEmpty() && !received.IsEmpty()) text += L"  ";
  text += received;
  if (IUIComponent* summary = UIGetChildComponentByName(kSummary)) CUICallHelper(summary).put_Caption(text);
}

// ---- layout and notices -------------------------------------------------------------------------------------------

void CFileTransferPanel::UpdateLayout() {
  if (!m_spItemList) return;
  IXParamPtr bag = NewXParamPtr();
  SetBagTyped(bag, L"type", VT_UINT, 1);
  m_spItemList->Execute(FTL_CMD_COUNT_ITEMS, bag);
  const LONG waiting = GetBagLong(bag, L"count");
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  const LONG height = client.bottom - client.top;
  IUIComponent* toolbar = UIGetChildComponentByName(kToolbar);
  CUICallHelper list(m_spItemList);
  // The toolbar shows from two waiting rows up. In a panel 300 pixels high with a toolbar of 24,
  // two waiting rows give the list top 24 and height 276, while one gives 0 and 300.
  if (waiting <= 1) {
    if (toolbar) CUICallHelper(toolbar).put_Visible(false);
    list.put_Top(0);
    list.put_Height(height);
  } else {
    if (toolbar) CUICallHelper(toolbar).put_Visible(true);
    const LONG bar = toolbar ? CUICallHelper(toolbar).get_Height() : 0;
    list.put_Top(bar);
    list.put_Height(height - bar);
  }
  CUICallHelper(static_cast<IUIComponent*>(this)).UpdateWindow();
}

// Announces a session once: kStateNotified is kept in the session's own state word, not in the
// panel, and blocks later announcements. The lookup stops at the first kind that knows the id.
void CFileTransferPanel::NotifyNewEvent(const CString& sessionId) {
  DWORD word = 0;
  bool found = false;
  auto tell = [&](auto& session) {
    found = true;
    if (FAILED(session->GetStateWord(&word)) || (word & kStateNotified)) return;
    // The other bits of the word are kept, and the mark is set before the message goes out.
    session->SetStateWord(word | kStateNotified);
    SendIntBusMessage(L"im.ui.filetransferpage.newevent." + m_strPeerContactId, 0);
  };
  if (IFileTransferSessionPtr s = FindFileSession(sessionId)) return tell(s);
  if (IOfflineFileSessionPtr s = FindOfflineFileSession(sessionId)) return tell(s);
  if (IFolderTransferSessionPtr s = FindFolderSession(sessionId)) return tell(s);
}

void CFileTransferPanel::NotifyPageClosed() {
  if (GetItemCount() == 0) SendIntBusMessage(L"im.ui.closefiletranpage." + m_strPeerContactId, 2);
}

// ---- host commands ----------------------------------------------------------------------------------------------

HRESULT CFileTransferPanel::SetPeerContactId(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  const CString peer = GetBagString(bag, L"peer_contact_id");
  // Setting the same contact again keeps the rows and registrations as they are.
  if (peer == m_strPeerContactId) return S_OK;
  UnregisterBusMessages();
  m_strPeerContactId = peer;
  RegisterBusMessages();
  // Before the list child exists, the id and the registrations are all that can be set;
  // AttachItemList loads the sessions later.
  if (!m_spItemList) return S_OK;
  // These rows belong to the former contact and must go before the new sessions are added.
  if (!peer.IsEmpty()) m_spItemList->Execute(FTL_CMD_REMOVE_ALL, NewXParamPtr());
  const HRESULT hr = LoadChatSessions(peer);
  UpdateSummary();
  UpdateLayout();
  return hr;
}

// ProcessExecuteCommand refreshes the layout after this one, even when it fails; the receiving
// commands for folders and offline files do so themselves on success.
HRESULT CFileTransferPanel::OnRecvFileCommand(IXParam* bag) {
  TransferEventMessage message;
  const HRESULT hr = ReadTransferEventMessage(bag, message);
  if (FAILED(hr)) return hr;
  AddRow(TransferKind_File, message.sessionId_, 1);
  UpdateSummary();
  return S_OK;
}

HRESULT CFileTransferPanel::OnRecvFolderCommand(IXParam* bag) {
  TransferEventMessage message;
  const HRESULT hr = ReadTransferEventMessage(bag, message);
  if (FAILED(hr)) return hr;
  AddRow(TransferKind_Folder, message.sessionId_, 1);
  UpdateSummary();
  UpdateLayout();
  return S_OK;
}

HRESULT CFileTransferPanel::OnRecvOfflineFileCommand(IXParam* bag) {
  SessionContactPair pair;
  const HRESULT hr = ReadSessionContactPair(bag, pair);
  if (FAILED(hr)) return hr;
  AddRow(TransferKind_OfflineFile, pair.strSessionID, 1);
  UpdateSummary();
  UpdateLayout();
  return S_OK;
}

// Type 0 makes StartRow choose FTR_CMD_SEND_OFFLINE, where the 1 of OnRecvOfflineFileCommand leads
// to FTR_CMD_RECV_OFFLINE.
HRESULT CFileTransferPanel::OnSendOfflineFileCommand(IXParam* bag) {
  SessionContactPair pair;
  const HRESULT hr = ReadSessionContactPair(bag, pair);
  if (FAILED(hr)) return hr;
  AddRow(TransferKind_OfflineFile, pair.strSessionID, 0);
  UpdateSummary();
  return S_OK;
}

// hr refers to the caller's result or, if that is null, to a local, so the branches need no null
// test for it. A known command that fails returns FALSE, with the reason in hr.
BOOL CFileTransferPanel::ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  InternalAddRef();
  try {
    switch (command) {
      case FTP_CMD_SET_PEER: hr = SetPeerContactId(bag); break;
      case FTP_CMD_RECV_FILE:
        hr = OnRecvFileCommand(bag);
        UpdateLayout();
        break;
      case FTP_CMD_RECV_FOLDER: hr = OnRecvFolderCommand(bag); break;
      case FTP_CMD_RECV_OFFLINE: hr = OnRecvOfflineFileCommand(bag); break;
      case FTP_CMD_SEND_OFFLINE: hr = OnSendOfflineFileCommand(bag); break;
      case FTP_CMD_COUNT:
        SetBagTyped(bag, L"count", VT_UINT, static_cast<LONG>(GetItemCount()));
        hr = S_OK;
        break;
      case FTP_CMD_HEIGHT:
        SetBagTyped(bag, L"height", VT_UINT, CUICallHelper(static_cast<IUIComponent*>(this)).get_Height());
        hr = S_OK;
        break;
      case FTP_CMD_REPORT: hr = m_spItemList ? m_spItemList->Execute(FTL_CMD_SET_REPORT, bag) : S_OK; break;
      case FTP_CMD_CLEAR:
        if (!m_spItemList) {
          hr = S_FALSE;
          break;
        }
        m_spItemList->Execute(FTL_CMD_REMOVE_ALL, nullptr);
        // The caption is blanked directly, since UpdateSummary counts the services' sessions and
        // would bring back those still waiting.
        if (IUIComponent* summary = UIGetChildComponentByName(kSummary)) CUICallHelper(summary).put_Caption(L"");
        hr = S_OK;
        break;
      default: {
        InternalRelease();
        const BOOL done = CWindowComponentBase::ProcessExecuteCommand(command, bag, &hr);
        return done;
      }
    }
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  InternalRelease();
  return SUCCEEDED(hr);
}

// ---- events and the toolbar ------------------------------------------------------------------------------------------

void CFileTransferPanel::AttachItemList() {
  // AddRow does nothing without the list, so the pointer must be set before the sessions are
  // loaded. A contact set earlier, when there was no list, gets its rows here.
  m_spItemList = UIGetChildComponentByName(kItemList);
  RegisterClearItemMessage();
  if (!m_strPeerContactId.IsEmpty()) LoadChatSessions(m_strPeerContactId);
}

HRESULT CFileTransferPanel::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                          LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  HRESULT hr = S_OK;
  InternalAddRef();
  try {
    // wParam is compared with the panel, so the creation of another component does not attach the
    // list. Both sides are IUIComponent pointers, as addresses of different bases of one object
    // can differ.
    if (id == UI_EVENT_COMPONENT_CREATED &&
        reinterpret_cast<IUIComponent*>(wParam) == static_cast<IUIComponent*>(this)) {
      AttachItemList();
      hr = CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
    } else if (id == WM_ERASEBKGND) {
      // The base class runs first, because it gets the same handled pointer and could overwrite
      // the TRUE that is set after it.
      hr = CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
      *handled = TRUE;
    } else if (id == WM_COMMAND) {
      // Here wParam carries a pointer to a UICommandInfo, not packed ids. handled is set before
      // the action and taken back for a command that is not one of the three.
      const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
      *handled = TRUE;
      if (IsComponentID(info, L"ID_FileTranRECVALL"))
        ReceiveAll();
      else if (IsComponentID(info, L"ID_FileTranSaveAsALL"))
        SaveAllAs();
      else if (IsComponentID(info, L"ID_FileTranDeclineALL"))
        DeclineAll();
      else {
        *handled = FALSE;
        hr = CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
      }
    } else {
      hr = CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
    }
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  InternalRelease();
  return hr;
}

namespace {

CString TrimmedFolder(LPCWSTR chosen) {
  CString folder(chosen);
  folder.TrimRight(L'\\');
  return folder + L"\\";
}

// CreateDirectoryW makes the last level alone, so the parent folder must exist.
void CreateFolderIfMissing(const CString& folder) {
  if (!PathFileExistsW(folder)) CreateDirectoryW(folder, nullptr);
}

}  // namespace

// The start folder is made first so that the dialog can open in it. A cancelled dialog returns
// false before folder or the stored default is changed.
bool CFileTransferPanel::SelectDefaultReceiveFolder(HWND owner, CString& folder) {
  const CString start = GetDocumentsFolder() + L"My Zindle";
  CreateFolderIfMissing(start);
  const CString text = LoadLocalizedString(L"sel_def_file_recv_dir");
  WTL::CFolderDialog dialog(owner, text, kFolderDialogFlags);
  dialog.SetInitialFolder(start, true);
  if (dialog.DoModal(owner ? owner : ::GetActiveWindow()) != IDOK) return false;
  folder = TrimmedFolder(dialog.GetFolderPath());
  CreateFolderIfMissing(folder);
  SetDefaultRecvFolder(folder);
  return true;
}

// An empty string means cancelled; a chosen folder ends in a backslash and so is not empty. The
// choice is remembered as a save folder, not as the default for receiving.
CString CFileTransferPanel::SelectFolderToReceive(HWND owner) {
  CurrentDirectoryGuard guard;
  const CString start = GetLastSaveFolder();
  const CString text = LoadLocalizedString(L"selecl_folder_to_recv");
  WTL::CFolderDialog dialog(owner, text, kFolderDialogFlags);
  dialog.SetInitialFolder(start, true);
  if (dialog.DoModal(owner ? owner : ::GetActiveWindow()) != IDOK) return CString();
  const CString folder = TrimmedFolder(dialog.GetFolderPath());
  RememberSaveFolder(folder);
  CreateFolderIfMissing(folder);
  return folder;
}

void CFileTransferPanel::ReceiveAll() {
  CString folder;
  // The dialog appears when no default can be read or its folder no longer exists; cancelling it
  // sends the rows nothing.
  if (!GetDefaultRecvFolder(folder) || !PathFileExistsW(folder)) {
    if (!SelectDefaultReceiveFolder(GetChatWindowHwnd(m_strPeerContactId), folder)) return;
  }
  if (!m_spItemList) return;
  IXParamPtr bag = NewXParamPtr();
  SetBagString(bag, L"strpath", folder);
  m_spItemList->Execute(FTL_CMD_SAVE_WAITING, bag);
}

void CFileTransferPanel::SaveAllAs() {
  const CString folder = SelectFolderToReceive(GetChatWindowHwnd(m_strPeerContactId));
  // The list is tested after the dialog, which runs a message loop of its own while it is open.
  if (folder.IsEmpty() || !m_spItemList) return;
  IXParamPtr bag = NewXParamPtr();
  SetBagString(bag, L"strpath", folder);
  m_spItemList->Execute(FTL_CMD_SAVE_WAITING, bag);
}

// The list passes the command to the rows waiting to receive and leaves the others alone.
void CFileTransferPanel::DeclineAll() {
  if (m_spItemList) m_spItemList->Execute(FTL_CMD_DECLINE_WAITING, NewXParamPtr());
}
