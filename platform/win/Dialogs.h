// Modal dialogs: message boxes and the common file, folder and colour
// dialogs. Nothing is drawn for the user to answer; each dialog is a window
// of class "#32770" owned by (and disabling) its owner's top-level window,
// and runs a nested message loop (posted messages, tasks and timers keep
// flowing) that asks the dialog responder what the user does. Tests and the
// host install the responder; without one every dialog is cancelled and a
// line is logged, so a headless run never waits for a person.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win/ShellFolders.h"
#include "win/User.h"
#include "win/WinTypes.h"

// ---- dialog results -----------------------------------------------------------
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- message boxes ------------------------------------------------------------
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x0;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_APPLMODAL = 0x0;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Shows a message box owned by `hWnd` (may be null); returns the button
// pressed (IDOK, IDCANCEL, IDYES, IDNO, ...), or 0 when `hWnd` is not a
// window. A null caption reads "Error". An answer that is not one of the
// box's buttons is logged and becomes IDCANCEL.
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);

// ---- common dialog errors ------------------------------------------------------
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;

// The failure of the last common dialog on this thread; 0 after success or a
// plain cancel.
DWORD CommDlgExtendedError();

// ---- file dialogs ----------------------------------------------------------------
constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_ENABLEHOOK = 0x20;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_CREATEPROMPT = 0x2000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x8000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_NODEREFERENCELINKS = 0x100000;
constexpr DWORD OFN_LONGNAMES = 0x200000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

// Notifications of the file dialog's hook (WM_NOTIFY).
constexpr UINT CDN_FIRST = 0u - 601u;
constexpr UINT CDN_INITDONE = CDN_FIRST - 0x0000;
constexpr UINT CDN_SELCHANGE = CDN_FIRST - 0x0001;
constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 0x0002;
constexpr UINT CDN_HELP = CDN_FIRST - 0x0004;
constexpr UINT CDN_FILEOK = CDN_FIRST - 0x0005;
constexpr UINT CDN_TYPECHANGE = CDN_FIRST - 0x0006;

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct tagOFNW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;  // description NUL pattern NUL ... NUL, or "description|pattern|..."
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPWSTR lpstrFile;    // in: the initial name; out: the chosen path(s)
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
typedef tagOFNW OPENFILENAMEW;
typedef OPENFILENAMEW* LPOPENFILENAMEW;

// What the hook gets with CDN_FILEOK.
struct _OFNOTIFYW {
  NMHDR hdr;
  LPOPENFILENAMEW lpOFN;
  LPWSTR pszFile;
};
typedef _OFNOTIFYW OFNOTIFYW;
typedef OFNOTIFYW* LPOFNOTIFYW;

// Asks for a file to open or to save into. TRUE with the path in lpstrFile
// (nFileOffset/nFileExtension set, lpstrFileTitle filled); FALSE on cancel
// or failure (CommDlgExtendedError: FNERR_BUFFERTOOSMALL when the path does
// not fit nMaxFile, whose required size is then put in lpstrFile[0]).
// With OFN_ALLOWMULTISELECT several files come back as folder NUL name NUL
// ... NUL NUL. The default extension is added to a chosen name without one.
// Checks before OK is accepted, each of which asks the responder again when
// it refuses: OFN_PATHMUSTEXIST / OFN_FILEMUSTEXIST (an error box),
// OFN_OVERWRITEPROMPT for an existing file (a yes/no box), then, with
// OFN_ENABLEHOOK, the hook's CDN_FILEOK (a non-zero answer refuses). The
// hook also gets WM_INITDIALOG (lParam: the record) when the dialog starts;
// with OFN_EXPLORER its window is a child "#32770" of the dialog. On OK the
// current directory becomes the chosen file's folder unless OFN_NOCHANGEDIR.
BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn);
BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn);

// ---- folder browser ------------------------------------------------------------
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_VALIDATE = 0x0020;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
constexpr UINT BIF_USENEWUI = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;

