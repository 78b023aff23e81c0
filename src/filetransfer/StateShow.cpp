// Show and Layout of the transfer states: which children each state shows,
// its texts and image, and the positions, colours and row height it sets.
// Only differences are set: what a state leaves alone keeps the previous
// state's look.
#include "filetransfer/StatePresentation.h"
#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferSessions.h"
#include "filetransfer/TransferStatus.h"
#include "ui/UICallHelper.h"

namespace {

// The helpers find a child by its name, and a misspelt literal would still compile; the two names
// used by nearly every state are therefore spelled once here.
constexpr wchar_t kImage[] = L"info_view_image";
constexpr wchar_t kText[] = L"info_view_text";

// A key's text used as a format with one integer.
void SetFormattedText(LPCWSTR key, LONG value, const RowPtr& row) {
  // The localized text must hold exactly one int conversion such as %d, as Format reads its
  // argument by that conversion alone. The cast makes the LONG match it; both are 32 bits wide on
  // Windows.
  CString text;
  text.Format(LoadLocalizedString(key), static_cast<int>(value));
  // SetRowChildCaption is given finished text, while SetRowChildText is given a key, so text built
  // at run time has to go through the caption call.
  SetRowChildCaption(kText, text, row);
}

// Shared by the sending and the receiving transfer state. LayoutLiveRow comes first because the
// lines after it replace some of the positions of the common live row; run last, it could put its
// own values back.
void TransferringLayout(const RowPtr& row) {
  LayoutLiveRow(row);
  SetRowChildTop(L"file_size_text", 64, row);
  SetRowChildLeft(L"file_size_text", 10, row);
  SetRowChildWidth(L"file_size_text", 120, row);
  SetRowChildTextAlignX(L"file_size_text", 0, row);
  // The speed sits at top 47, above the size at top 64, both from left 10. It spans 10 to 10 + 110
  // = 120, exactly where the status text begins.
  SetRowChildTop(L"speed_text", 47, row);
  SetRowChildLeft(L"speed_text", 10, row);
  SetRowChildWidth(L"speed_text", 110, row);
  SetRowChildLeft(kText, 120, row);
  // The status text covers 120 to 120 + 150 = 270, the same right edge that right_btn gets for a
  // received file in state 9 (210 + 60).
  SetRowChildWidth(kText, 150, row);
  SetRowChildTextAlignX(kText, 2, row);
  SetRowChildTextColor(kText, kStatusDark, row);
}

// The common look of an end state: `hidden` hidden, the failure image and
// the status text shown, then the text of `key` (none when null).
void ShowEnd(std::initializer_list<LPCWSTR> hidden, LPCWSTR key, const RowPtr& row) {
  // A child left out of `hidden` keeps the visibility it had, so a state must name whatever may
  // still be showing when it is entered. Callers that want a button afterwards leave it out of the
  // list or show it after this call.
  ShowRowChildren(hidden, false, row);
  SetRowChildVisible(kImage, true, row);
  SetRowChildVisible(kText, true, row);
  SetStatusImage(kImage, L"failed.png", row);
  // With a null key the previous state's text stays until the caller replaces it; states 14, 15
  // and 21 do so at once with SetFormattedText.
  if (key) SetRowChildText(kText, key, row);
}

// Turns right_btn into the retry button, used by state 4 and by state 12 for anything but a
// folder. The caption has to be set as well as the visibility, since the live states leave
// "Cancel" on the same button.
void ShowRetry(const RowPtr& row) {
  SetRowChildVisible(L"right_btn", true, row);
  SetRowChildText(L"right_btn", L"FileSend.Retry", row);
  // The tooltip helper takes text and not a key, hence the explicit lookup here but not for the
  // caption above.
  SetRowChildToolTip(L"right_btn", LoadLocalizedString(L"file_tans_resend"), row);
}

// Used by states 2 and 20; the number in each list's name is the first or the typical state that
// uses it. These lists are namespace-scope objects, so their backing arrays live as long as the
// program and passing them by value copies no names. A list returned from a function would not
// keep its array alive.
const std::initializer_list<LPCWSTR> kHidden2 = {L"progress_view", L"file_size_text", L"speed_text", L"left_btn",
                                                 L"middle_btn", L"offlinefile_btn", L"right_btn", L"delay_btn",
                                                 L"cur_file_txt"};
// Used by states 14, 15, 16 and 21. It does not touch speed_text, left_btn, middle_btn or
// delay_btn, which stay as they were.
const std::initializer_list<LPCWSTR> kHidden14 = {L"progress_view", L"file_size_text", L"right_btn",
                                                  L"offlinefile_btn", L"cur_file_txt"};
// Used by states 7, 18 and 19. Unlike kHidden14 it hides left_btn and middle_btn, but leaves
// cur_file_txt alone.
const std::initializer_list<LPCWSTR> kHidden18 = {L"progress_view", L"file_size_text", L"left_btn",
                                                  L"middle_btn", L"right_btn", L"offlinefile_btn"};

// The look of state 8. A folder may have ended with files left over, so its image, text and button
// depend on AllFilesReceived; a single file has one successful look.
void ShowSent(CFileTransferContext* ctx, LONG value, const RowPtr& row) {
  ShowRowChildren({L"progress_view", L"file_size_text", L"speed_text", L"left_btn", L"middle_btn", L"delay_btn",
                   L"cur_file_txt"},
                  false, row);
  SetRowChildVisible(kImage, true, row);
  SetRowChildVisible(kText, true, row);
  const int kind = ctx->GetTransferKind();
  if (kind == TransferKind_Folder) {
    // right_btn is missing from the list hidden above because its treatment differs by kind: here
    // its name is handed to ShowFolderEnd, and the return keeps the line below from hiding it.
    ShowFolderEnd(AllFilesReceived(ctx), kSendFolderEnd, L"right_btn", row);
    return;
  }
  SetRowChildVisible(L"right_btn", false, row);
  SetStatusImage(kImage, L"success.png", row);
  // `value` matters for an offline file alone, where it fills the number in the text. A plain file
  // has a fixed text, and a kind that is neither keeps the text already in the row.
  if (kind == TransferKind_OfflineFile) SetFormattedText(L"send_offline_file_finished", value, row);
  if (kind == TransferKind_File) SetRowChildText(kText, L"send_transmission_finished", row);
}

// The look of state 9, in three forms: a complete folder, a folder with files missing, and a
// single file. The forms share button names but not their captions, so each sets its captions
// anew.
void ShowReceived(CFileTransferContext* ctx, const RowPtr& row) {
  if (IsFolder(ctx)) {
    if (AllFilesReceived(ctx)) {
      // Nothing is left to check in a complete folder, so middle_btn is hidden here, whereas the
      // incomplete form below shows it.
      ShowRowChildren({L"progress_view", L"file_size_text", L"speed_text", L"left_btn", L"middle_btn", L"delay_btn",
                       L"cur_file_txt"},
                      false, row);
      ShowRowChildren({kImage, kText, L"right_btn"}, true, row);
      SetStatusImage(kImage, L"success.png", row);
      SetRowChildText(kText, kRecvFolderEnd.finished, row);
    } else {
      ShowRowChildren({L"progress_view", L"file_size_text", L"speed_text", L"left_btn", L"delay_btn",
                       L"cur_file_txt"},
                      false, row);
      ShowRowChildren({kText, kImage, L"middle_btn", L"right_btn"}, true, row);
      SetStatusImage(kImage, L"warning.png", row);
      SetRowChildText(kText, kRecvFolderEnd.partlyFinished, row);
      // middle_btn may still carry "SaveAs" from the waiting state, so both its caption and its
      // tooltip are replaced when it comes back for the unfinished files.
      SetRowChildText(L"middle_btn", L"folder_transmission_check_unfinished_files", row);
      SetRowChildToolTip(L"middle_btn", LoadLocalizedString(kRecvFolderEnd.partlyFinishedTip), row);
    }
    // Runs for both folder forms. A folder has "ShellOpenFile" on right_btn, while a single file
    // has that key on middle_btn, so the button's name alone does not tell its action.
    SetRowChildText(L"right_btn", L"ShellOpenFile", row);
    return;
  }
  // date_text is hidden here though the folder forms do not mention it; CRecvAndWaitingStatus
  // shows it for offline files.
  ShowRowChildren({L"progress_view", L"file_size_text", L"date_text", L"speed_text", L"left_btn", L"delay_btn",
                   L"offlinefile_btn"},
                  false, row);
  ShowRowChildren({L"middle_btn", L"right_btn", kImage}, true, row);
  SetStatusImage(kImage, L"success.png", row);
  SetRowChildVisible(kText, true, row);
  SetRowChildText(kText, L"recv_transmission_finished", row);
  // The helper is built on the row itself, so a null row is tested for first. The call comes after
  // the image and the status text have been set.
  if (row) CUICallHelper(row).ResetSizeRect();
  SetRowChildText(L"middle_btn", L"ShellOpenFile", row);
  SetRowChildText(L"right_btn", L"ShellOpenDirectory", row);
}

}  // namespace

