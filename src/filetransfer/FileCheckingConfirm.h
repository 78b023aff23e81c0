// The page that asks before an unsafe item is received or a checked file is
// opened: one layout, four questions. It writes the page's captions and tip
// for its mode and remembers "do not ask again" in the file-receive
// settings.
#pragma once

#include "ui/UIEventBase.h"
#include "win/String.h"

inline constexpr const wchar_t FT_CONFIRM_SKIN[] = L"IM\\open_recved_file_confirm.xml";
inline constexpr const wchar_t FT_CONFIRM_PAGE[] = L"ID_OPEN_RECVED_FILE_CONFIRM_PAGE";

// The name cut to `limit` characters of base before the extension (lower
// case), "..." marking the cut; an extension longer than the limit keeps
// its last 8 characters.
CString ShortenFileName(const CString& name, int limit);

class CFileCheckingConfirm : public CStaticEvent {
 public:
  // The questions.
  enum Mode { kNoMode = 0, kUnsafeReceive = 1, kCancelTip = 2, kDanger = 3, kPassword = 4 };
  // What they are about.
  enum Target { kFolder = 0, kFlaggedFile = 1, kOtherFile = 2 };
  // How a page ends.
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr int kDelete = 3;

  CFileCheckingConfirm();
  ~CFileCheckingConfirm() override;

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // Whether the question of this mode and target is still to be asked.
  bool IsAskAgain();
  // The remembered answer of this mode and target, read or written; nothing
  // without a settings object or a setting for the pair.
  void AccessAskAgain(VARIANT_BOOL& value, bool put);

  int m_nMode = kNoMode;
  int m_nTarget = kOtherFile;
  CString m_strName;

 private:
  void InitPage(IUIComponent* page);
  void SaveAskAgain(IUIComponent* page);

  IUIComponent* m_page = nullptr;  // while the page runs; no reference
};
