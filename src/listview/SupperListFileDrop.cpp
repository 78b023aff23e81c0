/*
 * Judges a drag once on entry, then leaves each move and the final drop to a row. DragEnter opens
 * the data and records its verdict in m_refuse, which DragOver checks before looking for a row.
 * DragOver and Drop turn the screen point into client coordinates and ask the view's HitTest; the
 * row's reference is held just for that call.
 */
#include "listview/SupperListFileDrop.h"

#include <vector>

#include "listview/SuperListView.h"
#include "win/ShellDrop.h"

namespace {

constexpr HRESULT kNoFileList = static_cast<HRESULT>(0x8000FFFFu);  // E_UNEXPECTED

}  // namespace

HRESULT CSupperListFileDrop::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // No AddRef is needed on success, because the count is fixed.
  if (riid != IID_IUnknown && riid != IID_IDropTarget) return E_NOINTERFACE;
  *out = static_cast<IDropTarget*>(this);
  return S_OK;
}

HRESULT CSupperListFileDrop::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  // Refused until proven acceptable, so each early return below leaves the drag refused.
  m_refuse = true;
  if (!data || !effect) return E_INVALIDARG;
  if (*effect == DROPEFFECT_NONE) return S_OK;
  *effect = DROPEFFECT_NONE;
  FORMATETC format{CF_HDROP, nullptr, 0, 0, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return kNoFileList;
  if (medium.tymed != TYMED_HGLOBAL) {
    ReleaseStgMedium(&medium);
    return kNoFileList;
  }
  auto drop = static_cast<HDROP>(medium.hGlobal);
  if (DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0) == 1) {
    // The name must be readable; it is not kept (the row reads it again).
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    // The reported length leaves out the terminator: a name of 10 characters needs room for 11.
    std::vector<WCHAR> name(static_cast<size_t>(length) + 1);
    if (DragQueryFileW(drop, 0, name.data(), length + 1) == length) {
      *effect = DROPEFFECT_LINK;
      m_refuse = false;
    }
  }
  // This frees the file list too, so drop must not be used after it.
  ReleaseStgMedium(&medium);
  return S_OK;
}

HRESULT CSupperListFileDrop::DragOver(DWORD keyState, POINTL pt, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  if (m_refuse) {
    *effect = DROPEFFECT_NONE;
    return kNoFileList;
  }
  POINT client{pt.x, pt.y};
  ::ScreenToClient(m_owner->GetHWND(), &client);
  CComPtr<ISuperListItem> row;
  row.Attach(m_owner->HitTest(client, true));
  if (!row) return E_INVALIDARG;
  return row->OnDragOver(keyState, effect);
}

HRESULT CSupperListFileDrop::Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
  POINT client{pt.x, pt.y};
  ::ScreenToClient(m_owner->GetHWND(), &client);
  CComPtr<ISuperListItem> row;
  row.Attach(m_owner->HitTest(client, true));
  if (!row) return E_INVALIDARG;
  return row->OnDropFiles(static_cast<IUIComponent*>(m_owner), data, keyState, effect);
}
