// The application-centre tiles of the list's tile layout: an application
// (type 13, 108 x 26) and a settings entry (type 14, 121 x 22) whose left
// 20 px add the application to the hot list. Both show a picture while
// hot, the application's icon with its badge and its name; a click is
// reported to the list's parent.
#pragma once

#include "listview/TreeListItem.h"

class CAppCenterListItem : public CSuperListItem {
 public:
  CAppCenterListItem();
  static CAppCenterListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only: the name.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The bag's "tip" anywhere; E_FAIL without a tooltip or a bag.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

 protected:
  // The tile's picture centred in the tile, only while hot.
  void DrawBackground(xDC* dc) override;
  virtual LPCWSTR HotPicture() const { return L"mainframe\\appcenter_item_bkg.png"; }
  // Where the icon's top-left sits in the tile, and where the name starts.
  virtual POINT IconOffset() const { return POINT{10, 3}; }
  virtual LONG NameLeft() const { return 38; }
  // The icon at its own size, its badge's bottom-right on the icon's.
  void DrawTileIcon(xDC* dc, RECT* content);
  void DrawTileName(xDC* dc, RECT* content);
  void DrawTileNameGDI(HDC dc, RECT* content);
  // The row's own click ("SLVN_ITEM_CLICK") on a release at (x, y).
  virtual void OnRelease(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);
  // The tip for the cursor (row coordinates).
  virtual CString TipAt(IUIComponent* list, const CString& bagTip);
};

class CSysSelf_AppCenterListItem : public CAppCenterListItem {
 public:
  static constexpr LONG kAddStripWidth = 20;

  CSysSelf_AppCenterListItem();
  static CSysSelf_AppCenterListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // The add strip as last painted (row space); empty before the first paint.
  RECT AddStrip() const { return m_rcAddStrip; }

 protected:
  LPCWSTR HotPicture() const override { return L"SystemSetting\\sysset_appcenter_item_bkg.png"; }
  POINT IconOffset() const override { return POINT{20, 1}; }
  LONG NameLeft() const override { return 48; }
  void OnRelease(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled) override;
  CString TipAt(IUIComponent* list, const CString& bagTip) override;

 private:
  void DrawAddButton(xDC* dc);
  bool InAddStrip(POINT rowPoint) const;
  void FireAddClick(IUIComponent* list, int x, int y);

  RECT m_rcAddStrip{0, 0, 0, 0};
};
