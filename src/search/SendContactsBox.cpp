/*
 * Keeps recipients as wrapped text chips and turns them into rectangles, which hit testing, key
 * moves and drawing then work from. Contacts go into m_cells with a matching entry in m_measured,
 * after which Layout places them; removing a contact or changing a metric moves nothing until
 * Layout runs again. The selected and hovered chips are held as an index and a copy of the cell,
 * and clicking and drawing recognise them by comparing rectangles. Rectangles are in layout
 * coordinates; the drawing methods subtract the scroll offset.
 */
#include "search/SendContactsBox.h"

#include <algorithm>

#include "ui/ResImageObject.h"
#include "ui/ThemePath.h"
#include "ui/UIColorize.h"
#include "win/Gdi.h"

namespace {

constexpr LPCWSTR kBackground = L"common\\SendContactsBK.png";
constexpr LPCWSTR kCloseImage = L"common\\SendContactClose.png";

xStringFormat NoWrap() {
  xStringFormat format;
  format.nFormatFlags = XStringFormatFlagsNoWrap;
  return format;
}

// Flush with the chip's right edge and centred in its height: in a chip 20 high the button runs
// from (20 - 11) / 2 = 4 to 15 below the top. DrawChips computes the same place itself, so the two
// must change together.
RECT CloseRect(const RECT& r) {
  const int h = r.bottom - r.top;
  const int top = r.top + (h - CSendContactsBox::kCloseHeight) / 2;
  return RECT{r.right - CSendContactsBox::kCloseWidth, top, r.right, top + CSendContactsBox::kCloseHeight};
}

bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

}  // namespace

CSendContactsBox::CSendContactsBox() {
  m_font.SetFont(qz::ui::GetDefaultFontName(), 12, FW_NORMAL, FALSE, FALSE, FALSE);
  m_background.SetFrameCount(2);
  m_background.SetDrawSettings(1, 5, 5);
  LoadImages();
}

void CSendContactsBox::LoadImages() {
  // Tried again while missing: a box made before the theme is known still
  // finds its images when it first draws.
  if (!m_background.IsValid()) m_background.SetXImage(kBackground, FALSE, TRUE, 2);
  if (!m_close.IsValid()) m_close.SetXImage(kCloseImage, FALSE, TRUE, 1);
}

void CSendContactsBox::SetCellMetrics(UINT indent, UINT rowHeight) {
  if (indent != m_indent) m_measured.assign(m_cells.size(), Measured{});
  m_indent = indent;
  m_rowHeight = rowHeight;
}

void CSendContactsBox::SetPortraitSize(UINT width, UINT height) {
  m_portraitWidth = width;
  m_portraitHeight = height;
}

void CSendContactsBox::SetShowCloseButtons(bool show) { m_closeButtons = show; }
void CSendContactsBox::SetRowSpacing(int spacing) { m_rowSpacing = spacing; }
void CSendContactsBox::SetOrigin(POINT origin) { m_origin = origin; }

// ---- contents ------------------------------------------------------------------

void CSendContactsBox::InsertContact(HDC dc, int width, const MultiSendContactInfo& contact, bool fit, int maxRows) {
  m_cells.push_back(SendContactCell{contact, RECT{}});
  m_measured.push_back(Measured{});
  // Selected before the layout, so that LayoutFrom finds this uid and writes the new rectangle
  // into m_selectedCell as well.
  if (m_cells.size() == 1) SelectIndex(0);
  Layout(dc, width, fit, maxRows);
}

void CSendContactsBox::InsertContacts(HDC dc, int width, const std::vector<MultiSendContactInfo>& contacts, bool fit,
                                      int maxRows) {
  if (AppendContacts(contacts)) Layout(dc, width, fit, maxRows);
}

void CSendContactsBox::InsertContacts(xDC* dc, int width, const std::vector<MultiSendContactInfo>& contacts, bool fit,
                                      int maxRows) {
  if (AppendContacts(contacts)) Layout(dc, width, fit, maxRows);
}

// Returns true for a box that already had chips even if `contacts` is empty, so the caller lays
// out again. New chips have an empty rectangle until that layout, which would break the order
// FirstDrawn relies on.
bool CSendContactsBox::AppendContacts(const std::vector<MultiSendContactInfo>& contacts) {
  const bool wasEmpty = m_cells.empty();
  for (const MultiSendContactInfo& c : contacts) {
    m_cells.push_back(SendContactCell{c, RECT{}});
    m_measured.push_back(Measured{});
  }
  if (wasEmpty && !m_cells.empty()) SelectIndex(0);
  return !m_cells.empty();
}

