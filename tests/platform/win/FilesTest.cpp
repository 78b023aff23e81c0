/*
 * Checks the Win32 file calls against a real folder tree on the host. Win() gives the path a
 * caller would pass and Real() the host path of the same entry, so results of the calls can be
 * compared with what std::filesystem sees. Two rules run through the tests: names match without
 * regard to letter case, and failures must set the exact last error code, which is read right
 * after the call that set it. Handles come from CreateFileW or FindFirstFileW and are closed by
 * the matching call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestRoot.h"
#include "win/Files.h"

namespace {

namespace fs = std::filesystem;

// Adds helpers to the temporary root. Those that call the API check its results themselves, so a
// test body can deal with the contents alone.
class FilesTest : public qztest::TempRootTest {
 protected:
  // Checked without the layer: backslashes turned into slashes by hand.
  static bool OnDisk(std::wstring path) {
    // path was taken by value, so the caller's string keeps its backslashes.
    for (wchar_t& c : path)
      if (c == L'\\') c = L'/';
    return fs::exists(qz::WideToUtf8(path));
  }
  HANDLE Open(const std::string& relative, DWORD access, DWORD disposition) {
    // The handle belongs to the caller, who must close it. On failure the last error is still that
    // of CreateFileW, which the tests rely on.
    return CreateFileW(Win(relative).c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  static std::string ReadAll(HANDLE file) {
    // One read of at most 4096 bytes from the current position, which is enough for these short
    // files. It moves the position, so a second call returns what follows.
    std::string out(4096, '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &read, nullptr));
    out.resize(read);
    return out;
  }
  static void Put(HANDLE file, const std::string& text) {
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
  }
  // The names a search finds, in order.
  std::vector<std::string> Find(const std::wstring& pattern, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
      // Written only when the search cannot start, so the caller's value is untouched after a
      // successful search.
      if (error) *error = GetLastError();
      return names;
    }
    // FindFirstFileW has already filled in the first entry, so the name is stored before asking
    // for the next one.
    do names.push_back(qz::WideToUtf8(data.cFileName));
    while (FindNextFileW(search, &data));
    // Tells a search that ran to its end from one that broke off. It has to be read before
    // FindClose, which may set an error of its own.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return names;
  }
};

TEST_F(FilesTest, CreateWriteReadThroughBackslashPaths) {
  fs::create_directories(Real("data"));
  HANDLE file = Open("data/Log.txt", GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Creating a new file must set the last error to success; with an existing file CREATE_ALWAYS
  // reports ERROR_ALREADY_EXISTS instead.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  Put(file, "hello world");
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(Read("data/Log.txt"), "hello world");

  // Opening again in another letter case finds the same file.
  file = Open("DATA/log.TXT", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(file, nullptr), 11u);
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 11);
  // Of the 11 bytes in "hello world", skipping 6 leaves "world".
  EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
  EXPECT_EQ(ReadAll(file), "world");
  EXPECT_EQ(ReadAll(file), "");  // at the end: TRUE with nothing read
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
  // The position is 6 again after the seek from the end (11 - 5), so going back 7 would land at
  // -1.
  EXPECT_EQ(SetFilePointer(file, -7, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(ReadAll(file), "world");  // the failed seek left the position alone
  // Starts at a value other than 0 so the check below can see that a failed write resets the
  // count.
  DWORD written = 7;
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));  // opened for reading only
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(CloseHandle(file));
  // The first close ended the handle. Closing or reading it again must fail cleanly with an
  // invalid handle error.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ReadFile(file, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Runs the dispositions in table order on one shared set of files. Callers depend on the last
// error even after a successful open, since ERROR_ALREADY_EXISTS is how they learn that the file
// was there before.
TEST_F(FilesTest, DispositionsReportAsTheHomePlatformDoes) {
  Write("f.txt", "old contents");
  Write("dir/.keep", "");
  struct Case {
    const char* name;
    DWORD disposition;
    bool opens;
    DWORD error;
  };
  // A missing file in an existing folder gives ERROR_FILE_NOT_FOUND, but a missing folder on the
  // way gives ERROR_PATH_NOT_FOUND, even for CREATE_ALWAYS. Opening a folder as a file is denied.
  const Case cases[] = {
      {"f.txt", CREATE_NEW, false, ERROR_FILE_EXISTS},
      {"new1.txt", CREATE_NEW, true, ERROR_SUCCESS},
      {"f.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS},
      {"new2.txt", OPEN_ALWAYS, true, ERROR_SUCCESS},
      {"missing.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
      {"nodir/x.txt", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND},
      {"nodir/x.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND},
      {"dir", OPEN_EXISTING, false, ERROR_ACCESS_DENIED},
      {"f.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS},  // last: truncates
  };
  for (const Case& c : cases) {
    // A leftover marker: the rows expecting ERROR_SUCCESS pass only if a successful open really
    // writes the last error.
    SetLastError(12345);
    HANDLE file = Open(c.name, GENERIC_READ | GENERIC_WRITE, c.disposition);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.name << " " << c.disposition;
    EXPECT_EQ(GetLastError(), c.error) << c.name << " " << c.disposition;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  // Empty because the last row truncated it; the OPEN_ALWAYS row before had kept the contents.
  EXPECT_EQ(Read("f.txt"), "");
  EXPECT_EQ(Open("f.txt", GENERIC_READ, 99), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The added name alone has MAX_PATH characters, so the path is too long whatever the length of
  // the root.
  const std::wstring overlong = Win("") + std::wstring(MAX_PATH, L'a');
  EXPECT_EQ(CreateFileW(overlong.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

// A handle opened with FILE_APPEND_DATA alone writes at the end of the file wherever its position
// is. The seek to the start must therefore not make "second" overwrite "first".
TEST_F(FilesTest, AppendOnlyHandlesWriteAtTheEnd) {
  Write("log.txt", "first\n");
  HANDLE file = Open("log.txt", FILE_APPEND_DATA, OPEN_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  Put(file, "second\n");
  CloseHandle(file);
  EXPECT_EQ(Read("log.txt"), "first\nsecond\n");
}

TEST_F(FilesTest, DeleteCopyAndMove) {
  Write("a.txt", "A");
  Write("b.txt", "B");
  fs::create_directories(Real("sub"));

  // TRUE asks the copy to fail if the target exists, and the target must then keep its contents.
  EXPECT_FALSE(CopyFileW(Win("a.txt").c_str(), Win("b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(Read("b.txt"), "B");
  ASSERT_TRUE(CopyFileW(Win("a.txt").c_str(), Win("b.txt").c_str(), FALSE));
  EXPECT_EQ(Read("b.txt"), "A");
  // Copying a file onto itself (in another case) must not empty it.
  EXPECT_FALSE(CopyFileW(Win("a.txt").c_str(), Win("A.TXT").c_str(), FALSE));
  // Source and target are one file once letter case is ignored. Opening the target for writing
  // would truncate the source, so the copy is refused beforehand.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(Read("a.txt"), "A");
  EXPECT_FALSE(CopyFileW(Win("missing").c_str(), Win("c.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // A plain move does not replace an existing target; that takes MOVEFILE_REPLACE_EXISTING, as
  // used below.
  EXPECT_FALSE(MoveFileW(Win("a.txt").c_str(), Win("b.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // New contents, because b.txt became a copy of a.txt above and a replacement could not be told
  // from no change.
  Write("b.txt", "B2");
  ASSERT_TRUE(MoveFileExW(Win("b.txt").c_str(), Win("a.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("a.txt"), "B2");
  EXPECT_FALSE(fs::exists(Real("b.txt")));
  // The replace flag covers files only: a folder at the target is refused.
  EXPECT_FALSE(MoveFileExW(Win("a.txt").c_str(), Win("sub").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(MoveFileW(Win("a.txt").c_str(), Win("sub/a.txt").c_str()));
  // A rename that only changes the letter case.
  ASSERT_TRUE(MoveFileW(Win("sub/a.txt").c_str(), Win("sub/A.txt").c_str()));
  EXPECT_TRUE(fs::exists(Real("sub/A.txt")));
  EXPECT_FALSE(fs::exists(Real("sub/a.txt")));
  // Without a flag that gives a null target a meaning, there is nothing to move to.
  EXPECT_FALSE(MoveFileExW(Win("sub/A.txt").c_str(), nullptr, 0));

  EXPECT_FALSE(DeleteFileW(Win("sub").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Both the folder and the file are spelled in another case than on disk, and the real entry must
  // still be the one deleted.
  EXPECT_TRUE(DeleteFileW(Win("SUB/a.TXT").c_str()));
  EXPECT_FALSE(fs::exists(Real("sub/A.txt")));
  EXPECT_FALSE(DeleteFileW(Win("sub/A.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, FoldersAndAttributes) {
  Write("file.txt", "x");
  // An empty relative name stands for the root folder itself.
  EXPECT_EQ(GetFileAttributesW(Win("").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(Win("FILE.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  // The read-only attribute follows the owner's write permission on the host.
  // FILE_ATTRIBUTE_NORMAL is reported only when no other attribute applies.
  fs::permissions(Real("file.txt"), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(GetFileAttributesW(Win("file.txt").c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(GetFileAttributesW(Win("nothing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(Win("no/thing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // Only acceptance is checked here, not that the file becomes hidden. A missing file still fails.
  EXPECT_TRUE(SetFileAttributesW(Win("file.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_FALSE(SetFileAttributesW(Win("nothing").c_str(), FILE_ATTRIBUTE_NORMAL));

  EXPECT_TRUE(CreateDirectoryW(Win("one").c_str(), nullptr));
  // ONE and one count as the same folder, so the second creation must not make a sibling that
  // differs only in case.
  EXPECT_FALSE(CreateDirectoryW(Win("ONE").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(Win("two/three").c_str(), nullptr));  // one level only
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  Write("one/inside.txt", "x");
  EXPECT_FALSE(RemoveDirectoryW(Win("one").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // Removing a file through the folder call gives ERROR_DIRECTORY, unlike the full folder above,
  // which gives ERROR_DIR_NOT_EMPTY.
  EXPECT_FALSE(RemoveDirectoryW(Win("one/inside.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  // Empties the folder directly on the host so that the removal below can succeed.
  fs::remove(Real("one/inside.txt"));
  EXPECT_TRUE(RemoveDirectoryW(Win("One").c_str()));
  EXPECT_FALSE(fs::exists(Real("one")));
}

// Covers matching, the order of results and the data returned for an entry. Host directory order
// is not fixed, so the expected lists also require the search to sort its names.
TEST_F(FilesTest, SearchPatterns) {
  for (const char* name : {"a.png", "B.PNG", "ab.png", "c.txt", "readme", "a.png.bak"}) Write(std::string("img/") + name, "x");
  // A folder whose name looks like a picture, to show that patterns match folders as well as
  // files.
  fs::create_directories(Real("img/sub.png"));
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // Names come sorted without regard to case, so B.PNG follows ab.png. A question mark stands for
  // one character and leaves out ab.png. "*.*" matches names without a dot too, such as readme.
  // "*e*m*" must try several splits: "r", e, "ad", m, "e".
  const Case cases[] = {
      {"*.png", {"a.png", "ab.png", "B.PNG", "sub.png"}},
      {"?.PNG", {"a.png", "B.PNG"}},
      {"a*", {"a.png", "a.png.bak", "ab.png"}},
      {"*", {".", "..", "a.png", "a.png.bak", "ab.png", "B.PNG", "c.txt", "readme", "sub.png"}},
      {"*.*", {".", "..", "a.png", "a.png.bak", "ab.png", "B.PNG", "c.txt", "readme", "sub.png"}},
      {"README", {"readme"}},
      {"*e*m*", {"readme"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(Win("img") + L"\\" + qz::Utf8ToWide(c.pattern)), c.names) << c.pattern;

  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW((Win("IMG") + L"\\sub.png").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The pattern has no wildcard, so the search serves to look up the attributes of a single entry.
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(search);
  search = FindFirstFileW((Win("img") + L"\\c.txt").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 1u);
  // A value that was not issued as a handle is rejected, and the open search is not disturbed by
  // it.
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x7)));
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindClose(search));

  DWORD error = 0;
  // An existing folder without a match and a missing folder both yield no names; only the error
  // code tells them apart.
  EXPECT_TRUE(Find(Win("img") + L"\\*.gif", &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Find(Win("nowhere") + L"\\*", &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FilesTest, TempPathAndUniqueTempFiles) {
  WCHAR path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  const std::wstring expected = qz::paths::RootW(qz::paths::Folder::Temp) + L"\\";
  EXPECT_EQ(path, expected);
  // On success the length leaves out the terminator. When the buffer is too small the result
  // includes it, which is why the next check expects one more.
  EXPECT_EQ(length, expected.size());
  EXPECT_TRUE(fs::is_directory(Real("temp")));  // created on demand
  WCHAR tiny[3] = L"xy";
  EXPECT_EQ(GetTempPathW(3, tiny), expected.size() + 1);  // the size needed, nothing copied
  EXPECT_STREQ(tiny, L"xy");

  // insert reports false for a name already present, so one repeated name stops the loop.
  std::set<std::wstring> names;
  for (int i = 0; i < 200; ++i) {
    WCHAR name[MAX_PATH];
    // The number 0 asks the call to choose one and to create the file, which reserves the name
    // against the following calls. Only the first three characters of the prefix are used: qzlong
    // becomes qzl.
    const UINT number = GetTempFileNameW(path, L"qzlong", 0, name);
    ASSERT_NE(number, 0u);
    ASSERT_TRUE(names.insert(name).second) << "duplicate " << qz::WideToUtf8(name);
    wchar_t tail[16];
    // The number is written as at least four upper-case hexadecimal digits: 42 would give
    // qzl002A.TMP.
    swprintf(tail, 16, L"qzl%04X.TMP", number);
    EXPECT_EQ(std::wstring(name), expected + tail);
    EXPECT_TRUE(OnDisk(name));
  }

  WCHAR name[MAX_PATH];
  EXPECT_EQ(GetTempFileNameW(path, L"pre", 0xBEEF, name), 0xBEEFu);
  EXPECT_EQ(std::wstring(name), expected + L"preBEEF.TMP");
  EXPECT_FALSE(OnDisk(name));  // a given number creates nothing
  EXPECT_EQ(GetTempFileNameW(Win("no/such/dir").c_str(), L"x", 0, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  // Padded to MAX_PATH - 10, that is 250 characters, whatever the length of the root. A separator
  // and a name of 11 characters like preBEEF.TMP would bring it to 262, beyond the limit of 260.
  const std::wstring deep = Win("") + std::wstring(MAX_PATH - 10 - Win("").size(), L'd');
  EXPECT_EQ(GetTempFileNameW(deep.c_str(), L"abc", 1, name), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
}

TEST_F(FilesTest, CurrentAndWindowsFolders) {
  fs::create_directories(Real("Work"));
  // The current folder belongs to the process, so it is saved here and restored below; otherwise
  // later relative paths would resolve inside this test's root.
  WCHAR before[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, before), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(Win("work").c_str()));
  WCHAR now[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, now);
  // The folder was set as "work" but is reported in its host form with the spelling found on disk,
  // "Work".
  EXPECT_EQ(qz::WideToUtf8(now), Real("Work").string());
  EXPECT_EQ(length, Real("Work").string().size());
  Write("Work/here.txt", "x");
  EXPECT_NE(GetFileAttributesW(L"HERE.txt"), INVALID_FILE_ATTRIBUTES);  // relative to the current folder
  EXPECT_FALSE(SetCurrentDirectoryW(Win("Work/here.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  ASSERT_TRUE(SetCurrentDirectoryW(before));

  WCHAR windows[MAX_PATH];
  // C:\Windows has 10 characters. With a buffer of 4 the call returns 11, the size needed
  // including the terminator.
  EXPECT_EQ(GetWindowsDirectoryW(windows, MAX_PATH), 10u);
  EXPECT_STREQ(windows, L"C:\\Windows");
  EXPECT_EQ(GetWindowsDirectoryW(windows, 4), 11u);
}

TEST_F(FilesTest, ShellCreatesWholeFolderChains) {
  // The closing backslash must not be taken for one more folder with an empty name.
  const std::wstring deep = Win("install/temp/a/b") + L"\\";
  // This call returns the error code itself, so success is 0 and not TRUE.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, deep.c_str(), nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(fs::is_directory(Real("install/temp/a/b")));
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, Win("INSTALL/temp/A/b").c_str(), nullptr), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // A relative path is refused instead of being created below the current folder.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, L"relative\\path", nullptr), ERROR_BAD_PATHNAME);
  Write("install/file", "x");
  // A file stands where the folder should go. One level further down, the same file blocks the way
  // and the error becomes ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, Win("install/file").c_str(), nullptr), ERROR_FILE_EXISTS);
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, Win("install/file/below").c_str(), nullptr), ERROR_PATH_NOT_FOUND);
  // Drive paths create under the drives root.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, L"C:\\Users\\Public", nullptr), ERROR_SUCCESS);
  // The drive letter turns into a lower-case folder name, while the rest of the path keeps its
  // case.
  EXPECT_TRUE(fs::is_directory(Real("drives/c/Users/Public")));
}

// Deletes whole trees that contain links to a folder outside. The links must go and their targets
// stay, so precious.txt is read again after the deletions that involve them.
TEST_F(FilesTest, ShellDeleteRemovesTreesWithoutFollowingLinks) {
  Write("outside/precious.txt", "keep me");
  Write("tree/a.txt", "a");
  Write("tree/sub/deeper/b.txt", "b");
  Write("tree/sub/.hidden", "h");
  fs::create_symlink(Real("outside"), Real("tree/sub/link-to-outside"));
  fs::create_symlink(Real("outside/precious.txt"), Real("tree/file-link"));
  Write("single.txt", "s");

  // The double-NUL list: a folder in another case, a missing entry, a file.
  std::wstring list = Win("TREE") + L'\0' + Win("missing") + L'\0' + Win("single.txt") + L'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  // The list ends with two NULs: the one added by hand and the terminator of c_str(). A single NUL
  // would let the reader run on past the string.
  op.pFrom = list.c_str();
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
  // The missing entry decides the return value but does not stop the work: single.txt comes after
  // it in the list and is still deleted.
  EXPECT_EQ(SHFileOperationW(&op), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fs::exists(Real("tree")));
  EXPECT_FALSE(fs::exists(Real("single.txt")));
  EXPECT_EQ(Read("outside/precious.txt"), "keep me");

  Write("tree2/x/y.txt", "y");
  list = Win("tree2") + L'\0';
  // Assigning to list may move its storage, so pFrom has to be taken again after each change.
  op.pFrom = list.c_str();
  EXPECT_EQ(SHFileOperationW(&op), 0);
  EXPECT_FALSE(fs::exists(Real("tree2")));

  // A link named directly is removed itself.
  fs::create_symlink(Real("outside"), Real("direct-link"));
  list = Win("direct-link") + L'\0';
  op.pFrom = list.c_str();
  EXPECT_EQ(SHFileOperationW(&op), 0);
  // Asks about the link itself. fs::exists would follow it and report on the target folder
  // instead.
  EXPECT_FALSE(fs::is_symlink(Real("direct-link")));
  EXPECT_EQ(Read("outside/precious.txt"), "keep me");

  // Only deletion is offered; the root is never deleted.
  op.wFunc = FO_COPY;
  list = Win("outside") + L'\0';
  op.pFrom = list.c_str();
  // An operation other than deletion is refused outright, and the source folder stays in place.
  EXPECT_EQ(SHFileOperationW(&op), ERROR_INVALID_FUNCTION);
  EXPECT_TRUE(fs::exists(Real("outside/precious.txt")));
  op.wFunc = FO_DELETE;
  // A lone backslash names the root of all paths. Deleting it would take everything below with it,
  // so access is denied.
  list = std::wstring(L"\\") + L'\0';
  op.pFrom = list.c_str();
  EXPECT_EQ(SHFileOperationW(&op), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SHFileOperationW(nullptr), ERROR_INVALID_PARAMETER);
}

}  // namespace
