/*
 * Fetches the host core and builds objects through it. The thin wrappers check the core pointer
 * and forward the call; the creation helpers make a CorePtr for the length of one call and go
 * through those wrappers. The bag builders start from NewCoreXParamPtr, fill the root and hand the
 * bag over only once every step has succeeded.
 */
#include "frame/CoreAccess.h"

#include "core/DiDivo.h"
#include "frame/ComErrEx.h"
#include "frame/NodeHelpers.h"

namespace {

// _com_issue_error throws, so the return is reached only with a usable pointer.
ICore* Checked(ICore* core) {
  if (core == nullptr) _com_issue_error(E_POINTER);
  return core;
}

}  // namespace

CorePtr::CorePtr() {
  // Through the base reference, & is the smart pointer's own operator and yields the address of
  // the interface pointer it holds. The result of GetDiDivo is not looked at: an empty pointer
  // shows up later, in Checked.
  ICorePtr& self = *this;
  GetDiDivo(&self);
}

HRESULT CoreCreateInstance(ICore* core, REFCLSID clsid, IUnknown* outer, REFIID riid, void** out) {
  return Checked(core)->CreateInstance(clsid, outer, riid, out);
}

HRESULT CoreCreateNamedInstance(ICore* core, REFCLSID clsid, LPCWSTR name, REFIID riid, void** out) {
  Checked(core);
  // A null name is sent as an empty string.
  CComBSTR bstrName(name ? name : L"");
  return core->CreateNamedInstance(clsid, bstrName, riid, out);
}

HRESULT CoreGetMsgBus(ICore* core, IMsgBus** out) { return Checked(core)->GetMsgBus(out); }

HRESULT CoreCreateXParam(ICore* core, IXParam** out) { return Checked(core)->CreateXParam(out); }

HRESULT CoreGetStringService(ICore* core, IStringService** out) { return Checked(core)->GetStringService(out); }

HRESULT CoreCreateNamedInstanceOf(ICore* core, INamedInstancePtr& out, REFCLSID clsid, LPCWSTR name) {
  out = nullptr;
  return CoreCreateNamedInstance(core, clsid, name, IID_INamedInstance, reinterpret_cast<void**>(&out));
}

HRESULT CoreCreateMsgBus(ICore* core, IMsgBusPtr& out, REFCLSID clsid, LPCWSTR name) {
  out = nullptr;
  return CoreCreateNamedInstance(core, clsid, name, __uuidof(IMsgBus), reinterpret_cast<void**>(&out));
}

HRESULT CreateFileRecvSettingObject(IUnknownPtr& out, REFCLSID clsid, IUnknown* outer) {
  CorePtr core;
  // The new object goes into a raw pointer first, so out keeps its old object if the call throws
  // on an empty core pointer. CreateXParamObject, in contrast, empties out before it starts.
  IUnknown* fresh = nullptr;
  const HRESULT hr = CoreCreateInstance(core, clsid, outer, IID_IFileRecvSetting, reinterpret_cast<void**>(&fresh));
  // Attach takes over the reference without adding one and releases what out held. If fresh is
  // still null, out ends up empty.
  out.Attach(fresh);
  return hr;
}

HRESULT CreateXParamObject(IXParamPtr& out, REFCLSID clsid, IUnknown* outer) {
  out = nullptr;
  CorePtr core;
  return CoreCreateInstance(core, clsid, outer, IID_IXParam, reinterpret_cast<void**>(&out));
}

IMainFramePtr GetMainFramePtr() {
  CorePtr core;
  IMainFramePtr frame;
  ThrowIfFailed(CoreCreateNamedInstance(core, CLSID_MainFrame, L"", IID_IMainFrame, reinterpret_cast<void**>(&frame)));
  // Catches a call that reports success but delivers no pointer.
  if (!frame) _com_issue_error(E_POINTER);
  return frame;
}

IXParamPtr NewCoreXParamPtr() {
  CorePtr core;
  IXParamPtr bag;
  ThrowIfFailed(CoreCreateXParam(core, &bag));
  if (!bag) _com_issue_error(E_POINTER);
  return bag;
}

IXParamPtr CreateXParamFromText(LPCWSTR text, int length) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(bag->GetRoot(&root));
  XParamNodeWriter writer(L"", root, XPARAM_NODE_ELEMENT);
  ThrowIfFailed(writer.SetString(text, length));
  // The unnamed child becomes the root, so the bag's root is the text.
  ThrowIfFailed(bag->SetRoot(writer.Child()));
  return bag;
}

// Passes the string's own length, so the text is not measured up to its first NUL.
IXParamPtr CreateXParamFromText(const CString& text) { return CreateXParamFromText(text.GetString(), text.GetLength()); }

void WriteXParamRecord(IXParamPtr& out, const CString& value) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(bag->GetRoot(&root));
  if (!root) _com_issue_error(E_POINTER);
  ThrowIfFailed(root->SetText(value.GetString(), value.GetLength()));
  // Assigned last, so an exception in an earlier step leaves out as it was.
  out = bag;
}

IXParamPtr QueryXParamPtr(IUnknown* object) {
  IXParamPtr bag;
  // The result is ignored because a failed query shows as a null bag.
  if (object) object->QueryInterface(IID_IXParam, reinterpret_cast<void**>(&bag));
  return bag;
}
