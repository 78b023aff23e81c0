// Reading element texts of XML files, with each failure logged once.
#include "frame/ParseXmlUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DiDivo.h"
#include "platform/win/TestRoot.h"
#include "win/WideFormat.h"

namespace qztest {
namespace {

// A logging service that keeps the lines written to it.
class RecordingLog : public ILogService, public ILogChannel {
 public:
  std::vector<std::wstring> lines;  // "L<level> <channel>: <text>"
  std::wstring channelName;

  // The service is its own channel, so opening one only notes the name. A second open would rename
  // the lines written after it.
  ILogChannel* OpenChannel(const wchar_t* name, int) override {
    channelName = name;
    return this;
  }
  // Nothing to free: the channel is the fixture's member.
  void CloseChannel(ILogChannel*) override {}
  HRESULT LoadConfiguration(const wchar_t*) override { return S_OK; }
  HRESULT SetLogFolder(const wchar_t*) override { return S_OK; }
  // Formats at once, because the va_list is valid only during the call.
  void write(int level, const wchar_t* format, va_list args) override {
    lines.push_back(L"L" + std::to_wstring(level) + L" " + channelName + L": " + qz::VFormatW(format, args));
  }
};

class ParseXmlUtilTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    ASSERT_EQ(S_OK, qz::core::StartCore({}));
    // Lets the parser create its DOM document by class id; one test takes this registration away
    // again.
    ASSERT_EQ(S_OK, qz::core::RegisterClassFactory(CLSID_DOMFreeThreadedDocument, CreateDOMDocumentInstance));
    // The module is lent the recorder directly and loads nothing, so TearDown takes it back the
    // same way.
    module.service = &log;
  }
  void TearDown() override {
    module.service = nullptr;
    qz::core::StopCore();
    TempRootTest::TearDown();
  }
  RecordingLog log;
  LogModule module;
};

// The nested fontName comes first in document order although it lies deeper than Arial, and the
// blanks around its text are trimmed.
TEST_F(ParseXmlUtilTest, FirstElementInDocumentOrderGivesItsText) {
  Write("cfg/font.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<config><group><fontName> 宋体 </fontName></group><fontName>Arial</fontName><empty/></config>");
  ParseXmlUtil xml(L"qzsdk", &module);
  ASSERT_EQ(xml.ParseFromFile(Win("cfg/font.xml").c_str()), S_OK);
  CString text = L"unchanged";
  EXPECT_EQ(xml.GetElemVal(L"fontName", text), S_OK);
  EXPECT_STREQ(text.GetString(), L"宋体");
  // An element that exists but is empty succeeds with empty text, which sets it apart from a
  // missing one.
  EXPECT_EQ(xml.GetElemVal(L"empty", text), S_OK);
  EXPECT_STREQ(text.GetString(), L"");
  text = L"unchanged";
  // A missing element fails, leaves the caller's text alone and writes no log line.
  EXPECT_EQ(xml.GetElemVal(L"missing", text), E_FAIL);
  EXPECT_STREQ(text.GetString(), L"unchanged");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(log.channelName, L"qzsdk");
}

TEST_F(ParseXmlUtilTest, MissingOrMalformedFilesFailWithOneLogLineEach) {
  Write("cfg/bad.xml", "<config><fontName>Arial</config>");
  ParseXmlUtil xml(L"qzsdk", &module);
  EXPECT_EQ(xml.ParseFromFile(Win("cfg/bad.xml").c_str()), E_FAIL);
  CString text;
  // Fails quietly: the log ends up with two lines, one for each failed parse and none for this
  // lookup.
  EXPECT_EQ(xml.GetElemVal(L"fontName", text), E_FAIL);  // no document
  EXPECT_EQ(xml.ParseFromFile(Win("cfg/none.xml").c_str()), E_FAIL);
  ASSERT_EQ(log.lines.size(), 2u);
  // The hr is printed as bare hex, so E_FAIL reads 80004005.
  EXPECT_EQ(log.lines[0], L"L4 qzsdk: ParseXmlUtil::ParseFromFile m_pDoc->load failed!xmlFile:" + Win("cfg/bad.xml") +
                              L", hr:80004005");

  // A good file after a bad one loads; a bad one after it drops the old
  // document rather than answering from it.
  Write("cfg/good.xml", "<a><b>x</b></a>");
  ASSERT_EQ(xml.ParseFromFile(Win("cfg/good.xml").c_str()), S_OK);
  EXPECT_EQ(xml.GetElemVal(L"b", text), S_OK);
  // The failed parse must also discard the good document, or the next lookup would still find "x".
  EXPECT_EQ(xml.ParseFromFile(Win("cfg/bad.xml").c_str()), E_FAIL);
  EXPECT_EQ(xml.GetElemVal(L"b", text), E_FAIL);
}

TEST_F(ParseXmlUtilTest, WithoutTheDocumentClassTheCreationFailureIsLogged) {
  ASSERT_EQ(S_OK, qz::core::UnregisterClassFactory(CLSID_DOMFreeThreadedDocument));
  ParseXmlUtil xml(L"qzsdk", &module);
  // The name does not matter, since creating the document fails before any file is opened.
  const HRESULT hr = xml.ParseFromFile(L"whatever.xml");
  EXPECT_TRUE(FAILED(hr));
  ASSERT_EQ(log.lines.size(), 1u);
  // Built from the hr that came back, so the test fixes the wording but not the exact error code.
  EXPECT_EQ(log.lines[0], qz::FormatW(L"L4 qzsdk: ParseXmlUtil::ParseFromFile "
                                      L"m_pDoc.CreateInstance(CLSID_DOMFreeThreadedDocument) failed!hr:%x",
                                      static_cast<unsigned>(hr)));
}

}  // namespace
}  // namespace qztest
