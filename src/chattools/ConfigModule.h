// Opening one of the host's configuration modules (emoticons, shortcuts)
// for a chat tool window: made through the core, initialised, and asked for
// the group the window shows. Each failure is logged under `who`; a module
// that could not be made is left null, a group that could not be read empty.
#pragma once

#include <string>

#include "frame/CoreAccess.h"
#include "frame/LogChannel.h"

// `create(ICore*, void**)` makes the module; `groupName(module, BSTR*)`
// reads its group. Answers the group's name.
template <class ModulePtr, class Create, class GroupName>
std::wstring OpenConfigModule(ModulePtr& module, Create create, GroupName groupName, const LogChannel& log,
                              LPCWSTR who, LPCWSTR moduleName) {
  HRESULT hr = E_FAIL;
  try {
    CorePtr core;
    if (core) hr = create(core, reinterpret_cast<void**>(&module));
  } catch (const _com_error& e) {
    hr = e.Error();
  }
  if (FAILED(hr) || !module) {
    module = nullptr;
    WriteLog(log, 7, L"%sCreating %s Module Failed!", who, moduleName);
    return {};
  }
  if (FAILED(module->Init())) WriteLog(log, 7, L"%sInit %s Module Failed!", who, moduleName);
  std::wstring name;
  BSTR group = nullptr;
  if (FAILED(groupName(module, &group)))
    WriteLog(log, 7, L"%sTry to get sys group name Failed!", who);
  else if (group)
    name.assign(group, SysStringLen(group));
  SysFreeString(group);
  return name;
}
