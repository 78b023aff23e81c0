// The build's theme folder holds every image of the generator's table, each
// decodable, of the table's size and with something drawn in every cell;
// and the committed theme files beside them.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ImageTable.h"

namespace fs = std::filesystem;
using qz::theme::Format;
using qz::theme::ImageSpec;
using qz::theme::Strip;
using qz::theme::ThemeImages;

namespace {

const fs::path kBuilt = fs::path(QZ_BINARY_DIR) / "theme";
const fs::path kSource = fs::path(QZ_SOURCE_DIR) / "theme";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s;
}

// True when some pixel of the cell at (x, y, w, h) has any opacity.
bool CellHasInk(cairo_surface_t* s, int x, int y, int w, int h) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (data[j * stride + 4 * i + 3] != 0) return true;  // alpha byte (little-endian ARGB32)
  return false;
}

// A BMP of the table's size: the header's signature and dimensions.
void CheckBmp(const ImageSpec& spec, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[26] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  ASSERT_TRUE(in && h[0] == 'B' && h[1] == 'M') << spec.path << ": not a BMP";
  const auto le32 = [&h](int at) { return h[at] | (h[at + 1] << 8) | (h[at + 2] << 16) | (h[at + 3] << 24); };
  EXPECT_EQ(le32(18), spec.width) << spec.path;
  EXPECT_EQ(le32(22), spec.height) << spec.path;
}

void CheckPng(const ImageSpec& spec, const fs::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    ADD_FAILURE() << spec.path << ": does not decode as PNG";
    cairo_surface_destroy(s);
    return;
  }
  EXPECT_EQ(cairo_image_surface_get_width(s), spec.width) << spec.path;
  EXPECT_EQ(cairo_image_surface_get_height(s), spec.height) << spec.path;
  if (cairo_image_surface_get_width(s) == spec.width && cairo_image_surface_get_height(s) == spec.height) {
    cairo_surface_flush(s);
    // Every state of a strip is drawn, not only the first.
    for (int c = 0; c < spec.cells; ++c) {
      const int x = spec.strip == Strip::Horizontal ? c * spec.cellWidth() : 0;
      const int y = spec.strip == Strip::Vertical ? c * spec.cellHeight() : 0;
      EXPECT_TRUE(CellHasInk(s, x, y, spec.cellWidth(), spec.cellHeight())) << spec.path << ": cell " << c << " is empty";
    }
  }
  cairo_surface_destroy(s);
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void CheckJpeg(const ImageSpec& spec, const fs::path& file) {
  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr) << spec.path;
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    ADD_FAILURE() << spec.path << ": does not decode as JPEG";
    return;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  EXPECT_EQ(static_cast<int>(cinfo.output_width), spec.width) << spec.path;
  EXPECT_EQ(static_cast<int>(cinfo.output_height), spec.height) << spec.path;
  std::vector<JSAMPLE> row(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
  bool varied = false;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    varied = varied || std::any_of(row.begin(), row.end(), [&](JSAMPLE v) { return v != row[0]; });
  }
  EXPECT_TRUE(varied) << spec.path << ": one flat colour";
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
}

void CheckGif(const ImageSpec& spec, const fs::path& file) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
  ASSERT_NE(gif, nullptr) << spec.path << ": does not open as GIF";
  ASSERT_EQ(DGifSlurp(gif), GIF_OK) << spec.path << ": does not decode as GIF";
  EXPECT_EQ(gif->SWidth, spec.width) << spec.path;
  EXPECT_EQ(gif->SHeight, spec.height) << spec.path;
  EXPECT_EQ(gif->ImageCount, spec.cells) << spec.path << ": animation frames";
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    const SavedImage& frame = gif->SavedImages[i];
    const size_t n = static_cast<size_t>(frame.ImageDesc.Width) * frame.ImageDesc.Height;
    const bool ink = std::any_of(frame.RasterBits, frame.RasterBits + n,
                                 [&](GifByteType v) { return v != gcb.TransparentColor; });
    EXPECT_TRUE(ink) << spec.path << ": frame " << i << " is fully transparent";
  }
  DGifCloseFile(gif, &error);
}

}  // namespace

