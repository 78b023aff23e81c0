// Code-page conversions with the home platform's conventions, for the places
// where a file, a peer or a name needs narrow bytes: UTF-8, code page 936
// (GBK) and the ANSI code page (936 unless configured otherwise); other
// numbered code pages are tried through iconv as "CP<n>".
//  - a length of -1 means "up to and including the NUL", and the NUL is
//    converted (and counted) too;
//  - an output size of 0 asks for the size needed;
//  - a buffer too small gives 0 and ERROR_INSUFFICIENT_BUFFER;
//  - a character that cannot be converted becomes the default character ('?'
//    unless given), one character at a time, and the used-default flag is set;
//    bytes that are not valid input likewise become '?' (U+FFFD for UTF-8)
//    unless MB_ERR_INVALID_CHARS asks for failure.
// WCHAR is UTF-32 here, so a character outside the BMP is one output unit.
#pragma once

#include "win/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_PRECOMPOSED = 0x1;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
constexpr DWORD WC_COMPOSITECHECK = 0x200;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;

// Bytes to wide characters; returns the units written (or needed), 0 on failure.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst, int dstChars);

// Wide characters to bytes; returns the bytes written (or needed), 0 on
// failure. For UTF-8 the default character and flag are not used (the flag is
// cleared).
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst, int dstBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);

// The ANSI code page that CP_ACP, CP_OEMCP and CP_THREAD_ACP stand for.
UINT GetACP();

namespace qz {

// Sets the ANSI code page (936 by default, the product's locale).
void SetAnsiCodePage(UINT codePage);

}  // namespace qz
