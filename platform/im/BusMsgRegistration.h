// Registration of bus-message handlers for a receiver: its name-to-handler
// table, and the functions that fill the table and subscribe the receiver
// on the core's default bus.
//
// The seam with the library's receiver base: the base implements
// IBusMsgHandlerOwner (giving its IMsgHandler and its table), forwards its
// AddRegisterMessage / RemoveRegisteredMessage / RemoveAllRegisteredMessage
// to the functions here, and answers the bus's OnMsg with
// BusMsgHandlerTable::Dispatch. A handler is stored as one callable taking
// every argument; Dispatch passes only what the entry's type names.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/CoreInterfaces.h"
#include "win/String.h"

// How a handler is called (the arguments it receives).
enum HandlerEntryType {
  HandlerEntry_None = 0,                // handler()
  HandlerEntry_Name = 1,                // handler(name)
  HandlerEntry_NameParam = 2,           // handler(name, parameter)
  HandlerEntry_NameParamExtra = 3,      // handler(name, parameter, extra)
  HandlerEntry_NameParamExtraWord = 4,  // handler(name, parameter, extra, word)
};

// A handler: the message name, the parameter and extra objects and the
// send's word. Arguments the entry's type does not name arrive empty.
using BusMsgHandlerFn = std::function<void(const CComBSTR& name, IUnknown* param, IUnknown* extra, DWORD_PTR word)>;

struct BusMsgHandlerEntry {
  CString name;
  int type = -1;  // a HandlerEntryType; -1 in an empty entry
  BusMsgHandlerFn handler;
};

// The table of one receiver, guarded by its own lock. Handlers are called
// outside the lock, so a handler may register or remove messages.
class BusMsgHandlerTable {
 public:
  BusMsgHandlerTable() = default;
  BusMsgHandlerTable(const BusMsgHandlerTable&) = delete;
  BusMsgHandlerTable& operator=(const BusMsgHandlerTable&) = delete;

  // Adds or replaces the entry of `entry.name`; returns true when the name
  // was new.
  bool Set(BusMsgHandlerEntry entry);
  // Removes one entry; false when there was none.
  bool Erase(const CString& name);
  // Removes every entry and returns their names.
  std::vector<CString> EraseAll();
  // A copy of the entry of `name` (exact, case-sensitive); false when none.
  bool Lookup(const CString& name, BusMsgHandlerEntry& out) const;
  // The receiver's OnMsg: looks `lookupName` up, then calls the entry (with
  // its own references to the objects) after the lock is released. A name
  // without an entry, a type outside 0..4 or an empty handler does nothing.
  // Exceptions from the handler are swallowed. Always S_OK.
  HRESULT Dispatch(BSTR lookupName, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word);

 private:
  mutable std::mutex lock_;
  std::map<std::wstring, BusMsgHandlerEntry> entries_;
};

// What the registration functions need of a receiver.
class IBusMsgHandlerOwner {
 public:
  // The receiver the bus delivers to (no reference is added).
  virtual IMsgHandler* GetBusReceiver() = 0;
  // The receiver's handler table.
  virtual BusMsgHandlerTable& GetHandlerTable() = 0;

 protected:
  virtual ~IBusMsgHandlerOwner() = default;
};

// Adds `name` to the owner's table and subscribes the owner on the core's
// default bus. E_POINTER for a null owner or an empty core; E_INVALIDARG
// for an empty name or handler or a type outside 0..4; the bus's error when
// it refuses (the table is then as it was). `flag` is accepted and not used.
HRESULT AddRegisterMessage(IBusMsgHandlerOwner* owner, const CString& name, BusMsgHandlerFn handler,
                           HandlerEntryType type, BOOL flag);
// Removes the entry of `name` and its subscription; S_FALSE when there was
// none. E_POINTER for a null owner.
HRESULT RemoveRegisteredMessage(IBusMsgHandlerOwner* owner, const CString& name);
// Removes every entry and subscription of the owner (also when no core runs
// any more: the table is emptied all the same). E_POINTER for a null owner.
HRESULT RemoveAllRegisteredMessage(IBusMsgHandlerOwner* owner);
