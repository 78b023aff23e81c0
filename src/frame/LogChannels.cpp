/*
 * Defines the global log channel objects, each built from its name and the number 1 during static
 * initialization. A static object in another source file cannot count on these being built yet,
 * because C++ sets no order between translation units.
 */
#include "frame/LogChannels.h"

// One translation unit, so they open in this order at load and close in
// the reverse order at unload.
LogChannel g_logDataBinding(L"cmlvdatebinding", 1);
LogChannel g_logAdvertisementView(L"CAdvertisementView", 1);
LogChannel g_logCommercial(L"Commercial", 1);
LogChannel g_logCommonEntry(L"CommonEnteryCommpent", 1);
LogChannel g_logCustomSkinCtrl(L"CCustomSkinCtrl", 1);
LogChannel g_logSysEmotionMgrWindow(L"SysEmotionMgrWindow", 1);
LogChannel g_logImageBoard(L"ImageBoard", 1);
LogChannel g_logScreenCaptureColSelect(L"CScreenCaptureColSelectWnd", 1);
LogChannel g_logSearchPluginWnd(L"SearchPluginWnd", 1);
LogChannel g_logSearchQuickReplyWnd(L"SearchQuickReplyWnd", 1);
LogChannel g_logSearchSiteWnd(L"SearchSiteWnd", 1);
LogChannel g_logSearchTribeMemberWnd(L"SearchTribeMemberWnd", 1);
LogChannel g_logSearchContactWnd(L"SearchContactWnd", 1);
LogChannel g_logToolBoxScreenMgr(L"ToolBoxScreenMgr", 1);
LogChannel g_logCusEmotionWindowEx(L"CusEmotionWindowEx", 1);
LogChannel g_logUIScreenCapture(L"UIScreenCapture", 1);
LogChannel g_logShortcutBox(L"ShortcutBox", 1);
LogChannel g_logAcceptListItem(L"QzApp.EServiceControPage.AcceptListView.ListItem", 1);
// This name is not ASCII, so the compiler must read the source in the encoding it is saved in, or
// the channel gets a different name.
LogChannel g_logSearchContactRows(L"查找联系人对话框", 1);
