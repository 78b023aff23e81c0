// The contact-search result rows: a found contact (export
// CreateSearchContactItem) with its portrait and badge, "name(account)"
// and, while hot, a chat button that opens a chat; resting on the text
// shows the search window's tip. And the row shown when nothing was found
// (export CreateSearchResultEmptyItem): one centred line.
#pragma once

#include <memory>

#include "draw/XFont.h"
#include "frame/ImageHolder.h"
#include "listview/TreeListItem.h"

struct CTrackingToolTip;

// The record the search window puts into each contact row's bag. The two
// pointers are the window's, read pointer-sized.
struct SearchContactInfo {
  LONGLONG m_llGID = 0;
  bool m_lLocateType = false;
  CString m_dispName;
  CString m_msg;
  CString m_uid;
  CTrackingToolTip* m_pToolTip = nullptr;
  ISuperListItem** m_ppTipItem = nullptr;
};

// The record of `item`'s bag (an empty record without a bag).
SearchContactInfo GetSearchContactInfo(ISuperListItem* item);
// Opens a chat with `uid` through the host's chat-window manager; E_FAIL
// without a manager, a negative answer as it came.
HRESULT OpenChatWindowByUid(const CString& uid);

class CSearchContactItem : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 22;

  CSearchContactItem();
  ~CSearchContactItem() override;
  static CSearchContactItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent*, HDC, const RECT*) override { return S_OK; }
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;

  RECT ChatButtonRect() const { return m_rcChatButton; }
  RECT TextRect() const { return m_rcText; }
  // "display name(account)", or from the record when the host cannot tell.
  CString RowText();

 protected:
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;

 private:
  void FramePart(IUIComponent* list, const RECT& rowSpace);
  void RepaintOwner(IUIComponent* list);

  ImageHolder m_imgChatLogo;
  RECT m_rcChatButton{0, 0, 0, 0};
  RECT m_rcText{0, 0, 0, 0};
  bool m_bChatButtonHot = false;
  bool m_bPortraitHot = false;
  HFONT m_hTextFont = nullptr;
  std::unique_ptr<xFont> m_pTextFont;
};

class CSearchResultEmptyItem : public CSuperListItem {
 public:
  CSearchResultEmptyItem();
  static CSearchResultEmptyItem* _CreateInstance();

  // The "nothing found" line centred in the painted area; E_FAIL without
  // a style table.
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
};
