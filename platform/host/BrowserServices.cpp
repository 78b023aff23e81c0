/*
 * Answers URL and option look-ups from text tables that may be changed from other threads
 * meanwhile. Both services record the call, return the log's failure if there is one, and
 * otherwise hand out a new string through Give.
 */
#include "host/BrowserServices.h"

#include "win/BStr.h"

namespace qz::host {

void TextTable::Set(const std::wstring& key, const std::wstring& value) {
  std::lock_guard<std::mutex> guard(lock_);
  values_[key] = value;
}

void TextTable::Erase(const std::wstring& key) {
  std::lock_guard<std::mutex> guard(lock_);
  values_.erase(key);
}

std::wstring TextTable::Get(const std::wstring& key, const std::wstring& fallback) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void TextTable::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  values_.clear();
}

namespace {

// The caller frees the result with SysFreeString. Empty text gives an allocated empty string, not
// null, so it counts as success.
HRESULT Give(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT UrlRewriteService::RewriteUrl(LPCWSTR url, BSTR* rewritten, LONG reserved) {
  const std::wstring text = url ? url : L"";
  const HRESULT failure = log_->Record(L"UrlRewriteService.RewriteUrl", text + L"," + std::to_wstring(reserved));
  if (FAILED(failure)) return failure;
  // The URL is its own fallback.
  return Give(rewrites_->Get(text, text), rewritten);
}

HRESULT HostOptionStore::GetOption(BSTR name, BSTR* value) {
  // A null BSTR stands for an empty string; SysStringLen keeps embedded nulls.
  const std::wstring key = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
  const HRESULT failure = log_->Record(L"HostOptionStore.GetOption", key);
  if (FAILED(failure)) return failure;
  return Give(options_->Get(key, L""), value);
}

}  // namespace qz::host
