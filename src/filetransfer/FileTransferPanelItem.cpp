#include "filetransfer/FileTransferPanelItem.h"

#include <climits>
#include <cmath>
#include <ctime>

#include "filetransfer/CancelFileRecvTransEventSinker.h"
#include "filetransfer/ReceivedName.h"
#include "filetransfer/SaveFolders.h"
#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferRecords.h"
#include "filetransfer/TransferSessions.h"
#include "filetransfer/TransferStatus.h"
#include "frame/ComErrEx.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/DialogHelper.h"
#include "ui/UICallHelper.h"
#include "win/CrtTime.h"
#include "win/Dialogs.h"
#include "win/Shlwapi.h"

static CRuntimeUIComponentImpl<CFileTransferPanelItem> s_registerFileTransferPanelItem;

namespace {

// The children of the row skin that the row and its states use.
constexpr wchar_t kFileName[] = L"file_name";
constexpr wchar_t kTypeText[] = L"type_text";
constexpr wchar_t kProgressView[] = L"progress_view";
constexpr wchar_t kSpeedText[] = L"speed_text";
constexpr wchar_t kDateText[] = L"date_text";
constexpr wchar_t kInfoViewText[] = L"info_view_text";
constexpr wchar_t kFileSizeText[] = L"file_size_text";
constexpr wchar_t kCurFileText[] = L"cur_file_txt";
constexpr wchar_t kLeftBtn[] = L"left_btn";
constexpr wchar_t kMiddleBtn[] = L"middle_btn";
constexpr wchar_t kRightBtn[] = L"right_btn";
constexpr wchar_t kBottomLine[] = L"bottom_line";
constexpr wchar_t kOfflineFileBtn[] = L"offlinefile_btn";

constexpr LONG kProgressSetPos = 421;

// Holds a reference to the row while its code runs: a clear may remove the
// row from its list (and drop the list's reference) on the way.
class SelfHold {
 public:
  explicit SelfHold(CFileTransferPanelItem* row) : row_(row) { row_->InternalAddRef(); }
  ~SelfHold() { row_->InternalRelease(); }
  SelfHold(const SelfHold&) = delete;
  SelfHold& operator=(const SelfHold&) = delete;

 private:
  CFileTransferPanelItem* row_;
};

CString Bstr(const CComBSTR& b) { return CString(b.m_str ? b.m_str : L""); }

template <class S>
IXParamPtr InfoBagOf(S* session, HRESULT& hr) {
  IUnknownPtr object;
  hr = session->GetInfo(&object);
  if (FAILED(hr)) return nullptr;
  IXParamPtr bag(object);
  if (!bag) hr = E_NOINTERFACE;
  return bag;
}

}  // namespace

// ---- class ------------------------------------------------------------------------------------

void CFileTransferPanelItem::AddClassProperties(CUIComponentPropertyMap2& map) {
  map.Add(qz::ui::UIPROP_TOOLTIP, &CUIComponent::GetToolTip, &CUIComponent::SetToolTip, 1);
}

std::span<const LPCWSTR> CFileTransferPanelItem::DelayedPropertyNames() {
  static const LPCWSTR names[] = {L"Tooltip"};
  return names;
}

BOOL CFileTransferPanelItem::IsDelayedProperty(LPCWSTR name) {
  return name && CString(name).CompareNoCase(L"Tooltip") == 0;
}

CFileTransferPanelItem::CFileTransferPanelItem() = default;
CFileTransferPanelItem::~CFileTransferPanelItem() = default;

// ---- child setters ------------------------------------------------------------------------------

void CFileTransferPanelItem::SetChildVisible(LPCWSTR child, bool visible) {
  if (IUIComponent* c = UIGetChildComponentByName(child)) CUICallHelper(c).put_Visible(visible);
}

void CFileTransferPanelItem::SetChildLong(LPCWSTR child, LONG id, LONG value) {
  if (IUIComponent* c = UIGetChildComponentByName(child)) CUICallHelper(c).SetProperty(id, _variant_t(value));
}

void CFileTransferPanelItem::SetChildText(LPCWSTR child, const CString& text) {
  if (IUIComponent* c = UIGetChildComponentByName(child))
    CUICallHelper(c).SetProperty(qz::ui::UIPROP_TEXT, _variant_t(static_cast<LPCWSTR>(text)));
}

void CFileTransferPanelItem::SetChildCaption(LPCWSTR child, const CString& text) {
  if (IUIComponent* c = UIGetChildComponentByName(child)) CUICallHelper(c).put_Caption(text);
}

void CFileTransferPanelItem::ShowFileName(LPCWSTR child, const CString& name) {
  IUIComponent* c = UIGetChildComponentByName(child);
  if (!c) return;
  CString tip = name;
  tip.TrimRight(L'\\');
  CUICallHelper helper(c);
  helper.SetProperty(qz::ui::UIPROP_TOOLTIP, _variant_t(static_cast<LPCWSTR>(tip)));
  helper.SetProperty(qz::ui::UIPROP_FILENAME, _variant_t(static_cast<LPCWSTR>(name)));
}

