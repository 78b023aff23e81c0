// The parameter bag: named values (VARIANTs, 64-bit integers, strings,
// interface entries) and a tree of named nodes, in one store. A bag has a
// root node; an entry written by name is the root's first child of that
// name, so a value written by name is seen by the node functions and a child
// written under the root is seen by name.
//
// Every bag operation takes the bag's own lock, so a bag may be passed to a
// worker; a walk over its nodes holds the lock (Lock/Unlock) for its length.
#pragma once

#include "ui/XParamNode.h"
#include "win/BStr.h"
#include "win/Unknown.h"
#include "win/Variant.h"

// Walks the entries of a bag (the children of its root, in order). A new
// iterator stands before the first entry: call Next, then read the entry.
struct IXParamIterator : IUnknown {
  // The current entry's name.
  virtual HRESULT GetName(BSTR* name) = 0;
  // The current entry's value (as IXParam::GetValue).
  virtual HRESULT GetValue(VARIANT* value) = 0;
  // Moves to the next entry; *end is VARIANT_TRUE when there is none (and
  // stays so), else VARIANT_FALSE.
  virtual HRESULT Next(VARIANT_BOOL* end) = 0;
};
QZ_DECLARE_IID(IXParamIterator, "{2161FF31-2B5C-4FF4-9AF9-6007BC0DDC87}");

// The operations the library calls, in interface order; the numbers are the
// slots callers name.
struct IXParam : IUnknown {
  // The object of the interface entry `name` with a reference added. A
  // missing entry gives S_FALSE, an entry holding no object
  // DISP_E_TYPEMISMATCH; *out is null then.
  virtual HRESULT GetInterface(LPCWSTR name, IUnknown** out) = 0;
  // Stores `object` (a reference is held) as the entry `name`.
  virtual HRESULT SetInterface(LPCWSTR name, IUnknown* object) = 0;
  // Stores a 64-bit integer (VT_I8) as `name`: pointer-sized values such as
  // "wParam", "lParam", "ItemPtr", kept exactly.
  virtual HRESULT SetInt64(LPCWSTR name, LONGLONG value) = 0;
  // Stores text (VT_BSTR) as `name`; null text is the empty string.
  virtual HRESULT SetString(LPCWSTR name, LPCWSTR text) = 0;
  // The value of `name` in the type it was written with. A missing entry
  // gives VT_EMPTY and S_FALSE (so it reads as 0, "" or false).
  virtual HRESULT GetValue(LPCWSTR name, VARIANT* value) = 0;
  // Stores a copy of `value` as `name`; VT_EMPTY clears the value.
  virtual HRESULT SetValue(LPCWSTR name, const VARIANT& value) = 0;
  // A new iterator over the entries.
  virtual HRESULT GetIterator(IXParamIterator** out) = 0;
  // Slot 54: the root node, with a reference.
  virtual HRESULT GetRoot(XParamNode** out) = 0;
  // Slot 55: makes `node` the root (the bag takes a reference; the node may
  // stay part of another tree).
  virtual HRESULT SetRoot(XParamNode* node) = 0;
  // Slot 75: takes the bag's lock (recursive; threads wait for each other).
  virtual HRESULT Lock() = 0;
  // Slot 76: releases one Lock of this thread; E_UNEXPECTED when this
  // thread holds none.
  virtual HRESULT Unlock() = 0;
  // Empties the bag: a new empty root, every entry gone.
  virtual HRESULT Reset() = 0;
};
QZ_DECLARE_IID(IXParam, "{13E49324-A4AA-473C-888B-A8C517452388}");

// The bag's class, for creation by class id.
inline constexpr CLSID CLSID_XParam = qz::MakeGuid("{6EB6CC68-A547-4615-B0C3-93F4EEA6A7DF}");
inline constexpr IID IID_IXParam = qz::uuidof<IXParam>();
inline constexpr IID IID_IXParamIterator = qz::uuidof<IXParamIterator>();

// A new empty bag with one reference in *out.
HRESULT CreateXParam(IXParam** out);

// Creates a bag for `riid` (the class object's creation entry): an outer
// object gives CLASS_E_NOAGGREGATION, an unknown id E_NOINTERFACE.
HRESULT CreateXParamInstance(IUnknown* outer, REFIID riid, void** out);

// The value of `name` converted to `vt` into *out, which is overwritten (pass
// an empty value; the caller owns what it holds afterwards). False for a
// null bag or name, a missing or empty value or one that does not convert,
// and then *out is empty.
bool ReadXParamValueAs(IXParam* bag, LPCWSTR name, VARTYPE vt, VARIANT* out);
