// The security-check states of a received file: the checking look (2), the
// plain finished look (5, 6) and the warning look (3, 4, 7), with buttons
// that open, open the folder, delete or cancel the check, asking through
// the host's warning or the confirmation page and reporting the choices.
#include "filetransfer/FileCheckingConfirm.h"
#include "filetransfer/SaveReceived.h"
#include "filetransfer/StatePresentation.h"
#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferSessions.h"
#include "filetransfer/TransferStatus.h"
#include "frame/ComErrEx.h"
#include "frame/CoreServices.h"
#include "im/UnsafeFileWarningDlg.h"
#include "ui/DialogHelper.h"
#include "ui/UICallHelper.h"
#include "win/OsVersion.h"
#include "win/Dialogs.h"

namespace {

constexpr wchar_t kImage[] = L"info_view_image";
constexpr wchar_t kText[] = L"info_view_text";

// What the user did, as the host hears of it.
enum FileCheckButtonCode : LONG { kReportDelete = 1, kReportOpenFile = 2, kReportOpenFolder = 4, kReportConfirmed = 8 };

void Report(CFileTransferContext* ctx, LONG code) {
  IXParamPtr bag;
  ThrowIfFailed(TryMakeLongXParam(bag, code));
  SendBusMsgEx(GetMsgBus(L""), L"im.biz.security.file_check_BtnClicked." + ctx->GetSessionID(), bag, nullptr, TRUE);
}

INT_PTR Warn(CFileTransferContext* ctx, WarningDlgType type) {
  CUnsafeFileWarningDlg dialog(type);
  if (type == WarningDlg_Open) dialog.m_strSessionId = ctx->GetSessionID();
  if (type == WarningDlg_Delete) dialog.m_strFileName = ctx->GetFileName();
  return CDialogHelper(GetTransferOwnerWindow(ctx), IM_UNSAFE_WARNING_SKIN, IM_UNSAFE_WARNING_PAGE).DoModal(&dialog, 0);
}

// The confirmation page's answer, or -1 when the user asked not to be asked.
INT_PTR ShowFileCheckConfirm(int mode, CFileTransferContext* ctx) {
  CFileCheckingConfirm confirm;
  confirm.m_nMode = mode;
  if (IsFolder(ctx)) {
    confirm.m_nTarget = CFileCheckingConfirm::kFolder;
  } else {
    confirm.m_nTarget = CFileCheckingConfirm::kOtherFile;
    if (IFileTransferServicePtr service = GetFileTransferService()) {
      LONG flag = 0;
      if (SUCCEEDED(service->GetFileTypeFlag(CComBSTR(ctx->GetFullPath()), &flag)) &&
          static_cast<VARIANT_BOOL>(flag) == VARIANT_TRUE)
        confirm.m_nTarget = CFileCheckingConfirm::kFlaggedFile;
    }
  }
  confirm.m_strName = ctx->GetFileName();
  if (!confirm.IsAskAgain()) return -1;
  const INT_PTR answer = CDialogHelper(GetTransferOwnerWindow(ctx), FT_CONFIRM_SKIN, FT_CONFIRM_PAGE).DoModal(&confirm, 0);
  // A page that could not be shown confirms nothing; -1 stays "not asked".
  return answer == -1 ? CFileCheckingConfirm::kCancel : answer;
}

void ShowReceiveFinished(const RowPtr& row, CFileTransferContext* ctx) {
  ShowRowChildren({L"progress_view", L"file_size_text", L"date_text", L"speed_text", L"left_btn", L"delay_btn",
                   L"cur_file_txt"},
                  false, row);
  ShowRowChildren({L"right_btn", kText, kImage}, true, row);
  if (IsFolder(ctx)) {
    SetRowChildText(L"right_btn", L"ShellOpenFile", row);
    ShowFolderEnd(AllFilesReceived(ctx), kRecvFolderEnd, L"middle_btn", row);
    return;
  }
  SetRowChildVisible(L"middle_btn", true, row);
  SetStatusImage(kImage, L"success.png", row);
  SetRowChildText(kText, L"recv_transmission_finished", row);
  if (row) CUICallHelper(row).ResetSizeRect();
  SetRowChildText(L"middle_btn", L"ShellOpenFile", row);
  SetRowChildText(L"right_btn", L"ShellOpenDirectory", row);
}

void ShowUnsafeWarning(const RowPtr& row, CFileTransferContext* ctx) {
  ShowRowChildren({L"ID_WARNING_IMAGE", L"warn_text1", L"warn_text2", L"ID_BTN_OPEN_FILE", L"ID_BTN_DEL"}, true, row);
  SetRowChildVisible(L"ID_BTN_OPEN_FOLDER", !IsFolder(ctx), row);
  ShowRowChildren({L"left_btn", L"right_btn", L"offlinefile_btn"}, false, row);
  SetRowChildVisible(L"middle_btn", IsFolder(ctx) && !AllFilesReceived(ctx), row);
}

void LayoutReceiveFinished(const RowPtr& row, CFileTransferContext* ctx) {
  LayoutEndRow(row, false);
  if (IsFolder(ctx)) {
    SetRowChildLeft(L"middle_btn", 170, row);
    SetRowChildLeft(L"right_btn", 246, row);
    if (AllFilesReceived(ctx)) {
      SetRowChildWidth(kText, 150, row);
    } else {
      SetRowChildLeft(L"middle_btn", 210, row);
      SetRowChildWidth(kText, 170, row);
    }
    return;
  }
  SetRowChildWidth(kText, 120, row);
  SetRowChildLeft(L"middle_btn", 170, row);
  SetRowChildLeft(L"right_btn", 210, row);
  SetRowChildWidth(L"right_btn", 60, row);
}

void LayoutUnsafeWarning(const RowPtr& row, CFileTransferContext* ctx) {
  SetRowHeight(row, 150);
  SetRowChildText(L"warn_text1", L"file_checking_unsafe2_1", row);
  SetRowChildText(L"warn_text2", L"file_checking_unsafe3", row);
  SetRowChildMultiLine(L"warn_text2", row);
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (GetVersionExW(&info) && info.dwMajorVersion < 6) SetRowChildTop(L"warn_text2", 80, row);
  if (IsFolder(ctx)) {
    SetRowChildLeft(L"ID_BTN_OPEN_FILE", 230, row);
    SetRowChildLeft(L"middle_btn", 246, row);
  }
}

// State 3's open: warned once per session, reported.
void GuardedOpen(CFileTransferContext* ctx, bool fileButton) {
  const bool openItem = fileButton && !IsFolder(ctx);
  Report(ctx, openItem ? kReportOpenFile : kReportOpenFolder);
  auto open = [&] {
    if (openItem)
      OpenReceivedItem(ctx);
    else
      OpenTransferredFile(ctx);
  };
  if (ctx->QuerySessionState()) {
    if (Warn(ctx, WarningDlg_Open) != IDOK) return;
    Report(ctx, kReportConfirmed);
    ctx->ReportFileCheckOpen();
    open();
    ctx->OnFileCheckOpenResult(false);
    return;
  }
  ctx->ReportFileCheckOpen();
  open();
}

void ReportedDelete(CFileTransferContext* ctx) {
  Report(ctx, kReportDelete);
  if (Warn(ctx, WarningDlg_Delete) != IDYES) return;
  ctx->ReportFileCheckDelete();
  ctx->ClearItem();
}

}  // namespace

