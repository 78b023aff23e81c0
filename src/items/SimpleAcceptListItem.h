// CSimpleAcceptListItem (type 31): the compact row of the customer-service
// accept list: check box when the list shows them, status icon, square
// portrait and name on the small background; a steady new-message
// background, no blinking, no icon parts and no tooltip. Mouse, state and
// check boxes are the generic row's.
#pragma once

#include "items/EServiceChatSwitchListItem.h"

class CSimpleAcceptListItem : public CEServiceCompactRow {
 public:
  static CSimpleAcceptListItem* _CreateInstance();
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;

 protected:
  // 10 px after what came before it.
  void DrawPortrait(xDC* dc, RECT* content) override;
};
