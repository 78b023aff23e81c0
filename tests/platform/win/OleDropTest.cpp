// OLE file drop, HDROP blocks and WM_DROPFILES, driven by the drop simulator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "win/DropSimulator.h"
#include "win/Kernel.h"
#include "win/Pump.h"
#include "win/Ole.h"
#include "win/ShellDrop.h"

namespace {

using qz::win::dnd::DropResult;

// Index 0xFFFFFFFF asks for the number of names. Each name is then queried twice: a null buffer
// gives its length without the terminator, and a buffer of length + 1 receives the text.
std::vector<std::wstring> ReadAll(HDROP drop) {
  std::vector<std::wstring> out;
  const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < n; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    // The extra slot takes the terminator, and resize cuts it off again. The question marks would
    // stay visible in the result if the call wrote fewer characters than it reported.
    std::wstring name(length + 1, L'?');
    EXPECT_EQ(DragQueryFileW(drop, i, name.data(), length + 1), length);
    name.resize(length);
    out.push_back(name);
  }
  return out;
}

// A target that logs its calls and answers as told; on Drop it reads the
// files the way the list view does.
class Target : public IDropTarget {
 public:
  // An entry starts with the name of the call, followed by a space if it has arguments. The
  // effects test relies on this when it cuts entries at the first space.
  std::vector<std::string> log;
  DWORD enterEffect = DROPEFFECT_COPY;
  DWORD overEffect = DROPEFFECT_COPY;
  DWORD dropEffect = DROPEFFECT_COPY;
  HRESULT enterResult = S_OK;
  std::vector<std::wstring> dropped;
  // When set, Drop revokes this window's registration from inside the call.
  HWND revokeOnDrop = nullptr;
  // The test's own reference. Release only counts down and never deletes, so a Target can live on
  // the stack and its count can still be read after it is revoked.
  LONG refs = 1;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
      *ppv = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }

  static std::string Point(POINTL pt) { return std::to_string(pt.x) + "," + std::to_string(pt.y); }

  // Logs the incoming effect before overwriting it, so the log shows the mask the source offered:
  // 7 is copy (1) + move (2) + link (4). The answer is stored even when enterResult is a failure.
  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
    log.push_back("enter " + std::to_string(keys) + " " + Point(pt) + " " + std::to_string(*effect));
    EXPECT_NE(data, nullptr);
    *effect = enterEffect;
    return enterResult;
  }
  HRESULT DragOver(DWORD keys, POINTL pt, DWORD* effect) override {
    log.push_back("over " + std::to_string(keys) + " " + Point(pt) + " " + std::to_string(*effect));
    *effect = overEffect;
    return S_OK;
  }
  HRESULT DragLeave() override {
    log.push_back("leave");
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
    log.push_back("drop " + std::to_string(keys) + " " + Point(pt) + " " + std::to_string(*effect));
    // Asks with aspect 0 and index 0, a form the data object test expects to be accepted.
    FORMATETC format{static_cast<CLIPFORMAT>(CF_HDROP), nullptr, 0, 0, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (SUCCEEDED(data->GetData(&format, &medium)) && medium.tymed == TYMED_HGLOBAL) {
      // The names must be copied out before ReleaseStgMedium, because the handle may not be used
      // after it. If GetData fails, dropped keeps its earlier content.
      dropped = ReadAll(reinterpret_cast<HDROP>(medium.hGlobal));
      ReleaseStgMedium(&medium);
    }
    // Gives up the registration's reference while the caller is still inside Drop. The effect is
    // written afterwards, so the object has to outlive this call.
    if (revokeOnDrop) RevokeDragDrop(revokeOnDrop);
    *effect = dropEffect;
    return S_OK;
  }
  // Joins the entries with " | " and clears the log, so that a later check sees only newer calls.
  std::string Take() {
    std::string out;
    for (auto& e : log) out += (out.empty() ? "" : " | ") + e;
    log.clear();
    return out;
  }
};

class OleDropTest : public qztest::WindowTest {};