TEST(ThemeImageTable, EntriesAreWellFormedAndNameDistinctFiles) {
  std::set<std::string> seen;
  for (const ImageSpec& spec : ThemeImages()) {
    EXPECT_FALSE(spec.diskPath().empty()) << spec.path;
    EXPECT_EQ(spec.diskPath().find('\\'), std::string::npos) << spec.path;
    EXPECT_GT(spec.width, 0) << spec.path;
    EXPECT_GT(spec.height, 0) << spec.path;
    EXPECT_GE(spec.cells, 1) << spec.path;
    if (spec.strip == Strip::Horizontal) {
      EXPECT_EQ(spec.width % spec.cells, 0) << spec.path;
    }
    if (spec.strip == Strip::Vertical) {
      EXPECT_EQ(spec.height % spec.cells, 0) << spec.path;
    }
    // The theme's file lookup ignores case: one spelling per file.
    EXPECT_TRUE(seen.insert(Lower(spec.diskPath())).second) << spec.path << " names a file twice";
  }
}

TEST(ThemeImageTable, DiskPathsMapTheLibrarysSeparators) {
  ImageSpec spec;
  spec.path = "contactlist\\contactlist_newmsg_small_bkgnd\\yellow_left.png";
  EXPECT_EQ(spec.diskPath(), "contactlist/contactlist_newmsg_small_bkgnd/yellow_left.png");
  spec.path = "\\common\\app_add.png";
  EXPECT_EQ(spec.diskPath(), "common/app_add.png");
  spec.path = "TreeExpand.png";
  EXPECT_EQ(spec.diskPath(), "TreeExpand.png");
  spec.path = "a\\b.JPG";
  EXPECT_EQ(spec.format(), Format::Jpeg);
  spec.path = "IM\\file_transfer\\waiting.gif";
  EXPECT_EQ(spec.format(), Format::Gif);
}

TEST(ThemeImages, EveryImageIsInTheBuiltThemeAsTheTableSays) {
  for (const ImageSpec& spec : ThemeImages()) {
    const fs::path file = kBuilt / spec.diskPath();
    if (!fs::is_regular_file(file)) {
      ADD_FAILURE() << spec.path << ": missing from " << kBuilt;
      continue;
    }
    switch (spec.format()) {
      case Format::Png: CheckPng(spec, file); break;
      case Format::Jpeg: CheckJpeg(spec, file); break;
      case Format::Gif: CheckGif(spec, file); break;
      case Format::Bmp: CheckBmp(spec, file); break;
    }
  }
}

TEST(ThemeImages, ThePageListsEveryImageWithItsSize) {
  std::ifstream in(kSource / "README.md");
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(page.empty());
  for (const ImageSpec& spec : ThemeImages()) {
    const std::string row = "| `" + spec.path + "` | " + std::to_string(spec.width) + "x" + std::to_string(spec.height) + " |";
    EXPECT_NE(page.find(row), std::string::npos) << spec.path << " is not listed in theme/README.md";
  }
}

TEST(ThemeImages, CommittedThemeFilesAreCopiedUnchanged) {
  int copied = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), kSource);
    const std::string first = rel.begin()->string();
    if (first == "generator" || rel == "CMakeLists.txt" || rel == "README.md") continue;
    const fs::path built = kBuilt / rel;
    ASSERT_TRUE(fs::is_regular_file(built)) << rel << " not copied";
    std::ifstream a(entry.path(), std::ios::binary), b(built, std::ios::binary);
    const std::string left{std::istreambuf_iterator<char>(a), {}}, right{std::istreambuf_iterator<char>(b), {}};
    EXPECT_EQ(left, right) << rel << " differs from its source";
    ++copied;
  }
  EXPECT_GT(copied, 0) << "the source theme holds committed files (the string table)";
}
