/*
 * Holds the fixed table of component classes and owns the single map they register in. The table
 * is constant and is read by position, with the enum value as the index. The map is built on the
 * first request and lives until it is released; neither step takes a lock, so both rely on calls
 * not overlapping.
 */
#include "frame/ComponentRegistry.h"

namespace {

// Row order must match the ComponentClass order. FlashButton, for example, has the value 15 and so
// reads the sixteenth row, with the ids 119000 to 119999. Each row fills just one of the two name
// fields.
constexpr ComponentClassRow kRows[] = {
    {L"ChatFontToolbar", nullptr, "CChatFontToolbar", 100000},
    {L"ColorSelWindow", nullptr, "CColorSelWindow", 101000},
    {L"CusEmotionWindowEx", nullptr, "CCusEmotionWindowEx", 102000},
    {L"FileNameLabel", nullptr, "CFileNameLabel", 103000},
    {L"FileTransferItemList", nullptr, "CFileTransferItemList", 104000},
    {L"FileTransferPanel", nullptr, "CFileTransferPanel", 105000},
    {L"FileTransferPanelItem", nullptr, "CFileTransferPanelItem", 106000},
    {L"MultiSendContactsWindow", nullptr, "CMultiSendContactsWindow", 107000},
    {L"QzUI.ScreenCapture", nullptr, "CScreenCaptureComponent", 108000},
    {L"SearchContactWnd", nullptr, "CSearchContactWnd", 109000},
    {L"QzUI.SuperListView", nullptr, "CSuperListView", 110000},
    {L"SysEmotionMgrWindow", nullptr, "CSysEmotionMgrWindow", 111000},
    {L"AdvertisementView", nullptr, "CAdvertisementView", 112000},
    {nullptr, "FontSetDialog", "CFontSetDialog", 115000},
    {L"SearchSiteWnd", nullptr, "CSearchSiteWnd", 116000},
    {nullptr, "FlashButton", "CFlashButton", 119000},
    {L"QzUIMsgScrollList", nullptr, "CMsgScrollListComponent", 121000},
    {L"MultiSendContactsPlusWindow", nullptr, "CMultiSendContactsPlusWindow", 137000},
    {L"SearchQuickReplyWnd", nullptr, "CSearchQuickReplyWnd", 150000},
    {L"SearchTribeMemberWnd", nullptr, "CSearchTribeMemberWnd", 153000},
    {L"ShortcutBox", nullptr, "CShortcutBox", 160000},
    {L"HotKeySetItem", nullptr, "CHotKeySetItem", 178000},
    {L"HotKeySetListView", nullptr, "CHotKeySetListView", 179000},
    {L"CustomSkinCtrl", nullptr, "CCustomSkinCtrl", 183000},
    {nullptr, "ScreenCaptureColSelectWnd", "CScreenCaptureColSelectWnd", 185000},
    {L"CommercialBanner", nullptr, "CCommercialBanner", 187000},
    {L"CommercialTextLink", nullptr, "CCommercialTextLink", 188000},
    {L"ImageBoard", nullptr, "CImageBoard", 190000},
    {L"CommonEntryComponent", nullptr, "CCommonEntryComponent", 196000},
    {L"NewIntroduceCtrl", nullptr, "CNewIntroduceCtrl", 197000},
    {L"SearchPluginWnd", nullptr, "CSearchPluginWnd", 199000},
};
// Compares only the number of rows with the last enum value plus one. Two swapped rows would still
// compile, so insert a row and its enum value at the same place.
static_assert(std::size(kRows) == static_cast<size_t>(ComponentClass::SearchPluginWnd) + 1);

// Created by the load-time registrations, which the loader runs on one
// thread; afterwards only the GUI thread calls in.
CRumtimeUIComponentMap* g_componentMap = nullptr;

}  // namespace

std::span<const ComponentClassRow> ComponentClassTable() { return kRows; }

// The index is not range-checked; cls must be one of the named values.
const ComponentClassRow& GetComponentClassRow(ComponentClass cls) { return kRows[static_cast<size_t>(cls)]; }

CRumtimeUIComponentMap* GetRuntimeComponentMap() {
  if (!g_componentMap) g_componentMap = new CRumtimeUIComponentMap;
  return g_componentMap;
}

// Pointers handed out earlier by GetRuntimeComponentMap are dangling after this call.
void ReleaseRuntimeComponentMap() {
  delete g_componentMap;
  g_componentMap = nullptr;
}