void CFileTransferPanelItem::RefreshFileNameTooltip() {
  if (IUIComponent* c = UIGetChildComponentByName(kFileName))
    CUICallHelper(c).SetProperty(qz::ui::UIPROP_TOOLTIP, _variant_t(static_cast<LPCWSTR>(m_strFileName)));
}

// ---- sessions ----------------------------------------------------------------------------------------

IUnknownPtr CFileTransferPanelItem::SessionObject() {
  switch (m_nKind) {
    case TransferKind_File: return IUnknownPtr(m_fileSession);
    case TransferKind_OfflineFile: return IUnknownPtr(m_offlineSession);
    case TransferKind_Folder: return IUnknownPtr(m_folderSession);
    default: return nullptr;
  }
}

CString CFileTransferPanelItem::SessionLocalPath() {
  CComBSTR path;
  if (m_nKind == TransferKind_File && m_fileSession) m_fileSession->GetLocalPath(&path);
  if (m_nKind == TransferKind_OfflineFile && m_offlineSession) m_offlineSession->GetLocalPath(&path);
  if (m_nKind == TransferKind_Folder && m_folderSession) m_folderSession->GetLocalPath(&path);
  return Bstr(path);
}

CString CFileTransferPanelItem::SessionPeerId() {
  CComBSTR peer;
  if (m_nKind == TransferKind_File && m_fileSession) m_fileSession->GetPeerId(&peer);
  if (m_nKind == TransferKind_OfflineFile && m_offlineSession) m_offlineSession->GetPeerId(&peer);
  if (m_nKind == TransferKind_Folder && m_folderSession) m_folderSession->GetPeerId(&peer);
  return Bstr(peer);
}

bool CFileTransferPanelItem::GetSessionStateWord(DWORD& word) {
  switch (m_nKind) {
    case TransferKind_File: return m_fileSession && SUCCEEDED(m_fileSession->GetStateWord(&word));
    case TransferKind_OfflineFile: return m_offlineSession && SUCCEEDED(m_offlineSession->GetStateWord(&word));
    case TransferKind_Folder: return m_folderSession && SUCCEEDED(m_folderSession->GetStateWord(&word));
    default: return false;
  }
}

namespace {
void WriteWord(int kind, IFileTransferSession* f, IOfflineFileSession* o, IFolderTransferSession* d, DWORD word) {
  if (kind == TransferKind_File && f) f->SetStateWord(word);
  if (kind == TransferKind_OfflineFile && o) o->SetStateWord(word);
  if (kind == TransferKind_Folder && d) d->SetStateWord(word);
}
}  // namespace

void CFileTransferPanelItem::AddSessionStateBits(DWORD bits) {
  DWORD word = 0;
  if (!GetSessionStateWord(word)) return;
  WriteWord(m_nKind, m_fileSession, m_offlineSession, m_folderSession, word | bits);
}

void CFileTransferPanelItem::RemoveFileSession() {
  m_fileSession = nullptr;
  if (IFileTransferServicePtr service = GetFileTransferService()) service->DropSession(CComBSTR(m_strSessionId));
}

void CFileTransferPanelItem::Resend() {
  if (m_nSending != 1) return;
  switch (m_nKind) {
    case TransferKind_File:
      if (!m_fileSession) return;
      m_fileSession->Resend();
      break;
    case TransferKind_OfflineFile:
      if (!m_offlineSession) return;
      m_offlineSession->Resend();
      break;
    case TransferKind_Folder:
      if (!m_folderSession) return;
      m_folderSession->Resend();
      break;
    default:
      return;
  }
  RefreshSizeText();
}

// ---- state changes, clearing, notices --------------------------------------------------------------------

void CFileTransferPanelItem::OnRecvAccepted(const CString& savePath) {
  m_strFullPath = savePath;
  CFileTransferContext::OnRecvAccepted(savePath);
}

void CFileTransferPanelItem::ChangeStatus(CBaseStatusPtr state) {
  if (!state) return;
  CBaseStatusPtr next = state;  // alive through its Show and Layout
  CFileTransferContext::ChangeStatus(std::move(state));
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  next->Show(self, this);
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  next->Layout(client.right - client.left, client.bottom - client.top, self, this);
  IXParamPtr bag = NewXParamPtr();
  SetXParamErase(bag, -1);
  Execute(UI_CMD_REPAINT, bag);
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  SetChildLong(kBottomLine, qz::ui::UIPROP_YPOS, client.bottom - client.top - 1);
}