// ---- live states ------------------------------------------------------------------------------------

void CSendAndWaitingStatus::Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  // left_btn is not mentioned, so it keeps the visibility it had before this state.
  ShowRowChildren({L"file_name", L"progress_view", L"file_size_text", kImage, kText, L"offlinefile_btn", L"right_btn"},
                  true, row);
  SetRowChildVisible(L"middle_btn", false, row);
  SetStatusImage(kImage, L"waiting.gif", row);
  // Each kind has its own waiting text, and a single file also gets a caption for offlinefile_btn.
  // For a kind not listed the row keeps its earlier text.
  switch (ctx->GetTransferKind()) {
    case TransferKind_OfflineFile: SetRowChildText(kText, L"Waiting_for_server_receive", row); break;
    case TransferKind_File:
      SetRowChildText(kText, L"Waiting_for_to_receive", row);
      SetRowChildText(L"offlinefile_btn", L"Waiting_for_to_sendofffile", row);
      break;
    case TransferKind_Folder: SetRowChildText(kText, L"Waiting_for_to_receive", row); break;
    default: break;
  }
  SetRowChildText(L"right_btn", L"Cancel", row);
}
void CSendAndWaitingStatus::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext*) {
  // The common layout goes first so that the colour and width below override it.
  LayoutLiveRow(row);
  SetRowChildTextColor(L"file_size_text", kStatusDark, row);
  // The size text is 75 wide while waiting; TransferringLayout widens the same child to 120. Each
  // of the two sets its own width, so neither depends on which state came before.
  SetRowChildWidth(L"file_size_text", 75, row);
}

