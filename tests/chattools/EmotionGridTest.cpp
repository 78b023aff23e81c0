// The emoticon grid pieces: both grid managers' geometry and hit tests,
// their images, the record's equality, the preview components, the bus
// forms, the encoder lookup and the stand-in's emoticon module.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ChatToolsTestSupport.h"
#include "chattools/EmotionCacheBlock.h"
#include "chattools/EmotionPayload.h"
#include "chattools/EmotionScreenMgr.h"
#include "chattools/EncoderClsid.h"
#include "chattools/ImageFiles.h"
#include "chattools/PreviewComponents.h"
#include "chattools/ToolBoxScreenMgr.h"
#include "draw/XDC.h"
#include "host/EmotionModule.h"
#include "frame/CoreAccess.h"
#include "win/Gdi.h"
#include "win/GdiPlus.h"
#include "win/ImageCodec.h"
#include "win/PathMap.h"

namespace {

using namespace chattest;
namespace fs = std::filesystem;

// The path is pasted together from string literals, so QZ_BINARY_DIR has to expand to one. The
// same sample tree holds sys/000.png, which an image test loads directly.
std::string SampleConfig() { return QZ_BINARY_DIR "/theme/samples/emotions/emotions.xml"; }

// RECT is a plain Win32 struct with no operator==, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Tests that need an emoticon module use this fixture. The plain TEST cases run without its host,
// and EmotionGridNoModule relies on that to see HasModule() return false.
class EmotionGridTest : public ChatToolsTest {
 protected:
  void ConfigureHost(qz::host::StandInHostOptions& options) override { options.emotionConfig = SampleConfig(); }
};

TEST_F(EmotionGridTest, EmotionCellsAreHalfOpenAndGapsHitNothing) {
  EmotionScreenMgr grid;
  ASSERT_TRUE(grid.HasModule());
  // The arguments run origin, rows, columns, cell size, gaps, inset and image size. Cell 4 of a
  // three-column grid is row 1, column 1, so its left is 3 + (30 + 4) = 37 and its top 0 + (30 +
  // 2) = 32. The inset of 3 then puts the 24 x 24 image rectangle at 40, 35.
  grid.Layout(POINT{3, 0}, 2, 3, 30, 30, 4, 2, 3, 3, 24, 24);
  EXPECT_EQ(grid.GetCount(), 6);
  EXPECT_TRUE(Same(grid.GetBigRect(4), RECT{37, 32, 67, 62}));
  EXPECT_TRUE(Same(grid.GetSmallRect(4), RECT{40, 35, 64, 59}));
  // Six cells have indexes 0 to 5. An index past the end or below zero gives an empty rectangle
  // and not an error, so callers can pass on a missed hit.
  EXPECT_TRUE(Same(grid.GetBigRect(6), RECT{0, 0, 0, 0}));
  EXPECT_TRUE(Same(grid.GetSmallRect(-1), RECT{0, 0, 0, 0}));
  struct Case {
    POINT pt;
    int cell, inner;
  };
  // A hit has two levels: `cell` is the big rectangle and `inner` the image rectangle inside it,
  // with -1 for a miss. Cell 0 covers x from 3 up to but not including 33, so x = 33 falls into
  // the gap that ends at 37. At 37, 5 the point is in cell 1 but still left of its image, which
  // starts at 40.
  for (const Case& c : {Case{{3, 0}, 0, -1}, Case{{6, 3}, 0, 0}, Case{{33, 5}, -1, -1} /* right edge: the gap */,
                        Case{{37, 5}, 1, -1}, Case{{50, 30}, -1, -1} /* between rows */, Case{{50, 40}, 4, 4}}) {
    const EmotionHit hit = grid.HitTest(c.pt);
    EXPECT_EQ(hit.cell, c.cell) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(hit.inner, c.inner) << c.pt.x << "," << c.pt.y;
  }
  // With no rows the five columns don't matter: the grid is empty.
  grid.Layout(POINT{0, 0}, 0, 5, 30, 30, 0, 0, 0, 0, 24, 24);
  EXPECT_EQ(grid.GetCount(), 0);
}

TEST_F(EmotionGridTest, EmotionImagesKeepTheirRecordsPlaceAndDrawOnlyIntoCells) {
  EmotionScreenMgr grid;
  grid.Layout(POINT{0, 0}, 1, 2, 30, 30, 0, 0, 3, 3, 24, 24);
  const std::wstring face = qz::Utf8ToWide(QZ_BINARY_DIR "/theme/samples/emotions/sys/000.png");
  // A load that fails still adds a white 24 x 24 placeholder and reports false. Without it the
  // third image would move down to index 1, and image indexes would no longer match the records
  // they were loaded for.
  EXPECT_TRUE(grid.AppendImage(face.c_str()));
  EXPECT_FALSE(grid.AppendImage(L"no such file.png"));
  EXPECT_TRUE(grid.AppendImage(face.c_str()));
  ASSERT_EQ(grid.ImageCount(), 3u);
  EXPECT_EQ(grid.Image(1)->GetWidth(), 24u);
  EXPECT_EQ(grid.Image(1)->GetPixel(5, 5), 0xFFFFFFFFu) << "the white placeholder";
  // The surface is 90 wide although the two cells end at 60. A third cell would put its image at
  // 63, so the pixel read at 75, 15 lies on the surface, and its 0 means nothing was drawn there
  // and not that the read was out of range.
  xDC dc(90, 40);
  grid.DrawImages(&dc);
  cairo_surface_t* s = dc.GetSurface();
  EXPECT_EQ(SurfacePixel(s, 33 + 12, 3 + 12), 0xFFFFFFFFu) << "image 1 in cell 1";
  EXPECT_EQ(SurfacePixel(s, 63 + 12, 3 + 12), 0u) << "no third cell: image 2 not drawn";
}

// Having no module differs from a file that fails to load: no placeholder is added, so the count
// stays 0.
TEST(EmotionGridNoModule, AppendImageFailsWithoutAModule) {
  EmotionScreenMgr grid;
  EXPECT_FALSE(grid.HasModule());
  EXPECT_FALSE(grid.AppendImage(L"x.png"));
  EXPECT_EQ(grid.ImageCount(), 0u);
}

TEST_F(EmotionGridTest, ShortcutHitsFindCellsAndInsertionSlots) {
  ToolBoxScreenMgr box;
  // Cells are 20 wide with a gap of 1, so columns start at 10, 31 and 52 and rows at 10 and 31.
  // Each hit rectangle takes its share of the gaps around its cell. Half of 1 rounds down to 0 on
  // the left, which leaves the whole pixel for the right: 10 to 31 for cell 0.
  box.Layout(POINT{10, 10}, 2, 3, 20, 20, 1, 1, 2, 2, 16, 16);
  EXPECT_TRUE(Same(box.GetHitRect(0), RECT{10, 10, 31, 31})) << "gaps of 1: +0 left and top, +1 right and bottom";
  struct Case {
    POINT pt;
    int slot, cell;
  };
  // `slot` is an insertion position and `cell` the item under the point, so a point outside the
  // cells can still have a slot. Six cells give slots 0 to 6, where 6 means after the last item. A
  // point right of row 0 yields 3, the same slot as one left of row 1, because both mean "between
  // items 2 and 3".
  for (const Case& c : {Case{{15, 15}, 0, 0}, Case{{30, 15}, 0, -1} /* gap: the nearer hit rectangle */,
                        Case{{15, 2}, 0, -1} /* above */, Case{{40, 60}, 6, -1} /* below */,
                        Case{{80, 35}, 6, -1} /* right of the last row */, Case{{5, 35}, 3, -1} /* left of row 1 */,
                        Case{{80, 15}, 3, -1} /* right of row 0 */}) {
    const ToolBoxHit hit = box.HitTest(c.pt);
    EXPECT_EQ(hit.slot, c.slot) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(hit.cell, c.cell) << c.pt.x << "," << c.pt.y;
  }
  ToolBoxScreenMgr empty;
  // A negative row count is taken as 0, and an empty grid has no insertion slot, not even 0.
  empty.Layout(POINT{0, 0}, -2, 3, 20, 20, 0, 0, 0, 0, 16, 16);
  EXPECT_EQ(empty.Rows(), 0);
  EXPECT_EQ(empty.HitTest(POINT{1, 1}).slot, -1);
}

TEST_F(EmotionGridTest, ShortcutImagesFallBackToWhiteAndDrawOnlyEnabledItems) {
  // A blue bitmap file (an absolute path).
  const fs::path file = fs::path(host_->Root()) / "blue.bmp";
  {
    // The pixels are ARGB words, so 0xFF0000FF is opaque blue, which GetPixel later reports as
    // RGB(0, 0, 255).
    std::vector<uint32_t> px(16 * 16, 0xFF0000FFu);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(qz::image::EncodeBmp(qz::image::PixelView{px.data(), 16, 16, 16}, false, bytes),
              qz::image::CodecStatus::Ok);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  ToolBoxScreenMgr box;
  box.Layout(POINT{0, 0}, 1, 3, 20, 20, 0, 0, 2, 2, 16, 16);
  const std::wstring blue = qz::Utf8ToWide(file.string());
  EXPECT_TRUE(box.AppendImage(blue.c_str()));
  // The failed load returns false but still takes index 1 with a white image. That gives the order
  // blue, white, blue, and the drawing checks below depend on it.
  EXPECT_FALSE(box.AppendImage(L"missing\\none.bmp"));
  EXPECT_TRUE(box.AppendImage(blue.c_str()));
  EXPECT_EQ(box.ImageCount(), 3);

  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 60;
  // A negative height makes the DIB top-down, with row 0 as the top row. The 60 x 20 size matches
  // the three cells exactly.
  info.bmiHeader.biHeight = -20;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, target);
  // With the last argument true, disabled items are skipped and later ones close up: image 2 lands
  // in cell 1, whose image area starts at 20 + 2 = 22, so x = 25 is blue.
  box.Draw(dc, {true, false, true}, true);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 25, 5), RGB(0, 0, 255)) << "the disabled item takes no cell";
  // With false, items keep their own cells, and the white image 1 now covers the blue one at x =
  // 25 although its flag is off.
  box.Draw(dc, {true, false, true}, false);
  EXPECT_EQ(GetPixel(dc, 25, 5), RGB(255, 255, 255)) << "the white placeholder";
  // GDI does not delete a bitmap properly while it is selected into a DC, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  box.RemoveAllImages();
  EXPECT_EQ(box.ImageCount(), 0);
}

