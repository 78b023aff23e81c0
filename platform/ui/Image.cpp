#include "ui/Image.h"

#include "draw/XGraphics.h"
#include "ui/ResImageObject.h"
#include "ui/UIVariant.h"
#include "win/Edit.h"

using namespace qz::ui::detail;

CUIImage::CUIImage() { m_transparent = true; }

CUIImage::~CUIImage() {
  if (m_image) m_image->Release();
}

bool CUIImage::HasImage() const { return m_image && m_image->GetXImage() && m_image->GetXImage()->IsVaild(); }

void CUIImage::OnClick() { SendCommand(BN_CLICKED); }

HRESULT CUIImage::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  if (!HasImage()) return S_OK;
  const xImage* image = m_image->GetXImage();
  xGraphics g(dc);
  if (m_stretch) {
    g.DrawImage(image, xRect(*rect));
  } else {
    const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
    const int x = rect->left + (rect->right - rect->left - w) / 2;
    const int y = rect->top + (rect->bottom - rect->top - h) / 2;
    g.DrawImage(image, x, y);
  }
  return S_OK;
}

LONG CUIImage::GetImagePath(VARIANT* v) { return WriteString(v, m_path); }
LONG CUIImage::SetImagePath(VARIANT v) {
  std::wstring path;
  HRESULT hr = ReadString(v, &path);
  if (FAILED(hr)) return hr;
  m_path = path;
  if (!m_image) {
    m_image = CResImageObject::_CreateInstance();
    // Pictures shown here (ads, portraits) may change under the same name.
    m_image->EnableReload(TRUE);
  }
  if (path.empty())
    m_image->ReleaseResource();
  else
    m_image->SetXImage(path.c_str(), FALSE, FALSE, 1);
  if (m_hWnd) Invalidate();
  return S_OK;
}
LONG CUIImage::GetStretch(VARIANT* v) { return WriteBool(v, m_stretch); }
LONG CUIImage::SetStretch(VARIANT v) {
  HRESULT hr = ReadBool(v, &m_stretch);
  if (SUCCEEDED(hr) && m_hWnd) Invalidate();
  return hr;
}

const CUIComponentPropertyMap2* CUIImage::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    const UIPropertyItem items[] = {
        {qz::ui::UIPROP_IMAGE, nullptr, UIPropGetOf(&CUIImage::GetImagePath), UIPropSetOf(&CUIImage::SetImagePath), 0},
        {726, L"Stretch", UIPropGetOf(&CUIImage::GetStretch), UIPropSetOf(&CUIImage::SetStretch), 0},
    };
    m->AddArray(items);
    return m;
  }();
  return map;
}
