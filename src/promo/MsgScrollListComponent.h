// A small top-most pop-up list of one-line message rows that never takes
// activation. The owner fills it row by row through commands, scrolls it
// and hears about clicks as framework messages (every WM_COMMAND and
// WM_NOTIFY of the list goes to the parent component). A row may hold two
// parts split at U+0001; rows whose ID is marked are framed and show both
// parts side by side, each clickable.
#pragma once

#include <string>
#include <vector>

#include "draw/Argb.h"
#include "frame/WTLWindowComponentImpl.h"
#include "promo/ClassSkinReader.h"

// One row: its ID, text and image, each possibly "first" U+0001 "second".
struct MsgScrollItem {
  std::wstring id;
  std::wstring text;
  std::wstring image;  // kept in step, never drawn
};

// The two parts of a string split at its first U+0001; both empty when it
// has none or starts with it.
struct SplitParts {
  bool split = false;
  std::wstring first;
  std::wstring second;
};
SplitParts SplitAtMark(const std::wstring& s);

class CMsgScrollListComponent : public CWTLWindowComponentImpl<CMsgScrollListComponent> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::MsgScrollList)

  struct SkinValues {
    int itemHeight = 24;
    COLORREF highlightText = 0x3F2E25;
    COLORREF border = 0;
    bool highlightEnabled = false;
  };
  static SkinValues ReadSkinValues(LONG skinId);
  using ClassSkin = ClassSkinValues<SkinValues, &CMsgScrollListComponent::ReadSkinValues>;
  static void LoadClassSkinValues(LONG skinId) { ClassSkin::Load(skinId); }

  static constexpr wchar_t kPartMark = L'\x0001';
  static constexpr int kSecondPartWidth = 52;
  static constexpr int kWheelStep = 80;

  CMsgScrollListComponent();

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;
  HRESULT OnPostCreate();

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  virtual HRESULT UpdateLayout();
  virtual HRESULT AddItem(const std::wstring& id, const std::wstring& text, const std::wstring& image, bool layout);
  virtual HRESULT InsertItem(int index, const std::wstring& id, const std::wstring& text, const std::wstring& image,
                             bool layout);
  virtual HRESULT RemoveItem(const std::wstring& id, bool layout);

  const std::vector<MsgScrollItem>& Rows() const { return m_rows; }
  int HotRow() const { return m_hot; }
  const std::wstring& HotPart() const { return m_hotPart; }
  int ItemHeight() const;
  // The first row whose ID (or one of its two ID parts) is `id`; -1.
  int FindRow(const std::wstring& id) const;

  LONG GetHot(VARIANT* v);
  LONG SetHot(VARIANT v);
  LONG GetCount(VARIANT* v);
  LONG SetCount(VARIANT v);
  LONG GetVisibleLimit(VARIANT* v) { return GetLong(m_visibleLimit, v); }
  LONG SetVisibleLimit(VARIANT v) { return SetLong(m_visibleLimit, v); }
  LONG GetTextOffset(VARIANT* v) { return GetLong(m_textOffset, v); }
  LONG SetTextOffset(VARIANT v) { return SetLong(m_textOffset, v); }
  LONG GetMarkFrame(VARIANT* v) { return GetLong(m_markFrame, v); }
  LONG SetMarkFrame(VARIANT v) { return SetLong(m_markFrame, v); }
  LONG GetMarkText(VARIANT* v) { return GetLong(m_markText, v); }
  LONG SetMarkText(VARIANT v) { return SetLong(m_markText, v); }
  LONG GetMarkHotText(VARIANT* v) { return GetLong(m_markHotText, v); }
  LONG SetMarkHotText(VARIANT v) { return SetLong(m_markHotText, v); }
  LONG GetMarkLine(VARIANT* v) { return GetLong(m_markLine, v); }
  LONG SetMarkLine(VARIANT v) { return SetLong(m_markLine, v); }
  LONG GetFlag29(VARIANT* v);
  LONG SetFlag29(VARIANT v);
  LONG GetKept271(VARIANT* v) { return GetLong(m_kept271, v); }
  LONG SetKept271(VARIANT v) { return SetLong(m_kept271, v); }
  LONG GetKept345(VARIANT* v) { return GetLong(m_kept345, v); }
  LONG SetKept345(VARIANT v) { return SetLong(m_kept345, v); }
  LONG GetKept450(VARIANT* v) { return GetLong(m_kept450, v); }
  LONG SetKept450(VARIANT v) { return SetLong(m_kept450, v); }
  LONG GetEllipsis(VARIANT* v);
  LONG SetEllipsis(VARIANT v);

 private:
  static LONG GetLong(LONG value, VARIANT* v);
  static LONG SetLong(LONG& value, const VARIANT& v);
  HRESULT ExecuteCommand(LONG command, IXParam* bag);
  // The rows keyboard and scrolling may use: property 296, never beyond
  // the list.
  int UsableCount() const;
  int ScrollPos() const;
  int ClientHeight() const;
  int ClientWidth() const;
  int HitRow(int y) const;
  bool IsMarked(const std::wstring& key) const;
  bool IsRowMarked(const MsgScrollItem& row) const;
  // Which ID part the point's x picks on a marked two-part row (empty: no
  // zone); `text` is the row's split text.
  std::wstring ZonePart(const SplitParts& ids, const SplitParts& text, int x);
  int TextWidth(const std::wstring& text);
  LONG CurrentTextLeft();
  void ScrollTo(int pos, bool update, bool rehit);
  void OnScrollBar(UINT code, int track);
  void MakeVisible(int row, bool skipIfVisible, bool update);
  void OnMouseMoveHot(POINT pt);
  void OnClick(POINT pt);
  bool OnKey(WPARAM key);
  LRESULT Forward(UINT msg, WPARAM wParam, LPARAM lParam);
  void DrawRowText(xDC* dc, const std::wstring& text, RECT rect, bool applyOffset, bool marked, bool hot);
  ARGB Colour(COLORREF c);

  std::vector<MsgScrollItem> m_rows;
  std::vector<std::wstring> m_marked;
  std::wstring m_hotPart;
  int m_hot = -1;
  int m_count = -1;
  int m_clicked = -1;
  POINT m_last{-1, -1};
  LONG m_visibleLimit = -1;
  LONG m_textOffset = -1;
  LONG m_markFrame = 0;
  LONG m_markText = 0;
  LONG m_markHotText = 0;
  LONG m_markLine = 0;
  bool m_flag29 = false;
  LONG m_kept271 = -1;
  LONG m_kept345 = -1;
  LONG m_kept450 = -1;
  std::wstring m_ellipsis = L"...";
  COLORREF m_highlightText = 0x3F2E25;
  COLORREF m_border = 0;
  bool m_highlightEnabled = false;
  bool m_inLayout = false;
};
