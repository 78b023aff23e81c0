/*
 * Drives one transfer row through its states: idle, waiting, connecting, transferring and 22
 * numbered end states. The context passes each event and button click to its current state object,
 * which answers by switching the context to another state through Go, by acting on the session, or
 * by both. Session actions pick the interface by the row's transfer kind and skip a session that
 * is gone. A switch can release the state whose method is still running, so code after one must
 * not touch the state's members.
 */
#include "filetransfer/TransferStatus.h"

#include "filetransfer/SaveReceived.h"
#include "filetransfer/TransferHelpers.h"

// ---- the context ---------------------------------------------------------------------------

CFileTransferContext::CFileTransferContext() : m_spStatus(boost::shared_ptr<CNothingsStatus>(new CNothingsStatus)) {}
CFileTransferContext::~CFileTransferContext() = default;

// The forwarders pass `this` along, which is how a state reaches its row. The same event means
// different things by state: OnError leads to end state 4 from a sending state and to 5 from a
// receiving one.
void CFileTransferContext::OnError(const CString& reason) { m_spStatus.get()->OnError(this, reason); }
void CFileTransferContext::StartRecv() { m_spStatus.get()->StartRecv(this); }
void CFileTransferContext::StartSend() { m_spStatus.get()->StartSend(this); }
// The text is dropped here; the state learns only that the receive was accepted.
void CFileTransferContext::OnRecvAccepted(const CString&) { m_spStatus.get()->OnRecvAccepted(this); }
void CFileTransferContext::OnRecvWaitingReset() { m_spStatus.get()->OnRecvWaitingReset(this); }
void CFileTransferContext::OnTransferReset() { m_spStatus.get()->OnTransferReset(this); }
void CFileTransferContext::OnDeclined() { m_spStatus.get()->OnDeclined(this); }
void CFileTransferContext::OnDeclinedAll() { m_spStatus.get()->OnDeclinedAll(this); }
void CFileTransferContext::OnDeclinedUnsafe() { m_spStatus.get()->OnDeclinedUnsafe(this); }
void CFileTransferContext::OnSendAccepted() { m_spStatus.get()->OnSendAccepted(this); }
// Arrives at the state as OnCleared. Button handlers call it last, after the session has been
// dealt with, and an end state answers it by going idle.
void CFileTransferContext::ClearItem() { m_spStatus.get()->OnCleared(this); }
void CFileTransferContext::OnCanceledByPeer() { m_spStatus.get()->OnCanceledByPeer(this); }
void CFileTransferContext::OnChangedToOfflineFile() { m_spStatus.get()->OnChangedToOfflineFile(this); }
void CFileTransferContext::OnSendConnected() { m_spStatus.get()->OnSendConnected(this); }
void CFileTransferContext::OnRecvConnected() { m_spStatus.get()->OnRecvConnected(this); }
void CFileTransferContext::OnFinished(LONG value) { m_spStatus.get()->OnFinished(this, value); }
void CFileTransferContext::OnErrorTooLarge() { m_spStatus.get()->OnErrorTooLarge(this); }
void CFileTransferContext::OnErrorInvalidate() { m_spStatus.get()->OnErrorInvalidate(this); }
void CFileTransferContext::OnBeyondUserSpace(LONG value) { m_spStatus.get()->OnBeyondUserSpace(this, value); }
void CFileTransferContext::OnBeyondFileTotal(LONG value) { m_spStatus.get()->OnBeyondFileTotal(this, value); }
// A retry is a fresh StartSend, and its value is ignored. From idle or an end state it puts the
// row back to waiting.
void CFileTransferContext::OnRetry(LONG) { m_spStatus.get()->StartSend(this); }
void CFileTransferContext::OnFolderUnsupport() { m_spStatus.get()->OnFolderUnsupport(this); }
void CFileTransferContext::OnAlreadyExist() { m_spStatus.get()->OnAlreadyExist(this); }
void CFileTransferContext::OnErrorSizeZero() { m_spStatus.get()->OnErrorSizeZero(this); }
void CFileTransferContext::OnErrorFolderTooLarge() { m_spStatus.get()->OnErrorFolderTooLarge(this); }
void CFileTransferContext::OnErrorSpaceSmall() { m_spStatus.get()->OnErrorSpaceSmall(this); }
void CFileTransferContext::OnErrorDiskLimit() { m_spStatus.get()->OnErrorDiskLimit(this); }
// The button handlers ignore their argument and pass the context they were called on.
void CFileTransferContext::OnLeftButton(CFileTransferContext*) { m_spStatus.get()->OnLeftButton(this); }
void CFileTransferContext::OnMiddleButton(CFileTransferContext*) { m_spStatus.get()->OnMiddleButton(this); }
void CFileTransferContext::OnRightButton(CFileTransferContext*) { m_spStatus.get()->OnRightButton(this); }
void CFileTransferContext::OnDelayButton(CFileTransferContext*) { m_spStatus.get()->OnDelayButton(this); }
void CFileTransferContext::OnDeleteButton(CFileTransferContext*) { m_spStatus.get()->OnDeleteButton(this); }
void CFileTransferContext::OnOpenFileButton(CFileTransferContext*) { m_spStatus.get()->OnOpenFileButton(this); }
void CFileTransferContext::OnOpenFolderButton(CFileTransferContext*) { m_spStatus.get()->OnOpenFolderButton(this); }
void CFileTransferContext::ChangeStatus(CBaseStatusPtr state) {
  // A null state is ignored, so m_spStatus keeps the object set by the constructor or a later
  // switch. The forwarders rely on this, as they dereference it without a test.
  if (state) m_spStatus = std::move(state);
}
// The check's status does not change the row's state; the argument is ignored.
int CFileTransferContext::OnFileCheckStatus(LONG) { return 0; }

