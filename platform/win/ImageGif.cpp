// GIF through giflib, one record at a time (never the slurp call, whose
// allocations trust the header): every frame is composed onto a canvas the
// size of the logical screen, honouring disposal and transparency, and kept
// as a full picture with its delay.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "win/ImageCodec.h"
#include "win/ImageCodecDetail.h"

namespace qz::image {

namespace {

// With a full table an LZW code of 12 bits yields at most 4096 pixels.
constexpr uint64_t kGifPixelsPerByte = 4096;

// Cursor over the caller's bytes, passed to giflib as its user data. `pos` never exceeds `size`,
// so `size - pos` is the count of unread bytes and cannot wrap.
struct MemReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Read callback for giflib. Near the end it hands over fewer bytes than asked, or 0. giflib takes
// a short count as a read error, which is how a truncated file ends up as Invalid in DecodeGif.
int ReadMem(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<MemReader*>(gif->UserData);
  if (len <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(len), r->size - r->pos);
  std::memcpy(buf, r->data + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

// Lets the unique_ptr in DecodeGif close the giflib handle on every return path. DGifCloseFile
// wants somewhere to put an error code, but at this point nothing can act on it.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int err = 0;
    DGifCloseFile(gif, &err);
  }
};

// The part of the canvas that a frame drew on, kept so that the next frame can clear it.
struct Rect {
  uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // clipped to the canvas, x1/y1 exclusive
};

// The order in which an interlaced frame's rows arrive.
std::vector<uint32_t> RowOrder(uint32_t height, bool interlaced) {
  std::vector<uint32_t> order;
  order.reserve(height);
  if (!interlaced) {
    for (uint32_t y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // Four passes visit each row once. For height 10 they give 0 8, then 4, then 2 6, then 1 3 5 7
  // 9. A pass whose start lies beyond the height adds nothing, so a one-row frame yields just row
  // 0.
  static const uint32_t kStart[] = {0, 4, 2, 1};
  static const uint32_t kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (uint32_t y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  }
  return order;
}

}  // namespace

// Walks the records until the terminator. A graphics control extension fills `gcb`, and the next
// image record uses it and resets it. The picture grows in `img` and is moved to `out` at the very
// end, so an error in a late frame discards the earlier ones too.
CodecStatus DecodeGif(std::span<const uint8_t> data, DecodedImage& out) {
  out = DecodedImage{};
  DecodedImage img;
  // Declared before `gif`, so it is destroyed after it: the handle keeps a pointer to this reader
  // until it is closed.
  MemReader reader{data.data(), data.size(), 0};
  int err = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadMem, &err));
  if (!gif) return CodecStatus::Invalid;

