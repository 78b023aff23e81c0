// The "WindowStyle" and "WindowExStyle" properties of the chat tool
// windows that take their styles as text: written as text, read back as
// the numeric style.
#pragma once

#include "frame/WindowStyleProp.h"
#include "win/Variant.h"

LONG GetWindowStyleValue(const IWindowStyleProp& styles, VARIANT* v);
LONG SetWindowStyleFromText(IWindowStyleProp& styles, const VARIANT& v);
LONG GetWindowExStyleValue(const IWindowStyleProp& styles, VARIANT* v);
LONG SetWindowExStyleFromText(IWindowStyleProp& styles, const VARIANT& v);
