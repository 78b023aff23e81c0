/*
 * Checks free functions that answer contact, portrait, tribe and user questions from one model
 * installed with SetImModel. The fixture installs a FakeModel before each test and removes it
 * afterwards, so a test can see both what the model was asked and how its answer is passed on. The
 * last test runs with no model and expects neutral results: empty strings, 0 or false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "im/ImFunctions.h"
#include "im/ImModel.h"

namespace {

// A model that answers the portrait and current-user lookups from fields and
// keeps what it was asked.
class FakeModel : public qz::im::IImModel {
 public:
  // No test with a model installed looks at these lookups, so a plain false is enough.
  bool SetTopUser(const CString&, bool) override { return false; }
  bool IsTopUser(const CString&) override { return false; }
  bool GetContactNtyIcons(const CString&, CContactNtyIcons&) override { return false; }
  bool SetTribeMemberSpecialAttention(const CString&, const CString&, bool) override { return false; }
  bool GetDisplayName(const CString&, CString&) override { return false; }
  bool GetSignature(const CString&, CString&) override { return false; }
  bool IsOnline(const CString&) override { return false; }

  bool IsFarcallContact(const CString& uid) override { return uid == L"open"; }
  bool GetPortrait(const qz::im::PortraitRequest& request, CString& path) override {
    // Recorded before the uid is checked, so that lookups which find nothing are counted too.
    requests.push_back(request);
    if (request.uid != L"alice") return false;
    path = L"portrait\\alice.png";
    return true;
  }
  bool GetTribePortrait(const CString& tribeId, int type, CString& path) override {
    tribeTypes.push_back(type);
    if (tribeId != L"t1") return false;
    path = L"portrait\\tribe.png";
    return true;
  }
  bool ConvertToIsvUid(const CString& uid, CString& isv) override {
    if (uid != L"cnolvchnalice") return false;
    isv = L"cnolvchn_isv_alice";
    return true;
  }
  bool GetCurrentUserId(CString& uid) override {
    // Returns before touching uid, so any change to the caller's string on failure would come from
    // the function under test.
    if (userFails) return false;
    uid = user;
    return true;
  }
  bool GetCurrentUserSite(CString& site) override {
    site = L"cnplimsa";
    return true;
  }

  std::vector<qz::im::PortraitRequest> requests;
  std::vector<int> tribeTypes;
  CString user = L"cnolvchnme";
  bool userFails = false;
};

class ImFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override { qz::im::SetImModel(model_); }
  // The model is global to the process; left in place, it would answer in later tests as well.
  void TearDown() override { qz::im::SetImModel(nullptr); }
  // The fixture shares ownership, so tests can change the fake's fields and read its records while
  // it is installed.
  std::shared_ptr<FakeModel> model_ = std::make_shared<FakeModel>();
};

TEST_F(ImFunctionsTest, PortraitLookupsPassTheirArgumentsAndAnswerEmptyForNone) {
  CComBSTR path = IMCM_GetPortraitEx(CComBSTR(L"alice"), PortraitType_1, PortraitFormat_0, 0, 0, 1, 0);
  EXPECT_STREQ(path, L"portrait\\alice.png");
  ASSERT_EQ(model_->requests.size(), 1u);
  // This refers into the vector, and a further lookup may reallocate it, so all checks on it come
  // before the next call.
  const auto& asked = model_->requests[0];
  EXPECT_STREQ(asked.uid, L"alice");
  EXPECT_EQ(asked.type, PortraitType_1);
  EXPECT_EQ(asked.format, PortraitFormat_0);
  // The last four arguments of the call, 0, 0, 1, 0, must arrive in the same order.
  EXPECT_EQ((std::vector<int>(asked.args, asked.args + 4)), (std::vector<int>{0, 0, 1, 0}));

  EXPECT_STREQ(IMCM_GetPortrait(L"alice", PortraitType_0, PortraitFormat_0), L"portrait\\alice.png");
  EXPECT_EQ(IMCM_GetPortraitEx(CComBSTR(L"bob"), PortraitType_0, PortraitFormat_0, 0, 0, 1, 0).Length(), 0u);
  EXPECT_STREQ(IMCM_GetPortrait(L"", PortraitType_0, PortraitFormat_0), L"");
  // Two lookups for alice and one for bob make 3.
  EXPECT_EQ(model_->requests.size(), 3u);  // an empty uid is not asked

  EXPECT_STREQ(IMT_GetPortrait(L"t1", PortraitType_0), L"portrait\\tribe.png");
  EXPECT_STREQ(IMT_GetPortrait2(L"t1", 1), L"portrait\\tribe.png");
  EXPECT_STREQ(IMT_GetPortrait2(L"t2", 1), L"");
  // PortraitType_0 arrives as 0 and the plain 1 is passed through unchanged; the third entry is
  // the t2 lookup, recorded although it found nothing.
  EXPECT_EQ(model_->tribeTypes, (std::vector<int>{0, 1, 1}));
}

TEST_F(ImFunctionsTest, ContactAndUserAnswers) {
  EXPECT_EQ(IMCM_IsFarcallContact(_bstr_t(L"open")), 1);
  EXPECT_EQ(IMCM_IsFarcallContact(_bstr_t(L"closed")), 0);
  EXPECT_STREQ(IMCM_Convert2ISVUID(L"cnolvchnalice"), L"cnolvchn_isv_alice");
  EXPECT_STREQ(IMCM_Convert2ISVUID(L"cnolvchnbob"), L"cnolvchnbob");  // no other form
  EXPECT_STREQ(VyCU_GetCurrentUserSite(), L"cnplimsa");

  CString user = L"untouched";
  ASSERT_TRUE(IMCU_GetCurrentUserID(user));
  EXPECT_STREQ(user, L"cnolvchnme");
  model_->userFails = true;
  // Filled in again so that a failing call which writes to its output would be noticed.
  user = L"untouched";
  EXPECT_FALSE(IMCU_GetCurrentUserID(user));
  EXPECT_STREQ(user, L"untouched");
}

// A plain TEST, because the fixture would install a model.
TEST(ImFunctionsWithoutModel, AnswerNeutralValues) {
  qz::im::SetImModel(nullptr);
  EXPECT_EQ(IMCM_IsFarcallContact(_bstr_t(L"open")), 0);
  EXPECT_EQ(IMCM_GetPortraitEx(CComBSTR(L"alice"), PortraitType_1, PortraitFormat_0, 0, 0, 1, 0).Length(), 0u);
  EXPECT_STREQ(IMCM_GetPortrait(L"alice", PortraitType_0, PortraitFormat_0), L"");
  EXPECT_STREQ(IMT_GetPortrait(L"t1", PortraitType_1), L"");
  EXPECT_STREQ(IMT_GetPortrait2(L"t1", 1), L"");
  // With a model, a uid that has no other form comes back unchanged; without one, the answer is
  // empty.
  EXPECT_STREQ(IMCM_Convert2ISVUID(L"cnolvchnalice"), L"");
  EXPECT_STREQ(VyCU_GetCurrentUserSite(), L"");
  EXPECT_STREQ(IMCM_GetStatusImgByUID(L"alice", PortraitType_0), L"");
  EXPECT_STREQ(IMT_GetTribeRevOptionPortrait(L"t1"), L"");
  EXPECT_STREQ(IMT_GetTribeNewTMPortraitIfHas(L"t1"), L"");
  EXPECT_EQ(IMT_GetTribeMemberLevel(L"t1", L"m1"), 0);
  _bstr_t name(L"stale");
  EXPECT_FALSE(IMCM_GetGroupName(5, name));
  // The group name is cleared on failure, unlike the user id below, which keeps its old text;
  // callers cannot assume one rule for both.
  EXPECT_EQ(name.length(), 0u);
  EXPECT_STREQ(IMCM_GetDispName(L"alice"), L"");
  CString user = L"untouched";
  EXPECT_FALSE(IMCU_GetCurrentUserID(user));
  EXPECT_FALSE(IMCM_GetRealUid(L"cnplimsa1234", user));
  EXPECT_STREQ(user, L"untouched");
}

}  // namespace
