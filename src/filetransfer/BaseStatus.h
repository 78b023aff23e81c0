// The transfer states. A state decides what an event or button means while
// it is current and hands the next state to the context. States are made
// with `new` of their concrete class into a shared pointer of that class, so
// the shared pointer's deleter destroys the right class and CBaseStatus
// needs no virtual destructor. An operation that changes the state touches
// nothing of its own afterwards: the change may have destroyed it.
#pragma once

#include <type_traits>

#include <boost/shared_ptr.hpp>

#include "filetransfer/FileTransferContext.h"
#include "ui/UIInterfaces.h"

class CRecvAndWaitingStatus;

class CBaseStatus {
 public:
  // Every event and button does nothing unless a state says otherwise.
  virtual void OnError(CFileTransferContext*, const CString&) {}
  virtual void StartRecv(CFileTransferContext*) {}
  virtual void StartSend(CFileTransferContext*) {}
  virtual void OnRecvAccepted(CFileTransferContext*) {}
  virtual void OnRecvWaitingReset(CFileTransferContext*) {}
  virtual void OnTransferReset(CFileTransferContext*) {}
  virtual void OnDeclined(CFileTransferContext*) {}
  virtual void OnDeclinedAll(CFileTransferContext*) {}
  virtual void OnDeclinedUnsafe(CFileTransferContext*) {}
  virtual void OnCleared(CFileTransferContext*) {}
  virtual void OnCanceledByPeer(CFileTransferContext*) {}
  virtual void OnChangedToOfflineFile(CFileTransferContext*) {}
  virtual void OnSendAccepted(CFileTransferContext*) {}
  virtual void OnSendConnected(CFileTransferContext*) {}
  virtual void OnRecvConnected(CFileTransferContext*) {}
  virtual void OnFinished(CFileTransferContext*, LONG) {}
  virtual void OnErrorTooLarge(CFileTransferContext*) {}
  virtual void OnErrorInvalidate(CFileTransferContext*) {}
  virtual void OnBeyondUserSpace(CFileTransferContext*, LONG) {}
  virtual void OnBeyondFileTotal(CFileTransferContext*, LONG) {}
  virtual void OnFolderUnsupport(CFileTransferContext*) {}
  virtual void OnAlreadyExist(CFileTransferContext*) {}
  virtual void OnErrorSizeZero(CFileTransferContext*) {}
  virtual void OnErrorFolderTooLarge(CFileTransferContext*) {}
  virtual void OnErrorSpaceSmall(CFileTransferContext*) {}
  virtual void OnErrorDiskLimit(CFileTransferContext*) {}
  // What the row shows in this state; set by the presentation.
  virtual void Show(CComPtr<IUIComponent>&, CFileTransferContext*) {}
  virtual void OnLeftButton(CFileTransferContext*) {}
  virtual void OnMiddleButton(CFileTransferContext*) {}
  virtual void OnRightButton(CFileTransferContext*) {}
  virtual void OnDelayButton(CFileTransferContext*) {}
  virtual void OnDeleteButton(CFileTransferContext*) {}
  virtual void OnOpenFileButton(CFileTransferContext*) {}
  virtual void OnOpenFolderButton(CFileTransferContext*) {}
  virtual void Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*) {}

  // The value of the event that made this state (finished, beyond the
  // user's space or the file total); 0 otherwise.
  LONG GetValue() const { return m_nValue; }
  void SetValue(LONG value) { m_nValue = value; }

 protected:
  CBaseStatus() = default;
  ~CBaseStatus() = default;
  CBaseStatus(const CBaseStatus&) = default;
  CBaseStatus& operator=(const CBaseStatus&) = default;

  // A transition: the next state (with `value`) handed to the context, then,
  // when the state left was the receive offer, the waiting-changed notice.
  template <class Next>
  static void Transit(CFileTransferContext* ctx, bool leavingRecvWaiting, LONG value = 0) {
    {
      boost::shared_ptr<Next> next(new Next);
      next->SetValue(value);
      ctx->ChangeStatus(next);
    }
    if (leavingRecvWaiting) ctx->NotifyWaitingRecvStatusChanged();
  }

  // The session actions of the row's kind; a missing session or another
  // kind skips the call.
  static void CancelTransfer(CFileTransferContext* ctx, bool flag);
  static void DeclineTransfer(CFileTransferContext* ctx);
  static void DelayOfflineFile(CFileTransferContext* ctx);

 private:
  LONG m_nValue = 0;
};

// The direct base of every concrete state: Go moves on from T.
template <class T>
class CBaseStatusTpl : public CBaseStatus {
 protected:
  template <class Next>
  static void Go(CFileTransferContext* ctx, LONG value = 0) {
    Transit<Next>(ctx, std::is_same_v<T, CRecvAndWaitingStatus>, value);
  }
  CBaseStatusTpl() = default;
  ~CBaseStatusTpl() = default;
};
