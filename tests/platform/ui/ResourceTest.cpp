// Images, fonts, theme paths and the process-wide services.
#include <cairo.h>

#include <filesystem>
#include <string>

#include "UITestSupport.h"
#include "ui/ResFontHelper.h"
#include "ui/ResImageObject.h"
#include "ui/ThemePath.h"
#include "ui/UICore.h"
#include "win/GdiPlus.h"
#include "win/Screen.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;

// A theme folder with one 6 x 4 picture, "contactlist/pic.png".
class Theme : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("qz_ui_theme_" + std::to_string(::getpid()));
    fs::create_directories(root / "contactlist");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(s, (root / "contactlist" / "pic.png").c_str()));
    cairo_surface_destroy(s);
    rootW = qz::Utf8ToWide(root.string());
    qz::ui::SetThemeRoot(rootW.c_str());
  }
  void TearDown() override {
    qz::ui::SetThemeRoot(nullptr);
    fs::remove_all(root);
  }
  fs::path root;
  std::wstring rootW;
};

TEST_F(Theme, PathsAreMadeAbsoluteAgainstTheThemeFolder) {
  EXPECT_EQ(rootW + L"\\contactlistview\\config.xml",
            std::wstring(MakeAbsoluteThemePath(0, L"contactlistview\\config.xml", L"").GetString()));
  EXPECT_EQ(rootW + L"\\pkg\\a.png", std::wstring(MakeAbsoluteThemePath(3, L"a.png", L"pkg\\").GetString()));
  EXPECT_EQ(std::wstring(L"/abs/x.png"), MakeAbsoluteThemePath(0, L"/abs/x.png", L"").GetString());
  EXPECT_TRUE(MakeAbsoluteThemePath(0, L"", L"").IsEmpty());

  CString out;
  EXPECT_EQ(S_OK, MakeAbsoluteResPath(GetUICoreInstance()->GetResContext(), L"", L"EService\\count_back.png", out));
  EXPECT_EQ(rootW + L"\\EService\\count_back.png", std::wstring(out.GetString()));
  EXPECT_EQ(E_QZ_INVALIDARG, MakeAbsoluteResPath(nullptr, L"", nullptr, out));

  EXPECT_EQ(S_OK, GetTempResFile(L"resdb://contactlist/pic.png", out));
  EXPECT_EQ(rootW + L"\\contactlist/pic.png", std::wstring(out.GetString()));
  EXPECT_EQ(STG_E_FILENOTFOUND, GetTempResFile(L"RESDB://missing.png", out));
  EXPECT_EQ(S_OK, GetTempResFile(L"C:\\plain.xml", out));
  EXPECT_EQ(std::wstring(L"C:\\plain.xml"), out.GetString());

  qz::ui::SetThemeRoot(nullptr);  // no theme folder: nothing to resolve against
  EXPECT_TRUE(MakeAbsoluteThemePath(0, L"a.png", L"").IsEmpty());
  EXPECT_EQ(E_FAIL, MakeAbsoluteResPath(nullptr, L"", L"a.png", out));
  EXPECT_TRUE(out.IsEmpty());
}

TEST_F(Theme, ImageObjectsLoadShareAndReload) {
  CResImageObject* missing = CResImageObject::_CreateInstance();
  EXPECT_EQ(nullptr, missing->SetXImage(L"contactlist\\nothere.png", FALSE, FALSE, 1));
  EXPECT_EQ(nullptr, missing->GetXImage());
  EXPECT_STREQ(L"contactlist\\nothere.png", missing->GetImageFile());
  EXPECT_EQ(nullptr, missing->SetXImage(nullptr, FALSE, FALSE, 1));
  missing->Release();

  CResImageObject* a = CResImageObject::_CreateInstance();
  CResImageObject* b = CResImageObject::_CreateInstance();
  uint64_t loads = qz::ui::GetImageLoadCount();
  xImage* ia = a->SetXImage(7, L"CONTACTLIST\\Pic.png", TRUE, TRUE, 1);
  ASSERT_NE(nullptr, ia);
  EXPECT_EQ(6u, ia->GetWidth());
  EXPECT_EQ(4u, ia->GetHeight());
  EXPECT_EQ(7, a->GetSkinID());
  EXPECT_TRUE(a->IsColorized());
  EXPECT_STREQ(L"CONTACTLIST\\Pic.png", a->GetImageFile());
  // Shared: the second object gets the same pixels without decoding again.
  EXPECT_EQ(ia, b->SetXImage(L"contactlist/pic.png", FALSE, TRUE, 1));
  EXPECT_EQ(loads + 1, qz::ui::GetImageLoadCount());
  // The same path again is the loaded image; with reload it is read again.
  EXPECT_EQ(ia, a->SetXImage(7, L"CONTACTLIST\\Pic.png", TRUE, TRUE, 1));
  EXPECT_EQ(loads + 1, qz::ui::GetImageLoadCount());
  a->EnableReload(TRUE);
  xImage* again = a->SetXImage(7, L"CONTACTLIST\\Pic.png", TRUE, TRUE, 1);
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(loads + 2, qz::ui::GetImageLoadCount());
  a->ReleaseResource();
  EXPECT_EQ(nullptr, a->GetXImage());
  EXPECT_STREQ(L"", a->GetImageFile());
  EXPECT_NE(nullptr, b->GetXImage());  // the other holder keeps its image
  a->Release();
  b->Release();
}

