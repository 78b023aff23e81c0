#include "host/EmotionConfigReader.h"

#include "xml/XmlFile.h"

namespace qz::host {

namespace {

std::wstring Attr(const pugi::xml_node& node, const char* name) {
  return qz::xml::ToTrimmedWide(node.attribute(name).as_string());
}

std::wstring Joined(const std::wstring& folder, const std::wstring& relative) {
  if (relative.empty()) return relative;
  // Absolute paths stay as they are.
  if (relative[0] == L'/' || relative[0] == L'\\' || (relative.size() > 1 && relative[1] == L':')) return relative;
  return folder.empty() ? relative : folder + L"/" + relative;
}

bool ReadEmotions(const pugi::xml_node& parent, const std::wstring& folder, std::vector<EmotionInfo>& out,
                  std::wstring& error) {
  for (pugi::xml_node e = parent.child("Emotion"); e; e = e.next_sibling("Emotion")) {
    if (out.size() >= kMaxEmotionsPerGroup) {
      error = L"too many emoticons in one group";
      return false;
    }
    EmotionInfo info;
    info.m_shortCut = Attr(e, "shortcut");
    info.m_meaning = Attr(e, "meaning");
    info.m_originalFile = Joined(folder, Attr(e, "original"));
    info.m_fixedFile = Joined(folder, Attr(e, "fixed"));
    info.m_extraText = Attr(e, "extra");
    out.push_back(std::move(info));
  }
  return true;
}

}  // namespace

bool ParseEmotionConfig(std::wstring_view text, const std::wstring& folder, EmotionData& out, std::wstring& error) {
  out = EmotionData{};
  pugi::xml_document doc;
  if (FAILED(qz::xml::LoadText(text, doc))) {
    error = L"malformed emoticon configuration";
    return false;
  }
  pugi::xml_node root = doc.child("EmotionConfig");
  if (!root) {
    error = L"no EmotionConfig element";
    return false;
  }
  EmotionData data;
  for (pugi::xml_node g = root.child("Group"); g; g = g.next_sibling("Group")) {
    EmotionGroup group;
    group.name = Attr(g, "name");
    group.system = g.attribute("system").as_int(0) != 0;
    group.isDefault = g.attribute("default").as_int(0) != 0;
    if (group.name.empty()) {
      error = L"a group without a name";
      return false;
    }
    if (!ReadEmotions(g, folder, group.items, error)) return false;
    for (size_t k = 0; k < group.items.size(); ++k) {
      EmotionInfo& info = group.items[k];
      info.m_isSysEmotion = group.system;
      if (group.system) {
        info.m_cacheOffset = static_cast<int32_t>(k) * kEmotionCacheSlot;
        info.m_cacheLength = kEmotionCacheSlot;
      }
    }
    data.groups.push_back(std::move(group));
  }
  if (pugi::xml_node list = root.child("List"))
    if (!ReadEmotions(list, folder, data.list, error)) return false;
  out = std::move(data);
  return true;
}

std::string BlockFromCacheFile(std::string_view file, size_t expected, size_t limit) {
  if (file.size() == expected + 3 && file.substr(expected) == "end") file = file.substr(0, expected);
  if (file.size() > limit) return std::string();
  return std::string(file);
}

}  // namespace qz::host
