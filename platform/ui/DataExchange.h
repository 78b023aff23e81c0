// Binding a component's child controls by id: CUIControlPtr holds one
// control found among the descendants of a content component, and the
// CUIDataExchange mix-in attaches a class's holders when the component's
// creation has finished and detaches them when its window goes.
#pragma once

#include <string>

#include "ui/UIInterfaces.h"

class CUIControlPtr {
 public:
  CUIControlPtr() = default;
  ~CUIControlPtr() { Detach(); }
  CUIControlPtr(const CUIControlPtr&) = delete;
  CUIControlPtr& operator=(const CUIControlPtr&) = delete;

  // Holds the descendant of `content` whose ID is `id` (nearest first,
  // case-insensitive). S_OK when found; E_FAIL (and nothing held) when not;
  // 0x80030057 for a null content or id.
  HRESULT Attach(IUIComponent* content, LPCWSTR id);
  // Lets the control go.
  void Detach();

  bool IsAttached() const { return m_control != nullptr; }
  IUIComponent* Get() const { return m_control; }
  IUIComponent* operator->() const { return m_control; }
  operator IUIComponent*() const { return m_control; }  // NOLINT: a holder reads as the control
  // The control's window (null when none is held).
  HWND GetHWND() const { return m_control ? m_control->GetHWND() : nullptr; }
  // Runs a command on the control; E_POINTER when none is held.
  HRESULT Execute(LONG command, IXParam* bag) const;

 private:
  IUIComponent* m_control = nullptr;  // one reference
};

class CUIDataExchange {
 public:
  virtual ~CUIDataExchange() = default;

  // Attaches (`attach` TRUE) or detaches the class's holders under
  // `content`.
  virtual HRESULT ExchangeControls(IUIComponent* content, BOOL attach) = 0;

  // The mix-in's share of an event of `self`: the creation-finished event
  // (2026) for `self` attaches, WM_DESTROY detaches. It never handles the
  // event, so the class's own handling follows.
  BOOL ProcessDataExchangeEvent(IUIComponent* self, UINT id, WPARAM wParam);
};
