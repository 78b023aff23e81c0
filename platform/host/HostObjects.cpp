#include "host/HostObjects.h"

#include <filesystem>

#include "win/PathMap.h"
#include "win/Utf.h"

namespace qz::host {
namespace {

std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

HRESULT Give(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT TextObject::SetText(BSTR text) {
  const HRESULT failure = log_->Record(L"TextObject.SetText", Text(text));
  if (FAILED(failure)) return failure;
  text_ = Text(text);
  return S_OK;
}

HRESULT TextObject::GetText(BSTR* text) {
  const HRESULT failure = log_->Record(L"TextObject.GetText", text_);
  if (FAILED(failure)) return failure;
  std::wstring shown = text_;
  const std::wstring prefix = kUidSitePrefix;
  if (shown.size() > prefix.size() && shown.compare(0, prefix.size(), prefix) == 0) shown.erase(0, prefix.size());
  return Give(shown, text);
}

HRESULT ActionReporter::Report(LONG code, BSTR text, LONG flag) {
  return log_->Record(L"ActionReporter.Report",
                      std::to_wstring(code) + L"," + Text(text) + L"," + std::to_wstring(flag));
}

HRESULT MainFrame::GetUserFolder(BSTR uid, BSTR* folder) {
  const std::wstring id = Text(uid);
  const HRESULT failure = log_->Record(L"MainFrame.GetUserFolder", id);
  if (FAILED(failure)) return failure;
  if (folder == nullptr) return E_POINTER;
  *folder = nullptr;
  // The uid becomes a folder name: nothing that could leave the users folder.
  if (id.empty() || id == L"." || id == L".." || id.find_first_of(L"/\\:") != std::wstring::npos)
    return E_INVALIDARG;
  std::wstring path = usersFolder_;
  if (!path.empty() && path.back() != L'/' && path.back() != L'\\') path += L'\\';
  path += id + L"\\";
  std::string real;
  if (!qz::paths::MapPath(path.c_str(), real)) return E_FAIL;
  std::error_code ec;
  std::filesystem::create_directories(real, ec);
  if (ec) return E_ACCESSDENIED;
  return Give(path, folder);
}

HRESULT TribeMember::GetTribeId(BSTR* tribeId) { return Give(tribeId_, tribeId); }

HRESULT TribeMember::GetMemberId(BSTR* memberId) { return Give(memberId_, memberId); }

HRESULT EmotionPicker::Popup(LONG index, LONG left, LONG bottom, BSTR eventName) {
  return log_->Record(L"EmotionPicker.Popup", std::to_wstring(index) + L"," + std::to_wstring(left) + L"," +
                                                  std::to_wstring(bottom) + L"," + Text(eventName));
}

HRESULT EmotionPicker::SetMode(LONG mode) { return log_->Record(L"EmotionPicker.SetMode", std::to_wstring(mode)); }

}  // namespace qz::host
