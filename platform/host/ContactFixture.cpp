/*
 * Turns a text description of contact groups and contacts into a ContactFixture and loads that
 * into a ContactModel. ReadContactFixture hands a file's bytes to ParseContactFixture, which
 * splits each line into tokens, chooses the record by the first one and fills groups and contacts
 * through tables of key parsers. References between records are checked after the last line, so
 * records may come in any order. ApplyContactFixture is a separate step that adds groups before
 * contacts. A parse failure sets the error text and leaves the output fixture untouched.
 */
#include "host/ContactFixture.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "win/Utf.h"

namespace qz::host {
namespace {

struct Token {
  std::wstring key;
  std::wstring value;
  // Tells "name=" from a bare "name"; the value is empty in both.
  bool hasValue = false;
};

class Failure {
 public:
  Failure(const std::wstring& file, int line) : file_(file), line_(line) {}
  std::wstring operator()(const std::wstring& what) const {
    return file_ + L":" + std::to_wstring(line_) + L": " + what;
  }

 private:
  // A reference, so the file name must outlive this object; the parser makes one for each line
  // from its own parameter.
  const std::wstring& file_;
  int line_;
};

// Splits a line into words and key=value pairs; values may be quoted with
// \" and \\ inside. Stops at a # outside quotes.
bool Tokenize(const std::wstring& line, std::vector<Token>& out, std::wstring& what) {
  // For example, contact 7 name="A \"B\"" gives the words contact and 7 and then the key name with
  // the value A "B".
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && iswspace(line[i])) ++i;
    // A # ends the line only where a word would start: name=a#b keeps the # in its value.
    if (i >= n || line[i] == L'#') break;
    Token token;
    while (i < n && !iswspace(line[i]) && line[i] != L'=') token.key += line[i++];
    if (i < n && line[i] == L'=') {
      token.hasValue = true;
      ++i;
      // Quotes count only right after the =, so name=A"B" keeps them as ordinary characters.
      if (i < n && line[i] == L'"') {
        ++i;
        bool closed = false;
        while (i < n) {
          wchar_t c = line[i++];
          // The next character is taken as it is, so \n gives the letter n. A backslash that ends
          // the line is kept, and the quote then counts as unterminated.
          if (c == L'\\' && i < n) {
            token.value += line[i++];
          } else if (c == L'"') {
            closed = true;
            break;
          } else {
            token.value += c;
          }
        }
        if (!closed) {
          what = L"unterminated quote";
          return false;
        }
      } else {
        while (i < n && !iswspace(line[i])) token.value += line[i++];
      }
    }
    // Reached when a word starts with =, which is why "name = x" is refused: no blanks are allowed
    // around the sign.
    if (token.key.empty()) {
      what = L"a value without a key";
      return false;
    }
    out.push_back(std::move(token));
  }
  return true;
}

// The whole text must be a decimal number. std::stoll throws when there are no digits or the value
// is out of range, and the length check refuses "12x". In that last case out has already been set
// to 12, so use it only when the result is true.
bool ToInt64(const std::wstring& text, __int64& out) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoll(text, &used, 10);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

