// The stand-in host that tests and the demo build: it points every special
// folder at one root (a fresh temporary folder unless given), starts the
// core with the theme, registers the factories of its objects (text object,
// user-action reporter, main frame, big row's core object, settings),
// installs its contact model for the IM utility functions, and undoes all
// of it when destroyed. One at a time per process.
#pragma once

#include <memory>
#include <string>

#include "core/DiDivo.h"
#include "host/ContactModel.h"
#include "core/HostInterfaces.h"
#include "host/HostLog.h"
#include "host/TransferWorld.h"
#include "host/BrowserServices.h"
#include "host/AdObjects.h"
#include "host/EmotionModule.h"
#include "host/ShortcutModule.h"
#include "host/TribeObjects.h"

namespace qz::host {

struct StandInHostOptions {
  // The real folder under which every special folder lies; empty: a new
  // temporary folder, removed with the host.
  std::string root;
  // The theme folder; empty: the build's theme folder beside the program's
  // bin folder when it exists, else "theme".
  std::wstring themeFolder;
  std::wstring language = L"zh-CN";
  bool missingStringsEmpty = false;
  // The emoticon module's configuration (a real path); empty: the module
  // has no emoticons.
  std::string emotionConfig;
  // The shortcut module's configuration (a real path); empty: no shortcuts.
  std::string shortcutConfig;
};

class StandInHost {
 public:
  explicit StandInHost(StandInHostOptions options = {});
  ~StandInHost();
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  // S_OK when the host is up; the failure otherwise (then nothing runs).
  HRESULT Status() const { return status_; }

  ContactModel& Model() { return *model_; }
  HostLog& Log() { return *log_; }
  // The file transfers the host offers (sessions, services, chat windows).
  TransferWorld& Transfers() { return *transfers_; }

  // The folders and files the host set up (real paths).
  const std::string& Root() const { return root_; }
  const std::wstring& ThemeFolder() const { return theme_; }
  std::wstring UsersFolder() const;
  std::wstring SettingsFile() const;

  // Loads a contact fixture file (a real path) into the model and its
  // settings into the host's settings; false with `error` when malformed
  // (then nothing is loaded).
  bool LoadFixture(const std::string& path, std::wstring& error);
  // The option store's options and the URL service's rewrites.
  TextTable& Options() { return *options_; }
  TextTable& UrlRewrites() { return *urlRewrites_; }
  // The emoticon module's data and cache block.
  EmotionStore& Emotions() { return *emotions_; }
  // The shortcut module's groups.
  ShortcutStore& Shortcuts() { return *shortcuts_; }

  // A tribe-member object, as the host hands one to a row.
  CComPtr<ITribeMember> MakeTribeMember(const std::wstring& tribeId, const std::wstring& memberId) const;

  // The ad service's billboards and the commercial manager's ads.
  AdWorld& Ads() { return *ads_; }

  // A tribe object (both forms), as the host hands one to a tribe row.
  CComPtr<ITribeInfo> MakeTribe(const std::wstring& tribeId, const std::wstring& name,
                                const std::wstring& secondLine = std::wstring(), LONG state = 0) const;
  // What the not-active tribe tip's object and the application-key object
  // answer.
  HostNamedValues& NamedValues() { return *namedValues_; }

 private:
  HRESULT Start(const StandInHostOptions& options);

  std::string root_;
  bool ownRoot_ = false;
  std::wstring theme_;
  std::shared_ptr<HostLog> log_;
  std::shared_ptr<ContactModel> model_;
  std::unique_ptr<TransferWorld> transfers_;
  std::shared_ptr<TextTable> options_ = std::make_shared<TextTable>();
  std::shared_ptr<TextTable> urlRewrites_ = std::make_shared<TextTable>();
  std::shared_ptr<EmotionStore> emotions_;
  std::shared_ptr<ShortcutStore> shortcuts_;
  HRESULT status_ = E_FAIL;
  std::shared_ptr<AdWorld> ads_ = std::make_shared<AdWorld>();
  std::shared_ptr<HostNamedValues> namedValues_ = std::make_shared<HostNamedValues>();
};

}  // namespace qz::host
