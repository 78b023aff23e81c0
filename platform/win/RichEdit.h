// The rich edit's messages, notifications and records, and the interface to
// the objects embedded in its content. The framework's rich-edit component
// answers them; embedded objects come only from InsertObject, never from
// the content.
#pragma once

#include "win/Edit.h"
#include "win/Guid.h"
#include "win/Unknown.h"
#include "win/User.h"

// ---- messages ------------------------------------------------------------------
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_REQUESTRESIZE = WM_USER + 65;  // answered by EN_REQUESTRESIZE before the send returns
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;  // wParam non-zero: the system colour, else lParam; returns the old one
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;   // lParam: the mask; returns the old one
constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;  // lParam: IRichEditOle** (a reference is added)

// ---- notifications (WM_NOTIFY codes) -------------------------------------------------
constexpr UINT EN_REQUESTRESIZE = 0x0701;  // 1793: lParam points to a REQRESIZE

// ---- event mask ------------------------------------------------------------------------
constexpr DWORD ENM_NONE = 0x00000000;
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_UPDATE = 0x00000002;
constexpr DWORD ENM_REQUESTRESIZE = 0x00040000;

// What EN_REQUESTRESIZE carries: the rectangle the control needs for its
// content at its current width, in the parent's client coordinates.
struct _reqresize {
  NMHDR nmhdr;
  RECT rc;
};
typedef _reqresize REQRESIZE;

typedef SIZE SIZEL;

// An embedded object (a picture the host put into the content).
struct IOleObject : IUnknown {};
QZ_DECLARE_IID(IOleObject, "{00000112-0000-0000-C000-000000000046}");

// The record of one embedded object. Read field by field, whatever cbStruct
// says (callers fill the home platform's size).
struct _reobject {
  DWORD cbStruct;
  LONG cp;             // character position of the object
  CLSID clsid;
  IOleObject* poleobj;  // with REO_GETOBJ_POLEOBJ: the object, one reference for the caller
  IUnknown* pstg;
  IUnknown* polesite;
  SIZEL sizel;          // extent in HIMETRIC (0.01 mm)
  DWORD dvaspect;
  DWORD dwFlags;
  DWORD dwUser;
};
typedef _reobject REOBJECT;

constexpr DWORD REO_GETOBJ_NO_INTERFACES = 0x00000000;
constexpr DWORD REO_GETOBJ_POLEOBJ = 0x00000001;
constexpr DWORD REO_GETOBJ_PSTG = 0x00000002;
constexpr DWORD REO_GETOBJ_POLESITE = 0x00000004;
constexpr DWORD REO_GETOBJ_ALL_INTERFACES = 0x00000007;
constexpr LONG REO_CP_SELECTION = -1;
constexpr LONG REO_IOB_SELECTION = -1;
constexpr LONG REO_IOB_USE_CP = -2;

// The embedded objects of a rich edit's content.
struct IRichEditOle : IUnknown {
  // How many objects the content holds.
  virtual LONG GetObjectCount() = 0;
  // Object `index` (REO_IOB_USE_CP: the one at `reobject->cp`) into
  // `reobject`; `flags` says which interfaces to hand out (each with a
  // reference). E_INVALIDARG for a null record or an index out of range.
  virtual HRESULT GetObject(LONG index, REOBJECT* reobject, DWORD flags) = 0;
  // Puts the object of `reobject` at `reobject->cp` (REO_CP_SELECTION: the
  // caret); a reference to its poleobj is kept. E_INVALIDARG for a null
  // record, a null object or a negative extent.
  virtual HRESULT InsertObject(REOBJECT* reobject) = 0;
};
QZ_DECLARE_IID(IRichEditOle, "{00020D00-0000-0000-C000-000000000046}");