bool ToInt(const std::wstring& text, int& out) {
  __int64 v = 0;
  // Parsing in 64 bits first lets 3000000000 be refused instead of being cut down by the cast.
  if (!ToInt64(text, v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Takes one of the names, in lower case only, or any int as a number; the number is not checked
// against the known statuses.
bool ToStatus(const std::wstring& text, int& out) {
  static const std::map<std::wstring, int> names = {{L"offline", Status_Offline}, {L"online", Status_Online},
                                                    {L"busy", Status_Busy},       {L"away", Status_Away},
                                                    {L"invisible", Status_Invisible}, {L"mobile", Status_Mobile}};
  auto found = names.find(text);
  if (found != names.end()) {
    out = found->second;
    return true;
  }
  return ToInt(text, out);
}

// Empty parts are dropped, so "5,,7," gives 5 and 7 and an empty text gives an empty list. Blanks
// are not trimmed.
std::vector<std::wstring> SplitList(const std::wstring& text) {
  std::vector<std::wstring> out;
  std::wstring part;
  std::wstringstream in(text);
  while (std::getline(in, part, L','))
    if (!part.empty()) out.push_back(part);
  return out;
}

// The keys of one record kind: each parses its value into the record;
// false with a message on a bad value.
template <typename R>
using Keys = std::map<std::wstring, std::function<bool(R&, const std::wstring&, std::wstring&)>>;

// Makes a parser bound to one member, so a table entry needs only the member's address. The range
// check is for int, whatever type T is.
template <typename R, typename T>
std::function<bool(R&, const std::wstring&, std::wstring&)> IntKey(T R::*field) {
  return [field](R& r, const std::wstring& v, std::wstring& what) {
    int x = 0;
    if (!ToInt(v, x)) {
      what = L"bad number '" + v + L"'";
      return false;
    }
    r.*field = static_cast<T>(x);
    return true;
  };
}

template <typename R>
std::function<bool(R&, const std::wstring&, std::wstring&)> TextKey(CString R::*field) {
  return [field](R& r, const std::wstring& v, std::wstring&) {
    r.*field = CString(v.c_str());
    return true;
  };
}

// Accepts exactly 0 or 1; "true" is an error.
template <typename R>
std::function<bool(R&, const std::wstring&, std::wstring&)> FlagKey(bool R::*field) {
  return [field](R& r, const std::wstring& v, std::wstring& what) {
    if (v != L"0" && v != L"1") {
      what = L"bad flag '" + v + L"' (0 or 1)";
      return false;
    }
    r.*field = v == L"1";
    return true;
  };
}

const Keys<ContactGroup>& GroupKeys() {
  static const Keys<ContactGroup> keys = {
      {L"parent",
       [](ContactGroup& g, const std::wstring& v, std::wstring& what) {
         // Group ids are 64 bits wide, so this bypasses IntKey, which would refuse an id above
         // INT_MAX.
         if (ToInt64(v, g.parentId)) return true;
         what = L"bad number '" + v + L"'";
         return false;
       }},
      {L"name", TextKey(&ContactGroup::name)},
      {L"order", IntKey(&ContactGroup::order)},
      {L"online", IntKey(&ContactGroup::onlineCount)},
      {L"total", IntKey(&ContactGroup::memberCount)},
      {L"hide", FlagKey(&ContactGroup::hideUsers)},
  };
  return keys;
}

const Keys<Contact>& ContactKeys() {
  static const Keys<Contact> keys = {
      {L"name", TextKey(&Contact::displayName)},
      {L"status",
       [](Contact& c, const std::wstring& v, std::wstring& what) {
         if (ToStatus(v, c.status)) return true;
         what = L"bad status '" + v + L"'";
         return false;
       }},
      {L"groups",
       [](Contact& c, const std::wstring& v, std::wstring& what) {
         std::vector<__int64> ids;
         for (const std::wstring& part : SplitList(v)) {
           __int64 id = 0;
           if (!ToInt64(part, id)) {
             what = L"bad number '" + part + L"'";
             return false;
           }
           ids.push_back(id);
         }
         // The first id is the main group and the rest are extra: groups=5,7,9 gives groupId 5 and
         // moreGroups 7 and 9.
         c.groupId = ids.empty() ? kNoGroup : ids.front();
         // An empty list needs its own case, since begin() + 1 would then lie past the end.
         c.moreGroups.assign(ids.empty() ? ids.end() : ids.begin() + 1, ids.end());
         return true;
       }},
      {L"portrait",
       [](Contact& c, const std::wstring& v, std::wstring& what) {
         if (ToInt(v, c.portraitIndex)) return true;
         what = L"bad number '" + v + L"'";
         return false;
       }},
      {L"portraitpath", TextKey(&Contact::portrait)},
      {L"statusimage", TextKey(&Contact::statusImage)},
      {L"sig", TextKey(&Contact::signature)},
      {L"top", FlagKey(&Contact::top)},
      {L"farcall", FlagKey(&Contact::openIm)},
      {L"farcalltext", TextKey(&Contact::farcallText)},
      {L"farcallpic", TextKey(&Contact::farcallPicture)},
      {L"isv", TextKey(&Contact::isvUid)},
      {L"type", IntKey(&Contact::userType)},
      {L"present", FlagKey(&Contact::present)},
      {L"kind", IntKey(&Contact::kind)},
      {L"black", FlagKey(&Contact::black)},
      {L"trade", IntKey(&Contact::tradeStatus)},
      {L"esname", TextKey(&Contact::eserviceRealName)},
      {L"esbasic", IntKey(&Contact::eserviceBasicStatus)},
      {L"escount", IntKey(&Contact::eserviceServiceCount)},
      {L"esstatus", IntKey(&Contact::eserviceServiceStatus)},
      {L"special",
       [](Contact& c, const std::wstring& v, std::wstring& what) {
         __int64 id = 0;
         if (!ToInt64(v, id)) {
           what = L"bad number '" + v + L"'";
           return false;
         }
         c.specialFor = id;
         return true;
       }},
      {L"icons",
       [](Contact& c, const std::wstring& v, std::wstring& what) {
         // Icons keep the order of the list and may repeat; one unknown name fails the whole line.
         c.notifyIcons.clear();
         for (const std::wstring& part : SplitList(v)) {
           ContactNtyIconInfo icon;
           if (!NamedNotifyIcon(part, icon)) {
             what = L"unknown notify icon '" + part + L"'";
             return false;
           }
           c.notifyIcons.push_back(icon);
         }
         return true;
       }},
  };
  return keys;
}

template <typename R>
bool ApplyKeys(const Keys<R>& keys, const std::vector<Token>& tokens, const wchar_t* kind, R& record,
               std::wstring& what) {
  std::set<std::wstring> seen;
  // Tokens 0 and 1 are the record kind and the id, already handled by the caller.
  for (size_t i = 2; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    auto key = keys.find(t.key);
    // A bare word is refused like an unknown key, even when its name is in the table.
    if (key == keys.end() || !t.hasValue) {
      what = L"unknown key '" + t.key + L"' for " + kind;
      return false;
    }
    // A repeated key is an error; without this check the later value would silently win.
    if (!seen.insert(t.key).second) {
      what = L"key '" + t.key + L"' given twice";
      return false;
    }
    if (!key->second(record, t.value, what)) return false;
  }
  return true;
}

}  // namespace

// Names match exactly, and icon is left alone when none does. For "video" the pictures are
// contactlist\nty_video.png and contactlist\nty_video_small.png.
bool NamedNotifyIcon(const std::wstring& name, ContactNtyIconInfo& icon) {
  struct Named {
    const wchar_t* name;
    int id;
    const wchar_t* stem;
    const wchar_t* tip;
    int type;
    int button;
  };
  static const Named kIcons[] = {{L"message", 1, L"nty_message", L"New message", 0, 1},
                                 {L"mobile", 2, L"nty_mobile", L"On the phone app", 0, 0},
                                 {L"video", 3, L"nty_video", L"Video call", 1, 1}};
  for (const Named& n : kIcons) {
    if (name != n.name) continue;
    // Start from a fresh record so that nothing from the caller's earlier icon remains in members
    // not set below.
    icon = ContactNtyIconInfo();
    icon.m_name = n.id;
    icon.m_bigIcon = CString(L"contactlist\\") + n.stem + L".png";
    icon.m_smallIcon = CString(L"contactlist\\") + n.stem + L"_small.png";
    icon.m_iconTip = n.tip;
    icon.m_iconType = n.type;
    icon.m_isButton = n.button;
    icon.m_bVisible = 1;
    return true;
  }
  return false;
}

bool ParseContactFixture(const std::string& text, const std::wstring& name, ContactFixture& out, std::wstring& error) {
  ContactFixture fixture;
  // These two maps catch duplicate ids while reading and later give the checks across records a
  // line number to report.
  std::map<__int64, int> groupLines;
  std::map<std::wstring, int> contactLines;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const Failure fail(name, lineNo);
    // getline splits at \n only and the file is read in binary, so a line with a CRLF ending still
    // carries its \r.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<Token> tokens;
    std::wstring what;
    if (!Tokenize(Utf8ToWide(raw), tokens, what)) {
      error = fail(what);
      return false;
    }
    if (tokens.empty()) continue;
    // A first token with a value, such as group=5, is no record kind; the empty name sends it to
    // the unknown record error.
    const std::wstring kind = tokens[0].hasValue ? std::wstring() : tokens[0].key;
    if (kind == L"group" || kind == L"contact") {
      if (tokens.size() < 2 || tokens[1].hasValue) {
        error = fail(kind + L" without an id");
        return false;
      }
      if (kind == L"group") {
        ContactGroup group;
        if (!ToInt64(tokens[1].key, group.id)) {
          error = fail(L"bad number '" + tokens[1].key + L"'");
          return false;
        }
        // The root exists without being declared, so its id is taken from the start and is
        // reported as a duplicate. Group ids compare as numbers: 7 and 07 clash.
        if (group.id == kRootGroupId || !groupLines.emplace(group.id, lineNo).second) {
          error = fail(L"duplicate group id " + tokens[1].key);
          return false;
        }
        if (!ApplyKeys(GroupKeys(), tokens, L"group", group, what)) {
          error = fail(what);
          return false;
        }
        fixture.groups.push_back(std::move(group));
      } else {
        Contact contact;
        contact.uid = tokens[1].key.c_str();
        // Set before the keys are applied, so a contact without a groups key belongs to no group.
        contact.groupId = kNoGroup;
        // Contact ids compare as text, so 7 and 07 are two contacts.
        if (!contactLines.emplace(tokens[1].key, lineNo).second) {
          error = fail(L"duplicate contact id " + tokens[1].key);
          return false;
        }
        if (!ApplyKeys(ContactKeys(), tokens, L"contact", contact, what)) {
          error = fail(what);
          return false;
        }
        fixture.contacts.push_back(std::move(contact));
      }
    } else if (kind == L"setting") {
      for (size_t i = 1; i < tokens.size(); ++i) {
        int value = 0;
        if (!tokens[i].hasValue || !ToInt(tokens[i].value, value)) {
          error = fail(L"bad setting '" + tokens[i].key + L"' (key=number)");
          return false;
        }
        // Names are not checked, and a repeated name adds another entry in file order.
        fixture.settings.emplace_back(tokens[i].key, value);
      }
    } else if (kind == L"host") {
      for (size_t i = 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.key == L"user" && t.hasValue) {
          // "user=" with nothing after it still sets the member, to an empty string, so
          // ApplyContactFixture passes that on; without the key the model's user is not touched.
          fixture.currentUser = CString(t.value.c_str());
        } else if (t.key == L"site" && t.hasValue) {
          fixture.site = CString(t.value.c_str());
        } else if (t.key == L"farcalldomain" && (t.value == L"0" || t.value == L"1")) {
          fixture.farcallDomain = t.value == L"1";
        } else {
          error = fail(L"unknown key '" + t.key + L"' for host");
          return false;
        }
      }
    } else if (kind == L"limits") {
      static const std::map<std::wstring, qz::im::ListLimit> names = {
          {L"recent", qz::im::ListLimit::Recent},     {L"recenttop", qz::im::ListLimit::RecentTopUser},
          {L"stranger", qz::im::ListLimit::Stranger}, {L"black", qz::im::ListLimit::Black},
          {L"trader", qz::im::ListLimit::RecentTraderMax}};
      for (size_t i = 1; i < tokens.size(); ++i) {
        auto which = names.find(tokens[i].key);
        int value = 0;
        if (which == names.end() || !tokens[i].hasValue) {
          error = fail(L"unknown key '" + tokens[i].key + L"' for limits");
          return false;
        }
        if (!ToInt(tokens[i].value, value)) {
          error = fail(L"bad number '" + tokens[i].value + L"'");
          return false;
        }
        // When a limit is named twice, the last value wins.
        fixture.limits[which->second] = value;
      }
    } else {
      error = fail(L"unknown record '" + tokens[0].key + L"'");
      return false;
    }
  }

  // Parents and groups must exist, and parents must not form a cycle.
  std::map<__int64, __int64> parents;
  // Filled completely before any check, because a group may name a parent that is declared further
  // down.
  for (const ContactGroup& g : fixture.groups) parents[g.id] = g.parentId;
  for (const ContactGroup& g : fixture.groups) {
    const Failure fail(name, groupLines[g.id]);
    if (g.parentId != kRootGroupId && !groupLines.count(g.parentId)) {
      error = fail(L"unknown parent group " + std::to_wstring(g.parentId));
      return false;
    }
    __int64 at = g.parentId;
    for (size_t steps = 0; at != kRootGroupId; ++steps) {
      // The walk up ends at the root or fails here. The step limit is for a group that hangs below
      // a loop without being in it: with 1 under 2, 2 under 3 and 3 under 2, the walk from 1 never
      // meets 1 again and would not end.
      if (at == g.id || steps > fixture.groups.size()) {
        error = fail(L"group " + std::to_wstring(g.id) + L" is its own ancestor");
        return false;
      }
      at = parents[at];
    }
  }
  for (const Contact& c : fixture.contacts) {
    const Failure fail(name, contactLines[c.uid.GetString()]);
    std::vector<__int64> all;
    if (c.groupId != kNoGroup) all.push_back(c.groupId);
    all.insert(all.end(), c.moreGroups.begin(), c.moreGroups.end());
    for (__int64 g : all) {
      // A contact may sit directly in the root, which has no line of its own.
      if (g != kRootGroupId && !groupLines.count(g)) {
        error = fail(L"unknown group " + std::to_wstring(g));
        return false;
      }
    }
    // Compares the main group with the extra ones as well, so groups=5,7,5 is refused.
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j)
        if (all[i] == all[j]) {
          error = fail(L"group " + std::to_wstring(all[i]) + L" listed twice");
          return false;
        }
  }
  // The output changes only here, once every check has passed.
  out = std::move(fixture);
  return true;
}

