#include <gtest/gtest.h>
#include <unistd.h>

#include "TestRoot.h"
#include "win/Kernel.h"
#include "win/PathMap.h"

namespace {

using qz::paths::Folder;
using qz::paths::MapPath;
namespace fs = std::filesystem;

class PathMapTest : public qztest::TempRootTest {
 protected:
  std::string Map(const std::wstring& path) {
    std::string real;
    EXPECT_TRUE(MapPath(path.c_str(), real)) << qz::WideToUtf8(path) << " error " << GetLastError();
    return real;
  }
};

TEST_F(PathMapTest, DrivesAndSeparatorsMapUnderTheDrivesRoot) {
  const std::string drives = Real("drives").string();
  struct Case {
    std::wstring in;
    std::string out;
  };
  const Case cases[] = {
      {L"C:\\Data\\x.txt", drives + "/c/Data/x.txt"},
      {L"c:/Data/x.txt", drives + "/c/Data/x.txt"},
      {L"D:\\a\\\\b//c\\", drives + "/d/a/b/c"},
      {L"C:\\a\\.\\b\\..\\c", drives + "/c/a/c"},
      {L"C:\\..\\..\\escape", drives + "/c/escape"},  // never above the drive's root
      {L"C:", drives + "/c"},
      {L"\\tmp\\x", "/tmp/x"},
      {L"/..", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Map(c.in), c.out) << qz::WideToUtf8(c.in);
}

TEST_F(PathMapTest, RealAndHomeStyleSpellingsOfOneFileAgree) {
  Write("documents/OlvLathe/DataConfig.ini", "x");
  const std::string expected = Real("documents/OlvLathe/DataConfig.ini").string();
  EXPECT_EQ(Map(qz::paths::RootW(Folder::Documents) + L"\\OlvLathe\\DataConfig.ini"), expected);
  EXPECT_EQ(Map(Win("documents/OlvLathe/DataConfig.ini")), expected);
}

TEST_F(PathMapTest, RelativePathsStartAtTheCurrentFolder) {
  fs::create_directories(Real("work/sub"));
  const fs::path before = fs::current_path();
  fs::current_path(Real("work/sub"));
  EXPECT_EQ(Map(L"a\\b"), Real("work/sub/a/b").string());
  EXPECT_EQ(Map(L"..\\x"), Real("work/x").string());
  fs::current_path(before);
}

TEST_F(PathMapTest, LetterCaseIsResolvedComponentByComponent) {
  Write("theme/ContactList/Images/new_Selected.png", "png");
  Write("theme/contactlist/other.png", "png");  // a second folder differing only in case
  const std::wstring base = Win("theme");
  // Each component is matched on its own; the missing tail is kept as written.
  EXPECT_EQ(Map(base + L"\\CONTACTLIST\\images\\NEW_selected.PNG"),
            Real("theme/ContactList/Images/new_Selected.png").string());
  EXPECT_EQ(Map(base + L"\\contactlist\\Other.png"), Real("theme/contactlist/other.png").string());
  EXPECT_EQ(Map(base + L"\\ContactList\\Missing\\File.PNG"), Real("theme/ContactList/Missing/File.PNG").string());
  // Non-ASCII names fold too.
  Write("theme/\xC3\x89t\xC3\xA9.txt", "e");  // "Été.txt"
  EXPECT_EQ(Map(base + L"\\\u00e9T\u00c9.TXT"), Real("theme/\xC3\x89t\xC3\xA9.txt").string());
}

TEST_F(PathMapTest, OverlongNullEmptyAndNetworkPathsAreRefused) {
  std::string real = "untouched";
  const std::wstring fits = L"C:\\" + std::wstring(MAX_PATH - 4, L'a');  // 259 characters
  EXPECT_TRUE(MapPath(fits.c_str(), real));
  const std::wstring over = fits + L"a";  // 260 characters
  struct Case {
    const wchar_t* path;
    DWORD error;
  };
  const Case cases[] = {
      {over.c_str(), ERROR_FILENAME_EXCED_RANGE},
      {nullptr, ERROR_INVALID_PARAMETER},
      {L"", ERROR_PATH_NOT_FOUND},
      {L"\\\\server\\share\\x", ERROR_BAD_NETPATH},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    real = "untouched";
    EXPECT_FALSE(MapPath(c.path, real));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(real, "untouched");
  }
}

TEST_F(PathMapTest, RootsAreConfigurableAndResettable) {
  qz::paths::SetRoot(Folder::Temp, Real("elsewhere/").string());
  EXPECT_EQ(qz::paths::Root(Folder::Temp), Real("elsewhere").string());
  EXPECT_EQ(qz::paths::Root(Folder::Desktop), Real("desktop").string());
  qz::paths::ResetRoots();
  EXPECT_EQ(qz::paths::Root(Folder::Desktop).rfind("/Desktop"), qz::paths::Root(Folder::Desktop).size() - 8);
  EXPECT_NE(qz::paths::Root(Folder::Desktop).find(getenv("HOME") ? getenv("HOME") : "/"), std::string::npos);
}

TEST(PathErrors, MissingFileAndMissingFolderAreTold) {
  EXPECT_EQ(qz::paths::ErrorFromErrno(ENOENT, "/tmp/surely-missing-file"), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(qz::paths::ErrorFromErrno(ENOENT, "/surely/missing/dir/file"), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(qz::paths::ErrorFromErrno(EACCES, "/x"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
