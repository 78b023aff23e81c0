// The interfaces of the host objects the library reaches through the core by
// class id (the host implements them), with their class and interface ids.
// Slot numbers (IUnknown's three counted as 0-2) are those the callers name;
// the others are not used here.
#pragma once

#include "core/CoreInterfaces.h"
// The file-transfer objects.
#include "core/TransferInterfaces.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The text object: handed a text, gives back the string shown for it (the
// account name of a uid without its site prefix).
struct ITextObject : IUnknown {
  // 5. Keeps `text` (null is "").
  virtual HRESULT SetText(BSTR text) = 0;
  // 8. The string shown for the kept text, as a new BSTR.
  virtual HRESULT GetText(BSTR* text) = 0;
};
QZ_DECLARE_IID(ITextObject, "{8E3F3527-05B3-4D07-A5B3-D73B5F07B728}");
inline constexpr CLSID CLSID_TextObject = ::qz::MakeGuid("{F4227A70-3F82-43D9-BE42-D266D5A6961D}");

// The user-action reporter.
struct IUserActionReporter : IUnknown {
  // Reports one user action: a code (18 pin to top, 25 special attention),
  // its text ("set_top_user", ...) and a flag.
  virtual HRESULT Report(LONG code, BSTR text, LONG flag) = 0;
};
QZ_DECLARE_IID(IUserActionReporter, "{0404CA83-CECA-4339-9E06-EFE9B7F125B9}");
inline constexpr CLSID CLSID_UserActionReporter = ::qz::MakeGuid("{6460B20F-808D-4DAC-8CD9-E2EA0588415B}");

// The host's main frame.
struct IMainFrame : IUnknown {
  // The data folder of a user (ending in a separator; created when
  // missing). E_INVALIDARG for an empty uid or one that is not a plain
  // folder name; E_POINTER for a null out pointer.
  virtual HRESULT GetUserFolder(BSTR uid, BSTR* folder) = 0;
};
QZ_DECLARE_IID(IMainFrame, "{ACCE8EDF-EE64-4058-B76D-A0EE6A019FD2}");
inline constexpr CLSID CLSID_MainFrame = ::qz::MakeGuid("{9C315FDA-A748-4C85-87A1-67DC6E4EFB35}");

// The big contact row's core object: created and released, never called.
struct IBigRowCore : IUnknown {};
QZ_DECLARE_IID(IBigRowCore, "{DB9F8860-5FFD-4451-8923-92DE0A2C169C}");
inline constexpr CLSID CLSID_BigRowCore = ::qz::MakeGuid("{DC5C53B3-79B1-4ECD-A1A8-D374089C0894}");

// A tribe member, as the host hands it to a row as its object parameter.
struct ITribeMember : IUnknown {
  // The id of the member's tribe, as a new BSTR.
  virtual HRESULT GetTribeId(BSTR* tribeId) = 0;
  // The member's own id, as a new BSTR.
  virtual HRESULT GetMemberId(BSTR* memberId) = 0;
};
QZ_DECLARE_IID(ITribeMember, "{B27AB9F4-04E1-4E41-9E14-4F9B96150460}");

// The contact list's trade-status service, made anew for each query.
struct ITradeStatusService : IUnknown {
  // Slot 10: the trade status of the contact `id` into *status (left
  // unwritten when the host knows none).
  virtual HRESULT GetTradeStatus(BSTR id, int* status) = 0;
  // Slot 11: asks for the trade states of a comma-separated id list; they
  // arrive later as the contacts' trade events.
  virtual HRESULT RequestTradeStatus(BSTR ids) = 0;
};
QZ_DECLARE_IID(ITradeStatusService, "{2B464E4F-E27B-4A3A-A988-D8D4E5C9D5C1}");
inline constexpr CLSID CLSID_TradeStatusService = ::qz::MakeGuid("{A351710F-700F-4849-8442-6278AADF5A04}");
// The host's URL service: rewrites a link before the library opens it.
struct IUrlRewriteService : IUnknown {
  // 7. The URL to open for `url` (null reads as ""), as a new BSTR;
  // `reserved` is 0.
  virtual HRESULT RewriteUrl(LPCWSTR url, BSTR* rewritten, LONG reserved) = 0;
};
QZ_DECLARE_IID(IUrlRewriteService, "{EE13D091-2DBF-4DD3-9504-AD9F808BF559}");
inline constexpr CLSID CLSID_UrlRewriteService = ::qz::MakeGuid("{B17C512D-CE85-42BA-BA75-8B61E885AA6E}");