void CRecvAndWaitingStatus::Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  // The receiver's choice: the three buttons carry Save, SaveAs and Decline. The image and status
  // text are not shown here, which is why CRecvConnectingStatus has to show both.
  ShowRowChildren({L"file_name", L"file_size_text"}, true, row);
  SetRowChildVisible(L"left_btn", true, row);
  SetRowChildText(L"left_btn", L"Save", row);
  SetRowChildVisible(L"middle_btn", true, row);
  SetRowChildText(L"middle_btn", L"SaveAs", row);
  SetRowChildVisible(L"right_btn", true, row);
  SetRowChildText(L"right_btn", L"Decline", row);
  // An offline file adds three children to the row. Later states have to hide them: delay_btn goes
  // in the connecting state, date_text in the transferring state.
  if (ctx->GetTransferKind() == TransferKind_OfflineFile)
    ShowRowChildren({L"date_text", L"type_text", L"delay_btn"}, true, row);
}
void CRecvAndWaitingStatus::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  LayoutLiveRow(row);
  // For the other kinds the positions from LayoutLiveRow stand.
  if (ctx->GetTransferKind() != TransferKind_OfflineFile) return;
  // The three buttons are set 40 apart, at 10, 50 and 90, so a caption wider than that step would
  // run into its neighbour.
  SetRowChildLeft(L"left_btn", 10, row);
  SetRowChildLeft(L"middle_btn", 50, row);
  SetRowChildLeft(L"right_btn", 90, row);
  SetRowChildTextColor(kText, kStatusDark, row);
}

void CSendConnectingStatus::Show(CComPtr<IUIComponent>& row, CFileTransferContext*) {
  // Changes the text and removes one button. A row coming from the waiting state therefore still
  // shows waiting.gif and a right_btn that reads "Cancel".
  SetRowChildText(kText, L"send_conncting", row);
  SetRowChildVisible(L"offlinefile_btn", false, row);
}
void CSendConnectingStatus::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext*) { LayoutLiveRow(row); }

void CRecvConnectingStatus::Show(CComPtr<IUIComponent>& row, CFileTransferContext*) {
  // The choice has been made, so its buttons go, except right_btn, which stays visible from the
  // waiting state and changes from "Decline" to "Cancel" below.
  ShowRowChildren({L"left_btn", L"middle_btn", L"delay_btn"}, false, row);
  SetRowChildVisible(kImage, true, row);
  SetStatusImage(kImage, L"waiting.gif", row);
  SetRowChildVisible(kText, true, row);
  SetRowChildText(kText, L"send_conncting", row);
  SetRowChildText(L"right_btn", L"Cancel", row);
}
void CRecvConnectingStatus::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext*) { LayoutLiveRow(row); }

