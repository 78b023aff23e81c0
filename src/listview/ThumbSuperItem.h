// The bare tile of the list's tile layout: 120 x 120, expanded from the
// start, with the base's tree, state and parameters and nothing else. On
// the list's drawing path it shows only its children; its GDI path draws
// debugging colours.
#pragma once

#include "listview/SuperListItemBaseImpl.h"

class CThumbSuperItem : public CSuperListItemBaseImpl<CThumbSuperItem> {
 public:
  static constexpr LONG kTileSize = 120;

  CThumbSuperItem();

  // A new tile with one reference; null when it cannot be made.
  static ISuperListItem* _CreateInstance();

  // Tiles are reached only through the code that made them: every id
  // fails (E_FAIL), a null id or out is invalid.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;
  // Draws nothing of its own (the list draws its children).
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Frame or fill in yellow, a magenta square without children and the
  // name in red (white when selected).
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
};
