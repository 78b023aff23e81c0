// A grid of small images, each with its own tooltip: the host fills and
// steers it with numbered commands and hears of every hover, click,
// selection change (single, Ctrl toggle, Shift range) and drag as UI
// messages to its owner. Cells can carry a coloured mark and one can flash.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "chattools/ColorMessages.h"
#include "draw/XImage.h"
#include "frame/PropMap.h"
#include "frame/WTLWindowComponentImpl.h"
#include "frame/WindowStyleProp.h"

// The board's notifications to its owner.
inline constexpr UINT IMAGEBOARD_MSG_CLICK = 5063;     // {"Index"}
inline constexpr UINT IMAGEBOARD_MSG_HOVER = 5064;     // {"Index"}
inline constexpr UINT IMAGEBOARD_MSG_MOVE = 5065;      // {"MoveFrom", "MoveTo"}
inline constexpr UINT IMAGEBOARD_MSG_PRESS = 5066;     // {"Index"}
inline constexpr UINT IMAGEBOARD_MSG_SELECTED = 5067;  // {"Index", "Selected"}

class CImageBoard : public CWTLWindowComponentImpl<CImageBoard>, public IPropMap, public IWindowStyleProp {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::ImageBoard)
  DECLARE_COMPONENT_WND_CLASS(nullptr, 0, nullptr)

  struct Grid {
    LONG columns = 10;
    LONG rows = 10;
    LONG width = 30;
    LONG height = 30;
    LONG paddingX = 3;
    LONG paddingY = 3;
    LONG marginX = 1;
    LONG marginY = 1;
  };

  CImageBoard();
  ~CImageBoard() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  LONG GetWindowStyleText(VARIANT* v);
  LONG SetWindowStyleText(VARIANT v);
  LONG GetWindowExStyleText(VARIANT* v);
  LONG SetWindowExStyleText(VARIANT v);

  // The style texts, when set, stand for the creator's styles.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  LRESULT OnCreate(CREATESTRUCTW* cs) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  // Cell k's rectangles (client coordinates); empty for a grid without
  // columns.
  RECT OuterRect(LONG k) const;
  RECT ImageRect(LONG k) const;
  // The cell under a client point; -1 for none.
  LONG HitTest(POINT pt) const;

  // What tests look at.
  size_t ImageCount() const { return m_images.size(); }
  const std::set<LONG>& Selected() const { return m_selected; }
  const std::map<LONG, COLORREF>& Marks() const { return m_marks; }
  LONG Anchor() const { return m_anchor; }
  LONG Hovered() const { return m_hovered; }
  LONG Flashing() const { return m_flashing; }
  HWND ToolTipWindow() const { return m_tip; }
  HWND OwnerWindow() const { return m_owner; }
  const Grid& GetGrid() const { return m_grid; }
  // The flash colour table and the process-wide tick counter.
  static COLORREF FlashColor(unsigned counter);

 private:
  HRESULT RunCommand(LONG command, IXParam* bag);
  HRESULT AddImage(const xImage* image, IXParam* bag);
  void ClearAll(bool removeTools);
  void DefaultOwner();
  void AddTool(LONG k, const std::wstring& text);
  void RemoveTool(LONG k);
  bool HasImage(LONG k) const { return k >= 0 && static_cast<size_t>(k) < m_images.size(); }
  bool IsSelected(LONG k) const { return m_selected.count(k) != 0; }

  // Notifications (dropped without an owner component).
  void Notify(UINT msg, LONG index);
  void NotifyMove(LONG from, LONG to);
  void NotifySelected(LONG index, bool selected);
  void Send(UINT msg, IXParam* inner);

  void Select(LONG k);
  void Deselect(LONG k);
  void DeselectAllExcept(LONG keep);
  void ClearMarks();
  void RestoreLook(LONG k);

  void OnLButtonDown(POINT pt, WPARAM keys);
  void OnRButtonDown(POINT pt);
  void OnMouseMove(POINT pt);
  void OnLButtonUp(POINT pt);
  void OnMouseLeave();

  // Live drawing on the window through an off-screen surface.
  enum class Look { Hover, Selected };
  void DrawLookLive(LONG k, Look look);
  void DrawFrameLive(LONG k, COLORREF color);
  void DrawLook(xDC* dc, const RECT& outer, Look look);
  void InvalidateCell(LONG k, BOOL erase);

  void StartFlash(LONG index);
  void StopFlash();
  static void CALLBACK OnFlashTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
  void OnFlashTick();

  std::vector<std::unique_ptr<xImage>> m_images;
  HWND m_tip = nullptr;
  HWND m_owner = nullptr;
  LONG m_hovered = -1;
  LONG m_pressed = -1;
  bool m_dragEnabled = false;
  bool m_armed = false;
  bool m_dragging = false;
  bool m_selectEnabled = false;
  LONG m_anchor = -1;
  std::set<LONG> m_selected;
  std::map<LONG, COLORREF> m_marks;
  LONG m_flashing = -1;
  bool m_timerOn = false;
  Grid m_grid;
  bool m_normalOn = true;
  bool m_hoverOn = true;
  bool m_selectedOn = true;
  // The host's images, not owned.
  const xImage* m_normalImage = nullptr;
  const xImage* m_hoverImage = nullptr;
  const xImage* m_selectedImage = nullptr;
};
