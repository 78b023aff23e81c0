// Fixtures several row tests share: a row test that keeps the bus messages
// sent on the names it listens to, and rows whose rename editor is the
// test's component.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RowTestSupport.h"
#include "core/WeakRef.h"
#include "frame/CoreServices.h"

namespace rowtest {

// Keeps the name and bag of every message it hears.
class BusKeeper : public Nu::CComWeakRefObjectRootEx<>, public Nu::ISupportWeakRefImplBase<IMsgHandler> {
 public:
  BusKeeper() { m_pCount = InitWeakRef(static_cast<IMsgHandler*>(this)); }
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != __uuidof(IMsgHandler) && riid != __uuidof(ISupportWeakRef)) {
      return E_NOINTERFACE;
    }
    AddRef();
    *out = static_cast<IMsgHandler*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override {
    const ULONG left = InternalRelease();
    if (left == 0) delete this;
    return left;
  }
  HRESULT OnMsg(BSTR, BSTR msgName, IUnknown* param, IUnknown*, DWORD_PTR) override {
    names.emplace_back(msgName);
    CComPtr<IXParam> bag;
    if (param) param->QueryInterface(__uuidof(IXParam), reinterpret_cast<void**>(&bag));
    bags.push_back(bag);
    return S_OK;
  }
  std::vector<std::wstring> names;
  std::vector<CComPtr<IXParam>> bags;
};

// A row test whose `keeper` hears the bus names given at construction
// from set-up to tear-down.
class BusRowTest : public RowTest {
 protected:
  explicit BusRowTest(std::vector<LPCWSTR> names) : names_(std::move(names)) {}
  void SetUp() override {
    RowTest::SetUp();
    keeper.Attach(new BusKeeper);
    keeper->AddRef();
    bus = GetMsgBus(L"");
    for (LPCWSTR name : names_) bus->Subscribe(_bstr_t(name), keeper);
  }
  void TearDown() override {
    for (LPCWSTR name : names_) bus->Unsubscribe(_bstr_t(name), keeper);
    bus = nullptr;
    keeper.Release();
    RowTest::TearDown();
  }

  CComPtr<BusKeeper> keeper;
  IMsgBusPtr bus;

 private:
  std::vector<LPCWSTR> names_;
};

// A row whose rename editor is `editor` (the creation failing with
// `failWith` when that is set).
template <class Row>
class WithEditor : public Row {
 public:
  IUIComponent* editor = nullptr;
  HRESULT failWith = S_OK;

 protected:
  HRESULT CreateRenameEdit(int, IUIComponent*, IUIComponent** edit) override {
    *edit = editor;
    if (FAILED(failWith)) return failWith;
    if (editor) editor->AddRef();
    return S_OK;
  }
};

// Opens the rename editor of `row` over a place that answers `left`, `top`,
// `width` and `height`: with the editor's creation failing, the failure
// is answered; with an editor, the editor is given the place's geometry,
// the caption and Visible, and the commands `commands`. `more` sees the
// editor and what was opened before they are released.
template <class Row>
void CheckRenameEditor(WithEditor<Row>* row, LONG left, LONG top, LONG width, LONG height,
                       const std::vector<LONG>& commands,
                       const std::function<void(IUIComponent* edit, IUIComponent* opened)>& more = nullptr) {
  auto* place = itemtest::NewComponent<itemtest::PlainComponent>();
  place->answerLeft = left;
  place->answerTop = top;
  place->answerWidth = width;
  place->answerHeight = height;
  IUIComponent* opened = nullptr;
  row->failWith = E_FAIL;
  EXPECT_EQ(E_FAIL, row->BeginRename(0, place, &opened));
  row->failWith = S_OK;
  auto* edit = itemtest::NewComponent<itemtest::PlainComponent>();
  row->editor = edit;
  EXPECT_EQ(S_OK, row->BeginRename(0, place, &opened));
  EXPECT_EQ((std::vector<std::pair<LONG, std::wstring>>{{left, L"Left"},
                                                        {top, L"Top"},
                                                        {width, L"Width"},
                                                        {height, L"Height"},
                                                        {-999, L"Caption"},
                                                        {1, L"Visible"}}),
            edit->props);
  EXPECT_EQ(commands, edit->commands);
  if (more) more(edit, opened);
  if (opened) opened->Release();
  row->editor = nullptr;
  edit->Release();
  place->Release();
}

}  // namespace rowtest