void CSendContactsBox::Clear() {
  m_selected = -1;
  m_cells.clear();
  m_measured.clear();
}

void CSendContactsBox::SelectIndex(int index) {
  m_selected = index;
  if (index >= 0 && static_cast<size_t>(index) < m_cells.size()) m_selectedCell = m_cells[static_cast<size_t>(index)];
}

// Removes the first chip with this uid; later duplicates stay. Both vectors lose the same index
// because m_measured must stay parallel to m_cells. `position` is written only on success, so
// callers preset it to -1 and test it instead of the returned uid, which can itself be empty.
CString CSendContactsBox::TakeChip(const CString& uid, int* position) {
  for (size_t i = 0; i < m_cells.size(); ++i) {
    if (m_cells[i].info.contactUid != uid) continue;
    CString taken = m_cells[i].info.contactUid;
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(i));
    m_measured.erase(m_measured.begin() + static_cast<std::ptrdiff_t>(i));
    *position = static_cast<int>(i);
    return taken;
  }
  return CString();
}

CString CSendContactsBox::RemoveSelected() {
  if (m_selected < 0) return CString();
  int position = -1;
  const CString uid = TakeChip(m_selectedCell.info.contactUid, &position);
  if (position < 0) return CString();
  // The next chip slides into the freed index and becomes selected; past the end the selection
  // wraps to the first. With three chips, removing index 1 selects the former third, while
  // removing index 2 leaves two chips, and 2 >= 2 gives index 0.
  if (m_cells.empty())
    m_selected = -1;
  else
    SelectIndex(static_cast<size_t>(m_selected) >= m_cells.size() ? 0 : m_selected);
  return uid;
}

CString CSendContactsBox::RemoveHovered() {
  if (m_hovered < 0) return CString();
  int position = -1;
  const CString uid = TakeChip(m_hoveredCell.info.contactUid, &position);
  if (position < 0) return CString();
  if (m_cells.empty()) {
    m_selected = -1;
  } else if (position < m_selected) {
    // An earlier chip is gone, so the selected index drops by one: with 3 selected and 1 removed,
    // the same contact is now at 2.
    SelectIndex(m_selected - 1);
  } else if (position == m_selected) {
    SelectIndex(static_cast<size_t>(m_selected) >= m_cells.size() ? 0 : m_selected);
  }
  return uid;
}

// ---- layout ---------------------------------------------------------------------

int CSendContactsBox::MeasureCell(HDC dc, const SendContactCell& cell) {
  // The space after the semicolon is measured but not drawn by DrawText, which leaves a gap
  // between neighbouring chips. With a null `dc` the result is the indent alone; Layout caches
  // that zero text width, so the first measuring needs a real one.
  const CString text = cell.info.contactNickName + L"; ";
  SIZE size{};
  if (dc) {
    HGDIOBJ old = ::SelectObject(dc, m_font.GetFont());
    ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    ::SelectObject(dc, old);
  }
  return static_cast<int>(m_indent) + size.cx;
}

int CSendContactsBox::MeasureCell(xGraphics& g, const SendContactCell& cell) {
  const CString text = cell.info.contactNickName + L"; ";
  xRect box;
  if (!g.MeasureString(text.GetString(), text.GetLength(), m_font.GetXFont(), NoWrap(), &box)) return m_indent;
  return static_cast<int>(m_indent) + box.right - box.left;
}

