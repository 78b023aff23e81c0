// GDI: device contexts and drawing objects on cairo, with the home
// platform's names, constants and failure values (a stale or null handle
// gives FALSE, 0 or null, never a crash).
//
// Pixels: every bitmap is a cairo ARGB32 image surface, premultiplied, in
// B, G, R, A byte order (what AlphaBlend expects of a 32-bit DIB). Fills,
// lines and SetPixel write alpha 255, so a captured PNG shows them opaque;
// text is composited over what is there (opaque on an opaque background).
// Coordinates are MM_TEXT pixels; GDI shapes are drawn without
// anti-aliasing, text with it.
#pragma once

#include "win/GdiSurface.h"
#include "win/WinTypes.h"

// ---- object types and stock objects ----------------------------------------
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Whether a handle is a live GDI object, and of which kind (0 if not).
DWORD GetObjectType(HGDIOBJ obj);
// One of the stock objects above; null for an unknown index.
HGDIOBJ GetStockObject(int index);
// Deletes a pen, brush, font, bitmap or region. FALSE for a null or stale
// handle and for an object still selected into a DC (it is kept). Stock
// objects are never deleted (TRUE).
BOOL DeleteObject(HGDIOBJ obj);

// ---- brushes ----------------------------------------------------------------
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_PATTERN 3

struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};
typedef tagLOGBRUSH LOGBRUSH;

HBRUSH CreateSolidBrush(COLORREF color);
// A brush tiling a copy of a bitmap (the bitmap may be deleted afterwards);
// the pattern is aligned to the DC's device origin.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// ---- pens -------------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};
typedef tagLOGPEN LOGPEN;

// A pen; width 0 means one pixel. Dashed styles are dashed at width 1 only,
// as on the home platform.
HPEN CreatePen(int style, int width, COLORREF color);

// ---- fonts ------------------------------------------------------------------
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

struct tagLOGFONTW {
  LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: default
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
typedef tagLOGFONTW LOGFONTW;
typedef LOGFONTW* LPLOGFONTW;

HFONT CreateFontIndirectW(const LOGFONTW* lf);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face);

// ---- bitmaps ----------------------------------------------------------------
#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef tagBITMAP BITMAP;

struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // < 0: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
typedef tagBITMAPINFOHEADER BITMAPINFOHEADER;

struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
typedef tagRGBQUAD RGBQUAD;

struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef tagBITMAPINFO BITMAPINFO;

struct tagDIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};
typedef tagDIBSECTION DIBSECTION;

// A 32-bit bitmap of the DC's kind, zero-filled (transparent black).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap of the given size; only 32 bits per pixel (1 plane) is made.
// bits, when given, are copied in (top-down rows of width * 4 bytes).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A 32-bit DIB section (BI_RGB): *bits receives a pointer to its pixels,
// B, G, R, A per pixel, rows top-down for a negative biHeight and bottom-up
// for a positive one. Drawing into it shows at once through that pointer.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Copies rows [start, start + lines) of a bitmap (rows counted as in the
// header's order) into bits as 32-bit pixels. bits null: fills in the
// header only. Returns the rows copied, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// The reverse of GetDIBits for 32-bit pixels.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);

// GetObjectW: LOGPEN, LOGBRUSH, LOGFONTW, BITMAP or DIBSECTION (a DIB
// section given room for one). out null: the size needed. 0 on failure.
int GetObjectW(HGDIOBJ obj, int size, void* out);

// ---- regions ----------------------------------------------------------------
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// A rectangle with corners rounded by an ellipse of w x h, as per-row spans.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// dest = a op b (RGN_COPY: a). Returns the result's complexity, ERROR on a bad handle.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// ---- device contexts ----------------------------------------------------------
#define MM_TEXT 1
#define TRANSPARENT 1
#define OPAQUE 2
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define GDI_ERROR 0xFFFFFFFFu
#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)
#define RGN_ERROR ERROR

#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SHADEBLENDCAPS 120
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118

// A memory DC (whatever dc is, or null) holding a 1x1 default bitmap;
// select a bitmap into it to draw into that bitmap.
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory DC (its selections are released). TRUE on success.
BOOL DeleteDC(HDC dc);
// Selects a pen, brush, font or bitmap (returns the previous one) or a
// region (selects a copy as the clip; returns its complexity). A bitmap
// can be in one memory DC at a time; null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Pushes the DC's state; returns its level (1 for the first), 0 on failure.
int SaveDC(HDC dc);
// Pops back to a saved level, or |level| levels back for a negative one.
BOOL RestoreDC(HDC dc, int level);

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
BOOL GetViewportOrgEx(HDC dc, POINT* out);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetWindowOrgEx(HDC dc, POINT* out);
// Only MM_TEXT exists; other modes fail (0). Returns the previous mode.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// Clip regions are in device coordinates (before the viewport origin);
// the rectangle forms take logical coordinates.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// The bounds of what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, RECT* box);
// 1 with the DC's clip region copied into region, 0 when it has none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
int GetDeviceCaps(HDC dc, int index);

