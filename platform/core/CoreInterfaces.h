// The interfaces of the host core and of the services it hands out: the
// core object itself, named instances, the message bus and its receivers,
// weak references, settings and localized string tables. Operations keep
// the order the library relies on; the slot numbers (counting IUnknown's
// three as 0-2) are given where callers name them.
#pragma once

#include "win/BStr.h"
#include "win/ComPtr.h"
#include "win/Unknown.h"
#include "win/WinTypes.h"

struct IXParam;

namespace qz::core {
// A key that a string table has no text for (the home platform's
// "element not found" as an HRESULT).
inline constexpr HRESULT E_KEY_NOT_FOUND = static_cast<HRESULT>(0x80070490u);
// A string table without a language file ("file not found").
inline constexpr HRESULT E_TABLE_NOT_FOUND = static_cast<HRESULT>(0x80070002u);
}  // namespace qz::core

// A weak reference to an object: it holds the object's strong count (so the
// object's AddRef/Release work on it) and can hand out a strong reference
// while the object is alive. The weak reference itself is counted by its
// own AddRef/Release and may outlive the object.
struct IWeakRef : IUnknown {
  // 3. Names the object this reference stands for (no reference is taken).
  //    E_UNEXPECTED when an owner is already attached; E_POINTER for null.
  virtual HRESULT AttachOwner(IUnknown* owner) = 0;
  // 4. The object's strong count, which its InternalAddRef and
  //    InternalRelease change (interlocked).
  virtual LONG* GetStrongCount() = 0;
  // 5. A strong reference to the object's interface `riid` while it lives:
  //    S_OK; E_FAIL (and null) once the strong count has reached zero or no
  //    owner was attached. Safe from any thread.
  virtual HRESULT Resolve(REFIID riid, void** out) = 0;
};
QZ_DECLARE_IID(IWeakRef, "{491DD767-1A55-4CED-B782-27B3AF9BCA6E}");

// An object that hands out weak references to itself.
struct ISupportWeakRef : IUnknown {
  // 3. The object's weak reference with one reference taken; E_POINTER for
  //    a null out pointer.
  virtual HRESULT GetWeakRef(IWeakRef** out) = 0;
};
QZ_DECLARE_IID(ISupportWeakRef, "{501325FF-9E5A-47F7-BC97-AB78F8E75E4D}");

// A receiver of bus messages.
struct IMsgHandler : ISupportWeakRef {
  // 4. Delivers one message. `lookupName` is the name the receiver
  //    subscribed with, `msgName` the name sent (the same text for exact
  //    subscriptions); `param` and `extra` are the sender's objects (either
  //    may be null or of any kind); `word` is the send's flag (0 for a plain
  //    send). The result is not looked at.
  virtual HRESULT OnMsg(BSTR lookupName, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word) = 0;
};
QZ_DECLARE_IID(IMsgHandler, "{E09EE811-9BA1-4B2F-8B68-BA776961461B}");

// A message bus: receivers subscribe by exact, case-sensitive message name.
// A send on the GUI thread delivers synchronously, inside the call, to every
// receiver of that name; a send from another thread is posted to the GUI
// thread and delivered there. Slots 5 and 6 are not used here.
struct IMsgBus : IUnknown {
  // 3. Subscribes `handler` to `name` (kept as a weak reference, so the bus
  //    never keeps a receiver alive). Subscribing twice is one subscription.
  //    E_POINTER for null handler; E_INVALIDARG for an empty name.
  virtual HRESULT Subscribe(BSTR name, IMsgHandler* handler) = 0;
  // 4. Ends one subscription; S_FALSE when there was none.
  virtual HRESULT Unsubscribe(BSTR name, IMsgHandler* handler) = 0;
  // 7. Sends `name` with its parameter and extra object.
  virtual HRESULT SendMsg(BSTR name, IUnknown* param, IUnknown* extra) = 0;
  // 8. The same with a one-byte flag (passed to receivers as OnMsg's word).
  virtual HRESULT SendMsgEx(BSTR name, IUnknown* param, IUnknown* extra, BYTE flag) = 0;
};
QZ_DECLARE_IID(IMsgBus, "{AD977E50-7269-4CE0-BA69-54E1E397E038}");

// What named instances are asked for: the object hands out the object it
// stands for (the settings are reached through two of these in a row).
struct INamedInstance : IUnknown {
  // 3. The object behind this one, for interface `riid`, with one reference.
  virtual HRESULT HandOut(REFIID riid, void** out) = 0;
};
QZ_DECLARE_IID(INamedInstance, "{ABF6EB79-C824-4624-9722-9D1E3F5A8060}");

