// GDI wrappers of the library's code: handle classes (CDCHandle, CPenHandle,
// …) that own nothing, and owning classes (CDC, CPen, …) that delete their
// object in the destructor; scoped DCs (CClientDC, CWindowDC, CPaintDC) and
// CMemoryDC, which draws off screen and copies the result to its target DC
// when it goes. Members are thin calls into win/Gdi.h and fail as those do
// on a null or stale handle. Names live in namespace WTL and are visible
// unqualified.
#pragma once

#include <cwchar>

#include "win/AtlTypes.h"
#include "win/Gdi.h"
#include "win/User.h"

namespace WTL {

// ---- pens, brushes, fonts, bitmaps, regions ----------------------------------------------

template <bool t_bManaged>
class CPenT {
 public:
  // The one piece of state. Null means no pen; in the owning class, any other value is a pen this
  // object must delete exactly once.
  HPEN m_hPen;
  // Takes the handle without duplicating it. The conversion is implicit, so an HPEN given where a
  // CPen is expected becomes a temporary that deletes the pen when it goes.
  CPenT(HPEN pen = nullptr) : m_hPen(pen) {}  // NOLINT
  ~CPenT() {
    // t_bManaged is a template constant, so the handle class never deletes here, and a detached or
    // already deleted pen is null and skipped.
    if (t_bManaged && m_hPen) DeleteObject();
  }
  // Two owners of one handle would delete it twice, so copying is off. The handle class shares the
  // template and the ban; to alias a pen, pass it as an HPEN.
  CPenT(const CPenT&) = delete;
  CPenT& operator=(const CPenT&) = delete;
  CPenT& operator=(HPEN pen) {
    Attach(pen);
    return *this;
  }
  // Takes a pen (an owning class deletes the one it had).
  void Attach(HPEN pen) {
    // Attaching the handle already held must not delete it, or the object would keep a dead
    // handle; hence the comparison.
    if (t_bManaged && m_hPen && m_hPen != pen) ::DeleteObject(m_hPen);
    m_hPen = pen;
  }
  // Hands the pen to the caller, who must now delete it if this object owned it; the destructor
  // then finds null and does nothing.
  HPEN Detach() {
    HPEN p = m_hPen;
    m_hPen = nullptr;
    return p;
  }
  operator HPEN() const { return m_hPen; }
  bool IsNull() const { return m_hPen == nullptr; }

  HPEN CreatePen(int style, int width, COLORREF color) {
    // The new pen exists before Attach deletes the old one. If creation fails, Attach(nullptr)
    // still drops the old pen, so the object ends up empty rather than unchanged.
    Attach(::CreatePen(style, width, color));
    return m_hPen;
  }
  HPEN CreatePenIndirect(const LOGPEN* pen) {
    // Only the x part of lopnWidth counts as the width. A null record attaches null, which deletes
    // an owned pen and returns null.
    Attach(pen ? ::CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr);
    return m_hPen;
  }
  // Deletes the pen; the handle is cleared on success.
  BOOL DeleteObject() {
    // An explicit call deletes the pen in the handle class as well, since t_bManaged governs only
    // the automatic deletions. On failure the handle stays in place.
    if (!::DeleteObject(m_hPen)) return FALSE;
    m_hPen = nullptr;
    return TRUE;
  }
  // GetObjectW returns the number of bytes it stored, so only a full LOGPEN counts as success; a
  // null handle gives 0 and thus FALSE.
  BOOL GetLogPen(LOGPEN* pen) const { return ::GetObjectW(m_hPen, sizeof(LOGPEN), pen) == sizeof(LOGPEN); }
};
// CPenHandle borrows: whoever made the pen must keep it alive while this is used and delete it
// afterwards. CPen is the owner.
typedef CPenT<false> CPenHandle;
typedef CPenT<true> CPen;

// The brush version of the same ownership scheme: t_bManaged decides whether Attach and the
// destructor delete the brush, while an explicit DeleteObject does so in either case.
template <bool t_bManaged>
class CBrushT {
 public:
  HBRUSH m_hBrush;
  CBrushT(HBRUSH brush = nullptr) : m_hBrush(brush) {}  // NOLINT
  ~CBrushT() {
    if (t_bManaged && m_hBrush) DeleteObject();
  }
  CBrushT(const CBrushT&) = delete;
  CBrushT& operator=(const CBrushT&) = delete;
  CBrushT& operator=(HBRUSH brush) {
    Attach(brush);
    return *this;
  }
  void Attach(HBRUSH brush) {
    // A brush must be selected out of every DC before an owner replaces it, because GDI does not
    // properly delete an object still in use by a DC.
    if (t_bManaged && m_hBrush && m_hBrush != brush) ::DeleteObject(m_hBrush);
    m_hBrush = brush;
  }
  HBRUSH Detach() {
    HBRUSH b = m_hBrush;
    m_hBrush = nullptr;
    return b;
  }
  operator HBRUSH() const { return m_hBrush; }
  bool IsNull() const { return m_hBrush == nullptr; }

