// The stand-in host's tribe objects and its application key: the tribe a
// host hands a tribe row (full and compact form in one object), the object
// behind the not-active tribe tip, and the application-key object. Each
// records its calls in the host's log ("Tribe.*", "TribeActivity.*",
// "AppKey.*"; creation "Create.TribeActivity", "Create.AppKey") and answers
// the failure the log is told to give, with its out value nulled.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/ComObject.h"
#include "core/HostInterfaces.h"
#include "host/HostLog.h"

namespace qz::host {

// A tribe as a row sees it. The log's arguments are the tribe id, so a
// test can tell which row asked.
class TribeObject final : public qz::core::ComObject<ITribeInfo, ITribeBrief> {
 public:
  TribeObject(std::shared_ptr<HostLog> log, std::wstring tribeId, std::wstring name, std::wstring secondLine,
              LONG state)
      : log_(std::move(log)),
        tribeId_(std::move(tribeId)),
        name_(std::move(name)),
        secondLine_(std::move(secondLine)),
        state_(state) {}
  // Both forms' name.
  HRESULT GetName(BSTR* name) override;
  HRESULT GetSecondLine(BSTR* text) override;
  HRESULT GetState(LONG* state) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::wstring tribeId_;
  std::wstring name_;
  std::wstring secondLine_;
  LONG state_;
};

// What the host's named tribe-activity and application-key instances
// answer. The core keeps one instance of each, so they read these values
// at every call; tests and the demo set them. Thread-safe.
class HostNamedValues {
 public:
  // The number in the not-active tribe tip (0 at start).
  void SetInactiveValue(LONG value);
  LONG InactiveValue() const;
  // The application key ("" at start: the host has none unless told).
  void SetAppKey(std::wstring key);
  std::wstring AppKey() const;

 private:
  mutable std::mutex lock_;
  LONG inactiveValue_ = 0;
  std::wstring appKey_;
};

class TribeActivityObject final : public qz::core::ComObject<ITribeActivityInfo> {
 public:
  TribeActivityObject(std::shared_ptr<HostLog> log, std::shared_ptr<const HostNamedValues> values)
      : log_(std::move(log)), values_(std::move(values)) {}
  // Logged with `reserved`.
  HRESULT GetInactiveValue(LONG reserved, LONG* value) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<const HostNamedValues> values_;
};

class AppKeyObject final : public qz::core::ComObject<IAppKeyProvider> {
 public:
  AppKeyObject(std::shared_ptr<HostLog> log, std::shared_ptr<const HostNamedValues> values)
      : log_(std::move(log)), values_(std::move(values)) {}
  // Logged without the key, which is not to be written anywhere.
  HRESULT GetAppKey(BSTR* key) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<const HostNamedValues> values_;
};

// Registers the factories of the two named objects with the running core
// (they go when the core stops).
void RegisterNamedHostObjects(std::shared_ptr<HostLog> log, std::shared_ptr<const HostNamedValues> values);

}  // namespace qz::host
