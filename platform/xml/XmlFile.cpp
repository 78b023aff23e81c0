#include "xml/XmlFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "win/Kernel.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace qz::xml {

namespace {

// Fragment parsing keeps text found beside the document element, so that
// Check can refuse it instead of it being dropped silently.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_fragment;

HRESULT FromWin32(DWORD code) {
  return code == 0 ? E_FAIL : static_cast<HRESULT>(0x80070000u | (code & 0xFFFF));
}

HRESULT Check(const pugi::xml_parse_result& result, pugi::xml_document& doc) {
  if (!result) {
    doc.reset();
    return XML_E_MALFORMED;
  }
  // Exactly one document element, and no stray text beside it.
  int elements = 0;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element)
      ++elements;
    else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      elements = 2;
  }
  if (elements != 1) {
    doc.reset();
    return XML_E_MALFORMED;
  }
  return S_OK;
}

}  // namespace

HRESULT LoadFile(LPCWSTR path, pugi::xml_document& doc) {
  doc.reset();
  if (!path) return E_POINTER;
  std::string real;
  if (!paths::MapPath(path, real)) return FromWin32(GetLastError());
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(real.c_str(), "rb"), &std::fclose);
  if (!file) return FromWin32(paths::ErrorFromErrno(errno, real));
  struct stat st {};
  if (fstat(fileno(file.get()), &st) != 0) return FromWin32(paths::ErrorFromErrno(errno, real));
  if (!S_ISREG(st.st_mode)) return FromWin32(ERROR_ACCESS_DENIED);
  if (static_cast<unsigned long long>(st.st_size) > kMaxDocumentBytes) return XML_E_TOO_LARGE;
  std::string data(static_cast<size_t>(st.st_size), '\0');
  // Read to the end even if the file changed size meanwhile, up to the limit.
  size_t got = std::fread(data.data(), 1, data.size(), file.get());
  if (got < data.size()) {
    if (std::ferror(file.get())) return FromWin32(ERROR_READ_FAULT);
    data.resize(got);
  } else if (std::fgetc(file.get()) != EOF) {
    return XML_E_TOO_LARGE;
  }
  return Check(doc.load_buffer(data.data(), data.size(), kParseOptions, pugi::encoding_auto), doc);
}

HRESULT LoadText(std::wstring_view text, pugi::xml_document& doc) {
  doc.reset();
  if (text.size() > kMaxDocumentBytes) return XML_E_TOO_LARGE;  // each character is a byte at least
  const std::string utf8 = WideToUtf8(text);
  if (utf8.size() > kMaxDocumentBytes) return XML_E_TOO_LARGE;
  return Check(doc.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8), doc);
}

std::wstring ToWide(const char* utf8) { return Utf8ToWide(utf8 ? utf8 : ""); }

std::wstring ToTrimmedWide(const char* utf8) {
  const auto space = [](WCHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
  std::wstring text = ToWide(utf8);
  size_t b = 0, e = text.size();
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace qz::xml
