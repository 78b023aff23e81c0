/*
 * Paints the two tribe rows and supplies their tips, reading name, second line and portrait from
 * the host again on each call instead of storing them. A drawing pass works on one content rect: a
 * step paints at its left edge and moves that edge right past what it used, so the order of the
 * steps sets the layout. The helpers at the top turn a failed host call or a missing object into a
 * null picture or an empty text, so the drawing code tests for those and has little error handling
 * of its own. Measuring and drawing the portrait share the row's one picture holder, and each
 * loads its own type into it first.
 */
#include "items/TribeListItem.h"

#include <new>

#include "core/HostInterfaces.h"
#include "draw/XGraphics.h"
#include "draw/XRegion.h"
#include "frame/CoreAccess.h"
#include "im/ImFunctions.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"

using namespace qz::rows;

namespace {

constexpr LONG kSecondLineIndent = 2;

// Folds a picture that is absent and one that failed to load into null, so callers need one test.
xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
// Null counts as width 0, which lets a row without a portrait measure as an empty column.
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

CString TribeId(const CComBSTR& name) { return CString(name.m_str ? name.m_str : L""); }

// The tribe's portrait for measuring (0) or drawing (1), loaded anew into
// the row's holder; null when the host has none.
xImage* LoadTribePortrait(PortraitHolder& holder, const CComBSTR& tribeId, PortraitType_T type) {
  CString path;
  // A host that throws counts as one without a portrait; the exception must not leave a paint or a
  // hit test.
  try {
    path = IMT_GetPortrait(TribeId(tribeId), type);
  } catch (const _com_error&) {
    return nullptr;
  }
  if (path.IsEmpty()) return nullptr;
  // The picture stays with the holder: callers do not release it, and must not keep the pointer
  // past the next load into the same holder.
  return Found(LoadHeldImage(holder, path, FALSE, FALSE, 1));
}

// The portrait column both rows answer: from the status icon's right + 2,
// as wide as the portrait.
void TribePortraitRect(CBigListItem* row, IUIComponent* list, const RECT& rect, PortraitHolder& holder,
                       const CComBSTR& tribeId, RECT* out) {
  RECT status{};
  row->GetStatusIconRect(list, &status);
  *out = rect;
  out->left = status.right + 2;
  // With the status icon ending at 30 and a portrait 40 wide the column runs from 32 to 72;
  // without a portrait both edges are 32 and the rect is empty. Top and bottom stay those of the
  // row.
  out->right = out->left + Width(LoadTribePortrait(holder, tribeId, PortraitType_0));
}

// A host picture drawn unscaled with its top-left at (x, y) (x, y given for
// its size); nothing for an empty path.
void DrawMark(xGraphics& g, const CString& path, LONG right, LONG y, bool fromBottom) {
  if (path.IsEmpty()) return;
  ImageHolder holder;
  xImage* mark = Found(LoadHeldImage(holder, path, FALSE, FALSE, 1));
  if (!mark) return;
  // Here right is the last column the mark covers, not one past it: right 50 and width 10 give x
  // 41, covering 41 to 50. With fromBottom, y is likewise the last line covered: y 60 and height
  // 12 start at 49.
  const LONG x = right - Width(mark) + 1;
  g.DrawImage(mark, x, fromBottom ? y - Height(mark) + 1 : y);
}

// Asks the row's object parameter for the given interface. The result is null when the row has no
// object or the object does not offer that interface, so each caller tests it. The raw reference
// from GetIUnknownParam is released here whether or not the query succeeded.
template <class Info>
CComPtr<Info> TribeObject(ISuperListItem* row) {
  CComPtr<Info> info;
  IUnknown* object = nullptr;
  if (SUCCEEDED(row->GetIUnknownParam(&object)) && object) {
    object->QueryInterface(__uuidof(Info), reinterpret_cast<void**>(&info));
    object->Release();
  }
  return info;
}

// The interface is a parameter because the full row reads its name through ITribeInfo and the
// compact row through ITribeBrief. A missing object or a null name gives an empty string.
template <class Info>
CString TribeName(ISuperListItem* row) {
  CComPtr<Info> info = TribeObject<Info>(row);
  CComBSTR name;
  if (info) info->GetName(&name);
  return CString(name.m_str ? name.m_str : L"");
}

}  // namespace

