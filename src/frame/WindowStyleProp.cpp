#include "frame/WindowStyleProp.h"

#include <map>
#include <string>

namespace {

// Built once, on first use (thread-safe as a function-local static).
const std::map<std::wstring, DWORD>& WindowStyleNameMap() {
  static const std::map<std::wstring, DWORD> map = {
      {L"WS_VISIBLE", 0x10000000u},    {L"WS_OVERLAPPEDWINDOW", 0x00CF0000u}, {L"WS_POPUP", 0x80000000u},
      {L"WS_CHILD", 0x40000000u},      {L"WS_EX_LAYERED", 0x00080000u},        {L"WS_EX_TOOLWINDOW", 0x00000080u},
  };
  return map;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

DWORD LookupWindowStyleName(LPCWSTR name) {
  if (name == nullptr) return 0;
  const auto& map = WindowStyleNameMap();
  auto it = map.find(name);
  return it != map.end() ? it->second : 0;
}

DWORD ParseWindowStyleNames(const CString& text) {
  DWORD style = 0;
  const wchar_t* p = text.GetString();
  const wchar_t* end = p + text.GetLength();
  while (p <= end) {
    const wchar_t* bar = p;
    while (bar < end && *bar != L'|') ++bar;
    const wchar_t* first = p;
    const wchar_t* last = bar;
    while (first < last && IsBlank(*first)) ++first;
    while (last > first && IsBlank(last[-1])) --last;
    if (first < last) style |= LookupWindowStyleName(std::wstring(first, last).c_str());
    p = bar + 1;
  }
  return style;
}

IWindowStyleProp::IWindowStyleProp() { WindowStyleNameMap(); }

void IWindowStyleProp::SetWindowStyleText(const CString& text) {
  m_style = text;
  m_styleSet = true;
}

void IWindowStyleProp::SetWindowExStyleText(const CString& text) {
  m_exStyle = text;
  m_exStyleSet = true;
}

DWORD IWindowStyleProp::GetStyle() const { return m_styleSet ? ParseWindowStyleNames(m_style) : 0; }

DWORD IWindowStyleProp::GetExStyle() const { return m_exStyleSet ? ParseWindowStyleNames(m_exStyle) : 0; }
