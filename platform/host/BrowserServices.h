// The stand-in host's URL service and option store, which the library asks
// before it opens a link. The service rewrites URLs by a table tests fill
// (unlisted URLs come back unchanged); the store answers options from a map
// tests fill. Calls are recorded in the host's log ("UrlRewriteService.
// RewriteUrl", "HostOptionStore.GetOption"), whose failures they answer.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/ComObject.h"
#include "core/HostInterfaces.h"
#include "host/HostLog.h"

namespace qz::host {

// A text-to-text table shared by the host and its objects. Thread-safe.
class TextTable {
 public:
  void Set(const std::wstring& key, const std::wstring& value);
  void Erase(const std::wstring& key);
  // The value of `key`, or `fallback` when it has none.
  std::wstring Get(const std::wstring& key, const std::wstring& fallback) const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::map<std::wstring, std::wstring> values_;
};

class UrlRewriteService final : public qz::core::ComObject<IUrlRewriteService> {
 public:
  UrlRewriteService(std::shared_ptr<HostLog> log, std::shared_ptr<TextTable> rewrites)
      : log_(std::move(log)), rewrites_(std::move(rewrites)) {}
  HRESULT RewriteUrl(LPCWSTR url, BSTR* rewritten, LONG reserved) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<TextTable> rewrites_;
};

class HostOptionStore final : public qz::core::ComObject<IHostOptionStore> {
 public:
  HostOptionStore(std::shared_ptr<HostLog> log, std::shared_ptr<TextTable> options)
      : log_(std::move(log)), options_(std::move(options)) {}
  HRESULT GetOption(BSTR name, BSTR* value) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<TextTable> options_;
};

}  // namespace qz::host
