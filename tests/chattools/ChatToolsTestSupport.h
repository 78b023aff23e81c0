// Support for the chat tool tests: the stand-in host with the built theme,
// the library's classes offered to the framework by name, components made
// from bags, and a bus listener that reads each message's fields while it
// is delivered.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "core/WeakRef.h"
#include "frame/ComponentRegistry.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "host/StandInHost.h"
#include "platform/ui/UITestSupport.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "win/Capture.h"
#include "win/Clock.h"
#include "win/Pump.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace chattest {

using uitest::Bag;

// One bus message as a listener saw it.
struct Heard {
  std::wstring name;
  LONG color = -1;    // "m_color", -1 when missing
  LONG thick = -1;    // "m_nThick", -1 when missing
  IUnknown* sender = nullptr;  // "m_sender" (no reference; compare only)
  IXParamPtr bag;     // the parameter, held
};

class BusListener : public Nu::CWeakRefMsgHandler<> {
 public:
  // Listens to `names` on the default bus.
  static CComPtr<BusListener> Make(std::initializer_list<LPCWSTR> names) {
    CComPtr<BusListener> l(new BusListener);
    CComPtr<ICore> core;
    GetDiDivo(&core);
    if (core) core->GetMsgBus(&l->bus_);
    for (LPCWSTR n : names)
      if (l->bus_) l->bus_->Subscribe(CComBSTR(n), l);
    return l;
  }
  HRESULT OnMsg(BSTR, BSTR msgName, IUnknown* param, IUnknown*, DWORD_PTR) override {
    Heard h;
    h.name.assign(msgName, SysStringLen(msgName));
    h.bag = QueryXParamPtr(param);
    if (h.bag) {
      XParamNodePtr root;
      h.bag->GetRoot(&root);
      ReadNamedLong(root, {L"m_color", &h.color});
      ReadNamedLong(root, {L"m_nThick", &h.thick});
      CComPtr<IUnknown> sender;
      if (h.bag->GetInterface(L"m_sender", &sender) == S_OK) h.sender = sender;
    }
    if (onMsg) onMsg(h);
    heard.push_back(h);
    return S_OK;
  }

  std::vector<Heard> heard;
  std::function<void(const Heard&)> onMsg;

 private:
  BusListener() = default;
  CComPtr<IMsgBus> bus_;
};

class ChatToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qz::win::testing::Reset();
    qz::clock::SetManual(true);
    qz::host::StandInHostOptions options;
    options.themeFolder = qz::Utf8ToWide(QZ_BINARY_DIR "/theme");
    ConfigureHost(options);
    host_ = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(host_->Status(), S_OK);
    qz::ui::SetThemeRoot(options.themeFolder.c_str());
    factory_ = qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      CRuntimeUIComponent* record = GetRuntimeComponentMap()->Find(name);
      return record ? record->CreateInstance() : nullptr;
    });
  }
  void TearDown() override {
    for (auto& c : made_)
      if (c) c->DestroyComponent();
    made_.clear();
    qz::win::PumpMessages();
    qz::ui::RemoveComponentFactory(factory_);
    qz::ui::SetThemeRoot(nullptr);
    host_.reset();
    qz::win::testing::Reset();
    qz::clock::SetManual(false);
  }
  virtual void ConfigureHost(qz::host::StandInHostOptions& options) { (void)options; }

  // A component of `className` created from `bag`; destroyed at the end.
  CComPtr<IUIComponent> Make(LPCWSTR className, IXParam* bag) {
    CComPtr<IUIComponent> c;
    EXPECT_EQ(CUIHelper::CreateComponent(className, bag, nullptr, &c), S_OK) << qz::WideToUtf8(className);
    if (c) made_.push_back(c);
    return c;
  }
  // Keeps `c` to be destroyed at the end.
  void Keep(IUIComponent* c) { made_.push_back(CComPtr<IUIComponent>(c)); }

  static void SetSetting(LPCWSTR key, int value) {
    ISettingsPtr s = GetSettingsObject();
    ASSERT_TRUE(s);
    s->SetInt(_bstr_t(key), value);
  }
  static bool GetSetting(LPCWSTR key, int* value) {
    ISettingsPtr s = GetSettingsObject();
    return s && s->GetInt(_bstr_t(key), value) == S_OK;
  }

  std::unique_ptr<qz::host::StandInHost> host_;
  int factory_ = 0;
  std::vector<CComPtr<IUIComponent>> made_;
};

// The screen point at client (x, y) of `hwnd`.
inline POINT ScreenAt(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// Straight 0xAARRGGBB of pixel (x, y) of a cairo image surface.
inline uint32_t SurfacePixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

// Pixel (x, y) of a window's picture (painted now).
inline uint32_t WindowPixel(HWND hwnd, int x, int y) {
  UpdateWindow(hwnd);
  cairo_surface_t* shot = qz::win::CaptureWindowImage(hwnd);
  if (!shot) return 0;
  const uint32_t px = SurfacePixel(shot, x, y);
  cairo_surface_destroy(shot);
  return px;
}

}  // namespace chattest
