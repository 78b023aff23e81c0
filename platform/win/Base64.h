// Base64 (standard alphabet, "=" padding) as ATL's encoder writes it by
// default: complete 3-byte groups in lines of 76 characters, each line
// followed by CR LF, then the last line (possibly empty) with the padded
// rest, the very last CR LF dropped. So 57 bytes end in CR LF and 56 do not.
#pragma once

#include <string>

#include "win/WinTypes.h"

#define ATL_BASE64_FLAG_NONE 0
#define ATL_BASE64_FLAG_NOPAD 1
#define ATL_BASE64_FLAG_NOCRLF 2

// Characters Base64Encode needs for `srcLen` bytes with `flags`.
int Base64EncodeGetRequiredLength(int srcLen, DWORD flags = ATL_BASE64_FLAG_NONE);
// Encodes into `dest` (*destLen characters of room; no NUL is written).
// *destLen becomes the characters written; FALSE, *destLen the length
// needed, when the room is short or an argument is null.
BOOL Base64Encode(const BYTE* src, int srcLen, LPSTR dest, int* destLen, DWORD flags = ATL_BASE64_FLAG_NONE);

namespace qz::win {
// The same as a string.
std::string Base64EncodeString(const void* bytes, size_t size, DWORD flags = ATL_BASE64_FLAG_NONE);
// The Base64 (default flags) of `text`'s bytes in `codePage` (characters it
// cannot hold become its default character), as a wide string.
std::wstring Base64OfCodePageText(const std::wstring& text, UINT codePage);
}  // namespace qz::win
