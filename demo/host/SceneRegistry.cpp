/*
 * Collects the scenes that register themselves before main, hands them out as a sorted copy, and
 * writes and records the pictures they take.
 */
#include "host/SceneRegistry.h"

#include <algorithm>
#include <cstdio>

#include "win/Capture.h"
#include "win/Pump.h"

namespace {
// A function-local static is built on first use, so a SceneRegistration in another source file can
// add to it whatever order static objects are initialized in.
std::vector<Scene>& Table() {
  static std::vector<Scene> scenes;
  return scenes;
}
}  // namespace

SceneRegistration::SceneRegistration(const char* name, const char* description, SceneFunction run) {
  Table().push_back(Scene{name, description, run});
}

std::vector<Scene> RegisteredScenes() {
  std::vector<Scene> scenes = Table();
  std::sort(scenes.begin(), scenes.end(), [](const Scene& a, const Scene& b) { return a.name < b.name; });
  return scenes;
}

HRESULT SceneContext::Capture(HWND hwnd, const std::string& fileName) {
  qz::win::PumpMessages();
  const std::string path = m_outDir + "/" + fileName;
  const HRESULT hr = qz::win::CaptureWindowToPng(hwnd, path);
  if (SUCCEEDED(hr)) {
    m_written.push_back(path);
    std::printf("  wrote %s\n", path.c_str());
  } else {
    std::printf("  failed to write %s (0x%08X)\n", path.c_str(), static_cast<unsigned>(hr));
  }
  std::fflush(stdout);
  return hr;
}