void CFileTransferPanelItem::ClearItem() {
  SelfHold hold(this);  // the panel destroys this row while the message is sent
  const CString sessionId = m_strSessionId;
  SendTextBusMessage(L"im.ui.file_transfer.clear_item", sessionId);
  switch (m_nKind) {
    case TransferKind_OfflineFile:
      if (IOfflineFileServicePtr service = GetOfflineFileService()) {
        CComBSTR peer;
        if (m_offlineSession) m_offlineSession->GetPeerId(&peer);
        service->DropSession(peer, CComBSTR(sessionId));
      }
      break;
    case TransferKind_File:
      if (IFileTransferServicePtr service = GetFileTransferService()) service->DropSession(CComBSTR(sessionId));
      break;
    case TransferKind_Folder:
      if (IFolderTransferServicePtr service = GetFolderTransferService()) service->DropSession(CComBSTR(sessionId));
      break;
    default:
      break;
  }
}

void CFileTransferPanelItem::NotifyWaitingRecvStatusChanged() {
  SendTextBusMessage(L"im.ui.file_transfer.item_waitingrecvstatuschanged." + EncodeBusMessageId(m_strPeerId),
                     m_strSessionId);
}

bool CFileTransferPanelItem::ConfirmCancel(bool& flag) {
  SelfHold hold(this);
  const CBaseStatusPtr asked = GetCurrentStatus();  // kept to see whether the transfer moved on
  CCancelFileRecvTransEventSinker sink(L"ID_DeleteUnfinishedFile");
  CDialogHelper dialog(static_cast<IUIComponent*>(this), FT_CANCEL_CONFIRM_SKIN, FT_CANCEL_CONFIRM_PAGE);
  if (dialog.DoModal(&sink) != IDYES) return false;
  // While the question was open the transfer may have finished or the row
  // been cleared: then there is nothing left to cancel.
  if (!IsValidComponent() || GetCurrentStatus() != asked) return false;
  flag = !sink.GetDeleteUnfinished();
  return true;
}

int CFileTransferPanelItem::OnFileCheckStatus(LONG status) {
  if (m_nSending == 1) return 0;
  SelfHold hold(this);
  switch (status) {
    case 4: ChangeStatus(boost::shared_ptr<CFileCheckStatus<2>>(new CFileCheckStatus<2>)); break;
    case 8: ChangeStatus(boost::shared_ptr<CFileCheckStatus<5>>(new CFileCheckStatus<5>)); break;
    case 16: ChangeStatus(boost::shared_ptr<CFileCheckStatus<4>>(new CFileCheckStatus<4>)); break;
    case 64: ChangeStatus(boost::shared_ptr<CFileCheckStatus<3>>(new CFileCheckStatus<3>)); break;
    case 128:
      ChangeStatus(boost::shared_ptr<CFileCheckStatus<6>>(new CFileCheckStatus<6>));
      SendBusMsgEx(GetMsgBus(L""), L"im.biz.security.file_check_cancled." + m_strSessionId, nullptr, nullptr, TRUE);
      break;
    case 512: ChangeStatus(boost::shared_ptr<CFileCheckStatus<7>>(new CFileCheckStatus<7>)); break;
    default: break;
  }
  // Only the check bits change: a foreign bit never reaches 0x1 or 0x100.
  DWORD word = 0;
  if (GetSessionStateWord(word))
    WriteWord(m_nKind, m_fileSession, m_offlineSession, m_folderSession,
              (word & ~static_cast<DWORD>(kStateCheckBits)) | (static_cast<DWORD>(status) & kStateCheckBits));
  return 0;
}

bool CFileTransferPanelItem::RestoreFileCheckState() {
  if (m_nSending == 1) return false;
  DWORD word = 0;
  if (!GetSessionStateWord(word)) return false;
  if (word & 0x8)
    ChangeStatus(boost::shared_ptr<CFileCheckStatus<5>>(new CFileCheckStatus<5>));
  else if (word & 0x10)
    ChangeStatus(boost::shared_ptr<CFileCheckStatus<4>>(new CFileCheckStatus<4>));
  else if (word & 0x40)
    ChangeStatus(boost::shared_ptr<CFileCheckStatus<3>>(new CFileCheckStatus<3>));
  else if (word & 0x4)
    ChangeStatus(boost::shared_ptr<CFileCheckStatus<2>>(new CFileCheckStatus<2>));
  else if (word & 0x200)
    ChangeStatus(boost::shared_ptr<CFileCheckStatus<7>>(new CFileCheckStatus<7>));
  else
    return false;
  return true;
}

bool CFileTransferPanelItem::QuerySessionState() {
  if (m_nSending != 0) return false;
  DWORD word = 0;
  return GetSessionStateWord(word) && !(word & kStateWarningSeen);
}

void CFileTransferPanelItem::ReportFileCheckOpen() {
  if (ISecurityCheckServicePtr service = CreateSecurityCheckService()) service->ReportOpened(CComBSTR(m_strSessionId));
}

