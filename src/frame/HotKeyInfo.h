// One hot-key record as the host and the hot-key settings exchange it, and
// its bag form: one child node per field under a parent node.
#pragma once

#include "frame/CoreAccess.h"
#include "ui/XParamNode.h"
#include "win/String.h"

struct HotKeyInfo {
  LONG type = 0;         // the host's kind of hot key
  CString apiId;         // the host's id of the function behind it
  CString action;        // the host's name of the action
  CString name;          // shown as the check box's caption and tooltip
  LONG buse = 0;         // in use (ticked)
  LONG benable = 1;      // the row may be changed at all
  DWORD fsModifiers = 0;  // modifier mask (16 bits) as the hot-key edit reports it
  DWORD vk = 0;           // virtual-key code (16 bits)
};

// Writes the fields as children of `parent`: "type", "apiId", "action",
// "name", "buse", "fsModifiers", "vk", "benable". Throws _com_error.
void WriteHotKeyInfoNodes(XParamNode* parent, const HotKeyInfo& info);
// Reads each field from the child of its name; a missing or unreadable
// child leaves the field unchanged. "fsModifiers" and "vk" keep their low
// 16 bits.
void ReadHotKeyInfoNodes(XParamNode* parent, HotKeyInfo& info);

// A new core bag holding `info` under its root.
IXParamPtr HotKeyInfoToXParam(const HotKeyInfo& info);
// Reads the record from the root of `bag` (nothing for a null bag).
void XParamToHotKeyInfo(IXParam* bag, HotKeyInfo& info);
