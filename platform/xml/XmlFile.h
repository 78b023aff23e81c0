// Reading an XML document from a file or from text, shared by the DOM
// document and the parameter bags. Documents are checked here once: a file
// that is missing, too large, malformed, or without exactly one document
// element is a failing HRESULT. No entity is expanded beyond the predefined
// ones and nothing is fetched.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "win/WinTypes.h"

namespace qz::xml {

// Largest file or text accepted, in bytes of its encoded form.
constexpr size_t kMaxDocumentBytes = 8u << 20;
// Deepest element nesting and most elements and attributes a reader of the
// tree accepts.
constexpr int kMaxDepth = 256;
constexpr size_t kMaxNodes = 262144;

// A malformed document (parse error, no or several document elements).
constexpr HRESULT XML_E_MALFORMED = static_cast<HRESULT>(0x80040A01u);
// A document above kMaxDocumentBytes or kMaxDepth.
constexpr HRESULT XML_E_TOO_LARGE = static_cast<HRESULT>(0x800700DFu);

// Loads the file at `path` (either separator; the layer's path mapping)
// into `doc`. The encoding is taken from the byte-order mark or declaration
// (UTF-8 without either). Fails with the file error (e.g. 0x80070002 for a
// missing file), XML_E_TOO_LARGE or XML_E_MALFORMED; `doc` is then empty.
HRESULT LoadFile(LPCWSTR path, pugi::xml_document& doc);

// Loads a document from wide text, as LoadFile.
HRESULT LoadText(std::wstring_view text, pugi::xml_document& doc);

// UTF-8 text of pugixml to wide text.
std::wstring ToWide(const char* utf8);
// The same without XML white space (space, tab, CR, LF) at either end.
std::wstring ToTrimmedWide(const char* utf8);

}  // namespace qz::xml