// ---- drawing ----------------------------------------------------------------
// Fills a rectangle (right and bottom excluded) with a brush, whatever the
// DC's selected brush. FALSE for a bad DC or brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame inside the rectangle in the brush.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts the colours in a rectangle.
BOOL InvertRect(HDC dc, const RECT* rect);
// A dotted frame drawn by inverting: drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Shapes: outline with the pen, interior with the brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
// A line from the current position to (x, y), the end point excluded.
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, POINT* out);
// Sets a pixel (opaque); returns the colour set, or -1 outside the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// A pixel's colour, CLR_INVALID outside the surface or clip.
COLORREF GetPixel(HDC dc, int x, int y);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int w, int h);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL InvertRgn(HDC dc, HRGN region);

#define GRADIENT_FILL_RECT_H 0
#define GRADIENT_FILL_RECT_V 1
typedef USHORT COLOR16;
struct _TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;  // 0..0xFF00
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
typedef _TRIVERTEX TRIVERTEX;
struct _GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};
typedef _GRADIENT_RECT GRADIENT_RECT;
// Rectangle gradients, horizontal or vertical.
BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG nVertices, const void* mesh, ULONG nMesh, ULONG mode);

// ---- block transfers ------------------------------------------------------------
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
#define CAPTUREBLT 0x40000000u
#define NOMIRRORBITMAP 0x80000000u

#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
struct _BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};
typedef _BLENDFUNCTION BLENDFUNCTION;

// Copies pixels as they are (alpha included) combined by a raster op.
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
// As BitBlt, scaled (SRCCOPY and the other source ops); COLORONCOLOR picks
// nearest pixels, HALFTONE filters. Negative sizes mirror.
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
// Fills with the selected brush combined by a pattern op (PATCOPY,
// PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
// Composites premultiplied source pixels over the destination, scaled,
// with a constant alpha; without AC_SRC_ALPHA the source counts as opaque.
BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend);
// Copies the source, scaled, leaving out pixels of the key colour.
BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, UINT key);

// ---- text -------------------------------------------------------------------
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_TABSTOP 0x00000080u
#define DT_NOCLIP 0x00000100u
#define DT_EXTERNALLEADING 0x00000200u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_INTERNAL 0x00001000u
#define DT_EDITCONTROL 0x00002000u
#define DT_PATH_ELLIPSIS 0x00004000u
#define DT_END_ELLIPSIS 0x00008000u
#define DT_MODIFYSTRING 0x00010000u
#define DT_RTLREADING 0x00020000u
#define DT_WORD_ELLIPSIS 0x00040000u
#define DT_NOFULLWIDTHCHARBREAK 0x00080000u
#define DT_HIDEPREFIX 0x00100000u
#define DT_PREFIXONLY 0x00200000u

#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

struct tagDRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
};
typedef tagDRAWTEXTPARAMS DRAWTEXTPARAMS;

struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef tagTEXTMETRICW TEXTMETRICW;

// Draws (or with DT_CALCRECT only measures: right and bottom are set to fit
// the text) text in a rectangle. count -1: up to the terminator. Returns
// the text height (from rect->top to the text's bottom for DT_VCENTER and
// DT_BOTTOM), 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
// As DrawTextW with margins and a tab length (in average characters).
int DrawTextExW(HDC dc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
// Text at a point (the selected alignment), in the text colour, over the
// background colour when the mode is OPAQUE.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// As TextOutW, with ETO_OPAQUE filling rect with the background colour and
// ETO_CLIPPED clipping to it. dx (per-character advances) is honoured.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
// How many characters fit in maxExtent (fit), and each prefix's width.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, INT* fit, INT* extents, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm);
int GetTextFaceW(HDC dc, int count, LPWSTR face);

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define LF_FULLFACESIZE 64

struct tagENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
};
typedef tagENUMLOGFONTEXW ENUMLOGFONTEXW;

struct tagNEWTEXTMETRICW {
  TEXTMETRICW tm;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};
typedef tagNEWTEXTMETRICW NEWTEXTMETRICW;

struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
};
typedef tagFONTSIGNATURE FONTSIGNATURE;

struct tagNEWTEXTMETRICEXW {
  NEWTEXTMETRICW ntmTm;
  FONTSIGNATURE ntmFontSig;
};
typedef tagNEWTEXTMETRICEXW NEWTEXTMETRICEXW;

// The callback gets an ENUMLOGFONTEXW and a NEWTEXTMETRICEXW through these
// pointer types, as on the home platform; returning 0 stops.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);
// Calls back once per font family per character set, filtered by the
// LOGFONTW's face (empty: all) and lfCharSet (DEFAULT_CHARSET: all).
// Returns the last callback's value (1 when nothing was listed).
int EnumFontFamiliesExW(HDC dc, LOGFONTW* filter, FONTENUMPROCW proc, LPARAM param, DWORD flags);

namespace qz::gdi {
// The display size GetDeviceCaps reports (HORZRES/VERTRES); 1920x1080
// unless the window layer says otherwise.
void SetDisplaySize(int width, int height);
}  // namespace qz::gdi
