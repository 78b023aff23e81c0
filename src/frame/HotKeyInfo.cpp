#include "frame/HotKeyInfo.h"

#include "frame/ComErrEx.h"
#include "frame/NodeHelpers.h"

namespace {

void WriteLongChild(XParamNode* parent, LPCWSTR name, LONG value) {
  XParamNodeWriter w(name, parent);
  ThrowIfFailed(WriteNamedLong(w, {nullptr, &value}));
}

void WriteTextChild(XParamNode* parent, LPCWSTR name, const CString& text) {
  XParamNodeWriter w(name, parent);
  ThrowIfFailed(WriteNamedItem(w, {nullptr, &text}));
}

}  // namespace

void WriteHotKeyInfoNodes(XParamNode* parent, const HotKeyInfo& info) {
  if (!parent) ThrowIfFailed(E_POINTER);
  WriteLongChild(parent, L"type", info.type);
  WriteTextChild(parent, L"apiId", info.apiId);
  WriteTextChild(parent, L"action", info.action);
  WriteTextChild(parent, L"name", info.name);
  WriteLongChild(parent, L"buse", info.buse);
  WriteLongChild(parent, L"fsModifiers", static_cast<LONG>(info.fsModifiers & 0xFFFF));
  WriteLongChild(parent, L"vk", static_cast<LONG>(info.vk & 0xFFFF));
  WriteLongChild(parent, L"benable", info.benable);
}

void ReadHotKeyInfoNodes(XParamNode* parent, HotKeyInfo& info) {
  if (!parent) return;
  ReadNamedLong(parent, {L"type", &info.type});
  ReadNamedCString(parent, {L"apiId", &info.apiId});
  ReadNamedCString(parent, {L"action", &info.action});
  ReadNamedCString(parent, {L"name", &info.name});
  ReadNamedLong(parent, {L"buse", &info.buse});
  ReadNamedLong(parent, {L"benable", &info.benable});
  DWORD value = 0;
  if (ReadNamedDword(parent, {L"fsModifiers", &value})) info.fsModifiers = value & 0xFFFF;
  if (ReadNamedDword(parent, {L"vk", &value})) info.vk = value & 0xFFFF;
}
