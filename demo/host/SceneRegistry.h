// The demo's scenes: each scene is one function in its own file
// (scenes/<Name>Scene.cpp) that registers itself with a static object:
//
//   static const SceneRegistration s_scene("RichTooltip", "what it shows", &RunRichTooltipScene);
//
// A scene builds its windows through the plug-in the demo loaded and writes
// its pictures with SceneContext::Capture.
#pragma once

#include <string>
#include <vector>

#include "frame/UIPluginInterfaces.h"
#include "win/Module.h"
#include "win/User.h"

namespace qz::host {
class StandInHost;
}

// What a scene is given: the loaded plug-in and the output folder.
class SceneContext {
 public:
  SceneContext(HMODULE pluginModule, IUIPlugin* plugin, IUIFactory* factory, std::string outDir)
      : m_module(pluginModule), m_plugin(plugin), m_factory(factory), m_outDir(std::move(outDir)) {}

  // The plug-in module (for its other exports, through GetProcAddress).
  HMODULE PluginModule() const { return m_module; }
  IUIPlugin* Plugin() const { return m_plugin; }
  IUIFactory* Factory() const { return m_factory; }
  const std::string& OutDir() const { return m_outDir; }

  // Delivers what is pending, then writes a picture of `hwnd` as `fileName`
  // in the output folder and prints its path.
  HRESULT Capture(HWND hwnd, const std::string& fileName);
  // The pictures written so far.
  const std::vector<std::string>& Written() const { return m_written; }

  // The stand-in host the demo runs (its contact model answers the rows'
  // questions); null when none was given.
  qz::host::StandInHost* Host() const { return m_host; }
  void SetHost(qz::host::StandInHost* host) { m_host = host; }

 private:
  HMODULE m_module;
  IUIPlugin* m_plugin;
  IUIFactory* m_factory;
  std::string m_outDir;
  std::vector<std::string> m_written;
  qz::host::StandInHost* m_host = nullptr;
};

// A scene's body: S_OK when every picture was written.
using SceneFunction = HRESULT (*)(SceneContext& context);

struct Scene {
  std::string name;
  std::string description;
  SceneFunction run;
};

// Adds a scene to the demo (at load time, from its file's static object).
class SceneRegistration {
 public:
  SceneRegistration(const char* name, const char* description, SceneFunction run);
};

// Every registered scene, sorted by name.
std::vector<Scene> RegisteredScenes();