  // A screen size of zero is let through here and replaced by the first frame's extent below.
  uint32_t canvasW = gif->SWidth > 0 ? static_cast<uint32_t>(gif->SWidth) : 0;
  uint32_t canvasH = gif->SHeight > 0 ? static_cast<uint32_t>(gif->SHeight) : 0;
  std::vector<uint32_t> canvas, saved;
  std::vector<uint8_t> indices;
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  int prevDisposal = DISPOSAL_UNSPECIFIED;
  Rect prevRect;
  uint64_t totalPixels = 0;
  bool translucent = false;

  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return CodecStatus::Invalid;
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) return CodecStatus::Invalid;
      // `ext[0]` is the length of the sub-block and the payload starts at `ext + 1`. The length
      // check keeps the 4-byte parse inside the block.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) DGifExtensionToGCB(4, ext + 1, &gcb);
      // The remaining sub-blocks have to be consumed, whatever the extension, before the next
      // record type can be read. giflib sets `ext` to null after the last one.
      while (ext) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) return CodecStatus::Invalid;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) return CodecStatus::Invalid;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return CodecStatus::Invalid;

    const GifImageDesc desc = gif->Image;
    if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0) return CodecStatus::Invalid;
    const auto fw = static_cast<uint32_t>(desc.Width), fh = static_cast<uint32_t>(desc.Height);
    // Checked before `indices` is sized, since the frame's sides come straight from the file and
    // may differ from the screen's.
    const CodecStatus frameSize = detail::CheckSize(fw, fh);
    if (frameSize != CodecStatus::Ok) return frameSize;
    // Measured against the bytes still unread, not the whole file. With 100 bytes left the bound
    // is (100 + 64) * 4096 = 671744 pixels, so an 800x800 frame passes and a 1000x1000 one is
    // refused.
    if (!detail::Plausible(reader.size - reader.pos, uint64_t{fw} * fh, kGifPixelsPerByte)) {
      return CodecStatus::Invalid;
    }
    // A frame's own colour table takes precedence over the global one. Either is owned by `gif`,
    // so `map` is used only within this iteration.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) return CodecStatus::Invalid;

    // The frame's indices first, so that a damaged frame costs no canvas.
    indices.resize(size_t{fw} * fh);
    // Lines are read in the order they arrive, but each is stored at its final row `y`. From here
    // on `indices` is top-down, interlaced or not.
    for (uint32_t y : RowOrder(fh, desc.Interlace)) {
      if (DGifGetLine(gif.get(), indices.data() + size_t{y} * fw, desc.Width) == GIF_ERROR) {
        return CodecStatus::Invalid;
      }
    }

    // The canvas is allocated once, at the first frame, and its size then holds for the whole
    // file. Without a usable screen size it becomes offset plus size: Left 10 and Width 20 give a
    // width of 30.
    if (canvas.empty()) {
      if (canvasW == 0 || canvasH == 0) {
        canvasW = static_cast<uint32_t>(desc.Left) + fw;
        canvasH = static_cast<uint32_t>(desc.Top) + fh;
      }
      const CodecStatus size = detail::CheckSize(canvasW, canvasH);
      if (size != CodecStatus::Ok) return size;
      // Zero is fully transparent, so areas that no frame covers stay transparent.
      canvas.assign(size_t{canvasW} * canvasH, 0);
    }
    const uint64_t canvasPixels = uint64_t{canvasW} * canvasH;
    // Every frame is stored as a full canvas, so the budget counts canvas pixels, not frame
    // pixels. A 4096x4096 canvas uses 16777216 per frame: four frames fill kMaxPixels exactly and
    // a fifth is TooLarge.
    if (img.frames.size() >= kMaxFrames || totalPixels + canvasPixels > kMaxPixels) return CodecStatus::TooLarge;

    // What the previous frame asked to leave behind.
    if (prevDisposal == DISPOSE_BACKGROUND) {
      // Clears to transparent, not to the file's background colour. `prevRect` was clipped to the
      // canvas when it was stored, so these iterators stay in range.
      for (uint32_t y = prevRect.y0; y < prevRect.y1; ++y) {
        std::fill(canvas.begin() + y * size_t{canvasW} + prevRect.x0, canvas.begin() + y * size_t{canvasW} + prevRect.x1,
                  0u);
      }
    } else if (prevDisposal == DISPOSE_PREVIOUS && !saved.empty()) {
      // Copied rather than moved, so `saved` still holds a complete canvas afterwards.
      canvas = saved;
    }
    // Has to come after the previous frame's disposal and before this frame is drawn. Saving
    // earlier would bring back pixels that should be gone, and saving later would include this
    // frame itself. In a run of such frames, each one returns to the same base.
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;

    // Clips the frame to the canvas. On a canvas 100 wide, Left 90 and Width 20 give x0 = 90 and
    // x1 = 100, so ten columns are drawn. Left 120 gives x0 = x1 = 100 and draws nothing, though
    // the frame is still stored with its delay.
    Rect rect;
    rect.x0 = std::min(static_cast<uint32_t>(desc.Left), canvasW);
    rect.y0 = std::min(static_cast<uint32_t>(desc.Top), canvasH);
    rect.x1 = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{rect.x0} + fw, canvasW));
    rect.y1 = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{rect.y0} + fh, canvasH));
    for (uint32_t y = rect.y0; y < rect.y1; ++y) {
      const uint8_t* src = indices.data() + size_t{y - rect.y0} * fw;
      uint32_t* dst = canvas.data() + size_t{y} * canvasW;
      for (uint32_t x = rect.x0; x < rect.x1; ++x) {
        const int index = src[x - rect.x0];
        // Skipping leaves what earlier frames drew. NO_TRANSPARENT_COLOR is -1, which no byte
        // index equals, so without a transparent index every pixel is painted.
        if (index == gcb.TransparentColor) continue;
        if (index < map->ColorCount) {
          const GifColorType& c = map->Colors[index];
          dst[x] = 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
        } else {
          dst[x] = 0xFF000000u;  // an index past the palette: black
        }
      }
    }

    // Tests the composed canvas, not the frame: a frame with transparent pixels over an opaque
    // picture does not count as transparency. Once true, later canvases are not scanned.
    translucent = translucent || detail::AnyTranslucent(canvas.data(), canvas.size());
    // The canvas is copied because the next frame is drawn on top of it.
    img.frames.push_back(ImageFrame{canvas, static_cast<uint32_t>(std::max(gcb.DelayTime, 0))});
    totalPixels += canvasPixels;
    // Disposal is deferred to the next image record, so the last frame's is never carried out.
    prevDisposal = gcb.DisposalMode;
    prevRect = rect;
    // A control block applies to one image. Without the reset, its delay and transparent index
    // would leak into a following frame that has none.
    gcb = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  if (img.frames.empty()) return CodecStatus::Invalid;
  img.format = ImageFormat::Gif;
  img.width = canvasW;
  img.height = canvasH;
  img.hasAlpha = translucent;
  out = std::move(img);
  return CodecStatus::Ok;
}