void CFileTransferPanelItem::ReportFileCheckDelete() {
  if (ISecurityCheckServicePtr service = CreateSecurityCheckService())
    service->ReportDeleted(CComBSTR(m_strSessionId));
}

void CFileTransferPanelItem::OnFileCheckOpenResult(bool opened) {
  if (!opened) AddSessionStateBits(kStateWarningSeen);
}

CString CFileTransferPanelItem::GetFileCheckVerdict(LONG) {
  try {
    ISecurityCheckServicePtr service = CreateSecurityCheckService();
    if (!service) return CString();
    IUnknownPtr object;
    ThrowIfFailed(service->GetFoundNames(CComBSTR(m_strSessionId), &object));
    IXParamPtr bag(object);
    if (!bag) return CString();
    XParamLock lock(bag);
    XParamNodePtr root;
    ThrowIfFailed(bag->GetRoot(&root));
    CString text;
    XParamNodeCursor list = GetChildNode(root.get(), L"_NameList");
    if (list.IsEmpty()) return text;
    int taken = 0;
    for (XParamNodeCursor c = GetChildNode(list.node, L""); !c.IsEmpty() && taken < 3; c = GetNextSiblingNode(c)) {
      if (!text.IsEmpty()) text += L" ";
      text += ReadNodeCString(c.node);
      if (++taken == 3) text += L"...";
    }
    return text;
  } catch (const _com_error&) {
    return CString();
  }
}

// ---- events ------------------------------------------------------------------------------------------------

void CFileTransferPanelItem::OnRightButtonClick() {
  if (m_nSending == 1) {
    VARIANT_BOOL noConfirm = VARIANT_FALSE;
    bool asked = false;
    if (m_nKind == TransferKind_File && m_fileSession) asked = SUCCEEDED(m_fileSession->GetNoConfirm(&noConfirm));
    if (m_nKind == TransferKind_OfflineFile && m_offlineSession)
      asked = SUCCEEDED(m_offlineSession->GetNoConfirm(&noConfirm));
    if (m_nKind == TransferKind_Folder && m_folderSession) asked = SUCCEEDED(m_folderSession->GetNoConfirm(&noConfirm));
    if (asked && noConfirm == 0) {
      const CString content = LoadLocalizedString(L"Send_File_Cancel_MsgBox_Content");
      const CString title = LoadLocalizedString(L"Send_File_Cancel_MsgBox_Title");
      if (CUICallHelper(static_cast<IUIComponent*>(this)).UIMessageBox(content, title, MB_YESNO) != IDYES) return;
    }
  }
  OnRightButton(this);
}

void CFileTransferPanelItem::OnOfflineFileButtonClick() {
  IFileTransferSessionPtr session = m_fileSession;  // kept through the clear below
  if (!session) return;
  const CString sessionId = m_strSessionId;
  session->HandOverAsOfflineFile();
  OnRightButton(this);
  IXParamPtr bag;
  WriteXParamRecord(bag, sessionId);
  SendBusMsg(GetMsgBus(L""), L"im.ui.file_transfer.delete_item", bag, nullptr);
  if (IFileTransferServicePtr service = GetFileTransferService()) service->DropSession(CComBSTR(sessionId));
  CComBSTR receiver, path;
  session->GetReceiverId(&receiver);
  session->GetLocalPath(&path);
  IXParamPtr record = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(record->GetRoot(&root));
  XParamNodeWriter first(L"RecveUid", root.get());
  ThrowIfFailed(WriteNamedItem(first, {L"RecveUid", &static_cast<const CString&>(Bstr(receiver))}));
  XParamNodeWriter second(L"FilePath", root.get());
  const CString filePath = Bstr(path);
  ThrowIfFailed(WriteNamedItem(second, {L"FilePath", &filePath}));
  SendBusMsgEx(GetMsgBus(L""), L"im.ui.file_transfer.offlinefile", record, nullptr, TRUE);
}