TEST_F(OleDropTest, FilesReachRegisteredTargetThroughAncestor) {
  HWND top = Top("top", {100, 50, 300, 150});
  HWND child = Child("child", top, {10, 10, 110, 60});
  Target target;
  ASSERT_EQ(RegisterDragDrop(top, &target), S_OK);
  // One reference belongs to the test, the other to the registration.
  EXPECT_EQ(target.refs, 2);

  const std::vector<std::wstring> files{L"C:\\Docs\\a.txt", L"/tmp/b c.png"};
  // The child has no target of its own, so the drop must climb to its parent. The key state starts
  // as MK_LBUTTON (1) + MK_CONTROL (8) = 9 and is 8 once the button is released for the drop.
  DropResult r = qz::win::dnd::DropFiles(child, {5, 6}, files, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(r.hr, S_OK);
  EXPECT_EQ(r.route, DropResult::Route::OleTarget);
  EXPECT_EQ(r.target, top);
  EXPECT_TRUE(r.dropped);
  EXPECT_EQ(r.effect, DROPEFFECT_COPY);
  // Screen point (100 + 10 + 5, 50 + 10 + 6); buttons are up by the drop.
  EXPECT_EQ(target.Take(), "enter 9 115,66 7 | over 9 115,66 7 | drop 8 115,66 7");
  EXPECT_EQ(target.dropped, files);
  EXPECT_EQ(target.refs, 2);  // the simulator's own reference is gone

  EXPECT_EQ(RevokeDragDrop(top), S_OK);
  EXPECT_EQ(target.refs, 1);
}

// The effect from DragOver, limited to what the source allows, decides the outcome: something left
// leads to Drop, nothing leads to DragLeave. The answer from DragEnter does not decide, as the
// third row shows. A failed DragEnter ends the drag with neither DragOver nor DragLeave.
TEST_F(OleDropTest, EffectsDecideBetweenDropAndLeave) {
  HWND top = Top("top", {0, 0, 100, 100});
  struct Case {
    const char* name;
    DWORD enter, over, allowed;
    HRESULT enterResult;
    const char* calls;
    bool dropped;
    // The effect reported to the source comes from Drop, not DragOver. That is why the "link
    // accepted" row expects copy, the default of dropEffect.
    DWORD effect;
  };
  const Case cases[] = {
      {"link accepted", DROPEFFECT_LINK, DROPEFFECT_LINK, 7, S_OK, "enter over drop", true, DROPEFFECT_COPY},
      {"none from over", DROPEFFECT_LINK, DROPEFFECT_NONE, 7, S_OK, "enter over leave", false, 0},
      {"none from enter, over accepts", DROPEFFECT_NONE, DROPEFFECT_COPY, 7, S_OK, "enter over drop", true,
       DROPEFFECT_COPY},
      {"effect the source does not allow", DROPEFFECT_LINK, DROPEFFECT_LINK, DROPEFFECT_COPY, S_OK,
       "enter over leave", false, 0},
      {"failed enter", DROPEFFECT_COPY, DROPEFFECT_COPY, 7, E_UNEXPECTED, "enter", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target target;
    target.enterEffect = c.enter;
    target.overEffect = c.over;
    target.enterResult = c.enterResult;
    ASSERT_EQ(RegisterDragDrop(top, &target), S_OK);
    DropResult r = qz::win::dnd::DropFiles(top, {1, 1}, {L"x"}, MK_LBUTTON, c.allowed);
    std::string calls;
    // Keeps only the call names. "leave" has no space, so find returns npos and substr keeps the
    // whole entry.
    for (auto& e : target.log) calls += (calls.empty() ? "" : " ") + e.substr(0, e.find(' '));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(r.dropped, c.dropped);
    EXPECT_EQ(r.effect, c.effect);
    // A refused drop is not an error: hr stays S_OK unless DragEnter itself failed.
    EXPECT_EQ(r.hr, c.enterResult);
    // The target dies at the end of each round, so its registration must go first. Otherwise the
    // window would keep a dangling pointer and the next round could not register.
    EXPECT_EQ(RevokeDragDrop(top), S_OK);
  }
}

TEST_F(OleDropTest, RegistrationErrorsAndRevokeStopsDelivery) {
  HWND top = Top("top", {0, 0, 100, 100});
  HWND gone = Top("gone", {0, 0, 10, 10});
  // Leaves a stale handle, which must be refused in the same way as a null one.
  DestroyWindow(gone);
  Target target;
  EXPECT_EQ(RegisterDragDrop(top, nullptr), E_INVALIDARG);
  EXPECT_EQ(RegisterDragDrop(gone, &target), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RegisterDragDrop(nullptr, &target), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RevokeDragDrop(top), DRAGDROP_E_NOTREGISTERED);
  ASSERT_EQ(RegisterDragDrop(top, &target), S_OK);
  // A window holds one target at a time. Even the same object is refused, and the count of 2 below
  // shows that the refused call kept no reference.
  EXPECT_EQ(RegisterDragDrop(top, &target), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(target.refs, 2);
  EXPECT_EQ(RevokeDragDrop(top), S_OK);
  EXPECT_EQ(RevokeDragDrop(top), DRAGDROP_E_NOTREGISTERED);

  // Without a registration the live window has no taker for the files. The destroyed window
  // further down gives E_INVALIDARG instead, so the two cases can be told apart.
  DropResult r = qz::win::dnd::DropFiles(top, {1, 1}, {L"x"});
  EXPECT_EQ(r.hr, DRAGDROP_E_NOTREGISTERED);
  EXPECT_FALSE(r.dropped);
  EXPECT_TRUE(target.log.empty());
  EXPECT_EQ(qz::win::dnd::DropFiles(gone, {1, 1}, {L"x"}).hr, E_INVALIDARG);
}

TEST_F(OleDropTest, TargetMayRevokeItselfWhileDropping) {
  HWND top = Top("top", {0, 0, 100, 100});
  Target target;
  target.revokeOnDrop = top;
  ASSERT_EQ(RegisterDragDrop(top, &target), S_OK);
  DropResult r = qz::win::dnd::DropFiles(top, {1, 1}, {L"x"});
  EXPECT_TRUE(r.dropped);
  // Back to the test's own reference: both the registration's and any held during the delivery
  // have been released.
  EXPECT_EQ(target.refs, 1);
  EXPECT_EQ(qz::win::dnd::RegisteredDropTarget(top), nullptr);
}

TEST_F(OleDropTest, DataObjectOffersOnlyHDropInGlobalMemory) {
  IDataObject* data = nullptr;
  ASSERT_EQ(qz::win::dnd::CreateFileDataObject({L"a", L"bb"}, &data), S_OK);
  struct Case {
    CLIPFORMAT format;
    DWORD aspect;
    LONG index;
    DWORD tymed;
    HRESULT expected;
  };
  // Aspect 0 counts like DVASPECT_CONTENT, and index 0 like -1. The tymed field is a bit mask, so
  // the second row matches because HGLOBAL is among the media it accepts. Each failing row spoils
  // one field and expects the error for that field.
  const Case cases[] = {
      {CF_HDROP, 0, 0, TYMED_HGLOBAL, S_OK},
      {CF_HDROP, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM, S_OK},
      {CF_HDROP, 0, 0, TYMED_ISTREAM, DV_E_TYMED},
      {CF_HDROP, 0, 0, TYMED_FILE | TYMED_GDI, DV_E_TYMED},
      {CF_UNICODETEXT, 0, 0, TYMED_HGLOBAL, DV_E_FORMATETC},
      {CF_HDROP, DVASPECT_ICON, 0, TYMED_HGLOBAL, DV_E_DVASPECT},
      {CF_HDROP, 0, 3, TYMED_HGLOBAL, DV_E_LINDEX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " tymed " << c.tymed);
    FORMATETC format{c.format, nullptr, c.aspect, c.index, c.tymed};
    STGMEDIUM medium{};
    // The query must give the same answer as the real request, since callers use it to decide
    // whether to ask at all.
    EXPECT_EQ(data->QueryGetData(&format), c.expected);
    EXPECT_EQ(data->GetData(&format, &medium), c.expected);
    if (c.expected == S_OK) {
      ASSERT_EQ(medium.tymed, TYMED_HGLOBAL);
      // Both successful rows read the full list although the first has released its medium by
      // then, so releasing one medium must not use up the object's files.
      EXPECT_EQ(ReadAll(reinterpret_cast<HDROP>(medium.hGlobal)), (std::vector<std::wstring>{L"a", L"bb"}));
      ReleaseStgMedium(&medium);
      EXPECT_EQ(medium.tymed, TYMED_NULL);
      EXPECT_EQ(medium.hGlobal, nullptr);
    } else {
      EXPECT_EQ(medium.tymed, TYMED_NULL);
    }
  }
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC got[2]{};
  ULONG fetched = 0;
  // Two entries are requested but one exists, so Next returns S_FALSE and reports how many it
  // filled in.
  EXPECT_EQ(formats->Next(2, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0].cfFormat, CF_HDROP);
  EXPECT_EQ(got[0].tymed, TYMED_HGLOBAL);
  formats->Release();
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
  data->Release();

  // In an HDROP list an empty name looks like the end of the list, so it is refused. The pointer
  // still holds the released object before this call, and the next check shows that failure clears
  // it.
  EXPECT_EQ(qz::win::dnd::CreateFileDataObject({L"ok", L""}, &data), E_INVALIDARG);
  EXPECT_EQ(data, nullptr);
}

TEST_F(OleDropTest, ReleaseStgMediumPrefersTheReleaseObject) {
  struct Holder : IUnknown {
    int released = 0;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    // Counts the calls and reports one reference left; nothing is destroyed.
    ULONG Release() override { return ++released, 1; }
  } holder;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = block;
  medium.pUnkForRelease = &holder;
  ReleaseStgMedium(&medium);
  EXPECT_EQ(holder.released, 1);
  EXPECT_EQ(GlobalSize(block), 8u);  // still the holder's
  EXPECT_EQ(medium.tymed, TYMED_NULL);
  // The medium had a release object, so ReleaseStgMedium left the block alone and the test has to
  // free it.
  GlobalFree(block);
  ReleaseStgMedium(nullptr);
}

TEST_F(OleDropTest, DragQueryFileCountsMeasuresAndTruncates) {
  HDROP drop = qz::win::dnd::MakeHDrop({L"C:\\one.txt", L"zz"}, {3, 4});
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  // "C:\\one.txt" in source is ten characters, and the terminator is not counted. An index past
  // the last name gives 0.
  EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 10u);
  EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileW(drop, 2, nullptr, 0), 0u);
  struct Case {
    UINT cch;
    UINT copied;
    const wchar_t* text;
  };
  // The size includes the terminator: 4 leaves room for three characters, and 1 for the terminator
  // alone, which gives 0. The largest size is 63 because the check after the call reads
  // buffer[cch] in an array of 64.
  for (const Case& c : {Case{11, 10, L"C:\\one.txt"}, Case{63, 10, L"C:\\one.txt"}, Case{4, 3, L"C:\\"},
                        Case{1, 0, L""}}) {
    SCOPED_TRACE(c.cch);
    wchar_t buffer[64];
    std::wmemset(buffer, L'#', 64);
    EXPECT_EQ(DragQueryFileW(drop, 0, buffer, c.cch), c.copied);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.cch], L'#');  // nothing written past the buffer
  }
  wchar_t untouched[2] = {L'#', L'#'};
  // A real buffer of size 0 is not a request for the length: the result is 0 and nothing is
  // written.
  EXPECT_EQ(DragQueryFileW(drop, 0, untouched, 0), 0u);
  EXPECT_EQ(untouched[0], L'#');

  auto* head = static_cast<DROPFILES*>(GlobalLock(reinterpret_cast<HGLOBAL>(drop)));
  EXPECT_EQ(head->pt.x, 3);
  EXPECT_EQ(head->pt.y, 4);
  EXPECT_TRUE(head->fWide);
  GlobalUnlock(reinterpret_cast<HGLOBAL>(drop));
  DragFinish(drop);

  EXPECT_EQ(DragQueryFileW(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
  // The explicit length keeps the embedded null in the string. Written into a block it would split
  // one name into "a" and "b", so no block is made.
  EXPECT_EQ(qz::win::dnd::MakeHDrop({std::wstring(L"a\0b", 3)}), nullptr);
  // An empty list is valid, unlike an empty name. It yields a real block with a count of 0, which
  // still has to be finished.
  HDROP empty = qz::win::dnd::MakeHDrop({});
  EXPECT_EQ(DragQueryFileW(empty, 0xFFFFFFFF, nullptr, 0), 0u);
  DragFinish(empty);
}

// Blocks made by another producer (no index) are walked, and a block whose
// last name lacks its terminator is read only as far as it is sound.
TEST_F(OleDropTest, DragQueryFileReadsForeignBlocksWithinBounds) {
  // Places the characters right behind the header and adds no terminators, so the caller decides
  // how the list ends.
  auto make = [](const std::vector<WCHAR>& list, BOOL wide) {
    const size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(WCHAR);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, bytes);
    DROPFILES head{sizeof(DROPFILES), {0, 0}, FALSE, wide};
    std::memcpy(block, &head, sizeof head);
    std::memcpy(static_cast<char*>(block) + sizeof head, list.data(), list.size() * sizeof(WCHAR));
    return reinterpret_cast<HDROP>(block);
  };
  HDROP good = make({L'a', 0, L'b', L'c', 0, 0}, TRUE);
  EXPECT_EQ(ReadAll(good), (std::vector<std::wstring>{L"a", L"bc"}));
  DragFinish(good);
  // "bc" runs to the end of the block with no null behind it. It is left out of the count as well,
  // and index 1 gives 0.
  HDROP cut = make({L'a', 0, L'b', L'c'}, TRUE);
  EXPECT_EQ(ReadAll(cut), (std::vector<std::wstring>{L"a"}));
  EXPECT_EQ(DragQueryFileW(cut, 1, nullptr, 0), 0u);
  DragFinish(cut);
  // The header says the names are not wide, and such a block reports no files.
  HDROP narrow = make({L'a', 0, 0}, FALSE);
  EXPECT_EQ(DragQueryFileW(narrow, 0xFFFFFFFF, nullptr, 0), 0u);
  DragFinish(narrow);
}

