/*
 * Checks how folder paths are derived: the directory part of a path, the install folder from a
 * version file, the data folder from a configuration file, and a user's temp folder from the main
 * frame. The fixture writes the ini files under a temporary root, and the helpers then read them
 * through Windows-style paths. Results are compared as text, while folder creation is checked on
 * the real file system. Values that could lead outside the expected folder must fall back to the
 * default.
 */
#include "frame/InstallPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/ComObject.h"
#include "platform/win/TestRoot.h"
#include "win/Utf.h"

namespace qztest {
namespace {

TEST(InstallPathsRuleTest, DirectoryEndsAtTheLaterSeparator) {
  struct Case {
    const wchar_t* path;
    const wchar_t* dir;
  };
  // Either kind of slash ends the directory, whichever comes last, and it stays in the result:
  // "a/b\c" gives "a/b\". Without a separator the result is empty.
  for (const Case& c : {Case{L"C:\\a\\b/c.dll", L"C:\\a\\b/"}, Case{L"a/b\\c", L"a/b\\"}, Case{L"a\\b/c", L"a\\b/"},
                        Case{L"/opt/qz/host", L"/opt/qz/"}, Case{L"C:\\host.exe", L"C:\\"}, Case{L"host", L""},
                        Case{L"", L""}}) {
    EXPECT_EQ(DirectoryOfPath(c.path), c.dir) << qz::WideToUtf8(c.path);
  }
  const CString exeDir = GetModuleDirectory(nullptr);
  EXPECT_EQ(exeDir, DirectoryOfPath(GetModuleFilePath(nullptr)));
  EXPECT_EQ(exeDir.Right(1), L"/");
}

class InstallPathsTest : public TempRootTest {
 protected:
  void SetVersion(const std::string& version) { Write("exe/OlvLathe.ini", "[Common]\nVersion=" + version + "\n"); }
  void SetDataPath(const std::string& path) {
    Write("common-documents/OlvLathe/DataConfig.ini", "[config]\ndata_path_v2=" + path + "\n");
  }
};

TEST_F(InstallPathsTest, VersionIsUsedOnlyAsAPlainFolderName) {
  // The trailing backslash belongs to the input, because the version folder is appended straight
  // to it.
  const CString exeDir = CString(Win("exe").c_str()) + L"\\";
  EXPECT_EQ(InstallDirFor(exeDir), exeDir);  // no ini at all
  struct Case {
    const char* version;
    const wchar_t* sub;  // null: the executable's folder
  };
  // A dot inside a name is fine, as in 5.0; only the names "." and ".." are refused, along with
  // separators and colons.
  for (const Case& c : {Case{"5.0", L"5.0\\"}, Case{"", nullptr}, Case{"..\\x", nullptr}, Case{"C:\\x", nullptr},
                        Case{"a\\b", nullptr}, Case{"a/b", nullptr}, Case{"..", nullptr}, Case{".", nullptr},
                        Case{"\\abs", nullptr}, Case{"C:", nullptr}}) {
    // The file is rewritten for each row, so the version must be read anew on each call.
    SetVersion(c.version);
    EXPECT_EQ(InstallDirFor(exeDir), c.sub ? exeDir + c.sub : exeDir) << c.version;
  }
}

TEST_F(InstallPathsTest, DataFolderAcceptsOnlyAnAbsolutePathWithoutDotParts) {
  const CString docs(Win("common-documents").c_str());
  const CString fallback = docs + L"\\OlvLathe\\System\\";
  // With no configuration file the default is used, and the call also creates the folder.
  EXPECT_EQ(DataSystemDirFor(docs), fallback);
  EXPECT_TRUE(fs::is_directory(Real("common-documents/OlvLathe/System")));

  SetDataPath("D:\\OlvData");
  EXPECT_EQ(DataSystemDirFor(docs), L"D:\\OlvData\\System\\");
  // Drive D: is mapped to drives/d below the test root.
  EXPECT_TRUE(fs::is_directory(Real("drives/d/OlvData/System")));
  const std::string absolute = Real("elsewhere").string();
  // The trailing slash must not be doubled when System is appended.
  SetDataPath(absolute + "/");
  EXPECT_EQ(DataSystemDirFor(docs), CString(qz::Utf8ToWide(absolute).c_str()) + L"\\System\\");
  EXPECT_TRUE(fs::is_directory(Real("elsewhere/System")));

  // "D:relative" has a drive but depends on that drive's current directory, so it does not count
  // as absolute.
  for (const char* refused : {"D:\\a\\..\\b", "relative\\logs", "..\\up", "\\\\server\\share", "D:\\a\\.\\b",
                              "D:relative", "D:\\a:b"}) {
    SetDataPath(refused);
    EXPECT_EQ(DataSystemDirFor(docs), fallback) << refused;
  }
  // This is where D:\a\..\b would have resolved to, so nothing was created there before the
  // refusal.
  EXPECT_FALSE(fs::exists(Real("drives/d/b")));
  EXPECT_EQ(DataSystemDirFor(L""), L"");
}

class FakeMainFrame final : public qz::core::ComObject<IMainFrame> {
 public:
  FakeMainFrame(std::wstring folder, HRESULT result) : folder_(std::move(folder)), result_(result) {}
  HRESULT GetUserFolder(BSTR uid, BSTR* folder) override {
    // COM allows a null BSTR to mean an empty string. The name is noted before the failure check,
    // so it is recorded even when the call is going to fail.
    asked = uid ? uid : L"";
    if (FAILED(result_)) return result_;
    *folder = SysAllocString(folder_.c_str());
    return S_OK;
  }
  std::wstring asked;

 private:
  std::wstring folder_;
  HRESULT result_;
};

TEST_F(InstallPathsTest, UserTempFolderComesFromTheMainFrameOrTheAppTempFolder) {
  const std::wstring userDir = Win("users/u1") + L"\\";
  CComPtr<FakeMainFrame> frame = qz::core::MakeComObject<FakeMainFrame>(userDir, S_OK);
  EXPECT_EQ(GetUserTempFolder(frame, L"cnolvchnu1", false), userDir.c_str());
  EXPECT_EQ(frame->asked, L"cnolvchnu1");
  // Without the create flag only the path is returned and the disk stays untouched.
  EXPECT_FALSE(fs::exists(Real("users/u1")));
  EXPECT_EQ(GetUserTempFolder(frame, L"cnolvchnu1", true), userDir.c_str());
  EXPECT_TRUE(fs::is_directory(Real("users/u1")));

  CComPtr<FakeMainFrame> failing = qz::core::MakeComObject<FakeMainFrame>(L"", E_INVALIDARG);
  // A failing main frame and a missing one both surface as _com_error, not as an empty path.
  EXPECT_THROW(GetUserTempFolder(failing, L"x", true), _com_error);
  EXPECT_THROW(GetUserTempFolder(nullptr, L"x", true), _com_error);

  // The empty name: the install folder's "temp\\", created when missing.
  std::string real;
  const CString appTemp = GetInstallDir() + L"temp\\";
  ASSERT_TRUE(qz::paths::MapPath(appTemp.GetString(), real));
  // Removed first, so that the folder found below must have been made by the call.
  fs::remove_all(real);
  // An empty name never needs the main frame, which is why null is accepted here.
  EXPECT_EQ(GetUserTempFolder(nullptr, L"", true), appTemp);
  EXPECT_TRUE(fs::is_directory(real));
  EXPECT_EQ(GetAppTempFolder(), appTemp);
}

}  // namespace
}  // namespace qztest