TEST(EmotionInfoTest, EqualityIgnoresTheOriginalAndTheIntegers) {
  EmotionInfo a;
  a.m_shortCut = L"/wx";
  a.m_meaning = L"smile";
  a.m_fixedFile = L"f.png";
  EmotionInfo b = a;
  // These three fields may differ between equal records: the original file, the cache offset and
  // the extra value.
  b.m_originalFile = L"other.png";
  b.m_cacheOffset = 99;
  b.m_extraValue = 3;
  EXPECT_TRUE(a == b);
  b.m_isSysEmotion = true;
  EXPECT_FALSE(a == b);
  // Starting again from `a` clears the system flag, so the extra text is the one difference left
  // to make the records unequal.
  b = a;
  b.m_extraText = L"x";
  EXPECT_FALSE(a == b);
}

TEST_F(EmotionGridTest, PreviewPanelMovesLeftOfItsRectAndParksWhenHidden) {
  CComPtr<IUIComponent> panel = Make(L"Panel", Bag().Rect(0, 0, 10, 10));
  CComPtr<IUIComponent> caption = Make(L"TextLabel", Bag().Rect(0, 0, 10, 10));
  PreviewComponents p;
  // Showing before any component is set must be harmless, since the pieces are handed over one at
  // a time.
  p.ShowPanel(true, RECT{1, 2, 3, 4}, false);  // nothing set: nothing happens
  p.SetPanel(panel);
  p.SetCaption(caption);
  EXPECT_FALSE(p.IsComplete());
  // The panel keeps the size of the rectangle but sits 5 pixels further left: 50 to 140 becomes 45
  // to 135, with top and bottom unchanged.
  p.ShowPanel(true, RECT{50, 20, 140, 110}, false);
  RECT r{};
  panel->UIGetRect(&r);
  EXPECT_TRUE(Same(r, RECT{45, 20, 135, 110}));
  EXPECT_TRUE(panel->UIIsVisible());
  // Hiding also moves the panel to x = -1000, whatever rectangle is passed.
  p.ShowPanel(false, RECT{0, 0, 0, 0}, true);
  panel->UIGetRect(&r);
  EXPECT_EQ(r.left, -1000);
  EXPECT_FALSE(panel->UIIsVisible());
  p.ShowCaption(L"smile /wx");
  _variant_t text;
  caption->UIProperty()->GetProperty(L"Caption", &text);
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(text)), L"smile /wx");
  p.ShowImage(L"a.png");  // no image component: nothing
}

