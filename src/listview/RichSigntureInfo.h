// The rich signature a row shows after its name: a kind (0: plain text), an
// icon, the text, a link and extra text pairs.
#pragma once

#include <vector>

#include "win/String.h"

struct CStringPair {
  CString first;
  CString second;
};

struct RichSigntureInfo {
  int m_kind = 0;
  CString m_iconPath;
  CString m_text;
  CString m_link;
  std::vector<CStringPair> m_pairs;
};
