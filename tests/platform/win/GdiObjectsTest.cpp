/*
 * Checks the life of GDI handles and the data behind them: creation, selection, deletion,
 * descriptions, bitmap memory and DC state. The tests lean on two rules. A handle stops working
 * once its object is deleted, and an object held by a DC, even in a saved state, can't be deleted
 * until it is let go. Calls are checked by their failure values as well as by their results, since
 * a refused call must leave pixels, objects and settings as they were.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GdiTestUtil.h"
#include "win/Gdi.h"

using qz::gdi::testing::DibCanvas;

TEST(GdiObjects, NullAndStaleHandlesFail) {
  EXPECT_EQ(GetObjectType(nullptr), 0u);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  // The handle is now stale, even once its slot is reused.
  HPEN reuse = CreatePen(PS_SOLID, 1, 0);
  // The two handle types differ, so both are cast to plain pointers to compare their values. A
  // reused value would make the old brush handle point at the new pen.
  EXPECT_NE(static_cast<void*>(reuse), static_cast<void*>(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_FALSE(DeleteObject(brush));

  DibCanvas canvas(4, 4);
  RECT r{0, 0, 4, 4};
  EXPECT_FALSE(FillRect(canvas.dc(), &r, brush));
  EXPECT_EQ(SelectObject(canvas.dc(), brush), nullptr);
  // The failed fill must not have painted with some other brush either.
  EXPECT_EQ(canvas.At(0, 0), 0u);
  LOGBRUSH lb;
  EXPECT_EQ(GetObjectW(brush, sizeof lb, &lb), 0);
  // The wrong handle type goes through a cast, so the callee has to check the handle itself.
  EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(brush), 0, 0));
  EXPECT_EQ(GetTextColor(reinterpret_cast<HDC>(reuse)), CLR_INVALID);  // a pen is not a DC
  EXPECT_TRUE(DeleteObject(reuse));

  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_FALSE(DeleteObject(dc));  // a DC is not deleted by DeleteObject
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // Null is accepted as a reference DC, but a handle that is not a live DC is refused.
  EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(reuse)), nullptr);
}

TEST(GdiObjects, SelectedObjectsAreKeptUntilDeselected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // A new DC starts with the stock black pen, and SelectObject hands back what was selected
  // before.
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  // The refused delete leaves the pen alive and still selected.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);

  // A saved state still holds it after another pen is selected.
  SaveDC(dc);
  SelectObject(dc, oldPen);
  EXPECT_FALSE(DeleteObject(pen));
  // Restoring pops the saved state, so the pen is current again and has to be deselected once more
  // before the delete succeeds.
  RestoreDC(dc, -1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  SelectObject(dc, oldPen);
  EXPECT_TRUE(DeleteObject(pen));

  // A bitmap lives in one DC at a time and is deletable once the DC is gone.
  HBITMAP bmp = CreateCompatibleBitmap(dc, 8, 8);
  HDC other = CreateCompatibleDC(dc);
  HGDIOBJ defaultBitmap = SelectObject(dc, bmp);
  EXPECT_EQ(GetObjectType(defaultBitmap), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(SelectObject(other, bmp), nullptr);
  EXPECT_FALSE(DeleteObject(bmp));
  EXPECT_TRUE(DeleteDC(dc));
  // Deleting the first DC released the bitmap, so the select that failed above now works. The
  // bitmap itself outlives both DCs and is deleted last.
  EXPECT_NE(SelectObject(other, bmp), nullptr);
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteObject(bmp));

  // Stock objects survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  // The delete reports success yet the stock brush stays usable, so shared code may delete
  // whatever handle it gets back.
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetStockObject(999), nullptr);
}

TEST(GdiObjects, GetObjectGivesTheDescriptionsBack) {
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_MEDIUM, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                           L"A face name that is longer than thirty-one characters");
  LOGFONTW lf{};
  // A null buffer asks for the size needed.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, FW_MEDIUM);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  // The name field holds 32 characters with the terminator, so the long name is cut after 31.
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"A face name that is longer than");
  EXPECT_EQ(GetObjectW(font, 4, &lf), 0);  // too small a buffer
  HFONT copy = CreateFontIndirectW(&lf);
  LOGFONTW lf2{};
  GetObjectW(copy, sizeof lf2, &lf2);
  // The comparison covers the whole struct, including the part of the name array behind the
  // terminator; that is why both structs start zeroed.
  EXPECT_EQ(std::memcmp(&lf, &lf2, sizeof lf), 0);
  DeleteObject(copy);
  DeleteObject(font);

  LOGPEN lp{};
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  DeleteObject(pen);

  DibCanvas canvas(5, 3);
  DIBSECTION ds{};
  // The buffer size picks the description: a DIBSECTION here, the shorter BITMAP further down, for
  // the same bitmap.
  ASSERT_EQ(GetObjectW(canvas.bitmap(), sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmHeight, 3);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  // Five pixels of four bytes make a row of 20 bytes.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 20);
  EXPECT_EQ(ds.dsBm.bmBits, canvas.bits());
  // A negative height marks rows stored top-down, the order of a canvas made without bottomUp.
  EXPECT_EQ(ds.dsBmih.biHeight, -3);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(canvas.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
}

TEST(GdiObjects, BitmapCreationRejectsWhatItCannotMake) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 4;
  bi.bmiHeader.biHeight = 4;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  // A non-null start value shows that the failing call clears the pointer.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  // The depth is made valid first, so the zero width is the one thing left to refuse.
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biWidth = 0;
  EXPECT_EQ(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(dc, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, 5), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
  DeleteDC(dc);
}

TEST(GdiObjects, BottomUpSectionAndDIBitsKeepRowOrder) {
  DibCanvas up(3, 4, /*bottomUp=*/true);
  qz::gdi::testing::Fill(up.dc(), RECT{0, 0, 3, 1}, RGB(255, 0, 0));  // the top row
  // The top row is the last one in memory.
  EXPECT_EQ(static_cast<uint32_t*>(up.bits())[3 * 3], 0xFFFF0000u);
  // The canvas is 3 wide and 4 high, so the top row starts at element 3 * 3 = 9 and element 0
  // belongs to the bottom row, which was not painted.
  EXPECT_EQ(static_cast<uint32_t*>(up.bits())[0], 0u);

  // Read it back top-down, write a pattern bottom-up.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 3;
  // A negative height asks for rows top-down, whatever order the bitmap itself uses.
  bi.bmiHeader.biHeight = -4;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  uint32_t rows[12] = {};
  ASSERT_EQ(GetDIBits(up.dc(), up.bitmap(), 0, 4, rows, &bi, DIB_RGB_COLORS), 4);
  EXPECT_EQ(rows[0], 0xFFFF0000u);
  EXPECT_EQ(rows[3], 0u);

  uint32_t in[12];
  // The low byte of each pixel is its index in the buffer, which lets a position be traced back.
  for (int i = 0; i < 12; ++i) in[i] = 0xFF000000u | static_cast<uint32_t>(i);
  bi.bmiHeader.biHeight = 4;
  ASSERT_EQ(SetDIBits(up.dc(), up.bitmap(), 0, 4, in, &bi, DIB_RGB_COLORS), 4);
  EXPECT_EQ(up.At(0, 3), 0xFF000000u);   // first row given = bottom row
  // Index 11 is the last pixel of the last row given. With a positive height that row is the top
  // one, so it lands at (2,0) with 0x0B as blue.
  EXPECT_EQ(up.At(2, 0), 0xFF00000Bu);
  EXPECT_EQ(GetPixel(up.dc(), 2, 0), RGB(0, 0, 0x0B));

  // Wrong sizes are refused.
  bi.bmiHeader.biWidth = 2;
  // The header says 2 columns while the bitmap has 3; the count of rows copied is then 0.
  EXPECT_EQ(GetDIBits(up.dc(), up.bitmap(), 0, 4, rows, &bi, DIB_RGB_COLORS), 0);
}

