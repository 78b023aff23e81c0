#include "items/SearchContactItem.h"

#include <new>

#include "chattools/TrackingToolTip.h"
#include "core/TransferInterfaces.h"
#include "draw/XGraphics.h"
#include "filetransfer/QueryHwndHost.h"
#include "frame/DrawHelpers.h"
#include "frame/LogChannels.h"
#include "frame/NodeHelpers.h"
#include "im/ImFunctions.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "ui/ThemePath.h"
#include "ui/UICallHelper.h"
#include "win/Dialogs.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

// A pointer the search window wrote as a 64-bit integer.
template <class T>
void ReadNamedPointer(XParamNode* root, LPCWSTR name, T** out) {
  XParamNodeCursor child = GetChildNode(root, name);
  LONGLONG value = 0;
  if (!child.IsEmpty() && child.node->ReadInt64(&value)) *out = reinterpret_cast<T*>(static_cast<intptr_t>(value));
}

POINT ListScroll(IUIComponent* list) {
  HWND hwnd = list ? CUICallHelper(list).get_Hwnd() : nullptr;
  return hwnd ? POINT{GetScrollPos(hwnd, SB_HORZ), GetScrollPos(hwnd, SB_VERT)} : POINT{0, 0};
}

}  // namespace

SearchContactInfo GetSearchContactInfo(ISuperListItem* item) {
  SearchContactInfo info;
  IXParam* raw = nullptr;
  if (!item || FAILED(item->GetXParam(&raw)) || !raw) return info;
  IXParamPtr bag;
  bag.Attach(raw);
  try {
    XParamLock lock(bag);
    XParamNodePtr root;
    if (FAILED(bag->GetRoot(&root)) || !root) return info;
    ReadNamedCString(root, NamedField<CString>{L"m_dispName", &info.m_dispName});
    ReadNamedCString(root, NamedField<CString>{L"m_msg", &info.m_msg});
    ReadNamedCString(root, NamedField<CString>{L"m_uid", &info.m_uid});
    ReadNamedPointer(root, L"m_pToolTip", &info.m_pToolTip);
    ReadNamedPointer(root, L"m_ppTipItem", &info.m_ppTipItem);
    XParamNodeCursor gid = GetChildNode(root, L"m_llGID");
    if (!gid.IsEmpty()) gid.node->ReadInt64(&info.m_llGID);
    ReadNamedBool(root, NamedField<bool>{L"m_lLocateType", &info.m_lLocateType});
  } catch (const _com_error&) {
    return SearchContactInfo();
  }
  return info;
}