// The host's option store (the user's choices in the host's settings).
struct IHostOptionStore : IUnknown {
  // 17. The option `name` as a new BSTR; an option never set is "".
  virtual HRESULT GetOption(BSTR name, BSTR* value) = 0;
};
QZ_DECLARE_IID(IHostOptionStore, "{5A21DBB3-2F01-4C55-926A-AF518E01109F}");
inline constexpr CLSID CLSID_HostOptionStore = ::qz::MakeGuid("{515C86D7-D014-47EE-BAB5-2907C7D819A9}");

// A tribe as the host hands it to a full tribe row as its object parameter.
struct ITribeInfo : IUnknown {
  // The tribe's name, as a new BSTR.
  virtual HRESULT GetName(BSTR* name) = 0;
  // The text of the row's second line, as a new BSTR.
  virtual HRESULT GetSecondLine(BSTR* text) = 0;
  // The tribe's state; 1 means the tribe is not active.
  virtual HRESULT GetState(LONG* state) = 0;
};
QZ_DECLARE_IID(ITribeInfo, "{7ACCC838-41F3-4B41-8FAE-BF64F3AE9F37}");

// A tribe as the host hands it to a compact tribe row.
struct ITribeBrief : IUnknown {
  // The tribe's name, as a new BSTR.
  virtual HRESULT GetName(BSTR* name) = 0;
};
QZ_DECLARE_IID(ITribeBrief, "{18B97A75-5D70-4E23-9C38-4822BE7258A1}");

// The number the not-active tribe tip shows (a named instance, "").
struct ITribeActivityInfo : IUnknown {
  // 16. The number into *value; `reserved` is 0.
  virtual HRESULT GetInactiveValue(LONG reserved, LONG* value) = 0;
};
QZ_DECLARE_IID(ITribeActivityInfo, "{9A2CEF63-BE33-4AD3-BDAC-5211A3F6731F}");
inline constexpr CLSID CLSID_TribeActivityInfo = ::qz::MakeGuid("{4630DD1A-B526-409C-B332-D86211F2A365}");

// The host's application key (a named instance, "").
struct IAppKeyProvider : IUnknown {
  // The application key, as a new BSTR.
  virtual HRESULT GetAppKey(BSTR* key) = 0;
};
QZ_DECLARE_IID(IAppKeyProvider, "{B28DD48C-A765-4A61-A7C9-097EDD30C1D3}");
inline constexpr CLSID CLSID_AppKeyProvider = ::qz::MakeGuid("{413658F6-0A97-40C5-BF8B-8851846121D9}");

_COM_SMARTPTR_TYPEDEF(ITextObject, __uuidof(ITextObject));
_COM_SMARTPTR_TYPEDEF(IUserActionReporter, __uuidof(IUserActionReporter));
_COM_SMARTPTR_TYPEDEF(IMainFrame, __uuidof(IMainFrame));
_COM_SMARTPTR_TYPEDEF(IBigRowCore, __uuidof(IBigRowCore));
_COM_SMARTPTR_TYPEDEF(ITribeMember, __uuidof(ITribeMember));
_COM_SMARTPTR_TYPEDEF(ITradeStatusService, __uuidof(ITradeStatusService));
_COM_SMARTPTR_TYPEDEF(IUrlRewriteService, __uuidof(IUrlRewriteService));
_COM_SMARTPTR_TYPEDEF(IHostOptionStore, __uuidof(IHostOptionStore));

// ---- the ad service and the commercial manager --------------------------------
// The ad service: billboards (ad slots) by id, and the reports on them.
struct IAdBillboardService : IUnknown {
  // 9. The billboard `id`; `open` is the caller's flag.
  virtual HRESULT OpenBillboard(LPCWSTR id, VARIANT_BOOL open, IUnknown** billboard) = 0;
  // 14. A click on an ad (`action` is "click").
  virtual HRESULT ReportAdClick(LPCWSTR billboardId, LPCWSTR adId, LPCWSTR action) = 0;
  // 15. How often the ads `adIds` ("_"-joined) were seen.
  virtual HRESULT ReportAdExposures(LPCWSTR billboardId, LPCWSTR adIds, LONG count) = 0;
};
QZ_DECLARE_IID(IAdBillboardService, "{25CC002B-30CC-4D96-AD5B-A36BD0AE12A1}");
inline constexpr CLSID CLSID_AdBillboardService = ::qz::MakeGuid("{A45953C4-6AF7-41D8-BD44-4884F56D09D7}");

// One billboard of the ad service.
struct IAdBillboard : IUnknown {
  // 7. Seconds each ad stays.
  virtual HRESULT GetRotationSeconds(LONG* seconds) = 0;
  // 8. The index the service would show next.
  virtual HRESULT GetSuggestedIndex(LONG* index) = 0;
  // 10. Whether clicks are to be reported.
  virtual HRESULT IsClickReportWanted(VARIANT_BOOL* wanted) = 0;
  // 12. The ads, as an object answering IAdvertisementList.
  virtual HRESULT GetAdList(IUnknown** list) = 0;
  // 14. A value handed on with a card ("richTraceLog").
  virtual HRESULT GetTraceLogValue(DWORD* value) = 0;
};
QZ_DECLARE_IID(IAdBillboard, "{8528F71D-55DD-460C-8A90-6A99CC22F066}");

