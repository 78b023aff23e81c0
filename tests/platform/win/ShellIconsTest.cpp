// Shell icons drawn for names that need not exist, their drawing and
// freeing, the shell allocator, and the class-object Error helpers.
#include <gtest/gtest.h>

#include <string>

#include "GdiTestUtil.h"
#include "win/AtlCom.h"
#include "win/BStr.h"
#include "win/ShellAlloc.h"
#include "win/ShellFolders.h"
#include "win/Files.h"
#include "win/ShellIcons.h"

namespace {

using qz::gdi::testing::DibCanvas;

// Returns null when the shell refuses the request, and then leaves the index as it was. A returned
// icon belongs to the caller, who must pass it to DestroyIcon. The default flags ask for a small
// icon chosen from the name and attributes alone, so the path need not exist.
HICON IconFor(LPCWSTR path, DWORD attributes, UINT flags = SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON,
              int* index = nullptr) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path, attributes, &info, sizeof(info), flags)) return nullptr;
  if (index) *index = info.iIcon;
  return info.hIcon;
}

// The picture an icon draws over white, as a string of pixel values.
std::string PictureOf(HICON icon, int size) {
  DibCanvas canvas(size, size);
  // Every picture starts from the same background, so two strings are equal exactly when the drawn
  // pixels are. An untouched pixel prints as 4294967295, so a digit outside that number, such as 0
  // or 1, proves that something was drawn.
  canvas.Fill(0xFFFFFFFF);
  EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL | DI_COMPAT));
  std::string s;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) s += std::to_string(canvas.At(x, y)) + ",";
  return s;
}

TEST(ShellIcons, EachExtensionHasItsPictureAndFoldersTheirs) {
  // All indexes start at -1, and the later comparisons expect the two .docx names to share one
  // while .pdf and the folder differ from it.
  int docIndex = -1, upperIndex = -1, pdfIndex = -1, folderIndex = -1;
  HICON doc = IconFor(L"C:\\季度报告.docx", 0, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON, &docIndex);
  HICON upper = IconFor(L"C:\\OTHER.DOCX", 0, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON, &upperIndex);
  HICON pdf = IconFor(L"C:\\report.pdf", 0, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON, &pdfIndex);
  // The directory attribute is what marks this as a folder, since nothing on disk is consulted.
  HICON folder = IconFor(L"C:\\photos\\", FILE_ATTRIBUTE_DIRECTORY,
                         SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON, &folderIndex);
  ASSERT_TRUE(doc && upper && pdf && folder);
  EXPECT_EQ(docIndex, upperIndex);
  EXPECT_NE(docIndex, pdfIndex);
  EXPECT_NE(docIndex, folderIndex);

  // Equal indexes alone would not prove equal images, so the drawn pixels are compared as well.
  const std::string docPicture = PictureOf(doc, 16);
  EXPECT_EQ(docPicture, PictureOf(upper, 16));
  EXPECT_NE(docPicture, PictureOf(pdf, 16));
  EXPECT_NE(docPicture, PictureOf(folder, 16));
  // Something is drawn: not every pixel stayed white.
  EXPECT_NE(docPicture.find_first_not_of("4294967295,"), std::string::npos);

  SIZE small{}, large{};
  EXPECT_TRUE(qz::win::GetIconSize(doc, &small));
  // Leaving out SHGFI_SMALLICON selects the large size, 32 pixels wide instead of 16.
  HICON big = IconFor(L"C:\\x.docx", 0, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES);
  EXPECT_TRUE(qz::win::GetIconSize(big, &large));
  EXPECT_EQ(small.cx, 16);
  EXPECT_EQ(large.cx, 32);
  for (HICON icon : {doc, upper, pdf, folder, big}) EXPECT_TRUE(DestroyIcon(icon));
}

TEST(ShellIcons, RefusesWhatItCannotServe) {
  SHFILEINFOW info{};
  EXPECT_EQ(SHGetFileInfoW(nullptr, 0, &info, sizeof(info), 0x111), 0u);
  EXPECT_EQ(SHGetFileInfoW(L"C:\\a.txt", 0, nullptr, sizeof(info), 0x111), 0u);
  // SHGFI_USEFILEATTRIBUTES only says how to look; with no flag asking for a result, the call
  // answers 0.
  EXPECT_EQ(SHGetFileInfoW(L"C:\\a.txt", 0, &info, sizeof(info), SHGFI_USEFILEATTRIBUTES), 0u);
  // Without SHGFI_USEFILEATTRIBUTES the path is looked at.
  EXPECT_EQ(SHGetFileInfoW(L"/no/such/place/a.txt", 0, &info, sizeof(info), SHGFI_ICON), 0u);
  // The structure began zeroed and none of the refused calls may have put an icon in it, so there
  // is nothing to destroy.
  EXPECT_EQ(info.hIcon, nullptr);
}