HRESULT OpenChatWindowByUid(const CString& uid) {
  try {
    CorePtr core;
    CComPtr<IChatWindowService> manager;
    if (FAILED(QueryHwndHost(core, manager, CLSID_ChatDlgMgr, L"")) || !manager) return E_FAIL;
    CComPtr<IUnknown> window;
    const HRESULT hr = manager->OpenChatDlg(CComBSTR(uid), 0, 0, 0, 1, &window, 1, 0);
    if (FAILED(hr)) return hr;
    if (window) {
      CComPtr<IChatWindow> chat;
      window->QueryInterface(__uuidof(IChatWindow), reinterpret_cast<void**>(&chat));
    }
    return hr;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// ---- contact row ------------------------------------------------------------------------------

CSearchContactItem::CSearchContactItem()
    : m_pTextFont(std::make_unique<xFont>(qz::ui::GetDefaultFontName(), 12.0f, XFontStyleRegular)) {
  m_rect.bottom = m_rect.top + kRowHeight;
  m_expanded = TRUE;
  m_imgChatLogo.m_loaded = LoadHeldImage(m_imgChatLogo, L"logo\\zin_logo.png", FALSE, FALSE, 1) != nullptr;
  m_hTextFont = CreateFontW(-12, 0, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, qz::ui::GetDefaultFontName());
}

CSearchContactItem::~CSearchContactItem() {
  if (m_hTextFont) DeleteObject(m_hTextFont);
}

CSearchContactItem* CSearchContactItem::_CreateInstance() {
  auto* row = new (std::nothrow) CSearchContactItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CSearchContactItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  m_rcChatButton = m_rect;
  m_rcChatButton.right = m_rect.right - 3;
  m_rcChatButton.left = m_rcChatButton.right - 24;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += 16 * GetItemDepth(Self());
  DrawCheckBox(dc, list, &content);
  DrawStatusIcon(dc, &content);
  DrawPortrait(dc, &content);
  DrawTexts(dc, &content);
  if ((m_state & SLIS_HOT)) {
    if (xImage* logo = Found(HeldImage(m_imgChatLogo))) xGraphics(dc).DrawImage(logo, m_rcChatButton.left, m_rcChatButton.top);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSearchContactItem::DrawPortrait(xDC* dc, RECT* content) {
  content->left += 5;
  const CString uid(m_name.m_str ? m_name.m_str : L"");
  CString path;
  try {
    const CComBSTR answer = IMCM_GetPortraitEx(CComBSTR(uid), PortraitType_0, PortraitFormat_0, 0, 0, 1, 0);
    path = answer.m_str ? answer.m_str : L"";
  } catch (const _com_error&) {
    path.Empty();
  }
  xImage* portrait = path.IsEmpty() ? nullptr : Found(LoadHeldImage(m_portrait, path, FALSE, FALSE, 1));
  if (!portrait) return;
  const LONG w = Width(portrait);
  const LONG h = Height(portrait);
  const LONG t = (m_rect.top + m_rect.bottom - h) / 2;
  xGraphics g(dc);
  g.DrawImage(portrait, xRect(content->left, t, content->left + w, t + h));
  CString badge;
  try {
    badge = IMCM_GetStatusImgByUID(uid, PortraitType_0);
  } catch (const _com_error&) {
    badge.Empty();
  }
  if (!badge.IsEmpty()) {
    ImageHolder holder;
    if (xImage* mark = Found(LoadHeldImage(holder, badge, FALSE, FALSE, 1))) {
      g.DrawImage(mark, xRect(content->left, t + h - Height(mark), content->left + Width(mark), content->bottom));
    }
  }
  content->left += w;
}

CString CSearchContactItem::RowText() {
  const CString uid(m_name.m_str ? m_name.m_str : L"");
  try {
    _bstr_t name;
    IMCM_GetDispName(_bstr_t(uid), name);
    CComBSTR id;
    GetItemName(&id);
    CString text(name.length() ? static_cast<LPCWSTR>(name) : L"");
    text += L"(";
    text += static_cast<LPCWSTR>(GetTextObjectString(CreateTextObjectByClassId(id.m_str ? id.m_str : L"")));
    text += L")";
    return text;
  } catch (const _com_error&) {
    const SearchContactInfo info = GetSearchContactInfo(Self());
    return info.m_dispName + L"(" + info.m_uid + L")";
  }
}

void CSearchContactItem::DrawTexts(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  content->left += 5;
  const CString text = RowText();
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kMeasureLine);
  xGraphics(dc).DrawString2(text, -1, m_pTextFont.get(), xRect(*content), format, ColorRefToArgb(table->m_textColors[0]));
  m_rcText = *content;
}

void CSearchContactItem::DrawTextsGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  content->left += 5;
  DrawTextGDI(dc, RowText(), m_hTextFont, *content, kMeasureLine, table->m_textColors[0]);
  m_rcText = *content;
}

void CSearchContactItem::FramePart(IUIComponent* list, const RECT& rowSpace) {
  HWND hwnd = list ? list->GetHWND() : nullptr;
  if (!hwnd) return;
  const POINT scroll = ListScroll(list);
  RECT r = rowSpace;
  OffsetRect(&r, -scroll.x, -scroll.y);
  if (HDC dc = ::GetDC(hwnd)) {
    DrawFrame3D(dc, r);
    ::ReleaseDC(hwnd, dc);  // the frame is drawn; the DC goes back at once
  }
}

void CSearchContactItem::RepaintOwner(IUIComponent* list) {
  if (!list) return;
  CUICallHelper helper(list);
  helper.Update(FALSE);
  helper.UpdateWindow();
}

HRESULT CSearchContactItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  CComPtr<ISuperListItem> hold(Self());
  CSuperListItem::OnMouseEvent(list, msg, wParam, x, y, handled);
  try {
    const SearchContactInfo info = GetSearchContactInfo(Self());
    POINT p{x, y};
    MapPointToParent(&p, &p);
    if (m_rcText.left >= m_rcChatButton.left) return S_FALSE;
    switch (msg) {
      case WM_MOUSEHOVER: {
        const LONG textLeft = m_rcText.left - m_rect.left;
        const LONG buttonLeft = m_rcChatButton.left - m_rect.left;
        if (x >= textLeft && x <= buttonLeft && info.m_pToolTip && info.m_ppTipItem) {
          const POINT scroll = ListScroll(list);
          const POINT at{p.x - scroll.x, p.y - scroll.y};
          const bool mine = *info.m_ppTipItem == static_cast<ISuperListItem*>(Self());
          if (!mine) *info.m_ppTipItem = Self();
          if (!mine || !info.m_pToolTip->active) {
            info.m_pToolTip->ShowAt(at, LocalizedText(L"SearchContactsWnd.tip"), TRACKING_TIP_NO_TITLE);
          }
        }
        if (handled) *handled = FALSE;
        return S_OK;
      }
      case WM_LBUTTONDOWN:
        if (PtInRect(&m_rcChatButton, p)) {
          if (FAILED(OpenChatWindowByUid(info.m_uid)) && list) {
            CUICallHelper(list).UIMessageBox(LocalizedText(L"searchcontact.openchatdlgfailed_text"),
                                             LocalizedText(L"searchcontact.caption_text"), MB_ICONINFORMATION);
          }
          if (handled) *handled = FALSE;
          return E_FAIL;  // the list does not go on to select the row
        }
        if (handled) *handled = FALSE;
        return S_OK;
      case WM_MOUSEMOVE: {
        const LONG textLeft = m_rcText.left - m_rect.left;
        const LONG buttonLeft = m_rcChatButton.left - m_rect.left;
        if ((x < textLeft || x > buttonLeft) && info.m_pToolTip) info.m_pToolTip->Hide();
        const POINT local{x, y};
        if (HitTestPortrait(list, &local)) {
          m_bPortraitHot = true;
          RECT portrait{};
          GetPortraitRect(list, &portrait);
          FramePart(list, portrait);
        } else if (m_bPortraitHot) {
          RepaintOwner(list);
          m_bPortraitHot = false;
        }
        if (PtInRect(&m_rcChatButton, p)) {
          m_bChatButtonHot = true;
          FramePart(list, m_rcChatButton);
        } else if (m_bChatButtonHot) {
          RepaintOwner(list);
          m_bChatButtonHot = false;
        }
        if (handled) *handled = FALSE;
        return S_OK;
      }
      default:
        if (handled) *handled = FALSE;
        return S_OK;
    }
  } catch (const _com_error& e) {
    WriteLog(g_logSearchContactRows, 4, L"CSearchContactItem::OnMouseEvent错误: 0x%x", static_cast<unsigned>(e.Error()));
    if (handled) *handled = TRUE;
    return e.Error();
  }
}

// ---- empty result -------------------------------------------------------------------------------

CSearchResultEmptyItem::CSearchResultEmptyItem() {
  m_rect.bottom = m_rect.top + 22;
  m_expanded = TRUE;
}

CSearchResultEmptyItem* CSearchResultEmptyItem::_CreateInstance() {
  auto* row = new (std::nothrow) CSearchResultEmptyItem;
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CSearchResultEmptyItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  HRESULT hr = E_FAIL;
  if (SuperListItemStyleTable* table = GetStyleTable()) {
    qz::rows::DrawText(dc, LocalizedText(L"searchcontact.nocontact_text"), table->m_fonts[0].GetXFont(), *clip, 0x825,
                       table->m_textColors[0]);
    hr = S_OK;
  }
  dc->RestoreXDC(saved);
  return hr;
}

HRESULT CSearchResultEmptyItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  HFONT font = CreateFontW(12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, qz::ui::GetDefaultFontName());
  const int saved = SaveDC(dc);
  DrawTextGDI(dc, LocalizedText(L"searchcontact.nocontact_text"), font, *clip, 0x825, 0);
  RestoreDC(dc, saved);
  if (font) DeleteObject(font);
  return S_OK;
}
