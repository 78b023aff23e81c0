// The rich edit: content through its commands, ranges, the synchronous
// resize request, rich text read as text only, and embedded objects that
// come only from InsertObject.
#include <atomic>

#include "ControlTestSupport.h"
#include "ui/RichEdit.h"
#include "win/Utf.h"

namespace {

using uitest::Bag;

// Each test gets one edit on a fresh top panel and reads its text back mostly through the range
// command, so the bag interface is checked along with the stored text. The panel owns the edit:
// ControlTest's TearDown destroys the panel, and tests must not release the pointer that Edit
// returns.
class RichEdit : public uitest::ControlTest {
 protected:
  // Top must run first, because Make puts the control under `top`. Call this once per test: Top
  // stores its new panel in `top`, and teardown lets go of that one alone. The default rectangle
  // is 200 x 40 at (1, 1).
  CUIRichEdit* Edit(RECT r = {1, 1, 201, 41}) {
    Top();
    return Make<CUIRichEdit>(qz::ui::kClassRichEdit, L"ID_RichEdit", r);
  }
  // One bag serves both ways: Start and End go in, and the command writes String and Result into
  // the same bag. `count` is optional.
  static std::wstring Range(CUIRichEdit* e, LONG start, LONG end, LONG* count = nullptr) {
    Bag bag;
    bag.Set(L"Start", _variant_t(start)).Set(L"End", _variant_t(end));
    EXPECT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_GETTEXTRANGE, bag));
    _variant_t s, n;
    bag.get()->GetValue(L"String", &s);
    bag.get()->GetValue(L"Result", &n);
    VARIANT t;
    VariantInit(&t);
    // Result is converted, not read as a fixed type, so its integer width does not matter here.
    // -99 marks a value that cannot be converted and cannot be mistaken for a length.
    if (count) *count = SUCCEEDED(VariantChangeType(&t, &n, 0, VT_I4)) ? t.lVal : -99;
    return s.vt == VT_BSTR && s.bstrVal ? std::wstring(s.bstrVal) : std::wstring();
  }
};

// Records the resize requests reaching the panel.
struct Requests {
  std::vector<REQRESIZE> seen;
  // The panel calls this with the pointer given to RegisterEvent as `data`, which is how a static
  // function reaches its Requests. NMHDR is the first member of REQRESIZE, so the code is checked
  // through it before the larger struct is read. The struct is copied because the entry must last
  // beyond the notification.
  static LRESULT OnNotify(IUIComponent*, UINT, WPARAM, LPARAM lParam, void* data, BOOL* handled) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == EN_REQUESTRESIZE)
      static_cast<Requests*>(data)->seen.push_back(*reinterpret_cast<REQRESIZE*>(lParam));
    *handled = TRUE;
    return 0;
  }
  // -1 stands for no request yet, so a check for a positive height fails cleanly and back() is not
  // called on an empty vector.
  int LastHeight() const { return seen.empty() ? -1 : seen.back().rc.bottom - seen.back().rc.top; }
};

// A picture object the host puts in.
class FakePicture : public IOleObject {
 public:
  // A successful query adds a reference that the caller must release. An unknown id clears `out`
  // and leaves the count alone.
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (riid == IID_IUnknown || riid == qz::uuidof<IOleObject>()) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  // Nothing is deleted at zero, since the object lives on the test's stack. The count starts at 1
  // for the test itself, so `refs` minus 1 is what others hold.
  ULONG Release() override { return --refs; }
  std::atomic<ULONG> refs{1};
};

