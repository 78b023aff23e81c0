// Support for the promotional components' tests: creation by class name
// through the plug-in's factory, a plain parent window that records what
// its children send it, and a windowless parent component standing for it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/PluginExports.h"
#include "frame/UIPluginInterfaces.h"
#include "platform/ui/UITestSupport.h"
#include "ui/NoneWindowComponentBase.h"
#include "win/Clock.h"
#include "win/Pump.h"

namespace promotest {

// One message a RawParent received.
struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// A plain top-level window (not a framework component) recording the
// messages its children send; `hook` may look at each while it is valid.
class RawParent {
 public:
  RawParent(int x, int y, int w, int h) {
    // Each test resets the window layer, classes included.
    WNDCLASSW wc{};
    wc.lpfnWndProc = &RawParent::Proc;
    wc.lpszClassName = L"PromoTestParent";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, L"PromoTestParent", L"", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr, nullptr,
                           this);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RawParent() {
    if (IsWindow(hwnd)) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      DestroyWindow(hwnd);
    }
  }
  RawParent(const RawParent&) = delete;
  RawParent& operator=(const RawParent&) = delete;

  // The received messages numbered `msg`.
  std::vector<Received> Of(UINT msg) const {
    std::vector<Received> out;
    for (const Received& r : received)
      if (r.msg == msg) out.push_back(r);
    return out;
  }

  HWND hwnd = nullptr;
  std::vector<Received> received;
  std::vector<UINT> watched{WM_COMMAND, WM_NOTIFY, WM_CLOSE};
  std::function<LRESULT(UINT, WPARAM, LPARAM)> hook;

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RawParent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
      for (UINT w : self->watched) {
        if (w != msg) continue;
        self->received.push_back({msg, wParam, lParam});
        if (self->hook) return self->hook(msg, wParam, lParam);
        return 0;
      }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
};

// A parent component whose window is a RawParent's: components created
// under it get that window as their parent window.
class HostParent : public CNoneWindowComponentBase {
 public:
  HWND window = nullptr;
  // The framework messages children sent up, and the "lResult" answered.
  std::vector<Received> uiMessages;
  LONGLONG answer = 0;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  HWND GetHWND() override { return window; }
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    _variant_t w, l;
    if (bag) {
      bag->GetValue(L"wParam", &w);
      bag->GetValue(L"lParam", &l);
      bag->SetInt64(L"lResult", answer);
    }
    uiMessages.push_back({msg, static_cast<WPARAM>(w.vt == VT_EMPTY ? 0 : w.llVal),
                          static_cast<LPARAM>(l.vt == VT_EMPTY ? 0 : l.llVal)});
    return 0;
  }
};

// The plug-in's factory.
inline IUIFactory* Factory() {
  IUIFactory* factory = nullptr;
  if (IUIPlugin* plugin = GetOlvUIPlugin()) plugin->GetFactory(&factory);
  return factory;
}

// A new component of the registered class `name`, as T (null when the
// factory does not know it or it is no T).
template <typename T>
T* CreateByName(LPCWSTR name) {
  IUIFactory* factory = Factory();
  if (!factory) return nullptr;
  IUIComponent* component = nullptr;
  if (FAILED(factory->CreateComponent(name, &component)) || !component) return nullptr;
  T* typed = dynamic_cast<T*>(component);
  if (!typed) component->Release();
  return typed;
}

// A fixture on the manual clock with a RawParent and a HostParent; `Make`
// creates a component of class `name` under them at (x, y, w, h).
class PromoTest : public uitest::UITest {
 protected:
  void SetUp() override {
    uitest::UITest::SetUp();
    qz::clock::SetManual(true);
    parent = std::make_unique<RawParent>(0, 0, 800, 600);
    host = uitest::New<HostParent>(L"HostParent");
    host->window = parent->hwnd;
  }
  void TearDown() override {
    for (IUIComponent* c : owned) {
      c->DestroyComponent();
      c->Release();
    }
    owned.clear();
    if (host) {
      host->RemoveAllChildComponent();
      host->Release();
      host = nullptr;
    }
    parent.reset();
    uitest::UITest::TearDown();
  }
  template <typename T>
  T* Make(LPCWSTR name, LONG x, LONG y, LONG w, LONG h, const std::function<void(uitest::Bag&)>& extra = {}) {
    T* c = CreateByName<T>(name);
    EXPECT_NE(nullptr, c) << "no class " << std::string(name, name + wcslen(name)).c_str();
    if (!c) return nullptr;
    owned.push_back(static_cast<IUIComponent*>(c));
    uitest::Bag bag;
    bag.Rect(x, y, w, h).Parent(host);
    if (extra) extra(bag);
    EXPECT_EQ(S_OK, static_cast<IUIComponent*>(c)->CreateComponent(bag.get()));
    return c;
  }
  // Sends a mouse message with client coordinates (x, y) to `hwnd`.
  static LRESULT Mouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0) {
    return SendMessageW(hwnd, msg, keys, MAKELPARAM(x, y));
  }

  std::unique_ptr<RawParent> parent;
  HostParent* host = nullptr;
  std::vector<IUIComponent*> owned;
};

// Runs `command` on `component` with `bag`; the stored result.
inline HRESULT Exec(IUIComponent* component, LONG command, IXParam* bag) {
  HRESULT hr = E_FAIL;
  auto* layout = dynamic_cast<IUIComponentLayout*>(component);
  if (!layout) return E_NOINTERFACE;
  layout->ProcessExecuteCommand(command, bag, &hr);
  return hr;
}

}  // namespace promotest

#include "ui/UIRender.h"
#include "ui/ThemePath.h"

namespace promotest {

// A render component that records what it was asked to draw.
class RecordingRender : public CNoneWindowComponentBase, public IUIRender {
 public:
  struct Call {
    int state;
    RECT rect;
  };
  std::vector<Call> calls;

  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  HRESULT QueryInterface(REFIID riid, void** out) override { return CNoneWindowComponentBase::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override {
    if (iid && out && wcscmp(iid, IID_UIRender) == 0) {
      *out = static_cast<IUIRender*>(this);
      InternalAddRef();
      return S_OK;
    }
    return CNoneWindowComponentBase::InternalQueryInterface(iid, out);
  }
  HRESULT DrawRender(xDC*, int, int, int state, const RECT& rect, LONG) override {
    calls.push_back({state, rect});
    return S_OK;
  }
};

// A system component library handing out one render for a class and name.
class FakeSysLib : public CUIObjectImpl<FakeSysLib>, public ISysComponentLib {
 public:
  std::wstring className;
  std::wstring name;
  RecordingRender* render = nullptr;  // one reference, made on first ask
  std::vector<std::wstring> asked;
  ~FakeSysLib() override {
    if (render) render->Release();
  }
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  HRESULT CreateRenderComponent(LONG, LPCWSTR cls, LPCWSTR n, IUIComponent** out) override {
    *out = nullptr;
    asked.push_back(std::wstring(cls) + L"/" + n);
    if (className != cls || name != n) return E_FAIL;
    if (!render) render = uitest::New<RecordingRender>(L"Render");
    render->AddRef();
    *out = render;
    return S_OK;
  }
};

// Points the theme at the build's generated theme for the test's length.
class ThemeScope {
 public:
  ThemeScope() { qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme"); }
  ~ThemeScope() { qz::ui::SetThemeRoot(L""); }
};

}  // namespace promotest
