/*
 * Checks a tile row by itself, without a list: its starting state, its drawing through an xDC and
 * its drawing through plain GDI. Each test takes a fresh tile from NewTile(), which owns the
 * single reference. The xDC path paints nothing for the tile and leaves the picture to its
 * children, while the GDI path paints solid colours that depend on the hot state and on whether
 * the tile has children.
 */
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "draw/Draw.h"
#include "listview/ThumbSuperItem.h"

namespace {

using itemtest::ItemPtr;
using qz::draw::DrawLog;

ItemPtr NewTile(LPCWSTR name) {
  ItemPtr tile;
  tile.Attach(CThumbSuperItem::_CreateInstance());
  tile->SetItemName(name);
  return tile;
}

TEST(ThumbRow, NewTileIsExpanded120SquareWithOneReferenceAndNoInterfaces) {
  ItemPtr tile = NewTile(L"t");
  RECT r{};
  tile->GetRect(&r);
  EXPECT_EQ(RECT({0, 0, 120, 120}), r);
  BOOL expanded = FALSE;
  tile->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(1u, itemtest::RefCount(tile));
  // Starts out non-null so that the check below proves the failed query cleared it.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_FAIL, tile->QueryInterface(IID_SuperListItem, &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(E_QZ_INVALIDARG, tile->QueryInterface(static_cast<LPCWSTR>(nullptr), &out));
}

TEST(ThumbRow, DrawShowsOnlyTheChildren) {
  ItemPtr tile = NewTile(L"t");
  ItemPtr child = itemtest::MakeRow(L"kid", RECT{0, 0, 60, 20});
  tile->AddChild(child);
  xDC dc(200, 200);
  RECT clip{0, 0, 200, 200};
  itemtest::DrawLog().clear();
  DrawLog::Start();
  EXPECT_EQ(S_OK, tile->Draw(nullptr, &dc, &clip));
  EXPECT_EQ(S_OK, tile->DrawChildren(nullptr, &dc, &clip, 0));
  DrawLog::Stop();
  // Two logs are read here: this one holds drawing operations, itemtest::DrawLog() the names of
  // the rows that were drawn. Draw() and DrawChildren() were both called, yet "kid" appears once,
  // so only one of them draws the children.
  EXPECT_TRUE(DrawLog::Entries().empty());
  EXPECT_EQ(std::vector<std::wstring>{L"kid"}, itemtest::DrawLog());
  EXPECT_EQ(E_QZ_INVALIDARG, tile->Draw(nullptr, nullptr, &clip));
  EXPECT_EQ(E_QZ_INVALIDARG, tile->Draw(nullptr, &dc, nullptr));
}

// The debugging colours of the GDI path by state and children.
TEST(ThumbRow, GdiPathDrawsDebuggingColours) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 130, 130);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 130, 130};
  auto clear = [&] {
    SetBkColor(dc, 0x000000);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
  };
  ItemPtr tile = NewTile(L"");
  clear();
  EXPECT_EQ(S_OK, tile->DrawGDI(nullptr, dc, &all));
  EXPECT_EQ(0xFF00FFu, GetPixel(dc, 20, 60));  // the square
  EXPECT_EQ(0x000000u, GetPixel(dc, 0, 0));    // no frame
  tile->SetState(nullptr, SLIS_HOT);
  clear();
  tile->DrawGDI(nullptr, dc, &all);
  EXPECT_EQ(0x00FFFFu, GetPixel(dc, 0, 0));
  // The last pixel of a 120 px tile is 119, so this and (0, 0) are the frame's opposite corners.
  EXPECT_EQ(0x00FFFFu, GetPixel(dc, 119, 119));
  EXPECT_EQ(0x000000u, GetPixel(dc, 60, 100));

  ItemPtr child = itemtest::MakeRow(L"kid");
  tile->AddChild(child);
  tile->SetState(nullptr, 0);
  clear();
  tile->DrawGDI(nullptr, dc, &all);
  EXPECT_EQ(0x00FFFFu, GetPixel(dc, 60, 100));  // filled
  EXPECT_EQ(0x00FFFFu, GetPixel(dc, 20, 60));
  EXPECT_EQ(E_QZ_INVALIDARG, tile->DrawGDI(nullptr, dc, nullptr));
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
