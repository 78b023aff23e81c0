#include "listview/BigListItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/CoreAccess.h"
#include "frame/DrawHelpers.h"
#include "listview/ContactRowCommon.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemHelpers.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr LPCWSTR kSelectedBackground = L"contactlist\\new_main_contactlist_selected.png";
constexpr LPCWSTR kHotBackground = L"contactlist\\new_main_contactlist_focus.png";
constexpr LPCWSTR kPortraitFrame = L"common\\common_portrait_frame.png";
constexpr LONG kStatusIconLead = 4;
constexpr LONG kStatusIconAdvance = 14;
constexpr LONG kPortraitAdvance = 32;
constexpr LONG kRichIconSide = 18;
constexpr LONG kTextLead = 5;

xImage* ValidSkinImage(LPCWSTR path) {
  if (!path || !*path) return nullptr;
  xImage* image = GetSkinImage(path, TRUE);
  return image && image->IsVaild() ? image : nullptr;
}

LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }

}  // namespace

CBigListItem::CBigListItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  try {
    // Without a core (or its class) the row works the same.
    CoreCreateNamedInstance(CorePtr(), CLSID_BigRowCore, L"", __uuidof(IBigRowCore),
                            reinterpret_cast<void**>(&m_core));
  } catch (const _com_error&) {
    m_core = nullptr;
  }
}

CBigListItem::~CBigListItem() {
  if (m_core) m_core->Release();
}

CBigListItem* CBigListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CBigListItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CBigListItem::GetClassStyleTable() {
  return GetStaticStyleTable(StyleTableClass::BigListItem);
}

HRESULT CBigListItem::RefreshStyleColors() {
  m_altStyle = 1;
  return S_OK;
}

HRESULT CBigListItem::GetAltStyleFlag(BYTE* out) {
  if (out) *out = m_altStyle;
  return S_OK;
}

COLORREF CBigListItem::NameColor() const {
  if (m_grayText) return kGrayTextColor;
  const SuperListItemStyleTable* table = const_cast<CBigListItem*>(this)->GetStyleTable();
  return table ? table->m_textColors[0] : 0;
}

COLORREF CBigListItem::SignatureColor() const {
  if (m_grayText) return kGrayTextColor;
  const SuperListItemStyleTable* table = const_cast<CBigListItem*>(this)->GetStyleTable();
  return table ? table->m_textColors[1] : 0;
}

// ---- drawing -----------------------------------------------------------------------------

HRESULT CBigListItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self());
  DrawCheckBox(dc, list, &content);
  DrawStatusIcon(dc, &content);
  DrawPortrait(dc, &content);
  DrawTexts(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CBigListItem::DrawBackground(xDC* dc) {
  LPCWSTR path = (m_state & SLIS_SELECTED) ? kSelectedBackground : (m_state & SLIS_HOT) ? kHotBackground : nullptr;
  xImage* image = ValidSkinImage(path);
  if (!image) return;
  const LONG w = static_cast<LONG>(image->GetWidth());
  const LONG h = static_cast<LONG>(image->GetHeight());
  xGraphics g(dc);
  g.DrawImage(image, xRect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + h), xRect(0, 0, w, h),
              XWrapModeTileFlipX);
}

void CBigListItem::DrawCheckBox(xDC* dc, IUIComponent* list, RECT* content) {
  xImage* strip = CheckBoxStrip(list);
  if (!strip) return;
  content->left += 2;
  DrawCheckBoxFrame(dc, strip, CheckBoxFrame(m_state, m_checkState), content->left, content->top, content->bottom);
  content->left += static_cast<LONG>(strip->GetWidth() / 12) + 2;
}

void CBigListItem::DrawStatusIcon(xDC* dc, RECT* content) {
  content->left += kStatusIconLead;
  xImage* icon = ValidSkinImage(m_nameImagePath);
  if (icon && m_nameImageClickable) {
    xGraphics g(dc);
    const LONG y = (content->top + content->bottom - static_cast<LONG>(icon->GetHeight())) / 2;
    if (m_overNameImage && (m_state & SLIS_HOT)) {
      if (xImage* back = ValidSkinImage(m_nameImageBackground)) g.DrawImage(back, content->left - 2, y - 1);
    }
    g.DrawImage(icon, content->left, y);
  }
  content->left += kStatusIconAdvance;
}