  HBRUSH CreateSolidBrush(COLORREF color) {
    Attach(::CreateSolidBrush(color));
    return m_hBrush;
  }
  HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    Attach(::CreatePatternBrush(bitmap));
    return m_hBrush;
  }
  // The record goes to GDI unchecked, unlike in CreatePenIndirect, so the caller must pass a valid
  // LOGBRUSH.
  HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    Attach(::CreateBrushIndirect(brush));
    return m_hBrush;
  }
  BOOL DeleteObject() {
    if (!::DeleteObject(m_hBrush)) return FALSE;
    m_hBrush = nullptr;
    return TRUE;
  }
  BOOL GetLogBrush(LOGBRUSH* brush) const {
    return ::GetObjectW(m_hBrush, sizeof(LOGBRUSH), brush) == sizeof(LOGBRUSH);
  }
};
typedef CBrushT<false> CBrushHandle;
typedef CBrushT<true> CBrush;

// The font version of the scheme. Each Create call replaces the font held, so one object can be
// reused, for example when the text size changes.
template <bool t_bManaged>
class CFontT {
 public:
  HFONT m_hFont;
  CFontT(HFONT font = nullptr) : m_hFont(font) {}  // NOLINT
  ~CFontT() {
    if (t_bManaged && m_hFont) DeleteObject();
  }
  CFontT(const CFontT&) = delete;
  CFontT& operator=(const CFontT&) = delete;
  CFontT& operator=(HFONT font) {
    Attach(font);
    return *this;
  }
  void Attach(HFONT font) {
    if (t_bManaged && m_hFont && m_hFont != font) ::DeleteObject(m_hFont);
    m_hFont = font;
  }
  HFONT Detach() {
    HFONT f = m_hFont;
    m_hFont = nullptr;
    return f;
  }
  operator HFONT() const { return m_hFont; }
  bool IsNull() const { return m_hFont == nullptr; }

  // GDI maps the record to an installed font when it is selected, so a non-null handle does not
  // prove that the named face exists; GetTextFace on the DC tells which one is in use.
  HFONT CreateFontIndirect(const LOGFONTW* font) {
    Attach(::CreateFontIndirectW(font));
    return m_hFont;
  }
  // A negative height asks for a character height and a positive one for a cell height, as in
  // LOGFONTW; passing 0 for width lets GDI pick one to match.
  HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                   BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                   BYTE pitchAndFamily, LPCWSTR face) {
    Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                         outPrecision, clipPrecision, quality, pitchAndFamily, face));
    return m_hFont;
  }
  BOOL DeleteObject() {
    if (!::DeleteObject(m_hFont)) return FALSE;
    m_hFont = nullptr;
    return TRUE;
  }
  BOOL GetLogFont(LOGFONTW* font) const {
    return ::GetObjectW(m_hFont, sizeof(LOGFONTW), font) == sizeof(LOGFONTW);
  }
  // Convenience form that forwards to the pointer version, so both report failure alike.
  BOOL GetLogFont(LOGFONTW& font) const { return GetLogFont(&font); }
};
typedef CFontT<false> CFontHandle;
typedef CFontT<true> CFont;

