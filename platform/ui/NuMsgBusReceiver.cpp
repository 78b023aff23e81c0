#include "ui/NuMsgBusReceiver.h"

#include <algorithm>
#include <atomic>

namespace qz::ui {

namespace {
std::atomic<IUIMsgBusConnector*>& Connector() {
  static std::atomic<IUIMsgBusConnector*> connector{nullptr};
  return connector;
}
}  // namespace

void SetMsgBusConnector(IUIMsgBusConnector* connector) { Connector().store(connector); }
IUIMsgBusConnector* GetMsgBusConnector() { return Connector().load(); }

}  // namespace qz::ui

CNuMsgBusReceiver::~CNuMsgBusReceiver() {
  UnRegisterAll();
  if (auto* c = qz::ui::GetMsgBusConnector()) c->Forget(this);
}

HRESULT CNuMsgBusReceiver::Register(LPCWSTR name, BOOL flag) {
  if (!name || !*name) return E_QZ_INVALIDARG;
  if (IsRegistered(name)) return S_FALSE;
  m_names.push_back(Name{name, flag});
  if (m_hwnd && IsWindow(m_hwnd)) {
    if (auto* c = qz::ui::GetMsgBusConnector()) return c->Subscribe(name, this);
  }
  return S_OK;
}

HRESULT CNuMsgBusReceiver::UnRegister(LPCWSTR name) {
  if (!name) return E_QZ_INVALIDARG;
  auto it = std::find_if(m_names.begin(), m_names.end(), [name](const Name& n) { return n.name == name; });
  if (it == m_names.end()) return S_FALSE;
  std::wstring gone = std::move(it->name);
  m_names.erase(it);
  if (m_hwnd)
    if (auto* c = qz::ui::GetMsgBusConnector()) c->Unsubscribe(gone, this);
  return S_OK;
}

void CNuMsgBusReceiver::UnRegisterAll() {
  std::vector<Name> names;
  names.swap(m_names);
  if (!m_hwnd) return;
  if (auto* c = qz::ui::GetMsgBusConnector())
    for (const Name& n : names) c->Unsubscribe(n.name, this);
}

bool CNuMsgBusReceiver::IsRegistered(LPCWSTR name) const {
  if (!name) return false;
  return std::any_of(m_names.begin(), m_names.end(), [name](const Name& n) { return n.name == name; });
}

HRESULT CNuMsgBusReceiver::OnMsg(BSTR name, IUnknown* param, IUnknown* extra) {
  BOOL handled = FALSE;
  return ProcessBusMsgMap(qz::ui::BUSMSG_DISPATCH, name, param, extra, &handled);
}

HRESULT CNuMsgBusReceiver::ProcessBusMsgMap(int, BSTR, IUnknown*, IUnknown*, BOOL* handled) {
  if (handled) *handled = FALSE;
  return S_OK;
}

void CNuMsgBusReceiver::OnBusWindowCreated(HWND hwnd) {
  if (m_hwnd) return;
  m_hwnd = hwnd;
  BOOL handled = FALSE;
  try {
    ProcessBusMsgMap(qz::ui::BUSMSG_REGISTER, nullptr, nullptr, nullptr, &handled);
  } catch (...) {
    // A map that throws registers what it reached.
  }
  if (auto* c = qz::ui::GetMsgBusConnector())
    for (const Name& n : m_names) c->Subscribe(n.name, this);
}

void CNuMsgBusReceiver::OnBusWindowDestroyed(HWND hwnd) {
  if (!m_hwnd || hwnd != m_hwnd) return;
  BOOL handled = FALSE;
  try {
    ProcessBusMsgMap(qz::ui::BUSMSG_UNREGISTER, nullptr, nullptr, nullptr, &handled);
  } catch (...) {
  }
  UnRegisterAll();  // what the map left goes with the window as well
  m_hwnd = nullptr;
}

void CNuMsgBusReceiver::DeliverBusMessage(const std::wstring& name, IUnknown* param, IUnknown* extra) {
  if (!m_hwnd || !IsWindow(m_hwnd) || !IsRegistered(name.c_str())) return;
  BSTR b = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
  try {
    OnMsg(b, param, extra);
  } catch (...) {
    // Bus handlers never let an exception reach the sender.
  }
  SysFreeString(b);
}
