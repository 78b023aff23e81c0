#include "filetransfer/FileNameLabel.h"

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "draw/XImage.h"
#include "frame/DrawHelpers.h"
#include "frame/VariantHelpers.h"
#include "filetransfer/TransferRecords.h"
#include "win/Files.h"
#include "win/Gdi.h"
#include "win/ShellIcons.h"

static CRuntimeUIComponentImpl<CFileNameLabel> s_registerFileNameLabel;

const CUIComponentPropertyMap2* CFileNameLabel::GetStaticPropertyMap2() {
  static CUIComponentPropertyMap2 map;
  static const bool built = [] {
    InitComponentPropertyMap(map, GetRuntimeClassRow(), CNoneWindowComponentBase::GetStaticPropertyMap2(),
                             [](CUIComponentPropertyMap2& m) {
                               m.Add(qz::ui::UIPROP_ICONSIZE, &CFileNameLabel::GetIconSize,
                                     &CFileNameLabel::SetIconSize);
                               m.Add(qz::ui::UIPROP_FILENAME, &CFileNameLabel::GetFileName,
                                     &CFileNameLabel::SetFileName);
                             });
    return true;
  }();
  (void)built;
  return &map;
}

CFileNameLabel::CFileNameLabel() = default;

CFileNameLabel::~CFileNameLabel() {
  if (m_hIcon) DestroyIcon(m_hIcon);
}

void CFileNameLabel::GetShellIcon(const CString& name) {
  const DWORD attributes =
      !name.IsEmpty() && name[name.GetLength() - 1] == L'\\' ? FILE_ATTRIBUTE_DIRECTORY : 0;
  SHFILEINFOW info{};
  const CString path = L"C:\\" + name;
  SHGetFileInfoW(path, attributes, &info, sizeof(info), SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON);
  if (m_hIcon) DestroyIcon(m_hIcon);
  m_hIcon = info.hIcon;
}

LONG CFileNameLabel::GetFileName(VARIANT* v) {
  if (!v) return E_POINTER;
  VariantInit(v);
  v->vt = VT_BSTR;
  v->bstrVal = SysAllocString(m_strName);
  return S_OK;
}

LONG CFileNameLabel::SetFileName(VARIANT v) {
  try {
    m_strName = VariantToCString(v);
  } catch (const _com_error& e) {
    return e.Error();
  }
  GetShellIcon(m_strName);
  m_strName.TrimRight(L'\\');
  Invalidate();
  return S_OK;
}

LONG CFileNameLabel::GetIconSize(VARIANT* v) {
  if (!v) return E_POINTER;
  VariantInit(v);
  v->vt = VT_I4;
  v->lVal = m_nIconSize;
  return S_OK;
}

LONG CFileNameLabel::SetIconSize(VARIANT v) {
  if (v.vt != VT_INT) return E_FAIL;
  m_nIconSize = v.intVal;
  const int side = m_nIconSize == 0 ? 0 : m_nIconSize == 32 ? 32 : 16;
  m_nIconWidth = m_nIconHeight = side;
  Invalidate();
  return S_OK;
}

BOOL CFileNameLabel::ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) {
  if (command != kCmdSetFullFileName) return CNoneWindowComponentBase::ProcessExecuteCommand(command, bag, result);
  HRESULT hr = S_OK;
  try {
    GetShellIcon(GetBagString(bag, L"full_file_name"));
    Invalidate();
  } catch (const _com_error& e) {
    hr = e.Error();
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}

HRESULT CFileNameLabel::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!rect || !dc || !m_hIcon || m_strName.IsEmpty()) return S_OK;
  const int labelHeight = rect->bottom - rect->top;
  const int x = rect->left;
  const int y = labelHeight >= m_nIconHeight ? rect->top + (labelHeight - m_nIconHeight) / 2 : rect->top;

  xGraphics graphics(dc);
  if (m_nIconWidth > 0 && m_nIconHeight > 0) {
    // The icon through a memory bitmap of its drawing size; nothing cached.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = m_nIconWidth;
    bmi.bmiHeader.biHeight = -m_nIconHeight;  // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = memory ? CreateDIBSection(memory, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      xImage image(m_nIconWidth, m_nIconHeight);
      image.Clear(0xFFFFFFFFu);
      xDC imageDc(&image);
      const xRect all(0, 0, m_nIconWidth, m_nIconHeight);
      imageDc.MapToHDC(memory, all, all);
      DrawIconEx(memory, 0, 0, m_hIcon, m_nIconWidth, m_nIconHeight, 0, nullptr, DI_NORMAL | DI_COMPAT);
      imageDc.MapFromHDC(memory, all, all);
      graphics.DrawImage(&image, x, y);
      SelectObject(memory, old);
      DeleteObject(bitmap);
    }
    if (memory) DeleteDC(memory);
  }

  xRect text(*rect);
  text.left += m_nIconWidth + kTextGap;
  VARIANT fmt;
  VariantInit(&fmt);
  GetTextFormat(&fmt);
  UINT flags = fmt.vt == VT_EMPTY ? 0u : static_cast<UINT>(fmt.lVal);
  flags |= DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS;
  VARIANT keep;
  VariantInit(&keep);
  keep.vt = VT_I4;
  keep.lVal = static_cast<LONG>(flags);
  SetTextFormat(keep);  // the flags stay added
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, flags);
  graphics.DrawString(m_strName, m_strName.GetLength(), GetFontHelper().GetXFont(), text, format,
                      xBrushSolid(ColorRefToArgb(GetTextColor())));
  return S_OK;
}
