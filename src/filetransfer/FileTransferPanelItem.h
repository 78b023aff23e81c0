// One row of the file-transfer page: a window component made from the row
// skin, one per transfer session, and at the same time the context of that
// transfer's state machine. The panel drives it through numbered commands;
// its buttons reach the current state; the states paint it by setting its
// children, which are always looked up by name when needed.
#pragma once

#include <span>

#include "filetransfer/FileTransferContext.h"
#include "frame/RuntimeUIComponentImpl.h"
#include "frame/WTLWindowComponentImpl.h"
#include "win/String.h"

// Row commands.
enum FileTransferRowCommand : LONG {
  FTR_CMD_RECV_FILE = 490,
  FTR_CMD_SEND_FILE = 544,
  FTR_CMD_RECV_OFFLINE = 489,
  FTR_CMD_SEND_OFFLINE = 543,
  FTR_CMD_RECV_FOLDER = 734,
  FTR_CMD_SEND_FOLDER = 735,
  FTR_CMD_STATUS = 687,
  FTR_CMD_EVENT = 688,
  FTR_CMD_BOTTOM_LINE = 557,
  FTR_CMD_IS_WAITING = 780,
  FTR_CMD_SAVE_INTO = 781,
  FTR_CMD_REFUSE = 782,
  FTR_CMD_FILE_CHECK = 819,
  FTR_CMD_REPORT = 826,
};

class CFileTransferPanelItem : public CWTLWindowComponentImpl<CFileTransferPanelItem>, public CFileTransferContext {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FileTransferPanelItem)

  CFileTransferPanelItem();
  ~CFileTransferPanelItem() override;

  HRESULT QueryInterface(REFIID riid, void** out) override { return CWindowComponentBase::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  // The tooltip (574) before the chain; "Tooltip" waits for the window.
  static void AddClassProperties(CUIComponentPropertyMap2& map);
  static std::span<const LPCWSTR> DelayedPropertyNames();
  BOOL IsDelayedProperty(LPCWSTR name) override;

  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // ---- the context's callbacks ---------------------------------------------------
  void OnRecvAccepted(const CString& savePath) override;
  void ClearItem() override;
  void ChangeStatus(CBaseStatusPtr state) override;
  const CString& GetSessionID() override { return m_strSessionId; }
  const CString& GetFileName() override { return m_strFileName; }
  const CString& GetFullPath() override { return m_strFullPath; }
  bool ConfirmCancel(bool& flag) override;
  void GetFileSession(IFileTransferSessionPtr& out) override { out = m_fileSession; }
  void GetOfflineFileSession(IOfflineFileSessionPtr& out) override { out = m_offlineSession; }
  void GetFolderSession(IFolderTransferSessionPtr& out) override { out = m_folderSession; }
  int GetTransferKind() override { return m_nKind; }
  void RemoveFileSession() override;
  void Resend() override;
  void NotifyWaitingRecvStatusChanged() override;
  int OnFileCheckStatus(LONG status) override;
  bool QuerySessionState() override;
  void ReportFileCheckOpen() override;
  void OnFileCheckOpenResult(bool opened) override;
  CString GetFileCheckVerdict(LONG unused) override;
  void ReportFileCheckDelete() override;

  // ---- helpers of the row and its states -------------------------------------------------
  bool GetSessionStateWord(DWORD& word);
  void AddSessionStateBits(DWORD bits);
  // Enters the check state the session's word records; false when it
  // records none (or the row sends).
  bool RestoreFileCheckState();
  void ShowFileName(LPCWSTR child, const CString& name);
  void RefreshFileNameTooltip();
  // Child setters by name; a missing child changes nothing.
  void SetChildVisible(LPCWSTR child, bool visible);
  void SetChildLong(LPCWSTR child, LONG id, LONG value);
  void SetChildText(LPCWSTR child, const CString& text);
  void SetChildCaption(LPCWSTR child, const CString& text);
  // Progress.
  HRESULT UpdateProgress();
  static int ComputePercent(ULONGLONG done, ULONGLONG total, int scale);
  CString FormatTimeLeft(LONGLONG speed);
  void RefreshSizeText();

  // For the panel and tests.
  int GetSending() const { return m_nSending; }
  const CString& GetPeerId() const { return m_strPeerId; }
  const CString& GetFileSize() const { return m_strFileSize; }
  LONGLONG GetSpeed() const { return m_llSpeed; }
  bool GetReport() const { return m_bReport; }

 private:
  HRESULT OnStart(LONG command, IXParam* bag);
  HRESULT OnStatusEvent(IXParam* bag);
  HRESULT OnTransferEvent(IXParam* bag);
  void OnSavingEvent(LONG value);
  HRESULT MakeUniqueSavePath(IXParam* bag);
  HRESULT RefuseOffer();
  void StartFileCheck();
  void OnRightButtonClick();
  void OnOfflineFileButtonClick();
  // The size, done bytes and information of the row's session.
  HRESULT ReadFigures(ULONGLONG& done, ULONGLONG& total);
  // The session's local path (offline 24, else 19); "" when none.
  CString SessionLocalPath();
  // The session's peer id (offline 9, else 20).
  CString SessionPeerId();
  IUnknownPtr SessionObject();

  CString m_strSessionId;
  CString m_strFileName;
  CString m_strFullPath;
  CString m_strFileSize;
  LONGLONG m_llSpeed = -1;
  CString m_strPeerId;
  int m_nSending = -1;
  int m_nKind = -1;
  IFileTransferSessionPtr m_fileSession;
  IOfflineFileSessionPtr m_offlineSession;
  IFolderTransferSessionPtr m_folderSession;
  bool m_bReport = true;
};
