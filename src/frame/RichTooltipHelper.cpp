#include "frame/RichTooltipHelper.h"

#include <exception>

#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"
#include "win/User.h"

namespace {

// The element, hidden and without a parent until it is shown.
HRESULT LoadFromSkin(IUIEventPoint* events, IUIComponent** out) {
  return CUIHelper::LoadUIComponent2(0, RICH_TOOLTIP_SKIN_FILE, RICH_TOOLTIP_ELEMENT_ID, nullptr, events, out);
}

RichTooltipLoader& Loader() {
  static RichTooltipLoader loader = &LoadFromSkin;
  return loader;
}

}  // namespace

// One counted tooltip shared by owners; the last owner destroys its window.
class CRichTooltipHelper::Holder {
 public:
  explicit Holder(CRichTooltip* tooltip) : m_tooltip(tooltip) {}
  ~Holder() {
    try {
      m_tooltip->DestroyAndUnload();
    } catch (...) {
      // Nothing escapes an owner's destructor.
    }
    m_tooltip->Release();
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  CRichTooltip* get() const { return m_tooltip; }

 private:
  CRichTooltip* m_tooltip;
};

CRichTooltipHelper::CRichTooltipHelper() = default;
CRichTooltipHelper::CRichTooltipHelper(const CRichTooltipHelper& other) = default;
CRichTooltipHelper& CRichTooltipHelper::operator=(const CRichTooltipHelper& other) = default;
CRichTooltipHelper::~CRichTooltipHelper() = default;

void CRichTooltipHelper::SetLoader(RichTooltipLoader loader) {
  Loader() = loader ? std::move(loader) : RichTooltipLoader(&LoadFromSkin);
}

CRichTooltip* CRichTooltipHelper::GetTooltip() const { return m_tooltip ? m_tooltip->get() : nullptr; }

HRESULT CRichTooltipHelper::CreateRichTooltip(LPCWSTR text, POINT& point) {
  if (m_tooltip) return S_OK;
  try {
    HWND active = ::GetActiveWindow();
    CRichTooltip* raw = new CRichTooltip;
    raw->AddRef();
    auto tooltip = std::make_shared<Holder>(raw);
    // The text is in place before the load, so a creation event that
    // arrives during it already fills the rich edit.
    raw->SetText(text ? text : L"");
    if (FAILED(raw->Load(Loader()))) return E_FAIL;  // nothing kept: the next call retries
    point.y += 20;
    IUIComponent* component = raw->Component();
    RECT rect{};
    component->UIGetRect(&rect);
    const RECT placed{point.x, point.y, point.x + (rect.right - rect.left), point.y + (rect.bottom - rect.top)};
    component->UISetRect(placed, TRUE);
    CUICallHelper(component).ResetSizeRect();
    m_tooltip = std::move(tooltip);
    raw->Show(SW_SHOWNOACTIVATE);
    ::SetActiveWindow(active);
    return S_OK;
  } catch (const _com_error&) {
    return E_FAIL;
  } catch (const std::exception&) {
    return E_FAIL;
  }
}

HRESULT CRichTooltipHelper::SetTooltipMaxWidth(int width) {
  if (static_cast<unsigned>(width) > 10000u || !m_tooltip) return E_FAIL;
  m_tooltip->get()->SetMaxWidth(width);
  return S_OK;
}

HRESULT CRichTooltipHelper::DestroyRichTooltip() {
  if (!m_tooltip) return E_FAIL;
  try {
    m_tooltip->get()->DestroyAndUnload();
  } catch (const _com_error&) {
  } catch (const std::exception&) {
  }
  m_tooltip.reset();
  return S_OK;
}
