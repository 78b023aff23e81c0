// Reads element texts from an XML file through the DOM document class, and
// logs each failure once, at level 4, on a channel of its own. Never throws.
#pragma once

#include "frame/LogChannel.h"
#include "win/String.h"
#include "xml/DomDocument.h"

class ParseXmlUtil {
 public:
  // Opens the log channel `channelName`.
  explicit ParseXmlUtil(LPCWSTR channelName);
  // As above on `module` (which must outlive this object).
  ParseXmlUtil(LPCWSTR channelName, LogModule* module);
  ~ParseXmlUtil() = default;
  ParseXmlUtil(const ParseXmlUtil&) = delete;
  ParseXmlUtil& operator=(const ParseXmlUtil&) = delete;

  // Loads `path` into a new document (the previous one is dropped). The
  // creation's or the load's failure; E_FAIL for a missing or malformed
  // file; S_OK.
  HRESULT ParseFromFile(LPCWSTR path);
  // The text of the first element named `elemName` (document order) whose
  // text can be read. E_FAIL without a document or when no such element
  // gives a text; 0x80030057 for a null name.
  HRESULT GetElemVal(LPCWSTR elemName, CString& out);

 private:
  LogChannel m_log;
  IXMLDOMDocumentPtr m_doc;
};
