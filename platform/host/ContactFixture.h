// The stand-in contact model's fixtures: one record a line, `key=value`
// pairs after the record's kind and id, values quoted when they hold blanks,
// `#` starting a comment.
//
//   group 5 parent=-1 name="Friends" order=1 online=3 total=5 hide=1
//   contact alice name="Alice" status=online groups=5,9 portrait=2 sig="back at two"
//   setting group_expand_5=1
//   host user=cnolvchnme site=cnolvchn farcalldomain=1
//   limits recent=10 recenttop=5 stranger=20 black=20 trader=30
//
// A malformed fixture (unknown record or key, bad number, duplicate id,
// unknown parent or group, a parent cycle) is refused as a whole with an
// error naming the file and line.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/ContactModel.h"

namespace qz::host {

struct ContactFixture {
  std::vector<ContactGroup> groups;  // in file order
  std::vector<Contact> contacts;     // in file order
  std::vector<std::pair<std::wstring, int>> settings;
  std::optional<CString> currentUser;
  std::optional<CString> site;
  bool farcallDomain = false;
  std::map<qz::im::ListLimit, long> limits;
};

// Parses `text`; `name` is the file name errors carry. False with `error`
// ("name:line: what") when malformed; `out` is then untouched.
bool ParseContactFixture(const std::string& text, const std::wstring& name, ContactFixture& out, std::wstring& error);
// Reads and parses a fixture file (a real path).
bool ReadContactFixture(const std::string& path, ContactFixture& out, std::wstring& error);
// Loads a parsed fixture into `model` (groups parents first). False when
// the model refuses a record (an id it holds already).
bool ApplyContactFixture(const ContactFixture& fixture, ContactModel& model, std::wstring& error);

// The notify icon of one of the theme's names ("message", "mobile",
// "video"); false for another name.
bool NamedNotifyIcon(const std::wstring& name, ContactNtyIconInfo& icon);

}  // namespace qz::host
