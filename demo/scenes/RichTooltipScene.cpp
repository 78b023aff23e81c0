// The rich tooltip for a short, a long and a Chinese text: the skin's popup
// with its pale rich edit, sized to the text, as the host shows it under the
// mouse.
#include "frame/RichTooltipHelper.h"
#include "host/SceneRegistry.h"

namespace {

struct Tip {
  const wchar_t* text;
  const char* file;
};

HRESULT RunRichTooltipScene(SceneContext& context) {
  const Tip tips[] = {
      {L"Online now", "rich_tooltip_short.png"},
      {L"Customer service is online from 9:00 to 21:00 every day. Leave a message at any other time and "
       L"the next agent on duty will answer it in the order it arrived.\n"
       L"Your messages are kept for 30 days.",
       "rich_tooltip_long.png"},
      {L"\u5BA2\u670D\u5728\u7EBF\u65F6\u95F4\uFF1A\u6BCF\u5929 9:00 \u81F3 21:00", "rich_tooltip_chinese.png"},
  };
  HRESULT result = S_OK;
  for (const Tip& tip : tips) {
    CRichTooltipHelper owner;
    POINT at{120, 80};
    HRESULT hr = owner.CreateRichTooltip(tip.text, at);
    if (SUCCEEDED(hr)) hr = context.Capture(owner.GetTooltip()->TooltipWindow(), tip.file);
    owner.DestroyRichTooltip();
    if (FAILED(hr)) result = hr;
  }
  return result;
}

const SceneRegistration s_scene("RichTooltip", "the rich tooltip sized to a short, a long and a Chinese text",
                                &RunRichTooltipScene);

}  // namespace
