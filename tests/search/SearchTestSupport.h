// Support for the search and multi-send tests: the stand-in host, a host
// panel whose window records the WM_COMMAND and WM_NOTIFY it receives, and
// popups made by class name through the plug-in's factory under it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "core/WeakRef.h"
#include "draw/DrawLog.h"
#include "frame/CoreAccess.h"
#include "frame/StandardUIPlugin.h"
#include "frame/PluginExports.h"
#include "host/StandInHost.h"
#include "platform/ui/UITestSupport.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "win/Clock.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace searchtest {

// What the panel's window received, in order.
struct Message {
  UINT msg;      // WM_COMMAND or WM_NOTIFY
  WORD id;       // control id
  WORD code;     // WM_COMMAND: the high word; WM_NOTIFY: the header's code
  LPARAM lParam;
};

class HostPanelRecorder {
 public:
  std::vector<Message> messages;
  // Called during the send, while lParam is valid.
  std::function<void(const Message&)> onMessage;
  std::vector<WORD> Codes(UINT msg = WM_COMMAND) const {
    std::vector<WORD> out;
    for (const Message& m : messages)
      if (m.msg == msg) out.push_back(m.code);
    return out;
  }
  static HostPanelRecorder*& Current() {
    static HostPanelRecorder* current = nullptr;
    return current;
  }
  static inline WNDPROC previous = nullptr;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HostPanelRecorder* self = Current();
    if (self && (msg == WM_COMMAND || msg == WM_NOTIFY)) {
      Message m{msg, LOWORD(wParam), HIWORD(wParam), lParam};
      if (msg == WM_NOTIFY && lParam) m.code = static_cast<WORD>(reinterpret_cast<const NMHDR*>(lParam)->code);
      self->messages.push_back(m);
      if (self->onMessage) self->onMessage(m);
      return 0;
    }
    return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
  }
};

// Records the bus messages of the given names with the bag's text and long
// values read while they are delivered.
class BusListener : public Nu::CComWeakRefObjectRootEx<>, public Nu::ISupportWeakRefImplBase<IMsgHandler> {
 public:
  struct Heard {
    std::wstring name;
    IXParamPtr bag;
    std::wstring Text(LPCWSTR key) const {
      _variant_t v;
      if (!bag || FAILED(bag->GetValue(key, &v)) || v.vt != VT_BSTR) return L"";
      return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
    }
    bool Has(LPCWSTR key) const {
      _variant_t v;
      return bag && SUCCEEDED(bag->GetValue(key, &v)) && v.vt != VT_EMPTY;
    }
    LONG Long(LPCWSTR key) const {
      _variant_t v;
      if (!bag || FAILED(bag->GetValue(key, &v))) return -1;
      _variant_t l;
      return SUCCEEDED(VariantChangeType(&l, &v, 0, VT_I4)) ? l.lVal : -1;
    }
  };
  static CComPtr<BusListener> Make(std::initializer_list<LPCWSTR> names) {
    CComPtr<BusListener> l(new BusListener);
    CComPtr<ICore> core;
    GetDiDivo(&core);
    if (core) core->GetMsgBus(&l->bus_);
    for (LPCWSTR n : names)
      if (l->bus_) l->bus_->Subscribe(CComBSTR(n), l);
    return l;
  }
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(IMsgHandler) && riid != __uuidof(ISupportWeakRef))
      return E_NOINTERFACE;
    if (AddRef() == 0) return E_NOINTERFACE;
    *out = static_cast<IMsgHandler*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override {
    const ULONG left = InternalRelease();
    if (left == 0) delete this;
    return left;
  }
  HRESULT OnMsg(BSTR, BSTR msgName, IUnknown* param, IUnknown*, DWORD_PTR) override {
    Heard h;
    h.name.assign(msgName, SysStringLen(msgName));
    h.bag = QueryXParamPtr(param);
    heard.push_back(h);
    return S_OK;
  }
  std::vector<Heard> heard;

 private:
  BusListener() { m_pCount = InitWeakRef(static_cast<IMsgHandler*>(this)); }
  CComPtr<IMsgBus> bus_;
};

