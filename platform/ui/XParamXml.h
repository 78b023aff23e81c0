// Filling a parameter bag from XML. The document element becomes the bag's
// root node, each element one node named by its tag, in document order:
// - the element's attributes come first, as children of kind
//   XPARAM_NODE_ATTRIBUTE named by the attribute, holding its value as text;
// - then its child elements, as children of kind XPARAM_NODE_ELEMENT;
// - the element's own text (its text and CDATA children joined, surrounding
//   whitespace dropped) is the node's text; an element without text holds no
//   value.
// So "<config><Item Size="2"><Color>0xFF</Color></Item></config>" gives a
// root "config" with a child "Item" whose children are "Size" (kind 2, "2")
// and "Color" ("0xFF").
//
// On success the bag's root is replaced by the document's tree; on failure
// the bag is left as it was and the HRESULT says why (see xml/XmlFile.h).
#pragma once

#include "ui/XParam.h"

// Reads the XML file at `path` (either separator) into `bag`. E_POINTER for
// a null bag or path.
HRESULT FromXmlFileEx(IXParam* bag, LPCWSTR path);

// Reads XML text (`len` characters, or up to the NUL when -1) into `bag`.
HRESULT FromXmlTextEx(IXParam* bag, LPCWSTR text, int len = -1);