TEST_F(EmotionGridTest, BusFormsCarryTheirFieldsAsNamedChildren) {
  EmotionInfo info;
  info.m_shortCut = L"/wx";
  info.m_meaning = L"smile";
  info.m_originalFile = L"big.png";
  info.m_fixedFile = L"small.png";
  // The form takes its strings from the record but the system flag from the second argument.
  // `info` leaves that flag at its default, and the form still reads back true.
  IXParamPtr choose = MakeChooseForm(ToFourStrings(info), true);
  XParamNodePtr root;
  choose->GetRoot(&root);
  CString text;
  bool sys = false;
  EXPECT_TRUE(ReadNamedCString(root, {L"m_originalFile", &text}));
  EXPECT_EQ(text, CString(L"big.png"));
  EXPECT_TRUE(ReadNamedBool(root, {L"m_isSysEmotion", &sys}));
  EXPECT_TRUE(sys);
  IXParamPtr altered = MakeAlteredForm(ToFourStrings(info), 0);
  altered->GetRoot(&root);
  // The readers are expected to deliver 0, so the variables start at -1; a reader that wrote
  // nothing would otherwise pass.
  LONG type = -1;
  EXPECT_TRUE(ReadNamedLong(root, {L"m_type", &type}));
  EXPECT_EQ(type, 0);
  IXParamPtr value = MakeValueForm();
  value->GetRoot(&root);
  // The value in this form is read from the root's first child by position, not by name.
  XParamNodeCursor child = GetChildNode(root, nullptr);
  ASSERT_FALSE(child.IsEmpty());
  LONG zero = -1;
  EXPECT_TRUE(ReadNodeLong(child.node, &zero));
  EXPECT_EQ(zero, 0);
}

