// The recipients of a multi-send message as chips: each contact's nick name
// and a semicolon, after an optional small portrait, laid out left to right
// and wrapped like words. The box keeps a selected and a hovered chip, hit
// tests clicks (chip, portrait area, close button), moves the selection with
// the arrow keys, removes contacts and draws the chips in an image look or a
// flat look. It has no window: the multi-send windows own, scroll and draw it.
#pragma once

#include <vector>

#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "ui/ResFontHelper.h"
#include "ui/SmartImage.h"
#include "win/String.h"
#include "win/User.h"
#include "win/WinTypes.h"

// One multi-send contact; the field names are its keys in parameter bags.
struct MultiSendContactInfo {
  CString contactNickName;
  CString contactUid;
  CString portraitFile;  // empty for none
};

// One chip: the contact and its rectangle in layout coordinates.
struct SendContactCell {
  MultiSendContactInfo info;
  RECT rect{};
};

class CSendContactsBox {
 public:
  static constexpr int kCloseWidth = 16;
  static constexpr int kCloseHeight = 11;
  static constexpr int kPortraitArea = 16;
  static constexpr int kArrowRoom = 20;
  static constexpr ARGB kFlatSelectedFill = 0xFFF6F7D4;
  static constexpr ARGB kFlatSelectedFrame = 0xFFE0DBB5;

  CSendContactsBox();

  // Metrics, set once by the windows after creation.
  void SetCellMetrics(UINT indent, UINT rowHeight);
  void SetPortraitSize(UINT width, UINT height);
  void SetShowCloseButtons(bool show);
  void SetRowSpacing(int spacing);
  // Where the first chip goes (the plain window scrolls by moving it).
  void SetOrigin(POINT origin);
  POINT GetOrigin() const { return m_origin; }

  // Appends one contact (the first into an empty box becomes selected) and
  // lays out, measuring with GDI on `dc`.
  void InsertContact(HDC dc, int width, const MultiSendContactInfo& contact, bool fit, int maxRows);
  // Appends each contact, then lays out when the box is not empty; GDI
  // measuring on `dc`, or the drawing library's (`dc` may be null there).
  void InsertContacts(HDC dc, int width, const std::vector<MultiSendContactInfo>& contacts, bool fit, int maxRows);
  void InsertContacts(xDC* dc, int width, const std::vector<MultiSendContactInfo>& contacts, bool fit, int maxRows);
  // Removes every chip; nothing selected.
  void Clear();
  // Remove the selected or the hovered contact; its uid, empty when nothing
  // was removed.
  CString RemoveSelected();
  CString RemoveHovered();

  // Places every chip from the origin in rows of `width`; with `fit`, rows
  // beyond `maxRows` give up room for the scroll arrows. GDI measuring on
  // `dc`, or the drawing library's.
  void Layout(HDC dc, int width, bool fit, int maxRows);
  void Layout(xDC* dc, int width, bool fit, int maxRows);
  // Rows of the last layout.
  int GetRowCount() const { return m_rowCount; }

  // The chip under `point` becomes the hovered one; true when that changed.
  bool UpdateHover(POINT point);
  void ClearHover() { m_hoverFlag = false; }
  // Selects the chip under `point`. `uid` and `portrait` get the chip's id
  // and portrait area when the point lies in that area (the first `indent`
  // pixels with `portraitOnly`, else the whole chip); `closeHit` tells a
  // click on the close button of the hovered or selected chip (which
  // selects nothing). The old and new selected rectangles go to `changed`
  // when the selection moved. False when a chip was hit but the stored
  // selection matches no chip of the layout.
  bool SelectAt(POINT point, std::vector<RECT>& changed, CString& uid, RECT& portrait, bool& closeHit,
                bool portraitOnly);
  bool SelectAt(POINT point, std::vector<RECT>& changed, CString& uid, RECT& portrait, bool portraitOnly);
  // Arrow keys: left and right by one chip, up and down to the first chip
  // of the row above or below. Always true.
  bool MoveSelection(UINT key, std::vector<RECT>& changed);

  // Draw the chips whose rows lie in [offset, offset + visibleHeight]: the
  // image look (background on the selected and hovered chip, close
  // buttons) or the flat look.
  void DrawChips(xGraphics& g, int width, int visibleHeight, int offset);
  void DrawChipsFlat(xGraphics& g, int width, int visibleHeight, int offset);

  // The chip's width before the close-button and portrait rules: indent +
  // the nick name and "; ".
  int MeasureCell(HDC dc, const SendContactCell& cell);
  int MeasureCell(xGraphics& g, const SendContactCell& cell);

  // What the windows and tests read.
  const std::vector<SendContactCell>& Cells() const { return m_cells; }
  int SelectedIndex() const { return m_selected; }
  const SendContactCell& SelectedCell() const { return m_selectedCell; }
  int HoveredIndex() const { return m_hovered; }
  bool IsHovered() const { return m_hoverFlag; }
  const SendContactCell& HoveredCell() const { return m_hoveredCell; }
  UINT Indent() const { return m_indent; }
  UINT RowHeight() const { return m_rowHeight; }
  int RowSpacing() const { return m_rowSpacing; }

 private:
  // One pass over the chips at `width`; the rows it took less one.
  template <class Measure>
  int LayoutFrom(int width, Measure&& measure);
  template <class Measure>
  void LayoutWith(int width, bool fit, int maxRows, Measure&& measure);
  void SelectIndex(int index);
  // Appends `contacts`, selecting the first when the box was empty; false
  // while the box stays empty (nothing to lay out).
  bool AppendContacts(const std::vector<MultiSendContactInfo>& contacts);
  bool SelectAtImpl(POINT point, std::vector<RECT>& changed, CString& uid, RECT& portrait, bool* closeHit,
                    bool portraitOnly);
  void LoadImages();
  // The first chip whose bottom lies at or below `offset` (chips rise in
  // layout order).
  size_t FirstDrawn(int offset) const;
  CString TakeChip(const CString& uid, int* position);
  void DrawPortrait(xGraphics& g, const CString& path, const xRect& rect) const;
  void DrawText(xGraphics& g, const SendContactCell& cell, int x, int y, const xRect& r, ARGB color);
  static bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

  std::vector<SendContactCell> m_cells;
  SendContactCell m_selectedCell;
  int m_selected = -1;
  SendContactCell m_hoveredCell;
  int m_hovered = -1;
  bool m_hoverFlag = false;
  POINT m_origin{9, 9};
  UINT m_indent = 0;
  UINT m_rowHeight = 0;
  UINT m_portraitWidth = 0;
  UINT m_portraitHeight = 0;
  int m_rowCount = 0;
  int m_rowSpacing = 1;
  bool m_closeButtons = false;
  CSmartImage m_background;
  CSmartImage m_close;
  CResFontHelper m_font;
  // Text widths measured per chip, by form (-1: not yet); the font never
  // changes, so a chip is measured once per form.
  struct Measured {
    int gdi = -1;
    int draw = -1;
  };
  std::vector<Measured> m_measured;
};
