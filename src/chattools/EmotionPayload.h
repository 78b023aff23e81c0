// How emoticons and plain signals travel on the bus: the choose form, the
// altered form and the value form, each a new core bag sent on the default
// bus.
#pragma once

#include "core/HostInterfaces.h"
#include "frame/CoreAccess.h"
#include "frame/StringRecords.h"
#include "ui/UIInterfaces.h"

// The first four texts of a record.
FourStringRecord ToFourStrings(const EmotionInfo& info);

// {"m_shortCut", "m_meaning", "m_originalFile", "m_fixedFile", "m_isSysEmotion"}.
IXParamPtr MakeChooseForm(const FourStringRecord& texts, bool isSysEmotion);
// The four texts and "m_type".
IXParamPtr MakeAlteredForm(const FourStringRecord& texts, LONG type);
// One unnamed child holding 0.
IXParamPtr MakeValueForm();

// Sends `bag` as `name` on the default bus. Throws _com_error when the
// bag cannot be made or the bus refuses.
void SendChooseForm(LPCWSTR name, const FourStringRecord& texts, bool isSysEmotion);
void SendAlteredForm(LPCWSTR name, const FourStringRecord& texts, LONG type);
void SendValueForm(LPCWSTR name);
