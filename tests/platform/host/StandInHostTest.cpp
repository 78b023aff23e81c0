#include <gtest/gtest.h>

#include "HostFixture.h"

#include <filesystem>

#include "core/DiDivo.h"
#include "host/StandInHost.h"
#include "im/ImFunctions.h"
#include "win/PathMap.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;
using qz::host::StandInHost;

// Uses the fixture's default constructor argument, so these cases run without the manual clock.
class StandInHostTest : public qz::host::testing::HostFixture {};

TEST_F(StandInHostTest, HostObjectsByClassIdRecordTheirCalls) {
  CComPtr<ITextObject> text;
  ASSERT_EQ(Create(CLSID_TextObject, text), S_OK);
  ASSERT_EQ(text->SetText(CComBSTR(L"cnolvchnzhangsan")), S_OK);
  CComBSTR shown;
  ASSERT_EQ(text->GetText(&shown), S_OK);
  // The full uid goes in and the text comes out without its site prefix: cnolvchnzhangsan is shown
  // as zhangsan.
  EXPECT_STREQ(shown, L"zhangsan");

  CComPtr<IUserActionReporter> reporter;
  ASSERT_EQ(Create(CLSID_UserActionReporter, reporter), S_OK);
  EXPECT_EQ(reporter->Report(18, CComBSTR(L"set_top_user"), 0), S_OK);
  EXPECT_EQ(reporter->Report(25, CComBSTR(L"add_specialattention"), 0), S_OK);
  const auto reports = host_->Log().Calls(L"ActionReporter.Report");
  ASSERT_EQ(reports.size(), 2u);
  // The log joins the arguments of a call with commas and keeps the calls in the order they were
  // made.
  EXPECT_EQ(reports[0].args, L"18,set_top_user,0");
  EXPECT_EQ(reports[1].args, L"25,add_specialattention,0");

  CComPtr<IMainFrame> frame;
  ASSERT_EQ(CreateNamed(CLSID_MainFrame, frame), S_OK);
  CComBSTR folder;
  ASSERT_EQ(frame->GetUserFolder(CComBSTR(L"cnolvchnzhangsan"), &folder), S_OK);
  std::string real;
  // The folder is returned as the path that callers of the host use. MapPath gives the real one on
  // disk, which the std::filesystem checks need.
  ASSERT_TRUE(qz::paths::MapPath(folder, real));
  EXPECT_TRUE(fs::is_directory(real));
  EXPECT_EQ(fs::path(real).parent_path().string(), host_->Root() + "/appdata/OlvLathe/users");
  // The argument has to stand for one folder directly under users. A parent reference or a name
  // with a slash of either kind does not, so the call is refused and the out value stays null.
  for (const wchar_t* bad : {L"", L"..", L"a/b", L"a\\b"}) {
    BSTR none = nullptr;
    EXPECT_EQ(frame->GetUserFolder(CComBSTR(bad), &none), E_INVALIDARG) << bad;
    EXPECT_EQ(none, nullptr);
  }

  CComPtr<IBigRowCore> big;
  EXPECT_EQ(CreateNamed(CLSID_BigRowCore, big), S_OK);

  // This object comes straight from the host and not from the core by class id. It still has to
  // answer QueryInterface for its own interface.
  CComPtr<ITribeMember> member = host_->MakeTribeMember(L"tribe1", L"cnolvchnlisi");
  CComPtr<ITribeMember> asked;
  ASSERT_EQ(static_cast<IUnknown*>(member.p)->QueryInterface(__uuidof(ITribeMember), reinterpret_cast<void**>(&asked)), S_OK);
  CComBSTR tribe;
  EXPECT_EQ(asked->GetTribeId(&tribe), S_OK);
  EXPECT_STREQ(tribe, L"tribe1");
}

