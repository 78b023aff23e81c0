// Theme and resource paths. The theme folder is a setting of the host; the
// library's paths are relative to it and written with "\\"
// ("contactlist\\null.png"). Absolute paths and "resdb://" paths are used
// as they are.
#pragma once

#include "ui/UIObject.h"
#include "win/String.h"

// What resource paths are resolved against (the GUI core hands it out).
struct IUIResContext : IUIObject {
  // The folder the context's relative paths are under.
  virtual HRESULT GetRoot(BSTR* out) = 0;
};

namespace qz::ui {

// The theme folder (any separator; empty clears it). GUI thread.
void SetThemeRoot(LPCWSTR root);
// The theme folder, empty when unset.
CString GetThemeRoot();
// The face used when a skin names none.
LPCWSTR GetDefaultFontName();
// Whether `path` is absolute ("\\x", "/x", "C:\\x") or a "resdb://" path.
bool IsAbsoluteResPath(LPCWSTR path);

}  // namespace qz::ui

// `path` under the theme folder (and `package`, a subfolder, when not
// empty); `theme` names the theme, and every theme lives in the one theme
// folder here. Empty when the path is empty or the theme folder is unset.
CString MakeAbsoluteThemePath(LONG theme, LPCWSTR path, LPCWSTR package);

// `path` under the root of `context` (null: the theme folder) and
// `package`. 0x80030057 for a null or empty path or a null out; E_FAIL
// (and an empty result) when there is no root to resolve against.
HRESULT MakeAbsoluteResPath(IUIResContext* context, LPCWSTR package, LPCWSTR path, CString& out);

// A file on disk for a "resdb://" path: resources are plain files under the
// theme folder here, so this is that file when it exists. Other paths are
// returned as they are. STG_E_FILENOTFOUND when the file is missing.
HRESULT GetTempResFile(LPCWSTR path, CString& out);