void CSendTransferingStatus::Show(CComPtr<IUIComponent>& row, CFileTransferContext*) {
  SetRowChildVisible(kImage, false, row);
  SetRowChildVisible(L"speed_text", true, row);
  // An empty caption removes the connecting text, which would otherwise stay on beside the speed.
  SetRowChildCaption(kText, CString(), row);
  // Repeats what the connecting state does, so the button is also gone when a row gets here
  // directly from waiting.
  SetRowChildVisible(L"offlinefile_btn", false, row);
}
void CSendTransferingStatus::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext*) {
  TransferringLayout(row);
}

void CRecvTransferingStatus::Show(CComPtr<IUIComponent>& row, CFileTransferContext*) {
  // Hides the choice buttons once more and sets right_btn in full below, so the result is the same
  // whether or not the connecting state was shown first.
  ShowRowChildren({L"date_text", L"left_btn", L"middle_btn", L"delay_btn", kImage}, false, row);
  ShowRowChildren({L"speed_text", L"right_btn"}, true, row);
  SetRowChildCaption(kText, CString(), row);
  SetRowChildText(L"right_btn", L"Cancel", row);
}
void CRecvTransferingStatus::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext*) {
  TransferringLayout(row);
}

// ---- end states ---------------------------------------------------------------------------------------

template <int N>
void CRemainsStatus<N>::Show(CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  // Read for every N, also where the case ignores it. IsFolder calls through ctx, so ctx must not
  // be null in any end state.
  const bool folder = IsFolder(ctx);
  // The number that goes into the texts of states 8, 14, 15 and 21; the other states ignore it.
  // `this->` puts off the lookup of GetValue until N is known, as a member inherited from a base
  // that depends on N needs.
  const LONG value = this->GetValue();
  // N is a template argument, so each instantiation can reach one case. An N without a case leaves
  // the row untouched.
  switch (N) {
    // States 1, 6, 10, 11, 17 and 22 hide the same four children and differ in their texts.
    case 1: ShowEnd({L"progress_view", L"file_size_text", L"offlinefile_btn", L"right_btn"},
                    L"transmission_was_declined", row); break;
    case 2: ShowEnd(kHidden2, L"transmission_was_canceled_by_receiver", row); break;
    // Same text as state 2. The lists differ in delay_btn, which state 2 hides and this one leaves
    // as it is.
    case 3: ShowEnd({L"progress_view", L"file_size_text", L"speed_text", L"middle_btn", L"left_btn", L"right_btn",
                     L"offlinefile_btn", L"cur_file_txt"},
                    L"transmission_was_canceled_by_receiver", row); break;
    case 4:
      // right_btn is left out of the hidden list because ShowRetry shows it right after.
      ShowEnd({L"progress_view", L"speed_text", L"left_btn", L"file_size_text", L"cur_file_txt", L"offlinefile_btn"},
              folder ? L"fail_to_transfer_folder_for_sending" : L"fail_to_transfer_file_for_sending", row);
      ShowRetry(row);
      break;
    // The longest of the lists: the nine names of kHidden2 plus date_text, which a received
    // offline file may still show.
    case 5: ShowEnd({L"progress_view", L"file_size_text", L"speed_text", L"left_btn", L"middle_btn", L"delay_btn",
                     L"offlinefile_btn", L"right_btn", L"cur_file_txt", L"date_text"},
                    folder ? L"fail_to_transfer_folder_for_receiving" : L"fail_to_transfer_file_for_receiving", row);
      break;
    case 6: ShowEnd({L"progress_view", L"file_size_text", L"right_btn", L"offlinefile_btn"},
                    L"transmission_failed_file_toolarge", row); break;
    // For a single file this gives the same text as state 6; for a folder it has a text of its
    // own.
    case 7: ShowEnd(kHidden18, folder ? L"transmission_failed_folder_toolarge" : L"transmission_failed_file_toolarge",
                    row); break;
    case 8: ShowSent(ctx, value, row); break;
    case 9: ShowReceived(ctx, row); break;
    case 10: ShowEnd({L"progress_view", L"file_size_text", L"offlinefile_btn", L"right_btn"},
                     folder ? L"transmission_folder_was_declined_by_conf" : L"transmission_was_declined_by_conf",
                     row); break;
    case 11: ShowEnd({L"progress_view", L"file_size_text", L"offlinefile_btn", L"right_btn"},
                     L"transmission_was_declined_by_safe", row); break;
    case 12:
      ShowEnd({L"progress_view", L"file_size_text", L"cur_file_txt", L"offlinefile_btn"},
              folder ? L"transmission_failed_folder_invalidate_send" : L"transmission_failed_file_invalidate_send",
              row);
      // A folder gets no retry here, a single file does. Since the branch settles right_btn either
      // way, the list above does not name it.
      if (folder)
        SetRowChildVisible(L"right_btn", false, row);
      else
        ShowRetry(row);
      break;
    case 13: ShowEnd({L"progress_view", L"file_size_text", L"left_btn", L"middle_btn", L"right_btn",
                      L"offlinefile_btn", L"cur_file_txt"},
                     L"transmission_failed_file_invalidate_recv", row); break;
    // The null key skips the plain text, since this one needs `value` put into it; states 15 and
    // 21 work the same way.
    case 14: ShowEnd(kHidden14, nullptr, row);
      SetFormattedText(L"transmission_failed_beyond_user_space", value, row);
      break;
    case 15: ShowEnd(kHidden14, nullptr, row);
      SetFormattedText(L"transmission_failed_beyond_file_total", value, row);
      break;
    case 16: ShowEnd(kHidden14, L"transmission_failed_folder_unsupport", row); break;
    case 17: ShowEnd({L"progress_view", L"file_size_text", L"right_btn", L"offlinefile_btn"},
                     folder ? L"transmission_failed_fold_sizezero_send" : L"transmission_failed_file_sizezero_send",
                     row); break;
    case 18: ShowEnd(kHidden18, L"transmission_failed_spacesmall", row); break;
    case 19: ShowEnd(kHidden18, L"transmission_failed_disklimit", row); break;
    case 20: ShowEnd(kHidden2, L"transmission_was_changeofflinefile_by_receiver", row); break;
    case 21: ShowEnd(kHidden14, nullptr, row);
      SetFormattedText(L"transmission_failed_already_exist", value, row);
      break;
    case 22: ShowEnd({L"progress_view", L"file_size_text", L"right_btn", L"offlinefile_btn"},
                     folder ? L"transmission_failed_fold_sizetoolarge_send" : nullptr, row); break;
    default: break;
  }
}

