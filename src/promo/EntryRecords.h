// The entry list's records: the owner's group table it reads (groups of
// links in an ordered map) and what it lays out from it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "win/User.h"
#include "win/WinTypes.h"

// One link of a group, as the owner keeps it.
struct EntryLink {
  int32_t valueA = 0;  // sent second in the click notification
  std::wstring text;
  std::wstring extra;  // not read
  int32_t valueB = 0;  // sent first in the click notification
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
};

// One group: a title and a row of links.
struct EntryGroup {
  int32_t reserved = 0;
  std::wstring title;
  bool flagged = false;  // its links are always drawn in the link colour
  std::vector<EntryLink> links;
};

// The owner's table, walked in ascending key order. Command 1206's
// "ResultPtr" is the address of the owner's pointer to it.
using EntryGroupMap = std::map<int32_t, EntryGroup>;

// One laid-out title or link.
struct EntryItem {
  enum Kind : int32_t { kTitle = 0, kLink = 1 };
  enum State : int32_t { kNormal = 1, kHot = 2 };
  std::wstring text;
  RECT rect{0, 0, 0, 0};
  int32_t state = kNormal;
  int32_t kind = kTitle;
  int32_t valueB = 0;
  int32_t valueA = 0;
  bool flagged = false;
};

// A separator line from (0, y) to (width, y).
struct EntrySeparator {
  POINT from{0, 0};
  POINT to{0, 0};
};

// The WM_NOTIFY record of a click on an entry (code 1).
struct EntryClickNotify {
  NMHDR hdr;
  int32_t valueB;
  int32_t valueA;
};