bool ReadContactFixture(const std::string& path, ContactFixture& out, std::wstring& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = Utf8ToWide(path) + L": cannot be read";
    return false;
  }
  std::stringstream text;
  // An empty file makes this insertion set text's fail bit, but str() is still empty, so the file
  // parses as a fixture without records.
  text << file.rdbuf();
  return ParseContactFixture(text.str(), Utf8ToWide(path), out, error);
}

// Stops at the first refusal, with the groups and contacts added so far still in the model.
bool ApplyContactFixture(const ContactFixture& fixture, ContactModel& model, std::wstring& error) {
  // Parents first: repeat over the groups whose parent is in.
  std::set<__int64> placed = {kRootGroupId};
  // Points into fixture.groups, which stays unchanged throughout, so the pointers hold from pass
  // to pass.
  std::vector<const ContactGroup*> pending;
  for (const ContactGroup& g : fixture.groups) pending.push_back(&g);
  while (!pending.empty()) {
    std::vector<const ContactGroup*> later;
    for (const ContactGroup* g : pending) {
      // If group 2 under 1 is listed before group 1 under the root, the first pass puts off 2 and
      // adds 1, and the second adds 2. Groups listed parents first need a single pass.
      if (!placed.count(g->parentId)) {
        later.push_back(g);
        continue;
      }
      if (!model.AddGroup(*g)) {
        error = L"group " + std::to_wstring(g->id) + L" refused by the model";
        return false;
      }
      placed.insert(g->id);
    }
    // A pass that placed nothing would repeat for ever. A parsed fixture cannot get here, but one
    // built in code with a missing parent or a loop can.
    if (later.size() == pending.size()) {
      error = L"groups without a placed parent";
      return false;
    }
    pending.swap(later);
  }
  // Contacts follow all groups, so the groups they name are already in the model.
  for (const Contact& c : fixture.contacts) {
    if (!model.AddContact(c)) {
      error = L"contact " + std::wstring(c.uid.GetString()) + L" refused by the model";
      return false;
    }
  }
  if (fixture.currentUser) model.SetCurrentUser(*fixture.currentUser);
  if (fixture.site) model.SetCurrentUserSite(*fixture.site);
  // Set even when the file has no host line, unlike the user, the site and the limits, which
  // change only when given.
  model.SetFarcallDomain(fixture.farcallDomain);
  for (const auto& [which, limit] : fixture.limits) model.SetListLimit(which, limit);
  return true;
}

}  // namespace qz::host