// The commercial manager: prepares ads per billboard and hands them out one
// at a time as bags.
struct ICommercialManager : IUnknown {
  // 4. Starts preparing the ads of `billboardId`; `kind` 1 images, 2 texts.
  virtual HRESULT RequestAds(LPCWSTR billboardId, LONG kind) = 0;
  // 6. The ad after `index` as a bag ({"uIndex", "strContent", "strLinkUrl",
  // "nHasExposuredNum", "nShowTime", "nSwitchTime"}).
  virtual HRESULT GetAdItemData(LPCWSTR billboardId, DWORD index, IUnknown** data) = 0;
};
QZ_DECLARE_IID(ICommercialManager, "{ECE2BC5C-D550-4283-AF96-7EDA16A6A86C}");
inline constexpr CLSID CLSID_CommercialManager = ::qz::MakeGuid("{F3ED3597-BC49-4E0A-8AD9-03AFFB69960F}");

_COM_SMARTPTR_TYPEDEF(IAdBillboardService, __uuidof(IAdBillboardService));
_COM_SMARTPTR_TYPEDEF(IAdBillboard, __uuidof(IAdBillboard));
_COM_SMARTPTR_TYPEDEF(ICommercialManager, __uuidof(ICommercialManager));
// The host's emoticon picker, which the font panel pops up at its emoticon
// button; what it does with the position and the event name is the host's.
struct IEmotionPicker : IUnknown {
  // 4. Pops up for `index` (-1: none preselected) at the screen point
  // (`left`, `bottom`); choices are announced under `eventName`.
  virtual HRESULT Popup(LONG index, LONG left, LONG bottom, BSTR eventName) = 0;
};
QZ_DECLARE_IID(IEmotionPicker, "{2BEF2BB7-30A5-4E7C-B932-61C5B2354548}");
// The picker's set-up interface.
struct IEmotionPickerSetup : IUnknown {
  // 10. The picker's mode (the font panel passes 0).
  virtual HRESULT SetMode(LONG mode) = 0;
};
QZ_DECLARE_IID(IEmotionPickerSetup, "{0D6049F9-5BF9-4B88-882D-71911D7BDE54}");
inline constexpr CLSID CLSID_EmotionPicker = ::qz::MakeGuid("{56932566-5FD6-4886-988D-9B531021523A}");
_COM_SMARTPTR_TYPEDEF(IEmotionPicker, __uuidof(IEmotionPicker));
_COM_SMARTPTR_TYPEDEF(IEmotionPickerSetup, __uuidof(IEmotionPickerSetup));

// One emoticon as the host's emoticon module hands it out.
struct EmotionInfo {
  std::wstring m_shortCut;      // the typed shortcut
  std::wstring m_meaning;       // its meaning text
  std::wstring m_originalFile;  // the full image (the enlarged preview)
  std::wstring m_fixedFile;     // the fixed-size thumbnail of the grid
  std::wstring m_extraText;     // the module's own text, handed back on a choice
  int32_t m_extraValue = 0;     // the module's own value, only copied
  bool m_isSysEmotion = false;
  int32_t m_cacheOffset = 0;    // the thumbnail's slot in the system window's cache block
  int32_t m_cacheLength = 0;

  // Whether a page of records changed: the shortcut, meaning, thumbnail,
  // extra text and system mark; not the original file or the integers.
  bool operator==(const EmotionInfo& o) const {
    return m_shortCut == o.m_shortCut && m_meaning == o.m_meaning && m_fixedFile == o.m_fixedFile &&
           m_extraText == o.m_extraText && m_isSysEmotion == o.m_isSysEmotion;
  }
};

