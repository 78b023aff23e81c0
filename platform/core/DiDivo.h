// The core library's entry points: the accessor of the host core object and
// what the host uses to run the core (start, stop, class factories).
//
// One core runs per process. The host starts it, registers the factories of
// its own classes, and stops it at the end; while it runs, CoCreateInstance
// and _com_ptr_t::CreateInstance reach the same factories.
#pragma once

#include <functional>
#include <string>

#include "core/CoreInterfaces.h"

// The running core with one reference: S_OK; E_POINTER for a null out
// pointer; E_FAIL (and null) when no core runs.
extern "C" HRESULT GetDiDivo(ICore** out);

namespace qz::core {

// Makes an object of one class for interface `riid` (the outer object is
// passed through; a factory that does not aggregate refuses a non-null one
// with CLASS_E_NOAGGREGATION). A factory may refuse with any failure, or
// answer S_FALSE with an object.
using ClassFactory = std::function<HRESULT(IUnknown* outer, REFIID riid, void** out)>;

struct CoreOptions {
  // The theme folder; string tables are read from its "strings" folder.
  std::wstring themeFolder;
  // The language whose files the string tables load ("zh-CN.txt").
  std::wstring language = L"zh-CN";
  // A missing string key gives empty text (S_FALSE) instead of failing.
  bool missingStringsEmpty = false;
};

// Starts the core on the calling thread, which becomes the GUI thread of its
// task queue. E_UNEXPECTED when a core already runs.
HRESULT StartCore(const CoreOptions& options);

// Stops the core: named instances and factories are released, the task
// queue refuses new tasks and drops what is queued, GetDiDivo gives nothing.
// Objects still held elsewhere stay valid. Nothing when no core runs.
void StopCore();

// Registers (or replaces) the factory of a class. E_FAIL when no core runs;
// E_INVALIDARG for an empty factory.
HRESULT RegisterClassFactory(REFCLSID clsid, ClassFactory factory);

// Removes the factory of a class; S_FALSE when there was none. Named
// instances already made stay until the core stops.
HRESULT UnregisterClassFactory(REFCLSID clsid);

// Switches what a missing string key gives (see CoreOptions).
void SetMissingStringsEmpty(bool empty);

}  // namespace qz::core
