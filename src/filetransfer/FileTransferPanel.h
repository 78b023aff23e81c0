// The file-transfer page of one chat window. It listens on the bus for the
// transfer messages of its chat (names completed with the encoded peer id),
// hands each to the row of its session as a row command, makes rows for new
// and existing sessions, shows the toolbar when two or more offers wait and
// a summary of what waits, and tells the chat window when a transfer first
// has news and when the page has become empty.
#pragma once

#include <vector>

#include "core/TransferInterfaces.h"
#include "filetransfer/TransferRecords.h"
#include "filetransfer/TransferSessions.h"
#include "frame/BusMsgHandler.h"
#include "frame/RuntimeUIComponentImpl.h"
#include "frame/WTLWindowComponentImpl.h"
#include "win/AtlCom.h"
#include "win/String.h"

// Host commands of the panel.
enum FileTransferPanelCommand : LONG {
  FTP_CMD_SET_PEER = 552,
  FTP_CMD_RECV_FILE = 493,
  FTP_CMD_RECV_FOLDER = 736,
  FTP_CMD_RECV_OFFLINE = 492,
  FTP_CMD_SEND_OFFLINE = 542,
  FTP_CMD_COUNT = 168,
  FTP_CMD_HEIGHT = 166,
  FTP_CMD_REPORT = 826,
  FTP_CMD_CLEAR = 112,
};

class CFileTransferPanel : public CBusMsgHandler<CFileTransferPanel, 0>,
                           public CWTLWindowComponentImpl<CFileTransferPanel>,
                           public CComCoClass<CFileTransferPanel, &CLSID_NULL> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FileTransferPanel)

  CFileTransferPanel();
  ~CFileTransferPanel() override;

  // One count for every interface: the bus receiver's, so the bus can hold
  // the panel weakly and resolve it while a message is delivered.
  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return CWindowComponentBase::InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  ULONG InternalAddRef() override;
  ULONG InternalRelease() override;

  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // ---- what the other parts call -------------------------------------------------------------
  static CString FormatFileSize(ULONGLONG bytes) { return FormatTransferFileSize(bytes); }
  // The prefix, "." when missing, then the encoded peer id.
  CString MakeBusMessageName(const CString& prefix) const;
  // The row of a session with one reference, or null.
  CComPtr<IUIComponent> FindItemBySession(const CString& sessionId);
  HRESULT SendItemCommand(const CString& sessionId, LONG command, IXParam* bag);
  UINT GetItemCount();
  void UpdateLayout();
  void UpdateSummary();
  void NotifyNewEvent(const CString& sessionId);
  void NotifyPageClosed();
  HRESULT LoadChatSessions(const CString& peerId);
  void RemoveRow(const CString& sessionId);

  void GetChatFileSessions(const CString& peerId, std::vector<IFileTransferSessionPtr>& out);
  void GetChatOfflineFileSessions(const CString& peerId, std::vector<IOfflineFileSessionPtr>& out);
  void GetChatFolderSessions(const CString& peerId, std::vector<IFolderTransferSessionPtr>& out);

  // The toolbar's actions.
  void ReceiveAll();
  void SaveAllAs();
  void DeclineAll();
  // The default receive folder chosen in a folder dialog (made the
  // default); false when cancelled.
  bool SelectDefaultReceiveFolder(HWND owner, CString& folder);
  // A folder chosen to save every waiting offer into; "" when cancelled.
  CString SelectFolderToReceive(HWND owner);

  const CString& GetPeerContactId() const { return m_strPeerContactId; }
  IUIComponent* GetItemList() const { return m_spItemList; }

  // One registered message: its prefix and how the panel handles it.
  struct BusEntry;

 private:
  HRESULT SetPeerContactId(IXParam* bag);
  void AttachItemList();
  void RegisterBusMessages();
  void RegisterClearItemMessage();
  void UnregisterBusMessages();

  template <int I>
  void OnTableMessage(_bstr_t name, IUnknownPtr param, IUnknownPtr extra);
  void HandleMessage(const BusEntry& entry, IUnknown* param);
  void OnFinish(const TransferEventMessage& message);
  void StartFileCheck(const TransferEventMessage& message);
  void OnFileCheckStatusChange(IUnknown* param);
  void OnSendRequest(IUnknown* param, int kind);
  void OnClearItem(_bstr_t name, IUnknownPtr param, IUnknownPtr extra);

  HRESULT OnRecvFileCommand(IXParam* bag);
  HRESULT OnRecvFolderCommand(IXParam* bag);
  HRESULT OnRecvOfflineFileCommand(IXParam* bag);
  HRESULT OnSendOfflineFileCommand(IXParam* bag);

  // kind: 0 file, 1 offline file, 2 folder; type 0 sends, others receive.
  void AddRow(int kind, const CString& sessionId, LONG type);
  void StartRow(int kind, bool sending, IUIComponent* row, const CString& sessionId);
  // Runs list command `command` with `bag`; S_OK without a list.
  HRESULT ListCommand(LONG command, IXParam* bag);

  template <class F>
  void Guarded(F&& f);

  CString m_strPeerContactId;
  CComPtr<IUIComponent> m_spItemList;
  bool m_bClearItemRegistered = false;
};
