// The skin scene of the smoke program.
#pragma once

#include <string>

// Loads a popup with a few built-in controls from a skin file (written to
// `folder`, with the build's theme for its images), shows it and writes it
// to `folder`/skin_scene.png. Returns 0 on success.
int RunSkinScene(const std::string& folder);
