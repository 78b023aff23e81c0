/*
 * Tests the settings store through its COM interface and through its file. The fixture registers a
 * factory bound to one path under appdata; tests then reach the store by named instance, or build
 * a Settings object directly on that path. Values live in memory until Commit writes them, and a
 * restart of the core followed by a new Register shows what the file kept. A file that cannot be
 * parsed is moved aside and the store starts without its values.
 */
#include "core/Settings.h"
#include "platform/core/CoreFixture.h"

namespace qztest {
namespace {

class SettingsTest : public CoreTest {
 protected:
  std::wstring FilePath() const { return Win("appdata/OlvLathe/settings.txt"); }

  void Register() { qz::core::RegisterClassFactory(CLSID_Settings, qz::core::MakeSettingsFactory(FilePath())); }

  // The way the library reaches the settings: named instance "", then two
  // hand-outs.
  CComPtr<ISettings> Reach() {
    // Each step needs the object from the one before, and a failure at any step leaves the
    // returned pointer null.
    CComPtr<INamedInstance> first;
    CComPtr<INamedInstance> second;
    CComPtr<ISettings> settings;
    if (FAILED(core_->CreateNamedInstance(CLSID_Settings, CComBSTR(L""), __uuidof(INamedInstance),
                                          reinterpret_cast<void**>(&first))))
      return settings;
    if (FAILED(first->HandOut(__uuidof(INamedInstance), reinterpret_cast<void**>(&second)))) return settings;
    second->HandOut(__uuidof(ISettings), reinterpret_cast<void**>(&settings));
    return settings;
  }