// ---- encoding ---------------------------------------------------------------

namespace {

// Only alpha 0 counts as transparent when encoding. Any other alpha is dropped and the pixel
// becomes opaque in its own RGB.
constexpr uint32_t kTransparentAlpha = 0;

// An indexed picture: palette (RGB), the transparent index or -1, and one
// index per pixel.
struct Indexed {
  std::vector<uint32_t> palette;
  int transparent = -1;
  std::vector<uint8_t> indices;
};

bool IsTransparent(uint32_t argb) { return (argb >> 24) == kTransparentAlpha; }

// Exact palette when the picture has few enough colours.
bool QuantiseExact(const PixelView& img, size_t maxColours, Indexed& q) {
  std::unordered_map<uint32_t, uint8_t> index;
  q.indices.resize(size_t{img.width} * img.height);
  size_t k = 0;
  for (uint32_t y = 0; y < img.height; ++y) {
    const uint32_t* row = img.pixels + y * img.stride;
    for (uint32_t x = 0; x < img.width; ++x, ++k) {
      if (IsTransparent(row[x])) continue;  // filled in once the palette is known
      const uint32_t rgb = row[x] & 0xFFFFFFu;
      auto it = index.find(rgb);
      if (it == index.end()) {
        // Tested before the colour is added, so with at most 256 colours the largest index is 255
        // and fits the byte.
        if (q.palette.size() == maxColours) return false;
        it = index.emplace(rgb, static_cast<uint8_t>(q.palette.size())).first;
        q.palette.push_back(rgb);
      }
      q.indices[k] = it->second;
    }
  }
  return true;
}

// Median cut over a 5-bit-per-channel histogram; each histogram cell maps
// to the box it ended in, whose colour is the mean of its pixels.
void QuantiseMedianCut(const PixelView& img, size_t maxColours, Indexed& q) {
  constexpr size_t kCells = 1 << 15;
  // Packs the top five bits of each channel as RRRRRGGGGGBBBBB. 0xFFFF8040 has red 31, green 16
  // and blue 8, which gives 0x7E08.
  auto key = [](uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 9) & 0x7C00) | ((argb >> 6) & 0x03E0) | ((argb >> 3) & 0x001F));
  };
  // Sums hold the full 8-bit channels, so a box's mean colour is finer than the 5-bit grid it was
  // cut on.
  struct Cell {
    uint64_t r = 0, g = 0, b = 0;
    uint32_t count = 0;
  };
  std::vector<Cell> cells(kCells);
  for (uint32_t y = 0; y < img.height; ++y) {
    const uint32_t* row = img.pixels + y * img.stride;
    for (uint32_t x = 0; x < img.width; ++x) {
      if (IsTransparent(row[x])) continue;
      Cell& c = cells[key(row[x])];
      c.r += (row[x] >> 16) & 0xFF;
      c.g += (row[x] >> 8) & 0xFF;
      c.b += row[x] & 0xFF;
      ++c.count;
    }
  }
  // Holds the keys of the occupied cells. Each box is a half-open range of this list, and the
  // boxes together cover it without overlap.
  std::vector<uint16_t> used;
  for (size_t i = 0; i < kCells; ++i) {
    if (cells[i].count) used.push_back(static_cast<uint16_t>(i));
  }
  auto channel = [](uint16_t k, int axis) { return (k >> (10 - 5 * axis)) & 0x1F; };

  struct Box {
    size_t begin, end;
    uint64_t count;
    int axis;  // widest channel
    int range;
  };
  // Computes a box's pixel count and its widest channel, where red wins ties, then green. A range
  // of 0 means that the box holds a single cell.
  auto makeBox = [&](size_t begin, size_t end) {
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    uint64_t count = 0;
    for (size_t i = begin; i < end; ++i) {
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], channel(used[i], a));
        hi[a] = std::max(hi[a], channel(used[i], a));
      }
      count += cells[used[i]].count;
    }
    Box box{begin, end, count, 0, hi[0] - lo[0]};
    for (int a = 1; a < 3; ++a) {
      if (hi[a] - lo[a] > box.range) {
        box.axis = a;
        box.range = hi[a] - lo[a];
      }
    }
    return box;
  };
  std::vector<Box> boxes{makeBox(0, used.size())};
  while (boxes.size() < maxColours) {
    size_t best = boxes.size();
    uint64_t bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      // Weighs population against spread: 1000 pixels over range 3 score 3000 and are split before
      // 200 pixels over range 10, which score 2000. A one-cell box scores 0 and is never chosen.
      const uint64_t score = boxes[i].count * static_cast<uint64_t>(boxes[i].range);
      if (boxes[i].end - boxes[i].begin >= 2 && score > bestScore) {
        best = i;
        bestScore = score;
      }
    }
    if (best == boxes.size()) break;  // nothing left to split
    const Box box = boxes[best];
    // Reorders only this box's own range, so the ranges of the other boxes stay valid.
    std::sort(used.begin() + box.begin, used.begin() + box.end,
              [&](uint16_t a, uint16_t b) { return channel(a, box.axis) < channel(b, box.axis); });
    // Looks for the pixel median while leaving at least one cell on each side. Counts 3, 4, 5
    // (total 12) go from acc 3 to 7, where 14 >= 12 stops the loop, and split as 3, 4 | 5.
    size_t mid = box.begin + 1;
    uint64_t acc = cells[used[box.begin]].count;
    while (mid + 1 < box.end && acc * 2 < box.count) acc += cells[used[mid++]].count;
    boxes[best] = makeBox(box.begin, mid);
    boxes.push_back(makeBox(mid, box.end));
  }

  // Maps a cell key to its palette index. Each opaque pixel's cell is in `used`, so the zero
  // default is never looked up.
  std::vector<uint8_t> lut(kCells, 0);
  for (size_t b = 0; b < boxes.size(); ++b) {
    uint64_t r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
      const Cell& c = cells[used[i]];
      r += c.r;
      g += c.g;
      bl += c.b;
      n += c.count;
      lut[used[i]] = static_cast<uint8_t>(b);
    }
    // `n` cannot be 0, because each box holds at least one occupied cell. Palette order is box
    // order, which `lut` relies on.
    q.palette.push_back(static_cast<uint32_t>(((r / n) << 16) | ((g / n) << 8) | (bl / n)));
  }
  q.indices.resize(size_t{img.width} * img.height);
  size_t k = 0;
  for (uint32_t y = 0; y < img.height; ++y) {
    const uint32_t* row = img.pixels + y * img.stride;
    for (uint32_t x = 0; x < img.width; ++x, ++k) {
      if (!IsTransparent(row[x])) q.indices[k] = lut[key(row[x])];
    }
  }
}

