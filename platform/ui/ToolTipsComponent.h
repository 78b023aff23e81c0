// The shared tooltip component ("ToolTips"; the skin's "ID_COMMON_TOOLTIPS"):
// an invisible component that owns a tooltip control ("tooltips_class32")
// and answers "IID.ToolTips" with IToolTips, which windows such as the list
// view use to show one text per tool (a part of a row) as the pointer,
// relayed to it, rests there.
#pragma once

#include <vector>

#include "ui/WindowComponentBase.h"
#include "win/CommCtrl.h"

// What a tooltip may call back when the user follows a link in a tip.
// Operations in this order after the three IUIObject ones.
struct IHyperLinkCallback : IUIObject {
  // Whether links are offered in tips (0: no).
  virtual HRESULT GetHyperLinkState() = 0;
  // The user followed `link` (its text); E_INVALIDARG for a null one.
  virtual HRESULT OnHyperLinkClick(LPCWSTR link) = 0;
  // The tip with links was closed.
  virtual HRESULT OnHyperLinkTipClosed() = 0;
};
QZ_DECLARE_IID(IHyperLinkCallback, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E21}");

// The tooltip operations, in the order their users number them.
struct IToolTips : IUIObject {
  // (1) Shows `text` for the tool `info` (its window, id and rectangle in
  // that window's client coordinates; `hwnd` is used when info->hwnd is
  // null) once the pointer has rested on it for `delay` ms (negative: the
  // control's default). A tool with the same window and id is replaced.
  // E_QZ_INVALIDARG for a null text or tool, or a tool without a window;
  // E_FAIL once destroyed.
  virtual HRESULT ShowToolTip(HWND hwnd, LPCWSTR text, const TOOLINFOW* info, LONG delay) = 0;
  // (2) Hides the tip and forgets every tool shown so far.
  virtual HRESULT ClearToolTip() = 0;
  // (3) Keeps `callback` (a reference; null lets the old one go).
  virtual HRESULT SetHyperLinkCallback(IHyperLinkCallback* callback) = 0;
  // (4) Feeds a mouse message of a tool's window to the tooltip control.
  // E_QZ_INVALIDARG for null.
  virtual HRESULT RelayEvent(MSG* msg) = 0;
  // (5) A drag started (TRUE): the tip hides and none shows until the next
  // ShowToolTip. FALSE lets tips show again.
  virtual HRESULT OnDragStart(BOOL dragging) = 0;
  // (6) The user of the tooltip goes away: the tooltip control, the tools,
  // the callback and the component itself are destroyed.
  virtual HRESULT DestroyToolTip() = 0;
};
QZ_DECLARE_IID(IToolTips, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E22}");

class CUIToolTips : public CWindowComponentBase, public IToolTips {
 public:
  CUIToolTips();
  ~CUIToolTips() override;

  // ---- IUnknown / IUIObject (one object) ------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  // Adds "IID.ToolTips".
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;

  // ---- IToolTips ---------------------------------------------------------------
  HRESULT ShowToolTip(HWND hwnd, LPCWSTR text, const TOOLINFOW* info, LONG delay) override;
  HRESULT ClearToolTip() override;
  HRESULT SetHyperLinkCallback(IHyperLinkCallback* callback) override;
  HRESULT RelayEvent(MSG* msg) override;
  HRESULT OnDragStart(BOOL dragging) override;
  HRESULT DestroyToolTip() override;

  // The tooltip control's window (null before creation or after destruction).
  HWND GetToolTipWindow() const { return m_tip; }
  IHyperLinkCallback* GetHyperLinkCallback() const { return m_callback; }

  // The component itself never shows.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  HRESULT UIShowComponent(BOOL show) override;

  // Widest tip before lines wrap.
  static constexpr int kMaxTipWidth = 360;

 protected:
  void DestroyComponentWindow() override;
  void OnFinalMessage(HWND hwnd) override;

 private:
  struct Tool {
    HWND hwnd;
    UINT_PTR id;
  };
  void DropTools();
  HWND m_tip = nullptr;
  std::vector<Tool> m_tools;
  std::wstring m_text;
  IHyperLinkCallback* m_callback = nullptr;
  bool m_dragging = false;
};