  // Stops and restarts the core, as a new session of the host would.
  void Restart() {
    // The fixture's own reference goes first, so it does not outlive the core it points into.
    core_.Release();
    qz::core::StopCore();
    ASSERT_EQ(qz::core::StartCore({}), S_OK);
    ASSERT_EQ(GetDiDivo(&core_), S_OK);
    // Uses the same path as before, so the next Reach loads what the last session committed.
    Register();
  }
};

// Register is not called here, so Reach comes back null.
TEST_F(SettingsTest, UnregisteredSettingsClassGivesNothing) { EXPECT_FALSE(Reach()); }

TEST_F(SettingsTest, MissingKeysLeaveTheValueUnwritten) {
  Register();
  CComPtr<ISettings> s = Reach();
  ASSERT_TRUE(s);
  // A failed read leaves the caller's variable alone, so a caller can put its default there first
  // and ignore the result.
  int value = 77;
  EXPECT_EQ(s->GetInt(CComBSTR(L"group_expand_-2"), &value), E_FAIL);
  EXPECT_EQ(value, 77);
  ASSERT_EQ(s->SetString(CComBSTR(L"name"), CComBSTR(L"text")), S_OK);
  EXPECT_EQ(s->GetInt(CComBSTR(L"name"), &value), E_FAIL);  // a string is no integer
  EXPECT_EQ(value, 77);
  BSTR text = nullptr;
  ASSERT_EQ(s->SetInt(CComBSTR(L"n"), 5), S_OK);
  // No conversion in this direction either: an integer is not handed out as text.
  EXPECT_EQ(s->GetString(CComBSTR(L"n"), &text), E_FAIL);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(s->SetInt(CComBSTR(L""), 1), E_INVALIDARG);
  EXPECT_EQ(s->GetInt(CComBSTR(L"n"), nullptr), E_POINTER);
  // Every way of reaching the class gives the same store.
  CComPtr<ISettings> direct;
  ASSERT_EQ(core_->CreateInstance(CLSID_Settings, nullptr, __uuidof(ISettings), reinterpret_cast<void**>(&direct)), S_OK);
  EXPECT_EQ(direct.p, s.p);
}

TEST_F(SettingsTest, ValuesSurviveACommitAndAReload) {
  Register();
  {
    CComPtr<ISettings> s = Reach();
    ASSERT_TRUE(s);
    for (int i = 0; i < 16; ++i) {
      CComBSTR key(L"SavingColor");
      key.Append(std::to_wstring(i).c_str());
      // Gives -1 for i = 0 and 0xEFFFF (983039) for i = 15, so both a negative and a large value
      // go through the file.
      s->SetInt(key, 0x10000 * i - 1);
    }
    s->SetInt(CComBSTR(L"group_expand_-2"), 1);
    // Tab separates the fields of a line in the file and newline ends it, so these characters, and
    // the backslash that escapes them, must be escaped on writing and restored on loading.
    s->SetString(CComBSTR(L"ScreenCaptureTextFont"), CComBSTR(L"微软雅黑\tbold\nline \\ two"));
    s->SetString(CComBSTR(L"key with\ttab"), CComBSTR(L""));
    ASSERT_EQ(s->Commit(CComBSTR(L"*")), S_OK);
    // Set after Commit, so it exists only in memory and must be gone after the restart.
    s->SetInt(CComBSTR(L"uncommitted"), 1);
  }
  Restart();
  CComPtr<ISettings> s = Reach();
  ASSERT_TRUE(s);
  int value = 0;
  EXPECT_EQ(s->GetInt(CComBSTR(L"SavingColor15"), &value), S_OK);
  EXPECT_EQ(value, 0x10000 * 15 - 1);
  EXPECT_EQ(s->GetInt(CComBSTR(L"SavingColor0"), &value), S_OK);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(s->GetInt(CComBSTR(L"group_expand_-2"), &value), S_OK);
  EXPECT_EQ(value, 1);
  CComBSTR font;
  EXPECT_EQ(s->GetString(CComBSTR(L"ScreenCaptureTextFont"), &font), S_OK);
  EXPECT_STREQ(font, L"微软雅黑\tbold\nline \\ two");
  CComBSTR empty;
  EXPECT_EQ(s->GetString(CComBSTR(L"key with\ttab"), &empty), S_OK);
  EXPECT_EQ(empty.Length(), 0u);
  // A fresh marker value, to show that the failed read writes nothing.
  value = 9;
  EXPECT_EQ(s->GetInt(CComBSTR(L"uncommitted"), &value), E_FAIL);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(dynamic_cast<qz::core::Settings*>(s.p)->GetLoadStatus(), qz::core::Settings::LoadStatus::Loaded);
}

TEST_F(SettingsTest, CorruptFileIsSetAsideAndReported) {
  // A good file is a header line, then one line per value: type letter, key and value, separated
  // by tabs. The cases break in turn the header, the number, the final newline, the type letter,
  // the escape and the integer range.
  const char* corrupt[] = {
      "not a settings file\n",
      "qzsettings 1\ni\tkey\tnot-a-number\n",
      "qzsettings 1\ni\tkey\t12",  // cut off mid-line
      "qzsettings 1\nx\tkey\t1\n",
      "qzsettings 1\ns\tkey\tbad escape \\q\n",
      "qzsettings 1\ni\tkey\t99999999999999999999\n",
  };
  for (const char* text : corrupt) {
    std::error_code ignored;
    // Clears the file set aside in the previous round; otherwise this round's would get a numbered
    // name and the check on settings.txt.corrupt would read old text.
    fs::remove_all(Real("appdata/OlvLathe"), ignored);
    Write("appdata/OlvLathe/settings.txt", text);
    auto store = qz::core::MakeComObject<qz::core::Settings, ISettings>(FilePath());
    auto* concrete = dynamic_cast<qz::core::Settings*>(store.p);
    EXPECT_EQ(concrete->GetLoadStatus(), qz::core::Settings::LoadStatus::SetAside) << text;
    EXPECT_EQ(Read("appdata/OlvLathe/settings.txt.corrupt"), text);  // kept for inspection
    int value = 3;
    EXPECT_EQ(store->GetInt(CComBSTR(L"key"), &value), E_FAIL);
    // The store works, and commits a good file in the old one's place.
    store->SetInt(CComBSTR(L"key"), 4);
    EXPECT_EQ(store->Commit(CComBSTR(L"*")), S_OK);
    EXPECT_EQ(Read("appdata/OlvLathe/settings.txt"), "qzsettings 1\ni\tkey\t4\n");
  }
  // A second corrupt file does not overwrite the first one set aside.
  Write("appdata/OlvLathe/settings.txt", "garbage");
  auto store = qz::core::MakeComObject<qz::core::Settings, ISettings>(FilePath());
  // The last round of the loop left its settings.txt.corrupt in place, so this one takes the next
  // free name.
  EXPECT_EQ(Read("appdata/OlvLathe/settings.txt.corrupt.1"), "garbage");
  EXPECT_EQ(dynamic_cast<qz::core::Settings*>(store.p)->SetAsidePath(),
            qz::Utf8ToWide(Real("appdata/OlvLathe/settings.txt.corrupt.1").string()));
}

TEST_F(SettingsTest, MemoryOnlyStoreCommitsNothing) {
  auto store = qz::core::MakeComObject<qz::core::Settings, ISettings>(L"");
  store->SetInt(CComBSTR(L"a"), 1);
  // S_FALSE counts as success under SUCCEEDED, so a caller that must know whether anything was
  // written has to compare with S_OK.
  EXPECT_EQ(store->Commit(CComBSTR(L"*")), S_FALSE);
  int value = 0;
  EXPECT_EQ(store->GetInt(CComBSTR(L"a"), &value), S_OK);
  EXPECT_EQ(value, 1);
}

}  // namespace
}  // namespace qztest
