/*
 * Exercises the registry calls against keys seeded through qz::registry, a store shared by the
 * whole process. Each test seeds keys, opens them through the Win32 functions, reads values or
 * lists subkeys, and closes its handles. The fixture empties the store afterwards, so no test sees
 * another's keys. Lookups ignore letter case throughout, and buffer sizes are checked both when
 * they suffice and when they fall short.
 */
#include "win/Registry.h"

#include <gtest/gtest.h>

#include <string>

#include "win/Kernel.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Seeded keys outlive the test body, so without this a later test could find keys it expects to
  // be absent.
  void TearDown() override { qz::registry::Clear(); }
  // The default or named value of an open key, or nullopt with the status.
  static LSTATUS Query(HKEY key, LPCWSTR name, std::wstring& out) {
    WCHAR buffer[64];
    // The size goes in as the buffer's capacity in bytes and comes back as the bytes of the value.
    DWORD type = 0, size = sizeof buffer;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    if (status == ERROR_SUCCESS) {
      EXPECT_EQ(type, REG_SZ);
      // The returned size counts the terminator: "open" comes back as 5 characters, and taking one
      // off leaves 4. On failure the caller's string keeps its old text.
      out.assign(buffer, size / sizeof(WCHAR) - 1);
    }
    return status;
  }
};

TEST_F(RegistryTest, ReadsSeededValuesWithoutRegardToCase) {
  qz::registry::SetValue(HKEY_CLASSES_ROOT, L"ChromeHTML\\shell", L"", L"open");
  qz::registry::SetValue(HKEY_CLASSES_ROOT, L"ChromeHTML\\shell\\open\\command", L"", L"\"C:\\b.exe\" -- \"%1\"");
  qz::registry::SetValue(HKEY_CURRENT_USER, L"Software\\X\\UserChoice", L"Progid", L"ChromeHTML");

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\x\\USERCHOICE", 0, KEY_READ, &key), ERROR_SUCCESS);
  std::wstring text;
  EXPECT_EQ(Query(key, L"PROGID", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"ChromeHTML");
  // The key exists but only Progid was set on it, so asking for its default value reports a
  // missing file rather than an empty string.
  EXPECT_EQ(Query(key, L"", text), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is no longer known, so closing it a second time is an error and not a silent
  // success.
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));

  // A key opened below an opened key; null and "" name the default value.
  HKEY shell = nullptr, command = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"chromehtml\\Shell", 0, KEY_READ, &shell), ERROR_SUCCESS);
  EXPECT_EQ(Query(shell, nullptr, text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"open");
  ASSERT_EQ(RegOpenKeyExW(shell, L"OPEN\\command", 0, KEY_READ, &command), ERROR_SUCCESS);
  EXPECT_EQ(Query(command, L"", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"\"C:\\b.exe\" -- \"%1\"");
  RegCloseKey(command);
  RegCloseKey(shell);

  // Keys of one root are not in the other.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"ChromeHTML", 0, KEY_READ, &key),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  // The variable still held the handle closed earlier, so null here shows that a failed open
  // overwrites the output.
  EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, QueryReportsSizesAndShortBuffers) {
  qz::registry::SetValue(HKEY_CURRENT_USER, L"K", L"v", L"abc");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD size = 0;
  // With no data buffer the call succeeds and reports the bytes needed: three letters and the
  // terminator.
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4 * sizeof(WCHAR));
  WCHAR small[2];
  // The size is both input and output, so it must be set to the real capacity before the call. Two
  // characters cannot hold four, and the needed size comes back with the error.
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 4 * sizeof(WCHAR));
  RegCloseKey(key);

  EXPECT_EQ(RegQueryValueExW(reinterpret_cast<HKEY>(0x77), L"v", nullptr, nullptr, nullptr, &size),
            static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_READ, nullptr),
            static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, EnumeratesSubkeysInNameOrderUntilNoMoreItems) {
  // The creation order differs from the expected listing, so the result shows sorting by name and
  // not by insertion.
  for (const wchar_t* verb : {L"open", L"Edit", L"print"})
    qz::registry::CreateKey(HKEY_CLASSES_ROOT, std::wstring(L"HTTP\\shell\\") + verb);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"http\\shell", 0, KEY_READ, &key), ERROR_SUCCESS);
  std::vector<std::wstring> names;
  for (DWORD i = 0;; ++i) {
    WCHAR name[512];
    // The length is the capacity in characters on the way in and the name's length without
    // terminator on the way out, hence the fresh value on every pass.
    DWORD length = 512;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    EXPECT_EQ(length, wcslen(name));
    names.emplace_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Edit", L"open", L"print"}));
  WCHAR tiny[3];
  DWORD length = 3;
  // Index 2 is "print", which needs 6 characters with its terminator and does not fit in 3. Index
  // 3 lies past the last subkey, and that is reported whatever the buffer size.
  EXPECT_EQ(RegEnumKeyExW(key, 2, tiny, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(RegEnumKeyExW(key, 3, tiny, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS));

  // A deleted key reads as empty through a handle still open.
  qz::registry::DeleteKey(HKEY_CLASSES_ROOT, L"HTTP\\SHELL");
  length = 3;
  EXPECT_EQ(RegEnumKeyExW(key, 0, tiny, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS));
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"HTTP\\shell", 0, KEY_READ, &key),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  // Deleting shell removes that key only; its parent HTTP can still be opened.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"HTTP", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
