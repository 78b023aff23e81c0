// The seven icon parts rows carry: shop membership level, pin to top,
// trade state, close, special attention and two host-supplied pictures.
#pragma once

#include "listview/ListItemIconBase.h"

// The shop membership level ("ecrmstate" of the owner's bag, 1..4).
class CListItemIcon_EcrmStatus : public CListItemIconBase {
 public:
  // Sets "ecrmstate" to 0 in the owner's bag.
  explicit CListItemIcon_EcrmStatus(ISuperListItem* owner);
  void GetToolTip(CString& out) override;

 protected:
  CString GetImagePath(BOOL active) override;

 private:
  int GetLevel() const;
};

// Pin to top: shown while the row is hot, or pinned; a click toggles it.
class CListItemIcon_TopStatus : public CListItemIconBase {
 public:
  explicit CListItemIcon_TopStatus(ISuperListItem* owner) : CListItemIconBase(owner, 16) {}
  void GetToolTip(CString& out) override;
  // Reports the action (18) and asks the host to pin or unpin the owner.
  void OnClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled) override;

 protected:
  CString GetImagePath(BOOL active) override;
  int GetCell() const override { return HotPressedCell(); }

 private:
  bool IsPinned() const;
};

// The trade state (1 ordered, 2 paid, 3 sent; others show nothing).
class CListItemIcon_TradeStatus : public CListItemIconBase {
 public:
  explicit CListItemIcon_TradeStatus(ISuperListItem* owner) : CListItemIconBase(owner, 16) {}
  void GetToolTip(CString& out) override;

 protected:
  CString GetImagePath(BOOL active) override;
  int GetVerticalShift() const override { return 0; }

 private:
  int GetTradeStatus() const;
};

// The close button: shown only while the row is hot; a click reports
// "SLVN_DEL_MOUSE_CLICK" with the part's screen rectangle.
class CListItemIcon_Close : public CListItemIconBase {
 public:
  explicit CListItemIcon_Close(ISuperListItem* owner) : CListItemIconBase(owner, 13) {}
  void GetToolTip(CString& out) override;
  void OnClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled) override;

 protected:
  CString GetImagePath(BOOL active) override;
  int GetCell() const override { return HotPressedCell(); }
  int GetVerticalShift() const override { return 0; }
};

// Special attention to a tribe member: shown while the row is hot, or on; a
// click reports the action (25) and asks the host to turn it over.
class CListItemIcon_SpecialAttention : public CListItemIconBase {
 public:
  explicit CListItemIcon_SpecialAttention(ISuperListItem* owner) : CListItemIconBase(owner, 15) {}
  void GetToolTip(CString& out) override;
  void OnClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled) override;

 protected:
  CString GetImagePath(BOOL active) override;
  int GetCell() const override { return HotPressedCell(); }

 private:
  bool IsOn() const;
};

// A picture the host names in the owner's bag, with its tip text.
class CListItemIcon_HostPicture : public CListItemIconBase {
 public:
  CListItemIcon_HostPicture(ISuperListItem* owner, LPCWSTR pictureKey, LPCWSTR textKey)
      : CListItemIconBase(owner, 16), m_pictureKey(pictureKey), m_textKey(textKey) {}
  void GetToolTip(CString& out) override;

 protected:
  CString GetImagePath(BOOL active) override;

 private:
  LPCWSTR m_pictureKey;
  LPCWSTR m_textKey;
};

// "farcallvippic" / "farcallviptext".
class CListItemIcon_FarcallVIP : public CListItemIcon_HostPicture {
 public:
  explicit CListItemIcon_FarcallVIP(ISuperListItem* owner)
      : CListItemIcon_HostPicture(owner, L"farcallvippic", L"farcallviptext") {}
};

// "farcalltradepic" / "farcalltradetext".
class CListItemIcon_FarcallTrade : public CListItemIcon_HostPicture {
 public:
  explicit CListItemIcon_FarcallTrade(ISuperListItem* owner)
      : CListItemIcon_HostPicture(owner, L"farcalltradepic", L"farcalltradetext") {}
};
