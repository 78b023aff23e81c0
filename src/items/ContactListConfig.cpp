/*
 * Reads the theme's contact-list XML into a ContactListConfig and copies that into the static
 * style tables and group marks the row classes draw from. LoadContactListConfig drives it: it
 * parses the file into a parameter bag, has ReadContactListConfig walk the sections, stores the
 * result in the file-level global and applies it. The readers change a field only when its value
 * is accepted, so whatever the struct held before acts as the default. The global flag is set at
 * the end of a load and turns later loads into no-ops.
 */
#include "items/ContactListConfig.h"

#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/LogChannel.h"
#include "frame/NodeHelpers.h"
#include "ui/ThemePath.h"
#include "ui/XParamXml.h"

namespace {

ContactListConfig g_contactListConfig;
// Set only after the tables are filled; while it is false, LoadContactListConfig tries the file
// again on each call.
bool g_contactListConfigLoaded = false;

LogChannel& ConfigLog() {
  static LogChannel channel(L"ContactListConfig", 1);
  return channel;
}

constexpr LONG kMaxFontSize = 200;
constexpr LONG kMaxRowHeight = 1000;

bool IsColor(LONG v) { return v >= 0 && v <= 0xFFFFFF; }
// Both signs are accepted, as in a GDI font height, but 0 is refused: -16 passes, while 0 and -201
// are logged and the old size stays.
bool IsFontSize(LONG v) { return v != 0 && v >= -kMaxFontSize && v <= kMaxFontSize; }
bool IsWeight(LONG v) { return v >= 1 && v <= 1000; }
bool IsHeight(LONG v) { return v >= 0 && v <= kMaxRowHeight; }
bool IsMode(LONG v) { return v >= 0; }

// Reads the child `name` of `node` into `field` when it is a number that
// `valid` accepts; a value present but unreadable or out of range is logged
// and skipped.
void ReadLong(XParamNode* node, LPCWSTR name, LONG* field, bool (*valid)(LONG)) {
  XParamNodeCursor child = GetChildNode(node, name);
  // A missing key is normal and is not logged; only a value that is present but unusable is.
  if (child.IsEmpty()) return;
  LONG value = 0;
  if (!ReadNodeLong(child, &value)) {
    CString text = ReadNodeCString(child);
    WriteLog(ConfigLog(), LOG_LEVEL_ERROR, L"ReadContactListConfig %s is not a number: \"%s\", kept",
             name, text.GetString());
    return;
  }
  // A null `valid` accepts any number that could be read.
  if (valid && !valid(value)) {
    WriteLog(ConfigLog(), LOG_LEVEL_ERROR, L"ReadContactListConfig %s out of range: %d, kept", name, value);
    return;
  }
  *field = value;
}

void ReadColor(XParamNode* node, LPCWSTR name, DWORD* field) {
  XParamNodeCursor child = GetChildNode(node, name);
  if (child.IsEmpty()) return;
  DWORD value = 0;
  // One test covers both unreadable text and a value above 24 bits, so 0x1000000 is refused and
  // the field keeps its colour.
  if (!ReadNodeDword(child, &value) || value > 0xFFFFFF) {
    CString text = ReadNodeCString(child);
    WriteLog(ConfigLog(), LOG_LEVEL_ERROR, L"ReadContactListConfig colour %s not understood: \"%s\", kept", name,
             text.GetString());
    return;
  }
  *field = value;
}

void ReadPath(XParamNode* node, LPCWSTR name, _bstr_t* field) { ReadNamedBstr(node, {name, field}); }

void ReadFontConfig(XParamNode* node, LPCWSTR name, ContactListFontConfig& font) {
  XParamNodeCursor n = GetChildNode(node, name);
  // A missing section leaves the whole struct untouched; a section that is there can still set
  // just some of its keys.
  if (n.IsEmpty()) return;
  ReadLong(n, L"Size", &font.Size, IsFontSize);
  ReadLong(n, L"Color", &font.Color, IsColor);
  ReadLong(n, L"Weight", &font.Weight, IsWeight);
}

void ReadBackgroundConfig(XParamNode* node, LPCWSTR name, ContactListBackgroundConfig& bg) {
  XParamNodeCursor n = GetChildNode(node, name);
  if (n.IsEmpty()) return;
  ReadLong(n, L"BackColor", &bg.BackColor, IsColor);
  ReadPath(n, L"BackImage", &bg.BackImage);
  ReadPath(n, L"BackImageLeft", &bg.BackImageLeft);
  ReadPath(n, L"BackImageRight", &bg.BackImageRight);
  ReadLong(n, L"BackImageMode", &bg.BackImageMode, IsMode);
}

// One reader serves tree rows, big rows and group headers, so a key added here is accepted in all
// three sections.
void ReadItemConfig(XParamNode* root, LPCWSTR section, ContactListItemConfig& c) {
  XParamNodeCursor n = GetChildNode(root, section);
  if (n.IsEmpty()) return;
  ReadLong(n, L"Height", &c.Height, IsHeight);
  ReadFontConfig(n, L"Text", c.Text);
  ReadBackgroundConfig(n, L"Background", c.Background);
  ReadBackgroundConfig(n, L"BackgroundHot", c.BackgroundHot);
  ReadBackgroundConfig(n, L"BackgroundSelected", c.BackgroundSelected);
  ReadBackgroundConfig(n, L"BackgroundDropHilited", c.BackgroundDropHilited);
  ReadLong(n, L"PortraitFrameColor", &c.PortraitFrameColor, IsColor);
  ReadLong(n, L"PortraitFrameColorHot", &c.PortraitFrameColorHot, IsColor);
  ReadLong(n, L"PortraitFrameColorClicked", &c.PortraitFrameColorClicked, IsColor);
  ReadPath(n, L"Portrait", &c.Portrait);
  ReadPath(n, L"PortraitExpand", &c.PortraitExpand);
  ReadFontConfig(n, L"P13NSig", c.P13NSig);
  ReadFontConfig(n, L"HotSig", c.HotSig);
  ReadPath(n, L"NotifyImage", &c.NotifyImage);
  ReadPath(n, L"RemarkImage", &c.RemarkImage);
  ReadPath(n, L"FunctionImage", &c.FunctionImage);
}

void ReadColorTheme(XParamNode* root, ContactListColorTheme& t) {
  XParamNodeCursor n = GetChildNode(root, L"ColorTheme");
  if (n.IsEmpty()) return;
  ReadColor(n, L"ContentColor", &t.ContentColor);
  ReadColor(n, L"ContentColor_Sel", &t.ContentColor_Sel);
  ReadColor(n, L"ContentColor_Hot", &t.ContentColor_Hot);
  ReadColor(n, L"GrayColor", &t.GrayColor);
  ReadColor(n, L"SigColor", &t.SigColor);
  ReadColor(n, L"SigColor_Sel", &t.SigColor_Sel);
  ReadColor(n, L"SigColor_Hot", &t.SigColor_Hot);
  ReadColor(n, L"GroupText", &t.GroupText);
  ReadColor(n, L"GroupText_Sel", &t.GroupText_Sel);
  ReadColor(n, L"GroupText_Hot", &t.GroupText_Hot);
}

void ReadContactListSections(XParamNode* root, ContactListConfig& config) {
  ReadItemConfig(root, L"TreeModeItem", config.TreeModeItem);
  ReadItemConfig(root, L"BigListModeItem", config.BigListModeItem);
  ReadItemConfig(root, L"GroupItem", config.GroupItem);
  ReadColorTheme(root, config.ColorTheme);
  ReadPath(root, L"ExpandGroupImage", &config.ExpandGroupImage);
  ReadPath(root, L"CollapseGroupImage", &config.CollapseGroupImage);
}

void SetFontFrom(CResFontHelper& font, LPCWSTR face, const ContactListFontConfig& c, BOOL underline) {
  // The weight is reduced to bold or not bold at 600: 400 and 599 give a normal font, 600 and 700
  // a bold one.
  font.SetXFont(face, c.Size, c.Weight >= 600 ? TRUE : FALSE, underline, FALSE, FALSE);
}

void LoadBackground(ItemStateImageRecord& record, const ContactListBackgroundConfig& bg, BOOL colorize) {
  record.m_backColor = static_cast<COLORREF>(bg.BackColor);
  record.m_imageMode = bg.BackImageMode;
  LoadHeldImage(record.m_left, bg.BackImageLeft, colorize, TRUE, 1);
  LoadHeldImage(record.m_main, bg.BackImage, colorize, TRUE, 1);
  LoadHeldImage(record.m_right, bg.BackImageRight, colorize, TRUE, 1);
}

// A group class's table and its collapsed and expanded marks.
void ApplyGroupConfig(const ContactListItemConfig& group, StyleTableClass cls) {
  ApplyItemConfigToStyle(group, GetStaticStyleTable(cls));
  // The marks are optional: a class without them still gets its style table. For a group section,
  // Portrait is the collapsed picture and PortraitExpand the expanded one.
  if (GroupMarkImages* marks = GetStaticGroupMarks(cls)) {
    LoadHeldImage(marks->m_collapsed, group.Portrait, FALSE, TRUE, 1);
    LoadHeldImage(marks->m_expanded, group.PortraitExpand, FALSE, TRUE, 1);
  }
}

void ApplyGroupConfigToGroupItemStyle(const ContactListItemConfig& g) { ApplyGroupConfig(g, StyleTableClass::GroupItem); }
void ApplyGroupConfigToHisDateGroupStyle(const ContactListItemConfig& g) {
  ApplyGroupConfig(g, StyleTableClass::HisDateGroupItem);
}
void ApplyGroupConfigToHisGroupStyle(const ContactListItemConfig& g) { ApplyGroupConfig(g, StyleTableClass::HisGroupItem); }
void ApplyGroupConfigToContactGroupStyle(const ContactListItemConfig& g) {
  ApplyGroupConfig(g, StyleTableClass::ContactGroupItem);
}

}  // namespace