HRESULT CFileTransferPanelItem::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                              LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  SelfHold hold(this);
  try {
    switch (id) {
      case WM_ERASEBKGND:
      case WM_SIZE: {
        const HRESULT hr = CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
        *handled = TRUE;
        return hr;
      }
      case WM_LBUTTONUP:
        *handled = TRUE;
        return S_OK;
      case WM_COMMAND: {
        const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
        *handled = TRUE;
        if (IsComponentID(info, L"offlinefile_btn")) {
          OnOfflineFileButtonClick();
        } else if (IsComponentID(info, kLeftBtn)) {
          OnLeftButton(this);
        } else if (IsComponentID(info, kMiddleBtn)) {
          OnMiddleButton(this);
        } else if (IsComponentID(info, kRightBtn)) {
          OnRightButtonClick();
        } else if (IsComponentID(info, L"delay_btn")) {
          if (m_nKind == TransferKind_OfflineFile && m_nSending == 0) OnDelayButton(this);
        } else if (IsComponentID(info, L"ID_BTN_DEL")) {
          OnDeleteButton(this);
        } else if (IsComponentID(info, L"ID_BTN_OPEN_FILE")) {
          OnOpenFileButton(this);
        } else if (IsComponentID(info, L"ID_BTN_OPEN_FOLDER")) {
          OnOpenFolderButton(this);
        } else {
          *handled = FALSE;
          return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
        }
        return S_OK;
      }
      default:
        return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
    }
  } catch (const _com_error& e) {
    return e.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// ---- commands -------------------------------------------------------------------------------------------------

BOOL CFileTransferPanelItem::ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  SelfHold hold(this);
  try {
    switch (command) {
      case FTR_CMD_RECV_FILE:
      case FTR_CMD_SEND_FILE:
      case FTR_CMD_RECV_OFFLINE:
      case FTR_CMD_SEND_OFFLINE:
      case FTR_CMD_RECV_FOLDER:
      case FTR_CMD_SEND_FOLDER: hr = OnStart(command, bag); break;
      case FTR_CMD_STATUS: hr = OnStatusEvent(bag); break;
      case FTR_CMD_EVENT: hr = OnTransferEvent(bag); break;
      case FTR_CMD_BOTTOM_LINE:
        SetChildVisible(kBottomLine, GetBagBool(bag, L"showable"));
        hr = S_OK;
        break;
      case FTR_CMD_IS_WAITING: {
        IUIComponent* left = UIGetChildComponentByName(kLeftBtn);
        SetBagBool(bag, L"iswaiting2recv", left && left->UIIsVisible());
        hr = S_OK;
        break;
      }
      case FTR_CMD_SAVE_INTO: hr = MakeUniqueSavePath(bag); break;
      case FTR_CMD_REFUSE: hr = RefuseOffer(); break;
      case FTR_CMD_FILE_CHECK:
        OnFileCheckStatus(GetBagLong(bag, L"nStatus"));
        hr = S_OK;
        break;
      case FTR_CMD_REPORT:
        m_bReport = GetBagBool(bag, L"report");
        hr = S_OK;
        break;
      default: {
        const BOOL done = CWindowComponentBase::ProcessExecuteCommand(command, bag, &hr);
        return done || SUCCEEDED(hr);
      }
    }
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  return SUCCEEDED(hr);
}

HRESULT CFileTransferPanelItem::OnStart(LONG command, IXParam* bag) {
  const CString fileName = GetBagString(bag, L"file_name");
  const CString sessionId = GetBagString(bag, L"session_id");
  const CString fileSize = GetBagString(bag, L"file_size");
  int kind = TransferKind_File;
  if (command == FTR_CMD_RECV_OFFLINE || command == FTR_CMD_SEND_OFFLINE) kind = TransferKind_OfflineFile;
  if (command == FTR_CMD_RECV_FOLDER || command == FTR_CMD_SEND_FOLDER) kind = TransferKind_Folder;
  IFileTransferSessionPtr file;
  IOfflineFileSessionPtr offline;
  IFolderTransferSessionPtr folder;
  if (kind == TransferKind_File) file = FindFileSession(sessionId);
  if (kind == TransferKind_OfflineFile) offline = FindOfflineFileSession(sessionId);
  if (kind == TransferKind_Folder) folder = FindFolderSession(sessionId);
  // A session the host does not know leaves the row unstarted.
  if (!file && !offline && !folder) return E_FAIL;

  m_strFileName = fileName;
  m_strSessionId = sessionId;
  m_strFileSize = fileSize;
  m_fileSession = file;
  m_offlineSession = offline;
  m_folderSession = folder;
  m_nKind = kind;
  if (command != FTR_CMD_SEND_OFFLINE) m_strPeerId = SessionPeerId();

  const bool sending = command == FTR_CMD_SEND_FILE || command == FTR_CMD_SEND_OFFLINE || command == FTR_CMD_SEND_FOLDER;
  const CString labelName = kind == TransferKind_Folder ? m_strFileName + L"\\" : m_strFileName;
  switch (command) {
    case FTR_CMD_RECV_FILE:
    case FTR_CMD_RECV_FOLDER: SetChildVisible(kFileName, true); break;
    case FTR_CMD_SEND_FILE:
    case FTR_CMD_SEND_FOLDER: CUICallHelper(static_cast<IUIComponent*>(this)).put_Visible(true); break;
    case FTR_CMD_SEND_OFFLINE:
      CUICallHelper(static_cast<IUIComponent*>(this)).put_Visible(true);
      SetChildVisible(kFileName, true);
      break;
    default: break;
  }
  ShowFileName(kFileName, labelName);
  if (command != FTR_CMD_SEND_OFFLINE) SetChildCaption(kFileSizeText, m_strFileSize);

  if (command == FTR_CMD_RECV_OFFLINE) {
    SetChildCaption(kTypeText, LoadLocalizedString(L"OfflineFile"));
    CString dateText;
    try {
      LONGLONG expiry = 0;
      CString date;
      if (SUCCEEDED(m_offlineSession->GetExpiry(&expiry))) {
        __time64_t t = expiry;
        struct tm local {};
        wchar_t buffer[128] = L"";
        if (_localtime64_s(&local, &t) == 0 && wcsftime(buffer, 128, L"%Y/%m/%d", &local) > 0) date = buffer;
      }
      dateText.Format(LoadLocalizedString(L"FileValidityDateFmt"), static_cast<LPCWSTR>(date));
    } catch (const _com_error&) {
      dateText.Empty();
    }
    SetChildCaption(kDateText, dateText);
    SetChildLong(kLeftBtn, qz::ui::UIPROP_BUTTONVALUE, 120);
    SetChildLong(kMiddleBtn, qz::ui::UIPROP_BUTTONVALUE, 160);
    SetChildLong(kRightBtn, qz::ui::UIPROP_BUTTONVALUE, 195);
  }

  m_nSending = sending ? 1 : 0;
  if (sending)
    StartSend();
  else
    StartRecv();
  return S_OK;
}

HRESULT CFileTransferPanelItem::OnStatusEvent(IXParam* bag) {
  const LONG code = GetBagLong(bag, L"command_id");
  switch (code) {
    case 0: OnCanceledByPeer(); break;
    case 1:
      if (m_nSending == 1) {
        OnSendAccepted();
      } else if (m_nSending == 0 && (m_nKind == TransferKind_File || m_nKind == TransferKind_Folder) &&
                 SessionObject()) {
        OnRecvAccepted(SessionLocalPath());
      }
      return S_OK;
    case 2: OnDeclined(); break;
    case 3: OnDeclinedUnsafe(); break;
    case 4: OnDeclinedAll(); break;
    case 5: OnChangedToOfflineFile(); break;
    default: return S_OK;
  }
  RefreshFileNameTooltip();
  return S_OK;
}

HRESULT CFileTransferPanelItem::OnTransferEvent(IXParam* bag) {
  const LONG event = GetBagLong(bag, L"event_id");
  const LONG param = GetBagLong(bag, L"event_param");
  switch (event) {
    case 0: UpdateProgress(); return S_OK;  // reported as done whatever it returns
    case 1:
      if (m_nSending == 1)
        OnSendConnected();
      else
        OnRecvConnected();
      return S_OK;
    case 2:
      if (SessionObject()) m_strFullPath = SessionLocalPath();
      OnFinished(param);
      RefreshFileNameTooltip();
      StartFileCheck();
      return S_OK;
    case 3: OnErrorTooLarge(); break;
    case 4: OnErrorInvalidate(); break;
    case 5: OnError(L"Connection error!"); break;
    case 6: OnBeyondUserSpace(param); break;
    case 7: OnBeyondFileTotal(param); break;
    case 8: OnRetry(m_nSending == 1); break;
    case 9: OnSavingEvent(param); break;
    case 10: OnFolderUnsupport(); break;
    case 11: OnErrorSizeZero(); break;
    case 12: OnErrorSpaceSmall(); break;
    case 13: OnErrorDiskLimit(); break;
    case 14: OnAlreadyExist(); break;
    case 15: OnErrorFolderTooLarge(); break;
    default: return S_OK;
  }
  RefreshFileNameTooltip();
  return S_OK;
}

void CFileTransferPanelItem::OnSavingEvent(LONG value) {
  if (m_nKind == TransferKind_OfflineFile) return;
  if (value == 0) {
    SetChildText(kInfoViewText, LoadLocalizedString(L"Contact_is_Saving_File"));
    SetChildVisible(kOfflineFileBtn, false);
  } else if (value == 1) {
    SetChildText(kInfoViewText, LoadLocalizedString(L"Waiting_for_to_receive"));
    SetChildVisible(kOfflineFileBtn, true);
  }
}

HRESULT CFileTransferPanelItem::MakeUniqueSavePath(IXParam* bag) {
  CString folder = AppendPathSeparator(GetBagString(bag, L"strpath"));
  m_strFileName.TrimRight(L'\\');
  // The peer's name is made into one component that stays in the folder;
  // the row keeps showing the name as offered.
  const CString name = MakeSafeReceivedName(m_strFileName);
  if (folder.IsEmpty() || name.IsEmpty()) {
    WriteLog(g_logFileTransfer, 1, L"CFileTransferPanelItem::MakeUniqueSavePath no safe name for \"%s\"",
             static_cast<LPCWSTR>(m_strFileName));
    return S_OK;
  }
  const CString candidate = folder + name;
  auto fits = [](const CString& path) { return path.GetLength() < MAX_PATH; };
  auto taken = [](const CString& path) {
    return PathFileExistsW(path) || PathFileExistsW(path + SuspiciousFileSuffix);
  };
  CString chosen;
  if (m_nKind == TransferKind_Folder) {
    if (!PathFileExistsW(candidate)) chosen = candidate;
    for (int n = 1; chosen.IsEmpty() && n <= 65535; ++n) {
      CString numbered;
      numbered.Format(L"%s(%d)", static_cast<LPCWSTR>(candidate), n);
      if (!fits(numbered)) break;
      if (!PathFileExistsW(numbered)) chosen = numbered;
    }
  } else {
    if (!taken(candidate)) chosen = candidate;
    const int dot = name.ReverseFind(L'.');
    const CString extension = dot > 0 ? name.Mid(dot) : CString();
    const CString base = candidate.Left(candidate.GetLength() - extension.GetLength());
    for (int n = 1; chosen.IsEmpty() && n <= 65534; ++n) {
      CString numbered;
      numbered.Format(L"%s(%d)%s", static_cast<LPCWSTR>(base), n, static_cast<LPCWSTR>(extension));
      if (!fits(numbered)) break;
      if (!taken(numbered)) chosen = numbered;
    }
  }
  // Nothing free, or no name that fits the path limit: no accept, nothing
  // overwritten, the row keeps waiting.
  if (chosen.IsEmpty() || !fits(chosen)) {
    WriteLog(g_logFileTransfer, 1, L"CFileTransferPanelItem::MakeUniqueSavePath no free target for \"%s\" (%d)",
             static_cast<LPCWSTR>(candidate), candidate.GetLength());
    return S_OK;
  }
  CComBSTR path(chosen);
  if (m_nKind == TransferKind_File && m_fileSession) m_fileSession->AcceptWithPath(path);
  if (m_nKind == TransferKind_OfflineFile && m_offlineSession) m_offlineSession->AcceptWithPath(path);
  if (m_nKind == TransferKind_Folder && m_folderSession) m_folderSession->AcceptWithPath(path);
  return S_OK;
}

HRESULT CFileTransferPanelItem::RefuseOffer() {
  if (m_nKind == TransferKind_File && m_fileSession) m_fileSession->Decline();
  if (m_nKind == TransferKind_OfflineFile && m_offlineSession) m_offlineSession->Decline();
  if (m_nKind == TransferKind_Folder && m_folderSession) m_folderSession->Decline();
  ClearItem();
  return S_OK;
}

void CFileTransferPanelItem::StartFileCheck() {
  if (m_nSending == 1) return;
  if (RestoreFileCheckState()) return;
  TransferContextRecord record;
  if (m_nKind == TransferKind_File) record.m_spFileSession = m_fileSession;
  if (m_nKind == TransferKind_OfflineFile) record.m_spOfflineFileSession = m_offlineSession;
  if (m_nKind == TransferKind_Folder) record.m_spFolderSession = m_folderSession;
  record.m_bUpload = m_bReport;
  record.m_CheckSessionID = m_strSessionId;
  record.m_PeerUserID = SessionPeerId();
  record.m_FullPath = SessionLocalPath();
  record.m_RecvedTime = GetReceiveTime();
  HRESULT created = E_FAIL;
  ISecurityCheckServicePtr service = CreateSecurityCheckService(&created);
  if (!service) return;
  service->Begin();
  OnFileCheckStatus(4);
  service->Submit(WriteTransferContextRecord(record));
  if (created != S_OK) OnFileCheckStatus(32);
}

// ---- progress ----------------------------------------------------------------------------------------------------

int CFileTransferPanelItem::ComputePercent(ULONGLONG done, ULONGLONG total, int scale) {
  if (total == 0) return 0;  // nothing to measure against
  const double percent = std::ceil(static_cast<double>(done) / static_cast<double>(total) * scale);
  if (percent >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (percent <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(percent);
}

HRESULT CFileTransferPanelItem::ReadFigures(ULONGLONG& done, ULONGLONG& total) {
  HRESULT hr = E_FAIL;
  IXParamPtr info;
  switch (m_nKind) {
    case TransferKind_File:
      if (!m_fileSession) return E_FAIL;
      hr = m_fileSession->GetTransferredBytes(&done);
      if (SUCCEEDED(hr)) info = InfoBagOf(m_fileSession.GetInterfacePtr(), hr);
      break;
    case TransferKind_OfflineFile:
      if (!m_offlineSession) return E_FAIL;
      hr = m_offlineSession->GetTransferredBytes(&done);
      if (SUCCEEDED(hr)) info = InfoBagOf(m_offlineSession.GetInterfacePtr(), hr);
      break;
    case TransferKind_Folder:
      if (!m_folderSession) return E_FAIL;
      hr = m_folderSession->GetTransferredBytes(&done);
      if (SUCCEEDED(hr)) info = InfoBagOf(m_folderSession.GetInterfacePtr(), hr);
      break;
    default:
      return E_FAIL;
  }
  if (FAILED(hr)) return hr;
  SessionFileInfo fileInfo;
  hr = ReadSessionFileInfo(info, fileInfo);
  if (FAILED(hr)) return hr;
  total = fileInfo.file_size;
  return S_OK;
}

HRESULT CFileTransferPanelItem::UpdateProgress() {
  ULONGLONG done = 0, total = 0;
  HRESULT hr = ReadFigures(done, total);
  if (FAILED(hr)) return hr;
  IUIComponent* progress = nullptr;
  hr = GetChildComponentByName(kProgressView, &progress);
  if (FAILED(hr) || !progress) return FAILED(hr) ? hr : E_FAIL;
  CComPtr<IUIComponent> held;
  held.Attach(progress);
  IXParamPtr pos = NewXParamPtr();
  SetBagTyped(pos, L"Pos", VT_I4, ComputePercent(done, total, 100));
  hr = progress->Execute(kProgressSetPos, pos);

  SetChildText(kFileSizeText, FormatTransferFileSize(done) + L"/" + m_strFileSize);
  CString speedText;
  auto takeSpeed = [&](ULONGLONG speed) {
    speedText.Format(LoadLocalizedString(L"transtipspeedfmt"), static_cast<LPCWSTR>(FormatTransferFileSize(speed)));
    m_llSpeed = static_cast<LONGLONG>(speed);
  };
  ULONGLONG speed = 0;
  VARIANT_BOOL noConfirm = VARIANT_FALSE;
  if (m_nKind == TransferKind_File) {
    if (SUCCEEDED(m_fileSession->GetNoConfirm(&noConfirm)) && noConfirm == 0 &&
        SUCCEEDED(m_fileSession->GetSpeed(&speed)))
      takeSpeed(speed);
  } else if (m_nKind == TransferKind_OfflineFile) {
    if (SUCCEEDED(m_offlineSession->GetNoConfirm(&noConfirm)) && noConfirm == 0 &&
        SUCCEEDED(m_offlineSession->GetSpeed(&speed)))
      takeSpeed(speed);
  } else if (m_nKind == TransferKind_Folder) {
    if (SUCCEEDED(m_folderSession->GetSpeed(&speed))) takeSpeed(speed);
    CComBSTR current;
    m_folderSession->GetCurrentFile(&current);
    CString currentText;
    currentText.Format(LoadLocalizedString(m_nSending == 1 ? L"FoldSendCurFileFormat" : L"FoldRecvCurFileFormat"),
                       static_cast<LPCWSTR>(Bstr(current)));
    SetChildText(kCurFileText, currentText);
  }
  SetChildText(kSpeedText, speedText);
  SetChildText(kInfoViewText, LoadLocalizedString(L"transtiplefttime") + FormatTimeLeft(m_llSpeed));
  return hr;
}

CString CFileTransferPanelItem::FormatTimeLeft(LONGLONG speed) {
  const CString fallback = LoadLocalizedString(L"transtipunkowntime");
  // No speed read yet counts as unknown, as a speed of 0 does.
  if (speed <= 0) return fallback;
  ULONGLONG done = 0, total = 0;
  if (FAILED(ReadFigures(done, total))) return fallback;
  // More done than the total leaves nothing to wait for.
  const ULONGLONG seconds = done >= total ? 0 : (total - done) / static_cast<ULONGLONG>(speed);
  const ULONGLONG hours = seconds / 3600 - (seconds / 86400) * 24;
  const ULONGLONG minutes = seconds / 60 - (seconds / 3600) * 60;
  const ULONGLONG rest = seconds - (seconds / 60) * 60;
  CString text;
  text.Format(LoadLocalizedString(L"history_filerecord_timetemplate"), static_cast<int>(hours),
              static_cast<int>(minutes), static_cast<int>(rest));
  return text;
}

void CFileTransferPanelItem::RefreshSizeText() {
  HRESULT hr = E_FAIL;
  IXParamPtr info;
  if (m_nKind == TransferKind_File && m_fileSession) info = InfoBagOf(m_fileSession.GetInterfacePtr(), hr);
  if (m_nKind == TransferKind_OfflineFile && m_offlineSession) info = InfoBagOf(m_offlineSession.GetInterfacePtr(), hr);
  if (m_nKind == TransferKind_Folder && m_folderSession) info = InfoBagOf(m_folderSession.GetInterfacePtr(), hr);
  if (FAILED(hr) || !info) return;
  SessionFileInfo fileInfo;
  if (FAILED(ReadSessionFileInfo(info, fileInfo))) return;
  m_strFileSize = FormatTransferFileSize(fileInfo.file_size);
  SetChildCaption(kFileSizeText, m_strFileSize);
}