TEST_F(StandInHostTest, ObjectsFailOnDemand) {
  host_->Log().SetFailure(L"Create.TextObject", E_OUTOFMEMORY);
  CComPtr<ITextObject> text;
  EXPECT_EQ(Create(CLSID_TextObject, text), E_OUTOFMEMORY);
  EXPECT_FALSE(text);
  // Setting S_OK lifts the failure again, so the next Create succeeds.
  host_->Log().SetFailure(L"Create.TextObject", S_OK);
  ASSERT_EQ(Create(CLSID_TextObject, text), S_OK);

  // Set after the object was created: a failure is looked up when the method is called, so it also
  // reaches existing objects.
  host_->Log().SetFailure(L"TextObject.GetText", E_FAIL);
  BSTR none = nullptr;
  EXPECT_EQ(text->GetText(&none), E_FAIL);
  EXPECT_EQ(none, nullptr);

  CComPtr<IMainFrame> frame;
  ASSERT_EQ(CreateNamed(CLSID_MainFrame, frame), S_OK);
  host_->Log().SetFailure(L"MainFrame.GetUserFolder", E_ACCESSDENIED);
  // The code given to SetFailure comes back unchanged.
  EXPECT_EQ(frame->GetUserFolder(CComBSTR(L"u"), &none), E_ACCESSDENIED);
  EXPECT_EQ(host_->Log().Calls(L"MainFrame.GetUserFolder").size(), 1u);  // refused calls are recorded too
}

