/*
 * Loads an XML file into a DOM document and looks up element texts in it. ParseFromFile has to
 * succeed before GetElemVal can return anything, since the document it stores is the only state
 * the two share.
 */
#include "frame/ParseXmlUtil.h"

namespace {
constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80030057);
}

ParseXmlUtil::ParseXmlUtil(LPCWSTR channelName) : m_log(channelName, 1) {}

ParseXmlUtil::ParseXmlUtil(LPCWSTR channelName, LogModule* module) : m_log(channelName, 1, module) {}

HRESULT ParseXmlUtil::ParseFromFile(LPCWSTR path) {
  // The old document goes first, so after a failed load GetElemVal gives E_FAIL rather than values
  // from the previous file.
  m_doc = nullptr;
  IXMLDOMDocumentPtr doc;
  HRESULT hr = doc.CreateInstance(CLSID_DOMFreeThreadedDocument, nullptr, CLSCTX_ALL);
  if (FAILED(hr) || !doc) {
    if (SUCCEEDED(hr)) hr = E_FAIL;
    WriteLog(m_log, LOG_LEVEL_ERROR,
             L"ParseXmlUtil::ParseFromFile m_pDoc.CreateInstance(CLSID_DOMFreeThreadedDocument) failed!hr:%x", hr);
    return hr;
  }
  _variant_t source(path ? path : L"");
  VARIANT_BOOL ok = VARIANT_FALSE;
  hr = doc->load(source, &ok);
  if (FAILED(hr) || ok != VARIANT_TRUE) {
    // A file that is missing or not well formed loads "without success".
    if (SUCCEEDED(hr)) hr = E_FAIL;
    WriteLog(m_log, LOG_LEVEL_ERROR, L"ParseXmlUtil::ParseFromFile m_pDoc->load failed!xmlFile:%s, hr:%x",
             path ? path : L"", hr);
    return hr;
  }
  // Stored only once the load has fully succeeded; a half-loaded document stays local and is
  // released.
  m_doc = doc;
  return S_OK;
}

HRESULT ParseXmlUtil::GetElemVal(LPCWSTR elemName, CString& out) {
  if (!m_doc) return E_FAIL;
  if (elemName == nullptr) return kInvalidArg;
  IXMLDOMNodeListPtr list;
  HRESULT hr = m_doc->getElementsByTagName(elemName, &list);
  if (FAILED(hr) || !list) {
    if (SUCCEEDED(hr)) hr = E_FAIL;
    WriteLog(m_log, LOG_LEVEL_ERROR, L"ParseXmlUtil::GetElemVal getElementsByTagName failed!elemName:%s, hr:%x",
             elemName, hr);
    return hr;
  }
  // Each turn takes the next match. A node whose text cannot be read is logged and passed over;
  // running out of nodes ends the loop with E_FAIL, without a log line and with out unchanged.
  for (;;) {
    IXMLDOMNodePtr node;
    if (list->nextNode(&node) != S_OK || !node) return E_FAIL;
    BSTR text = nullptr;
    hr = node->get_text(&text);
    if (SUCCEEDED(hr)) {
      out = text ? text : L"";
      ::SysFreeString(text);
      return S_OK;
    }
    ::SysFreeString(text);
    WriteLog(m_log, LOG_LEVEL_ERROR, L"ParseXmlUtil::GetElemVal pNode->get_text failed!hr:%x", hr);
  }
}
