// What the stand-in host's objects record: every call, with its arguments
// as text, and the failures tests ask for. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "win/WinTypes.h"

namespace qz::host {

struct HostCall {
  std::wstring method;  // "Object.Method", e.g. "ActionReporter.Report"
  std::wstring args;    // the arguments, comma-separated
};

class HostLog {
 public:
  // Records a call and returns the failure set for its method (S_OK when
  // none): the object then answers that failure and does nothing else.
  HRESULT Record(const std::wstring& method, const std::wstring& args = std::wstring());
  // Makes `method` fail with `hr` from now on; S_OK ends that. Creation of
  // an object is the method "Create.<Object>".
  void SetFailure(const std::wstring& method, HRESULT hr);
  // Every call so far, in order; or those of one method.
  std::vector<HostCall> Calls() const;
  std::vector<HostCall> Calls(const std::wstring& method) const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::vector<HostCall> calls_;
  std::map<std::wstring, HRESULT> failures_;
};

}  // namespace qz::host
