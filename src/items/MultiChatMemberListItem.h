// The members of a multi-person chat: the two-line row (type 6, sub-types
// other than 0) and the one-line row (type 6, sub-type 0). Both show the
// theme's fixed status image, the host's portrait, the display name and
// the signature, and use the display name as their tip; the portrait
// reports no hover and shows no hand cursor.
#pragma once

#include "listview/BigListItem.h"
#include "listview/TreeListItem.h"

// What both member rows share, over the row they are built on.
template <class Row>
class CMultiChatMemberRow : public Row {
 public:
  // A notify icon's tip, else the display name.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
  CString GetItemTipText() override;

 protected:
  CMultiChatMemberRow();

  void FirePortraitHover(IUIComponent*, WPARAM, int, int, BOOL*) override {}
  void SetPortraitCursor() override {}
  void DrawStatusIcon(xDC* dc, RECT* content) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  // The signature in font and text colour 1 (nothing when empty).
  void DrawMemberSignature(xDC* dc, RECT* line);
  void DrawMemberSignatureGDI(HDC dc, RECT* line);
};

extern template class CMultiChatMemberRow<CBigListItem>;
extern template class CMultiChatMemberRow<CSuperListItem>;

class CMultiChatMemberBigListItem : public CMultiChatMemberRow<CBigListItem> {
 public:
  static CMultiChatMemberBigListItem* _CreateInstance();

 protected:
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;
  void DrawSignature(xDC* dc, RECT* line) override { DrawMemberSignature(dc, line); }
  void DrawSignatureGDI(HDC dc, RECT* line) override { DrawMemberSignatureGDI(dc, line); }
};

class CMultiChatMemberListItem : public CMultiChatMemberRow<CSuperListItem> {
 public:
  static CMultiChatMemberListItem* _CreateInstance();

 protected:
  void DrawSecondLine(xDC* dc, RECT* line) override { DrawMemberSignature(dc, line); }
  void DrawSecondLineGDI(HDC dc, RECT* line) override { DrawMemberSignatureGDI(dc, line); }
};
