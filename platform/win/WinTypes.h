// Basic types, handles, records and result codes of the home platform, as the
// library's code spells them. Widths follow the home platform where they are
// part of a contract (LONG and DWORD are 32-bit); anything that can carry an
// address (WPARAM, LPARAM, LRESULT, *_PTR) is pointer-sized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>

// ---- integers --------------------------------------------------------------
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int64_t LONG64;
typedef uint64_t DWORD64;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef int32_t INT32;
typedef uint32_t UINT32;
// The home compiler's 64-bit keyword, as the library's code spells it.
typedef long long __int64;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef BOOL* LPBOOL;
typedef BOOL* PBOOL;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void VOID;

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
typedef intptr_t SSIZE_T;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

typedef WORD ATOM;
typedef DWORD COLORREF;
typedef DWORD LCID;
typedef LONG HRESULT;
typedef LONG SCODE;
typedef int16_t VARIANT_BOOL;

// ---- text -------------------------------------------------------------------
typedef wchar_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef WCHAR* PWSTR;
typedef const WCHAR* PCWSTR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef WCHAR TCHAR;
typedef LPWSTR LPTSTR;
typedef LPCWSTR LPCTSTR;
#ifndef _T
// The L is pasted onto the argument as written, before any macro in it is expanded, so the
// argument must be a literal: _T(NAME) becomes the single word LNAME.
#define _T(x) L##x
#endif
#ifndef TEXT
#define TEXT(x) L##x
#endif

// ---- handles ----------------------------------------------------------------
// A handle is an opaque small number carried in a pointer type, so that
// handles of different kinds do not convert into each other by accident.
#define QZ_DECLARE_HANDLE(name) \
  struct name##__ {             \
    int unused;                 \
  };                            \
  typedef struct name##__* name

// Handles of the declared kinds convert to this plain void* without a cast, while the way back
// needs one.
typedef void* HANDLE;
typedef HANDLE* PHANDLE;
typedef void* HGDIOBJ;
QZ_DECLARE_HANDLE(HWND);
QZ_DECLARE_HANDLE(HDC);
QZ_DECLARE_HANDLE(HBITMAP);
QZ_DECLARE_HANDLE(HFONT);
QZ_DECLARE_HANDLE(HPEN);
QZ_DECLARE_HANDLE(HBRUSH);
QZ_DECLARE_HANDLE(HRGN);
QZ_DECLARE_HANDLE(HPALETTE);
QZ_DECLARE_HANDLE(HICON);
QZ_DECLARE_HANDLE(HMENU);
QZ_DECLARE_HANDLE(HINSTANCE);
QZ_DECLARE_HANDLE(HKEY);
QZ_DECLARE_HANDLE(HMONITOR);
QZ_DECLARE_HANDLE(HDROP);
QZ_DECLARE_HANDLE(HIMAGELIST);
// The very same type as HICON, so the two mix without a cast and overloads cannot tell them apart.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
// -1 sets all 16 bits, so VARIANT_TRUE == TRUE is false (-1 against 1). Compare with VARIANT_FALSE
// to test for truth.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
// The step through LONG_PTR makes -1 fill the whole width of a pointer. The result is not null, so
// a plain null test lets it pass.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define MAX_PATH 260

// ---- records ----------------------------------------------------------------
struct tagRECT {
  LONG left;
  LONG top;
  // right and bottom are exclusive: left 10 and right 30 cover columns 10 to 29, and the width is
  // right - left = 20.
  LONG right;
  LONG bottom;
};
typedef tagRECT RECT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct tagPOINT {
  LONG x;
  LONG y;
};
typedef tagPOINT POINT;
typedef POINT* LPPOINT;

struct tagSIZE {
  LONG cx;
  LONG cy;
};
typedef tagSIZE SIZE;
typedef SIZE* LPSIZE;

struct tagPOINTS {
  SHORT x;
  SHORT y;
};
typedef tagPOINTS POINTS;

struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef tagMSG MSG;
typedef MSG* LPMSG;

struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef tagNMHDR NMHDR;
typedef NMHDR* LPNMHDR;

// Two halves of one 64-bit count; widen the high half before shifting it by 32 and joining the low
// one. The struct is only 4-byte aligned, so do not read it through a 64-bit pointer.
struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef _FILETIME FILETIME;

struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef _SYSTEMTIME SYSTEMTIME;

// ---- word and colour macros -------------------------------------------------
#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
// Both parts are cut to 16 bits first: MAKELONG(0x1234, 0xABCD) gives 0xABCD1234, which is
// negative as a LONG because the top bit is set.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The DWORD step stops sign extension when the value widens to 64 bits: MAKELONG(0, 0x8000) is
// negative, yet the result here is 0x80000000 with the upper half zero.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short brings back negative coordinates, as on a monitor left of the primary one: a
// low word of 0xFFF6 gives -10, where LOWORD alone would give 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))

// Red sits in the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211. The top byte stays 0, so no
// result can equal CLR_INVALID.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF

// ---- results ----------------------------------------------------------------
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)
// The mask also removes the copies of the sign bit that shifting a negative value brings in:
// 0x80070057 >> 16 is 0xFFFF8007, and & 0x1fff leaves 7.
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1fff)
// The fields are joined without masking, so a code above 0xFFFF would spill into the facility.
// MAKE_HRESULT(1, 7, 0x57) gives 0x80070057, the value of E_INVALIDARG.
#define MAKE_HRESULT(sev, fac, code) \
  ((HRESULT)(((unsigned long)(sev) << 31) | ((unsigned long)(fac) << 16) | ((unsigned long)(code))))

constexpr HRESULT S_OK = 0;
// Counts as success: SUCCEEDED(S_FALSE) is true. Code that must tell it from S_OK has to compare
// with S_OK itself.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// The library's own invalid-argument / null out-pointer code.
constexpr HRESULT E_QZ_INVALIDARG = static_cast<HRESULT>(0x80030057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);

// ---- calling conventions and annotations the library's code carries ---------
#define WINAPI
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDAPI extern "C" HRESULT
// The parameter list follows the macro, and PURE closes it: STDMETHOD(Foo)(int) PURE; reads as
// virtual HRESULT Foo(int) = 0;
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
#define PURE = 0
#define IN
#define OUT
#define OPTIONAL