// Looks for transparency first, because it decides how many colours the quantisers may use. The
// exact palette is tried before median cut.
Indexed Quantise(const PixelView& img) {
  bool anyTransparent = false;
  for (uint32_t y = 0; y < img.height && !anyTransparent; ++y) {
    for (uint32_t x = 0; x < img.width; ++x) {
      if (IsTransparent(img.pixels[y * img.stride + x])) {
        anyTransparent = true;
        break;
      }
    }
  }
  // One of the 256 slots is held back for the transparent index, which therefore is at most 255.
  const size_t maxColours = anyTransparent ? 255 : 256;
  Indexed q;
  if (!QuantiseExact(img, maxColours, q)) {
    q = Indexed{};
    QuantiseMedianCut(img, maxColours, q);
  }
  if (anyTransparent) {
    // The new entry goes after the colours, so their indices stay put: three colours take 0 to 2
    // and transparent takes 3. A wholly transparent picture gets index 0 and a one-entry palette.
    q.transparent = static_cast<int>(q.palette.size());
    q.palette.push_back(0);
    size_t k = 0;
    for (uint32_t y = 0; y < img.height; ++y) {
      for (uint32_t x = 0; x < img.width; ++x, ++k) {
        if (IsTransparent(img.pixels[y * img.stride + x])) q.indices[k] = static_cast<uint8_t>(q.transparent);
      }
    }
  }
  return q;
}