void CBigListItem::DrawPortrait(xDC* dc, RECT* content) {
  xImage* portrait = HeldImage(m_portrait);
  if (!portrait || !portrait->IsVaild() || portrait->GetWidth() == 0 || portrait->GetHeight() == 0) return;
  // The pixels come now (a shared picture decodes on first paint); a body
  // that does not decode leaves the row as a missing file does.
  if (!portrait->GetSurface()) return;
  const LONG top = (content->top + content->bottom - kPortraitSide) / 2;
  const RECT box{content->left, top, content->left + kPortraitSide, top + kPortraitSide};
  const RECT circle{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  DrawCircularPortrait(dc, portrait, circle, circle);
  xImage* frame = ValidSkinImage(kPortraitFrame);
  if (!frame) return;
  xGraphics g(dc);
  g.DrawImage(frame, xRect(box));
  if (xImage* badge = ValidSkinImage(m_statusImagePath)) {
    g.DrawImage(badge, box.right - static_cast<LONG>(badge->GetWidth()),
                box.bottom - static_cast<LONG>(badge->GetHeight()));
  }
  content->left += kPortraitAdvance;
}

void CBigListItem::DrawTexts(xDC* dc, RECT* content) {
  const RECT r{content->left, content->top + 2, content->right, content->bottom - 2};
  const LONG mid = (r.top + r.bottom) / 2;
  RECT first{r.left, r.top, r.right, mid};
  DrawName(dc, &first);
  DrawNotifyIconsLeft(dc, &first, false);
  RECT second{r.left, mid + 1, r.right, r.bottom};
  DrawNotifyIconsRight(dc, &second, false);
  DrawSignature(dc, &second);
}

void CBigListItem::DrawName(xDC* dc, RECT* line) {
  if (IsRectEmpty(line)) return;
  line->left += kTextLead;
  SuperListItemStyleTable* table = GetStyleTable();
  if (IsRectEmpty(line) || !table) return;
  xFont* font = table->m_fonts[0].GetXFont();
  const LPCWSTR name = Text(m_displayName);
  const LONG width = MeasureText(dc, name, font, kMeasureLine);
  qz::rows::DrawText(dc, name, font, *line, kDrawLine, NameColor());
  line->left += width;
}

void CBigListItem::DrawSignature(xDC* dc, RECT* line) {
  if (IsRectEmpty(line)) return;
  line->left += kTextLead;
  if (IsRectEmpty(line)) return;
  m_richSignatureIconRect = RECT{0, 0, 0, 0};
  DrawRichSignatureIcon(dc, line);
  m_richSignature.strSignature.Trim();
  const qz::rows::SharedText& signature = m_richSignature.strSignature;
  SuperListItemStyleTable* table = GetStyleTable();
  if (signature.IsEmpty() || !table) return;
  xFont* font = table->m_fonts[1].GetXFont();
  const LONG width = MeasureText(dc, signature, font, kMeasureLine);
  qz::rows::DrawText(dc, signature, font, *line, kDrawLine, SignatureColor());
  // The icon and the text answer the cursor as one area.
  m_richSignatureIconRect.right = line->right;
  line->left += width;
}

void CBigListItem::DrawRichSignatureIcon(xDC* dc, RECT* line) {
  if (!m_richSignature.nKind) return;
  xImage* icon = ValidSkinImage(m_richSignature.strIconPath);
  if (!icon) return;
  const LONG height = line->bottom - line->top;
  RECT r{line->left, line->top, line->left + kRichIconSide, line->bottom};
  if (height >= kRichIconSide) {
    r.top = line->top + (height - kRichIconSide) / 2;
    r.bottom = r.top + kRichIconSide;
  }
  m_richSignatureIconRect = r;
  xGraphics g(dc);
  if (m_overRichSignatureIcon && icon->GetWidth() == 2 * kRichIconSide) {
    g.DrawImage(icon, xRect(r), xRect(kRichIconSide, 0, 2 * kRichIconSide, kRichIconSide), XWrapModeTileFlipX);
  }
  g.DrawImage(icon, xRect(r), xRect(0, 0, kRichIconSide, kRichIconSide), XWrapModeTileFlipX);
  line->left += kRichIconSide;
}

void CBigListItem::DrawSeparator(xDC* dc) {
  if (!dc || (m_state & (SLIS_HOT | SLIS_SELECTED))) return;
  const int depth = GetItemDepth(Self());
  xGraphics g(dc);
  g.DrawLine(xPen(ColorRefToArgb(kSeparatorColor), 1.0f), m_rect.left + 16 * depth, m_rect.top + 1, m_rect.right - 4,
             m_rect.top + 1);
}

void CBigListItem::DrawSeparatorGDI(HDC dc) {
  if (!dc || (m_state & (SLIS_HOT | SLIS_SELECTED))) return;
  const int depth = GetItemDepth(Self());
  HPEN pen = CreatePen(PS_SOLID, 1, kSeparatorColor);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, m_rect.left + 16 * depth, m_rect.top + 1, nullptr);
  LineTo(dc, m_rect.right - 4, m_rect.top + 1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The GDI path has no image lookup: only the texts are drawn, where the
// xDC path would put them without a check box or portrait.
HRESULT CBigListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self()) + kStatusIconLead + kStatusIconAdvance;
  DrawTextsGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

void CBigListItem::DrawTextsGDI(HDC dc, RECT* content) {
  const RECT r{content->left, content->top + 2, content->right, content->bottom - 2};
  const LONG mid = (r.top + r.bottom) / 2;
  RECT first{r.left, r.top, r.right, mid};
  DrawNameGDI(dc, &first);
  RECT second{r.left, mid + 1, r.right, r.bottom};
  if (!IsRectEmpty(&second)) second.right -= m_rightMargin;
  DrawSignatureGDI(dc, &second);
}

void CBigListItem::DrawGDILine(HDC dc, RECT* line, LPCWSTR text, int font, COLORREF color) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !text || !*text || IsRectEmpty(line)) return;
  HFONT hfont = table->m_fonts[font].GetFont();
  HGDIOBJ old = hfont ? SelectObject(dc, hfont) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, color);
  RECT measure = *line;
  ::DrawTextW(dc, text, -1, &measure, kMeasureLine | DT_CALCRECT);
  RECT draw = *line;
  ::DrawTextW(dc, text, -1, &draw, kDrawLine);
  line->left += measure.right - measure.left;
  if (old) SelectObject(dc, old);
}

