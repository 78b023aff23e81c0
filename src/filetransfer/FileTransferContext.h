// The transfer context every file-transfer row is: it owns the row's current
// transfer state and forwards each transfer event and button press to it;
// the row implements the callbacks through which the states reach the
// transfer's data and the host's session.
#pragma once

#include <boost/shared_ptr.hpp>

#include "core/TransferInterfaces.h"
#include "win/ComPtr.h"
#include "win/String.h"

class CBaseStatus;
typedef boost::shared_ptr<CBaseStatus> CBaseStatusPtr;

// Which of a row's three sessions an action uses.
enum TransferKind { TransferKind_File = 0, TransferKind_OfflineFile = 1, TransferKind_Folder = 2 };

class CFileTransferContext {
 public:
  // Starts in CNothingsStatus.
  CFileTransferContext();
  virtual ~CFileTransferContext();
  CFileTransferContext(const CFileTransferContext&) = delete;
  CFileTransferContext& operator=(const CFileTransferContext&) = delete;

  // ---- events, forwarded to the current state ------------------------------------
  virtual void OnError(const CString& reason);
  virtual void StartRecv();
  virtual void StartSend();
  // The row keeps the path first; the state is not given it.
  virtual void OnRecvAccepted(const CString& savePath);
  virtual void OnRecvWaitingReset();
  virtual void OnTransferReset();
  virtual void OnDeclined();
  virtual void OnDeclinedAll();
  virtual void OnDeclinedUnsafe();
  virtual void OnSendAccepted();
  // The state's OnCleared here; the row removes itself instead.
  virtual void ClearItem();
  virtual void OnCanceledByPeer();
  virtual void OnChangedToOfflineFile();
  virtual void OnSendConnected();
  virtual void OnRecvConnected();
  virtual void OnFinished(LONG value);
  virtual void OnErrorTooLarge();
  virtual void OnErrorInvalidate();
  virtual void OnBeyondUserSpace(LONG value);
  virtual void OnBeyondFileTotal(LONG value);
  // Reaches the state's StartSend; the flag is not passed on.
  virtual void OnRetry(LONG flag);
  virtual void OnFolderUnsupport();
  virtual void OnAlreadyExist();
  virtual void OnErrorSizeZero();
  virtual void OnErrorFolderTooLarge();
  virtual void OnErrorSpaceSmall();
  virtual void OnErrorDiskLimit();
  // Buttons: the pointer is ignored, the state gets this context.
  virtual void OnLeftButton(CFileTransferContext* ctx);
  virtual void OnMiddleButton(CFileTransferContext* ctx);
  virtual void OnRightButton(CFileTransferContext* ctx);
  virtual void OnDelayButton(CFileTransferContext* ctx);
  virtual void OnDeleteButton(CFileTransferContext* ctx);
  virtual void OnOpenFileButton(CFileTransferContext* ctx);
  virtual void OnOpenFolderButton(CFileTransferContext* ctx);

  // Makes `state` current; the old state is released (and destroyed when
  // nothing else holds it, possibly while one of its operations runs).
  virtual void ChangeStatus(CBaseStatusPtr state);

  // ---- what the row supplies ---------------------------------------------------------
  virtual const CString& GetSessionID() = 0;
  virtual const CString& GetFileName() = 0;
  virtual const CString& GetFullPath() = 0;
  // Asks whether to cancel a running receive: false when not confirmed;
  // when confirmed, `flag` is whether the unfinished file is kept (the
  // "delete unfinished" box left clear).
  virtual bool ConfirmCancel(bool& flag) = 0;
  virtual void GetFileSession(IFileTransferSessionPtr& out) = 0;
  virtual void GetOfflineFileSession(IOfflineFileSessionPtr& out) = 0;
  virtual void GetFolderSession(IFolderTransferSessionPtr& out) = 0;
  virtual int GetTransferKind() = 0;
  virtual void RemoveFileSession() = 0;
  virtual void Resend() = 0;
  virtual void NotifyWaitingRecvStatusChanged() = 0;
  // Applies a security-check status code; 0.
  virtual int OnFileCheckStatus(LONG status);
  virtual bool QuerySessionState() = 0;
  virtual void ReportFileCheckOpen() = 0;
  virtual void OnFileCheckOpenResult(bool opened) = 0;
  // The argument is ignored.
  virtual CString GetFileCheckVerdict(LONG unused) = 0;
  virtual void ReportFileCheckDelete() = 0;

  // The current state (never empty).
  const CBaseStatusPtr& GetCurrentStatus() const { return m_spStatus; }

 protected:
  CBaseStatusPtr m_spStatus;
};