TEST_F(RichEdit, TextSetBy472IsReadBackBy458OverRanges) {
  CUIRichEdit* e = Edit();
  ASSERT_NE(e, nullptr);
  Bag set;
  set.Set(L"CanUndo", _variant_t(true)).Set(L"Text", _variant_t(L"hello world"));
  ASSERT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_SETTEXT, set));

  struct Case {
    LONG start, end;
    const wchar_t* text;
  };
  // End is exclusive and -1 means the end of the text. Out-of-range positions are clamped: {6,
  // 100} stops at 11 and gives "world", {-3, 2} starts at 0 and gives "he". A reversed range such
  // as {8, 3}, or one wholly past the end, gives empty text and still succeeds.
  const Case cases[] = {{0, -1, L"hello world"}, {0, 5, L"hello"},  {6, -1, L"world"}, {6, 100, L"world"},
                        {8, 3, L""},             {-3, 2, L"he"},    {11, -1, L""},     {50, 60, L""}};
  for (const Case& c : cases) {
    LONG n = 0;
    EXPECT_EQ(Range(e, c.start, c.end, &n), c.text) << c.start << ".." << c.end;
    EXPECT_EQ(n, static_cast<LONG>(wcslen(c.text))) << "Result is the length";
  }
  // The window text is the same content.
  WCHAR buffer[32] = {};
  EXPECT_EQ(11, GetWindowTextW(e->GetHWND(), buffer, 32));
  EXPECT_STREQ(buffer, L"hello world");

  // 480 over the whole range then 432: nothing is left.
  Bag clear;
  clear.Set(L"Start", _variant_t(0L)).Set(L"End", _variant_t(-1L));
  EXPECT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_CLEARRANGE, clear));
  EXPECT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_ENDCHANGE, nullptr));
  LONG n = -1;
  EXPECT_EQ(Range(e, 0, -1, &n), L"");
  EXPECT_EQ(n, 0);

  // A part of the text can be cleared too.
  e->SetText(L"abcdef");
  Bag part;
  // Positions 1 and 2 go, which are "b" and "c"; position 3 stays, leaving "a" + "def".
  part.Set(L"Start", _variant_t(1L)).Set(L"End", _variant_t(3L));
  EXPECT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_CLEARRANGE, part));
  EXPECT_EQ(e->GetText(), L"adef");

  // Commands that need a bag refuse none.
  for (LONG cmd : {UI_CMD_RICHEDIT_GETEVENTMASK, UI_CMD_RICHEDIT_SETEVENTMASK, UI_CMD_RICHEDIT_GETOLE,
                   UI_CMD_RICHEDIT_SETRICHTEXT, UI_CMD_RICHEDIT_SETTEXT, UI_CMD_RICHEDIT_GETTEXTRANGE,
                   UI_CMD_RICHEDIT_CLEARRANGE})
    EXPECT_EQ(E_QZ_INVALIDARG, e->Execute(cmd, nullptr)) << cmd;
}

TEST_F(RichEdit, EventMaskAndBackgroundColour) {
  CUIRichEdit* e = Edit();
  Bag get;
  ASSERT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_GETEVENTMASK, get));
  _variant_t mask;
  get.get()->GetValue(L"Result", &mask);
  // This has to be an ASSERT, because `ulVal` is read from the variant next and means nothing for
  // another type.
  ASSERT_EQ(mask.vt, VT_UI4);
  EXPECT_EQ(mask.ulVal, 0u);

  _variant_t want;
  want.vt = VT_UI4;
  // OR keeps the bits already set, as a caller that adds one notification should.
  want.ulVal = mask.ulVal | ENM_REQUESTRESIZE;
  Bag set;
  set.Set(L"EventMask", want);
  ASSERT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_SETEVENTMASK, set));
  // Set by command and read by window message: both must work on the same mask.
  EXPECT_EQ(ENM_REQUESTRESIZE, static_cast<DWORD>(SendMessageW(e->GetHWND(), EM_GETEVENTMASK, 0, 0)));
  Bag empty;
  EXPECT_EQ(E_QZ_INVALIDARG, e->Execute(UI_CMD_RICHEDIT_SETEVENTMASK, empty)) << "no mask given";

  // The background colour: the old one comes back, and it is what shows.
  EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(SendMessageW(e->GetHWND(), EM_SETBKGNDCOLOR, 0, 0xE1FFFF)));
  // PixelOf gives 0xAARRGGBB, so the same colour now ends in E1. The edit is empty and (150, 30)
  // lies inside its 200 x 40, so no text can cover the pixel.
  EXPECT_EQ(0xFFFFFFE1u, PixelOf(e->GetHWND(), 150, 30));
}