TEST_F(StandInHostTest, ImFunctionsAnswerFromTheContactModel) {
  // No SetImModel call is needed here, because the IM functions answer from the running host's
  // model.
  auto& model = host_->Model();
  qz::host::ContactGroup friends;
  friends.id = 7;
  friends.name = L"我的好友";
  ContactNtyIconInfo groupIcon;
  groupIcon.m_name = 7;
  groupIcon.m_iconType = 2;
  friends.notifyIcons.push_back(groupIcon);
  ASSERT_TRUE(model.AddGroup(friends));
  qz::host::Contact zhang;
  zhang.uid = L"cnolvchnzhangsan";
  zhang.displayName = L"张三";
  zhang.groupId = 7;
  zhang.status = qz::host::Status_Online;
  zhang.signature = L"今天天气不错";
  ContactNtyIconInfo icon;
  icon.m_name = 3;
  icon.m_bigIcon = L"contactlist\\nty_mobile.png";
  icon.m_bVisible = 1;
  // Filled in so that the check below can tell a plain copy of the icon from one whose rectangle
  // was cleared.
  icon.m_rcDraw = RECT{1, 2, 3, 4};
  zhang.notifyIcons.push_back(icon);
  ASSERT_TRUE(model.AddContact(zhang));
  EXPECT_FALSE(model.AddContact(zhang));  // uid taken
  qz::host::Contact orphan;
  orphan.uid = L"x";
  orphan.groupId = 99;
  EXPECT_FALSE(model.AddContact(orphan));  // unknown group
  ASSERT_TRUE(model.AddTribe(L"tribe1", {L"cnolvchnzhangsan"}));

  EXPECT_TRUE(IMCM_SetTopUser(L"cnolvchnzhangsan", TRUE));
  EXPECT_TRUE(IMCM_IsTopUser(L"cnolvchnzhangsan"));
  EXPECT_TRUE(IMCM_SetTopUser(L"cnolvchnzhangsan", FALSE));
  EXPECT_FALSE(IMCM_IsTopUser(L"cnolvchnzhangsan"));
  EXPECT_FALSE(IMCM_SetTopUser(L"nobody", TRUE));

  CContactNtyIcons icons;
  ASSERT_TRUE(IMCM_GetContactNTYInfoByUID(L"cnolvchnzhangsan", &icons));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].m_name, 3);
  EXPECT_STREQ(icons[0].m_bigIcon, L"contactlist\\nty_mobile.png");
  EXPECT_EQ(icons[0].m_rcDraw.right, 0);  // a copy starts without a drawn place
  // One text argument serves for contacts and groups: 7 is no contact's uid and is taken as a
  // group id. The whole text has to be the number, which is why 7x finds nothing.
  ASSERT_TRUE(IMCM_GetContactNTYInfoByUID(L"7", &icons));  // a group by its id
  EXPECT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].m_iconType, 2);
  EXPECT_FALSE(IMCM_GetContactNTYInfoByUID(L"nobody", &icons));
  EXPECT_EQ(icons.size(), 1u);  // left alone
  EXPECT_FALSE(IMCM_GetContactNTYInfoByUID(L"7x", &icons));
  EXPECT_FALSE(IMCM_GetContactNTYInfoByUID(L"cnolvchnzhangsan", nullptr));

  EXPECT_TRUE(IMT_AddTribeMemberSA(L"tribe1", L"cnolvchnzhangsan"));
  EXPECT_TRUE(model.IsSpecialAttention(L"tribe1", L"cnolvchnzhangsan"));
  EXPECT_TRUE(IMT_RemoveTribeMemberSA(L"tribe1", L"cnolvchnzhangsan"));
  EXPECT_FALSE(model.IsSpecialAttention(L"tribe1", L"cnolvchnzhangsan"));
  // stranger is not among the members given to AddTribe, so there is nobody to mark.
  EXPECT_FALSE(IMT_AddTribeMemberSA(L"tribe1", L"stranger"));
  EXPECT_FALSE(IMT_AddTribeMemberSA(L"", L"cnolvchnzhangsan"));

  EXPECT_STREQ(IMCM_GetDispName(L"cnolvchnzhangsan"), L"张三");
  EXPECT_STREQ(IMCM_GetDispName(L"nobody"), L"");
  _bstr_t name(L"stale");
  EXPECT_TRUE(IMCM_GetDispName(_bstr_t(L"cnolvchnzhangsan"), name));
  EXPECT_STREQ(static_cast<const wchar_t*>(name), L"张三");
  // This overload clears its out value when it fails: name held 张三 and has length 0 afterwards.
  // The icon lookup above behaves differently and leaves the caller's list as it was.
  EXPECT_FALSE(IMCM_GetDispName(_bstr_t(L"nobody"), name));
  EXPECT_EQ(name.length(), 0u);
  EXPECT_TRUE(IMCM_GetGroupName(7, name));
  EXPECT_STREQ(static_cast<const wchar_t*>(name), L"我的好友");
  EXPECT_FALSE(IMCM_GetGroupName(8, name));
  EXPECT_EQ(name.length(), 0u);
  EXPECT_STREQ(IMCM_GetCurrentSignature(L"cnolvchnzhangsan"), L"今天天气不错");
  EXPECT_STREQ(IMCM_GetCurrentSignature(L"nobody"), L"");
  EXPECT_TRUE(IMCM_IsOnline(L"cnolvchnzhangsan"));
  // The test sets no site, so this is the one the host starts with.
  EXPECT_STREQ(VyCU_GetCurrentUserSite(), L"cnolvchn");

  // Without the host nothing answers.
  core_.Release();
  // TearDown later finds both pointers empty and has nothing left to release.
  host_.reset();
  EXPECT_FALSE(IMCM_SetTopUser(L"cnolvchnzhangsan", TRUE));
  EXPECT_FALSE(IMCM_GetContactNTYInfoByUID(L"cnolvchnzhangsan", &icons));
}

