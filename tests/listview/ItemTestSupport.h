// Support for the item-model tests: a small row class on the real base,
// tree state as a compact string ("root [a b [b1] c]"), comparisons and a
// recording parent component.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"
#include "ui/NoneWindowComponentBase.h"
#include "win/ComPtr.h"

// Rectangles compare and print field by field in tests.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace itemtest {

using ItemPtr = CComPtr<ISuperListItem>;

// Every Draw call of a TestRow, by name, in order.
inline std::vector<std::wstring>& DrawLog() {
  static std::vector<std::wstring> log;
  return log;
}

// How many TestRows are alive.
inline int& LiveRows() {
  static int n = 0;
  return n;
}

// How many rectangle reads (GetRect, GetVisibleRect) TestRows answered.
inline long& RectReads() {
  static long n = 0;
  return n;
}

// A row with every interface a contact row has; it draws its name into
// DrawLog.
class TestRow : public CSuperListItemBaseImpl<TestRow>,
                public CSuperListItemExtDataImpl<TestRow>,
                public IToolTipsSource {
 private:
  using Base = CSuperListItemBaseImpl<TestRow>;

 public:
  TestRow() { ++LiveRows(); }
  ~TestRow() override { --LiveRows(); }

  static SuperListItemStyleTable& GetClassStyleTable() { return GetStaticStyleTable(StyleTableClass::SuperListItem); }

  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  HRESULT Draw(IUIComponent*, xDC*, const RECT*) override {
    DrawLog().push_back(m_name.m_str ? m_name.m_str : L"?");
    return S_OK;
  }
  HRESULT DrawGDI(IUIComponent*, HDC, const RECT*) override { return S_OK; }
  HRESULT GetRect(RECT* out) override {
    ++RectReads();
    return Base::GetRect(out);
  }
  HRESULT GetVisibleRect(BOOL withChildren, RECT* out) override {
    ++RectReads();
    return Base::GetVisibleRect(withChildren, out);
  }
  HRESULT Reserved(LONG, LONG, LONG, LONG) override { return S_OK; }
  using Base::Reserved;
  HRESULT ShowToolTip(IUIComponent*, LONG_PTR, IUIObject*, HWND, TOOLINFOW*, LONG) override { return S_OK; }

  // The editor BeginRename opens (tests hand one in).
  IUIComponent* editor = nullptr;
  RECT renameRect{0, 0, 0, 0};

 protected:
  HRESULT CreateRenameEdit(int, IUIComponent* list, IUIComponent** edit) override {
    if (!list || !edit) return E_QZ_INVALIDARG;
    *edit = editor;
    if (!editor) return E_FAIL;
    editor->AddRef();
    return S_OK;
  }
  HRESULT GetRenameEditRect(IUIComponent*, RECT* out) override {
    *out = renameRect;
    return S_OK;
  }
};

// A new row named `name` with rectangle `rect`, held by the pointer.
inline ItemPtr MakeRow(LPCWSTR name, RECT rect = {0, 0, 100, 20}) {
  auto* row = new TestRow;
  row->InternalAddRef();
  row->SetItemName(name);
  row->SetRect(&rect);
  ItemPtr p;
  p.Attach(static_cast<ISuperListItem*>(row));
  return p;
}

inline TestRow* AsRow(ISuperListItem* item) { return static_cast<TestRow*>(item); }

// The tree under `item` as "name [child child [grandchild]]"; null
// entries show as "-".
inline std::wstring TreeString(ISuperListItem* item) {
  if (!item) return L"-";
  CComBSTR name;
  item->GetItemName(&name);
  std::wstring s = name.m_str ? name.m_str : L"?";
  int count = 0;
  item->GetChildCount(&count);
  if (count == 0) return s;
  s += L" [";
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    item->GetChild(i, FALSE, &child);
    if (i) s += L" ";
    s += TreeString(child);
  }
  return s + L"]";
}

// The item's reference count (adds and drops one).
inline ULONG RefCount(ISuperListItem* item) {
  item->AddRef();
  return item->Release();
}

// A comparison by a function, counting its calls.
class FnCompare : public ISuperListItemCompare {
 public:
  explicit FnCompare(std::function<bool(ISuperListItem*, ISuperListItem*)> f) : f_(std::move(f)) {}
  HRESULT Compare(ISuperListItem* a, ISuperListItem* b, ULONGLONG, BOOL* aFirst) override {
    ++calls;
    if (f_) *aFirst = f_(a, b) ? TRUE : FALSE;
    return S_OK;
  }
  int calls = 0;

 private:
  std::function<bool(ISuperListItem*, ISuperListItem*)> f_;
};

inline ULONGLONG Key(ISuperListItem* item) {
  ULONGLONG v = 0;
  item->GetIntegerParam(&v);
  return v;
}

// A less-than on the integer parameter.
inline FnCompare ByKey() {
  return FnCompare([](ISuperListItem* a, ISuperListItem* b) { return Key(a) < Key(b); });
}

// A windowless component that records the framework messages sent to it.
class RecordingParent : public CNoneWindowComponentBase {
 public:
  struct Sent {
    UINT msg;
    ItemStateChange record;
  };
  std::vector<Sent> sent;
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    Sent s{msg, {}};
    _variant_t w;
    if (bag && SUCCEEDED(bag->GetValue(L"wParam", &w)) && w.vt == VT_I8 && w.llVal) {
      s.record = *reinterpret_cast<const ItemStateChange*>(static_cast<intptr_t>(w.llVal));
    }
    sent.push_back(s);
    return 0;
  }
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
};

// A component to act as the owner list (with a parent to report to).
class PlainComponent : public CNoneWindowComponentBase {
 public:
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  std::vector<std::pair<LONG, std::wstring>> props;
  LONG answerLeft = 0, answerTop = 0, answerWidth = 0, answerHeight = 0;
  std::vector<LONG> commands;
  HRESULT SetProperty(LPCWSTR name, const VARIANT& value) override {
    _variant_t v(value);
    props.emplace_back(v.vt == VT_I4 ? v.lVal : -999, name);
    return S_OK;
  }
  HRESULT Execute(LONG command, IXParam* bag) override {
    commands.push_back(command);
    if (bag) {
      bag->SetValue(L"Left", _variant_t(answerLeft));
      bag->SetValue(L"Top", _variant_t(answerTop));
      bag->SetValue(L"Width", _variant_t(answerWidth));
      bag->SetValue(L"Height", _variant_t(answerHeight));
    }
    return S_OK;
  }
};

template <typename T>
T* NewComponent() {
  auto* c = new T;
  c->InternalSetClass(L"Test");
  c->InternalAddRef();
  return c;
}

}  // namespace itemtest
