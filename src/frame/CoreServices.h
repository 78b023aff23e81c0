// The core's services as the library uses them: the settings object, the
// localized string tables and the message bus.
#pragma once

#include "core/CoreInterfaces.h"
#include "win/String.h"

// The host's settings object; empty on any failure. Never throws.
ISettingsPtr GetSettingsObject() noexcept;

// The localized string table `name` ("" is the default table); throws on
// failure.
IStringTablePtr GetStringTable(LPCWSTR name);
// The text of a dotted key; throws on failure (also for an empty table).
_bstr_t GetLocalizedBstr(IStringTable* table, LPCWSTR key);
CString GetLocalizedString(IStringTable* table, LPCWSTR key);

// The bus `name`: "" is the core's default bus, any other name that named
// bus instance. Throws when there is none.
IMsgBusPtr GetMsgBus(LPCWSTR name);
// The bus's sends; a failure (also an empty bus) throws.
void SendBusMsg(IMsgBus* bus, LPCWSTR name, IUnknown* param, IUnknown* extra);
void SendBusMsgEx(IMsgBus* bus, LPCWSTR name, IUnknown* param, IUnknown* extra, BYTE flag);