// ---- session actions -------------------------------------------------------------------------

void CBaseStatus::CancelTransfer(CFileTransferContext* ctx, bool flag) {
  // Converted once for all three kinds, because the sessions take a VARIANT_BOOL, whose true is
  // -1. Their results are dropped, so the button handlers clear the row even if the cancel failed.
  const VARIANT_BOOL f = flag ? VARIANT_TRUE : VARIANT_FALSE;
  switch (ctx->GetTransferKind()) {
    case TransferKind_File: {
      IFileTransferSessionPtr s;
      ctx->GetFileSession(s);
      // The session may be gone while its row is still shown; there is then nothing to cancel.
      if (s) s->Cancel(f);
      break;
    }
    case TransferKind_OfflineFile: {
      IOfflineFileSessionPtr s;
      ctx->GetOfflineFileSession(s);
      if (s) s->Cancel(f);
      break;
    }
    case TransferKind_Folder: {
      IFolderTransferSessionPtr s;
      ctx->GetFolderSession(s);
      if (s) s->Cancel(f);
      break;
    }
    default:
      break;
  }
}

// Refuses an offer that has not been taken up. It is called while a receive is waiting; once the
// receive is connecting or running, the right button goes through CancelTransfer instead.
void CBaseStatus::DeclineTransfer(CFileTransferContext* ctx) {
  switch (ctx->GetTransferKind()) {
    case TransferKind_File: {
      IFileTransferSessionPtr s;
      ctx->GetFileSession(s);
      if (s) s->Decline();
      break;
    }
    case TransferKind_OfflineFile: {
      IOfflineFileSessionPtr s;
      ctx->GetOfflineFileSession(s);
      if (s) s->Decline();
      break;
    }
    case TransferKind_Folder: {
      IFolderTransferSessionPtr s;
      ctx->GetFolderSession(s);
      if (s) s->Decline();
      break;
    }
    default:
      break;
  }
}

// Needs no switch on the kind: if the row gives no offline-file session, the pointer stays null
// and nothing is called.
void CBaseStatus::DelayOfflineFile(CFileTransferContext* ctx) {
  IOfflineFileSessionPtr s;
  ctx->GetOfflineFileSession(s);
  if (s) s->Delay();
}

// ---- idle --------------------------------------------------------------------------------------

void CNothingsStatus::StartRecv(CFileTransferContext* ctx) { Go<CRecvAndWaitingStatus>(ctx); }
void CNothingsStatus::StartSend(CFileTransferContext* ctx) { Go<CSendAndWaitingStatus>(ctx); }

// ---- sending, waiting ----------------------------------------------------------------------------