TEST(EncoderClsidTest, FindsEncodersByTheirExactMimeType) {
  CLSID bmp{}, png{}, none{};
  EXPECT_TRUE(GetEncoderClsid(L"image/bmp", &bmp));
  EXPECT_TRUE(GetEncoderClsid(L"image/png", &png));
  EXPECT_NE(bmp, png);
  // The comparison is case-sensitive, so "image/BMP" finds nothing although "image/bmp" does.
  // After the failed lookups the output is still all zero.
  EXPECT_FALSE(GetEncoderClsid(L"image/BMP", &none));
  EXPECT_FALSE(GetEncoderClsid(L"image/tiff", &none));
  EXPECT_EQ(none, CLSID{});
  EXPECT_FALSE(GetEncoderClsid(nullptr, &none));
}

TEST_F(EmotionGridTest, TheStandInModuleReadsTheSampleConfiguration) {
  CComPtr<IEmotionConfig> module;
  ASSERT_EQ(CoreCreateNamedInstance(CorePtr(), CLSID_EmotionConfig, L"", __uuidof(IEmotionConfig),
                                    reinterpret_cast<void**>(&module)),
            S_OK);
  CComBSTR sys, custom;
  ASSERT_EQ(module->GetSysGroupName(&sys), S_OK);
  ASSERT_EQ(module->GetDefaultGroupName(&custom), S_OK);
  LONG count = 0;
  EXPECT_EQ(module->GetCount(sys, &count), S_OK);
  EXPECT_EQ(count, 99);
  EmotionInfo info;
  // The 99 items have indexes 0 to 98. Item k owns the cache slot that starts at k times
  // kEmotionCacheSlot, so the last one starts at 98 slots and is one slot long.
  ASSERT_EQ(module->GetItem(sys, 98, &info), S_OK);
  EXPECT_TRUE(info.m_isSysEmotion);
  EXPECT_EQ(info.m_cacheOffset, 98 * qz::host::kEmotionCacheSlot);
  EXPECT_EQ(info.m_cacheLength, qz::host::kEmotionCacheSlot);
  // "sys\098.png" has 11 characters, so the check compares the end of the path and leaves the
  // machine's own folder out of it.
  EXPECT_EQ(info.m_fixedFile.substr(info.m_fixedFile.size() - 11), L"sys\\098.png");
  EXPECT_EQ(module->GetItem(sys, 99, &info), E_INVALIDARG);
  EXPECT_EQ(module->GetCount(CComBSTR(L"nope"), &count), E_INVALIDARG);
  EXPECT_EQ(module->GetListCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  CComBSTR folder;
  ASSERT_EQ(module->GetCacheFolder(&folder), S_OK);
  // The folder must end in a slash because the cache file name is appended to it directly below.
  const std::wstring f(folder, folder.Length());
  EXPECT_EQ(f.back(), L'/');

  // No block until the window writes one; then the file less its "end".
  CComBSTR block;
  EXPECT_EQ(module->GetImageCache(sys, &block), E_FAIL);
  std::string real;
  ASSERT_TRUE(qz::paths::MapPath((f + L"imageBuffer.dat").c_str(), real));
  std::string bytes(99 * qz::host::kEmotionCacheSlot, 'x');
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the module is told about it in the next one.
  std::ofstream(real, std::ios::binary) << bytes << "end";
  EXPECT_EQ(module->ImageCacheWritten(sys), S_OK);
  ASSERT_EQ(module->GetImageCache(sys, &block), S_OK);
  // The block is raw bytes in a BSTR, so its length is taken in bytes. It is 3 shorter than the
  // file, because the "end" marker is cut off.
  EXPECT_EQ(SysStringByteLen(block), bytes.size());

  // Index 0 is valid, so the error can come only from the failure set here.
  host_->Log().SetFailure(L"EmotionConfig.GetItem", E_ACCESSDENIED);
  EXPECT_EQ(module->GetItem(sys, 0, &info), E_ACCESSDENIED);
}

TEST(EmotionConfigReader, MalformedTextLeavesTheModuleEmpty) {
  qz::host::EmotionData data;
  std::wstring error;
  EXPECT_FALSE(qz::host::ParseEmotionConfig(L"<EmotionConfig><Group>", L"/x", data, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(qz::host::ParseEmotionConfig(L"<Other/>", L"/x", data, error));
  EXPECT_FALSE(qz::host::ParseEmotionConfig(L"<EmotionConfig><Group><Emotion/></Group></EmotionConfig>", L"/x", data,
                                            error))
      << "a group needs a name";
  // A relative path is joined to the base folder, giving /x/a.png, while an absolute one is kept
  // as it is.
  ASSERT_TRUE(qz::host::ParseEmotionConfig(
      L"<EmotionConfig><Group name='g'><Emotion shortcut='/a' fixed='a.png' original='/abs/b.png'/></Group>"
      L"</EmotionConfig>",
      L"/x", data, error));
  ASSERT_EQ(data.groups.size(), 1u);
  EXPECT_EQ(data.groups[0].items[0].m_fixedFile, L"/x/a.png");
  EXPECT_EQ(data.groups[0].items[0].m_originalFile, L"/abs/b.png");
  EXPECT_FALSE(data.groups[0].items[0].m_isSysEmotion);
  EXPECT_EQ(data.groups[0].items[0].m_cacheLength, 0);

  // The marker is cut only if what remains reaches the expected length. "abcend" less "end" leaves
  // 3 bytes, which is enough for 3 but not for 4, so the second call returns the text whole. In
  // the last call the text has 6 bytes against a limit of 4, and the result is empty.
  EXPECT_EQ(qz::host::BlockFromCacheFile("abcend", 3, 100), "abc");
  EXPECT_EQ(qz::host::BlockFromCacheFile("abcend", 4, 100), "abcend");
  EXPECT_EQ(qz::host::BlockFromCacheFile("abcdef", 3, 4), "");
}

}  // namespace

namespace {

TEST(EmotionCacheBlockTest, SizesAndSlotsAreCheckedWithoutOverflow) {
  EXPECT_EQ(EmotionBlockLength(99, 4096), 99 * 4096);
  EXPECT_EQ(EmotionBlockLength(99, -4096), 0);
  EXPECT_EQ(EmotionBlockLength(99, 0), 0);
  // The product of two such values does not fit in 32 bits; the result has to be 0 and not a
  // wrapped number.
  EXPECT_EQ(EmotionBlockLength(0x7FFFFFFF, 0x7FFFFFFF), 0) << "over the cap";
  struct Case {
    int64_t block, offset, length;
    bool inside;
  };
  // A slot must have a positive length and end within the block: 99 + 1 fits in 100, 100 + 1 does
  // not. In 32-bit arithmetic 0x7FFFFFF0 + 0x7FFFFFF0 would wrap to -32 and slip under the limit,
  // so the check must not rely on such a sum.
  for (const Case& c : {Case{100, 0, 100, true}, Case{100, 99, 1, true}, Case{100, 100, 1, false},
                        Case{100, -1, 10, false}, Case{100, 10, 0, false}, Case{100, 10, -5, false},
                        Case{100, 0x7FFFFFF0, 0x7FFFFFF0, false}, Case{0, 0, 1, false}})
    EXPECT_EQ(EmotionSlotInBlock(c.block, c.offset, c.length), c.inside) << c.offset << "+" << c.length;
  std::string_view out;
  EXPECT_TRUE(EmotionSlotBytes("abcdef", 2, 3, &out));
  EXPECT_EQ(out, "cde");
  // 4 + 3 = 7 runs past the 6 bytes, and the call fails instead of returning the shorter "ef".
  EXPECT_FALSE(EmotionSlotBytes("abcdef", 4, 3, &out));
}

}  // namespace

namespace {

TEST(ImageFilesTest, GreyCopiesKeepAlphaAndSaveInTheFourFormats) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("qzgrey" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Gdiplus::Bitmap red(20, 10, Gdiplus::PixelFormat32bppARGB);
  // The left half is opaque red and the right half fully transparent, so one picture tests both
  // the grey value and the alpha.
  for (INT y = 0; y < 10; ++y)
    for (INT x = 0; x < 20; ++x) red.SetPixel(x, y, x < 10 ? Gdiplus::Color(255, 200, 0, 0) : Gdiplus::Color(0, 0, 0, 0));
  const std::wstring src = qz::Utf8ToWide((dir / "red.png").string());
  ASSERT_TRUE(SaveImageWithFormat(&red, src.c_str(), SAVE_IMAGE_PNG));
  // The file names have no extension, so the format argument alone has to choose the encoder.
  for (int format : {SAVE_IMAGE_BMP, SAVE_IMAGE_JPEG, SAVE_IMAGE_GIF})
    EXPECT_TRUE(SaveImageWithFormat(&red, qz::Utf8ToWide((dir / ("f" + std::to_string(format))).string()).c_str(),
                                    format));
  // Both refused calls name the file that MakeGreyImage reads next, so a refusal must also leave
  // an existing file usable.
  EXPECT_FALSE(SaveImageWithFormat(&red, src.c_str(), 4));
  EXPECT_FALSE(SaveImageWithFormat(nullptr, src.c_str(), 0));

  const std::wstring grey = qz::Utf8ToWide((dir / "redgray.bmp").string());
  ASSERT_TRUE(MakeGreyImage(src.c_str(), grey.c_str(), 16, 16, SAVE_IMAGE_BMP));
  std::unique_ptr<Gdiplus::Bitmap> back(Gdiplus::Bitmap::FromFile(grey.c_str()));
  ASSERT_EQ(back->GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(back->GetWidth(), 16u);
  Gdiplus::Color c;
  // Scaled from 20 to 16 wide, the colour edge moves from x = 10 to x = 8. Pixels 2 and 14 lie
  // well away from it, where blending at the edge cannot change them.
  back->GetPixel(2, 8, &c);
  EXPECT_EQ(c.GetA(), 255);
  EXPECT_NEAR(c.GetR(), 60, 2) << "0.3 x 200";
  EXPECT_EQ(c.GetR(), c.GetG());
  EXPECT_EQ(c.GetG(), c.GetB());
  back->GetPixel(14, 8, &c);
  EXPECT_EQ(c.GetA(), 0) << "alpha kept";
  EXPECT_FALSE(MakeGreyImage(L"/no/such.png", grey.c_str(), 16, 16, SAVE_IMAGE_BMP));
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
