#include "win/Dialogs.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "win/Files.h"
#include "win/Kernel.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace qz::win::dialogs {

Answer Answer::Code(int result) {
  Answer a;
  a.result = result;
  return a;
}
Answer Answer::File(std::wstring path) {
  Answer a = Ok();
  a.files.push_back(std::move(path));
  return a;
}
Answer Answer::Folder(std::wstring path) {
  Answer a = Ok();
  a.folder = std::move(path);
  return a;
}
Answer Answer::Color(COLORREF color) {
  Answer a = Ok();
  a.color = color;
  return a;
}
Answer Answer::Pending(uint64_t waitMs) {
  Answer a = Code(kPending);
  a.waitMs = waitMs;
  return a;
}

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kModalProp[] = L"qz.dialog.modal";
constexpr DWORD kErrorInvalidWindowHandle = 1400;
// Answers (pending or refused) after which a dialog gives up: a responder
// that never settles must not hang the run.
constexpr int kMaxRounds = 10000;

struct Modal {
  Request* request = nullptr;
  bool ended = false;  // by a message to the dialog window
  int endCode = IDCANCEL;
};

struct Seam {
  Responder responder;
  std::function<void(const std::string&)> sink;
  std::vector<Record> journal;
  std::vector<HWND> running;
  DWORD lastError = 0;
  COLORREF customColors[16];
  Seam() { std::fill(std::begin(customColors), std::end(customColors), RGB(255, 255, 255)); }
};

// Never destroyed: dialogs may still be asked about during exit.
Seam& G() {
  static auto* seam = new Seam();
  return *seam;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::MessageBox: return "message box";
    case Kind::OpenFile: return "open-file dialog";
    case Kind::SaveFile: return "save-file dialog";
    case Kind::Folder: return "folder dialog";
    case Kind::Color: return "colour dialog";
    case Kind::SkinPage: return "skin page";
    case Kind::Menu: return "menu";
  }
  return "dialog";
}

void Log(const Request& request, const std::string& what) {
  const std::string line = "qz: " + std::string(KindName(request.kind)) + " \"" + WideToUtf8(request.title) +
                           "\": " + what;
  if (auto& sink = G().sink) {
    sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
}

std::wstring PathOf(LPARAM lParam, WPARAM isPath) {
  if (lParam == 0) return {};
  if (isPath) return reinterpret_cast<LPCWSTR>(lParam);
  WCHAR path[MAX_PATH];
  return SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(lParam), path) ? path : L"";
}

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* modal = static_cast<Modal*>(GetPropW(hwnd, kModalProp));
  if (modal != nullptr) {
    switch (msg) {
      case WM_COMMAND:
        modal->ended = true;
        modal->endCode = LOWORD(wParam);
        return 0;
      case WM_CLOSE:
        modal->ended = true;
        modal->endCode = IDCANCEL;
        return 0;
      case BFFM_SETSELECTIONW:
        modal->request->initialFolder = PathOf(lParam, wParam);
        return 0;
      case BFFM_SETEXPANDED:
        modal->request->expandedFolder = PathOf(lParam, wParam);
        return 0;
      case WM_DESTROY:
        // Destroyed from outside (its owner went away): the dialog is over.
        RemovePropW(hwnd, kModalProp);
        modal->ended = true;
        modal->endCode = IDCANCEL;
        break;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool EnsureClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(nullptr, kDialogClass, &wc)) return true;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DialogProc;
  wc.cbWndExtra = 3 * sizeof(LONG_PTR);  // the dialog slots: result, procedure, user
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kDialogClass;
  return RegisterClassExW(&wc) != 0;
}

HWND CreateDialogWindow(HWND owner, const Request& request, SIZE size) {
  if (!EnsureClass()) return nullptr;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr) GetWindowRect(owner, &area);
  const int x = area.left + (area.right - area.left - size.cx) / 2;
  const int y = area.top + (area.bottom - area.top - size.cy) / 2;
  HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, kDialogClass, request.title.c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, size.cx, size.cy, owner, nullptr,
                                nullptr, nullptr);
  // Another part may have registered the class: the dialog is ours either way.
  if (dialog != nullptr) SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogProc));
  return dialog;
}

