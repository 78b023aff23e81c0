// Connects the framework's bus receivers (ui/NuMsgBusReceiver.h, a layer
// below this one) to the core's default message bus: installed when this
// library loads, each receiver is represented on the bus by a small
// handler that the connector keeps and the bus holds weakly.
#include <mutex>
#include <unordered_map>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "core/WeakRef.h"
#include "ui/NuMsgBusReceiver.h"

namespace {

class ReceiverHandler : public Nu::CWeakRefMsgHandler<> {
 public:
  explicit ReceiverHandler(CNuMsgBusReceiver* receiver) : m_receiver(receiver) {}
  HRESULT OnMsg(BSTR, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR) override {
    if (CNuMsgBusReceiver* r = m_receiver)
      r->DeliverBusMessage(std::wstring(msgName ? msgName : L"", msgName ? SysStringLen(msgName) : 0), param, extra);
    return S_OK;
  }
  void Detach() { m_receiver = nullptr; }

 private:
  CNuMsgBusReceiver* m_receiver;  // GUI thread, like the receiver
};

CComPtr<IMsgBus> DefaultBus() {
  CComPtr<ICore> core;
  CComPtr<IMsgBus> bus;
  if (SUCCEEDED(GetDiDivo(&core)) && core) core->GetMsgBus(&bus);
  return bus;
}

class Connector final : public qz::ui::IUIMsgBusConnector {
 public:
  HRESULT Subscribe(const std::wstring& name, CNuMsgBusReceiver* receiver) override {
    if (!receiver || name.empty()) return E_INVALIDARG;
    CComPtr<IMsgBus> bus = DefaultBus();
    if (!bus) return E_FAIL;
    CComPtr<ReceiverHandler> handler;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      CComPtr<ReceiverHandler>& slot = m_handlers[receiver];
      if (!slot) slot = new ReceiverHandler(receiver);
      handler = slot;
    }
    return bus->Subscribe(CComBSTR(name.c_str()), handler);
  }
  HRESULT Unsubscribe(const std::wstring& name, CNuMsgBusReceiver* receiver) override {
    CComPtr<ReceiverHandler> handler;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      auto it = m_handlers.find(receiver);
      if (it == m_handlers.end()) return S_FALSE;
      handler = it->second;
    }
    CComPtr<IMsgBus> bus = DefaultBus();
    return bus ? bus->Unsubscribe(CComBSTR(name.c_str()), handler) : S_FALSE;
  }
  void Forget(CNuMsgBusReceiver* receiver) override {
    CComPtr<ReceiverHandler> handler;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      auto it = m_handlers.find(receiver);
      if (it == m_handlers.end()) return;
      handler = it->second;
      m_handlers.erase(it);
    }
    handler->Detach();
  }

 private:
  std::mutex m_lock;
  std::unordered_map<CNuMsgBusReceiver*, CComPtr<ReceiverHandler>> m_handlers;
};

// Installed for the life of the library.
const bool g_installed = [] {
  static auto* connector = new Connector;
  qz::ui::SetMsgBusConnector(connector);
  return true;
}();

}  // namespace
