// The DOM document reader the library uses for plain XML files: load a file,
// find elements by tag name, read their names, texts and attributes. Read
// only; a document is safe to use from several threads (it locks itself).
//
// Created by class id (CLSID_DOMFreeThreadedDocument, registered by the core
// services with CreateDOMDocumentInstance) or directly with
// CreateDOMDocument.
#pragma once

#include "win/BStr.h"
#include "win/ComPtr.h"
#include "win/Unknown.h"
#include "win/Variant.h"

struct IXMLDOMNodeList;

// An element of a loaded document (or the document itself).
struct IXMLDOMNode : IUnknown {
  // The tag name ("#document" for the document).
  virtual HRESULT get_nodeName(BSTR* name) = 0;
  // All text below the node, in document order, joined, with surrounding
  // whitespace dropped.
  virtual HRESULT get_text(BSTR* text) = 0;
};
QZ_DECLARE_IID(IXMLDOMNode, "{7BBCC989-5CFF-4EE7-9501-8B29E9A1C0FD}");

// An element: a node with attributes.
struct IXMLDOMElement : IXMLDOMNode {
  // The attribute `name` as VT_BSTR; S_FALSE and VT_NULL when the element
  // has no such attribute.
  virtual HRESULT getAttribute(LPCWSTR name, VARIANT* value) = 0;
};
QZ_DECLARE_IID(IXMLDOMElement, "{6C53DEF6-0FFA-4767-B130-C54A3AB1C5A9}");

// A fixed list of elements with a cursor for nextNode.
struct IXMLDOMNodeList : IUnknown {
  // The element at `index` (0-based); S_FALSE and null outside the list.
  virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
  // How many elements the list holds.
  virtual HRESULT get_length(LONG* length) = 0;
  // The element at the cursor, then moves it on; S_FALSE and null at the end.
  virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
  // Moves the cursor back to the first element.
  virtual HRESULT reset() = 0;
};
QZ_DECLARE_IID(IXMLDOMNodeList, "{D553AB46-F980-4F7A-B6B4-34C6A991D7E8}");

struct IXMLDOMDocument : IXMLDOMNode {
  // Loads the file named by `source` (VT_BSTR, either separator), replacing
  // the document. *ok is VARIANT_TRUE on success; a missing or malformed
  // file gives S_FALSE and VARIANT_FALSE and an empty document. A source
  // that is not text gives E_INVALIDARG.
  virtual HRESULT load(const VARIANT& source, VARIANT_BOOL* ok) = 0;
  // Every element named `tagName` ("*" for all), in document order. An empty
  // document gives an empty list.
  virtual HRESULT getElementsByTagName(LPCWSTR tagName, IXMLDOMNodeList** list) = 0;
};
QZ_DECLARE_IID(IXMLDOMDocument, "{731D0ECC-993D-4C55-B031-32CF80D4A78C}");

_COM_SMARTPTR_TYPEDEF(IXMLDOMNode, __uuidof(IXMLDOMNode));
_COM_SMARTPTR_TYPEDEF(IXMLDOMElement, __uuidof(IXMLDOMElement));
_COM_SMARTPTR_TYPEDEF(IXMLDOMNodeList, __uuidof(IXMLDOMNodeList));
_COM_SMARTPTR_TYPEDEF(IXMLDOMDocument, __uuidof(IXMLDOMDocument));

inline constexpr CLSID CLSID_DOMFreeThreadedDocument = qz::MakeGuid("{2933BF91-7B36-11D2-B20E-00C04F983E60}");

// A new empty document with one reference.
HRESULT CreateDOMDocument(IXMLDOMDocument** out);

// The class's creation entry: an outer object gives CLASS_E_NOAGGREGATION,
// an interface the document does not have E_NOINTERFACE.
HRESULT CreateDOMDocumentInstance(IUnknown* outer, REFIID riid, void** out);