// ---- full row -----------------------------------------------------------------------------------

CTribeListItem::CTribeListItem() : m_activityTip(LocalizedText(L"tribe.activity.updated.tip")) {}

// The row is handed out with one reference already counted; null when memory runs out.
CTribeListItem* CTribeListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CTribeListItem;
  if (row) row->InternalAddRef();
  return row;
}

CString CTribeListItem::GetTribeName() { return TribeName<ITribeInfo>(Self()); }

CString CTribeListItem::GetTribeSecondLine() {
  CComPtr<ITribeInfo> info = TribeObject<ITribeInfo>(Self());
  CComBSTR text;
  if (info) info->GetSecondLine(&text);
  return CString(text.m_str ? text.m_str : L"");
}

// Loads the measuring picture into m_portrait, replacing the one last drawn. DrawPortrait is
// unaffected because it loads its own before use.
void CTribeListItem::GetPortraitRect(IUIComponent* list, RECT* out) {
  if (out) TribePortraitRect(this, list, m_rect, m_portrait, m_name, out);
}

// Without a portrait this returns early and leaves content->left alone, so the texts move up to
// where the portrait would have stood.
void CTribeListItem::DrawPortrait(xDC* dc, RECT* content) {
  xImage* portrait = LoadTribePortrait(m_portrait, m_name, PortraitType_1);
  if (!portrait) return;
  const LONG w = Width(portrait);
  const LONG h = Height(portrait);
  const LONG left = content->left;
  // Centred in the height: content from 0 to 50 with a portrait 40 high starts at 5.
  const LONG top = (content->top + content->bottom - h) / 2;
  xGraphics g(dc);
  {
    xRegion round;
    // The clip lies 2 pixels inside the portrait's box and the picture starts 1 pixel inside it,
    // so the frame, drawn later over the full box, covers the cut edge. For a 40 by 40 portrait
    // the clip is 36 by 36.
    round.SetRoundRect(xRect(left + 2, top + 2, left + w - 2, top + h - 2), 26, 26);
    // The clip has to be undone before the frame, badge and marks are drawn, since they reach into
    // the corners it cuts off.
    const int saved = dc->SaveXDC();
    dc->SetClipRegion(round);
    g.DrawImage(portrait, xRect(left + 1, top + 1, left + w, top + h));
    dc->RestoreXDC(saved);
  }
  xImage* frame = Found(GetSkinImage(L"common\\common_portrait_frame.png", TRUE));
  if (!frame) return;
  g.DrawImage(frame, xRect(left, top, left + w, top + h));
  // The large-tribe badge wins when both flags are set; with neither flag the path is null and no
  // badge is looked up.
  LPCWSTR badgePath = m_largeTribeFlag ? L"tribe\\images\\thousand.png"
                      : m_tribeVipFlag ? L"tribe\\images\\vip_small.png"
                                       : nullptr;
  if (xImage* badge = badgePath ? Found(GetSkinImage(badgePath, TRUE)) : nullptr) {
    g.DrawImage(badge, xRect(left, top + h - Height(badge), left + Width(badge), top + h));
  }
  const CString tribe = TribeId(m_name);
  try {
    // left + w and top + h lie one past the portrait, and DrawMark takes them as the last pixel
    // covered, so this mark overhangs the corner by one pixel right and down; the next one
    // overhangs right and up. A throw from the first query skips the second mark too.
    DrawMark(g, IMT_GetTribeRevOptionPortrait(tribe), left + w, top + h, true);
    DrawMark(g, IMT_GetTribeNewTMPortraitIfHas(tribe), left + w, top - 1, false);
  } catch (const _com_error&) {
    // A host that cannot answer shows no marks.
  }
  content->left += w + 2;
}