TEST(ShellIcons, DrawScalesWithinTheClipAndAFreedIconIsRefused) {
  // The default flags give a 16-pixel icon, so drawing it at 32 by 32 below doubles it in each
  // direction.
  HICON icon = IconFor(L"C:\\a.zip", 0);
  ASSERT_NE(icon, nullptr);
  DibCanvas canvas(40, 40);
  canvas.Fill(0xFFFFFFFF);
  // Stretched to 32 x 32 at (4, 4): pixels change inside that square only.
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 4, 4, icon, 32, 32, 0, nullptr, DI_NORMAL));
  int outside = 0, inside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // The square covers columns and rows 4 to 35; the bounds 36 are exclusive.
      const bool in = x >= 4 && x < 36 && y >= 4 && y < 36;
      if (canvas.At(x, y) != 0xFFFFFFFF) ++(in ? inside : outside);
    }
  EXPECT_EQ(outside, 0);
  // More than 256 of the 1024 pixels must have changed. The rest may stay white, as an icon need
  // not fill its square.
  EXPECT_GT(inside, 32 * 32 / 4);

  // Asking for the mask alone is refused, as is a null device context.
  EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_MASK));
  EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_FALSE(DeleteObject(icon));  // an icon is not a GDI object
  EXPECT_TRUE(DestroyIcon(icon));
  // After the first DestroyIcon the handle is dead: destroying it again or drawing with it must
  // report failure rather than touch freed memory.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_FALSE(DestroyIcon(nullptr));
}

TEST(ShellAllocator, FreesWhatTheShellHandsOut) {
  EXPECT_EQ(SHGetMalloc(nullptr), E_INVALIDARG);
  IMalloc* malloc = nullptr;
  ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
  ASSERT_NE(malloc, nullptr);
  IMalloc* again = nullptr;
  ASSERT_EQ(SHGetMalloc(&again), S_OK);
  // Both requests give the same allocator, yet each one is matched by its own Release at the end.
  EXPECT_EQ(malloc, again);
  // An item list made by the shell goes back through the allocator.
  PIDLIST_ABSOLUTE list = qz::win::MakeItemList(L"/tmp");
  ASSERT_NE(list, nullptr);
  // Freeing the list here ends its life, so it must not be passed to ILFree as well.
  malloc->Free(list);
  void* block = malloc->Alloc(10);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(malloc->GetSize(block), 10u);
  // Realloc may move the block, so the returned pointer replaces the old one.
  block = malloc->Realloc(block, 100);
  EXPECT_GE(malloc->GetSize(block), 100u);
  // Resizing to 0 frees the block and returns null, which is why no Free for it follows.
  EXPECT_EQ(malloc->Realloc(block, 0), nullptr);
  malloc->Free(nullptr);
  again->Release();
  malloc->Release();
}

constexpr CLSID kSomeClass = qz::MakeGuid("{0B2C5E0A-1111-4C55-9D5E-3A1F00000001}");
constexpr IID kSomeInterface = qz::MakeGuid("{0B2C5E0A-1111-4C55-9D5E-3A1F00000002}");
// With no CLSID argument the template falls back to CLSID_NULL; the next class names its own.
class NullClass : public CComCoClass<NullClass> {};
class NamedClass : public CComCoClass<NamedClass, &kSomeClass> {};

std::wstring TakeDescription(GUID* iid = nullptr) {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK) return L"<none>";
  BSTR text = nullptr;
  info->GetDescription(&text);
  if (iid) info->GetGUID(iid);
  std::wstring out(text ? text : L"");
  SysFreeString(text);
  info->Release();
  return out;
}

TEST(ComCoClass, ErrorLeavesTheDescriptionOnceAndReturnsTheCode) {
  EXPECT_EQ(NullClass::GetObjectCLSID(), CLSID_NULL);
  EXPECT_EQ(NamedClass::GetObjectCLSID(), kSomeClass);
  EXPECT_EQ(NullClass::GetObjectDescription(), nullptr);

  EXPECT_EQ(NullClass::Error(L"bad row", kSomeInterface, E_FAIL), E_FAIL);
  GUID iid{};
  EXPECT_EQ(TakeDescription(&iid), L"bad row");
  EXPECT_EQ(iid, kSomeInterface);
  EXPECT_EQ(TakeDescription(), L"<none>");  // taking it clears it

  // The narrow overload is called without a result code, so the default code comes back; the
  // description arrives as wide text all the same.
  EXPECT_EQ(NamedClass::Error("narrow"), ATL::kAtlDefaultErrorCode);
  EXPECT_EQ(TakeDescription(), L"narrow");
  EXPECT_EQ(NamedClass::Error(L"with help", 7, L"help.chm", GUID_NULL, E_POINTER), E_POINTER);
  EXPECT_EQ(TakeDescription(), L"with help");
  // The first argument is reserved and must be 0.
  EXPECT_EQ(SetErrorInfo(1, nullptr), E_INVALIDARG);
}

}  // namespace