bool QuitPending() {
  MSG m;
  return PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// What one kind of dialog adds to the loop.
struct Hooks {
  SIZE size{400, 200};
  // After the window exists, before the first idle (hooks, callbacks).
  std::function<void(HWND dialog)> init;
  // Judges an answer that ends the dialog; may adjust it (values, or turn
  // it into a cancel). False keeps the dialog open, `why` telling why.
  std::function<bool(HWND dialog, Answer& answer, std::wstring& why)> accept;
};

// Runs one dialog on `dialog`: owner disabled, nested loop, responder,
// journal; the window is destroyed at the end when `ownsWindow`.
Answer RunLoop(Request& request, HWND dialog, HWND owner, const Hooks& hooks, bool ownsWindow) {
  Seam& g = G();
  HWND previousActive = GetActiveWindow();
  Modal modal;
  modal.request = &request;
  request.dialog = dialog;
  SetPropW(dialog, kModalProp, &modal);
  const bool disabledOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  g.running.push_back(dialog);
  const size_t slot = g.journal.size();
  g.journal.push_back(Record{request, Answer::Cancel()});

  if (hooks.init) hooks.init(dialog);
  g.journal[slot].request = request;
  PumpMessages();  // the first idle

  Answer answer = Answer::Cancel();
  int rounds = 0;
  for (;;) {
    if (modal.ended) {
      modal.ended = false;
      answer = Answer::Code(modal.endCode);
      if (!IsWindow(dialog)) {
        answer = Answer::Cancel();
        break;
      }
    } else if (!IsWindow(dialog)) {
      answer = Answer::Cancel();  // destroyed from outside
      break;
    } else if (QuitPending()) {
      answer = Answer::Cancel();  // the quit stays queued for the outer loop
      break;
    } else if (!g.responder) {
      Log(request, "no dialog responder; cancelled");
      answer = Answer::Cancel();
      break;
    } else {
      Responder responder = g.responder;  // it may replace itself
      try {
        answer = responder(request);
      } catch (...) {
        Log(request, "the responder threw; cancelled");
        answer = Answer::Cancel();
        break;
      }
      ++request.round;
      if (answer.result == kPending) {
        if (++rounds >= kMaxRounds) {
          Log(request, "still pending after too many answers; cancelled");
          answer = Answer::Cancel();
          break;
        }
        if (answer.waitMs > 0)
          RunFor(answer.waitMs);
        else
          PumpMessages();
        continue;
      }
      if (modal.ended) continue;  // a message ended it while the responder ran
    }
    std::wstring why;
    if (!hooks.accept || hooks.accept(dialog, answer, why)) break;
    request.refusal = why;
    if (++rounds >= kMaxRounds || !IsWindow(dialog)) {
      Log(request, "refused too often; cancelled");
      answer = Answer::Cancel();
      break;
    }
    PumpMessages();
  }

  g.journal[slot].answer = answer;
  g.running.pop_back();
  if (IsWindow(dialog)) RemovePropW(dialog, kModalProp);
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  const bool wasActive = GetActiveWindow() == dialog;
  if (ownsWindow && IsWindow(dialog)) {
    DestroyWindow(dialog);  // activates the owner when it can be
  } else if (wasActive && IsWindow(dialog)) {
    ShowWindow(dialog, SW_HIDE);  // the caller destroys it; the owner is active again meanwhile
    if (owner != nullptr && IsWindow(owner) && IsWindowVisible(owner)) SetActiveWindow(owner);
  }
  if (wasActive && owner == nullptr && previousActive != nullptr && previousActive != dialog &&
      IsWindow(previousActive) && IsWindowVisible(previousActive) && IsWindowEnabled(previousActive))
    SetActiveWindow(previousActive);
  return answer;
}

Answer RunModal(Request& request, const Hooks& hooks) {
  QZ_ASSERT_GUI_THREAD();
  HWND owner = request.owner != nullptr ? GetAncestor(request.owner, GA_ROOT) : nullptr;
  HWND dialog = CreateDialogWindow(owner, request, hooks.size);
  if (dialog == nullptr) {
    Log(request, "could not be created; cancelled");
    G().lastError = CDERR_DIALOGFAILURE;
    return Answer::Cancel();
  }
  return RunLoop(request, dialog, owner, hooks, true);
}

bool ValidOwner(HWND owner) { return owner == nullptr || IsWindow(owner); }

// ---- file dialogs -----------------------------------------------------------------

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

size_t NameStart(const std::wstring& path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1]) || path[i - 1] == L':') return i;
  return 0;
}