// Content from 0 to 50 is trimmed to 6 to 44 and split at 25 into the name line and the second
// line. The notify icons come before the name on the same rect, so the name starts after them.
void CTribeListItem::DrawTexts(xDC* dc, RECT* content) {
  const RECT r{content->left, content->top + 6, content->right, content->bottom - 6};
  const LONG mid = (r.top + r.bottom) / 2;
  RECT first{r.left, r.top, r.right, mid};
  DrawNotifyIconsLeft(dc, &first, false);
  DrawName(dc, &first);
  RECT second{r.left + kSecondLineIndent, mid, r.right, r.bottom};
  DrawSignature(dc, &second);
}

// The plain GDI path has no notify icons, trims only 2 pixels at top and bottom, and indents both
// lines by 2 so that they align.
void CTribeListItem::DrawTextsGDI(HDC dc, RECT* content) {
  const RECT r{content->left, content->top + 2, content->right, content->bottom - 2};
  const LONG mid = (r.top + r.bottom) / 2;
  RECT first{r.left + kSecondLineIndent, r.top, r.right, mid};
  DrawNameGDI(dc, &first);
  RECT second{r.left + kSecondLineIndent, mid, r.right, r.bottom};
  DrawSignatureGDI(dc, &second);
}

// State matters only in the alternate style, where selected is tested before hot, so a row that is
// both takes the selected colour. Without a style table the answer is 0, black.
COLORREF CTribeListItem::NameColorByState() {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return 0;
  if (!m_altStyle) return table->m_textColors[0];
  if (m_state & SLIS_SELECTED) return table->m_textColors[5];
  if (m_state & SLIS_HOT) return table->m_textColors[4];
  return table->m_textColors[3];
}

// Unlike the name, the second line keeps its colour when the row is hot or selected.
COLORREF CTribeListItem::SecondLineColor() {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return 0;
  return table->m_textColors[m_altStyle ? 7 : 1];
}

void CTribeListItem::DrawName(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  qz::items::DrawLeadLine(dc, line, GetTribeName(), table->m_fonts[0].GetXFont(), NameColorByState());
}

void CTribeListItem::DrawNameGDI(HDC dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  qz::items::DrawLeadLineGDI(dc, line, GetTribeName(), table->m_fonts[0].GetFont(), NameColorByState());
}

void CTribeListItem::DrawSignature(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(line)) return;
  // Draws 2 pixels lower than the given line on a copy. Only the left edge is copied back, so the
  // caller sees how far the text went but not the shift.
  RECT lowered{line->left, line->top + 2, line->right, line->bottom + 2};
  qz::items::DrawLeadLine(dc, &lowered, GetTribeSecondLine(), table->m_fonts[1].GetXFont(), SecondLineColor());
  line->left = lowered.left;
}

// Uses the line as given, without the 2 pixel lowering of DrawSignature.
void CTribeListItem::DrawSignatureGDI(HDC dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  qz::items::DrawLeadLineGDI(dc, line, GetTribeSecondLine(), table->m_fonts[1].GetFont(), SecondLineColor());
}

CString CTribeListItem::GetItemTipText() {
  CComPtr<ITribeInfo> info = TribeObject<ITribeInfo>(Self());
  if (!info) return CString();
  LONG state = 0;
  info->GetState(&state);
  CString tip;
  // State 1 is the tribe that is not active. The variable starts at 0, so a failed GetState ends
  // in the ordinary tip.
  if (state != 1) {
    // Format is variadic, so the string must be passed as a plain pointer; the temporary behind it
    // lives until the call returns.
    tip.Format(LocalizedText(L"tribelist.tip"), static_cast<LPCWSTR>(TribeId(m_name)));
    return tip;
  }
  // The host's number; 0 when its object cannot be made.
  LONG value = 0;
  try {
    CorePtr core;
    CComPtr<ITribeActivityInfo> activity;
    if (SUCCEEDED(CoreCreateNamedInstance(core, CLSID_TribeActivityInfo, L"", __uuidof(ITribeActivityInfo),
                                          reinterpret_cast<void**>(&activity))) &&
        activity) {
      activity->GetInactiveValue(0, &value);
    }
  } catch (const _com_error&) {
    // Drops whatever may have been written before the throw, so the tip shows 0 and not a partial
    // answer.
    value = 0;
  }
  tip.Format(LocalizedText(L"tribelist.notactivetribe.tip"), static_cast<int>(value));
  return tip;
}

