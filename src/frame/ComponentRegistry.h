// The library's component classes: the table of the class names the host
// creates components by, with each class's property-id range, and the
// process-wide map those classes register in when their component exists.
#pragma once

#include <span>

#include "ui/RumtimeUIComponentMap.h"
#include "win/WinTypes.h"

// One row per component class, in table order.
enum class ComponentClass {
  ChatFontToolbar,
  ColorSelWindow,
  CusEmotionWindowEx,
  FileNameLabel,
  FileTransferItemList,
  FileTransferPanel,
  FileTransferPanelItem,
  MultiSendContactsWindow,
  ScreenCapture,
  SearchContactWnd,
  SuperListView,
  SysEmotionMgrWindow,
  AdvertisementView,
  FontSetDialog,
  SearchSiteWnd,
  FlashButton,
  MsgScrollList,
  MultiSendContactsPlusWindow,
  SearchQuickReplyWnd,
  SearchTribeMemberWnd,
  ShortcutBox,
  HotKeySetItem,
  HotKeySetListView,
  CustomSkinCtrl,
  ScreenCaptureColSelectWnd,
  CommercialBanner,
  CommercialTextLink,
  ImageBoard,
  CommonEntryComponent,
  NewIntroduceCtrl,
  SearchPluginWnd,
};

// A registered class: its name as the host asks for it (some names are
// 8-bit literals, widened once when first used), the C++ class behind it
// and the first of its 1000 property ids.
struct ComponentClassRow {
  LPCWSTR wideName;   // null when the name is an 8-bit literal
  LPCSTR narrowName;  // null when the name is wide
  LPCSTR cppClass;
  LONG firstPropertyId;

  // The last property id of the class's range.
  LONG LastPropertyId() const { return firstPropertyId + 999; }
};

// Every row, in table order.
std::span<const ComponentClassRow> ComponentClassTable();
// The row of `cls`.
const ComponentClassRow& GetComponentClassRow(ComponentClass cls);

// The map of registered classes, created with `new` on first use.
CRumtimeUIComponentMap* GetRuntimeComponentMap();
// Deletes the map (registrations are not made again); a second call does
// nothing. A later GetRuntimeComponentMap makes an empty one.
void ReleaseRuntimeComponentMap();
