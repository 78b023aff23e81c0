// The in-place rename editor of the list rows: making it from the skin,
// the key handler the list registers on it, and the record the list sends
// its parent window when an edit ends.
#pragma once

#include "ui/UIEventBase.h"
#include "ui/UIInterfaces.h"

struct ISuperListItem;

// Sent by the list to its parent window when a rename ends: wParam the
// address of a RenameResult (valid during the send), lParam 0.
constexpr UINT RenameResultMessage = 2031;

struct RenameResult {
  ISuperListItem* item;  // the edited row (no reference added)
  LPCWSTR caption;       // the editor's text, null when it gave none
};

namespace qz::items {

// Loads the rename editor ("ID_COMMON_TIPLIKE_EDIT" of
// "common\\commonuicomponent.xml", in the list's skin) under `list`, with one
// reference in *edit; mode 1 limits it to 10 characters. 0x80030057 for a
// null list or out pointer, E_FAIL when nothing was loaded.
HRESULT LoadRenameEditor(int mode, IUIComponent* list, IUIComponent** edit);

}  // namespace qz::items

// The list's key handler on the rename editor: Enter and Esc close the
// editor's window (its close message then ends the edit); every other key
// and event is left to the editor. Lives as a member of the list.
class CTipLikeEditEvent : public CStaticEvent {
 public:
  // Result always 0; E_FAIL for a null out pointer.
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
};
