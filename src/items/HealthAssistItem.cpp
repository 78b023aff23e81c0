/*
 * Draws one row from texts in its bag and turns clicks on its links into bus messages. The drawing
 * steps share one content rectangle, each taking its part off the left or right edge, so their
 * order fixes the layout. Painting also stores the places of the title icon and the links in row
 * coordinates, and the mouse handler tests against those. Hover only sets two flags and asks for a
 * repaint, which underlines the link. Click actions may throw _com_error, which the mouse handler
 * turns into its return value.
 */
#include "items/HealthAssistItem.h"

#include <new>

#include "core/HostInterfaces.h"
#include "draw/XGraphics.h"
#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "frame/NodeHelpers.h"
#include "im/ImFunctions.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "ui/ThemePath.h"

using namespace qz::rows;

namespace {

constexpr ARGB kNameColor = 0xFF333333u;
constexpr ARGB kGreyColor = 0xFF999999u;
constexpr ARGB kLinkColor = 0xFF0894ECu;
constexpr UINT kRightLine = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS;
constexpr UINT kLeftLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS;
constexpr UINT kMeasure = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

SIZE Measure(xDC* dc, LPCWSTR text, xFont* font) {
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kMeasure);
  xRect box;
  // A missing context or font, or a failed measurement, counts as size zero, so callers can go on
  // laying out without a check.
  if (!dc || !font || !xGraphics(dc).MeasureString(text, -1, font, format, &box)) return SIZE{0, 0};
  return SIZE{box.right - box.left, box.bottom - box.top};
}

void Draw(xDC* dc, LPCWSTR text, xFont* font, const RECT& rect, UINT flags, ARGB color) {
  if (!dc || !font || !text || !*text || IsRectEmpty(&rect)) return;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, flags);
  xGraphics(dc).DrawString2(text, -1, font, xRect(rect), format, color);
}

void Send(LPCWSTR name, IUnknown* param, bool ex) {
  IMsgBusPtr bus = GetMsgBus(L"");
  if (ex) {
    SendBusMsgEx(bus, name, param, nullptr, 1);
  } else {
    SendBusMsg(bus, name, param, nullptr);
  }
}

// Any failure gives an empty string; ActionClick then sends the key empty rather than stopping the
// click.
CString AppKey() {
  try {
    CorePtr core;
    CComPtr<IAppKeyProvider> provider;
    if (FAILED(CoreCreateNamedInstance(core, CLSID_AppKeyProvider, L"", __uuidof(IAppKeyProvider),
                                       reinterpret_cast<void**>(&provider))) ||
        !provider) {
      return CString();
    }
    CComBSTR key;
    provider->GetAppKey(&key);
    return CString(key.m_str ? key.m_str : L"");
  } catch (const _com_error&) {
    return CString();
  }
}

}  // namespace