void CSendAndWaitingStatus::OnError(CFileTransferContext* ctx, const CString&) { Go<CRemainsStatus<4>>(ctx); }
void CSendAndWaitingStatus::OnDeclined(CFileTransferContext* ctx) { Go<CRemainsStatus<1>>(ctx); }
void CSendAndWaitingStatus::OnDeclinedAll(CFileTransferContext* ctx) { Go<CRemainsStatus<10>>(ctx); }
void CSendAndWaitingStatus::OnDeclinedUnsafe(CFileTransferContext* ctx) { Go<CRemainsStatus<11>>(ctx); }
void CSendAndWaitingStatus::OnCanceledByPeer(CFileTransferContext* ctx) { Go<CRemainsStatus<3>>(ctx); }
void CSendAndWaitingStatus::OnSendAccepted(CFileTransferContext* ctx) { Go<CSendConnectingStatus>(ctx); }
// Skips the connecting state, so a connection reported without an acceptance before it still moves
// the row on.
void CSendAndWaitingStatus::OnSendConnected(CFileTransferContext* ctx) { Go<CSendTransferingStatus>(ctx); }
// A send can also finish straight from waiting. The value is handed on with the switch.
void CSendAndWaitingStatus::OnFinished(CFileTransferContext* ctx, LONG value) { Go<CRemainsStatus<8>>(ctx, value); }
void CSendAndWaitingStatus::OnErrorTooLarge(CFileTransferContext* ctx) { Go<CRemainsStatus<6>>(ctx); }
void CSendAndWaitingStatus::OnErrorInvalidate(CFileTransferContext* ctx) { Go<CRemainsStatus<12>>(ctx); }
void CSendAndWaitingStatus::OnBeyondUserSpace(CFileTransferContext* ctx, LONG value) {
  Go<CRemainsStatus<14>>(ctx, value);
}
void CSendAndWaitingStatus::OnBeyondFileTotal(CFileTransferContext* ctx, LONG value) {
  Go<CRemainsStatus<15>>(ctx, value);
}
void CSendAndWaitingStatus::OnFolderUnsupport(CFileTransferContext* ctx) { Go<CRemainsStatus<16>>(ctx); }
void CSendAndWaitingStatus::OnAlreadyExist(CFileTransferContext* ctx) { Go<CRemainsStatus<21>>(ctx); }
void CSendAndWaitingStatus::OnErrorSizeZero(CFileTransferContext* ctx) { Go<CRemainsStatus<17>>(ctx); }
void CSendAndWaitingStatus::OnErrorFolderTooLarge(CFileTransferContext* ctx) { Go<CRemainsStatus<22>>(ctx); }
void CSendAndWaitingStatus::OnRightButton(CFileTransferContext* ctx) {
  // Cancelling comes first because CancelTransfer finds the session through the row, which
  // ClearItem then resets. No question is asked here and the flag is false.
  CancelTransfer(ctx, false);
  ctx->ClearItem();
}

// ---- receiving, waiting ------------------------------------------------------------------------------

