// What a transfer row shows in each state: setters of the row's children by
// name (a missing child is skipped), the row height with the list's
// relayout, and the three layouts the states share.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"
#include "win/String.h"

typedef CComPtr<IUIComponent> RowPtr;

// Status-text colours.
inline constexpr COLORREF kStatusGrey = 0x808080;
inline constexpr COLORREF kStatusDark = 0x4A4A4A;

HRESULT SetRowChildVisible(LPCWSTR name, bool visible, const RowPtr& row);
HRESULT SetRowChildCaption(LPCWSTR name, const CString& text, const RowPtr& row);
HRESULT SetRowChildToolTip(LPCWSTR name, const CString& text, const RowPtr& row);
HRESULT SetRowChildLeft(LPCWSTR name, LONG value, const RowPtr& row);
HRESULT SetRowChildTop(LPCWSTR name, LONG value, const RowPtr& row);
HRESULT SetRowChildWidth(LPCWSTR name, LONG value, const RowPtr& row);
HRESULT SetRowChildTextAlignX(LPCWSTR name, LONG value, const RowPtr& row);
HRESULT SetRowChildTextColor(LPCWSTR name, LONG value, const RowPtr& row);
// Two lines: top-aligned, 36 high, word breaks, no ellipsis; line spacing 5
// before Vista.
HRESULT SetRowChildMultiLine(LPCWSTR name, const RowPtr& row);
// The image "IM\\file_transfer\\" + `file` on the child `name`.
HRESULT SetStatusImage(LPCWSTR name, LPCWSTR file, const RowPtr& row);
// The row's height, then the list lays its rows out again.
HRESULT SetRowHeight(const RowPtr& row, LONG height);

// The caption of `name` = the localized text of `key`.
void SetRowChildText(LPCWSTR name, LPCWSTR key, const RowPtr& row);
// Show several children, or hide them.
void ShowRowChildren(std::initializer_list<LPCWSTR> names, bool visible, const RowPtr& row);

// The texts of a folder transfer's end, by direction.
struct FolderEndTexts {
  LPCWSTR finished;
  LPCWSTR partlyFinished;
  LPCWSTR partlyFinishedTip;
};
inline constexpr FolderEndTexts kRecvFolderEnd{L"recv_folder_transmission_finished",
                                               L"recv_folder_transmission_partly_finished",
                                               L"recv_folder_transmission_partly_finished_tips"};
inline constexpr FolderEndTexts kSendFolderEnd{L"send_folder_transmission_finished",
                                               L"send_folder_transmission_partly_finished",
                                               L"send_folder_transmission_partly_finished_tips"};
// A folder transfer's end: with every file through, `button` hidden, the
// success image and the finished text; otherwise the warning image, the
// partly-finished text and `button` offering the unfinished files.
void ShowFolderEnd(bool allFiles, const FolderEndTexts& texts, LPCWSTR button, const RowPtr& row);

// Waiting, connecting and transferring rows (88 high).
void LayoutLiveRow(const RowPtr& row);
// End rows (60 high); the status text 150 wide when narrow, else 240.
void LayoutEndRow(const RowPtr& row, bool narrow);
// End rows with a two-line message (77 high).
void LayoutEndRowTwoLines(const RowPtr& row);
