#include "items/AccessUserListItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"

using namespace qz::rows;

namespace {

constexpr LONG kBox = 30;

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }

}  // namespace

CAccessUserListItem* CAccessUserListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CAccessUserListItem;
  if (row) row->InternalAddRef();
  return row;
}

LPCWSTR CAccessUserListItem::DevicePortraitPath(int devType) {
  switch (devType) {
    case 0:
      return L"contactlist\\farcallaccessportrait4ios.png";
    case 1:
      return L"contactlist\\farcallaccessportrait4android.png";
    case 2:
      return L"contactlist\\farcallaccessportrait4h5.png";
    case 3:
      return L"contactlist\\farcallaccessportrait4mac.png";
    case 4:
      return L"contactlist\\farcallaccessportrait4windows.png";
    default:
      return L"contactlist\\farcallaccessportrait4others.png";
  }
}

AccessUserInfo CAccessUserListItem::ReadAccessUserInfo() {
  AccessUserInfo info;
  const RowBag bag(Self());
  if (!bag.Exists()) return info;
  info.devType = bag.Int(L"m_devType", info.devType);
  info.uid = bag.Text(L"m_strUid");
  info.displayName = bag.Text(L"m_strDisplayName");
  info.address = bag.Text(L"m_strAddress");
  return info;
}

HRESULT CAccessUserListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content{m_rect.left + 5, m_rect.top, m_rect.right - 5, m_rect.bottom};
  const AccessUserInfo info = ReadAccessUserInfo();
  // The device picture stands in until the host sets a portrait.
  if (!Found(HeldImage(m_portrait))) LoadHeldImage(m_portrait, DevicePortraitPath(info.devType), FALSE, FALSE, 1);
  DrawUserPortrait(dc, &content);
  DrawUserTexts(dc, info, content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CAccessUserListItem::DrawUserPortrait(xDC* dc, RECT* content) {
  xImage* portrait = Found(HeldImage(m_portrait));
  if (!portrait) return;
  const LONG top = (content->top + content->bottom - kBox) / 2;
  const RECT box{content->left, top, content->left + kBox, top + kBox};
  DrawCircularPortrait(dc, portrait, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, box);
  xImage* frame = Found(GetSkinImage(L"common\\common_portrait_frame.png", TRUE));
  if (!frame) return;
  xGraphics g(dc);
  g.DrawImage(frame, xRect(box));
  if (xImage* badge = Found(GetSkinImage(m_statusImagePath, TRUE))) {
    g.DrawImage(badge, box.right - static_cast<LONG>(badge->GetWidth()),
                box.bottom - static_cast<LONG>(badge->GetHeight()));
  }
  content->left += kBox + 2;
}

void CAccessUserListItem::DrawUserTexts(xDC* dc, const AccessUserInfo& info, const RECT& content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  const RECT r{content.left, content.top + 2, content.right, content.bottom - 2};
  const LONG mid = (r.top + r.bottom) / 2;
  const RECT name{r.left + 5, r.top, r.right, mid};
  const RECT address{r.left + 5, mid + 1, r.right, r.bottom};
  const CString& shown = info.displayName.IsEmpty() ? info.uid : info.displayName;
  if (name.right > name.left) {
    qz::rows::DrawText(dc, shown, table->m_fonts[0].GetXFont(), name, kDrawLine, table->m_textColors[0]);
  }
  if (address.right > address.left) {
    qz::rows::DrawText(dc, info.address, table->m_fonts[1].GetXFont(), address, kDrawLine, kGrayTextColor);
  }
}