// Returns a reference to the global itself, so a caller that keeps it sees the new values after a
// later load; copy it to hold on to a fixed state.
const ContactListConfig& GetContactListConfig() { return g_contactListConfig; }

bool IsContactListConfigLoaded() { return g_contactListConfigLoaded; }

HRESULT ReadContactListConfig(IXParam* bag, ContactListConfig& config) {
  if (!bag) return E_POINTER;
  try {
    // Declared before root, so root is released first and the bag stays locked for as long as its
    // nodes are in use.
    XParamLock lock(bag);
    XParamNodePtr root;
    const HRESULT hr = bag->GetRoot(&root);
    if (FAILED(hr)) return hr;
    if (!root) return E_POINTER;
    // The sections are written straight into the caller's struct; if reading throws part way, the
    // fields read so far stay changed.
    ReadContactListSections(root, config);
    return hr;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

void ApplyItemConfigToStyle(const ContactListItemConfig& c, SuperListItemStyleTable& t) {
  LPCWSTR face = qz::ui::GetDefaultFontName();
  t.m_colors[0] = static_cast<COLORREF>(c.PortraitFrameColor);
  t.m_colors[1] = static_cast<COLORREF>(c.PortraitFrameColorHot);
  t.m_colors[2] = static_cast<COLORREF>(c.PortraitFrameColorClicked);
  // Text colours 0..2 come from the row section and 3..12 from the colour theme, so the two Apply
  // functions do not overwrite each other and can run in either order.
  t.m_textColors[0] = static_cast<COLORREF>(c.Text.Color);
  t.m_textColors[1] = static_cast<COLORREF>(c.P13NSig.Color);
  t.m_textColors[2] = static_cast<COLORREF>(c.HotSig.Color);
  SetFontFrom(t.m_fonts[0], face, c.Text, FALSE);
  SetFontFrom(t.m_fonts[1], face, c.P13NSig, FALSE);
  // The hovered signature reads as a link.
  SetFontFrom(t.m_fonts[2], face, c.HotSig, TRUE);
  LoadBackground(t.m_stateImages[0], c.Background, FALSE);
  LoadBackground(t.m_stateImages[1], c.BackgroundHot, FALSE);
  LoadBackground(t.m_stateImages[2], c.BackgroundSelected, FALSE);
  // The drop-highlight background is the only one of the four loaded with the colorize flag on.
  LoadBackground(t.m_stateImages[3], c.BackgroundDropHilited, TRUE);
}

void ApplyColorThemeToStyle(const ContactListColorTheme& theme, SuperListItemStyleTable& t) {
  t.m_textColors[3] = theme.ContentColor;
  // The index order differs between the groups of colours: content goes normal, hot, selected (3,
  // 4, 5), while signature and group text go normal, selected, hot (7, 8, 9 and 10, 11, 12). Code
  // that picks an index by state must follow the group it reads from.
  t.m_textColors[4] = theme.ContentColor_Hot;
  t.m_textColors[5] = theme.ContentColor_Sel;
  t.m_textColors[6] = theme.GrayColor;
  t.m_textColors[7] = theme.SigColor;
  t.m_textColors[8] = theme.SigColor_Sel;
  t.m_textColors[9] = theme.SigColor_Hot;
  t.m_textColors[10] = theme.GroupText;
  t.m_textColors[11] = theme.GroupText_Sel;
  t.m_textColors[12] = theme.GroupText_Hot;
}

void ApplyContactListConfig(const ContactListConfig& config) {
  SuperListItemStyleTable& tree = GetStaticStyleTable(StyleTableClass::SuperListItem);
  ApplyItemConfigToStyle(config.TreeModeItem, tree);
  ApplyColorThemeToStyle(config.ColorTheme, tree);
  SuperListItemStyleTable& big = GetStaticStyleTable(StyleTableClass::BigListItem);
  ApplyItemConfigToStyle(config.BigListModeItem, big);
  ApplyColorThemeToStyle(config.ColorTheme, big);
  // These two classes reuse the tree row section but do not get the colour theme, so their text
  // colours 3..12 are not set here.
  ApplyItemConfigToStyle(config.TreeModeItem, GetStaticStyleTable(StyleTableClass::HisSpecialItem));
  ApplyItemConfigToStyle(config.TreeModeItem, GetStaticStyleTable(StyleTableClass::UserSearchListItem));
  ApplyGroupConfigToGroupItemStyle(config.GroupItem);
  // Of the four group classes, only this one also takes the colour theme.
  ApplyColorThemeToStyle(config.ColorTheme, GetStaticStyleTable(StyleTableClass::GroupItem));
  ApplyGroupConfigToHisDateGroupStyle(config.GroupItem);
  ApplyGroupConfigToHisGroupStyle(config.GroupItem);
  ApplyGroupConfigToContactGroupStyle(config.GroupItem);
}

STDAPI LoadContactListConfig(LONG theme) {
  // After a load has completed, `theme` is ignored: asking for another theme returns S_OK and
  // changes nothing.
  if (g_contactListConfigLoaded) return S_OK;
  try {
    IXParamPtr bag;
    HRESULT hr = CreateXParamObject(bag, CLSID_XParam);
    // Creation that reports success but gives no bag is turned into E_FAIL, so the caller does not
    // mistake it for a load.
    if (FAILED(hr) || !bag) return FAILED(hr) ? hr : E_FAIL;
    const CString path = MakeAbsoluteThemePath(theme, L"contactlistview\\config.xml", L"");
    // An empty path is treated as a missing file and takes the same log-and-defaults branch as a
    // failed read.
    const HRESULT read = path.IsEmpty() ? STG_E_FILENOTFOUND : FromXmlFileEx(bag, path);
    if (FAILED(read)) {
      // The built-in defaults stay in force; a later call may read the file.
      WriteLog(ConfigLog(), LOG_LEVEL_ERROR, L"LoadContactListConfig reading \"%s\" failed!hr:%x, defaults kept",
               path.GetString(), read);
      // Applied even on failure, so the rows have filled tables to draw from; the flag stays
      // false, which is what allows the retry.
      ApplyContactListConfig(g_contactListConfig);
      return read;
    }
    // A fresh struct starts from the built-in defaults, so a key missing from the file gets its
    // default and not a value left in the global.
    ContactListConfig config;
    hr = ReadContactListConfig(bag, config);
    g_contactListConfig = config;
    ApplyContactListConfig(g_contactListConfig);
    // Comes after the apply step, so a _com_error thrown while pictures load leaves the flag false
    // and the next call starts over.
    g_contactListConfigLoaded = true;
    return hr;
  } catch (const _com_error& e) {
    return e.Error();
  }
}