// Does not sort: the caller lists the entries in key order, as ActionClick does with "appkey"
// before "tab". A failure while building leaves *out null.
HRESULT StringMapToXParam(const std::vector<std::pair<CString, CString>>& sortedEntries, IXParam** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    IXParamPtr bag = NewCoreXParamPtr();
    XParamNodePtr root;
    ThrowIfFailed(bag->GetRoot(&root));
    if (!root) _com_issue_error(E_POINTER);
    root->SetName(L"", 0);
    bool first = true;
    XParamNodeWriter item(L"item", root, XPARAM_NODE_ELEMENT);
    for (const auto& [key, value] : sortedEntries) {
      if (!first) item = item.GetSibling(L"item");
      first = false;
      ThrowIfFailed(item.SetString(value.GetString(), value.GetLength()));
      ThrowIfFailed(item.GetChild(L"id", XPARAM_NODE_ATTRIBUTE).SetString(key.GetString(), key.GetLength()));
    }
    *out = bag.Detach();
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

CHealthAssistItem::CHealthAssistItem()
    : m_pNameFont(std::make_unique<xFont>(qz::ui::GetDefaultFontName(), 14.0f, XFontStyleRegular)),
      m_pSmallFont(std::make_unique<xFont>(qz::ui::GetDefaultFontName(), 12.0f, XFontStyleRegular)) {}

CHealthAssistItem* CHealthAssistItem::_CreateInstance() {
  auto* row = new (std::nothrow) CHealthAssistItem;
  if (row) row->InternalAddRef();
  return row;
}

CString CHealthAssistItem::Entry(LPCWSTR key) { return RowBag(Self()).Text(key); }

HRESULT CHealthAssistItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  // Any type other than "title" and "optimize", an empty one included, gets the full layout with a
  // tip.
  const CString type = Entry(L"type");
  RECT content = m_rect;
  if (type == L"title") {
    DrawBackground(dc);
    DrawTitleName(dc, &content);
    DrawTitleIcon(dc, &content);
  } else if (type == L"optimize") {
    DrawBackground(dc);
    DrawIcon(dc, &content);
    DrawName(dc, &content);
    content.right -= 10;
    DrawLinks(dc, &content, L"VyHealthAssist.action.see");
  } else {
    DrawBackground(dc);
    DrawIcon(dc, &content);
    DrawName(dc, &content);
    content.right -= 10;
    DrawLinks(dc, &content, L"VyHealthAssist.action");
    // Comes after DrawLinks, which has moved content.right to the action link, so the tip ends
    // before the links, or at the margin when there are none.
    DrawTip(dc, &content);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CHealthAssistItem::DrawGDI(IUIComponent*, HDC, const RECT*) { return E_FAIL; }

void CHealthAssistItem::DrawIcon(xDC* dc, RECT* content) {
  // The margin applies without an icon too. From left 0, a 16-pixel icon sits at 10 and DrawName
  // starts the text at 36; without one the text starts at 20.
  content->left += 10;
  const CString path = Entry(L"icon");
  xImage* icon = path.IsEmpty() ? nullptr : Found(LoadHeldImage(m_icon, path, FALSE, FALSE, 1));
  if (!icon) return;
  xGraphics(dc).DrawImage(icon, content->left, (content->top + content->bottom - Height(icon)) / 2);
  content->left += Width(icon);
}

void CHealthAssistItem::DrawName(xDC* dc, RECT* content) {
  if (!GetStyleTable() || IsRectEmpty(content)) return;
  const CString name = Entry(L"name");
  RECT r = *content;
  r.left += 10;
  ::Draw(dc, name, m_pNameFont.get(), r, kLeftLine, kNameColor);
  // The full text width counts even where the drawn name was cut short, so a long name can push
  // left past right; DrawLinks and the tip then find an empty rectangle and draw nothing.
  content->left = r.left + Measure(dc, name, m_pNameFont.get()).cx;
}

void CHealthAssistItem::DrawTitleName(xDC* dc, RECT* content) {
  if (!GetStyleTable() || IsRectEmpty(content)) return;
  const CString name = Entry(L"name");
  RECT r = *content;
  r.left += 10;
  ::Draw(dc, name, m_pSmallFont.get(), r, kLeftLine, kGreyColor);
  content->left = r.left + Measure(dc, name, m_pSmallFont.get()).cx;
}

void CHealthAssistItem::DrawTitleIcon(xDC* dc, RECT* content) {
  content->right -= 6;
  const CString path = Entry(L"icon");
  xImage* icon = path.IsEmpty() ? nullptr : Found(LoadHeldImage(m_icon, path, FALSE, FALSE, 1));
  if (!icon) return;
  const LONG x = content->right - Width(icon);
  const LONG y = (content->top + content->bottom - Height(icon)) / 2;
  xGraphics(dc).DrawImage(icon, x, y);
  // Kept relative to the row, since mouse positions arrive that way: in a row from 100 to 130 a
  // 16-pixel icon is drawn at y 107 and stored with top 7.
  m_rcTitleIcon = RECT{x - m_rect.left, y - m_rect.top, x + Width(icon) - m_rect.left, y + Height(icon) - m_rect.top};
  content->left += Width(icon);
}

void CHealthAssistItem::DrawLinks(xDC* dc, RECT* content, LPCWSTR actionKey) {
  m_rcAction = RECT{0, 0, 0, 0};
  // A link that is not drawn is not pressed either.
  m_rcHide = RECT{0, 0, 0, 0};
  if (Entry(L"action").IsEmpty() || !GetStyleTable() || IsRectEmpty(content)) return;
  RECT r = *content;
  const LONG mid = (r.top + r.bottom) / 2;
  auto link = [&](const CString& text, bool hot, RECT* place) {
    // Works on a copy, as the underline must not stay on the small font that also draws the tip
    // and the bar.
    xFont font = *m_pSmallFont;
    font.SetUnderline(hot);
    const SIZE size = Measure(dc, text, &font);
    ::Draw(dc, text, &font, r, kRightLine, kLinkColor);
    const RECT at{r.right - size.cx, mid - size.cy / 2, r.right, mid - size.cy / 2 + size.cy};
    if (place) {
      *place = at;
      OffsetRect(place, -m_rect.left, -m_rect.top);
    }
    return at;
  };
  const RECT hide = link(LocalizedText(L"VyHealthAssist.action.hide"), m_bHideHot, &m_rcHide);
  // Laid out from right to left with gaps of 10. With r.right at 290, a 24-pixel hide link starts
  // at 266 and the bar ends at 256; a 4-pixel bar puts the right end of the action link at 242.
  r.right = hide.left - 10;
  const SIZE bar = Measure(dc, L"|", m_pSmallFont.get());
  ::Draw(dc, L"|", m_pSmallFont.get(), r, kRightLine, kLinkColor);
  r.right -= bar.cx + 10;
  const RECT action = link(LocalizedText(actionKey), m_bActionHot, &m_rcAction);
  content->right = action.left;
}

void CHealthAssistItem::DrawTip(xDC* dc, RECT* content) {
  const CString tip = Entry(L"tiptext");
  if (tip.IsEmpty()) return;
  ::Draw(dc, tip, m_pSmallFont.get(), *content, kRightLine, kGreyColor);
}

void CHealthAssistItem::ActionClick() {
  if (Entry(L"type") == L"optimize") {
    // For an optimisation row only "diskspace" sends anything; other actions end here silently.
    if (Entry(L"action") != L"diskspace") return;
    IXParamPtr bag = NewCoreXParamPtr();
    // The long literals make these integer variants of type VT_I4, and the bool below gives
    // VT_BOOL.
    ThrowIfFailed(bag->SetValue(L"TabIndex", _variant_t(8L)));
    ThrowIfFailed(bag->SetValue(L"TabID", _variant_t(0L)));
    ThrowIfFailed(bag->SetValue(L"IsLogin", _variant_t(true)));
    Send(L"vy.ui.vytoolwndmgr.opensystemsettings", bag, true);
    return;
  }
  if (VyCU_GetCurrentUserSite() == L"cnolvchn") {
    Send(L"vy.ui.vytoolwndmgr.openharbohelpcenter", nullptr, true);
    return;
  }
  IXParam* raw = nullptr;
  ThrowIfFailed(StringMapToXParam({{L"appkey", AppKey()}, {L"tab", L"feedback"}}, &raw));
  IXParamPtr bag;
  // Attach takes over the one reference detached by StringMapToXParam without adding another.
  bag.Attach(raw);
  Send(L"vy.ui.vytoolwndmgr.openpluginservice", bag, true);
}

HRESULT CHealthAssistItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  // Without a handled pointer the message is ignored; with one, the flag is left as the caller set
  // it.
  if (!handled) return S_OK;
  // Keeps the row alive while bus handlers run, as they may drop the list's reference to it.
  CComPtr<ISuperListItem> hold(Self());
  const POINT pt{x, y};
  try {
    if (msg == WM_MOUSEMOVE) {
      m_bActionHot = PtInRect(&m_rcAction, pt) != FALSE;
      m_bHideHot = PtInRect(&m_rcHide, pt) != FALSE;
      if (list) list->InvalidateRect(nullptr, FALSE);
    } else if (msg == WM_LBUTTONUP) {
      if (PtInRect(&m_rcTitleIcon, pt)) {
        Send(L"healthAssistItem.buttton.click", nullptr, false);
      } else if (PtInRect(&m_rcAction, pt)) {
        ActionClick();
      } else if (PtInRect(&m_rcHide, pt)) {
        IXParamPtr bag = CreateXParamFromText(Entry(L"action"));
        Send(L"healthAssistItem.buttton.hide", bag, false);
      }
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}
