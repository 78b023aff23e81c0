#include "host/ShortcutModule.h"

#include "xml/XmlFile.h"

namespace qz::host {

namespace {

constexpr size_t kMaxItems = 4096;

std::wstring Joined(const std::wstring& folder, const std::wstring& relative) {
  if (relative.empty() || relative[0] == L'/' || relative[0] == L'\\') return relative;
  return folder.empty() ? relative : folder + L"/" + relative;
}

}  // namespace

bool ParseShortcutConfig(std::wstring_view text, const std::wstring& folder, std::vector<ShortcutGroup>& out,
                         std::wstring& error) {
  out.clear();
  pugi::xml_document doc;
  if (FAILED(qz::xml::LoadText(text, doc)) || !doc.child("ShortcutConfig")) {
    error = L"malformed shortcut configuration";
    return false;
  }
  std::vector<ShortcutGroup> groups;
  for (pugi::xml_node g = doc.child("ShortcutConfig").child("Group"); g; g = g.next_sibling("Group")) {
    ShortcutGroup group;
    group.name = qz::xml::ToTrimmedWide(g.attribute("name").as_string());
    group.isDefault = g.attribute("default").as_int(0) != 0;
    if (group.name.empty()) {
      error = L"a group without a name";
      return false;
    }
    for (pugi::xml_node e = g.child("Shortcut"); e; e = e.next_sibling("Shortcut")) {
      if (group.items.size() >= kMaxItems) {
        error = L"too many shortcuts in one group";
        return false;
      }
      ShortcutItem item;
      item.m_tipText = qz::xml::ToWide(e.attribute("tip").as_string());
      item.m_text1 = qz::xml::ToWide(e.attribute("text").as_string());
      item.m_imagePath = Joined(folder, qz::xml::ToTrimmedWide(e.attribute("image").as_string()));
      item.m_enabled = e.attribute("enabled").as_int(1) != 0;
      group.items.push_back(std::move(item));
    }
    groups.push_back(std::move(group));
  }
  out = std::move(groups);
  return true;
}

}  // namespace qz::host
