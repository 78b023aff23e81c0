// Log channels of the chat tools that the library's shared table does not
// name: one per component class, named like the class.
#pragma once

#include "frame/LogChannel.h"

extern LogChannel g_logColorSelWindow;    // "CColorSelWindow"
extern LogChannel g_logChatFontToolbar;   // "CChatFontToolbar"
extern LogChannel g_logFontSetDialog;     // "CFontSetDialog"
extern LogChannel g_logHotKeySetItem;     // "CHotKeySetItem"