std::vector<FileFilter> ParseFilters(LPCWSTR filter) {
  std::vector<FileFilter> out;
  if (filter == nullptr || *filter == L'\0') return out;
  std::vector<std::wstring> parts;
  const std::wstring first(filter);
  if (first.find(L'|') != std::wstring::npos) {
    // "description|pattern|...": one string, never read past its end.
    size_t at = 0;
    while (at < first.size()) {
      size_t bar = first.find(L'|', at);
      if (bar == std::wstring::npos) bar = first.size();
      parts.push_back(first.substr(at, bar - at));
      at = bar + 1;
    }
  } else {
    for (LPCWSTR p = filter; *p != L'\0'; p += std::wcslen(p) + 1) parts.emplace_back(p);
  }
  for (size_t i = 0; i < parts.size(); i += 2)
    out.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : std::wstring()});
  return out;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WORD ExtensionOffset(const std::wstring& path, size_t nameStart) {
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos || dot < nameStart) return static_cast<WORD>(path.size());
  if (dot + 1 == path.size()) return 0;
  return static_cast<WORD>(dot + 1);
}

// Writes the choice into the record; false when it does not fit.
bool WriteFiles(OPENFILENAMEW* ofn, const std::vector<std::wstring>& files) {
  std::wstring block;
  WORD fileOffset = 0;
  WORD extension = 0;
  const bool multi = (ofn->Flags & OFN_ALLOWMULTISELECT) != 0;
  if (files.size() == 1) {
    block = files[0];
    const size_t start = NameStart(block);
    fileOffset = static_cast<WORD>(start);
    extension = ExtensionOffset(block, start);
    block.push_back(L'\0');
  } else {
    const std::wstring folder = files[0].substr(0, NameStart(files[0]));
    block = folder;
    while (!block.empty() && IsSeparator(block.back()) && block.size() > 1 && block[block.size() - 2] != L':')
      block.pop_back();
    block.push_back(L'\0');
    fileOffset = static_cast<WORD>(block.size());
    for (const auto& f : files) {
      block += f.substr(NameStart(f));
      block.push_back(L'\0');
    }
  }
  if (multi) block.push_back(L'\0');
  if (block.size() > ofn->nMaxFile) {
    const size_t needed = block.size();
    ofn->lpstrFile[0] = static_cast<WCHAR>(needed > 0xFFFF ? 0xFFFF : needed);
    if (ofn->nMaxFile > 1) ofn->lpstrFile[1] = L'\0';
    return false;
  }
  std::wmemcpy(ofn->lpstrFile, block.data(), block.size());
  ofn->nFileOffset = fileOffset;
  ofn->nFileExtension = extension;
  if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0 && files.size() == 1) {
    const std::wstring name = files[0].substr(NameStart(files[0]));
    const size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
    std::wmemcpy(ofn->lpstrFileTitle, name.data(), n);
    ofn->lpstrFileTitle[n] = L'\0';
  }
  return true;
}