TEST_F(RichEdit, ResizeRequestArrivesInsideTheSendAndGrowsAsTheWidthShrinks) {
  qz::text::SetFixedMetrics(true);
  CUIRichEdit* e = Edit();
  e->SetText(L"one two three four five six seven eight nine ten eleven twelve");
  Requests requests;
  // The handler goes on the panel and not on the edit, because a control sends WM_NOTIFY to its
  // parent.
  ASSERT_EQ(S_OK, top->UIEventPoint()->RegisterEvent(WM_NOTIFY, &Requests::OnNotify, &requests, UI_EVENT_BEFORE));

  SendMessageW(e->GetHWND(), EM_REQUESTRESIZE, 0, 0);
  ASSERT_EQ(requests.seen.size(), 1u) << "answered before the send returned";
  // This reference points into the vector and may dangle after the next push_back, so it is used
  // only before the next request is sent.
  const REQRESIZE& first = requests.seen[0];
  EXPECT_EQ(first.nmhdr.code, 1793u);
  EXPECT_EQ(first.nmhdr.hwndFrom, e->GetHWND());
  EXPECT_EQ(first.nmhdr.idFrom, CommandId(L"ID_RichEdit"));
  EXPECT_EQ(first.rc.left, 1);
  EXPECT_EQ(first.rc.top, 1);
  EXPECT_EQ(first.rc.right, 201) << "the current width";
  const int wide = requests.LastHeight();
  EXPECT_GT(wide, 0);

  int previous = wide;
  for (int width : {120, 60}) {
    // SWP_NOMOVE keeps the edit at (1, 1), so only the wrapping width changes between requests.
    SetWindowPos(e->GetHWND(), nullptr, 0, 0, width, 40, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(e->GetHWND(), EM_REQUESTRESIZE, 0, 0);
    EXPECT_GT(requests.LastHeight(), previous) << "narrower: more lines at width " << width;
    EXPECT_EQ(requests.seen.back().rc.right - requests.seen.back().rc.left, width);
    previous = requests.LastHeight();
  }

  // With ENM_REQUESTRESIZE every change of content asks by itself; without it nothing does.
  const size_t before = requests.seen.size();
  e->SetText(L"short");
  // The mask is still 0 here, so SetText alone must leave the count as it was.
  EXPECT_EQ(requests.seen.size(), before);
  SendMessageW(e->GetHWND(), EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
  e->SetText(L"a b");
  EXPECT_EQ(requests.seen.size(), before + 1);
  EXPECT_LT(requests.LastHeight(), previous);
  // `requests` is a local while the panel lives until teardown, so the handler must go first or
  // the panel would keep a pointer to a dead object.
  top->UIEventPoint()->UnRegisterEvent(WM_NOTIFY, &Requests::OnNotify, &requests);
}

// The height asked for holds the text as it is drawn: at that size no line
// of it is cut off, at any width.
TEST_F(RichEdit, TheRequestedHeightHoldsTheDrawnText) {
  CUIRichEdit* e = Edit();
  e->SetText(L"Customer service answers every day from nine to nine.\nMessages are kept for thirty days.");
  Requests requests;
  ASSERT_EQ(S_OK, top->UIEventPoint()->RegisterEvent(WM_NOTIFY, &Requests::OnNotify, &requests, UI_EVENT_BEFORE));
  for (int width : {368, 250, 203, 150, 97, 60}) {
    SCOPED_TRACE(width);
    // The window is only 4 pixels high, far less than the text needs, so the answer has to come
    // from the content and not from the present height.
    SetWindowPos(e->GetHWND(), nullptr, 0, 0, width, 4, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(e->GetHWND(), EM_REQUESTRESIZE, 0, 0);
    const int height = requests.LastHeight();
    ASSERT_GT(height, 0);
    // The canvas is exactly the size asked for, so a height one line too small shows up as missing
    // text.
    xDC dc(width, height);
    const RECT client{0, 0, width, height};
    qz::draw::DrawLog::Start();
    e->UIDrawClient(nullptr, &client, &dc);
    qz::draw::DrawLog::Stop();
    const auto strings = qz::draw::DrawLog::Entries(qz::draw::DrawOp::String);
    // The whole text is expected as one logged string; the ASSERT guards the strings[0] reads
    // below.
    ASSERT_EQ(1u, strings.size());
    // "days." occurs only at the very end of the text, so finding it shows that the last wrapped
    // line was kept.
    EXPECT_NE(std::wstring::npos, strings[0].text.find(L"days.")) << "the last line is cut off: " << qz::WideToUtf8(strings[0].text);
    EXPECT_LE(strings[0].extent.bottom, height);
  }
  top->UIEventPoint()->UnRegisterEvent(WM_NOTIFY, &Requests::OnNotify, &requests);
}

TEST_F(RichEdit, RichTextShowsOnlyText) {
  struct Case {
    const wchar_t* rtf;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 Hello\\par World}",
       L"Hello\nWorld"},
      {L"\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3\\'ba\\'c3!", L"\u4F60\u597D!"},
      {L"{\\rtf1 \\u20320?\\uc2\\u22909??x}", L"\u4F60\u597Dx"},
      {L"{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102ff}{\\result{\\pict\\pngblip 89504e47}}}b}", L"ab"},
      {L"{\\rtf1 {\\*\\unknown skipped}\\{x\\}\\\\}", L"{x}\\"},
      {L"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", L"link"},
      {L"}}}{{\\rtf1 a}}}}b\\", L"ab"},
      {L"\\rtf1 line\\line tab\\tab end\\'zz", L"line\ntab\tend"},
  };
  for (const Case& c : cases) EXPECT_EQ(qz::ui::detail::RtfToPlainText(c.rtf, 936), c.text) << c.rtf;
  // c4 is a lead byte without its partner. The result may be empty or one replacement character,
  // but no more.
  EXPECT_LE(qz::ui::detail::RtfToPlainText(L"\\rtf1 \\'c4", 936).size(), 1u) << "half a character";

  // Deep nesting does not exhaust the stack.
  std::wstring deep(200000, L'{');
  // A parser that recursed once per group would need 200000 nested calls to get this far.
  deep += L"deep";
  EXPECT_EQ(qz::ui::detail::RtfToPlainText(deep, 936), L"deep");

  // Through command 462 with the code page: text, and no embedded object.
  CUIRichEdit* e = Edit();
  Bag bag;
  _variant_t cp;
  cp.vt = VT_UI4;
  cp.ulVal = 936;
  bag.Set(L"Text", _variant_t(L"\\rtf1 {\\object{\\*\\objdata 01}}\\'c4\\'e3")).Set(L"CodePage", cp);
  ASSERT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_SETRICHTEXT, bag));
  EXPECT_EQ(e->GetText(), L"\u4F60");
  EXPECT_EQ(e->GetRichEditOle()->GetObjectCount(), 0);
}

