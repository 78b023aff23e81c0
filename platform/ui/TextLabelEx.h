// "TextLabelEx": a windowless text label drawn into its host window. It
// shows the text 78 on one line, cut with "..." to its width (342) and
// centred in its height (222), in the link blue, underlined while the
// pointer is over it, with the hand pointer when 280 is set. A press and
// release inside it tells the parent component (a WM_COMMAND event naming
// the label by its id). Being windowless, it never hides its host window
// from hit tests. The values 29, 253, 256, 263, 401, 552, 592 and 863 are
// kept for their owner; they change nothing here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "draw/XFont.h"
#include "ui/NoneWindowComponentBase.h"

class CUITextLabelEx : public CNoneWindowComponentBase {
 public:
  CUITextLabelEx();
  ~CUITextLabelEx() override;

  HRESULT InternalCreate(IXParam* bag) override;
  using CNoneWindowComponentBase::InternalCreate;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  const std::wstring& Text() const { return m_text; }
  bool Hot() const { return m_hot; }
  // A kept value (0 when never set).
  LONG Kept(LONG id) const;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetText(VARIANT* v);
  LONG SetText(VARIANT v);
  LONG GetLabelHeight(VARIANT* v);
  LONG SetLabelHeight(VARIANT v);
  LONG GetLabelWidth(VARIANT* v);
  LONG SetLabelWidth(VARIANT v);
  LONG GetHandCursor(VARIANT* v);
  LONG SetHandCursor(VARIANT v);

 protected:
  void DestroyComponentWindow() override;

 private:
  LONG GetExtent(VARIANT* v, LONG RECT::*start, LONG RECT::*end);
  LONG SetExtent(const VARIANT& v, LONG RECT::*start, LONG RECT::*end);
  template <LONG Id>
  LONG GetKept(VARIANT* v);
  template <LONG Id>
  LONG SetKept(VARIANT v);
  static LRESULT OnHostMouse(IUIComponent* sender, UINT msg, WPARAM wParam, LPARAM lParam, void* self,
                             BOOL* handled);
  LRESULT HostMouse(UINT msg, LPARAM lParam, BOOL* handled);
  bool Contains(LPARAM lParam);
  void Unhook();

  std::wstring m_text;
  bool m_handCursor = false;
  bool m_hot = false;
  bool m_pressed = false;
  IUIEventPoint* m_hooked = nullptr;  // the parent's, whose mouse events we watch
  std::map<LONG, LONG> m_kept;
  std::unique_ptr<xFont> m_font;
  std::unique_ptr<xFont> m_underlined;
};