void CRecvAndWaitingStatus::OnError(CFileTransferContext* ctx, const CString&) { Go<CRemainsStatus<5>>(ctx); }
void CRecvAndWaitingStatus::OnRecvAccepted(CFileTransferContext* ctx) { Go<CRecvConnectingStatus>(ctx); }
// Back to idle and not to an end state, so a later StartRecv can put the row into waiting again.
void CRecvAndWaitingStatus::OnRecvWaitingReset(CFileTransferContext* ctx) { Go<CNothingsStatus>(ctx); }
void CRecvAndWaitingStatus::OnCanceledByPeer(CFileTransferContext* ctx) { Go<CRemainsStatus<2>>(ctx); }
// End state 20 has no action on the right or middle button.
void CRecvAndWaitingStatus::OnChangedToOfflineFile(CFileTransferContext* ctx) { Go<CRemainsStatus<20>>(ctx); }
void CRecvAndWaitingStatus::OnRecvConnected(CFileTransferContext* ctx) { Go<CRecvTransferingStatus>(ctx); }
void CRecvAndWaitingStatus::OnFinished(CFileTransferContext* ctx, LONG value) { Go<CRemainsStatus<9>>(ctx, value); }
void CRecvAndWaitingStatus::OnErrorTooLarge(CFileTransferContext* ctx) { Go<CRemainsStatus<7>>(ctx); }
void CRecvAndWaitingStatus::OnErrorInvalidate(CFileTransferContext* ctx) { Go<CRemainsStatus<13>>(ctx); }
// End states 18 and 19 are entered only from this state; no sending state leads to them.
void CRecvAndWaitingStatus::OnErrorSpaceSmall(CFileTransferContext* ctx) { Go<CRemainsStatus<18>>(ctx); }
void CRecvAndWaitingStatus::OnErrorDiskLimit(CFileTransferContext* ctx) { Go<CRemainsStatus<19>>(ctx); }
// Saving does not switch the state in this handler; the row moves on when OnRecvAccepted or
// another event arrives.
void CRecvAndWaitingStatus::OnLeftButton(CFileTransferContext* ctx) { SaveReceived(ctx); }
void CRecvAndWaitingStatus::OnMiddleButton(CFileTransferContext* ctx) { SaveReceivedAs(ctx); }
void CRecvAndWaitingStatus::OnRightButton(CFileTransferContext* ctx) {
  DeclineTransfer(ctx);
  ctx->ClearItem();
}
void CRecvAndWaitingStatus::OnDelayButton(CFileTransferContext* ctx) {
  // The row is cleared afterwards even if there was no session to delay.
  DelayOfflineFile(ctx);
  ctx->ClearItem();
}

// ---- connecting ------------------------------------------------------------------------------------------

void CSendConnectingStatus::OnError(CFileTransferContext* ctx, const CString&) { Go<CRemainsStatus<4>>(ctx); }
void CSendConnectingStatus::OnCanceledByPeer(CFileTransferContext* ctx) { Go<CRemainsStatus<3>>(ctx); }
void CSendConnectingStatus::OnSendConnected(CFileTransferContext* ctx) { Go<CSendTransferingStatus>(ctx); }
// Too large can still be the outcome after the other side has accepted, not just while waiting.
void CSendConnectingStatus::OnErrorTooLarge(CFileTransferContext* ctx) { Go<CRemainsStatus<6>>(ctx); }
void CSendConnectingStatus::OnRightButton(CFileTransferContext* ctx) {
  CancelTransfer(ctx, false);
  ctx->ClearItem();
}

void CRecvConnectingStatus::OnError(CFileTransferContext* ctx, const CString&) { Go<CRemainsStatus<5>>(ctx); }
void CRecvConnectingStatus::OnCanceledByPeer(CFileTransferContext* ctx) { Go<CRemainsStatus<2>>(ctx); }
// Leads to the same state as a connection reported while still waiting, so both paths meet here.
void CRecvConnectingStatus::OnRecvConnected(CFileTransferContext* ctx) { Go<CRecvTransferingStatus>(ctx); }
void CRecvConnectingStatus::OnErrorTooLarge(CFileTransferContext* ctx) { Go<CRemainsStatus<7>>(ctx); }
void CRecvConnectingStatus::OnRightButton(CFileTransferContext* ctx) {
  CancelTransfer(ctx, false);
  ctx->ClearItem();
}

// ---- transferring ----------------------------------------------------------------------------------------

void CSendTransferingStatus::OnError(CFileTransferContext* ctx, const CString&) { Go<CRemainsStatus<4>>(ctx); }
// A reset returns the row to idle, from where either direction can start again.
void CSendTransferingStatus::OnTransferReset(CFileTransferContext* ctx) { Go<CNothingsStatus>(ctx); }
void CSendTransferingStatus::OnCanceledByPeer(CFileTransferContext* ctx) { Go<CRemainsStatus<3>>(ctx); }
void CSendTransferingStatus::OnFinished(CFileTransferContext* ctx, LONG value) { Go<CRemainsStatus<8>>(ctx, value); }
// A running send is cancelled without a question, unlike a running receive.
void CSendTransferingStatus::OnRightButton(CFileTransferContext* ctx) {
  CancelTransfer(ctx, false);
  ctx->ClearItem();
}