class SearchTest : public uitest::UITest {
 protected:
  void SetUp() override {
    uitest::UITest::SetUp();
    qz::clock::SetManual(true);
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    qz::host::StandInHostOptions options;
    options.themeFolder = QZ_BINARY_DIR L"/theme";
    host_ = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(S_OK, host_->Status());
    IUIPlugin* plugin = GetOlvUIPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_EQ(S_OK, plugin->GetFactory(&factory_));
    uitest::Bag bag;
    bag.Rect(0, 0, 600, 700).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    ASSERT_EQ(S_OK, CUIHelper::CreateComponent(L"Panel", bag, nullptr, &panel_));
    HostPanelRecorder::Current() = &recorder_;
    HostPanelRecorder::previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(panel_->GetHWND(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostPanelRecorder::Proc)));
  }
  void TearDown() override {
    for (IUIComponent* c : owned_) {
      c->DestroyComponent();
      c->Release();
    }
    owned_.clear();
    if (panel_) {
      panel_->DestroyComponent();
      panel_->Release();
      panel_ = nullptr;
    }
    HostPanelRecorder::Current() = nullptr;
    host_.reset();
    qz::ui::SetThemeRoot(nullptr);
    uitest::UITest::TearDown();
  }
  // A component of `className` made by the plug-in's factory and created
  // under the panel at (x, y, w, h) with the extra bag values.
  template <class T>
  T* Make(LPCWSTR className, LONG x, LONG y, LONG w, LONG h, LONG style = WS_CHILD | WS_VISIBLE | WS_VSCROLL,
          const std::function<void(uitest::Bag&)>& extra = nullptr) {
    IUIComponent* c = nullptr;
    EXPECT_EQ(S_OK, factory_->CreateComponent(className, &c));
    if (!c) return nullptr;
    owned_.push_back(c);
    uitest::Bag bag;
    bag.Rect(x, y, w, h).Set(L"Style", _variant_t(style)).Parent(panel_);
    if (extra) extra(bag);
    EXPECT_EQ(S_OK, c->CreateComponent(bag));
    return dynamic_cast<T*>(c);
  }
  static HRESULT Run(IUIComponent* c, LONG command, const void* param) {
    HRESULT hr = E_UNEXPECTED;
    auto* layout = dynamic_cast<IUIComponentLayout*>(c);
    if (!layout) return E_NOINTERFACE;
    layout->ProcessExecuteCommand(command, reinterpret_cast<IXParam*>(const_cast<void*>(param)), &hr);
    return hr;
  }
  // Paints everything pending and returns the draw log of one paint of `c`.
  static std::vector<qz::draw::DrawLogEntry> PaintLog(IUIComponent* c) {
    qz::win::PumpMessages();
    qz::draw::DrawLog::Start();
    ::InvalidateRect(c->GetHWND(), nullptr, FALSE);
    ::UpdateWindow(c->GetHWND());
    qz::draw::DrawLog::Stop();
    return qz::draw::DrawLog::Entries();
  }
  static std::vector<std::wstring> Texts(const std::vector<qz::draw::DrawLogEntry>& log) {
    std::vector<std::wstring> out;
    for (const auto& e : log)
      if (e.op == qz::draw::DrawOp::String) out.push_back(e.text);
    return out;
  }
  static void Send(IUIComponent* c, UINT msg, WPARAM w, LONG x, LONG y) {
    ::SendMessageW(c->GetHWND(), msg, w, MAKELPARAM(x, y));
  }

  std::unique_ptr<qz::host::StandInHost> host_;
  IUIFactory* factory_ = nullptr;
  IUIComponent* panel_ = nullptr;
  HostPanelRecorder recorder_;
  std::vector<IUIComponent*> owned_;
};

}  // namespace searchtest
