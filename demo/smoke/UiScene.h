// The framework scene of the smoke program.
#pragma once

#include <string>

// Builds a component window that draws images, strings and shapes through
// the drawing library, and writes it to `folder`/ui_scene.png. Returns 0 on
// success.
int RunUiScene(const std::string& folder);