// Callback messages (to the callback) and requests (to the dialog window).
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SETSELECTIONW = WM_USER + 103;  // wParam TRUE: lParam is a path, else an item list
constexpr UINT BFFM_SETEXPANDED = WM_USER + 106;    // likewise

typedef int (*BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct _browseinfoW {
  HWND hwndOwner;
  PCIDLIST_ABSOLUTE pidlRoot;
  LPWSTR pszDisplayName;  // MAX_PATH characters: the chosen folder's name
  LPCWSTR lpszTitle;      // the text above the tree
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
typedef _browseinfoW BROWSEINFOW;
typedef BROWSEINFOW* LPBROWSEINFOW;

// Asks for a folder. The callback gets BFFM_INITIALIZED with the dialog
// window, to which it may send BFFM_SETSELECTIONW / BFFM_SETEXPANDED to
// start at a folder. Returns an item list for the chosen folder (path by
// SHGetPathFromIDListW, freed with ILFree or CoTaskMemFree) with its name
// in pszDisplayName, or null on cancel or when the choice has no path that
// fits MAX_PATH.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi);

// ---- colour dialog ---------------------------------------------------------------
constexpr DWORD CC_RGBINIT = 0x1;
constexpr DWORD CC_FULLOPEN = 0x2;
constexpr DWORD CC_PREVENTFULLOPEN = 0x4;
constexpr DWORD CC_SHOWHELP = 0x8;
constexpr DWORD CC_ENABLEHOOK = 0x10;
constexpr DWORD CC_SOLIDCOLOR = 0x80;
constexpr DWORD CC_ANYCOLOR = 0x100;

typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct tagCHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;      // in with CC_RGBINIT: the initial colour; out: the chosen one
  COLORREF* lpCustColors;  // 16 custom colours, read and updated
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;  // with CC_ENABLEHOOK: gets WM_INITDIALOG (lParam: the record)
  LPCWSTR lpTemplateName;
};
typedef tagCHOOSECOLORW CHOOSECOLORW;
typedef CHOOSECOLORW* LPCHOOSECOLORW;

// Asks for a colour: TRUE with it in rgbResult. The custom colours the
// responder hands back replace lpCustColors (on OK or cancel, as a user's
// edits there stay). FALSE on cancel, or for a null record or custom array
// (CDERR_INITIALIZATION).
BOOL ChooseColorW(LPCHOOSECOLORW lpcc);

// The plain names the library's code uses for the wide forms.
typedef OPENFILENAMEW OPENFILENAME;
typedef LPOPENFILENAMEW LPOPENFILENAME;
typedef OFNOTIFYW OFNOTIFY;
typedef LPOFNOTIFYW LPOFNOTIFY;
typedef BROWSEINFOW BROWSEINFO;
typedef LPBROWSEINFOW LPBROWSEINFO;
typedef CHOOSECOLORW CHOOSECOLOR;
typedef LPCHOOSECOLORW LPCHOOSECOLOR;
inline int MessageBox(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  return MessageBoxW(hWnd, lpText, lpCaption, uType);
}
inline BOOL GetOpenFileName(LPOPENFILENAMEW lpofn) { return GetOpenFileNameW(lpofn); }
inline BOOL GetSaveFileName(LPOPENFILENAMEW lpofn) { return GetSaveFileNameW(lpofn); }
inline PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFOW lpbi) { return SHBrowseForFolderW(lpbi); }
inline BOOL ChooseColor(LPCHOOSECOLORW lpcc) { return ChooseColorW(lpcc); }

