// The host SDK's object that a page shown in a browser child talks through:
// it carries the GUID text that names the bus messages the page sends back
// ("chatsdk.open_url." + GUID). The page and the SDK are the host's; this
// stand-in keeps the text.
#pragma once

#include "win/BStr.h"

class CSDKLathe {
 public:
  explicit CSDKLathe(const _bstr_t& guid) : m_guid(guid) {}
  // The GUID text it was made with.
  const _bstr_t& GetGuid() const { return m_guid; }

 private:
  _bstr_t m_guid;
};