// The bitmap version of the scheme. A bitmap can be selected into only one DC at a time and must
// leave it before it is deleted, which sets the order of work in CMemoryDC.
template <bool t_bManaged>
class CBitmapT {
 public:
  HBITMAP m_hBitmap;
  CBitmapT(HBITMAP bitmap = nullptr) : m_hBitmap(bitmap) {}  // NOLINT
  ~CBitmapT() {
    if (t_bManaged && m_hBitmap) DeleteObject();
  }
  CBitmapT(const CBitmapT&) = delete;
  CBitmapT& operator=(const CBitmapT&) = delete;
  CBitmapT& operator=(HBITMAP bitmap) {
    Attach(bitmap);
    return *this;
  }
  void Attach(HBITMAP bitmap) {
    if (t_bManaged && m_hBitmap && m_hBitmap != bitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
  }
  HBITMAP Detach() {
    HBITMAP b = m_hBitmap;
    m_hBitmap = nullptr;
    return b;
  }
  operator HBITMAP() const { return m_hBitmap; }
  bool IsNull() const { return m_hBitmap == nullptr; }

  // The colour format follows `dc`. A fresh memory DC holds a 1 x 1 monochrome bitmap, so passing
  // one here gives a monochrome bitmap; pass the window or target DC for colour.
  HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    Attach(::CreateCompatibleBitmap(dc, width, height));
    return m_hBitmap;
  }
  HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    return m_hBitmap;
  }
  // With a null `section` the pixel memory returned through `bits` belongs to the bitmap, so the
  // pointer dies when this object deletes or replaces it.
  HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    Attach(::CreateDIBSection(dc, info, usage, bits, section, offset));
    return m_hBitmap;
  }
  BOOL DeleteObject() {
    if (!::DeleteObject(m_hBitmap)) return FALSE;
    m_hBitmap = nullptr;
    return TRUE;
  }
  // Fills in the header only; success means that the whole BITMAP record was stored.
  BOOL GetBitmap(BITMAP* bitmap) const { return ::GetObjectW(m_hBitmap, sizeof(BITMAP), bitmap) == sizeof(BITMAP); }
  // The bitmap's size; FALSE (and 0 x 0) for a bad handle.
  BOOL GetSize(SIZE& size) const {
    BITMAP bm{};
    if (!GetBitmap(&bm)) {
      size = {0, 0};
      return FALSE;
    }
    size = {bm.bmWidth, bm.bmHeight};
    return TRUE;
  }
};
typedef CBitmapT<false> CBitmapHandle;
typedef CBitmapT<true> CBitmap;

// The region version of the scheme. The Create calls make a new region, while CombineRgn,
// OffsetRgn and SetRectRgn change the one already held and so need one to exist.
template <bool t_bManaged>
class CRgnT {
 public:
  HRGN m_hRgn;
  CRgnT(HRGN region = nullptr) : m_hRgn(region) {}  // NOLINT
  ~CRgnT() {
    if (t_bManaged && m_hRgn) DeleteObject();
  }
  CRgnT(const CRgnT&) = delete;
  CRgnT& operator=(const CRgnT&) = delete;
  CRgnT& operator=(HRGN region) {
    Attach(region);
    return *this;
  }
  void Attach(HRGN region) {
    if (t_bManaged && m_hRgn && m_hRgn != region) ::DeleteObject(m_hRgn);
    m_hRgn = region;
  }
  HRGN Detach() {
    HRGN r = m_hRgn;
    m_hRgn = nullptr;
    return r;
  }
  operator HRGN() const { return m_hRgn; }
  bool IsNull() const { return m_hRgn == nullptr; }

