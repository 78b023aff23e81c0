// The skin manager: skin files read once (and again when they change on
// disk), and the building of a skin element into a component tree, which
// CUIHelper::LoadUIComponent and the event bases use.
//
// A build either gives the whole tree or nothing: a missing file, a
// malformed skin, a missing element, an unknown class or a component that
// fails to create makes the load fail with an HRESULT and one log line,
// and whatever was already built is destroyed.
#pragma once

#include <functional>
#include <string>

#include "ui/UIInterfaces.h"

// Why a load failed (besides the file errors and XML_E_MALFORMED).
constexpr HRESULT UI_E_SKIN_ELEMENT_NOT_FOUND = static_cast<HRESULT>(0x80070490u);  // no element of that id
constexpr HRESULT UI_E_SKIN_CLASS_NOT_FOUND = REGDB_E_CLASSNOTREG;                  // no class of that name
constexpr HRESULT UI_E_SKIN_NO_THEME = static_cast<HRESULT>(0x80070003u);         // a relative path, no theme folder

inline constexpr const wchar_t* IID_UISkinManager = L"IID.UI.SkinManager";

struct ISkinManager : IUIObject {
  // S_OK when skin `skinId`'s file `file` (theme-relative or absolute) reads
  // and holds the element `elementId`; else why not, as a load would fail.
  virtual HRESULT HasElement(LONG skinId, LPCWSTR file, LPCWSTR elementId) = 0;
  // Forgets every file read so far (they are read again on next use).
  virtual HRESULT Flush() = 0;
};
QZ_DECLARE_IID(ISkinManager, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E10}");

namespace qz::ui {

// The process's skin manager (never null; not reference counted).
ISkinManager* GetSkinManagerInstance();

// Builds the element `elementId` of skin `skinId`'s file `file` under
// `parent` (null: a top-level window of its own) with `eventPoint` (may be
// null) as an external event point of the top component; *out gets it with
// one reference. Every component gets "SkinID" = `skinId` unless the skin
// gives one.
//
// Creation event (2026): a component's arrives once it and everything under
// it are built and it is shown. A top component without a parent is left
// hidden, so its event comes with the first show (ShowUIComponent); one
// with a parent is shown at the end of the build when the skin shows it.
HRESULT LoadSkinElement(LONG skinId, LPCWSTR file, LPCWSTR elementId, IUIComponent* parent, IUIEventPoint* eventPoint,
                        IUIComponent** out);

// Where the loader's log lines go (one per failed load); stderr when empty.
void SetSkinLogSink(std::function<void(const std::string&)> sink);

// Lays the anchored children of `parent` out again for its current size
// (windowed parents do this on every WM_SIZE by themselves). FALSE when no
// child of it is anchored.
BOOL ApplySkinAnchors(IUIComponent* parent);

}  // namespace qz::ui
