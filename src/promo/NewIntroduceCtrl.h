// The what's-new carousel: a windowless component paging through the
// numbered introduction pictures that ship in the install folder. Each
// command 1213 advances one page with a slide from the right; reaching the
// last page is told to the host window. Page dots sit at (SelImgLeft,
// SelImgTop).
#pragma once

#include "frame/RuntimeUIComponentImpl.h"
#include "ui/NoneWindowComponentBase.h"
#include "ui/ResImageObject.h"
#include "win/String.h"

// The carousel's configuration file at `path` read into a core bag: the
// page count ("count"; 0 when the file is missing, malformed or gives a
// negative count) and the page file stem ("imgName", into `stem`).
int ReadNewIntroduceConfig(LPCWSTR path, CString& stem);

class CNewIntroduceCtrl : public CNoneWindowComponentBase {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::NewIntroduceCtrl)

  static constexpr UINT_PTR kSlideTimer = 300;
  static constexpr UINT kSlideMs = 30;
  static constexpr int kSlideStep = 50;

  CNewIntroduceCtrl();
  ~CNewIntroduceCtrl() override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  // The previous page sliding out to the left and the current one in from
  // the right by the slide offset (at rest the current page alone), then
  // the dots.
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  int Index() const { return m_index; }
  int Count() const { return m_count; }
  int Offset() const { return m_offset; }
  const CString& Stem() const { return m_stem; }
  LPCWSTR CurrentPage() const { return m_current->GetImageFile(); }
  LPCWSTR PreviousPage() const { return m_previous->GetImageFile(); }

  LONG GetDotLeft(VARIANT* v);
  LONG SetDotLeft(VARIANT v);
  LONG GetDotTop(VARIANT* v);
  LONG SetDotTop(VARIANT v);

  // The page file of number `n`.
  CString PagePath(int n) const;

 private:
  void Advance();
  void OnSlideTick();

  CResImageObject* m_selDot;
  CResImageObject* m_unselDot;
  CResImageObject* m_current;
  CResImageObject* m_previous;
  int m_index = 1;
  int m_count = 0;
  CString m_stem;
  LONG m_dotLeft = 0;
  LONG m_dotTop = 0;
  int m_offset = 0;
  UINT_PTR m_timerId = 0;
};