HRESULT CTribeListItem::HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  if (!point || !info || !part) return E_QZ_INVALIDARG;
  // The base class works on copies, so that its answer can still be discarded. On failure, or over
  // a status icon that is not clickable, the caller's info and part keep the values they came
  // with.
  TOOLINFOW probe = *info;
  INT_PTR probePart = *part;
  const HRESULT hr = CBigListItem::HitTestPart(list, point, &probe, &probePart);
  if (FAILED(hr)) return hr;
  // A status icon that is not clickable has no tip.
  if (probePart == StatusIconPart() && !m_nameImageClickable) return S_OK;
  *info = probe;
  *part = probePart;
  return S_OK;
}

HRESULT CTribeListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                    TOOLINFOW* info, LONG delay) {
  if (!tooltip) return E_FAIL;
  // Cleared first, so that a row with nothing to say does not leave the previous tip standing.
  ClearTip(tooltip);
  CComBSTR tip;
  if (GetNotifyIconInfo(list, reinterpret_cast<const void*>(tipId), &tip) == S_OK) {
    return ShowTipText(tooltip, hwnd, tip.m_str ? tip.m_str : L"", info, delay);
  }
  // Past the notify icons the choice depends on where the pointer is now, not on tipId.
  const POINT pt = CursorInRow(list, Self());
  const CString text = HitTestStatusIcon(list, &pt) ? m_activityTip : GetItemTipText();
  if (!text.IsEmpty()) ShowTipText(tooltip, hwnd, text, info, delay);
  return S_OK;
}

// ---- compact row --------------------------------------------------------------------------------

CSimpleTribeListItem* CSimpleTribeListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CSimpleTribeListItem;
  if (row) row->InternalAddRef();
  return row;
}

// Needs ITribeBrief on the row's object; an object without it gives an empty name.
CString CSimpleTribeListItem::GetTribeName() { return TribeName<ITribeBrief>(Self()); }

void CSimpleTribeListItem::GetPortraitRect(IUIComponent* list, RECT* out) {
  if (out) TribePortraitRect(this, list, m_rect, m_portrait, m_name, out);
}

HRESULT CSimpleTribeListItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  // A copy, because the steps below consume it from the left and m_rect must stay the row's place.
  // At depth 2 the content starts 32 pixels in.
  RECT content = m_rect;
  // Every ancestor indents, the first one too.
  content.left += 16 * GetItemDepth(Self());
  DrawCheckBox(dc, list, &content);
  DrawStatusIcon(dc, &content);
  DrawPortrait(dc, &content);
  DrawTexts(dc, &content);
  DrawSeparator(dc);
  dc->RestoreXDC(saved);
  return S_OK;
}

// Only the name and the separator are painted on this path. A null clip is an error, while a null
// DC is accepted and draws nothing.
HRESULT CSimpleTribeListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += 16 * GetItemDepth(Self());
  DrawTextsGDI(dc, &content);
  DrawSeparatorGDI(dc);
  RestoreDC(dc, saved);
  return S_OK;
}

void CSimpleTribeListItem::DrawPortrait(xDC* dc, RECT* content) {
  qz::items::DrawPlainPortrait(dc, LoadTribePortrait(m_portrait, m_name, PortraitType_1), content);
}

void CSimpleTribeListItem::DrawTexts(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  // One line, 10 pixels in from top and bottom: content from 0 to 40 leaves 10 to 30. The colour
  // is fixed, whatever the row's state.
  RECT line{content->left, content->top + 10, content->right, content->bottom - 10};
  qz::items::DrawLeadLine(dc, &line, GetTribeName(), table->m_fonts[0].GetXFont(), table->m_textColors[0]);
}

void CSimpleTribeListItem::DrawTextsGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  RECT line{content->left, content->top + 10, content->right, content->bottom - 10};
  qz::items::DrawLeadLineGDI(dc, &line, GetTribeName(), table->m_fonts[0].GetFont(), table->m_textColors[0]);
}

HRESULT CSimpleTribeListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                          TOOLINFOW* info, LONG delay) {
  return qz::items::ShowNotifyIconOrRowTip(this, list, tipId, tooltip, hwnd, info, delay);
}
