// Support for the skin tests: a fixture with a private theme folder, the
// loader's log lines captured, and small component classes registered by
// name that count their live instances.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "ui/SkinManager.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "win/Dialogs.h"
#include "win/Utf.h"

namespace skintest {

namespace fs = std::filesystem;

inline int g_live = 0;  // instances of the test classes alive

// A windowed component that records its events; a click (button up)
// reports a command to its parent, as a button does.
class Box : public uitest::RecordingComponent {
 public:
  Box() { ++g_live; }
  ~Box() override { --g_live; }
  std::vector<std::wstring> childrenAtCreated;  // child ids present when 2026 arrived

  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    if (id == UI_EVENT_COMPONENT_CREATED)
      for (IUIComponent* c : Children()) childrenAtCreated.push_back(c->UIGetID());
    if (id == WM_LBUTTONUP) NotifyCommand(0);
    return RecordingComponent::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

// A windowless component.
class Spot : public uitest::FillWindowless {
 public:
  Spot() { ++g_live; }
  ~Spot() override { --g_live; }
};

// A component whose creation always fails.
class Broken : public CWindowComponentBase {
 public:
  Broken() { ++g_live; }
  ~Broken() override { --g_live; }
  HRESULT InternalCreate(IXParam*) override { return E_ACCESSDENIED; }
  HRESULT InternalCreate(IBinUIResource*) override { return E_ACCESSDENIED; }
};

template <typename T>
IUIComponent* Make(LPCWSTR name) {
  auto* c = new T;
  c->InternalSetClass(name);
  c->InternalAddRef();
  return c;
}

inline int CountWindows() {
  int n = 0;
  EnumWindows([](HWND, LPARAM p) -> BOOL {
    ++*reinterpret_cast<int*>(p);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&n));
  return n;
}

class SkinTest : public uitest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "qzskinXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    qz::ui::SetThemeRoot(qz::Utf8ToWide(m_root.string()).c_str());
    qz::ui::SetSkinLogSink([this](const std::string& line) { log.push_back(line); });
    qz::win::dialogs::SetLogSink([this](const std::string& line) { dialogLog.push_back(line); });
    m_factory = qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      std::wstring_view n(name);
      if (n == L"TestBox") return Make<Box>(name);
      if (n == L"TestSpot") return Make<Spot>(name);
      if (n == L"TestBroken") return Make<Broken>(name);
      return nullptr;
    });
    g_live = 0;
  }
  void TearDown() override {
    qz::win::dialogs::SetResponder(nullptr);
    qz::win::dialogs::SetLogSink(nullptr);
    qz::win::dialogs::ClearJournal();
    qz::ui::RemoveComponentFactory(m_factory);
    qz::ui::SetSkinLogSink(nullptr);
    qz::ui::SetThemeRoot(nullptr);
    UITest::TearDown();
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  // Writes a skin file under the theme folder ("a/b.xml").
  void WriteSkin(const std::string& relative, const std::string& xml) {
    fs::path p = m_root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << xml;
  }

  std::vector<std::string> log;
  std::vector<std::string> dialogLog;
  fs::path m_root;

 private:
  int m_factory = 0;
};

// Holds one reference for the scope.
struct Held {
  IUIComponent* c = nullptr;
  Held() = default;
  Held(Held&& o) noexcept : c(o.c) { o.c = nullptr; }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (c) {
      c->DestroyComponent();
      c->Release();
    }
  }
  IUIComponent** operator&() { return &c; }
  IUIComponent* operator->() const { return c; }
  operator IUIComponent*() const { return c; }
};

inline std::wstring Prop(IUIComponent* c, LPCWSTR name) {
  _variant_t v;
  if (!c || FAILED(c->UIProperty()->GetProperty(name, &v))) return L"<none>";
  _variant_t t;
  if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR))) return L"<?>";
  return t.bstrVal ? t.bstrVal : L"";
}

inline RECT RectOf(IUIComponent* c) {
  RECT r{};
  c->UIGetRect(&r);
  return r;
}

}  // namespace skintest
