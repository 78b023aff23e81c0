// The search popups as the host shows them under its search box: contacts
// with round portraits, a two-line match and a footer link; quick-reply
// phrases with their shortcut numbers; tribe members; plug-ins on dark
// rows; site searches and keyword suggestions; and the quick-reply popup
// after a search that found nothing.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/SceneRegistry.h"
#include "search/SearchContactWnd.h"
#include "search/SearchRecords.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "ui/XParamXml.h"
#include "win/Pump.h"

namespace {

// The host's panel: a search box ("Edit" with the typed text) and a popup
// under it, resized to the height the popup asks for with code 0.
class SearchPanel {
 public:
  // Makes the panel, hooks its window procedure and puts the search box on it. A failed panel
  // leaves its code in `m_hr`, which makes Popup and Capture fail in turn; a failed search box is
  // ignored.
  SearchPanel(SceneContext& context, LONG width, LONG height, LPCWSTR typed) : m_context(context) {
    CComPtr<IXParam> bag;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(40L));
    bag->SetValue(L"Top", _variant_t(40L));
    bag->SetValue(L"Width", _variant_t(width));
    bag->SetValue(L"Height", _variant_t(height));
    bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    bag->SetValue(L"BackgroundColor", _variant_t(static_cast<LONG>(0xF3EEE9)));
    m_hr = CUIHelper::CreateComponent(L"Panel", bag, nullptr, &m_panel);
    if (FAILED(m_hr)) return;
    // Set before the hook goes in, because Proc finds its object through this pointer.
    s_current = this;
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_panel->GetHWND(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SearchPanel::Proc)));
    CComPtr<IXParam> edit;
    CreateXParam(&edit);
    edit->SetValue(L"Left", _variant_t(8L));
    edit->SetValue(L"Top", _variant_t(8L));
    // Leaves 8 pixels on each side. The scenes give their popups the same width: 300 for the panel
    // goes with 284 for the popup.
    edit->SetValue(L"Width", _variant_t(width - 16));
    edit->SetValue(L"Height", _variant_t(24L));
    edit->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER)));
    edit->SetValue(L"Caption", _variant_t(typed));
    edit->SetInterface(L"ParentComponent", static_cast<IUIComponent*>(m_panel));
    IUIComponent* box = nullptr;
    if (SUCCEEDED(CUIHelper::CreateComponent(L"Edit", edit, m_panel, &box)) && box) box->Release();
  }
  // The popup goes first, while its parent still exists. The old window procedure is put back
  // before the panel is destroyed, so the panel's last messages don't pass through Proc.
  ~SearchPanel() {
    if (m_popup) {
      m_popup->DestroyComponent();
      m_popup->Release();
    }
    if (m_panel) {
      SetWindowLongPtrW(m_panel->GetHWND(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
      m_panel->DestroyComponent();
      m_panel->Release();
    }
    s_current = nullptr;
  }
  SearchPanel(const SearchPanel&) = delete;
  SearchPanel& operator=(const SearchPanel&) = delete;

  // The popup of `className` under the box, `width` wide.
  IUIComponent* Popup(LPCWSTR className, LONG width, LONG height = 40) {
    // The returned pointer is borrowed; the destructor releases it. Call this once per panel,
    // since a second call would overwrite `m_popup` and lose the first popup.
    if (FAILED(m_hr)) return nullptr;
    m_hr = m_context.Factory()->CreateComponent(className, &m_popup);
    if (FAILED(m_hr) || !m_popup) return nullptr;
    CComPtr<IXParam> bag;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(8L));
    // The search box ends at 8 + 24 = 32, so the popup starts one pixel below it.
    bag->SetValue(L"Top", _variant_t(33L));
    bag->SetValue(L"Width", _variant_t(width));
    bag->SetValue(L"Height", _variant_t(height));
    bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_VSCROLL)));
    bag->SetInterface(L"ParentComponent", static_cast<IUIComponent*>(m_panel));
    // `m_popup` is already set here, so Proc can answer a height request that comes while the
    // popup is being created.
    m_hr = m_popup->CreateComponent(bag);
    return SUCCEEDED(m_hr) ? m_popup : nullptr;
  }
  // The parameter is untyped because the popups take different things: a plain struct, a vector, a
  // string or a property bag. The cast only passes the address on, so the caller must match the
  // type to the popup class and the command. E_FAIL stays if the command stores no result.
  HRESULT Run(LONG command, const void* param) {
    if (!m_popup) return E_FAIL;
    HRESULT hr = E_FAIL;
    if (auto* layout = dynamic_cast<IUIComponentLayout*>(m_popup))
      layout->ProcessExecuteCommand(command, reinterpret_cast<IXParam*>(const_cast<void*>(param)), &hr);
    return hr;
  }
  // The pointer really moves there, so the hover survives the pump.
  void MoveTo(LONG x, LONG y) {
    // Pending scrolls and resizes are handled before the pointer is placed, so the row under it
    // doesn't change afterwards.
    qz::win::PumpMessages();
    POINT at{x, y};
    ::ClientToScreen(m_popup->GetHWND(), &at);
    ::SetCursorPos(at.x, at.y);
    ::SendMessageW(m_popup->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  HRESULT Capture(const std::string& file) {
    if (FAILED(m_hr)) return m_hr;
    return m_context.Capture(m_panel->GetHWND(), file);
  }
  IUIComponent* popup() const { return m_popup; }

 private:
  // A window procedure has no `this`, so it works on `s_current`. That allows one SearchPanel at a
  // time.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    SearchPanel* self = s_current;
    // With code 0, lParam holds the wanted height and not a window handle. The edit box's
    // notifications have other codes, so they go on to the old procedure. The test on `m_popup`
    // covers commands that arrive before Popup has run.
    if (self && msg == WM_COMMAND && HIWORD(wParam) == 0 && self->m_popup) {
      // The popup asks for its height (plus its border).
      RECT r{};
      ::GetWindowRect(self->m_popup->GetHWND(), &r);
      ::SetWindowPos(self->m_popup->GetHWND(), nullptr, 0, 0, r.right - r.left, static_cast<int>(lParam),
                     SWP_NOMOVE | SWP_NOZORDER);
      return 0;
    }
    // The old procedure is called through CallWindowProcW, as Windows requires for a replaced one.
    // DefWindowProcW serves only when no panel is current.
    return self ? CallWindowProcW(self->m_previous, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  // Shared by all instances and cleared by the destructor, so the next panel can only be built
  // once the previous one is gone.
  static inline SearchPanel* s_current = nullptr;
  SceneContext& m_context;
  IUIComponent* m_panel = nullptr;
  IUIComponent* m_popup = nullptr;
  WNDPROC m_previous = nullptr;
  HRESULT m_hr = S_OK;
};

// The uid also serves as the row's id. Portrait 4 becomes portrait\contact_4_30.png.
SearchResultInfo Contact(LPCWSTR name, LPCWSTR uid, int portrait, int kind = kSearchRowContact) {
  SearchResultInfo info;
  info.name = name;
  info.uid = uid;
  info.id = uid;
  info.kind = kind;
  info.portraitPath = CString((L"portrait\\contact_" + std::to_wstring(portrait) + L"_30.png").c_str());
  return info;
}

HRESULT ContactScene(SceneContext& context) {
  SearchPanel panel(context, 300, 470, L"li");
  if (!panel.Popup(L"SearchContactWnd", 284)) return E_FAIL;
  ContactSearchLayout layout;
  layout.circularPortraits = 1;
  layout.flags = kContactSearchTipIcons;
  // The layout goes in before the results, so the rows are built with its portrait and tip
  // settings.
  panel.Run(554, &layout);
  // Static, because a local declared after `panel` would die before the panel's destructor takes
  // the popup down. It is cleared since it keeps its rows from one run to the next.
  static std::vector<SearchResultInfo> results;
  results.clear();
  const wchar_t* names[] = {L"Li Lei", L"Li Na", L"Lin Tao", L"Liu Yang", L"Li Ming", L"Lily Chen",
                            L"Li Jun", L"Lian Hua", L"Li Wei", L"Li Xia"};
  for (int i = 0; i < 10; ++i) {
    // Every third contact, from i = 2, gets the other prefix: i = 2 gives cnplimsaLi102 and i = 3
    // gives cnolvchnLi103.
    const std::wstring uid = (i % 3 == 2 ? L"cnplimsa" : L"cnolvchn") + std::wstring(names[i]).substr(0, 2) +
                             std::to_wstring(100 + i);
    results.push_back(Contact(names[i], uid.c_str(), 1 + i % 6));
    // Contacts with an even index get the add button, Lin Tao (i = 2) among them; the hover below
    // relies on that.
    results.back().addButton = i % 2 == 0 ? 1 : 0;
  }
  results[1].tipText = L"Shares 3 groups with you";
  SearchResultInfo two = Contact(L"Wang Fang", L"cnolvchnwangf", 4, kSearchRowContactTwoLines);
  two.secondText = L"Remark: old classmate Li from Chengdu";
  two.keyword = L"li";
  // Rows from here on move down by one, so Lin Tao goes from index 2 to 3. The tribe then goes in
  // at index 4, behind him, and leaves that position alone.
  results.insert(results.begin() + 2, two);
  SearchResultInfo tribe = Contact(L"Lijiang Hikers", L"t2001", 1, kSearchRowTribe);
  tribe.portraitPath = L"portrait\\tribe_1_30.png";
  results.insert(results.begin() + 4, tribe);
  SearchResultInfo footer;
  footer.kind = kSearchRowFooter;
  footer.footerText = L"13 results";
  footer.footerLink = L"Search the network";
  // Added last so it closes the list: ten contacts, the two-line match, the tribe and this footer
  // make 13 rows.
  results.push_back(footer);
  // Holds the address of the vector, and the same text as the search box.
  ContactSearchResults r{&results, L"li"};
  HRESULT hr = panel.Run(545, &r);
  if (FAILED(hr)) return hr;
  // Scrolled to the footer, the pointer over the fourth row's add button.
  int32_t down = 0;
  // Scroll first and read the rectangle after, because the button's position depends on the scroll
  // offset.
  panel.Run(426, &down);
  qz::win::PumpMessages();
  if (auto* w = dynamic_cast<CSearchContactWnd*>(panel.popup())) {
    // Index 3 is Lin Tao. An empty rectangle means that no button was laid out, and the pointer
    // then stays where it is.
    const RECT add = w->Rows()[3].addButton;
    if (!IsRectEmpty(&add)) panel.MoveTo(add.left + 3, add.top + 3);
  }
  return panel.Capture("search_contact.png");
}

HRESULT QuickReplyScene(SceneContext& context) {
  SearchPanel panel(context, 360, 300, L"thanks");
  if (!panel.Popup(L"SearchQuickReplyWnd", 344)) return E_FAIL;
  // Only its address travels in the bag, as a 64-bit integer, so the struct must outlive the
  // command that reads it.
  SearchWndParam param;
  param.showNumbers = true;
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  bag->SetValue(L"WndParamPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&param))));
  panel.Run(554, bag);
  static std::vector<QuickPhraseEntry> phrases;
  static std::vector<int32_t> indices;
  phrases.clear();
  indices.clear();
  const wchar_t* texts[][2] = {{L"thanks", L"Thank you, I'll get back to you soon."},
                               {L"thanks-order", L"Thanks for your order!"},
                               {L"thanks-wait", L"Thanks for waiting."},
                               {L"thanks-all", L"Thank you all."},
                               {L"thanks-help", L"Thanks for your help."},
                               {L"thanks-call", L"Thanks for the call."},
                               {L"thanks-note", L"Thanks for the note."},
                               {L"thanks-gift", L"Thank you for the gift!"},
                               {L"thanks-time", L"Thanks for your time."},
                               {L"thanks-tip", L"Thanks for the tip."},
                               {L"thanks-late", L"Thanks, and sorry for the late reply."}};
  // Phrases 0, 3, 6 and 9 are team phrases and the other seven are of kind 1, so both kinds show
  // up in the list. The indices run 0 to 10 in step with the phrases, so every phrase is a hit, in
  // its own order.
  for (int i = 0; i < 11; ++i) {
    QuickPhraseEntry e;
    e.firstText = texts[i][0];
    e.secondText = texts[i][1];
    e.kind = i % 3 == 0 ? kQuickPhraseTeam : 1;
    phrases.push_back(e);
    indices.push_back(i);
  }
  // Holds pointers to the two static vectors and is static itself, so the whole chain outlives the
  // popup.
  static QuickReplySearchResult result;
  result = QuickReplySearchResult{&indices, &phrases};
  CComPtr<IXParam> results;
  CreateXParam(&results);
  results->SetValue(L"ResultPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&result))));
  HRESULT hr = panel.Run(545, results);
  if (FAILED(hr)) return hr;
  // Sent after the results, since the command acts on the loaded list.
  for (int i = 0; i < 2; ++i) panel.Run(251, nullptr);
  return panel.Capture("search_quickreply.png");
}

HRESULT TribeScene(SceneContext& context) {
  SearchPanel panel(context, 260, 240, L"zh");
  if (!panel.Popup(L"SearchTribeMemberWnd", 244)) return E_FAIL;
  static std::vector<SearchResultInfo> members;
  members.clear();
  for (const wchar_t* m : {L"Zhang Wei (zhangw)", L"Zhao Li (zhaol)", L"Zhou Jie (zhouj)", L"Zheng Hao (zhengh)",
                           L"Zhu Lin (zhul)", L"Zhong Min (zhongm)"}) {
    // Only the id is filled in; it carries the whole text, name and account together.
    SearchResultInfo info;
    info.id = m;
    members.push_back(info);
  }
  // This popup takes the address of the vector itself, with no struct or bag around it.
  HRESULT hr = panel.Run(545, &members);
  if (FAILED(hr)) return hr;
  panel.Run(251, nullptr);
  panel.Run(251, nullptr);
  return panel.Capture("search_tribe.png");
}

HRESULT PluginScene(SceneContext& context) {
  SearchPanel panel(context, 280, 380, L"p");
  if (!panel.Popup(L"SearchPluginWnd", 264)) return E_FAIL;
  const wchar_t* names[] = {L"Photo Album", L"Music Player", L"Weather", L"Calendar", L"Notes",
                            L"File Transfer", L"Translator", L"Games Hall", L"Mail", L"Cloud Drive", L"Map"};
  // The plug-ins travel as a parsed XML bag. Item 6, for example, is Translator with id plugin.6
  // and icon contact_1.png. The names aren't escaped, so they must stay free of & and <.
  std::wstring xml = L"<r>";
  for (int i = 0; i < 11; ++i)
    xml += L"<item><pluginId>plugin." + std::to_wstring(i) + L"</pluginId><pluginName>" + names[i] +
           L"</pluginName><iconPath>portrait\\contact_" + std::to_wstring(1 + i % 6) + L".png</iconPath></item>";
  xml += L"</r>";
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  FromXmlTextEx(bag, xml.c_str());
  HRESULT hr = panel.Run(545, bag);
  if (FAILED(hr)) return hr;
  for (int i = 0; i < 3; ++i) panel.Run(251, nullptr);
  return panel.Capture("search_plugin.png");
}

// Runs twice, without and with suggestions, so the static data must be put back to its start each
// time.
HRESULT SiteScene(SceneContext& context, bool suggestions) {
  SearchPanel panel(context, 320, 220, L"rain");
  if (!panel.Popup(L"SearchSiteWnd", 304, 30)) return E_FAIL;
  static std::deque<SearchSiteEntry> sites;
  static std::deque<SearchKeywordEntry> keywords;
  sites.clear();
  keywords.clear();
  for (const wchar_t* name : {L"Web", L"Images", L"News", L"Video", L"Maps"}) {
    SearchSiteEntry e;
    e.siteName = name;
    e.urlTemplate = L"http://search.example/?q=%s";
    e.encode = 1;
    sites.push_back(e);
  }
  static SiteSearchLayout layout;
  // A static is initialised only once, so this assignment is what clears the values of the
  // previous run.
  layout = SiteSearchLayout{};
  // The layout keeps addresses, not copies, so both deques have to live as long as the popup uses
  // it. `keywords` stays empty; the suggestions come later through their own command.
  layout.sites = &sites;
  layout.suggestions = &keywords;
  layout.width = 306;
  layout.siteFormat = L"Search %s for %s";
  layout.countFormat = L"%d results";
  layout.suggestionUrl = L"http://search.example/?q=%s";
  layout.siteText = 0x404040;
  layout.siteTyped = 0x3A43E9;
  layout.suggestionTyped = 0xE88A2E;
  layout.suggestionCount = 0x989898;
  layout.suggestionText = 0x303030;
  // The order matters: first the layout with its sites, then the typed text, then the suggestions
  // for that text.
  HRESULT hr = panel.Run(555, &layout);
  if (FAILED(hr)) return hr;
  static CString typed;
  typed = L"rain";
  panel.Run(550, &typed);
  if (suggestions) {
    static std::deque<SearchKeywordEntry> found;
    // The entries cover a match at the start, one in another case (Rainier), one inside a word
    // (brain teasers), and a long text with a large count next to short ones.
    found = {{L"rain forecast", 1520}, {L"rainbow", 873}, {L"Rainier national park trails and camps", 120450},
             {L"brain teasers", 64}, {L"rain sounds", 512}};
    panel.Run(776, &found);
  }
  // The hover point is 30 pixels lower when suggestions are shown.
  panel.MoveTo(60, suggestions ? 75 : 45);
  return panel.Capture(suggestions ? "search_site_suggest.png" : "search_site.png");
}

// The result points to two vectors that exist but hold nothing, so the popup gets a search without
// hits and not a missing result. They are separate from the vectors in QuickReplyScene, so its
// phrases can't turn up here.
HRESULT EmptyScene(SceneContext& context) {
  SearchPanel panel(context, 300, 120, L"zzz");
  if (!panel.Popup(L"SearchQuickReplyWnd", 284)) return E_FAIL;
  static std::vector<QuickPhraseEntry> phrases;
  static std::vector<int32_t> indices;
  static QuickReplySearchResult result;
  result = QuickReplySearchResult{&indices, &phrases};
  CComPtr<IXParam> results;
  CreateXParam(&results);
  results->SetValue(L"ResultPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&result))));
  HRESULT hr = panel.Run(545, results);
  if (FAILED(hr)) return hr;
  return panel.Capture("search_empty.png");
}

HRESULT RunSearchPopupScene(SceneContext& context) {
  HRESULT result = S_OK;
  // The lambdas hold `context` by reference, which is fine because they run before this function
  // returns.
  const std::function<HRESULT()> steps[] = {
      [&] { return ContactScene(context); },    [&] { return QuickReplyScene(context); },
      [&] { return TribeScene(context); },      [&] { return PluginScene(context); },
      [&] { return SiteScene(context, false); }, [&] { return SiteScene(context, true); },
      [&] { return EmptyScene(context); },
  };
  // A failed step doesn't stop the others, and the last failure is the one returned. Each step
  // destroys its panel before the next one starts, as `s_current` needs.
  for (const auto& step : steps) {
    const HRESULT hr = step();
    if (FAILED(hr)) result = hr;
  }
  return result;
}

// Constructed during static initialisation, so the scene is registered without a call from
// elsewhere.
const SceneRegistration s_scene("SearchPopups",
                                "the search popups under a search box: contacts, quick replies, tribe members, "
                                "plug-ins, sites, suggestions and an empty result",
                                &RunSearchPopupScene);

}  // namespace
