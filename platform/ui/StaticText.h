// Static text: its text ("Caption", also "Text") in the control's font and
// colour, aligned by "TextAlignX" / "TextAlignY" (0 near, 1 centre, 2 far),
// wrapped between words with "WordBreak" and cut with "..." with
// "EndEllipsis". The parent shows behind it unless "Transparent" is false.
#pragma once

#include "ui/ControlBase.h"

class CUIStaticText : public CUIControlBase {
 public:
  CUIStaticText();

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetAlignX(VARIANT* v);
  LONG SetAlignX(VARIANT v);
  LONG GetAlignY(VARIANT* v);
  LONG SetAlignY(VARIANT v);
  LONG GetWordBreak(VARIANT* v);
  LONG SetWordBreak(VARIANT v);
  LONG GetEndEllipsis(VARIANT* v);
  LONG SetEndEllipsis(VARIANT v);
  // LineSpacing (15): extra pixels between wrapped lines that older systems'
  // layouts ask for; kept, the text engine spaces lines itself.
  LONG GetLineSpacing(VARIANT* v);
  LONG SetLineSpacing(VARIANT v);

 protected:
  void OnCaptionChanged() override;
  // The colour the text is drawn in now.
  virtual ARGB TextArgb();
  // Draws the text; a class may change the font first.
  void DrawLabelText(xDC* dc, const RECT& box, const xFont* font);

  LONG m_alignX = 0;
  LONG m_alignY = 1;
  bool m_wordBreak = false;
  bool m_endEllipsis = true;
  LONG m_lineSpacing = 0;
};