namespace {
// The state setters and getters through one signature, for a table.
template <auto Set>
LONG_PTR Put(HDC h, LONG_PTR v) {
  // The value is cast to the setter's return type, which stands in for its parameter type. This
  // suits setters that answer the old value in the type they take.
  return static_cast<LONG_PTR>(Set(h, static_cast<decltype(Set(nullptr, {}))>(v)));
}
template <auto Get>
LONG_PTR Read(HDC h) {
  return static_cast<LONG_PTR>(Get(h));
}
}  // namespace

// Each state setter answers the old value, refuses a value out of range
// without storing it, and a stale DC answers the failure value on both sides.
TEST(GdiObjects, StateSettersSwapAndRefuse) {
  constexpr LONG_PTR kNone = -1;  // no value is out of range
  struct Case {
    // One row describes a setting: its default, a value to store, what reads back, a value to be
    // refused, and the answer of a stale DC. The last two columns differ: a refused value answers
    // 0, while a stale DC answers CLR_INVALID or GDI_ERROR for some settings.
    const char* name;
    LONG_PTR (*set)(HDC, LONG_PTR);
    LONG_PTR (*get)(HDC);
    LONG_PTR initial, value, stored, refused, failed;
  };
  // The colours show that stored and given may differ: the top byte is dropped, so 0x12345678
  // reads back as 0x345678. The map mode row stores its own default, so its point is the refusal
  // of 2.
  const Case cases[] = {
      {"text colour", Put<SetTextColor>, Read<GetTextColor>, 0, 0x7F010203, 0x010203, kNone, CLR_INVALID},
      {"back colour", Put<SetBkColor>, Read<GetBkColor>, 0xFFFFFF, 0x12345678, 0x345678, kNone, CLR_INVALID},
      {"back mode", Put<SetBkMode>, Read<GetBkMode>, OPAQUE, TRANSPARENT, TRANSPARENT, 3, 0},
      {"text align", Put<SetTextAlign>, Read<GetTextAlign>, 0, TA_RIGHT, TA_RIGHT, kNone, GDI_ERROR},
      {"stretch mode", Put<SetStretchBltMode>, Read<GetStretchBltMode>, BLACKONWHITE, HALFTONE, HALFTONE,
       HALFTONE + 1, 0},
      {"raster op", Put<SetROP2>, Read<GetROP2>, R2_COPYPEN, R2_NOT, R2_NOT, R2_WHITE + 1, 0},
      {"map mode", Put<SetMapMode>, Read<GetMapMode>, MM_TEXT, MM_TEXT, MM_TEXT, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new DC for each row keeps the defaults untouched and can be deleted for the stale checks
    // below.
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(c.get(dc), c.initial);
    EXPECT_EQ(c.set(dc, c.value), c.initial);
    EXPECT_EQ(c.get(dc), c.stored);
    if (c.refused != kNone) {
      EXPECT_EQ(c.set(dc, c.refused), 0);
      // The refused value must not have replaced the stored one.
      EXPECT_EQ(c.get(dc), c.stored);
    }
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(c.set(dc, c.value), c.failed);
    EXPECT_EQ(c.get(dc), c.failed);
  }
}
