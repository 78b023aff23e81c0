/*
 * Checks how Windows-style wide paths turn into real UTF-8 paths, against a temporary tree in
 * which every shell folder and drive has its own root. Most tests create a few files, send a
 * spelling through MapPath and compare the result with the path the fixture gives for the same
 * file. The mapper depends on process-wide state, namely the configured roots, the current folder
 * and the last error, so the tests set that state just before the call that reads it. The later
 * tests cover the overload that also reports stat facts, and the translation of errno values into
 * Windows error codes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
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
  // A refused path is recorded as a non-fatal failure together with the last error, and the string
  // is returned anyway, so the caller's comparison still runs and shows what came out.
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

// The fixture places the documents root at "documents" in its tree, so a path built from RootW and
// one built by Win must both end at the same file there.
TEST_F(PathMapTest, RealAndHomeStyleSpellingsOfOneFileAgree) {
  Write("documents/OlvLathe/DataConfig.ini", "x");
  const std::string expected = Real("documents/OlvLathe/DataConfig.ini").string();
  EXPECT_EQ(Map(qz::paths::RootW(Folder::Documents) + L"\\OlvLathe\\DataConfig.ini"), expected);
  EXPECT_EQ(Map(Win("documents/OlvLathe/DataConfig.ini")), expected);
}

TEST_F(PathMapTest, RelativePathsStartAtTheCurrentFolder) {
  fs::create_directories(Real("work/sub"));
  // The current folder belongs to the whole process, so it is remembered here and put back at the
  // end; otherwise later tests would resolve relative names from this tree.
  const fs::path before = fs::current_path();
  fs::current_path(Real("work/sub"));
  // Neither a nor b exists. The names are still joined to the current folder, and ..\x climbs one
  // level from work/sub to work/x.
  EXPECT_EQ(Map(L"a\\b"), Real("work/sub/a/b").string());
  EXPECT_EQ(Map(L"..\\x"), Real("work/x").string());
  fs::current_path(before);
}

TEST_F(PathMapTest, LetterCaseIsResolvedComponentByComponent) {
  Write("theme/ContactList/Images/new_Selected.png", "png");
  Write("theme/contactlist/other.png", "png");  // a second folder differing only in case
  // CONTACTLIST matches neither folder exactly and folds to both; the expected choice is
  // ContactList, the one that sorts first by bytes. The spelling contactlist matches exactly and
  // so reaches the second folder. These cases need a file system that keeps both names apart.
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
  // MAX_PATH is 260 and counts the terminator, so 3 characters of drive plus 256 letters make 259,
  // the longest path accepted. One more letter is refused.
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
    // Clearing the last error and refilling the output before each call ties both checks to this
    // call: the code must have been set by it, and the string must have been left alone on
    // failure.
    SetLastError(0);
    real = "untouched";
    EXPECT_FALSE(MapPath(c.path, real));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(real, "untouched");
  }
}

TEST_F(PathMapTest, RootsAreConfigurableAndResettable) {
  // The trailing slash given here is not kept in the stored root, and changing Temp leaves the
  // fixture's Desktop root in place.
  qz::paths::SetRoot(Folder::Temp, Real("elsewhere/").string());
  EXPECT_EQ(qz::paths::Root(Folder::Temp), Real("elsewhere").string());
  EXPECT_EQ(qz::paths::Root(Folder::Desktop), Real("desktop").string());
  qz::paths::ResetRoots();
  // "/Desktop" has 8 characters, so finding it at size minus 8 means the default root ends with
  // it.
  EXPECT_EQ(qz::paths::Root(Folder::Desktop).rfind("/Desktop"), qz::paths::Root(Folder::Desktop).size() - 8);
  EXPECT_NE(qz::paths::Root(Folder::Desktop).find(getenv("HOME") ? getenv("HOME") : "/"), std::string::npos);
}

// The overload that hands back its stat: the same mapping as the plain one,
// and what stat(2) says of the mapped file, for every way a name resolves.
TEST_F(PathMapTest, TheLookThatMapsAlsoTellsWhatIsThere) {
  // The contents are chosen for their lengths: face.png and the lower-case both.png hold 5 bytes,
  // BOTH.png holds 6. The reported size therefore helps to tell which of the two case variants was
  // looked at.
  Write("theme/Portrait/face.png", "12345");
  Write("theme/Portrait/both.png", "lower");
  Write("theme/Portrait/BOTH.png", "upper!");
  Write("theme/Portrait/dangling.png", "x");
  fs::create_symlink(Real("theme/Portrait/face.png"), Real("theme/Portrait/link.png"));
  // The target is never created, so this link dangles. It sits beside a regular file whose name
  // differs only in case, which lets the table check that a dangling link is not passed over in
  // favour of that file.
  fs::create_symlink(Real("theme/nowhere.png"), Real("theme/Portrait/Dangling.png"));
  struct Case {
    std::wstring given;  // under the root's "theme"
    std::string real;    // under the root
    bool found;
    off_t size;          // when found
  };
  const Case cases[] = {
      {L"\\Portrait\\face.png", "theme/Portrait/face.png", true, 5},
      {L"\\PORTRAIT\\Face.PNG", "theme/Portrait/face.png", true, 5},  // folded
      {L"\\Portrait\\both.png", "theme/Portrait/both.png", true, 5},  // the exact spelling wins
      {L"\\Portrait\\BOTH.png", "theme/Portrait/BOTH.png", true, 6},
      {L"\\Portrait\\Both.png", "theme/Portrait/BOTH.png", true, 6},  // byte-wise smallest fold
      {L"\\Portrait\\link.png", "theme/Portrait/link.png", true, 5},  // a link is followed
      {L"\\Portrait\\.\\x\\..\\face.png", "theme/Portrait/face.png", true, 5},
      // A dangling link spelled exactly is kept, though a file folds to it.
      {L"\\Portrait\\Dangling.png", "theme/Portrait/Dangling.png", false, 0},
      {L"\\Portrait\\DANGLING.png", "theme/Portrait/Dangling.png", false, 0},
      {L"\\Portrait\\missing.png", "theme/Portrait/missing.png", false, 0},
      {L"\\portrait\\Missing\\x.png", "theme/Portrait/Missing/x.png", false, 0},
  };
  // Both.png folds to BOTH.png and both.png; 'O' sorts before 'o' by bytes, so BOTH.png and its 6
  // bytes are expected. DANGLING.png likewise picks Dangling.png, because 'D' sorts before 'd',
  // and the result is reported as not found since the link leads nowhere.
  for (const Case& c : cases) {
    const std::wstring given = Win("theme") + c.given;
    SCOPED_TRACE(qz::WideToUtf8(given));
    std::string real;
    struct stat facts{};
    // Starting from the opposite of the expected answer makes the check fail if the call succeeds
    // without writing the flag.
    bool found = !c.found;
    // A missing file still counts as a successful mapping; its absence is told through the flag,
    // not through the return value.
    ASSERT_TRUE(MapPath(given.c_str(), real, facts, found));
    EXPECT_EQ(real, Real(c.real).string());
    EXPECT_EQ(real, Map(given)) << "as the plain mapping";
    EXPECT_EQ(found, c.found);
    if (found && c.found) {
      EXPECT_EQ(facts.st_size, c.size);
    }
  }
  std::string real;
  struct stat facts{};
  bool found = false;
  ASSERT_TRUE(MapPath(Win("theme/portrait").c_str(), real, facts, found));
  EXPECT_TRUE(found && S_ISDIR(facts.st_mode)) << "a folder is there too";

  // Nothing of a mapping outlives what it was made from: the drives' root
  // and the current folder are read on every call.
  Write("one/c/pic.png", "1");
  Write("two/c/pic.png", "22");
  // The first root comes round again at the end, so a result remembered from either earlier pass
  // would show up as the wrong path.
  for (const char* drives : {"one", "two", "one"}) {
    qz::paths::SetRoot(Folder::Drives, Real(drives).string());
    ASSERT_TRUE(MapPath(L"C:\\pic.png", real, facts, found));
    EXPECT_EQ(real, Real(std::string(drives) + "/c/pic.png").string());
    EXPECT_TRUE(found);
  }
  const fs::path before = fs::current_path();
  for (const char* folder : {"one/c", "two/c"}) {
    fs::current_path(Real(folder));
    ASSERT_TRUE(MapPath(L"pic.png", real, facts, found));
    EXPECT_EQ(real, Real(std::string(folder) + "/pic.png").string());
  }
  fs::current_path(before);

  // Refused paths are refused alike and leave `real` alone.
  for (const wchar_t* refused : {static_cast<const wchar_t*>(nullptr), L"", L"\\\\server\\share"}) {
    // Both overloads get the same refused path from a cleared last error; the plain one's code is
    // saved before the second call can overwrite it.
    SetLastError(0);
    real = "untouched";
    EXPECT_FALSE(MapPath(refused, real));
    const DWORD plain = GetLastError();
    SetLastError(0);
    EXPECT_FALSE(MapPath(refused, real, facts, found));
    EXPECT_EQ(GetLastError(), plain);
    EXPECT_EQ(real, "untouched");
  }
}

// ENOENT alone does not say what is missing, so the answer depends on the parent folder: /tmp
// exists, which leaves the file as the missing part, while /surely/missing/dir does not. EACCES
// translates without that distinction.
TEST(PathErrors, MissingFileAndMissingFolderAreTold) {
  EXPECT_EQ(qz::paths::ErrorFromErrno(ENOENT, "/tmp/surely-missing-file"), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(qz::paths::ErrorFromErrno(ENOENT, "/surely/missing/dir/file"), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(qz::paths::ErrorFromErrno(EACCES, "/x"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
