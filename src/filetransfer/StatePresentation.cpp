#include "filetransfer/StatePresentation.h"

#include "filetransfer/TransferSessions.h"
#include "ui/UICallHelper.h"
#include "ui/UIComponentPropertyMap2.h"
#include "win/OsVersion.h"

namespace {

constexpr LONG kRelayout = 689;

template <class F>
HRESULT WithChild(LPCWSTR name, const RowPtr& row, F&& f) {
  if (!row) return E_FAIL;
  IUIComponent* child = nullptr;
  if (FAILED(row->GetChildComponentByName(name, &child)) || !child) return E_FAIL;
  CComPtr<IUIComponent> held;
  held.Attach(child);
  CUICallHelper helper(child);
  f(helper);
  return S_OK;
}

_variant_t IntVariant(int value) {
  _variant_t v;
  v.vt = VT_INT;
  v.intVal = value;
  return v;
}

bool BeforeVista() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  return GetVersionExW(&info) && info.dwMajorVersion < 6;
}

}  // namespace

HRESULT SetRowChildVisible(LPCWSTR name, bool visible, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_Visible(visible); });
}
HRESULT SetRowChildCaption(LPCWSTR name, const CString& text, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_Caption(text); });
}
HRESULT SetRowChildToolTip(LPCWSTR name, const CString& text, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) {
    c.SetProperty(qz::ui::UIPROP_TOOLTIP, _variant_t(static_cast<LPCWSTR>(text)));
  });
}
HRESULT SetRowChildLeft(LPCWSTR name, LONG value, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_Left(value); });
}
HRESULT SetRowChildTop(LPCWSTR name, LONG value, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_Top(value); });
}
HRESULT SetRowChildWidth(LPCWSTR name, LONG value, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_Width(value); });
}
HRESULT SetRowChildTextAlignX(LPCWSTR name, LONG value, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_TextAlignX(value); });
}
HRESULT SetRowChildTextColor(LPCWSTR name, LONG value, const RowPtr& row) {
  return WithChild(name, row, [&](CUICallHelper& c) { c.put_TextColor(static_cast<COLORREF>(value)); });
}
HRESULT SetRowChildMultiLine(LPCWSTR name, const RowPtr& row) {
  const bool oldSystem = BeforeVista();
  return WithChild(name, row, [&](CUICallHelper& c) {
    c.put_TextAlignY(0);
    c.put_Height(36);
    c.SetProperty(L"WordBreak", IntVariant(1));
    c.SetProperty(L"EndEllipsis", IntVariant(0));
    if (oldSystem) c.SetProperty(L"LineSpacing", IntVariant(5));
  });
}
HRESULT SetStatusImage(LPCWSTR name, LPCWSTR file, const RowPtr& row) {
  const CString path = CString(L"IM\\file_transfer\\") + file;
  return WithChild(name, row, [&](CUICallHelper& c) {
    c.SetProperty(qz::ui::UIPROP_IMAGE, _variant_t(static_cast<LPCWSTR>(path)));
  });
}

HRESULT SetRowHeight(const RowPtr& row, LONG height) {
  if (!row) return E_FAIL;
  CUICallHelper(row).put_Height(height);
  IUIComponent* parent = nullptr;
  if (SUCCEEDED(row->GetParentComponent(&parent)) && parent) {
    parent->Execute(kRelayout, nullptr);
    parent->Release();
  }
  return S_OK;
}

void SetRowChildText(LPCWSTR name, LPCWSTR key, const RowPtr& row) {
  SetRowChildCaption(name, LoadLocalizedString(key), row);
}

void ShowRowChildren(std::initializer_list<LPCWSTR> names, bool visible, const RowPtr& row) {
  for (LPCWSTR n : names) SetRowChildVisible(n, visible, row);
}

void ShowFolderEnd(bool allFiles, const FolderEndTexts& texts, LPCWSTR button, const RowPtr& row) {
  SetRowChildVisible(button, !allFiles, row);
  if (allFiles) {
    SetStatusImage(L"info_view_image", L"success.png", row);
    SetRowChildText(L"info_view_text", texts.finished, row);
    return;
  }
  SetStatusImage(L"info_view_image", L"warning.png", row);
  SetRowChildText(L"info_view_text", texts.partlyFinished, row);
  SetRowChildText(button, L"folder_transmission_check_unfinished_files", row);
  SetRowChildToolTip(button, LoadLocalizedString(texts.partlyFinishedTip), row);
}

void LayoutLiveRow(const RowPtr& row) {
  SetRowHeight(row, 88);
  SetRowChildTop(L"info_view_image", 47, row);
  SetRowChildTop(L"info_view_text", 47, row);
  SetRowChildWidth(L"info_view_text", 110, row);
  SetRowChildTextAlignX(L"info_view_text", 0, row);
  SetRowChildTextColor(L"info_view_text", kStatusGrey, row);
  SetRowChildTop(L"file_size_text", 47, row);
  SetRowChildLeft(L"file_size_text", 195, row);
  SetRowChildTextAlignX(L"file_size_text", 2, row);
  for (LPCWSTR n : {L"offlinefile_btn", L"left_btn", L"middle_btn", L"right_btn"}) SetRowChildTop(n, 64, row);
  SetRowChildLeft(L"right_btn", 246, row);
}

void LayoutEndRow(const RowPtr& row, bool narrow) {
  SetRowHeight(row, 60);
  SetRowChildTop(L"info_view_image", 33, row);
  SetRowChildTop(L"info_view_text", 33, row);
  SetRowChildLeft(L"info_view_text", 30, row);
  SetRowChildTextAlignX(L"info_view_text", 0, row);
  SetRowChildTextColor(L"info_view_text", kStatusGrey, row);
  SetRowChildWidth(L"info_view_text", narrow ? 150 : 240, row);
  SetRowChildTop(L"middle_btn", 33, row);
  SetRowChildTop(L"right_btn", 33, row);
  SetRowChildLeft(L"right_btn", 246, row);
  SetRowChildTextAlignX(L"file_size_text", 2, row);
}

void LayoutEndRowTwoLines(const RowPtr& row) {
  SetRowHeight(row, 77);
  SetRowChildTop(L"info_view_image", 33, row);
  SetRowChildTop(L"info_view_text", 33, row);
  SetRowChildWidth(L"info_view_text", 240, row);
  SetRowChildTextAlignX(L"info_view_text", 0, row);
  SetRowChildTextColor(L"info_view_text", kStatusGrey, row);
  SetRowChildMultiLine(L"info_view_text", row);
  SetRowChildTextAlignX(L"file_size_text", 2, row);
  SetRowChildTop(L"right_btn", 33, row);
  SetRowChildLeft(L"right_btn", 246, row);
}