template <class Measure>
int CSendContactsBox::LayoutFrom(int width, Measure&& measure) {
  // A loop, not the recursion it reads as: thousands of chips lay out in
  // one pass without growing the stack.
  int counter = 0;
  int x = m_origin.x, y = m_origin.y;
  int remaining = width;
  bool rowStart = true;
  const int pitch = static_cast<int>(m_rowHeight) + m_rowSpacing;
  for (size_t i = 0; i < m_cells.size();) {
    SendContactCell& cell = m_cells[i];
    // Example: indent 20, text 50 and a close button give 20 + 50 + 16 = 86; a contact without a
    // portrait gives back 16 and takes 70.
    int w = measure(i);
    if (m_closeButtons) w += kCloseWidth;
    if (cell.info.portraitFile.IsEmpty()) w -= kPortraitArea;
    // The chip that did not fit is tried again at the start of the next row, as `i` is not
    // advanced. The rowStart test ends this: a chip wider than the whole box is placed there
    // anyway instead of wrapping forever.
    if (w > remaining && !rowStart) {
      ++counter;
      x = m_origin.x;
      y = m_origin.y + counter * pitch;
      remaining = width;
      rowStart = true;
      continue;
    }
    cell.rect = RECT{x, y, x + w, y + static_cast<int>(m_rowHeight)};
    // Finds the selected contact by uid, as its index and rectangle may be out of date by now. If
    // several chips share the uid, the last of them ends up selected.
    if (m_selected >= 0 && cell.info.contactUid == m_selectedCell.info.contactUid) {
      m_selectedCell.rect = cell.rect;
      m_selected = static_cast<int>(i);
    }
    x += w;
    // Counted from x 0, so the origin's left margin uses up width: at width 100 and origin 9, a
    // chip of 40 leaves 51.
    remaining = width - x;
    rowStart = false;
    ++i;
  }
  return counter;
}

// With `fit`, a pass at full width decides whether the arrows are needed; if so, a second pass, 20
// narrower, places every chip anew. With maxRows 3, a counter of 2 means three rows and is kept,
// while 3 brings the second pass. m_rowCount may exceed maxRows, since no chip is dropped.
template <class Measure>
void CSendContactsBox::LayoutWith(int width, bool fit, int maxRows, Measure&& measure) {
  if (fit) {
    const int counter = LayoutFrom(width, measure);
    if (counter + 1 <= maxRows) {
      m_rowCount = m_cells.empty() ? 0 : counter + 1;
      return;
    }
    width -= kArrowRoom;
  }
  const int counter = LayoutFrom(width, measure);
  m_rowCount = m_cells.empty() ? 0 : counter + 1;
}

void CSendContactsBox::Layout(HDC dc, int width, bool fit, int maxRows) {
  LayoutWith(width, fit, maxRows, [&](size_t i) {
    Measured& m = m_measured[i];
    if (m.gdi < 0) m.gdi = MeasureCell(dc, m_cells[i]) - static_cast<int>(m_indent);
    return static_cast<int>(m_indent) + m.gdi;
  });
}

void CSendContactsBox::Layout(xDC* dc, int width, bool fit, int maxRows) {
  xDC scratch(1, 1);
  xGraphics g(dc ? dc : &scratch);
  LayoutWith(width, fit, maxRows, [&](size_t i) {
    Measured& m = m_measured[i];
    if (m.draw < 0) m.draw = MeasureCell(g, m_cells[i]) - static_cast<int>(m_indent);
    return static_cast<int>(m_indent) + m.draw;
  });
}

// ---- mouse and keys ----------------------------------------------------------------

bool CSendContactsBox::UpdateHover(POINT point) {
  const bool wasHovered = m_hoverFlag;
  const int oldIndex = m_hovered;
  m_hoverFlag = false;
  // Chips rise in layout order: start at the first chip of the point's row.
  for (size_t i = FirstDrawn(point.y); i < m_cells.size(); ++i) {
    if (m_cells[i].rect.top > point.y) break;
    if (Contains(m_cells[i].rect, point)) {
      m_hoverFlag = true;
      m_hoveredCell = m_cells[i];
      m_hovered = static_cast<int>(i);
      break;
    }
  }
  return m_hoverFlag != wasHovered || (m_hoverFlag && m_hovered != oldIndex);
}

bool CSendContactsBox::SelectAt(POINT point, std::vector<RECT>& changed, CString& uid, RECT& portrait,
                                bool portraitOnly) {
  return SelectAtImpl(point, changed, uid, portrait, nullptr, portraitOnly);
}

bool CSendContactsBox::SelectAt(POINT point, std::vector<RECT>& changed, CString& uid, RECT& portrait,
                                bool& closeHit, bool portraitOnly) {
  return SelectAtImpl(point, changed, uid, portrait, &closeHit, portraitOnly);
}

