#include "filetransfer/FileCheckingConfirm.h"

#include <algorithm>

#include "core/TransferInterfaces.h"
#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferSessions.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/PropertyHelpers.h"
#include "ui/DialogHelper.h"

namespace {

// The settings slot pair of a mode and target: 9, 17, 19, 23 or 25 (the
// getter; the setter is the next slot); 0 for none.
int SlotOf(int mode, int target) {
  switch (mode) {
    case CFileCheckingConfirm::kUnsafeReceive: return target == 0 ? 19 : target == 2 ? 9 : 0;
    case CFileCheckingConfirm::kCancelTip: return target >= 0 && target <= 2 ? 25 : 0;
    case CFileCheckingConfirm::kDanger: return target == 0 ? 19 : target == 1 ? 17 : target == 2 ? 9 : 0;
    case CFileCheckingConfirm::kPassword: return target >= 0 && target <= 2 ? 23 : 0;
    default: return 0;
  }
}

}  // namespace

CString ShortenFileName(const CString& name, int limit) {
  const int dot = name.ReverseFind(L'.');
  const CString base = dot < 0 ? name : name.Left(dot);
  CString extension = dot < 0 ? CString() : name.Mid(dot);
  extension.MakeLower();
  if (extension.GetLength() > limit) extension = extension.Right(8);
  if (base.GetLength() + extension.GetLength() <= limit) return name;
  const int keep = std::max(0, limit - extension.GetLength());
  return base.Left(keep) + L"..." + extension;
}

CFileCheckingConfirm::CFileCheckingConfirm() = default;
CFileCheckingConfirm::~CFileCheckingConfirm() = default;

void CFileCheckingConfirm::AccessAskAgain(VARIANT_BOOL& value, bool put) {
  IFileRecvSettingPtr settings = RecvSettings();
  if (!settings) return;
  switch (SlotOf(m_nMode, m_nTarget)) {
    case 9:
      if (!put) {
        settings->GetFileRecvAlert(&value);
        return;
      }
      settings->SetFileRecvAlert(value);
      // The host's settings page follows this one choice.
      try {
        SendBusMsgEx(GetMsgBus(L""), L"im.biz.syssetting.set_remainder", nullptr, nullptr, TRUE);
      } catch (const _com_error&) {
      }
      return;
    case 17: put ? settings->SetCheckDangerAlert(value) : settings->GetCheckDangerAlert(&value); return;
    case 19: put ? settings->SetFolderRecvAlert(value) : settings->GetFolderRecvAlert(&value); return;
    case 23: put ? settings->SetPasswordAlert(value) : settings->GetPasswordAlert(&value); return;
    case 25: put ? settings->SetCancelTipAlert(value) : settings->GetCancelTipAlert(&value); return;
    default: return;
  }
}

bool CFileCheckingConfirm::IsAskAgain() {
  VARIANT_BOOL value = VARIANT_TRUE;
  AccessAskAgain(value, false);
  return value == VARIANT_TRUE;
}

void CFileCheckingConfirm::InitPage(IUIComponent* page) {
  auto caption = [page](LPCWSTR child, const CString& text) {
    SetUIPropertyString(page->UIGetChildComponentByName(child), L"Caption", text);
  };
  auto key = [](LPCWSTR k) { return LoadLocalizedString(k); };
  IUIComponent* remove = page->UIGetChildComponentByName(L"ID_DELETE");
  switch (m_nMode) {
    case kUnsafeReceive: {
      SetUIPropertyBool(remove, L"Visible", false);
      caption(L"IDOK", key(L"file_checking_yes"));
      caption(L"IDCANCEL", key(L"file_checking_no"));
      CString tip;
      tip.Format(key(m_nTarget == kFolder ? L"folder_transmission.messagebox.recv.unsafe.alert"
                                          : L"file_transmission.messagebox.recv.unsafe.alert"),
                 static_cast<LPCWSTR>(ShortenFileName(m_strName, 80)));
      caption(L"ID_FILE_CHECK_EXIT_TIP", tip);
      break;
    }
    case kCancelTip:
      SetUIPropertyBool(remove, L"Visible", false);
      caption(L"IDOK", key(L"file_checking_yes"));
      caption(L"IDCANCEL", key(L"file_checking_no"));
      caption(L"ID_FILE_CHECK_EXIT_TIP", key(L"file_checking_cancel_tip"));
      break;
    case kDanger:
      caption(L"ID_DELETE", key(L"file_checking_delete"));
      caption(L"IDOK", key(L"file_checking_open"));
      caption(L"IDCANCEL", key(L"file_checking_close"));
      caption(L"ID_FILE_CHECK_EXIT_TIP", key(L"file_checking_danger"));
      SetUIPropertyLong(page->UIGetChildComponentByName(L"ID_FILE_CHECK_EXIT_TIP"), L"TextColor", 0x81);
      break;
    case kPassword:
      SetUIPropertyBool(remove, L"Visible", false);
      caption(L"IDOK", key(L"file_checking_open"));
      caption(L"IDCANCEL", key(L"file_checking_close"));
      caption(L"ID_FILE_CHECK_EXIT_TIP", key(L"file_checking_need_pwd"));
      break;
    default:
      break;
  }
}

void CFileCheckingConfirm::SaveAskAgain(IUIComponent* page) {
  IUIComponent* box = page ? page->UIGetChildComponentByName(L"ID_CHECK_SAVE_MYINFO") : nullptr;
  const bool checked = GetUIPropertyInt(box, L"Check", 0) != 0;
  VARIANT_BOOL value = checked ? VARIANT_FALSE : VARIANT_TRUE;  // ticked: do not ask again
  AccessAskAgain(value, true);
}

HRESULT CFileCheckingConfirm::DispatchEvent(IUIComponent* source, UINT id, HWND, WPARAM wParam, LPARAM,
                                            LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  try {
    if (id == UI_EVENT_COMPONENT_CREATED && source && reinterpret_cast<IUIComponent*>(wParam) == source) {
      m_page = source;
      InitPage(source);
      *handled = TRUE;
    } else if (id == WM_COMMAND) {
      const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
      IUIComponent* page = m_page ? m_page : source;
      if (IsComponentID(info, L"IDOK")) {
        SaveAskAgain(page);  // not handled: the page ends with IDOK
      } else if (IsComponentID(info, L"ID_DELETE")) {
        SaveAskAgain(page);
        CDialogHelper::EndDialog(source, kDelete);
        *handled = TRUE;
      }
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}
