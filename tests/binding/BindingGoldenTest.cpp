/*
 * Builds the demo contact list for four group build modes and four view names, and compares a text
 * dump of rows and records with one stored file per pairing. The fixture text is loaded once. Each
 * round then ends the previous view and builds a new one, with mode and node type set in the
 * callback handed to Build. The dump is taken after that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "binding/BindingTestSupport.h"
#include "frame/CoreServices.h"

namespace {

using bindingtest::BindingTest;
using bindingtest::TestGroupType;

// The dump of the demo's contact list for each build mode and view, against
// tests/binding/golden/ (QZ_UPDATE_GOLDEN=1 rewrites the files).
class BindingGolden : public BindingTest {};

// A file that cannot be opened gives an empty string, not an error. The caller catches that for
// the fixture with its emptiness check, and a missing golden file shows up as a mismatch.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(BindingGolden, ModesByViews) {
  const std::string fixture = ReadFile(QZ_SOURCE_DIR "/demo/fixtures/contacts.txt");
  ASSERT_FALSE(fixture.empty());
  // The customer-service order needs the unknown group's name from the
  // built theme; without it every such group compares equal.
  CString unknown;
  try {
    unknown = GetLocalizedString(GetStringTable(L""), L"EService_List_MyGroup_UnknownGroupName");
  } catch (const _com_error& e) {
    FAIL() << "the built theme has no EService_List_MyGroup_UnknownGroupName (0x" << std::hex << e.Error()
           << "): build the qz_theme target";
  }
  ASSERT_EQ(CString(L"未分组"), unknown);
  Load(fixture);
  struct Mode {
    int mode;
    std::vector<__int64> ids;
  } modes[] = {{0, {}}, {1, {9}}, {2, {-1, 5, 7, -2, 1, 11}}, {3, {1}}};
  const wchar_t* views[] = {L"CommonContactListView", L"EServiceMyGroupListView", L"EServiceHotContactListView",
                            L"FriendPickerListView"};
  const bool update = std::getenv("QZ_UPDATE_GOLDEN") != nullptr;
  for (const Mode& m : modes) {
    for (const wchar_t* viewName : views) {
      EndView();
      Build(viewName, [&](CCMLVDataBinding& b) {
        auto mode = static_cast<CCMLVDataBinding::GroupBuildMode>(m.mode);
        std::vector<__int64> ids = m.ids;
        b.SetGroupsBuildMode(mode, ids);
        b.SetNodeType(CMLNT_User, TestGroupType());
      });
      const std::string dump = Tree() + Records();
      const std::string path = std::string(QZ_SOURCE_DIR "/tests/binding/golden/") + qz::WideToUtf8(viewName) +
                               "_mode" + std::to_string(m.mode) + ".txt";
      // The stream is a temporary, so it is flushed and closed when this statement ends and the
      // read below sees the whole new text. Even when updating, the comparison thus proves that
      // the write reached the disk.
      if (update) std::ofstream(path) << dump;
      EXPECT_EQ(ReadFile(path), dump) << path;
    }
  }
}

}  // namespace
