// One colour cell of the colour pickers, and its two looks: the raised
// cell of the font colour popup and the flat cell of the capture selector.
#pragma once

#include "ui/UIObject.h"
#include "win/Gdi.h"
#include "win/Variant.h"
#include "win/WinTypes.h"

class xDC;

// Cell states.
inline constexpr DWORD COLOR_ELEM_NORMAL = 1;
inline constexpr DWORD COLOR_ELEM_SELECTED = 2;

struct IColorElem : IUIObject {
  // E_POINTER for a null out pointer.
  virtual HRESULT GetColor(COLORREF* color) = 0;
  virtual HRESULT SetColor(COLORREF color) = 0;
  // VARIANT_TRUE when the cell holds a colour; E_POINTER for null.
  virtual HRESULT GetUsed(VARIANT_BOOL* used) = 0;
  // Used only for VARIANT_TRUE (low 16 bits 0xFFFF); anything else empties.
  virtual HRESULT SetUsed(VARIANT_BOOL used) = 0;
  // The selected bit (2) also marks the frame as drawn.
  virtual HRESULT SetState(DWORD state) = 0;
  virtual HRESULT GetState(DWORD* state) = 0;
  // Paints the cell in `rect` through the drawing library or GDI.
  virtual HRESULT Draw(xDC* dc, RECT rect) = 0;
  virtual HRESULT DrawDC(HDC dc, RECT rect) = 0;
};

// What both cell classes keep.
template <class T>
class CColorElemBase : public CUIObjectImpl<T>, public IColorElem {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (out) *out = nullptr;
    (void)riid;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return this->InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override { return this->InternalRelease(); }

  HRESULT GetColor(COLORREF* color) override {
    if (!color) return E_POINTER;
    *color = m_color;
    return S_OK;
  }
  HRESULT SetColor(COLORREF color) override {
    m_color = color;
    return S_OK;
  }
  HRESULT GetUsed(VARIANT_BOOL* used) override {
    if (!used) return E_POINTER;
    *used = m_used ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT SetUsed(VARIANT_BOOL used) override {
    m_used = (static_cast<USHORT>(used) == 0xFFFF);
    return S_OK;
  }
  HRESULT SetState(DWORD state) override {
    m_state = state;
    if (state & COLOR_ELEM_SELECTED) m_frameDrawn = true;
    return S_OK;
  }
  HRESULT GetState(DWORD* state) override {
    if (!state) return E_POINTER;
    *state = m_state;
    return S_OK;
  }

  bool IsSelected() const { return (m_state & COLOR_ELEM_SELECTED) != 0; }

  // A new cell with one reference.
  static IColorElem* New() {
    T* cell = new T;
    cell->InternalAddRef();
    return cell;
  }

 protected:
  COLORREF m_color = 0xC0C0C0;
  bool m_used = false;
  DWORD m_state = COLOR_ELEM_NORMAL;
  bool m_frameDrawn = false;
};

// The raised cell: a 3-D frame, a second black frame when selected.
class CColorElemImpl final : public CColorElemBase<CColorElemImpl> {
 public:
  HRESULT Draw(xDC* dc, RECT rect) override;
  HRESULT DrawDC(HDC dc, RECT rect) override;
};

// The flat cell: a blue frame; selected, a white ring and a red frame
// outside the cell.
class CColorElemImpll final : public CColorElemBase<CColorElemImpll> {
 public:
  HRESULT Draw(xDC* dc, RECT rect) override;
  HRESULT DrawDC(HDC dc, RECT rect) override;
};