void CBigListItem::DrawNameGDI(HDC dc, RECT* line) {
  if (IsRectEmpty(line)) return;
  line->left += kTextLead;
  DrawGDILine(dc, line, Text(m_displayName), 0, NameColor());
}

void CBigListItem::DrawSignatureGDI(HDC dc, RECT* line) {
  if (IsRectEmpty(line)) return;
  line->left += kTextLead;
  m_richSignature.strSignature.Trim();
  const qz::rows::SharedText& signature = m_richSignature.strSignature;
  DrawGDILine(dc, line, signature, 1, SignatureColor());
}

// ---- rectangles and hit tests ---------------------------------------------------------------

void CBigListItem::GetStatusIconRect(IUIComponent* list, RECT* out) {
  *out = m_rect;
  out->left = m_rect.left + TreeIndent(Self());
  // Where DrawCheckBox leaves the content edge.
  if (xImage* strip = CheckBoxStrip(list)) out->left += 2 + static_cast<LONG>(strip->GetWidth() / 12) + 2;
  out->left += kStatusIconLead;
  out->right = out->left + kStatusIconAdvance;
}

void CBigListItem::GetPortraitRect(IUIComponent* list, RECT* out) {
  RECT status{};
  GetStatusIconRect(list, &status);
  *out = m_rect;
  out->left = status.right;
  xImage* portrait = HeldImage(m_portrait);
  out->right = out->left + (portrait && portrait->IsVaild() ? kPortraitSide : 0);
}

HRESULT CBigListItem::GetRenameEditRect(IUIComponent* list, RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  RECT portrait{};
  GetPortraitRect(list, &portrait);
  *out = m_rect;
  out->left = portrait.right + 2;
  return S_OK;
}

// ---- mouse ------------------------------------------------------------------------------------

HRESULT CBigListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  if (!list || !handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  CComPtr<ISuperListItem> hold(Self());  // a notification may drop the host's last reference
  try {
    const POINT pt{x, y};
    NotifyIconMouseEvent(msg, x, y, handled);
    if ((msg == WM_LBUTTONDOWN || msg == WM_MOUSEHOVER) && HitTestOperationIcon(list, kOperationIconName, &pt)) {
      if (msg == WM_LBUTTONDOWN) {
        FireOperationClick(list, wParam, x, y, handled);
      } else {
        FireOperationHover(list, wParam, x, y, handled);
      }
      return S_OK;
    }
    if (*handled) return S_OK;
    switch (msg) {
      case WM_SETCURSOR:
        if (SetCursorOverPart(list, pt)) *handled = TRUE;
        break;
      case WM_MOUSEMOVE:
        TrackStatusIconHover(list, pt);
        break;
      case WM_LBUTTONUP:
        if (m_nameImageClickable && HitTestStatusIcon(list, &pt)) FireStatusIconClick(list, wParam, x, y, handled);
        if (HitTestPortrait(list, &pt)) FirePortraitHover(list, wParam, x, y, handled);
        break;
      case WM_MOUSEHOVER:
        if (HitTestPortrait(list, &pt)) FirePortraitHover(list, wParam, x, y, handled);
        break;
      case WM_MOUSELEAVE:
        ClearHoverFlags(list);
        break;
      default:
        break;
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

// ---- rename --------------------------------------------------------------------------------------

HRESULT CBigListItem::GetRenameLook(RenameLook* look) {
  *look = ContactRenameLook();
  return S_OK;
}