TEST_F(RichEdit, ObjectsComeOnlyFromInsertObjectAndMeasureInPixels) {
  qz::text::SetFixedMetrics(true);
  CUIRichEdit* e = Edit();
  Bag get;
  ASSERT_EQ(S_OK, e->Execute(UI_CMD_RICHEDIT_GETOLE, get));
  IUnknown* unk = nullptr;
  ASSERT_EQ(S_OK, get.get()->GetInterface(L"RichEditOle", &unk));
  IRichEditOle* ole = nullptr;
  ASSERT_EQ(S_OK, unk->QueryInterface(qz::uuidof<IRichEditOle>(), reinterpret_cast<void**>(&ole)));
  // The query took its own reference, so the one handed out by GetInterface can go; `ole` is then
  // the test's only hold on the interface.
  unk->Release();
  EXPECT_EQ(ole->GetObjectCount(), 0);
  REOBJECT out{};
  out.cbStruct = 56;  // callers fill the home platform's size
  EXPECT_EQ(E_INVALIDARG, ole->GetObject(0, &out, REO_GETOBJ_POLEOBJ));
  EXPECT_EQ(E_INVALIDARG, ole->InsertObject(nullptr));

  e->SetText(L"x");
  Requests requests;
  top->UIEventPoint()->RegisterEvent(WM_NOTIFY, &Requests::OnNotify, &requests, UI_EVENT_BEFORE);
  SendMessageW(e->GetHWND(), EM_REQUESTRESIZE, 0, 0);
  // The height of the single line "x" is the baseline for measuring what the object adds.
  const int textOnly = requests.LastHeight();

  FakePicture picture;
  REOBJECT in{};
  in.cbStruct = sizeof(in);
  in.cp = REO_CP_SELECTION;
  in.poleobj = &picture;
  // The unit is a hundredth of a millimetre, 2540 to the inch.
  in.sizel = SIZEL{5080, 2540};  // 2 x 1 inches
  ASSERT_EQ(S_OK, ole->InsertObject(&in));
  EXPECT_EQ(picture.refs, 2u) << "the content keeps the object";
  EXPECT_EQ(ole->GetObjectCount(), 1);
  ASSERT_EQ(S_OK, ole->GetObject(0, &out, REO_GETOBJ_POLEOBJ));
  EXPECT_EQ(out.poleobj, &picture);
  EXPECT_EQ(out.sizel.cx, 5080);
  EXPECT_EQ(out.cbStruct, 56u) << "the caller's size stays";
  EXPECT_EQ(picture.refs, 3u) << "one for the caller";
  // This gives back the reference GetObject added, so the count is 2 again: the test's and the
  // content's.
  out.poleobj->Release();

  SendMessageW(e->GetHWND(), EM_REQUESTRESIZE, 0, 0);
  // The height of 2540 units is one inch, so the request grows by exactly 96.
  EXPECT_EQ(requests.LastHeight(), textOnly + 96) << "an inch is 96 pixels";

  // Clearing the content lets the object go; so does the end of the edit.
  Bag clear;
  clear.Set(L"Start", _variant_t(0L)).Set(L"End", _variant_t(-1L));
  e->Execute(UI_CMD_RICHEDIT_CLEARRANGE, clear);
  EXPECT_EQ(ole->GetObjectCount(), 0);
  EXPECT_EQ(picture.refs, 1u);
  ASSERT_EQ(S_OK, ole->InsertObject(&in));
  // The handler is removed while the panel still exists, since the next lines destroy it.
  top->UIEventPoint()->UnRegisterEvent(WM_NOTIFY, &Requests::OnNotify, &requests);
  top->DestroyComponent();
  top->Release();
  // Teardown destroys and releases `top` when it is not null, so clearing it prevents a second
  // release.
  top = nullptr;
  EXPECT_EQ(picture.refs, 1u) << "released with the edit";
  // `ole` still holds its reference, so the call is valid, but there is no content behind it and
  // it has to fail without taking the picture.
  EXPECT_EQ(E_UNEXPECTED, ole->InsertObject(&in)) << "the interface outlives the edit safely";
  ole->Release();
}

}  // namespace