// The host's emoticon module: groups of emoticons, one group-less list and
// the system window's image cache block. Reached as the named instance "".
struct IEmotionConfig : IUnknown {
  // 3.
  virtual HRESULT Init() = 0;
  // 16. The number of emoticons of `group`.
  virtual HRESULT GetCount(BSTR group, LONG* count) = 0;
  // 17. The system group's name, as a new BSTR.
  virtual HRESULT GetSysGroupName(BSTR* name) = 0;
  // 18. The group the custom window starts with.
  virtual HRESULT GetDefaultGroupName(BSTR* name) = 0;
  // 19. The record of emoticon `index` of `group`.
  virtual HRESULT GetItem(BSTR group, LONG index, EmotionInfo* info) = 0;
  // 22. Commits a change of `group`.
  virtual HRESULT SaveGroup(BSTR group) = 0;
  // 28. Removes the emoticons at `indexes` from `group`.
  virtual HRESULT RemoveItems(BSTR group, const std::set<LONG>& indexes) = 0;
  // 33. A system emoticon was chosen (`always` is VARIANT_TRUE).
  virtual HRESULT NoteSysChosen(BSTR shortCut, BSTR meaning, BSTR originalFile, BSTR fixedFile,
                                VARIANT_BOOL always) = 0;
  // 34. The size of the group-less list.
  virtual HRESULT GetListCount(LONG* count) = 0;
  // 35. The record of the list's emoticon `index`.
  virtual HRESULT GetListItem(LONG index, EmotionInfo* info) = 0;
  // 42. The folder of the system window's cache file (ending in a separator).
  virtual HRESULT GetCacheFolder(BSTR* folder) = 0;
  // 47. An emoticon was chosen in the custom window.
  virtual HRESULT NoteChosen(BSTR shortCut, BSTR meaning, BSTR originalFile, BSTR fixedFile, BSTR extraText,
                             VARIANT_BOOL isSysEmotion) = 0;
  // 51. The stored cache block of `group`: its bytes are the BSTR's bytes.
  // A failure when there is none.
  virtual HRESULT GetImageCache(BSTR group, BSTR* block) = 0;
  // 52. The cache file of `group` was written.
  virtual HRESULT ImageCacheWritten(BSTR group) = 0;
};
QZ_DECLARE_IID(IEmotionConfig, "{FBEAC62A-7D34-4BDC-85DD-CF8969AEF01B}");
inline constexpr CLSID CLSID_EmotionConfig = ::qz::MakeGuid("{FB45B62D-C113-4CD2-93D1-FD425B1D6EF5}");
_COM_SMARTPTR_TYPEDEF(IEmotionConfig, __uuidof(IEmotionConfig));

// One item of the host's shortcut module.
struct ShortcutItem {
  int32_t m_value1 = 0;        // the module's; only copied
  int32_t m_value2 = 0;        // the module's; only copied
  std::wstring m_text1;        // the module's; only copied
  std::wstring m_tipText;      // the item's tooltip
  std::wstring m_text3;        // the module's; only copied
  std::wstring m_imagePath;    // the item's picture (a bitmap file)
  std::wstring m_greyImagePath;  // its grey copy; empty until the box made one
  bool m_enabled = true;
  bool m_flag1 = false;        // the module's; only copied
  bool m_flag2 = true;         // the module's; only copied
};

// The host's shortcut module: groups of shortcut pictures.
struct IShortcutConfig : IUnknown {
  // 3.
  virtual HRESULT Init() = 0;
  // 5. The number of items of `group`.
  virtual HRESULT GetCount(BSTR group, LONG* count) = 0;
  // 6. The group the shortcut box shows.
  virtual HRESULT GetDefaultGroupName(BSTR* name) = 0;
  // 9. Commits a change of `group`.
  virtual HRESULT SaveGroup(BSTR group) = 0;
  // 11. Enables or disables item `index`.
  virtual HRESULT SetEnabled(BSTR group, LONG index, VARIANT_BOOL enabled) = 0;
  // 14. Removes item `index`.
  virtual HRESULT RemoveItem(BSTR group, LONG index) = 0;
  // 16. The item at `index`.
  virtual HRESULT GetItem(BSTR group, LONG index, ShortcutItem* item) = 0;
  // 17. The items the box loaded, given back with their grey copies.
  virtual HRESULT UpdateItems(BSTR group, std::vector<ShortcutItem>& items) = 0;
};
QZ_DECLARE_IID(IShortcutConfig, "{CD1C18B1-7758-408E-852B-461AC6BE73D0}");
inline constexpr CLSID CLSID_ShortcutConfig = ::qz::MakeGuid("{A4115868-EC15-4E10-9891-213E5BAD0170}");
_COM_SMARTPTR_TYPEDEF(IShortcutConfig, __uuidof(IShortcutConfig));

// The host object told that the user's emoticons changed elsewhere.
struct IEmotionAlteredSink : IUnknown {
  // 3.
  virtual HRESULT OnEmotionAltered() = 0;
};
QZ_DECLARE_IID(IEmotionAlteredSink, "{9E4472AC-8B49-4C39-8633-537C427AB00D}");
inline constexpr CLSID CLSID_EmotionAlteredSink = ::qz::MakeGuid("{1B4A5712-B2ED-4E1B-BB6A-98D78087EE45}");
_COM_SMARTPTR_TYPEDEF(IEmotionAlteredSink, __uuidof(IEmotionAlteredSink));
