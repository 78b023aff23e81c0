/*
 * Builds blocks of file names on the global heap, reads them back, and offers a list of names as
 * an OLE data object. A query goes through two stack objects: Locked pins the block, then Reader
 * checks the header, looks for the index at the block's end and finds names by byte offset. Reader
 * points into the memory Locked holds, so the Locked object must outlive it. Building is done in
 * MakeHDrop, which FileDataObject calls afresh for each GetData, so every receiver owns its own
 * block.
 */
#include "win/ShellDrop.h"

#include <cstring>

#include "win/ComObject.h"
#include "win/Kernel.h"
#include "win/User.h"

// Block layout made here:
//   DROPFILES | name NUL name NUL ... NUL | pad | DWORD offsets[count] |
//   Index { DWORD offsetsAt, count, magic }
// The offsets let a name be found without walking the list, so reading every
// name of a large drop stays linear. Blocks without the index (made
// elsewhere) are walked.

namespace {

constexpr DWORD kIndexMagic = 0x58444451;  // "QDDX"

struct Index {
  DWORD offsetsAt;
  DWORD count;
  DWORD magic;
};

// Copies the value out byte by byte, so `at` needs no particular alignment.
DWORD ReadDword(const unsigned char* at) {
  DWORD v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Holds the block locked while a query reads it.
class Locked {
 public:
  explicit Locked(HDROP drop) : handle_(reinterpret_cast<HGLOBAL>(drop)) {
    if (handle_ == nullptr) return;
    // A size of zero ends the set-up before locking. data_ then stays null, which Reader takes as
    // an invalid block and the destructor as nothing to unlock.
    size_ = GlobalSize(handle_);
    if (size_ == 0) return;
    data_ = static_cast<const unsigned char*>(GlobalLock(handle_));
  }
  ~Locked() {
    if (data_ != nullptr) GlobalUnlock(handle_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  HGLOBAL handle_;
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

// A name: where it starts and its length in characters.
struct Name {
  size_t offset = 0;
  size_t length = 0;
};

class Reader {
 public:
  explicit Reader(const Locked& block) : data_(block.data()), size_(block.size()) {
    if (data_ == nullptr || size_ < sizeof(DROPFILES)) return;
    DROPFILES head;
    std::memcpy(&head, data_, sizeof head);
    // The list must start behind the header, inside the block and on a whole character, because
    // NameAt reads WCHARs straight from that address.
    if (!head.fWide || head.pFiles < sizeof(DROPFILES) || head.pFiles > size_ || head.pFiles % sizeof(WCHAR) != 0)
      return;
    listAt_ = head.pFiles;
    listEnd_ = size_;
    valid_ = true;
    // Runs last because it tests against listAt_ and, when it accepts the index, pulls listEnd_
    // in.
    ReadIndex();
  }

  bool valid() const { return valid_; }

  UINT Count() const {
    if (!valid_) return 0;
    if (indexed_) return count_;
    UINT n = 0;
    Name name;
    // Stops at the closing empty name, or at the end of the list area if no NUL is left there. The
    // step is in bytes and includes the name's NUL.
    for (size_t at = listAt_; NameAt(at, name) && name.length > 0; at += (name.length + 1) * sizeof(WCHAR)) ++n;
    return n;
  }

  bool Find(UINT i, Name& out) const {
    if (!valid_) return false;
    if (indexed_) {
      if (i >= count_) return false;
      const size_t at = ReadDword(data_ + offsetsAt_ + static_cast<size_t>(i) * sizeof(DWORD));
      // The offset comes from the block itself, so it is checked again here: not before the list,
      // and on a character boundary. NameAt checks the upper end.
      if (at < listAt_ || at % sizeof(WCHAR) != 0) return false;
      return NameAt(at, out) && out.length > 0;
    }
    // Without an index the walk starts from the first name each time, so finding name i passes
    // over the i names before it.
    size_t at = listAt_;
    for (UINT k = 0;; ++k) {
      if (!NameAt(at, out) || out.length == 0) return false;
      if (k == i) return true;
      at += (out.length + 1) * sizeof(WCHAR);
    }
  }

  const WCHAR* Text(const Name& name) const { return reinterpret_cast<const WCHAR*>(data_ + name.offset); }

 private:
  void ReadIndex() {
    // Keeps size_ - sizeof(Index) below from wrapping and the index from overlapping the header.
    if (size_ < listAt_ + sizeof(Index)) return;
    Index index;
    std::memcpy(&index, data_ + size_ - sizeof(Index), sizeof index);
    if (index.magic != kIndexMagic || index.offsetsAt < listAt_ || index.offsetsAt % sizeof(DWORD) != 0) return;
    const size_t tableEnd = size_ - sizeof(Index);
    // The table must fill the gap up to the Index exactly: with a count of 3 the gap has to be 12
    // bytes. On any mismatch indexed_ stays false and the list is walked instead.
    if (index.offsetsAt > tableEnd || (tableEnd - index.offsetsAt) / sizeof(DWORD) != index.count ||
        (tableEnd - index.offsetsAt) % sizeof(DWORD) != 0)
      return;
    indexed_ = true;
    count_ = index.count;
    offsetsAt_ = index.offsetsAt;
    // Names now have to end before the table, so offset bytes cannot be read as text.
    listEnd_ = index.offsetsAt;
  }

  // The NUL-terminated name at byte offset `at`, inside the list area.
  bool NameAt(size_t at, Name& out) const {
    if (at >= listEnd_) return false;
    // Rounded down to whole characters, so the search for the NUL stays inside the list area even
    // if the area ends in a partial one.
    const size_t room = (listEnd_ - at) / sizeof(WCHAR);
    const auto* text = reinterpret_cast<const WCHAR*>(data_ + at);
    const WCHAR* nul = std::wmemchr(text, L'\0', room);
    if (nul == nullptr) return false;
    out.offset = at;
    out.length = static_cast<size_t>(nul - text);
    return true;
  }

  const unsigned char* data_;
  size_t size_;
  size_t listAt_ = 0;
  size_t listEnd_ = 0;
  bool valid_ = false;
  bool indexed_ = false;
  UINT count_ = 0;
  size_t offsetsAt_ = 0;
};

// ---- the file data object -------------------------------------------------------

HRESULT CheckFormat(const FORMATETC* format) {
  // The first test that fails picks the error code, so a wrong format is reported ahead of a wrong
  // aspect, index or medium. tymed is a bit set: other media may be asked for as long as
  // TYMED_HGLOBAL is among them.
  if (format == nullptr) return E_INVALIDARG;
  if (format->cfFormat != CF_HDROP) return DV_E_FORMATETC;
  if (format->dwAspect != 0 && format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (format->lindex != -1 && format->lindex != 0) return DV_E_LINDEX;
  if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
  return S_OK;
}

constexpr FORMATETC kHDropFormat{static_cast<CLIPFORMAT>(CF_HDROP), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

class FormatEnum final : public qz::com::ComObject<IEnumFORMATETC> {
 public:
  explicit FormatEnum(ULONG position) : position_(position) {}

  HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override {
    // The caller may leave out the count only when asking for one element, where S_OK or S_FALSE
    // already tells whether it was filled.
    if (rgelt == nullptr || (pceltFetched == nullptr && celt != 1)) return E_INVALIDARG;
    ULONG fetched = 0;
    // There is one format to list, so position_ is 0 before it and 1 after it.
    while (fetched < celt && position_ < 1) {
      rgelt[fetched++] = kHDropFormat;
      ++position_;
    }
    if (pceltFetched != nullptr) *pceltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG celt) override {
    // Moves no further than the end: Skip(3) from position 0 leaves position_ at 1 and returns
    // S_FALSE.
    const ULONG left = position_ < 1 ? 1 - position_ : 0;
    position_ += celt < left ? celt : left;
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumFORMATETC** ppenum) override {
    if (ppenum == nullptr) return E_POINTER;
    *ppenum = qz::com::NewComObject<FormatEnum, IEnumFORMATETC>(position_);
    return *ppenum != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ULONG position_;
};

class FileDataObject final : public qz::com::ComObject<IDataObject> {
 public:
  explicit FileDataObject(std::vector<std::wstring> files) : files_(std::move(files)) {}

  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (medium == nullptr) return E_INVALIDARG;
    // Emptied before anything can fail, so a caller that gets an error holds a medium with nothing
    // in it to release.
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
    medium->pUnkForRelease = nullptr;
    if (const HRESULT hr = CheckFormat(format); FAILED(hr)) return hr;
    HDROP drop = qz::win::dnd::MakeHDrop(files_);
    if (drop == nullptr) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = reinterpret_cast<HGLOBAL>(drop);
    return S_OK;
  }
  HRESULT QueryGetData(FORMATETC* format) override { return CheckFormat(format); }
  HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** ppenum) override {
    if (ppenum == nullptr) return E_INVALIDARG;
    *ppenum = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    *ppenum = qz::com::NewComObject<FormatEnum, IEnumFORMATETC>(0);
    return *ppenum != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  // Const, so each GetData call delivers the same names however long the object lives.
  const std::vector<std::wstring> files_;
};

// An empty name would read as the end of the list, and an inner NUL would split one name into two.
bool ValidNames(const std::vector<std::wstring>& files) {
  for (const auto& f : files)
    if (f.empty() || f.find(L'\0') != std::wstring::npos) return false;
  return true;
}

}  // namespace

UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch) {
  const Locked block(hDrop);
  const Reader reader(block);
  if (!reader.valid()) return 0;
  if (iFile == 0xFFFFFFFFu) return reader.Count();
  Name name;
  if (!reader.Find(iFile, name)) return 0;
  if (lpszFile == nullptr) return static_cast<UINT>(name.length);
  if (cch == 0) return 0;
  // cch is at least 1 here, so cch - 1 cannot wrap. A 10-character name with cch 5 gives n = 4:
  // four characters, a NUL, and a return value of 4.
  const size_t n = name.length < cch - 1 ? name.length : cch - 1;
  std::wmemcpy(lpszFile, reader.Text(name), n);
  lpszFile[n] = L'\0';
  return static_cast<UINT>(n);
}

void DragFinish(HDROP hDrop) {
  if (hDrop != nullptr) GlobalFree(reinterpret_cast<HGLOBAL>(hDrop));
}

void DragAcceptFiles(HWND hwnd, BOOL fAccept) {
  if (!IsWindow(hwnd)) return;
  const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  const LONG_PTR want = fAccept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
  // The style is written only when the bit really changes.
  if (want != ex) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, want);
}

namespace qz::win::dnd {

HDROP MakeHDrop(const std::vector<std::wstring>& files, POINT pt, BOOL nonClient) {
  if (!ValidNames(files)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Each name takes its length plus a NUL; with no files the list is just this one NUL.
  size_t chars = 1;  // the closing empty name
  for (const auto& f : files) chars += f.size() + 1;
  const size_t listAt = sizeof(DROPFILES);
  size_t offsetsAt = listAt + chars * sizeof(WCHAR);
  // Rounds up to a multiple of 4, which ReadIndex demands of offsetsAt: 46 becomes (46 + 3) / 4 *
  // 4 = 48.
  offsetsAt = (offsetsAt + sizeof(DWORD) - 1) / sizeof(DWORD) * sizeof(DWORD);
  const size_t total = offsetsAt + files.size() * sizeof(DWORD) + sizeof(Index);
  // Offsets are stored as DWORDs, so the whole block has to stay within 32 bits for the casts
  // below to keep their values.
  if (total > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HGLOBAL memory = GlobalAlloc(GHND, total);
  if (memory == nullptr) return nullptr;
  auto* data = static_cast<unsigned char*>(GlobalLock(memory));
  if (data == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  const DROPFILES head{static_cast<DWORD>(listAt), pt, nonClient ? TRUE : FALSE, TRUE};
  std::memcpy(data, &head, sizeof head);
  // `at` follows the same steps as the walk in Reader::Find, so both ways of reading reach the
  // same names.
  size_t at = listAt;
  for (size_t i = 0; i < files.size(); ++i) {
    const DWORD offset = static_cast<DWORD>(at);
    std::memcpy(data + offsetsAt + i * sizeof(DWORD), &offset, sizeof offset);
    std::memcpy(data + at, files[i].c_str(), (files[i].size() + 1) * sizeof(WCHAR));
    at += (files[i].size() + 1) * sizeof(WCHAR);
  }
  // The closing empty name and the padding are already zero (GHND).
  const Index index{static_cast<DWORD>(offsetsAt), static_cast<DWORD>(files.size()), kIndexMagic};
  // Placed at the very end because ReadIndex looks for it by counting back from the block's size.
  std::memcpy(data + total - sizeof(Index), &index, sizeof index);
  GlobalUnlock(memory);
  return reinterpret_cast<HDROP>(memory);
}

HRESULT CreateFileDataObject(const std::vector<std::wstring>& files, IDataObject** ppDataObject) {
  if (ppDataObject == nullptr) return E_INVALIDARG;
  *ppDataObject = nullptr;
  if (!ValidNames(files)) return E_INVALIDARG;
  *ppDataObject = qz::com::NewComObject<FileDataObject, IDataObject>(files);
  return *ppDataObject != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace qz::win::dnd
