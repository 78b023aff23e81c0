// Image lists and bitmaps loaded from files.
#include <algorithm>
#include <memory>
#include <mutex>
#include <map>
#include <vector>

#include "win/CommCtrl.h"
#include "win/Gdi.h"
#include "win/ImageCodec.h"
#include "win/Kernel.h"
#include "win/LastError.h"
#include "win/PathMap.h"

namespace {

// Serves bitmaps loaded from files and lists of equally sized pictures behind opaque handles.
// Loading decodes a file, flattens it over white and makes a 32-bit bitmap that belongs to the
// caller. A list is created empty under a new handle in a mutex-guarded map, and the other calls
// look it up there. Adding cuts a strip into `cx` by `cy` pieces and stores copies, so the caller
// keeps the source bitmap, while removing or destroying deletes the copies.
struct ImageListData {
  int cx = 0;
  int cy = 0;
  std::vector<HBITMAP> images;  // owned
};

// Lists by handle; handles are never reused, so a stale one finds nothing.
std::mutex& ListsLock() {
  static std::mutex lock;
  return lock;
}
std::map<HIMAGELIST, std::shared_ptr<ImageListData>>& Lists() {
  static std::map<HIMAGELIST, std::shared_ptr<ImageListData>> lists;
  return lists;
}
// Returns shared ownership, so the data outlives the lock even if ImageList_Destroy erases the
// entry meanwhile. An unknown handle gives null.
std::shared_ptr<ImageListData> Find(HIMAGELIST handle) {
  std::lock_guard<std::mutex> guard(ListsLock());
  auto found = Lists().find(handle);
  return found == Lists().end() ? nullptr : found->second;
}

BITMAPINFO TopDown32(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height marks the rows as top-down, the order in which the decoder delivers them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A 32-bit DIB section of `width` x `height` holding `pixels` (top-down).
HBITMAP MakeBitmap(int width, int height, const uint32_t* pixels) {
  const BITMAPINFO info = TopDown32(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  // SetDIBits returns the number of rows it copied. Anything but the full height is a failure, and
  // the new bitmap is deleted so that it does not leak.
  if (SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS) != height) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

// Straight ARGB over white, opaque.
uint32_t OverWhite(uint32_t p) {
  const uint32_t a = p >> 24;
  uint32_t out = 0xFF000000u;
  for (int s = 0; s <= 16; s += 8) {
    const uint32_t c = (p >> s) & 0xFF;
    // Blends each channel with 255 by alpha, and the 127 rounds to nearest. 0x80FF0000 has alpha
    // 128: red stays 255, green and blue become (255 * 127 + 127) / 255 = 127, which gives
    // 0xFFFF7F7F.
    out |= ((c * a + 255 * (255 - a) + 127) / 255) << s;
  }
  return out;
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  (void)instance;
  // Accepts just one form of the call: a bitmap, from a file, at its natural size, with no other
  // flag.
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || (flags & ~LR_LOADFROMFILE) || cx != 0 || cy != 0 ||
      !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string real;
  qz::image::DecodedImage decoded;
  // A path that cannot be mapped and a file that cannot be decoded both report
  // ERROR_FILE_NOT_FOUND.
  if (!qz::paths::MapPath(name, real) || qz::image::DecodeImageFile(real, decoded) != qz::image::CodecStatus::Ok ||
      decoded.frames.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Only the first frame is used, so an animated GIF loads as a still picture.
  std::vector<uint32_t> px = decoded.frames[0].pixels;
  for (uint32_t& p : px) p = OverWhite(p);
  return MakeBitmap(static_cast<int>(decoded.width), static_cast<int>(decoded.height), px.data());
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  (void)flags;
  (void)grow;
  if (cx <= 0 || cy <= 0) return nullptr;
  auto list = std::make_shared<ImageListData>();
  list->cx = cx;
  list->cy = cy;
  // `initial` only reserves room, within 0 to 4096; the list still starts with no images.
  list->images.reserve(static_cast<size_t>(std::clamp(initial, 0, 4096)));
  static uintptr_t s_next = 0x5A000;
  std::lock_guard<std::mutex> guard(ListsLock());
  // The counter is advanced under the lock, so two threads cannot get the same handle.
  HIMAGELIST handle = reinterpret_cast<HIMAGELIST>(++s_next);
  Lists()[handle] = list;
  return handle;
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  std::shared_ptr<ImageListData> list;
  {
    std::lock_guard<std::mutex> guard(ListsLock());
    auto found = Lists().find(handle);
    if (found == Lists().end()) return FALSE;
    list = found->second;
    // Unregistered under the lock before the bitmaps are deleted, so later lookups, including a
    // second destroy, find nothing.
    Lists().erase(found);
  }
  for (HBITMAP b : list->images) DeleteObject(b);
  list->images.clear();
  return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  (void)mask;
  std::shared_ptr<ImageListData> list = Find(handle);
  if (!list || !image) return -1;
  BITMAP bm{};
  // Refuses a source narrower than one piece. A shorter one is accepted and padded below.
  if (GetObjectW(image, sizeof bm, &bm) != sizeof bm || bm.bmWidth < list->cx || bm.bmHeight <= 0) return -1;
  std::vector<uint32_t> px(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  BITMAPINFO info = TopDown32(bm.bmWidth, bm.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, image, 0, static_cast<UINT>(bm.bmHeight), px.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (rows != bm.bmHeight) return -1;
  const int first = static_cast<int>(list->images.size());
  // Columns left over at the right are ignored: a strip 50 wide with cx = 16 gives 3 pieces and
  // drops 2 columns.
  const int pieces = bm.bmWidth / list->cx;
  std::vector<uint32_t> piece(static_cast<size_t>(list->cx) * list->cy, 0xFFFFFFFFu);
  for (int k = 0; k < pieces; ++k) {
    // Each pass overwrites the whole buffer, so nothing carries over from the previous piece. Rows
    // below the source are white, and alpha is forced to opaque.
    for (int y = 0; y < list->cy; ++y)
      for (int x = 0; x < list->cx; ++x)
        piece[static_cast<size_t>(y) * list->cx + x] =
            y < bm.bmHeight ? (px[static_cast<size_t>(y) * bm.bmWidth + k * list->cx + x] | 0xFF000000u) : 0xFFFFFFFFu;
    HBITMAP copy = MakeBitmap(list->cx, list->cy, piece.data());
    // Failing on the first piece gives -1. Failing later keeps the pieces already added and still
    // returns the index of the first.
    if (!copy) return k == 0 ? -1 : first;
    list->images.push_back(copy);
  }
  return first;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  std::shared_ptr<ImageListData> list = Find(handle);
  if (!list) return FALSE;
  // -1 empties the list, but its handle stays valid.
  if (index == -1) {
    for (HBITMAP b : list->images) DeleteObject(b);
    list->images.clear();
    return TRUE;
  }
  if (index < 0 || static_cast<size_t>(index) >= list->images.size()) return FALSE;
  DeleteObject(list->images[static_cast<size_t>(index)]);
  // Later images move down by one: after removing index 1, the former index 2 is 1.
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  std::shared_ptr<ImageListData> list = Find(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  (void)style;
  std::shared_ptr<ImageListData> list = Find(handle);
  if (!list || !dc || index < 0 || static_cast<size_t>(index) >= list->images.size()) return FALSE;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return FALSE;
  HGDIOBJ old = SelectObject(mem, list->images[static_cast<size_t>(index)]);
  const BOOL ok = BitBlt(dc, x, y, list->cx, list->cy, mem, 0, 0, SRCCOPY);
  // The old object goes back before the DC is deleted, so the list's bitmap is no longer selected
  // anywhere and can be deleted later.
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok;
}
