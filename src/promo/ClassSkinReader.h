// Typed reads of a class's class-skin values (CUISkinHelper), for the
// classes that keep class-level values per skin.
#pragma once

#include <map>
#include <string>

#include "win/WinTypes.h"

// The text value `name` of `className` in `skinId`; empty when missing.
std::wstring ReadClassSkinText(LPCWSTR className, LONG skinId, LPCWSTR name);
// The number (or colour) `name`; `fallback` when missing or not a number.
LONG ReadClassSkinLong(LPCWSTR className, LONG skinId, LPCWSTR name, LONG fallback);

// Class-level values of type V per skin, read with `Read` on first use
// and again when the registration loads the class skin. GUI thread.
template <class V, V (*Read)(LONG skinId)>
class ClassSkinValues {
 public:
  static const V& Get(LONG skinId) {
    auto it = Table().find(skinId);
    if (it == Table().end()) it = Table().emplace(skinId, Read(skinId)).first;
    return it->second;
  }
  static void Load(LONG skinId) { Table()[skinId] = Read(skinId); }

 private:
  static std::map<LONG, V>& Table() {
    static std::map<LONG, V> table;
    return table;
  }
};
