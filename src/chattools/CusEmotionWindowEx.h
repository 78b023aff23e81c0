// The grid of the user's own emoticons in the chat window's emoticon popup:
// one group of the host's emoticon module (or, in list mode, its
// group-less list), scrolled by rows or turned by pages. Hovering shows a
// preview and a tip; a selection (plain, Ctrl, Shift) can be deleted or an
// emoticon saved to a file; a cell can flash; with "LBtnDownClose" a click
// chooses the emoticon and asks the host to close the popup.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chattools/ColorMessages.h"
#include "chattools/EmotionScreenMgr.h"
#include "chattools/IntProperty.h"
#include "chattools/PreviewComponents.h"
#include "chattools/TrackingToolTip.h"
#include "core/HostInterfaces.h"
#include "frame/DrawHelpers.h"
#include "frame/PropMap.h"
#include "frame/ScrollHelpers.h"
#include "frame/SimpleTimer.h"
#include "frame/WTLWindowComponentImpl.h"
#include "frame/WindowStyleProp.h"
#include "ui/NuMsgBusReceiver.h"

// Command 497's record: the red marks, then the green ones.
struct EmotionMarks {
  // Both sets hold item indexes counting from 0. They are sorted, so the last element is the
  // highest, which ShowMarks uses as its target.
  std::set<int32_t> red;
  std::set<int32_t> green;
};

// Two kinds of number run through the class: a cell is a place on the visible page, an index is a
// place in the group or list. Members such as m_hovered and m_lastTip hold cells, while m_pressed,
// m_selection, m_red and m_green hold indexes. They must not be mixed; CellIndex converts a cell
// to an index.
class CCusEmotionWindowEx : public CWTLWindowComponentImpl<CCusEmotionWindowEx>,
                            public IPropMap,
                            public IWindowStyleProp,
                            public IUIWin32MessageFilter,
                            public CNuMsgBusReceiver {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::CusEmotionWindowEx)
  DECLARE_COMPONENT_WND_CLASS(nullptr, 0, nullptr)

  static constexpr UINT kPageMsg = 5040;
  // One id per window is enough, because StartFlash ends the running timer first.
  static constexpr UINT_PTR kFlashTimerId = 23;
  static constexpr wchar_t kAlteredMsg[] = L"im.ui.emotionmgr.emotionaltered";
  static constexpr wchar_t kSyncMsg[] = L"im.ui.emotionmgr.sync";
  static constexpr wchar_t kSelectMsg[] = L"im.ui.popupemotionmgr.selemotion";
  static constexpr wchar_t kCloseMsg[] = L"im.ui.popupemotionmgr.closewnd";

  CCusEmotionWindowEx();
  ~CCusEmotionWindowEx() override;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    return CWTLWindowComponentImpl<CCusEmotionWindowEx>::QueryInterface(riid, out);
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  HRESULT OnPostCreate();
  LRESULT OnCreate(CREATESTRUCTW* cs) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override;
  HRESULT ProcessBusMsgMap(int action, BSTR name, IUnknown* param, IUnknown* extra, BOOL* handled) override;

  LONG GetNothing(VARIANT* v);
  LONG SetXMargin(VARIANT v);
  LONG SetYMargin(VARIANT v);
  LONG SetShowPicInside(VARIANT v);
  LONG SetLBtnDownClose(VARIANT v);
  LONG SetDrawBottomLine(VARIANT v);
  LONG SetBottomLineColor(VARIANT v);
  LONG SetSyncEmotions(VARIANT v);

  // What tests look at.
  const EmotionScreenMgr& Grid() const { return m_grid; }
  const std::vector<EmotionInfo>& Records() const { return m_records; }
  const std::set<int>& Selection() const { return m_selection; }
  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  int Page() const { return m_page; }
  int PageCount() const { return m_pageCount; }
  int FirstIndex() const { return m_first; }
  // False both before the first flash and after StopFlash, which destroys the timer.
  bool Flashing() const { return m_flash && m_flash->IsRunning(); }
  const CTrackingToolTip& ToolTip() const { return m_tip; }
  // The preview rectangle for a cursor at `pt`.
  RECT PreviewRectAt(POINT pt) const;

 private:
  LONG SetInt(LPCWSTR name, IntProperty& p, const VARIANT& v) { return SetIntProperty(*this, name, p, v); }
  void Layout(int width, int height);
  LONG Count();
  bool FetchItem(int index, EmotionInfo* info);
  void LoadPage();
  void LoadImages();
  void RefreshView();
  void NotifyPage();
  void BringIntoView(int index);
  bool Select(int index, bool add, bool intoView);
  void Notify(int index);
  void Repaint();
  HRESULT Delete();
  HRESULT SaveAs(const int32_t* index);
  void ShowMarks(const EmotionMarks* marks);
  void StartFlash(int index);
  void StopFlash();
  // Static because the timer calls it through a plain pointer; `owner` is the window that was
  // given to the timer.
  static void OnFlashTick(void* owner, int index, int flag);
  void CreateTip();
  void HidePreview();

  void OnLButtonDown(POINT pt, WPARAM keys);
  void OnLButtonUp(POINT pt);
  void OnRButtonDown(POINT pt);
  void OnMouseMove(POINT pt);
  void OnMouseHover(POINT pt);
  int CellIndex(int cell) const;
  void DrawFrames(HDC hdc);

  CVScrollInfo m_scroll;
  CTrackingToolTip m_tip;
  // Records that creation was tried, not that it succeeded.
  bool m_tipCreated = false;
  std::unique_ptr<SimpleTimer> m_flash;
  // Starting values until Layout replaces them with what fits the client area.
  int m_rows = 7;
  int m_columns = 10;
  IntProperty m_xMargin{true, 1};
  IntProperty m_yMargin{true, 1};
  // When 0, mouse moves request no hover or leave messages, so no preview appears.
  IntProperty m_showPicInside{true, 1};
  IntProperty m_lBtnDownClose{true, 0};
  IntProperty m_drawBottomLine{true, 0};
  IntProperty m_bottomLineColor{true, 0xC9B49E};
  IntProperty m_syncEmotions{true, 0};
  int m_hovered = -1;
  RECT m_previewRect{0, 0, 0, 0};
  int m_lastTip = -1;
  // Set along with m_last by LoadPage; Delete and command 561 use it to return to about the same
  // place.
  int m_lastShown = -1;
  // May be null for the object's whole life if creation failed, so it is tested before use or
  // reached only after FetchItem has succeeded.
  IEmotionConfigPtr m_module;
  std::wstring m_group;
  EmotionScreenMgr m_grid;
  // Holds the visible page alone, and is refilled at each paint that reaches LoadPage.
  std::vector<EmotionInfo> m_records;
  // With m_last, an inclusive range of indexes; it is empty when m_last is the smaller.
  int m_first = -1;
  int m_last = -1;
  PreviewComponents m_preview;
  // Filled only while ShowMarks runs, as is m_red.
  std::set<int> m_green;
  std::set<int> m_red;
  // Kept in order: Shift selection starts from the lowest index, and Delete counts from the
  // highest.
  std::set<int> m_selection;
  // Counts from 0 and matters only while m_paging is set; otherwise the scroll bar gives the
  // position.
  int m_page = 0;
  int m_pageCount = 0;
  bool m_paging = false;
  bool m_listMode = false;
  // The index under the last left press, or -1; OnLButtonUp compares it with the release.
  int m_pressed = -1;
  ClientOriginOffset m_clientOrigin;
};
