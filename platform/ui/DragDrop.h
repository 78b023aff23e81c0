// The framework's own drag and drop between components: a drag data object
// of a named type ("QzUI.DDT.Contact") carrying a 64-bit value, a source
// base that runs the drag with the pointer captured, and a target base
// that registers a window for the types it takes.
//
// A drag: CreateDragObject, BeginDrag (captures the pointer), DoDragging on
// every move (the registered target under the cursor gets enter, over and
// leave), EndDrag: with the left button released it drops on the target
// under the cursor, otherwise (right press, capture lost with the button
// held) the target gets leave. Either way the source's FreeDragData then
// runs once for the object, which the framework owns from CreateDragObject
// on (also when that fails).
#pragma once

#include <string>
#include <vector>

#include "ui/UIInterfaces.h"
#include "win/Gdi.h"

inline constexpr const wchar_t* IID_UIDragDataObject = L"IID.UI.DragDataObject";

// What is dragged.
struct IUIDragDataObject : IUIObject {
  // The type name, as a new BSTR the caller frees.
  virtual HRESULT GetType(BSTR* out) = 0;
  // The source's 64-bit value.
  virtual HRESULT GetData(LONGLONG* out) = 0;
};
QZ_DECLARE_IID(IUIDragDataObject, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E12}");

// What a drag source's class implements (in this slot order).
struct IUIDragSource : IUIObject {
  // The drag of `data` has ended: free what its value holds. `reserved` 0.
  virtual HRESULT FreeDragData(IUIDragDataObject* data, LONG_PTR reserved) = 0;
  // A picture of what is dragged (the framework deletes it), or null.
  virtual HBITMAP CreateDragBitmap() = 0;
};
QZ_DECLARE_IID(IUIDragSource, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E13}");

// What a drop target's class implements (in this slot order). Points are
// screen coordinates; `keyState` holds the MK_* flags.
struct IUIDropTarget : IUIObject {
  virtual HRESULT OnDragEnter(IUIDragDataObject* data, LONG x, LONG y, DWORD keyState) = 0;
  virtual HRESULT OnDragOver(IUIDragDataObject* data, LONG x, LONG y, DWORD keyState) = 0;
  virtual HRESULT OnDragLeave() = 0;
  virtual HRESULT OnDrop(IUIDragDataObject* data, LONG x, LONG y) = 0;
  // Whether the point is one the target takes drops at (*inside non-zero).
  virtual HRESULT HitTestPoint(LONG x, LONG y, SHORT* inside) = 0;
};
QZ_DECLARE_IID(IUIDropTarget, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E14}");

class CUIDragData;

class CUIDragSourceBase : public IUIDragSource {
 public:
  // Makes the object of a drag: `type`, the cursor's screen point, the
  // dragged area (screen), a region (not taken over), two framework values
  // (the drag image's flags and opacity) and the 64-bit data. E_UNEXPECTED
  // while a drag object exists, 0x80030057 for an empty type; the data is
  // handed to FreeDragData when it fails after that.
  HRESULT CreateDragObject(LPCWSTR type, LONG x, LONG y, const RECT& rect, HRGN region, LONG flags, LONG alpha,
                           LONGLONG data);
  // Starts the drag with the pointer captured by `hwnd`; FALSE without a
  // drag object or window, or when a drag runs.
  BOOL BeginDrag(HWND hwnd);
  // One move: the target under the cursor gets enter/leave as it changes,
  // then over. Its OnDragOver result; S_FALSE over no target; E_UNEXPECTED
  // when no drag runs.
  HRESULT DoDragging(DWORD keyState);
  BOOL IsDragging() const { return m_dragging; }
  // Ends the drag (see above); the capture is released when `hwnd` (or the
  // window of BeginDrag, when null) has it. The drop's result; S_FALSE when
  // nothing was dropped or no drag existed.
  HRESULT EndDrag(HWND hwnd = nullptr);
  // Ends the drag without a drop whatever the buttons say (the source is
  // going away): the target under the cursor gets leave, the capture is
  // released and FreeDragData runs. S_FALSE when no drag object existed.
  HRESULT CancelDrag();

 protected:
  CUIDragSourceBase() = default;
  // A drag still running ends as cancelled.
  virtual ~CUIDragSourceBase();

 private:
  void Finish();
  CUIDragData* m_data = nullptr;  // one reference
  HBITMAP m_bitmap = nullptr;
  HWND m_window = nullptr;
  HWND m_over = nullptr;  // the registered window of the target under the cursor
  bool m_dragging = false;
};

class CUIDropTargetBase : public IUIDropTarget {
 public:
  // Takes drags of `type` (exact name); FALSE for an empty or known one.
  BOOL AddType(LPCWSTR type);
  BOOL AcceptsType(LPCWSTR type) const;
  // Takes drags over `hwnd` (and its children without a target of their
  // own); FALSE for a bad window or one another target holds. A target
  // holds one window at a time.
  BOOL Register(HWND hwnd);
  // FALSE when nothing was registered.
  BOOL UnRegister();
  HWND GetRegisteredWindow() const { return m_hwnd; }

 protected:
  CUIDropTargetBase() = default;
  virtual ~CUIDropTargetBase();

 private:
  std::vector<std::wstring> m_types;
  HWND m_hwnd = nullptr;
};

namespace qz::ui {

// The drop target registered for `hwnd` itself, or null.
CUIDropTargetBase* FindDropTarget(HWND hwnd);
// The target that takes a drag of `type` at the screen point: the nearest
// registered window under it (or above that window) taking the type, if its
// HitTestPoint says inside; else null.
CUIDropTargetBase* DropTargetAt(POINT screen, LPCWSTR type, HWND* window = nullptr);

// How a simulated drop went.
struct SimulatedDrop {
  HRESULT hr = S_FALSE;  // OnDrop's result; S_FALSE when no target took it
  HWND target = nullptr;  // the registered window that took it
  bool entered = false;
};
// Drops an object of `type` with `data` at `clientPoint` of `hwnd` as a
// framework drag would: the cursor is put there (without messages) and the
// target there gets enter, over and drop. No source: nothing is freed.
SimulatedDrop SimulateDrop(HWND hwnd, POINT clientPoint, LPCWSTR type, LONGLONG data, DWORD keyState = MK_LBUTTON);

}  // namespace qz::ui
