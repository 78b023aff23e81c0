// Enumerations the IM utility functions take. Their values belong to the
// host; the library passes the numbers its callers name.
#pragma once

// The portrait size family a lookup asks for (0, 1 and 2 are used).
enum PortraitType_T : int {
  PortraitType_0 = 0,
  PortraitType_1 = 1,
  PortraitType_2 = 2,
};

// The portrait's image format (0 is the only one used).
enum PortraitFormat_T : int {
  PortraitFormat_0 = 0,
};