  // The right and bottom edges are outside the region: (0, 0, 10, 10) covers pixels 0 to 9 each
  // way.
  HRGN CreateRectRgn(int l, int t, int r, int b) {
    Attach(::CreateRectRgn(l, t, r, b));
    return m_hRgn;
  }
  HRGN CreateRectRgnIndirect(LPCRECT rect) {
    Attach(::CreateRectRgnIndirect(rect));
    return m_hRgn;
  }
  // `w` and `h` are the size of the whole corner ellipse, so 8 and 8 round each corner with a
  // radius of 4.
  HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    return m_hRgn;
  }
  HRGN CreateEllipticRgn(int l, int t, int r, int b) {
    Attach(::CreateEllipticRgn(l, t, r, b));
    return m_hRgn;
  }
  BOOL DeleteObject() {
    if (!::DeleteObject(m_hRgn)) return FALSE;
    m_hRgn = nullptr;
    return TRUE;
  }
  // The result overwrites the region held, which must have been created first, if only as an empty
  // rectangle. The return value is the kind of region, or ERROR on failure.
  int CombineRgn(HRGN a, HRGN b, int mode) { return ::CombineRgn(m_hRgn, a, b, mode); }
  // Uses the held region as both first source and destination, which GDI allows; this accumulates,
  // for example with RGN_OR in a loop.
  int CombineRgn(HRGN other, int mode) { return ::CombineRgn(m_hRgn, m_hRgn, other, mode); }
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(m_hRgn, dx, dy); }
  BOOL SetRectRgn(int l, int t, int r, int b) { return ::SetRectRgn(m_hRgn, l, t, r, b); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(m_hRgn, x, y); }
  BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion(m_hRgn, rect); }
  // Returns the kind of region, not a BOOL, so an empty region is NULLREGION and still a success.
  int GetRgnBox(LPRECT box) const { return ::GetRgnBox(m_hRgn, box); }
  BOOL EqualRgn(HRGN other) const { return ::EqualRgn(m_hRgn, other); }
};
typedef CRgnT<false> CRgnHandle;
typedef CRgnT<true> CRgn;

// ---- device contexts -------------------------------------------------------------------------

template <bool t_bManaged>
class CDCT {
 public:
  // In the owning class this must come from CreateCompatibleDC or the like, since the destructor
  // uses DeleteDC. A window's DC needs ReleaseDC or EndPaint, which is why the scoped classes
  // below derive from CDCHandle.
  HDC m_hDC;
  CDCT(HDC dc = nullptr) : m_hDC(dc) {}  // NOLINT
  ~CDCT() {
    if (t_bManaged && m_hDC) DeleteDC();
  }
  CDCT(const CDCT&) = delete;
  CDCT& operator=(const CDCT&) = delete;
  CDCT& operator=(HDC dc) {
    Attach(dc);
    return *this;
  }
  void Attach(HDC dc) {
    // Objects selected into the old DC should be selected out before it is replaced, as they may
    // still have to be deleted by their owners.
    if (t_bManaged && m_hDC && m_hDC != dc) ::DeleteDC(m_hDC);
    m_hDC = dc;
  }
  HDC Detach() {
    HDC d = m_hDC;
    m_hDC = nullptr;
    return d;
  }
  operator HDC() const { return m_hDC; }
  bool IsNull() const { return m_hDC == nullptr; }

  HDC CreateCompatibleDC(HDC dc = nullptr) {
    Attach(::CreateCompatibleDC(dc));
    return m_hDC;
  }
  // Deletes the DC; the handle is cleared only when that succeeded.
  BOOL DeleteDC() {
    if (!m_hDC || !::DeleteDC(m_hDC)) return FALSE;
    m_hDC = nullptr;
    return TRUE;
  }

  // ---- state
  int SaveDC() { return ::SaveDC(m_hDC); }
  // A positive level is a value SaveDC returned; a negative one counts back, so -1 undoes the
  // latest save. States saved after the restored one are discarded.
  BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  BOOL SetViewportOrg(int x, int y, LPPOINT old = nullptr) { return ::SetViewportOrgEx(m_hDC, x, y, old); }
  BOOL SetViewportOrg(POINT pt, LPPOINT old = nullptr) { return ::SetViewportOrgEx(m_hDC, pt.x, pt.y, old); }
  BOOL OffsetViewportOrg(int dx, int dy, LPPOINT old = nullptr) { return ::OffsetViewportOrgEx(m_hDC, dx, dy, old); }
  BOOL GetViewportOrg(LPPOINT out) const { return ::GetViewportOrgEx(m_hDC, out); }
  BOOL SetWindowOrg(int x, int y, LPPOINT old = nullptr) { return ::SetWindowOrgEx(m_hDC, x, y, old); }
  // Converts the points in place using the current map mode and origins. A RECT can be passed as
  // two points with a count of 2.
  BOOL LPtoDP(LPPOINT points, int count = 1) const { return ::LPtoDP(m_hDC, points, count); }
  BOOL DPtoLP(LPPOINT points, int count = 1) const { return ::DPtoLP(m_hDC, points, count); }

