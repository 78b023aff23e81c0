// A private world for file tests: every special folder and the drives under
// one fresh temporary folder, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "win/PathMap.h"
#include "win/Utf.h"

namespace qztest {

namespace fs = std::filesystem;

class TempRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qzwinXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    qz::paths::SetRootsUnder(root_.string());
  }
  void TearDown() override {
    qz::paths::ResetRoots();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The real path of `relative` under the root.
  fs::path Real(const std::string& relative) const { return root_ / relative; }
  // The same path written the home platform's way: backslashes only.
  std::wstring Win(const std::string& relative) const {
    std::wstring text = qz::Utf8ToWide(Real(relative).string());
    for (wchar_t& c : text)
      if (c == L'/') c = L'\\';
    return text;
  }
  void Write(const std::string& relative, const std::string& content) const {
    fs::create_directories(Real(relative).parent_path());
    std::ofstream(Real(relative), std::ios::binary) << content;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Real(relative), std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path root_;
};

}  // namespace qztest