TEST(ResFontHelper, DescribesBothFontsAndCopies) {
  CResFontHelper f;
  EXPECT_STREQ(qz::ui::GetDefaultFontName(), f.GetFace().c_str());
  ASSERT_TRUE(f.SetXFont(nullptr, -12, TRUE, TRUE, FALSE, FALSE));
  xFont* x = f.GetXFont();
  ASSERT_NE(nullptr, x);
  EXPECT_EQ(12.0f, x->GetSize());
  EXPECT_TRUE(x->IsBold());
  EXPECT_TRUE(x->IsUnderline());
  EXPECT_FALSE(x->IsItalic());
  EXPECT_NE(nullptr, f.GetFont());

  ASSERT_TRUE(f.SetFont(L"Serif", 16, 599, FALSE, TRUE, FALSE));
  EXPECT_FALSE(f.GetXFont()->IsBold());  // 599 is not bold, 600 is
  EXPECT_TRUE(f.GetXFont()->IsItalic());
  ASSERT_TRUE(f.SetFont(L"Serif", 16, 600, FALSE, FALSE, FALSE));
  EXPECT_TRUE(f.GetXFont()->IsBold());
  EXPECT_FALSE(f.SetFont(std::wstring(40, L'x').c_str(), 12, 400, 0, 0, 0));  // face too long
  EXPECT_EQ(L"Serif", f.GetFace());

  CResFontHelper copy = f;
  EXPECT_NE(f.GetXFont(), copy.GetXFont());  // its own fonts
  EXPECT_EQ(L"Serif", copy.GetXFont()->GetFace());
  EXPECT_TRUE(copy.GetXFont()->IsBold());
}

TEST(UICore, CommandIdsAreStablePerText) {
  IUICore* core = GetUICoreInstance();
  UINT ok = core->GetCommandID(L"ID_OK_TEST");
  EXPECT_GE(ok, 0x1000u);
  EXPECT_LE(ok, 0xEFFFu);
  EXPECT_EQ(ok, core->GetCommandID(L"id_ok_test"));
  EXPECT_NE(ok, core->GetCommandID(L"ID_CANCEL_TEST"));
  EXPECT_EQ(0u, core->GetCommandID(L""));
  EXPECT_EQ(0u, core->GetCommandID(nullptr));
}

class Screens : public uitest::UITest {};

TEST_F(Screens, VirtualScreenCoversEveryMonitor) {
  qz::win::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{}, true}, {RECT{-1280, 100, 0, 1124}, RECT{}, false}});
  RECT v = MultiMonitor::GetVirtualScreenRect();
  RECT want{-1280, 0, 1920, 1124};
  EXPECT_TRUE(EqualRect(&v, &want));
  RECT p = MultiMonitor::GetPrimaryScreenRect();
  EXPECT_EQ(1920, p.right);
  RECT s{};
  EXPECT_TRUE(MultiMonitor::GetScreenRect(1, &s));
  EXPECT_EQ(-1280, s.left);
  EXPECT_FALSE(MultiMonitor::GetScreenRect(2, &s));
}

TEST_F(Screens, GdiPlusImageDrawIsSafeWithNothingToDraw) {
  HDC screen = GetDC(nullptr);
  _UI_Utils::Graphics g(screen);
  EXPECT_FALSE(g.DrawImage(nullptr, 0, 0));
  _UI_Utils::Graphics none(nullptr);
  Gdiplus::Bitmap bmp(4, 4, Gdiplus::PixelFormat32bppARGB);
  EXPECT_FALSE(none.DrawImage(&bmp, RECT{0, 0, 4, 4}));
  EXPECT_FALSE(g.DrawImage(&bmp, RECT{0, 0, 0, 4}));
  ReleaseDC(nullptr, screen);
}

}  // namespace
