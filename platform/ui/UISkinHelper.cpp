#include "ui/UISkinHelper.h"

#include <map>
#include <mutex>
#include <string>

#include "ui/SkinFile.h"
#include "ui/UIComponentPropertyMap2.h"
#include "ui/ThemePath.h"
#include "win/PathMap.h"
#include "xml/XmlFile.h"

namespace {

struct ClassValues {
  std::map<std::wstring, std::wstring> values;  // by name as written
};

// The file as read: class name (folded) -> skin id (-1: every skin) -> values.
struct ClassSkinTable {
  bool loaded = false;
  CString root;
  std::map<std::wstring, std::map<LONG, ClassValues>> classes;
};

std::mutex g_lock;
ClassSkinTable g_table;

std::wstring Fold(LPCWSTR text) {
  std::wstring s = text ? text : L"";
  for (wchar_t& c : s) c = qz::paths::FoldCase(c);
  return s;
}

bool ParseLong(const std::wstring& s, LONG* out) {
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (s[0] == L'-') {
    negative = true;
    i = 1;
  }
  int base = 10;
  if (!negative && s.size() > 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) {
    base = 16;
    i = 2;
  }
  if (i >= s.size() || s.size() - i > 10) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    const wchar_t c = s[i];
    int d = -1;
    if (c >= L'0' && c <= L'9') d = c - L'0';
    if (base == 16 && c >= L'a' && c <= L'f') d = c - L'a' + 10;
    if (base == 16 && c >= L'A' && c <= L'F') d = c - L'A' + 10;
    if (d < 0) return false;
    v = v * base + d;
  }
  if (v > 0xFFFFFFFFll) return false;
  *out = static_cast<LONG>(static_cast<uint32_t>(negative ? -v : v));
  return true;
}

void Load(ClassSkinTable& table) {
  table.classes.clear();
  table.loaded = true;
  table.root = qz::ui::GetThemeRoot();
  const CString path = MakeAbsoluteThemePath(0, kClassSkinFile, nullptr);
  if (path.IsEmpty()) return;
  pugi::xml_document doc;
  if (FAILED(qz::xml::LoadFile(path.GetString(), doc))) return;
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "ClassSkin") return;
  for (const pugi::xml_node& cls : root.children("Class")) {
    const std::wstring name = qz::xml::ToWide(cls.attribute("Name").value());
    if (name.empty()) continue;
    LONG skin = -1;
    const pugi::xml_attribute skinAttr = cls.attribute("SkinID");
    if (skinAttr && !ParseLong(qz::xml::ToWide(skinAttr.value()), &skin)) continue;
    ClassValues& values = table.classes[Fold(name.c_str())][skin];
    for (const pugi::xml_attribute& a : cls.attributes()) {
      const std::string_view attr = a.name();
      if (attr == "Name" || attr == "SkinID") continue;
      values.values[qz::xml::ToWide(a.name())] = qz::xml::ToWide(a.value());
    }
  }
}

_variant_t Typed(const std::wstring& text) {
  DWORD colour = 0;
  if (qz::ui::ParseSkinColour(text, &colour)) return _variant_t(static_cast<LONG>(colour));
  LONG number = 0;
  if (ParseLong(text, &number)) return _variant_t(number);
  return _variant_t(text.c_str());
}

}  // namespace

HRESULT CUISkinHelper::GetSkinProp(LPCWSTR className, LONG skinId, LPCWSTR name, VARIANT* out) {
  if (!className || !name || !out) return E_QZ_INVALIDARG;
  VariantInit(out);
  std::wstring text;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_table.loaded || g_table.root != qz::ui::GetThemeRoot()) Load(g_table);
    auto cls = g_table.classes.find(Fold(className));
    if (cls == g_table.classes.end()) return UI_E_PROPERTY_NOT_FOUND;
    bool found = false;
    for (LONG skin : {skinId, static_cast<LONG>(-1)}) {
      auto values = cls->second.find(skin);
      if (values == cls->second.end()) continue;
      auto v = values->second.values.find(name);
      if (v == values->second.values.end()) continue;
      text = v->second;
      found = true;
      break;
    }
    if (!found) return UI_E_PROPERTY_NOT_FOUND;
  }
  _variant_t value = Typed(text);
  *out = value.Detach();
  return S_OK;
}

void CUISkinHelper::Flush() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_table = ClassSkinTable{};
}
