// The text work of the search popups that touches outside text: host
// formats filled without a printf formatter, case folding for the keyword
// searches, and the keyword's encoding for search URLs.
#pragma once

#include <string>
#include <vector>

#include "win/String.h"

// "%s" and "%d" of a host format filled in order from `texts` and `numbers`
// (missing ones give nothing), "%%" as "%", any other "%" copied as it is:
// host text is never handed to a printf-style formatter.
CString FillSearchFormat(const CString& format, const std::vector<CString>& texts,
                         const std::vector<long long>& numbers = {});

// Lower-cased copy, one character at a time.
CString LowerSearchText(const CString& text);

// Percent-encodes a narrow keyword for a URL: bytes below 0x80 are copied
// except the 20 characters a URL reserves ("+:^&`{}|[]\"<>\\/#?%= " and
// space); those and every byte from 0x80 up become "%xx" in lower-case hex.
std::string EncodeUrlKeyword(const std::string& keyword);

// `text` in code page 936 ('?' for what it cannot hold), encoded, widened.
CString EncodeUrlKeywordWide(const CString& text);

