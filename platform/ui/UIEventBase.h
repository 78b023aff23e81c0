// Event objects bound to a skin: an event point that loads a skin element
// (a popup, a page), sees its events first, shows, destroys and unloads it.
//
// CUIDefaultEventPoint answers every IUIEventPoint operation with "nothing
// registered, nothing handled". CUIEventBase adds the skin and the loaded
// component; the class deriving from it (CUIEventImpl<T>, or CStaticEvent
// for an object on the stack) gives the reference counting and the
// interface lookup, and overrides DispatchEvent to handle what it wants.
#pragma once

#include <string>

#include "ui/UIInterfaces.h"

inline constexpr const wchar_t* IID_UISkinObject = L"IID.UI.SkinObject";

// An object bound to a skin file and element.
struct IUISkinObject : IUIObject {
  // The component loaded for the object (no reference added), or null.
  virtual IUIComponent* GetUIComponent() = 0;
};
QZ_DECLARE_IID(IUISkinObject, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E11}");

class CUIDefaultEventPoint : public IUIEventPoint {
 public:
  // Nothing can be registered on the default point: E_NOTIMPL.
  HRESULT RegisterEvent(UINT msg, UIEventCallback callback, void* userData, LONG flag) override;
  HRESULT UnRegisterEvent(UINT msg, UIEventCallback callback, void* userData) override;
  HRESULT ClearEvent() override { return S_OK; }
  HRESULT RegisterExternalEventPoint(IUIEventPoint* point) override;
  HRESULT UnRegisterExternalEventPoint(IUIEventPoint* point) override;
  HRESULT ClearExternnalEventPoint() override { return S_OK; }
  // Not handled, result 0; E_FAIL for a null out pointer.
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  LONG GetEventCount() override { return 0; }
  LONG GetEventPointCount() override { return 0; }

 protected:
  CUIDefaultEventPoint() = default;
  virtual ~CUIDefaultEventPoint() = default;
};

class CUIEventBase : public CUIDefaultEventPoint, public IUISkinObject {
 public:
  // Without a skin (a sink handed to CDialogHelper, which names the page).
  CUIEventBase();
  // Bound to the element `elementId` of `skinFile` in skin `skinId`.
  CUIEventBase(LPCWSTR skinFile, LPCWSTR elementId, LONG skinId = 0);
  // Unloads the component (it stays alive while others hold it).
  ~CUIEventBase() override;
  CUIEventBase(const CUIEventBase&) = delete;
  CUIEventBase& operator=(const CUIEventBase&) = delete;

  // Loads the element under `parent` (null: a hidden top-level window) with
  // this object as its event point; S_FALSE when one is loaded already, the
  // load's failure otherwise (E_FAIL when no skin is bound).
  HRESULT LoadUIComponent(IUIComponent* parent = nullptr);
  // Shows the component (`cmdShow` as ShowWindow takes it; SW_HIDE hides);
  // its creation event arrives with the first show. E_FAIL when none.
  HRESULT ShowUIComponent(int cmdShow);
  // Destroys the component (its window and children); it stays held.
  HRESULT DestroyUIComponent();
  // Stops seeing its events and lets it go.
  HRESULT UnloadUIComponent();
  // The loaded component (no reference added), or null.
  IUIComponent* GetUIComponent() override { return m_component; }
  // Not handled, result 0 (the component's own handling follows).
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  const std::wstring& GetSkinFile() const { return m_skinFile; }
  const std::wstring& GetElementId() const { return m_elementId; }
  LONG GetSkinID() const { return m_skinId; }

 private:
  std::wstring m_skinFile;
  std::wstring m_elementId;
  LONG m_skinId = 0;
  IUIComponent* m_component = nullptr;  // one reference
};

// The event base of a class T that gives its own counting and lookup.
template <typename T>
class CUIEventImpl : public CUIEventBase {
 public:
  CUIEventImpl() = default;
  CUIEventImpl(LPCWSTR skinFile, LPCWSTR elementId, LONG skinId = 0) : CUIEventBase(skinFile, elementId, skinId) {}
};

// An event base for an object on the stack (a dialog sink living for one
// DoModal): its counting does nothing; it answers IUIEventPoint and
// IUISkinObject (by GUID and by id).
class CStaticEvent : public CUIEventBase {
 public:
  CStaticEvent() = default;
  CStaticEvent(LPCWSTR skinFile, LPCWSTR elementId, LONG skinId = 0) : CUIEventBase(skinFile, elementId, skinId) {}

  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT QueryInterface(LPCWSTR iid, void** out) override;
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
};
