// Opening web links in the user's browser: the host's URL service rewrites
// the link, then the browser the user chose in the host ("curbrowser"), the
// system's default browser for http, or Internet Explorer is started with
// it; Internet Explorer when not chosen, and any case without a browser
// program, go through the shell's "open".
//
// A link comes from outside (typed text, ad targets, page data), so it is
// held to two rules: only "http:", "https:" and the host's "olvres:" links
// are opened (others are logged and refused), and the link stays one
// argument of the browser's command line (quotes, blanks and control
// characters are percent-encoded; the program is started without a shell).
#pragma once

#include <vector>

#include "win/AtlUrl.h"
#include "win/Launch.h"
#include "win/String.h"

// Rewrites `url` through the host's URL service, then LaunchBrowser. 0, or
// the service's failure (its creation or the rewrite), when nothing opens.
HRESULT OpenUrlInBrowser(LPCWSTR url);

// Completes and opens `url` (see above). 0 always.
HRESULT LaunchBrowser(LPCWSTR url);

// Completes a link without a scheme, in place: "//x" gets "http:", a text
// that starts with none of "olvres:", "file:", "http:", "https:" and does not
// crack into a scheme gets "http://". Returns the final text cracked.
ATL::CUrl NormalizeAdUrl(CString& url);

// The default browser's command line (or Internet Explorer's path); every
// command found goes lower-cased into `commands`.
CString GetDefaultBrowserCommand(std::vector<CString>& commands);

// The browser program in a command line: the text up to the first ".exe"
// (any case) that names an existing file, without one leading quote; empty
// when there is none.
CString FindBrowserProgram(const CString& command);

// Starts `commandLine` in `currentFolder` (null: ours); the handles are
// closed at once (`info`, when given, gets the ids). False when empty or the
// start failed.
bool RunProcess(const CString& commandLine, LPCWSTR currentFolder, PROCESS_INFORMATION* info = nullptr);

// True when `path` names a file (not a folder, nor "." or "..").
bool IsExistingFile(LPCWSTR path);

// Whether this is a 32-bit process on 64-bit Windows (kernel32's
// IsWow64Process, looked up by name; false without it).
bool IsWow64();

// The two rules for outside links (see above).
bool IsOpenableUrlScheme(const CString& url);
CString EncodeUrlArgument(const CString& url);
