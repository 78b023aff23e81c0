#include "ui/DragDrop.h"

#include <atomic>
#include <unordered_map>
#include <utility>

// The drag data object: type, data and how the drag was asked to look.
class CUIDragData final : public IUIDragDataObject {
 public:
  CUIDragData(LPCWSTR type, LONGLONG data, POINT cursor, const RECT& rect, HRGN region, LONG flags, LONG alpha)
      : m_type(type), m_data(data), m_cursor(cursor), m_rect(rect), m_region(region), m_flags(flags), m_alpha(alpha) {}
  CUIDragData(const CUIDragData&) = delete;
  CUIDragData& operator=(const CUIDragData&) = delete;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid != IID_IUnknown && riid != qz::uuidof<IUIObject>() && riid != qz::uuidof<IUIDragDataObject>())
      return E_NOINTERFACE;
    *out = static_cast<IUIDragDataObject*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (std::wstring_view(iid) != IID_UIDragDataObject) return E_FAIL;
    *out = static_cast<IUIDragDataObject*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG Release() override {
    LONG n = --m_refs;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT GetType(BSTR* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = SysAllocStringLen(m_type.c_str(), static_cast<UINT>(m_type.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetData(LONGLONG* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_data;
    return S_OK;
  }
  const std::wstring& Type() const { return m_type; }

 private:
  ~CUIDragData() = default;
  std::atomic<LONG> m_refs{1};
  std::wstring m_type;
  LONGLONG m_data;
  POINT m_cursor;
  RECT m_rect;
  HRGN m_region;  // the caller's
  LONG m_flags;
  LONG m_alpha;
};

namespace {

// Registered windows. GUI thread, like the windows.
std::unordered_map<HWND, CUIDropTargetBase*>& Targets() {
  static auto* map = new std::unordered_map<HWND, CUIDropTargetBase*>;
  return *map;
}

POINT Cursor() {
  POINT pt{};
  GetCursorPos(&pt);
  return pt;
}

bool LeftButtonDown() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

}  // namespace

namespace qz::ui {

CUIDropTargetBase* FindDropTarget(HWND hwnd) {
  auto it = hwnd ? Targets().find(hwnd) : Targets().end();
  return it == Targets().end() ? nullptr : it->second;
}

CUIDropTargetBase* DropTargetAt(POINT screen, LPCWSTR type, HWND* window) {
  if (window) *window = nullptr;
  if (!type) return nullptr;
  for (HWND w = WindowFromPoint(screen); w;) {
    CUIDropTargetBase* t = FindDropTarget(w);
    if (t && t->AcceptsType(type)) {
      SHORT inside = 0;
      if (FAILED(t->HitTestPoint(screen.x, screen.y, &inside)) || !inside) return nullptr;
      if (window) *window = w;
      return t;
    }
    w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr;
  }
  return nullptr;
}

SimulatedDrop SimulateDrop(HWND hwnd, POINT clientPoint, LPCWSTR type, LONGLONG data, DWORD keyState) {
  SimulatedDrop result;
  if (!hwnd || !IsWindow(hwnd) || !type || !*type) {
    result.hr = E_QZ_INVALIDARG;
    return result;
  }
  POINT screen = clientPoint;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
  HWND window = nullptr;
  CUIDropTargetBase* target = DropTargetAt(screen, type, &window);
  if (!target) return result;
  RECT r{screen.x, screen.y, screen.x, screen.y};
  auto* object = new CUIDragData(type, data, screen, r, nullptr, 0, 0);
  result.target = window;
  result.entered = true;
  target->OnDragEnter(object, screen.x, screen.y, keyState);
  // The target may unregister itself on the way.
  if (FindDropTarget(window) == target) target->OnDragOver(object, screen.x, screen.y, keyState);
  if (FindDropTarget(window) == target) result.hr = target->OnDrop(object, screen.x, screen.y);
  object->Release();
  return result;
}

}  // namespace qz::ui

// ---- the source -------------------------------------------------------------------------

CUIDragSourceBase::~CUIDragSourceBase() {
  // Cancelled: leave the target, free the data (the class's part is gone,
  // so the data is freed without it).
  if (m_over) {
    if (CUIDropTargetBase* t = qz::ui::FindDropTarget(m_over)) t->OnDragLeave();
  }
  if (m_dragging && m_window && GetCapture() == m_window) ReleaseCapture();
  if (m_bitmap) DeleteObject(m_bitmap);
  if (m_data) m_data->Release();
}

HRESULT CUIDragSourceBase::CreateDragObject(LPCWSTR type, LONG x, LONG y, const RECT& rect, HRGN region, LONG flags,
                                            LONG alpha, LONGLONG data) {
  if (!type || !*type) return E_QZ_INVALIDARG;
  auto* object = new CUIDragData(type, data, POINT{x, y}, rect, region, flags, alpha);
  if (m_data || m_dragging) {
    // The data was handed over: it is freed rather than lost.
    FreeDragData(object, 0);
    object->Release();
    return E_UNEXPECTED;
  }
  m_data = object;
  return S_OK;
}

BOOL CUIDragSourceBase::BeginDrag(HWND hwnd) {
  if (!m_data || m_dragging || !hwnd || !IsWindow(hwnd)) return FALSE;
  m_window = hwnd;
  m_over = nullptr;
  m_dragging = true;
  m_bitmap = CreateDragBitmap();
  SetCapture(hwnd);
  return TRUE;
}

HRESULT CUIDragSourceBase::DoDragging(DWORD keyState) {
  if (!m_dragging || !m_data) return E_UNEXPECTED;
  CUIDragData* data = m_data;
  data->AddRef();
  POINT pt = Cursor();
  HWND window = nullptr;
  CUIDropTargetBase* target = qz::ui::DropTargetAt(pt, data->Type().c_str(), &window);
  if (window != m_over) {
    if (CUIDropTargetBase* old = qz::ui::FindDropTarget(m_over)) old->OnDragLeave();
    m_over = window;
    if (target) target->OnDragEnter(data, pt.x, pt.y, keyState);
  }
  HRESULT hr = S_FALSE;
  if (target && qz::ui::FindDropTarget(window) == target) hr = target->OnDragOver(data, pt.x, pt.y, keyState);
  data->Release();
  return hr;
}

HRESULT CUIDragSourceBase::EndDrag(HWND hwnd) {
  if (!m_data) return S_FALSE;
  CUIDragData* data = m_data;
  data->AddRef();
  HRESULT hr = S_FALSE;
  const bool wasDragging = m_dragging;
  HWND capture = hwnd ? hwnd : m_window;
  m_dragging = false;  // a capture change from here on is not a drag any more
  HWND over = m_over;
  m_over = nullptr;
  if (wasDragging) {
    POINT pt = Cursor();
    HWND window = nullptr;
    CUIDropTargetBase* target = LeftButtonDown() ? nullptr : qz::ui::DropTargetAt(pt, data->Type().c_str(), &window);
    if (over && over != window) {
      if (CUIDropTargetBase* old = qz::ui::FindDropTarget(over)) old->OnDragLeave();
    }
    if (target) {
      if (over != window) target->OnDragEnter(data, pt.x, pt.y, 0);
      if (qz::ui::FindDropTarget(window) == target) hr = target->OnDrop(data, pt.x, pt.y);
    }
    if (capture && GetCapture() == capture) ReleaseCapture();
  }
  Finish();
  data->Release();
  return hr;
}

HRESULT CUIDragSourceBase::CancelDrag() {
  if (!m_data) return S_FALSE;
  const bool wasDragging = std::exchange(m_dragging, false);
  if (HWND over = std::exchange(m_over, nullptr)) {
    if (CUIDropTargetBase* t = qz::ui::FindDropTarget(over)) t->OnDragLeave();
  }
  if (wasDragging && m_window && GetCapture() == m_window) ReleaseCapture();
  Finish();
  return S_OK;
}

void CUIDragSourceBase::Finish() {
  CUIDragData* data = m_data;
  m_data = nullptr;
  m_window = nullptr;
  if (m_bitmap) {
    DeleteObject(m_bitmap);
    m_bitmap = nullptr;
  }
  if (data) {
    FreeDragData(data, 0);
    data->Release();
  }
}

// ---- the target -------------------------------------------------------------------------

CUIDropTargetBase::~CUIDropTargetBase() { UnRegister(); }

BOOL CUIDropTargetBase::AddType(LPCWSTR type) {
  if (!type || !*type || AcceptsType(type)) return FALSE;
  m_types.emplace_back(type);
  return TRUE;
}

BOOL CUIDropTargetBase::AcceptsType(LPCWSTR type) const {
  if (!type) return FALSE;
  for (const std::wstring& t : m_types)
    if (t == type) return TRUE;
  return FALSE;
}

BOOL CUIDropTargetBase::Register(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return FALSE;
  auto& map = Targets();
  auto it = map.find(hwnd);
  if (it != map.end()) return it->second == this ? TRUE : FALSE;
  UnRegister();
  map.emplace(hwnd, this);
  m_hwnd = hwnd;
  return TRUE;
}

BOOL CUIDropTargetBase::UnRegister() {
  if (!m_hwnd) return FALSE;
  auto& map = Targets();
  auto it = map.find(m_hwnd);
  if (it != map.end() && it->second == this) map.erase(it);
  m_hwnd = nullptr;
  return TRUE;
}
