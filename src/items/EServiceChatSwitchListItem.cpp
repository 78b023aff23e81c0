/*
 * Paints compact rows from the steps kept in CEServiceCompactRow, and turns a left press on a chat
 * switch row into an item click notification. Draw lays down the background, then hands one
 * content rectangle through the status icon, portrait and name steps, where the left edge marks
 * the place to draw next. A missing picture takes up no width, so the name moves left to fill the
 * gap. DrawGDI is the separate path for a plain HDC and paints the name alone. Both paths save the
 * device context first and restore it at the end.
 */
#include "items/EServiceChatSwitchListItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

}  // namespace

// ---- shared steps -----------------------------------------------------------------------------

void CEServiceCompactRow::DrawBackground(xDC* dc) {
  // The flags are read from the row's bag at each paint and not kept in members, so a changed flag
  // shows at the next paint.
  const RowBag bag(Self());
  const bool unread = bag.Flag(L"isunread");
  const bool wink = bag.Flag(L"winkbg");
  // Wink and unread share one look, which wins over selection, and selection wins over hover.
  // While unread is set, switching wink on or off changes nothing.
  if (wink || unread) {
    DrawThreeSlices(dc, Found(GetSkinImage(L"contactlist\\contactlist_newmsg_small_bkgnd_left.png", FALSE)),
                    Found(GetSkinImage(L"contactlist\\contactlist_newmsg_small_bkgnd.png", FALSE)),
                    Found(GetSkinImage(L"contactlist\\contactlist_newmsg_small_bkgnd_right.png", FALSE)), m_rect);
  } else if (m_state & SLIS_SELECTED) {
    xImage* selected = Found(GetSkinImage(L"contactlist\\chatswitch_contactlist_selected_bkgnd.png", TRUE));
    // A single picture serves as both ends and the middle.
    DrawThreeSlices(dc, selected, selected, selected, m_rect);
  } else if (m_state & SLIS_HOT) {
    DrawThreeSlices(dc, Found(GetSkinImage(L"contactlist\\contactlist_small_bkgnd_left.png", TRUE)),
                    Found(GetSkinImage(L"contactlist\\contactlist_small_bkgnd.png", TRUE)),
                    Found(GetSkinImage(L"contactlist\\contactlist_small_bkgnd_right.png", TRUE)), m_rect);
  }
}

void CEServiceCompactRow::DrawStatusIcon(xDC* dc, RECT* content) {
  // This margin is taken even when there is no icon to draw.
  content->left += 2;
  xImage* icon = Found(GetSkinImage(m_nameImagePath, FALSE));
  if (!icon) return;
  // Centred on the content's height: a 16 px icon in a 26 px row starts 5 px below the top.
  xGraphics(dc).DrawImage(icon, content->left, (content->top + content->bottom - Height(icon)) / 2);
  content->left += Width(icon);
}

void CEServiceCompactRow::DrawPortraitAt(xDC* dc, RECT* content) {
  xImage* portrait = Found(HeldImage(m_portrait));
  if (!portrait) return;
  const LONG w = Width(portrait);
  const LONG h = Height(portrait);
  const LONG top = (content->top + content->bottom - h) / 2;
  xGraphics g(dc);
  g.DrawImage(portrait, content->left, top);
  if (xImage* mark = Found(GetSkinImage(m_statusImagePath, FALSE))) {
    // The mark lines up with the portrait's lower right corner: an 8 px mark on a 20 px portrait
    // starts 12 px in and 12 px down. Without a portrait the method has already returned, so no
    // mark is drawn alone.
    g.DrawImage(mark, content->left + w - Width(mark), top + h - Height(mark));
  }
  content->left += w;
}

void CEServiceCompactRow::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  content->left += 5;
  // The right edge is pulled in for the name only and given back at the end. Content from 30 to
  // 200 gives a box from 35 to 180, and a name 60 px wide leaves 95 to 200.
  content->right -= 20;
  if (!IsRectEmpty(content)) {
    xFont* font = table->m_fonts[0].GetXFont();
    const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
    // The measurement is not given the box, so a long name can push the left edge past the right
    // one and leave the content empty.
    const LONG width = MeasureText(dc, name, font, kMeasureLine);
    qz::rows::DrawText(dc, name, font, *content, kDrawLine, table->m_textColors[0]);
    content->left += width;
  }
  content->right += 20;
}

void CEServiceCompactRow::DrawNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  // These are the same margins as in DrawName; change them together, or the two paths will space
  // the name differently.
  content->left += 5;
  content->right -= 20;
  if (!IsRectEmpty(content)) {
    HFONT font = table->m_fonts[0].GetFont();
    const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
    const LONG width = MeasureTextGDI(dc, name, font, kMeasureLine);
    DrawTextGDI(dc, name, font, *content, kDrawLine, table->m_textColors[0]);
    content->left += width;
  }
  content->right += 20;
}

// The GDI path has no images: only the name, 10 px from the row's left.
HRESULT CEServiceCompactRow::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  // DrawNameGDI adds its own 5 px, so in a row starting at 0 the text's box starts at 15.
  content.left += 10;
  DrawNameGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

// ---- chat switch -------------------------------------------------------------------------------

CEServiceChatSwitchListItem* CEServiceChatSwitchListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CEServiceChatSwitchListItem;
  // The new row is handed over with one reference counted; a failed allocation gives null.
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CEServiceChatSwitchListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self());
  DrawStatusIcon(dc, &content);
  DrawPortrait(dc, &content);
  DrawName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CEServiceChatSwitchListItem::DrawPortrait(xDC* dc, RECT* content) {
  *content = m_rect;
  // Content has just been reset to the whole row, so the portrait stands 10 px from the row's left
  // whatever the tree indent and status icon took up before.
  content->left += 10;
  DrawPortraitAt(dc, content);
}

HRESULT CEServiceChatSwitchListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int, int, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  // The press itself counts as the click, anywhere in the row; other messages return S_OK with
  // handled left FALSE.
  if (msg != WM_LBUTTONDOWN) return S_OK;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  try {
    FireItemClickNotification(list, handled);
  } catch (const _com_error&) {
    // A bag that cannot be made sends nothing.
  }
  return S_OK;
}