template <int N>
void CFileCheckStatus<N>::Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  ShowReceiveFinished(row, ctx);
  if (N == 2) {
    SetStatusImage(kImage, L"waiting.gif", row);
    SetRowChildVisible(L"right_btn", false, row);
    SetRowChildText(kText, L"file_trans_checking_file_execute", row);
    SetRowChildVisible(L"middle_btn", false, row);
    if (row) CUICallHelper(row).ResetSizeRect();
  } else if (N == 3 || N == 4 || N == 7) {
    ShowUnsafeWarning(row, ctx);
  }
}

template <int N>
void CFileCheckStatus<N>::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  LayoutReceiveFinished(row, ctx);
  if (N == 3 || N == 4 || N == 7) LayoutUnsafeWarning(row, ctx);
}

template <int N>
void CFileCheckStatus<N>::OnMiddleButton(CFileTransferContext* ctx) {
  if (N == 5) Report(ctx, kReportOpenFile);
  if (N != 2) OpenReceivedItem(ctx);
}

template <int N>
void CFileCheckStatus<N>::OnRightButton(CFileTransferContext* ctx) {
  switch (N) {
    case 2:
      if (Warn(ctx, WarningDlg_CancelCheck) == IDOK) ctx->OnFileCheckStatus(128);
      break;
    case 3:
    case 4:
    case 7: {
      // Only the context is used after the question: the row may have moved on.
      const INT_PTR answer =
          ShowFileCheckConfirm(N == 3 ? CFileCheckingConfirm::kDanger : CFileCheckingConfirm::kPassword, ctx);
      if (answer == CFileCheckingConfirm::kOk || answer == -1) {
        OpenTransferredFile(ctx);
      } else if (N == 3 && answer == CFileCheckingConfirm::kDelete) {
        DeleteTransferredPath(ctx->GetFullPath());
        ctx->ClearItem();
      }
      break;
    }
    case 5:
      Report(ctx, kReportOpenFolder);
      OpenTransferredFile(ctx);
      break;
    case 6: OpenTransferredFile(ctx); break;
    default: break;
  }
}

template <int N>
void CFileCheckStatus<N>::OnDeleteButton(CFileTransferContext* ctx) {
  if (N == 3 || N == 7) ReportedDelete(ctx);
  if (N == 4 && Warn(ctx, WarningDlg_Open) == IDOK) OpenTransferredFile(ctx);
}

template <int N>
void CFileCheckStatus<N>::OnOpenFileButton(CFileTransferContext* ctx) {
  if (N == 3) GuardedOpen(ctx, true);
  if (N == 4) OpenReceivedItem(ctx);
}

template <int N>
void CFileCheckStatus<N>::OnOpenFolderButton(CFileTransferContext* ctx) {
  if (N == 3) GuardedOpen(ctx, false);
  if (N == 4) OpenTransferredFile(ctx);
}

template class CFileCheckStatus<2>;
template class CFileCheckStatus<3>;
template class CFileCheckStatus<4>;
template class CFileCheckStatus<5>;
template class CFileCheckStatus<6>;
template class CFileCheckStatus<7>;
