// The records the host keeps in its history rows' bags and gets back on
// the bus when the user presses a button on a row: their bag layout (one
// child of the root per key), readers, writers and the send step.
#pragma once

#include "core/CoreInterfaces.h"
#include "frame/StringRecords.h"
#include "ui/XParam.h"

// A history leaf: str1 "msg", str2 "uid", str3 "dispName", str4 "portrait".
struct HisContactInfo : FourStringRecord {};

// A date-range group: the message prefix and three numbers the host gave.
struct HisDateGroupInfo {
  CString msg;
  LONGLONG type = 0;
  LONGLONG startTime = 0;
  LONGLONG stopTime = 0;
};

// A special entry: str1 "msg", str2 "type" (text), str3 "name", str4
// "msgType".
struct HisSpecialInfo : FourStringRecord {};

// Read the record from the row's bag: a missing key keeps the field as it
// was. 0x80004003 for a null bag; a failed root lookup is returned. Never
// throw.
HRESULT ReadHisContactInfo(IXParam* bag, HisContactInfo* record);
HRESULT ReadHisDateGroupInfo(IXParam* bag, HisDateGroupInfo* record);
HRESULT ReadHisSpecialInfo(IXParam* bag, HisSpecialInfo* record);

// A new bag (one reference in *out) holding the record's four keys, every
// one written (empty texts too). Never throw.
HRESULT WriteHisContactInfo(IXParam** out, const HisContactInfo& record);
HRESULT WriteHisDateGroupInfo(IXParam** out, const HisDateGroupInfo& record);
HRESULT WriteHisSpecialInfo(IXParam** out, const HisSpecialInfo& record);

// Sends the record as a new bag named `name` on `bus`. Throws _com_error:
// E_POINTER for a null bus, else the failure of the writer or the send.
void SendHisRecord(IMsgBus* bus, BSTR name, const HisContactInfo& record, IUnknown* extra = nullptr);
void SendHisRecord(IMsgBus* bus, BSTR name, const HisDateGroupInfo& record, IUnknown* extra = nullptr);
void SendHisRecord(IMsgBus* bus, BSTR name, const HisSpecialInfo& record, IUnknown* extra = nullptr);

// The bus name of a press: the record's "msg" followed by "lbtndown" or
// "rbtndown".
CString HisMessageName(const CString& msg, bool left);
