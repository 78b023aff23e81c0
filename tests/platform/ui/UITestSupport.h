// Support for the framework tests: a fixture that resets the window layer
// (manual clock, caller is the GUI thread), bag building, and small
// component classes that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/DrawLog.h"
#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "ui/NoneWindowComponentBase.h"
#include "ui/WindowComponentBase.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/Pump.h"
#include "win/UserTesting.h"

namespace uitest {

class UITest : public ::testing::Test {
 protected:
  void SetUp() override { qz::win::testing::Reset(); }
  void TearDown() override {
    qz::draw::DrawLog::Stop();
    qz::win::testing::Reset();
    qz::clock::SetManual(false);
  }
};

// A bag with one reference, released at the end of the scope.
class Bag {
 public:
  Bag() { EXPECT_EQ(S_OK, CreateXParam(&m_bag)); }
  ~Bag() { m_bag->Release(); }
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;
  Bag& Set(LPCWSTR name, const _variant_t& v) {
    m_bag->SetValue(name, v);
    return *this;
  }
  Bag& Rect(LONG x, LONG y, LONG w, LONG h) {
    return Set(L"Left", _variant_t(x)).Set(L"Top", _variant_t(y)).Set(L"Width", _variant_t(w)).Set(L"Height", _variant_t(h));
  }
  Bag& Parent(IUIComponent* parent) {
    m_bag->SetInterface(L"ParentComponent", static_cast<IUnknown*>(parent));
    return *this;
  }
  IXParam* get() const { return m_bag; }
  operator IXParam*() const { return m_bag; }

 private:
  IXParam* m_bag = nullptr;
};

// Makes a component of class T with the one reference its creator holds.
template <typename T>
T* New(LPCWSTR className = L"Test") {
  auto* c = new T;
  c->InternalSetClass(className);
  c->InternalAddRef();
  return c;
}

// A windowed component that fills its background and client in two colours
// and records the events it receives.
class RecordingComponent : public CWindowComponentBase {
 public:
  ARGB background = 0xFF102030u;
  ARGB client = 0xFF405060u;
  std::vector<UINT> events;
  std::vector<WPARAM> createdParams;

  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    events.push_back(id);
    if (id == UI_EVENT_COMPONENT_CREATED) createdParams.push_back(w);
    return CWindowComponentBase::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override {
    xGraphics g(dc);
    g.FillRectangle(xBrushSolid(background), rect ? *rect : xRect(0, 0, dc->GetWidth(), dc->GetHeight()));
    return S_OK;
  }
  HRESULT UIDrawClient(HDC, const RECT* rect, xDC* dc) override {
    xGraphics g(dc);
    xRect r = rect ? xRect(*rect) : xRect(0, 0, 10, 10);
    g.FillRectangle(xBrushSolid(client), xRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
    return S_OK;
  }
  int Count(UINT id) const {
    int n = 0;
    for (UINT e : events) n += e == id;
    return n;
  }
};

// A windowless component that fills its rectangle in one colour.
class FillWindowless : public CNoneWindowComponentBase {
 public:
  ARGB color = 0xFF00AA00u;
  HRESULT UIDrawClient(HDC, const RECT* rect, xDC* dc) override {
    if (!rect || !dc) return E_FAIL;
    xGraphics g(dc);
    g.FillRectangle(xBrushSolid(color), xRect(*rect));
    return S_OK;
  }
};

}  // namespace uitest