namespace qz::win::dialogs {

// SkinPage: a modal page of the GUI framework, run through RunModalLoop;
// Menu: a modal popup menu of the framework, run the same way.
enum class Kind { MessageBox, OpenFile, SaveFile, Folder, Color, SkinPage, Menu };

// A file type of a file dialog's filter list.
struct FileFilter {
  std::wstring description;
  std::wstring pattern;
  bool operator==(const FileFilter&) const = default;
};

// What the responder is shown. Fields a kind does not use stay empty.
struct Request {
  Kind kind = Kind::MessageBox;
  HWND owner = nullptr;   // as the caller passed it
  HWND dialog = nullptr;  // the "#32770" window standing for the dialog
  std::wstring title;
  std::wstring text;  // message box text; folder dialog text
  UINT flags = 0;     // MB_*, OFN_*, BIF_* or CC_* as passed
  // file dialogs
  std::vector<FileFilter> filters;
  DWORD filterIndex = 0;  // 1-based, 0 when there is no filter
  std::wstring defaultExtension;
  std::wstring fileName;       // the initial name in the file buffer
  std::wstring initialFolder;  // file dialogs: lpstrInitialDir; folder dialog: the selection set
  std::wstring expandedFolder;  // folder dialog: the folder asked to be shown expanded
  // colour dialog
  COLORREF color = 0;
  std::array<COLORREF, 16> customColors{};
  // How many answers this dialog has had (0 on the first ask); a refused OK
  // asks again with `refusal` telling why.
  int round = 0;
  std::wstring refusal;
};

// Keeps the dialog open: the loop runs `waitMs` (delivering messages and
// timers) and asks again.
constexpr int kPending = -1;

// What the user does.
struct Answer {
  int result = IDCANCEL;             // the button: IDOK, IDCANCEL, IDYES, IDNO, ..., or kPending
  uint64_t waitMs = 0;               // with kPending
  std::vector<std::wstring> files;   // file dialogs with IDOK: the full path(s) chosen
  std::wstring folder;               // folder dialog with IDOK (empty: the current selection)
  std::optional<COLORREF> color;     // colour dialog with IDOK (unset: the initial colour)
  std::optional<std::array<COLORREF, 16>> customColors;  // colour dialog: the row as the user left it
  DWORD filterIndex = 0;             // file dialogs: the filter chosen (0: unchanged)

  static Answer Code(int result);
  static Answer Ok() { return Code(IDOK); }
  static Answer Cancel() { return Code(IDCANCEL); }
  static Answer File(std::wstring path);
  static Answer Folder(std::wstring path);
  static Answer Color(COLORREF color);
  static Answer Pending(uint64_t waitMs = 0);
};

using Responder = std::function<Answer(const Request&)>;

// Installs the responder every dialog asks (on the nested loop's first idle,
// and again after a pending or refused answer); an empty one removes it.
void SetResponder(Responder responder);

// Where the line about a dialog cancelled for want of a responder (or given
// an answer it cannot use) goes; stderr when empty.
void SetLogSink(std::function<void(const std::string&)> sink);

// One dialog shown: the request as first asked and the final outcome.
struct Record {
  Request request;
  Answer answer;  // result and the values the dialog returned
};

// Every dialog shown since the last ClearJournal, in the order they opened.
const std::vector<Record>& Journal();
void ClearJournal();

// The dialog running innermost, or null.
HWND CurrentDialog();

// Runs the modal loop of the dialogs for a window the caller made (a skin
// page): the owner's top-level window is disabled, `dialog` shown and
// activated, and the responder asked (request.dialog is set to `dialog`)
// until EndModalLoop, an answer, WM_CLOSE... as for every dialog; the
// journal records it. Ends with IDCANCEL when the window goes away, a
// WM_QUIT is pending, or there is no responder (one log line). The window
// is left for the caller to destroy; the owner is enabled again.
Answer RunModalLoop(Request& request, HWND dialog);
// Ends the loop running for `dialog` with `code` (from inside the loop: a
// control's handler or the responder). False when no loop runs for it.
bool EndModalLoop(HWND dialog, int code);

// The process-wide 16 custom colours the colour dialog wrapper shares,
// white at start.
COLORREF* SharedCustomColors();

}  // namespace qz::win::dialogs
