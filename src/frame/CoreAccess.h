// Access to the host core: the core pointer, thin wrappers over the core's
// operations and the creation helpers built on them. Every wrapper raises
// _com_error(E_POINTER) on an empty core pointer and otherwise returns the
// core's HRESULT unchanged; the helpers that hand back a smart pointer throw
// Nu::ComErrEx on failure.
#pragma once

#include "core/CoreInterfaces.h"
#include "core/HostInterfaces.h"
#include "ui/XParam.h"
#include "win/String.h"

_COM_SMARTPTR_TYPEDEF(IXParam, __uuidof(IXParam));

// The host's main frame (named instance "" of this class).
inline constexpr IID IID_IMainFrame = __uuidof(IMainFrame);
// The interface named instances are asked for first.
inline constexpr IID IID_INamedInstance = __uuidof(INamedInstance);
// The file-receive settings object's interface, and the class callers pass.
// (CLSID_FileRecvSetting comes with the interface, core/TransferInterfaces.h.)
inline constexpr IID IID_IFileRecvSetting = __uuidof(IFileRecvSetting);

// The host core object, fetched from the core library when built (empty
// when no core runs). Made for each use and released after it.
class CorePtr : public ICorePtr {
 public:
  CorePtr();
  explicit CorePtr(ICore* core) : ICorePtr(core) {}
};

// The core's operations.
HRESULT CoreCreateInstance(ICore* core, REFCLSID clsid, IUnknown* outer, REFIID riid, void** out);
HRESULT CoreCreateNamedInstance(ICore* core, REFCLSID clsid, LPCWSTR name, REFIID riid, void** out);
HRESULT CoreGetMsgBus(ICore* core, IMsgBus** out);
HRESULT CoreCreateXParam(ICore* core, IXParam** out);
HRESULT CoreGetStringService(ICore* core, IStringService** out);

// The named instance of `clsid` for INamedInstance; `out` is emptied first.
HRESULT CoreCreateNamedInstanceOf(ICore* core, INamedInstancePtr& out, REFCLSID clsid, LPCWSTR name);
// The named instance of `clsid` for the bus interface; `out` emptied first.
HRESULT CoreCreateMsgBus(ICore* core, IMsgBusPtr& out, REFCLSID clsid, LPCWSTR name);
// A new object of `clsid` for the file-receive settings interface into
// `out` (what it held is released).
HRESULT CreateFileRecvSettingObject(IUnknownPtr& out, REFCLSID clsid, IUnknown* outer = nullptr);
// A new object of `clsid` for the bag interface into `out` (what it held is
// released).
HRESULT CreateXParamObject(IXParamPtr& out, REFCLSID clsid, IUnknown* outer = nullptr);

// The host's main frame; throws when it cannot be had.
IMainFramePtr GetMainFramePtr();
// A new empty bag made by the core; throws on failure.
IXParamPtr NewCoreXParamPtr();
// A new core-made bag whose root holds `length` characters of `text`
// (-1: up to the NUL) as its value; throws on failure.
IXParamPtr CreateXParamFromText(LPCWSTR text, int length = -1);
IXParamPtr CreateXParamFromText(const CString& text);
// A new core-made bag whose root node's own text is `value`; throws on
// failure.
void WriteXParamRecord(IXParamPtr& out, const CString& value);
// The bag interface of `object`; null for null or an object without it.
IXParamPtr QueryXParamPtr(IUnknown* object);
