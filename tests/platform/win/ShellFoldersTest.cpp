/*
 * Checks that the shell's special folders resolve to the configured roots, directly as paths and
 * through item lists. A folder identifier goes in, a Windows-style path comes out, and the
 * fixture's temporary tree shows whether a directory was really created. Item lists are owned by
 * the caller and are released after being read back. The last test chains the folder, ini and path
 * functions the way a configuration lookup would.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "win/Files.h"
#include "win/Ini.h"
#include "win/ShellFolders.h"
#include "win/Shlwapi.h"

namespace {

namespace fs = std::filesystem;

class ShellFoldersTest : public qztest::TempRootTest {};

TEST_F(ShellFoldersTest, EachFolderIsItsConfiguredRoot) {
  struct Case {
    int csidl;
    const char* folder;
  };
  const Case cases[] = {
      {CSIDL_DESKTOP, "desktop"},
      {CSIDL_PERSONAL, "documents"},
      {CSIDL_APPDATA, "appdata"},
      {CSIDL_LOCAL_APPDATA, "local-appdata"},
      {CSIDL_COMMON_APPDATA, "common-appdata"},
      {CSIDL_COMMON_DOCUMENTS, "common-documents"},
  };
  for (const Case& c : cases) {
    const std::wstring expected = qz::Utf8ToWide(Real(c.folder).string());
    WCHAR path[MAX_PATH] = L"junk";
    // The order inside the loop matters: the lookup without creation must run first, so that the
    // folder's absence can be checked before the CSIDL_FLAG_CREATE call makes it.
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, c.csidl, FALSE)) << c.csidl;
    EXPECT_EQ(path, expected);
    EXPECT_FALSE(fs::exists(Real(c.folder))) << "created without being asked";

    ASSERT_EQ(SHGetFolderPathW(nullptr, c.csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(fs::is_directory(Real(c.folder)));

    LPITEMIDLIST list = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, c.csidl, &list), S_OK);
    ASSERT_NE(list, nullptr);
    WCHAR fromList[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDListW(list, fromList));
    EXPECT_EQ(fromList, expected);
    // The table has both odd and even identifiers, CSIDL_PERSONAL being 5 and CSIDL_DESKTOP 0, so
    // both ways of releasing are used in one run.
    c.csidl % 2 ? ILFree(list) : CoTaskMemFree(list);  // either release works
  }
}

TEST_F(ShellFoldersTest, CreateFlagMakesTheFolderAndUnknownFoldersFail) {
  WCHAR path[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_COMMON_DOCUMENTS, TRUE));
  EXPECT_TRUE(fs::is_directory(Real("common-documents")));

  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x7F, FALSE));
  EXPECT_EQ(SHGetFolderPathW(nullptr, 0x7F, nullptr, 0, path), E_INVALIDARG);
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, nullptr), E_INVALIDARG);
  // The pointer starts as a non-null marker, so finding null afterwards shows that the failing
  // call cleared it.
  LPITEMIDLIST list = reinterpret_cast<LPITEMIDLIST>(0x1);
  EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, 0x7F, &list), E_INVALIDARG);
  EXPECT_EQ(list, nullptr);

  // A folder that cannot be created (a file is in the way) fails.
  Write("blocker", "x");
  // The Desktop root now lies below a regular file, so no directory can be made there. The call
  // must fail and leave an empty path instead of a location that does not exist.
  qz::paths::SetRoot(qz::paths::Folder::Desktop, Real("blocker/desktop").string());
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOP, TRUE));
  EXPECT_STREQ(path, L"");

  // A record that is not an item list is refused.
  const unsigned char junk[16] = {};
  WCHAR out[MAX_PATH] = L"x";
  EXPECT_FALSE(SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(junk), out));
  EXPECT_STREQ(out, L"");
  EXPECT_FALSE(SHGetPathFromIDListW(nullptr, out));
}

// Any path makes a list the folder functions read back; one too long for
// MAX_PATH is refused on reading, not cut short.
TEST_F(ShellFoldersTest, ItemListFromAPathReadsBack) {
  // The lengths straddle the limit: 259 characters fit in MAX_PATH with the terminator, 260 do
  // not. Building the list succeeds for both, and only reading the longer one fails, with an empty
  // output.
  const std::wstring paths[] = {L"", L"C:\\Transfers\\in", std::wstring(MAX_PATH - 1, L'a'),
                                std::wstring(MAX_PATH, L'a')};
  for (const std::wstring& p : paths) {
    PIDLIST_ABSOLUTE list = qz::win::MakeItemList(p);
    ASSERT_NE(list, nullptr);
    WCHAR out[MAX_PATH] = L"x";
    EXPECT_EQ(SHGetPathFromIDListW(list, out), p.size() < MAX_PATH ? TRUE : FALSE) << p.size();
    EXPECT_EQ(std::wstring(out), p.size() < MAX_PATH ? p : L"");
    ILFree(list);
  }
}

TEST_F(ShellFoldersTest, ConfigurationPathsBuiltOnFoldersReachTheirFiles) {
  // The data folder set-up: common documents + "\\OlvLathe\\DataConfig.ini".
  Write("common-documents/OlvLathe/DataConfig.ini", "[config]\r\ndata_path_v2=D:\\Shared\r\n");
  WCHAR docs[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, docs, CSIDL_COMMON_DOCUMENTS, FALSE));
  std::wstring ini = std::wstring(docs) + L"\\OlvLathe\\DataConfig.ini";
  WCHAR base[MAX_PATH];
  // D:\Shared has 9 characters; the count leaves out the terminator, and the line ending of the
  // ini file is not part of the value.
  ASSERT_EQ(GetPrivateProfileStringW(L"config", L"data_path_v2", L"", base, MAX_PATH, ini.c_str()), 9u);
  ASSERT_TRUE(PathAppendW(base, L"System\\"));
  // Neither D:\Shared nor its System folder exists yet, so the call has to create the missing
  // parents too. Drive D ends up as the lower-case d under the drives root.
  EXPECT_EQ(SHCreateDirectoryExW(nullptr, base, nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(fs::is_directory(Real("drives/d/Shared/System")));
}

}  // namespace