TEST_F(StandInHostTest, PortraitsOpenImAndCurrentUserFromTheContactModel) {
  auto& model = host_->Model();
  ASSERT_TRUE(model.AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}}));
  qz::host::Contact alice;
  alice.uid = L"cnolvchnalice";
  alice.groupId = 1;
  alice.portrait = L"portrait\\contact_1.png";
  alice.openIm = true;
  // bob gets neither openIm nor isvUid. That is why he is no farcall contact below and why
  // converting his uid gives the same uid back.
  alice.isvUid = L"cnolvchnisv_alice";
  ASSERT_TRUE(model.AddContact(alice));
  qz::host::Contact bob;
  bob.uid = L"cnolvchnbob";
  bob.groupId = 1;
  ASSERT_TRUE(model.AddContact(bob));
  ASSERT_TRUE(model.AddTribe(L"t9", {}));
  EXPECT_FALSE(model.SetTribePortrait(L"t10", L"x.png"));
  ASSERT_TRUE(model.SetTribePortrait(L"t9", L"portrait\\tribe_9.png"));
  // Switched on before the four portrait calls, so that each leaves an entry, in call order.
  // Lookups that find no portrait are recorded as well.
  model.RecordPortraitLookups(true);

  EXPECT_STREQ(IMCM_GetPortraitEx(CComBSTR(L"cnolvchnalice"), PortraitType_1, PortraitFormat_0, 0, 0, 1, 0),
               L"portrait\\contact_1.png");
  EXPECT_STREQ(IMCM_GetPortrait(L"cnolvchnbob", PortraitType_0, PortraitFormat_0), L"");
  EXPECT_STREQ(IMT_GetPortrait(L"t9", PortraitType_0), L"portrait\\tribe_9.png");
  EXPECT_STREQ(IMT_GetPortrait2(L"t10", 1), L"");
  const auto lookups = model.PortraitLookups();
  ASSERT_EQ(lookups.size(), 4u);
  EXPECT_FALSE(lookups[0].tribe);
  // The trailing arguments were 0, 0, 1, 0. Only the one at index 2 is not zero, so a shifted
  // argument would be noticed.
  EXPECT_EQ(lookups[0].request.args[2], 1);
  EXPECT_TRUE(lookups[3].tribe);
  EXPECT_STREQ(lookups[3].request.uid, L"t10");
  // IMT_GetPortrait2 takes the type as a plain number, and its 1 arrives as PortraitType_1.
  EXPECT_EQ(lookups[3].request.type, PortraitType_1);

  EXPECT_EQ(IMCM_IsFarcallContact(_bstr_t(L"cnolvchnalice")), 1);
  EXPECT_EQ(IMCM_IsFarcallContact(_bstr_t(L"cnolvchnbob")), 0);
  EXPECT_STREQ(IMCM_Convert2ISVUID(L"cnolvchnalice"), L"cnolvchnisv_alice");
  EXPECT_STREQ(IMCM_Convert2ISVUID(L"cnolvchnbob"), L"cnolvchnbob");

  CString user = L"x";
  // The return value tells whether the question was answered, not whether somebody is signed in.
  ASSERT_TRUE(IMCU_GetCurrentUserID(user));
  EXPECT_STREQ(user, L"");  // nobody signed in
  model.SetCurrentUser(L"cnolvchnalice");
  ASSERT_TRUE(IMCU_GetCurrentUserID(user));
  EXPECT_STREQ(user, L"cnolvchnalice");
  // With true as second argument the call itself fails, although a user is set.
  model.SetCurrentUser(L"cnolvchnalice", true);
  EXPECT_FALSE(IMCU_GetCurrentUserID(user));
  model.SetCurrentUserSite(L"cnplimsa");
  EXPECT_STREQ(VyCU_GetCurrentUserSite(), L"cnplimsa");
}

TEST_F(StandInHostTest, StatusBadgesRealUidsAndTribeMarksFromTheContactModel) {
  auto& model = host_->Model();
  ASSERT_TRUE(model.AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}}));
  qz::host::Contact alice;
  alice.uid = L"cnplimsaalice";
  alice.groupId = 1;
  alice.statusImage = L"status\\1.png";
  ASSERT_TRUE(model.AddContact(alice));
  EXPECT_STREQ(IMCM_GetStatusImgByUID(L"cnplimsaalice", PortraitType_0), L"status\\1.png");
  EXPECT_STREQ(IMCM_GetStatusImgByUID(L"cnplimsabob", PortraitType_0), L"");

  CString real = L"left";
  // Works on the text alone: no contact has this uid, and cutting off the site cnplimsa leaves
  // 12345.
  ASSERT_TRUE(IMCM_GetRealUid(L"cnplimsa12345", real));
  EXPECT_STREQ(real, L"12345");
  real = L"left";
  EXPECT_FALSE(IMCM_GetRealUid(L"cnplimsa", real));  // nothing after the site
  // A failed call does not touch the out value.
  EXPECT_STREQ(real, L"left");

  ASSERT_TRUE(model.AddTribe(L"t1", {L"m1", L"m2"}));
  ASSERT_TRUE(model.SetTribeMarks(L"t1", L"tribe\\rev.png", L""));
  EXPECT_FALSE(model.SetTribeMarks(L"t2", L"x", L"y"));
  EXPECT_STREQ(IMT_GetTribeRevOptionPortrait(L"t1"), L"tribe\\rev.png");
  EXPECT_STREQ(IMT_GetTribeNewTMPortraitIfHas(L"t1"), L"");
  EXPECT_STREQ(IMT_GetTribeRevOptionPortrait(L"t2"), L"");
  ASSERT_TRUE(model.SetTribeMemberLevel(L"t1", L"m1", 2));
  EXPECT_FALSE(model.SetTribeMemberLevel(L"t1", L"stranger", 1));
  EXPECT_EQ(IMT_GetTribeMemberLevel(L"t1", L"m1"), 2);
  EXPECT_EQ(IMT_GetTribeMemberLevel(L"t1", L"m2"), 0);  // no level set
  // An unknown tribe gives 0, just like a member without a level, so the number does not tell the
  // two apart.
  EXPECT_EQ(IMT_GetTribeMemberLevel(L"t2", L"m1"), 0);
}

