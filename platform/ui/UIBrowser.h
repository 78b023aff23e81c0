// The browser object a framework browser child hands out (command 1166, bag
// entry "pBrowser"): calls functions of the page it shows. The page is the
// host's.
#pragma once

#include <string>
#include <vector>

#include "win/Variant.h"
#include "win/WinTypes.h"

// One argument of a page function: a VARIANT type code and its text.
struct UIBrowserArg {
  VARTYPE type;
  std::wstring value;
};

struct IUIBrowser {
  virtual ~IUIBrowser() = default;
  // 4. Calls the page's function `name` with `args`, in order.
  virtual HRESULT CallPageFunction(LPCWSTR name, const std::vector<UIBrowserArg>& args) = 0;
};
