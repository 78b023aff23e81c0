// The interfaces of the host objects the library reaches through the core by
// class id (the host implements them), with their class and interface ids.
// Slot numbers (IUnknown's three counted as 0-2) are those the callers name;
// the others are not used here.
#pragma once

#include "core/CoreInterfaces.h"
// The file-transfer objects.
#include "core/TransferInterfaces.h"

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