template <int N>
void CRemainsStatus<N>::Layout(int, int, CComPtr<IUIComponent>& row, CFileTransferContext* ctx) {
  switch (N) {
    // States 4, 9 and 12 pass true to LayoutEndRow, and each of them can end with right_btn
    // showing. A state that gains or loses a button in Show should be checked here too.
    case 4:
    case 12: LayoutEndRow(row, true); break;
    // These three use the two-line end row. Their place here is tied to the texts chosen in Show,
    // so a changed text may call for a different group.
    case 6:
    case 7:
    case 13: LayoutEndRowTwoLines(row); break;
    case 9:
      // Has to run before the positions below, which adjust the common end row for this state.
      LayoutEndRow(row, true);
      if (IsFolder(ctx)) {
        // An incomplete folder also shows middle_btn, whose position stays as LayoutEndRow set it.
        SetRowChildLeft(L"right_btn", 246, row);
      } else {
        // middle_btn has the 40 from 170 to 210 before right_btn starts; right_btn then ends at
        // 210 + 60 = 270.
        SetRowChildLeft(L"middle_btn", 170, row);
        SetRowChildLeft(L"right_btn", 210, row);
        SetRowChildWidth(L"right_btn", 60, row);
      }
      break;
    default: LayoutEndRow(row, false); break;
  }
}

// The class instances live with the states; their looks here.
template void CRemainsStatus<1>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
// The member bodies are visible in this source file alone, so other files can link to Show and
// Layout just for the numbers instantiated here. A new number needs its pair of lines, or the
// build fails at link time.
template void CRemainsStatus<1>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<2>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<2>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<3>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<3>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<4>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<4>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<5>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<5>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<6>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<6>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<7>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<7>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<8>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<8>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<9>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<9>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<10>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<10>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<11>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<11>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<12>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<12>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<13>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<13>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<14>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<14>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<15>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<15>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<16>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<16>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<17>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<17>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<18>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<18>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<19>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<19>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<20>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<20>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<21>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<21>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
// The pairs run from 1 to 22, as do the cases in Show. A further number would also need a case
// there, while Layout's default would already cover it.
template void CRemainsStatus<22>::Show(CComPtr<IUIComponent>&, CFileTransferContext*);
template void CRemainsStatus<22>::Layout(int, int, CComPtr<IUIComponent>&, CFileTransferContext*);