// The user's settings.
struct ISettings : IUnknown {
  // 10. Writes the store to its file; every caller passes "*" (all keys).
  //     S_OK; S_FALSE for a store without a file; the file error otherwise.
  virtual HRESULT Commit(BSTR which) = 0;
  // 11. Reads an integer: S_OK and *value; E_FAIL (0x80004005) with *value
  //     left unwritten when the key has none (or holds a string).
  virtual HRESULT GetInt(BSTR key, int* value) = 0;
  // 12. Writes an integer (in memory until Commit).
  virtual HRESULT SetInt(BSTR key, int value) = 0;
  // 13. Reads a string: S_OK and a new BSTR; E_FAIL with *value untouched
  //     when the key has none (or holds an integer).
  virtual HRESULT GetString(BSTR key, BSTR* value) = 0;
  // 14. Writes a string (null is ""), in memory until Commit.
  virtual HRESULT SetString(BSTR key, BSTR value) = 0;
};
QZ_DECLARE_IID(ISettings, "{9D3A8191-3B0F-45D3-8F02-B9DFDCAA91B3}");

// One localized string table.
struct IStringTable : IUnknown {
  // 3. The text of a dotted key as a new BSTR. A missing key gives
  //    qz::core::E_KEY_NOT_FOUND with *text null, or, when the
  //    service is set to give empty text, S_FALSE with an empty BSTR.
  virtual HRESULT GetString(BSTR key, BSTR* text) = 0;
};
QZ_DECLARE_IID(IStringTable, "{60117E2C-9F64-4A11-87AA-18E7E74EC23E}");

// The localized-string service.
struct IStringService : IUnknown {
  // 3. The table of that name ("" or null is the default table), loaded on
  //    first use. E_INVALIDARG for a name that is not a plain file name;
  //    qz::core::E_TABLE_NOT_FOUND when the table has no file.
  virtual HRESULT GetStringTable(BSTR name, IStringTable** table) = 0;
};
QZ_DECLARE_IID(IStringService, "{F17B6688-DC06-4C1F-AF39-339333CFEA73}");

// The host core object.
struct ICore : IUnknown {
  // 3. A new object of a class for one interface, from the factory the host
  //    registered. REGDB_E_CLASSNOTREG for an unknown class; the factory's
  //    result otherwise (S_FALSE with an object passes through).
  virtual HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** out) = 0;
  // 4. The named instance of a class ("" or null is the shared one), made by
  //    the class's factory on first use and kept until the core stops.
  virtual HRESULT CreateNamedInstance(REFCLSID clsid, BSTR name, REFIID riid, void** out) = 0;
  // 5. The default message bus.
  virtual HRESULT GetMsgBus(IMsgBus** out) = 0;
  // 6. A new weak-reference object with no owner yet.
  virtual HRESULT CreateWeakRef(IWeakRef** out) = 0;
  // 7. A new empty parameter bag.
  virtual HRESULT CreateXParam(IXParam** out) = 0;
  // 8. The localized-string service.
  virtual HRESULT GetStringService(IStringService** out) = 0;
  // 12. Whether the named instance exists: S_OK when it does, S_FALSE when
  //     not. Never creates one.
  virtual HRESULT NamedInstanceExists(REFCLSID clsid, BSTR name) = 0;
};
QZ_DECLARE_IID(ICore, "{A4048838-1145-4B36-9CAE-9F070F2B73D1}");

// The class of named message buses (an instance per bus name).
inline constexpr CLSID CLSID_NamedMsgBus = ::qz::MakeGuid("{790C2DCA-7C2F-4054-9888-48A18BEDB017}");
// The host's settings class, reached as named instance "" for INamedInstance.
inline constexpr CLSID CLSID_Settings = ::qz::MakeGuid("{4370C452-94EC-4E59-BF1C-11905C0C0689}");

_COM_SMARTPTR_TYPEDEF(ICore, __uuidof(ICore));
_COM_SMARTPTR_TYPEDEF(IMsgBus, __uuidof(IMsgBus));
_COM_SMARTPTR_TYPEDEF(IMsgHandler, __uuidof(IMsgHandler));
_COM_SMARTPTR_TYPEDEF(IWeakRef, __uuidof(IWeakRef));
_COM_SMARTPTR_TYPEDEF(INamedInstance, __uuidof(INamedInstance));
_COM_SMARTPTR_TYPEDEF(ISettings, __uuidof(ISettings));
_COM_SMARTPTR_TYPEDEF(IStringTable, __uuidof(IStringTable));
_COM_SMARTPTR_TYPEDEF(IStringService, __uuidof(IStringService));