  // ---- selections (each returns what was selected before)
  HFONT SelectFont(HFONT font) { return static_cast<HFONT>(::SelectObject(m_hDC, font)); }
  // Keep the returned pen and select it back before the new one is deleted. The cast holds because
  // SelectObject returns an object of the kind it was given.
  HPEN SelectPen(HPEN pen) { return static_cast<HPEN>(::SelectObject(m_hDC, pen)); }
  HBRUSH SelectBrush(HBRUSH brush) { return static_cast<HBRUSH>(::SelectObject(m_hDC, brush)); }
  // Works only on a memory DC, and only while the bitmap is in no other DC; otherwise null comes
  // back.
  HBITMAP SelectBitmap(HBITMAP bitmap) { return static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap)); }
  HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }
  // The index must name a stock font, since the returned handle is cast without a check; the pen
  // and brush forms have the same rule. Stock objects need no deletion.
  HFONT SelectStockFont(int index) { return static_cast<HFONT>(SelectStockObject(index)); }
  HPEN SelectStockPen(int index) { return static_cast<HPEN>(SelectStockObject(index)); }
  HBRUSH SelectStockBrush(int index) { return static_cast<HBRUSH>(SelectStockObject(index)); }
  // The handle is borrowed from the DC, so it must not be put into an owning CFont.
  HFONT GetCurrentFont() const { return static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)); }
  HPEN GetCurrentPen() const { return static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)); }
  HBRUSH GetCurrentBrush() const { return static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
  HBITMAP GetCurrentBitmap() const { return static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

  // ---- clipping
  int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
  // `mode` combines the region with the current clipping, for example RGN_AND to narrow it. GDI
  // works on a copy, so the caller still owns the region.
  int SelectClipRgn(HRGN region, int mode) { return ::ExtSelectClipRgn(m_hDC, region, mode); }
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT rect) {
    // A null rectangle reports ERROR, the value GDI itself uses for failure, so callers need a
    // single test.
    return rect ? ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom) : ERROR;
  }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT rect) {
    return rect ? ::ExcludeClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom) : ERROR;
  }
  int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

  // ---- colours and modes
  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  int SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }

  // ---- lines and shapes
  BOOL MoveTo(int x, int y, LPPOINT old = nullptr) { return ::MoveToEx(m_hDC, x, y, old); }
  BOOL MoveTo(POINT pt, LPPOINT old = nullptr) { return ::MoveToEx(m_hDC, pt.x, pt.y, old); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT pt) { return ::LineTo(m_hDC, pt.x, pt.y); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  // A null rectangle draws nothing and returns FALSE. The outline uses the selected pen and the
  // inside the selected brush.
  BOOL Rectangle(LPCRECT rect) { return rect && ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL RoundRect(LPCRECT rect, POINT corner) {
    // `corner` is the full width and height of the corner ellipse, as in CreateRoundRectRgn.
    return rect && ::RoundRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
  }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT rect) { return rect && ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  // ---- fills
  int FillRect(LPCRECT rect, HBRUSH brush) { return ::FillRect(m_hDC, rect, brush); }
  // Fills with a system colour (COLOR_* index).
  int FillRect(LPCRECT rect, int colorIndex) { return ::FillRect(m_hDC, rect, ::GetSysColorBrush(colorIndex)); }
  int FrameRect(LPCRECT rect, HBRUSH brush) { return ::FrameRect(m_hDC, rect, brush); }
  // Inverting the same rectangle twice restores the pixels, so a highlight can be removed by
  // repeating the call.
  BOOL InvertRect(LPCRECT rect) { return ::InvertRect(m_hDC, rect); }
  // Drawn by XOR: a second call with the same rectangle erases the focus mark, so calls must be
  // paired.
  BOOL DrawFocusRect(LPCRECT rect) { return ::DrawFocusRect(m_hDC, rect); }
  BOOL FillRgn(HRGN region, HBRUSH brush) { return ::FillRgn(m_hDC, region, brush); }
  BOOL FrameRgn(HRGN region, HBRUSH brush, int w, int h) { return ::FrameRgn(m_hDC, region, brush, w, h); }
  BOOL PaintRgn(HRGN region) { return ::PaintRgn(m_hDC, region); }
  // Fills a rectangle with one colour, whatever is selected; the DC's
  // background colour is left as it was.
  void FillSolidRect(LPCRECT rect, COLORREF color) {
    if (!rect) return;
    // With no characters, ETO_OPAQUE makes ExtTextOutW just fill the rectangle with the background
    // colour. The colour is swapped in for that one call, and no brush has to be created.
    const COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
  }
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Turns a size into edges: (10, 20, 30, 5) becomes {10, 20, 40, 25}, with right and bottom
    // excluded.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
  }
  // A one-pixel frame just inside the rectangle: top and left edges in one
  // colour, bottom and right in the other.
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    // Passes sizes, not edges, to the form below; a null rectangle draws nothing.
    if (rect) Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
  }
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // An empty or inverted rectangle has no edge to draw, and the `cx - 1` and `cy - 1` below
    // would turn negative.
    if (cx <= 0 || cy <= 0) return;
    // For a 10 x 5 box at (0, 0) the top strip covers x 0 to 8 and the left strip y 0 to 3. The
    // right strip at x 9 and the bottom strip at y 4 run full length, so the top-right and
    // bottom-left corners take the bottomRight colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
  }
  BOOL GradientFill(const TRIVERTEX* vertices, ULONG count, const void* mesh, ULONG meshCount, ULONG mode) {
    return ::GradientFill(m_hDC, vertices, count, mesh, meshCount, mode);
  }

  // ---- block transfers
  BOOL BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src, sx, sy, sw, sh, rop);
  }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  // With AC_SRC_ALPHA in `blend`, the source colours must already be multiplied by their alpha.
  BOOL AlphaBlend(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend) {
    return ::AlphaBlend(m_hDC, x, y, w, h, src, sx, sy, sw, sh, blend);
  }
  BOOL TransparentBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, UINT key) {
    return ::TransparentBlt(m_hDC, x, y, w, h, src, sx, sy, sw, sh, key);
  }

  // ---- text
  int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, count, rect, format);
  }
  // The text is writable because DT_MODIFYSTRING lets the call put the shortened text back; the
  // buffer then needs room for up to four more characters.
  int DrawTextEx(LPWSTR text, int count, LPRECT rect, UINT format, DRAWTEXTPARAMS* params = nullptr) {
    return ::DrawTextExW(m_hDC, text, count, rect, format, params);
  }
  // count -1: up to the terminator.
  BOOL TextOut(int x, int y, LPCWSTR text, int count = -1) {
    if (!text) return FALSE;
    // Any negative count measures the string, so such text must be terminated; a count of 0 or
    // more is passed on as given.
    return ::TextOutW(m_hDC, x, y, text, count < 0 ? static_cast<int>(std::wcslen(text)) : count);
  }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count = static_cast<UINT>(-1),
                  const INT* dx = nullptr) {
    // The count is unsigned here, so only the converted -1 means "measure". Null text then counts
    // as 0 characters, which still allows an ETO_OPAQUE fill of `rect`.
    if (count == static_cast<UINT>(-1)) count = text ? static_cast<UINT>(std::wcslen(text)) : 0;
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, dx);
  }
  BOOL GetTextExtent(LPCWSTR text, int count, LPSIZE size) const {
    // Tested before wcslen, which cannot take null; `size` is left untouched in that case.
    if (!text) return FALSE;
    return ::GetTextExtentPoint32W(m_hDC, text, count < 0 ? static_cast<int>(std::wcslen(text)) : count, size);
  }
  BOOL GetTextMetrics(TEXTMETRICW* tm) const { return ::GetTextMetricsW(m_hDC, tm); }
  // The parameters are swapped on the way to GDI, which takes the count first; `count` is the
  // buffer size in characters.
  int GetTextFace(LPWSTR face, int count) const { return ::GetTextFaceW(m_hDC, count, face); }
};
typedef CDCT<false> CDCHandle;
typedef CDCT<true> CDC;

