// The capture in an install folder without its engine: the start fails and
// closes the capture, and a later capture loads the engine once it is there.
// A binary of its own, in a folder of its own, so the install folder can
// lack the module.
#include <filesystem>

#include "chattools/ChatToolsTestSupport.h"
#include "chattools/ScreenCaptureComponent.h"
#include "win/Screen.h"

namespace {

using namespace chattest;
namespace fs = std::filesystem;

class CaptureWithoutEngineTest : public ChatToolsTest {};

TEST_F(CaptureWithoutEngineTest, MissingEngineClosesTheCaptureAndTheNextOneLoadsIt) {
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path installed = exeDir / "Scribla.so";
  const fs::path built = exeDir.parent_path() / "Scribla.so";
  ASSERT_TRUE(fs::exists(built));
  fs::remove(installed);
  qz::win::SetMonitors({qz::win::Monitor{RECT{0, 0, 640, 480}, RECT{0, 0, 0, 0}, true}});
  CComPtr<BusListener> bus = BusListener::Make({CScreenCaptureComponent::kBeginMsg});

  CComPtr<IUIComponent> first = Make(L"QzUI.ScreenCapture", nullptr);
  ASSERT_TRUE(first);
  HWND hwnd = first->GetHWND();
  auto* capture = dynamic_cast<CScreenCaptureComponent*>(CUIComponent::FromInterface(first));
  ASSERT_TRUE(capture);
  EXPECT_EQ(nullptr, capture->EngineWindow());
  qz::win::PumpMessages();
  EXPECT_FALSE(IsWindow(hwnd)) << "closed by its posted WM_CLOSE";
  EXPECT_TRUE(bus->heard.empty()) << "nothing on the bus";

  fs::copy_file(built, installed, fs::copy_options::overwrite_existing);
  CComPtr<IUIComponent> second = Make(L"QzUI.ScreenCapture", nullptr);
  ASSERT_TRUE(second);
  auto* retried = dynamic_cast<CScreenCaptureComponent*>(CUIComponent::FromInterface(second));
  ASSERT_TRUE(retried);
  EXPECT_TRUE(retried->EngineWindow());
  EXPECT_EQ(1u, bus->heard.size());
  second->DestroyComponent();
  fs::remove(installed);
}

}  // namespace
