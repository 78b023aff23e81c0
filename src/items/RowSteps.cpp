#include "items/RowSteps.h"

#include <algorithm>

#include "draw/XGraphics.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "ui/ThemePath.h"
#include "ui/UICore.h"
#include "win/Gdi.h"
#include "win/User.h"

namespace qz::items {

void DrawFolderPicture(xDC* dc, BOOL expanded, const ImageHolder& first, const ImageHolder& second, RECT* content) {
  if (!content) return;
  xImage* picture = expanded ? HeldImage(first) : nullptr;
  if (!picture) picture = HeldImage(second);
  if (!picture || !picture->IsVaild()) return;
  const LONG w = static_cast<LONG>(picture->GetWidth());
  const LONG h = static_cast<LONG>(picture->GetHeight());
  if (dc) xGraphics(dc).DrawImage(picture, content->left, (content->top + content->bottom - h) / 2);
  content->left += w + 5;
}

bool DrawFramedPortrait(xDC* dc, xImage* portrait, bool large, const RECT& box, RECT* frameRect) {
  if (!portrait || !portrait->IsVaild()) return false;
  xImage* frame =
      GetSkinImage(large ? L"common\\common_portrait_frame.png" : L"common\\common_portrait_frame_20.png", FALSE);
  if (!frame || !frame->IsVaild()) return false;
  const LONG fw = static_cast<LONG>(frame->GetWidth());
  const LONG fh = static_cast<LONG>(frame->GetHeight());
  const LONG top = box.top + (box.bottom - box.top - fh) / 2;
  *frameRect = RECT{box.left, top, box.left + fw, top + fh};
  const RECT inner{frameRect->left + 1, frameRect->top + 1, frameRect->right - 1, frameRect->bottom - 1};
  qz::rows::DrawCircularPortrait(dc, portrait, inner, inner);
  if (dc) xGraphics(dc).DrawImage(frame, xRect(*frameRect));
  return true;
}

CString StaffDisplayName(LPCWSTR displayName, LPCWSTR staffName) {
  const CString name(displayName ? displayName : L"");
  const int colon = name.Find(L':');
  if (colon < 0) return name;
  CString shown(staffName ? staffName : L"");
  shown += L" (";
  shown += name.Mid(colon + 1);
  shown += L")";
  return shown;
}

CString CappedCount(int count) {
  CString text;
  text.Format(L"%d", count > 99 ? 99 : count);
  return text;
}

bool FireQuickClick(CSuperListItem* row, IUIComponent* list, POINT press, POINT release, BOOL* handled) {
  if (!row || !list) return false;
  const long long dx = static_cast<long long>(release.x) - press.x;
  const long long dy = static_cast<long long>(release.y) - press.y;
  const long long cx = GetSystemMetrics(SM_CXDRAG);
  const long long cy = GetSystemMetrics(SM_CYDRAG);
  if (dx * dx > cx * cx && dy * dy > cy * cy) return false;
  RECT r{0, 0, 0, 0};
  row->GetStatusIconRect(list, &r);
  if (!qz::rows::SendPartNotification(list, SLVN_ITEM_CLICK_QUICK, row, r, qz::rows::PartTop::RowTop)) return false;
  if (handled) *handled = TRUE;
  return true;
}

bool HitTestCountTip(ISuperListItem* row, const POINT& point, LONG width, const void* part, TOOLINFOW* info,
                     INT_PTR* out) {
  if (!row || !info || !out) return false;
  RECT abs{0, 0, 0, 0};
  row->GetAbsoluteRect(&abs);
  const RECT area{abs.right - width, abs.top, abs.right, abs.bottom};
  if (!PtInRect(&area, point)) return false;
  info->rect = area;
  info->lpszText = LPSTR_TEXTCALLBACKW;
  *out = reinterpret_cast<INT_PTR>(part);
  return true;
}

bool CursorOnCountTip(IUIComponent* list, ISuperListItem* row, LONG width) {
  if (!list || !row) return false;
  RECT own{0, 0, 0, 0};
  row->GetRect(&own);
  const POINT pt = qz::rows::CursorInRow(list, row);
  const LONG w = own.right - own.left;
  const RECT area{w - width, 0, w, own.bottom - own.top};
  return PtInRect(&area, pt) != FALSE;
}

CString ServiceCountTip(int count) {
  CString tip;
  tip.Format(qz::rows::LocalizedText(L"ESERVICE_MYGROUP_ITEM_TIP"), count);
  return tip;
}

HRESULT HitTestCountPart(CSuperListItem* row, bool serving, LONG width, const void* part, IUIComponent* list,
                         const POINT* point, TOOLINFOW* info, INT_PTR* out) {
  if (!row || !point || !info || !out) return E_QZ_INVALIDARG;
  if (serving && HitTestCountTip(static_cast<ISuperListItem*>(row), *point, width, part, info, out)) return S_OK;
  return row->CSuperListItem::HitTestPart(list, point, info, out);
}

HRESULT ShowCountTip(CSuperListItem* row, bool serving, LONG width, IUIComponent* list, LONG_PTR tipId,
                     IUIObject* tooltip, HWND hwnd, TOOLINFOW* info, LONG delay) {
  if (!row || !tooltip) return E_FAIL;
  qz::rows::ClearTip(tooltip);
  if (!serving) return E_FAIL;
  CComBSTR tip;
  if (row->GetNotifyIconInfo(list, reinterpret_cast<const void*>(tipId), &tip) == S_OK) {
    return qz::rows::ShowTipText(tooltip, hwnd, tip.m_str ? tip.m_str : L"", info, delay);
  }
  if (CursorOnCountTip(list, static_cast<ISuperListItem*>(row), width)) {
    qz::rows::ShowTipText(tooltip, hwnd, row->GetItemTipText(), info, delay);
  }
  return S_OK;
}

LONG IndentBeyondGroup(ISuperListItem* row) { return 16 * std::max(GetItemDepth(row) - 1, 0); }

namespace {
constexpr LONG kLineLead = 5;
constexpr UINT kMeasureLineGDI = qz::rows::kMeasureLine | DT_CALCRECT;
}  // namespace

void DrawLeadLine(xDC* dc, RECT* line, LPCWSTR text, xFont* font, COLORREF color) {
  if (IsRectEmpty(line)) return;
  line->left += kLineLead;
  if (IsRectEmpty(line)) return;
  const LONG width = qz::rows::MeasureText(dc, text, font, qz::rows::kMeasureLine);
  qz::rows::DrawText(dc, text, font, *line, qz::rows::kDrawLine, color);
  line->left += width;
}

void DrawLeadLineGDI(HDC dc, RECT* line, LPCWSTR text, HFONT font, COLORREF color) {
  if (IsRectEmpty(line)) return;
  line->left += kLineLead;
  if (IsRectEmpty(line)) return;
  const LONG width = qz::rows::MeasureTextGDI(dc, text, font, kMeasureLineGDI);
  qz::rows::DrawTextGDI(dc, text, font, *line, qz::rows::kDrawLine, color);
  line->left += width;
}

void DrawStatusColumn(xDC* dc, xImage* image, RECT* content) {
  content->left += 2;
  if (!image || !image->IsVaild()) return;
  const LONG h = static_cast<LONG>(image->GetHeight());
  xGraphics(dc).DrawImage(image, content->left, (content->top + content->bottom - h) / 2);
  content->left += static_cast<LONG>(image->GetWidth()) + 2;
}

bool DrawPlainPortrait(xDC* dc, xImage* portrait, RECT* content) {
  if (!portrait || !portrait->IsVaild()) return false;
  const LONG h = static_cast<LONG>(portrait->GetHeight());
  xGraphics(dc).DrawImage(portrait, content->left, (content->top + content->bottom - h) / 2);
  content->left += static_cast<LONG>(portrait->GetWidth()) + 2;
  return true;
}

void DrawNewListPicture(xDC* dc, UINT state, bool newList, const RECT& row) {
  if (!dc || state != 0 || !newList) return;
  xImage* picture = GetSkinImage(L"contactlist\\newlylist_group_bk.png", TRUE);
  if (!picture || !picture->IsVaild()) return;
  xGraphics(dc).DrawImage(picture, xRect(row));
}

CString AbsoluteResPath(LPCWSTR path) {
  IUICore* core = GetUICoreInstance();
  CString out;
  if (FAILED(MakeAbsoluteResPath(core ? core->GetResContext() : nullptr, L"", path, out))) return CString();
  return out;
}

}  // namespace qz::items
