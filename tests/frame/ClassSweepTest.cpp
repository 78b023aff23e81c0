// Every class the plug-in's factory lists, taken through one life with the
// least a host gives: created by its name from an empty bag, sized, painted,
// pointed at, clicked and wheeled at its centre, sized to nothing and
// destroyed. Nothing may throw, crash or keep a reference; a class that
// cannot live without more than an empty bag refuses with an error code.
// The list is the factory's, so each class registered later joins the sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/XDC.h"
#include "frame/PluginExports.h"
#include "frame/UIPluginInterfaces.h"
#include "host/StandInHost.h"
#include "platform/ui/UITestSupport.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

constexpr RECT kArea{0, 0, 200, 120};
constexpr int kCentreX = 100, kCentreY = 60;

class ClassSweepTest : public uitest::UITest {
 protected:
  void SetUp() override {
    uitest::UITest::SetUp();
    qz::clock::SetManual(true);
    ASSERT_EQ(S_OK, stand.Status());
    IUIPlugin* plugin = GetOlvUIPlugin();
    ASSERT_NE(nullptr, plugin);
    ASSERT_EQ(S_OK, plugin->GetFactory(&factory));
    ASSERT_NE(nullptr, factory);
  }

  std::vector<std::wstring> ClassNames() {
    LONG count = 0;
    EXPECT_EQ(S_OK, factory->GetCount(&count));
    std::vector<std::wstring> names;
    for (LONG i = 0; i < count; ++i) {
      BSTR name = nullptr;
      EXPECT_EQ(S_OK, factory->GetClassName(i, &name)) << "class " << i;
      if (name) names.emplace_back(name, SysStringLen(name));
      SysFreeString(name);
    }
    return names;
  }

  qz::host::StandInHost stand;
  IUIFactory* factory = nullptr;
};

// A window message as the component gets it: through its own window when it
// has one, else through its event point, as its host window would pass it on.
void Deliver(IUIComponent* component, UINT msg, WPARAM wParam, LPARAM lParam) {
  IWindowComponent* windowed = nullptr;
  HWND own = nullptr;
  if (SUCCEEDED(component->QueryInterface(__uuidof(IWindowComponent), reinterpret_cast<void**>(&windowed))) &&
      windowed) {
    own = windowed->UIGetHWND();
    windowed->Release();
  }
  if (own && IsWindow(own)) {
    SendMessageW(own, msg, wParam, lParam);
  } else if (IUIEventPoint* events = component->UIEventPoint()) {
    LRESULT result = 0;
    BOOL handled = FALSE;
    events->DispatchEvent(component, msg, component->GetHWND(), wParam, lParam, &result, &handled);
  }
}

// One life of a created component; failures name the class.
void Exercise(const std::string& name, IUIComponent* component) {
  SCOPED_TRACE(name);
  RECT area = kArea;
  EXPECT_NO_THROW(component->UISetRect(area, TRUE)) << name << ": sizing threw";
  xDC dc(area.right, area.bottom);
  EXPECT_NO_THROW(component->UIDrawComponent(&dc, nullptr, &area, TRUE)) << name << ": painting threw";

  const LPARAM centre = MAKELPARAM(kCentreX, kCentreY);
  POINT screen{kCentreX, kCentreY};
  if (HWND hwnd = component->GetHWND()) ClientToScreen(hwnd, &screen);
  EXPECT_NO_THROW({
    Deliver(component, WM_MOUSEMOVE, 0, centre);
    Deliver(component, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    Deliver(component, WM_LBUTTONUP, 0, centre);
    Deliver(component, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
    Deliver(component, WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 0));
  }) << name << ": the pointer or WM_SIZE threw";
  // Whatever the clicks started (timers, posted messages) runs now.
  EXPECT_NO_THROW(qz::win::RunFor(1000)) << name << ": work queued by the input threw";
}

TEST_F(ClassSweepTest, EveryRegisteredClassLivesThroughAnEmptyBag) {
  const std::vector<std::wstring> names = ClassNames();
  ASSERT_FALSE(names.empty()) << "the factory lists no class";
  for (const std::wstring& wide : names) {
    const std::string name = qz::WideToUtf8(wide);
    SCOPED_TRACE(name);
    IUIComponent* component = nullptr;
    ASSERT_EQ(S_OK, factory->CreateComponent(wide.c_str(), &component)) << name << ": not created by its name";
    ASSERT_NE(nullptr, component) << name;

    HRESULT created = E_UNEXPECTED;
    {
      uitest::Bag empty;
      EXPECT_NO_THROW(created = component->CreateComponent(empty.get())) << name << ": creation threw";
    }
    if (SUCCEEDED(created)) {
      EXPECT_TRUE(component->IsValidComponent()) << name << ": created from an empty bag but not valid";
      Exercise(name, component);
      EXPECT_NO_THROW(component->DestroyComponent()) << name << ": destruction threw";
      EXPECT_FALSE(component->IsValidComponent()) << name << ": still valid after DestroyComponent";
    } else {
      // A refusal is a failure code and leaves nothing half made.
      EXPECT_FALSE(component->IsValidComponent()) << name << ": refused an empty bag (0x" << std::hex << created
                                                  << ") but says it is valid";
      EXPECT_NO_THROW(component->DestroyComponent()) << name << ": destroying a refused component threw";
    }
    qz::win::RunFor(100);
    EXPECT_EQ(0u, component->Release()) << name << ": still referenced after its destruction";
  }
}

}  // namespace