void CRecvTransferingStatus::OnError(CFileTransferContext* ctx, const CString&) { Go<CRemainsStatus<5>>(ctx); }
void CRecvTransferingStatus::OnTransferReset(CFileTransferContext* ctx) { Go<CNothingsStatus>(ctx); }
void CRecvTransferingStatus::OnCanceledByPeer(CFileTransferContext* ctx) { Go<CRemainsStatus<2>>(ctx); }
void CRecvTransferingStatus::OnFinished(CFileTransferContext* ctx, LONG value) { Go<CRemainsStatus<9>>(ctx, value); }
void CRecvTransferingStatus::OnRightButton(CFileTransferContext* ctx) {
  // ConfirmCancel can change the flag, which goes on to the session's Cancel. If it returns false,
  // the transfer and the row stay as they are.
  bool flag = false;
  // A modal question: this state may be gone when it returns, so only the
  // context is used afterwards.
  if (!ctx->ConfirmCancel(flag)) return;
  // Kind and session are looked up only now, after the question, so they match the row as it is at
  // this point. If the receive finished meanwhile, ClearItem reaches end state 9 and takes the row
  // from there to idle.
  CancelTransfer(ctx, flag);
  ctx->ClearItem();
}

// ---- end states --------------------------------------------------------------------------------------------

template <int N>
void CRemainsStatus<N>::StartRecv(CFileTransferContext* ctx) {
  // `this` depends on the template parameter, so the `template` keyword is needed for the compiler
  // to read the angle bracket as the start of an argument list.
  this->template Go<CRecvAndWaitingStatus>(ctx);
}
// End states are not final: a new send on the same row goes back to waiting, and this is also the
// path OnRetry takes.
template <int N>
void CRemainsStatus<N>::StartSend(CFileTransferContext* ctx) {
  this->template Go<CSendAndWaitingStatus>(ctx);
}
// Shared by all end numbers, and it is what makes ClearItem in the button handlers below return
// the row to idle.
template <int N>
void CRemainsStatus<N>::OnCleared(CFileTransferContext* ctx) {
  this->template Go<CNothingsStatus>(ctx);
}
// N is fixed for each instantiation, so each end state has just one of these branches. An end
// number that is not listed falls to the default and its button does nothing.
template <int N>
void CRemainsStatus<N>::OnRightButton(CFileTransferContext* ctx) {
  switch (N) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 10: case 11: case 13: case 14: case 15: case 16: case 17:
      ctx->ClearItem();
      break;
    // The two sending failures that can be tried again. Their receiving counterparts 5 and 13 are
    // only cleared.
    case 4:
    case 12:
      ctx->Resend();
      // The row then waits for the same events as after a first send, so a second failure can
      // bring it back here.
      this->template Go<CSendAndWaitingStatus>(ctx);
      break;
    // Finished transfers keep their state on this button, so the dialog of 8 and the opening of 9
    // can be repeated.
    case 8:
      ShowFailedFilesDialog(ctx);
      break;
    case 9:
      OpenTransferredFile(ctx);
      break;
    default:  // 18-22: nothing
      break;
  }
}
template <int N>
void CRemainsStatus<N>::OnMiddleButton(CFileTransferContext* ctx) {
  // In 2 and 5 this button does the same as the right one. The next test is fine after ClearItem
  // has switched states, because N is a constant and not a member of the object.
  if (N == 2 || N == 5) ctx->ClearItem();
  if (N == 9) OpenReceivedItem(ctx);
}

// The member bodies are in this source file, so other sources can link only to the numbers
// instantiated here, 1 to 22. A further end state needs its own line here and a decision in both
// button handlers, or it ends up with no button action.
template class CRemainsStatus<1>;
template class CRemainsStatus<2>;
template class CRemainsStatus<3>;
template class CRemainsStatus<4>;
template class CRemainsStatus<5>;
template class CRemainsStatus<6>;
template class CRemainsStatus<7>;
template class CRemainsStatus<8>;
template class CRemainsStatus<9>;
template class CRemainsStatus<10>;
template class CRemainsStatus<11>;
template class CRemainsStatus<12>;
template class CRemainsStatus<13>;
template class CRemainsStatus<14>;
template class CRemainsStatus<15>;
template class CRemainsStatus<16>;
template class CRemainsStatus<17>;
template class CRemainsStatus<18>;
template class CRemainsStatus<19>;
template class CRemainsStatus<20>;
template class CRemainsStatus<21>;
template class CRemainsStatus<22>;
