// Small string records shared by rows and windows; all start empty.
#pragma once

#include <vector>

#include "win/String.h"

struct CStringPair {
  CString first;
  CString second;
};

struct FourStringRecord {
  CString str1;
  CString str2;
  CString str3;
  CString str4;
};

// A contact's rich signature: its kind (0: none), icon, text, a further
// text and the pairs of texts its tooltip shows.
struct RichSigntureInfo {
  int nKind = 0;
  CString strIconPath;
  CString strSignature;
  CString strExtra;
  std::vector<CStringPair> listPairs;
};