// Scans on past the hit chip until the selected one is found too, since the selection moves only
// when the old one is confirmed in the layout. Outputs are written only on a hit, so the caller
// presets them.
bool CSendContactsBox::SelectAtImpl(POINT point, std::vector<RECT>& changed, CString& uid, RECT& portrait,
                                    bool* closeHit, bool portraitOnly) {
  // The form without close buttons tests none.
  const bool closeButtons = closeHit != nullptr && m_closeButtons;
  int hit = -1;
  bool selectedMet = false;
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const SendContactCell& cell = m_cells[i];
    const RECT close = CloseRect(cell.rect);
    const bool isSelected = m_selected >= 0 && SameRect(cell.rect, m_selectedCell.rect);
    // The close button of the hovered chip ends the scan with `hit` still -1, so nothing is
    // selected and `uid` stays as it was.
    if (closeButtons && Contains(close, point) && m_hoverFlag && SameRect(cell.rect, m_hoveredCell.rect)) {
      *closeHit = true;
      if (isSelected) selectedMet = true;
      break;
    }
    if (hit < 0 && Contains(cell.rect, point)) {
      hit = static_cast<int>(i);
      RECT area = cell.rect;
      // With indent 20, a chip from 50 to 130 has the area 50 to 70: a click at 90 still selects
      // the chip but leaves `uid` alone.
      if (portraitOnly) area.right = std::min<LONG>(area.right, area.left + static_cast<LONG>(m_indent));
      if (Contains(area, point)) {
        uid = cell.info.contactUid;
        portrait = area;
      }
      if (isSelected && closeButtons && Contains(close, point)) {
        *closeHit = true;
        selectedMet = true;
        break;
      }
    }
    if (isSelected) selectedMet = true;
    if (hit >= 0 && selectedMet) break;
  }
  if (hit < 0) return true;
  if (!selectedMet) return false;  // the stored selection no longer matches the layout
  if (!SameRect(m_cells[static_cast<size_t>(hit)].rect, m_selectedCell.rect)) {
    changed.push_back(m_selectedCell.rect);
    SelectIndex(hit);
    changed.push_back(m_selectedCell.rect);
  }
  return true;
}

bool CSendContactsBox::MoveSelection(UINT key, std::vector<RECT>& changed) {
  const int count = static_cast<int>(m_cells.size());
  int target = -1;
  if (m_selected >= 0 && m_selected < count) {
    const RECT current = m_cells[static_cast<size_t>(m_selected)].rect;
    const int pitch = static_cast<int>(m_rowHeight) + m_rowSpacing;
    switch (key) {
      case VK_LEFT:
        if (m_selected >= 1) target = m_selected - 1;
        break;
      case VK_RIGHT:
        if (m_selected < count - 1) target = m_selected + 1;
        break;
      case VK_UP:
        for (int i = m_selected - 1; i >= 0; --i) {
          const RECT& r = m_cells[static_cast<size_t>(i)].rect;
          // The target starts at x 0 exactly one pitch higher: with row height 20 and spacing 1,
          // going up from top 42 looks for 21. Once a row further up is reached the search can
          // stop, since tops only fall towards the front.
          if (r.left == 0 && r.top == current.top - pitch) {
            target = i;
            break;
          }
          if (r.top < current.top - pitch) break;
        }
        break;
      case VK_DOWN:
        for (int i = m_selected + 1; i < count; ++i) {
          const RECT& r = m_cells[static_cast<size_t>(i)].rect;
          if (r.left == 0 && r.top == current.bottom + m_rowSpacing) {
            target = i;
            break;
          }
          if (r.top > current.bottom + m_rowSpacing) break;
        }
        break;
      default:
        break;
    }
  }
  if (target >= 0) {
    changed.push_back(m_selectedCell.rect);
    SelectIndex(target);
    changed.push_back(m_selectedCell.rect);
  }
  return true;
}

// ---- drawing --------------------------------------------------------------------------

size_t CSendContactsBox::FirstDrawn(int offset) const {
  // The binary search needs bottoms that never fall from one chip to the next. Layout provides
  // this with equal row heights and rows placed downwards; whatever reorders m_cells or edits
  // rectangles must keep it.
  const auto it = std::partition_point(m_cells.begin(), m_cells.end(),
                                       [offset](const SendContactCell& c) { return c.rect.bottom < offset; });
  return static_cast<size_t>(it - m_cells.begin());
}

