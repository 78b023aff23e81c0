// The concrete transfer states: idle, the waiting, connecting and
// transferring states of each direction, the end states CRemainsStatus<1..22>
// and the security-check states CFileCheckStatus<2..7>, which no transfer
// event moves.
#pragma once

#include "filetransfer/BaseStatus.h"

// Overrides just the two start events, one for each direction; drawing, buttons and the remaining
// events take whatever CBaseStatusTpl supplies. The class declares no data of its own, so what a
// handler needs to know about the transfer has to come in through ctx.
class CNothingsStatus final : public CBaseStatusTpl<CNothingsStatus> {
 public:
  void StartRecv(CFileTransferContext* ctx) override;
  void StartSend(CFileTransferContext* ctx) override;
};

// Covers the time between the offer and the connection on the sending side: the peer's answers,
// the refusals of the file and the connection itself. OnSendAccepted and OnSendConnected are both
// overridden, so a connection reported while the row still waits is handled here and not left to
// the base.
class CSendAndWaitingStatus final : public CBaseStatusTpl<CSendAndWaitingStatus> {
 public:
  // The row comes as a reference to the caller's smart pointer. The call itself adds no reference,
  // and assigning to row inside would change the pointer the caller holds.
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnError(CFileTransferContext* ctx, const CString& reason) override;
  // Its own OnCleared, which it does not override: nothing.
  void OnTransferReset(CFileTransferContext* ctx) override { OnCleared(ctx); }
  // The plain, "all" and "unsafe" declines arrive as three separate events. A change to how one of
  // them ends the offer does not carry over to the other two.
  void OnDeclined(CFileTransferContext* ctx) override;
  void OnDeclinedAll(CFileTransferContext* ctx) override;
  void OnDeclinedUnsafe(CFileTransferContext* ctx) override;
  void OnCanceledByPeer(CFileTransferContext* ctx) override;
  void OnSendAccepted(CFileTransferContext* ctx) override;
  void OnSendConnected(CFileTransferContext* ctx) override;
  // A finish is handled in the waiting state too, so one that comes before a connected event does
  // not fall through to the base.
  void OnFinished(CFileTransferContext* ctx, LONG value) override;
  void OnErrorTooLarge(CFileTransferContext* ctx) override;
  void OnErrorInvalidate(CFileTransferContext* ctx) override;
  // This refusal and OnBeyondFileTotal bring a number with them; the other refusals of the file
  // carry only ctx.
  void OnBeyondUserSpace(CFileTransferContext* ctx, LONG value) override;
  void OnBeyondFileTotal(CFileTransferContext* ctx, LONG value) override;
  void OnFolderUnsupport(CFileTransferContext* ctx) override;
  void OnAlreadyExist(CFileTransferContext* ctx) override;
  void OnErrorSizeZero(CFileTransferContext* ctx) override;
  void OnErrorFolderTooLarge(CFileTransferContext* ctx) override;
  // The one button this state overrides; clicks on the others go to the base.
  void OnRightButton(CFileTransferContext* ctx) override;
};

// The receiving side before the connection. It is the only state in this header that overrides the
// left and delay buttons, because the user still has the choice of saving, declining or putting
// the file off.
class CRecvAndWaitingStatus final : public CBaseStatusTpl<CRecvAndWaitingStatus> {
 public:
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnError(CFileTransferContext* ctx, const CString& reason) override;
  void OnRecvAccepted(CFileTransferContext* ctx) override;
  // A different event from OnTransferReset, which this class does not override. A transfer reset
  // that arrives while the row waits therefore gets the base's handling, not this one.
  void OnRecvWaitingReset(CFileTransferContext* ctx) override;
  void OnCanceledByPeer(CFileTransferContext* ctx) override;
  // No other state here overrides this event, so once the row has gone on to connecting, the
  // switch to an offline file is left to the base.
  void OnChangedToOfflineFile(CFileTransferContext* ctx) override;
  void OnRecvConnected(CFileTransferContext* ctx) override;
  void OnFinished(CFileTransferContext* ctx, LONG value) override;
  void OnErrorTooLarge(CFileTransferContext* ctx) override;
  void OnErrorInvalidate(CFileTransferContext* ctx) override;
  // The two disk errors, this one and OnErrorDiskLimit, are overridden in this state alone; the
  // connecting and transferring states leave them to the base.
  void OnErrorSpaceSmall(CFileTransferContext* ctx) override;
  void OnErrorDiskLimit(CFileTransferContext* ctx) override;
  // Save, and Save As.
  void OnLeftButton(CFileTransferContext* ctx) override;
  void OnMiddleButton(CFileTransferContext* ctx) override;
  // Decline, then the row goes.
  void OnRightButton(CFileTransferContext* ctx) override;
  // An offline file kept for later, then the row goes.
  void OnDelayButton(CFileTransferContext* ctx) override;
};

// Between acceptance and connection on the sending side. OnFinished, OnTransferReset and the
// declines are not overridden, so if one of them arrives now it takes the base's handling, unlike
// in the waiting state.
class CSendConnectingStatus final : public CBaseStatusTpl<CSendConnectingStatus> {
 public:
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnError(CFileTransferContext* ctx, const CString& reason) override;
  void OnCanceledByPeer(CFileTransferContext* ctx) override;
  void OnSendConnected(CFileTransferContext* ctx) override;
  void OnErrorTooLarge(CFileTransferContext* ctx) override;
  void OnRightButton(CFileTransferContext* ctx) override;
};

