/*
 * Defines the channels with their names, each with 1 as the second argument.
 */
#include "chattools/ChatToolsLog.h"

LogChannel g_logColorSelWindow(L"CColorSelWindow", 1);
LogChannel g_logChatFontToolbar(L"CChatFontToolbar", 1);
LogChannel g_logFontSetDialog(L"CFontSetDialog", 1);
LogChannel g_logHotKeySetItem(L"CHotKeySetItem", 1);
