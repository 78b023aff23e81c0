// The demo host: starts the stand-in host, loads the plug-in module by name
// from its own folder, lists the classes the plug-in registered, and runs
// the scenes, each writing pictures of components to the output folder.
//
//   qz_demo [--out DIR] [--theme DIR] [--scene NAME] [--list]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "win/Module.h"
#include "win/Utf.h"

namespace {

struct Options {
  std::string out = "demo-out";
  std::string theme;  // empty: the build's theme folder
  std::string scene;  // empty: every scene
  bool list = false;
};

void Usage(FILE* to) {
  std::fprintf(to,
               "usage: qz_demo [--out DIR] [--theme DIR] [--scene NAME] [--list]\n"
               "  --out DIR     where the pictures go (default demo-out/)\n"
               "  --theme DIR   the theme folder (default: the build's theme folder)\n"
               "  --scene NAME  run only this scene\n"
               "  --list        list the scenes and stop\n");
}

// 0 when parsed, else the exit code.
int Parse(int argc, char** argv, Options& o) {
  // Starts past the program name. A repeated flag overwrites the earlier value, so --scene A
  // --scene B runs B alone.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the flag's value and moves i onto it so that the loop doesn't
    // parse it as a flag. With --out pics --list, i goes from 1 to 2 and the loop resumes at 3. A
    // missing or empty value returns false and leaves both i and the default alone.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--out") {
      if (!value(o.out)) return 2;
    } else if (arg == "--theme") {
      if (!value(o.theme)) return 2;
    } else if (arg == "--scene") {
      if (!value(o.scene)) return 2;
    } else if (arg == "--list") {
      o.list = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      // Negative means stop without an error: main turns it into exit code 0 and prints no second
      // usage text.
      return -1;
    } else {
      std::fprintf(stderr, "qz_demo: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  return 0;
}

void ListScenes(const std::vector<Scene>& scenes) {
  for (const Scene& s : scenes) std::printf("%-20s %s\n", s.name.c_str(), s.description.c_str());
}

// Loads a module by name from the program's folder.
HMODULE Load(LPCWSTR name) {
  // The handle is never freed, so code and objects from the module stay valid until the process
  // ends.
  HMODULE module = LoadLibraryW(name);
  if (!module) std::fprintf(stderr, "qz_demo: cannot load %s\n", qz::WideToUtf8(name).c_str());
  return module;
}

void ListClasses(IUIPlugin* plugin, IUIFactory* factory) {
  // Both start null so that the fallback to an empty string and the SysFreeString calls, which
  // ignore null, work whatever GetInfo fills in.
  BSTR name = nullptr, description = nullptr;
  if (SUCCEEDED(plugin->GetInfo(&name, &description)))
    std::printf("plug-in %s: %s\n", qz::WideToUtf8(name ? name : L"").c_str(),
                qz::WideToUtf8(description ? description : L"").c_str());
  SysFreeString(name);
  SysFreeString(description);
  LONG count = 0;
  factory->GetCount(&count);
  std::printf("registered classes: %ld\n", static_cast<long>(count));
  for (LONG i = 0; i < count; ++i) {
    BSTR cls = nullptr;
    if (SUCCEEDED(factory->GetClassName(i, &cls))) {
      // The result of GetPropertyMap isn't tested; the pointer decides, and a class whose map
      // stays null is listed by name alone.
      const CUIComponentPropertyMap2* map = nullptr;
      factory->GetPropertyMap(cls, &map);
      if (map) {
        std::printf("  %-28s properties %ld..%ld\n", qz::WideToUtf8(cls).c_str(),
                    static_cast<long>(map->GetLowerBound()), static_cast<long>(map->GetUpperBound()));
      } else {
        std::printf("  %s\n", qz::WideToUtf8(cls).c_str());
      }
    }
    SysFreeString(cls);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (int rc = Parse(argc, argv, options)) {
    if (rc > 0) Usage(stderr);
    return rc > 0 ? rc : 0;
  }
  std::vector<Scene> scenes = RegisteredScenes();
  if (options.list) {
    ListScenes(scenes);
    return 0;
  }
  // The match is exact and case-sensitive. An unknown name prints the valid ones and exits with 2,
  // as a bad argument does.
  if (!options.scene.empty()) {
    std::vector<Scene> chosen;
    for (const Scene& s : scenes)
      if (s.name == options.scene) chosen.push_back(s);
    if (chosen.empty()) {
      std::fprintf(stderr, "qz_demo: no scene named %s; the scenes are:\n", options.scene.c_str());
      ListScenes(scenes);
      return 2;
    }
    scenes = chosen;
  }

  std::error_code ec;
  // Its return value is no test, since it is false for a folder that already exists; is_directory
  // below settles it.
  std::filesystem::create_directories(options.out, ec);
  if (!std::filesystem::is_directory(options.out, ec)) {
    std::fprintf(stderr, "qz_demo: cannot make the output folder %s\n", options.out.c_str());
    return 1;
  }
  // Scenes run file dialogs, which move the current directory as at home:
  // a relative output folder would then point elsewhere.
  options.out = std::filesystem::absolute(options.out, ec).lexically_normal().string();
  // Normalising keeps a trailing slash, so pics/ would give a double one when
  // SceneContext::Capture appends "/" and the file name. For the root folder the string becomes
  // empty, and the joined path still starts with one slash.
  if (!options.out.empty() && options.out.back() == '/') options.out.pop_back();

  qz::host::StandInHostOptions hostOptions;
  if (!options.theme.empty()) {
    if (!std::filesystem::is_directory(options.theme, ec)) {
      std::fprintf(stderr, "qz_demo: no theme folder %s\n", options.theme.c_str());
      return 1;
    }
    hostOptions.themeFolder = qz::Utf8ToWide(std::filesystem::absolute(options.theme, ec).string());
  }
  // Declared before the context, which keeps a bare pointer to it, so it outlives every scene.
  qz::host::StandInHost host(hostOptions);
  if (FAILED(host.Status())) {
    std::fprintf(stderr, "qz_demo: the stand-in host did not start (0x%08X)\n",
                 static_cast<unsigned>(host.Status()));
    return 1;
  }
  qz::ui::SetThemeRoot(host.ThemeFolder().c_str());
  {
    // The sample emoticons the emoticon scenes show.
    std::wstring emotionError;
    host.Emotions().Load(qz::WideToUtf8(host.ThemeFolder()) + "/samples/emotions/emotions.xml", emotionError);
    // The sample shortcuts, copied to the host's folder where their grey
    // copies go.
    const std::filesystem::path shortcuts = std::filesystem::path(host.Root()) / "shortcuts";
    std::filesystem::create_directories(shortcuts, ec);
    const std::filesystem::path samples =
        std::filesystem::path(qz::WideToUtf8(host.ThemeFolder())) / "samples" / "shortcuts";
    // With ec given, a samples folder that can't be opened yields an empty range instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(samples, ec))
      std::filesystem::copy_file(e.path(), shortcuts / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    host.Shortcuts().Load((shortcuts / "shortcuts.xml").string(), emotionError);
  }
  std::printf("theme %s\n", qz::WideToUtf8(host.ThemeFolder()).c_str());

  HMODULE module = Load(L"QzUIUnits.dll");
  if (!module) return 1;
  auto getPlugin = reinterpret_cast<GetOlvUIPluginProc>(GetProcAddress(module, "GetOlvUIPlugin"));
  IUIPlugin* plugin = getPlugin ? getPlugin() : nullptr;
  IUIFactory* factory = nullptr;
  // The tests run in this order because a missing export leaves getPlugin and then plugin null,
  // and GetFactory may be called only on a real plugin.
  if (!plugin || FAILED(plugin->GetFactory(&factory)) || !factory) {
    std::fprintf(stderr, "qz_demo: the plug-in gave no factory\n");
    return 1;
  }
  // The demo's own sample components, registered in the plug-in's map.
  if (!Load(L"QzDemoParts.dll")) return 1;
  // Runs after the second module is loaded so that the classes it adds are counted too.
  ListClasses(plugin, factory);

  // Skins and the framework create the plug-in's classes by name too.
  const int factoryId = qz::ui::AddComponentFactory([factory](LPCWSTR name) -> IUIComponent* {
    IUIComponent* component = nullptr;
    return SUCCEEDED(factory->CreateComponent(name, &component)) ? component : nullptr;
  });

  SceneContext context(module, plugin, factory, options.out);
  context.SetHost(&host);
  int failed = 0;
  for (const Scene& scene : scenes) {
    std::printf("scene %s\n", scene.name.c_str());
    // Pushes the scene name out before the scene runs, so a scene that crashes can still be
    // identified in redirected output.
    std::fflush(stdout);
    const HRESULT hr = scene.run(context);
    if (FAILED(hr)) {
      // A failure is counted and the next scene still runs; one or more make the exit code 1.
      ++failed;
      std::printf("  scene %s failed (0x%08X)\n", scene.name.c_str(), static_cast<unsigned>(hr));
    }
  }
  // The registered lambda holds the factory pointer, so it is withdrawn before the plug-in gives
  // up its component map.
  qz::ui::RemoveComponentFactory(factoryId);
  plugin->ReleaseComponentMap();
  std::printf("%zu picture(s) written to %s\n", context.Written().size(), options.out.c_str());
  return failed ? 1 : 0;
}