TEST_F(StandInHostTest, SettingsAndThemeStringsThroughTheHost) {
  CComPtr<INamedInstance> first, second;
  CComPtr<ISettings> settings;
  // The settings are reached in steps: the core creates a named instance, HandOut on it gives a
  // second one, and HandOut on that gives ISettings.
  ASSERT_EQ(CreateNamed(CLSID_Settings, first), S_OK);
  ASSERT_EQ(first->HandOut(__uuidof(INamedInstance), reinterpret_cast<void**>(&second)), S_OK);
  ASSERT_EQ(second->HandOut(__uuidof(ISettings), reinterpret_cast<void**>(&settings)), S_OK);
  settings->SetInt(CComBSTR(L"SavingColor0"), 0x123456);
  ASSERT_EQ(settings->Commit(CComBSTR(L"*")), S_OK);
  std::string real;
  ASSERT_TRUE(qz::paths::MapPath(host_->SettingsFile().c_str(), real));
  EXPECT_TRUE(fs::exists(real));

  CComPtr<IStringService> strings;
  ASSERT_EQ(core_->GetStringService(&strings), S_OK);
  CComPtr<IStringTable> table;
  ASSERT_EQ(strings->GetStringTable(CComBSTR(L""), &table), S_OK);
  // Checks that the keys exist and have some text, not the wording. The texts may change, but a
  // missing key fails here.
  for (const wchar_t* key : {L"MakeTop", L"MakeUntop", L"Del", L"MemberShip.VIP_Level.1", L"MemberShip.VIP_Level.4",
                             L"tradestate_order", L"Tribe.SpecialAttention", L"chatfloat.accept.tip"}) {
    CComBSTR text;
    EXPECT_EQ(table->GetString(CComBSTR(key), &text), S_OK) << key;
    EXPECT_GT(text.Length(), 0u) << key;
  }
}

// A plain TEST, since the fixture would already have a host running when the body starts.
TEST(StandInHostLifetime, TearsDownCompletely) {
  qz::win::testing::Reset();
  std::string root;
  {
    StandInHost host;
    ASSERT_EQ(host.Status(), S_OK);
    // Copied, because the host no longer exists when the folder is checked at the end.
    root = host.Root();
    EXPECT_TRUE(fs::is_directory(root));
    // A second host while one runs cannot start its core.
    qz::host::StandInHostOptions options;
    // A separate root, so that the two hosts do not meet in one folder and the refusal comes from
    // the core that is already running.
    options.root = host.Root() + "/second";
    StandInHost second(options);
    // A constructor has no return value, so a failed start is reported through Status.
    EXPECT_EQ(second.Status(), E_UNEXPECTED);
  }
  // Both hosts have ended with the scope above, the second one first, and the root folder must be
  // gone with them.
  EXPECT_FALSE(fs::exists(root));
  CComPtr<ICore> core;
  // Once its host has ended, the core can no longer be obtained.
  EXPECT_EQ(GetDiDivo(&core), E_FAIL);
}

}  // namespace
