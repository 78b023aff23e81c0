// The bus receiver mix-in of window components: the message names a
// component receives from the host's message bus, subscribed while its
// window exists. The class's message map (ProcessBusMsgMap) registers its
// names when the window is created (action 0), gets each message (action
// 1) and withdraws its names when the window ends (action 2); names given
// to Register directly live with the window too.
//
// The bus belongs to the core layer, above this one: the core installs a
// connector (IUIMsgBusConnector) when it loads, and without one (no core in
// the process) registrations are kept but nothing arrives.
#pragma once

#include <string>
#include <vector>

#include "win/BStr.h"
#include "win/Unknown.h"
#include "win/User.h"

class CNuMsgBusReceiver;

namespace qz::ui {

// The map's actions.
enum BusMsgMapAction { BUSMSG_REGISTER = 0, BUSMSG_DISPATCH = 1, BUSMSG_UNREGISTER = 2 };

// How receivers reach the bus: subscriptions by exact name on the core's
// default bus, delivered back through CNuMsgBusReceiver::DeliverBusMessage.
class IUIMsgBusConnector {
 public:
  virtual HRESULT Subscribe(const std::wstring& name, CNuMsgBusReceiver* receiver) = 0;
  virtual HRESULT Unsubscribe(const std::wstring& name, CNuMsgBusReceiver* receiver) = 0;
  // The receiver is going: nothing more is delivered to it.
  virtual void Forget(CNuMsgBusReceiver* receiver) = 0;

 protected:
  ~IUIMsgBusConnector() = default;
};

// Installs the connector (null removes it). Names registered meanwhile are
// not moved over: install it before windows are made.
void SetMsgBusConnector(IUIMsgBusConnector* connector);
IUIMsgBusConnector* GetMsgBusConnector();

}  // namespace qz::ui

class CNuMsgBusReceiver {
 public:
  // Receives the message `name` (exact, case-sensitive) while the window
  // exists; registered before the window, it is subscribed when the window
  // is made. `flag` is kept with the name (the callers pass TRUE). S_FALSE
  // for a name already registered; 0x80030057 for an empty name.
  HRESULT Register(LPCWSTR name, BOOL flag);
  // Withdraws one name; S_FALSE when it was not registered.
  HRESULT UnRegister(LPCWSTR name);
  // Withdraws every name.
  void UnRegisterAll();
  // Whether `name` is registered.
  bool IsRegistered(LPCWSTR name) const;

  // A message of a registered name arrived: by default the map's dispatch
  // (action 1). The result is not looked at.
  virtual HRESULT OnMsg(BSTR name, IUnknown* param, IUnknown* extra);
  // The class's message map (see above); `handled` is set by the dispatch.
  // The default registers nothing and handles nothing.
  virtual HRESULT ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra, BOOL* handled);

  // The window's life, told by the window component base.
  void OnBusWindowCreated(HWND hwnd);
  void OnBusWindowDestroyed(HWND hwnd);
  // The connector's delivery: dropped unless the window exists and the
  // name is registered.
  void DeliverBusMessage(const std::wstring& name, IUnknown* param, IUnknown* extra);

 protected:
  CNuMsgBusReceiver() = default;
  // Withdraws every name.
  virtual ~CNuMsgBusReceiver();
  CNuMsgBusReceiver(const CNuMsgBusReceiver&) = delete;
  CNuMsgBusReceiver& operator=(const CNuMsgBusReceiver&) = delete;

 private:
  struct Name {
    std::wstring name;
    BOOL flag;
  };
  std::vector<Name> m_names;
  HWND m_hwnd = nullptr;
};