BOOL FileDialog(LPOPENFILENAMEW ofn, bool save) {
  Seam& g = G();
  g.lastError = 0;
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    g.lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  if (ofn->lStructSize != sizeof(OPENFILENAMEW) && ofn->lStructSize != offsetof(OPENFILENAMEW, pvReserved)) {
    g.lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ValidOwner(ofn->hwndOwner)) {
    g.lastError = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  Request request;
  request.kind = save ? Kind::SaveFile : Kind::OpenFile;
  request.owner = ofn->hwndOwner;
  request.title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : (save ? L"Save As" : L"Open");
  request.flags = ofn->Flags;
  request.filters = ParseFilters(ofn->lpstrFilter);
  if (!request.filters.empty())
    request.filterIndex = std::clamp<DWORD>(ofn->nFilterIndex, 1, static_cast<DWORD>(request.filters.size()));
  if (ofn->lpstrDefExt != nullptr) request.defaultExtension = ofn->lpstrDefExt;
  // The initial name, read only within the buffer (an unterminated one counts as empty).
  if (const WCHAR* nul = std::wmemchr(ofn->lpstrFile, L'\0', ofn->nMaxFile))
    request.fileName.assign(ofn->lpstrFile, static_cast<size_t>(nul - ofn->lpstrFile));
  if (ofn->lpstrInitialDir != nullptr) request.initialFolder = ofn->lpstrInitialDir;
  const std::wstring original = request.fileName;

  const bool hooked = (ofn->Flags & OFN_ENABLEHOOK) != 0 && ofn->lpfnHook != nullptr;
  HWND hookWindow = nullptr;
  Hooks hooks;
  hooks.size = {520, 380};
  hooks.init = [&](HWND dialog) {
    if (!hooked) return;
    hookWindow = dialog;
    if (ofn->Flags & OFN_EXPLORER) {
      // The hook's own window, a child of the dialog, as explorer-style hooks expect.
      HWND child = CreateWindowExW(0, kDialogClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, dialog, nullptr,
                                   nullptr, nullptr);
      if (child != nullptr) hookWindow = child;
    }
    ofn->lpfnHook(hookWindow, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
  };
  hooks.accept = [&](HWND dialog, Answer& answer, std::wstring& why) {
    if (answer.result != IDOK) {
      answer = Answer::Cancel();
      return true;
    }
    if (answer.files.empty() && !request.fileName.empty()) answer.files.push_back(request.fileName);
    if (answer.files.empty() || std::any_of(answer.files.begin(), answer.files.end(), [](const std::wstring& f) {
          return f.empty() || f.find(L'\0') != std::wstring::npos || NameStart(f) == f.size();
        })) {
      Log(request, "OK without a usable file name; cancelled");
      answer = Answer::Cancel();
      return true;
    }
    if (answer.files.size() > 1) {
      const std::wstring folder = answer.files[0].substr(0, NameStart(answer.files[0]));
      const bool sameFolder = std::all_of(answer.files.begin(), answer.files.end(), [&](const std::wstring& f) {
        return f.compare(0, NameStart(f), folder) == 0 && NameStart(f) == folder.size();
      });
      if ((ofn->Flags & OFN_ALLOWMULTISELECT) == 0 || !sameFolder) {
        Log(request, "several files for a dialog that cannot return them; cancelled");
        answer = Answer::Cancel();
        return true;
      }
    }
    if (!request.defaultExtension.empty()) {
      for (auto& f : answer.files)
        if (f.find(L'.', NameStart(f)) == std::wstring::npos) f += L"." + request.defaultExtension;
    }
    for (const auto& f : answer.files) {
      const std::wstring folder = f.substr(0, NameStart(f));
      if ((ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() && !IsFolder(folder)) {
        MessageBoxW(dialog, (f + L"\nPath does not exist.\nCheck the path and try again.").c_str(),
                    request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        why = L"path does not exist";
        return false;
      }
      if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !Exists(f)) {
        MessageBoxW(dialog, (f + L"\nFile not found.\nCheck the file name and try again.").c_str(),
                    request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        why = L"file not found";
        return false;
      }
    }
    if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && Exists(answer.files[0]) && !IsFolder(answer.files[0])) {
      const std::wstring name = answer.files[0].substr(NameStart(answer.files[0]));
      if (MessageBoxW(dialog, (name + L" already exists.\nDo you want to replace it?").c_str(),
                      request.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        why = L"not replaced";
        return false;
      }
    }
    if (!WriteFiles(ofn, answer.files)) {
      g.lastError = FNERR_BUFFERTOOSMALL;
      answer = Answer::Cancel();
      return true;
    }
    if (answer.filterIndex != 0 && answer.filterIndex <= request.filters.size())
      ofn->nFilterIndex = answer.filterIndex;
    if (hooked) {
      OFNOTIFYW notify{{dialog, 0, CDN_FILEOK}, ofn, nullptr};
      if (ofn->lpfnHook(hookWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)) != 0) {
        why = L"refused by the hook";
        return false;
      }
    }
    return true;
  };

  const Answer answer = RunModal(request, hooks);
  if (answer.result == IDOK) {
    // As at home, the dialog leaves the process in the chosen file's folder.
    if (!(ofn->Flags & OFN_NOCHANGEDIR) && !answer.files.empty()) {
      const std::wstring folder = answer.files[0].substr(0, NameStart(answer.files[0]));
      if (!folder.empty()) SetCurrentDirectoryW(folder.c_str());
    }
    return TRUE;
  }
  if (g.lastError != FNERR_BUFFERTOOSMALL) {
    // Cancelled, perhaps after a refused choice was written: the buffer is as it came.
    const size_t n = std::min<size_t>(original.size(), ofn->nMaxFile - 1);
    std::wmemcpy(ofn->lpstrFile, original.data(), n);
    ofn->lpstrFile[n] = L'\0';
  }
  return FALSE;
}

}  // namespace

void SetResponder(Responder responder) { G().responder = std::move(responder); }
void SetLogSink(std::function<void(const std::string&)> sink) { G().sink = std::move(sink); }
const std::vector<Record>& Journal() { return G().journal; }
void ClearJournal() { G().journal.clear(); }
HWND CurrentDialog() { return G().running.empty() ? nullptr : G().running.back(); }

Answer RunModalLoop(Request& request, HWND dialog) {
  QZ_ASSERT_GUI_THREAD();
  if (dialog == nullptr || !IsWindow(dialog) || GetPropW(dialog, kModalProp) != nullptr) {
    request.dialog = dialog;
    Log(request, "no window to run, or one already running; cancelled");
    return Answer::Cancel();
  }
  HWND owner = request.owner != nullptr ? GetAncestor(request.owner, GA_ROOT) : nullptr;
  if (owner == dialog) owner = nullptr;
  return RunLoop(request, dialog, owner, Hooks{}, false);
}

bool EndModalLoop(HWND dialog, int code) {
  auto* modal = dialog != nullptr ? static_cast<Modal*>(GetPropW(dialog, kModalProp)) : nullptr;
  if (modal == nullptr) return false;
  if (!modal->ended) {  // the first end of a round counts
    modal->ended = true;
    modal->endCode = code;
  }
  return true;
}
COLORREF* SharedCustomColors() { return G().customColors; }

}  // namespace qz::win::dialogs

using namespace qz::win::dialogs;

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  if (!ValidOwner(hWnd)) {
    SetLastError(kErrorInvalidWindowHandle);
    return 0;
  }
  Request request;
  request.kind = Kind::MessageBox;
  request.owner = hWnd;
  request.title = lpCaption != nullptr ? lpCaption : L"Error";
  request.text = lpText != nullptr ? lpText : L"";
  request.flags = uType;
  Hooks hooks;
  hooks.accept = [&](HWND, Answer& answer, std::wstring&) {
    static const std::vector<int> buttons[] = {
        {IDOK}, {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO}, {IDRETRY, IDCANCEL},
    };
    const UINT type = uType & MB_TYPEMASK;
    const bool known = type < std::size(buttons);
    if (answer.result == IDCANCEL) return true;  // Escape, or no responder
    if (!known || std::find(buttons[type].begin(), buttons[type].end(), answer.result) == buttons[type].end()) {
      Log(request, "answer " + std::to_string(answer.result) + " is not a button of the box; cancelled");
      answer = Answer::Cancel();
    }
    return true;
  };
  return RunModal(request, hooks).result;
}