TEST_F(OleDropTest, WindowAcceptingFilesGetsDropFiles) {
  HWND top = Top("top", {100, 100, 300, 300});
  HWND child = Child("child", top, {20, 30, 120, 130});
  std::vector<std::wstring> got;
  POINT at{};
  // Neither TRUE nor FALSE, so the check for FALSE passes only if the handler stored a value.
  BOOL nonClient = -1;
  Hook(top, [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_DROPFILES) return std::nullopt;
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    got = ReadAll(drop);
    auto* head = static_cast<DROPFILES*>(GlobalLock(reinterpret_cast<HGLOBAL>(drop)));
    at = head->pt;
    nonClient = head->fNC;
    GlobalUnlock(reinterpret_cast<HGLOBAL>(drop));
    // The receiver of WM_DROPFILES owns the block and must finish it, after its last read of the
    // header.
    DragFinish(drop);
    return 0;
  });

  // No target is registered and the window does not accept files yet, so there is no route at all.
  EXPECT_EQ(qz::win::dnd::DropFiles(child, {1, 2}, {L"f"}).hr, DRAGDROP_E_NOTREGISTERED);
  DragAcceptFiles(top, TRUE);
  EXPECT_EQ(GetWindowLongPtrW(top, GWL_EXSTYLE) & 0x10, 0x10);
  DropResult r = qz::win::dnd::DropFiles(child, {1, 2}, {L"D:\\f.txt", L"g"});
  EXPECT_EQ(r.route, DropResult::Route::DropFilesMessage);
  EXPECT_EQ(r.target, top);
  EXPECT_TRUE(r.dropped);
  EXPECT_TRUE(got.empty());  // posted, not sent
  qz::win::PumpMessages();
  EXPECT_EQ(got, (std::vector<std::wstring>{L"D:\\f.txt", L"g"}));
  // The point is relative to the client area of the receiving window: the child's origin (20, 30)
  // plus (1, 2) gives (21, 32). In screen coordinates it would be (121, 132).
  EXPECT_EQ(at.x, 21);
  EXPECT_EQ(at.y, 32);
  EXPECT_EQ(nonClient, FALSE);

  // A registered OLE target takes precedence over the style.
  Target target;
  ASSERT_EQ(RegisterDragDrop(top, &target), S_OK);
  got.clear();
  EXPECT_EQ(qz::win::dnd::DropFiles(child, {1, 2}, {L"h"}).route, DropResult::Route::OleTarget);
  // The message route delivers only when pumped, so this is needed to show that no WM_DROPFILES
  // was posted as well.
  qz::win::PumpMessages();
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(target.dropped, std::vector<std::wstring>{L"h"});
  EXPECT_EQ(RevokeDragDrop(top), S_OK);

  DragAcceptFiles(top, FALSE);
  EXPECT_EQ(GetWindowLongPtrW(top, GWL_EXSTYLE) & 0x10, 0);
  EXPECT_EQ(qz::win::dnd::DropFiles(child, {1, 2}, {L"f"}).hr, DRAGDROP_E_NOTREGISTERED);
}

}  // namespace