// A DC on a window's client area for the scope.
class CClientDC : public CDCHandle {
 public:
  // Kept because ReleaseDC needs the same window that GetDC was given.
  HWND m_hWnd;
  explicit CClientDC(HWND hwnd) : CDCHandle(::GetDC(hwnd)), m_hWnd(hwnd) {}
  ~CClientDC() {
    // Detach supplies the handle and clears the member in one step. The base class is the
    // non-owning kind, so it never calls DeleteDC on a window's DC.
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
  }
};

// A DC on the whole window (frame included) for the scope.
class CWindowDC : public CDCHandle {
 public:
  HWND m_hWnd;
  // The origin is the window's top-left corner, not the client area's, so coordinates differ from
  // those of CClientDC by the frame.
  explicit CWindowDC(HWND hwnd) : CDCHandle(::GetWindowDC(hwnd)), m_hWnd(hwnd) {}
  ~CWindowDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
  }
};

// BeginPaint for the scope, EndPaint when it goes.
class CPaintDC : public CDCHandle {
 public:
  HWND m_hWnd;
  PAINTSTRUCT m_ps;
  // BeginPaint runs in the body because the base is built before m_ps; called earlier, its result
  // would be wiped by the m_ps{} initialiser. Afterwards m_ps.rcPaint holds the area to redraw.
  explicit CPaintDC(HWND hwnd) : CDCHandle(nullptr), m_hWnd(hwnd), m_ps{} { m_hDC = ::BeginPaint(hwnd, &m_ps); }
  ~CPaintDC() {
    // EndPaint needs the record BeginPaint filled, so m_ps must stay unchanged for the scope.
    if (m_hDC) ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
  }
};

