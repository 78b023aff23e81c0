// A popup built from a skin file: label, text, image, check box and two
// image buttons of the theme, with an anchored button row, pictured after
// it is shown and resized once.
#include "SkinScene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ui/ThemePath.h"
#include "ui/UICallHelper.h"
#include "ui/UIEventBase.h"
#include "win/Capture.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

// A raw string, so the quotes and the backslashes in the image paths need no escaping. The root ID
// has to match the one RunSkinScene passes to CStaticEvent. At the design width of 300 the Cancel
// button ends at 226 + 60 = 286, 14 short of the right edge.
const char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Skin>
  <Component Class="Panel" ID="ID_SMOKE_POPUP" Left="60" Top="60" Width="300" Height="170"
             Style="WS_POPUP|WS_CLIPCHILDREN" BackgroundColor="#F4F6FA">
    <Component Class="Image" ID="ID_PORTRAIT" Left="14" Top="14" Width="40" Height="40" Image="portrait\contact_2.png"/>
    <Component Class="TextLabel" ID="ID_TITLE" Left="66" Top="14" Width="220" Height="20" Text="Send a file"
               FontSize="14" FontStyle="1" TextColor="#1F3A60" Anchor="Left|Right" Transparent="true"/>
    <Component Class="StaticText" ID="ID_TIP" Left="66" Top="36" Width="220" Height="36"
               Text="report.pdf (2.4 MB) to Alice" TextColor="#505050" Anchor="Left|Right" Transparent="true"/>
    <Component Class="CheckBox" ID="ID_REMEMBER" Left="14" Top="84" Width="200" Height="18"
               Text="Do not ask again" CheckBoxImage="common\checkbox.png" Check="1" Transparent="true"/>
    <Component Class="Panel" ID="ID_BUTTONS" Left="0" Top="126" Width="300" Height="44"
               BackgroundColor="#E6EAF2" Anchor="Left|Right|Bottom">
      <Component Class="Button" ID="IDOK" Left="154" Top="10" Width="60" Height="24" Image="common\button.png"
                 Text="Send" Anchor="Right"/>
      <Component Class="Button" ID="IDCANCEL" Left="226" Top="10" Width="60" Height="24" Image="common\button.png"
                 Text="Cancel" Anchor="Right"/>
    </Component>
  </Component>
</Skin>
)";

// The build's theme folder: beside the program's folder.
std::string ThemeFolder() {
  // The link leads to the running program, so /build/bin/smoke gives /build/theme whatever the
  // current folder is. If it cannot be read, the relative "theme" is used.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "theme";
  return (exe.parent_path().parent_path() / "theme").string();
}

}  // namespace

int RunSkinScene(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder + "/inputs", ec);
  const std::string skin = folder + "/inputs/skin_scene.xml";
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the popup loads it.
  std::ofstream(skin, std::ios::binary) << kSkin;
  // Set before loading, because the skin names its images relative to the theme folder.
  qz::ui::SetThemeRoot(qz::Utf8ToWide(ThemeFolder()).c_str());

  const std::wstring skinW = qz::Utf8ToWide(std::filesystem::absolute(skin).string());
  CStaticEvent popup(skinW.c_str(), L"ID_SMOKE_POPUP");
  HRESULT hr = popup.LoadUIComponent();
  if (SUCCEEDED(hr)) hr = popup.ShowUIComponent(SW_SHOWNOACTIVATE);
  if (SUCCEEDED(hr)) {
    // Wider, so the anchored row and texts follow.
    CUICallHelper(popup.GetUIComponent()).UISetRect(RECT{60, 60, 400, 240});
    // The new rectangle is 340 by 180, up from 300 by 170. Pending messages are handled here so
    // that the picture shows the popup repainted at that size.
    qz::win::PumpMessages();
    hr = qz::win::CaptureWindowToPng(popup.GetUIComponent()->GetHWND(), folder + "/skin_scene.png");
  }
  std::printf("%s %s/skin_scene.png\n", SUCCEEDED(hr) ? "wrote" : "failed to write", folder.c_str());
  std::fflush(stdout);
  // Runs on success and failure alike, and only after the capture, which needs the popup's window.
  popup.DestroyUIComponent();
  popup.UnloadUIComponent();
  // main returns this value as the exit code of the program.
  return SUCCEEDED(hr) ? 0 : 1;
}