DWORD CommDlgExtendedError() { return G().lastError; }

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn) { return FileDialog(lpofn, false); }
BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn) { return FileDialog(lpofn, true); }

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
  Seam& g = G();
  g.lastError = 0;
  if (lpbi == nullptr || !ValidOwner(lpbi->hwndOwner)) return nullptr;
  Request request;
  request.kind = Kind::Folder;
  request.owner = lpbi->hwndOwner;
  request.title = L"Browse For Folder";
  request.text = lpbi->lpszTitle != nullptr ? lpbi->lpszTitle : L"";
  request.flags = lpbi->ulFlags;
  Hooks hooks;
  hooks.size = {320, 400};
  hooks.init = [&](HWND dialog) {
    if (lpbi->lpfn != nullptr) lpbi->lpfn(dialog, BFFM_INITIALIZED, 0, lpbi->lParam);
  };
  hooks.accept = [&](HWND, Answer& answer, std::wstring&) {
    if (answer.result != IDOK) {
      answer = Answer::Cancel();
      return true;
    }
    if (answer.folder.empty()) answer.folder = request.initialFolder;
    if (answer.folder.empty() || answer.folder.size() >= MAX_PATH ||
        answer.folder.find(L'\0') != std::wstring::npos) {
      Log(request, answer.folder.empty() ? "OK without a folder; cancelled" : "folder path too long; cancelled");
      answer = Answer::Cancel();
    }
    return true;
  };
  const Answer answer = RunModal(request, hooks);
  if (answer.result != IDOK) return nullptr;
  PIDLIST_ABSOLUTE list = qz::win::MakeItemList(answer.folder);
  if (list != nullptr && lpbi->pszDisplayName != nullptr) {
    std::wstring name = answer.folder;
    while (name.size() > 1 && IsSeparator(name.back())) name.pop_back();
    const size_t start = NameStart(name);
    if (start < name.size()) name = name.substr(start);
    const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    std::wmemcpy(lpbi->pszDisplayName, name.data(), n);
    lpbi->pszDisplayName[n] = L'\0';
  }
  return list;
}