// Mirrors CSendConnectingStatus, with OnRecvConnected in place of OnSendConnected. A connected
// event of the wrong direction is not overridden and so goes to the base.
class CRecvConnectingStatus final : public CBaseStatusTpl<CRecvConnectingStatus> {
 public:
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnError(CFileTransferContext* ctx, const CString& reason) override;
  void OnCanceledByPeer(CFileTransferContext* ctx) override;
  void OnRecvConnected(CFileTransferContext* ctx) override;
  void OnErrorTooLarge(CFileTransferContext* ctx) override;
  void OnRightButton(CFileTransferContext* ctx) override;
};

// Data is moving, so the connected events and the size error of the earlier states are no longer
// overridden, while the reset and the finish are.
class CSendTransferingStatus final : public CBaseStatusTpl<CSendTransferingStatus> {
 public:
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnError(CFileTransferContext* ctx, const CString& reason) override;
  void OnTransferReset(CFileTransferContext* ctx) override;
  void OnCanceledByPeer(CFileTransferContext* ctx) override;
  void OnFinished(CFileTransferContext* ctx, LONG value) override;
  void OnRightButton(CFileTransferContext* ctx) override;
};

// Overrides the same events as the sending side. Transfer events can be handled while the right
// button's question is open, so code that runs after the answer must not assume this is still the
// row's state.
class CRecvTransferingStatus final : public CBaseStatusTpl<CRecvTransferingStatus> {
 public:
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnError(CFileTransferContext* ctx, const CString& reason) override;
  void OnTransferReset(CFileTransferContext* ctx) override;
  void OnCanceledByPeer(CFileTransferContext* ctx) override;
  void OnFinished(CFileTransferContext* ctx, LONG value) override;
  // Asks first; the row answers "no" when the transfer moved on or the row
  // went while the question was open.
  void OnRightButton(CFileTransferContext* ctx) override;
};

// The end states: a new offer may reuse the row; clearing returns it to idle.
template <int N>
class CRemainsStatus final : public CBaseStatusTpl<CRemainsStatus<N>> {
  // Checked when the class is instantiated: CRemainsStatus<22> compiles, CRemainsStatus<23> does
  // not. The extern list at the end of the header names the same numbers, so a wider range needs a
  // new line there as well.
  static_assert(N >= 1 && N <= 22);

 public:
  // Among the other states only CNothingsStatus overrides the two start events; a row that is
  // waiting, connecting or transferring leaves them to the base.
  void StartRecv(CFileTransferContext* ctx) override;
  void StartSend(CFileTransferContext* ctx) override;
  // The only override of OnCleared in this header.
  void OnCleared(CFileTransferContext* ctx) override;
  void OnRightButton(CFileTransferContext* ctx) override;
  void OnMiddleButton(CFileTransferContext* ctx) override;
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
};

// The security check of a received file; what each shows and its buttons
// do belong to the check states' presentation.
template <int N>
class CFileCheckStatus final : public CBaseStatusTpl<CFileCheckStatus<N>> {
  // The range starts at 2, so CFileCheckStatus<1> is a compile error, as is CFileCheckStatus<8>.
  static_assert(N >= 2 && N <= 7);

 public:
  void Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void Layout(int width, int height, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) override;
  void OnMiddleButton(CFileTransferContext* ctx) override;
  void OnRightButton(CFileTransferContext* ctx) override;
  void OnDeleteButton(CFileTransferContext* ctx) override;
  void OnOpenFileButton(CFileTransferContext* ctx) override;
  void OnOpenFolderButton(CFileTransferContext* ctx) override;
};

// These lines stop each including file from instantiating the members itself. One source file must
// hold the matching explicit instantiation definition for each number, or a program that uses the
// class fails to link.
extern template class CFileCheckStatus<2>;
extern template class CFileCheckStatus<3>;
extern template class CFileCheckStatus<4>;
extern template class CFileCheckStatus<5>;
extern template class CFileCheckStatus<6>;
extern template class CFileCheckStatus<7>;

// The same rule holds for the end states: a number allowed by the static_assert also needs its
// line here and its definition in a source file.
extern template class CRemainsStatus<1>;
extern template class CRemainsStatus<2>;
extern template class CRemainsStatus<3>;
extern template class CRemainsStatus<4>;
extern template class CRemainsStatus<5>;
extern template class CRemainsStatus<6>;
extern template class CRemainsStatus<7>;
extern template class CRemainsStatus<8>;
extern template class CRemainsStatus<9>;
extern template class CRemainsStatus<10>;
extern template class CRemainsStatus<11>;
extern template class CRemainsStatus<12>;
extern template class CRemainsStatus<13>;
extern template class CRemainsStatus<14>;
extern template class CRemainsStatus<15>;
extern template class CRemainsStatus<16>;
extern template class CRemainsStatus<17>;
extern template class CRemainsStatus<18>;
extern template class CRemainsStatus<19>;
extern template class CRemainsStatus<20>;
extern template class CRemainsStatus<21>;
extern template class CRemainsStatus<22>;