void CSendContactsBox::DrawPortrait(xGraphics& g, const CString& path, const xRect& rect) const {
  if (path.IsEmpty() || rect.IsEmpty()) return;
  CResImageObject* image = CResImageObject::_CreateInstance();
  if (!image) return;
  if (const xImage* picture = image->SetXImage(path.GetString(), FALSE, TRUE, 1)) g.DrawImage(picture, rect);
  image->Release();
}

void CSendContactsBox::DrawText(xGraphics& g, const SendContactCell& cell, int x, int y, const xRect& r,
                                ARGB color) {
  const CString text = cell.info.contactNickName + L";";
  // The maxima keep the box from turning inside out when x lies beyond the chip's right edge.
  const xRect box(x, y, std::max<int>(r.right, x), std::max<int>(r.bottom, y));
  g.DrawString2(text.GetString(), text.GetLength(), m_font.GetXFont(), box, NoWrap(), color);
}

void CSendContactsBox::DrawChips(xGraphics& g, int width, int visibleHeight, int offset) {
  (void)width;
  LoadImages();
  const int yOff = IsWindowsVistaOrLater() ? 0 : 3;
  const int p = static_cast<int>(m_indent), pw = static_cast<int>(m_portraitWidth);
  const int ph = static_cast<int>(m_portraitHeight), rowH = static_cast<int>(m_rowHeight);
  for (size_t i = FirstDrawn(offset); i < m_cells.size(); ++i) {
    const SendContactCell& cell = m_cells[i];
    if (cell.rect.bottom - offset < 0) continue;
    if (cell.rect.top - offset > visibleHeight) break;
    const xRect r(cell.rect.left, cell.rect.top - offset, cell.rect.right, cell.rect.bottom - offset);
    const bool selected = m_selected >= 0 && SameRect(cell.rect, m_selectedCell.rect);
    const bool hovered = !selected && m_hoverFlag && SameRect(cell.rect, m_hoveredCell.rect);
    if (selected || hovered) {
      m_background.DrawImage(g, r, selected ? 0 : 1, 1.0f);
      if (m_closeButtons) {
        const int h = r.Height();
        m_close.DrawImage(g, xRect(r.right - kCloseWidth, r.top + (h - kCloseHeight) / 2, r.right,
                                   r.top + (h + kCloseHeight) / 2),
                          0);
      }
    }
    // The text starts level with the portrait's top, also on chips without one: row height 20 and
    // portrait height 16 put it 2 below the chip's top, plus yOff. The portrait ends where the
    // indent does; with indent 20 and width 16 it covers x 4 to 20.
    const int textY = r.top + (rowH - ph) / 2 + yOff;
    const bool hasPortrait = !cell.info.portraitFile.IsEmpty();
    if (hasPortrait)
      DrawPortrait(g, cell.info.portraitFile,
                   xRect(r.left + p - pw, r.top + (rowH - ph) / 2, r.left + p, r.top + (rowH + ph) / 2));
    DrawText(g, cell, hasPortrait ? r.left + p : r.left, textY, r, selected ? 0xFFFFFFFF : 0xFF000000);
  }
}

void CSendContactsBox::DrawChipsFlat(xGraphics& g, int width, int visibleHeight, int offset) {
  (void)width;
  const int yOff = IsWindowsVistaOrLater() ? 0 : 3;
  const int p = static_cast<int>(m_indent);
  for (size_t i = FirstDrawn(offset); i < m_cells.size(); ++i) {
    const SendContactCell& cell = m_cells[i];
    if (cell.rect.bottom - offset < 0) continue;
    if (cell.rect.top - offset > visibleHeight) break;
    const xRect r(cell.rect.left, cell.rect.top - offset, cell.rect.right, cell.rect.bottom - offset);
    if (m_selected >= 0 && SameRect(cell.rect, m_selectedCell.rect)) {
      g.FillRectangle(xBrushSolid(kFlatSelectedFill), r);
      g.DrawRectangle(xPen(kFlatSelectedFrame, 1), r);
    }
    const bool hasPortrait = !cell.info.portraitFile.IsEmpty();
    // Here the portrait fills the whole indent column and row height; m_portraitWidth and
    // m_portraitHeight play no part.
    if (hasPortrait) DrawPortrait(g, cell.info.portraitFile, xRect(r.left, r.top, r.left + p, r.bottom));
    DrawText(g, cell, hasPortrait ? r.left + p : r.left, r.top + yOff, r, 0xFF000000);
  }
}
