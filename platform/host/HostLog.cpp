#include "host/HostLog.h"

namespace qz::host {

HRESULT HostLog::Record(const std::wstring& method, const std::wstring& args) {
  std::lock_guard<std::mutex> guard(lock_);
  calls_.push_back({method, args});
  auto found = failures_.find(method);
  return found == failures_.end() ? S_OK : found->second;
}

void HostLog::SetFailure(const std::wstring& method, HRESULT hr) {
  std::lock_guard<std::mutex> guard(lock_);
  if (SUCCEEDED(hr))
    failures_.erase(method);
  else
    failures_[method] = hr;
}

std::vector<HostCall> HostLog::Calls() const {
  std::lock_guard<std::mutex> guard(lock_);
  return calls_;
}

std::vector<HostCall> HostLog::Calls(const std::wstring& method) const {
  std::vector<HostCall> out;
  std::lock_guard<std::mutex> guard(lock_);
  for (const HostCall& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

void HostLog::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  calls_.clear();
}

}  // namespace qz::host
