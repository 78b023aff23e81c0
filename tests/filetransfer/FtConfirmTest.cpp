#include <gtest/gtest.h>

#include "filetransfer/FileCheckingConfirm.h"
#include "filetransfer/FtPageSupport.h"
#include "frame/PropertyHelpers.h"
#include "ui/DialogHelper.h"
#include "win/Dialogs.h"

namespace fttest {
namespace {

using qz::win::dialogs::Answer;
using qz::win::dialogs::Request;

TEST(FtConfirmNames, ShortenFileName) {
  const struct {
    const wchar_t* name;
    int limit;
    const wchar_t* shortened;
  } cases[] = {{L"report.PDF", 80, L"report.PDF"},
               {L"abcdefghij.TXT", 8, L"abcd....txt"},
               {L"abcdefghij", 4, L"abcd..."},
               {L"a.verylongextension", 6, L"...xtension"}};
  for (const auto& k : cases) EXPECT_EQ(ShortenFileName(k.name, k.limit), k.shortened) << qz::WideToUtf8(k.name);
}

class FtConfirm : public FtPageTest {
 protected:
  void TearDown() override {
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
  // Shows the page for `mode`/`target`; `press` is pressed after the page's
  // texts were read into `seen` ("IDOK caption|IDCANCEL caption|tip|delete
  // visible").
  INT_PTR Ask(CFileCheckingConfirm& sink, LPCWSTR press, bool tick, std::wstring& seen) {
    qz::win::dialogs::SetResponder([&](const Request& r) {
      IUIComponent* page = qz::ui::GetDialogPage(r.dialog);
      auto caption = [&](LPCWSTR id) { return ChildText(page, id); };
      seen = caption(L"IDOK") + L"|" + caption(L"IDCANCEL") + L"|" + caption(L"ID_FILE_CHECK_EXIT_TIP") + L"|" +
             (ChildVisible(page, L"ID_DELETE") ? caption(L"ID_DELETE") : L"-");
      if (tick) SetUIPropertyLong(page->UIGetChildComponentByName(L"ID_CHECK_SAVE_MYINFO"), L"Check", 1);
      EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, press), S_OK);
      return Answer::Pending();
    });
    return CDialogHelper(window_, FT_CONFIRM_SKIN, FT_CONFIRM_PAGE).DoModal(&sink, 0);
  }
};

TEST_F(FtConfirm, ModesFillThePageAndRememberTheAnswer) {
  std::wstring seen;
  CFileCheckingConfirm unsafe;
  unsafe.m_nMode = CFileCheckingConfirm::kUnsafeReceive;
  unsafe.m_nTarget = CFileCheckingConfirm::kOtherFile;
  unsafe.m_strName = L"setup.EXE";
  EXPECT_TRUE(unsafe.IsAskAgain());
  Bus().SetSendLogging(true);
  EXPECT_EQ(Ask(unsafe, L"IDOK", true, seen), CFileCheckingConfirm::kOk);
  EXPECT_EQ(seen, L"是|否|文件“setup.EXE”可能不安全，确定要接收吗？|-");
  EXPECT_EQ(World().Settings().fileRecvAlert, VARIANT_FALSE);
  EXPECT_FALSE(unsafe.IsAskAgain());
  EXPECT_EQ(Sent(L"im.biz.syssetting.set_remainder").size(), 1u);

  CFileCheckingConfirm danger;
  danger.m_nMode = CFileCheckingConfirm::kDanger;
  danger.m_nTarget = CFileCheckingConfirm::kFlaggedFile;
  EXPECT_EQ(Ask(danger, L"ID_DELETE", false, seen), CFileCheckingConfirm::kDelete);
  EXPECT_EQ(seen, L"打开|关闭|安全检查发现此文件有风险，建议删除。|删除");
  EXPECT_EQ(World().Settings().checkDangerAlert, VARIANT_TRUE);  // unticked: still asked

  CFileCheckingConfirm password;
  password.m_nMode = CFileCheckingConfirm::kPassword;
  World().Settings().passwordAlert = VARIANT_TRUE;
  EXPECT_EQ(Ask(password, L"IDCANCEL", true, seen), CFileCheckingConfirm::kCancel);
  EXPECT_EQ(seen, L"打开|关闭|此文件有密码保护，无法完成安全检查。|-");
  EXPECT_EQ(World().Settings().passwordAlert, VARIANT_TRUE);  // a cancel stores nothing
  EXPECT_EQ(Sent(L"im.biz.syssetting.set_remainder").size(), 1u);

  CFileCheckingConfirm none;
  none.m_nMode = CFileCheckingConfirm::kUnsafeReceive;
  none.m_nTarget = CFileCheckingConfirm::kFlaggedFile;  // no setting for this pair
  EXPECT_TRUE(none.IsAskAgain());
  Log().SetFailure(L"Create.RecvSetting", E_FAIL);
  EXPECT_TRUE(unsafe.IsAskAgain());  // no settings object: ask
}

}  // namespace
}  // namespace fttest
