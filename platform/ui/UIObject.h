// The root of the framework's objects: reference counting with a weak-
// reference block made on demand, and interface lookup by
// wide-string id ("IID.UI.Component", "IID.QzUI.SuperListItem", ...).
#pragma once

#include <atomic>

#include "win/Unknown.h"

// Interface ids (wide strings) the framework's own objects answer.
inline constexpr const wchar_t* IID_UIComponent = L"IID.UI.Component";
inline constexpr const wchar_t* IID_UIProperty = L"IID.UI.Property";
inline constexpr const wchar_t* IID_UIEventPoint = L"IID.UI.EventPoint";
inline constexpr const wchar_t* IID_UIComponentLayout = L"IID.UI.ComponentLayout";
inline constexpr const wchar_t* IID_UIWindowComponent = L"IID.UI.WindowComponent";
// Ids answered by other framework objects (tooltips, drag and drop, the
// system component library, renderers).
inline constexpr const wchar_t* IID_ToolTips = L"IID.ToolTips";
inline constexpr const wchar_t* IID_UIDragSource = L"IID.UI.DragSource";
inline constexpr const wchar_t* IID_UIDropTarget = L"IID.UI.DropTarget";
inline constexpr const wchar_t* IID_UISysComponentLib = L"IID.UI.SysComponentLib";
inline constexpr const wchar_t* IID_UIRender = L"IID.UI.Render";

// The three operations every framework interface starts with. It is also an
// IUnknown, so framework objects travel in bags as interface entries; the
// GUID form of QueryInterface answers IUnknown and the interfaces that
// declare a GUID.
struct IUIObject : IUnknown {
  using IUnknown::QueryInterface;
  // The interface named `iid` with a reference added; E_FAIL and null for an
  // id the object does not know, 0x80030057 for a null id or out pointer.
  virtual HRESULT QueryInterface(LPCWSTR iid, void** out) = 0;
};
QZ_DECLARE_IID(IUIObject, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E01}");

template <typename T>
class CUIObjectImpl;

// The weak-reference block of a CUIObjectImpl: the owner, its strong count
// and the weak count. It outlives the owner while weak holders keep it;
// after the owner is gone GetOwner answers null.
template <typename T>
class CUIWeakRef {
 public:
  explicit CUIWeakRef(void* owner, const std::atomic<LONG>* strong) : m_owner(owner), m_strong(strong) {}
  virtual ~CUIWeakRef() = default;
  CUIWeakRef(const CUIWeakRef&) = delete;
  CUIWeakRef& operator=(const CUIWeakRef&) = delete;

  // Adds a weak reference; returns the new weak count.
  virtual ULONG WeakAddRef() { return static_cast<ULONG>(++m_weak); }
  // Drops a weak reference; the block frees itself at zero.
  virtual ULONG WeakRelease() {
    LONG n = --m_weak;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  // The object, or null once it has been destroyed.
  T* GetOwner() const { return static_cast<T*>(static_cast<CUIObjectImpl<T>*>(m_owner.load())); }
  bool IsAlive() const { return m_owner.load() != nullptr; }
  // The owner's strong count; 0 once it is gone.
  LONG GetStrongCount() const {
    const std::atomic<LONG>* strong = m_strong.load();
    return strong ? strong->load() : 0;
  }
  LONG GetWeakCount() const { return m_weak.load(); }

 private:
  template <typename>
  friend class CUIObjectImpl;
  std::atomic<void*> m_owner;
  std::atomic<const std::atomic<LONG>*> m_strong;  // the owner's count, while it lives
  std::atomic<LONG> m_weak{0};
};

// Gives T its reference count, its weak reference and the root of
// interface lookup by wide-string id. The weak-reference block is made
// when a weak reference is first asked for: most objects (rows of a long
// list) never are, and save it. T may provide a static
// `_DestroyInstance(T*)`; by default the object is deleted.
template <typename T>
class CUIObjectImpl {
 public:
  CUIObjectImpl() = default;
  virtual ~CUIObjectImpl() {
    if (CUIWeakRef<T>* weak = m_pWeakRef.load(std::memory_order_acquire)) {
      weak->m_owner.store(nullptr);
      weak->m_strong.store(nullptr);
      weak->WeakRelease();
    }
  }
  CUIObjectImpl(const CUIObjectImpl&) = delete;
  CUIObjectImpl& operator=(const CUIObjectImpl&) = delete;

  // Interlocked increment of the strong count; returns the new count.
  virtual ULONG InternalAddRef() { return static_cast<ULONG>(++m_strong); }
  // Interlocked decrement; at zero the object is destroyed through T's
  // _DestroyInstance. Returns the new count.
  virtual ULONG InternalRelease() {
    LONG n = --m_strong;
    if (n == 0) T::_DestroyInstance(static_cast<T*>(this));
    return static_cast<ULONG>(n);
  }
  // The base lookup knows no interface: null and E_FAIL (0x80030057 for a
  // null out pointer).
  virtual HRESULT InternalQueryInterface(LPCWSTR iid, void** out) {
    (void)iid;
    if (!out) return E_QZ_INVALIDARG;
    *out = nullptr;
    return E_FAIL;
  }

  // The weak-reference block with a weak reference added for the caller
  // (made on the first call, holding the object's own weak reference).
  CUIWeakRef<T>* GetWeakRef() {
    CUIWeakRef<T>* weak = m_pWeakRef.load(std::memory_order_acquire);
    if (!weak) {
      auto* made = new CUIWeakRef<T>(this, &m_strong);
      made->WeakAddRef();
      if (m_pWeakRef.compare_exchange_strong(weak, made, std::memory_order_acq_rel)) {
        weak = made;
      } else {
        delete made;  // another thread made it first; `weak` is theirs
      }
    }
    weak->WeakAddRef();
    return weak;
  }

  static void _DestroyInstance(T* object) { delete object; }

 private:
  std::atomic<CUIWeakRef<T>*> m_pWeakRef{nullptr};
  std::atomic<LONG> m_strong{0};
};
