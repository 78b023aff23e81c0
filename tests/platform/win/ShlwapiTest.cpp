/*
 * Checks the path helpers that work on text alone, then the few that look at the disk. Most tests
 * run a table of inputs through one function and compare the text left in a MAX_PATH buffer.
 * Several functions edit that buffer in place, so each case copies its input into a fresh or
 * overwritten buffer first. Only the last fixture needs the temporary tree, as the other tests
 * never touch files.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRoot.h"
#include "win/Kernel.h"
#include "win/Shlwapi.h"

namespace {

struct Pair {
  const wchar_t* in;
  const wchar_t* out;
};

// Used for failure messages. Some tables hold null inputs, which must not reach the UTF-8
// conversion, so they print as "(null)".
std::string N(const wchar_t* text) { return text ? qz::WideToUtf8(text) : "(null)"; }

TEST(PathText, Canonicalize) {
  const Pair cases[] = {
      {L"C:\\a\\b\\..\\c", L"C:\\a\\c"},
      {L"C:\\a\\.\\b", L"C:\\a\\b"},
      {L"C:\\..\\a", L"C:\\a"},
      {L"C:\\a\\..", L"C:\\"},
      {L"C:\\a\\", L"C:\\a\\"},
      {L"C:/a//b", L"C:\\a\\b"},
      {L"/tmp/x/../y", L"\\tmp\\y"},
      {L"a\\..\\..\\b", L"..\\b"},
      {L"..\\a\\.", L"..\\a"},
      {L"\\", L"\\"},
  };
  // A .. never climbs above a drive root, so C:\..\a is C:\a, but in a relative path the surplus
  // is kept: a\..\..\b becomes ..\b. Forward slashes turn into backslashes and repeated ones
  // merge.
  for (const Pair& c : cases) {
    WCHAR out[MAX_PATH];
    ASSERT_TRUE(PathCanonicalizeW(out, c.in)) << N(c.in);
    EXPECT_STREQ(out, c.out) << N(c.in);
  }
  WCHAR in[MAX_PATH] = L"C:\\x\\..\\y";
  // Source and destination are the same buffer, so the function has to cope with overwriting its
  // own input.
  ASSERT_TRUE(PathCanonicalizeW(in, in));  // in place
  EXPECT_STREQ(in, L"C:\\y");
}

TEST(PathText, CombineAndAppend) {
  struct Case {
    const wchar_t* dir;
    const wchar_t* file;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"C:\\a", L"b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a\\", L"b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a", L"..\\b", L"C:\\b"},
      {L"C:\\a", L"\\b", L"C:\\b"},  // rooted file keeps only the drive
      {L"C:\\a", L"D:\\b", L"D:\\b"},
      {L"/home/me", L"x/y", L"\\home\\me\\x\\y"},
      {L"C:\\a", nullptr, L"C:\\a"},
      {nullptr, L"b", L"b"},
  };
  // A tail with its own drive replaces the folder entirely, and a null on either side leaves just
  // the other part. The joined path is also canonicalized: C:\a with ..\b gives C:\b.
  for (const Case& c : cases) {
    WCHAR out[MAX_PATH];
    ASSERT_EQ(PathCombineW(out, c.dir, c.file), out) << N(c.dir) << " + " << N(c.file);
    EXPECT_STREQ(out, c.out) << N(c.dir) << " + " << N(c.file);
  }

  WCHAR path[MAX_PATH] = L"C:\\Docs";
  ASSERT_TRUE(PathAppendW(path, L"\\OlvLathe"));  // a leading separator of the tail is skipped
  // The trailing separator of the tail survives the append.
  ASSERT_TRUE(PathAppendW(path, L"System\\"));
  EXPECT_STREQ(path, L"C:\\Docs\\OlvLathe\\System\\");
}

TEST(PathText, ResultsThatDoNotFitAreRefusedNotCut) {
  WCHAR path[MAX_PATH];
  // 3 + 250 characters of folder, a separator and 10 more letters make 264, over the 259 that fit.
  const std::wstring longDir = L"C:\\" + std::wstring(250, L'd');
  wcscpy(path, longDir.c_str());
  EXPECT_FALSE(PathAppendW(path, L"abcdefghij"));
  EXPECT_EQ(path, longDir);  // unchanged
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));

  WCHAR out[MAX_PATH] = L"junk";
  // On overflow the two functions differ: PathAppendW leaves its buffer unchanged, while
  // PathCombineW empties its output.
  EXPECT_EQ(PathCombineW(out, longDir.c_str(), L"abcdefghij"), nullptr);
  EXPECT_STREQ(out, L"");

  const std::wstring almost = L"C:\\" + std::wstring(MAX_PATH - 4, L'x');  // 259 characters
  wcscpy(path, almost.c_str());
  // The buffer is already full, so even one backslash has no room; .png would need four more
  // characters, as the name has no extension to replace.
  EXPECT_EQ(PathAddBackslashW(path), nullptr);
  EXPECT_EQ(path, almost);
  EXPECT_FALSE(PathRenameExtensionW(path, L".png"));
  EXPECT_EQ(path, almost);
}

TEST(PathText, RemoveFileSpec) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
    BOOL changed;
  };
  const Case cases[] = {
      {L"C:\\a\\b.txt", L"C:\\a", TRUE}, {L"C:\\a", L"C:\\", TRUE},   {L"C:\\", L"C:\\", FALSE},
      {L"\\a", L"\\", TRUE},             {L"/tmp", L"/", TRUE},       {L"a", L"", TRUE},
      {L"a\\b\\", L"a\\b", TRUE},        {L"/x/y\\z", L"/x/y", TRUE}, {L"", L"", FALSE},
      {L"C:a", L"C:", TRUE},
  };
  for (const Case& c : cases) {
    WCHAR path[MAX_PATH];
    wcscpy(path, c.in);
    EXPECT_EQ(PathRemoveFileSpecW(path), c.changed) << N(c.in);
    EXPECT_STREQ(path, c.out) << N(c.in);
  }
}

TEST(PathText, FileNameAndExtension) {
  const Pair names[] = {
      {L"C:\\a\\b.txt", L"b.txt"}, {L"C:\\a\\", L"a\\"}, {L"b.txt", L"b.txt"},
      {L"C:b", L"b"},              {L"/x/y", L"y"},      {L"C:\\", L"C:\\"},
  };
  for (const Pair& c : names) EXPECT_STREQ(PathFindFileNameW(c.in), c.out) << N(c.in);

  const Pair extensions[] = {
      {L"a\\b.tar.gz", L".gz"}, {L"a.dir\\file", L""}, {L"file.", L"."},
      {L".hidden", L".hidden"}, {L"my file.txt", L".txt"}, {L"a.b c", L""},
  };
  // Only a dot in the last component counts, and a space after it disqualifies it: a.b c has no
  // extension, though my file.txt does. Without one, the result is an empty string.
  for (const Pair& c : extensions) EXPECT_STREQ(PathFindExtensionW(c.in), c.out) << N(c.in);

  WCHAR path[MAX_PATH] = L"C:\\dir.d\\pic.bmp";
  ASSERT_TRUE(PathRenameExtensionW(path, L".png"));
  EXPECT_STREQ(path, L"C:\\dir.d\\pic.png");
  PathRemoveExtensionW(path);
  EXPECT_STREQ(path, L"C:\\dir.d\\pic");
  // The extension was just removed, so this rename has nothing to replace and appends .jpg. The
  // dot in dir.d is not mistaken for one.
  ASSERT_TRUE(PathRenameExtensionW(path, L".jpg"));
  EXPECT_STREQ(path, L"C:\\dir.d\\pic.jpg");
  PathStripPathW(path);
  EXPECT_STREQ(path, L"pic.jpg");
}

TEST(PathText, Backslashes) {
  WCHAR path[MAX_PATH] = L"C:\\a";
  // The result points at the terminator: C:\a has 4 characters, and with the backslash the text
  // ends at index 5.
  EXPECT_EQ(PathAddBackslashW(path), path + 5);
  EXPECT_STREQ(path, L"C:\\a\\");
  EXPECT_EQ(PathAddBackslashW(path), path + 5);  // already there
  // Here the result is the place where the removed backslash stood, index 4.
  EXPECT_EQ(PathRemoveBackslashW(path), path + 4);
  EXPECT_STREQ(path, L"C:\\a");

  const Pair kept[] = {{L"C:\\", L"C:\\"}, {L"\\", L"\\"}, {L"/tmp/", L"/tmp"}};
  for (const Pair& c : kept) {
    wcscpy(path, c.in);
    PathRemoveBackslashW(path);
    EXPECT_STREQ(path, c.out) << N(c.in);
  }
  WCHAR empty[MAX_PATH] = L"";
  // An empty path gets no backslash, because that would turn it into the root.
  EXPECT_EQ(PathAddBackslashW(empty), empty);
  EXPECT_STREQ(empty, L"");
}

TEST(PathText, Relative) {
  struct Case {
    const wchar_t* in;
    BOOL relative;
  };
  const Case cases[] = {{L"C:\\a", FALSE}, {L"c:a", FALSE}, {L"\\a", FALSE}, {L"/a", FALSE},
                        {L"a\\b", TRUE},   {L"..", TRUE},   {L"", TRUE},     {nullptr, TRUE}};
  // A drive letter is enough to make a path not relative, even without a separator as in c:a. Null
  // and empty both count as relative.
  for (const Case& c : cases) EXPECT_EQ(PathIsRelativeW(c.in), c.relative) << N(c.in);
}

class PathDiskTest : public qztest::TempRootTest {};

TEST_F(PathDiskTest, ExistenceAndFoldersIgnoreLetterCase) {
  Write("Theme/Common/Portrait.png", "p");
  EXPECT_TRUE(PathFileExistsW(Win("theme/common/portrait.PNG").c_str()));
  EXPECT_TRUE(PathFileExistsW(Win("THEME/Common").c_str()));
  EXPECT_FALSE(PathFileExistsW(Win("theme/common/missing.png").c_str()));
  EXPECT_FALSE(PathFileExistsW(nullptr));
  // The answer for a folder is 0x10 and not TRUE, so callers must test for non-zero instead of
  // comparing with TRUE.
  EXPECT_EQ(PathIsDirectoryW(Win("theme/COMMON").c_str()), 0x10);
  EXPECT_EQ(PathIsDirectoryW(Win("theme/common/portrait.png").c_str()), FALSE);
  // The last component alone has MAX_PATH letters, so the path is beyond the limit and reads as
  // not existing.
  const std::wstring overlong = Win("theme") + L"\\" + std::wstring(MAX_PATH, L'a');
  EXPECT_FALSE(PathFileExistsW(overlong.c_str()));
}

}  // namespace
