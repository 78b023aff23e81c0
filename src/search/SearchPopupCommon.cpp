#include "search/SearchPopupCommon.h"

#include <algorithm>

#include "frame/DrawHelpers.h"
#include "frame/ParseXmlUtil.h"
#include "frame/VariantHelpers.h"
#include "frame/WindowHelpers.h"
#include "ui/ThemePath.h"
#include "ui/UICore.h"
#include "win/WideChar.h"

LONG SearchStyleProps::SetStyle(CUIComponent& component, const VARIANT& value, bool extended) {
  try {
    const CString text = VariantToCString(value);
    if (extended) {
      m_style.SetWindowExStyleText(text);
      m_values.EnterPropValue(L"WindowExStyle", value);
      component.SetExStyle(m_style.GetExStyle());
    } else {
      m_style.SetWindowStyleText(text);
      m_values.EnterPropValue(L"WindowStyle", value);
      component.SetStyle(m_style.GetStyle());
    }
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

const CString& LoadSearchFontName(CString& cache) {
  if (!cache.IsEmpty()) return cache;
  IUICore* core = GetUICoreInstance();
  CString path;
  if (FAILED(MakeAbsoluteResPath(core ? core->GetResContext() : nullptr, L"", L"SearchContacts\\SearchConfig.xml",
                                 path)))
    return cache;
  if (IsResDbPath(path.GetString())) {
    CString extracted;
    if (FAILED(GetTempResFile(path.GetString(), extracted))) return cache;
    path = extracted;
  }
  ParseXmlUtil xml(L"qzsdk");
  CString name;
  if (SUCCEEDED(xml.ParseFromFile(path.GetString())) && SUCCEEDED(xml.GetElemVal(L"fontName", name))) cache = name;
  return cache;
}

int SearchHitTest(const std::vector<RECT>& rects, POINT point) {
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], point)) return static_cast<int>(i);
  return -1;
}

void LayoutSearchSlots(int n, int h, int w, std::vector<RECT>& rects, std::vector<SearchRow>& rows) {
  rects.clear();
  rows.clear();
  for (int i = 0; i < n; ++i) {
    rects.push_back(RECT{0, i * h, w, (i + 1) * h});
    rows.push_back(SearchRow{rects.back(), kSearchRowNormal});
  }
}

void SelectSearchRow(std::vector<SearchRow>& rows, int index) {
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].state = static_cast<int>(i) == index ? kSearchRowSelected : kSearchRowNormal;
}

int WrapPrevious(int selected, int count) { return selected <= 0 ? count - 1 : selected - 1; }

int WrapNext(int selected, int count) { return selected < 0 || selected >= count - 1 ? 0 : selected + 1; }

int WrapScrollPosition(bool up, int index, int maxRows, int count) {
  const int position = up ? std::min(index + maxRows - 1, count - 1) + 1 - maxRows : index + 1 - maxRows;
  return std::max(0, position);
}

xStringFormat SearchFormat(UINT flags) {
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, flags);
  return format;
}

int MeasureSearchText(xGraphics& g, const CString& text, const xFont* font, UINT flags) {
  if (text.IsEmpty()) return 0;
  xRect box;
  if (!g.MeasureString(text.GetString(), text.GetLength(), font, SearchFormat(flags), &box)) return 0;
  return box.Width();
}

void DrawSearchPiece(xGraphics& g, const CString& text, const xFont* font, xRect& area, ARGB color, int gap,
                     UINT measureFlags) {
  if (!text.IsEmpty() && !area.IsEmpty()) {
    g.DrawString2(text.GetString(), text.GetLength(), font, area, SearchFormat(kSearchDrawFlags), color);
    area.left += MeasureSearchText(g, text, font, measureFlags);
  }
  area.left += gap;
}

void* GetBagPointer(IXParam* bag, LPCWSTR name) {
  if (!bag) return nullptr;
  _variant_t value;
  if (FAILED(bag->GetValue(name, &value)) || value.vt == VT_EMPTY || value.vt == VT_NULL) return nullptr;
  _variant_t wide;
  if (FAILED(VariantChangeType(&wide, &value, 0, VT_UI8)) && FAILED(VariantChangeType(&wide, &value, 0, VT_I8)))
    return nullptr;
  return reinterpret_cast<void*>(static_cast<uintptr_t>(wide.ullVal));
}

const xImage* LoadSearchImage(ImageHolder& holder, const CString& path) {
  if (path.IsEmpty() || !holder.Get()) return nullptr;
  const xImage* image = holder->SetXImage(path.GetString(), FALSE, TRUE, 1);
  holder.m_loaded = image != nullptr;
  return image && image->GetWidth() > 0 && image->GetHeight() > 0 ? image : nullptr;
}

const xImage* SearchImageCache::Get(const CString& path) {
  if (path.IsEmpty()) return nullptr;
  const std::wstring key(path.GetString());
  if (auto it = m_images.find(key); it != m_images.end()) return it->second->Get()->GetXImage();
  auto holder = std::make_unique<ImageHolder>();
  const xImage* image = LoadSearchImage(*holder, path);
  if (!image) return nullptr;
  if (m_images.size() >= kMaxImages) m_images.clear();
  m_images.emplace(key, std::move(holder));
  return image;
}
