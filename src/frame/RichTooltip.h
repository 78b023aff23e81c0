// The rich tooltip: a small top-most popup showing formatted text in a
// read-only rich edit, sized to its content up to a maximum width, placed
// below a screen point, never taking focus or keys.
//
// The popup is the skin element "ID_RichTooltip" of "EService\\Richtooltip.xml"
// with the rich edit "ID_RichEdit" inside; the tooltip reports to the tree
// through an event point of its own and drives the rich edit with numbered
// commands.
#pragma once

#include <functional>
#include <vector>

#include "frame/BusMsgHandler.h"
#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"
#include "win/String.h"

inline constexpr const wchar_t* RICH_TOOLTIP_SKIN_FILE = L"EService\\Richtooltip.xml";
inline constexpr const wchar_t* RICH_TOOLTIP_ELEMENT_ID = L"ID_RichTooltip";
inline constexpr const wchar_t* RICH_TOOLTIP_EDIT_ID = L"ID_RichEdit";
inline constexpr int RICH_TOOLTIP_DEFAULT_MAX_WIDTH = 368;
// The background of the text, RGB(255, 255, 225).
inline constexpr COLORREF RICH_TOOLTIP_BACKGROUND = 0xE1FFFF;

// Builds the tooltip's component tree with `events` as the top component's
// event point; *out gets the top component with one reference.
using RichTooltipLoader = std::function<HRESULT(IUIEventPoint* events, IUIComponent** out)>;

class CRichTooltip : public CBusMsgHandler<CRichTooltip, 0>, public IUIWin32MessageFilter {
 public:
  // Throws _com_error when no core runs (the bus receiver needs it).
  CRichTooltip();
  ~CRichTooltip() override;

  // ---- IUnknown / IUIObject ---------------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return CBusMsgHandler::QueryInterface(riid, out); }
  // The framework's wide-string lookup is not offered: E_NOTIMPL.
  HRESULT QueryInterface(LPCWSTR iid, void** out) override;
  ULONG AddRef() override { return CBusMsgHandler::AddRef(); }
  ULONG Release() override { return CBusMsgHandler::Release(); }

  // Builds the component tree (not shown yet). E_FAIL when it cannot be.
  HRESULT Load(const RichTooltipLoader& loader);
  // The text the fill puts into the rich edit: one that starts with "\\"
  // is rich text, anything else plain.
  void SetText(const CString& text) { m_text = text; }
  // Takes effect at the next sizing; the caller checks the range.
  void SetMaxWidth(int width) { m_maxWidth = width; }
  int MaxWidth() const { return m_maxWidth; }
  // The top component; null before a load and after Unload.
  IUIComponent* Component() const { return m_component; }
  // Shows the popup without activating it; its creation event (which fills
  // and sizes it) comes with the first show.
  void Show(int cmdShow);
  // Destroys the component tree when it is still valid and lets it go.
  void DestroyAndUnload();

  // Sees the tooltip's own windows' messages: focus and keys are swallowed.
  // E_FAIL before the tooltip has a window.
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override;

  // The events the component tree reports (through the tooltip's event
  // point): the rich edit's resize request, focus, creation (fill and
  // size) and the end of the window.
  HRESULT OnEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                  BOOL* handled);

  HWND TooltipWindow() const { return m_tooltipHwnd; }
  HWND RichEditWindow() const { return m_richEditHwnd; }

 private:
  class EventSink;

  void Fill(IUIComponent* component);
  void SetContent();
  void Size();
  // The pixel sizes of the rich edit's embedded objects into m_objectSizes.
  void MeasureObjects();
  void Release_RichEdit();

  EventSink* m_sink = nullptr;
  CComPtr<IUIComponent> m_component;
  HWND m_tooltipHwnd = nullptr;
  HWND m_richEditHwnd = nullptr;
  CComPtr<IUIComponent> m_richEdit;
  CString m_text;
  SIZE m_requested{0, 0};
  int m_maxWidth = RICH_TOOLTIP_DEFAULT_MAX_WIDTH;
  std::vector<SIZE> m_objectSizes;
  bool m_filtering = false;
};