// Draws off screen: a memory DC whose logical coordinates match the target's
// over `paint`; when it goes, the drawn area is copied onto the target at
// `paint`. The bitmap starts zero-filled (transparent black).
class CMemoryDC : public CDC {
 public:
  // Borrowed: the target DC must outlive this object, because the destructor draws on it.
  HDC m_hDCOriginal;
  RECT m_rcPaint;
  CBitmap m_bmp;
  // The bitmap the new memory DC came with, put back before m_bmp is deleted.
  HBITMAP m_hBmpOld = nullptr;

  CMemoryDC(HDC target, const RECT& paint) : m_hDCOriginal(target), m_rcPaint(paint) {
    const int w = paint.right - paint.left, h = paint.bottom - paint.top;
    // Each early return leaves m_hDC null, so drawing calls fail and the destructor copies
    // nothing. Callers can test IsNull and draw directly instead.
    if (!target || w <= 0 || h <= 0) return;
    CreateCompatibleDC(target);
    if (!m_hDC) return;
    // Made from the target rather than from the memory DC, which would yield a monochrome bitmap.
    m_bmp.CreateCompatibleBitmap(target, w, h);
    if (m_bmp.IsNull()) {
      // Clears m_hDC, which the destructor reads as "nothing to copy".
      DeleteDC();
      return;
    }
    m_hBmpOld = SelectBitmap(m_bmp);
    // For paint {10, 20, 110, 70} the bitmap is 100 x 50 and the origin (-10, -20), so drawing at
    // (10, 20) lands on bitmap pixel (0, 0). Painting code can thus use the target's coordinates
    // unchanged.
    SetViewportOrg(-paint.left, -paint.top);
  }
  // The copy reads at the same logical coordinates it writes to, so any change to the origin or
  // map mode made while drawing must be undone first. After this body m_bmp deletes the bitmap,
  // and then the CDC base deletes the DC.
  ~CMemoryDC() {
    if (!m_hDC) return;
    ::BitBlt(m_hDCOriginal, m_rcPaint.left, m_rcPaint.top, m_rcPaint.right - m_rcPaint.left,
             m_rcPaint.bottom - m_rcPaint.top, m_hDC, m_rcPaint.left, m_rcPaint.top, SRCCOPY);
    SelectBitmap(m_hBmpOld);  // the bitmap must leave the DC before either is deleted
  }
};

}  // namespace WTL

namespace ATL {
using WTL::CBitmap;
using WTL::CBitmapHandle;
using WTL::CBrush;
using WTL::CBrushHandle;
using WTL::CClientDC;
using WTL::CDC;
using WTL::CDCHandle;
using WTL::CFont;
using WTL::CFontHandle;
using WTL::CMemoryDC;
using WTL::CPaintDC;
using WTL::CPen;
using WTL::CPenHandle;
using WTL::CRgn;
using WTL::CRgnHandle;
using WTL::CWindowDC;
}  // namespace ATL

using namespace WTL;
