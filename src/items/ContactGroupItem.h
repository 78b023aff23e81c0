// CContactGroupItem (export CreateContactGroupItem): a group row of the
// contact pickers on a 22 px line, expanded at first: check box when the
// list shows them, an arrow on top-level groups, the name. A press on a
// top-level arrow opens or closes the group; any other press reports
// "SLVN_ITEM_CLICK" to the top-most component. It answers no interface and
// has no tooltip.
#pragma once

#include "frame/ImageHolder.h"
#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"
#include "listview/SuperListItemStyleTable.h"

class CContactGroupItem : public CSuperListItemBaseImpl<CContactGroupItem>,
                          public CSuperListItemExtDataImpl<CContactGroupItem> {
  using Base = CSuperListItemBaseImpl<CContactGroupItem>;

 public:
  static constexpr LONG kRowHeight = 22;
  static constexpr LONG kIndent = 21;

  CContactGroupItem();
  static CContactGroupItem* _CreateInstance();
  static SuperListItemStyleTable& GetClassStyleTable();
  static GroupMarkImages& GetClassMarks();

  // ---- object root ------------------------------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  // Every id fails (E_FAIL); a null id or out is invalid.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;

  // ---- ISuperListItem ----------------------------------------------------------------
  using Base::Reserved;
  HRESULT HasChildren(BOOL* out) override;
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // The name only.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // No style table: S_OK and nothing else; otherwise the editor exactly
  // over the row with the name selected, and what making it answered.
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override;

  // The arrow's press area (row coordinates), down to the row's bottom; it
  // starts after the check box when the list shows them. False without an
  // arrow picture.
  bool GetArrowBox(IUIComponent* list, RECT* out);

 private:
  ImageHolder m_expandImage;
  ImageHolder m_collapseImage;
};

// The rename placement the contact and history group rows share: the
// editor exactly at the place the list gives the row (command 714), in
// `font`, showing `caption` (all selected when `selectAll`), then visible.
// Errors of the list or editor are returned.
HRESULT PlaceGroupRenameEditor(ISuperListItem* row, IUIComponent* list, IUIComponent* editor, HFONT font,
                               LPCWSTR caption, bool selectAll);
