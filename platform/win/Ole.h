// The OLE drag-and-drop subset: data formats and storage media, the data
// object and drop target interfaces, and the window registration of drop
// targets. Drops are delivered by qz::win::dnd (win/DropSimulator.h), which
// plays the part of the system's drag loop.
#pragma once

#include "win/Unknown.h"
#include "win/WinTypes.h"

// ---- formats and media ------------------------------------------------------
typedef WORD CLIPFORMAT;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;

// Target devices are never used here; the record only has to exist.
struct tagDVTARGETDEVICE {
  DWORD tdSize;
};
typedef tagDVTARGETDEVICE DVTARGETDEVICE;

struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;  // one medium (asked for: any of several, as a mask)
};
typedef tagFORMATETC FORMATETC;
typedef FORMATETC* LPFORMATETC;

// A storage medium handed from a data object to its caller, who releases it
// with ReleaseStgMedium. There is no stream or storage interface in this
// layer: those media travel as IUnknown and are released through it.
struct tagSTGMEDIUM {
  DWORD tymed;
  union {
    HBITMAP hBitmap;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IUnknown* pstm;
    IUnknown* pstg;
  };
  IUnknown* pUnkForRelease;  // when set, releasing it frees the medium instead
};
typedef tagSTGMEDIUM STGMEDIUM;
typedef STGMEDIUM* LPSTGMEDIUM;

// Frees what the medium holds (a global block, a task-memory file name, a GDI
// object, an interface) or releases pUnkForRelease, then clears the record to
// TYMED_NULL. Null or TYMED_NULL media are ignored.
void ReleaseStgMedium(LPSTGMEDIUM medium);

// ---- result codes ----------------------------------------------------------------
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068u);
constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006Bu);
constexpr HRESULT DATA_S_SAMEFORMATETC = static_cast<HRESULT>(0x00040130);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);

// ---- drop effects ----------------------------------------------------------------
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD DROPEFFECT_SCROLL = 0x80000000u;

struct _POINTL {
  LONG x;
  LONG y;
};
typedef _POINTL POINTL;

// ---- interfaces ------------------------------------------------------------------
// Enumerates the formats a data object offers.
struct IEnumFORMATETC : IUnknown {
  // Copies up to `celt` formats into `rgelt`; S_FALSE when fewer were left.
  // `pceltFetched` may be null only when `celt` is 1.
  virtual HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
  // Skips `celt` formats; S_FALSE when fewer were left.
  virtual HRESULT Skip(ULONG celt) = 0;
  // Starts again from the first format.
  virtual HRESULT Reset() = 0;
  // A new enumerator at the same position.
  virtual HRESULT Clone(IEnumFORMATETC** ppenum) = 0;
};
QZ_DECLARE_IID(IEnumFORMATETC, "{00000103-0000-0000-C000-000000000046}");

constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;

// Data offered by a drag source: only reading is supported here.
struct IDataObject : IUnknown {
  // Renders the format into a new medium that the caller releases.
  virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  // S_OK when GetData would succeed for the format, else its failure code.
  virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
  // An enumerator of the formats offered for DATADIR_GET.
  virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
};
typedef IDataObject* LPDATAOBJECT;
QZ_DECLARE_IID(IDataObject, "{0000010E-0000-0000-C000-000000000046}");

// A window's drop target. Points are in screen coordinates; `grfKeyState`
// carries MK_* flags; `pdwEffect` comes in as the effects the source allows
// and goes out as the one the target would perform.
struct IDropTarget : IUnknown {
  virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
};
typedef IDropTarget* LPDROPTARGET;
QZ_DECLARE_IID(IDropTarget, "{00000122-0000-0000-C000-000000000046}");

inline constexpr IID IID_IDataObject = ::qz::uuidof<IDataObject>();
inline constexpr IID IID_IDropTarget = ::qz::uuidof<IDropTarget>();
inline constexpr IID IID_IEnumFORMATETC = ::qz::uuidof<IEnumFORMATETC>();

// ---- registration -----------------------------------------------------------------
// Makes `pDropTarget` (one reference added) the drop target of `hwnd`.
// E_INVALIDARG for a null target, DRAGDROP_E_INVALIDHWND for a window that
// does not exist, DRAGDROP_E_ALREADYREGISTERED when it has one already.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
// Removes and releases the window's drop target; DRAGDROP_E_NOTREGISTERED
// when it has none. Revoke before the window is destroyed: a dead window's
// registration is forgotten without a Release (the target may be gone by
// then), so its reference is lost, as on the home platform.
HRESULT RevokeDragDrop(HWND hwnd);

namespace qz::win::dnd {

// The drop target registered for exactly `hwnd` (no reference added), or null.
IDropTarget* RegisteredDropTarget(HWND hwnd);

}  // namespace qz::win::dnd
