// The library's named log channels, opened when the library loads and
// closed when it unloads. The names are the channels' identities in the
// logging configuration, spelled exactly as the host's configuration knows
// them.
#pragma once

#include "frame/LogChannel.h"

extern LogChannel g_logDataBinding;            // "cmlvdatebinding"
extern LogChannel g_logAdvertisementView;      // "CAdvertisementView"
extern LogChannel g_logCommercial;             // "Commercial"
extern LogChannel g_logCommonEntry;            // "CommonEnteryCommpent"
extern LogChannel g_logCustomSkinCtrl;         // "CCustomSkinCtrl"
extern LogChannel g_logSysEmotionMgrWindow;    // "SysEmotionMgrWindow"
extern LogChannel g_logImageBoard;             // "ImageBoard"
extern LogChannel g_logScreenCaptureColSelect; // "CScreenCaptureColSelectWnd"
extern LogChannel g_logSearchPluginWnd;        // "SearchPluginWnd"
extern LogChannel g_logSearchQuickReplyWnd;    // "SearchQuickReplyWnd"
extern LogChannel g_logSearchSiteWnd;          // "SearchSiteWnd"
extern LogChannel g_logSearchTribeMemberWnd;   // "SearchTribeMemberWnd"
extern LogChannel g_logSearchContactWnd;       // "SearchContactWnd"
extern LogChannel g_logToolBoxScreenMgr;       // "ToolBoxScreenMgr"
extern LogChannel g_logCusEmotionWindowEx;     // "CusEmotionWindowEx"
extern LogChannel g_logUIScreenCapture;        // "UIScreenCapture"
extern LogChannel g_logShortcutBox;            // "ShortcutBox"
extern LogChannel g_logAcceptListItem;         // "QzApp.EServiceControPage.AcceptListView.ListItem"
extern LogChannel g_logSearchContactRows;      // the search-contact rows' channel
