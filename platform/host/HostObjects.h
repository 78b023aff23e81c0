// The stand-in host's small objects reached by class id: the text object,
// the user-action reporter, the main frame, the big row's core object and
// tribe members. Each records its calls in the host's log and answers the
// failure the log is told to give.
#pragma once

#include <memory>
#include <string>

#include "core/ComObject.h"
#include "core/HostInterfaces.h"
#include "host/HostLog.h"

namespace qz::host {

class TextObject final : public qz::core::ComObject<ITextObject> {
 public:
  explicit TextObject(std::shared_ptr<HostLog> log) : log_(std::move(log)) {}
  HRESULT SetText(BSTR text) override;
  HRESULT GetText(BSTR* text) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::wstring text_;
};

class ActionReporter final : public qz::core::ComObject<IUserActionReporter> {
 public:
  explicit ActionReporter(std::shared_ptr<HostLog> log) : log_(std::move(log)) {}
  HRESULT Report(LONG code, BSTR text, LONG flag) override;

 private:
  std::shared_ptr<HostLog> log_;
};

class MainFrame final : public qz::core::ComObject<IMainFrame> {
 public:
  // `usersFolder`: the folder that holds one folder per user.
  MainFrame(std::shared_ptr<HostLog> log, std::wstring usersFolder)
      : log_(std::move(log)), usersFolder_(std::move(usersFolder)) {}
  HRESULT GetUserFolder(BSTR uid, BSTR* folder) override;

 private:
  std::shared_ptr<HostLog> log_;
  std::wstring usersFolder_;
};

class BigRowCore final : public qz::core::ComObject<IBigRowCore> {};

class TribeMember final : public qz::core::ComObject<ITribeMember> {
 public:
  TribeMember(std::wstring tribeId, std::wstring memberId)
      : tribeId_(std::move(tribeId)), memberId_(std::move(memberId)) {}
  HRESULT GetTribeId(BSTR* tribeId) override;
  HRESULT GetMemberId(BSTR* memberId) override;

 private:
  std::wstring tribeId_;
  std::wstring memberId_;
};

// The site prefix of uids ("cnolvchn"), which the text object leaves out.
inline constexpr wchar_t kUidSitePrefix[] = L"cnolvchn";

// The emoticon picker: records "EmotionPicker.SetMode" and
// "EmotionPicker.Popup" with their arguments.
class EmotionPicker final : public qz::core::ComObject<IEmotionPicker, IEmotionPickerSetup> {
 public:
  explicit EmotionPicker(std::shared_ptr<HostLog> log) : log_(std::move(log)) {}
  HRESULT Popup(LONG index, LONG left, LONG bottom, BSTR eventName) override;
  HRESULT SetMode(LONG mode) override;

 private:
  std::shared_ptr<HostLog> log_;
};

// The emoticon-change sink: records "EmotionAltered.OnEmotionAltered".
class EmotionAlteredSink final : public qz::core::ComObject<IEmotionAlteredSink> {
 public:
  explicit EmotionAlteredSink(std::shared_ptr<HostLog> log) : log_(std::move(log)) {}
  HRESULT OnEmotionAltered() override { return log_->Record(L"EmotionAltered.OnEmotionAltered"); }

 private:
  std::shared_ptr<HostLog> log_;
};

}  // namespace qz::host
