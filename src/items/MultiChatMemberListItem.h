// The members of a multi-person chat: the two-line row (type 6, sub-types
// other than 0) and the one-line row (type 6, sub-type 0). Both show the
// theme's fixed status image, the host's portrait, the display name and
// the signature, and use the display name as their tip; the portrait
// reports no hover and shows no hand cursor.
#pragma once

#include "listview/BigListItem.h"
#include "listview/TreeListItem.h"

class CMultiChatMemberBigListItem : public CBigListItem {
 public:
  CMultiChatMemberBigListItem();
  static CMultiChatMemberBigListItem* _CreateInstance();

  // A notify icon's tip, else the display name.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
  CString GetItemTipText() override;

 protected:
  void FirePortraitHover(IUIComponent*, WPARAM, int, int, BOOL*) override {}
  void SetPortraitCursor() override {}
  void DrawStatusIcon(xDC* dc, RECT* content) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  void DrawSignature(xDC* dc, RECT* line) override;
  void DrawSignatureGDI(HDC dc, RECT* line) override;
};

class CMultiChatMemberListItem : public CSuperListItem {
 public:
  CMultiChatMemberListItem();
  static CMultiChatMemberListItem* _CreateInstance();

  // A notify icon's tip, else the display name.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
  CString GetItemTipText() override;

 protected:
  void FirePortraitHover(IUIComponent*, WPARAM, int, int, BOOL*) override {}
  void SetPortraitCursor() override {}
  void DrawStatusIcon(xDC* dc, RECT* content) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  void DrawSecondLine(xDC* dc, RECT* line) override;
  void DrawSecondLineGDI(HDC dc, RECT* line) override;
};