// Write callback for giflib, which compares the returned count with `len` to detect a failed
// write.
int WriteMem(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

}  // namespace

// Writes in the order the format demands: screen and palette, optional transparency, image
// descriptor, rows, trailer. Everything goes to a local buffer, so `out` is untouched unless all
// the steps succeed.
CodecStatus EncodeGif(const PixelView& image, std::vector<uint8_t>& out) {
  if (!image.pixels || detail::CheckSize(image.width, image.height) != CodecStatus::Ok || image.stride < image.width) {
    return CodecStatus::Invalid;
  }
  Indexed q = Quantise(image);
  // Finds the smallest power of two that holds the palette, as GIF colour tables need: 5 entries
  // give bits = 3 and a table of 8, padded with black. Starting at 1 makes the smallest table two
  // entries.
  int bits = 1;
  while ((size_t{1} << bits) < q.palette.size()) ++bits;
  std::vector<GifColorType> colours(size_t{1} << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < q.palette.size(); ++i) {
    colours[i] = GifColorType{static_cast<GifByteType>(q.palette[i] >> 16), static_cast<GifByteType>(q.palette[i] >> 8),
                              static_cast<GifByteType>(q.palette[i])};
  }

  std::vector<uint8_t> buffer;
  int err = 0;
  GifFileType* gif = EGifOpen(&buffer, WriteMem, &err);
  if (!gif) return CodecStatus::Invalid;
  // Selects GIF89a, the version that defines the graphics control extension. It must be set before
  // the screen descriptor, which writes the header.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  bool ok = map && EGifPutScreenDesc(gif, static_cast<int>(image.width), static_cast<int>(image.height), bits, 0, map) !=
                       GIF_ERROR;
  // giflib keeps its own copy of the map, so this one is freed whether or not the call succeeded.
  GifFreeMapObject(map);
  // The control block has to precede the image descriptor, since it applies to the image that
  // follows.
  if (ok && q.transparent >= 0) {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, q.transparent};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, static_cast<int>(image.width), static_cast<int>(image.height), false,
                              nullptr) != GIF_ERROR;
  for (uint32_t y = 0; ok && y < image.height; ++y) {
    // `indices` is packed, so rows advance by the width and not by the view's stride.
    ok = EGifPutLine(gif, q.indices.data() + size_t{y} * image.width, static_cast<int>(image.width)) != GIF_ERROR;
  }
  // Runs even after a failure, because it releases the handle. On success it also writes the
  // trailer through WriteMem, so `buffer` is complete only after this call.
  if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
  if (!ok) return CodecStatus::Invalid;
  out = std::move(buffer);
  return CodecStatus::Ok;
}

}  // namespace qz::image