BOOL ChooseColorW(LPCHOOSECOLORW lpcc) {
  Seam& g = G();
  g.lastError = 0;
  if (lpcc == nullptr || lpcc->lpCustColors == nullptr) {
    g.lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  if (lpcc->lStructSize != sizeof(CHOOSECOLORW)) {
    g.lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ValidOwner(lpcc->hwndOwner)) {
    g.lastError = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  Request request;
  request.kind = Kind::Color;
  request.owner = lpcc->hwndOwner;
  request.title = L"Color";
  request.flags = lpcc->Flags;
  request.color = (lpcc->Flags & CC_RGBINIT) ? (lpcc->rgbResult & 0xFFFFFF) : 0;
  std::copy(lpcc->lpCustColors, lpcc->lpCustColors + 16, request.customColors.begin());
  Hooks hooks;
  hooks.size = {450, 330};
  hooks.init = [&](HWND dialog) {
    if ((lpcc->Flags & CC_ENABLEHOOK) && lpcc->lpfnHook != nullptr)
      lpcc->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(lpcc));
  };
  hooks.accept = [&](HWND, Answer& answer, std::wstring&) {
    if (answer.result != IDOK)
      answer.result = IDCANCEL;
    else
      answer.color = answer.color.value_or(request.color) & 0xFFFFFF;
    return true;
  };
  const Answer answer = RunModal(request, hooks);
  if (answer.customColors) {
    for (size_t i = 0; i < 16; ++i) lpcc->lpCustColors[i] = (*answer.customColors)[i] & 0xFFFFFF;
  }
  if (answer.result != IDOK) return FALSE;
  lpcc->rgbResult = *answer.color;
  return TRUE;
}
